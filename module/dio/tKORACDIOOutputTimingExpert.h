// The timing expert of a clocked digital output task on the timing ASIC:
// the output twin of the input timing expert, with a start and a pause
// trigger, the sample-clock export, the behaviour at buffer underflow and
// overflow, and the output timing controller settings, whose sample count
// it splits into three 32-bit counts.
#pragma once

#include <cstdint>

#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/timingFunctions.h"
#include "module/expertbase/routes/tOutputRouteExpert.h"
#include "module/expertbase/settings/tOutputTimingControllerSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/expertbase/timing/tUpdateRateCommittalStrategy.h"
#include "module/expertbase/toolbox/tExpertContext.h"
#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "module/expertbase/triggers/tPauseTriggerExpert.h"
#include "module/expertbase/triggers/tStartTriggerExpert.h"
#include "module/runtime/constants/attributeIDs.h"

namespace nQVTARNX100 {

class tCDIODeviceCapabilities;

// The three 32-bit counts a sample count is written as: the first period,
// the period and the number of periods.
struct tSampleCountSplit {
  uint32_t first = 0;
  uint32_t period = 0;
  uint32_t count = 0;
  friend bool operator==(const tSampleCountSplit&, const tSampleCountSplit&) = default;
};
tSampleCountSplit splitSampleCount(uint64_t samples) noexcept;

class tKORACDIOOutputTimingExpert : public tTimingExpert {
 public:
  QV_BROKER_CLASS(tKORACDIOOutputTimingExpert);

  tKORACDIOOutputTimingExpert() noexcept;
  ~tKORACDIOOutputTimingExpert() override;

  // As the input timing expert's, with the product's DO timing initializer.
  void initialize(const tExpertContext& context, tCDIODeviceNode* node, const tCDIODeviceCapabilities* capabilities,
                  nQVTRAX100::tStatus2& status);
  using tTimingExpert::initialize;

  void verifyAndCommit(uint64_t bufferSize, nQVTRAX100::tStatus2& status);

  void addCommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;

  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;

  // ---- what the device expert and tests read ------------------------------
  uint32_t isClocked() const noexcept { return mClocked; }
  uint32_t isStartStopSuppressed() const noexcept { return mSuppressed; }
  uint32_t getTimingPrimitiveID() const noexcept { return mSettings.runtimePrimitiveID; }
  nQVTARNR100::tOutputTimingControllerSettings& settings() noexcept { return mSettings.settings; }

 private:
  // Kept across uses: the timing controller settings manager with its
  // deployed settings and identifier (updated, not added again; withdrawn
  // by an unclocked task), the triggers, the analog trigger sub-expert, the
  // sample clock export and the filter lines reserved at initialize; the
  // record's transfer-condition word, which a condition other than
  // half-empty and not-full leaves as the last commit wrote it.
  // Sets back what a verification writes: the analog comparator's pending
  // claims go, the rate, the divisor and the timing engine take the
  // application's values, the task
  // counts as unclocked until this verification says otherwise, and the
  // record's words that only some paths write (the start words, the start
  // delay word and the external reference) hold a fresh record's values.
  void _startFresh(nQVTRAX100::tStatus2& status);
  void _verifyUnclockedTiming(nQVTRAX100::tStatus2& status);
  void _verifySampleClockTimebase(nQVTRAX100::tStatus2& status);
  void _verifyMaximumRate(nQVTRAX100::tStatus2& status);
  // The product's onboard output limit, or the possible ones without it.
  nCDIOTiming::tOnboardRateLimit _onboardLimit() const noexcept;
  void _updateRateLimits(nQVTRAX100::tStatus2& status);
  void _verifyTriggers(nQVTRAX100::tStatus2& status);
  void _specifyTriggerFilterLines(nQVTRAX100::tStatus2& status);
  void _fillTimingControllerSettings(uint64_t bufferSize, nQVTRAX100::tStatus2& status);
  // -50352 when the settings' list recorded an allocation failure: no
  // write into the settings is made then.
  bool _settingsWritable(nQVTRAX100::tStatus2& status);

  tCDIODeviceNode* mNode = nullptr;
  uint32_t mClocked = 0;
  uint32_t mSuppressed = 0;
  tSettingsManager<nQVTARNR100::tOutputTimingControllerSettings> mSettings;

  nQVQATA200::tAttribute<uint64_t> mSamples{nQVTARNR100::nAttributes::kSamplesPerChannel};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tAcquisitionType> mAcquisitionType{nQVTARNR100::nAttributes::kAcquisitionType};
  tSampleTimingTypeAttribute mSampleTimingType{nQVTARNR100::nAttributes::kSampleTimingType};
  // The maximum rate 0x22C8 follows the onboard limit; its reads are refused
  // where the product's data leave that limit out.
  nCDIOTiming::tMaximumRateRetrieval mMaximumRateRetrieval;
  nQVQATA200::tAttribute<double> mMaximumRate{nQVTARNR100::nAttributes::kMaximumSampleRate};
  nQVQATA200::tAttribute<uint64_t> mTransferRequestSize{nQVTARNR100::nAttributes::kOutputTransferRequestSize};
  nQVQATA200::tAttribute<uint32_t> mOnboardCapacity{
      nQVTARNR100::nAttributes::kOnboardCapacity};  // the data-transfer sub-expert's
  nQVQATA200::tAttribute<uint32_t> mTransferCapacity{
      nQVTARNR100::nAttributes::kTransferCapacity};  // the data-transfer sub-expert's
  nQVQATA200::tAttributeEnum<nQVVTXA100::tUnderflowBehavior> mUnderflow{nQVTARNR100::nAttributes::kUnderflowBehavior};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tOverflowBehavior> mOverflow{nQVTARNR100::nAttributes::kOverflowBehavior};
  nQVQATA200::tAttribute<uint32_t> mWaitParameter1{
      nQVTARNR100::nAttributes::kLateCheckAfterReads};  // single point's first wait parameter
  nQVQATA200::tAttribute<uint32_t> mWaitParameter2{nQVTARNR100::nAttributes::kLateAsWarning};  // and its second
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode> mWaitMode{nQVTARNR100::nAttributes::kTimingWaitMode};
  nQVQATA200::tAttribute<uint32_t> mFrameworkHeldWord{
      nQVTARNR100::nAttributes::kFrameworkHeldWord};  // held, read by nothing here
  nQVQATA200::tAttribute<int32_t> mTimingEngine{nQVTARNR100::nAttributes::kTimingEngine};
  nQVQATA200::tAttribute<uint32_t> mLineValue{nQVTARNR100::nAttributes::kLineValue};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tSignal> mSignal{nQVTARNR100::nAttributes::kSignal};
  nQVQATA200::tAttribute<uint32_t> mStartCount{nQVTARNR100::nAttributes::kStartCount};

  uint32_t mFilterLines[2] = {0xFFFFFFFF, 0xFFFFFFFF};
  tUpdateRateCommittalStrategy mUpdateRate;

  // The parts, last, so that they go first: the pause and start triggers,
  // the analog trigger sub-expert and the sample-clock export route.
  nQVTARNR100::tBrokerObjectPtr<tOutputRouteExpert> mSampleClockExport;
  nQVTARNR100::tHeapObjectPtr<tAnalogTriggerSubExpert> mAnalogTrigger;
  nQVTARNR100::tHeapObjectPtr<tStartTriggerExpert> mStartTrigger;
  nQVTARNR100::tHeapObjectPtr<tPauseTriggerExpert> mPauseTrigger;
};

}  // namespace nQVTARNX100
