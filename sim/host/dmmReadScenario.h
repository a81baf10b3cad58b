// The host's multimeter read: the student device's multimeter reading
// supervisor alone on the sim's meter.  DC volts on the 2 V range: the
// reading settings are made by class name with the meter's primitive and the
// 2 V calibration pair, and N values are read through control 600, each
// printed beside the meter's reading taken through that pair.
#pragma once

#include <cstdint>

namespace nQVSIM000 {

// Prints each value and the meter's control count; the number of failures
// (0 or 1), each also named on stderr.
int runDMMRead(uint32_t count);

}  // namespace nQVSIM000
