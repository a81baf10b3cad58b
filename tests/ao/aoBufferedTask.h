// A buffered AO task on "ao0" at 1 kHz with the regeneration mode (0x1453),
// the channel's 0x183A and the buffer size (0x186D) given, and whatever
// else the caller writes before the task is analysed and
// compiled: on the simulated device, or on a completed copy of a board row
// (the expert initialized on the copy in place of the row of the device's
// product).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

#include "module/ao/tAORefactorDeviceExpert.h"
#include "platform/korau/outputDataTransferSubExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aoDeviceExpertAccess.h"

namespace nQVTEST000 {

struct tAOBufferedTask {
  // row: the board row (its product number is the device's) and completed
  // its copy, which the expert reads; null: the simulated device.
  tAOBufferedTask(const nQVHUXO100::tGUID& guid, const nQVTARNRLP100::tProductDescriptorRecord* row,
                  const nQVTARNRLP100::tProductDescriptorRecord* completed, int32_t regeneration, uint32_t onboardOnly,
                  std::optional<uint64_t> bufferSize,
                  const std::function<void(tAOBufferedTask&, nQVQATA200::iChannelExpert&)>& more = {}) {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(guid, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAORefactorDeviceExpert>(object);
    if (row == nullptr || completed == nullptr) {
      expert->initialize(&task.facade(), nQVSIM000::seedSimulatedDevice(guid), status);
    } else {
      nQVSIM000::tSimDeviceRecord seeded;
      seeded.guid = guid;
      seeded.productNumber = row->productID;
      seeded.simulated = 0;
      nQVTARNX100::tAORefactorDeviceExpertTestAccess::initializeOn(*expert, &task.facade(),
                                                                   nQVSIM000::seedDevice(seeded), *completed, status);
      if (status.isFatal()) return;
    }
    configurations.push_back(makeConfiguration({u"ao0"}));
    nQVQATA200::iChannelExpert* channel = expert->createChannel(
        nQVSTL100::tWString(u"ao0"), nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status);
    if (channel == nullptr) return;
    write(nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(channel->getAttribute(0x183A, status)), onboardOnly);
    write(timing<int32_t>(0x1347), 10388);
    write(timing<double>(0x1344), 1000.0);
    write(device<int32_t>(0x1453), regeneration);
    if (auto* a = device<uint64_t>(0x230B)) onboard = a->getEffectiveValue();
    if (bufferSize) write(device<uint64_t>(0x186D), *bufferSize);
    if (more) more(*this, *channel);
    expert->analyzeChannels(status);
    expert->compile(status);
  }
  ~tAOBufferedTask() {
    int32_t code = 0;
    if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  tAOBufferedTask(const tAOBufferedTask&) = delete;
  tAOBufferedTask& operator=(const tAOBufferedTask&) = delete;

  template <class T>
  nQVQATA200::tAttribute<T>* timing(uint32_t id) {
    nQVTRAX100::tStatus2 s;
    return nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(
        expert->getTimingExpert()->getAttributeMap().getAttribute(id, s));
  }
  template <class T>
  nQVQATA200::tAttribute<T>* device(uint32_t id) {
    nQVTRAX100::tStatus2 s;
    return nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert->queryDeviceAttributePtr(id, s));
  }
  template <class T, class V>
  void write(nQVQATA200::tAttribute<T>* a, const V& value) {
    ASSERT_NE(a, nullptr);
    a->_requestedCopy() = static_cast<T>(value);
    a->_effectiveCopy() = static_cast<T>(value);
    a->setValueState(nQVQATA200::kValueStateApplication);
  }
  // The value the timing ASIC's data-transfer sub-expert last received at
  // that slot (none on a bus without the sub-expert).
  std::optional<uint64_t> slot(uint32_t n) const {
    const auto* sub = expert->outputSubExpert();
    if (sub == nullptr) return std::nullopt;
    std::optional<uint64_t> last;
    for (const auto& call : sub->calls()) {
      if (call.slot == n) last = call.value;
    }
    return last;
  }

  nQVTRAX100::tStatus2 status;
  nQVSIM000::tHostTask task;
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAORefactorDeviceExpert* expert = nullptr;
  std::deque<nQVQATA200::tPhysicalChannelConfiguration> configurations;
  uint64_t onboard = 0;
};

}  // namespace nQVTEST000
