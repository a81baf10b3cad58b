#include "module/ai/tAISampleLevelTimingExpert.h"

#include <cmath>

#include "module/ai/aiSourcePaths.h"
#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/expertbase/timing/tTimebaseSubExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusCountsWithoutBuffer;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusRateAboveLimit;
using nQVTARNR100::kStatusRateAboveLimitWarning;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;

constexpr int32_t kStatusRateBelowMinimumWarning = 200035;

constexpr uint32_t kLineUnset = 0;
constexpr uint32_t kLineSoftwareSinglePoint = 1335;
constexpr uint32_t kLineNoSinglePoint = 1054;
constexpr uint32_t kLineSampleCountOutOfRange = 1040;
constexpr uint32_t kLineCountsWithoutBuffer = 648;

constexpr tAITimingReports kReports = {.path = kAISampleLevelTimingExpertPath,
                                       .noReferenceTriggerLine = kLineUnset,
                                       .softwareSinglePointLine = kLineSoftwareSinglePoint,
                                       .noSinglePointLine = kLineNoSinglePoint,
                                       .sampleCountLine = kLineSampleCountOutOfRange};
constexpr tSampleCountRules kRules = {.conversionLevel = false};

uint32_t floorWithTolerance(double x) noexcept {
  return floorToUInt32Tolerant(x, kRateTolerance);  // within the tolerance of rounding noise
}

bool isSet(const nQVQATA200::tAttributeBase& attribute) {
  return attribute.getValueState() == nQVQATA200::kValueStateApplication;
}

// a lies above b by at least the rate tolerance.
bool above(double a, double b) { return tTolerantValue{a, kRateTolerance}.isGreater(b); }

}  // namespace

QV_REGISTER_CLASS(tAISampleLevelTimingExpert, "nQVTARNX100::tAISampleLevelTimingExpert",
                  QV_MODULE_BASES(tAITimingExpert),
                  (QV_PLATFORM_BASES(nQVQATA200::iTimingExpert, nQVQATA200::iSupportedSyncStrategies)));

tAISampleLevelTimingExpert::tAISampleLevelTimingExpert() noexcept : tAITimingExpertOnParts(kReports, false) {}

tAISampleLevelTimingExpert::~tAISampleLevelTimingExpert() = default;

// ---- initialization ----------------------------------------------------------------

void tAISampleLevelTimingExpert::initializeAITiming(nQVQATA200::iTaskFacade* taskFacade,
                                                    nQVVTS000::IvtsObjectEZPtr device,
                                                    nQVSWERVE000::iRoutingFactory* routingFactory,
                                                    nQVSWERVE000::iTerminalUtilities* terminalUtilities,
                                                    const nQVHUXO100::tGUID& deviceGUID,
                                                    const nQVTARNRLP100::tProductDescriptorRecord* product,
                                                    uint32_t argument, tStatus2& status) {
  // A reference of this call's own, released on every way out.
  const nQVVTS000::IvtsObjectEZPtr held(device.get());
  if (status.isFatal()) return;
  if (taskFacade == nullptr || routingFactory == nullptr || terminalUtilities == nullptr || product == nullptr ||
      deviceGUID.isNull()) {
    setStatus(status, kStatusNullObject, kAISampleLevelTimingExpertPath, __LINE__);
    return;
  }
  // The parts keep the task, and the base expert is set up on the sample clock with this expert's attributes.
  mParts.taskHandle = taskFacade;
  initializeBase(taskFacade, held, routingFactory, terminalUtilities, deviceGUID, product,
                 &kAISampleLevelTimingExpertAttributeHash, kwAISampleClock, status);
  if (status.isFatal()) return;
  // Each trigger reserves a filter line of its own when the device has a filter-line manager.
  nQVKORAX100::iFilterLineManager* manager = getFilterLineManager();
  if (manager != nullptr) {
    mStartFilterLine = manager->reserveLine(status);
    mPauseFilterLine = manager->reserveLine(status);
    mReferenceFilterLine = manager->reserveLine(status);
    if (status.isFatal()) return;
  }
  const tExpertContext context{taskFacade, routingFactory, terminalUtilities, &held, &mDevice, product, &mAttributeMap};
  // The analog trigger and the start, reference and pause triggers, then the sample-stop and sample output routes.
  if (!mParts.createTriggers(context, argument, status)) return;
  mParts.createSampleRoutes(context, status);
  // The input timing settings strategy, initialized for the product with the reference clock sub-expert.
  if (!mParts.createStrategy(context, getRefClkSubExpert(), argument, status)) return;
  // The attributes are registered in a fixed order, and the sync strategy starts out as an empty name.
  tAITimingParts& p = mParts;
  nQVQATA200::tAttributeBase* const order[] = {&p.startCount,
                                               &p.acquisitionType,
                                               &p.samplesPerChannel,
                                               &p.sampleTimingType,
                                               &p.sampleOutputSignal,
                                               &p.maximumSampleRate,
                                               &p.heldOnly,
                                               &p.timingEngine,
                                               &p.syncStrategy,
                                               &p.deviceKindView,
                                               &p.lineValue,
                                               &p.signal,
                                               &p.time,
                                               &p.transferRequestSize,
                                               &p.lateCheckAfterReads,
                                               &p.lateAsWarning,
                                               &p.waitMode,
                                               &p.onboardCapacity,
                                               &p.transferCapacity};
  p.registerInOrder(mAttributeMap, order, kAISampleLevelTimingExpertPath, status);
  if (status.isFatal()) return;
  setEffectiveString(p.syncStrategy, nQVVTXS100::tCaseInsensitiveBasicString(), __LINE__, status);
  // The product's timing initializer and the update-rate committal strategy finish the set-up.
  p.finishInitialization(context, rate(), divisor(), status);
}

