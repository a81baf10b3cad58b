// Before each input a fuzz target empties the stand-ins' process-wide call
// logs, so a run of any length holds the calls of one input only (libFuzzer
// would otherwise end a long run with its out-of-memory report, or with its
// malloc limit once a log's storage outgrows it).  A target that compiles
// only the platform's base libraries clears theirs.
#pragma once

#include "platform/joltu/driverProxy.h"
#include "platform/joltu/runtimes.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/kevau/checkTrace.h"
#include "platform/kevau/eventLog.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/dovr/storageSessions.h"
#include "platform/vtxfu/dovrai/taskEngine.h"
#include "platform/wixou/hookLog.h"

namespace nQVFUZZ {

inline void clearBaseLibraryLogs() {
  nQVKEVA100::clearEventLog();
  nQVKEVA100::clearCheckRecords();
}

inline void clearStandInLogs() {
  clearBaseLibraryLogs();
  nQVVTS000::vtsStoreForHost(nullptr).clearCalls();
  nQVVTS000::clearVtsConfigurationRequests();
  nQVKELP100::clearHardwareConfigurationCalls();
  nQVDOVR100::clearStorageSessionCalls();
  nQVDOVRAI100::clearTaskEngineLog();
  nQVOBLA110::clearRuntimeLog();
  nQVOBLA120::clearDriverCalls();
  nQVROVA220::resetRoutingRecords();
  nQVWIXO100::clearHookCalls();
}

}  // namespace nQVFUZZ
