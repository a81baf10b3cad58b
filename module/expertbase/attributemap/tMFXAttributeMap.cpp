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

// The lines the reports of this file carry.
constexpr uint32_t kLineAttributeNotInHash = 82;
constexpr uint32_t kLineAttributeTwice = 86;

}  // namespace

const tAttributeHashProbe tMFXAttributeMap::kNoProbe = {{}, {kNoProbeKey}};

void tMFXAttributeMap::initialize(nQVQATA200::iTaskFacade* taskFacade, const iAttributeHash* hash,
                                  nQVTRAX100::tStatus2& status) {
  mHash = hash;
  mTaskFacade = taskFacade;
  const tAttributeHashLayout* layout = hash != nullptr ? hash->layout() : nullptr;
  mLayout = layout != nullptr ? *layout : tAttributeHashLayout{};
  const size_t n = hash != nullptr ? hash->count() : 0;
  mSlots.clearAllocationFailed();
  if (n >= mSlots.size()) {
    while (mSlots.size() < n && mSlots.push_back(tSlot{})) {
    }
  } else {
    mSlots.resize(n);
  }
  if (mSlots.allocationFailed()) setBareCode(status, kStatusMemoryFull);
  mProbeMissing = mLayout.table == nullptr || mLayout.probe == nullptr || mSlots.size() < mLayout.count;
  if (!mProbeMissing) {
    mProbe = mLayout.probe;
    mSlotData = mSlots.data();
  } else {
    mProbe = &kNoProbe;
    mSlotData = &mNoProbeKeySlot;
    _mirrorNoProbeKeySlot();
  }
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
    setStatus(status, kStatusNotOneOfMine, kMFXAttributeMapPath, kLineAttributeNotInHash);
    return;
  }
  if (mSlots[i].attribute != nullptr) {
    setStatus(status, kStatusNotOneOfMine, kMFXAttributeMapPath, kLineAttributeTwice);
    return;
  }
  mSlots[i] = tSlot{attribute, ++mRegistrations};
  if (mProbeMissing) _mirrorNoProbeKeySlot();
}

void tMFXAttributeMap::unregisterSince(uint64_t mark) noexcept {
  // Only the slots are read: the attributes may already be gone.
  for (tSlot& slot : mSlots) {
    if (slot.attribute != nullptr && slot.registration > mark) slot = tSlot{};
  }
  if (mProbeMissing) _mirrorNoProbeKeySlot();
}

void tMFXAttributeMap::unregisterAttribute(const nQVQATA200::tAttributeBase* attribute) noexcept {
  if (attribute == nullptr) return;
  const uint32_t i = _indexOf(attribute->id());
  if (i >= mSlots.size() || mSlots[i].attribute != attribute) return;
  mSlots[i] = tSlot{};
  if (mProbeMissing) _mirrorNoProbeKeySlot();
}

nQVQATA200::tAttributeBase* tMFXAttributeMap::_missed(nQVVTXA100::tAttributeID id) const noexcept {
  if (!mProbeMissing) return nullptr;
  const uint32_t k = _indexOf(id);
  return k < mSlots.size() ? mSlots[k].attribute : nullptr;
}

nQVQATA200::tAttributeBase* tMFXAttributeMap::getAttribute(nQVVTXA100::tAttributeID id, const char16_t*,
                                                           nQVTRAX100::tStatus2& status) {
  return tMFXAttributeMap::getAttribute(id, status);
}

void tMFXAttributeMap::enumerateRegisteredIDs(nQVQATA200::tAttributeIDAdder& adder,
                                              nQVTRAX100::tStatus2& status) const {
  if (mHash == nullptr) return;
  for (const uint32_t* id = mHash->begin(); id != mHash->end() && status.isNotFatal(); ++id) {
    const uint32_t i = _indexOf(*id);
    if (i < mSlots.size() && mSlots[i].attribute != nullptr) adder.add(*id, status);
  }
}

}  // namespace nQVTARNX100
