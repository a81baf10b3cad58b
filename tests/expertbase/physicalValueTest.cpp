// Physical values and intervals: exponent alignment, equality, containment,
// span fractions, ordering and writing into a control block.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "module/expertbase/caps/tPhysicalValue.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNRLP100;
using nQVBRISK000::tStatusRef;

// The path mixes a backslash and a forward slash. It is compared as text, so the separators have
// to stay exactly as they are.
constexpr char kPath[] = "source\\qvmfxrlp/tPhysicalValue";

// The inputs and the expected outcome of one alignment. When line is not 0 it is the line the
// status must name, and a2 and b2 are not looked at.
struct tAlignCase {
  tPhysicalValue a, b;
  uint32_t line;          // 0: aligned
  tPhysicalValue a2, b2;  // the aligned values
};

// Compares the stored form and not the amount: {5, 0, 1} and {5000, -3, 1} are the same quantity
// but differ here. That is what the alignment test needs.
bool same(const tPhysicalValue& x, const tPhysicalValue& y) {
  return x.mantissa == y.mantissa && x.exponent == y.exponent && x.unitCode == y.unitCode;
}

TEST(PhysicalValue, AlignExponents) {
  const tAlignCase cases[] = {
      {{5, 0, 1}, {2500, -3, 1}, 0, {5000, -3, 1}, {2500, -3, 1}},
      {{2500, -3, 1}, {5, 0, 1}, 0, {2500, -3, 1}, {5000, -3, 1}},
      {{7, 3, 2}, {7, 3, 2}, 0, {7, 3, 2}, {7, 3, 2}},
      // 20 apart: not a multiple of 3, although the first mantissa overflows
      // on the way.
      {{-2, 6, 1}, {1, -14, 1}, 121, {}, {}},
      {{0, 0, 1}, {0, -1, 1}, 121, {}, {}},
      {{1, 0, 1}, {1, 0, 2}, 88, {}, {}},
      {{3000000, 0, 1}, {1, -3, 1}, 129, {}, {}},
      {{-3000000, 0, 1}, {1, -3, 1}, 137, {}, {}},
      {{1, 0, 1}, {-2147484, 3, 1}, 137, {}, {}},
      {{2147483, 0, 1}, {1, -3, 1}, 0, {2147483000, -3, 1}, {1, -3, 1}},
      {{-2147483, 0, 1}, {1, -3, 1}, 0, {-2147483000, -3, 1}, {1, -3, 1}},
      // Seven steps of 1000 with the largest mantissas: far beyond 64 bits if
      // multiplied out, reported without overflow.
      {{2147483647, 6, 1}, {1, -15, 1}, 129, {}, {}},
      {{-2147483647 - 1, 6, 1}, {1, -15, 1}, 137, {}, {}},
      {{1, -15, 1}, {2147483647, 6, 1}, 129, {}, {}},
  };
  for (const tAlignCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.mantissa << "e" << c.a.exponent << " / " << c.b.mantissa << "e"
                                      << c.b.exponent);
    // The alignment changes its arguments in place, so it works on copies; the originals are
    // needed for the comparison in the failure branch.
    tPhysicalValue a = c.a, b = c.b;
    nQVTRAX100::tStatus2 status;
    tPhysicalValue::alignExponents(a, b, status);
    if (c.line == 0) {
      EXPECT_THAT(status, IsClean());
      EXPECT_TRUE(same(a, c.a2));
      EXPECT_TRUE(same(b, c.b2));
    } else {
      EXPECT_THAT(status, HasCode(-50150));
      EXPECT_THAT(status, At(kPath, c.line));
      // A failed alignment leaves both values as they were, even when the failure only shows after
      // some steps.
      EXPECT_TRUE(same(a, c.a));
      EXPECT_TRUE(same(b, c.b));
    }
  }
}

TEST(PhysicalValue, AlignmentInEveryStatusForm) {
  // 3000000 times 1000 is 3000000000, which is above the largest int32_t, so each form must report
  // the same overflow.
  tPhysicalValue a{3000000, 0, 1}, b{1, -3, 1};
  nQVBRISK000::tStatus record;
  tPhysicalValue::alignExponentsWithLocalStatus(a, b, record);
  EXPECT_EQ(record.code, -50150);
  EXPECT_EQ(record.line, 129u);
  EXPECT_STREQ(record.file, kPath);
  int32_t code = 0;
  // The failed call before left a and b unchanged, so this one meets the same overflow again.
  tPhysicalValue::alignExponentsWithStatusRef(a, b, tStatusRef::forCode(code));
  EXPECT_EQ(code, -50150);
  // With an error already present nothing changes.
  tPhysicalValue c{5, 0, 1}, d{2500, -3, 1};
  tPhysicalValue::alignExponentsWithStatusRef(c, d, tStatusRef::forCode(code));
  // The pair could be aligned, which would turn 5 into 5000. It stays at 5 because code still
  // holds the error from above.
  EXPECT_EQ(c.mantissa, 5);
}

