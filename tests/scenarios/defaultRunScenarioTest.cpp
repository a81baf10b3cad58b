// The host's default run in process: the sim's devices brought up, then
// the AI tasks read the sim's analog signal through the module's
// supervisors, each with its report; and how a refused configuration and
// a device that converts nothing end, what a multimeter task that cannot
// allocate leaves, how the multimeter's read ends on a meter that fails, and
// what the self-calibration run leaves in the sim's driver.
#include <gmock/gmock.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "platform/kevau/timers.h"
#include "platform/vts/vtsStore.h"
#include "sim/devices/simAnalogSignal.h"
#include "sim/devices/simHostileFaults.h"
#include "sim/devices/tSimDevice.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/host/defaultRun.h"
#include "sim/host/dmmReadScenario.h"
#include "sim/host/multimeterTaskScenario.h"
#include "sim/host/qvhostBringup.h"
#include "sim/host/qvhostCalibration.h"
#include "sim/host/taskReport.h"
#include "testsupport/allocFaults.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct tRun {
  int failures = 0;
  std::string report;
};

tRun runTasks(const nQVSIM000::tDefaultRunOptions& options, bool bringUp) {
  tRun run;
  ::testing::internal::CaptureStdout();
  if (bringUp) run.failures += nQVSIM000::runHostBringup();
  run.failures += nQVSIM000::runDefaultTasks(options, [] { return nQVSIM000::runMultimeterReadingTask(1); });
  run.report = ::testing::internal::GetCapturedStdout();
  return run;
}

// Every "value k aiN: code C" line of the report checked against the
// sim's signal at that conversion, taken from the signal's own definition.
void expectValuesOfTheSim(const std::string& report, double rate, size_t expectedLines) {
  const std::regex line(R"(value (\d+) ai(\d+): code (-?\d+) )");
  size_t lines = 0;
  for (auto it = std::sregex_iterator(report.begin(), report.end(), line); it != std::sregex_iterator(); ++it) {
    const uint64_t conversion = std::stoull((*it)[1]);
    const uint32_t channel = static_cast<uint32_t>(std::stoul((*it)[2]));
    const int code = std::stoi((*it)[3]);
    const int sim = nQVSIM000::simAICode(nQVSIM000::simAIVolts(channel, nQVSIM000::simSampleInstant(conversion, rate)));
    EXPECT_LE(std::abs(code - sim), 1) << (*it)[0];
    ++lines;
  }
  EXPECT_EQ(lines, expectedLines);
}

TEST(DefaultRunScenario, BringsUpTheDevicesAndReadsTheSimsSignalThroughTheSupervisors) {
  const tRun run = runTasks({}, true);
  EXPECT_EQ(run.failures, 0) << run.report;
  EXPECT_THAT(run.report, HasSubstr("task on-demand AI read on Dev1 (product 0x7870)"));
  EXPECT_THAT(run.report, HasSubstr("task software-timed AI acquisition on Dev1 (product 0x7870)"));
  EXPECT_THAT(run.report, HasSubstr("settings deployed: id 4 nQVTARNR100::tInputImmediateTransferSettings for "
                                    "nQVTARNR100::tMeldInputImmediateTransferSupervisor"));
  EXPECT_THAT(run.report, HasSubstr("supervisor created: nQVTARNR100::tInputUserImmediateTransferSupervisor"));
  EXPECT_THAT(run.report, Not(HasSubstr("result: failed")));
  std::smatch tasks;
  ASSERT_TRUE(std::regex_search(run.report, tasks, std::regex(R"(tasks: (\d+) of (\d+) ok)")));
  EXPECT_EQ(tasks[1], tasks[2]);
  // The two AI tasks, the AO task, the two digital tasks and the multimeter.
  EXPECT_EQ(std::stoi(tasks[2]), 6);
  EXPECT_THAT(run.report, HasSubstr("task hardware-timed single-point digital input on Dev1/port0 (product 0x7870)"));
  EXPECT_THAT(run.report, HasSubstr("values: 100 of 100 reads equal the lines the sim drove on their sample clocks\n"
                                    "  allocations in the read loop: 0\n"));
  EXPECT_THAT(run.report, HasSubstr("task static digital write and read on Dev1/port0 (product 0x7870)"));
  EXPECT_THAT(run.report, HasSubstr("read under mask 0x0000000F: 0x00000005"));
  EXPECT_THAT(run.report, HasSubstr("allocations in the AI read loops: 0"));
  // Both tasks: 8 samples of ai0 and ai1, on the sim's clock at 1000 Hz.
  expectValuesOfTheSim(run.report, 1000.0, 2 * 8 * 2);
}

TEST(DefaultRunScenario, TakesTheChannelsRateAndSamplesItIsGiven) {
  nQVSIM000::tDefaultRunOptions options;
  options.tasks = {"ai-timed"};
  options.ai.channels = {u"ai5", u"ai2", u"ai9"};
  options.ai.rate = 250.0;
  options.ai.samples = 5;
  const tRun run = runTasks(options, false);
  EXPECT_EQ(run.failures, 0) << run.report;
  EXPECT_THAT(run.report, Not(HasSubstr("task on-demand")));
  EXPECT_THAT(run.report, HasSubstr("set 0x1344 = 250.0"));
  EXPECT_THAT(run.report, HasSubstr("time: "));
  EXPECT_THAT(run.report, HasSubstr("(20.000 ms of sample clocks)"));
  expectValuesOfTheSim(run.report, 250.0, 3 * 5);
}

