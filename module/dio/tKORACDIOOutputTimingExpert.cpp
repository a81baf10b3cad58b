/*
 * Verifies the timing of a digital output task and turns a clocked one into the settings of a
 * timing controller. initialize must succeed first, since it creates the triggers, the export and
 * the settings that the other steps use. verifyAndCommit then settles the rate, the timebase, the
 * limits and the triggers in that order, each step reading values the earlier ones may have
 * coerced, and finally fills the settings record and the device node. Two flags outlive a
 * verification: mClocked and mSuppressed decide which control operations are added at commit,
 * start, stop and uncommit. Errors travel in the caller's status, and most steps do nothing once
 * it is fatal.
 */
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/dio/sourcePaths.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/timingFunctions.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/settings/settingsSerialization.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/expertbase/timing/tTimebaseSubExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/expertbase/toolbox/conflictingAttributes.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

using namespace nCDIOTiming;
namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;
namespace nProperties = nQVTARNR100::nProperties;
namespace nControlOperations = nQVTARNR100::nControlOperations;
using nQVTARNR100::kStatusCountsWithoutBuffer;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusRateAboveLimit;
using nQVTARNR100::kStatusRateAboveOnboardLimit;
using nQVTARNR100::kStatusRateRaisedToMinimum;
using nQVTARNR100::kStatusSinglePointNotHardwareTimed;
using nQVTARNR100::kStatusStartCountConflict;
using nQVTARNR100::kStatusTriggerWithoutHardwareTiming;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tContinuousRangeErrorDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;

// The lines of this expert's reports.
constexpr uint32_t kLineRateBelowMinimum = 315;
// This constant and the next two are passed to maximumRateReport as one set, in this order, so
// that a report can tell which clock source met which limit. Reordering them in that call would
// attach the wrong position to a report.
constexpr uint32_t kLineExternalAboveExternal = 347;
constexpr uint32_t kLineExternalAboveOnboard = 356;
constexpr uint32_t kLineOnboardAboveOnboard = 365;
constexpr uint32_t kLineStartFilter = 527;
constexpr uint32_t kLinePauseFilter = 606;
constexpr uint32_t kLineStartCountWithoutTrigger = 716;
constexpr uint32_t kLineStartCountNotFinite = 725;
constexpr uint32_t kLineUnclockedStart = 751;
constexpr uint32_t kLineUnclockedPause = 767;
constexpr uint32_t kLineRateAboveLimit = 795;
constexpr uint32_t kLineTransferRequestSizeWithoutBuffer = 849;
constexpr uint32_t kLineSampleCountRange = 904;
constexpr uint32_t kLineTimingEngine = 1039;
constexpr uint32_t kLineUnclockedSinglePoint = 1084;
// Failures of building the expert's own parts, which carry no fixed line,
// and verifications that would depend on an onboard rate limit the
// product data do not give.
constexpr uint32_t kLineBuild = 150;

constexpr int32_t kStatusSampleCountOutOfRange = nQVTARNR100::kStatusValueOutOfRange;

constexpr uint32_t kUpdateRateCode = 0x101;
// Serves both as the largest value of one 32-bit word and as the block size into which
// splitSampleCount divides larger counts.
constexpr uint32_t kCountLimit = 0xFFFFFFFF;
// 0xFFFFFFFF x 0xFFFFFFFF - 1: the largest count the three words hold.
constexpr uint64_t kLargestSampleCount = 18446744065119617024u;
// Fills all three words of the split when no finite count applies: for a continuous, single-point
// or unbuffered task. It is one below kCountLimit, so it differs from the block size of a split
// finite count.
constexpr uint32_t kContinuousCount = 0xFFFFFFFE;

}  // namespace

// Expresses a 64-bit count in three 32-bit words, so that samples = first + period * (count - 1).
// Up to 0xFFFFFFFF one block is enough: 1000 gives {1000, 0, 1}. Beyond that the remainder goes
// into the first word: 5000000000 is 1 * 4294967295 + 705032705 and gives {705032705, 4294967295,
// 2}.
tSampleCountSplit splitSampleCount(uint64_t samples) noexcept {
  if (samples <= kCountLimit) return {static_cast<uint32_t>(samples), 0, 1};
  const uint64_t q = samples / kCountLimit;
  const uint64_t r = samples % kCountLimit;
  if (r != 0) return {static_cast<uint32_t>(r), kCountLimit, static_cast<uint32_t>(q + 1)};
  // An exact multiple has no remainder, so a full block takes the first word and the count is not
  // raised: 8589934590 gives {4294967295, 4294967295, 2}. A first word of 0 would describe an
  // empty block.
  return {kCountLimit, kCountLimit, static_cast<uint32_t>(q)};
}

QV_REGISTER_CLASS(tKORACDIOOutputTimingExpert, "nQVTARNX100::tKORACDIOOutputTimingExpert",
                  QV_MODULE_BASES(tTimingExpert), QV_PLATFORM_BASES(nQVQATA200::iTimingExpert));

// Only connects members with each other; the task, device and product arrive with initialize. The
// retrieval strategy is given as a pointer to a member, so it lives in the same object as the
// attribute that uses it.
tKORACDIOOutputTimingExpert::tKORACDIOOutputTimingExpert() noexcept
    : mMaximumRateRetrieval(mProduct, &nQVTARNRLP100::tLimitsBlock::outputOnboardRate, kKORACDIOOutputTimingExpertPath,
                            kLineBuild) {
  mUpdateRate.setRoundingFunction(&roundToUInt32);
  mMaximumRate.setRetrievalStrategy(&mMaximumRateRetrieval);
}

tKORACDIOOutputTimingExpert::~tKORACDIOOutputTimingExpert() = default;

