// Conversions of doubles to unsigned 32-bit counts: ceil, floor and round
// saturated to 0 .. 4294967295 with NaN giving 0, the same with a tolerance
// that keeps rounding noise from raising or lowering a whole count, and the
// truncating conversion that reports a value out of its range.
#pragma once

#include <cstdint>

#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

// The tolerance of a whole count that the tolerant conversions take unless
// they are given another.
inline constexpr double kWholeCountTolerance = 1e-7;

// ceil(x) or floor(x) saturated to 0 .. 4294967295; NaN gives 0.
uint32_t ceilToUInt32(double x) noexcept;
uint32_t floorToUInt32(double x) noexcept;

// ceil(x - tolerance), saturated the same way: a count that exceeds a whole
// number only by rounding noise is not raised.
uint32_t ceilToUInt32Tolerant(double x, double tolerance = kWholeCountTolerance) noexcept;
// floor(x + tolerance), saturated the same way.
uint32_t floorToUInt32Tolerant(double x, double tolerance = kWholeCountTolerance) noexcept;

// x + 0.5 truncated, saturated to 0 .. 4294967295; NaN gives 0.
uint32_t roundToUInt32(double x) noexcept;

}  // namespace nQVTARNX100

namespace nQVPUNT100 {

// x truncated toward zero into 32 bits: a negative x gives its two's
// complement pattern; x below -2147483648 or above 4294967295 (and NaN)
// gives -50150 and 0; 0 with a failed status.
uint32_t convertToUInt32(double x, nQVTRAX100::tStatus2& status);

}  // namespace nQVPUNT100
