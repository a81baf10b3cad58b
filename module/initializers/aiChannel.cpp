// The row runner of the AI channel initializers over the value sets.
#include "generated/initializers/aichannel/aiChannelLists.h"
#include "generated/initializers/table/aiChannelColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAIChannelLists;
using tFamily = nAIChannelLists::tAIChannelFamily;
static_assert(nAIChannelSets::kVariant7 == 15 && nAIChannelSets::kN == 13 && nAIChannelSets::kK == 10);
}  // namespace

void runAIChannelRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kAIChannelSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
