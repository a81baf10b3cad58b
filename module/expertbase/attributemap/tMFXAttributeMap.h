// The attribute map every expert embeds: it files pointers to the expert's
// attributes at the indexes its attribute-id hash gives, and answers the
// framework's and the generated initializers' lookups by identifier.  The
// map owns its slot array, not the attributes.  Its allocation operators are
// the platform allocator's.
#pragma once

#include "module/expertbase/attributemap/iAttributeHash.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

class tMFXAttributeMap : public nQVQATA200::iAttributeProvider, public nQVKEVA100::tHeapObject {
 public:
  tMFXAttributeMap() noexcept = default;
  ~tMFXAttributeMap() override = default;
  tMFXAttributeMap(const tMFXAttributeMap&) = delete;
  tMFXAttributeMap& operator=(const tMFXAttributeMap&) = delete;

  // Stores the task facade and the hash (whatever the status holds) and
  // sizes the slots to the hash's count: new slots are null, surplus slots
  // are dropped.  A slot array that cannot grow records the bare code -50352.
  void initialize(nQVQATA200::iTaskFacade* taskFacade, const iAttributeHash* hash, nQVTRAX100::tStatus2& status);
  // Files the attribute under its identifier and gives it the task facade.
  // -50150 (line 82) for an identifier the hash refuses, (line 86) for a
  // slot already taken; the earlier registration stays.
  void registerAttribute(nQVQATA200::tAttributeBase* attribute, nQVTRAX100::tStatus2& status);

  // The registered attribute, or null; never reports an error.
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, const char16_t* requester,
                                           nQVTRAX100::tStatus2& status) override;
  // Inline, so a caller that holds the map itself pays for the table reads
  // alone.
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return nullptr;
    const uint32_t i = static_cast<uint32_t>(mLow[id & 0xFF]) + mHigh[(id >> 8) & 0xFF];
    if (i < mBound && mKeys[i] == id) [[likely]] return mSlotData[i];
    if (mTablesMissing) {  // a hash without tables answers for itself
      const uint32_t k = _indexOf(id);
      return k < mSlots.size() ? mSlots[k] : nullptr;
    }
    return nullptr;
  }

  const iAttributeHash* getHash() const noexcept { return mHash; }
  nQVQATA200::iTaskFacade* getTaskFacade() const noexcept { return mTaskFacade; }
  size_t slotCount() const noexcept { return mSlots.size(); }

 private:
  const iAttributeHash* mHash = nullptr;
  nQVSTL100::tVector<nQVQATA200::tAttributeBase*> mSlots;
  nQVQATA200::iTaskFacade* mTaskFacade = nullptr;
  // A copy of the hash's tables, when it has them, so a lookup computes the
  // index in place instead of calling the hash.
  tAttributeHashLayout mLayout{};
  // The lookup's operands, set with the slots: the low-byte table, the
  // high-byte table (a table of zeros for the one-lookup form, so both forms
  // take the same two reads), the keys, the slots and the bound below which
  // an index is both a key and a slot.  Without tables both tables are the
  // zeros, the bound is 0 and the hash is asked instead.
  static const uint8_t kZeros[256];
  const uint8_t* mLow = kZeros;
  const uint8_t* mHigh = kZeros;
  const uint32_t* mKeys = nullptr;
  nQVQATA200::tAttributeBase* const* mSlotData = nullptr;
  uint32_t mBound = 0;
  bool mTablesMissing = true;

  uint32_t _indexOf(nQVVTXA100::tAttributeID id) const noexcept {
    if (mLayout.table == nullptr) return mHash != nullptr ? mHash->indexOf(id) : kNoAttributeIndex;
    uint32_t i = mLayout.table[id & 0xFF];
    if (mLayout.twoLookup) i += mLayout.table[((id >> 8) & 0xFF) + mLayout.displacement];
    return i < mLayout.count && mLayout.keys[i] == id ? i : kNoAttributeIndex;
  }
};

}  // namespace nQVTARNX100