// ---- verification -----------------------------------------------------------------------

bool tAISampleLevelTimingExpert::_rateBounds(double& minimumRate, double& maximumRate, double& rateLimit,
                                             tStatus2& status) {
  const nQVTARNRLP100::tAICaps* ai = mProduct != nullptr ? mProduct->aiCaps : nullptr;
  const nQVTARNRLP100::tFrontEndADCRecord* adc = ai != nullptr ? ai->converter.frontEndADC : nullptr;
  if (adc == nullptr || mTimebaseCaps == nullptr || !adc->minimumDivisor.isGiven() || !adc->maximumDivisor.isGiven() ||
      adc->minimumDivisor.value == 0 || adc->maximumDivisor.value == 0) {
    // The product data does not give the converter's divisors.
    setStatus(status, kStatusInternalError, kAISampleLevelTimingExpertPath, __LINE__);
    return false;
  }
  const double tb = mTimebaseCaps->masterTimebaseRate;
  maximumRate = tb / adc->minimumDivisor.value;
  minimumRate = tb / adc->maximumDivisor.value;
  rateLimit = ai->timing.externalTimebase != 0 ? ai->timing.externalTimebaseRateLimit : maximumRate;
  return true;
}

void tAISampleLevelTimingExpert::verifyTiming(tAITimingVerification& verification, tStatus2& status) {
  if (status.isFatal()) return;
  // The convert period, the hold times and the convert clock's outputs
  // belong to the conversion-level expert; this one leaves them alone.
  const tAITimingVerification::tInputs& in = verification.inputs;
  tAITimingVerification::tOutputs& out = verification.outputs;
  tAITimingParts& p = mParts;
  if (!p.strategy || !getSourceRoute()) {
    setStatus(status, kStatusNullObject, kAISampleLevelTimingExpertPath, __LINE__);
    return;
  }
  _startFresh(status);
  // On-demand sample timing is software timing, which refuses hardware-timed single point.
  p.softwareTimed = p.sampleTimingType.getValue(status) == nValues::kSampleTimingOnDemand ? 1 : 0;
  if (p.softwareTimed != 0) verifySoftwareTimedSampleMode(status);
  if (status.isFatal()) return;
  // The reference clock is verified, the timebase prepared, and the sample clock exported when asked.
  if (getRefClkSubExpert() != nullptr) getRefClkSubExpert()->verify(status);
  if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->prepare(status);
  if (getExportRoute() != nullptr && getExportSignal() != nullptr) {
    getExportRoute()->compileExport(tTerminalName(*getExportSignal()), 0, status, nullptr);
  }
  // The converter's divisors on the master timebase bound the rate; the start count handed out begins at zero.
  double minimumRate = 0.0;
  double maximumRate = 0.0;
  double rateLimit = 0.0;
  if (status.isFatal() || !_rateBounds(minimumRate, maximumRate, rateLimit, status)) return;
  out.maximumRate = maximumRate;
  out.startCount = 0;
  // The rate to work with: from the divisor, from the rate attribute, or else the highest rate.
  f64k requested;
  if (p.softwareTimed == 0) {
    const bool onboard = getSourceRoute()->isSourceDefault(status) != 0;
    if (isSet(mDivisor) && onboard) {
      f64k timebaseRate;
      if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->getRate(timebaseRate, status);
      const uint32_t d = mDivisor.getValue(status);
      if (timebaseRate.known && d != 0) requested = f64k::of(timebaseRate.value / d);
    } else if (isSet(mRate) || onboard) {
      // The rate as set (or its default), never the last verification's.
      requested = f64k::of(mRate.getRequestedValue());
    }
  }
  if (!requested.known) requested = f64k::of(maximumRate);
  f64k& rate = out.rate;
  rate = requested;
  if (status.isFatal()) return;
  // Choose the timebase; verify the sample clock, rate limits, triggers and counts; specify the filter lines.
  const uint32_t* low = nullptr;
  const uint32_t* high = nullptr;
  f64k timebaseRate;
  selectSampleClockTimebase(maximumRate, &low, &high, &timebaseRate, status);
  tTerminalAttribute* source = nullptr;
  verifySampleClock(&source, rate, status);
  verifySampleRateLimits(minimumRate, maximumRate, rateLimit, rate, in.syncScanMode, status);
  verifyTriggersAndSampleCounts(in.analogTrigger, timebaseRate, rate, in.channelCount, in.transferCondition,
                                in.digitizer, source, &out.startCount, &out.singlePoint, &out.referenceTriggerKind,
                                status);
  specifyTriggerFilterLines(status);
  if (status.isFatal()) return;
  // The highest sample clock rate the timebase allows becomes the maximum sample rate's effective value.
  const nQVTARNRLP100::tAITimingRecord& timing = mProduct->aiCaps->timing;
  double maximumSampleClockRate = maximumRate;
  if (timebaseRate.known) {
    if (isClockExternal() != 0 && timing.externalTimebase != 0) {
      maximumSampleClockRate = rateLimit;
    } else {
      const double s = timebaseRate.value;
      const double m = std::fmin(s / timing.sampleClockDivisorMinimum, maximumRate);
      const uint32_t d = ceilToUInt32Tolerant(s / m, kRateTolerance);
      if (d != 0) maximumSampleClockRate = s / d;
    }
  }
  setEffectiveValue(p.maximumSampleRate, maximumSampleClockRate, status);
  // The timing engine follows whether the timebase is external.
  p.selectTimingEngine(isClockExternal(), status);
  if (status.isFatal()) return;
  // The resampling sync strategy, when named, is marked in the settings'
  // record; each verification writes the mark, 1 or 0.
  const bool resampling = p.syncStrategy.getValue(status).compare(kwResamplingSyncStrategy) == 0;
  if (status.isFatal()) return;
  p.strategy->settings().record.resamplingFlag = resampling ? 1 : 0;
  // The line value and signal code are handed out, and the time attribute gives the milliseconds code.
  uint32_t line = 0;
  uint32_t signalCode = 0;
  p.lineAndSignal(line, signalCode, status);
  out.lineValue = line;
  out.signalCode = signalCode;
  const uint32_t milliseconds = p.millisecondsCode(status);
  // Software timing refuses transferRequestSize set, since those counts need a buffer.
  if (p.softwareTimed != 0 && isSet(p.transferRequestSize)) {
    setStatus(status, kStatusCountsWithoutBuffer, kAISampleLevelTimingExpertPath, kLineCountsWithoutBuffer);
    return;
  }
  // An unbuffered programmed-I/O sample clock on an onboard-timebase-only
  // family sets the trailing flag; any other verification clears it.
  const bool trailing = p.sampleTimingType.getValue(status) == nValues::kSampleTimingSampleClock && !in.buffered &&
                        in.transferMechanism == nValues::kTransferMechanismProgrammedIO &&
                        nQVTARNRLP100::aiTimingFamilyOf(*mProduct).onboardTimebaseOnly;
  if (status.isFatal()) return;
  p.strategy->settings().trailing3 = trailing ? 1 : 0;
  // The transfer request size is read and handed out.
  out.transferRequestSize = p.transferRequestSize.getValue(status);
  // The strategy takes the timing parameters gathered above.
  p.strategy->setTimingParameters(in.buffered ? 1 : 0, p.softwareTimed, out.singlePoint, in.repeatCount, line,
                                  signalCode, milliseconds, 0, status);
}