TEST(PhysicalValue, ToDouble) {
  // The exponents -1 and 4 are not multiples of 3, and the mantissa comes back unscaled for both.
  EXPECT_EQ(tPhysicalValue::toDouble({7, -1, 1}), 7.0);
  EXPECT_EQ(tPhysicalValue::toDouble({7, 4, 1}), 7.0);
  EXPECT_EQ(tPhysicalValue::toDouble({200, -3, 1}), 0.2);
  EXPECT_EQ(tPhysicalValue::toDouble({20, 6, 5}), 2e7);
  // These two are compared with a small rounding allowance, while the values above have to match
  // exactly.
  EXPECT_DOUBLE_EQ(tPhysicalValue::toDouble({-15, -15, 1}), -15e-15);
  EXPECT_DOUBLE_EQ(tPhysicalValue::toDouble({3, -9, 1}), 3e-9);
}

TEST(Interval, Equality) {
  nQVTRAX100::tStatus2 status;
  // The ends are aligned before they are compared: -10e-3 becomes -10000e-6, equal to the other
  // low end.
  EXPECT_TRUE(tInterval::isEqual({{-10, -3, 1}, {10, -3, 1}}, {{-10000, -6, 1}, {10000, -6, 1}}, status));
  EXPECT_FALSE(tInterval::isEqual({{-10, 0, 1}, {10, 0, 1}}, {{-10, 0, 1}, {11, 0, 1}}, status));
  // Different units compare unequal without an error.
  EXPECT_FALSE(tInterval::isEqual({{-10, 0, 1}, {10, 0, 1}}, {{-10, 0, 2}, {10, 0, 2}}, status));
  // Only the units of the high ends differ here, so a comparison of the low ends alone would not
  // be enough.
  EXPECT_FALSE(tInterval::isEqual({{0, 0, 1}, {10, 0, 1}}, {{0, 0, 1}, {10, 0, 2}}, status));
  EXPECT_THAT(status, IsClean());
  // An alignment failure goes into the status.
  EXPECT_FALSE(tInterval::isEqual({{0, 0, 1}, {10, 0, 1}}, {{0, -1, 1}, {10, 0, 1}}, status));
  EXPECT_THAT(status, At(kPath, 121));

  int32_t code = 0;
  EXPECT_TRUE(isEqualTaggedPhysicalValue({3, {2, 0, 1}}, {3, {2000, -3, 1}}, tStatusRef::forCode(code)));
  // The values are equal and only the tags 3 and 4 differ, which is enough to make the whole
  // unequal.
  EXPECT_FALSE(isEqualTaggedPhysicalValue({3, {2, 0, 1}}, {4, {2, 0, 1}}, tStatusRef::forCode(code)));
  EXPECT_FALSE(isEqualTaggedPhysicalValue({3, {2, 0, 1}}, {3, {2, 0, 2}}, tStatusRef::forCode(code)));
  EXPECT_EQ(code, 0);
}

TEST(Interval, ContainsWithTolerance) {
  const tInterval zeroTo10{{0, 0, 1}, {10, 0, 1}};
  // Both ends give way a little: 5e-8 beyond the end still counts as inside, 2e-7 beyond it does
  // not.
  EXPECT_TRUE(tInterval::contains(zeroTo10, 10.00000005));
  EXPECT_FALSE(tInterval::contains(zeroTo10, 10.0000002));
  EXPECT_TRUE(tInterval::contains(zeroTo10, -0.00000005));
  EXPECT_FALSE(tInterval::contains(zeroTo10, -0.0000002));
  EXPECT_TRUE(tInterval::contains(zeroTo10, 5.0));
}

TEST(Interval, SpanFraction) {
  const tInterval ten{{-10, 0, 1}, {10, 0, 1}};
  nQVBRISK000::tStatus status;
  // The wanted span from -1 to 1 is 2 wide and the interval 20 wide, so the fraction is 2 / 20 =
  // 0.1.
  EXPECT_DOUBLE_EQ(tInterval::getSpanFractionWithLocalStatus(-1, 1, 1, ten, status), 0.1);
  EXPECT_EQ(tInterval::getSpanFractionWithLocalStatus(-11, 1, 1, ten, status), 0.0);
  EXPECT_EQ(tInterval::getSpanFractionWithLocalStatus(-1, 1, 2, ten, status), 0.0);
  // An interval of width zero gives 0 and not a division by zero.
  EXPECT_EQ(tInterval::getSpanFractionWithLocalStatus(0, 0, 1, {{0, 0, 1}, {0, 0, 1}}, status), 0.0);
  EXPECT_EQ(status.code, 0);
  // Here the wanted span itself is reversed, with its low end above its high end. Unlike the cases
  // before, this is reported as an error.
  EXPECT_EQ(tInterval::getSpanFractionWithLocalStatus(1, -1, 1, ten, status), 0.0);
  EXPECT_EQ(status.code, -50150);
  EXPECT_EQ(status.line, 205u);
  EXPECT_STREQ(status.file, "source\\qvmfxrlp/tInterval");
  nQVBRISK000::tStatus reversed;
  EXPECT_EQ(tInterval::getSpanFractionWithLocalStatus(0, 0, 1, {{1, 0, 1}, {-1, 0, 1}}, reversed), 0.0);
  // The span [0, 0] lies in a reversed interval only within the tolerance:
  // it does not, so the fraction is 0 without a report.
  EXPECT_EQ(reversed.code, 0);
}

