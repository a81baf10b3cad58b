/*
 * Builds, verifies and lists the operations of the pieces an AI timing expert is made of: three
 * triggers with their shared analog trigger, two sample clock routes and the timing controller's
 * settings strategy. Building runs through createTriggers, createSampleRoutes and createStrategy,
 * and finishInitialization needs the strategy to exist. For each verification startFresh clears
 * what an earlier one left; the checks then read the attributes and write their figures into the
 * strategy's record. Commit and uncommit operations are filed in opposite orders. Errors travel in
 * the status argument, and most steps do nothing once it is fatal.
 */
#include "module/ai/tAITimingParts.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cmath>

#include "module/ai/aiAttributeValues.h"
#include "module/ai/aiSourcePaths.h"
#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/ai/tAITimingExpert.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/settings/unsetWords.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

namespace nControlOperations = nQVTARNR100::nControlOperations;
namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusSinglePointNotHardwareTimed;
using nQVTARNR100::kStatusStartCountConflict;
using nQVTARNR100::kStatusTooFewPostTriggerSamples;
using nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tContinuousRangeErrorDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;

constexpr int32_t kStatusSampleCountOutOfRange = nQVTARNR100::kStatusValueOutOfRange;
constexpr int32_t kStatusNoSinglePointTiming = -200821;
constexpr int32_t kStatusTooManySamples = -200306;
constexpr int32_t kStatusTooManyPostTriggerSamples = -200575;

// A sample count: a count item, or an attribute (its property identifier,
// then its value).
void addCountItem(tGenericStatusDescription& description, int32_t key, uint64_t count) {
  // The item is built on the description's own status, so trouble in making it does not replace
  // the error being described.
  description.addReportItem(key, nQVTRAX100::tIntrinsicTypeReportable<uint64_t>(count, description.itemStatus),
                            description.itemStatus);
}
// Files the identifier before the value, so that the count follows the property it belongs to.
void addCountAttribute(tGenericStatusDescription& description, uint32_t attributeID, uint64_t count) {
  addPropertyIDReportItem(description, nReportItems::kProperty, attributeID);
  addCountItem(description, nReportItems::kAttributeValue, count);
}

// The two values for the record's acquisitionMode: finite acquisitions get 2, and every other
// mode, hardware-timed single point included, gets 1.
constexpr uint32_t kModeFinite = 2;
constexpr uint32_t kModeOther = 1;

constexpr char kTarnelSyncStrategy[] = "nQVKASK100::tTarnelSyncStrategy";
constexpr char kResamplingSyncStrategy[] = "nQVZOBB100::tResamplingMasterSlaveTavraSyncStrategy";
constexpr char kSorba2SyncStrategy[] = "nQVKASK100::tSorba2SyncStrategy";

// floor(x + 1e-7) saturated to 0 .. 4294967295, NaN 0: the divisor rounding
// of a running task's rate change.
uint32_t floorWithTolerance(double x) noexcept {
  // For example, 9.99999999 gives 10, because the tolerance lifts it over the whole number, while
  // 9.9 gives 9.
  return floorToUInt32Tolerant(x, kRateTolerance);  // within the tolerance of rounding noise
}

// A missing product or bus descriptor yields kBusTypeNone, so callers can compare the result
// without null tests of their own.
uint32_t busTypeOf(const nQVTARNRLP100::tProductDescriptorRecord* product) {
  return product != nullptr && product->busDescriptor != nullptr ? product->busDescriptor->busType
                                                                 : nQVTARNRLP100::kBusTypeNone;
}

}  // namespace

// This rounding holds until finishInitialization replaces it with floorWithTolerance.
tAITimingParts::tAITimingParts() noexcept { updateRate.setRoundingFunction(&roundToUInt32); }

tAITimingParts::~tAITimingParts() = default;

// ---- building ---------------------------------------------------------------------

bool tAITimingParts::createTriggers(const tExpertContext& context, uint32_t argument, tStatus2& status) {
  if (status.isFatal()) return false;
  mProduct = context.product;
  taskHandle = context.taskFacade;
  int32_t code = 0;
  // Two results come back: code from the allocation helper and status from the constructor. They
  // are merged by setStatus before the test, so either failure ends the build.
  analogTrigger.reset(nQVKEVA100::newObject<tAnalogTriggerSubExpert>(
      &code, context.taskFacade, *context.device, nullptr, context.terminalUtilities, *context.deviceGUID,
      context.product, argument, status));
  setStatus(status, code, kAITimingExpertPath, __LINE__);
  if (status.isFatal()) {
    // A half-built object is dropped so that the later tests of the pointer find either a usable
    // analog trigger or none.
    analogTrigger.reset();
    return false;
  }
  // Turns the flag round: analogTriggerUnavailable is 0 when analog triggering can be used,
  // whereas the triggers are given 1 for that case.
  const uint32_t analog = analogTrigger->analogTriggerUnavailable == 0 ? 1 : 0;
  // One body serves three members of different trigger classes; the class to create is deduced
  // from the member's pointer type. It returns false on failure so that the chain at the end can
  // stop.
  const auto make = [&](auto& member, const nQVSTL100::tWString& terminal) {
    using tTrigger = std::remove_reference_t<decltype(*member.get())>;
    if (status.isFatal()) return false;
    const tTriggerName name(terminal);
    if (name.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAITimingExpertPath, __LINE__);
      return false;
    }
    int32_t made = 0;
    // A trigger that fails is dropped with everything it filed in the map.
    const uint64_t mark = context.attributeMap->registrationMark();
    member.reset(nQVKEVA100::newObject<tTrigger>(&made, nullptr, *context.routingFactory, context.terminalUtilities,
                                                 context.deviceGUID, analog, name, *context.attributeMap, status));
    setStatus(status, made, kAITimingExpertPath, __LINE__);
    if (status.isFatal()) {
      // The map must forget the trigger's attributes before the trigger is destroyed; in the other
      // order it would hold pointers to freed objects. The mark limits this to what was filed
      // since the trigger's construction began, so earlier attributes stay.
      context.attributeMap->unregisterSince(mark);
      member.reset();
      return false;
    }
    return true;
  };
  // The && chain fixes the order start, reference, pause and stops at the first failure. Triggers
  // made before the failing one remain in their members.
  return make(startTrigger, kwAIStartTrigger) && make(referenceTrigger, kwAIReferenceTrigger) &&
         make(pauseTrigger, kwAIPauseTrigger);
}

