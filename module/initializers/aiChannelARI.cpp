// The ten AI-channel range initializers over their constant lists.
#include "generated/initializers/ranges/aiChannelARILists.h"
#include "generated/initializers/table/aiChannelARIColumn.h"

namespace nQVTARNX100 {

namespace {
using namespace nAIChannelARILists;
constexpr auto kPool = makePool<kAIChannelARI0, kAIChannelARI1, kAIChannelARI2, kAIChannelARI3, kAIChannelARI4,
                                kAIChannelARI5, kAIChannelARI6, kAIChannelARI7, kAIChannelARI8, kAIChannelARI9>();
constexpr auto kList0 = pack<kAIChannelARI0>(kPool);
constexpr auto kList1 = pack<kAIChannelARI1>(kPool);
constexpr auto kList2 = pack<kAIChannelARI2>(kPool);
constexpr auto kList3 = pack<kAIChannelARI3>(kPool);
constexpr auto kList4 = pack<kAIChannelARI4>(kPool);
constexpr auto kList5 = pack<kAIChannelARI5>(kPool);
constexpr auto kList6 = pack<kAIChannelARI6>(kPool);
constexpr auto kList7 = pack<kAIChannelARI7>(kPool);
constexpr auto kList8 = pack<kAIChannelARI8>(kPool);
constexpr auto kList9 = pack<kAIChannelARI9>(kPool);
}  // namespace

void initializeAIChannelARI0(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(listOf(kList0, kPool), provider, status);
}
void initializeAIChannelARI1(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(listOf(kList1, kPool), provider, status);
}
void initializeAIChannelARI2(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(listOf(kList2, kPool), provider, status);
}
void initializeAIChannelARI3(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(listOf(kList3, kPool), provider, status);
}
void initializeAIChannelARI4(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(listOf(kList4, kPool), provider, status);
}
void initializeAIChannelARI5(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(listOf(kList5, kPool), provider, status);
}
void initializeAIChannelARI6(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(listOf(kList6, kPool), provider, status);
}
void initializeAIChannelARI7(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(listOf(kList7, kPool), provider, status);
}
void initializeAIChannelARI8(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(listOf(kList8, kPool), provider, status);
}
void initializeAIChannelARI9(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(listOf(kList9, kPool), provider, status);
}

}  // namespace nQVTARNX100
