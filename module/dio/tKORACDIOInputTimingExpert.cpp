/*
 * Verifies the timing of a digital input task, turns it into one timing controller record, and
 * lists the control operations that take that record through commit, start, stop and uncommit.
 * initialize comes first, since it creates the triggers, exports, retrieval strategy and settings
 * that the later calls use. verifyAndCommit then settles rate, clock source, divisor, limits and
 * triggers in that order, later steps reading the effective values earlier ones left, and ends by
 * committing or removing the settings. mClocked and mPretriggerSamples carry results between the
 * steps; mClocked also steers the operation lists, so those belong after a verification. Failures
 * travel in the status passed along.
 */
#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cmath>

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
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/joltu/controlParameterBlocks.h"

namespace nQVTARNX100 {
namespace {

using namespace nCDIOTiming;
namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;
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
using nQVTARNR100::kStatusTooFewPostTriggerSamples;
using nQVTARNR100::kStatusTriggerWithoutHardwareTiming;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTRAX100::tStatus2;

// The lines of this expert's reports.
constexpr uint32_t kLineRateBelowMinimum = 379;
constexpr uint32_t kLineChangeDetectionSource = 391;
constexpr uint32_t kLineExternalAboveExternal = 426;
constexpr uint32_t kLineExternalAboveOnboard = 435;
constexpr uint32_t kLineOnboardAboveOnboard = 444;
constexpr uint32_t kLineStartFilter = 606;
constexpr uint32_t kLinePauseFilter = 685;
constexpr uint32_t kLineReferenceFilter = 764;
constexpr uint32_t kLineStartCountWithoutTrigger = 866;
constexpr uint32_t kLineStartCountNotFinite = 875;
constexpr uint32_t kLineUnclockedStart = 912;
constexpr uint32_t kLineUnclockedPause = 928;
constexpr uint32_t kLineUnclockedReference = 944;
constexpr uint32_t kLineRateAboveLimit = 972;
constexpr uint32_t kLineTransferRequestSizeWithoutBuffer = 1030;
constexpr uint32_t kLineTooFewSamples = 1049;
constexpr uint32_t kLineTooManySamples = 1162;
constexpr uint32_t kLineTimingEngine = 1189;
constexpr uint32_t kLineUnclockedSinglePoint = 1232;
constexpr uint32_t kLineNoOverflowState = 1616;
// Failures of building the expert's own parts, which carry no fixed line,
// and verifications that would depend on an onboard rate limit the
// product data do not give.
constexpr uint32_t kLineBuild = 150;

constexpr int32_t kStatusChangeDetectionSourceSet = -201122;
constexpr int32_t kStatusSampleCountTooLarge = nQVTARNR100::kStatusValueOutOfRange;
constexpr int32_t kStatusNoTaskState = -200973;

// Each code is paired with a primitive ID: the first goes to mUpdateRate together with the ID of
// mSettings, the second into the control call that asks the node's change-detection primitive for
// the overflow.
constexpr uint32_t kUpdateRateCode = 0x696E7075;  // 'inpu'
constexpr uint32_t kOverflowQueryCode = 256;

}  // namespace

QV_REGISTER_CLASS(tKORACDIOInputTimingExpert, "nQVTARNX100::tKORACDIOInputTimingExpert", QV_MODULE_BASES(tTimingExpert),
                  QV_PLATFORM_BASES(nQVQATA200::iTimingExpert));

tKORACDIOInputTimingExpert::tKORACDIOInputTimingExpert() noexcept
    : mMaximumRateRetrieval(mProduct, &nQVTARNRLP100::tLimitsBlock::inputOnboardRate, kKORACDIOInputTimingExpertPath,
                            kLineBuild) {
  // The rounding function is the same one verifyAndCommit hands to verifyTimebase, so the
  // update-rate strategy and the timebase verification share one rounding. Both strategies wired
  // up here are members of this expert, so the attributes and the strategies are created and
  // destroyed with it.
  mUpdateRate.setRoundingFunction(&roundToUInt32);
  mMaximumRate.setRetrievalStrategy(&mMaximumRateRetrieval);
}

tKORACDIOInputTimingExpert::~tKORACDIOInputTimingExpert() = default;

tKORACDIOInputTimingExpert::tOverflowRetrieval::~tOverflowRetrieval() = default;

// ---- initialization -----------------------------------------------------------

void tKORACDIOInputTimingExpert::initialize(const tExpertContext& context, tCDIODeviceNode* node,
                                            const tCDIODeviceCapabilities* capabilities, tStatus2& status) {
  // Each stage returns as soon as the status is fatal, so a failure leaves the expert partly
  // built. verifyAndCommit therefore tests the node, the triggers and the analog sub-expert again
  // before it uses them.
  if (status.isFatal()) return;
  nQVQATA200::iTaskFacade* const taskFacade = context.taskFacade;
  nQVSWERVE000::iRoutingFactory* const routingFactory = context.routingFactory;
  nQVSWERVE000::iTerminalUtilities* const terminalUtilities = context.terminalUtilities;
  const nQVTARNRLP100::tProductDescriptorRecord* const product = context.product;
  // These five are required. The device and the capabilities are optional: a null device becomes
  // an empty pointer, and null capabilities make step 10 fall back to the product of the context.
  if (taskFacade == nullptr || routingFactory == nullptr || product == nullptr || node == nullptr ||
      context.deviceGUID == nullptr) {
    setStatus(status, kStatusNullObject, kKORACDIOInputTimingExpertPath, kLineBuild);
    return;
  }
  // Steps 2 and 3: the expert keeps the device node and builds its timing-expert base.
  mNode = node;
  // The device's reference is the caller's; this one is released on every way out.
  const nQVVTS000::IvtsObjectEZPtr held = context.device != nullptr ? *context.device : nQVVTS000::IvtsObjectEZPtr();
  // Keep the base call ahead of the steps below. They use the filter line manager, mDevice and
  // mAttributeMap, and a fatal status from the base stops them before they do.
  tTimingExpert::initialize(taskFacade, held, routingFactory, terminalUtilities, *context.deviceGUID, product,
                            &kKORACDIOInputTimingExpertAttributeHash, kwDISampleClock, status);
  if (status.isFatal()) return;
  // Step 4: reserve the three trigger filter lines.
  if (nQVKORAX100::iFilterLineManager* manager = getFilterLineManager()) {
    // The index of a line fixes its trigger: 0 is start, 1 is pause and 2 is reference, as
    // _specifyTriggerFilterLines reads them. Without a manager nothing is reserved, and that
    // method returns early for the same reason.
    for (uint32_t& line : mFilterLines) line = manager->reserveLine(status);
    if (status.isFatal()) return;
  }
  // Step 5: the sample clock and change-detection event exports.
  const auto makeExport = [&](auto& member, uint32_t listID) {
    // The test on entry lets the two calls below stand in a row without a check between them: if
    // the first export fails, the second call does nothing. An export pointer can thus stay empty,
    // which is why _compileExports and the operation lists test it before use.
    if (status.isFatal()) return;
    member.reset(nQVTARNR100::createInstanceAs<tOutputRouteExpert>(nQVTARNR100::classOf<tOutputRouteExpert>(), status));
    if (member)
      member->initialize(taskFacade, *routingFactory, terminalUtilities, &mDevice, listID, mAttributeMap, status);
  };
  makeExport(mSampleClockExport, nQVTARNR100::nAttributes::kSampleClockOutputTerminals);
  makeExport(mChangeDetectionExport, 0x2197);
  // Step 6: register the expert's own attributes in order.
  nQVQATA200::tAttributeBase* const order[] = {&mSamples,
                                               &mAcquisitionType,
                                               &mSampleTimingType,
                                               &mMaximumRate,
                                               &mTransferRequestSize,
                                               &mOnboardCapacity,
                                               &mTransferCapacity,
                                               &mWaitParameter1,
                                               &mWaitParameter2,
                                               &mWaitMode,
                                               &mTimingEngine,
                                               &mFirstChangeDetectionLines,
                                               &mSecondChangeDetectionLines,
                                               &mChangeDetectionPortSettingsEnable,
                                               &mOverflow,
                                               &mLineValue,
                                               &mSignal,
                                               &mTime,
                                               &mStartCount};
  for (nQVQATA200::tAttributeBase* attribute : order) {
    if (status.isFatal()) return;
    // The default, requested and effective copies of a terminal list are checked before the
    // attribute is registered, so a bad copy ends initialization before the map learns of the
    // attribute. The downcast holds because the pointer has just been compared with these two
    // members.
    if (attribute == &mFirstChangeDetectionLines || attribute == &mSecondChangeDetectionLines) {
      const tTerminalListAttribute& list = *static_cast<tTerminalListAttribute*>(attribute);
      for (const tTerminalList* copy : {&list.getDefaultValue(), &list.getRequestedValue(), &list.getEffectiveValue()})
        checkTerminalListCopy(*copy, status);
      if (status.isFatal()) return;
    }
    mAttributeMap.registerAttribute(attribute, status);
  }
  if (status.isFatal()) return;
  // Step 7: the overflow attribute reads its value through the task.
  int32_t code = 0;
  // The allocation reports through code, not through status, so setStatus has to merge it before
  // the fatal test. On failure the pointer is emptied and the overflow attribute is not given a
  // strategy.
  mOverflowRetrieval.reset(nQVKEVA100::newObject<tOverflowRetrieval>(&code, taskFacade, node));
  setStatus(status, code, kKORACDIOInputTimingExpertPath, kLineBuild);
  if (status.isFatal()) {
    mOverflowRetrieval.reset();
    return;
  }
  mOverflow.setRetrievalStrategy(mOverflowRetrieval.get());
  // Puts 0.0 into the copies of the maximum rate. _updateRateLimits later replaces the effective
  // one, but only for a product that gives an onboard limit.
  initializeAllCopies(mMaximumRate, [](double& copy) { copy = 0.0; });
  // Step 8: the analog trigger sub-expert.
  mAnalogTrigger.reset(nQVKEVA100::newObject<tAnalogTriggerSubExpert>(
      &code, taskFacade, held, nullptr, terminalUtilities, mDevice, product, 0xFFFFFFFF, status));
  // Two failures meet here: the allocation reports through code, while the constructor was handed
  // status itself. Merging first lets the one fatal test cover both.
  setStatus(status, code, kKORACDIOInputTimingExpertPath, kLineBuild);
  if (status.isFatal()) {
    mAnalogTrigger.reset();
    return;
  }
  // Step 9: the start, pause and reference triggers.
  const uint32_t analog = mAnalogTrigger->analogTriggerUnavailable == 0 ? 1 : 0;
  // The flag passed on is the inverse of analogTriggerUnavailable: 0 there becomes 1 here, and any
  // other value becomes 0. It is read from the analog sub-expert, so that must exist before the
  // first trigger is made.
  const auto makeTrigger = [&](auto& member, const nQVSTL100::tWString& terminal) {
    return nCDIOTiming::makeTrigger(member, terminal, *routingFactory, terminalUtilities, &mDevice, analog,
                                    mAttributeMap, kKORACDIOInputTimingExpertPath, kLineBuild, status);
  };
  // The || stops at the first trigger that cannot be made, leaving the later ones empty.
  // verifyAndCommit refuses to run with any of the three missing.
  if (!makeTrigger(mStartTrigger, kwDIStartTrigger) || !makeTrigger(mPauseTrigger, kwDIPauseTrigger) ||
      !makeTrigger(mReferenceTrigger, kwDIReferenceTrigger)) {
    return;
  }
  // Step 10: the initializer takes the product record the capabilities hold.
  const nQVTARNRLP100::tProductDescriptorRecord* record =
      capabilities != nullptr ? capabilities->getCaps(status) : product;
  if (status.isFatal() || record == nullptr) return;
  // Works through the attribute map, so it has to follow the registration in step 6 and the making
  // of the triggers, which are handed the same map.
  initializeCDIOInputTimingFor(*record, &mAttributeMap, status);
  if (status.isFatal()) return;
  // Steps 11 and 12: the input timing controller settings, kernel mode, named for the device.
  const nQVOBLA100::tEnvironmentID kernel(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  const nQVOBLA100::tGeneralIdentifier identifier(mDevice, knCDITiming, 0, status);
  const nQVSTL100::tString supervisor("nQVTARNR100::tInputTimingControllerSupervisor");
  mSettings.initialize(*taskFacade, kernel, supervisor, status);
  // One test covers both the identifier built above and the initialization of the settings, since
  // both report into the same status. The identifier is copied into the settings only when neither
  // failed.
  if (status.isFatal()) return;
  mSettings.settings.resourceID = identifier;
  // Settings that lost a name in their making or in the identifier's copy
  // are never deployed with an empty name.
  if (nQVTARNR100::settingsLostSomething(mSettings.settings)) {
    setStatus(status, kStatusMemoryFull, kKORACDIOInputTimingExpertPath, kLineBuild);
    return;
  }
  // Step 13: the update-rate committal strategy over the timebase rate and divisor.
  nQVQATA200::tAttributeBase* timebaseRate =
      mAttributeMap.getAttribute(nQVTARNR100::nAttributes::kTimebaseRate, status);
  // Comes last because it needs the primitive ID that mSettings holds after its initialization and
  // the timebase rate attribute found in the map. _updateRateLimits later attaches this strategy
  // to the rate of an internally clocked task.
  mUpdateRate.initialize(mSettings.runtimePrimitiveID, kUpdateRateCode, taskFacade, timebaseRate, &mDivisor, status);
}

// ---- what the framework reads ---------------------------------------------------

nQVHUXO100::tObject* tKORACDIOInputTimingExpert::getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  // Returning null without setting an error is how an attribute the product does not offer is told
  // apart from a failed lookup. The three late-check and wait attributes depend on a flag in the
  // limits block, and a product without that block does not offer them. Whatever is not filtered
  // here goes to the base class.
  if (status.isFatal()) return nullptr;
  if (id == nQVTARNR100::nAttributes::kLateCheckAfterReads || id == nQVTARNR100::nAttributes::kLateAsWarning ||
      id == nQVTARNR100::nAttributes::kTimingWaitMode) {
    const nQVTARNRLP100::tLimitsBlock* block = mProduct != nullptr ? mProduct->limitsBlock : nullptr;
    if (block == nullptr || block->offersSinglePointAttributes == 0) return nullptr;
  } else if (id == nQVTARNR100::nAttributes::kOnboardCapacity || id == nQVTARNR100::nAttributes::kTransferCapacity) {
    // The two capacity attributes are withheld when the product has no bus, when it is on USB, or
    // when the node's propertyFlag is set. A null node does not withhold them by itself; the bus
    // alone then decides.
    if (busTypeOf(mProduct) == nQVTARNRLP100::kBusTypeNone || busTypeOf(mProduct) == nQVTARNRLP100::kBusTypeUSB ||
        (mNode != nullptr && mNode->propertyFlag != 0))
      return nullptr;
  }
  return tTimingExpert::getAttribute(id, status);
}

// Computes the overflow at the time it is asked for and stores it as the effective value. A task
// without a state gets an error instead of a value, so a caller cannot mistake "not known yet" for
// "no overflow".
void tKORACDIOInputTimingExpert::tOverflowRetrieval::retrieve(nQVQATA200::iAttribute& attribute, tStatus2& status) {
  if (status.isFatal()) return;
  if (mTaskFacade == nullptr || mNode == nullptr) {
    setStatus(status, kStatusNullObject, kKORACDIOInputTimingExpertPath, kLineBuild);
    return;
  }
  // Step 2: the overflow is known only once the task has a state.
  const uint32_t state = mTaskFacade->getState(status);
  if (status.isFatal()) return;
  if (state == 0) {
    setStatus(status, kStatusNoTaskState, kKORACDIOInputTimingExpertPath, kLineNoOverflowState);
    return;
  }
  // Step 3: the attribute asked for is the overflow attribute.
  auto* overflow = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(&attribute);
  if (overflow == nullptr) {
    setStatus(status, kStatusWrongInterface, kKORACDIOInputTimingExpertPath, kLineBuild);
    return;
  }
  // Steps 4 and 5: a task on programmed I/O asks its change-detection primitive for the overflow; any other
  // reads 0.
  uint32_t value = 0;
  if (mNode->inputTransferMechanism.value == nValues::kTransferMechanismProgrammedIO) {
    // The answer is one 32-bit word, hence the 4-byte block. The fatal test after readU32 covers
    // the control call as well as the read, and the word is reduced to a flag: an answer of 0
    // stores 0, an answer of 8 stores 1.
    nQVOBLA100::tFixedSizeControlParameterBlock out(4, status);
    if (status.isFatal()) return;
    mTaskFacade->control({mNode->changeDetectionPrimitiveID, kOverflowQueryCode}, nullptr, &out, status);
    nQVOBLA100::tDelegatingControlParameterBlock reader(&out);
    const uint32_t answer = reader.readU32(status);
    if (status.isFatal()) return;
    value = answer != 0 ? 1 : 0;
  }
  setEffectiveValue(*overflow, value, status);
}

// ---- verification -----------------------------------------------------------------

void tKORACDIOInputTimingExpert::verifyAndCommit(uint64_t bufferSize, tStatus2& status) {
  if (status.isFatal()) return;
  // mTimebaseCaps belongs in this test because the minimum rate in step 1 and the divisor choice
  // in step 4 both read the master timebase rate through it.
  if (mNode == nullptr || !mStartTrigger || !mPauseTrigger || !mReferenceTrigger || !mAnalogTrigger ||
      mTimebaseCaps == nullptr) {
    setStatus(status, kStatusNullObject, kKORACDIOInputTimingExpertPath, kLineBuild);
    return;
  }
  // The rate limits are product data.  Without the onboard limit only a
  // static task is verified, as far as it does the same under each limit
  // the product may have.
  if (mProduct->limitsBlock == nullptr) {
    setStatus(status, kStatusInternalError, kKORACDIOInputTimingExpertPath, kLineBuild);
    return;
  }
  if (_onboardLimit().refusesClocked(mSampleTimingType.getValue(status), kKORACDIOInputTimingExpertPath, kLineBuild,
                                     status)) {
    return;
  }
  // Has to run before the first read of the rate and the timing type, because an earlier
  // verification may have left a coerced rate, another clock source or a filled record behind.
  _startFresh(status);
  // Step 1: a rate below the minimum is coerced up to it.
  const double minimum = minimumRate(mDivisorsBegin, mDivisorsEnd, mTimebaseCaps->masterTimebaseRate);
  const double requested = mRate.getValue(status);
  // With a minimum of 10 and a requested rate of 4, the effective rate becomes 10 and the status
  // carries the raised-rate warning, while the requested value stays 4. The warning is set only on
  // a clean status, so an earlier one is not replaced. _verifySampleClockTimebase looks for this
  // very code to decide which of the two rates to use.
  if (minimum > requested) {
    if (status.getCode() == 0)
      setStatus(status, kStatusRateRaisedToMinimum, kKORACDIOInputTimingExpertPath, kLineRateBelowMinimum);
    if (status.isNotFatal() && !(requested == minimum)) setEffectiveValue(mRate, minimum, status);
  }
  // Step 2: the sample timing decides whether the task is clocked.
  const int32_t timingType = mSampleTimingType.getValue(status);
  // mClocked was set to 0 by _startFresh, so a timing type that matches none of these branches
  // stays unclocked. Sample clock and change detection both count as clocked and go on to fill the
  // timing controller record; on-demand does not.
  if (timingType == nValues::kSampleTimingSampleClock) {
    mClocked = 1;
  } else if (timingType == nValues::kSampleTimingOnDemand) {
    _verifyUnclockedTiming(status);
    mClocked = 0;
  } else if (timingType == nValues::kSampleTimingChangeDetection) {
    if (status.isNotFatal()) {
      tTerminalAttribute* source = getSourceRoute() != nullptr ? &getSourceRoute()->getSourceTerminal() : nullptr;
      if (source == nullptr) {
        setStatus(status, kStatusNullObject, kKORACDIOInputTimingExpertPath, kLineBuild);
        return;
      }
      // A change-detection task is clocked by the change-detection event, so a source the
      // application set itself is a conflict and is refused, not overwritten. The value state is
      // what distinguishes such a source from one this expert chose.
      if (source->getValueState() == nQVQATA200::kValueStateApplication) {
        tConflictingAttributesStatusDescription description;
        description.addConflictingEnumAttribute(mSampleTimingType.id(), timingType);
        description.addConflictingWStringAttribute(source->id(), source->getEffectiveValue());
        setStatus(status, kStatusChangeDetectionSourceSet, kKORACDIOInputTimingExpertPath, kLineChangeDetectionSource,
                  &description);
        return;
      }
      const tTerminalName name(kwChangeDetectionEvent);
      if (name.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kKORACDIOInputTimingExpertPath, kLineBuild);
        return;
      }
      // The source is written and its route marked dirty only if the name differs, so a source
      // that is already the event does not cause the route to be redone.
      if (source->getEffectiveValue().compare(name) != 0) {
        setEffectiveTerminal(*source, name, status);
        getSourceRoute()->markSourceDirty();
      }
    }
    mClocked = 1;
  }
  // Step 3: verify the reference clock and prepare the timebase.
  if (getRefClkSubExpert() != nullptr && status.isNotFatal()) getRefClkSubExpert()->verify(status);
  if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->prepare(status);
  // Step 4: the sample clock timebase and divisor.
  _verifySampleClockTimebase(status);
  // Step 5: the maximum rate.
  _verifyMaximumRate(status);
  // Step 6: the timebase of the sample clock.
  f64k rateInEffect = f64k::of(mRate.getValue(status));
  tTerminalAttribute* external = nullptr;
  // The bounds 2 and 0xFFFFFFFF also appear in selectDivisorForRate (as 2.0 and 4294967295.0), in
  // setRateParameters and in the start trigger's verify, so a change to one concerns all four. The
  // last argument is 1 for an unclocked task, as in the call to verifySampleTimebase.
  verifyTimebase(2, 0xFFFFFFFF, kwDISampleClock, status, &external, &rateInEffect, &roundToUInt32,
                 mClocked == 0 ? 1 : 0);
  // Step 7: update the rate limits and verify the triggers.
  _updateRateLimits(status);
  if (status.isFatal()) return;
  // Sets mPretriggerSamples, which the USB choice in step 8 and the record in step 11 read, so
  // both must stay below this call.
  _verifyTriggers(status);
  if (status.isFatal()) return;
  // Step 8: a pretriggered clocked task on USB takes the USB transfer value.
  uint32_t usbValue = 0;
  if (busTypeOf(mProduct) == nQVTARNRLP100::kBusTypeUSB && mPretriggerSamples != 0 && mClocked != 0) {
    mNode->inputUSBTransferCount.value = kUSBTransferValue;
    usbValue = kUSBTransferValue;
  }
  if (status.isNotFatal()) settings().record.conversionBlock.pretriggerGatedValue = usbValue;
  // Step 9: compile the exports and commit the analog trigger.
  _compileExports(status);
  // The triggers were handed this sub-expert while they were verified, and their claims on it
  // gather there. Committing it earlier would miss them.
  mAnalogTrigger->commit(status);
  // Step 10: the record notes an external reference clock.
  if (status.isNotFatal()) {
    const uint32_t externalReference =
        getRefClkSubExpert() != nullptr ? getRefClkSubExpert()->isExternalReference(status) : 0;
    if (status.isNotFatal()) settings().record.referenceClockExternal = externalReference != 0 ? 1 : 0;
  }
  // Step 11: a clocked task fills and commits the timing controller settings; otherwise they go.
  if (mClocked != 0) {
    // The filter lines and the record are settled first, then the settings are committed, since
    // the commit is what deploys the record. The two verification words are set only when that
    // commit has succeeded.
    _specifyTriggerFilterLines(status);
    _fillTimingControllerSettings(bufferSize, status);
    mSettings.commit(status);
    if (status.isNotFatal()) {
      mSignal.setVerificationWord(1);
      mLineValue.setVerificationWord(1);
    }
  } else {
    // A task that was clocked in an earlier verification and is on-demand now may still have
    // settings deployed; this withdraws them.
    mSettings.remove(status);
  }
}

