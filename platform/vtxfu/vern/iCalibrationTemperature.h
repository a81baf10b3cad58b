// The measurement framework's way to a device's board temperature, which it
// asks the device's driver client for.
#pragma once

#include "platform/base/qvbase.h"
#include "platform/huxou/tObject.h"
#include "platform/traxu/tStatus2.h"

namespace nQVVERN100 {

class QV_PLATFORM_API iCalibrationTemperature {
 public:
  // Degrees Celsius; 0.0 when the status holds an error.
  virtual double getTemperature(nQVTRAX100::tStatus2& status) = 0;  // 0

  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iCalibrationTemperature* object, const void* token);

 protected:
  ~iCalibrationTemperature() = default;
};

}  // namespace nQVVERN100
