// Every AO channel initializer read back whole: each product's initializer,
// found as the AO channel expert finds it, run on a complete AO channel map,
// leaves each of the 28 entries of its product's body with its default in
// its three copies and its range, in the order of the list.
#include <gtest/gtest.h>

#include <vector>

#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "tests/initializers/initializerChecks.h"
#include "testsupport/initializerEntries.h"
#include "testsupport/recordingProvider.h"

namespace {

using namespace nQVTEST000::nEntries;
using nQVTEST000::tValueType;
using nQVTRAX100::tStatus2;

// The entries of the USB products without an external DAC reference (the
// first USB body and USB set A), in the order the initializers run them.
const std::vector<tEntry>& usbInternalReference() {
  // clang-format off
  static const std::vector<tEntry> kList = {
      U32D(307, 0, {0}),
      U32(6202, 0),
      U32D(6287, 0, {0}),
      Text(6438, u""),
      I32D(6286, 10083, {10083}),
      I32D(6271, 10102, {10102}),
      I32D(4360, 10322, {10322}),
      I32D(4484, 10348, {10348}),
      F64C(4486, 0.0, -kLargest, kLargest),
      F64C(4487, 0.0, -kLargest, kLargest),
      I32D(4361, 10342, {10342}),
      U32(6192, 0),
      U32(304, 0),
      I32D(6204, 10242, {10242, 10235, 10239, 10240}),
      U32I(10895, 32768, 1024, 524288, 512),
      U32C(12289, 4, 1, 16),
      I32D(308, 10264, {12590, 10264}),
      F64C(6190, 10.0, -10.0, 10.0),
      F64C(6189, -10.0, -10.0, 10.0),
      F64C(6194, 10.0, 0.0, 10.0),
      I32D(306, 10200, {10200}),
      TextD(8786, u"", {u""}),
      F64C(8789, 0.0, 0.0, 0.0),
      I32D(8787, 10200, {10200}),
      TextD(8788, u"", {u""}),
      I32D(6187, 10109, {10109}),
      F64D(6188, 16.0, {16.0}),
      U32D(11976, 0, {1, 0}),
  };
  // clang-format on
  return kList;
}

// A body: the entries it changes from the list above.
struct tBody {
  const char* name;
  std::vector<tEntry> changes;
};

// The external DAC reference, "APFI0" by default, and the DAC range up to 11 V.
const std::vector<tEntry> kExternalReference = {F64C(6190, 10.0, -11.0, 11.0), F64C(6189, -10.0, -11.0, 11.0),
                                                F64C(6194, 5.5, 0.0, 11.0), I32D(306, 10200, {10200, 10167}),
                                                Text(8786, u"APFI0")};
// What the PCI Express and PXI Express boards change: their transfer
// mechanisms, the mapped-I/O switch without a range, no second USB setting.
const std::vector<tEntry> kExpress = {U32(6287, 0), U32C(12289, 0, 0, 0), I32D(308, 10264, {10054, 10204, 10264})};

std::vector<tEntry> joined(std::vector<tEntry> a, const std::vector<tEntry>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const tBody kUSBInternalReference{"USB, internal reference", {}};
const tBody kUSBExternalReference{"USB, external reference", kExternalReference};
const tBody kUSBSetA{"USB set A", {}};
const tBody kUSBSetB{"USB set B", kExternalReference};
const tBody kExpressInternalReference{"Express, internal reference", kExpress};
const tBody kExpressExternalReference{"Express, external reference", joined(kExpress, kExternalReference)};
const tBody kExpressNoGround{"Express, no ground", joined(kExpress, {U32D(6192, 0, {0})})};

struct tProductBody {
  uint32_t productID;
  const tBody* body;
};

// clang-format off
const tProductBody kProducts[] = {
    {0x755B, &kUSBInternalReference},  // Lumo (student device)
    {0x7427C4C4, &kExpressInternalReference},  // PCIe-K102
    {0x7429C4C4, &kExpressInternalReference},  // PCIe-K103
    {0x742BC4C4, &kExpressInternalReference},  // PCIe-K104
    {0x742DC4C4, &kExpressInternalReference},  // PCIe-K105
    {0x79A7C4C4, &kExpressInternalReference},  // PCIe-K107
    {0x79A8C4C4, &kExpressInternalReference},  // PCIe-K109
    {0x742FC4C4, &kExpressExternalReference},  // PCIe-K110
    {0x7431C4C4, &kExpressExternalReference},  // PCIe-K111
    {0x7433C4C4, &kExpressExternalReference},  // PCIe-K115
    {0x7435C4C4, &kExpressExternalReference},  // PCIe-K116
    {0x799AC4C4, &kExpressExternalReference},  // PCIe-K120
    {0x7999C4C4, &kExpressExternalReference},  // PCIe-K122
    {0x7988C4C4, &kExpressNoGround},  // PCIe-K126
    {0x7428C4C4, &kExpressInternalReference},  // PXIe-K103
    {0x742AC4C4, &kExpressInternalReference},  // PXIe-K104
    {0x742CC4C4, &kExpressInternalReference},  // PXIe-K105
    {0x77A5C4C4, &kExpressExternalReference},  // PXIe-K106
    {0x7623C4C4, &kExpressInternalReference},  // PXIe-K108
    {0x763DC4C4, &kExpressInternalReference},  // PXIe-K109
    {0x77A6C4C4, &kExpressExternalReference},  // PXIe-K112
    {0x7436C4C4, &kExpressExternalReference},  // PXIe-K113
    {0x7437C4C4, &kExpressExternalReference},  // PXIe-K114
    {0x7432C4C4, &kExpressExternalReference},  // PXIe-K115
    {0x7434C4C4, &kExpressExternalReference},  // PXIe-K116
    {0x77A7C4C4, &kExpressExternalReference},  // PXIe-K117
    {0x7438C4C4, &kExpressExternalReference},  // PXIe-K118
    {0x7439C4C4, &kExpressExternalReference},  // PXIe-K119
    {0x77A8C4C4, &kExpressExternalReference},  // PXIe-K121
    {0x7882C4C4, &kExpressExternalReference},  // PXIe-K122
    {0x7883C4C4, &kExpressExternalReference},  // PXIe-K123
    {0x799EC4C4, &kExpressExternalReference},  // PXIe-K124
    {0x799FC4C4, &kExpressExternalReference},  // PXIe-K125
    {0x77CAC4C4, &kExpressNoGround},  // PXIe-K126
    {0x77CBC4C4, &kExpressNoGround},  // PXIe-K127
    {0x7870, &kUSBExternalReference},  // simulated device
    {0x75DA, &kUSBInternalReference},  // USB-K104 (BNC)
    {0x7599, &kUSBInternalReference},  // USB-K104 (OEM)
    {0x74F8, &kUSBSetA},  // USB-K104
    {0x75DB, &kUSBSetA},  // USB-K105 (BNC)
    {0x759A, &kUSBSetA},  // USB-K105 (OEM)
    {0x74F7, &kUSBSetA},  // USB-K105
    {0x75E0, &kUSBSetA},  // USB-K105 (KBUS) (OEM)
    {0x74F9, &kUSBSetA},  // USB-K105 (KBUS)
    {0x7A08, &kUSBSetA},  // USB-K107 (BNC)
    {0x7625, &kUSBSetA},  // USB-K107
    {0x79F7, &kUSBSetA},  // USB-K109
    {0x74FA, &kUSBSetB},  // USB-K110
    {0x74FB, &kUSBSetB},  // USB-K111
    {0x74FC, &kUSBSetB},  // USB-K111 (KBUS)
    {0x7565, &kUSBSetB},  // USB-K113 (128 MS)
    {0x7566, &kUSBSetB},  // USB-K113 (128 MS) (KBUS)
    {0x75DE, &kUSBSetB},  // USB-K113 (32 MS) (BNC)
    {0x759F, &kUSBSetB},  // USB-K113 (32 MS) (OEM)
    {0x7561, &kUSBSetB},  // USB-K113 (32 MS)
    {0x75E1, &kUSBSetB},  // USB-K113 (32 MS) (KBUS) (OEM)
    {0x7562, &kUSBSetB},  // USB-K113 (32 MS) (KBUS)
    {0x7563, &kUSBSetB},  // USB-K113 (64 MS)
    {0x7564, &kUSBSetB},  // USB-K113 (64 MS) (KBUS)
    {0x75DC, &kUSBSetB},  // USB-K115 (BNC)
    {0x759D, &kUSBSetB},  // USB-K115 (Mass Termination)
    {0x759B, &kUSBSetB},  // USB-K115 (OEM)
    {0x74FD, &kUSBSetB},  // USB-K115
    {0x75DD, &kUSBSetB},  // USB-K116 (BNC)
    {0x759E, &kUSBSetB},  // USB-K116 (Mass Termination)
    {0x759C, &kUSBSetB},  // USB-K116 (OEM)
    {0x74FE, &kUSBSetB},  // USB-K116
    {0x75E2, &kUSBSetB},  // USB-K116 (KBUS) (MT)
    {0x74FF, &kUSBSetB},  // USB-K116 (KBUS)
    {0x756B, &kUSBSetB},  // USB-K118 (128 MS)
    {0x756C, &kUSBSetB},  // USB-K118 (128 MS) (KBUS)
    {0x7567, &kUSBSetB},  // USB-K118 (32 MS)
    {0x7568, &kUSBSetB},  // USB-K118 (32 MS) (KBUS)
    {0x75DF, &kUSBSetB},  // USB-K118 (64 MS) (BNC)
    {0x75A1, &kUSBSetB},  // USB-K118 (64 MS) (Mass Termination)
    {0x75A0, &kUSBSetB},  // USB-K118 (64 MS) (OEM)
    {0x7569, &kUSBSetB},  // USB-K118 (64 MS)
    {0x75E3, &kUSBSetB},  // USB-K118 (64 MS) (KBUS) (MT)
    {0x756A, &kUSBSetB},  // USB-K118 (64 MS) (KBUS)
};
// clang-format on

const tBody* bodyOf(uint32_t productID) {
  for (const tProductBody& p : kProducts) {
    if (p.productID == productID) return p.body;
  }
  return nullptr;
}

// The AO channel expert's attributes by the types it registers them with.
const std::vector<nQVTEST000::tAttributeSpec> kChannelAttributes = {
    {307, tValueType::u32},     {6202, tValueType::u32},          {6287, tValueType::u32},  {6438, tValueType::string},
    {6286, tValueType::i32},    {6271, tValueType::i32},          {4360, tValueType::i32},  {4484, tValueType::i32},
    {4486, tValueType::f64},    {4487, tValueType::f64},          {4361, tValueType::i32},  {6192, tValueType::u32},
    {304, tValueType::u32},     {6204, tValueType::i32},          {10895, tValueType::u32}, {12289, tValueType::u32},
    {308, tValueType::i32},     {6190, tValueType::f64},          {6189, tValueType::f64},  {6194, tValueType::f64},
    {306, tValueType::i32},     {8786, tValueType::string},       {8789, tValueType::f64},  {8787, tValueType::i32},
    {8788, tValueType::string}, {6187, tValueType::i32},          {6188, tValueType::f64},  {11976, tValueType::u32},
    {6389, tValueType::string}, {6449, tValueType::doubleVector},
};

TEST(AOChannelDefaultsReadBack, EveryProductEndsWithTheEntriesOfItsBody) {
  uint32_t products = 0;
  for (uint32_t row = 0; row < nQVTARNRLP100::kProductCount; ++row) {
    const nQVTARNRLP100::tProductDescriptorRecord& product = *nQVTARNRLP100::kProductTable[row];
    SCOPED_TRACE(testing::Message() << "row " << row << " product 0x" << std::hex << product.productID);
    tStatus2 status;
    const auto initializer = nQVTARNX100::getAOChannelInitializerFor(product, status);
    const tBody* body = bodyOf(product.productID);
    if (body == nullptr) {
      EXPECT_EQ(initializer, nullptr) << "a product without analog outputs";
      continue;
    }
    ASSERT_NE(initializer, nullptr);
    ++products;
    SCOPED_TRACE(body->name);
    nQVTESTINIT::tCompleteProvider complete{kChannelAttributes, &nQVTARNX100::kAORefactorChannelExpertAttributeHash};
    nQVTEST000::tRecordingProvider provider{complete.map};
    initializer(&provider, status);
    ASSERT_EQ(status.getCode(), 0);
    std::vector<uint32_t> order;
    for (const tEntry& e : withChanges(usbInternalReference(), body->changes)) {
      order.push_back(e.id);
      expectEntry(complete.store, e);
    }
    EXPECT_EQ(provider.lookups, order) << "the entries in the list's order, each once";
  }
  EXPECT_EQ(products, std::size(kProducts));
}

}  // namespace
