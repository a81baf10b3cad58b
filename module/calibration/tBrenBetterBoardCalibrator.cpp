/*
 * Calibrates a board by handing one family constant, kBrenBetterCalibration, to the shared steps
 * inherited from tZCalBoardCalibrator. Self and external calibration both run the prologue, a
 * reference step and the ladder, in that order, and differ only in the reference step. initialize
 * supplies the managers and the product record, so it has to precede either run.
 */
#include "module/calibration/tBrenBetterBoardCalibrator.h"

QV_REGISTER_CLASS(nQVTARNR100::tBrenBetterBoardCalibrator, "nQVTARNR100::tBrenBetterBoardCalibrator",
                  QV_MODULE_BASES(nQVTARNR100::tZCalBoardCalibrator), QV_PLATFORM_BASES());

namespace nQVTARNR100 {

// The duty points need nothing but the family constant, so they are filled before any manager is
// known.
tBrenBetterBoardCalibrator::tBrenBetterBoardCalibrator() { fillDutyPoints(kBrenBetterCalibration); }

tBrenBetterBoardCalibrator::~tBrenBetterBoardCalibrator() = default;

void tBrenBetterBoardCalibrator::initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* task,
                                            iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm,
                                            tZCalSWCalibrationLib* calibrationLibrary,
                                            const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                            nQVTRAX100::tStatus2& status) {
  initializeFamily(kBrenBetterCalibration, storage, task, aoRuntime, pwm, calibrationLibrary, productRecord, status);
}

void tBrenBetterBoardCalibrator::selfCalibrate(nQVTRAX100::tStatus2& status) {
  // A false result ends the run before the reference step and the ladder.
  if (!prologue(kBrenBetterCalibration, status)) return;
  linearityAndStoredReference(kBrenBetterCalibration, status);
  _calibrate(status);
}

void tBrenBetterBoardCalibrator::externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) {
  if (!prologue(kBrenBetterCalibration, status)) return;
  measureReferenceWith(kBrenBetterCalibration, referenceVoltage, status);
  _calibrate(status);
}

void tBrenBetterBoardCalibrator::_calibrate(nQVTRAX100::tStatus2& status) { runLadder(kBrenBetterCalibration, status); }

}  // namespace nQVTARNR100
