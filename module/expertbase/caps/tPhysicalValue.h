// Exact decimal quantities of the capability data: a physical value is a
// 32-bit mantissa, a power-of-ten exponent and a unit code; an interval is a
// pair of them.  Comparisons align the exponents first and never modify the
// table entries they are given.
#pragma once

#include <cstdint>

#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/tStatus.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNRLP100 {

// The unit code of a value in volts.
inline constexpr uint16_t kUnitVolts = 1;

struct tPhysicalValue {
  int32_t mantissa = 0;
  int16_t exponent = 0;   // the tables use multiples of 3 from -15 to +6
  uint16_t unitCode = 0;  // values compare only within one unit code

  // Field-by-field identity (not the aligned comparison of isEqual).
  friend bool operator==(const tPhysicalValue&, const tPhysicalValue&) = default;

  // Rewrites a and b to one (the smaller) exponent; on failure both stay as
  // they were and -50150 is reported.
  static void alignExponents(tPhysicalValue& a, tPhysicalValue& b, nQVTRAX100::tStatus2& status);
  static void alignExponentsWithLocalStatus(tPhysicalValue& a, tPhysicalValue& b, nQVBRISK000::tStatus& status);
  static void alignExponentsWithStatusRef(tPhysicalValue& a, tPhysicalValue& b, nQVBRISK000::tStatusRef status);

  // mantissa x 10^exponent for the exponents -15 to 6 in steps of 3; any
  // other exponent gives the mantissa unscaled.
  static double toDouble(const tPhysicalValue& value) noexcept;
};
static_assert(sizeof(tPhysicalValue) == 8);

struct tInterval {
  tPhysicalValue low;
  tPhysicalValue high;

  friend bool operator==(const tInterval&, const tInterval&) = default;

  static bool isEqual(const tInterval& a, const tInterval& b, nQVTRAX100::tStatus2& status);
  static bool isEqualWithStatusRef(const tInterval& a, const tInterval& b, nQVBRISK000::tStatusRef status);
  // Whether x lies in [low, high], each end with an absolute tolerance of 1e-7.
  static bool contains(const tInterval& interval, double x) noexcept;
  // How much of the interval the span [low, high] of the given unit fills,
  // in [0, 1]; 0 when the span does not fit the interval.
  // The same fraction with the module status: 0.0 unless the status is
  // good, both ends of the interval carry the unit and both ends of the span
  // lie inside it; high below low reports -50150.
  static double getSpanFraction(double low, double high, uint32_t unitCode, const tInterval& interval,
                                nQVTRAX100::tStatus2& status);
  // High end minus low end; a negative width reports -50150 and gives 0.0;
  // 0.0 with a failed status.
  static double getWidth(const tInterval& interval, nQVTRAX100::tStatus2& status);
  static double getSpanFractionWithLocalStatus(double low, double high, uint32_t unitCode, const tInterval& interval,
                                               nQVBRISK000::tStatus& status);
};
static_assert(sizeof(tInterval) == 16);

struct tTaggedPhysicalValue {
  uint32_t tag;
  tPhysicalValue value;
};

bool isEqualTaggedPhysicalValue(const tTaggedPhysicalValue& a, const tTaggedPhysicalValue& b,
                                nQVBRISK000::tStatusRef status);

// The requested span against which intervals are ranked.
struct tSpanCriterion {
  double low;
  double high;
  uint32_t unitCode;
};

// Sort predicates over interval pointers: the better fitting interval (the
// larger span fraction) sorts last.
bool lessBySpanFraction(const tSpanCriterion& criterion, const tInterval* a, const tInterval* b);
// Intervals with a negative low end first, then by span fraction.
bool lessBipolarFirst(const tSpanCriterion& criterion, const tInterval* a, const tInterval* b);

// ---- control parameter blocks ------------------------------------------------
//
// The block's own write operations report through a plain 32-bit code; the
// code is merged back into the status without a location, so an earlier
// error stays.

template <class tBlock>
void writeParameterBlockI32(tBlock& block, int32_t value, nQVTRAX100::tStatus2& status) {
  int32_t code = status.getCode();
  block.writeI32(value, &code);
  nQVTARNR100::nQVKOALA_1_0::mergeCode(status, code);
}

template <class tBlock>
void writeParameterBlockU16(tBlock& block, uint16_t value, nQVTRAX100::tStatus2& status) {
  int32_t code = status.getCode();
  block.writeU16(value, &code);
  nQVTARNR100::nQVKOALA_1_0::mergeCode(status, code);
}

// Writes low mantissa, exponent and unit code, then the same for the high
// end: 12 bytes in that order.
template <class tBlock>
void writeIntervalToParameterBlock(const tInterval& interval, tBlock* block, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || block == nullptr) return;
  writeParameterBlockI32(*block, interval.low.mantissa, status);
  writeParameterBlockU16(*block, static_cast<uint16_t>(interval.low.exponent), status);
  writeParameterBlockU16(*block, interval.low.unitCode, status);
  if (status.isFatal()) return;
  writeParameterBlockI32(*block, interval.high.mantissa, status);
  writeParameterBlockU16(*block, static_cast<uint16_t>(interval.high.exponent), status);
  writeParameterBlockU16(*block, interval.high.unitCode, status);
}

}  // namespace nQVTARNRLP100