void tAITimingParts::createSampleRoutes(const tExpertContext& context, tStatus2& status) {
  if (status.isFatal()) return;
  int32_t code = 0;
  sampleStopRoute.reset(nQVKEVA100::newObject<tRouteExpert>(&code));
  setStatus(status, code, kAITimingExpertPath, __LINE__);
  // The pointer is tested as well as the status, since a failed creation leaves nothing to
  // initialize.
  if (sampleStopRoute) {
    sampleStopRoute->initialize(nullptr, *context.routingFactory, context.terminalUtilities, context.deviceGUID,
                                status);
  }
  if (status.isFatal()) return;
  // The output route's class differs between products, so it is created by the name in the
  // product's record. A record without that name is reported as an internal error, as no setting
  // of the user can cause it.
  const char* className =
      context.product->aiCaps != nullptr ? context.product->aiCaps->names.sampleOutputRouteExpert : nullptr;
  if (className == nullptr) {
    setStatus(status, kStatusInternalError, kAITimingExpertPath, __LINE__);
    return;
  }
  int32_t found = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className, found);
  nQVTARNR100::nQVKOALA_1_0::setBareCode(status, found);
  if (status.isFatal()) return;
  sampleOutputRoute.reset(nQVTARNR100::createInstanceAs<tOutputRouteExpert>(cls, status));
  if (sampleOutputRoute) {
    // The route is given the map and the attribute identifier here, so the map must outlive the
    // route's use of it.
    sampleOutputRoute->initialize(context.taskFacade, *context.routingFactory, context.terminalUtilities,
                                  context.deviceGUID, nQVTARNR100::nAttributes::kSampleClockOutputTerminals,
                                  *context.attributeMap, status);
  }
}

// Creates the strategy and initializes it with the device's identifier, the supervisor class named
// by the product and the environment to run in. Returns true only when all of this worked. After a
// late failure the strategy object still exists, so callers must go by the result and not by the
// pointer.
bool tAITimingParts::createStrategy(const tExpertContext& context, tRefClkSubExpert* refClkSubExpert, uint32_t argument,
                                    tStatus2& status) {
  if (status.isFatal()) return false;
  int32_t code = 0;
  strategy.reset(nQVKEVA100::newObject<tInputTimingSettingsStrategy>(&code, context.product, refClkSubExpert));
  setStatus(status, code, kAITimingExpertPath, __LINE__);
  if (status.isFatal()) {
    strategy.reset();
    return false;
  }
  const nQVOBLA100::tEnvironmentID normal(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  const nQVOBLA100::tEnvironmentID other(nQVOBLA100::tEnvironmentID::kUserMode, 0);
  const nQVOBLA100::tGeneralIdentifier identifier(*context.deviceGUID, knAITimingController, 0, status);
  const char* supervisor =
      context.product->aiCaps != nullptr ? context.product->aiCaps->names.timingControllerSupervisor : nullptr;
  // The first condition keeps an earlier error, such as one from making the identifier, from being
  // mixed with this one.
  if (status.isNotFatal() && supervisor == nullptr)
    setStatus(status, kStatusInternalError, kAITimingExpertPath, __LINE__);
  if (status.isFatal()) return false;
  const nQVSTL100::tString supervisorName(supervisor);
  // The string class signals lack of memory through a flag, not an exception, so the copy has to
  // be checked before it is handed on.
  if (supervisorName.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAITimingExpertPath, __LINE__);
    return false;
  }
  // The generation code alone chooses the environment: kGenerationCodeOther runs the settings in
  // user mode, every other code in kernel mode.
  const bool otherKind = context.product->generationCode == nQVTARNRLP100::kGenerationCodeOther;
  strategy->initialize(*context.taskFacade, otherKind ? other : normal, identifier, supervisorName, argument, status);
  return status.isNotFatal();
}

// Files the attributes in the order of the span and stops at the first error, leaving those
// already filed in the map. The path belongs to the calling expert, so that a memory error is
// reported under its file.
void tAITimingParts::registerInOrder(
    tMFXAttributeMap& map, std::span<nQVQATA200::tAttributeBase* const> order, const char* path, tStatus2& status,
    const nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>* otherString) {
  for (nQVQATA200::tAttributeBase* attribute : order) {
    if (status.isFatal()) return;
    // Only string attributes allocate memory for their values. They are recognized by address: the
    // parts' own syncStrategy and the one the caller names in otherString. Any other string
    // attribute in the span would go in unchecked, so a new one needs a place here.
    const nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>* text =
        attribute == &syncStrategy ? &syncStrategy
        : attribute == otherString ? otherString
                                   : nullptr;
    if (text != nullptr) {
      const auto& s = *text;
      // The default, requested and effective values are separate strings, and each of them can
      // have failed on its own.
      if (s.getDefaultValue().allocationFailed() || s.getRequestedValue().allocationFailed() ||
          s.getEffectiveValue().allocationFailed()) {
        setStatus(status, kStatusMemoryFull, path, __LINE__);
        return;
      }
    }
    map.registerAttribute(attribute, status);
  }
}

