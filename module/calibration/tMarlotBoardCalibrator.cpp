/*
 * Runs a board's self-calibration through inherited steps, passing the object behind mFamily to
 * those that need it; the constructor hands kMarlotCalibration to the base. One status runs
 * through the whole sequence, with the ladder last.
 */
#include "module/calibration/tMarlotBoardCalibrator.h"

QV_REGISTER_CLASS(nQVTARNR100::tMarlotBoardCalibrator, "nQVTARNR100::tMarlotBoardCalibrator",
                  QV_MODULE_BASES(nQVTARNR100::tKeswinBoardCalibrator), QV_PLATFORM_BASES());

namespace nQVTARNR100 {

tMarlotBoardCalibrator::tMarlotBoardCalibrator() : tKeswinBoardCalibrator(kMarlotCalibration) {}

tMarlotBoardCalibrator::~tMarlotBoardCalibrator() = default;

void tMarlotBoardCalibrator::selfCalibrate(nQVTRAX100::tStatus2& status) {
  // A false result ends the run before linearity and the ladder; the caller learns why only from
  // status.
  if (!prologue((*mFamily), status)) return;
  linearityAndStoredReference((*mFamily), status);
  _calibrate(status);
}

void tMarlotBoardCalibrator::_calibrate(nQVTRAX100::tStatus2& status) { runLadder((*mFamily), status); }

void tMarlotBoardCalibrator::_measureReferenceValue(double referenceVoltage, nQVTRAX100::tStatus2& status) {
  measureReferenceWith((*mFamily), referenceVoltage, status);
}

}  // namespace nQVTARNR100
