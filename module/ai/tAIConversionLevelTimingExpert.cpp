#include "module/ai/tAIConversionLevelTimingExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cmath>

#include "module/ai/aiSourcePaths.h"
#include "module/ai/tAIConversionLevelTimingExpertParts.h"
#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/expertbase/timing/tTimebaseSubExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusCountsWithoutBuffer;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using namespace nAIConversionLevelTiming;

namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

// Reported lines.
constexpr uint32_t kLineNoReferenceTrigger = 1164;
constexpr uint32_t kLineSoftwareSinglePoint = 2646;
constexpr uint32_t kLineNoSinglePoint = 2387;
constexpr uint32_t kLineSampleCountOutOfRange = 2373;
constexpr uint32_t kLineCountsWithoutBuffer = 1087;

constexpr tAITimingReports kReports = {.path = kAIConversionLevelTimingExpertPath,
                                       .noReferenceTriggerLine = kLineNoReferenceTrigger,
                                       .softwareSinglePointLine = kLineSoftwareSinglePoint,
                                       .noSinglePointLine = kLineNoSinglePoint,
                                       .sampleCountLine = kLineSampleCountOutOfRange};
constexpr tSampleCountRules kRules = {.conversionLevel = true};

constexpr uint32_t kConvertEdgeID = 0x1853;

}  // namespace

QV_REGISTER_CLASS(tAIConversionLevelTimingExpert, "nQVTARNX100::tAIConversionLevelTimingExpert",
                  QV_MODULE_BASES(tAITimingExpert),
                  (QV_PLATFORM_BASES(nQVQATA200::iTimingExpert, nQVQATA200::iSupportedSyncStrategies)));

tAIConversionLevelTimingExpert::tAIConversionLevelTimingExpert() noexcept : tAITimingExpertOnParts(kReports, true) {}

tAIConversionLevelTimingExpert::~tAIConversionLevelTimingExpert() = default;

// ---- initialization -------------------------------------------------------------------