// Clears what an earlier verification left, so that a repeated one starts from what the
// application set and not from its own former results.
void tKORACDIOInputTimingExpert::_startFresh(tStatus2& status) {
  _takeApplicationClockValues(status);
  // An external clock's verification sets the timing engine to none.
  setEffectiveValue(mTimingEngine, mTimingEngine.getRequestedValue(), status);
  // What the analog comparator's triggers claimed in an earlier
  // verification that did not reach its commit is no claim of this one.
  mAnalogTrigger->resetPendingValues(status);
  // Zeroed before any check that can fail. If the verification stops before the sample timing is
  // known, the operation lists see an unclocked task and leave out the triggers, exports and
  // settings.
  mClocked = 0;
  mPretriggerSamples = 0;
  nQVTARNR100::tInputTimingRecord& record = settings().record;
  // The transfer condition is the one field that outlives the reset of the record.
  // _fillTimingControllerSettings writes it only for the on-change and not-empty conditions; for
  // any other condition the value saved here stays in force.
  const int32_t transferCondition = record.conversionBlock.transferCondition;
  record = {};
  record.conversionBlock.transferCondition = transferCondition;
  // A task runs from the source the application set, not the form an
  // earlier verification qualified it to nor the change-detection event it
  // chose; a change-detection task chooses the event again below.
  if (getSourceRoute() != nullptr && status.isNotFatal()) _takeBackClockSource(status);
}

