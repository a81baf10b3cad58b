// What the AI sub-experts ask of an attribute's verification and value
// state (their writes of values go through the attribute layer's named
// operations).
#pragma once

#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100::nAIValues {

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