void tAIConversionLevelTimingExpert::initializeAITiming(nQVQATA200::iTaskFacade* taskFacade,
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
    setStatus(status, kStatusNullObject, kAIConversionLevelTimingExpertPath, __LINE__);
    return;
  }
  // The parts keep the task, and the base expert is set up on the sample clock with this expert's attributes.
  mParts.taskHandle = taskFacade;
  initializeBase(taskFacade, held, routingFactory, terminalUtilities, deviceGUID, product,
                 &kAIConversionLevelTimingExpertAttributeHash, kwAISampleClock, status);
  if (status.isFatal()) return;
  const tExpertContext context{taskFacade, routingFactory, terminalUtilities, &held, &mDevice, product, &mAttributeMap};
  // The analog trigger and the start, reference and pause triggers, then the sample-stop and sample output routes.
  if (!mParts.createTriggers(context, argument, status)) return;
  mParts.createSampleRoutes(context, status);
  // The route that carries the convert clock's timebase.
  int32_t code = 0;
  if (status.isNotFatal()) {
    mConvertTimebaseRoute.reset(nQVKEVA100::newObject<tRouteExpert>(&code));
    setStatus(status, code, kAIConversionLevelTimingExpertPath, __LINE__);
    if (mConvertTimebaseRoute) {
      mConvertTimebaseRoute->initialize(nullptr, *routingFactory, terminalUtilities, &mDevice, status);
    }
  }
  // The convert clock's source route, with its source and edge attributes.
  // A route that fails is dropped with everything it filed in the map.
  if (status.isFatal()) return;
  uint64_t mark = mAttributeMap.registrationMark();
  mConvertSourceRoute.reset(nQVKEVA100::newObject<tEdgeInvertibleInputRouteExpert>(
      &code, nullptr, *routingFactory, terminalUtilities, &mDevice, kConvertSourceID, kConvertEdgeID, mAttributeMap,
      status, 1u));
  setStatus(status, code, kAIConversionLevelTimingExpertPath, __LINE__);
  if (status.isFatal()) {
    mAttributeMap.unregisterSince(mark);
    mConvertSourceRoute.reset();
    return;
  }
  // The route that exports the convert clock.
  mConvertExportRoute.reset(
      nQVTARNR100::createInstanceAs<tOutputRouteExpert>(nQVTARNR100::classOf<tOutputRouteExpert>(), status));
  if (mConvertExportRoute) {
    mConvertExportRoute->initialize(taskFacade, *routingFactory, terminalUtilities, &mDevice, 0x1687, mAttributeMap,
                                    status);
  }
  // The invertible route that exports the hold-complete event.
  if (status.isFatal()) return;
  mark = mAttributeMap.registrationMark();
  mHoldCompleteRoute.reset(nQVKEVA100::newObject<tInvertibleOutputRouteExpert>(
      &code, taskFacade, *routingFactory, terminalUtilities, &mDevice,
      nQVTARNR100::nAttributes::kAdvanceOutputTerminals, nQVTARNR100::nAttributes::kAdvancePulsePolarity, mAttributeMap,
      status));
  setStatus(status, code, kAIConversionLevelTimingExpertPath, __LINE__);
  if (status.isFatal()) {
    mAttributeMap.unregisterSince(mark);
    mHoldCompleteRoute.reset();
    return;
  }
  // The input timing settings strategy, initialized for the product with the reference clock sub-expert.
  if (!mParts.createStrategy(context, getRefClkSubExpert(), argument, status)) return;
  // The attributes, the convert clock's filter among them, are registered in a fixed order.
  tAITimingParts& p = mParts;
  tTriggerFilterGroup& f = mConvertFilter;
  nQVQATA200::tAttributeBase* const order[] = {&p.startCount,
                                               &p.timingEngine,
                                               &p.syncStrategy,
                                               &p.acquisitionType,
                                               &p.samplesPerChannel,
                                               &p.sampleTimingType,
                                               &p.maximumSampleRate,
                                               &mConvertPolarity,
                                               &mConvertRate,
                                               &mConvertDivisor,
                                               &mConvertTimebaseSource,
                                               &mMaximumConvertRate,
                                               &mDelayUnits,
                                               &mDelay,
                                               &p.sampleOutputSignal,
                                               &p.deviceKindView,
                                               &p.lineValue,
                                               &p.signal,
                                               &p.time,
                                               &p.transferRequestSize,
                                               &p.lateCheckAfterReads,
                                               &p.lateAsWarning,
                                               &p.waitMode,
                                               &p.heldOnly,
                                               &p.onboardCapacity,
                                               &p.transferCapacity,
                                               &f.filterEnable1,
                                               &f.filterValue1,
                                               &f.filterText,
                                               &f.filterValue2,
                                               &f.filterEnable2};
  p.registerInOrder(mAttributeMap, order, kAIConversionLevelTimingExpertPath, status, &f.filterText);
  // The product's timing initializer and the update-rate committal strategy finish the set-up.
  p.finishInitialization(context, rate(), divisor(), status);
}

// ---- the figures of the product -----------------------------------------------------------

bool tAIConversionLevelTimingExpert::_converter(uint32_t channelCount, tConverter& k, tStatus2& status) {
  if (status.isFatal()) return false;
  const nQVTARNRLP100::tAICaps* ai = mProduct != nullptr ? mProduct->aiCaps : nullptr;
  const nQVTARNRLP100::tFrontEndADCRecord* adc = ai != nullptr ? ai->converter.frontEndADC : nullptr;
  const bool given = adc != nullptr && mTimebaseCaps != nullptr && adc->minimumDivisor.isGiven() &&
                     adc->minimumDivisor.value != 0 && adc->maximumDivisor.isGiven() &&
                     adc->extraTicksPerScan.isGiven() && ai->converter.singleChannelConvertTicks.isGiven() &&
                     ai->converter.singleChannelConvertTicks.value != 0 &&
                     ai->converter.multiChannelConvertTicks.isGiven() &&
                     ai->converter.multiChannelConvertTicks.value != 0 && ai->timing.delayDivisorMinimum.isGiven() &&
                     ai->timing.delayDivisorMaximum.isGiven() && ai->timing.convertDivisorMinimum.isGiven() &&
                     ai->timing.convertDivisorMaximum.isGiven() && ai->timing.evenSpacing.isGiven();
  if (!given) {
    // The product data does not give the converter's or the timing
    // record's words the verification needs.
    setStatus(status, kStatusInternalError, kAIConversionLevelTimingExpertPath, __LINE__);
    return false;
  }
  k.tb = mTimebaseCaps->masterTimebaseRate;
  k.n = channelCount > 1 ? channelCount : 1;
  const uint32_t ticks =
      channelCount <= 1 ? ai->converter.singleChannelConvertTicks.value : ai->converter.multiChannelConvertTicks.value;
  k.adcRate = k.tb / adc->minimumDivisor.value;
  k.convertMax = k.tb / ticks;
  k.extra = adc->extraTicksPerScan.value / k.tb;
  k.resolution = adc->resolutionBits;
  k.dMin = ai->timing.delayDivisorMinimum.value;
  k.dMax = ai->timing.delayDivisorMaximum.value;
  k.cMin = ai->timing.convertDivisorMinimum.value;
  k.cMax = ai->timing.convertDivisorMaximum.value;
  k.evenSpacing = ai->timing.evenSpacing.value != 0;
  k.adcDivisorsDiffer = adc->minimumDivisor.value != adc->maximumDivisor.value;
  return true;
}

