// The class identifiers of the capabilities the module looks up in a
// device's hardware configuration.
#pragma once

#include "platform/huxou/tGUID.h"

namespace nQVTARNR100 {

// The calibration capability: its calibration blob property
// (nProperties::kCalibrationBlob) holds the stored calibration that the
// calibration subsystem writes and the retrievers read.
extern const nQVHUXO100::tGUID kCalibrationCapabilityClass;  // {D516205E-2FE4-3803-115B-8BEF28875D96}

}  // namespace nQVTARNR100
