// Holds one settings object inline and deploys it through the task's
// primitive settings manager: an identifier is reserved once, the first
// commit adds the settings for the named supervisor, later commits update
// them, remove withdraws them, and the destructor gives the identifier back.
#pragma once

#include "module/expertbase/settings/settingsDigest.h"
#include "module/expertbase/settings/settingsSourcePaths.h"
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

  // Deploys the current settings: added the first time, updated afterwards.
  // An update tells the supervisor whether the settings changed, by one
  // rule: changed is 1 exactly when they differ from what this manager last
  // deployed (the addition or the last accepted update), 0 otherwise.  An
  // addition carries no flag; the first update compares with the addition.
  // Only an addition the task accepted counts as deployed: after a refused
  // one the manager is as before, names nothing in the control lists, and
  // the next commit adds again.  A refused update leaves the supervisor's
  // copy, and so the comparison, as it was.
  void commit(nQVTRAX100::tStatus2& status) {
    if (status.isFatal() || mManager == nullptr) return;
    const nQVOBLA100::iPrimitiveSettings& deployedSettings = settings;
    const nQVTARNR100::tSettingsDigest digest = nQVTARNR100::digestOf(deployedSettings);
    if (mDeployed == 1) {
      mManager->updateSettings(deployedSettings, mEnvironment, digest.sameAs(mCommitted) ? 0 : 1, status);
      if (status.isNotFatal()) mCommitted = digest;
      return;
    }
    mManager->addSettings(deployedSettings, mSupervisorClassName, mEnvironment, status);
    if (status.isNotFatal()) {
      mDeployed = 1;
      mCommitted = digest;
    }
  }

  // 1 when the settings as they are now differ from what was last deployed
  // (or nothing is deployed): the changed flag the next commit would carry.
  uint32_t changedSinceCommit() const {
    if (mDeployed != 1) return 1;
    const nQVOBLA100::iPrimitiveSettings& current = settings;
    return nQVTARNR100::digestOf(current).sameAs(mCommitted) ? 0 : 1;
  }

  // Withdraws deployed settings; nothing when not deployed.
  void remove(nQVTRAX100::tStatus2& status) {
    if (status.isFatal() || mDeployed != 1 || mManager == nullptr) return;
    mManager->removeSettings(runtimePrimitiveID, mEnvironment, status);
    mDeployed = 0;
    mCommitted = nQVTARNR100::tSettingsDigest{};
  }

  bool isDeployed() const noexcept { return mDeployed == 1; }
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
  uint32_t mDeployed = 0;
  nQVTARNR100::tSettingsDigest mCommitted;  // of what was last deployed
};

}  // namespace nQVTARNX100
