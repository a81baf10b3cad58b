// What a device expert reads about its device from the configuration store:
// the answer of the device handle, and the device flag stored for the
// device's identity in the task's storage session.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"
#include "platform/huxou/tGUID.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/win32/winTypes.h"

namespace nQVTARNX100 {

// True for a non-negative answer of the device handle.  A negative one is
// reported at path and line: 0x80040309 (no such property) as -50401, any
// other as itself.
bool storeAnswer(nQVWIN000::HRESULT result, const char* path, uint32_t line, nQVTRAX100::tStatus2& status);

// Whether a failure to open the task's storage session is the caller's
// error or stays local (the flag is then not given and the default holds).
enum class tStoreSessionError : uint8_t { kReported, kKeptLocal };

// The boolean `attribute` stored for the device in the task's storage
// session, given when the session holds it.  The task facade must be the
// task's primitive settings manager (else -89000); an allocation failure of
// the storage location is -50352; both at path and line.  A failed read of
// the value itself stays local.
nQVTARNRLP100::tGiven<bool> readStoredDeviceFlag(nQVQATA200::iTaskFacade* task, const nQVHUXO100::tGUID& device,
                                                 uint32_t attribute, tStoreSessionError sessionError, const char* path,
                                                 uint32_t line, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
