// How a multimeter channel's request becomes one range of the product's
// multimeter range table: the usage types with the unit code of their
// ranges, their scale factor and lower limit, whether the excitation is in
// use, and the choice of the range that best serves a requested span.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tDMMCaps.h"
#include "module/expertbase/toolbox/f64k.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

// Where the scale factor of a usage type comes from: 1.0, the effective
// value of the peer's attribute 6131, or the requested excitation value.
enum class tDMMScaleSource : uint8_t { unity, peerAttribute, excitation };

struct tDMMUsage {
  int32_t usageType;
  uint32_t unitCode;
  tDMMScaleSource scale;
  double lowerLimit;
};

// The usage type's row, or null for a usage type the multimeter has none of.
const tDMMUsage* findDMMUsage(int32_t usageType) noexcept;

// 1 when an excitation source other than 10230 is asked for, 12369 does
// not turn it off, and an excitation value other than 0 (within 1e-9) was
// set (value state not 0).
uint32_t isDMMExcitationInUse(int32_t source, uint32_t excitationOff, uint32_t valueState, double value) noexcept;

struct tDMMRangeRequest {
  tF64kRange requested;  // in the range's units
  uint32_t unitCode = 0;
  int32_t usageType = 0;
  uint32_t excitationInUse = 0;
  // The application set range high (6165) or range low (6166) itself.
  uint32_t highSetByApplication = 0;
  uint32_t lowSetByApplication = 0;
};

// The range of the table that serves the request: among the entries of the
// unit code (for usage type 10322 only those whose excitation matches the
// excitation in use), the one the requested span fills most (the earlier on
// a tie).  selected becomes its interval, or the zero interval when none
// serves; the result is its ends, or no values.  The limits are narrowed to
// the widest eligible range; a request beyond it that the application set
// itself is refused (-200077, naming 6165 or 6166 with the ends of every
// eligible range, widest first).  No eligible range is -50150.
tF64kRange selectDMMRange(const nQVTARNRLP100::tDMMRangeTable& table, const tDMMRangeRequest& request,
                          tF64kRange& limits, const nQVTARNRLP100::tInterval*& selected, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
