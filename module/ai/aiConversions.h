// Conversions of doubles to whole counts shared by the AI, AO and clocked
// digital timing experts and the AI device expert, the convert span of one
// scan, and the unsigned 64-bit report item.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/toolbox/f64k.h"
#include "platform/traxu/tStatus2.h"
#include "platform/traxu/tStatus2Description.h"

namespace nQVTARNX100 {

// ceil(x - 1e-7), saturated to 0 .. 4294967295 (NaN gives 0): a count that
// exceeds a whole number only by rounding noise is not raised.
uint32_t ceilToUInt32Tolerant(double x) noexcept;
// floor(x + 1e-7), saturated the same way.
uint32_t floorToUInt32Tolerant(double x) noexcept;

// (count - 1) x interval + d + extra, where d is the front end's extra ticks
// per scan over the product's timebase rate; an unset interval takes d.
// -1.0 with a failed status; -50150 and -1.0 where the product data does not
// give the extra ticks or the timebase.
double computeConvertSpan(const nQVTARNRLP100::tProductDescriptorRecord* productRecord, uint32_t count, double extra,
                          const f64k& interval, nQVTRAX100::tStatus2& status);

// Adds an unsigned 64-bit report item of that key to the description; the
// item's own failures go to status.
void addU64ReportItem(nQVTRAX100::tStatus2Description& description, int32_t key, uint64_t value,
                      nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100

namespace nQVPUNT100 {

// x truncated toward zero into 32 bits: a negative x gives its two's
// complement pattern; x below -2147483648 or above 4294967295 (and NaN)
// gives -50150 and 0; 0 with a failed status.
uint32_t convertToUInt32(double x, nQVTRAX100::tStatus2& status);

}  // namespace nQVPUNT100