// Must follow a successful createStrategy, because the strategy is used below without a null test.
void tAITimingParts::finishInitialization(const tExpertContext& context, nQVQATA200::tAttribute<double>& rate,
                                          nQVQATA200::tAttribute<uint32_t>& divisor, tStatus2& status) {
  if (status.isFatal()) return;
  const tAttributeInitializerFunction initializer = getAITimingInitializerFor(*context.product, status);
  // A product may have no initializer of its own; a null function is then skipped and is not an
  // error.
  if (initializer != nullptr && status.isNotFatal()) initializer(context.attributeMap, status);
  if (status.isFatal()) return;
  // The timebase rate is found through the map by its identifier, so it has to be registered
  // before this method runs.
  nQVQATA200::tAttributeBase* timebaseRate =
      context.attributeMap->getAttribute(nQVTARNR100::nAttributes::kTimebaseRate, status);
  updateRate.initialize(strategy->getPrimitiveID(), kInputTimingControllerRateCode, context.taskFacade, timebaseRate,
                        &divisor, status);
  // From here on divisors are rounded down with a small tolerance instead of by the function set
  // in the constructor.
  updateRate.setRoundingFunction(&floorWithTolerance);
  const nQVTARNRLP100::tAICaps* ai = context.product->aiCaps;
  // The rate is committed through updateRate only if the product's record gives this capability
  // with a value other than 0. In every other case the rate keeps the committal strategy it had.
  if (status.isNotFatal() && ai != nullptr && ai->updateRateCommittal.isGiven() && ai->updateRateCommittal.value != 0) {
    rate.setCommittalStrategy(&updateRate);
  }
  // The kind is 1 for kGenerationCodeOther and 2 for all other products. It is kept in deviceKind
  // so that startFresh can restore the view from it.
  deviceKind = context.product->generationCode == nQVTARNRLP100::kGenerationCodeOther ? 1 : 2;
  setEffectiveValue(deviceKindView, deviceKind, status);
}

// ---- what the framework reads ---------------------------------------------------------

nQVHUXO100::tObject* tAITimingParts::getAttribute(tTimingExpert& expert, nQVVTXA100::tAttributeID id,
                                                  tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const nQVTARNRLP100::tProductDescriptorRecord* product = expert.getProduct();
  // These three attributes belong to single-point timing. A capability that is absent from the
  // record and one given as 0 count alike, and both hide the attribute by returning null.
  if (id == nQVTARNR100::nAttributes::kLateCheckAfterReads || id == nQVTARNR100::nAttributes::kLateAsWarning ||
      id == nQVTARNR100::nAttributes::kTimingWaitMode) {
    const nQVTARNRLP100::tAICaps* ai = product != nullptr ? product->aiCaps : nullptr;
    if (ai == nullptr || !ai->singlePointTiming.isGiven() || ai->singlePointTiming.value == 0) return nullptr;
  } else if ((id == nQVTARNR100::nAttributes::kOnboardCapacity || id == nQVTARNR100::nAttributes::kTransferCapacity) &&
             (product == nullptr || product->generationCode != nQVTARNRLP100::kGenerationCodeOther)) {
    // For these two capacities a product other than kGenerationCodeOther must have a known bus
    // that is not USB and a device property value of 0. A product with kGenerationCodeOther skips
    // these tests and goes straight to the base look-up.
    if (product == nullptr || product->busDescriptor == nullptr ||
        product->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB || expert.getDevicePropertyValue() != 0) {
      return nullptr;
    }
  }
  // The qualified call is essential: the expert's override of getAttribute leads here, and a
  // virtual call would recurse without end.
  return expert.tTimingExpert::getAttribute(id, status);
}

void tAITimingParts::getSupportedSyncStrategies(const nQVTARNRLP100::tProductDescriptorRecord* product,
                                                bool offerStudentDevice, nQVQATA200::tSyncStrategyNameAdder& collector,
                                                tStatus2& status) {
  if (status.isFatal() || product == nullptr) return;
  // Does nothing once the status is fatal, so the calls below can follow one another without tests
  // between them.
  const auto add = [&](const char* name) {
    if (status.isFatal()) return;
    const nQVSTL100::tString narrow(name);
    if (narrow.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAITimingExpertPath, __LINE__);
      return;
    }
    collector.add(narrow, status);
  };
  const uint32_t bus = busTypeOf(product);
  // These two strategies need both the timing ASIC and an Express bus; a product with the ASIC on
  // another bus is offered neither.
  if (nQVTARNRLP100::hasTimingASIC(*product) &&
      (bus == nQVTARNRLP100::kBusTypePCIExpress || bus == nQVTARNRLP100::kBusTypePXIExpress)) {
    add(kTarnelSyncStrategy);
    add(kResamplingSyncStrategy);
  }
  // This offer depends on the expert's flag and the product's block, not on the bus, so it can be
  // made alone or after the two above.
  if (offerStudentDevice && product->studentDeviceBlock != nullptr) add(kSorba2SyncStrategy);
}

