#include "module/supervisors/common.h"
#include "module/supervisors/sourcePaths.h"

namespace nQVTARNR100 {

using nQVKEVA100::kTimeUnitMillisecond;

void setTimerTimeout(tTimerRecord& timer, uint32_t timeoutMs, nQVTRAX100::tStatus2* status) {
  if (status != nullptr && status->isFatal()) return;
  if (timer.running != 0) {
    nQVTRAX100::tStatus2 local;
    nQVKOALA_1_0::setStatus(status != nullptr ? *status : local, kStatusTimerRunning, kInputControllerPath, __LINE__);
    return;
  }
  int32_t code = 0;
  const nQVKEVA100::tTimerTimeUnit unit = timer.timebase.getResolutionTimeUnit(&code);
  const uint64_t step = timer.timebase.getResolutionValue(&code);
  const uint64_t converted = convertTimeUnits(timeoutMs, kTimeUnitMillisecond, unit, &code);
  uint64_t value = converted + step;
  if (unit > kTimeUnitMillisecond && step != 0 && converted % step == 0) value += step;
  if (value < converted) value = converted;
  timer.timeout = value;
  timer.timeoutUnit = unit;
  timer.timeoutSet = 1;
}

void startDeadline(tTimerRecord& timer, uint32_t timeoutMs) {
  timer.start = 0;
  timer.accumulated = 0;
  timer.running = 0;
  setTimerTimeout(timer, timeoutMs, nullptr);
  int32_t code = 0;
  startTimer(timer, &code);
}

uint32_t remainingTime(tTimerRecord& timer) {
  int32_t code = 0;
  const uint64_t elapsed = getElapsedTime(timer, kTimeUnitMillisecond, &code);
  const uint64_t timeout = convertTimeUnits(timer.timeout, static_cast<nQVKEVA100::tTimerTimeUnit>(timer.timeoutUnit),
                                            kTimeUnitMillisecond, &code);
  if (code < 0 || timeout <= elapsed) return 0;
  const uint64_t left = timeout - elapsed;
  return left > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(left);
}

}  // namespace nQVTARNR100
