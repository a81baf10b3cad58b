// How a device expert recognises the interface it is asked for: the class
// handle names it either by a class record registered under the
// interface's name, or (an interface without a record) by the interface's
// identity token alone (nQVHUXO100::tClass::forInterface).  Every device
// expert answers both forms alike.  The match copies nothing, so the answer
// never depends on an allocation.
#pragma once

#include "platform/huxou/tObject.h"

namespace nQVTARNX100 {

bool asksForInterface(const nQVHUXO100::tClass& handle, const void* token, const char* name) noexcept;

// The same for an interface with its own identity token.
template <class I>
bool asksFor(const nQVHUXO100::tClass& handle, const char* name) noexcept {
  return asksForInterface(handle, &I::___classID, name);
}

}  // namespace nQVTARNX100
