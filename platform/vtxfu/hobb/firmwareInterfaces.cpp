#include "platform/vtxfu/hobb/firmwareInterfaces.h"

namespace nQVHOBB100 {

#define QV_HOBB_INTERFACE_CAST(tInterface)                                                       \
  const void* const tInterface::___classID = &tInterface::___classID;                            \
  void* tInterface::___CPPKRLCast(tInterface* object, const void* token) {                       \
    if (object == nullptr) return nullptr;                                                       \
    if (token == &tInterface::___classID) return object;                                         \
    return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token); \
  }

QV_HOBB_INTERFACE_CAST(iFirmwareAction)
QV_HOBB_INTERFACE_CAST(iDeviceFirmwareManager2)
QV_HOBB_INTERFACE_CAST(iDeviceFirmwareVersionProvider)

#undef QV_HOBB_INTERFACE_CAST

}  // namespace nQVHOBB100
