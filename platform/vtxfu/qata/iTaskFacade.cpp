/*
 * Casts by token up the inheritance chain: iTaskFacade tries its own token, then hands the rest to
 * iPrimitiveSettingsManager, which ends at tObject.
 */
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVQATA200 {

const void* const iPrimitiveSettingsManager::___classID = &iPrimitiveSettingsManager::___classID;
const void* const iTaskFacade::___classID = &iTaskFacade::___classID;

void* iPrimitiveSettingsManager::___CPPKRLCast(iPrimitiveSettingsManager* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iPrimitiveSettingsManager::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

void* iTaskFacade::___CPPKRLCast(iTaskFacade* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iTaskFacade::___classID) return object;
  // Converting to the virtual base can change the address, so the result must be used as the type
  // the token names.
  return iPrimitiveSettingsManager::___CPPKRLCast(object, token);
}

}  // namespace nQVQATA200
