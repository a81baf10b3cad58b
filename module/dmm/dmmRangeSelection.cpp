/*
 * Turns a requested span into one interval of a product's range table. The usage rows supply the
 * unit code the caller puts into the request; selectDMMRange then gathers the matching intervals,
 * picks the one the span fills most, and reorders the same candidates widest first. That second
 * order serves both the narrowing of the caller's limits and the list of ends in a refusal.
 * Nothing is kept between calls.
 */
#include "module/dmm/dmmRangeSelection.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cfloat>
#include <cmath>

#include "module/dmm/dmmSourcePaths.h"
#include "module/dmm/tLumo_DMMUserCalData.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNRLP100::tInterval;
using nQVTARNRLP100::tPhysicalValue;
namespace nValues = nQVTARNR100::nValues;

constexpr const char* kPath = nQVTARNR100::kDMMChannelExpertPath;

// Report lines.
constexpr uint32_t kLineCandidates = 566;
constexpr uint32_t kLineNoCandidate = 577;
constexpr uint32_t kLineHighTooHigh = 671;
constexpr uint32_t kLineLowTooLow = 690;

// An RMS value cannot be negative, so those two rows start at 0.0; -DBL_MAX in the others leaves
// the low end to the widest eligible range. The lookup returns the first row that matches.
constexpr tDMMUsage kUsages[] = {
    {nValues::kUsageVoltageNoExcitationFilter, 1, tDMMScaleSource::unity, -DBL_MAX},
    {nValues::kVoltage, 1, tDMMScaleSource::unity, -DBL_MAX},
    {nValues::kCurrent, 2, tDMMScaleSource::peerAttribute, -DBL_MAX},
    {nValues::kUsageVoltageACRMS, 3, tDMMScaleSource::unity, 0.0},
    {nValues::kUsageCurrentACRMS, 4, tDMMScaleSource::peerAttribute, 0.0},
    {nValues::kUsageResistance, 5, tDMMScaleSource::excitation, -DBL_MAX},
    {nValues::kUsageTemperatureRTD, 5, tDMMScaleSource::excitation, -DBL_MAX},
    {nValues::kUsageTemperatureThermistor, 5, tDMMScaleSource::excitation, -DBL_MAX},
};

// The table holds 21 entries; room for more than any table of the family.
constexpr uint32_t kMaxCandidates = 64;

// Errors are dropped here because this only ranks candidates; selectDMMRange evaluates the winner
// once more with the caller's status, so a failure there is still reported.
double spanFraction(double low, double high, uint32_t unitCode, const tInterval& interval) {
  nQVTRAX100::tStatus2 ignored;
  return tInterval::getSpanFraction(low, high, unitCode, interval, ignored);
}

// The equality test lets two equal infinities match, whose difference would be NaN. A NaN matches
// nothing.
bool near(double a, double b) { return a == b || std::fabs(a - b) < 1e-9; }

}  // namespace

const tDMMUsage* findDMMUsage(int32_t usageType) noexcept {
  for (const tDMMUsage& u : kUsages) {
    if (u.usageType == usageType) return &u;
  }
  return nullptr;
}

uint32_t isDMMExcitationInUse(int32_t source, uint32_t excitationOff, uint32_t valueState, double value) noexcept {
  return source != nValues::kNone && excitationOff == 0 && valueState != 0 && !near(value, 0.0) ? 1u : 0u;
}

