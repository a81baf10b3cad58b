// The AO task scenario of the host: an AO task configured, verified and
// committed on a simulated device through the module, reached only by
// class name and the framework's interfaces.
#pragma once

#include <cstdint>

#include "sim/host/taskReport.h"

namespace nQVSIM000 {

// Prints the device's and the timing expert's attributes, the channels
// created, the deployed settings and the control-operation lists of a
// software-timed task; the number of failures.
int runAOTaskScenario(uint32_t productNumber);

// A software-timed AO write of "ao0" and "ao1" on a device of the product,
// played as the framework plays it: configured with the application's
// values, verified and committed, its settings deployed to a runtime that
// creates the supervisors they name, started, a few updates written and
// each read back through the sim's loop-back (each AO output on the AI
// input of its number), stopped, uncommitted and destroyed.  Prints the
// task's report; the failure count.  outcome, when given, receives how the
// task ended and what it left behind.
int runAOReadBackTask(uint32_t productNumber, tTaskOutcome* outcome = nullptr);

}  // namespace nQVSIM000
