// The AI timing experts of every product row run the row's own AI timing
// initializer on their attribute map: each identifier its list names is
// found, and each attribute holds what the list itself leaves there (the
// reference is the same list run on the fixture map of the expert's parts).
#include "tests/initializers/aiTimingChecks.h"

#include "module/ai/tAITimingExpert.h"
#include "testPrelude.h"
#include "testsupport/aiTimingExperts.h"

namespace {

using nQVTEST000::tAITimingExpertUnderTest;

// The expert of the class given on the row, checked against the row's list.
void checkAgainstTheList(uint32_t row, const char* className) {
  const auto& product = *nQVTARNRLP100::kProductTable[row];
  tAITimingExpertUnderTest expert(product, className);
  expert.initialize();
  ASSERT_THAT(expert.status, IsClean()) << "row " << row;

  nQVTEST000::tAITimingExpertMap reference(product);
  tStatus2 s;
  nQVTESTAITIMING::runRow(row, reference, s);
  ASSERT_THAT(s, IsClean()) << "row " << row;
  ASSERT_FALSE(reference.provider.lookups.empty());
  for (uint32_t id : reference.provider.lookups) {
    ASSERT_NE(expert.find(id), nullptr) << "row " << row << " id " << id;
    if (id == 0x306F) continue;  // the expert sets it after the list
    EXPECT_EQ(nQVTESTAITIMING::footprint(expert, id), nQVTESTAITIMING::footprint(reference, id))
        << "row " << row << " id " << std::hex << id;
  }
}

TEST(AITimingExpertInitializers, EveryRowsExpertHoldsTheDefaultsAndRangesOfItsList) {
  size_t rows = 0;
  for (uint32_t row = 0; row < nQVTARNRLP100::kProductCount; ++row) {
    const auto& product = *nQVTARNRLP100::kProductTable[row];
    if (product.aiCaps == nullptr || product.aiCaps->names.timingExpert == nullptr) continue;
    ++rows;
    checkAgainstTheList(row, product.aiCaps->names.timingExpert);
  }
  EXPECT_EQ(rows, 80u);
  // The class no row names, on a simultaneous-sampling row.
  checkAgainstTheList(22, "nQVTARNX100::tAISampleLevelTimingExpert");
}

}  // namespace
