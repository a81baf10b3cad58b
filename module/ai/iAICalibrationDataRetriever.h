// The source of an AI channel's polynomial scaling coefficients for its
// input range: c0 + c1·x + c2·x² + c3·x³ of the raw ADC code x, in volts.
// The channel expert writes its nominal linear scaling and the offset
// override flag before each request and empties the coefficient vector.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tObject.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"

namespace nQVTARNX100 {

class iAICalibrationDataRetriever : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iAICalibrationDataRetriever);
  ~iAICalibrationDataRetriever() override = default;

  // device is passed by value: the callee keeps its own reference if it
  // holds the object, and the given one is released on every return.
  virtual void initialize(nQVVTS000::IvtsObjectEZPtr device,
                          const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                          nQVTRAX100::tStatus2& status) = 0;
  virtual void loadCalibrationData(nQVTRAX100::tStatus2& status) = 0;
  // Appends the coefficients for the range; setSelector 1 to 4 chooses the
  // coefficient set.  The name is taken over and freed on return.
  virtual void getScalingCoefficients(nQVSTL100::tVector<double>& coefficients, const nQVTARNRLP100::tInterval* range,
                                      uint32_t setSelector, nQVSTL100::tWString physicalChannelName,
                                      nQVTRAX100::tStatus2& status) = 0;

  const nQVTARNRLP100::tProductDescriptorRecord* productRecord = nullptr;
  // Volts per ADC code and volts at code 0 of the channel's nominal scaling.
  double nominalGain = 0.0;
  double nominalOffset = 0.0;
  // Non-zero when the channel supplies its own offset.
  uint32_t offsetOverride = 0;
};

}  // namespace nQVTARNX100
