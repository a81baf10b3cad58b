/*
 * Drives the inherited calibration steps with kBrenGoodCalibration, the only thing that sets this
 * family's runs apart here. A run passes the prologue, settles the reference, either from the
 * stored value or from the caller's voltage, and then enters the ladder. Each step gets the same
 * constant, so the duty points filled at construction belong to the same family as the ladder.
 */
#include "module/calibration/tBrenGoodBoardCalibrator.h"

QV_REGISTER_CLASS(nQVTARNR100::tBrenGoodBoardCalibrator, "nQVTARNR100::tBrenGoodBoardCalibrator",
                  QV_MODULE_BASES(nQVTARNR100::tZCalBoardCalibrator), QV_PLATFORM_BASES());

namespace nQVTARNR100 {

tBrenGoodBoardCalibrator::tBrenGoodBoardCalibrator() { fillDutyPoints(kBrenGoodCalibration); }

tBrenGoodBoardCalibrator::~tBrenGoodBoardCalibrator() = default;

void tBrenGoodBoardCalibrator::initialize(tMFXEEPROMRuntimeManager* storage, tAICalibrationTaskManager* task,
                                          iAORuntimeManager* aoRuntime, iCalPWMRuntimeManager* pwm,
                                          tZCalSWCalibrationLib* calibrationLibrary,
                                          const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                          nQVTRAX100::tStatus2& status) {
  initializeFamily(kBrenGoodCalibration, storage, task, aoRuntime, pwm, calibrationLibrary, productRecord, status);
}

void tBrenGoodBoardCalibrator::selfCalibrate(nQVTRAX100::tStatus2& status) {
  if (!prologue(kBrenGoodCalibration, status)) return;
  // The status is not tested between the steps; the ladder is entered with whatever this one
  // leaves in it.
  linearityAndStoredReference(kBrenGoodCalibration, status);
  _calibrate(status);
}

void tBrenGoodBoardCalibrator::externalCalibrate(double referenceVoltage, nQVTRAX100::tStatus2& status) {
  if (!prologue(kBrenGoodCalibration, status)) return;
  // The caller's voltage is used here only; _calibrate does not receive it.
  measureReferenceWith(kBrenGoodCalibration, referenceVoltage, status);
  _calibrate(status);
}

void tBrenGoodBoardCalibrator::_calibrate(nQVTRAX100::tStatus2& status) { runLadder(kBrenGoodCalibration, status); }

}  // namespace nQVTARNR100
