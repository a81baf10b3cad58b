// What the two concrete AI timing experts (the conversion-level and the
// sample-level expert) own alike: the acquisition attributes, the three
// triggers with their shared analog trigger sub-expert, the sample-stop and
// sample output routes, the input timing settings strategy and the
// update-rate committal strategy of the sample clock rate, with the steps
// both take over them: building them, their control operations, the
// visibility of the attributes some products hide, the synchronization
// strategies offered, and the trigger and sample-count verification.
//
// Each expert embeds one and keeps its own members and steps beside it;
// what differs between the two is passed in as data (report path and
// lines, the transfer words of the timing record).
#pragma once

#include <cstdint>
#include <span>
#include "module/runtime/constants/attributeIDs.h"

#include "module/ai/tInputTimingSettingsStrategy.h"
#include "module/expertbase/routes/tOutputRouteExpert.h"
#include "module/expertbase/routes/tRouteExpert.h"
#include "module/expertbase/timing/tUpdateRateCommittalStrategy.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/expertbase/toolbox/tExpertContext.h"
#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "module/expertbase/triggers/tPauseTriggerExpert.h"
#include "module/expertbase/triggers/tReferenceTriggerExpert.h"
#include "module/expertbase/triggers/tStartTriggerExpert.h"
#include "module/runtime/registration/ownership.h"
#include "platform/vtxfu/qata/expertInterfaces.h"

namespace nQVTARNX100 {

class tAIDigitizerSubExpert;
class tAITimingExpert;
class tTimingExpert;
struct tAIAnalogTriggerRecord;

// Attribute identifiers both experts own.
inline constexpr uint32_t kSampleOutputSignalID = 0x186B;
inline constexpr uint32_t kSyncStrategyID = 0x3197;

// The reports of the concrete expert that owns the parts.
struct tAITimingReports {
  const char* path;
  uint32_t noReferenceTriggerLine;
  // -200997: acquisition type 12522 with on-demand sample timing.
  uint32_t softwareSinglePointLine;
  // -200821: acquisition type 12522 on a product without single point.
  uint32_t noSinglePointLine;
  // The finite sample count outside the product's smallest and largest.
  uint32_t sampleCountLine;
};

// The differences of the two experts' trigger and sample-count verification.
struct tSampleCountRules {
  // The conversion-level expert hands the start trigger the sample clock
  // source only when the task is hardware-timed, asks no digitizer and
  // writes transfer flag and memory mask 0.
  bool conversionLevel;
};

class tAITimingParts {
 public:
  tAITimingParts() noexcept;
  ~tAITimingParts();
  tAITimingParts(const tAITimingParts&) = delete;
  tAITimingParts& operator=(const tAITimingParts&) = delete;

  // ---- building (each step only while the status holds no error) ----------
  // The analog trigger sub-expert and the start, reference and pause
  // triggers; a part that fails to build is destroyed again, with every
  // attribute it filed in the map taken out first, and ends the building
  // (false).
  bool createTriggers(const tExpertContext& context, uint32_t argument, nQVTRAX100::tStatus2& status);
  // The plain sample-stop route and the sample output route expert made by
  // the class name of the product's AI names block.
  void createSampleRoutes(const tExpertContext& context, nQVTRAX100::tStatus2& status);
  // The input timing settings strategy, initialized for the product.
  bool createStrategy(const tExpertContext& context, tRefClkSubExpert* refClkSubExpert, uint32_t argument,
                      nQVTRAX100::tStatus2& status);
  // Registers the attributes in the order given; the first failure ends it.
  // A wide-string attribute whose construction left a failed copy is -50352.
  // otherString names a further wide-string attribute of the list.
  void registerInOrder(tMFXAttributeMap& map, std::span<nQVQATA200::tAttributeBase* const> order, const char* path,
                       nQVTRAX100::tStatus2& status,
                       const nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>* otherString = nullptr);
  // The product's AI timing initializer on the map, the update-rate
  // committal strategy bound to the settings and the divisor, and 0x306F.
  void finishInitialization(const tExpertContext& context, nQVQATA200::tAttribute<double>& rate,
                            nQVQATA200::tAttribute<uint32_t>& divisor, nQVTRAX100::tStatus2& status);

