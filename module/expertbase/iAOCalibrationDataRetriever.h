// The source of an AO channel's linear coefficients (offset in codes, gain
// in codes per volt) for its output range, and of the gain and offset of
// the channel's linear scaling that follow from the last request.  The
// channel expert writes its nominal gain and offset and the offset voltage
// before each request and empties the coefficient vector.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tObject.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"

namespace nQVTARNX100 {

class iAOCalibrationDataRetriever : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iAOCalibrationDataRetriever);
  ~iAOCalibrationDataRetriever() override = default;

  // device is passed by value and released on every return.
  virtual void initialize(nQVVTS000::IvtsObjectEZPtr device,
                          const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                          nQVTRAX100::tStatus2& status) = 0;
  virtual void loadCalibrationData(nQVTRAX100::tStatus2& status) = 0;
  virtual double getOffset(nQVTRAX100::tStatus2& status) = 0;
  virtual double getGain(nQVTRAX100::tStatus2& status) = 0;
  virtual void getScalingCoefficients(nQVSTL100::tVector<double>& coefficients, uint32_t rangeCode,
                                      uint32_t channelIndex, nQVTRAX100::tStatus2& status) = 0;

  // DAC codes per volt and the code at 0 V of the channel's nominal scaling.
  double nominalGain = 0.0;
  double nominalOffset = 0.0;
  // Volts subtracted through the gain.
  double offsetVoltage = 0.0;
};

}  // namespace nQVTARNX100
