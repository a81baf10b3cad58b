// The DI timing initializers of product rows 1 to 79: the row's variant run
// on the DI timing expert's attribute map.  Both columns run over one pool.
#include "generated/initializers/ditiming/diTimingLists.h"
#include "generated/initializers/table/diTimingBoardsColumn.h"
#include "generated/initializers/table/diTimingUSBColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nDITimingLists;
// In the order of tDITimingSet.
using tFamily = nDITimingLists::tDITimingFamily;
static_assert(tFamily::count == kDITimingSetCount);
}  // namespace

void runDITimingBoardsRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kDITimingBoardsSets, row, provider, status);
}

void runDITimingUSBRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kDITimingUSBSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
