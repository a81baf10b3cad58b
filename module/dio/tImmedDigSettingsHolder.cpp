/*
 * Ties one settings object to a task: initialize stores the references and reserves an identifier,
 * commit and withdraw pass them to the deployment object, and the destructor releases the
 * identifier. The settings and the task are borrowed, so both must outlive their use here.
 */
#include "module/dio/tImmedDigSettingsHolder.h"

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {
constexpr char kHolderPath[] = "source\\qvmfxx\\kora\\cdio\\tKORACDIOImmedDigSettingsBuilder";
}

tImmedDigSettingsHolder::~tImmedDigSettingsHolder() {
  if (mRuntimePrimitiveID != kNoRuntimePrimitiveID && mTask != nullptr) {
    // A destructor has no caller to report to, so the release gets a status of its own.
    nQVTRAX100::tStatus2 local;
    mTask->releaseRuntimePrimitiveID(mRuntimePrimitiveID, local);
  }
}

void tImmedDigSettingsHolder::initialize(nQVWIRO110::tImmedDigSettings* settings, nQVQATA200::iTaskFacade& task,
                                         const nQVOBLA100::tEnvironmentID& environment,
                                         const nQVSTL100::tString& supervisorClassName, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mEnvironment = environment;
  nQVSTL100::tString name;
  // The copy is built in a local string and swapped in afterwards, so a failed copy leaves the
  // stored name as it was.
  if (supervisorClassName.allocationFailed() || !name.assign(supervisorClassName.data(), supervisorClassName.size())) {
    setStatus(status, kStatusMemoryFull, kHolderPath, __LINE__);
    return;
  }
  mSupervisorClassName.swap(name);
  mTask = &task;
  mSettings = settings;
  const uint32_t reserved = task.reserveRuntimePrimitiveID(status);
  if (status.isFatal()) return;
  mRuntimePrimitiveID = reserved;
  // Null settings are accepted: the identifier is still reserved, and commit then does nothing.
  if (mSettings != nullptr) {
    static_cast<nQVOBLA100::iPrimitiveSettings&>(*mSettings).setRuntimePrimitiveID(mRuntimePrimitiveID, status);
  }
}

void tImmedDigSettingsHolder::commit(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mTask == nullptr || mSettings == nullptr) return;
  mDeployment.commit(*mTask, *mSettings, mSupervisorClassName, mEnvironment, status);
}

void tImmedDigSettingsHolder::withdraw(nQVTRAX100::tStatus2& status) {
  // Removal goes by identifier, so unlike commit it does not need the settings object.
  if (status.isFatal() || mTask == nullptr) return;
  mDeployment.remove(*mTask, mRuntimePrimitiveID, mEnvironment, status);
}

}  // namespace nQVTARNX100
