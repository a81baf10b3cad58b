/*
 * Turns answers of the device handle into status errors and reads one boolean of a device from
 * storage. The read goes from the task facade to its settings manager, on to the storage location
 * and then through a session on that location, which is released before the function returns. A
 * step that fails leaves the result not given, so a caller can tell an absent flag from a stored
 * false.
 */
#include "module/expertbase/device/deviceStore.h"

#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/dovr/storageSessions.h"
#include "platform/vtxfu/qata/expertInterfaces.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

using nQVTARNR100::kStatusPropertyMissing;

}  // namespace

bool storeAnswer(nQVWIN000::HRESULT result, const char* path, uint32_t line, tStatus2& status) {
  // Only the sign counts, so a positive success code such as S_FALSE (1) passes as well.
  if (result >= 0) return true;
  setStatus(status, result == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : result, path, line);
  return false;
}

nQVTARNRLP100::tGiven<bool> readStoredDeviceFlag(nQVQATA200::iTaskFacade* task, const nQVHUXO100::tGUID& device,
                                                 uint32_t attribute, tStoreSessionError sessionError, const char* path,
                                                 uint32_t line, tStatus2& status) {
  nQVTARNRLP100::tGiven<bool> stored;
  auto* manager = nQVTARNR100::tokenCast<nQVQATA200::iPrimitiveSettingsManager>(static_cast<nQVHUXO100::tObject*>(task),
                                                                                status, path, line);
  if (manager == nullptr) return stored;
  const nQVSTL100::tWString location = manager->getStorageLocation(status);
  if (status.isFatal()) return stored;
  if (location.allocationFailed()) {
    setStatus(status, nQVTARNR100::kStatusMemoryFull, path, line);
    return stored;
  }
  const nQVDOVR100::tURL url(location);
  tStatus2 local;
  tStatus2& sessionStatus = sessionError == tStoreSessionError::kReported ? status : local;
  nQVDOVR100::tStorageSession* session = nQVDOVR100::tStorageSessionBuilderAndBroker::getSession(url, sessionStatus);
  if (sessionStatus.isNotFatal() && session != nullptr) {
    // The reader is destroyed at the closing brace, before the session it works on is released
    // below.
    nQVDOVR100::tStorageSessionReaderWithLock reader(session);
    tStatus2 read;
    const bool flag = reader.getAttributeBool(device, attribute, read);
    if (read.isNotFatal()) stored = nQVTARNRLP100::known(flag);
  }
  // Reached after a failed open or read too. The separate status keeps a release error away from
  // the caller, who may already have a good flag.
  tStatus2 discarded;
  nQVDOVR100::tStorageSessionBuilderAndBroker::releaseSession(session, discarded);
  return stored;
}

}  // namespace nQVTARNX100
