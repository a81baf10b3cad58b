// The timing of an analog-output task: the update clock "ao/SampleClock"
// with its timebase and divisor (through the timing expert base), the start
// and pause triggers with their shared analog trigger sub-expert, the
// exported update clock, the underflow and overflow behaviour, the
// wait-for-next-sample-clock parameters and the output timing controller
// settings.  The AO device expert builds it, runs its verification and its
// commit and adds its control operations; the framework reaches its
// attributes through iTimingExpert.  The timing-ASIC subclass
// (tKORAAORefactorTimingExpert) adds the triggers' filter lines.  Its source
// is split by phase: tAORefactorTimingExpert.cpp (the framework surface) and
// ...Verification.cpp (verification and the settings it fills).
#pragma once

#include <cstdint>
#include <span>

#include "module/expertbase/routes/tOutputRouteExpert.h"
#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tOutputTimingControllerSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/expertbase/settings/unsetWords.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/expertbase/timing/tUpdateRateCommittalStrategy.h"
#include "module/expertbase/toolbox/tExpertContext.h"
#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "module/expertbase/triggers/tPauseTriggerExpert.h"
#include "module/expertbase/triggers/tStartTriggerExpert.h"
#include "module/runtime/constants/attributeIDs.h"
#include "platform/vtxfu/qata/expertInterfaces.h"

namespace nQVTARNX100 {

class tAORefactorTimingExpert : public virtual nQVQATA200::iSupportedSyncStrategies, public tTimingExpert {
 public:
  QV_BROKER_CLASS(tAORefactorTimingExpert);

  // Control codes of the output timing controller.
  static constexpr uint32_t kRateCode = 0x101;

  tAORefactorTimingExpert() noexcept;
  ~tAORefactorTimingExpert() override;

  // Builds the expert for the context's product; the context's device is
  // the device's object in the configuration store (the reference stays the
  // caller's).  argument is the settings' last trailing word.
  virtual void initializeAOTiming(const tExpertContext& context, uint32_t argument, nQVTRAX100::tStatus2& status);

  // ---- slots of the timing expert base --------------------------------------
  void addCommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  // Slot 3: the reference clock's settings and the start of the update clock.
  void addStartControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  // Slot 4: the stop of the update clock and the reference clock's removal.
  void addStopControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;

  // ---- called by the AO device expert --------------------------------------------
  // Verifies the task's timing for the channels given (their channel
  // numbers, in channel order); totalSamples is the output buffer summed
  // over the channels (0 without a buffer).
  void verifyAOTiming(std::span<const uint32_t> channels, uint32_t totalSamples, uint32_t* hardwareTimedOut,
                      uint32_t* autoUpdateOut, const void* reserved, nQVTRAX100::tStatus2& status);
  // The wait mode and parameters into the wait record of the first
  // single-point controller settings; count is the device expert's
  // memory-mapping flag.
  // The record's second i32 field takes the wait-mode index, where the
  // single-point controller reads its wait mode; the first stays as it is.
  void commitWaitSettings(uint32_t count, nQVTARNR100::tOutputHWTSPControllerRecord& waitRecord,
                          nQVTRAX100::tStatus2& status);
  void addAuxiliaryControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  void addAuxiliaryUncommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);

  // iTimingExpert: hides what the product does not offer.
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  // iSupportedSyncStrategies
  void getSupportedSyncStrategies(nQVQATA200::tSyncStrategyNameAdder& collector, nQVTRAX100::tStatus2& status) override;

  // ---- what the device expert and tests read ---------------------------------------
  uint32_t isHardwareTimed() const noexcept { return mHardwareTimed; }
  uint32_t isBufferedStart() const noexcept { return mBufferedStart; }
  tSettingsManager<nQVTARNR100::tOutputTimingControllerSettings>& timingSettings() noexcept { return mSettings; }
  uint32_t getTimingSettingsPrimitiveID() const noexcept { return mSettings.runtimePrimitiveID; }
  tStartTriggerExpert* startTrigger() const noexcept { return mStartTrigger.get(); }
  tPauseTriggerExpert* pauseTrigger() const noexcept { return mPauseTrigger.get(); }
  uint32_t getStartFilterLine() const noexcept { return mStartFilterLine; }
  uint32_t getPauseFilterLine() const noexcept { return mPauseFilterLine; }

