// Functions of the AI device expert that other experts use as well: the
// conversion of a period in seconds to signed 64.64 fixed point and the FIFO
// threshold.
#pragma once

#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/timing/timerFunctions.h"
#include "platform/huxou/tObject.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

// value × 2^64 as a two's-complement 128-bit number, truncated toward zero
// (high word the integer part, low word the fraction).  Magnitudes of 2^63
// or more, infinities and NaN saturate: the largest positive value for a
// clear sign bit, the most negative value for a set one.
void toFixedPoint64x64(double value, nQVTARNR100::tInt128& result) noexcept;

// The FIFO threshold of a task of n samples per scan: base × multiplier in
// 32 bits, the base being the board family's fixed form where it has one
// (numerator / n + 4096) and else (FIFO depth / divisor) / n.  -50150 for a
// product of such a family without a form of its own, for a FIFO value the
// product data does not give (or a divisor of 0) and for n = 0.
uint32_t computeFIFOThreshold(const nQVTARNRLP100::tProductDescriptorRecord& product, uint32_t n,
                              nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