// ---- initialization -----------------------------------------------------------

void tKORACDIOOutputTimingExpert::initialize(const tExpertContext& context, tCDIODeviceNode* node,
                                             const tCDIODeviceCapabilities* capabilities, tStatus2& status) {
  // Builds the expert in dependent stages and returns at the first fatal status. A failed call can
  // leave members unset, such as the triggers or the analog sub-expert; verifyAndCommit tests for
  // these before it uses them.
  if (status.isFatal()) return;
  nQVQATA200::iTaskFacade* const taskFacade = context.taskFacade;
  nQVSWERVE000::iRoutingFactory* const routingFactory = context.routingFactory;
  nQVSWERVE000::iTerminalUtilities* const terminalUtilities = context.terminalUtilities;
  const nQVTARNRLP100::tProductDescriptorRecord* const product = context.product;
  // The filter line manager, terminal utilities, device pointer and capabilities are not demanded
  // here. A null device becomes an empty pointer, and null capabilities make the context's product
  // record the source of the initial values further down.
  if (taskFacade == nullptr || routingFactory == nullptr || product == nullptr || node == nullptr ||
      context.deviceGUID == nullptr) {
    setStatus(status, kStatusNullObject, kKORACDIOOutputTimingExpertPath, kLineBuild);
    return;
  }
  mNode = node;
  // The device's reference is the caller's; this one is released on every way out.
  const nQVVTS000::IvtsObjectEZPtr held = context.device != nullptr ? *context.device : nQVVTS000::IvtsObjectEZPtr();
  tTimingExpert::initialize(taskFacade, held, routingFactory, terminalUtilities, *context.deviceGUID, product,
                            &kKORACDIOOutputTimingExpertAttributeHash, kwDOSampleClock, status);
  if (status.isFatal()) return;
  // Reserves one line per entry of mFilterLines. _specifyTriggerFilterLines later uses entry 0 for
  // the start trigger and entry 1 for the pause trigger. Without a manager nothing is reserved,
  // and that method returns early on the same condition.
  if (nQVKORAX100::iFilterLineManager* manager = getFilterLineManager()) {
    for (uint32_t& line : mFilterLines) line = manager->reserveLine(status);
    if (status.isFatal()) return;
  }
  mSampleClockExport.reset(
      nQVTARNR100::createInstanceAs<tOutputRouteExpert>(nQVTARNR100::classOf<tOutputRouteExpert>(), status));
  // The export is optional for the later steps: verifyAndCommit and the control operation methods
  // test the pointer before using it. A fatal status from creating it still ends initialize, after
  // the attributes are registered.
  if (mSampleClockExport) {
    mSampleClockExport->initialize(taskFacade, *routingFactory, terminalUtilities, &mDevice,
                                   nQVTARNR100::nAttributes::kSampleClockOutputTerminals, mAttributeMap, status);
  }
  // These attributes enter the map before the triggers are made and before
  // initializeCDIOOutputTimingFor receives the same map to set up values. An attribute added to
  // the class has to be listed here to be found through the map.
  nQVQATA200::tAttributeBase* const order[] = {
      &mSamples,         &mAcquisitionType,  &mSampleTimingType,  &mMaximumRate,  &mTransferRequestSize,
      &mOnboardCapacity, &mTransferCapacity, &mUnderflow,         &mOverflow,     &mWaitParameter1,
      &mWaitParameter2,  &mWaitMode,         &mFrameworkHeldWord, &mTimingEngine, &mLineValue,
      &mSignal,          &mStartCount};
  for (nQVQATA200::tAttributeBase* attribute : order) mAttributeMap.registerAttribute(attribute, status);
  if (status.isFatal()) return;
  // Gives the maximum rate a defined 0.0 to start from. _updateRateLimits replaces the effective
  // value once a timebase rate is known, and only on a product that gives an onboard limit.
  initializeAllCopies(mMaximumRate, [](double& copy) { copy = 0.0; });
  int32_t code = 0;
  // Creation can fail in two ways: through the code, which is merged into the status just below,
  // or through the status passed to the constructor. Both are tested together afterwards.
  mAnalogTrigger.reset(nQVKEVA100::newObject<tAnalogTriggerSubExpert>(
      &code, taskFacade, held, nullptr, terminalUtilities, mDevice, product, 0xFFFFFFFF, status));
  setStatus(status, code, kKORACDIOOutputTimingExpertPath, kLineBuild);
  if (status.isFatal()) {
    // Drops a sub-expert whose construction reported a fatal error, so that a later
    // verifyAndCommit finds a null pointer and refuses instead of working with a partly built
    // object.
    mAnalogTrigger.reset();
    return;
  }
  // Turns the sub-expert's negative flag around: 1 means analog triggering is available. Both
  // triggers get this value, which is why the analog sub-expert has to be made before them.
  const uint32_t analog = mAnalogTrigger->analogTriggerUnavailable == 0 ? 1 : 0;
  const auto makeTrigger = [&](auto& member, const nQVSTL100::tWString& terminal) {
    return nCDIOTiming::makeTrigger(member, terminal, *routingFactory, terminalUtilities, &mDevice, analog,
                                    mAttributeMap, kKORACDIOOutputTimingExpertPath, kLineBuild, status);
  };
  // The pause trigger is not attempted when the start trigger fails. The reason is already in the
  // status, so the method can simply return.
  if (!makeTrigger(mStartTrigger, kwDOStartTrigger) || !makeTrigger(mPauseTrigger, kwDOPauseTrigger)) return;
  const nQVTARNRLP100::tProductDescriptorRecord* record =
      capabilities != nullptr ? capabilities->getCaps(status) : product;
  if (status.isFatal() || record == nullptr) return;
  initializeCDIOOutputTimingFor(*record, &mAttributeMap, status);
  if (status.isFatal()) return;
  // The settings are addressed to the supervisor class named below in the kernel-mode environment.
  // The identifier is built from the device and stored in the settings only after the manager has
  // been initialized.
  const nQVOBLA100::tEnvironmentID kernel(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  const nQVOBLA100::tGeneralIdentifier identifier(mDevice, knCDOTiming, 0, status);
  const nQVSTL100::tString supervisor("nQVTARNR100::tOutputTimingControllerSupervisor");
  mSettings.initialize(*taskFacade, kernel, supervisor, status);
  if (status.isFatal()) return;
  mSettings.settings.resourceID = identifier;
  // Settings that lost a name in their making or in the identifier's copy
  // are never deployed with an empty name.
  if (nQVTARNR100::settingsLostSomething(mSettings.settings)) {
    setStatus(status, kStatusMemoryFull, kKORACDIOOutputTimingExpertPath, kLineBuild);
    return;
  }
  // The read has a result code of its own, separate from the property value. The value is narrowed
  // to 32 bits and stored in trailing2 only if neither the read nor an earlier step was fatal.
  int32_t read = 0;
  const uint64_t property = readDeviceProperty(held, nProperties::kSimulatedDevice, read);
  setStatus(status, read, kKORACDIOOutputTimingExpertPath, kLineBuild);
  if (status.isNotFatal() && _settingsWritable(status)) settings().trailing2 = static_cast<uint32_t>(property);
  nQVQATA200::tAttributeBase* timebaseRate =
      mAttributeMap.getAttribute(nQVTARNR100::nAttributes::kTimebaseRate, status);
  // Comes after the settings manager's initialization because it takes that manager's
  // runtimePrimitiveID. The strategy is only prepared here; _updateRateLimits attaches it to the
  // sample clock rate, and only for a clocked task on an internal clock.
  mUpdateRate.initialize(mSettings.runtimePrimitiveID, kUpdateRateCode, taskFacade, timebaseRate, &mDivisor, status);
}

// Clears what an earlier verification left behind, because the expert and its settings record are
// reused from one verification to the next. Without it, a task whose start trigger or external
// reference was changed could inherit the old words.
void tKORACDIOOutputTimingExpert::_startFresh(tStatus2& status) {
  _takeApplicationClockValues(status);
  // An external clock's verification sets the timing engine to none.
  setEffectiveValue(mTimingEngine, mTimingEngine.getRequestedValue(), status);
  // What the analog comparator's triggers claimed in an earlier
  // verification that did not reach its commit is no claim of this one.
  mAnalogTrigger->resetPendingValues(status);
  // Starting at 0 means that a sample timing type which is neither sample clock nor on demand
  // counts as unclocked, since step 2 of verifyAndCommit sets 1 for the sample clock alone.
  mClocked = 0;
  nQVTARNR100::tOutputTimingRecord& record = settings().record;
  // The start values are taken from a default-made record, not repeated as numbers, so they follow
  // the record's own defaults if those change.
  const nQVTARNR100::tOutputTimingRecord fresh;
  record.startWord1 = fresh.startWord1;
  record.startWord2 = fresh.startWord2;
  record.startWord3 = fresh.startWord3;
  record.startWord4 = fresh.startWord4;
  record.startDelayWord = fresh.startDelayWord;
  record.externalReference = fresh.externalReference;
}

// Guards writes to the settings record: false means the record's channel storage could not be
// allocated. The memory error is added only to a status that is not yet fatal, so an earlier error
// stays the one reported. Callers must leave the record alone when this returns false.
bool tKORACDIOOutputTimingExpert::_settingsWritable(tStatus2& status) {
  if (!settings().record.channels.allocationFailed()) return true;
  if (status.isNotFatal()) setStatus(status, kStatusMemoryFull, kKORACDIOOutputTimingExpertPath, kLineBuild);
  return false;
}

// ---- what the framework reads ---------------------------------------------------

nQVHUXO100::tObject* tKORACDIOOutputTimingExpert::getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  // A null result with an unchanged status tells that the product does not offer the attribute; it
  // is not reported as an error. Two groups are filtered here and every other identifier goes to
  // the base class.
  if (status.isFatal()) return nullptr;
  if (id == nQVTARNR100::nAttributes::kLateCheckAfterReads || id == nQVTARNR100::nAttributes::kLateAsWarning ||
      id == nQVTARNR100::nAttributes::kTimingWaitMode) {
    // The late checks and the wait mode depend on the product's limits block. A product without
    // that block is treated like one that does not offer them.
    const nQVTARNRLP100::tLimitsBlock* block = mProduct != nullptr ? mProduct->limitsBlock : nullptr;
    if (block == nullptr || block->offersSinglePointAttributes == 0) return nullptr;
  } else if (id == nQVTARNR100::nAttributes::kOnboardCapacity || id == nQVTARNR100::nAttributes::kTransferCapacity) {
    // The two capacities are withheld on a product without a bus type, on USB, and on a device
    // node whose propertyFlag is set. A missing node does not withhold them.
    if (busTypeOf(mProduct) == nQVTARNRLP100::kBusTypeNone || busTypeOf(mProduct) == nQVTARNRLP100::kBusTypeUSB ||
        (mNode != nullptr && mNode->propertyFlag != 0))
      return nullptr;
  }
  return tTimingExpert::getAttribute(id, status);
}

