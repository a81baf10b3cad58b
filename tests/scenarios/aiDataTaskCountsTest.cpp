// The counts the AI data tasks report where the run differs from its plan of
// 8 samples: with the sim's clock missed from sample clock k + 1 on, the
// software-timed acquisition reads k samples, prints the values of sample k
// and no later one, fails at its read, and counts k sample clocks (at 1 kHz)
// beside the on-demand read's 8, which its strobed conversions give whatever
// the clock does.
#include <gtest/gtest.h>

#include <string>

#include "platform/kevau/timers.h"
#include "sim/devices/simHostileFaults.h"
#include "sim/host/aiTaskScenario.h"

namespace {

TEST(AIDataTaskCounts, ATimedReadThatStopsAfterKOfEightSamplesCountsKSampleClocks) {
  for (uint32_t k : {0u, 1u, 3u, 7u, 8u}) {
    SCOPED_TRACE(testing::Message() << "the clock missed after " << k);
    nQVSIM000::tAIDataTaskTotals totals;
    nQVSIM000::tAIDataTaskOptions options;
    options.onDemand = false;
    ::testing::internal::CaptureStdout();
    int failures = 0;
    {
      // On a virtual clock, as the host runs the tasks (each read of it a
      // step of 10 us, so a read that waits in vain ends soon).
      nQVKEVA100::tVirtualClock clock;
      clock.setStepPerRead(10000);
      const nQVKEVA100::tVirtualClockScope onClock(clock);
      const nQVSIM000::tHostileFaultScope fault(
          k < options.samples ? nQVSIM000::tHostileFault::missedClock : nQVSIM000::tHostileFault::none, k);
      failures = nQVSIM000::runAIDataTasks(options, &totals);
    }
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_DOUBLE_EQ(totals.sampleClockSeconds, k / 1000.0);
    EXPECT_EQ(failures, k < options.samples ? 1 : 0) << report;
    ASSERT_EQ(totals.outcomes.size(), 1u);
    EXPECT_EQ(totals.outcomes[0].failedStep, k < options.samples ? "read" : "") << report;
    if (k > 0) {
      EXPECT_NE(report.find("value " + std::to_string(k) + " ai1:"), std::string::npos) << report;
    }
    EXPECT_EQ(report.find("value " + std::to_string(k + 1) + " ai0:"), std::string::npos) << report;
  }
}

}  // namespace
