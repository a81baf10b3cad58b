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
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override;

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

  uint32_t _indexOf(nQVVTXA100::tAttributeID id) const noexcept;
};

}  // namespace nQVTARNX100
