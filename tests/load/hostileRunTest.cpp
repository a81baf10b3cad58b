// The host program's hostile runs: each fault of the sim stops every task at
// the step it hits, with that step's status, leaves nothing behind, and the
// host exits non-zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/childProcess.h"

namespace {

struct tHostileCase {
  const char* fault;
  std::vector<std::string> lines;  // each must be in the output
};

TEST(HostileRun, EveryTaskEndsAtTheStepItsFaultHitsAndNothingIsLeftBehind) {
  const tHostileCase cases[] = {
      {"missed-clock",
       {"task AI on-demand failed at \"read\" (status -200474)",
        "task AI hardware-timed failed at \"read\" (status -200474)",
        "task AO write read back failed at \"write and read back\" (status -200474)",
        "task multimeter reading failed at \"read\" (status -200474)"}},
      {"no-ack",
       {"task AI on-demand failed at \"read\" (status -200474)",
        "task AO write read back failed at \"write and read back\" (status -200474)",
        "task multimeter reading failed at \"read\" (status -200474)"}},
      {"error-bits",
       {"task AI hardware-timed failed at \"read\" (status -200361)",
        "task AO write read back failed at \"write and read back\" (status -200748)",
        "task multimeter reading failed at \"read\" (status 200005)"}},
      {"control-error",
       {"task AI on-demand failed at \"verify and commit\" (status -50150)",
        "task AO write read back failed at \"commit\" (status -50150)",
        "task multimeter reading failed at \"read\" (status -50150)"}},
  };
  for (const tHostileCase& c : cases) {
    const nQVTEST::tChildRun run = nQVTEST::runChild(QV_HOST_PATH, {"--hostile", c.fault}, ".", "QV_REGISTRY_SEED", "");
    EXPECT_EQ(run.exitCode, 1) << c.fault << "\n" << run.output;
    const std::string summary = std::string("hostile run ") + c.fault +
                                ": 4 of 4 tasks failed, each with its fault's status and nothing left behind";
    EXPECT_NE(run.output.find(summary), std::string::npos) << c.fault << "\n" << run.output;
    for (const std::string& line : c.lines) {
      EXPECT_NE(run.output.find("hostile run " + std::string(c.fault) + ": " + line), std::string::npos)
          << c.fault << ": " << line << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("qvhost:"), std::string::npos) << c.fault << "\n" << run.output;
  }
}

TEST(HostileRun, AnUnknownFaultIsRefused) {
  const nQVTEST::tChildRun run = nQVTEST::runChild(QV_HOST_PATH, {"--hostile", "late"}, ".", "QV_REGISTRY_SEED", "");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("qvhost: --hostile late: not a value the option takes"), std::string::npos) << run.output;
}

}  // namespace
