// An AI timing expert whose answers a test scripts (sample timing, sample
// mode, samples, pretrigger and the analog trigger sources), and the
// configuration-store device the AI digitizer is built over.
#pragma once

#include <cstdint>

#include "module/ai/tAITimingExpert.h"
#include "platform/vts/vtsStore.h"

namespace nQVTEST000 {

// Answers the slots the digitizer and the device expert read as the test
// sets them; everything else does nothing.
class tScriptedAITimingExpert final : public nQVTARNX100::tAITimingExpert {
 public:
  // Each getter below reads its field at the moment of the call and leaves the status alone, so a
  // test can change an answer between two calls on the same object.
  int32_t sampleTimingType = 10388;
  int32_t sampleMode = 10178;
  int32_t referenceTriggerType = 10230;
  uint64_t samplesPerChannel = 1000;
  uint32_t pretriggerSamples = 0;
  // Borrowed pointers: nothing here deletes them, so whatever a test assigns must outlive its use
  // by the code that fetched it through getTriggerExperts.
  nQVTARNX100::tChannelNameAttribute* startSource = nullptr;
  nQVTARNX100::tChannelNameAttribute* referenceSource = nullptr;
  nQVTARNX100::tChannelNameAttribute* pauseSource = nullptr;

  void initializeAITiming(nQVQATA200::iTaskFacade*, nQVVTS000::IvtsObjectEZPtr, nQVSWERVE000::iRoutingFactory*,
                          nQVSWERVE000::iTerminalUtilities*, const nQVHUXO100::tGUID&,
                          const nQVTARNRLP100::tProductDescriptorRecord*, uint32_t, nQVTRAX100::tStatus2&) override {}
  // All three outputs are written on each call, null included and whatever the status holds, so
  // the caller must pass three valid addresses.
  void getTriggerExperts(nQVTARNX100::tChannelNameAttribute** start, nQVTARNX100::tChannelNameAttribute** reference,
                         nQVTARNX100::tChannelNameAttribute** pause, nQVTRAX100::tStatus2&) override {
    *start = startSource;
    *reference = referenceSource;
    *pause = pauseSource;
  }
  void verifyTiming(nQVTARNX100::tAITimingVerification&, nQVTRAX100::tStatus2&) override {}
  bool isFreeRunningSampleClock(nQVTRAX100::tStatus2&) override { return false; }
  // A fixed answer, like those of isFreeRunningSampleClock and hasConvertClock; since the class is
  // final, a test that needs another value cannot get it by deriving.
  uint32_t getTimingSettingsPrimitiveID() override { return 0xFFFFFFFF; }
  void commitTimingControllerSettings(uint32_t, uint32_t, uint32_t, uint32_t, nQVTRAX100::tStatus2&) override {}
  bool hasConvertClock() override { return true; }
  int32_t getSampleTimingType(nQVTRAX100::tStatus2&) override { return sampleTimingType; }
  int32_t getSampleMode(nQVTRAX100::tStatus2&) override { return sampleMode; }
  int32_t getReferenceTriggerType(nQVTRAX100::tStatus2&) override { return referenceTriggerType; }
  uint32_t getPretriggerSamples(nQVTRAX100::tStatus2&) override { return pretriggerSamples; }
  uint64_t getSamplesPerChannel(nQVTRAX100::tStatus2&) override { return samplesPerChannel; }
  // This and the three functions after it append nothing, so a list holds after the call just what
  // the caller had put in it.
  void addStartControlOperations(nQVTARNX100::tControlOperationList&, nQVTRAX100::tStatus2&) override {}
  void addStopControlOperations(nQVTARNX100::tControlOperationList&, nQVTRAX100::tStatus2&) override {}
  void addAuxiliaryControlOperations(nQVTARNX100::tControlOperationList&, nQVTRAX100::tStatus2&) override {}
  void addAuxiliaryUncommitControlOperations(nQVTARNX100::tControlOperationList&, nQVTRAX100::tStatus2&) override {}
};

inline constexpr uint8_t kDigitizerDeviceTail[8] = {0xD1, 0x61, 0x71, 0x2E, 0x00, 0x00, 0x00, 0x01};
// Inline, so the source files that include this header share one object and name the same store
// entry.
inline const nQVHUXO100::tGUID kDigitizerDevice(0x5EED00D1, 0x0002, 0x0003, kDigitizerDeviceTail);

// The store object of the digitizer's device, with its flag property.
inline nQVVTS000::IvtsObjectEZPtr digitizerDevice(uint64_t deviceFlag = 0) {
  // The store comes by reference from the null host, so a lookup of this device has to go to that
  // same host's store.
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  store.addObject(kDigitizerDevice, 1);
  // Written even when the caller gives no flag: digitizerDevice() stores 0 and digitizerDevice(1)
  // stores 1.
  store.setProperty(kDigitizerDevice, 0x58C00025, deviceFlag);
  nQVVTS000::IvtsObject* object = nullptr;
  store.findObject(kDigitizerDevice, &object);
  return nQVVTS000::IvtsObjectEZPtr::adopt(object);
}

}  // namespace nQVTEST000
