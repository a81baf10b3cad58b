// The abstract retriever of the analog comparator's calibration data.  The
// broker knows it by name and hands out its class handle and token; nothing
// in the module derives from it or asks for it.
#pragma once

#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tObject.h"

namespace nQVTARNX100 {

class iAnalogTriggerCalibrationDataRetriever : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iAnalogTriggerCalibrationDataRetriever);
  ~iAnalogTriggerCalibrationDataRetriever() override = default;
};

}  // namespace nQVTARNX100
