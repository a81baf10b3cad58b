/*
 * Runs the chosen simulated tasks one after another under a shared virtual clock and prints their
 * totals. wants() picks each kind from the caller's list, or from the default list when that is
 * empty. runDefaultTasks keeps a count of tasks run and a count of tasks failed, from which the
 * first printed total and the return value come.
 */
#include "sim/host/defaultRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/kevau/timers.h"
#include "sim/host/aoTaskScenario.h"
#include "sim/host/dioTaskScenario.h"

namespace nQVSIM000 {
namespace {

// The tasks a run without --task runs: every kind.
const std::vector<std::string> kDefaultTasks = {"ai-on-demand", "ai-timed", "ao", "digital", "dmm"};

}  // namespace

// Holds the same kinds as kDefaultTasks, which wants() reads: a kind added to one list belongs in
// the other too.
const std::vector<std::string>& defaultRunTaskKinds() {
  static const std::vector<std::string> kinds = {"ai-on-demand", "ai-timed", "ao", "digital", "dmm"};
  return kinds;
}

bool isDefaultRunTaskKind(const char* kind) {
  const auto& kinds = defaultRunTaskKinds();
  // Null is ruled out first, since comparing a std::string with a null pointer is undefined.
  return kind != nullptr && std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool tDefaultRunOptions::wants(const char* kind) const {
  const std::vector<std::string>& chosen = tasks.empty() ? kDefaultTasks : tasks;
  return std::find(chosen.begin(), chosen.end(), kind) != chosen.end();
}

int runDefaultTasks(const tDefaultRunOptions& options, const std::function<int()>& multimeter) {
  nQVKEVA100::tVirtualClock virtualClock;
  // Every read of the timebase moves the clock on by 100 ns, so a poll with
  // a deadline ends on the virtual clock too.
  virtualClock.setStepPerRead(100);
  const auto wallStart = std::chrono::steady_clock::now();
  int failed = 0;
  int tasks = 0;
  tAIDataTaskTotals ai;
  double digitalSampleClockSeconds = 0.0;
  {
    nQVKEVA100::tVirtualClockScope scope(virtualClock);
    tAIDataTaskOptions aiOptions = options.ai;
    aiOptions.onDemand = options.wants("ai-on-demand");
    aiOptions.timed = options.wants("ai-timed");
    tasks += (aiOptions.onDemand ? 1 : 0) + (aiOptions.timed ? 1 : 0);
    // Called even with both flags off, and its result is added unclamped, so it has to count
    // failed tasks, not failed checks.
    failed += runAIDataTasks(aiOptions, &ai);
    if (options.wants("ao")) {
      ++tasks;
      failed += runAOReadBackTask(options.ai.productNumber) != 0 ? 1 : 0;
    }
    if (options.wants("digital")) {
      // Two tasks: the hardware-timed single-point input and the static
      // write and read.
      tasks += 2;
      // Capped at the two tasks counted above: a result of 5 adds 2, so the ok count cannot go
      // negative.
      failed += std::min(runDigitalTaskScenario(options.digitalProductNumber, nullptr, &digitalSampleClockSeconds), 2);
    }
    // An empty multimeter is skipped and not counted, even when "dmm" was asked for.
    if (options.wants("dmm") && multimeter) {
      ++tasks;
      failed += multimeter() != 0 ? 1 : 0;
    }
  }
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
  // The counter is in nanoseconds: 2,500,000 gives 2.5 ms.
  const double virtualMs = static_cast<double>(virtualClock.counter()) / 1e6;
  std::printf("tasks: %d of %d ok\n", tasks - failed, tasks);
  std::printf("time: %.3f ms wall, %.3f ms on the virtual clock (%.3f ms of sample clocks)\n", wallMs, virtualMs,
              (ai.sampleClockSeconds + digitalSampleClockSeconds) * 1e3);
  std::printf("allocations in the AI read loops: %llu\n", static_cast<unsigned long long>(ai.readAllocations));
  return failed;
}

}  // namespace nQVSIM000
