// The field lookups: per register class a mask and a shift by field index,
// read from the same tables the registers use, for the maps and for the
// blocks that the module carries as lookups only.
#include <gtest/gtest.h>

#include <vector>

#include "generated/regmaps/fieldLookupBlocks.h"
#include "tests/regmaps/regmapFixture.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVREGS000::tFieldLookup;

// Collects the masks of indices 0 to n inclusive, so n + 1 values with the whole register first.
// No status is passed, so an n beyond the last field shows up as 0xFFFFFFFF in the list and not as
// an error.
std::vector<uint32_t> masks(const tFieldLookup& l, uint32_t n) {
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i <= n; ++i) v.push_back(l.fieldMask(i, nullptr));
  return v;
}
std::vector<uint32_t> shifts(const tFieldLookup& l, uint32_t n) {
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i <= n; ++i) v.push_back(l.fieldShift(i, nullptr));
  return v;
}

TEST(FieldLookups, MapLookupsCarryTheFieldTables) {
  using nQVREGS000::indexOf;
  namespace c = nQVTARNRLP100::nQvCommonRegsRegisters;
  namespace d = nQVTARNRLP100::nDirectDataRegMapRegisters;
  namespace u = nQVTARNRLP100::nDunmarRegisters;
  namespace t = nQVKORA100::nAIRegisters;
  // The map's own class enumeration is the index into its lookups, so the two must keep the same
  // order.
  const tFieldLookup& signature = c::kFieldLookups[indexOf(c::tClassIndex::tSignatureReg)];
  EXPECT_EQ(masks(signature, 2), (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFF, 0xFFFF0000}));
  EXPECT_EQ(shifts(signature, 2), (std::vector<uint32_t>{0, 0, 16}));
  const tFieldLookup& fifo = d::kFieldLookups[indexOf(d::tClassIndex::tSampleFifoDirectDataRegister)];
  // Both masks are equal because field 1 fills this 16-bit register; entry 0 stops at the
  // register's width.
  EXPECT_EQ(masks(fifo, 1), (std::vector<uint32_t>{0xFFFF, 0xFFFF}));
  const tFieldLookup& hw = u::kFieldLookups[indexOf(u::tClassIndex::tAO_HwFifo_Status_Register)];
  // Index 2 is a gap with mask 0, and field 3 continues at bit 20, so 0x100000.
  EXPECT_EQ(masks(hw, 7),
            (std::vector<uint32_t>{0xFFFFFFFF, 0x3FFFF, 0, 0x100000, 0x200000, 0x400000, 0x800000, 0x1000000}));
  EXPECT_EQ(shifts(hw, 7), (std::vector<uint32_t>{0, 0, 0, 20, 21, 22, 23, 24}));
  // An inert register's lookups still describe its fields.
  const tFieldLookup& flags = t::kFieldLookups[indexOf(t::tClassIndex::tAI_ProgFIFO_Flag_Register)];
  EXPECT_EQ(masks(flags, 1), (std::vector<uint32_t>{0xFFFF, 0xFFF}));
  // Each class has lookups of its own.
  EXPECT_NE(t::kFieldLookups[0].fieldMask, t::kFieldLookups[1].fieldMask);
  EXPECT_EQ(t::kFieldLookups.size(), 20u);
}

