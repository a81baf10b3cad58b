/*
 * Identifies the interface by the address of its own ___classID and casts by comparing that
 * address, passing a token that does not match on to tObject.
 */
#include "platform/vtxfu/qata/iDigitalPowerupStatesAccessor.h"

namespace nQVQATA200 {

const void* const iDigitalPowerupStatesAccessor::___classID = &iDigitalPowerupStatesAccessor::___classID;

void* iDigitalPowerupStatesAccessor::___CPPKRLCast(iDigitalPowerupStatesAccessor* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iDigitalPowerupStatesAccessor::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

}  // namespace nQVQATA200
