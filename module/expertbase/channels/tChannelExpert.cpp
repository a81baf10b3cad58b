/*
 * Holds a channel's name and links and looks for interfaces: an expert asks its own part first and
 * then hands the query to its parent or its peer, until one answers or the chain ends. The name is
 * set by the constructor or initialize, and addChannelNameToStatus later puts it into the
 * description of a failed operation.
 */
#include "module/expertbase/channels/tChannelExpert.h"

#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/traxu/reportables.h"
#include "platform/traxu/tStatus2Description.h"

namespace nQVTARNX100 {

using nQVTRAX100::tStatus2;

namespace {

constexpr int32_t kChannelNameItem = 0;
constexpr int32_t kChannelNameUsage1 = 1;

// Either key counts as a channel name, but an item without a value does not.
bool holdsChannelItem(const nQVTRAX100::tStatus2Description& d) {
  for (size_t i = 0; i < d.itemCount(); ++i) {
    if (d.itemValue(i) == nullptr) continue;
    if (d.itemKey(i) == kChannelNameItem || d.itemKey(i) == kChannelNameUsage1) return true;
  }
  return false;
}

}  // namespace

tChannelExpert::tChannelExpert() noexcept { mName.reserve(1); }

tChannelExpert::tChannelExpert(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                               nQVQATA200::iChannelExpert* parent, tStatus2& status)
    : mName(name), mTaskFacade(taskFacade), mParent(parent) {
  _checkName(status);
}

tChannelExpert::~tChannelExpert() {
  mTaskFacade = nullptr;
  mPeer = nullptr;
  mParent = nullptr;
}

void tChannelExpert::_checkName(tStatus2& status) const {
  if (mName.allocationFailed()) nQVTARNR100::nQVKOALA_1_0::setBareCode(status, nQVTARNR100::kStatusMemoryFull);
}

void tChannelExpert::initialize(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                                nQVQATA200::iChannelExpert* parent, tStatus2& status) {
  // Given its own name, the expert must not clear the flag, or _checkName would miss an earlier
  // failed copy of that name. For another name the flag is cleared first, so that an old failure
  // is not charged to the new text.
  if (&name != &mName) {
    mName.clearAllocationFailed();
    mName.assign(name.data(), name.size());
  }
  _checkName(status);
  mTaskFacade = taskFacade;
  mParent = parent;
}

nQVHUXO100::tObject* tChannelExpert::queryInterface(const nQVHUXO100::tClass& interfaceClass, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQVHUXO100::tObject* own = queryOwnInterface(interfaceClass, status);
  if (own != nullptr) return own;
  return mParent != nullptr ? mParent->queryInterface(interfaceClass, status) : nullptr;
}

nQVHUXO100::tObject* tChannelExpert::queryInterfaceViaPeer(const nQVHUXO100::tClass& interfaceClass, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQVHUXO100::tObject* own = queryOwnInterface(interfaceClass, status);
  if (own != nullptr) return own;
  return mPeer != nullptr ? mPeer->queryInterfaceViaPeer(interfaceClass, status) : nullptr;
}

void tChannelExpert::addChannelNameToStatus(tStatus2& status) const {
  if (status.isNotFatal()) return;
  const nQVTRAX100::tStatus2Description* current = status.getDescription();
  if (current != nullptr) {
    // The name that was added first stays when further callers pass the same error on.
    if (holdsChannelItem(*current)) return;
    tStatus2 scratch;  // the additions' own errors are dropped
    nQVTRAX100::tStatus2Description* extended = current->cloneDescription(scratch);
    if (extended == nullptr) return;
    extended->addNewline(scratch);
    nQVTRAX100::tIntrinsicTypeReportable<nQVSTL100::tWString> item(mName, scratch);
    extended->addReportItem(kChannelNameItem, item, scratch);
    status.setDescription(extended);
    nQVHUXO100::tObject* owned = extended;
    delete owned;
    return;
  }
  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
  nQVTRAX100::tIntrinsicTypeReportable<nQVSTL100::tWString> item(mName, description.itemStatus);
  description.addReportItem(kChannelNameItem, item, description.itemStatus);
  // This description lives on the stack and the clone above is deleted at once, so both paths rely
  // on setDescription not keeping the pointer it is given.
  status.setDescription(&description);
}

}  // namespace nQVTARNX100
