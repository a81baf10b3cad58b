// A period in seconds as the signed 64.64 fixed-point number that the
// stream settings of the device experts carry.
#pragma once

#include "module/runtime/timing/timerFunctions.h"

namespace nQVTARNX100 {

// value × 2^64 as a two's-complement 128-bit number, truncated toward zero
// (high word the integer part, low word the fraction).  Magnitudes of 2^63
// or more, infinities and NaN saturate: the largest positive value for a
// clear sign bit, the most negative value for a set one.
void toFixedPoint64x64(double value, nQVTARNR100::tInt128& result) noexcept;

}  // namespace nQVTARNX100