  nQVQATA200::tAttribute<uint32_t> startCount{nQVTARNR100::nAttributes::kStartCount};
  nQVQATA200::tAttribute<int32_t> timingEngine{nQVTARNR100::nAttributes::kTimingEngine};
  nQVQATA200::tAttribute<uint64_t> samplesPerChannel{nQVTARNR100::nAttributes::kSamplesPerChannel};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tAcquisitionType> acquisitionType{nQVTARNR100::nAttributes::kAcquisitionType};
  tSampleTimingTypeAttribute sampleTimingType{nQVTARNR100::nAttributes::kSampleTimingType};
  nQVQATA200::tAttribute<double> maximumUpdateRate{nQVTARNR100::nAttributes::kMaximumSampleRate};
  nQVQATA200::tAttribute<uint32_t> autoUpdateEnable{0x21A0};
  nQVQATA200::tAttribute<uint64_t> transferRequestSize{nQVTARNR100::nAttributes::kOutputTransferRequestSize};
  nQVQATA200::tAttribute<uint32_t> onboardCapacity{nQVTARNR100::nAttributes::kOnboardCapacity};
  nQVQATA200::tAttribute<uint32_t> transferCapacity{nQVTARNR100::nAttributes::kTransferCapacity};
  nQVQATA200::tAttribute<uint32_t> frameworkHeldWord{nQVTARNR100::nAttributes::kFrameworkHeldWord};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tUnderflowBehavior> underflowBehavior{
      nQVTARNR100::nAttributes::kUnderflowBehavior};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tOverflowBehavior> overflowBehavior{
      nQVTARNR100::nAttributes::kOverflowBehavior};
  nQVQATA200::tAttribute<uint32_t> lateCheckAfterReads{nQVTARNR100::nAttributes::kLateCheckAfterReads};
  nQVQATA200::tAttribute<uint32_t> lateAsWarning{nQVTARNR100::nAttributes::kLateAsWarning};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode> waitMode{nQVTARNR100::nAttributes::kTimingWaitMode};
  nQVQATA200::tAttribute<uint32_t> deviceKindView{nQVTARNR100::nAttributes::kDeviceKindView};
  nQVQATA200::tAttribute<uint32_t> lineValue{nQVTARNR100::nAttributes::kLineValue};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tSignal> signal{nQVTARNR100::nAttributes::kSignal};

 protected:
  // Auto-update active: 0x21A0 non-zero on a board family that has it.
  bool _autoUpdateActive(nQVTRAX100::tStatus2& status);
  void _addTimingOperation(tControlOperationList& collector, uint32_t code, nQVTRAX100::tStatus2& status);
  // The device-kind word, or -50150 for one without control operations.
  bool _deviceKind(uint32_t& kind, nQVTRAX100::tStatus2& status);
  // Kept across uses: the timing controller settings manager with its
  // deployed settings and identifier (updated, not added again; withdrawn
  // by a software-timed task), the triggers, the analog trigger sub-expert,
  // the sample clock export and the filter lines reserved at initialize,
  // the update-rate committal strategy's parameters (set again by each
  // verification that attaches it), the trailing words of initialize.
  // Sets back what a verification or commit writes: the rate and divisor,
  // the wait mode and late-check count, the underflow and overflow
  // behaviour, the timing engine and the maximum update rate take the
  // application's values; the analog comparator's pending claims go; the
  // task counts as software timed and unbuffered, with no rate committal,
  // until this verification says otherwise; the timing record and the
  // bufferless word hold a fresh expert's values.
  void _startFresh(nQVTRAX100::tStatus2& status);
  void _verifyUpdateClockTimebase(bool autoUpdate, nQVTRAX100::tStatus2& status);
  void _verifyMaximumUpdateRate(std::span<const uint32_t> channels, bool autoUpdate, nQVTRAX100::tStatus2& status);
  void _verifyTriggers(tTerminalAttribute* source, nQVTRAX100::tStatus2& status);
  void _verifyUnderflowAndOverflow(uint32_t totalSamples, nQVTRAX100::tStatus2& status);
  void _fillSettings(uint32_t totalSamples, bool autoUpdate, nQVTRAX100::tStatus2& status);
  // The start and pause triggers' filter lines (the timing-ASIC subclass).
  void _specifyTriggerFilterLines(const char* path, nQVTRAX100::tStatus2& status);

  uint32_t mHardwareTimed = 0;
  uint32_t mBufferedStart = 0;
  uint32_t mStartFilterLine = nQVKORAX100::kNoFilterLine;
  uint32_t mPauseFilterLine = nQVKORAX100::kNoFilterLine;
  nQVQATA200::iTaskFacade* mTask = nullptr;
  tSettingsManager<nQVTARNR100::tOutputTimingControllerSettings> mSettings;
  tUpdateRateCommittalStrategy mUpdateRate;

  // The parts, last, so that they go first: the export route, the pause and
  // start triggers, and last the analog trigger sub-expert they share.
  nQVTARNR100::tHeapObjectPtr<tAnalogTriggerSubExpert> mAnalogTrigger;
  nQVTARNR100::tHeapObjectPtr<tStartTriggerExpert> mStartTrigger;
  nQVTARNR100::tHeapObjectPtr<tPauseTriggerExpert> mPauseTrigger;
  nQVTARNR100::tBrokerObjectPtr<tOutputRouteExpert> mSampleClockExport;
};

}  // namespace nQVTARNX100