void tAITimingParts::getTriggerExperts(tChannelNameAttribute** start, tChannelNameAttribute** reference,
                                       tChannelNameAttribute** pause, tStatus2& status) {
  // The outputs are cleared before the first return, so a caller finds null and not an old pointer
  // when the status is fatal or a trigger is missing. A null output pointer means the caller does
  // not want that trigger.
  if (start != nullptr) *start = nullptr;
  if (reference != nullptr) *reference = nullptr;
  if (pause != nullptr) *pause = nullptr;
  if (status.isFatal() || !analogTrigger) return;
  if (start != nullptr && startTrigger) *start = startTrigger->getChannelTriggerSource(*analogTrigger, status);
  if (reference != nullptr && referenceTrigger) {
    *reference = referenceTrigger->getChannelTriggerSource(*analogTrigger, status);
  }
  if (pause != nullptr && pauseTrigger) *pause = pauseTrigger->getChannelTriggerSource(*analogTrigger, status);
}

bool tAITimingParts::isFreeRunningSampleClock(tStatus2& status) {
  if (status.isFatal()) return false;
  const int32_t timing = sampleTimingType.getValue(status);
  // A start trigger that was not built counts as no start trigger.
  const int32_t start = startTrigger ? startTrigger->triggerType.getValue(status) : nValues::kNone;
  // The status is tested first because a failed read leaves timing and start without meaning.
  return status.isNotFatal() && timing == nValues::kSampleTimingSampleClock && start == nValues::kNone;
}

int32_t tAITimingParts::getReferenceTriggerType(tStatus2& status) {
  // kNone is also the answer for a failed status, so it proves the absence of a reference trigger
  // only while the status is good.
  if (status.isFatal() || !referenceTrigger) return nValues::kNone;
  return referenceTrigger->triggerType.getValue(status);
}

uint32_t tAITimingParts::getPretriggerSamples(const tAITimingReports& reports, tStatus2& status) {
  if (status.isFatal()) return 0;
  // A missing trigger is an error here, while getReferenceTriggerType answers kNone for it.
  // Callers therefore ask for the type first, as the sample-count check below does.
  if (!referenceTrigger) {
    setStatus(status, kStatusInternalError, reports.path, reports.noReferenceTriggerLine);
    return 0;
  }
  return referenceTrigger->getPretriggerSamples(status);
}

// ---- control operations ----------------------------------------------------------------

void tAITimingParts::addRouteAndTriggerCommitOperations(tControlOperationList& collector, tStatus2& status) {
  // The routes come first and the analog trigger last. The uncommit method must list the same
  // parts in reverse, so a part added to one belongs at the mirrored place in the other.
  if (status.isFatal()) return;
  if (sampleStopRoute) sampleStopRoute->addCommitControlOperations(collector, status);
  if (sampleOutputRoute) sampleOutputRoute->addCommitControlOperations(collector, status);
  if (startTrigger) startTrigger->addCommitControlOperations(collector, status);
  if (referenceTrigger) referenceTrigger->addCommitControlOperations(collector, status);
  if (pauseTrigger) pauseTrigger->addCommitControlOperations(collector, status);
  if (analogTrigger) analogTrigger->addCommitControlOperations(collector, status);
}

void tAITimingParts::addRouteAndTriggerUncommitOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  if (analogTrigger) analogTrigger->addUncommitControlOperations(collector, status);
  if (pauseTrigger) pauseTrigger->addUncommitControlOperations(collector, status);
  if (referenceTrigger) referenceTrigger->addUncommitControlOperations(collector, status);
  if (startTrigger) startTrigger->addUncommitControlOperations(collector, status);
  if (sampleOutputRoute) sampleOutputRoute->addUncommitControlOperations(collector, status);
  if (sampleStopRoute) sampleStopRoute->addUncommitControlOperations(collector, status);
}

void tAITimingParts::addControllerCommitOperations(nQVKORAX100::iFilterLineManager* manager,
                                                   tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  // The timing controller is listed before the filter lines on commit and after them on uncommit.
  if (strategy) strategy->addControlOperation(nControlOperations::kCommit, collector, status);
  if (manager != nullptr && status.isNotFatal()) manager->addCommitControlOperations(collector, status);
}

void tAITimingParts::addControllerUncommitOperations(nQVKORAX100::iFilterLineManager* manager,
                                                     tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  if (manager != nullptr) manager->addUncommitControlOperations(collector, status);
  if (strategy) strategy->addControlOperation(nControlOperations::kUncommit, collector, status);
}

void tAITimingParts::addStartOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  // The analog trigger's auxiliary operations are filed ahead of the controller's start, and are
  // left out where analog triggering is unavailable.
  if (analogTrigger && analogTrigger->analogTriggerUnavailable == 0) {
    analogTrigger->addAuxiliaryControlOperations(collector, status);
  }
  if (strategy) strategy->addStartControlOperation(collector, status);
}

// ---- filter lines -------------------------------------------------------------------------

