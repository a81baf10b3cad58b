// The host program's hostile runs: each fault of the sim stops every task it
// reaches at the step it hits, with that step's status, leaves nothing
// behind, and the host exits non-zero.  The static digital task has no clock,
// acknowledgement or status word, so only refused controls reach it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/childProcess.h"

namespace {

struct tHostileCase {
  const char* fault;
  std::vector<std::string> lines;  // each must be in the output
  int failed;                      // tasks the fault stops with an error, of six
  int warned = 0;                  // tasks it stops with a warning
};

TEST(HostileRun, EveryTaskTheFaultReachesEndsAtTheStepItHitsAndNothingIsLeftBehind) {
  const tHostileCase cases[] = {
      {"missed-clock",
       {"task AI on-demand failed at \"read\" (status -200474)",
        "task AI software-timed failed at \"read\" (status -200474)",
        "task AO write read back failed at \"write and read back\" (status -200474)",
        "task multimeter reading failed at \"read\" (status -200474)",
        "task digital single-point input failed at \"read a sample\" (status -200474)",
        "task digital static write and read succeeded (the fault does not reach it)"},
       5},
      {"no-ack",
       {"task AI on-demand failed at \"read\" (status -200474)",
        "task AO write read back failed at \"write and read back\" (status -200474)",
        "task multimeter reading failed at \"read\" (status -200474)",
        "task digital single-point input failed at \"read a sample\" (status -200474)",
        "task digital static write and read succeeded (the fault does not reach it)"},
       5},
      {"error-bits",
       {"task AI software-timed failed at \"read\" (status -200361)",
        "task AO write read back failed at \"write and read back\" (status -200748)",
        "task multimeter reading warned at \"read\" (status 200005)",
        "task digital single-point input failed at \"read a sample\" (status -200714)",
        "task digital static write and read succeeded (the fault does not reach it)"},
       4,
       1},
      {"control-error",
       {"task AI on-demand failed at \"verify and commit\" (status -50150)",
        "task AO write read back failed at \"commit\" (status -50150)",
        "task multimeter reading failed at \"read\" (status -50150)",
        "task digital single-point input failed at \"commit\" (status -50150)",
        "task digital static write and read failed at \"commit\" (status -50150)"},
       6},
  };
  for (const tHostileCase& c : cases) {
    const nQVTEST::tChildRun run = nQVTEST::runChild(QV_HOST_PATH, {"--hostile", c.fault}, ".", "QV_REGISTRY_SEED", "");
    EXPECT_EQ(run.exitCode, 1) << c.fault << "\n" << run.output;
    const std::string summary = std::string("hostile run ") + c.fault + ": " + std::to_string(c.failed) +
                                " of 6 tasks failed" +
                                (c.warned != 0 ? " and " + std::to_string(c.warned) + " warned" : "") +
                                ", each with its fault's status and nothing left behind" +
                                (c.failed + c.warned == 6 ? "\n" : "; 1 not reached by the fault\n");
    EXPECT_NE(run.output.find(summary), std::string::npos) << c.fault << "\n" << run.output;
    for (const std::string& line : c.lines) {
      EXPECT_NE(run.output.find("hostile run " + std::string(c.fault) + ": " + line), std::string::npos)
          << c.fault << ": " << line << "\n"
          << run.output;
    }
    EXPECT_EQ(run.output.find("qvhost:"), std::string::npos) << c.fault << "\n" << run.output;
  }
}

TEST(HostileRun, AnUnknownFaultIsRefused) {
  const nQVTEST::tChildRun run = nQVTEST::runChild(QV_HOST_PATH, {"--hostile", "late"}, ".", "QV_REGISTRY_SEED", "");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("qvhost: --hostile late: not a fault the sim knows"), std::string::npos) << run.output;
}

}  // namespace
