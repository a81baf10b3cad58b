/*
 * Matches a class handle to an interface by identity token when the handle has no record,
 * otherwise by registered name; a null token or name never matches.
 */
#include "module/expertbase/device/interfaceQuery.h"

#include <cstring>

namespace nQVTARNX100 {

bool asksForInterface(const nQVHUXO100::tClass& handle, const void* token, const char* name) noexcept {
  if (handle.record == nullptr) return token != nullptr && handle == nQVHUXO100::tClass::forInterface(token);
  const char* registered = handle.getName();
  return registered != nullptr && name != nullptr && std::strcmp(registered, name) == 0;
}

}  // namespace nQVTARNX100
