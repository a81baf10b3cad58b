// What the AI digitizer tests build on: an AI timing expert whose answers a
// test scripts (sample timing, sample mode, samples, pretrigger and the
// analog trigger sources), and a device of the configuration store with a
// task facade, a product fixture and the digitizer built over them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/ai/tAITimingExpert.h"
#include "platform/vts/vtsStore.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTEST000 {

// Answers the slots the digitizer and the device expert read as the test
// sets them; everything else does nothing.
class tScriptedAITimingExpert final : public nQVTARNX100::tAITimingExpert {
 public:
  int32_t sampleTimingType = 10388;
  int32_t sampleMode = 10178;
  int32_t referenceTriggerType = 10230;
  uint64_t samplesPerChannel = 1000;
  uint32_t pretriggerSamples = 0;
  nQVTARNX100::tChannelNameAttribute* startSource = nullptr;
  nQVTARNX100::tChannelNameAttribute* referenceSource = nullptr;
  nQVTARNX100::tChannelNameAttribute* pauseSource = nullptr;

  void initializeAITiming(nQVQATA200::iTaskFacade*, nQVVTS000::IvtsObjectEZPtr, nQVSWERVE000::iRoutingFactory*,
                          nQVSWERVE000::iTerminalUtilities*, const nQVHUXO100::tGUID&,
                          const nQVTARNRLP100::tProductDescriptorRecord*, uint32_t, nQVTRAX100::tStatus2&) override {}
  void getTriggerExperts(nQVTARNX100::tChannelNameAttribute** start, nQVTARNX100::tChannelNameAttribute** reference,
                         nQVTARNX100::tChannelNameAttribute** pause, nQVTRAX100::tStatus2&) override {
    *start = startSource;
    *reference = referenceSource;
    *pause = pauseSource;
  }
  void verifyTiming(bool, uint32_t, uint32_t, double, double, double, const nQVTARNX100::tAIAnalogTriggerRecord*,
                    uint32_t, uint32_t, nQVTARNX100::tAIDigitizerSubExpert*, nQVTARNX100::f64k*, nQVTARNX100::f64k*,
                    nQVTARNX100::f64k*, double*, uint32_t*, uint32_t*, uint32_t*, uint32_t*, uint32_t*, uint64_t*,
                    uint32_t, nQVTRAX100::tStatus2&) override {}
  bool isFreeRunningSampleClock(nQVTRAX100::tStatus2&) override { return false; }
  uint32_t getTimingSettingsPrimitiveID() override { return 0xFFFFFFFF; }
  void commitTimingControllerSettings(uint32_t, uint32_t, uint32_t, uint32_t, nQVTRAX100::tStatus2&) override {}
  bool hasConvertClock() override { return true; }
  int32_t getSampleTimingType(nQVTRAX100::tStatus2&) override { return sampleTimingType; }
  int32_t getSampleMode(nQVTRAX100::tStatus2&) override { return sampleMode; }
  int32_t getReferenceTriggerType(nQVTRAX100::tStatus2&) override { return referenceTriggerType; }
  uint32_t getPretriggerSamples(nQVTRAX100::tStatus2&) override { return pretriggerSamples; }
  uint64_t getSamplesPerChannel(nQVTRAX100::tStatus2&) override { return samplesPerChannel; }
  void addStartControlOperations(nQVTARNX100::tControlOperationList&, nQVTRAX100::tStatus2&) override {}
  void addStopControlOperations(nQVTARNX100::tControlOperationList&, nQVTRAX100::tStatus2&) override {}
  void addAuxiliaryControlOperations(nQVTARNX100::tControlOperationList&, nQVTRAX100::tStatus2&) override {}
  void addAuxiliaryUncommitControlOperations(nQVTARNX100::tControlOperationList&, nQVTRAX100::tStatus2&) override {}
};

inline constexpr uint8_t kDigitizerDeviceTail[8] = {0xD1, 0x61, 0x71, 0x2E, 0x00, 0x00, 0x00, 0x01};
inline const nQVHUXO100::tGUID kDigitizerDevice(0x5EED00D1, 0x0002, 0x0003, kDigitizerDeviceTail);

// The store object of the digitizer's device, with its flag property.
inline nQVVTS000::IvtsObjectEZPtr digitizerDevice(uint64_t deviceFlag = 0) {
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  store.addObject(kDigitizerDevice, 1);
  store.setProperty(kDigitizerDevice, 0x58C00025, deviceFlag);
  nQVVTS000::IvtsObject* object = nullptr;
  store.findObject(kDigitizerDevice, &object);
  return nQVVTS000::IvtsObjectEZPtr::adopt(object);
}

// One device of a task: the facade, the product and the digitizer, and the
// results of the last compilation.
struct tDigitizerTask {
  explicit tDigitizerTask(const nQVTARNRLP100::tProductDescriptorRecord& row) : product(&row) {
    facade.offersChannelSide = true;
    nQVTRAX100::tStatus2 status;
    digitizer.emplace(&facade, digitizerDevice(), &row, &deviceName, status);
    constructed = status;
  }

  nQVTARNX100::tAIChannelExpert* add(const char16_t* name, const char16_t* physical, nQVTRAX100::tStatus2& status) {
    const nQVQATA200::tPhysicalChannelConfiguration configuration = makeConfiguration({physical});
    return digitizer->createChannelExpert(nQVSTL100::tWString(name), configuration, nullptr, nullptr, status);
  }
  nQVTARNX100::tAIChannelExpert* add(const char16_t* physical, nQVTRAX100::tStatus2& status) {
    return add(physical, physical, status);
  }

  void compile(nQVTRAX100::tStatus2& status) {
    nQVTARNX100::tAIAnalogTriggerRecord* record = &triggerRecord;
    digitizer->compileScanList(channelCount, syncMode, syncPeriod, holdA, holdB, taskWide, &timing,
                               timing.startSource, timing.referenceSource, timing.pauseSource, &record, repeatCount,
                               value2EC8, status);
    triggerRecordHanded = record;
  }

  const nQVTARNRLP100::tProductDescriptorRecord* product;
  tFakeTaskFacade facade;
  nQVSTL100::tWString deviceName{u"Dev1"};
  tScriptedAITimingExpert timing;
  nQVTRAX100::tStatus2 constructed;
  std::optional<nQVTARNX100::tAIDigitizerSubExpert> digitizer;

  uint32_t channelCount = 0;
  uint32_t syncMode = 0;
  double syncPeriod = 0.0;
  double holdA = 0.0;
  double holdB = 0.0;
  nQVTARNX100::tAITaskWideRecord taskWide;
  nQVTARNX100::tAIAnalogTriggerRecord triggerRecord;
  nQVTARNX100::tAIAnalogTriggerRecord* triggerRecordHanded = nullptr;
  uint32_t repeatCount = 0;
  uint32_t value2EC8 = 0;
};

}  // namespace nQVTEST000
