// The module's named operations on an attribute's value copies (default,
// requested, effective).  Module code outside the attribute layer changes
// the copies only through these (and the attribute's own setValue,
// initializeValue and updateValue); scripts/check-module-rules holds every
// other file to it.
#pragma once

#include "module/runtime/status/setStatus.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNX100 {

// Sets the effective copy to value while the status holds no error and the
// copy differs; the requested copy stays, as after a coercion.
template <class T>
void setEffectiveValue(nQVQATA200::tAttribute<T>& attribute, const T& value, nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && !(attribute.getEffectiveValue() == value)) attribute._effectiveCopy() = value;
}

// Sets the effective copy of a wide-string attribute to value, in place;
// -50352 at the attribute header's line when the copy cannot be stored.
// Nothing is done when value is the effective copy itself.
void setEffectiveString(nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>& attribute,
                        const nQVVTXS100::tCaseInsensitiveBasicString& value, uint32_t line,
                        nQVTRAX100::tStatus2& status);

// Exchanges the effective copy with value: a value built by the caller is
// handed over without a copy, and value receives the former one.
template <class T>
void swapEffectiveValue(nQVQATA200::tAttribute<T>& attribute, T& value) noexcept {
  value.swap(attribute._effectiveCopy());
}

// Marks the attribute initialized (verification word 0, value state
// initialized) and hands each of its three copies, default, requested and
// effective, to assign(T& copy), which stores the value and reports a copy
// that failed.
template <class T, class F>
void initializeAllCopies(nQVQATA200::tAttribute<T>& attribute, F&& assign) {
  attribute.setVerificationWord(0);
  attribute.setValueState(nQVQATA200::kValueStateInitialized);
  for (T* copy : {&attribute._defaultCopy(), &attribute._requestedCopy(), &attribute._effectiveCopy()}) assign(*copy);
}

// Copies the whole state of an observable attribute into another, so that
// one can be put back after a change that failed: identifier, task facade,
// strategies, verification word, value state, the three copies and the
// observer.  Neither owns the strategies or the observer, so destroying the
// copy touches neither.
template <class T>
void copyAttributeState(const nQVQATA200::tAttributeObservable<T>& from, nQVQATA200::tAttributeObservable<T>& to) {
  to.setID(from.id());
  to.setTaskFacade(from.getTaskFacade());
  to.setCommittalStrategy(from.getCommittalStrategy());
  to.setRetrievalStrategy(from.getRetrievalStrategy());
  to.setVerificationWord(from.getVerificationWord());
  to.setValueState(from.getValueState());
  to._defaultCopy() = from.getDefaultValue();
  to._requestedCopy() = from.getRequestedValue();
  to._effectiveCopy() = from.getEffectiveValue();
  to.setObserver(from.getObserver());
}

}  // namespace nQVTARNX100
