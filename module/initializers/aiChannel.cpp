// The row runner of the AI channel initializers over the value sets.
#include "generated/initializers/aichannel/aiChannelLists.h"
#include "generated/initializers/table/aiChannelColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAIChannelLists;
using tFamily = nRVIGen::tPackedFamily<kAIChannelSetA, kAIChannelSetB, kAIChannelSetC, kAIChannelSetD, kAIChannelSetE,
                                       kAIChannelSetF, kAIChannelSetG, kAIChannelSetH, kAIChannelSetI, kAIChannelSetJ,
                                       kAIChannelSetK, kAIChannelSetL, kAIChannelSetM, kAIChannelSetN,
                                       kAIChannelVariant5, kAIChannelVariant7>;
static_assert(nAIChannelSets::kVariant7 == 15 && nAIChannelSets::kN == 13 && nAIChannelSets::kK == 10);
}  // namespace

void runAIChannelRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kAIChannelSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