void tAISampleLevelTimingExpert::_startFresh(tStatus2& status) {
  if (status.isFatal()) return;
  mParts.startFresh(status);
  tAITimingParts::takeBackReferenceSource(mAttributeMap, status);
  _takeApplicationClockValues(status);
  mRateKnown = 0;
  mClockIsExternal = 0;
}

void tAISampleLevelTimingExpert::verifySoftwareTimedSampleMode(tStatus2& status) {
  mParts.verifySoftwareTimedSampleMode(kReports, status);
}

void tAISampleLevelTimingExpert::selectSampleClockTimebase(double maximumRate, const uint32_t** lowCursor,
                                                           const uint32_t** highCursor, f64k* timebaseRateOut,
                                                           tStatus2& status) {
  if (status.isFatal()) return;
  tAITimingParts& p = mParts;
  // The rate to meet without a set divisor: the set rate, or the default lowered to the highest rate.
  f64k toMeet;
  if (!isSet(mDivisor)) {
    if (!isSet(mRate)) {
      // The default rate, not what the last verification lowered it to.
      const double current = mRate.getRequestedValue();
      const double lowered = std::fmin(current, maximumRate);
      setEffectiveValue(mRate, lowered, status);
      toMeet = f64k::of(lowered);
    } else {
      toMeet = f64k::of(mRate.getRequestedValue());
    }
  }
  // The start trigger's delay as a rate and the rate to meet both narrow the divisor cursors.
  f64k delayRate;
  if (p.startTrigger) p.startTrigger->getDelayAsRate(delayRate, toMeet, status);
  const nQVTARNRLP100::tAITimingRecord& timing = mProduct->aiCaps->timing;
  selectDivisorForRate(toMeet, timing.sampleClockDivisorMinimum, timing.sampleClockDivisorMaximum, status, lowCursor,
                       highCursor);
  selectDivisorForRate(delayRate, timing.startDelayDivisorMinimum, timing.startDelayDivisorMaximum, status, lowCursor,
                       highCursor);
  if (status.isFatal()) return;
  // The divisor at the low cursor gives the timebase the sample clock runs on.
  const uint32_t divisorAtCursor = lowCursor != nullptr && *lowCursor != nullptr ? **lowCursor : 1;
  verifySampleTimebase(divisorAtCursor, kwAISampleClockTimebase, status, timebaseRateOut, 0, 0);
}

