// A fresh AO timing expert, created by name and initialized on a product of
// each kind, holds every entry of its product's value set in its own map
// (0x22ED holds 100 on a PCI Express board); the one entry the expert sets
// itself afterwards, 0x306F, holds 2 on every product of the table.
#include <gtest/gtest.h>

#include "testsupport/aoTimingEntries.h"
#include "testsupport/aoTimingExperts.h"

namespace {

using namespace nQVTEST000::nAOTimingEntries;
using nQVTEST000::tAOTimingExpertUnderTest;

// The expert's map with the lookup the entry check takes.
struct tExpertMap {
  tAOTimingExpertUnderTest& t;
  template <class T>
  nQVQATA200::tAttribute<T>* as(uint32_t id) {
    nQVQATA200::tAttributeBase* a = t.find(id);
    if (a == nullptr) return nullptr;
    return static_cast<nQVQATA200::tAttribute<T>*>(a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
  }
};

TEST(AOTimingExpertDefaultsReadBack, AFreshExpertHoldsItsProductsEntries) {
  constexpr uint32_t kEnvironmentKindID = 0x306F;
  // A product of each value set: the student device, PCIe-K102, PCIe-K107,
  // PCIe-K126, PXIe-K106, PXIe-K124, the simulated device, a USB-K104.
  const uint32_t rows[] = {0, 2, 6, 14, 18, 32, 36, 39};
  for (uint32_t row : rows) {
    const nQVTARNRLP100::tProductDescriptorRecord& product = *nQVTARNRLP100::kProductTable[row];
    const tValueSet* set = nullptr;
    for (const tProductSet& p : productSets()) {
      if (p.productID == product.productID) set = p.set;
    }
    ASSERT_NE(set, nullptr) << row;
    SCOPED_TRACE(testing::Message() << "row " << row << ", " << set->name);
    tAOTimingExpertUnderTest t(product);
    ASSERT_NE(t.expert, nullptr);
    t.initialize();
    ASSERT_EQ(t.status.getCode(), 0);
    tExpertMap map{t};
    for (const auto& e : entriesOf(*set)) {
      if (e.id != kEnvironmentKindID) nQVTEST000::nEntries::expectEntry(map, e);
    }
    EXPECT_EQ(t.at<uint32_t>(kEnvironmentKindID).getEffectiveValue(), 2u);
  }
}

}  // namespace
