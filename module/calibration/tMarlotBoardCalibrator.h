// The board calibrator of the Marlot family: the Keswin steps run group by
// group over the rows, and the AO channels on the +/-10 V code only.
#pragma once

#include "module/calibration/tKeswinBoardCalibrator.h"

namespace nQVTARNR100 {

class tMarlotBoardCalibrator : public tKeswinBoardCalibrator {
 public:
  QV_BROKER_CLASS(tMarlotBoardCalibrator);
  tMarlotBoardCalibrator();
  ~tMarlotBoardCalibrator() override;
  tMarlotBoardCalibrator(const tMarlotBoardCalibrator&) = delete;
  tMarlotBoardCalibrator& operator=(const tMarlotBoardCalibrator&) = delete;

  void selfCalibrate(nQVTRAX100::tStatus2& status) override;
  void _calibrate(nQVTRAX100::tStatus2& status) override;
  void _measureReferenceValue(double referenceVoltage, nQVTRAX100::tStatus2& status) override;
};

}  // namespace nQVTARNR100