  // ---- what the framework reads -----------------------------------------------
  // Null for an attribute the product hides; the map answers the others.
  nQVHUXO100::tObject* getAttribute(tTimingExpert& expert, nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status);
  void getSupportedSyncStrategies(const nQVTARNRLP100::tProductDescriptorRecord* product, bool offerStudentDevice,
                                  nQVQATA200::tSyncStrategyNameAdder& collector, nQVTRAX100::tStatus2& status);
  void getTriggerExperts(tChannelNameAttribute** start, tChannelNameAttribute** reference,
                         tChannelNameAttribute** pause, nQVTRAX100::tStatus2& status);
  bool isFreeRunningSampleClock(nQVTRAX100::tStatus2& status);
  int32_t getReferenceTriggerType(nQVTRAX100::tStatus2& status);
  uint32_t getPretriggerSamples(const tAITimingReports& reports, nQVTRAX100::tStatus2& status);
  template <class T>
  static T refreshedValue(nQVQATA200::tAttribute<T>& attribute, nQVTRAX100::tStatus2& status) {
    return attribute.getValue(status);
  }

  // ---- control operations ------------------------------------------------------
  // Sample-stop route, sample output route, the triggers and the analog
  // trigger sub-expert (uncommit in the reverse order).
  void addRouteAndTriggerCommitOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  void addRouteAndTriggerUncommitOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  // Code 1, then the filter-line manager's commit operations; the manager's
  // uncommit operations, then code 4.
  void addControllerCommitOperations(nQVKORAX100::iFilterLineManager* manager, tControlOperationList& collector,
                                     nQVTRAX100::tStatus2& status);
  void addControllerUncommitOperations(nQVKORAX100::iFilterLineManager* manager, tControlOperationList& collector,
                                       nQVTRAX100::tStatus2& status);
  // The analog trigger's code 4100 (unless analog triggering is off), then
  // the strategy's start operation.
  void addStartOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);

  // ---- filter lines ----------------------------------------------------------------
  // The start, pause and reference triggers' filter lines, in that order:
  // the filter-line specification of the part each trigger's type selects is added
  // (not when filterOnlyWhenEnabled is set and both its flags are 0), the
  // line of a trigger of type 10230 released (unless filterOnlyWhenEnabled
  // is set); another type is -50150 at path, each trigger reported on its
  // own and the first report kept.
  void specifyTriggerFilterLines(nQVKORAX100::iFilterLineManager& manager, uint32_t filterOnlyWhenEnabled,
                                 uint32_t startLine, uint32_t pauseLine, uint32_t referenceLine, const char* path,
                                 nQVTRAX100::tStatus2& status);
  // One group's specification, added unless filterOnlyWhenEnabled is set
  // and both its flags are 0.
  static void addFilterSpecification(nQVKORAX100::iFilterLineManager& manager, tTriggerFilterGroup& group,
                                     tTerminalAttribute* source, uint32_t line, uint32_t filterOnlyWhenEnabled,
                                     nQVTRAX100::tStatus2& status);

  // ---- the reset point ----------------------------------------------------------
  // Called first by the owning expert's _startFresh: sets back what a
  // verification or commit writes in the parts, the settings' record and
  // the words beside it, the strategy's timing flags, the software-timed
  // flag and the effective values of the maximum sample rate and the timing
  // engine.
  // Kept across uses: the product's device kind that 0x306F reads unless an
  // application sets it; the strategy's deployed settings with their identifier,
  // resource identifier, argument and comparison point (updated, not
  // re-added); the update-rate committal strategy's binding (its rate
  // parameters are forgotten); the trigger and
  // route objects, which each verification verifies or compiles anew.
  void startFresh(nQVTRAX100::tStatus2& status);
  // The reference clock's source in `map` holds what the application set
  // again: the timing parameters read whether it is external before the
  // reference clock's verification of this pass rewrites the onboard clock.
  static void takeBackReferenceSource(tMFXAttributeMap& map, nQVTRAX100::tStatus2& status);

