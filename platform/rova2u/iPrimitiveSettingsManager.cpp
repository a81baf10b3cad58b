#include "platform/rova2u/iPrimitiveSettingsManager.h"

namespace nQVROVA220 {

const void* const iPrimitiveSettingsManager::___classID = &iPrimitiveSettingsManager::___classID;
const void* const tRoutingSettingsManager::___classID = &tRoutingSettingsManager::___classID;

void* iPrimitiveSettingsManager::___CPPKRLCast(iPrimitiveSettingsManager* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iPrimitiveSettingsManager::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

tRoutingSettingsManager::~tRoutingSettingsManager() = default;

uint32_t tRoutingSettingsManager::isRuntimeRemote(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  ++remoteQueries;
  return remote;
}

void tRoutingSettingsManager::getRuntimeHostName(nQVSTL100::tWString& hostOut, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  ++hostNameQueries;
  hostOut = hostName;
}

const void* tRoutingSettingsManager::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tRoutingSettingsManager*>(this)->___CPPKRLDynamicCast(token);
}
void* tRoutingSettingsManager::___CPPKRLDynamicCast(const void* token) {
  if (token == &tRoutingSettingsManager::___classID) return this;
  return iPrimitiveSettingsManager::___CPPKRLCast(this, token);
}

}  // namespace nQVROVA220
