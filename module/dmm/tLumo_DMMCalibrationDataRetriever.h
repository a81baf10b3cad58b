// The multimeter's calibration-data retriever: loads the 19 (gain, offset)
// pairs that follow the family calibration words in the device's
// calibration blob, and hands out the calibration polynomial {offset, gain}
// of a range.  A simulated device (property 0x58C00025 set) loads nothing
// and gets the identity {0, 1} for every range.
#pragma once

#include "module/ai/iAICalibrationDataRetriever.h"
#include "module/dmm/tLumo_DMMUserCalData.h"

namespace nQVTARNX100 {

class tLumo_DMMCalibrationDataRetriever final : public iAICalibrationDataRetriever {
 public:
  QV_BROKER_CLASS(tLumo_DMMCalibrationDataRetriever);

  static constexpr uint32_t kDMMBlobWords = 2 * nQVTARNR100::kDMMCalibrationRangeCount;

  tLumo_DMMCalibrationDataRetriever() = default;
  ~tLumo_DMMCalibrationDataRetriever() override;

  void initialize(nQVVTS000::IvtsObjectEZPtr device, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  nQVTRAX100::tStatus2& status) override;
  // Reads the blob: exactly the family words and the 38 multimeter words
  // must be there.  A blob of another length leaves the data as it was.
  void loadCalibrationData(nQVTRAX100::tStatus2& status) override;
  void getScalingCoefficients(nQVSTL100::tVector<double>& coefficients, const nQVTARNRLP100::tInterval* range,
                              uint32_t ignored, nQVSTL100::tWString physicalChannelName,
                              nQVTRAX100::tStatus2& status) override;

  const nQVTARNR100::tLumo_DMMUserCalData& calibrationData() const noexcept { return mCalibration; }
  uint32_t noCalibration() const noexcept { return mNoCalibration; }

 private:
  nQVVTS000::IvtsObjectEZPtr mDevice;
  nQVTARNR100::tLumo_DMMUserCalData mCalibration;
  uint32_t mNoCalibration = 0;
};

}  // namespace nQVTARNX100
