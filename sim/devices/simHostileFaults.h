// The hostile run's fault: one misbehaviour of the simulated devices, set
// for the whole process, that every simulated device, meter and outside
// supervisor made while it is set takes on.  With no fault set (the
// default) nothing changes.
//
//   missed-clock   the sample clocks do not count; an update or a meter
//                  conversion is never made
//   no-ack         updates and entries are never acknowledged; the meter
//                  stops answering
//   error-bits     the input status word carries the overflow bit, the
//                  output status word the late and missed bits, the
//                  meter's frame the overrange flag
//   control-error  every action and control the device answers is refused
//                  with kSimHostileControlError
//
// A fault may begin late: with an onset of n sample clocks a simulated
// device counts its first n clocks as usual and takes on the fault from its
// clock n + 1 (the meter and the task's controls take it on at once).
#pragma once

#include <cstdint>

#include "platform/base/qvbase.h"

namespace nQVSIM000 {

enum class tHostileFault : uint32_t { none, missedClock, noAck, errorBits, controlError };

// What a refused action or control records.
inline constexpr int32_t kSimHostileControlError = -50150;

QV_PLATFORM_API void setHostileFault(tHostileFault fault);
QV_PLATFORM_API tHostileFault hostileFault();
// The sample clocks a device counts before the fault begins (0: from the start).
QV_PLATFORM_API void setHostileFaultOnset(uint32_t clocks);
QV_PLATFORM_API uint32_t hostileFaultOnset();
// "missed-clock", "no-ack", "error-bits", "control-error"; false for any
// other text.
QV_PLATFORM_API bool parseHostileFault(const char* text, tHostileFault& fault);
QV_PLATFORM_API const char* hostileFaultName(tHostileFault fault);

// Sets the fault (and its onset) for a scope and clears it again.
class tHostileFaultScope {
 public:
  explicit tHostileFaultScope(tHostileFault fault, uint32_t onset = 0) {
    setHostileFaultOnset(onset);
    setHostileFault(fault);
  }
  ~tHostileFaultScope() {
    setHostileFault(tHostileFault::none);
    setHostileFaultOnset(0);
  }
  tHostileFaultScope(const tHostileFaultScope&) = delete;
  tHostileFaultScope& operator=(const tHostileFaultScope&) = delete;
};

}  // namespace nQVSIM000