void tKORACDIOInputTimingExpert::_verifyUnclockedTiming(tStatus2& status) {
  if (status.isFatal()) return;
  // Only hardware-timed single point is refused for an on-demand task; the other acquisition types
  // pass. The second fatal test catches a failed read, whose returned value must not be judged.
  if (mAcquisitionType.getValue(status) != nValues::kAcquisitionHardwareTimedSinglePoint || status.isFatal()) return;
  nQVTRAX100::tStatus2Description description;
  addUnclockedSinglePointItems(description, status);
  setStatus(status, kStatusSinglePointNotHardwareTimed, kKORACDIOInputTimingExpertPath, kLineUnclockedSinglePoint,
            &description);
}

void tKORACDIOInputTimingExpert::_verifySampleClockTimebase(tStatus2& status) {
  if (status.isFatal()) return;
  // Step 1: the rate the divisor is chosen for, unless the application set the divisor.
  f64k r;
  // The initialized state means the application did not set the divisor, so one has to be found
  // for the rate. If it did set one, r stays as constructed. After a raise to the minimum the
  // effective rate is used: for a request of 4 raised to 10, r is 10, because the request itself
  // is below what the divisors reach. Otherwise r is the requested rate.
  if (mDivisor.getValueState() == nQVQATA200::kValueStateInitialized) {
    if (status.getCode() == kStatusRateRaisedToMinimum) {
      const double effective = mRate.getValue(status);
      if (status.isNotFatal()) r = f64k::of(effective);
    } else {
      r = f64k::of(mRate.getRequestedValue());
    }
  }
  // Step 2: the start trigger's delay as a rate.
  f64k q;
  mStartTrigger->getDelayAsRate(q, r, status);
  // Step 3: the divisor for the rate, and for the delay within the onboard limit.
  const uint32_t* low = nullptr;
  const uint32_t* high = nullptr;
  // The order matters: the delay can only narrow a choice the rate has already made. Both pointers
  // start as null, and if no divisor is found low is still null, in which case the timebase is
  // verified with a divisor of 1.
  if (status.isNotFatal()) selectDivisorForRate(r, 2.0, 4294967295.0, status, &low, &high);
  if (status.isNotFatal())
    narrowDivisorsForDelay(*this, _onboardLimit(), q, mTimebaseCaps->masterTimebaseRate, low, high,
                           kKORACDIOInputTimingExpertPath, kLineBuild, status);
  if (status.isFatal()) return;
  const uint32_t chosen = low != nullptr ? *low : 1;
  // Step 4: verify the sample timebase with the chosen divisor.
  verifySampleTimebase(chosen, kwDISampleClockTimebase, status, nullptr, 1, mClocked == 0 ? 1 : 0);
}

