// The digital task scenario of the host: a hardware-timed single-point
// input and a static write and read of port 0 on a simulated device,
// configured through the module's clocked digital device expert, reached only
// by class name and the framework's interfaces, and run by the user-mode
// supervisors the deployed settings name on the sim.
#pragma once

#include <cstdint>

#include "sim/host/taskReport.h"

namespace nQVSIM000 {

// Prints the report of each task in the form of sim/host/taskReport.h: its
// steps with their statuses, the deployed settings and supervisors, the
// values read or written beside the sim's, and its result line; the number
// of failures.  outcomes, when given, receives how each task ended and what
// it left behind once destroyed; its caller judges them, so nothing goes to
// stderr.  sampleClockSeconds, when given, is increased by the time the
// sample clocks of the reads made took.
struct tDigitalTaskOutcomes {
  tTaskOutcome singlePointInput;    // the hardware-timed single-point input
  tTaskOutcome staticWriteAndRead;  // the static write and read
};
int runDigitalTaskScenario(uint32_t productNumber, tDigitalTaskOutcomes* outcomes = nullptr,
                           double* sampleClockSeconds = nullptr);

}  // namespace nQVSIM000
