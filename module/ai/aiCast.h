// The one cast of the AI experts from a broker object to a class of known
// identity token: null for a null object or another class.
#pragma once

#include "platform/huxou/tObject.h"

namespace nQVTARNX100::nAICast {

template <class T, class tFrom>
T* tokenCastTo(tFrom* object) noexcept {
  return object != nullptr ? static_cast<T*>(object->___CPPKRLDynamicCast(&T::___classID)) : nullptr;
}

}  // namespace nQVTARNX100::nAICast
