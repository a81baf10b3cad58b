// The tasks of the host's default run: after the bring-up, one task of
// every kind on the sim's devices, each with its report (sim/host/taskReport.h),
// then the totals of the run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sim/host/aiTaskScenario.h"

namespace nQVSIM000 {

struct tDefaultRunOptions {
  std::vector<std::string> tasks;  // the task kinds to run; empty: the default run's
  tAIDataTaskOptions ai;
  // The digital tasks' device: the simulated device, whose port 0 the sim
  // presents with its lines.
  uint32_t digitalProductNumber = 0x7870;
  bool wants(const char* kind) const;
};

// The task kinds of the default run, as --task names them.
bool isDefaultRunTaskKind(const char* kind);
const std::vector<std::string>& defaultRunTaskKinds();

// Runs the tasks under the sim's virtual clock, then prints the number of
// tasks ok, the wall time, the virtual clock's time with the time the
// sample clocks of every task's reads took, and the allocations of the read
// and write loops.  multimeter runs the multimeter task and
// returns its failures.  The number of tasks that failed.
int runDefaultTasks(const tDefaultRunOptions& options, const std::function<int()>& multimeter);

}  // namespace nQVSIM000