tF64kRange selectDMMRange(const nQVTARNRLP100::tDMMRangeTable& table, const tDMMRangeRequest& request,
                          tF64kRange& limits, const tInterval*& selected, nQVTRAX100::tStatus2& status) {
  tF64kRange result;
  if (status.isFatal()) return result;
  const double low = request.requested.minimum.getValue(status);
  const double high = request.requested.maximum.getValue(status);
  if (status.isFatal()) return result;

  const tInterval* candidates[kMaxCandidates];
  uint32_t count = 0;
  for (const nQVTARNRLP100::tDMMRangeEntry* e = table.ranges; e != nullptr && e->range != nullptr; ++e) {
    if (e->range->low.unitCode != request.unitCode) continue;
    // An entry must carry an excitation exactly when one is in use, but only for kVoltage. The
    // other usage type with unit code 1 takes entries of both kinds.
    if (request.usageType == nValues::kVoltage && (e->excitation != nullptr) != (request.excitationInUse != 0))
      continue;
    if (count == kMaxCandidates) {
      setStatus(status, nQVTARNR100::kStatusMemoryFull, kPath, kLineCandidates);
      return result;
    }
    candidates[count++] = e->range;
  }
  if (count == 0) {
    setStatus(status, nQVTARNR100::kStatusInternalError, kPath, kLineNoCandidate);
    return result;
  }

  const tInterval* best = candidates[0];
  double bestFraction = spanFraction(low, high, request.unitCode, *best);
  for (uint32_t i = 1; i < count; ++i) {
    const double f = spanFraction(low, high, request.unitCode, *candidates[i]);
    if (f > bestFraction) {
      best = candidates[i];
      bestFraction = f;
    }
  }
  const double fraction = tInterval::getSpanFraction(low, high, request.unitCode, *best, status);
  if (status.isFatal()) return result;
  // A winner with a fraction of practically zero serves nothing: the result keeps no values and
  // selected points at the shared zero interval, which the test further down recognizes by
  // address. Returns before this point leave selected untouched.
  if (std::fabs(fraction) > DBL_EPSILON) {
    selected = best;
    result = {f64k::of(tPhysicalValue::toDouble(best->low)), f64k::of(tPhysicalValue::toDouble(best->high))};
  } else {
    selected = &nQVTARNR100::kDMMZeroInterval;
  }

  // Widest first: the span [0, DBL_EPSILON] fills a wider range less.
  for (uint32_t i = 1; i < count; ++i) {
    // An insertion sort in place, by ascending fraction. The chosen interval is held by its own
    // pointer, so moving the candidates does not affect it.
    const tInterval* c = candidates[i];
    const double key = spanFraction(0.0, DBL_EPSILON, request.unitCode, *c);
    uint32_t j = i;
    while (j > 0 && spanFraction(0.0, DBL_EPSILON, request.unitCode, *candidates[j - 1]) > key) {
      candidates[j] = candidates[j - 1];
      --j;
    }
    candidates[j] = c;
  }
  const tInterval& widest = *candidates[0];
  const double widestLow = tPhysicalValue::toDouble(widest.low);
  const double widestHigh = tPhysicalValue::toDouble(widest.high);
  // With a widest range of -300 to 300, open limits of -DBL_MAX to DBL_MAX become -300 to 300,
  // while a lower limit of 0.0 stays 0.0.
  limits.maximum = f64k::of(std::fmin(limits.maximum.getValue(status), widestHigh));
  limits.minimum = f64k::of(std::fmax(limits.minimum.getValue(status), widestLow));

  // An unserved span is refused only for an end the application set beyond the widest range. At
  // most one end is reported, the high one first; otherwise the caller goes on with the zero
  // interval.
  if (selected == &nQVTARNR100::kDMMZeroInterval && status.isNotFatal()) {
    const bool highTooHigh = request.highSetByApplication != 0 && high > widestHigh;
    const bool lowTooLow = !highTooHigh && request.lowSetByApplication != 0 && widestLow > low;
    if (highTooHigh || lowTooLow) {
      nQVTRAX100::tStatus2 built;
      nQVSTL100::tVector<double> ends;
      for (uint32_t i = 0; i < count; ++i) {
        const tPhysicalValue& end = highTooHigh ? candidates[i]->high : candidates[i]->low;
        if (!ends.push_back(tPhysicalValue::toDouble(end))) {
          setStatus(status, nQVTARNR100::kStatusMemoryFull, kPath, kLineCandidates);
          return result;
        }
      }
      const nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription<double> description(
          highTooHigh ? high : low,
          highTooHigh ? nQVTARNR100::nAttributes::kRangeHigh : nQVTARNR100::nAttributes::kRangeLow, ends, built);
      if (built.isFatal()) {
        setStatus(status, nQVTARNR100::kStatusMemoryFull, kPath, kLineCandidates);
        return result;
      }
      setStatus(status, kStatusValueOutOfRange, kPath, highTooHigh ? kLineHighTooHigh : kLineLowTooLow, &description);
    }
  }
  return result;
}

}  // namespace nQVTARNX100
