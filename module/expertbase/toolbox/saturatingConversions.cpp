/*
 * Rounds doubles first and then brings them into the unsigned 32-bit range, either by saturating
 * silently or by reporting through a status. The range tests come before the casts because casting
 * an out-of-range double to an integer is undefined in C++.
 */
#include "module/expertbase/toolbox/saturatingConversions.h"

#include <cmath>

#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

// A double already rounded to a whole number, saturated into u32 (NaN 0).
uint32_t saturate(double c) noexcept {
  // The negated comparison also catches NaN, for which every ordering comparison is false.
  if (!(c > 0.0)) return 0;
  if (c > 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(c);
}

}  // namespace

uint32_t ceilToUInt32(double x) noexcept { return saturate(std::ceil(x)); }

uint32_t floorToUInt32(double x) noexcept { return saturate(std::floor(x)); }

// 1000.00000001 gives 1000 with the default tolerance, where a plain ceil would give 1001.
uint32_t ceilToUInt32Tolerant(double x, double tolerance) noexcept { return saturate(std::ceil(x - tolerance)); }

uint32_t floorToUInt32Tolerant(double x, double tolerance) noexcept { return saturate(std::floor(x + tolerance)); }

uint32_t roundToUInt32(double x) noexcept {
  const double shifted = x + 0.5;
  if (!(shifted >= 1.0)) return 0;  // negative, below one, or NaN
  if (shifted >= 4294967296.0) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(shifted);
}

}  // namespace nQVTARNX100

namespace nQVPUNT100 {
namespace {

constexpr char kTypeConversionPath[] = "dep_mirror/deps/qvpunt/includes/qvpunt/typeConversion";
constexpr uint32_t kLineOutOfRange = 87;

}  // namespace

uint32_t convertToUInt32(double x, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!(x >= -2147483648.0 && x <= 4294967295.0)) {
    nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusInternalError, kTypeConversionPath,
                                         kLineOutOfRange);
    return 0;
  }
  // The step through int32_t keeps negative values defined: -1.0 becomes 4294967295, and -0.5
  // truncates to 0.
  if (x < 0.0) return static_cast<uint32_t>(static_cast<int32_t>(x));
  return static_cast<uint32_t>(x);
}

}  // namespace nQVPUNT100
