#include "platform/vtrpc/iNetworkVersion.h"

namespace nQVVTRPCServer100 {

const void* const iNetworkVersion::___classID = &iNetworkVersion::___classID;

void* iNetworkVersion::___CPPKRLCast(iNetworkVersion* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iNetworkVersion::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

}  // namespace nQVVTRPCServer100
