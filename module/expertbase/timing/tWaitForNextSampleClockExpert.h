// Waits for the next sample clock of a hardware-timed single-point task: a
// control operation asks the task's run-time primitives to block until the
// next sample clock (or until a time-out), and the status code the wait
// leaves behind tells whether the sample was late.
//
// A wait with the time-out of the previous call sends code 400 without a
// parameter block; a new time-out sends code 401 with the time-out in
// milliseconds.
#pragma once

#include "module/runtime/registration/brokerClass.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/qata/timingInterfaces.h"

namespace nQVTARNX100 {

inline constexpr uint32_t kWaitForNextSampleClockCode = 400;
inline constexpr uint32_t kWaitForNextSampleClockWithTimeoutCode = 401;

// Seconds to milliseconds for a wait: -1.0 and +infinity wait without limit
// (0xFFFFFFFF); a negative, not-a-number or too large time-out records
// -200453 (item 200: the time-out) and gives 0.
uint32_t convertTimeout(double seconds, nQVTRAX100::tStatus2& status);

class tWaitForNextSampleClockExpert : public nQVQATA200::iWaitForNextSampleClockExpert {
 public:
  QV_BROKER_CLASS(tWaitForNextSampleClockExpert);

  // The object of the registered factory: no control target, both
  // operations {0xFFFFFFFF, 0}; it cannot wait.
  tWaitForNextSampleClockExpert() noexcept = default;
  tWaitForNextSampleClockExpert(nQVQATA200::iTaskFacade* controlTarget, nQVTRAX100::tStatus2& status);
  ~tWaitForNextSampleClockExpert() override = default;

  void waitForNextSampleClock(double timeout, uint32_t* isLate, nQVTRAX100::tStatus2& status) override;

  const nQVOBLA100::tControlOperation& getWaitOperation() const noexcept { return mWait; }
  const nQVOBLA100::tControlOperation& getWaitWithTimeoutOperation() const noexcept { return mWaitWithTimeout; }
  double getLastTimeout() const noexcept { return mLastTimeout; }
  // Addresses both operations to the runtime primitive and sets the time-out.
  void setControlTarget(uint32_t runtimePrimitiveID, double timeout) noexcept {
    mWait.runtimePrimitiveID = runtimePrimitiveID;
    mWaitWithTimeout.runtimePrimitiveID = runtimePrimitiveID;
    mLastTimeout = timeout;
  }

 private:
  nQVQATA200::iTaskFacade* mControlTarget = nullptr;
  nQVOBLA100::tControlOperation mWait{};
  nQVOBLA100::tControlOperation mWaitWithTimeout{};
  double mLastTimeout = -10.0;
};

}  // namespace nQVTARNX100
