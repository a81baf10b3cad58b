// Before each input a fuzz target empties the stand-ins' process-wide call
// logs, so a run of any length holds the calls of one input only (libFuzzer
// would otherwise end a long run with its out-of-memory report).
#pragma once

#include "platform/joltu/driverProxy.h"
#include "platform/joltu/runtimes.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/kevau/checkTrace.h"
#include "platform/kevau/eventLog.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/dovr/storageSessions.h"

namespace nQVFUZZ {

inline void clearStandInLogs() {
  nQVVTS000::vtsStoreForHost(nullptr).clearCalls();
  nQVKELP100::clearHardwareConfigurationCalls();
  nQVDOVR100::clearStorageSessionCalls();
  nQVOBLA110::clearRuntimeLog();
  nQVOBLA120::clearDriverCalls();
  nQVKEVA100::clearEventLog();
  nQVKEVA100::clearCheckRecords();
}

}  // namespace nQVFUZZ
