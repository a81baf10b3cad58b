// The range factory's allocation failures, which only a process in which a
// list has not run can meet: each family's check runs in a child process of
// this program of its own, selected by its name.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/childProcess.h"

namespace {

TEST(FreshProcess, EachInitializerFamilyReportsTheRangeFactorysFailures) {
  const std::string self = nQVTEST::thisExecutable();
  ASSERT_FALSE(self.empty());
  for (const char* check : {"FreshProcess.DISABLED_AOTimingList", "FreshProcess.DISABLED_AOChannelList",
                            "FreshProcess.DISABLED_AITimingList", "FreshProcess.DISABLED_AIChannelList",
                            "FreshProcess.DISABLED_DITimingList", "FreshProcess.DISABLED_DOTimingList",
                            "FreshProcess.DISABLED_SensorRangeInitializers",
                            // Skipped in a process in which a DI list ran before it.
                            "DigitalTimingRunner.ARangeFactoryFailureKeepsWhatCameBeforeAndEndsTheRun"}) {
    const nQVTEST::tChildRun run =
        nQVTEST::runChild(self, {std::string("--gtest_filter=") + check, "--gtest_also_run_disabled_tests"}, ".",
                          "GTEST_OUTPUT", "");  // the child writes no report of its own
    EXPECT_EQ(run.exitCode, 0) << check << "\n" << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test."), std::string::npos) << check << "\n" << run.output;
    EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << check << "\n" << run.output;
  }
}

}  // namespace
