// What the two files of the conversion-level timing expert share: the
// attribute of the convert clock's source and two small checks.
#pragma once

#include <cstdint>

#include "module/expertbase/timing/timingFunctions.h"
#include "module/expertbase/toolbox/f64k.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {
namespace nAIConversionLevelTiming {

inline constexpr uint32_t kConvertSourceID = 0x1502;

inline uint32_t floorWithTolerance(double x) noexcept {
  return floorToUInt32Tolerant(x, kRateTolerance);  // within the tolerance of rounding noise
}

inline bool isSet(const nQVQATA200::tAttributeBase& attribute) {
  return attribute.getValueState() == nQVQATA200::kValueStateApplication;
}

}  // namespace nAIConversionLevelTiming
}  // namespace nQVTARNX100