void tKORACDIOInputTimingExpert::_verifyMaximumRate(tStatus2& status) {
  const nQVTARNRLP100::tLimitsBlock* block = mProduct->limitsBlock;
  // A negative external rate in the limits block turns this whole check off, for internal clocks
  // too.
  if (status.isFatal() || block == nullptr || block->inputExternalRate < 0.0) return;
  const double rate = mRate.getEffectiveValue();
  const bool external = isClockExternal() != 0;
  const bool clean = status.getCode() == 0;
  // The check is written as a function of the onboard limit so that decide can apply it to the
  // product's limit, or deal with a product that gives none. A false return from decide means
  // there is no result to report, and a report code of 0 means the rate is within its limits.
  const auto reportUnder = [&](double onboard) {
    return maximumRateReport(rate, external, block->inputExternalRate, onboard, clean,
                             {kLineExternalAboveExternal, kLineExternalAboveOnboard, kLineOnboardAboveOnboard});
  };
  tRateLimitReport report;
  if (!_onboardLimit().decide(reportUnder, report, kKORACDIOInputTimingExpertPath, kLineBuild, status)) return;
  if (report.code == 0) return;
  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
  // The report names the requested rate, the number the application knows, although the comparison
  // used the effective one.
  description.addDoubleAttribute(mRate.id(), mRate.getRequestedValue());
  addDoubleReportItem(description, nReportItems::kMaximum, report.limit);
  setStatus(status, report.code, kKORACDIOInputTimingExpertPath, report.line, &description);
}

