/*
 * Registers the calibration data retriever with the broker as an abstract class, with both base
 * lists empty.
 */
#include "module/expertbase/triggers/iAnalogTriggerCalibrationDataRetriever.h"

namespace nQVTARNX100 {

QV_REGISTER_ABSTRACT_CLASS(iAnalogTriggerCalibrationDataRetriever,
                           "nQVTARNX100::iAnalogTriggerCalibrationDataRetriever", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES());

}  // namespace nQVTARNX100
