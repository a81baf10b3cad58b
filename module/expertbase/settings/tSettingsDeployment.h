// The deployment rule every deployer of the module's own settings follows,
// kept once: whether the settings are deployed and a digest of what was
// last deployed, with the commit and the removal that keep both.  The
// settings manager holds one for its settings; a holder of settings that
// another object keeps (the per-port immediate digital settings) holds one
// too.
#pragma once

#include <cstdint>

#include "module/expertbase/settings/settingsDigest.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVTARNX100 {

class tSettingsDeployment {
 public:
  // Deploys the settings as they are now: added the first time, updated
  // afterwards.  An update tells the supervisor whether the settings
  // changed: changed is 1 exactly when they differ from what was last
  // deployed (the addition or the last accepted update), 0 otherwise.  An
  // addition carries no flag; the first update compares with the addition.
  // Only an addition the task accepted counts as deployed: after a refused
  // one nothing is deployed and the next commit adds again.  A refused
  // update leaves the supervisor's copy, and so the comparison, as it was.
  // Settings whose serialization fails are neither added nor updated: the
  // commit fails with the serialization's status.
  void commit(nQVQATA200::iPrimitiveSettingsManager& manager, const nQVOBLA100::iPrimitiveSettings& settings,
              const nQVSTL100::tString& supervisorClassName, const nQVOBLA100::tEnvironmentID& environment,
              nQVTRAX100::tStatus2& status);
  // Withdraws deployed settings; nothing when none are deployed.  A removal
  // the task refused leaves them deployed, with their comparison point, and
  // the next commit or removal withdraws them again.
  void remove(nQVQATA200::iPrimitiveSettingsManager& manager, uint32_t runtimePrimitiveID,
              const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status);
  // 1 when the settings as they are now differ from what was last deployed
  // (or nothing is deployed): the changed flag the next commit would carry.
  uint32_t changedSinceCommit(const nQVOBLA100::iPrimitiveSettings& settings) const;
  bool isDeployed() const noexcept { return mDeployed == 1; }

 private:
  uint32_t mDeployed = 0;
  nQVTARNR100::tSettingsDigest mCommitted;  // of what was last deployed
};

}  // namespace nQVTARNX100
