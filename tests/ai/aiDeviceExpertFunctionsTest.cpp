// The AI device expert's shared functions: 64.64 fixed point and the FIFO
// threshold.
#include <cmath>
#include <limits>

#include "module/ai/aiDeviceExpertFunctions.h"
#include "testPrelude.h"

namespace {

using nQVTARNR100::tInt128;

constexpr uint64_t kAllOnes = ~uint64_t{0};
constexpr uint64_t kTop = uint64_t{1} << 63;

TEST(FixedPoint64x64, ConvertsTruncatingTowardZeroAndSaturatesOutOfRange) {
  const double inf = std::numeric_limits<double>::infinity();
  struct tCase {
    double value;
    tInt128 expected;  // {low, high}
  };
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
    tInt128 result{1, 1};
    nQVTARNX100::toFixedPoint64x64(c.value, result);
    EXPECT_EQ(result.low, c.expected.low) << c.value;
    EXPECT_EQ(result.high, c.expected.high) << c.value;
  }
}

}  // namespace

namespace {

const nQVTARNRLP100::tProductDescriptorRecord* rowOf(uint32_t id) {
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
    product = row;
    if (row.aiCaps != nullptr) ai = *row.aiCaps;
    ai.fifo.fifoDepth = nQVTARNRLP100::known(depth);
    ai.fifo.divisor = nQVTARNRLP100::known(divisor);
    ai.fifo.multiplier = nQVTARNRLP100::known(multiplier);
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
  const nQVTARNRLP100::tProductDescriptorRecord* products[] = {k124, &otherTovan.product, &noDivisor.product};
  for (const nQVTARNRLP100::tProductDescriptorRecord* product : products) {
    tStatus2 status;
    EXPECT_EQ(nQVTARNX100::computeFIFOThreshold(*product, 3, status), 0u);
    EXPECT_THAT(status, HasCode(-50150));
  }
}

}  // namespace
