// The AI retriever of a device without calibration data: the coefficients
// are the channel's own nominal offset and gain.
#pragma once

#include "module/ai/iAICalibrationDataRetriever.h"

namespace nQVTARNX100 {

class tDummyAICalibrationDataRetriever final : public iAICalibrationDataRetriever {
 public:
  QV_BROKER_CLASS(tDummyAICalibrationDataRetriever);
  tDummyAICalibrationDataRetriever() = default;
  ~tDummyAICalibrationDataRetriever() override = default;

  // Keeps the first product record (-50150 for a null one) and reads the
  // device's simulation flag; an error leaves the flag 0.
  void initialize(nQVVTS000::IvtsObjectEZPtr device, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  nQVTRAX100::tStatus2& status) override;
  void loadCalibrationData(nQVTRAX100::tStatus2& status) override;
  // Appends the nominal offset and gain; range and selector do not matter.
  void getScalingCoefficients(nQVSTL100::tVector<double>& coefficients, const nQVTARNRLP100::tInterval* range,
                              uint32_t setSelector, nQVSTL100::tWString physicalChannelName,
                              nQVTRAX100::tStatus2& status) override;

  const nQVTARNRLP100::tProductDescriptorRecord* ownProductRecord = nullptr;
  uint32_t simulated = 1;
};

}  // namespace nQVTARNX100