// ---- verification ---------------------------------------------------------------------------

void tAIConversionLevelTimingExpert::verifyTiming(tAITimingVerification& verification, tStatus2& status) {
  if (status.isFatal()) return;
  // The transfer condition, the transfer mechanism and the digitizer are
  // not used by this expert.
  const tAITimingVerification::tInputs& in = verification.inputs;
  tAITimingVerification::tOutputs& out = verification.outputs;
  const uint32_t channelCount = in.channelCount;
  const uint32_t syncScanMode = in.syncScanMode;
  const double syncConvertPeriod = in.syncConvertPeriod;
  const double holdTimeA = in.holdTimeA;
  const double holdTimeB = in.holdTimeB;
  tAITimingParts& p = mParts;
  if (!p.strategy || !getSourceRoute() || !mConvertSourceRoute || !mConvertTimebaseRoute) {
    setStatus(status, kStatusNullObject, kAIConversionLevelTimingExpertPath, __LINE__);
    return;
  }
  _startFresh(status);
  // On-demand sample timing is software timing, which refuses hardware-timed single point.
  p.softwareTimed = p.sampleTimingType.getValue(status) == nValues::kSampleTimingOnDemand ? 1 : 0;
  if (p.softwareTimed != 0) verifySoftwareTimedSampleMode(status);
  if (status.isFatal()) return;
  // The start count handed out begins at zero; a timed task acquiring single points is flagged.
  out.startCount = 0;
  const bool singlePoint =
      p.softwareTimed == 0 && p.acquisitionType.getValue(status) == nValues::kAcquisitionHardwareTimedSinglePoint;
  out.singlePoint = singlePoint ? 1 : 0;
  // The line value, signal code and milliseconds code are handed out and given to the strategy.
  uint32_t line = 0;
  uint32_t signalCode = 0;
  p.lineAndSignal(line, signalCode, status);
  out.lineValue = line;
  out.signalCode = signalCode;
  const uint32_t milliseconds = p.millisecondsCode(status);
  p.strategy->setTimingParameters(in.buffered ? 1 : 0, p.softwareTimed, singlePoint ? 1 : 0, in.repeatCount, line,
                                  signalCode, milliseconds, 1, status);
  // The converter's figures for this channel count give the highest scan and convert rates.
  tConverter k;
  if (!_converter(channelCount, k, status)) return;
  const uint32_t n = k.n;
  double maximumRate = k.convertMax / n;
  double c0 = k.convertMax;
  f64k defaultDelay;
  f64k rateLimit;
  // Synchronous scanning.  Without it (no mode, or one channel without
  // hold times) the rest of the verification works as with mode 0.
  uint32_t mode = 0;
  if (syncScanMode != 0 && !(channelCount <= 1 && holdTimeA == 0.0 && holdTimeB == 0.0)) {
    mode = syncScanMode;
    mRun.convertPeriodFree = syncConvertPeriod == 0.0 ? 1 : 0;
    if (holdTimeB != 0.0) defaultDelay = f64k::of(holdTimeB);
    const double period = std::fmax(1.0 / k.convertMax, syncConvertPeriod);
    c0 = 1.0 / period;
    rateLimit = f64k::of(1.0 / (n * period));
    if (k.resolution >= 16 && n > 1 && syncConvertPeriod != 0.0) {
      maximumRate = 1.0 / ((period + 2e-5) * n);
    } else if (holdTimeA == 0.0 && holdTimeB == 0.0) {
      maximumRate = 1.0 / (n * period);
    } else {
      maximumRate = 1.0 / ((n - 1) * period + holdTimeB + holdTimeA);
    }
  }
  out.maximumRate = maximumRate;
  // Verify the reference clock, prepare the timebase, read its rate if exported, and export the sample clock.
  if (getRefClkSubExpert() != nullptr) getRefClkSubExpert()->verify(status);
  if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->prepare(status);
  f64k timebaseRate;
  if (mTimebaseCaps->exports20MHzTimebase != 0 && getTimebaseSubExpert() != nullptr) {
    getTimebaseSubExpert()->getRate(timebaseRate, status);
  }
  if (getExportRoute() != nullptr && getExportSignal() != nullptr) {
    getExportRoute()->compileExport(tTerminalName(*getExportSignal()), 0, status, nullptr);
  }
  if (status.isFatal()) return;
  // The rate to work with: from the divisor, from the rate attribute, or else the one the convert rate allows.
  f64k requested;
  if (p.softwareTimed == 0) {
    const bool onboard = getSourceRoute()->isSourceDefault(status) != 0;
    if (isSet(mDivisor) && onboard) {
      f64k current;
      if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->getRate(current, status);
      const uint32_t d = mDivisor.getValue(status);
      if (current.known && d != 0) requested = f64k::of(current.value / d);
    } else if (isSet(mRate) || onboard) {
      // The rate as set (or its default), never the last verification's.
      requested = f64k::of(mRate.getRequestedValue());
    }
  }
  if (!requested.known) {
    f64k delay = _getConvertDelay(defaultDelay, status);
    requested = f64k::of(_sampleRateFromConvertRate(k, delay, c0));
  }
  f64k& rate = out.rate;
  rate = requested;
  if (status.isFatal()) return;
  // The convert clock's timebase is chosen first, then the sample clock's on the cursors it hands on.
  const uint32_t* low = nullptr;
  const uint32_t* high = nullptr;
  _selectConvertClockTimebase(k, defaultDelay, c0, rate, mode, singlePoint, rateLimit, &low, &high, status);
  f64k sampleTimebaseRate;
  _selectSampleClockTimebase(rateLimit, &low, &high, sampleTimebaseRate, status);
  if (status.isFatal()) return;
  // The sample clock's timebase is verified, or a software-timed task routes the software clock.
  tTerminalAttribute* source = nullptr;
  const nQVTARNRLP100::tAITimingRecord& timing = mProduct->aiCaps->timing;
  if (p.softwareTimed == 0) {
    verifyTimebase(timing.sampleClockDivisorMinimum, timing.sampleClockDivisorMaximum, kwAISampleClock, status, &source,
                   &rate, &floorWithTolerance, 0);
  } else {
    compileClockRoutes(kwSoftware, kwAISampleClock, status, 0);
  }
  // Verify the convert clock, the rate limits, the triggers and counts; specify the filter lines.
  _verifyConvertClock(k, defaultDelay, c0, rate, mode, singlePoint, timebaseRate, sampleTimebaseRate, out.convertDelay,
                      out.convertRate, rateLimit, maximumRate, status);
  _verifySampleRateLimits(k, maximumRate, rateLimit, rate, mode, source, status);
  p.verifyTriggersAndSampleCounts(kRules, kReports, mProduct, in.analogTrigger, sampleTimebaseRate, rate, n, 0, nullptr,
                                  *this, source, &out.startCount, nullptr, &out.referenceTriggerKind, status);
  specifyTriggerFilterLines(status);
  if (status.isFatal()) return;
  // The highest sample and convert clock rates become their attributes' effective values.
  double maximumSampleClockRate = maximumRate;
  if (mode == 0 && sampleTimebaseRate.known) {
    const double s = sampleTimebaseRate.value;
    const double m = std::fmin(s / timing.sampleClockDivisorMinimum, maximumRate);
    const uint32_t d = ceilToUInt32Tolerant(s / m, kRateTolerance);
    if (d != 0) maximumSampleClockRate = s / d;
  }
  setEffectiveValue(p.maximumSampleRate, maximumSampleClockRate, status);
  setEffectiveValue(mMaximumConvertRate, c0, status);
  // Software timing refuses transferRequestSize set, since those counts need a buffer; else the count is handed out.
  if (p.softwareTimed != 0 && isSet(p.transferRequestSize)) {
    setStatus(status, kStatusCountsWithoutBuffer, kAIConversionLevelTimingExpertPath, kLineCountsWithoutBuffer);
    return;
  }
  out.transferRequestSize = p.transferRequestSize.getValue(status);
  // The timing engine follows whether the timebase is external.
  p.selectTimingEngine(isClockExternal(), status);
}