// ---- verification -----------------------------------------------------------------

void tKORACDIOOutputTimingExpert::verifyAndCommit(uint64_t bufferSize, tStatus2& status) {
  // Runs the whole verification and, for a clocked task, the commit. The order matters: the rate
  // is coerced before divisors are chosen, the timebase is settled before the limits and triggers
  // that read its rate, and the record is filled last from the values in effect. bufferSize 0
  // stands for an unbuffered task.
  if (status.isFatal()) return;
  // These are the parts that a failed or omitted initialize leaves empty. Later steps dereference
  // them without testing again.
  if (mNode == nullptr || !mStartTrigger || !mPauseTrigger || !mAnalogTrigger || mTimebaseCaps == nullptr) {
    setStatus(status, kStatusNullObject, kKORACDIOOutputTimingExpertPath, kLineBuild);
    return;
  }
  // The rate limits are product data.  Without the onboard limit only a
  // static task is verified, as far as it does the same under each limit
  // the product may have.
  if (mProduct->limitsBlock == nullptr) {
    setStatus(status, kStatusInternalError, kKORACDIOOutputTimingExpertPath, kLineBuild);
    return;
  }
  if (_onboardLimit().refusesClocked(mSampleTimingType.getValue(status), kKORACDIOOutputTimingExpertPath, kLineBuild,
                                     status)) {
    return;
  }
  _startFresh(status);
  // Step 1: a rate below the minimum is coerced up to it.
  const double minimum = minimumRate(mDivisorsBegin, mDivisorsEnd, mTimebaseCaps->masterTimebaseRate);
  const double requested = mRate.getValue(status);
  // With a minimum of 10 and a request of 4, the rate in effect becomes 10 and a warning is set.
  // If the status already carries a warning, that one is kept, but the rate is raised all the
  // same. The requested value remains readable and is what _verifyMaximumRate puts into its
  // report.
  if (minimum > requested) {
    if (status.getCode() == 0)
      setStatus(status, kStatusRateRaisedToMinimum, kKORACDIOOutputTimingExpertPath, kLineRateBelowMinimum);
    if (status.isNotFatal() && !(requested == minimum)) setEffectiveValue(mRate, minimum, status);
  }
  // Step 2: the sample timing decides whether the task is clocked.
  const int32_t timingType = mSampleTimingType.getValue(status);
  if (timingType == nValues::kSampleTimingSampleClock) {
    mClocked = 1;
  } else if (timingType == nValues::kSampleTimingOnDemand) {
    _verifyUnclockedTiming(status);
    mClocked = 0;
  }
  // Step 3: verify the reference clock and prepare the timebase.
  if (getRefClkSubExpert() != nullptr && status.isNotFatal()) getRefClkSubExpert()->verify(status);
  if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->prepare(status);
  // Steps 4 to 6: the sample clock timebase and divisor, the maximum rate and the timebase.
  _verifySampleClockTimebase(status);
  _verifyMaximumRate(status);
  // Read only now, so that the timebase is verified with the rate after any coercion by the steps
  // above.
  f64k rateInEffect = f64k::of(mRate.getValue(status));
  tTerminalAttribute* external = nullptr;
  verifyTimebase(2, 0xFFFFFFFF, kwDOSampleClock, status, &external, &rateInEffect, &roundToUInt32,
                 mClocked == 0 ? 1 : 0);
  // Steps 7 and 8: update the rate limits and verify the triggers.
  _updateRateLimits(status);
  // The trigger steps rely on a settled rate and timebase, so a fatal status from any step so far
  // ends here. The earlier steps were called without a test in between because they are given the
  // status themselves.
  if (status.isFatal()) return;
  _verifyTriggers(status);
  if (status.isFatal()) return;
  // Steps 9 to 11: the trigger filter lines, the sample clock export and the analog trigger.
  _specifyTriggerFilterLines(status);
  if (status.isNotFatal() && mSampleClockExport) {
    const tTerminalName sampleClock(kwDOSampleClock);
    if (sampleClock.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kKORACDIOOutputTimingExpertPath, kLineBuild);
      return;
    }
    mSampleClockExport->compileExport(sampleClock, 0, status, nullptr);
  }
  // Has to follow _verifyTriggers, where both triggers are verified against this sub-expert and
  // can make their claims on it. Committing earlier would miss the claims of this verification.
  mAnalogTrigger->commit(status);
  // Step 12: underflow against overflow, only for a pair the application set both halves of.
  if (mUnderflow.getValueState() != nQVQATA200::kValueStateInitialized &&
      mOverflow.getValueState() != nQVQATA200::kValueStateInitialized) {
    checkConflictingAttributes(false, mUnderflow, mOverflow, status);
  }
  // Step 13: the record notes an external reference clock.
  if (status.isNotFatal()) {
    const uint32_t externalReference =
        getRefClkSubExpert() != nullptr ? getRefClkSubExpert()->isExternalReference(status) : 0;
    if (status.isNotFatal() && _settingsWritable(status))
      settings().record.externalReference = externalReference != 0 ? 1 : 0;
  }
  // Step 14: a clocked task fills and commits the timing controller settings; otherwise they go.
  if (mClocked != 0) {
    // The record must be complete before commit hands it on. The verification words of the signal
    // and the line value are set only after a commit without a fatal error.
    _fillTimingControllerSettings(bufferSize, status);
    mSettings.commit(status);
    if (status.isNotFatal()) {
      mSignal.setVerificationWord(1);
      mLineValue.setVerificationWord(1);
    }
  } else {
    // A task that was clocked in an earlier verification may still have its controller settings
    // deployed. Removing them here keeps an on-demand task from running with them.
    mSettings.remove(status);
  }
  if (status.isFatal()) return;
  // Step 15: a buffered clocked task on a bus with a controller adds no start and stop operations.
  const uint32_t bus = busTypeOf(mProduct);
  // For example, a finite clocked task with a buffer on PCI Express gets 1, so its start and stop
  // add no timing controller operation. The same task gets 0 on USB, without a buffer, or as
  // hardware-timed single point, and the operations are added.
  mSuppressed = bufferSize != 0 && mClocked != 0 &&
                        mAcquisitionType.getEffectiveValue() != nValues::kAcquisitionHardwareTimedSinglePoint &&
                        bus != nQVTARNRLP100::kBusTypeNone && bus != nQVTARNRLP100::kBusTypeUSB &&
                        bus != nQVTARNRLP100::kBusTypeOtherUSB
                    ? 1
                    : 0;
}

