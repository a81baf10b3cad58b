#include "platform/joltu/bringupInterfaces.h"

#define QV_INTERFACE_CAST(I)                                                                     \
  const void* const I::___classID = &I::___classID;                                              \
  void* I::___CPPKRLCast(I* object, const void* token) {                                         \
    if (object == nullptr) return nullptr;                                                       \
    if (token == &I::___classID) return object;                                                  \
    return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token); \
  }

namespace nQVOBLA100 {
QV_INTERFACE_CAST(iDriverInitializer)
QV_INTERFACE_CAST(iDriverClientCompatibilityAdapter)
}  // namespace nQVOBLA100

namespace nQVOBLA120 {
QV_INTERFACE_CAST(iDriverClient)
QV_INTERFACE_CAST(iDriverFinalizer)
}  // namespace nQVOBLA120
