// The row runners of the AO timing initializers: the boards' and the USB
// products' columns over one packed family of the AO timing value sets.
#include "generated/initializers/aotiming/aoTimingLists.h"
#include "generated/initializers/table/aoTimingBoardsColumn.h"
#include "generated/initializers/table/aoTimingUSBColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAOTimingLists;
// In the order of tAOTimingSet.
using tFamily = nAOTimingLists::tAOTimingFamily;
static_assert(tFamily::count == kAOTimingSetCount);
}  // namespace

void runAOTimingBoardsRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kAOTimingBoardsSets, row, provider, status);
}

void runAOTimingUSBRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kAOTimingUSBSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
