/*
 * Registers iCalibrationDataRetriever as an abstract broker class, with both base lists empty.
 */
#include "module/ai/iCalibrationDataRetriever.h"

namespace nQVTARNX100 {

QV_REGISTER_ABSTRACT_CLASS(iCalibrationDataRetriever, "nQVTARNX100::iCalibrationDataRetriever", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES());

}  // namespace nQVTARNX100