void tAISampleLevelTimingExpert::verifySampleClock(tTerminalAttribute** source, f64k& rate, tStatus2& status) {
  if (source != nullptr) *source = nullptr;
  if (status.isFatal()) return;
  if (mParts.softwareTimed == 0) {
    const nQVTARNRLP100::tAITimingRecord& timing = mProduct->aiCaps->timing;
    verifyTimebase(timing.sampleClockDivisorMinimum, timing.sampleClockDivisorMaximum, kwAISampleClock, status, source,
                   &rate, &floorWithTolerance, 0);
  } else {
    compileClockRoutes(kwSoftware, kwAISampleClock, status, 0);
  }
}

void tAISampleLevelTimingExpert::verifySampleRateLimits(double minimumRate, double maximumRate, double rateLimit,
                                                        f64k rate, uint32_t syncScanMode, tStatus2& status) {
  if (status.isFatal()) return;
  tAITimingParts& p = mParts;
  const bool onboard = isClockExternal() == 0;
  if (p.softwareTimed == 0) {
    // The rate is held against the product's bounds: above them refused or warned, below them warned.
    const double upper = onboard ? maximumRate : rateLimit;
    f64k timebaseRate;
    if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->getRate(timebaseRate, status);
    if (rate.known && timebaseRate.known) {
      if (above(rate.value, upper)) {
        if (syncScanMode != 0) {
          tGenericStatusDescription description;
          description.addDoubleAttribute(nQVTARNR100::nAttributes::kSampleClockRate, mRate.getRequestedValue());
          addDoubleReportItem(description, nReportItems::kMaximum, upper);
          setStatus(status, kStatusRateAboveLimit, kAISampleLevelTimingExpertPath, __LINE__, &description);
          return;
        }
        if (status.isSuccess())
          setStatus(status, kStatusRateAboveLimitWarning, kAISampleLevelTimingExpertPath, __LINE__);
      } else if (tTolerantValue{rate.value, kRateTolerance}.isLess(minimumRate) && status.isSuccess()) {
        setStatus(status, kStatusRateBelowMinimumWarning, kAISampleLevelTimingExpertPath, __LINE__);
      }
    }
    // The update-rate committal gets the bounds of a rate changed while the task runs.
    const nQVTARNRLP100::tAICaps* ai = mProduct->aiCaps;
    if (ai->updateRateCommittal.isGiven() && ai->updateRateCommittal.value != 0 && onboard) {
      const nQVTARNRLP100::tFrontEndADCRecord* adc = ai->converter.frontEndADC;
      uint32_t bound = adc->minimumDivisor.value;
      if (timebaseRate.known) {
        const double quotient = std::trunc(timebaseRate.value / maximumRate);
        // NaN and values outside the conversion's range are refused.
        if (!(quotient >= -2147483648.0 && quotient <= 4294967295.0)) {
          setStatus(status, kStatusInternalError, kAISampleLevelTimingExpertPath, __LINE__);
          return;
        }
        bound =
            quotient < 0.0 ? static_cast<uint32_t>(static_cast<int32_t>(quotient)) : static_cast<uint32_t>(quotient);
      }
      p.updateRate.setRateParameters(mRate.getValue(status), bound, adc->maximumDivisor.value, status);
    }
    // The divisor goes into the settings' record.
    if (status.isNotFatal()) p.strategy->settings().record.divisor = mDivisor.getValue(status);
  }
  if (status.isFatal()) return;
  // The sample-stop route is tied low, inverted, and the sample output signal is exported.
  if (p.sampleStopRoute) {
    p.sampleStopRoute->compileRouteNoGroup(tTerminalName(kwLow), tTerminalName(kwAISampleStop), kInvertSignal, status);
  }
  const int32_t action = p.sampleOutputSignal.getValue(status);
  if (status.isFatal()) return;
  const nQVSTL100::tWString* signal = action == nValues::kExportScanInProgress ? &kwAIScanInProgress
                                      : action == nValues::kExportSampleStart  ? &kwAISampleStart
                                                                               : nullptr;
  if (signal == nullptr) {
    setStatus(status, kStatusInternalError, kAISampleLevelTimingExpertPath, __LINE__);
    return;
  }
  if (p.sampleOutputRoute) p.sampleOutputRoute->compileExport(tTerminalName(*signal), 0, status, nullptr);
}

