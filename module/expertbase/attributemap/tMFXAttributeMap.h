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

  // A part that registers attributes while it is built (in the map, or
  // through the parts it builds in turn) and is destroyed again when its
  // building fails takes every one of them out of the map first: the owner
  // takes a mark before it builds the part and empties the slots filed
  // since with unregisterSince(mark), so the map never keeps a pointer into
  // a destroyed part.  Registrations made before the mark stay.
  uint64_t registrationMark() const noexcept { return mRegistrations; }
  void unregisterSince(uint64_t mark) noexcept;
  // Empties the attribute's slot when it holds this attribute; any other
  // slot stays.
  void unregisterAttribute(const nQVQATA200::tAttributeBase* attribute) noexcept;

  // The registered attribute, or null; never reports an error.
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, const char16_t* requester,
                                           nQVTRAX100::tStatus2& status) override;
  // Inline, so a caller that holds the map itself pays for the table reads
  // alone.  A key that matches is the identifier's own, so its slot is read
  // without a bound test (see the probe operands below).
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return nullptr;
    const tAttributeHashProbe* probe = mProbe;
    const uint32_t i = static_cast<uint32_t>(probe->table[id & 0xFF]) + probe->table[256 + ((id >> 8) & 0xFF)];
    if (probe->keys[i] == id) [[likely]]
      return mSlotData[i];
    return _missed(id);
  }

  // Adds the identifier of every registered attribute, in the hash's order.
  void enumerateRegisteredIDs(nQVQATA200::tAttributeIDAdder& adder, nQVTRAX100::tStatus2& status) const;

  const iAttributeHash* getHash() const noexcept { return mHash; }
  nQVQATA200::iTaskFacade* getTaskFacade() const noexcept { return mTaskFacade; }
  size_t slotCount() const noexcept { return mSlots.size(); }

 private:
  // The attribute filed at each index, and beside it, in an array of its
  // own, the number of its registration (1, 2, ... in the order they were
  // made), which unregisterSince compares with a mark.  The numbers are kept
  // apart so that a lookup reads a dense array of pointers alone.  Both
  // arrays always have the same size.
  const iAttributeHash* mHash = nullptr;
  nQVSTL100::tVector<nQVQATA200::tAttributeBase*> mSlots;
  nQVSTL100::tVector<uint64_t> mRegistrationNumbers;
  uint64_t mRegistrations = 0;
  nQVQATA200::iTaskFacade* mTaskFacade = nullptr;
  // A copy of the hash's tables, when it has them, so a lookup computes the
  // index in place instead of calling the hash.
  tAttributeHashLayout mLayout{};
  // The lookup's operands, set with the slots: the hash's probe and the
  // slots.  Without a probe (a hash without tables or identifiers, or slots
  // that could not all be made) the probe is kNoProbe, whose reads always
  // give 0 and whose key 0 is kNoProbeKey; its one slot is
  // mNoProbeKeySlot, which holds what the hash gives for that identifier,
  // and every other identifier is asked of the hash.
  static constexpr uint32_t kNoProbeKey = 0xFFFFFFFF;
  static const tAttributeHashProbe kNoProbe;
  const tAttributeHashProbe* mProbe = &kNoProbe;
  nQVQATA200::tAttributeBase* const* mSlotData = &mNoProbeKeySlot;
  nQVQATA200::tAttributeBase* mNoProbeKeySlot = nullptr;
  bool mProbeMissing = true;

  // A key that did not match: null, or, without a probe over the hash's
  // tables, what the hash answers.  Out of line: the common lookup is a hit.
  nQVQATA200::tAttributeBase* _missed(nQVVTXA100::tAttributeID id) const noexcept;
  void _mirrorNoProbeKeySlot() noexcept {
    const uint32_t k = _indexOf(kNoProbeKey);
    mNoProbeKeySlot = k < mSlots.size() ? mSlots[k] : nullptr;
  }

  uint32_t _indexOf(nQVVTXA100::tAttributeID id) const noexcept {
    if (mLayout.table == nullptr) return mHash != nullptr ? mHash->indexOf(id) : kNoAttributeIndex;
    uint32_t i = mLayout.table[id & 0xFF];
    if (mLayout.twoLookup) i += mLayout.table[((id >> 8) & 0xFF) + mLayout.displacement];
    return i < mLayout.count && mLayout.keys[i] == id ? i : kNoAttributeIndex;
  }
};

}  // namespace nQVTARNX100
