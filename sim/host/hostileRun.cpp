#include "sim/host/hostileRun.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kevau/timers.h"
#include "sim/host/aiTaskScenario.h"
#include "sim/host/aoTaskScenario.h"
#include "sim/host/dioTaskScenario.h"
#include "sim/host/multimeterTaskScenario.h"
#include "sim/host/taskReport.h"
#include "sim/store/simStore.h"

namespace nQVSIM000 {
namespace {

// Where a fault stops a task and the status it gives there; no step for a
// fault that cannot reach the task on the sim, which then must succeed.
struct tExpected {
  const char* step;
  int32_t code;
};

// One row per task, one column per fault (missed-clock, no-ack,
// error-bits, control-error).
struct tHostileTaskRow {
  const char* task;
  tExpected byFault[4];
};

constexpr tHostileTaskRow kExpected[] = {
    // The immediate transfer waits for the FIFO in vain, then meets the
    // input timer's overrun bit; verification's controls are refused.
    {"AI on-demand", {{"read", -200474}, {"read", -200474}, {"read", -200361}, {"verify and commit", -50150}}},
    {"AI software-timed", {{"read", -200474}, {"read", -200474}, {"read", -200361}, {"verify and commit", -50150}}},
    // The update times out, or the output status carries the late and
    // missed bits; the DAC's enable is refused.
    {"AO write read back",
     {{"write and read back", -200474},
      {"write and read back", -200474},
      {"write and read back", -200748},
      {"commit", -50150}}},
    // The meter gives no reading in time, flags overrange (no reading),
    // or refuses control 600.
    // The single-point read waits in vain for a sample clock's count, or
    // for the tag of an entry; the pushed status word's overflow bit
    // resolves to the digital input's overflow status; the commit controls
    // are refused.
    {"digital single-point input",
     {{"read a sample", -200474}, {"read a sample", -200474}, {"read a sample", -200714}, {"commit", -50150}}},
    // The static write and read touch only the DO and DI registers: there
    // is no clock to miss, no update or entry to acknowledge and no status
    // word to carry error bits, so only refused controls reach the task.
    {"digital static write and read", {{nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {"commit", -50150}}},
    {"multimeter reading", {{"read", -200474}, {"read", -200474}, {"read", 200005}, {"read", -50150}}},
};

const tExpected* expectedFor(const char* task, tHostileFault fault) {
  for (const tHostileTaskRow& row : kExpected) {
    if (std::string(row.task) == task) return &row.byFault[static_cast<uint32_t>(fault) - 1];
  }
  return nullptr;
}

// One line for the task; false when it did not end as the fault must end it.
bool check(const char* task, tHostileFault fault, const tTaskOutcome& outcome) {
  const tExpected* expected = expectedFor(task, fault);
  if (outcome.failedStep.empty()) {
    std::printf("hostile run %s: task %s succeeded%s\n", hostileFaultName(fault), task,
                expected != nullptr && expected->step == nullptr ? " (the fault does not reach it)" : "");
  } else {
    // A warning (the meter's overrange) is the step's outcome, not a failure.
    std::printf("hostile run %s: task %s %s at \"%s\" (status %d)\n", hostileFaultName(fault), task,
                outcome.code > 0 ? "warned" : "failed", outcome.failedStep.c_str(), outcome.code);
  }
  bool good = expected != nullptr && outcome.failedStep == (expected->step != nullptr ? expected->step : "") &&
              outcome.code == expected->code;
  if (!good && expected != nullptr && expected->step == nullptr) {
    std::fprintf(stderr, "qvhost: hostile run %s: task %s must succeed, the fault does not reach it\n",
                 hostileFaultName(fault), task);
  } else if (!good) {
    std::fprintf(stderr, "qvhost: hostile run %s: task %s must fail at \"%s\" with status %d\n",
                 hostileFaultName(fault), task, expected != nullptr ? expected->step : "?",
                 expected != nullptr ? expected->code : 0);
  }
  if (outcome.settingsLeft != 0 || outcome.supervisorsLeft != 0 || outcome.referencesLeft != 0) {
    std::fprintf(stderr,
                 "qvhost: hostile run %s: task %s left %zu settings deployed, %lld supervisors alive and %lld store "
                 "references held\n",
                 hostileFaultName(fault), task, outcome.settingsLeft, static_cast<long long>(outcome.supervisorsLeft),
                 static_cast<long long>(outcome.referencesLeft));
    good = false;
  }
  return good;
}

}  // namespace

int runHostileRun(tHostileFault fault) {
  if (fault == tHostileFault::none) return 0;
  std::printf("hostile run: the sim %s\n", fault == tHostileFault::missedClock ? "misses its clocks"
                                           : fault == tHostileFault::noAck     ? "stops acknowledging"
                                           : fault == tHostileFault::errorBits ? "returns error bits"
                                                                               : "answers controls with an error");
  std::vector<std::pair<const char*, tTaskOutcome>> outcomes;
  {
    tHostileFaultScope scope(fault);
    nQVKEVA100::tVirtualClock virtualClock;
    // Every read of the timebase moves the clock on, so a wait for a
    // device that never answers ends at its deadline without real time.
    virtualClock.setStepPerRead(100'000);
    nQVKEVA100::tVirtualClockScope clock(virtualClock);
    tAIDataTaskOptions options;
    tAIDataTaskTotals totals;
    runAIDataTasks(options, &totals);
    const char* aiTasks[] = {"AI on-demand", "AI software-timed"};
    for (size_t i = 0; i < totals.outcomes.size() && i < 2; ++i) outcomes.emplace_back(aiTasks[i], totals.outcomes[i]);
    tTaskOutcome ao;
    runAOReadBackTask(options.productNumber, &ao);
    outcomes.emplace_back("AO write read back", ao);
    tDigitalTaskOutcomes digital;
    runDigitalTaskScenario(kSimulatedDeviceProduct, &digital);
    outcomes.emplace_back("digital single-point input", digital.singlePointInput);
    outcomes.emplace_back("digital static write and read", digital.staticWriteAndRead);
    tTaskOutcome dmm;
    runMultimeterReadingTask(1, &dmm);
    outcomes.emplace_back("multimeter reading", dmm);
  }
  int failed = 0;
  int warned = 0;
  size_t unreached = 0;
  bool asMust = outcomes.size() == std::size(kExpected);
  for (const auto& [task, outcome] : outcomes) {
    if (!outcome.failedStep.empty()) ++(outcome.code > 0 ? warned : failed);
    const tExpected* expected = expectedFor(task, fault);
    if (expected != nullptr && expected->step == nullptr) ++unreached;
    asMust = check(task, fault, outcome) && asMust;
  }
  std::string notReached;
  if (unreached != 0) notReached = "; " + std::to_string(unreached) + " not reached by the fault";
  const std::string warnings = warned != 0 ? " and " + std::to_string(warned) + " warned" : "";
  std::printf("hostile run %s: %d of %zu tasks failed%s%s%s\n", hostileFaultName(fault), failed, outcomes.size(),
              warnings.c_str(), asMust ? ", each with its fault's status and nothing left behind" : "",
              notReached.c_str());
  return asMust ? failed + warned : -1;
}

}  // namespace nQVSIM000
