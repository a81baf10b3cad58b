// The host program on a machine short of memory: every run ends either as
// a clean run does or with a message naming the cause and exit 1, never
// with an abort, whatever the limit on its address space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/childProcess.h"

namespace {

#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers reserve terabytes of address space, so a limit on it
// leaves them no room to start; Windows has no such limit.
constexpr bool kAddressSpaceLimitsWork = false;
#else
constexpr bool kAddressSpaceLimitsWork = true;
#endif

nQVTEST::tChildRun runUnderLimit(unsigned kibibytes) {
  const std::vector<std::string> args = {"-c", "ulimit -v " + std::to_string(kibibytes) + " && exec \"$0\" \"$@\"",
                                         QV_HOST_PATH};
  return nQVTEST::runChild("/bin/sh", args, ".", "QV_REGISTRY_SEED", "");
}

TEST(LowMemory, EveryLimitEndsCleanOrWithTheCauseAndNeverAborts) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit in this build";
  // From a limit where the first thread of the bring-up has no room for its
  // stack, through those where the stand-ins' records and the firmware
  // update's calls run short, to one where the run has room.
  for (const unsigned megabytes : {14u, 16u, 18u, 20u, 21u, 22u, 23u, 26u, 64u}) {
    const nQVTEST::tChildRun run = runUnderLimit(megabytes * 1024);
    SCOPED_TRACE(std::to_string(megabytes) + " MiB\n" + run.output);
    ASSERT_GE(run.exitCode, 0) << "ended by a signal";
    EXPECT_EQ(run.output.find("terminate called"), std::string::npos);
    // Every refusal came through a status; the host's last guard for a
    // failure that cannot be reported never had to act.
    EXPECT_EQ(run.output.find("cannot report it"), std::string::npos);
    if (run.exitCode == 0) {
      EXPECT_NE(run.output.find("tasks: 6 of 6 ok"), std::string::npos);
      EXPECT_EQ(run.output.find("out of memory"), std::string::npos);
    } else {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.output.find("qvhost: the system ran out of memory during the run"), std::string::npos);
    }
  }
}

}  // namespace
