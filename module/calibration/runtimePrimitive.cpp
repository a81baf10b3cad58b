/*
 * Creates, starts and tears down the runtime and change list held in a tRuntimePrimitive.
 * createAndStartPrimitive is the whole way up: it makes both objects, stamps the settings and
 * passes them to deployAndStart. A failure on the way leaves what was already made in the struct,
 * so its owner calls shutdownByState after a failed start as well as after a good one.
 */
#include "module/calibration/runtimePrimitive.h"

#include "module/runtime/status/setStatus.h"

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
  // Emptied once applied, so that a later deployment through the same list does not add these
  // settings again.
  p.changeList->clear(status);
  p.runtime->reserve(status);
  p.runtime->start(status);
}

void createAndStartPrimitive(tRuntimePrimitive& p, const nQVSTL100::tString& host, const nQVHUXO100::tGUID& device,
                             const char* identifierName, nQVOBLA100::iPrimitiveSettings& settings,
                             nQVOBLA100::tGeneralIdentifier& resourceID, const char* supervisorClassName,
                             const nQVOBLA100::tEnvironmentID& environment, const char* path,
                             nQVTRAX100::tStatus2& status) {
  createRuntimeAndChangeList(p, host, status);
  if (status.isFatal()) return;
  const nQVSTL100::tString name(identifierName);
  if (name.allocationFailed()) {
    nQVKOALA_1_0::setStatus(status, kStatusMemoryFull, path, __LINE__);
    return;
  }
  // Built and checked before an id is requested, so a bad identifier uses up no id.
  nQVOBLA100::tGeneralIdentifier identifier(device, name, 0, status);
  if (status.isFatal()) return;
  p.runtimePrimitiveID = p.runtime->newRuntimePrimitiveID(status);
  if (status.isFatal()) return;
  resourceID = identifier;
  // The assignment has no status parameter, so a failed copy shows only when the identifier itself
  // is asked.
  if (resourceID.allocationFailed()) {
    nQVKOALA_1_0::setStatus(status, kStatusMemoryFull, path, __LINE__);
    return;
  }
  settings.setRuntimePrimitiveID(p.runtimePrimitiveID, status);
  if (supervisorClassName == nullptr) {
    // The product data does not name the supervisor.
    nQVKOALA_1_0::setStatus(status, kStatusInternalError, path, __LINE__);
    return;
  }
  deployAndStart(p, settings, supervisorClassName, environment, status);
}

int32_t queryRuntimeState(nQVOBLA110::iRuntime& runtime) {
  nQVTRAX100::tStatus2 ignored;
  return runtime.getState(ignored);
}

void shutdownByState(tRuntimePrimitive& p, const tShutdownRow* rows, size_t rowCount, const tShutdownReports& reports,
                     nQVTRAX100::tStatus2& status) {
  // Passes on errors only, under the failed step's code and the caller's path and line; warnings
  // from these steps are dropped.
  const auto report = [&](const nQVTRAX100::tStatus2& local, uint32_t line) {
    if (local.isFatal()) nQVKOALA_1_0::setStatus(status, local.getCode(), reports.path, line);
  };
  if (p.runtime != nullptr) {
    const int32_t state = queryRuntimeState(*p.runtime);
    // Starts with every step off, so an unlisted state goes straight to destruction. If a state is
    // listed twice, the later row counts.
    tShutdownRow steps{state, false, false, false};
    for (size_t i = 0; i < rowCount; ++i) {
      if (rows[i].state == state) steps = rows[i];
    }
    if (steps.stop) {
      nQVTRAX100::tStatus2 local;
      p.runtime->stop(local);
      report(local, reports.stopLine);
    }
    if (steps.unreserve) {
      nQVTRAX100::tStatus2 local;
      p.runtime->unreserve(local);
      report(local, reports.unreserveLine);
    }
    // 0xFFFFFFFF is the struct's initial value and means that no id was ever obtained, so there is
    // nothing to remove.
    if (steps.remove && p.runtimePrimitiveID != 0xFFFFFFFF) {
      nQVTRAX100::tStatus2 local;
      p.runtime->removeRuntimePrimitive(p.runtimePrimitiveID, local);
      // Merged as a whole, unlike stop and unreserve, which are reported again under the caller's
      // line.
      nQVKOALA_1_0::mergeStatus(status, local);
    }
  }
  nQVTRAX100::tStatus2 destroyed;
  nQVOBLA110::tRuntimeFactory::destroyRuntime(p.runtime, destroyed);
  report(destroyed, reports.destroyLine);
  if (p.changeList != nullptr) {
    nQVTRAX100::tStatus2 local;
    nQVOBLA100::tRuntimeSpecificationChangeListFactory::destroyChangeList(p.changeList, local);
    nQVKOALA_1_0::mergeStatus(status, local);
  }
}

}  // namespace nQVTARNR100
