// A recording task facade that also keeps the task's channels by name: it
// creates a channel from a local specification through a function the
// test gives (for AI channels, the digitizer of the device), answers
// whether a channel exists and which expert it has, and tracks which
// channels use another one (the internal zero channel of auto-zero).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/vtxfu/qata/expertInterfaces.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTEST000 {

class tChannelTaskFacade : public tFakeTaskFacade {
 public:
  using tCreator =
      std::function<nQVQATA200::iChannelExpert*(const nQVQATA200::tLocalChannelSpecification&, nQVTRAX100::tStatus2&)>;

  tChannelTaskFacade() { offersChannelSide = true; }

  // Makes the expert of a specified channel; without one, creation is -50256.
  tCreator creator;
  // The channels by name, the specifications they were made from and the
  // users of each.
  std::map<std::u16string, nQVQATA200::iChannelExpert*> channels;
  std::vector<std::u16string> created;
  std::map<std::u16string, std::vector<std::u16string>> users;

  static std::u16string key(const nQVSTL100::tWString& name) { return std::u16string(name.data(), name.size()); }

  bool channelExists(const nQVSTL100::tWString& channelName, nQVTRAX100::tStatus2& status) override {
    return status.isNotFatal() && channels.count(key(channelName)) != 0;
  }
  nQVQATA200::iChannelExpert* getChannelExpert(const nQVSTL100::tWString& channelName,
                                               nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return nullptr;
    auto it = channels.find(key(channelName));
    return it != channels.end() ? it->second : nullptr;
  }
  void createChannel(const nQVQATA200::tLocalChannelSpecification& specification,
                     nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    if (!creator) {
      nQVQATA200::iChannelTaskFacade::createChannel(specification, status);
      return;
    }
    nQVQATA200::iChannelExpert* channel = creator(specification, status);
    if (channel == nullptr || status.isFatal()) return;
    channels[key(specification.getName())] = channel;
    created.push_back(key(specification.getName()));
    if (!specification.getUser().empty()) users[key(specification.getName())].push_back(key(specification.getUser()));
  }
  void addChannelUser(const nQVSTL100::tWString& channelName, const nQVSTL100::tWString& user,
                      nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) users[key(channelName)].push_back(key(user));
  }
  void removeChannelUser(const nQVSTL100::tWString& channelName, const nQVSTL100::tWString& user,
                         nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    auto& list = users[key(channelName)];
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == key(user)) {
        list.erase(it);
        return;
      }
    }
  }
};

}  // namespace nQVTEST000
