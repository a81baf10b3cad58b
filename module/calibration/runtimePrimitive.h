// Steps every calibration runtime shares: a runtime and a change list on
// the device's host, and the deployment of stamped settings (add with the
// supervisor's class name and the environment, apply, clear, reserve,
// start).  Each step runs only while the status holds no error.
#pragma once

#include "platform/huxou/tGUID.h"
#include "platform/joltu/identifiers.h"
#include "platform/joltu/runtimes.h"
#include "platform/stl/tString.h"

namespace nQVTARNR100 {

struct tRuntimePrimitive {
  nQVOBLA110::iRuntime* runtime = nullptr;
  nQVOBLA100::iRuntimeSpecificationChangeList* changeList = nullptr;
  uint32_t runtimePrimitiveID = 0xFFFFFFFF;
};

void createRuntimeAndChangeList(tRuntimePrimitive& p, const nQVSTL100::tString& host, nQVTRAX100::tStatus2& status);
void deployAndStart(tRuntimePrimitive& p, const nQVOBLA100::iPrimitiveSettings& settings,
                    const char* supervisorClassName, const nQVOBLA100::tEnvironmentID& environment,
                    nQVTRAX100::tStatus2& status);
// Creates the runtime and the change list on the host, reserves a new
// primitive id for the identifier {device, name, 0}, stamps the settings
// with both and deploys and starts them under the supervisor's class.
void createAndStartPrimitive(tRuntimePrimitive& p, const nQVSTL100::tString& host, const nQVHUXO100::tGUID& device,
                             const char* identifierName, nQVOBLA100::iPrimitiveSettings& settings,
                             nQVOBLA100::tGeneralIdentifier& resourceID, const char* supervisorClassName,
                             const nQVOBLA100::tEnvironmentID& environment, const char* path,
                             nQVTRAX100::tStatus2& status);

// The runtime state; the query's own status is never reported.
int32_t queryRuntimeState(nQVOBLA110::iRuntime& runtime);

// What a shutdown does in one reported runtime state; a state not in the
// table does none of it.
struct tShutdownRow {
  int32_t state;
  bool stop;
  bool unreserve;
  bool remove;
};
// Where a shutdown reports a failed stop, unreserve or runtime
// destruction (each with the failing step's own code).
struct tShutdownReports {
  const char* path;
  uint32_t stopLine;
  uint32_t unreserveLine;
  uint32_t destroyLine;
};
// Stops, unreserves and removes the primitive as the table gives for the
// runtime's reported state (removal only with an id), then destroys the
// runtime and the change list.  Every step runs on a status of its own,
// whatever failed before; the first error reaches the caller's status.
void shutdownByState(tRuntimePrimitive& p, const tShutdownRow* rows, size_t rowCount, const tShutdownReports& reports,
                     nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNR100
