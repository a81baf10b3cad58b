/*
 * Checks the polynomial fit and its rotation step, the limit and clipping checks for calibration
 * constants, and the names built for those constants. Board data comes from tBoard, which copies a
 * product record and gives it the limit tables defined here. Where a fit must be refused, the
 * coefficients are preset to 7, so that a changed entry shows.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "module/calibration/tZCalCalibrationRangeChecker.h"
#include "tests/calibration/testPrelude.h"
#include "testsupport/failureSweep.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::fitPolynomial;
using nQVTARNR100::kFitPointCount;
using nQVTARNR100::tZCalCalibrationRangeChecker;
using nQVTARNRLP100::tInterval;
using nQVTARNRLP100::tPhysicalValue;

constexpr char kCheckerPath[] = "source\\qvmfxr\\cal\\tZCalCalibrationRangeChecker";

// A range symmetric about zero: volts(200, -3) runs from -200e-3 V to 200e-3 V. The trailing 1 is
// the unit, which prints as V.
constexpr tInterval volts(int32_t mantissa, int16_t exponent = 0) {
  return {{-mantissa, exponent, 1}, {mantissa, exponent, 1}};
}

// The limits the "bren" boards give +/-10 V, and the AO limits of code 0.
constexpr tInterval kTenVolts = volts(10);
// Each triple runs from the upper to the lower bound: the first belongs to limit 0, the second to
// limit 1.
constexpr nQVTARNRLP100::tCalibrationBounds kTenVoltBounds = {0.415, 0.0, -0.415, 0.0004578, 0.0003082, 0.0001526};
constexpr nQVTARNRLP100::tAIRangeLimitEntry kAIRanges[] = {{&kTenVolts, &kTenVoltBounds}, {nullptr, nullptr}};
constexpr nQVTARNRLP100::tCalibrationBounds kAOBounds = {1000.0, 0.0, -1000.0, 4915.2, 3244.4, 1638.4};
constexpr nQVTARNRLP100::tAOCodeLimitEntry kAOCodes[] = {{0, &kAOBounds}, {-1, nullptr}};
constexpr nQVTARNRLP100::tCalibrationLimits kLimits = {kAIRanges, 3, 1, kAOCodes, 1};

// A two-channel board with its product data copied, so a test can give it
// calibration limits and change its AO facts.
struct tBoard {
  explicit tBoard(uint32_t productID = 0x7427C4C4) {
    nQVBRISK000::tStatus s;
    record = *nQVTARNRLP100::findCapsByProductID(productID, nQVBRISK000::tStatusRef::forRecord(s));
    // Copied before the record is pointed at the member below; the other way round the member
    // would be copied onto itself.
    calibration = *record.calibrationDescriptor;
    calibration.calibrationLimits = nQVTARNRLP100::known<const nQVTARNRLP100::tCalibrationLimits*>(&kLimits);
    ao = *record.aoCaps;
    // From here the record points into this object, so a tBoard must not be copied: the copy's
    // record would still point at the members of the first one.
    record.calibrationDescriptor = &calibration;
    record.aoCaps = &ao;
  }
  nQVTARNRLP100::tProductDescriptorRecord record;
  nQVTARNRLP100::tCalibrationDescriptor calibration;
  nQVTARNRLP100::tAOCaps ao;
};

TEST(tCalibrationFitTest, ACubicThroughTwentyNinePointsComesBackExactly) {
  struct tCase {
    int32_t degree;
    double truth[4];
  };
  for (const tCase& c : {tCase{3, {1, 2, 3, 4}}, tCase{1, {-0.25, 3.5, 0, 0}}, tCase{2, {0, 0, 1e-3, 0}}}) {
    double x[kFitPointCount];
    double y[kFitPointCount];
    for (uint32_t i = 0; i < kFitPointCount; ++i) {
      // x runs from -1.4 to 1.4 in steps of 0.1, and y follows Horner's rule, so truth[k] and
      // coefficients[k] belong to x to the power k.
      x[i] = -1.4 + 0.1 * i;
      y[i] = c.truth[0] + x[i] * (c.truth[1] + x[i] * (c.truth[2] + x[i] * c.truth[3]));
    }
    double coefficients[4] = {};
    nQVTRAX100::tStatus2 status;
    fitPolynomial(x, y, coefficients, c.degree, status);
    ASSERT_THAT(status, IsClean());
    for (int32_t k = 0; k <= c.degree; ++k) EXPECT_NEAR(coefficients[k], c.truth[k], 1e-12) << c.degree << " " << k;
  }
}

TEST(tCalibrationFitTest, PointsThatDoNotDetermineTheFitAreRefusedAndLeaveTheCoefficients) {
  double x[kFitPointCount];
  double y[kFitPointCount];
  for (uint32_t i = 0; i < kFitPointCount; ++i) {
    x[i] = 0.5;  // every x equal: a line is not determined
    y[i] = i;
  }
  // Degrees 1 and 3 fail on the data, as equal x values determine only a constant. -1 and 29 fail
  // as degrees: 29 would need 30 coefficients from 29 points, and the array here has room for 4.
  for (int32_t degree : {1, 3, -1, 29}) {
    double coefficients[4] = {7, 7, 7, 7};
    nQVTRAX100::tStatus2 status;
    fitPolynomial(x, y, coefficients, degree, status);
    EXPECT_THAT(status, HasCode(-50150)) << degree;
    EXPECT_THAT(coefficients, ::testing::Each(7.0));
  }
  // An error already held: nothing happens.
  nQVTRAX100::tStatus2 held;
  nQVTARNR100::nQVKOALA_1_0::setStatus(held, -1, "x", 1);
  double coefficients[2] = {7, 7};
  fitPolynomial(x, y, coefficients, 1, held);
  EXPECT_THAT(coefficients, ::testing::Each(7.0));
}

TEST(tCalibrationFitTest, AFailedAllocationLeavesTheCoefficientsUnchanged) {
  double x[kFitPointCount];
  double y[kFitPointCount];
  for (uint32_t i = 0; i < kFitPointCount; ++i) {
    x[i] = i;
    y[i] = 2.0 * i + 1.0;
  }
  struct tResult {
    double c0 = 0, c1 = 0;
    bool operator==(const tResult& o) const { return std::fabs(c0 - o.c0) < 1e-9 && std::fabs(c1 - o.c1) < 1e-9; }
  };
  const tSweepSummary summary = sweepAllocationFailures([&] {
    double coefficients[2] = {7, 7};
    nQVTRAX100::tStatus2 status;
    fitPolynomial(x, y, coefficients, 1, status);
    if (status.isFatal()) {
      EXPECT_THAT(coefficients, ::testing::Each(7.0));
    }
    return tSweepOutcome<tResult>{status.getCode(), {coefficients[0], coefficients[1]}};
  });
  // Makes sure the fit allocates at all, so the sweep had something to fail.
  EXPECT_GT(summary.allocations, 0u);
}

TEST(tCalibrationFitTest, GivensSkipsARowWhoseEntryIsZeroAlready) {
  // Two columns stored row by row, a[2 * r + c]. The rows in use are (3, 1), (0, 5) and (4, 2);
  // the others are zero.
  double a[kFitPointCount * 2] = {};
  double b[kFitPointCount] = {};
  a[0] = 3.0;
  a[1] = 1.0;
  a[2] = 0.0;  // row 1 has a zero under the diagonal: left as it is
  a[3] = 5.0;
  b[1] = 2.0;
  a[4] = 4.0;  // row 2 is rotated into row 0
  a[5] = 2.0;
  b[0] = 1.0;
  b[2] = 1.0;
  nQVTARNR100::triangularizeGivens(a, 2, b);
  EXPECT_DOUBLE_EQ(a[0], 5.0);  // hypot(3, 4)
  EXPECT_EQ(a[4], 0.0);
  // Row 1 was used for column 1 only: its own column-0 entry stayed zero.
  EXPECT_EQ(a[2], 0.0);
  // Rotating (3, 1) and (4, 2) with cosine 3/5 and sine 4/5 gives (5, 2.2) and (0, 0.4). Column 1
  // then combines the 5 of row 1 with the 0.4 of row 2. The sign depends on how the rotation is
  // chosen, so the magnitude is compared.
  EXPECT_NEAR(std::fabs(a[3]), std::hypot(5.0, 0.4), 1e-12);
}

TEST(tCalibrationFitTest, LimitsAreExclusiveAtBothEnds) {
  tBoard board;
  struct tCase {
    double value;
    uint32_t limit;
    bool inside;
  };
  // Limit 0 accepts values strictly between -0.415 and 0.415, limit 1 those strictly between
  // 0.0001526 and 0.0004578, so 0 is inside the first and outside the second.
  for (const tCase& c : {tCase{0.0, 0, true}, tCase{0.415, 0, false}, tCase{-0.415, 0, false}, tCase{0.4149, 0, true},
                         tCase{-0.5, 0, false}, tCase{0.0003082, 1, true}, tCase{0.0004578, 1, false},
                         tCase{0.0001526, 1, false}, tCase{0.0, 1, false}}) {
    nQVTRAX100::tStatus2 status;
    EXPECT_EQ(tZCalCalibrationRangeChecker::checkLimits(c.value, kTenVolts, c.limit, &board.record, status), c.inside)
        << c.value << " limit " << c.limit;
    EXPECT_THAT(status, IsClean());
  }
  // A range without limits fails the check without an error; a product
  // without a limit list is -50004.
  nQVTRAX100::tStatus2 unlisted;
  EXPECT_FALSE(tZCalCalibrationRangeChecker::checkLimits(0.0, volts(5), 0, &board.record, unlisted));
  EXPECT_THAT(unlisted, IsClean());
  board.calibration.calibrationLimits = nQVTARNRLP100::kNotGiven;
  nQVTRAX100::tStatus2 none;
  EXPECT_FALSE(tZCalCalibrationRangeChecker::checkLimits(0.0, kTenVolts, 0, &board.record, none));
  EXPECT_THAT(none, HasCode(-50004));
}

TEST(tCalibrationFitTest, ClippingChecksBothEndsOfTheRangeAgainstTheDAC) {
  struct tCase {
    const char* what;
    double gain, offset;
    uint32_t code, polarity;
    uint8_t lowEndCheck;
    bool fits;
  };
  // The DAC code is gain * volts + offset, rounded, and must lie in -32768 .. 32767 for polarity 1
  // and in 0 .. 65535 for polarity 0. With 3276.7 and -1.2 the low end is -32768.2 and rounds to
  // -32768; with -1.6 it rounds to -32769. The range code sets the volts: 0 is 10 V, 5 is 2 V and
  // 6 is 1 V, so 16500 * 2 = 33000 overflows.
  for (const tCase& c : {
           tCase{"+10 V lands on 32768", 3276.8, 0.0, 0, 1, 1, false},
           tCase{"+10 V at 32767.2 rounds to the top code", 3276.72, 0.0, 0, 1, 1, true},
           tCase{"+10 V at 32767.5 rounds past it", 3276.75, 0.0, 0, 1, 1, false},
           tCase{"-10 V at -32768.2 rounds to the bottom code", 3276.7, -1.2, 0, 1, 1, true},
           tCase{"-10 V at -32768.6 rounds past it", 3276.7, -1.6, 0, 1, 1, false},
           tCase{"inside", 3200.0, 0.0, 0, 1, 1, true},
           tCase{"-10 V below -32768.5", 3200.0, -1000.0, 0, 1, 1, false},
           tCase{"low end not checked", 3200.0, -1000.0, 0, 1, 0, true},
           tCase{"unipolar low end at 0 V", 3200.0, -1.0, 0, 0, 1, false},
           tCase{"unipolar fits to 65535", 6553.0, 0.0, 0, 0, 1, true},
           tCase{"1 V range", 32000.0, 0.0, 6, 1, 1, true},
           tCase{"2 V range overflows", 16500.0, 0.0, 5, 1, 1, false},
       }) {
    tBoard board;
    board.ao.lowEndCheck = c.lowEndCheck;
    nQVTRAX100::tStatus2 status;
    EXPECT_EQ(tZCalCalibrationRangeChecker::checkClipping(c.gain, c.offset, c.code, c.polarity, &board.record, status),
              c.fits)
        << c.what;
    EXPECT_THAT(status, IsClean()) << c.what;
  }
  tBoard board;
  nQVTRAX100::tStatus2 code;
  // An unknown range code and an unknown polarity give the same status code; the recorded place
  // tells them apart.
  EXPECT_FALSE(tZCalCalibrationRangeChecker::checkClipping(1.0, 0.0, 3, 1, &board.record, code));
  EXPECT_THAT(code, AllOf(HasCode(-200157), At(kCheckerPath, 163)));
  nQVTRAX100::tStatus2 polarity;
  EXPECT_FALSE(tZCalCalibrationRangeChecker::checkClipping(1.0, 0.0, 0, 2, &board.record, polarity));
  EXPECT_THAT(polarity, AllOf(HasCode(-200157), At(kCheckerPath, 172)));
  // On a "dnmr" board bipolar codes are unsigned: 0 .. 65535 around 32768.
  tBoard dunmar(0x7988C4C4);
  nQVTRAX100::tStatus2 status;
  // The ends of +/-10 V land on 64768 and 768, both inside the range. Without the offset the low
  // end is -32000.
  EXPECT_TRUE(tZCalCalibrationRangeChecker::checkClipping(3200.0, 32768.0, 0, 1, &dunmar.record, status));
  EXPECT_FALSE(tZCalCalibrationRangeChecker::checkClipping(3200.0, 0.0, 0, 1, &dunmar.record, status));
  EXPECT_THAT(status, IsClean());
}

TEST(tCalibrationFitTest, ConstantNamesAreBuiltFromTheRange) {
  struct tValueCase {
    tPhysicalValue value;
    const char* text;
  };
  // The sign is dropped, the exponent picks the prefix and the unit the suffix. INT32_MIN has no
  // positive int32_t counterpart, so its magnitude 2147483648 cannot be formed by negating it in
  // that type.
  for (const tValueCase& c :
       {tValueCase{{5, 1, 1}, "5<invalid>V"}, tValueCase{{-10, 0, 1}, "10V"}, tValueCase{{-200, -3, 1}, "200mV"},
        tValueCase{{3, 3, 5}, "3kohm"}, tValueCase{{7, -6, 65534}, "7uVV"}, tValueCase{{7, 0, 65535}, "7dB"},
        tValueCase{{1, 6, 9}, "1M<invalid>"}, tValueCase{{INT32_MIN, -15, 3}, "2147483648fVrms"}}) {
    EXPECT_EQ(std::string(nQVTARNR100::physicalValueText(c.value).text), c.text);
  }
  struct tRangeCase {
    tInterval range;
    const char* name;
  };
  // Both ends are named without a sign, so k1V_1V is -1 V to 1 V. A lower end of 0 is written as a
  // bare 0, whatever its exponent.
  for (const tRangeCase& c :
       {tRangeCase{volts(1), "k1V_1V"}, tRangeCase{volts(10), "k10V_10V"}, tRangeCase{volts(200, -3), "k200mV_200mV"},
        tRangeCase{{{0, 0, 1}, {10, 0, 1}}, "k0_10V"}, tRangeCase{{{0, -3, 1}, {10, 0, 1}}, "k0_10V"},
        tRangeCase{{{-500, -3, 1}, {5, 0, 1}}, "k500mV_5V"}}) {
    nQVTRAX100::tStatus2 status;
    EXPECT_EQ(std::string(nQVTARNR100::rangeConstantName(c.range, status).text), c.name);
    EXPECT_THAT(status, IsClean());
  }
}

// A constant's name that cannot be copied into a report item for want of
// memory leaves the memory failure in the item status, never a description
// without its name.
TEST(tCalibrationFitTest, ANameItemThatCannotBeCopiedLeavesTheMemoryFailure) {
  nQVTARNR100::tConstantName name;
  name.append("k10V_10V");
  const tSweepSummary summary = sweepAllocationFailures(
      [] {},
      [&] {
        nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
        nQVTARNR100::addNameReportItem(description, name);
        // describeItems allocates as well, so the planned failure ends first.
        endPlannedFailure();
        return tSweepOutcome<std::vector<tItem>>{description.itemStatus.getCode(), describeItems(description)};
      });
  EXPECT_EQ(summary.cleanCode, 0);
  // Stricter than a count above zero: each allocation that was failed must show up in the item
  // status.
  EXPECT_EQ(summary.reported, summary.allocations);
}

}  // namespace
}  // namespace nQVTEST000
