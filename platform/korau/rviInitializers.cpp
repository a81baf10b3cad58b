#include "platform/korau/rviInitializers.h"

namespace nQVKORAX100 {

const void* const iCounterRVIInitializer::___classID = &iCounterRVIInitializer::___classID;
void* iCounterRVIInitializer::___CPPKRLCast(iCounterRVIInitializer* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iCounterRVIInitializer::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

const void* const iFREQOUTRVIInitializer::___classID = &iFREQOUTRVIInitializer::___classID;
void* iFREQOUTRVIInitializer::___CPPKRLCast(iFREQOUTRVIInitializer* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iFREQOUTRVIInitializer::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

}  // namespace nQVKORAX100
