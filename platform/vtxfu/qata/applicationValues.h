// The framework's write of a value an application sets on an attribute:
// the requested and the effective copy take the value and the value state
// becomes "set by the application".  The expert that owns the attribute
// verifies it when the task compiles.  Hosts that play the framework write
// application values through this operation.
#pragma once

#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVQATA200 {

template <class T>
void writeApplicationValue(tAttribute<T>& attribute, const T& value) {
  attribute._requestedCopy() = value;
  attribute._effectiveCopy() = value;
  attribute.setVerificationWord(0);
  attribute.setValueState(kValueStateApplication);
}

}  // namespace nQVQATA200
