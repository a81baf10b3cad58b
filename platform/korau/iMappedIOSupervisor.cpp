/*
 * Casts by token identity: only the address of ___classID returns the object; another token or a
 * null object gives null.
 */
#include "platform/korau/iMappedIOSupervisor.h"

namespace nQVKORAR100 {

const void* const iMappedIOSupervisor::___classID = &iMappedIOSupervisor::___classID;

void* iMappedIOSupervisor::___CPPKRLCast(iMappedIOSupervisor* object, const void* token) {
  if (object == nullptr) return nullptr;
  return token == &iMappedIOSupervisor::___classID ? object : nullptr;
}

}  // namespace nQVKORAR100
