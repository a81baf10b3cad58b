// The board calibrator of the Dunmar family: the reference value as the mean
// of four measurements at 18 kHz, the +/-10 V range and the AO channels.
#pragma once

#include "module/calibration/calibratorFamilies.h"
#include "module/calibration/tZCalBoardCalibrator.h"

namespace nQVTARNR100 {

class tDunmarBoardCalibrator : public tZCalBoardCalibrator {
 public:
  QV_BROKER_CLASS(tDunmarBoardCalibrator);
  tDunmarBoardCalibrator();
  ~tDunmarBoardCalibrator() override;
  tDunmarBoardCalibrator(const tDunmarBoardCalibrator&) = delete;
  tDunmarBoardCalibrator& operator=(const tDunmarBoardCalibrator&) = delete;

  void initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* aiTask, iAORuntimeManager* aoRuntime,
                  iCalPWMRuntimeManager* pwm, tZCalSWCalibrationLib* library,
                  const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status) override;
  void selfCalibrate(nQVTRAX100::tStatus2& status) override;
  void externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) override;
  // The family's ladder.
  void _calibrate(nQVTRAX100::tStatus2& status);
};

}  // namespace nQVTARNR100
