#include "platform/wirou/immedDig.h"

namespace nQVWIPA100 {
iImmedDigPrim::~iImmedDigPrim() = default;
}

namespace nQVWIRO100 {
const void* const iImmedDigPrimSup::___classID = &iImmedDigPrimSup::___classID;
void* iImmedDigPrimSup::___CPPKRLCast(iImmedDigPrimSup* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iImmedDigPrimSup::___classID) return object;
  return nQVOBLA100::iPrimitiveSupervisor::___CPPKRLCast(object, token);
}
}  // namespace nQVWIRO100
