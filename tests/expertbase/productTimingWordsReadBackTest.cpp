// The AI converter and timing-record words of the PCI Express boards
// PCIe-K120 to K126 and the PXI Express modules (rows 12 to 35) read back
// row by row: the fastest convert divisor, the smallest convert divisors of
// scans of one and of several channels and the conversion overhead of the
// conversion-level rows, and the delay and convert divisor bounds of every
// row there.  Where the data do not give a word it stays not given: the
// bounds and the overhead on every other real row, the even-spacing flag on
// every real row.
#include <gtest/gtest.h>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "tests/expertbase/testPrelude.h"

namespace {

using namespace nQVTARNRLP100;

constexpr uint32_t kNone = 0;  // not given
constexpr uint32_t kU32Max = 4294967295u;
constexpr uint32_t kFirstRow = 12;
constexpr uint32_t kLastRow = 35;
constexpr uint32_t kSimulatedRow = 36;

void expectWord(const tGiven<uint32_t>& word, uint32_t value, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_EQ(word.isGiven(), value != kNone);
  if (value != kNone) {
    EXPECT_EQ(word.value, value);
  }
}

TEST(ProductTimingWords, TheConverterWordsOfRows12To35) {
  struct tRow {
    uint32_t row;
    uint32_t fastest;          // the front-end ADC's minimum divisor
    uint32_t oneChannel;       // the smallest convert divisors of a scan
    uint32_t severalChannels;  // of one and of several channels
    uint32_t overhead;         // ticks a scan adds
  };
  const tRow rows[] = {
      {12, kNone, kNone, kNone, kNone},  // PCIe-K120
      {13, kNone, kNone, kNone, kNone},  // PCIe-K122
      {14, 200, 200, 100, 8},            // PCIe-K126
      {15, 400, 400, 400, 8},            // PXIe-K103
      {16, 200, 200, 200, 8},            // PXIe-K104
      {17, 200, 200, 200, 8},            // PXIe-K105
      {18, 50, 200, 200, 8},             // PXIe-K106
      {19, kNone, kNone, kNone, kNone},  // PXIe-K108
      {20, 200, kNone, kNone, kNone},    // PXIe-K109
      {21, 50, 80, 100, 8},              // PXIe-K112
      {22, kNone, kNone, kNone, kNone},  // PXIe-K113
      {23, kNone, kNone, kNone, kNone},  // PXIe-K114
      {24, 50, 50, 100, 8},              // PXIe-K115
      {25, 50, 50, 100, 8},              // PXIe-K116
      {26, 50, 50, 100, 8},              // PXIe-K117
      {27, kNone, kNone, kNone, kNone},  // PXIe-K118
      {28, kNone, kNone, kNone, kNone},  // PXIe-K119
      {29, 26, 26, 100, 8},              // PXIe-K121
      {30, kNone, kNone, kNone, kNone},  // PXIe-K122
      {31, kNone, kNone, kNone, kNone},  // PXIe-K123
      {32, 7, kNone, kNone, kNone},      // PXIe-K124
      {33, 7, kNone, kNone, kNone},      // PXIe-K125
      {34, 200, 200, 100, 8},            // PXIe-K126
      {35, 200, 200, 100, 8},            // PXIe-K127
  };
  ASSERT_EQ(std::size(rows), kLastRow - kFirstRow + 1);
  for (uint32_t i = 0; i < std::size(rows); ++i) {
    const tRow& r = rows[i];
    ASSERT_EQ(r.row, kFirstRow + i);
    SCOPED_TRACE(::testing::Message() << "row " << r.row << " " << kProductTable[r.row]->modelName);
    const tAIConverterRecord& converter = kProductTable[r.row]->aiCaps->converter;
    expectWord(converter.frontEndADC->minimumDivisor, r.fastest, "fastest convert divisor");
    expectWord(converter.singleChannelConvertTicks, r.oneChannel, "one channel");
    expectWord(converter.multiChannelConvertTicks, r.severalChannels, "several channels");
    expectWord(converter.frontEndADC->extraTicksPerScan, r.overhead, "overhead");
  }
}

TEST(ProductTimingWords, TheDelayAndConvertDivisorBoundsHoldOnRows12To35Only) {
  for (uint32_t row = 0; row < kProductCount; ++row) {
    if (row == kSimulatedRow) continue;  // the simulated device's own values
    SCOPED_TRACE(::testing::Message() << "row " << row << " " << kProductTable[row]->modelName);
    const tAITimingRecord& timing = kProductTable[row]->aiCaps->timing;
    const bool held = row >= kFirstRow && row <= kLastRow;
    expectWord(timing.delayDivisorMinimum, held ? 2 : kNone, "delay minimum");
    expectWord(timing.delayDivisorMaximum, held ? kU32Max : kNone, "delay maximum");
    expectWord(timing.convertDivisorMinimum, held ? 2 : kNone, "convert minimum");
    expectWord(timing.convertDivisorMaximum, held ? kU32Max : kNone, "convert maximum");
    EXPECT_FALSE(timing.evenSpacing.isGiven());
    if (!held) {
      EXPECT_FALSE(kProductTable[row]->aiCaps->converter.frontEndADC->extraTicksPerScan.isGiven());
    }
  }
}

}  // namespace
