// The routing factory over the platform routing library, built on the
// task's primitive settings manager.
#pragma once

#include "module/expertbase/routing/iRoutingFactory.h"
#include "platform/rova2u/iPrimitiveSettingsManager.h"

namespace nQVSWERVE000 {

class tROVARoutingFactory final : public iRoutingFactory {
 public:
  // settingsManager must offer the routing library's settings-manager
  // interface; otherwise -89000 is recorded and the factory has no manager.
  tROVARoutingFactory(nQVHUXO100::tObject* settingsManager, nQVTRAX100::tStatus2& status);
  ~tROVARoutingFactory() override = default;

  void createRouteSpecifier(tOwningPointer<iRouteSpecifierImpl>& out, nQVTRAX100::tStatus2& status) override;
  void createTerminalOperationSpecifier(tOwningPointer<iTerminalOperationSpecifierImpl>& out,
                                        nQVTRAX100::tStatus2& status) override;
  void createTerminalUtilities(tOwningPointer<iTerminalUtilities>& out, const nQVSTL100::tWString& hostName,
                               nQVTRAX100::tStatus2& status) override;
  void createTerminalUtilities(tOwningPointer<iTerminalUtilities>& out, nQVTRAX100::tStatus2& status) override;

  nQVROVA220::iPrimitiveSettingsManager* manager() const noexcept { return mManager; }

 private:
  nQVROVA220::iPrimitiveSettingsManager* mManager = nullptr;  // not owned
};

}  // namespace nQVSWERVE000
