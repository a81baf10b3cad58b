// qvhost's calibration run: the calibration state of a simulated device
// and a self-calibration of it, through the module's calibration manager.
#pragma once

namespace nQVSIM000 {

// Prints the state, self-calibrates and prints the state again; 0 when the
// calibration succeeded.  The module must be loaded.
int runHostSelfCalibration();

}  // namespace nQVSIM000