void tKORACDIOOutputTimingExpert::_verifyUnclockedTiming(tStatus2& status) {
  if (status.isFatal()) return;
  // Hardware-timed single point needs a sample clock, so it contradicts on-demand timing and is
  // refused. Every other acquisition type passes.
  if (mAcquisitionType.getValue(status) != nValues::kAcquisitionHardwareTimedSinglePoint || status.isFatal()) return;
  nQVTRAX100::tStatus2Description description;
  addUnclockedSinglePointItems(description, status);
  setStatus(status, kStatusSinglePointNotHardwareTimed, kKORACDIOOutputTimingExpertPath, kLineUnclockedSinglePoint,
            &description);
}

// Chooses the divisor for the sample clock timebase from the rate and from the start trigger's
// delay. An empty f64k stands for a value that does not take part in the choice.
void tKORACDIOOutputTimingExpert::_verifySampleClockTimebase(tStatus2& status) {
  if (status.isFatal()) return;
  f64k r;
  // The rate guides the choice only while nobody has set the divisor. Once it has been set, r
  // stays empty and the rate does not override it.
  if (mDivisor.getValueState() == nQVQATA200::kValueStateInitialized) {
    const double effective = mRate.getValue(status);
    if (status.isNotFatal()) r = f64k::of(effective);
  }
  f64k q;
  mStartTrigger->getDelayAsRate(q, r, status);
  const uint32_t* low = nullptr;
  const uint32_t* high = nullptr;
  // The bounds 2 and 4294967295 are the same pair that verifyTimebase and setRateParameters
  // receive. Changing them in one place only would let the steps disagree about which divisors are
  // allowed.
  if (status.isNotFatal()) selectDivisorForRate(r, 2.0, 4294967295.0, status, &low, &high);
  if (status.isNotFatal())
    narrowDivisorsForDelay(*this, _onboardLimit(), q, mTimebaseCaps->masterTimebaseRate, low, high,
                           kKORACDIOOutputTimingExpertPath, kLineBuild, status);
  if (status.isFatal()) return;
  // low stays null when no divisor was selected, and 1 is passed instead. The last argument tells
  // whether the task is unclocked.
  verifySampleTimebase(low != nullptr ? *low : 1, kwDOSampleClockTimebase, status, nullptr, 1, mClocked == 0 ? 1 : 0);
}

