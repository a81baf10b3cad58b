// The AI task scenarios of the host: AI tasks configured, verified and
// committed on a simulated device through the module, reached only by
// class name and the framework's interfaces; and the AI tasks of the
// default run, which also start, read the sim's analog signal, stop,
// uncommit and destroy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/host/taskReport.h"

namespace nQVSIM000 {

class tSimDevice;

// Prints the device's attributes, the channels created, the deployed
// settings and the control-operation lists of an on-demand task and of a
// finite hardware-timed one; the number of failures.
int runAITaskScenario(uint32_t productNumber);

// What an AI data task reads: the product, its channels ("ai<n>"), the
// sample clock rate and the samples per channel (an on-demand task reads
// that many times, one sample of every channel each).
struct tAIDataTaskOptions {
  uint32_t productNumber = 0x7870;
  std::vector<std::u16string> channels{u"ai0", u"ai1"};
  double rate = 1000.0;
  uint32_t samples = 8;
  bool onDemand = true;
  bool timed = true;
};

// What the AI data tasks add up: the time on the sim's sample clock and the
// allocations made inside the read loops.
struct tAIDataTaskTotals {
  double sampleClockSeconds = 0.0;
  uint64_t readAllocations = 0;
  // How each task ended and what it left behind, in the order run.
  std::vector<tTaskOutcome> outcomes;
};

// A change made to the sim's device before the task starts (the hostile
// runs set their fault with it).
using tSimDeviceSetup = std::function<void(tSimDevice&)>;

// Runs the on-demand read and the software-timed acquisition the
// options ask for, each with its report; the number of tasks that failed.
int runAIDataTasks(const tAIDataTaskOptions& options, tAIDataTaskTotals* totals = nullptr,
                   const tSimDeviceSetup& setup = {});

}  // namespace nQVSIM000
