// The row runner of the AI channel initializers over the value sets.
#include "generated/initializers/aichannel/aiChannelLists.h"
#include "generated/initializers/table/aiChannelColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAIChannelLists;
constexpr auto kPool = makePool<kAIChannelSetA, kAIChannelSetB, kAIChannelSetC, kAIChannelSetD, kAIChannelSetE,
                                kAIChannelSetF, kAIChannelSetG, kAIChannelSetH, kAIChannelSetI, kAIChannelSetJ,
                                kAIChannelSetK, kAIChannelSetL, kAIChannelSetM, kAIChannelSetN, kAIChannelVariant5,
                                kAIChannelVariant7>();
constexpr auto kSetA = pack<kAIChannelSetA>(kPool);
constexpr auto kSetB = pack<kAIChannelSetB>(kPool);
constexpr auto kSetC = pack<kAIChannelSetC>(kPool);
constexpr auto kSetD = pack<kAIChannelSetD>(kPool);
constexpr auto kSetE = pack<kAIChannelSetE>(kPool);
constexpr auto kSetF = pack<kAIChannelSetF>(kPool);
constexpr auto kSetG = pack<kAIChannelSetG>(kPool);
constexpr auto kSetH = pack<kAIChannelSetH>(kPool);
constexpr auto kSetI = pack<kAIChannelSetI>(kPool);
constexpr auto kSetJ = pack<kAIChannelSetJ>(kPool);
constexpr auto kSetK = pack<kAIChannelSetK>(kPool);
constexpr auto kSetL = pack<kAIChannelSetL>(kPool);
constexpr auto kSetM = pack<kAIChannelSetM>(kPool);
constexpr auto kSetN = pack<kAIChannelSetN>(kPool);
constexpr auto kVariant5 = pack<kAIChannelVariant5>(kPool);
constexpr auto kVariant7 = pack<kAIChannelVariant7>(kPool);
// In the order of nAIChannelSets.
constexpr std::array<nRVIGen::tEntryList, nAIChannelSets::kCount> kLists = {
    listOf(kSetA, kPool), listOf(kSetB, kPool), listOf(kSetC, kPool), listOf(kSetD, kPool),
    listOf(kSetE, kPool), listOf(kSetF, kPool), listOf(kSetG, kPool), listOf(kSetH, kPool),
    listOf(kSetI, kPool), listOf(kSetJ, kPool), listOf(kSetK, kPool), listOf(kSetL, kPool),
    listOf(kSetM, kPool), listOf(kSetN, kPool), listOf(kVariant5, kPool), listOf(kVariant7, kPool)};
static_assert(nAIChannelSets::kVariant7 == 15 && nAIChannelSets::kN == 13 && nAIChannelSets::kK == 10);
}  // namespace

void runAIChannelRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet(kAIChannelSets, kLists, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