void tAISampleLevelTimingExpert::verifyTriggersAndSampleCounts(
    const tAIAnalogTriggerRecord* analogTriggerRecord, const f64k& timebaseRate, const f64k& rate,
    uint32_t channelCount, uint32_t transferCondition, tAIDigitizerSubExpert* digitizer, tTerminalAttribute* source,
    uint32_t* startCountOut, uint32_t* singlePoint, uint32_t* referenceTriggerKind, tStatus2& status) {
  mParts.verifyTriggersAndSampleCounts(kRules, kReports, mProduct, analogTriggerRecord, timebaseRate, rate,
                                       channelCount, transferCondition, digitizer, *this, source, startCountOut,
                                       singlePoint, referenceTriggerKind, status);
}

// ---- the timing controller's settings --------------------------------------------------------

void tAISampleLevelTimingExpert::commitTimingControllerSettings(uint32_t, uint32_t force, uint32_t, uint32_t value,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  if (!mParts.strategy) {
    setStatus(status, kStatusNullObject, kAISampleLevelTimingExpertPath, __LINE__);
    return;
  }
  _commitTimingControllerSettings(*mParts.strategy, force, value, status);
}

// ---- control operations ------------------------------------------------------------------

void tAISampleLevelTimingExpert::addCommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  mParts.addRouteAndTriggerCommitOperations(collector, status);
  tTimingExpert::addCommitControlOperations(collector, status);
  mParts.addControllerCommitOperations(getFilterLineManager(), collector, status);
}

void tAISampleLevelTimingExpert::addUncommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  mParts.addControllerUncommitOperations(getFilterLineManager(), collector, status);
  tTimingExpert::addUncommitControlOperations(collector, status);
  mParts.addRouteAndTriggerUncommitOperations(collector, status);
}

}  // namespace nQVTARNX100
