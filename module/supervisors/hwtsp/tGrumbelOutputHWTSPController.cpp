#include "module/supervisors/hwtsp/tGrumbelOutputHWTSPController.h"

#include "module/supervisors/sourcePaths.h"
#include "platform/kevau/threads.h"

namespace nQVKORA100 {

using nQVTARNR100::expired;
using nQVTARNR100::kOutputControllerPath;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

uint32_t tGrumbelOutputHWTSPController::waitForNextUpdate(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || updateCounter == nullptr || pushedStatus == nullptr) return 0;
  if (activeDeadline != nullptr) nQVTARNR100::startDeadline(*activeDeadline, waitTimeout);
  const uint8_t first = static_cast<uint8_t>(nQVTARNR100::loadPushed(updateCounter));
  uint8_t now = first;
  bool timedOut = false;
  while (now == first) {
    if (timedOut) {
      setStatus(status, nQVTARNR100::kStatusTimeout, kOutputControllerPath, __LINE__);
      return 0;
    }
    if (abortRequested.load(std::memory_order_relaxed) != 0) break;
    timedOut = expired(activeDeadline);
    if (waitYields) nQVKEVA100::tThreadUtility::yield();
    now = static_cast<uint8_t>(nQVTARNR100::loadPushed(updateCounter));
  }
  if (timedOut) {
    setStatus(status, nQVTARNR100::kStatusTimeout, kOutputControllerPath, __LINE__);
    return 0;
  }
  if (lastUpdateCount != first && !status.isFatal() && pastLateCheck()) {
    nQVTARNR100::reportLateness(status, lateAsWarning != 0, nQVTARNR100::kStatusSampleClockMissed,
                                nQVTARNR100::kStatusSampleClockMissedWarning, kOutputControllerPath, __LINE__);
  }
  lastUpdateCount = now;
  return nQVTARNR100::loadPushed(pushedStatus);
}

}  // namespace nQVKORA100
