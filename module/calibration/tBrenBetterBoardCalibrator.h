// The Better board calibrator of the Bren family: the reference value as the
// mean of four measurements, and a ladder down to +/-0.1 V with the Low source.
#pragma once

#include "module/calibration/calibratorFamilies.h"
#include "module/calibration/tZCalBoardCalibrator.h"

namespace nQVTARNR100 {

class tBrenBetterBoardCalibrator : public tZCalBoardCalibrator {
 public:
  QV_BROKER_CLASS(tBrenBetterBoardCalibrator);
  tBrenBetterBoardCalibrator();
  ~tBrenBetterBoardCalibrator() override;
  tBrenBetterBoardCalibrator(const tBrenBetterBoardCalibrator&) = delete;
  tBrenBetterBoardCalibrator& operator=(const tBrenBetterBoardCalibrator&) = delete;

  void initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* aiTask, iAORuntimeManager* aoRuntime,
                  iCalPWMRuntimeManager* pwm, tZCalSWCalibrationLib* library,
                  const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status) override;
  void selfCalibrate(nQVTRAX100::tStatus2& status) override;
  void externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) override;
  // The family's ladder.
  void _calibrate(nQVTRAX100::tStatus2& status);
};

}  // namespace nQVTARNR100
