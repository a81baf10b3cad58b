// The timing expert of a clocked digital input task on the timing ASIC: it
// owns the task's sample timing type, acquisition type and sample count,
// the start, pause and reference triggers, the sample-clock and
// change-detection exports and the overflow indication; it verifies them
// when the task compiles, copies the timing values into the task's device
// node, and deploys the input timing controller settings for a clocked task
// (withdrawing them again for an unclocked one).
#pragma once

#include <cstdint>

#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/timingFunctions.h"
#include "module/expertbase/routes/tOutputRouteExpert.h"
#include "module/expertbase/settings/tInputTimingControllerSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/expertbase/timing/tUpdateRateCommittalStrategy.h"
#include "module/expertbase/toolbox/tExpertContext.h"
#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "module/expertbase/triggers/tPauseTriggerExpert.h"
#include "module/expertbase/triggers/tReferenceTriggerExpert.h"
#include "module/expertbase/triggers/tStartTriggerExpert.h"
#include "module/runtime/constants/attributeIDs.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"

namespace nQVTARNX100 {

class tCDIODeviceCapabilities;

class tKORACDIOInputTimingExpert : public tTimingExpert {
 public:
  QV_BROKER_CLASS(tKORACDIOInputTimingExpert);

  // Computes the overflow indication each time it is read: 1 when
  // the change-detection run time reports an overflow.
  class tOverflowRetrieval final : public nQVQATA200::iAttributeRetrievalStrategy, public nQVKEVA100::tHeapObject {
   public:
    tOverflowRetrieval(nQVQATA200::iTaskFacade* taskFacade, tCDIODeviceNode* node) noexcept
        : mTaskFacade(taskFacade), mNode(node) {}
    ~tOverflowRetrieval() override;
    void retrieve(nQVQATA200::iAttribute& attribute, nQVTRAX100::tStatus2& status) override;

   private:
    nQVQATA200::iTaskFacade* mTaskFacade;
    tCDIODeviceNode* mNode;
  };

  tKORACDIOInputTimingExpert() noexcept;
  ~tKORACDIOInputTimingExpert() override;

  // Builds the base, the routes, the attributes and the triggers, runs the
  // product's DI timing initializer on the expert's map and sets up the
  // timing controller settings.  The context's task facade, routing
  // factory, device identity and product are required; its device is
  // borrowed for the call.
  void initialize(const tExpertContext& context, tCDIODeviceNode* node, const tCDIODeviceCapabilities* capabilities,
                  nQVTRAX100::tStatus2& status);
  using tTimingExpert::initialize;

  // Verifies the timing of one compile and commits (or withdraws) the
  // timing controller settings.  bufferSize is 0 for an unbuffered task.
  void verifyAndCommit(uint64_t bufferSize, nQVTRAX100::tStatus2& status);

  void addCommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;

  // iTimingExpert: hides the attributes the product does not offer.
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;

  // ---- what the device expert and tests read ------------------------------
  uint32_t isClocked() const noexcept { return mClocked; }
  uint64_t getPretriggerSampleCount() const noexcept { return mPretriggerSamples; }
  uint32_t getTimingPrimitiveID() const noexcept { return mSettings.runtimePrimitiveID; }
  tSettingsManager<nQVTARNR100::tInputTimingControllerSettings>& settingsManager() noexcept { return mSettings; }
  nQVTARNR100::tInputTimingControllerSettings& settings() noexcept { return mSettings.settings; }
  tStartTriggerExpert* getStartTrigger() const noexcept { return mStartTrigger.get(); }
  tPauseTriggerExpert* getPauseTrigger() const noexcept { return mPauseTrigger.get(); }
  tReferenceTriggerExpert* getReferenceTrigger() const noexcept { return mReferenceTrigger.get(); }
  uint32_t getFilterLine(uint32_t trigger) const noexcept { return trigger < 3 ? mFilterLines[trigger] : 0xFFFFFFFF; }

 private:
  // Kept across uses: the timing controller settings manager with its
  // deployed settings and identifier (updated, not added again; withdrawn
  // by an unclocked task), the triggers, the analog trigger sub-expert, the
  // export routes and the filter lines reserved at initialize; the record's
  // transfer-condition word, which a condition other than on-change and
  // not-empty leaves as the last commit wrote it.
  // Sets back what a verification writes: the analog comparator's pending
  // claims go, the rate, the divisor and the timing engine take the
  // application's values, the
  // sample clock source takes the application's again (not its qualified
  // form nor the change-detection event), the
  // task counts as unclocked without pretrigger samples until this
  // verification says otherwise, and the timing record's other words hold a
  // fresh record's values.
  void _startFresh(nQVTRAX100::tStatus2& status);
  void _verifyUnclockedTiming(nQVTRAX100::tStatus2& status);
  void _verifySampleClockTimebase(nQVTRAX100::tStatus2& status);
  void _verifyMaximumRate(nQVTRAX100::tStatus2& status);
  // The product's onboard input limit, or the possible ones without it.
  nCDIOTiming::tOnboardRateLimit _onboardLimit() const noexcept;
  void _updateRateLimits(nQVTRAX100::tStatus2& status);
  void _verifyTriggers(nQVTRAX100::tStatus2& status);
  void _compileExports(nQVTRAX100::tStatus2& status);
  void _specifyTriggerFilterLines(nQVTRAX100::tStatus2& status);
  void _fillTimingControllerSettings(uint64_t bufferSize, nQVTRAX100::tStatus2& status);
  bool _startStopSuppressed(nQVTRAX100::tStatus2& status);

