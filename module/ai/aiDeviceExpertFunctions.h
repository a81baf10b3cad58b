// Functions of the AI device expert over the product data: the FIFO
// threshold and the convert span of one scan.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/toolbox/f64k.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

// The FIFO threshold of a task of n samples per scan: base × multiplier in
// 32 bits, the base being the board family's fixed form where it has one
// (numerator / n + 4096) and else (FIFO depth / divisor) / n.  -50150 for a
// product of such a family without a form of its own, for a FIFO value the
// product data does not give (or a divisor of 0) and for n = 0.
uint32_t computeFIFOThreshold(const nQVTARNRLP100::tProductDescriptorRecord& product, uint32_t n,
                              nQVTRAX100::tStatus2& status);

// (count - 1) x interval + d + extra, where d is the front end's extra ticks
// per scan over the product's timebase rate; an unset interval takes d.
// -1.0 with a failed status; -50150 and -1.0 where the product data does not
// give the extra ticks or the timebase.
double computeConvertSpan(const nQVTARNRLP100::tProductDescriptorRecord* productRecord, uint32_t count, double extra,
                          const f64k& interval, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
