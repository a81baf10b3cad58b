// Every AO timing initializer read back whole: each product's initializer,
// found as the AO timing expert finds it, run on an AO timing expert's map of
// that product, leaves every entry of the product's value set with its
// default in its three copies and its range, in the order of the list.
#include <gtest/gtest.h>

#include <vector>

#include "generated/initializers/table/productRows.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "testsupport/aoTimingEntries.h"
#include "testsupport/aoTimingExpertMap.h"

namespace {

using namespace nQVTEST000::nAOTimingEntries;
using nQVTRAX100::tStatus2;

const tValueSet* setOf(uint32_t productID) {
  for (const tProductSet& p : productSets()) {
    if (p.productID == productID) return p.set;
  }
  return nullptr;
}

TEST(AOTimingDefaultsReadBack, EveryProductEndsWithTheEntriesOfItsValueSet) {
  uint32_t products = 0;
  for (uint32_t row = 0; row < nQVTARNRLP100::kProductCount; ++row) {
    const nQVTARNRLP100::tProductDescriptorRecord& product = *nQVTARNRLP100::kProductTable[row];
    SCOPED_TRACE(testing::Message() << "row " << row << " product 0x" << std::hex << product.productID);
    tStatus2 status;
    const auto initializer = nQVTARNX100::getAOTimingInitializerFor(product, status);
    const tValueSet* set = setOf(product.productID);
    if (set == nullptr) {
      EXPECT_EQ(initializer, nullptr) << "a product without analog-output timing";
      continue;
    }
    ASSERT_NE(initializer, nullptr);
    ++products;
    SCOPED_TRACE(set->name);
    nQVTEST000::tAOTimingExpertMap map(product);
    initializer(&map.provider, status);
    ASSERT_EQ(status.getCode(), 0);
    const std::vector<nQVTEST000::nEntries::tEntry> entries = entriesOf(*set);
    std::vector<uint32_t> order;
    for (const auto& e : entries) {
      order.push_back(e.id);
      nQVTEST000::nEntries::expectEntry(map, e);
    }
    EXPECT_EQ(map.provider.lookups, order) << "the entries in the list's order, each once";
  }
  EXPECT_EQ(products, productSets().size());
}

}  // namespace
