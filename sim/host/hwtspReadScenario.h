// The host's hardware-timed single-point read: a hardware-timed single-point
// analog input task on a simulated device through the module's supervisor.
// The settings are made by class name and pointed at the device's
// resources; the supervisor's life cycle is driven as the framework does
// and N samples are read, one per sample clock.
#pragma once

#include <cstdint>

namespace nQVSIM000 {

// Prints each sample beside the value the sim drove on its sample clock,
// how many equal, and the stream circuit's access count; the number of
// failures (0 or 1: a read failed or a sample differs), each also named on
// stderr.
int runHWTSPRead(uint32_t samples);

}  // namespace nQVSIM000
