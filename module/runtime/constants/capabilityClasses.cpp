#include "module/runtime/constants/capabilityClasses.h"

namespace nQVTARNR100 {

const nQVHUXO100::tGUID kCalibrationCapabilityClass(0xD516205E, 0x2FE4, 0x3803,
                                                    {0x11, 0x5B, 0x8B, 0xEF, 0x28, 0x87, 0x5D, 0x96});

}  // namespace nQVTARNR100