  // ---- verification helpers ------------------------------------------------------
  // 0x2250 and the 0x224F mapping.
  void lineAndSignal(uint32_t& lineValue, uint32_t& signalCode, nQVTRAX100::tStatus2& status);
  // The milliseconds code of 0x2554: floor(s * 1000) saturated, low 30 bits
  // with the top bit set.
  uint32_t millisecondsCode(nQVTRAX100::tStatus2& status);
  // 0x2F80's current value (10230 for an external timebase) into the
  // settings' timing-engine field.
  void selectTimingEngine(uint32_t timebaseExternal, nQVTRAX100::tStatus2& status);
  // -200997 for software timing with acquisition type 12522.
  void verifySoftwareTimedSampleMode(const tAITimingReports& reports, nQVTRAX100::tStatus2& status);
  // The triggers, the sample counts and the settings' timing record.
  void verifyTriggersAndSampleCounts(const tSampleCountRules& rules, const tAITimingReports& reports,
                                     const nQVTARNRLP100::tProductDescriptorRecord* product,
                                     const tAIAnalogTriggerRecord* analogTriggerRecord, const f64k& timebaseRate,
                                     const f64k& requestedRate, uint32_t channelCount, uint32_t transferCondition,
                                     tAIDigitizerSubExpert* digitizer, tAITimingExpert& expert,
                                     tTerminalAttribute* sourceTerminal, uint32_t* startCountOut, uint32_t* singlePoint,
                                     uint32_t* referenceTriggerKind, nQVTRAX100::tStatus2& status);

  // ---- members ---------------------------------------------------------------------
  nQVQATA200::iTaskFacade* taskHandle = nullptr;
  nQVQATA200::tAttribute<uint32_t> startCount{nQVTARNR100::nAttributes::kStartCount};
  tUpdateRateCommittalStrategy updateRate;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tAcquisitionType> acquisitionType{nQVTARNR100::nAttributes::kAcquisitionType};
  nQVQATA200::tAttribute<uint64_t> samplesPerChannel{nQVTARNR100::nAttributes::kSamplesPerChannel};
  uint32_t softwareTimed = 1;
  tSampleTimingTypeAttribute sampleTimingType{nQVTARNR100::nAttributes::kSampleTimingType};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tExportAction> sampleOutputSignal{kSampleOutputSignalID};
  nQVQATA200::tAttribute<double> maximumSampleRate{nQVTARNR100::nAttributes::kMaximumSampleRate};
  nQVQATA200::tAttribute<int32_t> heldOnly{0x2960};
  nQVQATA200::tAttribute<int32_t> timingEngine{nQVTARNR100::nAttributes::kTimingEngine};
  nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString> syncStrategy{kSyncStrategyID};
  nQVQATA200::tAttribute<uint32_t> deviceKindView{nQVTARNR100::nAttributes::kDeviceKindView};
  uint32_t deviceKind = 2;  // what initialization wrote into 0x306F
  nQVQATA200::tAttribute<uint32_t> lineValue{nQVTARNR100::nAttributes::kLineValue};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tSignal> signal{nQVTARNR100::nAttributes::kSignal};
  nQVQATA200::tAttribute<double> time{nQVTARNR100::nAttributes::kTimeSeconds};
  nQVQATA200::tAttribute<uint64_t> transferRequestSize{nQVTARNR100::nAttributes::kTransferRequestSize};
  nQVQATA200::tAttribute<uint32_t> lateCheckAfterReads{nQVTARNR100::nAttributes::kLateCheckAfterReads};
  nQVQATA200::tAttribute<uint32_t> lateAsWarning{nQVTARNR100::nAttributes::kLateAsWarning};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode> waitMode{nQVTARNR100::nAttributes::kTimingWaitMode};
  nQVQATA200::tAttribute<uint32_t> onboardCapacity{nQVTARNR100::nAttributes::kOnboardCapacity};
  nQVQATA200::tAttribute<uint32_t> transferCapacity{nQVTARNR100::nAttributes::kTransferCapacity};

  // The parts, last, so that they go first: the settings strategy, the
  // sample output and sample-stop routes, the pause, reference and start
  // triggers, and last the analog trigger sub-expert they share.
  nQVTARNR100::tHeapObjectPtr<tAnalogTriggerSubExpert> analogTrigger;
  nQVTARNR100::tHeapObjectPtr<tStartTriggerExpert> startTrigger;
  nQVTARNR100::tHeapObjectPtr<tReferenceTriggerExpert> referenceTrigger;
  nQVTARNR100::tHeapObjectPtr<tPauseTriggerExpert> pauseTrigger;
  nQVTARNR100::tHeapObjectPtr<tRouteExpert> sampleStopRoute;
  nQVTARNR100::tBrokerObjectPtr<tOutputRouteExpert> sampleOutputRoute;
  nQVTARNR100::tHeapObjectPtr<tInputTimingSettingsStrategy> strategy;

 private:
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
};

}  // namespace nQVTARNX100