nCDIOTiming::tOnboardRateLimit tKORACDIOInputTimingExpert::_onboardLimit() const noexcept {
  // A missing product, a missing limits block and a block without the value all come out as a
  // limit that is not given. Callers therefore handle one case and need no null tests of their
  // own.
  const nQVTARNRLP100::tLimitsBlock* block = mProduct != nullptr ? mProduct->limitsBlock : nullptr;
  return tOnboardRateLimit(block != nullptr ? block->inputOnboardRate : nQVTARNRLP100::tGiven<double>{});
}

void tKORACDIOInputTimingExpert::_updateRateLimits(tStatus2& status) {
  if (status.isFatal()) return;
  const tOnboardRateLimit onboard = _onboardLimit();
  // Step 1: the timebase rate attribute.
  nQVQATA200::tAttributeBase* found = mAttributeMap.getAttribute(nQVTARNR100::nAttributes::kTimebaseRate, status);
  auto* timebase = found != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<double>>(found) : nullptr;
  // A null here stands for two cases, an attribute the map does not have and one that is not a
  // double; both are reported as the wrong interface.
  if (timebase == nullptr) {
    setStatus(status, kStatusWrongInterface, kKORACDIOInputTimingExpertPath, kLineBuild);
    return;
  }
  // Step 2: the maximum rate from the timebase and the onboard limit; a
  // product without its own limit has none (reads of it are refused).
  const double t = timebase->getValue(status);
  if (status.isFatal()) return;
  if (onboard.isGiven()) setEffectiveValue(mMaximumRate, maximumSampleClockRate(t, onboard.value()), status);
  // Step 3: a rate above the onboard limit is reported.
  const double rate = mRate.getEffectiveValue();
  const bool clean = status.getCode() == 0;
  // A limit of 0 counts as no limit. With a limit of 10, a rate of 12 warns and a rate of exactly
  // 10 does not. An earlier warning or error also suppresses this one, since the status must be
  // clean.
  const auto warnedUnder = [&](double m) { return m != 0.0 && rate > m && clean; };
  bool warned = false;
  if (!onboard.decide(warnedUnder, warned, kKORACDIOInputTimingExpertPath, kLineBuild, status)) return;
  if (warned) setStatus(status, kStatusRateAboveOnboardLimit, kKORACDIOInputTimingExpertPath, kLineRateAboveLimit);
  // Step 4: an internal clock commits its rate through the update-rate strategy.
  if (isClockExternal() == 0 && mClocked != 0) {
    // Uses the rate after coercion, so what is committed is the verified rate and not the request.
    // An externally clocked or unclocked task does not get this strategy here.
    if (status.isNotFatal()) mRate.setCommittalStrategy(&mUpdateRate);
    mUpdateRate.setRateParameters(mRate.getEffectiveValue(), 2, 0xFFFFFFFF, status);
  }
}

