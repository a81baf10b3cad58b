// What the two concrete AI timing experts (the conversion-level and the
// sample-level expert) answer alike from the parts they own: the AI timing
// expert's getters, the timing-expert interface's attribute look-up, the
// start, stop and auxiliary control operations and the synchronization
// strategies offered.  It owns the tAITimingParts; each expert passes in what
// differs as data (its report record, whether it offers the student
// device's strategy) and keeps its own verification, commit steps and
// members beside it.
#pragma once

#include "module/ai/tAITimingExpert.h"
#include "module/ai/tAITimingParts.h"
#include "platform/vtxfu/qata/expertInterfaces.h"

namespace nQVTARNX100 {

class tAITimingExpertOnParts : public tAITimingExpert, public virtual nQVQATA200::iSupportedSyncStrategies {
 public:
  // ---- slots of the AI timing expert -------------------------------------------
  void addStartControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void getTriggerExperts(tChannelNameAttribute** start, tChannelNameAttribute** reference,
                         tChannelNameAttribute** pause, nQVTRAX100::tStatus2& status) override;
  bool isFreeRunningSampleClock(nQVTRAX100::tStatus2& status) override;
  uint32_t getTimingSettingsPrimitiveID() override;
  int32_t getSampleTimingType(nQVTRAX100::tStatus2& status) override;
  int32_t getSampleMode(nQVTRAX100::tStatus2& status) override;
  int32_t getReferenceTriggerType(nQVTRAX100::tStatus2& status) override;
  uint32_t getPretriggerSamples(nQVTRAX100::tStatus2& status) override;
  uint64_t getSamplesPerChannel(nQVTRAX100::tStatus2& status) override;
  void addAuxiliaryControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addAuxiliaryUncommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;

  // iTimingExpert: hides the attributes the product does not offer.
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;
  // iSupportedSyncStrategies
  void getSupportedSyncStrategies(nQVQATA200::tSyncStrategyNameAdder& collector, nQVTRAX100::tStatus2& status) override;

  // ---- what subclasses and tests read ----------------------------------------------
  tAITimingParts& parts() noexcept { return mParts; }

 protected:
  // reports must outlive the expert (each expert passes its file's record).
  tAITimingExpertOnParts(const tAITimingReports& reports, bool offerStudentDevice) noexcept
      : mReports(reports), mOfferStudentDevice(offerStudentDevice) {}
  ~tAITimingExpertOnParts() override;

  tAITimingParts mParts;

 private:
  const tAITimingReports& mReports;
  bool mOfferStudentDevice;
};

}  // namespace nQVTARNX100
