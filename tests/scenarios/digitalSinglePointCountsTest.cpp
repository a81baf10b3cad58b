// The counts the digital task scenario reports where the run differs from
// its plan of 100 reads: with the sim's clock missed from sample clock k + 1
// on, the single-point input makes k reads, reports k of k values equal to
// the lines the sim drove, prints read k and no later one, fails at its read
// step, and counts k sample clocks (k ms at 1 kHz) for the run's time.
#include <gtest/gtest.h>

#include <string>

#include "platform/kevau/timers.h"
#include "sim/devices/simHostileFaults.h"
#include "sim/host/dioTaskScenario.h"
#include "sim/store/simStore.h"

namespace {

TEST(DigitalSinglePointCounts, ReadsThatStopAfterKOfAHundredReportKSampleClocks) {
  for (uint32_t k : {0u, 1u, 37u, 99u, 100u}) {
    SCOPED_TRACE(testing::Message() << "the clock missed after " << k);
    double sampleClockSeconds = 0.0;
    nQVSIM000::tDigitalTaskOutcomes outcomes;
    ::testing::internal::CaptureStdout();
    int failures = 0;
    {
      // On a virtual clock, as the host runs the scenario (each read of it a
      // step of 10 us, so a read that waits in vain ends soon).
      nQVKEVA100::tVirtualClock clock;
      clock.setStepPerRead(10000);
      const nQVKEVA100::tVirtualClockScope onClock(clock);
      const nQVSIM000::tHostileFaultScope fault(
          k < 100 ? nQVSIM000::tHostileFault::missedClock : nQVSIM000::tHostileFault::none, k);
      failures = nQVSIM000::runDigitalTaskScenario(nQVSIM000::kSimulatedDeviceProduct, &outcomes, &sampleClockSeconds);
    }
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_DOUBLE_EQ(sampleClockSeconds, k / 1000.0);
    EXPECT_EQ(failures, k < 100 ? 1 : 0) << report;
    EXPECT_EQ(outcomes.singlePointInput.failedStep, k < 100 ? "read a sample" : "") << report;
    EXPECT_EQ(outcomes.staticWriteAndRead.failedStep, "");
    const std::string values =
        "values: " + std::to_string(k) + " of " + std::to_string(k) + " reads equal the lines the sim drove";
    EXPECT_EQ(report.find(values) != std::string::npos, k > 0) << report;
    if (k > 0) {
      EXPECT_NE(report.find("value read " + std::to_string(k) + ":"), std::string::npos) << report;
    }
    EXPECT_EQ(report.find("value read " + std::to_string(k + 1) + ":"), std::string::npos) << report;
  }
}

}  // namespace
