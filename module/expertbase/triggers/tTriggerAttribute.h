// A comparator setting claimed by the first trigger that sets it.  A later
// trigger asking for the same value agrees; one asking for another value
// gets -200261, with both triggers' description of that setting (the later
// claimant first).  A reset restores the default and drops the owner.
#pragma once

#include "module/expertbase/toolbox/f64k.h"
#include "module/expertbase/triggers/iTriggerAttributeDescriptionSetter.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNX100 {

using tTriggerDescriber = void (iTriggerAttributeDescriptionSetter::*)(tGenericStatusDescription&);

template <class T, tTriggerDescriber kDescribe>
class tTriggerAttribute {
 public:
  explicit tTriggerAttribute(const T& initial) : value(initial), defaultValue(initial) {}
  tTriggerAttribute(const tTriggerAttribute&) = delete;
  tTriggerAttribute& operator=(const tTriggerAttribute&) = delete;

  void claim(const T& v, iTriggerAttributeDescriptionSetter* trigger, nQVTRAX100::tStatus2& status);
  void reset() {
    value = defaultValue;
    owner = nullptr;
  }

  iTriggerAttributeDescriptionSetter* owner = nullptr;
  T value;
  T defaultValue;
};

// Whether a claimed value differs from the one held: plain inequality for
// numbers (a NaN differs from everything), tF64kRange::differs for ranges,
// the case-folding comparison for names.
inline bool claimedValuesDiffer(uint32_t a, uint32_t b) noexcept { return a != b; }
inline bool claimedValuesDiffer(double a, double b) noexcept { return !(a == b); }
inline bool claimedValuesDiffer(const tF64kRange& a, const tF64kRange& b) { return tF64kRange::differs(a, b); }
inline bool claimedValuesDiffer(const nQVVTXS100::tCaseInsensitiveBasicString& a,
                                const nQVVTXS100::tCaseInsensitiveBasicString& b) noexcept {
  return a.compare(b) != 0;
}

// Whether a copy of a name lost its text to a failed allocation (numbers
// and ranges never do), and the clearing of that mark.
template <class T>
bool lostText(const T&) noexcept {
  return false;
}
inline bool lostText(const nQVVTXS100::tCaseInsensitiveBasicString& name) noexcept { return name.allocationFailed(); }
template <class T>
void forgetLostText(T&) noexcept {}
inline void forgetLostText(nQVVTXS100::tCaseInsensitiveBasicString& name) noexcept { name.clearAllocationFailed(); }

// Records -200261 for a second trigger asking for another value.
void reportClaimConflict(tTriggerDescriber describe, iTriggerAttributeDescriptionSetter* claimant,
                         iTriggerAttributeDescriptionSetter* owner, nQVTRAX100::tStatus2& status);
// Records -50352 for a claimed name that could not be copied.
void reportClaimCopyFailure(nQVTRAX100::tStatus2& status);

template <class T, tTriggerDescriber kDescribe>
void tTriggerAttribute<T, kDescribe>::claim(const T& v, iTriggerAttributeDescriptionSetter* trigger,
                                            nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (owner == nullptr) {
    // Only this copy's allocation counts: a mark an earlier reserve or copy
    // left on the held value says nothing about it.
    forgetLostText(value);
    value = v;
    // A name whose copy failed is never claimed: its empty or stale text
    // would make the next trigger's name a conflict.  The unclaimed value
    // stays as it was.
    if (lostText(value)) {
      forgetLostText(value);
      reportClaimCopyFailure(status);
      return;
    }
    owner = trigger;
    return;
  }
  if (claimedValuesDiffer(v, value)) reportClaimConflict(kDescribe, trigger, owner, status);
}

}  // namespace nQVTARNX100
