// The AI task scenario of the host: an AI task configured, verified and
// committed on a simulated device through the module, reached only by
// class name and the framework's interfaces.
#pragma once

#include <cstdint>

namespace nQVSIM000 {

// Prints the device's attributes, the channels created, the deployed
// settings and the control-operation lists of an on-demand task and of a
// finite hardware-timed one; the number of failures.
int runAITaskScenario(uint32_t productNumber);

}  // namespace nQVSIM000
