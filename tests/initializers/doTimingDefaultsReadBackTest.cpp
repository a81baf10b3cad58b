// Every DO timing initializer read back whole: each product's initializer,
// found in the product initializer table, run on the attributes of a DO
// timing expert, leaves each of the 92 entries with its default in its three
// copies and its range, in the order of the list, as the product's choices
// of reference clock rates, analog triggers and single-point acquisition
// make them.
#include <gtest/gtest.h>

#include <vector>

#include "module/expertbase/initializers/productInitializerTable.h"
#include "testsupport/digitalTimingExperts.h"
#include "testsupport/doTimingEntries.h"
#include "testsupport/recordingProvider.h"

namespace {

using namespace nQVTEST000::nDOTimingEntries;
using nQVTRAX100::tStatus2;

struct tProduct {
  uint32_t productID;
  tChoices choices;
};

constexpr tRateSet kAll = tRateSet::all;
constexpr tRateSet kOnly100MHz = tRateSet::only100MHz;
constexpr tRateSet kLowTwo = tRateSet::lowTwo;
constexpr bool kAnalog = true;
constexpr bool kNoAnalog = false;
constexpr bool kSinglePoint = true;
constexpr bool kNoSinglePoint = false;

// By row of the product initializer table, from row 1: the student device
// has no clocked digital output.
// clang-format off
const tProduct kProducts[] = {
    {0x7425C4C4, {kLowTwo, kNoAnalog, kSinglePoint}},  // PCIe-K101
    {0x7427C4C4, {kLowTwo, kNoAnalog, kSinglePoint}},  // PCIe-K102
    {0x7429C4C4, {kLowTwo, kNoAnalog, kSinglePoint}},  // PCIe-K103
    {0x742BC4C4, {kLowTwo, kNoAnalog, kSinglePoint}},  // PCIe-K104
    {0x742DC4C4, {kLowTwo, kNoAnalog, kSinglePoint}},  // PCIe-K105
    {0x79A7C4C4, {kLowTwo, kAnalog, kSinglePoint}},  // PCIe-K107
    {0x79A8C4C4, {kLowTwo, kAnalog, kSinglePoint}},  // PCIe-K109
    {0x742FC4C4, {kLowTwo, kAnalog, kSinglePoint}},  // PCIe-K110
    {0x7431C4C4, {kLowTwo, kAnalog, kSinglePoint}},  // PCIe-K111
    {0x7433C4C4, {kLowTwo, kAnalog, kSinglePoint}},  // PCIe-K115
    {0x7435C4C4, {kLowTwo, kAnalog, kSinglePoint}},  // PCIe-K116
    {0x799AC4C4, {kLowTwo, kAnalog, kSinglePoint}},  // PCIe-K120
    {0x7999C4C4, {kLowTwo, kAnalog, kSinglePoint}},  // PCIe-K122
    {0x7988C4C4, {kAll, kNoAnalog, kSinglePoint}},  // PCIe-K126
    {0x7428C4C4, {kAll, kNoAnalog, kSinglePoint}},  // PXIe-K103
    {0x742AC4C4, {kAll, kNoAnalog, kSinglePoint}},  // PXIe-K104
    {0x742CC4C4, {kAll, kNoAnalog, kSinglePoint}},  // PXIe-K105
    {0x77A5C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K106
    {0x7623C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K108
    {0x763DC4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K109
    {0x77A6C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K112
    {0x7436C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K113
    {0x7437C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K114
    {0x7432C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K115
    {0x7434C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K116
    {0x77A7C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K117
    {0x7438C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K118
    {0x7439C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K119
    {0x77A8C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K121
    {0x7882C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K122
    {0x7883C4C4, {kAll, kAnalog, kSinglePoint}},  // PXIe-K123
    {0x799EC4C4, {kOnly100MHz, kAnalog, kSinglePoint}},  // PXIe-K124
    {0x799FC4C4, {kOnly100MHz, kAnalog, kSinglePoint}},  // PXIe-K125
    {0x77CAC4C4, {kAll, kNoAnalog, kSinglePoint}},  // PXIe-K126
    {0x77CBC4C4, {kAll, kNoAnalog, kSinglePoint}},  // PXIe-K127
    {0x7870, {kLowTwo, kAnalog, kNoSinglePoint}},  // the simulated device
    {0x75DA, {kLowTwo, kNoAnalog, kNoSinglePoint}},  // USB-K104 (BNC)
    {0x7599, {kLowTwo, kNoAnalog, kNoSinglePoint}},  // USB-K104 (OEM)
    {0x74F8, {kLowTwo, kNoAnalog, kNoSinglePoint}},  // USB-K104
    {0x75DB, {kLowTwo, kNoAnalog, kNoSinglePoint}},  // USB-K105 (BNC)
    {0x759A, {kLowTwo, kNoAnalog, kNoSinglePoint}},  // USB-K105 (OEM)
    {0x74F7, {kLowTwo, kNoAnalog, kNoSinglePoint}},  // USB-K105
    {0x75E0, {kLowTwo, kNoAnalog, kNoSinglePoint}},  // USB-K105 (KBUS) (OEM)
    {0x74F9, {kLowTwo, kNoAnalog, kNoSinglePoint}},  // USB-K105 (KBUS)
    {0x7A08, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K107 (BNC)
    {0x7625, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K107
    {0x79F7, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K109
    {0x74FA, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K110
    {0x74FB, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K111
    {0x74FC, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K111 (KBUS)
    {0x7565, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K113 (128 MS)
    {0x7566, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K113 (128 MS) (KBUS)
    {0x75DE, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K113 (32 MS) (BNC)
    {0x759F, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K113 (32 MS) (OEM)
    {0x7561, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K113 (32 MS)
    {0x75E1, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K113 (32 MS) (KBUS) (OEM)
    {0x7562, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K113 (32 MS) (KBUS)
    {0x7563, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K113 (64 MS)
    {0x7564, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K113 (64 MS) (KBUS)
    {0x75DC, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K115 (BNC)
    {0x759D, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K115 (Mass Termination)
    {0x759B, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K115 (OEM)
    {0x74FD, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K115
    {0x75DD, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K116 (BNC)
    {0x759E, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K116 (Mass Termination)
    {0x759C, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K116 (OEM)
    {0x74FE, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K116
    {0x75E2, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K116 (KBUS) (MT)
    {0x74FF, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K116 (KBUS)
    {0x756B, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K118 (128 MS)
    {0x756C, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K118 (128 MS) (KBUS)
    {0x7567, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K118 (32 MS)
    {0x7568, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K118 (32 MS) (KBUS)
    {0x75DF, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K118 (64 MS) (BNC)
    {0x75A1, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K118 (64 MS) (Mass Termination)
    {0x75A0, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K118 (64 MS) (OEM)
    {0x7569, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K118 (64 MS)
    {0x75E3, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K118 (64 MS) (KBUS) (MT)
    {0x756A, {kLowTwo, kAnalog, kNoSinglePoint}},  // USB-K118 (64 MS) (KBUS)
};
// clang-format on

TEST(DOTimingDefaultsReadBack, EveryProductEndsWithTheEntriesOfItsChoices) {
  ASSERT_EQ(nQVTARNX100::kProductInitializers.size(), std::size(kProducts) + 1);
  EXPECT_EQ(nQVTARNX100::kProductInitializers[0].initializers[nQVTARNX100::kDOTimingSlot], nullptr);
  for (uint32_t i = 0; i < std::size(kProducts); ++i) {
    const auto& row = nQVTARNX100::kProductInitializers[i + 1];
    SCOPED_TRACE(testing::Message() << "row " << i + 1 << " product 0x" << std::hex << row.productID);
    ASSERT_EQ(row.productID, kProducts[i].productID);
    const auto initializer = row.initializers[nQVTARNX100::kDOTimingSlot];
    ASSERT_NE(initializer, nullptr);
    nQVTEST000::tDigitalTimingAttributes attributes(nQVTEST000::tDigitalDirection::output);
    nQVTEST000::tRecordingProvider provider{attributes.store};
    tStatus2 status;
    initializer(&provider, status);
    ASSERT_EQ(status.getCode(), 0);
    std::vector<uint32_t> order;
    for (const tEntry& e : entriesOf(kProducts[i].choices)) {
      order.push_back(e.id);
      expectEntry(attributes.store, e);
    }
    EXPECT_EQ(provider.lookups, order) << "the entries in the list's order, each once";
  }
}

}  // namespace
