/*
 * Turns one export request into two routes: the requested signal goes to the sample pulse through
 * mPulseRoute, and the sample clock goes out through the inherited export. The overrides drive
 * both halves with the same status, the pulse route first except in initialize. Both must be
 * initialized before compileExport, and the commit and uncommit lists take operations from both.
 */
#include "module/ai/tSampleOutputRouteExpert.h"

#include "module/ai/aiSourcePaths.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusMemoryFull;

// Reported lines.
constexpr uint32_t kLinePulseNameFailed = 33;
constexpr uint32_t kLineClockNameFailed = 39;

}  // namespace

QV_REGISTER_CLASS(tSampleOutputRouteExpert, "nQVTARNX100::tSampleOutputRouteExpert",
                  QV_MODULE_BASES(tOutputRouteExpert), QV_PLATFORM_BASES());

void tSampleOutputRouteExpert::initialize(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                          nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                                          uint32_t terminalListAttributeID, tMFXAttributeMap& map,
                                          nQVTRAX100::tStatus2& status) {
  tOutputRouteExpert::initialize(unused, factory, utilities, device, terminalListAttributeID, map, status);
  mPulseRoute.initialize(unused, factory, utilities, device, status);
}

void tSampleOutputRouteExpert::compileExport(const tTerminalName& signal, uint32_t modifiers,
                                             nQVTRAX100::tStatus2& status, const tTerminalName* operationTerminal) {
  using nQVTARNR100::nQVKOALA_1_0::setStatus;
  if (status.isFatal()) return;
  const tTerminalName pulse(kwAISamplePulse);
  // Building a terminal name can run out of memory, so the name is tested before a route is
  // compiled from it.
  if (pulse.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kSampleOutputRouteExpertPath, kLinePulseNameFailed);
    return;
  }
  mPulseRoute.compileRouteNoGroup(signal, pulse, modifiers, status);
  const tTerminalName clock(kwAISampleClock);
  // A failure of the pulse route is kept in preference to the name failure.
  if (status.isNotFatal() && clock.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kSampleOutputRouteExpertPath, kLineClockNameFailed);
  }
  // The caller's signal ends at the pulse route; the terminal exported here is the clock.
  tOutputRouteExpert::compileExport(clock, modifiers, status, operationTerminal);
}

void tSampleOutputRouteExpert::addCommitControlOperations(tControlOperationList& list, nQVTRAX100::tStatus2& status) {
  mPulseRoute.addCommitControlOperations(list, status);
  tOutputRouteExpert::addCommitControlOperations(list, status);
}

void tSampleOutputRouteExpert::addUncommitControlOperations(tControlOperationList& list, nQVTRAX100::tStatus2& status) {
  // Uncommit keeps the commit order, pulse route first, rather than reversing it.
  mPulseRoute.addUncommitControlOperations(list, status);
  tOutputRouteExpert::addUncommitControlOperations(list, status);
}

}  // namespace nQVTARNX100
