// The AI device expert's functions over the product data: the FIFO threshold
// and the convert span.
#include "module/ai/aiDeviceExpertFunctions.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "testPrelude.h"

namespace {

const nQVTARNRLP100::tProductDescriptorRecord* rowOf(uint32_t id) {
  // The table can hold null entries, so each pointer is tested before its ID is read; the first
  // match wins.
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    if (row != nullptr && row->productID == id) return row;
  }
  return nullptr;
}

// A copy of a row whose FIFO record gives the values the data leaves open.
struct tFIFOFixture {
  nQVTARNRLP100::tProductDescriptorRecord product{};
  nQVTARNRLP100::tAICaps ai{};
  tFIFOFixture(const nQVTARNRLP100::tProductDescriptorRecord& row, uint32_t depth, uint32_t divisor,
               uint32_t multiplier, const char (&board)[5] = "tovn") {
    // This copies the row's pointers too, so the AI record is copied separately and the shared
    // table stays unchanged.
    product = row;
    if (row.aiCaps != nullptr) ai = *row.aiCaps;
    ai.fifo.fifoDepth = nQVTARNRLP100::known(depth);
    ai.fifo.divisor = nQVTARNRLP100::known(divisor);
    ai.fifo.multiplier = nQVTARNRLP100::known(multiplier);
    // The pointer refers to this fixture's own member, so a copied fixture would still point into
    // its source; build fixtures in place and pass them by reference.
    product.aiCaps = &ai;
    product.boardTag = nQVTARNRLP100::tTag(board);
  }
};

TEST(FIFOThreshold, FollowsTheFamilysFormOrTheFIFORecord) {
  const auto* k124 = rowOf(0x799EC4C4);
  const auto* k125 = rowOf(0x799FC4C4);
  ASSERT_NE(k124, nullptr);
  ASSERT_NE(k125, nullptr);
  struct tCase {
    tFIFOFixture fixture;
    uint32_t n;
    uint32_t threshold;
  };
  // Division is integral and comes before the multiplier: 8191 / 3 = 2730, plus 4096 is 6826,
  // times 3 is 20478. The "bren" and "kswn" rows start from depth / divisor instead: 8190 / 2 =
  // 4095, then 4095 / 5 = 819.
  const tCase cases[] = {
      {{*k124, 0, 1, 3}, 3, 6826 * 3},  // 8191 / 3 + 4096
      {{*k125, 0, 1, 2}, 5, (4095 / 5 + 4096) * 2},
      {{*k124, 8190, 2, 1, "bren"}, 5, 819},
      {{*k124, 8190, 2, 4, "kswn"}, 1, 4095 * 4},
  };
  for (const tCase& c : cases) {
    tStatus2 status;
    EXPECT_EQ(nQVTARNX100::computeFIFOThreshold(c.fixture.product, c.n, status), c.threshold) << c.n;
    EXPECT_THAT(status, IsClean());
  }
}

TEST(FIFOThreshold, AValueTheDataDoesNotGiveOrAnotherProductOfTheFamilyIs50150) {
  const auto* k124 = rowOf(0x799EC4C4);
  ASSERT_NE(k124, nullptr);
  tFIFOFixture otherTovan(*k124, 0, 1, 1);
  otherTovan.product.productID = 0x12345678;
  tFIFOFixture noDivisor(*k124, 8190, 0, 1, "bren");
  // The first product is the table's row as it stands, with none of its FIFO values filled in.
  const nQVTARNRLP100::tProductDescriptorRecord* products[] = {k124, &otherTovan.product, &noDivisor.product};
  for (const nQVTARNRLP100::tProductDescriptorRecord* product : products) {
    // A fresh status per product keeps one product's error from satisfying the next check.
    tStatus2 status;
    EXPECT_EQ(nQVTARNX100::computeFIFOThreshold(*product, 3, status), 0u);
    EXPECT_THAT(status, HasCode(-50150));
  }
}

using nQVTARNX100::f64k;

TEST(AIConversions, ConvertSpanOfAScan) {
  nQVTARNRLP100::tFrontEndADCRecord adc{};
  adc.extraTicksPerScan = nQVTARNRLP100::known(20u);
  nQVTARNRLP100::tAICaps ai{};
  ai.converter.frontEndADC = &adc;
  nQVTARNRLP100::tTimebaseCaps timebase{};
  timebase.masterTimebaseRate = 1e8;
  nQVTARNRLP100::tProductDescriptorRecord product{};
  product.aiCaps = &ai;
  product.timebaseCaps = &timebase;

  tStatus2 status;
  // 20 ticks at 1e8 Hz are 2e-7 s, so a count of 3 gives two 5e-6 intervals plus 2e-7 and 1e-6, or
  // 1.12e-5 s.
  EXPECT_DOUBLE_EQ(nQVTARNX100::computeConvertSpan(&product, 3, 1e-6, f64k::of(5e-6), status), 2 * 5e-6 + 2e-7 + 1e-6);
  // Without a given interval, each of the 3 takes the 2e-7 s itself.
  EXPECT_DOUBLE_EQ(nQVTARNX100::computeConvertSpan(&product, 3, 0.0, f64k{}, status), 3 * 2e-7);
  EXPECT_THAT(status, IsClean());

  // The product reaches this record through pointers, so clearing the value here takes effect in
  // the next call.
  adc.extraTicksPerScan = {};
  EXPECT_EQ(nQVTARNX100::computeConvertSpan(&product, 3, 0.0, f64k{}, status), -1.0);
  EXPECT_THAT(status, HasCode(-50150));
}

}  // namespace
