// The board calibrator of the Keswin family: the linearity sweep, the reference
// value from the High source measured both ways, and the Keswin ladder.
#pragma once

#include "module/calibration/calibratorFamilies.h"
#include "module/calibration/tZCalBoardCalibrator.h"

namespace nQVTARNR100 {

class tKeswinBoardCalibrator : public tZCalBoardCalibrator {
 public:
  QV_BROKER_CLASS(tKeswinBoardCalibrator);
  tKeswinBoardCalibrator();
  ~tKeswinBoardCalibrator() override;
  tKeswinBoardCalibrator(const tKeswinBoardCalibrator&) = delete;
  tKeswinBoardCalibrator& operator=(const tKeswinBoardCalibrator&) = delete;

  void initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* aiTask, iAORuntimeManager* aoRuntime,
                  iCalPWMRuntimeManager* pwm, tZCalSWCalibrationLib* library,
                  const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status) override;
  void selfCalibrate(nQVTRAX100::tStatus2& status) override;
  void externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) override;
  // The AI task's device temperature.
  float measureTemperature(nQVTRAX100::tStatus2& status) override;
  // The family's ladder.
  virtual void _calibrate(nQVTRAX100::tStatus2& status);
  virtual void _measureReferenceValue(double referenceVoltage, nQVTRAX100::tStatus2& status);

 protected:
  explicit tKeswinBoardCalibrator(const tCalibratorFamily& family);
  const tCalibratorFamily* mFamily;
};

}  // namespace nQVTARNR100
