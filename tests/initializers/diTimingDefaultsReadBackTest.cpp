// Every DI timing initializer read back whole: each product's initializer,
// found in the product initializer table, run on the attributes of a clocked
// digital input timing expert, leaves every entry of the product's value set
// with its default in its three copies and its range, in the order of the
// list.
#include <gtest/gtest.h>

#include <vector>

#include "module/expertbase/initializers/productInitializerTable.h"
#include "testsupport/diTimingEntries.h"
#include "testsupport/digitalTimingExperts.h"
#include "testsupport/recordingProvider.h"

namespace {

using namespace nQVTEST000::nDITimingEntries;
using nQVTRAX100::tStatus2;

struct tProductSet {
  uint32_t productID;
  const tValueSet* set;
};

// By row of the product initializer table, from row 1: the student device
// has no clocked digital input.
// clang-format off
const tProductSet kProducts[] = {
    {0x7425C4C4, &kDigitalTriggers},  // PCIe-K101
    {0x7427C4C4, &kDigitalTriggers},  // PCIe-K102
    {0x7429C4C4, &kDigitalTriggers},  // PCIe-K103
    {0x742BC4C4, &kDigitalTriggers},  // PCIe-K104
    {0x742DC4C4, &kDigitalTriggers},  // PCIe-K105
    {0x79A7C4C4, &kAnalogTriggerBoards},  // PCIe-K107
    {0x79A8C4C4, &kAnalogTriggerBoards},  // PCIe-K109
    {0x742FC4C4, &kAnalogTriggerBoards},  // PCIe-K110
    {0x7431C4C4, &kAnalogTriggerBoards},  // PCIe-K111
    {0x7433C4C4, &kAnalogTriggerBoards},  // PCIe-K115
    {0x7435C4C4, &kAnalogTriggerBoards},  // PCIe-K116
    {0x799AC4C4, &kAnalogTriggerBoards},  // PCIe-K120
    {0x7999C4C4, &kAnalogTriggerBoards},  // PCIe-K122
    {0x7988C4C4, &kDigitalTriggerModules},  // PCIe-K126
    {0x7428C4C4, &kDigitalTriggerModules},  // PXIe-K103
    {0x742AC4C4, &kDigitalTriggerModules},  // PXIe-K104
    {0x742CC4C4, &kDigitalTriggerModules},  // PXIe-K105
    {0x77A5C4C4, &kStandardModules},  // PXIe-K106
    {0x7623C4C4, &kStandardModules},  // PXIe-K108
    {0x763DC4C4, &kStandardModules},  // PXIe-K109
    {0x77A6C4C4, &kStandardModules},  // PXIe-K112
    {0x7436C4C4, &kStandardModules},  // PXIe-K113
    {0x7437C4C4, &kStandardModules},  // PXIe-K114
    {0x7432C4C4, &kStandardModules},  // PXIe-K115
    {0x7434C4C4, &kStandardModules},  // PXIe-K116
    {0x77A7C4C4, &kStandardModules},  // PXIe-K117
    {0x7438C4C4, &kStandardModules},  // PXIe-K118
    {0x7439C4C4, &kStandardModules},  // PXIe-K119
    {0x77A8C4C4, &kStandardModules},  // PXIe-K121
    {0x7882C4C4, &kStandardModules},  // PXIe-K122
    {0x7883C4C4, &kStandardModules},  // PXIe-K123
    {0x799EC4C4, &kFixedReferenceModules},  // PXIe-K124
    {0x799FC4C4, &kFixedReferenceModules},  // PXIe-K125
    {0x77CAC4C4, &kDigitalTriggerModules},  // PXIe-K126
    {0x77CBC4C4, &kDigitalTriggerModules},  // PXIe-K127
    {0x7870, &kUSBFull},  // the simulated device
    {0x75DA, &kUSBRestricted},  // USB-K104 (BNC)
    {0x7599, &kUSBRestricted},  // USB-K104 (OEM)
    {0x74F8, &kUSBRestricted},  // USB-K104
    {0x75DB, &kUSBRestricted},  // USB-K105 (BNC)
    {0x759A, &kUSBRestricted},  // USB-K105 (OEM)
    {0x74F7, &kUSBRestricted},  // USB-K105
    {0x75E0, &kUSBRestricted},  // USB-K105 (KBUS) (OEM)
    {0x74F9, &kUSBRestricted},  // USB-K105 (KBUS)
    {0x7A08, &kUSBFull},  // USB-K107 (BNC)
    {0x7625, &kUSBFull},  // USB-K107
    {0x79F7, &kUSBFull},  // USB-K109
    {0x74FA, &kUSBFull},  // USB-K110
    {0x74FB, &kUSBFull},  // USB-K111
    {0x74FC, &kUSBFull},  // USB-K111 (KBUS)
    {0x7565, &kUSBFull},  // USB-K113 (128 MS)
    {0x7566, &kUSBFull},  // USB-K113 (128 MS) (KBUS)
    {0x75DE, &kUSBFull},  // USB-K113 (32 MS) (BNC)
    {0x759F, &kUSBFull},  // USB-K113 (32 MS) (OEM)
    {0x7561, &kUSBFull},  // USB-K113 (32 MS)
    {0x75E1, &kUSBFull},  // USB-K113 (32 MS) (KBUS) (OEM)
    {0x7562, &kUSBFull},  // USB-K113 (32 MS) (KBUS)
    {0x7563, &kUSBFull},  // USB-K113 (64 MS)
    {0x7564, &kUSBFull},  // USB-K113 (64 MS) (KBUS)
    {0x75DC, &kUSBFull},  // USB-K115 (BNC)
    {0x759D, &kUSBFull},  // USB-K115 (Mass Termination)
    {0x759B, &kUSBFull},  // USB-K115 (OEM)
    {0x74FD, &kUSBFull},  // USB-K115
    {0x75DD, &kUSBFull},  // USB-K116 (BNC)
    {0x759E, &kUSBFull},  // USB-K116 (Mass Termination)
    {0x759C, &kUSBFull},  // USB-K116 (OEM)
    {0x74FE, &kUSBFull},  // USB-K116
    {0x75E2, &kUSBFull},  // USB-K116 (KBUS) (MT)
    {0x74FF, &kUSBFull},  // USB-K116 (KBUS)
    {0x756B, &kUSBFull},  // USB-K118 (128 MS)
    {0x756C, &kUSBFull},  // USB-K118 (128 MS) (KBUS)
    {0x7567, &kUSBFull},  // USB-K118 (32 MS)
    {0x7568, &kUSBFull},  // USB-K118 (32 MS) (KBUS)
    {0x75DF, &kUSBFull},  // USB-K118 (64 MS) (BNC)
    {0x75A1, &kUSBFull},  // USB-K118 (64 MS) (Mass Termination)
    {0x75A0, &kUSBFull},  // USB-K118 (64 MS) (OEM)
    {0x7569, &kUSBFull},  // USB-K118 (64 MS)
    {0x75E3, &kUSBFull},  // USB-K118 (64 MS) (KBUS) (MT)
    {0x756A, &kUSBFull},  // USB-K118 (64 MS) (KBUS)
};
// clang-format on

TEST(DITimingDefaultsReadBack, EveryProductEndsWithTheEntriesOfItsValueSet) {
  ASSERT_EQ(nQVTARNX100::kProductInitializers.size(), std::size(kProducts) + 1);
  EXPECT_EQ(nQVTARNX100::kProductInitializers[0].initializers[nQVTARNX100::kDITimingSlot], nullptr);
  for (uint32_t i = 0; i < std::size(kProducts); ++i) {
    const auto& row = nQVTARNX100::kProductInitializers[i + 1];
    SCOPED_TRACE(testing::Message() << "row " << i + 1 << " product 0x" << std::hex << row.productID << " "
                                    << kProducts[i].set->name);
    ASSERT_EQ(row.productID, kProducts[i].productID);
    const auto initializer = row.initializers[nQVTARNX100::kDITimingSlot];
    ASSERT_NE(initializer, nullptr);
    nQVTEST000::tDigitalTimingAttributes attributes(nQVTEST000::tDigitalDirection::input);
    nQVTEST000::tRecordingProvider provider{attributes.store};
    tStatus2 status;
    initializer(&provider, status);
    ASSERT_EQ(status.getCode(), 0);
    std::vector<uint32_t> order;
    for (const tEntry& e : entriesOf(*kProducts[i].set)) {
      order.push_back(e.id);
      expectEntry(attributes.store, e);
    }
    EXPECT_EQ(provider.lookups, order) << "the entries in the list's order, each once";
  }
}

}  // namespace
