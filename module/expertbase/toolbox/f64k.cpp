/*
 * Reads optional doubles through two helpers that differ only in the source path they report, and
 * builds the range operations on them. An unset value is reported through the status and reads as
 * 0.0; once the status is fatal, both helpers return 0.0 even for a known value. The outcome of a
 * range operation therefore depends on the order in which it reads the ends. The tolerance
 * comparisons take no status and cannot fail.
 */
#include "module/expertbase/toolbox/f64k.h"

#include <cmath>

#include "module/expertbase/toolbox/toolboxSourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"

namespace nValues = nQVTARNR100::nValues;

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;

using nQVTARNR100::kStatusValueUnset;

// The lines the reports of this file carry.
constexpr uint32_t kLineValueUnset = 53;
constexpr uint32_t kLineWaitModeUnknown = 103;

double read(const f64k& v, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  if (!v.known) {
    setStatus(status, kStatusValueUnset, kF64kPath, kLineValueUnset);
    return 0.0;
  }
  return v.value;
}

}  // namespace

double f64k::getValue(nQVTRAX100::tStatus2& status) const { return read(*this, status); }

double tF64kRange::getMaximum(nQVTRAX100::tStatus2& status) const { return read(maximum, status); }

bool tF64kRange::hasPositiveSpan(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal() || !minimum.known || !maximum.known) return false;
  return maximum.value > minimum.value;
}

bool tF64kRange::differs(const tF64kRange& a, const tF64kRange& b) {
  // The scratch status carries a failure from one read to the next, so reordering these reads
  // would change the result for ranges with unset ends.
  nQVTRAX100::tStatus2 scratch;
  const double aMax = read(a.maximum, scratch);
  const double bMax = read(b.maximum, scratch);
  if (aMax != bMax) return true;
  const double aMin = read(a.minimum, scratch);
  const double bMin = read(b.minimum, scratch);
  return aMin != bMin;
}

// Maps 2.5 from 0..10 onto -5..5 as 10 * 2.5 / 10 - 5 = -2.5. An x outside the source range is
// extrapolated, not clamped.
double mapRange(double x, const tF64kRange& from, const tF64kRange& to, nQVTRAX100::tStatus2& status) {
  const double fromMin = read(from.minimum, status);
  const double fromMax = read(from.maximum, status);
  const double toMin = read(to.minimum, status);
  const double toMax = read(to.maximum, status);
  if (status.isFatal()) return 0.0;
  // An empty source range gives the IEEE result, which only saturating
  // conversions ever see.
  return (toMax - toMin) * (x - fromMin) / (fromMax - fromMin) + toMin;
}

bool tTolerantValue::differs(const tTolerantValue& a, const tTolerantValue& b) noexcept {
  // Without this test, equal values with a zero tolerance would count as different, since 0 >= 0
  // holds.
  if (a.value == b.value) return false;
  const double tolerance = a.tolerance < b.tolerance ? a.tolerance : b.tolerance;
  return std::fabs(a.value - b.value) >= tolerance;
}

bool tTolerantValue::isLess(double x) const noexcept {
  if (value == x) return false;
  return x > value && std::fabs(value - x) >= tolerance;
}

bool tTolerantValue::isGreater(double x) const noexcept {
  if (value == x) return false;
  return value > x && std::fabs(value - x) >= tolerance;
}

double readF64k(const f64k& value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  if (!value.known) {
    setStatus(status, kStatusValueUnset, kAnalogF64kPath, kLineValueUnset);
    return 0.0;
  }
  return value.value;
}

double tF64kRange::getWidth(const tF64kRange& range, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  // An unset end counts as 0.0; the first one reports.
  const double high = readF64k(range.maximum, status);
  // A known minimum is taken directly because readF64k would return 0.0 once the maximum has
  // failed. With the maximum unset and a minimum of 2.0, the width is -2.0 beside the reported
  // error.
  const double low = range.minimum.known ? range.minimum.value : readF64k(range.minimum, status);
  return high - low;
}

bool tF64kRange::isInverted(const tF64kRange& range, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  const double low = readF64k(range.minimum, status);
  const double high = range.maximum.known ? range.maximum.value : readF64k(range.maximum, status);
  return low > high;
}

// For ordinary numbers this is the opposite of isLess: with value 9.5 and tolerance 1, x = 10
// gives true and x = 11 gives false. A NaN value or x makes both false.
bool isAtMostWithinTolerance(const tTolerantValue& t, double x) noexcept {
  return t.value == x || std::fabs(t.value - x) < t.tolerance || t.value > x;
}

int32_t enumToIndex(uint32_t value, nQVTRAX100::tStatus2& status) {
  switch (value) {
    case static_cast<uint32_t>(nValues::kWaitModeBlock):
      return 0;
    case static_cast<uint32_t>(nValues::kWaitModePoll):
      return 1;
    case static_cast<uint32_t>(nValues::kWaitModeYield):
      return 2;
    case static_cast<uint32_t>(nValues::kWaitModeSleep):
      return 3;
    default:
      // An error already in the status is kept, yet the fallback index is returned either way.
      // Known values are mapped without consulting the status.
      if (!status.isFatal())
        setStatus(status, nQVTARNR100::kStatusBadArgument, kExpertToolboxPath, kLineWaitModeUnknown);
      return 1;
  }
}

}  // namespace nQVTARNX100
