// Steps every calibration runtime shares: a runtime and a change list on
// the device's host, and the deployment of stamped settings (add with the
// supervisor's class name and the environment, apply, clear, reserve,
// start).  Each step runs only while the status holds no error.
#pragma once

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
// The runtime state; the query's own status is never reported.
int32_t queryRuntimeState(nQVOBLA110::iRuntime& runtime);

}  // namespace nQVTARNR100