void tAIConversionLevelTimingExpert::_startFresh(tStatus2& status) {
  if (status.isFatal()) return;
  mParts.startFresh(status);
  tAITimingParts::takeBackReferenceSource(mAttributeMap, status);
  _takeApplicationClockValues(status);
  mRateKnown = 0;
  mClockIsExternal = 0;
  // The convert clock's values hold what the application set.
  setEffectiveValue(mConvertRate, mConvertRate.getRequestedValue(), status);
  setEffectiveValue(mConvertDivisor, mConvertDivisor.getRequestedValue(), status);
  setEffectiveValue(mConvertTimebaseSource, mConvertTimebaseSource.getRequestedValue(), status);
  setEffectiveValue(mDelay, mDelay.getRequestedValue(), status);
  setEffectiveValue(mMaximumConvertRate, mMaximumConvertRate.getRequestedValue(), status);
  // The convert clock's source holds the terminal as the application named
  // it, not as the last compile of its route qualified it.
  tTerminalAttribute& convertSource = mConvertSourceRoute->getSourceTerminal();
  if (!(convertSource.getEffectiveValue() == convertSource.getRequestedValue())) {
    setEffectiveTerminal(convertSource, convertSource.getRequestedValue(), status);
    mConvertSourceRoute->markSourceDirty();
  }
  // The sample clock's timebase source takes back the onboard clock the last
  // verification put there.
  if (mRun.sampleTimebaseReplaced != 0) {
    auto* source = nQVTARNR100::tokenCast<tTerminalAttribute>(
        mAttributeMap.getAttribute(nQVTARNR100::nAttributes::kTimebaseSource, status));
    if (source != nullptr && !isSet(*source)) setEffectiveTerminal(*source, source->getRequestedValue(), status);
  }
  mRun = {};
}

