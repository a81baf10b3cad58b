// The DO timing initializers of product rows 1 to 79: the row's variant run
// on the DO timing expert's attribute map.  Both columns run over one pool.
#include "generated/initializers/dotiming/doTimingLists.h"
#include "generated/initializers/table/doTimingBoardsColumn.h"
#include "generated/initializers/table/doTimingUSBColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nDOTimingLists;
// In the order of tDOTimingSet.
using tFamily = nDOTimingLists::tDOTimingFamily;
static_assert(tFamily::count == kDOTimingSetCount);
}  // namespace

void runDOTimingBoardsRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kDOTimingBoardsSets, row, provider, status);
}

void runDOTimingUSBRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kDOTimingUSBSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
