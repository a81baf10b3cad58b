/*
 * Files attribute pointers in slots whose index the hash derives from the identifier, beside a
 * second array of registration numbers. Until initialize has sized both arrays there is no slot,
 * so a registration is reported as not found in the hash. Registering and unregistering then reach
 * the slots through the same index function or by a walk over them. While no probe covers the
 * slots, these writers also refresh the one mirrored slot that the inline lookup reads.
 */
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

// The table is all zeros, so an identifier such as 0x1234 reads table[0x34] + table[256 + 0x12] =
// 0, fails against key 0 and goes on to _missed.
const tAttributeHashProbe tMFXAttributeMap::kNoProbe = {{}, {kNoProbeKey}};

void tMFXAttributeMap::initialize(nQVQATA200::iTaskFacade* taskFacade, const iAttributeHash* hash,
                                  nQVTRAX100::tStatus2& status) {
  mHash = hash;
  mTaskFacade = taskFacade;
  const tAttributeHashLayout* layout = hash != nullptr ? hash->layout() : nullptr;
  mLayout = layout != nullptr ? *layout : tAttributeHashLayout{};
  const size_t n = hash != nullptr ? hash->count() : 0;
  mSlots.clearAllocationFailed();
  mRegistrationNumbers.clearAllocationFailed();
  if (n >= mSlots.size()) {
    // The two arrays grow together: a slot whose number cannot be made is
    // taken back, so the slots that could be made each have their number.
    while (mSlots.size() < n && mSlots.push_back(nullptr)) {
      if (!mRegistrationNumbers.push_back(0)) {
        mSlots.pop_back();
        break;
      }
    }
  } else {
    mSlots.resize(n);
    mRegistrationNumbers.resize(n);
  }
  if (mSlots.allocationFailed() || mRegistrationNumbers.allocationFailed()) setBareCode(status, kStatusMemoryFull);
  // The inline lookup reads a matching slot without a bound test, so the probe is used only when
  // each index has a slot. With a count of 10 and 7 slots made, index 8 must go through the
  // bounded read in _missed.
  mProbeMissing = mLayout.table == nullptr || mLayout.probe == nullptr || mSlots.size() < mLayout.count;
  if (!mProbeMissing) {
    mProbe = mLayout.probe;
    // Taken after the array has its final size, because growing may move the storage; nothing
    // outside initialize resizes it.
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
  // Done before the slot checks, so an attribute refused below has the facade too.
  attribute->setTaskFacade(mTaskFacade);
  const nQVVTXA100::tAttributeID id = attribute->getID(status);
  const uint32_t i = _indexOf(id);
  if (i == kNoAttributeIndex || i >= mSlots.size()) {
    setStatus(status, kStatusNotOneOfMine, kMFXAttributeMapPath, kLineAttributeNotInHash);
    return;
  }
  if (mSlots[i] != nullptr) {
    setStatus(status, kStatusNotOneOfMine, kMFXAttributeMapPath, kLineAttributeTwice);
    return;
  }
  mSlots[i] = attribute;
  // Numbers start at 1, leaving 0 for an empty slot, and the counter never goes back. After a mark
  // of 3 the next registration gets 4, which unregisterSince(3) removes while number 3 stays.
  mRegistrationNumbers[i] = ++mRegistrations;
  if (mProbeMissing) _mirrorNoProbeKeySlot();
}

void tMFXAttributeMap::unregisterSince(uint64_t mark) noexcept {
  // Only the slots are read: the attributes may already be gone.
  for (size_t i = 0; i < mSlots.size(); ++i) {
    if (mSlots[i] != nullptr && mRegistrationNumbers[i] > mark) {
      mSlots[i] = nullptr;
      mRegistrationNumbers[i] = 0;
    }
  }
  if (mProbeMissing) _mirrorNoProbeKeySlot();
}

void tMFXAttributeMap::unregisterAttribute(const nQVQATA200::tAttributeBase* attribute) noexcept {
  if (attribute == nullptr) return;
  // Unlike unregisterSince, this reads the attribute, so it must still exist.
  const uint32_t i = _indexOf(attribute->id());
  if (i >= mSlots.size() || mSlots[i] != attribute) return;
  mSlots[i] = nullptr;
  mRegistrationNumbers[i] = 0;
  if (mProbeMissing) _mirrorNoProbeKeySlot();
}

nQVQATA200::tAttributeBase* tMFXAttributeMap::_missed(nQVVTXA100::tAttributeID id) const noexcept {
  // With a probe in place a key that differs is a final miss; the hash is asked only without one.
  if (!mProbeMissing) return nullptr;
  const uint32_t k = _indexOf(id);
  return k < mSlots.size() ? mSlots[k] : nullptr;
}

nQVQATA200::tAttributeBase* tMFXAttributeMap::getAttribute(nQVVTXA100::tAttributeID id, const char16_t*,
                                                           nQVTRAX100::tStatus2& status) {
  // The qualified name calls the inline lookup directly, without virtual dispatch.
  return tMFXAttributeMap::getAttribute(id, status);
}

void tMFXAttributeMap::enumerateRegisteredIDs(nQVQATA200::tAttributeIDAdder& adder,
                                              nQVTRAX100::tStatus2& status) const {
  if (mHash == nullptr) return;
  for (const uint32_t* id = mHash->begin(); id != mHash->end() && status.isNotFatal(); ++id) {
    const uint32_t i = _indexOf(*id);
    if (i < mSlots.size() && mSlots[i] != nullptr) adder.add(*id, status);
  }
}

}  // namespace nQVTARNX100