TEST(DefaultRunScenario, ARefusedConfigurationPrintsTheStatusAndFails) {
  nQVSIM000::tDefaultRunOptions options;
  options.tasks = {"ai-timed"};
  options.ai.rate = 1e9;  // above the sample clock's maximum
  const tRun run = runTasks(options, false);
  EXPECT_EQ(run.failures, 1);
  EXPECT_THAT(run.report, HasSubstr("write the application's values: failed: status -200077 \"[43] 0x1344; "
                                    "[36] 1000000000;"));
  EXPECT_THAT(run.report, HasSubstr("result: failed at \"write the application's values\""));
  EXPECT_THAT(run.report, HasSubstr("destroy: ok"));
  EXPECT_THAT(run.report, HasSubstr("tasks: 0 of 1 ok"));
}

TEST(DefaultRunScenario, ADeviceThatConvertsNothingFailsTheReadAndLeavesNothingBehind) {
  nQVKEVA100::tVirtualClock clock;
  clock.setStepPerRead(1000000);  // 1 ms per read: the read's time-out comes soon
  nQVKEVA100::tVirtualClockScope scope(clock);
  nQVSIM000::tAIDataTaskOptions options;
  options.timed = false;
  ::testing::internal::CaptureStdout();
  const int failures = nQVSIM000::runAIDataTasks(
      options, nullptr, [](nQVSIM000::tSimDevice& device) { device.setAIConversionsProduceNothing(true); });
  const std::string report = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(failures, 1);
  EXPECT_THAT(report, HasSubstr("read: failed: status -200474"));
  EXPECT_THAT(report, HasSubstr("stop: ok"));
  EXPECT_THAT(report, HasSubstr("settings removed with the task: 3"));
  EXPECT_THAT(report, HasSubstr("result: failed at \"read\""));
  EXPECT_EQ(nQVVTS000::vtsStoreForHost(nullptr).outstandingReferences(), 0);
}

// The multimeter task with each of its allocations failed in turn: a run
// that fails names its step and still leaves no settings deployed, no
// supervisor alive and no store reference held, wherever it stopped.
TEST(DefaultRunScenario, AMultimeterTaskThatCannotAllocateLeavesNothingBehind) {
  ::testing::internal::CaptureStdout();
  uint64_t allocations = 0;
  {
    const nQVTEST000::tAllocationCounter counter;
    nQVSIM000::runMultimeterReadingTask(1);
    allocations = counter.attempts();
  }
  std::string leftBehind;
  for (uint64_t n = 1; n <= allocations; ++n) {
    nQVSIM000::tTaskOutcome outcome;
    {
      const nQVTEST000::tFailNthAllocation fail(n);
      nQVSIM000::runMultimeterReadingTask(1, &outcome);
    }
    if (outcome.settingsLeft != 0 || outcome.supervisorsLeft != 0 || outcome.referencesLeft != 0) {
      leftBehind += "allocation " + std::to_string(n) + ": ended at \"" + outcome.failedStep + "\" with " +
                    std::to_string(outcome.settingsLeft) + " settings, " + std::to_string(outcome.supervisorsLeft) +
                    " supervisors and " + std::to_string(outcome.referencesLeft) + " references left\n";
    }
  }
  (void)::testing::internal::GetCapturedStdout();
  EXPECT_GT(allocations, 0u);
  EXPECT_EQ(leftBehind, "");
}

// The multimeter's reading supervisor alone: on the sim's meter its values
// pass; a meter that fails the read fails the run, named once on stderr.
TEST(DefaultRunScenario, TheMultimeterReadFailsWhenTheMeterFails) {
  using nQVSIM000::tHostileFault;
  const struct {
    tHostileFault fault;
    int failures;
    const char* errors;
  } cases[] = {
      {tHostileFault::none, 0, ""},
      {tHostileFault::missedClock, 1, "qvhost: the multimeter read 1 of 3 values (status -200474)\n"},
      {tHostileFault::noAck, 1, "qvhost: the multimeter read 1 of 3 values (status -200474)\n"},
      {tHostileFault::controlError, 1, "qvhost: the multimeter read 1 of 3 values (status -50150)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(nQVSIM000::hostileFaultName(c.fault));
    nQVKEVA100::tVirtualClock clock;
    clock.setStepPerRead(100'000);
    nQVKEVA100::tVirtualClockScope scope(clock);
    const nQVSIM000::tHostileFaultScope fault(c.fault);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int failures = nQVSIM000::runDMMRead(3);
    const std::string report = ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(failures, c.failures) << report << errors;
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(report.find("dmm value 3: ") != std::string::npos, c.fault == tHostileFault::none) << report;
  }
}

// The self-calibration run calibrates its simulated device and removes it
// from the sim's driver when done.
TEST(DefaultRunScenario, TheSelfCalibrationRunLeavesNoDriverDeviceBehind) {
  const uint8_t bytes[16] = {0x51, 0x76, 0x68, 0x6F, 0x73, 0x74, 0x43, 0x61, 1, 2, 3, 4, 5, 6, 7, 8};
  const nQVHUXO100::tGUID guid = nQVHUXO100::tGUID::fromBytes(bytes);
  ::testing::internal::CaptureStdout();
  const int failures = nQVSIM000::runHostSelfCalibration();
  const std::string report = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(failures, 0) << report;
  EXPECT_THAT(report, HasSubstr("self-calibration done\n"));
  EXPECT_EQ(nQVSIM000::findSimDriverDevice("", guid), nullptr);
}

}  // namespace
