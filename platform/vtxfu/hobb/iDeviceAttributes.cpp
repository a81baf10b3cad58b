#include "platform/vtxfu/hobb/iDeviceAttributes.h"

namespace nQVHOBB100 {

const void* const iDeviceAttributes::___classID = &iDeviceAttributes::___classID;

void* iDeviceAttributes::___CPPKRLCast(iDeviceAttributes* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iDeviceAttributes::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

}  // namespace nQVHOBB100
