#include "platform/vtxfu/hobb/iDeviceAttributes.h"

namespace nQVHOBB100 {

const void* const iDeviceAttributes::___classID = &iDeviceAttributes::___classID;

void* iDeviceAttributes::___CPPKRLCast(iDeviceAttributes* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iDeviceAttributes::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

const void* const iReadableDeviceAttributes::___classID = &iReadableDeviceAttributes::___classID;

void* iReadableDeviceAttributes::___CPPKRLCast(iReadableDeviceAttributes* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iReadableDeviceAttributes::___classID) return object;
  return iDeviceAttributes::___CPPKRLCast(static_cast<iDeviceAttributes*>(object), token);
}

const void* const iWriteableDeviceAttributes::___classID = &iWriteableDeviceAttributes::___classID;

void* iWriteableDeviceAttributes::___CPPKRLCast(iWriteableDeviceAttributes* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iWriteableDeviceAttributes::___classID) return object;
  return iDeviceAttributes::___CPPKRLCast(static_cast<iDeviceAttributes*>(object), token);
}

}  // namespace nQVHOBB100
