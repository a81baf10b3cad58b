#include "module/calibration/runtimePrimitive.h"

namespace nQVTARNR100 {

void createRuntimeAndChangeList(tRuntimePrimitive& p, const nQVSTL100::tString& host, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  p.runtime = nQVOBLA110::tRuntimeFactory::createRuntime(host, status);
  if (status.isFatal()) return;
  p.changeList = nQVOBLA100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
}

void deployAndStart(tRuntimePrimitive& p, const nQVOBLA100::iPrimitiveSettings& settings,
                    const char* supervisorClassName, const nQVOBLA100::tEnvironmentID& environment,
                    nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || p.runtime == nullptr || p.changeList == nullptr) return;
  p.changeList->add(settings, supervisorClassName, environment, status);
  p.runtime->apply(*p.changeList, status);
  p.changeList->clear(status);
  p.runtime->reserve(status);
  p.runtime->start(status);
}

int32_t queryRuntimeState(nQVOBLA110::iRuntime& runtime) {
  nQVTRAX100::tStatus2 ignored;
  return runtime.getState(ignored);
}

}  // namespace nQVTARNR100
