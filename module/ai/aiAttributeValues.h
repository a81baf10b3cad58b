// Writes of the AI sub-experts to an attribute's effective copy, in one
// place: the value changes only while the status holds no error and only
// when it differs.
#pragma once

#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100::nAIValues {

template <class T>
void setEffective(nQVQATA200::tAttribute<T>& attribute, const T& value, nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && !(attribute.getEffectiveValue() == value)) attribute._effectiveCopy() = value;
}

// Whether the attribute carries its verified mark.
inline bool isVerified(const nQVQATA200::tAttributeBase& attribute) noexcept {
  return attribute.getVerificationWord() != 0;
}
inline void markVerified(nQVQATA200::tAttributeBase& attribute) noexcept { attribute.setVerificationWord(1); }

// A value state other than "written by an initializer" counts as set.
inline bool isSet(const nQVQATA200::tAttributeBase& attribute) noexcept { return attribute.getValueState() != 0; }
inline bool isSetByApplication(const nQVQATA200::tAttributeBase& attribute) noexcept {
  return attribute.getValueState() == nQVQATA200::kValueStateApplication;
}

}  // namespace nQVTARNX100::nAIValues