void tKORACDIOInputTimingExpert::_verifyTriggers(tStatus2& status) {
  if (status.isFatal()) return;
  // Steps 1 and 2: an unclocked task takes no trigger.
  uint32_t word = 2;
  // Two loops are needed: the first sets back all three triggers and releases their exports, the
  // second may return at the first trigger that is configured. In a single loop an error on the
  // start trigger would leave the other two with the state of an earlier verification.
  if (mClocked == 0) {
    const struct {
      tTriggerExpert* trigger;
      uint32_t line;
    } triggers[] = {{mStartTrigger.get(), kLineUnclockedStart},
                    {mPauseTrigger.get(), kLineUnclockedPause},
                    {mReferenceTrigger.get(), kLineUnclockedReference}};
    // None is exported nor keeps what an earlier verification made of its
    // source, as on a fresh expert.
    for (const auto& t : triggers) {
      t.trigger->setBackUnverified(status);
      t.trigger->getOutputRouteExpert()->releaseExport(status);
    }
    for (const auto& t : triggers) {
      const int32_t type = t.trigger->triggerType.getValue(status);
      if (status.isFatal()) return;
      // Only the first configured trigger is reported, in the order start, pause, reference. If
      // pause and reference are both set, the error carries the pause trigger's line.
      if (type == nValues::kNone) continue;
      nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
      description.addEnumAttribute(t.trigger->triggerType.id(), type);
      description.addEnumAttribute(mSampleTimingType.id(), mSampleTimingType.getEffectiveValue());
      setStatus(status, kStatusTriggerWithoutHardwareTiming, kKORACDIOInputTimingExpertPath, t.line, &description);
      return;
    }
    return;
  }
  // Step 3: verify the start trigger at the rate and timebase rate.
  const f64k r = f64k::of(mRate.getEffectiveValue());
  f64k b;
  if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->getRate(b, status);
  const tTriggerName startTerminal(kwDIStartTrigger);
  const tTriggerName pauseTerminal(kwDIPauseTrigger);
  const tTriggerName referenceTerminal(kwDIReferenceTrigger);
  // The three names are built and tested together before any trigger is verified, so running out
  // of memory here does not leave some triggers verified and others not.
  if (startTerminal.allocationFailed() || pauseTerminal.allocationFailed() || referenceTerminal.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kKORACDIOInputTimingExpertPath, kLineBuild);
    return;
  }
  // word starts as 2, and what it holds after this call becomes the record's start delay.
  mStartTrigger->verify(mSampleTimingType, *mAnalogTrigger, r, b, nullptr, 2, 0xFFFFFFFF, word, nullptr, startTerminal,
                        startTerminal, status, nullptr);
  if (status.isNotFatal()) settings().record.startDelayWord = word;
  // Step 4: a start count needs a start trigger and a finite acquisition.
  const uint32_t startCount = mStartCount.getValue(status);
  if (status.isFatal()) return;
  // A start count of 0 means none is asked for and skips the check. If the trigger is missing and
  // the acquisition is not finite, the missing trigger is reported: a count of 5 on a continuous
  // task without a start trigger names the trigger type, not the acquisition type.
  if (startCount != 0) {
    const int32_t startType = mStartTrigger->triggerType.getValue(status);
    const int32_t acquisition = mAcquisitionType.getValue(status);
    if (status.isFatal()) return;
    if (startType == nValues::kNone || acquisition != nValues::kAcquisitionFinite) {
      tConflictingAttributesStatusDescription description;
      if (startType == nValues::kNone) {
        description.addConflictingEnumAttribute(mStartTrigger->triggerType.id(), startType);
      } else {
        description.addConflictingEnumAttribute(mAcquisitionType.id(), acquisition);
      }
      description.addConflictingU32Attribute(mStartCount.id(), startCount);
      setStatus(status, kStatusStartCountConflict, kKORACDIOInputTimingExpertPath,
                startType == nValues::kNone ? kLineStartCountWithoutTrigger : kLineStartCountNotFinite, &description);
      return;
    }
  }
  // Step 5: verify the reference and pause triggers; the pretrigger samples.
  mReferenceTrigger->verify(mSampleTimingType, mAcquisitionType, *mAnalogTrigger, nullptr, referenceTerminal,
                            referenceTerminal, status, nullptr);
  // Read only after the reference trigger has been verified, so the count belongs to this
  // verification.
  mPretriggerSamples = mReferenceTrigger->getPretriggerSamples(status);
  mPauseTrigger->verify(mSampleTimingType, *mAnalogTrigger, nullptr, pauseTerminal, pauseTerminal, status, nullptr);
}

