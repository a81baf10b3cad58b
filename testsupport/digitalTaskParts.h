// The parts of a clocked digital task without a device expert: a device in
// the hardware configuration with the lines a test names, its family
// capabilities, a line tree with its device node, channel experts made
// through their class record, a channel group and the recording task
// facade.  Builders and groups can be tested on these directly.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "module/dio/tCDIOChannelExpert.h"
#include "module/dio/tCDIOChannelGroup.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIOLineTree.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "platform/wixou/tDigDeviceExpert.h"
#include "testsupport/digitalHardware.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTEST000 {

// Gives a broker object back to its class.
struct tBrokerDeleter {
  template <class T>
  void operator()(T* object) const noexcept {
    if (object != nullptr) nQVWIXO100::destroyByClass(object->___HUXOGetTObject());
  }
};
template <class T>
using tBrokerPtr = std::unique_ptr<T, tBrokerDeleter>;

// A new instance of a registered class, cast to T (null when either fails).
template <class T>
tBrokerPtr<T> newByName(const char* className, nQVTRAX100::tStatus2& status) {
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className, code);
  if (code < 0) return tBrokerPtr<T>();
  return tBrokerPtr<T>(nQVTARNR100::createInstanceAs<T>(cls, status));
}

// tTask is the task facade the parts deploy through (the recording facade
// by default; a benchmark takes a neutral one).
template <class tTask>
class tDigitalTaskPartsOn {
 public:
  explicit tDigitalTaskPartsOn(uint32_t productID) : hardware(productID) {}

  // Binds the capabilities and the tree; call once the hardware has its lines.
  tDigitalTaskPartsOn& initialize() {
    caps.initialize(hardware.object(), status);
    tree.initialize(caps, status);
    return *this;
  }
  // A channel of the task over the comma-separated physical channels
  // (channel type 0 input, 1 output).
  nQVTARNX100::tCDIOChannelExpert* addChannel(const std::u16string& name, const std::u16string& physicalChannels,
                                              uint32_t channelType) {
    tBrokerPtr<nQVTARNX100::tCDIOChannelExpert> channel =
        newByName<nQVTARNX100::tCDIOChannelExpert>("nQVTARNX100::tCDIOChannelExpert", status);
    if (!channel) return nullptr;
    nQVWIXO100::tDigChannelConfiguration configuration;
    configuration.physicalChannels.assign(physicalChannels.data(), physicalChannels.size());
    configuration.channelType = channelType;
    channel->initialize(&task, &caps, nullptr, &tree, nQVSTL100::tWString(name.data(), name.size()), configuration,
                        nullptr, status);
    channels.push_back(std::move(channel));
    return channels.back().get();
  }
  // The group over the channels so far; direction for a group without any.
  void initializeGroup(uint32_t direction = 0) {
    group.setDirection(direction);
    nQVSTL100::tVector<nQVWIXO100::tDigChannelExpert*> list;
    for (const auto& c : channels) list.push_back(c.get());
    group.initialize(&caps, list, &tree, status);
  }
  nQVTARNX100::tCDIODeviceNode& deviceNode() {
    auto* node = nQVTARNR100::tokenCast<nQVTARNX100::tCDIODeviceNode>(tree.getDeviceNodeRef());
    if (node == nullptr) std::abort();  // initialize() was not called
    return *node;
  }

  tDigitalHardware hardware;
  tTask task;
  nQVTARNX100::tCDIODeviceCapabilities caps;
  nQVTARNX100::tCDIOLineTree tree;
  nQVTARNX100::tCDIOChannelGroup group;
  nQVTRAX100::tStatus2 status;
  std::vector<tBrokerPtr<nQVTARNX100::tCDIOChannelExpert>> channels;
};

using tDigitalTaskParts = tDigitalTaskPartsOn<tFakeTaskFacade>;

}  // namespace nQVTEST000
