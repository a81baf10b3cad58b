#include "platform/kelpu/iPhysicalChannelSupplier.h"

namespace nQVKELP100 {

const void* const iPhysicalChannelSupplier::___classID = &iPhysicalChannelSupplier::___classID;

void* iPhysicalChannelSupplier::___CPPKRLCast(iPhysicalChannelSupplier* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iPhysicalChannelSupplier::___classID) return object;
  return nullptr;
}

}  // namespace nQVKELP100
