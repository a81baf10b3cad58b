// The AI timing expert of simultaneous-sampling products: every channel is
// converted on the same sample clock, so the expert owns the sample clock
// (through the timing expert base), the three triggers, the exported sample
// signal, the acquisition attributes and the input timing controller
// settings, and no convert clock.  Its verification picks the rate to work
// with, the sample-clock timebase and divisor, checks the rate against the
// product's limits and verifies the triggers and the sample counts; the
// timing-ASIC subclasses add the triggers' filter lines and, for one board
// family, the onboard-timebase rule.
#pragma once

#include "module/ai/tAITimingExpertOnParts.h"

namespace nQVTARNX100 {

class tAISampleLevelTimingExpert : public tAITimingExpertOnParts {
 public:
  QV_BROKER_CLASS(tAISampleLevelTimingExpert);

  tAISampleLevelTimingExpert() noexcept;
  ~tAISampleLevelTimingExpert() override;

  // ---- slots of the AI timing expert -------------------------------------------
  void addCommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void initializeAITiming(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                          nQVSWERVE000::iRoutingFactory* routingFactory,
                          nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID& deviceGUID,
                          const nQVTARNRLP100::tProductDescriptorRecord* product, uint32_t argument,
                          nQVTRAX100::tStatus2& status) override;
  void verifyTiming(tAITimingVerification& verification, nQVTRAX100::tStatus2& status) override;
  void commitTimingControllerSettings(uint32_t unused1, uint32_t force, uint32_t unused2, uint32_t value,
                                      nQVTRAX100::tStatus2& status) override;
  bool hasConvertClock() override { return false; }

  // ---- the verification's own slots --------------------------------------------
  // -200997 for software timing with acquisition type 12522.
  virtual void verifySoftwareTimedSampleMode(nQVTRAX100::tStatus2& status);
  // The rate to meet, the divisors for it and the start delay, and the
  // sample-clock timebase; timebaseRate receives the timebase's rate.
  virtual void selectSampleClockTimebase(double maximumRate, const uint32_t** lowCursor, const uint32_t** highCursor,
                                         f64k* timebaseRate, nQVTRAX100::tStatus2& status);
  // The sample clock's divisor and route ("Software" when software-timed);
  // source receives the external clock's source-terminal attribute.
  virtual void verifySampleClock(tTerminalAttribute** source, f64k& rate, nQVTRAX100::tStatus2& status);
  // The rate against the product's limits, the rate committal's bounds, the
  // sample-stop route and the sample output export.
  virtual void verifySampleRateLimits(double minimumRate, double maximumRate, double rateLimit, f64k rate,
                                      uint32_t syncScanMode, nQVTRAX100::tStatus2& status);
  virtual void verifyTriggersAndSampleCounts(const tAIAnalogTriggerRecord* analogTriggerRecord,
                                             const f64k& timebaseRate, const f64k& rate, uint32_t channelCount,
                                             uint32_t transferCondition, tAIDigitizerSubExpert* digitizer,
                                             tTerminalAttribute* source, uint32_t* startCountOut, uint32_t* singlePoint,
                                             uint32_t* referenceTriggerKind, nQVTRAX100::tStatus2& status);

  // ---- what subclasses and tests read ----------------------------------------------
  uint32_t getStartFilterLine() const noexcept { return mStartFilterLine; }
  uint32_t getPauseFilterLine() const noexcept { return mPauseFilterLine; }
  uint32_t getReferenceFilterLine() const noexcept { return mReferenceFilterLine; }

 protected:
  // The minimum rate, maximum rate and rate limit of the product; -50150
  // when the product data does not give the converter's divisors.
  bool _rateBounds(double& minimumRate, double& maximumRate, double& rateLimit, nQVTRAX100::tStatus2& status);

  uint32_t mStartFilterLine = nQVKORAX100::kNoFilterLine;
  uint32_t mPauseFilterLine = nQVKORAX100::kNoFilterLine;
  uint32_t mReferenceFilterLine = nQVKORAX100::kNoFilterLine;

 private:
  // Kept across uses: what tAITimingParts::startFresh keeps (the deployed
  // timing settings with their identifier and comparison point); the route,
  // trigger and sub-expert objects, which every verification compiles or
  // verifies anew; the filter lines reserved at initialization (fixed for the
  // task); the requested values, which are the application's.
  void _startFresh(nQVTRAX100::tStatus2& status);
};

}  // namespace nQVTARNX100