TEST(FieldLookups, AnIndexPastTheTableIsRefused) {
  namespace f = nQVTARNRLP100::nFieldLookupBlocks;
  const tFieldLookup& health = f::kFpgaHealthMonitorRegMapLookups[0];
  tStatus2 s;
  EXPECT_EQ(health.fieldMask(3, &s), 0u);  // a gap: no bits, no error
  EXPECT_EQ(health.fieldShift(3, &s), 0u);
  EXPECT_EQ(health.fieldMask(7, &s), 0x10000000u);
  EXPECT_EQ(health.fieldShift(7, &s), 28u);
  EXPECT_TRUE(s.isSuccess());
  // Index 7 is the last field, so 8 is the first one refused. The largest value guards against a
  // bounds check that adds one and wraps to 0.
  for (uint32_t index : {8u, 33u, 0xFFFFFFFFu}) {
    tStatus2 refused;
    EXPECT_EQ(health.fieldMask(index, &refused), 0xFFFFFFFFu);
    EXPECT_THAT(refused,
                testing::AllOf(
                    HasCode(-50003),
                    AtFile(std::string("dep_mirror/deps/qvtarnusbdd/includes/qvtarnusbdd/tFpgaHealthMonitorRegMap"))));
    // Without the clear, the shift lookup would be refused for the earlier failure and not for its
    // index.
    refused.clear();
    EXPECT_EQ(health.fieldShift(index, &refused), 0xFFFFFFFFu);
    EXPECT_THAT(refused, HasCode(-50003));
    EXPECT_EQ(health.fieldMask(index, nullptr), 0xFFFFFFFFu);
  }
  // Indices 1 and 0 are valid here, yet a status that has already failed makes both lookups
  // refuse, and its code stays -1 instead of being replaced.
  tStatus2 failed = failedStatus();
  EXPECT_EQ(health.fieldMask(1, &failed), 0xFFFFFFFFu);
  EXPECT_EQ(health.fieldShift(0, &failed), 0xFFFFFFFFu);
  EXPECT_EQ(failed.getCode(), -1);
}

TEST(FieldLookups, BlocksWithoutMaps) {
  namespace k = nQVKORA100::nFieldLookupBlocks;
  namespace f = nQVTARNRLP100::nFieldLookupBlocks;
  // Returns the register and its lookup from the same position of the two arrays, or two nulls if
  // the number is absent. The block is taken by reference because sizeof needs the array itself,
  // and the casts give both returns the same pair type.
  auto find = [](const auto& block, const auto& lookups, uint32_t number) {
    for (size_t i = 0; i < sizeof(block) / sizeof(block[0]); ++i) {
      if (block[i].number == number) return std::make_pair(&block[i], &lookups[i]);
    }
    return std::make_pair(static_cast<const nQVREGS000::tBlockRegister*>(nullptr),
                          static_cast<const tFieldLookup*>(nullptr));
  };
  struct tSpot {
    std::pair<const nQVREGS000::tBlockRegister*, const tFieldLookup*> at;
    uint32_t index;
    uint32_t mask;
    uint32_t shift;
  };
  // Each mask is the field's ones moved up by its shift: field 3 of register 20 in kTriggers is
  // bits 14-20, so 0x7F shifted left by 14 gives 0x1FC000.
  const tSpot kSpots[] = {
      {find(k::kTriggers, k::kTriggersLookups, 15), 0, 0xFF, 0},  // an 8-bit register
      {find(k::kTriggers, k::kTriggersLookups, 25), 16, 0xC0000000, 30},
      {find(k::kTriggers, k::kTriggersLookups, 20), 3, 0x1FC000, 14},
      {find(k::kCounter, k::kCounterLookups, 2), 11, 0x8000, 15},
      {find(k::kCounter, k::kCounterLookups, 23), 21, 0x1000000, 24},
      {find(k::kCounter, k::kCounterLookups, 25), 14, 0xC0000000, 30},
      {find(k::kBrdServices, k::kBrdServicesLookups, 29), 4, 0xF8, 3},
      {find(k::kBrdServices, k::kBrdServicesLookups, 2), 32, 0x80000000, 31},
      {find(k::kGrumbelConfigPort, k::kGrumbelConfigPortLookups, 1), 2, 0, 0},
      {find(f::kTovanSmfxRegMap, f::kTovanSmfxRegMapLookups, 7), 7, 0x600, 9},
      {find(f::kQvCommonRegMap, f::kQvCommonRegMapLookups, 1), 2, 0xFFFF0000, 16},
  };
  for (const tSpot& s : kSpots) {
    // Stops before the null pointers of a failed find are used; first and second are null
    // together.
    ASSERT_NE(s.at.first, nullptr);
    tStatus2 status;
    EXPECT_EQ(s.at.second->fieldMask(s.index, &status), s.mask) << s.at.first->number;
    EXPECT_EQ(s.at.second->fieldShift(s.index, &status), s.shift) << s.at.first->number;
    EXPECT_TRUE(status.isSuccess());
  }
}

}  // namespace
}  // namespace nQVTEST000