  tCDIODeviceNode* mNode = nullptr;
  uint32_t mClocked = 0;
  tSettingsManager<nQVTARNR100::tInputTimingControllerSettings> mSettings;

  nQVQATA200::tAttribute<uint64_t> mSamples{nQVTARNR100::nAttributes::kSamplesPerChannel};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tAcquisitionType> mAcquisitionType{nQVTARNR100::nAttributes::kAcquisitionType};
  tSampleTimingTypeAttribute mSampleTimingType{nQVTARNR100::nAttributes::kSampleTimingType};
  // The maximum rate 0x22C8 follows the onboard limit; its reads are refused
  // where the product's data leave that limit out.
  nCDIOTiming::tMaximumRateRetrieval mMaximumRateRetrieval;
  nQVQATA200::tAttribute<double> mMaximumRate{nQVTARNR100::nAttributes::kMaximumSampleRate};
  nQVQATA200::tAttribute<uint64_t> mTransferRequestSize{nQVTARNR100::nAttributes::kTransferRequestSize};
  nQVQATA200::tAttribute<uint32_t> mOnboardCapacity{
      nQVTARNR100::nAttributes::kOnboardCapacity};  // the data-transfer sub-expert's
  nQVQATA200::tAttribute<uint32_t> mTransferCapacity{
      nQVTARNR100::nAttributes::kTransferCapacity};  // the data-transfer sub-expert's
  nQVQATA200::tAttribute<uint32_t> mWaitParameter1{
      nQVTARNR100::nAttributes::kLateCheckAfterReads};  // single point's first wait parameter
  nQVQATA200::tAttribute<uint32_t> mWaitParameter2{nQVTARNR100::nAttributes::kLateAsWarning};  // and its second
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode> mWaitMode{nQVTARNR100::nAttributes::kTimingWaitMode};
  nQVQATA200::tAttribute<int32_t> mTimingEngine{nQVTARNR100::nAttributes::kTimingEngine};
  tTerminalListAttribute mFirstChangeDetectionLines{nQVTARNR100::nAttributes::kFirstChangeDetectionLines};
  tTerminalListAttribute mSecondChangeDetectionLines{nQVTARNR100::nAttributes::kSecondChangeDetectionLines};
  nQVQATA200::tAttribute<uint32_t> mChangeDetectionPortSettingsEnable{
      nQVTARNR100::nAttributes::kChangeDetectionPortSettingsEnable};  // to the device node
  nQVQATA200::tAttribute<uint32_t> mOverflow{nQVTARNR100::nAttributes::kChangeDetectionOverflow};
  nQVQATA200::tAttribute<uint32_t> mLineValue{nQVTARNR100::nAttributes::kLineValue};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tSignal> mSignal{nQVTARNR100::nAttributes::kSignal};
  nQVQATA200::tAttribute<double> mTime{nQVTARNR100::nAttributes::kTimeSeconds};  // seconds, held only
  nQVQATA200::tAttribute<uint32_t> mStartCount{nQVTARNR100::nAttributes::kStartCount};

  uint64_t mPretriggerSamples = 0;
  uint32_t mFilterLines[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  tUpdateRateCommittalStrategy mUpdateRate;

  // The parts, last, so that they go first: the overflow retrieval, the
  // triggers, the analog trigger sub-expert and the export routes.
  nQVTARNR100::tBrokerObjectPtr<tOutputRouteExpert> mSampleClockExport;
  nQVTARNR100::tBrokerObjectPtr<tOutputRouteExpert> mChangeDetectionExport;
  nQVTARNR100::tHeapObjectPtr<tAnalogTriggerSubExpert> mAnalogTrigger;
  nQVTARNR100::tHeapObjectPtr<tStartTriggerExpert> mStartTrigger;
  nQVTARNR100::tHeapObjectPtr<tPauseTriggerExpert> mPauseTrigger;
  nQVTARNR100::tHeapObjectPtr<tReferenceTriggerExpert> mReferenceTrigger;
  nQVTARNR100::tHeapObjectPtr<tOverflowRetrieval> mOverflowRetrieval;
};

}  // namespace nQVTARNX100
