#include "module/expertbase/attributemap/tMFXAttributeMap.h"

#include "module/expertbase/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

using nQVTARNR100::kStatusMemoryFull;
constexpr int32_t kStatusNotOneOfMine = nQVTARNR100::kStatusInternalError;
constexpr int32_t kStatusNullAttribute = nQVTARNR100::kStatusNullObject;

}  // namespace

void tMFXAttributeMap::initialize(nQVQATA200::iTaskFacade* taskFacade, const iAttributeHash* hash,
                                  nQVTRAX100::tStatus2& status) {
  mHash = hash;
  mTaskFacade = taskFacade;
  const tAttributeHashLayout* layout = hash != nullptr ? hash->layout() : nullptr;
  mLayout = layout != nullptr ? *layout : tAttributeHashLayout{};
  const size_t n = hash != nullptr ? hash->count() : 0;
  mSlots.clearAllocationFailed();
  if (n >= mSlots.size()) {
    while (mSlots.size() < n && mSlots.push_back(nullptr)) {
    }
  } else {
    mSlots.resize(n);
  }
  if (mSlots.allocationFailed()) setBareCode(status, kStatusMemoryFull);
}

void tMFXAttributeMap::registerAttribute(nQVQATA200::tAttributeBase* attribute, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (attribute == nullptr) {
    setStatus(status, kStatusNullAttribute, kMFXAttributeMapPath, __LINE__);
    return;
  }
  attribute->setTaskFacade(mTaskFacade);
  const nQVVTXA100::tAttributeID id = attribute->getID(status);
  const uint32_t i = _indexOf(id);
  if (i == kNoAttributeIndex || i >= mSlots.size()) {
    setStatus(status, kStatusNotOneOfMine, kMFXAttributeMapPath, 82);
    return;
  }
  if (mSlots[i] != nullptr) {
    setStatus(status, kStatusNotOneOfMine, kMFXAttributeMapPath, 86);
    return;
  }
  mSlots[i] = attribute;
}

nQVQATA200::tAttributeBase* tMFXAttributeMap::getAttribute(nQVVTXA100::tAttributeID id, const char16_t*,
                                                           nQVTRAX100::tStatus2& status) {
  return tMFXAttributeMap::getAttribute(id, status);
}

nQVQATA200::tAttributeBase* tMFXAttributeMap::getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const uint32_t i = _indexOf(id);
  return i < mSlots.size() ? mSlots[i] : nullptr;
}

uint32_t tMFXAttributeMap::_indexOf(nQVVTXA100::tAttributeID id) const noexcept {
  if (mLayout.table == nullptr) return mHash != nullptr ? mHash->indexOf(id) : kNoAttributeIndex;
  uint32_t i = mLayout.table[id & 0xFF];
  if (mLayout.twoLookup) i += mLayout.table[((id >> 8) & 0xFF) + mLayout.displacement];
  return i < mLayout.count && mLayout.keys[i] == id ? i : kNoAttributeIndex;
}

}  // namespace nQVTARNX100
