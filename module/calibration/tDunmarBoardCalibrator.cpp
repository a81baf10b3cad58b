/*
 * Runs self and external calibration by passing kDunmarCalibration to the steps inherited from the
 * base calibrator. Both start with prologue(), obtain a reference value and end in _calibrate(),
 * which runs the ladder. They differ in the middle step: one works from the stored reference, the
 * other measures against the voltage the caller supplies.
 */
#include "module/calibration/tDunmarBoardCalibrator.h"

QV_REGISTER_CLASS(nQVTARNR100::tDunmarBoardCalibrator, "nQVTARNR100::tDunmarBoardCalibrator",
                  QV_MODULE_BASES(nQVTARNR100::tZCalBoardCalibrator), QV_PLATFORM_BASES());

namespace nQVTARNR100 {

// The duty points are filled at construction, before initialize() supplies the managers.
tDunmarBoardCalibrator::tDunmarBoardCalibrator() { fillDutyPoints(kDunmarCalibration); }

tDunmarBoardCalibrator::~tDunmarBoardCalibrator() = default;

void tDunmarBoardCalibrator::initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* task,
                                        iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm,
                                        tZCalSWCalibrationLib* calibrationLibrary,
                                        const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                        nQVTRAX100::tStatus2& status) {
  initializeFamily(kDunmarCalibration, storage, task, aoRuntime, pwm, calibrationLibrary, productRecord, status);
}

void tDunmarBoardCalibrator::selfCalibrate(nQVTRAX100::tStatus2& status) {
  // A false result from prologue() ends the calibration before anything is measured.
  if (!prologue(kDunmarCalibration, status)) return;
  linearityAndStoredReference(kDunmarCalibration, status);
  _calibrate(status);
}

void tDunmarBoardCalibrator::externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) {
  if (!prologue(kDunmarCalibration, status)) return;
  measureReferenceWith(kDunmarCalibration, referenceVoltage, status);
  _calibrate(status);
}

void tDunmarBoardCalibrator::_calibrate(nQVTRAX100::tStatus2& status) { runLadder(kDunmarCalibration, status); }

}  // namespace nQVTARNR100