// Compares the rate in effect with the product's external and onboard limits. A negative external
// limit switches the whole check off.
void tKORACDIOOutputTimingExpert::_verifyMaximumRate(tStatus2& status) {
  const nQVTARNRLP100::tLimitsBlock* block = mProduct->limitsBlock;
  if (status.isFatal() || block->outputExternalRate < 0.0) return;
  const double rate = mRate.getEffectiveValue();
  const bool external = isClockExternal() != 0;
  const bool clean = status.getCode() == 0;
  // The check is written as a function of the onboard limit because that limit may not be given.
  // decide can then judge the outcome without a single fixed number; when it returns false the
  // method ends without a report of its own.
  const auto reportUnder = [&](double onboard) {
    return maximumRateReport(rate, external, block->outputExternalRate, onboard, clean,
                             {kLineExternalAboveExternal, kLineExternalAboveOnboard, kLineOnboardAboveOnboard});
  };
  tRateLimitReport report;
  if (!_onboardLimit().decide(reportUnder, report, kKORACDIOOutputTimingExpertPath, kLineBuild, status)) return;
  if (report.code == 0) return;
  tGenericStatusDescription description;
  // The report names the rate the application asked for, which may differ from the coerced rate
  // that was compared, together with the limit that was exceeded.
  description.addDoubleAttribute(mRate.id(), mRate.getRequestedValue());
  addDoubleReportItem(description, nReportItems::kMaximum, report.limit);
  setStatus(status, report.code, kKORACDIOOutputTimingExpertPath, report.line, &description);
}

nCDIOTiming::tOnboardRateLimit tKORACDIOOutputTimingExpert::_onboardLimit() const noexcept {
  // A missing product or limits block yields a limit that is not given, the same as a product
  // whose block leaves it out. Callers therefore need no null tests of their own.
  const nQVTARNRLP100::tLimitsBlock* block = mProduct != nullptr ? mProduct->limitsBlock : nullptr;
  return tOnboardRateLimit(block != nullptr ? block->outputOnboardRate : nQVTARNRLP100::tGiven<double>{});
}

