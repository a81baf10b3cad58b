// The host's task facade that also keeps the settings objects the experts
// deploy (by runtime primitive ID, with the supervisor class named for
// them), so that the host can hand them to the supervisors as the
// framework does when the task starts.  The objects belong to the experts;
// an entry goes when its settings are removed.  With a runtime set, the
// runtime primitive IDs are the runtime's, as the framework reserves them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/joltu/runtimes.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "sim/task/tHostTaskFacade.h"

namespace nQVSIM000 {

class tDeployingTaskFacade final : public tHostTaskFacade {
 public:
  struct tDeployed {
    std::string supervisor;
    const nQVOBLA100::iPrimitiveSettings* settings = nullptr;
    nQVOBLA100::tEnvironmentID environment;
  };

  tDeployingTaskFacade() {
    offersChannelSide = true;
    offersRoutingView = true;
  }
  uint32_t reserveRuntimePrimitiveID(nQVTRAX100::tStatus2& status) override {
    const uint32_t own = tHostTaskFacade::reserveRuntimePrimitiveID(status);
    if (runtime == nullptr || status.isFatal()) return own;
    return runtime->newRuntimePrimitiveID(status);
  }
  void releaseRuntimePrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status) override {
    tHostTaskFacade::releaseRuntimePrimitiveID(id, status);
    if (runtime != nullptr && status.isNotFatal()) runtime->removeRuntimePrimitive(id, status);
  }
  void addSettings(const nQVOBLA100::iPrimitiveSettings& settings, const nQVSTL100::tString& supervisor,
                   const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status) override {
    tHostTaskFacade::addSettings(settings, supervisor, environment, status);
    if (status.isFatal()) return;
    nQVTRAX100::tStatus2 scratch;
    deployedSettings[settings.getRuntimePrimitiveID(scratch)] = {std::string(supervisor.c_str()), &settings,
                                                                 environment};
  }
  void updateSettings(const nQVOBLA100::iPrimitiveSettings& settings, const nQVOBLA100::tEnvironmentID& environment,
                      uint32_t changed, nQVTRAX100::tStatus2& status) override {
    tHostTaskFacade::updateSettings(settings, environment, changed, status);
    if (status.isFatal()) return;
    nQVTRAX100::tStatus2 scratch;
    const auto found = deployedSettings.find(settings.getRuntimePrimitiveID(scratch));
    if (found != deployedSettings.end()) found->second.settings = &settings;
  }
  void removeSettings(const uint32_t& id, const nQVOBLA100::tEnvironmentID& environment,
                      nQVTRAX100::tStatus2& status) override {
    tHostTaskFacade::removeSettings(id, environment, status);
    if (status.isNotFatal()) deployedSettings.erase(id);
  }
  // The first settings deployed for the supervisor class, or null.
  const tDeployed* find(const char* supervisor) const {
    for (const auto& [id, d] : deployedSettings) {
      if (d.supervisor == supervisor) return &d;
    }
    return nullptr;
  }

  std::map<uint32_t, tDeployed> deployedSettings;
  nQVOBLA110::iRuntime* runtime = nullptr;
};

}  // namespace nQVSIM000