namespace {

// The filter line of one trigger: the part its type selects (the digital
// source part for the digital type, with its source terminal).
template <class tTrigger>
void specifyTriggerFilterLine(nQVKORAX100::iFilterLineManager& manager, tTrigger& trigger, int32_t digitalType,
                              int32_t analogType, uint32_t line, uint32_t filterOnlyWhenEnabled, const char* path,
                              tStatus2& status) {
  const int32_t type = trigger.triggerType.getValue(status);
  if (status.isFatal()) return;
  if (type == nValues::kNone) {
    // Without a trigger the line is given back, so that no filter stays on it. If filters are
    // wanted only when enabled, the line is left alone.
    if (filterOnlyWhenEnabled == 0) manager.releaseLine(line, status);
    return;
  }
  // The source stays null for the analog types, because only a digital trigger comes in through a
  // terminal.
  tTriggerFilterGroup* group = nullptr;
  tTerminalAttribute* source = nullptr;
  // The caller passes the digital and analog types because they differ: edges for the start and
  // reference triggers, levels for the pause trigger. The window type is common to all three.
  if (type == digitalType) {
    group = &trigger.filter;
    source = trigger.sourceAttribute;
  } else if (type == analogType) {
    group = &trigger.analogGroup.filter;
  } else if (type == nValues::kTriggerAnalogWindow) {
    group = &trigger.windowGroup.filter;
  } else {
    // A type outside these cases means the trigger and this selection have fallen out of step, so
    // a newly supported type needs a branch above.
    setStatus(status, kStatusInternalError, path, __LINE__);
    return;
  }
  tAITimingParts::addFilterSpecification(manager, *group, source, line, filterOnlyWhenEnabled, status);
}

// Runs one trigger's step on a status of its own and keeps the first error.
template <class tStep>
void onItsOwn(tStatus2& status, tStep&& step) {
  // A fresh status lets the step run even if the previous trigger failed; on the shared one it
  // would return at once.
  tStatus2 own;
  step(own);
  // An error replaces success or a warning, while a warning replaces only success. With a warning
  // already in status, a new error wins; with an error in status, whatever comes later is dropped.
  if (own.getCode() != 0 && (own.isFatal() ? status.isNotFatal() : status.isSuccess())) status = own;
}

}  // namespace

void tAITimingParts::addFilterSpecification(nQVKORAX100::iFilterLineManager& manager, tTriggerFilterGroup& group,
                                            tTerminalAttribute* source, uint32_t line, uint32_t filterOnlyWhenEnabled,
                                            tStatus2& status) {
  if (status.isFatal()) return;
  // Both enables must be off to skip the line, and only when filterOnlyWhenEnabled is set.
  // Otherwise the specification is filed even with both off, so the manager still learns of the
  // line.
  const bool bothOff = group.filterEnable1.getValue(status) == 0 && group.filterEnable2.getValue(status) == 0;
  if (status.isFatal() || (filterOnlyWhenEnabled != 0 && bothOff)) return;
  manager.addSpecification(group.specification(source, line), status);
}

void tAITimingParts::specifyTriggerFilterLines(nQVKORAX100::iFilterLineManager& manager, uint32_t filterOnlyWhenEnabled,
                                               uint32_t startLine, uint32_t pauseLine, uint32_t referenceLine,
                                               const char* path, tStatus2& status) {
  // All three triggers must exist; if one is missing, no line is specified for the others either.
  if (status.isFatal() || !startTrigger || !pauseTrigger || !referenceTrigger) return;
  onItsOwn(status, [&](tStatus2& own) {
    specifyTriggerFilterLine(manager, *startTrigger, nValues::kTriggerDigitalEdge, nValues::kTriggerAnalogEdge,
                             startLine, filterOnlyWhenEnabled, path, own);
  });
  onItsOwn(status, [&](tStatus2& own) {
    specifyTriggerFilterLine(manager, *pauseTrigger, nValues::kTriggerDigitalLevel, nValues::kTriggerAnalogLevel,
                             pauseLine, filterOnlyWhenEnabled, path, own);
  });
  onItsOwn(status, [&](tStatus2& own) {
    specifyTriggerFilterLine(manager, *referenceTrigger, nValues::kTriggerDigitalEdge, nValues::kTriggerAnalogEdge,
                             referenceLine, filterOnlyWhenEnabled, path, own);
  });
}

// ---- verification helpers ------------------------------------------------------------------

void tAITimingParts::lineAndSignal(uint32_t& line, uint32_t& signalCode, tStatus2& status) {
  line = lineValue.getValue(status);
  signalCode = 0;
  // Without a line value the signal is not read and its code stays 0. A signal that matches
  // neither case below also leaves 0.
  if (status.isFatal() || line == kNoLineValue) return;
  const int32_t s = signal.getValue(status);
  if (s == static_cast<int32_t>(nValues::kSignalLineEnable)) signalCode = 1;
  if (s == static_cast<int32_t>(nValues::kSignalPulse)) signalCode = 2;
}

uint32_t tAITimingParts::millisecondsCode(tStatus2& status) {
  const double ms = std::floor(time.getValue(status) * 1000.0);
  // Saturated in double before the conversion; NaN counts as 0.
  uint32_t whole = 0;
  // Converting a double outside the range of uint32_t is undefined in C++, so the limit is applied
  // first. A negative time fails both tests and stays 0.
  if (ms >= 4294967295.0) {
    whole = 0xFFFFFFFF;
  } else if (ms > 0.0) {
    whole = static_cast<uint32_t>(ms);
  }
  // Keeps the low 30 bits and sets bit 31; bit 30 stays clear, so the addition cannot carry. For
  // example, 1.5 s gives 1500, or 0x5DC, and the result 0x800005DC.
  return (whole & 0x3FFFFFFFu) + 0x80000000u;
}