// Derives the maximum sample clock rate from the timebase rate, warns about a rate above the
// onboard limit, and prepares rate changes on a running task. It must come after verifyTimebase,
// because it reads the timebase rate from the attribute map.
void tKORACDIOOutputTimingExpert::_updateRateLimits(tStatus2& status) {
  if (status.isFatal()) return;
  const tOnboardRateLimit onboard = _onboardLimit();
  nQVQATA200::tAttributeBase* found = mAttributeMap.getAttribute(nQVTARNR100::nAttributes::kTimebaseRate, status);
  auto* timebase = found != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<double>>(found) : nullptr;
  // Covers two cases at once: the map has no such attribute, or the attribute does not hold a
  // double.
  if (timebase == nullptr) {
    setStatus(status, kStatusWrongInterface, kKORACDIOOutputTimingExpertPath, kLineBuild);
    return;
  }
  const double t = timebase->getValue(status);
  if (status.isFatal()) return;
  // A product without its own onboard limit has no maximum rate (reads of
  // it are refused).
  if (onboard.isGiven()) setEffectiveValue(mMaximumRate, maximumSampleClockRate(t, onboard.value()), status);
  const double rate = mRate.getEffectiveValue();
  const bool clean = status.getCode() == 0;
  // A limit of 0.0 counts as no limit and gives no warning. With a limit of 10 MHz, a rate of 12
  // MHz is warned about, but only if the status carries no code yet; a rate of exactly 10 MHz is
  // accepted.
  const auto warnedUnder = [&](double m) { return m != 0.0 && rate > m && clean; };
  bool warned = false;
  if (!onboard.decide(warnedUnder, warned, kKORACDIOOutputTimingExpertPath, kLineBuild, status)) return;
  if (warned) setStatus(status, kStatusRateAboveOnboardLimit, kKORACDIOOutputTimingExpertPath, kLineRateAboveLimit);
  // The update strategy works through our own divisor, which an external clock does not use and an
  // unclocked task does not need. It is attached only when the clock is internal and the task is
  // clocked.
  if (isClockExternal() == 0 && mClocked != 0) {
    if (status.isNotFatal()) mRate.setCommittalStrategy(&mUpdateRate);
    mUpdateRate.setRateParameters(mRate.getEffectiveValue(), 2, 0xFFFFFFFF, status);
  }
}

// Verifies both triggers and writes the start fields of the record. A clocked task goes through
// full verification; an unclocked one has its triggers set back and is refused if either was
// configured.
void tKORACDIOOutputTimingExpert::_verifyTriggers(tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tOutputTimingRecord& record = settings().record;
  // Step 1: without a start trigger the record starts at once.
  uint32_t word = 2;
  const int32_t startType = mStartTrigger->triggerType.getValue(status);
  if (status.isFatal()) return;
  // With a start trigger configured, the four words keep the defaults that _startFresh put back.
  if (startType == nValues::kNone && _settingsWritable(status)) {
    record.startWord1 = 1;
    record.startWord2 = 1;
    record.startWord3 = 0;
    record.startWord4 = 0;
  }
  if (status.isFatal()) return;
  if (mClocked == 0) {
    // Step 3: an unclocked task takes no start or pause trigger; neither is
    // exported nor keeps what an earlier verification made of its source,
    // as on a fresh expert.
    const int32_t pauseType = mPauseTrigger->triggerType.getValue(status);
    if (status.isFatal()) return;
    // Setting back and releasing come before the refusal below, so an unclocked task with a
    // trigger configured also ends up without the exports of an earlier verification.
    mStartTrigger->setBackUnverified(status);
    mPauseTrigger->setBackUnverified(status);
    mStartTrigger->getOutputRouteExpert()->releaseExport(status);
    mPauseTrigger->getOutputRouteExpert()->releaseExport(status);
    if (status.isFatal()) return;
    const bool startSet = startType != nValues::kNone;
    if (!startSet && pauseType == nValues::kNone) return;
    // When both triggers are configured, only the start trigger is reported. The trigger type and
    // the sample timing type go into the description together, because changing either one
    // resolves the conflict.
    tTriggerExpert& trigger = startSet ? static_cast<tTriggerExpert&>(*mStartTrigger) : *mPauseTrigger;
    tGenericStatusDescription description;
    description.addEnumAttribute(trigger.triggerType.id(), startSet ? startType : pauseType);
    description.addEnumAttribute(mSampleTimingType.id(), mSampleTimingType.getEffectiveValue());
    setStatus(status, kStatusTriggerWithoutHardwareTiming, kKORACDIOOutputTimingExpertPath,
              startSet ? kLineUnclockedStart : kLineUnclockedPause, &description);
    return;
  }
  // Step 2: verify the start and pause triggers at the rate and timebase rate.
  const f64k r = f64k::of(mRate.getEffectiveValue());
  // Stays empty if there is no timebase sub-expert, and the start trigger is then verified without
  // a timebase rate.
  f64k b;
  if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->getRate(b, status);
  const tTriggerName startTerminal(kwDOStartTrigger);
  const tTriggerName pauseTerminal(kwDOPauseTrigger);
  if (startTerminal.allocationFailed() || pauseTerminal.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kKORACDIOOutputTimingExpertPath, kLineBuild);
    return;
  }
  mStartTrigger->verify(mSampleTimingType, *mAnalogTrigger, r, b, nullptr, 2, 0xFFFFFFFF, word, nullptr, startTerminal,
                        startTerminal, status, nullptr);
  const uint32_t startCount = mStartCount.getValue(status);
  const int32_t acquisition = mAcquisitionType.getValue(status);
  if (status.isFatal()) return;
  // A start count other than 0 needs both a start trigger and a finite acquisition. A count of 5
  // without a trigger is reported against the trigger type; with a trigger but a continuous
  // acquisition it is reported against the acquisition type. If both are wrong, the missing
  // trigger is named.
  if (startCount != 0 && (startType == nValues::kNone || acquisition != nValues::kAcquisitionFinite)) {
    tConflictingAttributesStatusDescription description;
    if (startType == nValues::kNone) {
      description.addConflictingEnumAttribute(mStartTrigger->triggerType.id(), startType);
    } else {
      description.addConflictingEnumAttribute(mAcquisitionType.id(), acquisition);
    }
    description.addConflictingU32Attribute(mStartCount.id(), startCount);
    setStatus(status, kStatusStartCountConflict, kKORACDIOOutputTimingExpertPath,
              startType == nValues::kNone ? kLineStartCountWithoutTrigger : kLineStartCountNotFinite, &description);
    return;
  }
  // Written only after the start trigger and the start count have been accepted, so a refused
  // start count leaves the default that _startFresh restored.
  if (_settingsWritable(status)) record.startDelayWord = word;
  mPauseTrigger->verify(mSampleTimingType, *mAnalogTrigger, nullptr, pauseTerminal, pauseTerminal, status, nullptr);
}

