// The AI timing initializers of product rows 0 to 35: the row's value set
// run on the timing expert's attribute map.
#include "generated/initializers/aitiming/aiTimingLists.h"
#include "generated/initializers/table/aiTimingBoardsColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {

using namespace nAITimingLists;

// The stored lists, pointer-free, over one pool of descriptions and texts,
// in the order of tAITimingBoardsSet.
using tLists = nAITimingLists::tAITimingBoardsFamily;
static_assert(tLists::count == kAITimingBoardsSetCount);

}  // namespace

void runAITimingBoardsRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tLists>(kAITimingBoardsSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
