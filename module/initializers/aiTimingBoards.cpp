// The AI timing initializers of product rows 0 to 35: the row's value set
// run on the timing expert's attribute map.
#include "generated/initializers/aitiming/aiTimingLists.h"
#include "generated/initializers/table/aiTimingBoardsColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {

using namespace nAITimingLists;

// The stored lists, pointer-free, over one pool of descriptions and texts.
constexpr auto kV12 = pack<kAITimingV12>(kAITimingPool);
constexpr auto kV7 = pack<kAITimingV7>(kAITimingPool);
constexpr auto kV9 = pack<kAITimingV9>(kAITimingPool);
constexpr auto kV5 = pack<kAITimingV5>(kAITimingPool);
constexpr auto kV6 = pack<kAITimingV6>(kAITimingPool);
constexpr auto kM1 = pack<kAITimingM1>(kAITimingPool);
constexpr auto kM2 = pack<kAITimingM2>(kAITimingPool);
constexpr auto kM3 = pack<kAITimingM3>(kAITimingPool);
constexpr auto kM4 = pack<kAITimingM4>(kAITimingPool);
constexpr auto kM5 = pack<kAITimingM5>(kAITimingPool);
constexpr auto kS2 = pack<kAITimingS2>(kAITimingPool);
constexpr auto kS3 = pack<kAITimingS3>(kAITimingPool);

// In the order of tAITimingBoardsSet.
constexpr std::array<nRVIGen::tEntryList, kAITimingBoardsSetCount> kLists = {{
    listOf(kV12, kAITimingPool), listOf(kV7, kAITimingPool), listOf(kV9, kAITimingPool), listOf(kV5, kAITimingPool),
    listOf(kV6, kAITimingPool), listOf(kM1, kAITimingPool), listOf(kM2, kAITimingPool), listOf(kM3, kAITimingPool),
    listOf(kM4, kAITimingPool), listOf(kM5, kAITimingPool), listOf(kS2, kAITimingPool), listOf(kS3, kAITimingPool),
}};

}  // namespace

void runAITimingBoardsRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet(kAITimingBoardsSets, kLists, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