// Settles the effective timing engine and then writes its field into the strategy's record, so the
// two agree. An external timebase uses no engine, whatever was requested.
void tAITimingParts::selectTimingEngine(uint32_t timebaseExternal, tStatus2& status) {
  if (status.isFatal()) return;
  if (timebaseExternal != 0) {
    setEffectiveValue(timingEngine, nValues::kNone, status);
  } else {
    // Restores the request explicitly, because an earlier pass with an external timebase may have
    // left the effective value at kNone.
    setEffectiveValue(timingEngine, timingEngine.getRequestedValue(), status);
  }
  const uint32_t field = tInputTimingSettingsStrategy::timingEngineField(timingEngine.getEffectiveValue(), status);
  if (status.isNotFatal() && strategy) strategy->settings().record.timingEngine = static_cast<int32_t>(field);
}

// Must run before the checks of each verification; otherwise a value adjusted for the previous
// settings would be taken for a current one.
void tAITimingParts::startFresh(tStatus2& status) {
  if (status.isFatal()) return;
  // Software timing is assumed first. verifyTriggersAndSampleCounts reads this flag to decide how
  // far to check, so a hardware-timed task must have it cleared between this call and that one.
  softwareTimed = 1;
  updateRate.forgetRateParameters();
  // The effective value may have been changed by an earlier verification, so it starts again from
  // what was requested.
  setEffectiveValue(maximumSampleRate, maximumSampleRate.getRequestedValue(), status);
  setEffectiveValue(timingEngine, timingEngine.getRequestedValue(), status);
  // The device kind an application took back reads the product's again.
  if (!nAIValues::isSet(deviceKindView)) setEffectiveValue(deviceKindView, deviceKind, status);
  if (!strategy) return;
  // The record and the words beside it that a verification or commit
  // writes hold what new settings hold.
  nQVTARNR100::tInputTimingControllerSettings& s = strategy->settings();
  // Assigning a whole new record resets every word in it, including any added to the structure
  // later; the words outside the record have to be reset one by one.
  s.record = nQVTARNR100::tInputTimingRecord{};
  s.trailing3 = 0;
  s.trailing4 = 0;
  // The strategy has its own copy of the flag, which must start out equal to the one set above.
  strategy->softwareTimed = 1;
  strategy->startDeferred = 0;
}

void tAITimingParts::takeBackReferenceSource(tMFXAttributeMap& map, tStatus2& status) {
  if (status.isFatal()) return;
  // A failed look-up goes to this local status and is dropped: a map without the attribute simply
  // has nothing to take back.
  nQVTRAX100::tStatus2 local;
  auto* source = nQVTARNR100::tokenCast<tTerminalAttribute>(map.getAttribute(tRefClkSubExpert::kSourceID, local));
  // The cast can give null, and an effective value equal to the request is left alone, so nothing
  // is written needlessly.
  if (source != nullptr && !(source->getEffectiveValue() == source->getRequestedValue())) {
    setEffectiveTerminal(*source, source->getRequestedValue(), status);
  }
}

// For a task with on-demand timing: hardware-timed single point contradicts it, and the error
// lists both attributes with their values.
void tAITimingParts::verifySoftwareTimedSampleMode(const tAITimingReports& reports, tStatus2& status) {
  if (status.isFatal()) return;
  // The status is tested again after the read, because a failed read must not be taken for a mode.
  if (acquisitionType.getValue(status) != nValues::kAcquisitionHardwareTimedSinglePoint || status.isFatal()) return;
  tGenericStatusDescription description;
  tStatus2& items = description.itemStatus;
  addPropertyIDReportItem(description, nReportItems::kAttribute, nQVTARNR100::nAttributes::kSampleTimingType);
  addEnumValueReportItem(nReportItems::kAttributeValue, nQVTARNR100::nAttributes::kSampleTimingType,
                         nValues::kSampleTimingOnDemand, description, items);
  description.addNewline(items);
  addPropertyIDReportItem(description, nReportItems::kAttribute, nQVTARNR100::nAttributes::kAcquisitionType);
  addEnumValueReportItem(nReportItems::kAttributeValue, nQVTARNR100::nAttributes::kAcquisitionType,
                         nValues::kAcquisitionHardwareTimedSinglePoint, description, items);
  setStatus(status, kStatusSinglePointNotHardwareTimed, reports.path, reports.softwareSinglePointLine, &description);
}

