/*
 * Runs self and external calibration from the family description that mFamily points to. The
 * public methods hand that description to inherited steps and go through the virtual _calibrate()
 * and _measureReferenceValue(), so a derived class can change the description, the steps or both.
 * prologue() comes first in each calibration and the ladder last.
 */
#include "module/calibration/tKeswinBoardCalibrator.h"

QV_REGISTER_CLASS(nQVTARNR100::tKeswinBoardCalibrator, "nQVTARNR100::tKeswinBoardCalibrator",
                  QV_MODULE_BASES(nQVTARNR100::tZCalBoardCalibrator), QV_PLATFORM_BASES());

namespace nQVTARNR100 {

tKeswinBoardCalibrator::tKeswinBoardCalibrator() : tKeswinBoardCalibrator(kKeswinCalibration) {}

// Keeps the address and not a copy, so the family must outlive the calibrator.
tKeswinBoardCalibrator::tKeswinBoardCalibrator(const tCalibratorFamily& family) : mFamily(&family) {
  fillDutyPoints(family);
}

tKeswinBoardCalibrator::~tKeswinBoardCalibrator() = default;

void tKeswinBoardCalibrator::initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* task,
                                        iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm,
                                        tZCalSWCalibrationLib* calibrationLibrary,
                                        const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                        nQVTRAX100::tStatus2& status) {
  initializeFamily((*mFamily), storage, task, aoRuntime, pwm, calibrationLibrary, productRecord, status);
}

void tKeswinBoardCalibrator::selfCalibrate(nQVTRAX100::tStatus2& status) {
  if (!prologue((*mFamily), status)) return;
  linearityAndStoredReference((*mFamily), status);
  _calibrate(status);
}

void tKeswinBoardCalibrator::externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) {
  if (!prologue((*mFamily), status)) return;
  _measureReferenceValue(referenceVoltage, status);
  // The ladder builds on the reference value, so it is skipped when measuring that value failed.
  if (status.isNotFatal()) _calibrate(status);
}

float tKeswinBoardCalibrator::measureTemperature(nQVTRAX100::tStatus2& status) {
  // Only the family's source path is needed here, for error reports.
  return taskTemperature((*mFamily).path, status);
}

void tKeswinBoardCalibrator::_calibrate(nQVTRAX100::tStatus2& status) { runLadder((*mFamily), status); }

void tKeswinBoardCalibrator::_measureReferenceValue(double referenceVoltage, nQVTRAX100::tStatus2& status) {
  measureReferenceWith((*mFamily), referenceVoltage, status);
}

}  // namespace nQVTARNR100
