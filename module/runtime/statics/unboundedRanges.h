// The unbounded double range [-infinity, +infinity] of the counter lists,
// a static range description that the module fills while it loads, before
// any initializer can run.  The lists that need it share this one object.
#pragma once

#include "platform/vtxfu/qata/rangeDescriptions.h"

namespace nQVTARNX100 {

extern nQVQATA200::tContinuousRangeFlyweight<double> gUnboundedDoubleRange;

}  // namespace nQVTARNX100
