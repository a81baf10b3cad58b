// The multimeter task of the host: a DC-voltage reading on "dmm" of the
// sim's student device, played as the framework plays it.
#pragma once

#include <cstdint>

#include "sim/host/taskReport.h"

namespace nQVSIM000 {

// Makes the device expert by class name, creates the channel, writes the
// application's values (DC volts, -2 V to 2 V) through the attribute
// stand-in, verifies and commits, runs the reading supervisor with the
// settings the expert deployed (meter primitive, calibration pairs and
// switch), reads the values one by one beside the sim meter's reading
// taken through the calibration pair of its range, stops, uncommits and
// destroys the task.  Prints the task's report; the failure count.
// outcome, when given, receives how the task ended and what it left.
int runMultimeterReadingTask(uint32_t values = 3, tTaskOutcome* outcome = nullptr);

}  // namespace nQVSIM000
