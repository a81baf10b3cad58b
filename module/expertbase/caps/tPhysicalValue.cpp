#include "module/expertbase/caps/tPhysicalValue.h"

#include <cmath>

#include "module/expertbase/caps/capsSourcePaths.h"

namespace nQVTARNRLP100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::kComponent;

// Alignment outcomes: 0 on success, else the line of the report.
constexpr uint32_t kUnitsDiffer = 88;
constexpr uint32_t kExponentsIrreconcilable = 121;
constexpr uint32_t kMantissaTooLarge = 129;
constexpr uint32_t kMantissaTooSmall = 137;
constexpr uint32_t kLineSpanReversed = 205;
constexpr uint32_t kLineIntervalReversed = 133;

// Both limits are 64-bit so that scaleBy1000 can form the values one beyond them without overflow.
constexpr int64_t kInt32Max = 2147483647;
constexpr int64_t kInt32Min = -2147483648LL;

// Multiplies by 1000 k times.  A mantissa that leaves the 32-bit range is
// held just outside it, so it still fails the range test below and the
// 64-bit product can never overflow.
int64_t scaleBy1000(int64_t m, int k) {
  for (int i = 0; i < k; ++i) {
    m *= 1000;
    // For example, 3000000 becomes 3000000000 and is held at 2147483648. A further step gives
    // 2147483648000, which still fits 64 bits and is held again.
    if (m > kInt32Max) m = kInt32Max + 1;
    if (m < kInt32Min) m = kInt32Min - 1;
  }
  return m;
}

// ceil(d / 3) for d > 0.
int stepsOf3(int d) { return (d + 2) / 3; }

// Works on local copies and writes back only after every check has passed. Returns 0 or the line
// to report, which lets the three public variants share it while each reports through its own
// status type.
uint32_t align(tPhysicalValue& a, tPhysicalValue& b) {
  if (a.unitCode != b.unitCode) return kUnitsDiffer;
  int ea = a.exponent;
  int eb = b.exponent;
  int64_t ma = a.mantissa;
  int64_t mb = b.mantissa;
  // The value with the larger exponent is scaled, since raising the smaller one would lose digits.
  // With 10 at exponent 0 and 5000 at exponent -3, k is 1 and the first becomes 10000 at exponent
  // -3.
  if (eb < ea) {
    const int k = stepsOf3(ea - eb);
    ea -= 3 * k;
    ma = scaleBy1000(ma, k);
  }
  if (eb > ea) {
    const int k = stepsOf3(eb - ea);
    eb -= 3 * k;
    mb = scaleBy1000(mb, k);
  }
  // Steps of 3 meet only if the exponents differ by a multiple of 3. From 0 and -2 the first goes
  // to -3, the second then to -5, and they stay apart.
  if (ea != eb) return kExponentsIrreconcilable;
  if (ma > kInt32Max || mb > kInt32Max) return kMantissaTooLarge;
  if (ma < kInt32Min || mb < kInt32Min) return kMantissaTooSmall;
  a.mantissa = static_cast<int32_t>(ma);
  // The narrowing loses nothing: when the exponents meet, they meet at the smaller of the two
  // original ones, which already fitted.
  a.exponent = static_cast<int16_t>(ea);
  b.mantissa = static_cast<int32_t>(mb);
  b.exponent = static_cast<int16_t>(eb);
  return 0;
}

using nQVTARNR100::kStatusInternalError;

// Takes the values by copy, so alignment never changes the caller's operands. The status is tested
// before the mantissas because after a failure they may still belong to different exponents, where
// equal mantissas mean nothing.
bool sameAfterAlignment(tPhysicalValue a, tPhysicalValue b, nQVBRISK000::tStatusRef& status) {
  tPhysicalValue::alignExponentsWithStatusRef(a, b, status);
  return !status.isFatal() && a.mantissa == b.mantissa;
}

}  // namespace

void tPhysicalValue::alignExponents(tPhysicalValue& a, tPhysicalValue& b, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t line = align(a, b);
  if (line != 0) nQVTARNR100::nQVKOALA_1_0::setStatus(status, kStatusInternalError, kPhysicalValuePath, line);
}

void tPhysicalValue::alignExponentsWithLocalStatus(tPhysicalValue& a, tPhysicalValue& b, nQVBRISK000::tStatus& status) {
  if (status.code < 0) return;
  const uint32_t line = align(a, b);
  if (line != 0) nQVBRISK000::setStatusWithLocation(status, kStatusInternalError, kComponent, kPhysicalValuePath, line);
}

void tPhysicalValue::alignExponentsWithStatusRef(tPhysicalValue& a, tPhysicalValue& b, nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return;
  const uint32_t line = align(a, b);
  if (line != 0) status.setCodeWithLocation(kStatusInternalError, kComponent, kPhysicalValuePath, line);
}

double tPhysicalValue::toDouble(const tPhysicalValue& value) noexcept {
  const double m = value.mantissa;
  switch (value.exponent) {
    case -15:
      return m * 1e-15;
    case -12:
      return m * 1e-12;
    case -9:
      return m * 1e-9;
    case -6:
      return m * 1e-6;
    case -3:
      return m * 0.001;
    case 0:
      return m;
    case 3:
      return m * 1000.0;
    case 6:
      return m * 1e6;
    default:
      return m;
  }
}

bool tInterval::isEqualWithStatusRef(const tInterval& a, const tInterval& b, nQVBRISK000::tStatusRef status) {
  // Units are compared first so that different units are a plain "not equal"; align would report
  // them as an error.
  if (a.low.unitCode != b.low.unitCode) return false;
  if (!sameAfterAlignment(a.low, b.low, status)) return false;
  if (a.high.unitCode != b.high.unitCode) return false;
  return sameAfterAlignment(a.high, b.high, status);
}

