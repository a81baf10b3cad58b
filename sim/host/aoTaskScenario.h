// The AO task scenario of the host: an AO task configured, verified and
// committed on a simulated device through the module, reached only by
// class name and the framework's interfaces.
#pragma once

#include <cstdint>

namespace nQVSIM000 {

// Prints the device's and the timing expert's attributes, the channels
// created, the deployed settings and the control-operation lists of a
// software-timed task; the number of failures.
int runAOTaskScenario(uint32_t productNumber);

}  // namespace nQVSIM000
