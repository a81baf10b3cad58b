// The AI timing initializers of product rows 36 to 79: the row's value set
// run on the timing expert's attribute map, and the two named bodies of the
// USB products.
#include "generated/initializers/aitiming/aiTimingUSBLists.h"
#include "generated/initializers/table/aiTimingUSBColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAITimingLists;
// In the order of tAITimingUSBSet.
using tFamily = nAITimingLists::tAITimingUSBFamily;
static_assert(tFamily::count == kAITimingUSBSetCount);
}  // namespace

void runAITimingUSBRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kAITimingUSBSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns

namespace nQVTARNX100 {

void initializeUSBConversionLevelAITiming(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  nRVIGen::applyEntries(nInitializerColumns::tFamily::list(nInitializerColumns::kAITimingSetMA), provider, status);
}

void initializeUSBSampleLevelAITiming(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  nRVIGen::applyEntries(nInitializerColumns::tFamily::list(nInitializerColumns::kAITimingSetSS), provider, status);
}

}  // namespace nQVTARNX100
