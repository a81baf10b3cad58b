// The ten AI-channel range initializers over their constant lists.
#include "generated/initializers/ranges/aiChannelARILists.h"
#include "generated/initializers/table/aiChannelARIColumn.h"

namespace nQVTARNX100 {

namespace {
using namespace nAIChannelARILists;
using tFamily = nAIChannelARILists::tAIChannelARIFamily;
}  // namespace

void initializeAIChannelARI0(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(0), provider, status);
}
void initializeAIChannelARI1(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(1), provider, status);
}
void initializeAIChannelARI2(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(2), provider, status);
}
void initializeAIChannelARI3(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(3), provider, status);
}
void initializeAIChannelARI4(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(4), provider, status);
}
void initializeAIChannelARI5(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(5), provider, status);
}
void initializeAIChannelARI6(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(6), provider, status);
}
void initializeAIChannelARI7(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(7), provider, status);
}
void initializeAIChannelARI8(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(8), provider, status);
}
void initializeAIChannelARI9(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(9), provider, status);
}

}  // namespace nQVTARNX100