void tAIConversionLevelTimingExpert::verifySoftwareTimedSampleMode(tStatus2& status) {
  mParts.verifySoftwareTimedSampleMode(kReports, status);
}

void tAIConversionLevelTimingExpert::compileConvertClockRoute(tStatus2& status) {
  if (status.isFatal() || !mConvertSourceRoute) return;
  mConvertSourceRoute->compileInvertedInputRouteNoGroup(tTerminalName(kwAIConvertClock), status);
}

// ---- the timing controller's settings --------------------------------------------------------

void tAIConversionLevelTimingExpert::commitTimingControllerSettings(uint32_t, uint32_t force, uint32_t, uint32_t value,
                                                                    tStatus2& status) {
  if (status.isFatal()) return;
  if (!mParts.strategy) {
    setStatus(status, kStatusNullObject, kAIConversionLevelTimingExpertPath, __LINE__);
    return;
  }
  _commitTimingControllerSettings(*mParts.strategy, force, value, status);
}

// ---- control operations ----------------------------------------------------------------------

void tAIConversionLevelTimingExpert::addCommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (status.isFatal()) return;
  if (mConvertTimebaseRoute) mConvertTimebaseRoute->addCommitControlOperations(collector, status);
  if (mConvertSourceRoute) mConvertSourceRoute->addCommitControlOperations(collector, status);
  if (mHoldCompleteRoute) mHoldCompleteRoute->addCommitControlOperations(collector, status);
  if (mConvertExportRoute) mConvertExportRoute->addCommitControlOperations(collector, status);
  mParts.addRouteAndTriggerCommitOperations(collector, status);
  tTimingExpert::addCommitControlOperations(collector, status);
  mParts.addControllerCommitOperations(getFilterLineManager(), collector, status);
}

void tAIConversionLevelTimingExpert::addUncommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  mParts.addControllerUncommitOperations(getFilterLineManager(), collector, status);
  tTimingExpert::addUncommitControlOperations(collector, status);
  mParts.addRouteAndTriggerUncommitOperations(collector, status);
  if (status.isFatal()) return;
  if (mConvertExportRoute) mConvertExportRoute->addUncommitControlOperations(collector, status);
  if (mHoldCompleteRoute) mHoldCompleteRoute->addUncommitControlOperations(collector, status);
  if (mConvertSourceRoute) mConvertSourceRoute->addUncommitControlOperations(collector, status);
  if (mConvertTimebaseRoute) mConvertTimebaseRoute->addUncommitControlOperations(collector, status);
}

}  // namespace nQVTARNX100
