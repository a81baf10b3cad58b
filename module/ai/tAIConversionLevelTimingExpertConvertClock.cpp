// The convert clock's verification: its delay, its rate and the timebase and
// divisor it runs from, the sample-rate limits that follow from it, and the
// routes that export the convert clock and the sample clock.
#include "module/ai/tAIConversionLevelTimingExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cmath>

#include "module/ai/aiSourcePaths.h"
#include "module/ai/tAIConversionLevelTimingExpertParts.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/routes/tInputRouteExpert.h"
#include "module/expertbase/settings/unsetWords.h"
#include "module/expertbase/timing/tTimebaseSubExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

using namespace nAIConversionLevelTiming;

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusRateAboveLimit;
using nQVTARNR100::kStatusRateAboveLimitWarning;
using nQVTARNR100::kStatusTickRateUnknown;
using nQVTARNR100::kStatusTimebaseRateUnknown;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTRAX100::tStatus2;

constexpr int32_t kStatusAboveConverterWarning = kStatusRateAboveLimitWarning;
constexpr int32_t kStatusRateAboveMaximumWarning = 200011;
constexpr int32_t kStatusAboveConvertClockWarning = kStatusRateAboveMaximumWarning;
constexpr int32_t kStatusScanTooFast = -200081;
constexpr int32_t kStatusPulseRateUnknown = -201096;
constexpr int32_t kStatusDelayBelowMinimum = -200336;
constexpr int32_t kStatusDelayAboveMaximum = -200337;
constexpr int32_t kStatusConvertRateTooHigh = -200335;
constexpr int32_t kStatusConvertRateCoerced = 200018;
constexpr int32_t kStatusDelayWithExternalClock = -200435;
constexpr uint32_t kTrackAndHold = 3;
constexpr uint32_t kSynchronousScanning = 1;

// Reported lines.
constexpr uint32_t kLinePulseRateUnknown = 1935;
constexpr uint32_t kMasterTimebaseRateID = 0x1495;

// a lies above b by at least tolerance (NaN never does).
bool above(double a, double b, double tolerance = kRateTolerance) { return tTolerantValue{a, tolerance}.isGreater(b); }
bool below(double a, double b, double tolerance = kRateTolerance) { return tTolerantValue{a, tolerance}.isLess(b); }

// The descriptions of this verification name attributes as conflicting
// pairs {property identifier, value} between report items of their own.
using tPairsDescription = tConflictingAttributesStatusDescription;

void addU32Item(tPairsDescription& description, int32_t key, uint32_t value) {
  description.addReportItem(key, nQVTRAX100::tIntrinsicTypeReportable<uint32_t>(value, description.itemStatus),
                            description.itemStatus);
}
void addF64Item(tPairsDescription& description, int32_t key, double value) {
  description.addReportItem(key, nQVTRAX100::tIntrinsicTypeReportable<double>(value, description.itemStatus),
                            description.itemStatus);
}
void addHeader(tPairsDescription& description, int32_t key) { addU32Item(description, key, 0); }

}  // namespace

// ---- the convert clock ----------------------------------------------------------------------

f64k tAIConversionLevelTimingExpert::_getConvertDelay(const f64k& defaultDelay, tStatus2& status) {
  if (!isSet(mDelay)) return defaultDelay;
  // The delay as the application set it: the current value holds what the
  // last verification rounded it to.
  if (mDelayUnits.getValue(status) == nValues::kDelayInSeconds) return f64k::of(mDelay.getRequestedValue());
  return f64k{};
}

double tAIConversionLevelTimingExpert::_sampleRateFromConvertRate(const tConverter& k, f64k& delay,
                                                                  double convertRate) {
  const double period = 1.0 / convertRate;
  if (!delay.known) delay = f64k::of(k.dMin / k.tb);
  if (above(delay.value, period)) return 1.0 / (k.n * period + delay.value);
  return 1.0 / (k.n * period);
}

