#include "module/expertbase/settings/tSettingsDeployment.h"

namespace nQVTARNX100 {

void tSettingsDeployment::commit(nQVQATA200::iPrimitiveSettingsManager& manager,
                                 const nQVOBLA100::iPrimitiveSettings& settings,
                                 const nQVSTL100::tString& supervisorClassName,
                                 const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Settings that cannot be written are not handed over: the commit fails
  // with the serialization's own report, and nothing changes.
  const nQVTARNR100::tSettingsDigest digest = nQVTARNR100::digestOf(settings, status);
  if (status.isFatal()) return;
  if (mDeployed == 1) {
    manager.updateSettings(settings, environment, digest.sameAs(mCommitted) ? 0 : 1, status);
    if (status.isNotFatal()) mCommitted = digest;
    return;
  }
  manager.addSettings(settings, supervisorClassName, environment, status);
  if (status.isNotFatal()) {
    mDeployed = 1;
    mCommitted = digest;
  }
}

void tSettingsDeployment::remove(nQVQATA200::iPrimitiveSettingsManager& manager, uint32_t runtimePrimitiveID,
                                 const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mDeployed != 1) return;
  manager.removeSettings(runtimePrimitiveID, environment, status);
  // A refused removal changes nothing: the runtime still holds the settings.
  if (status.isFatal()) return;
  mDeployed = 0;
  mCommitted = nQVTARNR100::tSettingsDigest{};
}

uint32_t tSettingsDeployment::changedSinceCommit(const nQVOBLA100::iPrimitiveSettings& settings) const {
  if (mDeployed != 1) return 1;
  return nQVTARNR100::digestOf(settings).sameAs(mCommitted) ? 0 : 1;
}

}  // namespace nQVTARNX100
