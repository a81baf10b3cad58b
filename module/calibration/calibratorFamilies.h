// The calibration facts of the board families: duty points, sample
// periods, how each measures its reference value, and its ladder.
#pragma once

#include "module/calibration/tZCalBoardCalibrator.h"

namespace nQVTARNR100 {

extern const tCalibratorFamily kKeswinCalibration;
extern const tCalibratorFamily kMarlotCalibration;
extern const tCalibratorFamily kTovanCalibration;
extern const tCalibratorFamily kBrenBetterCalibration;
extern const tCalibratorFamily kBrenGoodCalibration;
extern const tCalibratorFamily kDunmarCalibration;

}  // namespace nQVTARNR100