f64k tAIConversionLevelTimingExpert::_computeAutoConvertRate(const tConverter& k, const f64k& requested, double c0,
                                                             f64k delay, uint32_t mode, bool spread) {
  double p = 1.0 / c0;
  const uint32_t n = k.n;
  if (mode == kTrackAndHold) {
    if (n <= 1) return f64k{};
    if (mRun.convertPeriodFree == 0) p += k.resolution >= 16 ? 2e-5 : 1e-5;
    return f64k::of(requested.known ? std::fmax(requested.value * n, 1.0 / p) : 1.0 / p);
  }
  if (!delay.known) delay = f64k::of(k.dMin / k.tb);
  const double q = k.resolution >= 16 && mode == kSynchronousScanning && n >= 2 ? p + 2e-5 : p + 1e-5;
  if (!requested.known) return f64k::of(1.0 / q);
  const double period = 1.0 / requested.value;
  const double w = period / n;
  if (k.evenSpacing) return f64k::of(1.0 / (spread ? w / 2 : w));
  double x = std::fmin(spread ? w / 2 : w, q);
  delay.value += k.extra;
  if (n > 1 && above((n - 1) * x + delay.value, period, 1e-12)) {
    x = (period - delay.value) / (n - 1);
    if (spread) x /= 2;
  }
  x = std::fmax(k.cMin / k.tb, x);
  if (mode != 0) x = std::fmax(p, x);
  return f64k::of(1.0 / x);
}

void tAIConversionLevelTimingExpert::_selectConvertClockTimebase(const tConverter& k, const f64k& defaultDelay,
                                                                 double c0, const f64k& requested, uint32_t mode,
                                                                 bool singlePoint, f64k& rateLimit,
                                                                 const uint32_t** lowCursor,
                                                                 const uint32_t** highCursor, tStatus2& status) {
  if (status.isFatal()) return;
  f64k convertRate;
  f64k delayRate;
  double ctb0 = 0.0;
  if (mConvertSourceRoute->isSourceDefault(status) != 0) {
    // The delay and the convert rate asked for; an unset rate is computed unless a divisor is set.
    const f64k delay = _getConvertDelay(defaultDelay, status);
    const f64k delayRateAsked = delay.known ? f64k::of(1.0 / delay.value) : f64k{};
    f64k asked;
    if (!isSet(mConvertDivisor)) {
      asked = isSet(mConvertRate) ? f64k::of(mConvertRate.getRequestedValue())
                                  : _computeAutoConvertRate(k, requested, c0, delay, mode, singlePoint);
    }
    // The divisors are chosen on cursors of their own: only the sample clock
    // timebase hands them on.
    const uint32_t* low = nullptr;
    const uint32_t* high = nullptr;
    selectDivisorForRate(asked, k.cMin, k.cMax, status, &low, &high);
    selectDivisorForRate(delayRateAsked, k.dMin, k.dMax, status, &low, &high);
    if (status.isFatal() || low == nullptr) {
      if (status.isNotFatal()) setStatus(status, kStatusInternalError, kAIConversionLevelTimingExpertPath, __LINE__);
      return;
    }
    // An unset convert timebase source: the sample clock's, or at a divisor of 1 the master's or a fixed one.
    if (!isSet(mConvertTimebaseSource)) {
      int32_t chosen = nValues::kTimebaseSampleClock;
      if (*low == 1) {
        const tTolerantValue master{k.tb, kRateTolerance};
        chosen = mTimebaseCaps->exports20MHzTimebase != 0 ? nValues::kTimebaseMaster
                 : nTolerantValue::equals(2e7, master)    ? nValues::kTimebase20MHz
                 : nTolerantValue::equals(8e7, master)    ? nValues::kTimebase80MHz
                 : nTolerantValue::equals(1e8, master)    ? nValues::kTimebase100MHz
                                                          : nValues::kTimebaseMaster;
      }
      setEffectiveValue(mConvertTimebaseSource, chosen, status);
      mRun.convertOnSampleTimebase = chosen == nValues::kTimebaseSampleClock ? 1 : 0;
    }
    // The chosen source is routed to the convert clock timebase; the sample clock's hands the cursors on.
    const int32_t source = mConvertTimebaseSource.getValue(status);
    const nQVSTL100::tWString* from = source == nValues::kTimebaseMaster        ? &kwMasterTimebase
                                      : source == nValues::kTimebaseSampleClock ? &kwAISampleClockTimebase
                                      : source == nValues::kTimebase20MHz       ? &kw20MHzTimebase
                                      : source == nValues::kTimebase80MHz       ? &kw80MHzTimebase
                                      : source == nValues::kTimebase100MHz      ? &kw100MHzTimebase
                                                                                : nullptr;
    if (from == nullptr) {
      setStatus(status, kStatusInternalError, kAIConversionLevelTimingExpertPath, __LINE__);
      return;
    }
    mConvertTimebaseRoute->compileRouteNoGroup(tTerminalName(*from), tTerminalName(kwAIConvertClockTimebase), 0,
                                               status);
    if (source == nValues::kTimebaseSampleClock) {
      if (lowCursor != nullptr) *lowCursor = low;
      if (highCursor != nullptr) *highCursor = high;
    }
    // The convert timebase's rate, then the convert rate and the delay rate it gives.
    ctb0 = k.tb / *low;
    if (!asked.known) {
      if (isSet(mConvertDivisor) && mConvertDivisor.getValue(status) != 0) {
        convertRate = f64k::of(ctb0 / mConvertDivisor.getValue(status));
      }
    } else if (isSet(mConvertRate)) {
      convertRate = asked;
    }
    if (delay.known) {
      delayRate = delayRateAsked;
    } else if (isSet(mDelay)) {
      const int32_t units = mDelayUnits.getValue(status);
      if (units == nValues::kDelayInTicks) {
        delayRate = f64k::of(ctb0 / mDelay.getRequestedValue());
      } else if (units == nValues::kDelayInSeconds) {
        delayRate = f64k::of(1.0 / mDelay.getRequestedValue());
      } else {
        setStatus(status, kStatusInternalError, kAIConversionLevelTimingExpertPath, __LINE__);
        return;
      }
    } else {
      delayRate = f64k::of(ctb0 / k.dMin);
    }
  } else {
    // An external convert clock runs its timebase from the master or the first named timebase.
    ctb0 = k.tb / (mDivisorsBegin != nullptr && *mDivisorsBegin != 0 ? *mDivisorsBegin : 1);
    const char16_t* first = mTimebaseCaps->timebaseNames != nullptr ? mTimebaseCaps->timebaseNames[0] : nullptr;
    const tTerminalName from(mTimebaseCaps->exports20MHzTimebase != 0 || first == nullptr
                                 ? tTerminalName(kwMasterTimebase)
                                 : tTerminalName(first));
    mConvertTimebaseRoute->compileRouteNoGroup(from, tTerminalName(kwAIConvertClockTimebase), 0, status);
    delayRate = f64k::of(ctb0 / k.dMin);
  }
  if (status.isFatal()) return;
  // The shortest scan bounds the rate limit.
  const double between = convertRate.known ? 1.0 / convertRate.value : k.extra;
  const double scan = (k.n - 1) * between + 1.0 / delayRate.value + k.extra;
  rateLimit = f64k::of(rateLimit.known ? std::fmin(1.0 / scan, rateLimit.value) : 1.0 / scan);
}

