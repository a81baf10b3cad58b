#include "module/expertbase/device/fixedPoint64x64.h"

#include <bit>
#include <cstdint>

namespace nQVTARNX100 {
namespace {

__extension__ typedef unsigned __int128 tU128;

constexpr uint32_t kExponentAllOnes = 2047;
// The biased exponent from which |value| ≥ 2^63, where value × 2^64 no
// longer fits the signed 128-bit range.
constexpr uint32_t kFirstSaturatingExponent = 1023 + 63;
constexpr int32_t kShiftBase = 1011;  // 1075 − 64: the exponent of the unit of the low word

void store(tU128 bits, nQVTARNR100::tInt128& result) noexcept {
  result.low = static_cast<uint64_t>(bits);
  result.high = static_cast<uint64_t>(bits >> 64);
}

}  // namespace

void toFixedPoint64x64(double value, nQVTARNR100::tInt128& result) noexcept {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto exponent = static_cast<uint32_t>((bits >> 52) & 0x7FF);
  if (exponent == kExponentAllOnes || exponent >= kFirstSaturatingExponent) {
    const tU128 largest = (tU128{1} << 127) - 1;
    store(negative ? largest + 1 : largest, result);
    return;
  }
  const tU128 significand = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int32_t right = kShiftBase - static_cast<int32_t>(exponent);
  tU128 magnitude = 0;
  if (right >= 0) {
    magnitude = right < 128 ? significand >> right : 0;
  } else {
    magnitude = significand << -right;  // at most 74 places below the saturating exponents
  }
  store(negative ? ~magnitude + 1 : magnitude, result);
}

}  // namespace nQVTARNX100