// Checks run from the triggers to the sample counts, and the timing record is filled in last, so a
// failed check leaves the record's counts as they were. A software-timed task stops after the
// finite-count range. The output pointers for the start count, single point and reference kind may
// each be null.
void tAITimingParts::verifyTriggersAndSampleCounts(
    const tSampleCountRules& rules, const tAITimingReports& reports,
    const nQVTARNRLP100::tProductDescriptorRecord* product, const tAIAnalogTriggerRecord* analogTriggerRecord,
    const f64k& timebaseRate, const f64k& requestedRate, uint32_t channelCount, uint32_t transferCondition,
    tAIDigitizerSubExpert* digitizer, tAITimingExpert& expert, tTerminalAttribute* sourceTerminal,
    uint32_t* startCountOut, uint32_t* singlePoint, uint32_t* referenceTriggerKind, tStatus2& status) {
  if (status.isFatal()) return;
  // The parts are used below without further tests, so this one must name every part and record
  // they need.
  if (!analogTrigger || !startTrigger || !referenceTrigger || !pauseTrigger || !strategy || product == nullptr ||
      product->aiCaps == nullptr) {
    setStatus(status, kStatusNullObject, reports.path, __LINE__);
    return;
  }
  const nQVTARNRLP100::tAICaps& ai = *product->aiCaps;
  const nQVTARNRLP100::tAITimingRecord& timing = ai.timing;

  // The start trigger is verified and gives its delay word.
  analogTrigger->resetPendingValues(status);
  uint32_t startDelay = 0;
  // The sample clock's source terminal is passed for comparison only when the task is hardware
  // timed.
  tTerminalAttribute* startConflict = softwareTimed != 0 ? nullptr : sourceTerminal;
  startTrigger->verify(sampleTimingType, *analogTrigger, requestedRate, timebaseRate, startConflict,
                       timing.startDelayDivisorMinimum, timing.startDelayDivisorMaximum, startDelay, nullptr,
                       tTriggerName(kwAIStartTrigger), tTriggerName(kwAIStartTrigger), status, nullptr);
  if (status.isFatal()) return;

  // A start count needs a start trigger and a finite acquisition.
  const uint32_t startCountValue = startCount.getValue(status);
  const int32_t mode = acquisitionType.getValue(status);
  if (status.isFatal()) return;
  // A start count of 0 means none was asked for, so it fits any mode and trigger.
  if (startCountValue != 0) {
    const int32_t startType = startTrigger->triggerType.getValue(status);
    if (startType == nValues::kNone || mode != nValues::kAcquisitionFinite) {
      tConflictingAttributesStatusDescription description;
      // If both conditions fail, the missing start trigger is the one reported.
      if (startType == nValues::kNone) {
        description.addConflictingEnumAttribute(startTrigger->triggerType.id(), startType);
      } else {
        description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kAcquisitionType, mode);
      }
      description.addConflictingU32Attribute(nQVTARNR100::nAttributes::kStartCount, startCountValue);
      setStatus(status, kStatusStartCountConflict, reports.path, __LINE__, &description);
      return;
    }
  }

  // The reference and pause triggers are verified, then the comparator settings committed.
  tAnalogTriggerSourceContext recordContext;
  tAnalogTriggerSourceContext* context = nullptr;
  // The record is copied into a local context, so the reference trigger works on the copy and the
  // caller's record stays as it is. Without a record, null is passed.
  if (analogTriggerRecord != nullptr) {
    recordContext = *analogTriggerRecord;
    context = &recordContext;
  }
  referenceTrigger->verify(sampleTimingType, acquisitionType, *analogTrigger, nullptr,
                           tTriggerName(kwAIReferenceTrigger), tTriggerName(kwAIReferenceTrigger), status, context);
  pauseTrigger->verify(sampleTimingType, *analogTrigger, nullptr, tTriggerName(kwAIPauseTrigger),
                       tTriggerName(kwAIPauseTrigger), status, nullptr);
  // Follows the pause trigger's verification, since the strategy takes its information from the
  // verified trigger.
  strategy->setPauseTriggerPresent(*pauseTrigger, status);
  // All three triggers verify against the same analog trigger, whose pending values were reset at
  // the top. It is therefore committed once, after the last of them.
  analogTrigger->commit(status);
  if (status.isFatal()) return;

  // The start count is handed out, and single point is cleared until a timed task says otherwise.
  if (startCountOut != nullptr) *startCountOut = startCountValue;
  if (singlePoint != nullptr) *singlePoint = 0;

  // The finite sample count within what the device can hold; the sum of
  // the two largest counts is taken in 64 bits.
  const uint64_t samples = samplesPerChannel.getValue(status);
  const bool finite = mode == nValues::kAcquisitionFinite;
  const uint64_t minimumPost = timing.minimumPostTriggerSamples;
  const uint64_t maximumPost = timing.maximumPostTriggerSamples;
  // For instance, limits of 4294967295 and 10 add up to 4294967305, which 32 bits would wrap to 9.
  const uint64_t largest = maximumPost + uint64_t{timing.maximumPretriggerSamples};
  // Other modes have no total to hold in the device, so their sample count is not limited here.
  // Both ends of the range are allowed values.
  if (finite && (samples < minimumPost || samples > largest)) {
    // The items of a description still being made go to a status of their own.
    nQVTRAX100::tStatus2 rangeItems;
    tContinuousRangeErrorDescription<uint64_t> description(samples, nQVTARNR100::nAttributes::kSamplesPerChannel,
                                                           minimumPost, largest, rangeItems);
    setStatus(status, kStatusSampleCountOutOfRange, reports.path, reports.sampleCountLine, &description);
    return;
  }

  // A software-timed task ends the checks here; the record's words that
  // only a hardware-timed verification writes keep what startFresh set.
  if (status.isFatal() || softwareTimed != 0) return;

  // Hardware-timed single point needs the capability.
  const bool singlePointMode = mode == nValues::kAcquisitionHardwareTimedSinglePoint;
  if (singlePoint != nullptr) *singlePoint = singlePointMode ? 1 : 0;
  // As in getAttribute, a capability that is not given counts the same as one given as 0.
  if (singlePointMode && (!ai.singlePointTiming.isGiven() || ai.singlePointTiming.value == 0)) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kAcquisitionType,
                                            nValues::kAcquisitionHardwareTimedSinglePoint);
    setStatus(status, kStatusNoSinglePointTiming, reports.path, reports.noSinglePointLine, &description);
    return;
  }

  // Pretrigger and post-trigger counts, all in 64 bits, so that a
  // pretrigger above the samples is "too few", never a wrapped "too many".
  const uint64_t pretrigger =
      getReferenceTriggerType(status) != nValues::kNone ? referenceTrigger->getPretriggerSamples(status) : 0;
  // Either of the two reads above may have failed, and pretrigger would then mean nothing.
  if (status.isFatal()) return;
  if (finite) {
    // With 100 samples, a pretrigger of 99 and a minimum of 2, 100 is below 101 and the task is
    // refused. Passing this test also guarantees that samples is not below pretrigger, so the
    // subtractions that follow cannot wrap.
    if (samples < pretrigger + minimumPost) {
      tGenericStatusDescription description;
      addCountAttribute(description, nQVTARNR100::nAttributes::kPretriggerSamples, pretrigger);
      addCountAttribute(description, nQVTARNR100::nAttributes::kSamplesPerChannel, samples);
      addCountItem(description, nReportItems::kMinimumPostTriggerSamples, minimumPost);
      setStatus(status, kStatusTooFewPostTriggerSamples, reports.path, __LINE__, &description);
      return;
    }
    // The limit applies to the samples after the trigger: 5000 samples with a pretrigger of 1000
    // count as 4000.
    if (samples - pretrigger > maximumPost) {
      tGenericStatusDescription description;
      // Without a pretrigger the plain sample limit explains the error. With one, the message
      // lists both counts, and its upper limit is the sum: a pretrigger of 1000 and a maximum of
      // 10000 give 11000.
      if (pretrigger == 0) {
        addCountAttribute(description, nQVTARNR100::nAttributes::kSamplesPerChannel, samples);
        addCountItem(description, nReportItems::kHigh, maximumPost);
        setStatus(status, kStatusTooManySamples, reports.path, __LINE__, &description);
      } else {
        addCountAttribute(description, nQVTARNR100::nAttributes::kPretriggerSamples, pretrigger);
        addCountItem(description, nReportItems::kMaximumPostTriggerSamples, maximumPost);
        addCountAttribute(description, nQVTARNR100::nAttributes::kSamplesPerChannel, samples);
        addCountItem(description, nReportItems::kHigh, pretrigger + maximumPost);
        setStatus(status, kStatusTooManyPostTriggerSamples, reports.path, __LINE__, &description);
      }
      return;
    }
  }

  // The digitizer's padding entry and the memory mask.
  uint64_t extra = 0;
  uint32_t memoryMask = 0;
  // At the conversion level there is neither a padding entry nor a memory mask, so both stay 0 and
  // digitizer may be null.
  if (!rules.conversionLevel) {
    if (digitizer == nullptr) {
      setStatus(status, kStatusNullObject, reports.path, __LINE__);
      return;
    }
    // The answer is reduced to 0 or 1, so at most one entry is added to each scan.
    extra = digitizer->needsPaddingSample(&expert, status) != 0 ? 1 : 0;
    if (status.isFatal()) return;
    if (nQVTARNRLP100::aiTimingFamilyOf(*product).sampleMemoryMaskOnUSB &&
        busTypeOf(product) == nQVTARNRLP100::kBusTypeUSB && ai.fifo.fifoDepth.isGiven()) {
      const uint32_t f = ai.fifo.fifoDepth.value;
      // Tests the largest depth first and picks the mask one below the threshold reached: depths
      // 0x08000000 and 0x09000000 both give 0x07FFFFFF. A depth under 0x04000000 gives 0, the same
      // as no mask.
      memoryMask = f >= 0x10000000u ? 0x0FFFFFFFu : f >= 0x08000000u ? 0x07FFFFFFu : f >= 0x04000000u ? 0x03FFFFFFu : 0;
    }
  }

  // The counts, the start delay and the transfer size go into the timing record.
  nQVTARNR100::tInputTimingRecord& r = strategy->settings().record;
  // The total is split in two for the controller: 5000 samples with a pretrigger of 1000 become
  // 4000 after the trigger and 1000 before it.
  if (finite) {
    r.acquisitionMode = static_cast<int32_t>(kModeFinite);
    r.startCount = startCountValue;
    r.postTriggerSamples = static_cast<uint32_t>(samples - pretrigger);
    r.pretriggerSamples = static_cast<uint32_t>(pretrigger);
  } else {
    // The start count is not written here, since a count other than 0 was refused above for every
    // mode but finite.
    r.acquisitionMode = static_cast<int32_t>(kModeOther);
    r.postTriggerSamples = 0;
  }
  r.startDelayWord = startDelay;
  // One scan holds an entry per channel and the padding entry, if there is one: 2 bytes, 3
  // channels and padding make 8 bytes, so 1000 samples transfer 8000.
  const uint64_t bytesPerScan = uint64_t{ai.fifo.bytesPerSample} * (uint64_t{channelCount} + extra);
  // A transfer size beyond 64 bits is held at the largest one.
  const uint64_t most = ~uint64_t{0};
  // Overflow is detected by dividing before multiplying, because the product itself would already
  // have wrapped. The test for 0 comes first to keep the division valid.
  r.conversionBlock.transferSize = bytesPerScan != 0 && samples > most / bytesPerScan ? most : bytesPerScan * samples;
  // The flag is 1 only for sample-level timing with the pretrigger transfer condition.
  r.conversionBlock.transferFlag =
      !rules.conversionLevel && transferCondition == static_cast<uint32_t>(nValues::kInputConditionPretrigger) ? 1 : 0;
  r.conversionBlock.memoryMask = memoryMask;

  // The reference trigger's kind is handed out.
  if (referenceTriggerKind != nullptr) {
    *referenceTriggerKind = getReferenceTriggerType(status) == nValues::kNone ? nValues::kReferenceTriggerKindNone
                                                                              : nValues::kReferenceTriggerKindSet;
  }
}

}  // namespace nQVTARNX100