void tKORACDIOInputTimingExpert::_compileExports(tStatus2& status) {
  if (status.isFatal()) return;
  const tTerminalName sampleClock(kwDISampleClock);
  const tTerminalName changeDetection(kwChangeDetectionEvent);
  if (sampleClock.allocationFailed() || changeDetection.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kKORACDIOInputTimingExpertPath, kLineBuild);
    return;
  }
  if (mSampleClockExport) mSampleClockExport->compileExport(sampleClock, 0, status, nullptr);
  if (!mChangeDetectionExport) return;
  // The event is exported only under change-detection timing. In every other case the export is
  // released, so one compiled by an earlier verification does not stay in place.
  if (mSampleTimingType.getEffectiveValue() == nValues::kSampleTimingChangeDetection) {
    mChangeDetectionExport->compileExport(changeDetection, 0, status, nullptr);
  } else {
    mChangeDetectionExport->releaseExport(status);
  }
}

void tKORACDIOInputTimingExpert::_specifyTriggerFilterLines(tStatus2& status) {
  if (status.isFatal()) return;
  nQVKORAX100::iFilterLineManager* manager = getFilterLineManager();
  if (manager == nullptr) return;
  // Each trigger is paired with the trigger type its filter applies to: digital edge for start and
  // reference, digital level for pause. The line indexes must match the order of reservation in
  // initialize.
  specifyTriggerFilterLine(*manager, *mStartTrigger, nValues::kTriggerDigitalEdge, mFilterLines[0],
                           mFilterOnlyWhenEnabled, kKORACDIOInputTimingExpertPath, kLineStartFilter, status);
  specifyTriggerFilterLine(*manager, *mPauseTrigger, nValues::kTriggerDigitalLevel, mFilterLines[1],
                           mFilterOnlyWhenEnabled, kKORACDIOInputTimingExpertPath, kLinePauseFilter, status);
  specifyTriggerFilterLine(*manager, *mReferenceTrigger, nValues::kTriggerDigitalEdge, mFilterLines[2],
                           mFilterOnlyWhenEnabled, kKORACDIOInputTimingExpertPath, kLineReferenceFilter, status);
}

void tKORACDIOInputTimingExpert::_fillTimingControllerSettings(uint64_t bufferSize, tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tInputTimingRecord& record = settings().record;
  // Steps 1 and 2: read the values; 0x2314 needs a buffered task that is not single point.
  const int32_t a = mAcquisitionType.getValue(status);
  const uint32_t k = mStartCount.getValue(status);
  const uint64_t samples = mSamples.getValue(status);
  const uint64_t transferRequestSize = mTransferRequestSize.getValue(status);
  if (status.isFatal()) return;
  // A transfer request size needs a buffer to transfer into. A clocked task with a buffer size of
  // 0 and a request size of 1000 is refused, and so is single point with any buffer; a request
  // size of 0 passes in both cases.
  if ((a == nValues::kAcquisitionHardwareTimedSinglePoint || (mClocked != 0 && bufferSize == 0)) &&
      transferRequestSize != 0) {
    setStatus(status, kStatusCountsWithoutBuffer, kKORACDIOInputTimingExpertPath,
              kLineTransferRequestSizeWithoutBuffer);
    return;
  }
  // Step 3: the node takes the acquisition type, start count and samples.
  mNode->acquisitionType = static_cast<uint32_t>(a);
  mNode->startCount = k;
  mNode->samplesPerChannel = samples;
  // Step 4: enough samples after the pretrigger, tested without forming pretrigger + 2 (it could wrap).
  if (a == nValues::kAcquisitionFinite && tooFewSamples(samples, mPretriggerSamples)) {
    nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
    addU64Attribute(description, nQVTARNR100::nAttributes::kPretriggerSamples, mPretriggerSamples);
    addU64Attribute(description, mSamples.id(), samples);
    addU64Item(description, nReportItems::kMinimumPostTriggerSamples, 2);
    setStatus(status, kStatusTooFewPostTriggerSamples, kKORACDIOInputTimingExpertPath, kLineTooFewSamples,
              &description);
    return;
  }
  // Step 5: the node takes the pretrigger samples, rate and count.
  mNode->pretriggerSamples = static_cast<uint32_t>(mPretriggerSamples);
  mNode->sampleClockRate = mRate.getEffectiveValue();
  mNode->inputTransferRequestSize = transferRequestSize;
  const int32_t referenceType = mReferenceTrigger->triggerType.getValue(status);
  mNode->referenceTriggerKind =
      referenceType == nValues::kNone ? nValues::kReferenceTriggerKindNone : nValues::kReferenceTriggerKindSet;
  // Step 6: the record's line-enable field.
  const bool lineEnabled = mSignal.getValueState() == nQVQATA200::kValueStateApplication &&
                           mSignal.getValue(status) == nValues::kSignalLineEnable;
  // Both fields follow one condition: the application itself must have set the signal, and to line
  // enable. Otherwise the code is 0 and the line value is 0xFFFFFFFF, whatever mLineValue holds.
  record.signalCode = lineEnabled ? 1 : 0;
  record.lineValue = lineEnabled ? mLineValue.getValue(status) : 0xFFFFFFFF;
  // Step 7: the record's change-detection condition.
  if (mNode->inputTransferCondition.value == nValues::kInputConditionOnChange)
    record.conversionBlock.transferCondition = 1;
  if (mNode->inputTransferCondition.value == nValues::kInputConditionNotEmpty)
    record.conversionBlock.transferCondition = 0;
  // Step 8: the record's acquisition kind and start count.
  record.acquisitionMode = a == nValues::kAcquisitionFinite ? 2 : 1;
  record.startCount = k;
  // Step 9: the record's pause field and divisor.
  const int32_t pauseType = mPauseTrigger->triggerType.getValue(status);
  record.pauseTriggerPresent = pauseType == nValues::kNone ? 0 : 1;
  record.conversionLevelFlag = 0;
  record.softwareTimed = 0;
  record.divisor = mDivisor.getValue(status);
  // Covers the reads since step 5 at once: the two trigger types, the signal, the line value and
  // the divisor.
  if (status.isFatal()) return;
  // Steps 10 and 11: the sample count must fit 32 bits; the record's pretrigger and post-trigger counts.
  if (samples > 0xFFFFFFFFu) {
    tSampleCountDescription description(mSamples.id(), samples, status);
    setStatus(status, kStatusSampleCountTooLarge, kKORACDIOInputTimingExpertPath, kLineTooManySamples, &description);
    return;
  }
  record.pretriggerSamples = static_cast<uint32_t>(mPretriggerSamples);
  // For 1000 samples with 100 before the trigger this gives 900. The subtraction cannot wrap,
  // because a finite task with too few samples was already refused in step 4. Other acquisition
  // types store 0.
  record.postTriggerSamples =
      a == nValues::kAcquisitionFinite ? static_cast<uint32_t>(samples - mPretriggerSamples) : 0;
  // An external clock needs no timing engine, so the effective value becomes none. Otherwise the
  // requested engine is taken afresh, so a none stored by an earlier external clock does not
  // stick.
  const int32_t engine = isClockExternal() != 0 ? nValues::kNone : mTimingEngine.getRequestedValue();
  setEffectiveValue(mTimingEngine, engine, status);
  uint32_t field = 0;
  // Translates the attribute's value into the record's own numbering. An engine without a
  // counterpart there is an internal error, and the record's field is not written.
  if (!timingEngineField(engine, field)) {
    setStatus(status, kStatusInternalError, kKORACDIOInputTimingExpertPath, kLineTimingEngine);
    return;
  }
  if (status.isNotFatal()) record.timingEngine = static_cast<int32_t>(field);
}

