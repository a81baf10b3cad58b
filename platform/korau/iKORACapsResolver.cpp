/*
 * Casts by token identity: the address of ___classID returns the object itself, other tokens are
 * passed to tObject, and null stays null.
 */
#include "platform/korau/iKORACapsResolver.h"

namespace nQVKORAR100 {

const void* const iKORACapsResolver::___classID = &iKORACapsResolver::___classID;

void* iKORACapsResolver::___CPPKRLCast(iKORACapsResolver* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iKORACapsResolver::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

}  // namespace nQVKORAR100
