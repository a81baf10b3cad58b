// The engine of hardware-timed single-point output: the wait for the next
// update of the output timer (a pushed 8-bit counter that moves at each
// sample clock) and its missed-clock check.
#pragma once

#include <atomic>

#include "module/supervisors/common.h"

namespace nQVKORA100 {

class tGrumbelOutputHWTSPController : public nQVKEVA100::tHeapObject {
 public:
  tGrumbelOutputHWTSPController() noexcept = default;

  // Waits until the counter moves; returns the pushed status word (0 on a
  // time-out).
  uint32_t waitForNextUpdate(nQVTRAX100::tStatus2& status);
  // Counts a completed write, held at lateCheckAfterWrites + 1.
  void countWrite() {
    if (writesDone <= lateCheckAfterWrites) ++writesDone;
  }
  bool pastLateCheck() const { return writesDone > lateCheckAfterWrites; }

  nQVTARNR100::tTimerRecord deadline;
  uint32_t waitTimeout = nQVTARNR100::kNoTimeout;
  std::atomic<uint32_t> abortRequested{0};
  nQVTARNR100::tTimerRecord* activeDeadline = nullptr;
  uint32_t waitMode = 0;
  bool waitYields = false;
  uint32_t lateAsWarning = 0;
  uint32_t writesDone = 0;
  uint32_t lateCheckAfterWrites = 100;
  const uint32_t* pushedStatus = nullptr;
  const uint32_t* updateCounter = nullptr;  // its low byte counts updates
  uint8_t lastUpdateCount = 0;
};

}  // namespace nQVKORA100
