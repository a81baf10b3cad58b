// The tolerant count conversions, the 32-bit conversion with its range
// check, and the range utilities of the interval code.
#include <cmath>
#include <limits>

#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/expertbase/toolbox/saturatingConversions.h"
#include "testPrelude.h"

namespace {

using nQVTARNRLP100::tInterval;
using nQVTARNX100::f64k;
using nQVTARNX100::tF64kRange;
using nQVTARNX100::tTolerantValue;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(AIConversions, TolerantCountsSaturate) {
  struct tCase {
    double x;
    uint32_t ceil;
    uint32_t floor;
  };
  // Values within the default tolerance of a whole number count as that number: 15.00000005 is not
  // raised to 16 and 14.99999995 is not lowered to 14. Results outside the 32-bit range are
  // clamped, so 5e9 gives 4294967295 and negatives give 0; NaN gives 0 too.
  const tCase cases[] = {
      {15.0, 15, 15},
      {15.00000005, 15, 15},
      {15.5, 16, 15},
      {14.99999995, 15, 15},
      {-3.0, 0, 0},
      {5e9, 4294967295u, 4294967295u},
      {kInf, 4294967295u, 4294967295u},
      {-kInf, 0, 0},
      {kNaN, 0, 0},
  };
  for (const tCase& c : cases) {
    EXPECT_EQ(nQVTARNX100::ceilToUInt32Tolerant(c.x), c.ceil) << c.x;
    EXPECT_EQ(nQVTARNX100::floorToUInt32Tolerant(c.x), c.floor) << c.x;
  }
  // With an explicit tolerance of 1e-9, an excess of 5e-10 over 16 is ignored, while 0.1 still
  // rounds up to 17.
  EXPECT_EQ(nQVTARNX100::ceilToUInt32Tolerant(16.0000000005, 1e-9), 16u);
  EXPECT_EQ(nQVTARNX100::ceilToUInt32Tolerant(16.1, 1e-9), 17u);
  EXPECT_EQ(nQVTARNX100::ceilToUInt32Tolerant(kNaN, 1e-9), 0u);
}

TEST(AIConversions, ConvertToUInt32ChecksItsRange) {
  struct tCase {
    double x;
    uint32_t value;
    int32_t code;
  };
  // The fraction is cut off towards zero and negatives wrap: -2.5 becomes -2, then 4294967294.
  // Both ends of the accepted range, -2147483648 and 4294967295, are tested with the first value
  // beyond them.
  const tCase cases[] = {
      {7.9, 7, 0},
      {-1.0, 4294967295u, 0},
      {-2.5, 4294967294u, 0},
      {-2147483648.0, 2147483648u, 0},
      {4294967295.0, 4294967295u, 0},
      {4294967296.0, 0, -50150},
      {-2147483649.0, 0, -50150},
      {kNaN, 0, -50150},
  };
  for (const tCase& c : cases) {
    tStatus2 status;
    EXPECT_EQ(nQVPUNT100::convertToUInt32(c.x, status), c.value) << c.x;
    EXPECT_THAT(status, HasCode(c.code)) << c.x;
    if (c.code != 0) {
      EXPECT_THAT(status, nQVTEST000::At("dep_mirror/deps/qvpunt/includes/qvpunt/typeConversion", 87));
    }
  }
}

TEST(AIRangeUtilities, SpanFractionAndWidths) {
  const tInterval tenVolts{{-10, 0, 1}, {10, 0, 1}};
  const tInterval reversed{{10, 0, 1}, {-10, 0, 1}};
  struct tCase {
    double low, high;
    uint32_t unit;
    double fraction;
    int32_t code;
  };
  // The fraction is the span divided by the width of 20, so -1 to 1 gives 2 / 20 = 0.1. A limit
  // slightly outside is tolerated and may push the result above 1. A span beyond the interval or
  // in another unit gives 0 without an error; only reversed limits are reported.
  const tCase cases[] = {
      {-1, 1, 1, 0.1, 0},      {-10.00000005, 10, 1, 1.00000000250, 0}, {-11, 1, 1, 0.0, 0}, {-1, 1, 2, 0.0, 0},
      {1, -1, 1, 0.0, -50150},
  };
  for (const tCase& c : cases) {
    tStatus2 status;
    EXPECT_NEAR(tInterval::getSpanFraction(c.low, c.high, c.unit, tenVolts, status), c.fraction, 1e-12) << c.low;
    EXPECT_THAT(status, HasCode(c.code)) << c.low;
    if (c.code != 0) {
      EXPECT_THAT(status, nQVTEST000::At("source/qvmfxrlp/tInterval", 205));
    }
  }
  tStatus2 status;
  EXPECT_EQ(tInterval::getWidth(tenVolts, status), 20.0);
  EXPECT_EQ(tInterval::getWidth(reversed, status), 0.0);
  EXPECT_THAT(status, AllOf(HasCode(-50150), nQVTEST000::At("source/qvmfxrlp/tInterval", 133)));

  tStatus2 rangeStatus;
  EXPECT_EQ(tF64kRange::getWidth({f64k::of(-5), f64k::of(5)}, rangeStatus), 10.0);
  EXPECT_TRUE(tF64kRange::isInverted({f64k::of(5), f64k::of(-5)}, rangeStatus));
  EXPECT_FALSE(tF64kRange::isInverted({f64k::of(-5), f64k::of(5)}, rangeStatus));
  // Checked here because the next call puts an error into the same status.
  EXPECT_THAT(rangeStatus, IsClean());
  // The default-made bound counts as 0, so the width is still 5 although the status fails; the
  // number alone does not show success.
  EXPECT_EQ(tF64kRange::getWidth({f64k{}, f64k::of(5)}, rangeStatus), 5.0);
  EXPECT_THAT(rangeStatus, AllOf(HasCode(-213706), nQVTEST000::At("source/qvmfxx/f64k", 53)));
}

}  // namespace