// ---- control operations --------------------------------------------------------------

bool tKORACDIOInputTimingExpert::_startStopSuppressed(tStatus2& status) {
  // True for a buffered task that is not single point, on a product whose bus is neither none nor
  // one of the two USB kinds. The start and stop lists then leave out the timing controller's
  // operation. With a buffer size of 0, or without a node, nothing is suppressed.
  const int32_t a = mAcquisitionType.getValue(status);
  const uint32_t bus = busTypeOf(mProduct);
  return a != nValues::kAcquisitionHardwareTimedSinglePoint && bus != nQVTARNRLP100::kBusTypeNone &&
         bus != nQVTARNRLP100::kBusTypeUSB && bus != nQVTARNRLP100::kBusTypeOtherUSB && mNode != nullptr &&
         mNode->bufferSize > 0;
}

void tKORACDIOInputTimingExpert::addCommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  // The base operations come first and the filter line manager's last. In between, the triggers,
  // the analog sub-expert and the exports precede the timing controller settings. The manager
  // stands outside the clocked block, so it is asked for on-demand tasks too.
  if (status.isFatal()) return;
  tTimingExpert::addCommitControlOperations(collector, status);
  if (mClocked != 0) {
    // The casts give the three pointers one common type, which the braced list needs for its
    // element type to be deduced.
    for (tTriggerExpert* trigger :
         {static_cast<tTriggerExpert*>(mStartTrigger.get()), static_cast<tTriggerExpert*>(mPauseTrigger.get()),
          static_cast<tTriggerExpert*>(mReferenceTrigger.get())}) {
      if (trigger != nullptr) trigger->addCommitControlOperations(collector, status);
    }
    if (mAnalogTrigger) mAnalogTrigger->addCommitControlOperations(collector, status);
    if (mSampleClockExport) mSampleClockExport->addCommitControlOperations(collector, status);
    if (mChangeDetectionExport) mChangeDetectionExport->addCommitControlOperations(collector, status);
    addOperation(collector, mSettings, nControlOperations::kCommit, status);
  }
  if (getFilterLineManager() != nullptr && status.isNotFatal())
    getFilterLineManager()->addCommitControlOperations(collector, status);
}

void tKORACDIOInputTimingExpert::addUncommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  // Undoes the commit from the outside in: the filter line manager first, then the timing
  // controller settings, and the base last. The triggers, exports and analog sub-expert lie
  // between, so they are given up only after the settings that were committed on top of them.
  if (status.isFatal()) return;
  if (getFilterLineManager() != nullptr) getFilterLineManager()->addUncommitControlOperations(collector, status);
  if (mClocked != 0) {
    addOperation(collector, mSettings, nControlOperations::kUncommit, status);
    for (tTriggerExpert* trigger :
         {static_cast<tTriggerExpert*>(mStartTrigger.get()), static_cast<tTriggerExpert*>(mPauseTrigger.get()),
          static_cast<tTriggerExpert*>(mReferenceTrigger.get())}) {
      if (trigger != nullptr) trigger->addUncommitControlOperations(collector, status);
    }
    if (mChangeDetectionExport) mChangeDetectionExport->addUncommitControlOperations(collector, status);
    if (mSampleClockExport) mSampleClockExport->addUncommitControlOperations(collector, status);
    if (mAnalogTrigger) mAnalogTrigger->addUncommitControlOperations(collector, status);
  }
  tTimingExpert::addUncommitControlOperations(collector, status);
}

void tKORACDIOInputTimingExpert::addStartControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  // The reference clock starts before the timing controller, and it does so for an unclocked or
  // suppressed task as well.
  if (getRefClkSubExpert() != nullptr) getRefClkSubExpert()->addStartControlOperations(collector, status);
  if (mClocked != 0 && !_startStopSuppressed(status))
    addOperation(collector, mSettings, nControlOperations::kStart, status);
}

void tKORACDIOInputTimingExpert::addStopControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  // Mirrors the start: the timing controller stops first, while the reference clock is still
  // running. Both lists ask _startStopSuppressed, so a start that was left out has its stop left
  // out too, as long as the acquisition type and buffer size do not change in between.
  if (mClocked != 0 && !_startStopSuppressed(status))
    addOperation(collector, mSettings, nControlOperations::kStop, status);
  if (getRefClkSubExpert() != nullptr && status.isNotFatal())
    getRefClkSubExpert()->addStopControlOperations(collector, status);
}

}  // namespace nQVTARNX100
