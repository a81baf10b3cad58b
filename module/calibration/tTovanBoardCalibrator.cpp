#include "module/calibration/tTovanBoardCalibrator.h"

QV_REGISTER_CLASS(nQVTARNR100::tTovanBoardCalibrator, "nQVTARNR100::tTovanBoardCalibrator",
                  QV_MODULE_BASES(nQVTARNR100::tZCalBoardCalibrator), QV_PLATFORM_BASES());

namespace nQVTARNR100 {

tTovanBoardCalibrator::tTovanBoardCalibrator() { fillDutyPoints(kTovanCalibration); }

tTovanBoardCalibrator::~tTovanBoardCalibrator() = default;

void tTovanBoardCalibrator::initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* task,
                                       iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm,
                                       tZCalSWCalibrationLib* calibrationLibrary,
                                       const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                       nQVTRAX100::tStatus2& status) {
  initializeFamily(kTovanCalibration, storage, task, aoRuntime, pwm, calibrationLibrary, productRecord, status);
}

void tTovanBoardCalibrator::selfCalibrate(nQVTRAX100::tStatus2& status) {
  if (!prologue(kTovanCalibration, status)) return;
  linearityAndStoredReference(kTovanCalibration, status);
  _calibrate(status);
}

void tTovanBoardCalibrator::externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) {
  if (!prologue(kTovanCalibration, status)) return;
  _measureReferenceValue(referenceVoltage, status);
  if (status.isNotFatal()) _calibrate(status);
}

float tTovanBoardCalibrator::measureTemperature(nQVTRAX100::tStatus2& status) {
  return taskTemperature(kTovanCalibration.path, status);
}

void tTovanBoardCalibrator::_calibrate(nQVTRAX100::tStatus2& status) { runLadder(kTovanCalibration, status); }

void tTovanBoardCalibrator::_measureReferenceValue(double referenceVoltage, nQVTRAX100::tStatus2& status) {
  measureReferenceWith(kTovanCalibration, referenceVoltage, status);
}

}  // namespace nQVTARNR100
