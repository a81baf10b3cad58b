// Deploys an immediate digital settings object that its owner keeps: an
// identifier is reserved and stamped on the settings at initialization,
// commits deploy the settings for the named supervisor by the rule every
// settings manager follows (tSettingsDeployment), withdraw removes them,
// and destruction gives the identifier back.
#pragma once

#include <cstdint>

#include "module/expertbase/settings/tSettingsDeployment.h"
#include "module/expertbase/settings/unsetWords.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/wirou/tImmedDigSettings.h"

namespace nQVTARNX100 {

class tImmedDigSettingsHolder : public nQVKEVA100::tHeapObject {
 public:
  tImmedDigSettingsHolder() noexcept = default;
  tImmedDigSettingsHolder(const tImmedDigSettingsHolder&) = delete;
  tImmedDigSettingsHolder& operator=(const tImmedDigSettingsHolder&) = delete;
  // Gives a reserved identifier back; the outcome of that is discarded.
  virtual ~tImmedDigSettingsHolder();

  // -50352 when the name cannot be copied.  The identifier is kept only
  // when the reservation left no error.
  void initialize(nQVWIRO110::tImmedDigSettings* settings, nQVQATA200::iTaskFacade& task,
                  const nQVOBLA100::tEnvironmentID& environment, const nQVSTL100::tString& supervisorClassName,
                  nQVTRAX100::tStatus2& status);
  // Added the first time, updated afterwards with changed 1 exactly when
  // the settings differ from what was last deployed; a refused addition
  // leaves them not deployed, and the next commit adds again.
  void commit(nQVTRAX100::tStatus2& status);
  // Removes deployed settings; nothing when not deployed.
  void withdraw(nQVTRAX100::tStatus2& status);

  bool isDeployed() const noexcept { return mDeployment.isDeployed(); }
  uint32_t getRuntimePrimitiveID() const noexcept { return mRuntimePrimitiveID; }
  nQVWIRO110::tImmedDigSettings* getSettings() const noexcept { return mSettings; }
  const nQVSTL100::tString& getSupervisorClassName() const noexcept { return mSupervisorClassName; }

 private:
  nQVWIRO110::tImmedDigSettings* mSettings = nullptr;
  nQVQATA200::iTaskFacade* mTask = nullptr;
  nQVOBLA100::tEnvironmentID mEnvironment;
  uint32_t mRuntimePrimitiveID = kNoRuntimePrimitiveID;
  nQVSTL100::tString mSupervisorClassName;
  tSettingsDeployment mDeployment;
};

}  // namespace nQVTARNX100