void tAIConversionLevelTimingExpert::_selectSampleClockTimebase(const f64k& rateLimit, const uint32_t** lowCursor,
                                                                const uint32_t** highCursor, f64k& timebaseRate,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  tAITimingParts& p = mParts;
  // The rate to meet without a set divisor: the set rate, or the default lowered to the rate limit.
  f64k toMeet;
  if (!isSet(mDivisor)) {
    if (!isSet(mRate)) {
      const double limit = rateLimit.getValue(status);
      if (status.isFatal()) return;
      // The default rate, not what the last verification lowered it to.
      const double current = mRate.getRequestedValue();
      const double lowered = std::fmin(limit, current);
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
  const uint32_t timebaseInUse = mConvertTimebaseSource.getValue(status) == nValues::kTimebaseSampleClock ? 1 : 0;
  _followConvertTimebase(status);
  verifySampleTimebase(divisorAtCursor, kwAISampleClockTimebase, status, &timebaseRate, timebaseInUse, 0);
}

void tAIConversionLevelTimingExpert::_followConvertTimebase(tStatus2& status) {
  if (status.isFatal()) return;
  auto* source = nQVTARNR100::tokenCast<tTerminalAttribute>(
      mAttributeMap.getAttribute(nQVTARNR100::nAttributes::kTimebaseSource, status));
  if (status.isFatal()) return;
  if (source == nullptr || isSet(*source) || mRun.convertOnSampleTimebase == 0) return;
  // The onboard clock makes the timebase's verification take the divisor
  // handed to it, and name the timebase of that divisor.
  setEffectiveTerminal(*source, tTerminalName(kOnboardClockName), status);
  mRun.sampleTimebaseReplaced = 1;
}

void tAIConversionLevelTimingExpert::_reportTimebaseRateUnknown(tStatus2& status, int32_t code, uint32_t line) {
  if (status.isFatal()) return;
  tConflictingAttributesStatusDescription description;
  const int32_t source = mConvertTimebaseSource.getEffectiveValue();
  description.addConflictingEnumAttribute(mConvertTimebaseSource.id(), source);
  description.addConflictingF64Attribute(
      source == nValues::kTimebaseMaster ? kMasterTimebaseRateID : nQVTARNR100::nAttributes::kTimebaseRate,
      std::nan(""));
  if (code == kStatusTickRateUnknown) {
    description.addConflictingEnumAttribute(mDelayUnits.id(), mDelayUnits.getEffectiveValue());
  }
  if (code < 0 || status.isSuccess()) setStatus(status, code, kAIConversionLevelTimingExpertPath, line, &description);
}

uint32_t tAIConversionLevelTimingExpert::_divisorFor(double ctb, double rate, uint32_t cMin, uint32_t cMax,
                                                     bool& belowMinimum, bool& aboveMaximum) {
  // Compared in double first: a rate near zero gives a quotient beyond 32
  // bits or +inf, NaN fails every comparison and counts as too high a rate.
  const double quotient = std::floor(ctb / rate + kRateTolerance);
  belowMinimum = !(quotient >= cMin);
  aboveMaximum = !belowMinimum && quotient > cMax;
  if (belowMinimum) return cMin;
  if (aboveMaximum) return cMax;
  return static_cast<uint32_t>(quotient);
}

void tAIConversionLevelTimingExpert::_verifyConvertClock(const tConverter& k, const f64k& defaultDelay, double c0,
                                                         const f64k& requestedRate, uint32_t mode, bool singlePoint,
                                                         const f64k& timebaseRate, const f64k& sampleTimebaseRate,
                                                         f64k& convertDelayOut, f64k& convertRateOut, f64k& rateLimit,
                                                         double maximumRate, tStatus2& status) {
  if (status.isFatal()) return;
  tAITimingParts& p = mParts;
  nQVTARNR100::tInputTimingRecord& settings = p.strategy->settings().record;
  const uint32_t n = k.n;
  // A software-timed task asks for no rate.
  const f64k requested = p.softwareTimed != 0 ? f64k{} : requestedRate;
  // The rate of the timebase the convert clock runs on.
  const int32_t source = mConvertTimebaseSource.getValue(status);
  const f64k ctb = source == nValues::kTimebaseMaster   ? timebaseRate
                   : source == nValues::kTimebase20MHz  ? f64k::of(2e7)
                   : source == nValues::kTimebase80MHz  ? f64k::of(8e7)
                   : source == nValues::kTimebase100MHz ? f64k::of(1e8)
                                                        : sampleTimebaseRate;
  f64k convertRate;
  convertDelayOut = f64k{};
  if (mConvertSourceRoute->isSourceDefault(status) != 0) {
    const int32_t units = mDelayUnits.getValue(status);
    // An unset delay takes its default, in the delay's units; a set one is
    // taken as set, never as the last verification's ticks.
    double delay = isSet(mDelay) ? mDelay.getRequestedValue() : mDelay.getDefaultValue();
    if (!isSet(mDelay)) {
      if (!defaultDelay.known && units == nValues::kDelayInSeconds) {
        if (ctb.known) delay = delay / ctb.value;
      } else if (defaultDelay.known) {
        delay = defaultDelay.value;
        if (units == nValues::kDelayInTicks && ctb.known) delay *= ctb.value;
      }
      setEffectiveValue(mDelay, delay, status);
    }
    // The delay in ticks; in seconds it is first truncated to whole
    // nanoseconds, with a tolerance so that 31 ns stays 31 ns.
    uint32_t ticks = 0;
    if (units == nValues::kDelayInTicks) {
      ticks = floorWithTolerance(delay);
    } else if (units == nValues::kDelayInSeconds) {
      if (!ctb.known) {
        _reportTimebaseRateUnknown(status, kStatusTickRateUnknown, __LINE__);
        return;
      }
      const double wholeNanoseconds = std::floor(delay / 1e-9 + 1e-6) * 1e-9;
      ticks = ceilToUInt32Tolerant(wholeNanoseconds * ctb.value, 1e-9);
    } else {
      setStatus(status, kStatusInternalError, kAIConversionLevelTimingExpertPath, __LINE__);
      return;
    }
    // A delay outside the divisors' bounds is clamped, or refused when the delay was set.
    const auto inUnits = [&](uint32_t t) {
      return units == nValues::kDelayInSeconds ? (ctb.known ? t / ctb.value : std::nan("")) : static_cast<double>(t);
    };
    if (ticks < k.dMin || ticks > k.dMax) {
      const bool low = ticks < k.dMin;
      ticks = low ? k.dMin : k.dMax;
      if (isSet(mDelay)) {
        tPairsDescription description;
        description.addConflictingF64Attribute(mDelay.id(), mDelay.getRequestedValue());
        addF64Item(description, low ? nReportItems::kMinimum : nReportItems::kMaximum, inUnits(ticks));
        setStatus(status, low ? kStatusDelayBelowMinimum : kStatusDelayAboveMaximum, kAIConversionLevelTimingExpertPath,
                  __LINE__, &description);
        return;
      }
    }
    // The effective delay is the ticks in the delay's units.
    setEffectiveValue(mDelay, inUnits(ticks), status);
    // The convert divisor: the set one, or one for the set or computed convert rate.
    uint32_t divisor = 0;
    if (isSet(mConvertDivisor)) {
      divisor = mConvertDivisor.getValue(status);
    } else {
      if (!ctb.known) {
        _reportTimebaseRateUnknown(status, kStatusTimebaseRateUnknown, __LINE__);
        return;
      }
      bool belowMinimum = false;
      bool aboveMaximum = false;
      if (isSet(mConvertRate)) {
        divisor = _divisorFor(ctb.value, mConvertRate.getRequestedValue(), k.cMin, k.cMax, belowMinimum, aboveMaximum);
      } else {
        double c = c0;
        const f64k delaySeconds = f64k::of(ticks / ctb.value);
        if (!requested.known) {
          const f64k r = _computeAutoConvertRate(k, f64k{}, c0, delaySeconds, mode, singlePoint);
          if (r.known) c = std::fmin(r.value, c0);
        } else {
          const bool spread = singlePoint && above(1.0 / requested.value, delaySeconds.value + n / c0);
          const f64k r = _computeAutoConvertRate(k, requested, c0, delaySeconds, mode, spread);
          c = !r.known || (spread && r.value > c0) ? c0 : r.value;
        }
        divisor = _divisorFor(ctb.value, c, k.cMin, k.cMax, belowMinimum, aboveMaximum);
      }
      if (belowMinimum && isSet(mConvertRate)) {
        tPairsDescription description;
        description.addConflictingF64Attribute(mConvertRate.id(), mConvertRate.getRequestedValue());
        addF64Item(description, nReportItems::kMaximum, ctb.value / k.cMin);
        setStatus(status, kStatusConvertRateTooHigh, kAIConversionLevelTimingExpertPath, __LINE__, &description);
        return;
      }
      if (aboveMaximum && isSet(mConvertRate) && status.isSuccess()) {
        setStatus(status, kStatusConvertRateCoerced, kAIConversionLevelTimingExpertPath, __LINE__);
      }
      setEffectiveValue(mConvertDivisor, divisor, status);
    }
    // The convert rate and delay follow; the settings take the divisor, the ticks and a pulse signal's period.
    if (ctb.known && divisor != 0) {
      convertRate = f64k::of(ctb.value / divisor);
      convertDelayOut = f64k::of(ticks / ctb.value);
    }
    settings.convertDivisor = divisor;
    settings.convertDelayTicks = ticks;
    uint32_t pulse = 0;
    if (n >= 2 && p.lineValue.getValue(status) != kNoLineValue && p.signal.getValue(status) == nValues::kSignalPulse) {
      if (!convertRate.known) {
        _reportTimebaseRateUnknown(status, kStatusPulseRateUnknown, kLinePulseRateUnknown);
        return;
      }
      pulse = floorToUInt32Tolerant(1e6 / convertRate.value, 0.0);
    }
    settings.pulsePeriod = pulse;
  } else {
    // An external convert clock takes no delay and runs on no divisor: the
    // settings hold neither, and the values the internal clock settles on
    // keep what the application set, as _startFresh left them.
    if (isSet(mConvertRate)) convertRate = f64k::of(mConvertRate.getRequestedValue());
    if (isSet(mDelay) || isSet(mDelayUnits)) {
      // The terminal as the application named it: an earlier compile of
      // the route left it qualified as the current value.
      tConflictingAttributesStatusDescription description;
      description.addConflictingWStringAttribute(kConvertSourceID,
                                                 mConvertSourceRoute->getSourceTerminal().getRequestedValue());
      if (isSet(mDelay)) description.addConflictingF64Attribute(mDelay.id(), mDelay.getEffectiveValue());
      if (isSet(mDelayUnits)) {
        description.addConflictingEnumAttribute(mDelayUnits.id(), mDelayUnits.getEffectiveValue());
      }
      setStatus(status, kStatusDelayWithExternalClock, kAIConversionLevelTimingExpertPath, __LINE__, &description);
      return;
    }
  }
  if (status.isFatal()) return;
  // The convert rate is held against the converter and becomes the effective value.
  if (!convertRate.known) {
    setEffectiveValue(mConvertRate, 0.0, status);
  } else {
    const double c = convertRate.value;
    const double remaining = requested.known ? 1.0 / requested.value - (n - 1) / c : 1.0 / c0;
    if (k.adcDivisorsDiffer && status.isSuccess()) {
      if (above(c, k.adcRate) || below(remaining, 1.0 / k.adcRate)) {
        setStatus(status, kStatusAboveConverterWarning, kAIConversionLevelTimingExpertPath, __LINE__);
      } else if (above(c, c0) || below(remaining, 1.0 / c0)) {
        setStatus(status, kStatusAboveConvertClockWarning, kAIConversionLevelTimingExpertPath, __LINE__);
      }
    }
    const nQVTARNRLP100::tFrontEndCaps* frontEnd = mProduct->aiCaps->converter.frontEnd;
    if (frontEnd != nullptr && frontEnd->cutOffTable != nullptr && frontEnd->cutOffCount != 1) {
      setStatus(status, kStatusInternalError, kAIConversionLevelTimingExpertPath, __LINE__);
      return;
    }
    setEffectiveValue(mConvertRate, c, status);
  }
  // The convert rate is handed out; a set one bounds the synchronous scan's rate limit.
  convertRateOut = convertRate;
  if (mode != 0 && convertRate.known && (isSet(mConvertDivisor) || isSet(mConvertRate))) {
    rateLimit = f64k::of(convertRate.value / n);
  }
  // The scan is held against the requested sample rate.
  if (requested.known && convertRate.known) {
    const double scan = (n - 1) / convertRate.value + (convertDelayOut.known ? convertDelayOut.value : 0.0) + k.extra;
    double a = 1.0 / scan;
    if (sampleTimebaseRate.known) {
      const uint32_t q = ceilToUInt32Tolerant(sampleTimebaseRate.value / a, kRateTolerance);
      if (q != 0) a = sampleTimebaseRate.value / q;
    }
    a = std::floor(a / 1e-9) * 1e-9;
    const bool check = mode == 0 || (rateLimit.known && below(a, rateLimit.value));
    if (check) {
      const nQVTARNRLP100::tAITimingRecord& timing = mProduct->aiCaps->timing;
      const double r = requested.value;
      if (k.dMin == k.dMax && timing.startDelayDivisorMaximum == 0 && r > maximumRate) {
        tPairsDescription description;
        addU32Item(description, nReportItems::kCount, n);
        addF64Item(description, nReportItems::kRate, r);
        addF64Item(description, nReportItems::kLimit, maximumRate);
        setStatus(status, kStatusScanTooFast, kAIConversionLevelTimingExpertPath, __LINE__, &description);
        return;
      }
      if (below(a, r)) {
        tPairsDescription description;
        addU32Item(description, nReportItems::kCount, n);
        addF64Item(description, nReportItems::kRate, mRate.getRequestedValue());
        addF64Item(description, nReportItems::kLimit, a);
        description.addConflictingEnumAttribute(mDelayUnits.id(), mDelayUnits.getRequestedValue());
        description.addConflictingF64Attribute(mDelay.id(), mDelay.getRequestedValue());
        addHeader(description, nReportItems::kConverterRateHeader);
        addF64Item(description, nReportItems::kLimit, k.adcRate / n);
        addHeader(description, nReportItems::kScanRateHeader);
        addF64Item(description, nReportItems::kLimit, maximumRate);
        setStatus(status, kStatusScanTooFast, kAIConversionLevelTimingExpertPath, __LINE__, &description);
        return;
      }
    }
  }
  // The convert clock's source route, its export and the hold-complete export are compiled.
  compileConvertClockRoute(status);
  if (mConvertExportRoute) mConvertExportRoute->compileExport(tTerminalName(kwAIConvertClock), 0, status, nullptr);
  if (mHoldCompleteRoute) mHoldCompleteRoute->compileInvertedExport(tTerminalName(kwAIHoldCompleteEvent), status);
}

void tAIConversionLevelTimingExpert::_verifySampleRateLimits(const tConverter& k, double maximumRate,
                                                             const f64k& rateLimit, const f64k& requested,
                                                             uint32_t mode, tTerminalAttribute* source,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  tAITimingParts& p = mParts;
  if (p.softwareTimed == 0) {
    // The requested rate against the rate limit and the highest rate: refused or warned.
    if (requested.known) {
      if (!rateLimit.known || above(requested.value, rateLimit.value)) {
        if (mode != 0) {
          tPairsDescription description;
          description.addConflictingF64Attribute(nQVTARNR100::nAttributes::kSampleClockRate, mRate.getRequestedValue());
          addF64Item(description, nReportItems::kMaximum, rateLimit.known ? rateLimit.value : std::nan(""));
          setStatus(status, kStatusRateAboveLimit, kAIConversionLevelTimingExpertPath, __LINE__, &description);
          return;
        }
        if (status.isSuccess())
          setStatus(status, kStatusRateAboveLimitWarning, kAIConversionLevelTimingExpertPath, __LINE__);
      } else if (above(requested.value, maximumRate)) {
        if (status.isSuccess()) {
          setStatus(status, kStatusRateAboveMaximumWarning, kAIConversionLevelTimingExpertPath, __LINE__);
        }
        if (mProduct->studentDeviceBlock != nullptr) {
          setStatus(status, kStatusScanTooFast, kAIConversionLevelTimingExpertPath, __LINE__);
          return;
        }
      }
    }
    // The update-rate committal gets the bounds of a rate changed while the task runs.
    const nQVTARNRLP100::tAICaps* ai = mProduct->aiCaps;
    if (ai->updateRateCommittal.isGiven() && ai->updateRateCommittal.value != 0 && isClockExternal() == 0) {
      const nQVTARNRLP100::tFrontEndADCRecord* adc = ai->converter.frontEndADC;
      f64k current;
      if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->getRate(current, status);
      uint32_t bound = adc->minimumDivisor.value;
      if (current.known) {
        const double quotient = std::trunc(current.value / maximumRate);
        if (!(quotient >= -2147483648.0 && quotient <= 4294967295.0)) {
          setStatus(status, kStatusInternalError, kAIConversionLevelTimingExpertPath, __LINE__);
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
  (void)k;
  if (status.isFatal()) return;
  // The sample-stop route follows the sample end, and the sample output signal is exported.
  if (p.sampleStopRoute) {
    p.sampleStopRoute->compileRouteNoGroup(tTerminalName(kwAISampleEnd), tTerminalName(kwAISampleStop), 0, status);
  }
  const int32_t action = p.sampleOutputSignal.getValue(status);
  if (status.isFatal()) return;
  const nQVSTL100::tWString* signal = action == nValues::kExportScanInProgress ? &kwAIScanInProgress
                                      : action == nValues::kExportSampleStart  ? &kwAISampleStart
                                                                               : nullptr;
  if (signal == nullptr) {
    setStatus(status, kStatusInternalError, kAIConversionLevelTimingExpertPath, __LINE__);
    return;
  }
  if (p.sampleOutputRoute) {
    p.sampleOutputRoute->compileExport(tTerminalName(*signal), 0, status,
                                       source != nullptr ? &source->getEffectiveValue() : nullptr);
  }
}

}  // namespace nQVTARNX100
