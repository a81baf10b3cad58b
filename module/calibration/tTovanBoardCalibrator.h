// The board calibrator of the Tovan family: the Keswin ladder with the
// reference value measured once.
#pragma once

#include "module/calibration/calibratorFamilies.h"
#include "module/calibration/tZCalBoardCalibrator.h"

namespace nQVTARNR100 {

class tTovanBoardCalibrator : public tZCalBoardCalibrator {
 public:
  QV_BROKER_CLASS(tTovanBoardCalibrator);
  tTovanBoardCalibrator();
  ~tTovanBoardCalibrator() override;
  tTovanBoardCalibrator(const tTovanBoardCalibrator&) = delete;
  tTovanBoardCalibrator& operator=(const tTovanBoardCalibrator&) = delete;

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
};

}  // namespace nQVTARNR100
