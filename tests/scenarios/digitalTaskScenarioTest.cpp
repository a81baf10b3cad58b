// The host's digital task scenario in process on the simulated device: both
// tasks run through the clocked digital device expert and the user-mode
// supervisors the deployed settings name, every value equals what the sim
// drove or holds, and every store reference taken is given back.
#include <gtest/gtest.h>

#include <string>

#include "sim/host/dioTaskScenario.h"
#include "sim/store/simStore.h"

namespace {

TEST(DigitalTaskScenario, BothTasksRunOnTheSupervisorsTheSettingsNameOnTheSimulatedDevice) {
  ::testing::internal::CaptureStdout();
  const int failures = nQVSIM000::runDigitalTaskScenario(nQVSIM000::kSimulatedDeviceProduct);
  const std::string report = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(failures, 0) << report;
  EXPECT_NE(report.find("supervisor created: nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_"
                        "HWTSPErrorResolver>"),
            std::string::npos);
  // The hundredth sample clock drives the Gray code of 100.
  EXPECT_NE(report.find("value read 100: 0x00000056 (sim lines 0x00000056)\n"), std::string::npos);
  EXPECT_NE(report.find("supervisor created: nQVTARNR100::tKORACDIOUserImmedDigSupervisor"), std::string::npos);
  EXPECT_NE(report.find("sim DO register 0x00000005"), std::string::npos);
  EXPECT_NE(report.find("value read under mask 0x0000000F: 0x00000005"), std::string::npos);
  EXPECT_EQ(report.find("differs"), std::string::npos);
  EXPECT_NE(report.find("result: ok"), std::string::npos);
}

}  // namespace
