// Holds one settings object inline and deploys it through the task's
// primitive settings manager: an identifier is reserved once, the first
// commit adds the settings for the named supervisor, later commits update
// them, remove withdraws them, and the destructor gives the identifier back.
#pragma once

#include "module/expertbase/settings/settingsSourcePaths.h"
#include "module/expertbase/settings/tSettingsDeployment.h"
#include "module/expertbase/settings/unsetWords.h"
#include "module/runtime/status/setStatus.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVTARNX100 {

// Deleted through its virtual destructor, it frees through the platform
// allocator (tHeapObject).
template <class T>
class tSettingsManager : public nQVKEVA100::tHeapObject {
 public:
  tSettingsManager() { mSupervisorClassName.reserve(kInitialNameUnits); }
  tSettingsManager(const tSettingsManager&) = delete;
  tSettingsManager& operator=(const tSettingsManager&) = delete;

  virtual ~tSettingsManager() {
    if (runtimePrimitiveID != kNoRuntimePrimitiveID && mManager != nullptr) {
      nQVTRAX100::tStatus2 local;  // its outcome is discarded
      mManager->releaseRuntimePrimitiveID(runtimePrimitiveID, local);
    }
  }

  // Binds the manager, keeps the environment and the supervisor's class
  // name, reserves an identifier and stamps it on the settings.  Called once
  // by the owner.  The identifier is kept only when the reservation left no
  // error, so an owner whose status already failed never stores (and later
  // releases) an identifier it did not get.
  void initialize(nQVQATA200::iPrimitiveSettingsManager& manager, const nQVOBLA100::tEnvironmentID& environment,
                  const nQVSTL100::tString& supervisorClassName, nQVTRAX100::tStatus2& status) {
    using nQVTARNR100::nQVKOALA_1_0::setStatus;
    if (supervisorClassName.allocationFailed()) {
      setStatus(status, nQVTARNR100::kStatusMemoryFull, kSettingsManagerPath, __LINE__);
    }
    mEnvironment = environment;
    if (&supervisorClassName != &mSupervisorClassName) {
      // Only this copy counts: the room reserved at construction may have
      // failed without harm.
      mSupervisorClassName.clearAllocationFailed();
      mSupervisorClassName.assign(supervisorClassName.data(), supervisorClassName.size());
      if (mSupervisorClassName.allocationFailed()) {
        setStatus(status, nQVTARNR100::kStatusMemoryFull, kSettingsManagerPath, __LINE__);
      }
    }
    mManager = &manager;
    const uint32_t reserved = manager.reserveRuntimePrimitiveID(status);
    if (status.isNotFatal()) runtimePrimitiveID = reserved;
    static_cast<nQVOBLA100::iPrimitiveSettings&>(settings).setRuntimePrimitiveID(runtimePrimitiveID, status);
  }

  // Deploys the current settings by the one rule of tSettingsDeployment:
  // added the first time, updated afterwards with changed 1 exactly when
  // they differ from what this manager last deployed; a refused addition
  // leaves nothing deployed, and the next commit adds again.
  void commit(nQVTRAX100::tStatus2& status) {
    if (status.isFatal() || mManager == nullptr) return;
    mDeployment.commit(*mManager, settings, mSupervisorClassName, mEnvironment, status);
  }

  // 1 when the settings as they are now differ from what was last deployed
  // (or nothing is deployed): the changed flag the next commit would carry.
  uint32_t changedSinceCommit() const { return mDeployment.changedSinceCommit(settings); }

  // Withdraws deployed settings; nothing when not deployed.
  void remove(nQVTRAX100::tStatus2& status) {
    if (status.isFatal() || mManager == nullptr) return;
    mDeployment.remove(*mManager, runtimePrimitiveID, mEnvironment, status);
  }

  bool isDeployed() const noexcept { return mDeployment.isDeployed(); }
  const nQVOBLA100::tEnvironmentID& getEnvironment() const noexcept { return mEnvironment; }
  const nQVSTL100::tString& getSupervisorClassName() const noexcept { return mSupervisorClassName; }

  T settings;

 private:
  static constexpr size_t kInitialNameUnits = 7;  // an 8-byte buffer

  nQVQATA200::iPrimitiveSettingsManager* mManager = nullptr;
  nQVOBLA100::tEnvironmentID mEnvironment;

 public:
  uint32_t runtimePrimitiveID = kNoRuntimePrimitiveID;

 private:
  nQVSTL100::tString mSupervisorClassName;
  tSettingsDeployment mDeployment;
};

}  // namespace nQVTARNX100
