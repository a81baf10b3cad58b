// Every AI timing initializer read back whole: each product's initializer,
// found by its product identifier, run on the map of the AI timing expert
// its product names, leaves every entry of the product's value set with its
// default in its three copies and its range, in the order of the list.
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
    {0x7870, &kUSBSampleLevel},  // the simulated device
    {0x75DA, &kUSBDigitalTriggers},  // USB-K104 (BNC)
    {0x7599, &kUSBDigitalTriggers},  // USB-K104 (OEM)
    {0x74F8, &kUSBDigitalTriggers},  // USB-K104
    {0x75DB, &kUSBDigitalTriggers},  // USB-K105 (BNC)
    {0x759A, &kUSBDigitalTriggers},  // USB-K105 (OEM)
    {0x74F7, &kUSBDigitalTriggers},  // USB-K105
    {0x75E0, &kUSBDigitalTriggers},  // USB-K105 (KBUS) (OEM)
    {0x74F9, &kUSBDigitalTriggers},  // USB-K105 (KBUS)
    {0x7A08, &kUSBSampleLevel},  // USB-K107 (BNC)
    {0x7625, &kUSBSampleLevel},  // USB-K107
    {0x79F7, &kUSBSampleLevel},  // USB-K109
    {0x74FA, &kUSBAnalogTriggers},  // USB-K110
    {0x74FB, &kUSBAnalogTriggers},  // USB-K111
    {0x74FC, &kUSBAnalogTriggers},  // USB-K111 (KBUS)
    {0x7565, &kUSBSampleLevel},  // USB-K113 (128 MS)
    {0x7566, &kUSBSampleLevel},  // USB-K113 (128 MS) (KBUS)
    {0x75DE, &kUSBSampleLevel},  // USB-K113 (32 MS) (BNC)
    {0x759F, &kUSBSampleLevel},  // USB-K113 (32 MS) (OEM)
    {0x7561, &kUSBSampleLevel},  // USB-K113 (32 MS)
    {0x75E1, &kUSBSampleLevel},  // USB-K113 (32 MS) (KBUS) (OEM)
    {0x7562, &kUSBSampleLevel},  // USB-K113 (32 MS) (KBUS)
    {0x7563, &kUSBSampleLevel},  // USB-K113 (64 MS)
    {0x7564, &kUSBSampleLevel},  // USB-K113 (64 MS) (KBUS)
    {0x75DC, &kUSBAnalogTriggers},  // USB-K115 (BNC)
    {0x759D, &kUSBAnalogTriggers},  // USB-K115 (Mass Termination)
    {0x759B, &kUSBAnalogTriggers},  // USB-K115 (OEM)
    {0x74FD, &kUSBAnalogTriggers},  // USB-K115
    {0x75DD, &kUSBAnalogTriggers},  // USB-K116 (BNC)
    {0x759E, &kUSBAnalogTriggers},  // USB-K116 (Mass Termination)
    {0x759C, &kUSBAnalogTriggers},  // USB-K116 (OEM)
    {0x74FE, &kUSBAnalogTriggers},  // USB-K116
    {0x75E2, &kUSBAnalogTriggers},  // USB-K116 (KBUS) (MT)
    {0x74FF, &kUSBAnalogTriggers},  // USB-K116 (KBUS)
    {0x756B, &kUSBSampleLevel},  // USB-K118 (128 MS)
    {0x756C, &kUSBSampleLevel},  // USB-K118 (128 MS) (KBUS)
    {0x7567, &kUSBSampleLevel},  // USB-K118 (32 MS)
    {0x7568, &kUSBSampleLevel},  // USB-K118 (32 MS) (KBUS)
    {0x75DF, &kUSBSampleLevel},  // USB-K118 (64 MS) (BNC)
    {0x75A1, &kUSBSampleLevel},  // USB-K118 (64 MS) (Mass Termination)
    {0x75A0, &kUSBSampleLevel},  // USB-K118 (64 MS) (OEM)
    {0x7569, &kUSBSampleLevel},  // USB-K118 (64 MS)
    {0x75E3, &kUSBSampleLevel},  // USB-K118 (64 MS) (KBUS) (MT)
    {0x756A, &kUSBSampleLevel},  // USB-K118 (64 MS) (KBUS)
};
// clang-format on

const nQVTARNRLP100::tProductDescriptorRecord* recordOf(uint32_t productID) {
  for (uint32_t row = 0; row < nQVTARNRLP100::kProductCount; ++row) {
    if (nQVTARNRLP100::kProductTable[row]->productID == productID) return nQVTARNRLP100::kProductTable[row];
  }
  return nullptr;
}

TEST(AITimingDefaultsReadBack, EveryRowEndsWithTheEntriesOfItsValueSet) {
  ASSERT_EQ(std::size(kRows), nQVTARNRLP100::kProductCount) << "a value set for every row";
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
