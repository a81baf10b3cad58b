// The AI retriever of the devices with calibration data in the
// configuration store: one calibration record per converter of the
// product, each with four polynomial coefficient sets and a gain and offset
// adjustment per input range; a simulated device gets the nominal scaling
// of its ADC instead.
#pragma once

#include "module/ai/calibrationStore.h"
#include "module/ai/iAICalibrationDataRetriever.h"

namespace nQVTARNX100 {

class tZCalAICalibrationDataRetriever final : public iAICalibrationDataRetriever {
 public:
  QV_BROKER_CLASS(tZCalAICalibrationDataRetriever);

  static constexpr uint32_t kCoefficientSets = 4;
  static constexpr uint32_t kRangeCount = 7;
  static constexpr uint32_t kRecordWords = 34;

  struct tCoefficientSet {
    uint32_t count = 0;              // the polynomial order
    double* coefficients = nullptr;  // count + 1 values
  };
  struct tRangeAdjustment {
    float gain = 0.0f;
    float offset = 0.0f;
  };
  struct tRecord {
    tCoefficientSet sets[kCoefficientSets];
    tRangeAdjustment ranges[kRangeCount];
  };

  tZCalAICalibrationDataRetriever() = default;
  ~tZCalAICalibrationDataRetriever() override;

  void initialize(nQVVTS000::IvtsObjectEZPtr device, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  nQVTRAX100::tStatus2& status) override;
  // Reads the AI part of the calibration blob; a load that fails keeps the
  // records loaded before (or none).
  void loadCalibrationData(nQVTRAX100::tStatus2& status) override;
  void getScalingCoefficients(nQVSTL100::tVector<double>& coefficients, const nQVTARNRLP100::tInterval* range,
                              uint32_t setSelector, nQVSTL100::tWString physicalChannelName,
                              nQVTRAX100::tStatus2& status) override;

  // The index 0 (±0.1 V) to 6 (±10 V) of one of the seven input ranges; -1
  // for a null range or any other.
  static int32_t _getRangeIndex(const nQVTARNRLP100::tInterval* range, nQVTRAX100::tStatus2& status);
  // The decimal number the name ends in.  -50150 (number unchanged) when the
  // name holds no non-digit character; false with number 0 when it ends in
  // no digit or in ten or more significant digits.  width is the length of
  // a number text with leading zeros, else 0.
  static bool _parseTrailingNumber(const nQVSTL100::tWString& name, uint32_t& number, uint32_t& width,
                                   nQVTRAX100::tStatus2& status);

  const tRecord* records() const noexcept { return mRecords; }
  uint32_t recordCount() const noexcept { return mRecordCount; }
  uint32_t isSimulated() const noexcept { return mState.simulated; }

 private:
  void _checkCoefficients(nQVSTL100::tVector<double>& coefficients, size_t first, const nQVTARNRLP100::tInterval* range,
                          nQVTRAX100::tStatus2& status);
  void _appendSimulated(nQVSTL100::tVector<double>& coefficients, const nQVTARNRLP100::tInterval* range,
                        nQVTRAX100::tStatus2& status);
  void _appendCalibrated(nQVSTL100::tVector<double>& coefficients, const nQVTARNRLP100::tInterval* range,
                         uint32_t setSelector, const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status);

  tZCalDeviceState mState;
  tRecord* mRecords = nullptr;
  uint32_t mRecordCount = 0;
};

}  // namespace nQVTARNX100
