// The abstract calibration-data retriever the broker knows by name; the AI
// and AO retrievers are separate interfaces.
#pragma once

#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tObject.h"

namespace nQVTARNX100 {

class iCalibrationDataRetriever : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iCalibrationDataRetriever);
  ~iCalibrationDataRetriever() override = default;
};

}  // namespace nQVTARNX100
