// The host program on a hostile machine.  Short of memory, every run ends
// either as a clean run does or with a message naming the cause and exit 1,
// never with an abort, whatever the limit on its address space.  Under
// folders whose names are not ASCII (with a space and a newline too) it
// loads its module, reads its seed and keeps its files as under any other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/childProcess.h"
#include "testsupport/environment.h"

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
      // A refusal met during the run is named at its end; a limit too low
      // for the module's own segments is named by the load's refusal.
      EXPECT_EQ(run.exitCode, 1);
      const bool named = run.output.find("qvhost: the system ran out of memory during the run") != std::string::npos ||
                         run.output.find("qvhost: cannot load the module") != std::string::npos;
      EXPECT_TRUE(named);
    }
  }
}

// The host's last-resort exit (a library allocation that cannot report its
// failure) removes the bring-up's sandbox as every other end does.  The
// limits at which the run meets it depend on the build and the machine, so
// the test lowers the limit step by step until one does and counts what the
// temporary directory holds after each run, there and around it.
TEST(LowMemory, TheLastResortExitLeavesNothingInTheTemporaryDirectory) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit in this build";
  namespace fs = std::filesystem;
  const fs::path tmp = fs::absolute(::testing::TempDir()) / ("qvhost-low-" + std::to_string(nQVTEST::processId()));
  fs::create_directories(tmp);
  nQVTEST::setEnvironmentVariable("TMPDIR", tmp.string());
  constexpr char kLastResort[] =
      "qvhost: the system ran out of memory (an allocation that cannot report it failed); "
      "the run is incomplete\n";
  unsigned metAt = 0;
  unsigned stepsAfter = 0;
  // Down from a limit the run has room under, in steps finer than the
  // band of limits that end there, to one too low to load the module.
  for (unsigned kibibytes = 16 * 1024; kibibytes >= 6 * 1024 && stepsAfter < 3; kibibytes -= 128) {
    const nQVTEST::tChildRun run = runUnderLimit(kibibytes);
    SCOPED_TRACE(std::to_string(kibibytes) + " KiB\n" + run.output);
    ASSERT_GE(run.exitCode, 0) << "ended by a signal";
    size_t held = 0;
    for ([[maybe_unused]] const fs::directory_entry& e : fs::directory_iterator(tmp)) ++held;
    EXPECT_EQ(held, 0u) << "the run left its sandbox in the temporary directory";
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    if (run.output.find(kLastResort) != std::string::npos) {
      EXPECT_EQ(run.exitCode, 1);
      if (metAt == 0) metAt = kibibytes;
    }
    if (metAt != 0) ++stepsAfter;
    if (run.output.find("qvhost: cannot load the module") != std::string::npos) break;
  }
  nQVTEST::clearEnvironmentVariable("TMPDIR");
  fs::remove_all(tmp);
  EXPECT_NE(metAt, 0u) << "no limit brought the run to its last-resort exit";
}

#ifndef _WIN32
// (On Windows the host takes its arguments in the system's code page, which
// need not hold these names.)
TEST(NonAsciiNames, TheModuleSeedTemporaryFolderAndSandboxLiveUnderAnyName) {
  namespace fs = std::filesystem;
  const fs::path base = fs::absolute(::testing::TempDir()) / ("qv m\xC3\xB6"
                                                              "dule\nfolder-" +
                                                              std::to_string(nQVTEST::processId()));
  fs::create_directories(base / "tmp \xC3\xB6");
  fs::create_directories(base / "sandbox \xC3\xB6\n");
  const fs::path module = base / "libqvtarnru \xC3\xB6.so";
  fs::copy_file(QV_MODULE_PATH, module);
  const fs::path seed = base / "seed \xC3\xB6\n.txt";
  std::ofstream(seed, std::ios::binary) << "[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]\n"
                                           "OverrideDisabledDevices = dword:1\n"
                                           "[SOFTWARE\\Quellwerk\\Pr\xC3\xBC"
                                           "fung]\n"
                                           "Gr\xC3\xBC\xC3\x9F"
                                           "e = sz:\xC3\xB6 \xE2\x82\xAC \xF0\x9F\x98\x80\n";
  nQVTEST::setEnvironmentVariable("TMPDIR", (base / "tmp \xC3\xB6").string());
  nQVTEST::setEnvironmentVariable("QV_FILE_SANDBOX", (base / "sandbox \xC3\xB6\n").string());
  const nQVTEST::tChildRun run =
      nQVTEST::runChild(QV_HOST_PATH, {"--module", module.string()}, base.string(), "QV_REGISTRY_SEED", seed.string());
  nQVTEST::clearEnvironmentVariable("TMPDIR");
  nQVTEST::clearEnvironmentVariable("QV_FILE_SANDBOX");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("registry seeded from " + seed.string() + " (2 values)\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("loading " + module.string() + "\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("0 of 4 devices not as expected"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("tasks: 6 of 6 ok"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(base / "sandbox \xC3\xB6\n"));
  EXPECT_TRUE(fs::is_empty(base / "tmp \xC3\xB6"));
  fs::remove_all(base);
}
#endif

}  // namespace
