#include "platform/wixou/tChannelGroup.h"

#include "platform/wixou/hookLog.h"
#include "platform/wixou/tDigChannelExpert.h"

namespace nQVWIXO100 {

const void* const tChannelGroup::___classID = &tChannelGroup::___classID;
void* tChannelGroup::___CPPKRLCast(tChannelGroup* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(object, token);
}
const void* tChannelGroup::___CPPKRLDynamicCast(const void* token) const {
  return ___CPPKRLCast(const_cast<tChannelGroup*>(this), token);
}
void* tChannelGroup::___CPPKRLDynamicCast(const void* token) { return ___CPPKRLCast(this, token); }

tChannelGroup::~tChannelGroup() = default;

void tChannelGroup::initialize(tDigDeviceCapabilities* capabilities,
                               const nQVSTL100::tVector<tDigChannelExpert*>& channels, tLineTree* lineTree,
                               nQVTRAX100::tStatus2& status) {
  logHookCall("tChannelGroup::initialize");
  if (status.isFatal()) return;
  nQVSTL100::tVector<tDigChannelExpert*> copy;
  if (!copy.reserve(channels.size())) {
    nQVTRAX100::recordPlatformStatus(status, -50352, "qvwixou", "qvwixou\\tChannelGroup", __LINE__);
    return;
  }
  for (tDigChannelExpert* c : channels) copy.push_back(c);
  mChannels = std::move(copy);
  mCapabilities = capabilities;
  mLineTree = lineTree;
  if (!mChannels.empty() && mChannels[0] != nullptr) {
    mDirection = mChannels[0]->getChannelType() == 0 ? 0u : 1u;
    // A memory mapping the application chose is the user's choice, which
    // the family's verification keeps; otherwise the family chooses.
    tDigChannelExpert& first = *mChannels[0];
    const uint32_t type = first.getMemMapType(status);
    if (first.getMemMapAttribute(first.getChannelType()).getValueState() == nQVQATA200::kValueStateApplication) {
      setUserMemMapType(type);
    } else {
      mMemMapType = type;
      mMemMapAuthorIsUser = 0;
    }
  }
}

void tChannelGroup::compile(nQVTRAX100::tStatus2& status) {
  logHookCall("tChannelGroup::compile");
  (void)status;
}

void tChannelGroup::setCoercedAndMarkVerified(nQVTRAX100::tStatus2& status) {
  logHookCall("tChannelGroup::setCoercedAndMarkVerified");
  for (tDigChannelExpert* c : mChannels) {
    if (status.isFatal()) return;
    if (c != nullptr) c->setCoercedAndMarkVerified(status);
  }
}

}  // namespace nQVWIXO100
