// The analog capability data of the product table read back against the
// tables the experts are written from: every row's input ranges (the AI
// channel value set of the row lists them as its upper limits), the convert
// ticks of the rows whose AI timing initializers are built from them, the
// sample memory of the USB rows, and the student device's multimeter range
// table whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "tests/expertbase/testPrelude.h"

namespace {

using namespace nQVTARNRLP100;

// These lists stay in ascending order and hold the exact doubles, because the test sorts what it
// reads and compares whole vectors without a tolerance.
const std::vector<double> kFourWithPoint2 = {0.2, 1.0, 5.0, 10.0};
const std::vector<double> kFourWith2 = {1.0, 2.0, 5.0, 10.0};
const std::vector<double> kSeven = {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0};
const std::vector<double> kTenOnly = {10.0};

// The upper input-range limits of each row's AI channel value set.
const std::vector<double>& upperLimitsOfRow(size_t row) {
  // Both ends of a span belong to it, so a single row is written twice, as in {18, 18}.
  auto in = [row](std::initializer_list<std::pair<size_t, size_t>> spans) {
    for (auto [first, last] : spans) {
      if (row >= first && row <= last) return true;
    }
    return false;
  };
  if (in({{1, 5}, {15, 17}, {37, 44}})) return kFourWithPoint2;
  if (in({{8, 11}, {18, 18}, {21, 21}, {24, 26}, {29, 29}, {48, 50}, {60, 69}})) return kSeven;
  if (in({{14, 14}, {34, 35}})) return kTenOnly;
  // Rows named in no span end here, for example 6, 7, 12, 36 and 51. A row added to the table gets
  // this list until it is put in a span.
  return kFourWith2;
}

TEST(ProductAnalogTables, EveryRowOffersTheInputRangesOfItsChannelValueSet) {
  // Row 0 is left out: no span above describes it, so it would be held against the fallback list.
  for (size_t row = 1; row < kProductCount; ++row) {
    SCOPED_TRACE(::testing::Message() << "row " << row);
    const tFrontEndIntervalCaps* caps = kProductTable[row]->aiCaps->converter.frontEnd->constraintTable;
    ASSERT_NE(caps, nullptr);
    std::vector<double> highs;
    // The interval list has no count; a null pointer ends it.
    for (const tInterval* const* i = caps->intervals; *i != nullptr; ++i) {
      EXPECT_EQ((*i)->low.unitCode, 1u);
      EXPECT_EQ((*i)->high.unitCode, 1u);
      // Low and high must be exact opposites, which is why keeping just the upper limit loses
      // nothing.
      EXPECT_EQ(tPhysicalValue::toDouble((*i)->low), -tPhysicalValue::toDouble((*i)->high));
      highs.push_back(tPhysicalValue::toDouble((*i)->high));
    }
    // The table does not keep its ranges in ascending order; ±10 V comes first. Sorting makes the
    // comparison independent of that order, while a repeated or absent range still fails.
    std::sort(highs.begin(), highs.end());
    EXPECT_EQ(highs, upperLimitsOfRow(row));
  }
}

TEST(ProductAnalogTables, ConvertTicksOfTheRowsWithAITimingInitializers) {
  struct tTicks {
    size_t row;
    uint32_t oneChannel;
    uint32_t severalChannels;
  };
  // Each entry reads row, ticks with one channel, ticks with several. Row 8 expects 80 and 100,
  // while row 0 goes the other way with 500 and 250.
  const tTicks ticks[] = {{0, 500, 250}, {1, 400, 400}, {2, 400, 400}, {3, 400, 400}, {4, 200, 200},
                          {5, 200, 200}, {8, 80, 100},  {9, 80, 100},  {10, 50, 100}, {11, 50, 100}};
  for (const tTicks& t : ticks) {
    SCOPED_TRACE(::testing::Message() << "row " << t.row);
    const tAIConverterRecord& c = kProductTable[t.row]->aiCaps->converter;
    // An optional value counts only when it is given, so that is asserted before the number is
    // compared.
    ASSERT_TRUE(c.singleChannelConvertTicks.isGiven());
    ASSERT_TRUE(c.multiChannelConvertTicks.isGiven());
    EXPECT_EQ(c.singleChannelConvertTicks.value, t.oneChannel);
    EXPECT_EQ(c.multiChannelConvertTicks.value, t.severalChannels);
  }
}

TEST(ProductAnalogTables, SampleMemoryOfTheUSBRowsWithChannelVariants) {
  for (size_t row = 50; row < kProductCount; ++row) {
    SCOPED_TRACE(::testing::Message() << "row " << row);
    const bool bren = row == 50 || (row >= 60 && row <= 69);
    const bool mega32 = (row >= 53 && row <= 57) || row == 72 || row == 73;
    const bool mega128 = row == 51 || row == 52 || row == 70 || row == 71;
    // The first matching condition wins, and rows 58, 59 and 74 to 79 fall through to the last
    // value. With 2 bytes per sample, 67108864 bytes hold 33554432 samples, which is 32 times
    // 1048576 and agrees with the "(32 MS)" in those model names.
    const uint32_t bytes = bren ? 8190 : mega32 ? 67108864 : mega128 ? 268435456 : 134217728;
    const tAIFIFORecord& fifo = kProductTable[row]->aiCaps->fifo;
    ASSERT_TRUE(fifo.fifoDepth.isGiven());
    EXPECT_EQ(fifo.fifoDepth.value, bytes);
    EXPECT_EQ(fifo.bytesPerSample, 2u);
  }
}

TEST(ProductAnalogTables, TheMultimeterRangeTableWhole) {
  struct tEntry {
    int32_t lowMantissa;
    int16_t lowExponent;
    int32_t highMantissa;
    int16_t highExponent;
    uint16_t unit;
    bool excited;
    uint64_t rangeIndex;
  };
  // The last column is not the position: index 6 is skipped, so from position 6 on it is one
  // higher, and position 20 carries 21.
  const tEntry entries[] = {
      {-2, 0, 2, 0, 1, false, 0},       {-20, 0, 20, 0, 1, false, 1},    {-60, 0, 60, 0, 1, false, 2},
      {-200, -3, 200, -3, 1, false, 3}, {-2, 0, 2, 0, 3, false, 4},      {-20, 0, 20, 0, 3, false, 5},
      {-200, -3, 200, -3, 3, false, 7}, {-20, -3, 20, -3, 2, false, 8},  {-200, -3, 200, -3, 2, false, 9},
      {-1, 0, 1, 0, 2, false, 10},      {-20, -3, 20, -3, 4, false, 11}, {-200, -3, 200, -3, 4, false, 12},
      {-1, 0, 1, 0, 4, false, 13},      {0, 0, 200, 0, 5, true, 14},     {0, 0, 2, 3, 5, true, 15},
      {0, 0, 20, 3, 5, true, 16},       {0, 0, 200, 3, 5, true, 17},     {0, 0, 2, 6, 5, true, 18},
      {0, 0, 20, 6, 5, true, 19},       {-2, 0, 2, 0, 1, true, 20},      {0, 0, 200, 0, 5, false, 21},
  };
  const tDMMCaps* caps = kProductTable[0]->dmmCaps;
  ASSERT_NE(caps, nullptr);
  ASSERT_TRUE(caps->resolutionBits.isGiven());
  EXPECT_EQ(caps->resolutionBits.value, 24u);
  const tDMMRangeEntry* table = caps->rangeTable->ranges;
  // A null range ends the table. Its length is asserted before the loop, which would otherwise
  // index past the expected entries.
  size_t n = 0;
  while (table[n].range != nullptr) ++n;
  ASSERT_EQ(n, std::size(entries));
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(::testing::Message() << "entry " << i);
    const tEntry& e = entries[i];
    const tInterval& r = *table[i].range;
    // Mantissa and exponent are compared separately, so the pair 2 and 3 must be stored just so
    // and not multiplied out.
    EXPECT_EQ(r.low.mantissa, e.lowMantissa);
    EXPECT_EQ(r.high.mantissa, e.highMantissa);
    EXPECT_EQ(r.high.exponent, e.highExponent);
    // With a zero mantissa the limit is zero whatever its exponent, so the exponent is compared
    // only for a nonzero lower limit.
    if (e.lowMantissa != 0) {
      EXPECT_EQ(r.low.exponent, e.lowExponent);
    }
    EXPECT_EQ(r.low.unitCode, e.unit);
    EXPECT_EQ(r.high.unitCode, e.unit);
    EXPECT_EQ(table[i].rangeIndex, e.rangeIndex);
    // This has to stop the test on a mismatch, because the branch below follows the excitation
    // pointer. Positions 13 to 19 are the excited ones.
    ASSERT_EQ(table[i].excitation != nullptr, e.excited);
    if (e.excited) {
      const tGiven<tPhysicalValue>& current = table[i].excitation->value;
      ASSERT_TRUE(current.isGiven());
      EXPECT_EQ(current.value.mantissa, 1);
      EXPECT_EQ(current.value.exponent, -3);
      EXPECT_EQ(current.value.unitCode, 2u);
    }
  }
  // Entries that show the same interval share one interval constant.
  EXPECT_EQ(table[0].range, table[19].range);
  // Addresses are compared here, not values. Positions 13 and 20 both run from 0 to 200 in unit 5
  // and differ in excitation, as 0 and 19 do for ±2 in unit 1.
  EXPECT_EQ(table[13].range, table[20].range);
}

}  // namespace