bool tInterval::isEqual(const tInterval& a, const tInterval& b, nQVTRAX100::tStatus2& status) {
  return isEqualWithStatusRef(a, b, nQVBRISK000::tStatusRef::forStatus2(status));
}

bool tInterval::contains(const tInterval& interval, double x) noexcept {
  const double l = tPhysicalValue::toDouble(interval.low);
  const double h = tPhysicalValue::toDouble(interval.high);
  const bool aboveLow = x == l || x > l || std::fabs(x - l) < 1e-7;
  const bool belowHigh = x == h || x < h || std::fabs(x - h) < 1e-7;
  return aboveLow && belowHigh;
}

double tInterval::getSpanFractionWithLocalStatus(double low, double high, uint32_t unitCode, const tInterval& interval,
                                                 nQVBRISK000::tStatus& status) {
  if (status.code < 0) return 0.0;
  if (unitCode != interval.low.unitCode || unitCode != interval.high.unitCode) return 0.0;
  if (!contains(interval, low) || !contains(interval, high)) return 0.0;
  // Reached only when both ends lie inside the interval; a reversed span that reaches outside it
  // has already given 0.0 without a report.
  if (high - low < 0) {
    nQVBRISK000::setStatusWithLocation(status, kStatusInternalError, kComponent, kIntervalPath, kLineSpanReversed);
    return 0.0;
  }
  const double width = tPhysicalValue::toDouble(interval.high) - tPhysicalValue::toDouble(interval.low);
  if (width < 0) {
    nQVBRISK000::setStatusWithLocation(status, kStatusInternalError, kComponent, kIntervalPath, kLineIntervalReversed);
    return 0.0;
  }
  // An interval of zero width would otherwise lead to a division by zero.
  if (width == 0) return 0.0;
  // A span of -1 to 1 in an interval of -10 to 10 gives 2 / 20 = 0.1.
  return (high - low) / width;
}

namespace {
// The interval reports of the analog experts' range utilities.
constexpr char kAnalogIntervalPath[] = "source/qvmfxrlp/tInterval";
constexpr uint32_t kLineSpanInverted = 205;
constexpr uint32_t kLineNegativeWidth = 133;
}  // namespace

double tInterval::getWidth(const tInterval& interval, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  const double width = tPhysicalValue::toDouble(interval.high) - tPhysicalValue::toDouble(interval.low);
  if (width < 0) {
    nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusInternalError, kAnalogIntervalPath,
                                         kLineNegativeWidth);
    return 0.0;
  }
  return width;
}

double tInterval::getSpanFraction(double low, double high, uint32_t unitCode, const tInterval& interval,
                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  if (unitCode != interval.low.unitCode || unitCode != interval.high.unitCode) return 0.0;
  if (!contains(interval, low) || !contains(interval, high)) return 0.0;
  if (high < low) {
    nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusInternalError, kAnalogIntervalPath,
                                         kLineSpanInverted);
    return 0.0;
  }
  const double width = getWidth(interval, status);
  // getWidth gives 0.0 both for an empty interval and after reporting a negative width, so this
  // one test covers both and prevents the division.
  return width > 0 ? (high - low) / width : 0.0;
}

bool isEqualTaggedPhysicalValue(const tTaggedPhysicalValue& a, const tTaggedPhysicalValue& b,
                                nQVBRISK000::tStatusRef status) {
  if (a.tag != b.tag || a.value.unitCode != b.value.unitCode) return false;
  return sameAfterAlignment(a.value, b.value, status);
}

bool lessBySpanFraction(const tSpanCriterion& criterion, const tInterval* a, const tInterval* b) {
  if (a == nullptr || b == nullptr) return false;
  // A predicate has no status to report to, so errors stay here and count as a fraction of 0.0.
  // For a span of -1 to 1, an interval of -10 to 10 scores 0.1 and one of -2 to 2 scores 0.5, so
  // the wider one sorts first.
  nQVBRISK000::tStatus local;
  const double fa =
      tInterval::getSpanFractionWithLocalStatus(criterion.low, criterion.high, criterion.unitCode, *a, local);
  const double fb =
      tInterval::getSpanFractionWithLocalStatus(criterion.low, criterion.high, criterion.unitCode, *b, local);
  return fb > fa;
}

namespace {
// Whether the interval's low end lies below a zero of its own unit.
bool hasNegativeLowEnd(const tInterval& interval) {
  nQVBRISK000::tStatus local;
  tPhysicalValue low = interval.low;
  // Zero takes the interval's own unit, so alignment cannot fail on units. If it fails for another
  // reason both values stay unchanged, and comparing the mantissa with 0 still gives the right
  // sign.
  tPhysicalValue zero{0, 0, interval.low.unitCode};
  tPhysicalValue::alignExponentsWithLocalStatus(low, zero, local);
  return low.mantissa < zero.mantissa;
}
}  // namespace

bool lessBipolarFirst(const tSpanCriterion& criterion, const tInterval* a, const tInterval* b) {
  if (a == nullptr || b == nullptr) return false;
  const bool aNegative = hasNegativeLowEnd(*a);
  const bool bNegative = hasNegativeLowEnd(*b);
  // The sign of the low end outranks the fit: for a span of -1 to 1, an interval of 0 to 10 sorts
  // after one of -10 to 10 although its fraction is 0. Fractions decide only between two intervals
  // of the same kind.
  if (!aNegative && bNegative) return false;
  if (aNegative && !bNegative) return true;
  return lessBySpanFraction(criterion, a, b);
}

}  // namespace nQVTARNRLP100
