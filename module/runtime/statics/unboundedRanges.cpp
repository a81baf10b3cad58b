#include "module/runtime/statics/unboundedRanges.h"

#include <limits>

namespace nQVTARNX100 {

nQVQATA200::tContinuousRangeFlyweight<double> gUnboundedDoubleRange{};

namespace {
// Written by a static initializer at load: the maximum first, the minimum
// as its negation.
struct tUnboundedRangeInitializer {
  tUnboundedRangeInitializer() noexcept {
    gUnboundedDoubleRange.maximum = std::numeric_limits<double>::infinity();
    gUnboundedDoubleRange.minimum = -gUnboundedDoubleRange.maximum;
  }
};
const tUnboundedRangeInitializer kUnboundedRangeInitializer;
}  // namespace

}  // namespace nQVTARNX100