// Ties each trigger to the filter line reserved for it in initialize. The start trigger is handled
// as a digital edge and the pause trigger as a digital level, and each has its own position for
// reports.
void tKORACDIOOutputTimingExpert::_specifyTriggerFilterLines(tStatus2& status) {
  if (status.isFatal()) return;
  nQVKORAX100::iFilterLineManager* manager = getFilterLineManager();
  if (manager == nullptr) return;
  specifyTriggerFilterLine(*manager, *mStartTrigger, nValues::kTriggerDigitalEdge, mFilterLines[0],
                           mFilterOnlyWhenEnabled, kKORACDIOOutputTimingExpertPath, kLineStartFilter, status);
  specifyTriggerFilterLine(*manager, *mPauseTrigger, nValues::kTriggerDigitalLevel, mFilterLines[1],
                           mFilterOnlyWhenEnabled, kKORACDIOOutputTimingExpertPath, kLinePauseFilter, status);
}

// Translates the verified attributes into the controller's record and copies the values that
// belong to the device node. verifyAndCommit calls it for clocked tasks only, after the triggers
// have been verified. A refusal returns early and can leave the record partly filled, with the
// status fatal.
void tKORACDIOOutputTimingExpert::_fillTimingControllerSettings(uint64_t bufferSize, tStatus2& status) {
  if (status.isFatal() || !_settingsWritable(status)) return;
  nQVTARNR100::tOutputTimingRecord& record = settings().record;
  // Steps 1 and 2: read the values; 0x2315 needs a buffered task that is not single point.
  const int32_t a = mAcquisitionType.getValue(status);
  const uint32_t k = mStartCount.getValue(status);
  const uint64_t s = mSamples.getValue(status);
  const uint64_t transferRequestSize = mTransferRequestSize.getValue(status);
  if (status.isFatal()) return;
  // True for a task that does not stream from a buffer, either because it is single point or
  // because it is clocked with bufferSize 0. A transfer request size has no meaning there and is
  // refused unless it is 0.
  const bool caseF = a == nValues::kAcquisitionHardwareTimedSinglePoint || (mClocked != 0 && bufferSize == 0);
  if (caseF && transferRequestSize != 0) {
    setStatus(status, kStatusCountsWithoutBuffer, kKORACDIOOutputTimingExpertPath,
              kLineTransferRequestSizeWithoutBuffer);
    return;
  }
  // Step 3: whether the task is clocked without a buffer, and on USB.
  const uint32_t z =
      mSampleTimingType.getEffectiveValue() == nValues::kSampleTimingSampleClock && bufferSize == 0 ? 1 : 0;
  // Stored in trailing3 at the end of the method: 1 only for a sample-clocked task without a
  // buffer on USB.
  const uint32_t u = z == 1 && busTypeOf(mProduct) == nQVTARNRLP100::kBusTypeUSB ? 1 : 0;
  // Step 4: a finite count is split into first, period and count.
  tSampleCountSplit split{kContinuousCount, kContinuousCount, kContinuousCount};
  // Single-point and unbuffered tasks skip the range check as well as the split, so their sample
  // count may have any value and all three words stay at kContinuousCount.
  if (a != nValues::kAcquisitionContinuous && !caseF) {
    const uint64_t requested = mSamples.getRequestedValue();
    // A finite buffered task needs at least 2 samples. The upper bound keeps the block count
    // within 32 bits: the largest accepted count gives {0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFF}.
    if (requested < 2 || requested > kLargestSampleCount) {
      // The items of a description still being made go to a status of their own.
      nQVTRAX100::tStatus2 rangeItems;
      tContinuousRangeErrorDescription<uint64_t> description(requested, mSamples.id(), 2, kLargestSampleCount,
                                                             rangeItems);
      setStatus(status, kStatusSampleCountOutOfRange, kKORACDIOOutputTimingExpertPath, kLineSampleCountRange,
                &description);
      return;
    }
    split = splitSampleCount(s);
  }
  // Step 5: an internal clock's divisor; an external clock runs on none of
  // ours, so the word holds none.
  record.divisor = isClockExternal() == 0 ? mDivisor.getValue(status) : 0;
  // Step 6: the node takes the acquisition type, start count and samples.
  mNode->acquisitionType = static_cast<uint32_t>(a);
  // The node belongs to the caller and was handed in at initialize. It is written only after the
  // transfer request size and sample count have been accepted, so those two refusals leave its
  // values unchanged.
  mNode->startCount = k;
  mNode->samplesPerChannel = s;
  mNode->sampleClockRate = mRate.getEffectiveValue();
  mNode->outputTransferRequestSize = transferRequestSize;
  // Step 7: the record's line-enable field.
  const bool lineEnabled = mSignal.getValueState() == nQVQATA200::kValueStateApplication &&
                           mSignal.getValue(status) == nValues::kSignalLineEnable;
  // Line enabling counts only if the application itself set the signal; a default value is not
  // enough. In every other case the line value is 0xFFFFFFFF.
  record.signalFlag = lineEnabled ? 1 : 0;
  record.lineValue = lineEnabled ? mLineValue.getValue(status) : 0xFFFFFFFF;
  // Step 8: the record's single-point, unbuffered and buffer fields.
  record.bufferedSource = a == nValues::kAcquisitionHardwareTimedSinglePoint ? 0 : 1;
  // A finite task with a buffer has bufferedSource 1, fifoSource 0 and bufferedTransfer 1. A
  // single-point task without a buffer has 0, 1 and 0.
  record.fifoSource = z;
  record.bufferedTransfer = bufferSize > 0 ? 1 : 0;
  // Step 9: the record's transfer condition.
  if (mNode->outputTransferCondition.value == nValues::kOutputConditionHalfEmpty) record.transferCondition = 1;
  if (mNode->outputTransferCondition.value == nValues::kOutputConditionNotFull) record.transferCondition = 2;
  // Step 10: the record's continuous, start-count and onboard-only fields.
  record.notFinite = a != nValues::kAcquisitionFinite ? 1 : 0;
  // Both flags state the absence of something: a finite task with a start count of 5 has notFinite
  // 0 and noStartCount 0, while a continuous task without one has 1 and 1.
  record.noStartCount = k == 0 ? 1 : 0;
  record.onboardOnly = mNode->outputOnboardOnly.value;
  // Step 11: the record's sample-count split.
  record.lastBlockSamples = split.first;
  // For 1000 finite samples the three words are 1000, 0 and 1. The remainder of a larger count is
  // in lastBlockSamples, and blockSize is then 0xFFFFFFFF.
  record.blockSize = split.period;
  record.blockCount = split.count;
  record.reserved12 = 0;
  record.reserved13 = 0;
  // Step 12: the timing engine, none for an external clock.
  const int32_t engine = isClockExternal() != 0 ? nValues::kNone : mTimingEngine.getRequestedValue();
  // Makes the attribute read as none while an external clock is in use. The requested value is
  // untouched, so _startFresh can restore it when the next verification uses an internal clock.
  setEffectiveValue(mTimingEngine, engine, status);
  uint32_t field = 0;
  // The record has its own coding for the engine. A value without a counterpart there is an
  // internal error, and the record's engine field is not written.
  if (!timingEngineField(engine, field)) {
    setStatus(status, kStatusInternalError, kKORACDIOOutputTimingExpertPath, kLineTimingEngine);
    return;
  }
  record.timingEngine = static_cast<int32_t>(field);
  // Steps 13 and 14: the record's underflow field and the USB trailing word.
  record.underflowNotPause = mUnderflow.getValue(status) != nValues::kUnderflowPauseUntilData ? 1 : 0;
  settings().trailing3 = u;
}