TEST(Interval, SortingPutsTheBestFitLastAndBipolarRangesFirst) {
  const tInterval i10{{-10, 0, 1}, {10, 0, 1}}, i2{{-2, 0, 1}, {2, 0, 1}}, i5{{-5, 0, 1}, {5, 0, 1}};
  const tInterval u10{{0, 0, 1}, {10, 0, 1}}, u5{{0, 0, 1}, {5, 0, 1}};
  const tSpanCriterion criterion{-1, 1, 1};
  std::vector<const tInterval*> bySpan = {&i2, &i10, &i5};
  std::stable_sort(bySpan.begin(), bySpan.end(),
                   [&](const tInterval* a, const tInterval* b) { return lessBySpanFraction(criterion, a, b); });
  // For the span from -1 to 1 the fractions are 0.1 for i10, 0.2 for i5 and 0.5 for i2, and the
  // order is ascending.
  EXPECT_EQ(bySpan, (std::vector<const tInterval*>{&i10, &i5, &i2}));

  const tSpanCriterion positive{0, 1, 1};
  std::vector<const tInterval*> all = {&u5, &i2, &u10, &i10};
  std::stable_sort(all.begin(), all.end(),
                   [&](const tInterval* a, const tInterval* b) { return lessBipolarFirst(positive, a, b); });
  // The sign of the range counts before the fraction: i2 has 1 / 4 = 0.25 and u5 only 1 / 5 = 0.2,
  // yet i2 stands before both unipolar ranges. Within each group the fraction rises.
  EXPECT_EQ(all, (std::vector<const tInterval*>{&i10, &i2, &u10, &u5}));
  // A null on either side gives false instead of being followed.
  EXPECT_FALSE(lessBySpanFraction(criterion, nullptr, &i2));
  EXPECT_FALSE(lessBipolarFirst(criterion, &i2, nullptr));
}

// A control block that records its writes; it can refuse with a code.
struct tFakeBlock {
  std::vector<std::pair<char, int64_t>> writes;
  int32_t answer = 0;
  void writeI32(int32_t v, int32_t* status) {
    // The write is recorded before the answer is given, so refused writes are counted as well.
    writes.push_back({'i', v});
    // An error already in the status is kept; only a zero or positive value is replaced.
    if (answer != 0 && *status >= 0) *status = answer;
  }
  void writeU16(uint16_t v, int32_t* status) {
    writes.push_back({'u', v});
    if (answer != 0 && *status >= 0) *status = answer;
  }
};

TEST(Interval, WriteToParameterBlock) {
  tFakeBlock block;
  nQVTRAX100::tStatus2 status;
  writeIntervalToParameterBlock(tInterval{{-500, -3, 1}, {2, 0, 1}}, &block, status);
  EXPECT_THAT(status, IsClean());
  // The low end is written before the high end, each as mantissa, exponent and unit. The exponent
  // goes out as an unsigned 16-bit value, so -3 appears as 65536 - 3 = 0xFFFD.
  EXPECT_EQ(block.writes, (std::vector<std::pair<char, int64_t>>{
                              {'i', -500}, {'u', 0xFFFD}, {'u', 1}, {'i', 2}, {'u', 0}, {'u', 1}}));

  // A block error is merged without a location and stops the high end.
  tFakeBlock refusing;
  refusing.answer = -50352;
  nQVTRAX100::tStatus2 failed;
  writeIntervalToParameterBlock(tInterval{{-1, 0, 1}, {1, 0, 1}}, &refusing, failed);
  EXPECT_THAT(failed, HasCode(-50352));
  EXPECT_STREQ(failed.getFile(), "");
  // All three writes of the low end are made although the first is already refused; the status is
  // acted on only between the two ends, so 3 of 6 writes are seen.
  EXPECT_EQ(refusing.writes.size(), 3u);

  // An earlier error writes nothing.
  tFakeBlock untouched;
  writeIntervalToParameterBlock(tInterval{{-1, 0, 1}, {1, 0, 1}}, &untouched, failed);
  EXPECT_TRUE(untouched.writes.empty());
}

}  // namespace
