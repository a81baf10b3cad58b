// The period of a stream in signed 64.64 fixed point.
#include <cmath>
#include <limits>

#include "module/expertbase/device/fixedPoint64x64.h"
#include "testPrelude.h"

namespace {

using nQVTARNR100::tInt128;

constexpr uint64_t kAllOnes = ~uint64_t{0};
// As a low word this is 2^63 / 2^64, one half; as a high word it is the sign bit.
constexpr uint64_t kTop = uint64_t{1} << 63;

TEST(FixedPoint64x64, ConvertsTruncatingTowardZeroAndSaturatesOutOfRange) {
  const double inf = std::numeric_limits<double>::infinity();
  struct tCase {
    double value;
    tInt128 expected;  // {low, high}
  };
  // A negative value is a two's complement pair: -0.5 is -1 + 0.5, so its high word is all ones
  // and its low word is kTop. Positive overflow gives the largest pair and negative overflow the
  // smallest, while -2^63 fits exactly. A NaN follows its sign.
  const tCase cases[] = {
      {0.5, {kTop, 0}},
      {-1.0, {0, kAllOnes}},
      {1.0, {0, 1}},
      {-0.5, {kTop, kAllOnes}},
      {1.0 / 3.0, {0x5555555555555400u, 0}},  // the 53 bits a double holds
      {-(1.0 / 3.0), {0xAAAAAAAAAAAAAC00u, kAllOnes}},
      {0.0, {0, 0}},
      {-0.0, {0, 0}},
      {1e-30, {0, 0}},  // below 2^-64
      {std::numeric_limits<double>::denorm_min(), {0, 0}},
      {std::ldexp(1.0, 62), {0, uint64_t{1} << 62}},
      {std::ldexp(1.0, 63), {kAllOnes, kTop - 1}},  // saturates
      {-std::ldexp(1.0, 63), {0, kTop}},
      {1e300, {kAllOnes, kTop - 1}},
      {inf, {kAllOnes, kTop - 1}},
      {-inf, {0, kTop}},
      {std::numeric_limits<double>::quiet_NaN(), {kAllOnes, kTop - 1}},
      {-std::numeric_limits<double>::quiet_NaN(), {0, kTop}},
  };
  for (const tCase& c : cases) {
    // No case expects a low word of 1, so a result left unwritten fails.
    tInt128 result{1, 1};
    nQVTARNX100::toFixedPoint64x64(c.value, result);
    EXPECT_EQ(result.low, c.expected.low) << c.value;
    EXPECT_EQ(result.high, c.expected.high) << c.value;
  }
}

}  // namespace
