// The export of the AI sample clock: a request to export a timing signal
// ("ai/SampleStart" or "ai/ScanInProgress") routes that signal to the
// sample pulse through an internal route and exports the sample clock to
// the terminals of the terminal-list attribute.
#pragma once

#include "module/expertbase/routes/tOutputRouteExpert.h"

namespace nQVTARNX100 {

class tSampleOutputRouteExpert final : public tOutputRouteExpert {
 public:
  QV_BROKER_CLASS(tSampleOutputRouteExpert);
  tSampleOutputRouteExpert() noexcept = default;
  ~tSampleOutputRouteExpert() override = default;

  // The export's initialize, then the pulse route's.
  void initialize(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                  nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                  uint32_t terminalListAttributeID, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status) override;
  // Routes signal to "ai/SamplePulse" and exports "ai/SampleClock".
  void compileExport(const tTerminalName& signal, uint32_t modifiers, nQVTRAX100::tStatus2& status,
                     const tTerminalName* operationTerminal) override;
  // The pulse route's operations first, then the export's.
  void addCommitControlOperations(tControlOperationList& list, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(tControlOperationList& list, nQVTRAX100::tStatus2& status) override;

  const tRouteExpert& getPulseRoute() const noexcept { return mPulseRoute; }

 private:
  tRouteExpert mPulseRoute;
};

}  // namespace nQVTARNX100
