// The digital task scenario of the host: a hardware-timed single-point
// input and a static write and read of port 0 on a simulated device,
// configured through the module's clocked digital device expert, reached only
// by class name and the framework's interfaces, and run by the user-mode
// supervisors the deployed settings name on the sim.
#pragma once

#include <cstdint>

namespace nQVSIM000 {

// Prints per task the steps with their statuses, the deployed settings and
// supervisors, the values read or written with the sim's values, and a
// final "result: ok" or "result: failed"; the number of failures.
int runDigitalTaskScenario(uint32_t productNumber);

}  // namespace nQVSIM000
