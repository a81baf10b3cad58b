// The AI timing initializers of the student device, the PCI Express boards
// and the PXI Express modules read back whole: each row's initializer, found by its product
// identifier, run on the map of the AI timing expert its product names,
// leaves every entry of the row's value set with its default in its three
// copies and its range, in the order of the list.
#include <gtest/gtest.h>

#include <vector>

#include "generated/initializers/table/productRows.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "testsupport/aiTimingEntries.h"
#include "testsupport/aiTimingExpertMap.h"

namespace {

using namespace nQVTEST000::nAITimingEntries;
using nQVTRAX100::tStatus2;

struct tRowSet {
  uint32_t productID;
  const tValueSet* set;
};

// clang-format off
const tRowSet kRows[] = {
    {0x755B, &kVariant12},      // the Lumo student device
    {0x7425C4C4, &kVariant7},   // PCIe-K101
    {0x7427C4C4, &kVariant7},   // PCIe-K102
    {0x7429C4C4, &kVariant7},   // PCIe-K103
    {0x742BC4C4, &kVariant9},   // PCIe-K104
    {0x742DC4C4, &kVariant9},   // PCIe-K105
    {0x79A7C4C4, &kVariant5},   // PCIe-K107
    {0x79A8C4C4, &kVariant5},   // PCIe-K109
    {0x742FC4C4, &kVariant6},   // PCIe-K110
    {0x7431C4C4, &kVariant6},   // PCIe-K111
    {0x7433C4C4, &kVariant6},   // PCIe-K115
    {0x7435C4C4, &kVariant6},   // PCIe-K116
    {0x799AC4C4, &kS1},         // PCIe-K120
    {0x7999C4C4, &kS1},         // PCIe-K122
    {0x7988C4C4, &kM1},         // PCIe-K126
    {0x7428C4C4, &kM2},         // PXIe-K103
    {0x742AC4C4, &kM3},         // PXIe-K104
    {0x742CC4C4, &kM3},         // PXIe-K105
    {0x77A5C4C4, &kM4},         // PXIe-K106
    {0x7623C4C4, &kS2},         // PXIe-K108
    {0x763DC4C4, &kS2},         // PXIe-K109
    {0x77A6C4C4, &kM5},         // PXIe-K112
    {0x7436C4C4, &kS2},         // PXIe-K113
    {0x7437C4C4, &kS2},         // PXIe-K114
    {0x7432C4C4, &kM5},         // PXIe-K115
    {0x7434C4C4, &kM5},         // PXIe-K116
    {0x77A7C4C4, &kM5},         // PXIe-K117
    {0x7438C4C4, &kS2},         // PXIe-K118
    {0x7439C4C4, &kS2},         // PXIe-K119
    {0x77A8C4C4, &kM5},         // PXIe-K121
    {0x7882C4C4, &kS2},         // PXIe-K122
    {0x7883C4C4, &kS2},         // PXIe-K123
    {0x799EC4C4, &kS3},         // PXIe-K124
    {0x799FC4C4, &kS3},         // PXIe-K125
    {0x77CAC4C4, &kM1},         // PXIe-K126
    {0x77CBC4C4, &kM1},         // PXIe-K127
};
// clang-format on

const nQVTARNRLP100::tProductDescriptorRecord* recordOf(uint32_t productID) {
  for (uint32_t row = 0; row < nQVTARNRLP100::kProductCount; ++row) {
    if (nQVTARNRLP100::kProductTable[row]->productID == productID) return nQVTARNRLP100::kProductTable[row];
  }
  return nullptr;
}

TEST(AITimingBoardsDefaultsReadBack, EveryRowEndsWithTheEntriesOfItsValueSet) {
  for (const tRowSet& r : kRows) {
    SCOPED_TRACE(testing::Message() << "product 0x" << std::hex << r.productID << " " << r.set->name);
    const nQVTARNRLP100::tProductDescriptorRecord* product = recordOf(r.productID);
    ASSERT_NE(product, nullptr);
    tStatus2 status;
    const auto initializer = nQVTARNX100::getAITimingInitializerFor(*product, status);
    ASSERT_NE(initializer, nullptr);
    nQVTEST000::tAITimingExpertMap map(*product);
    initializer(&map.provider, status);
    ASSERT_EQ(status.getCode(), 0);
    const std::vector<nQVTEST000::nEntries::tEntry> entries = entriesOf(*r.set);
    std::vector<uint32_t> order;
    for (const auto& e : entries) {
      order.push_back(e.id);
      nQVTEST000::nEntries::expectEntry(map, e);
    }
    EXPECT_EQ(map.provider.lookups, order) << "the entries in the list's order, each once";
  }
}

}  // namespace
