// The reading supervisor of the student device's multimeter.  It never
// touches the hardware: for every value asked of it, it sends control 600
// to the runtime primitive of the DMM supervisor that drives the meter,
// decodes the meter chip's 11-byte data frame into volts, amperes or ohms,
// applies the calibration pair of the frame's range when the settings ask
// for it, and hands the values out as doubles through its input stream.
#pragma once

#include <atomic>

#include "module/dmm/tLumo_DMMUserSettings.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/supervisors/supervision.h"
#include "platform/joltu/streams.h"

namespace nQVTARNR100 {

class tMX981DMMUserSupervisor final : public nQVPLOV100::iInputStream,
                                      public nQVPLOV100::iInputStreamPrimitiveSupervisor,
                                      public tUserSupervisorCore,
                                      public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tMX981DMMUserSupervisor);

  static constexpr uint32_t kReadingControl = 600;
  static constexpr uint32_t kFrameBytes = 11;

  tMX981DMMUserSupervisor() noexcept = default;
  ~tMX981DMMUserSupervisor() override = default;
  tMX981DMMUserSupervisor(const tMX981DMMUserSupervisor&) = delete;
  tMX981DMMUserSupervisor& operator=(const tMX981DMMUserSupervisor&) = delete;

  // Up to count values into the buffer (doubles); the passes made.  A pass
  // that failed leaves NaN in its slot.
  uint32_t read(uint32_t count, uint32_t timeoutMs, void* buffer, uint32_t unused, nQVPLOV100::iTimingSink* sink,
                nQVTRAX100::tStatus2& status) override;
  void unsupportedOperation1(nQVTRAX100::tStatus2& status) override;

  QV_PRIMITIVE_SUPERVISOR_LIFE_CYCLE;
  nQVPLOV100::iInputStream* getStream(nQVTRAX100::tStatus2& status) override;

  // One frame to a value in the range's unit, calibrated when the settings
  // ask for it; an overrange frame is NaN.
  void _decodeReading(const uint8_t (&frame)[kFrameBytes], double& value, nQVTRAX100::tStatus2& status) const;

  const tLumo_DMMUserSettings& settings() const noexcept { return mSettings; }
  int32_t trackerState() const noexcept { return mTracker.getState(); }
  uint32_t abortRequested() const noexcept { return mAbortRequested.load(std::memory_order_relaxed); }

 private:
  nQVOBLA100::iRuntimePrimitive* mPrimitive = nullptr;
  tLumo_DMMUserSettings mSettings;
  // Written by abort on any thread, read by read between values.
  std::atomic<uint32_t> mAbortRequested{0};
};

}  // namespace nQVTARNR100
