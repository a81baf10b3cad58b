// The row runner of the AO channel initializers over the five bodies.
#include "generated/initializers/aochannel/aoChannelLists.h"
#include "generated/initializers/table/aoChannelColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAOChannelLists;
// In the order of tAOChannelBody.
using tFamily = nAOChannelLists::tAOChannelFamily;
static_assert(tFamily::count == kAOChannelBodyCount);
}  // namespace

void runAOChannelRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kAOChannelSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