// ---- control operations --------------------------------------------------------------

void tKORACDIOOutputTimingExpert::addCommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  // mClocked from the last verification decides whether the triggers, the export and the timing
  // controller take part. The controller's own operation is added after those of the triggers and
  // the export.
  if (status.isFatal()) return;
  tTimingExpert::addCommitControlOperations(collector, status);
  if (mClocked != 0) {
    if (mStartTrigger) mStartTrigger->addCommitControlOperations(collector, status);
    if (mPauseTrigger) mPauseTrigger->addCommitControlOperations(collector, status);
    if (mAnalogTrigger) mAnalogTrigger->addCommitControlOperations(collector, status);
    if (mSampleClockExport) mSampleClockExport->addCommitControlOperations(collector, status);
    addOperation(collector, mSettings, nControlOperations::kCommit, status);
  }
  // Stands outside the clocked branch: the filter line manager takes part in the commit of
  // unclocked tasks too.
  if (getFilterLineManager() != nullptr && status.isNotFatal())
    getFilterLineManager()->addCommitControlOperations(collector, status);
}

// Goes broadly opposite to the commit: filter lines first, then the controller before its triggers
// and export, and the base class last. The same mClocked value must still hold, otherwise what was
// committed would not be uncommitted.
void tKORACDIOOutputTimingExpert::addUncommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  if (getFilterLineManager() != nullptr) getFilterLineManager()->addUncommitControlOperations(collector, status);
  if (mClocked != 0) {
    addOperation(collector, mSettings, nControlOperations::kUncommit, status);
    if (mStartTrigger) mStartTrigger->addUncommitControlOperations(collector, status);
    if (mPauseTrigger) mPauseTrigger->addUncommitControlOperations(collector, status);
    if (mSampleClockExport) mSampleClockExport->addUncommitControlOperations(collector, status);
    if (mAnalogTrigger) mAnalogTrigger->addUncommitControlOperations(collector, status);
  }
  tTimingExpert::addUncommitControlOperations(collector, status);
}

// The reference clock is started for unclocked tasks as well. The timing controller follows it,
// and only if verifyAndCommit did not set mSuppressed.
void tKORACDIOOutputTimingExpert::addStartControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  if (getRefClkSubExpert() != nullptr) getRefClkSubExpert()->addStartControlOperations(collector, status);
  if (mClocked != 0 && mSuppressed == 0) addOperation(collector, mSettings, nControlOperations::kStart, status);
}

// Mirrors the start: the timing controller is stopped before the reference clock. It tests the
// same two flags as the start, so a controller start and its stop are added or left out together.
void tKORACDIOOutputTimingExpert::addStopControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  if (mClocked != 0 && mSuppressed == 0) addOperation(collector, mSettings, nControlOperations::kStop, status);
  if (getRefClkSubExpert() != nullptr && status.isNotFatal())
    getRefClkSubExpert()->addStopControlOperations(collector, status);
}

}  // namespace nQVTARNX100
