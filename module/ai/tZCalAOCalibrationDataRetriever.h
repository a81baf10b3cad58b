// The AO retrievers of the devices with calibration data in the
// configuration store: one record per AO channel with a gain (codes per
// volt) and an offset (codes) for each of the 1 V, 2 V, 5 V and 10 V
// ranges; a simulated device gets the nominal values of the product's
// calibration limits.  The two registered classes behave alike; the product
// data chooses between their names.
#pragma once

#include "module/ai/calibrationStore.h"
#include "module/expertbase/iAOCalibrationDataRetriever.h"

namespace nQVTARNX100 {

// The state and operations of both classes (not a broker class itself).
class tZCalAORetrieverImplementation : public iAOCalibrationDataRetriever {
 public:
  static constexpr uint32_t kRangePairs = 4;
  static constexpr uint32_t kChannelWords = 13;

  struct tRangePair {
    double gain = 0.0;
    double offset = 0.0;
  };
  struct tRecord {
    tRangePair pairs[kRangePairs];
  };

  ~tZCalAORetrieverImplementation() override;

  void initialize(nQVVTS000::IvtsObjectEZPtr device, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  nQVTRAX100::tStatus2& status) override;
  // Reads the AI and AO parts of the calibration blob; a load that fails
  // keeps the records loaded before (or none).
  void loadCalibrationData(nQVTRAX100::tStatus2& status) override;
  double getOffset(nQVTRAX100::tStatus2& status) override;
  double getGain(nQVTRAX100::tStatus2& status) override;
  void getScalingCoefficients(nQVSTL100::tVector<double>& coefficients, uint32_t rangeCode, uint32_t channelIndex,
                              nQVTRAX100::tStatus2& status) override;

  // The range pair of a range code (0 10 V, 1 5 V, 5 2 V, 6 1 V); -1 else.
  static int32_t rangePairOf(uint32_t rangeCode) noexcept;

  const tRecord* records() const noexcept { return mRecords; }
  uint32_t recordCount() const noexcept { return mRecordCount; }
  uint32_t isSimulated() const noexcept { return mState.simulated; }
  uint32_t identity() const noexcept { return mIdentity; }

 protected:
  tZCalAORetrieverImplementation() = default;
  virtual const char* sourcePath() const noexcept = 0;

 private:
  uint32_t mIdentity = 0;
  tZCalDeviceState mState;
  tRecord* mRecords = nullptr;
  uint32_t mRecordCount = 0;
};

class tZCalAOCalibrationDataRetriever final : public tZCalAORetrieverImplementation {
 public:
  QV_BROKER_CLASS(tZCalAOCalibrationDataRetriever);
  tZCalAOCalibrationDataRetriever() = default;

 protected:
  const char* sourcePath() const noexcept override;
};

class tDunmarZCalAOCalibrationDataRetriever final : public tZCalAORetrieverImplementation {
 public:
  QV_BROKER_CLASS(tDunmarZCalAOCalibrationDataRetriever);
  tDunmarZCalAOCalibrationDataRetriever() = default;

 protected:
  const char* sourcePath() const noexcept override;
};

// The AO retriever of a device without calibration data: identity
// coefficients and the channel's own nominal gain and offset.
class tDummyAOCalibrationDataRetriever final : public iAOCalibrationDataRetriever {
 public:
  QV_BROKER_CLASS(tDummyAOCalibrationDataRetriever);
  tDummyAOCalibrationDataRetriever() = default;

  void initialize(nQVVTS000::IvtsObjectEZPtr device, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  nQVTRAX100::tStatus2& status) override;
  void loadCalibrationData(nQVTRAX100::tStatus2& status) override;
  double getOffset(nQVTRAX100::tStatus2& status) override;
  double getGain(nQVTRAX100::tStatus2& status) override;
  void getScalingCoefficients(nQVSTL100::tVector<double>& coefficients, uint32_t rangeCode, uint32_t channelIndex,
                              nQVTRAX100::tStatus2& status) override;
};

}  // namespace nQVTARNX100
