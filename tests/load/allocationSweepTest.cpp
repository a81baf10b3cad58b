// The host program's default run with one allocation failed, counted from
// the start of main through a preloaded allocator (libraries/
// failingAllocator.cpp): every allocation of the module's load and the
// bring-up, and every third of the rest.  Each run ends within a bound, by its
// own exit and never by a signal, and leaves nothing in the temporary
// directory; it exits 0 only with the report of a run whose allocations all
// succeeded, line for line, and otherwise exits 1 naming what failed (the
// out-of-memory line, or the device or task the refusal stopped).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/environment.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tClock = std::chrono::steady_clock;

// Allocations after the bring-up failed one in this many.
constexpr uint64_t kStride = 3;
// A whole run takes some tens of milliseconds; one that has not ended after
// this long is taken to hang.
constexpr auto kBound = std::chrono::seconds(20);

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The report with what differs from run to run taken out: the times, and
// the sandbox's path under the run's own temporary directory.
std::string comparable(const std::string& report, const fs::path& temporary) {
  std::string out;
  std::istringstream lines(report);
  const std::regex sandbox(std::regex_replace(temporary.string(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                           "/qvhost-bringup-[A-Za-z0-9]{6}");
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" ms wall") != std::string::npos) continue;
    out += std::regex_replace(line, sandbox, "<sandbox>") + "\n";
  }
  return out;
}

// One run of the host, started with failAt (0: none) and seen to its end.
struct tRun {
  uint64_t failAt = 0;
  fs::path directory;  // the run's temporary directory and output files
  pid_t pid = -1;
  tClock::time_point deadline;
  bool killed = false;
};

class tHostRuns {
 public:
  explicit tHostRuns(fs::path base) : mBase(std::move(base)) {
    for (char** v = environ; *v != nullptr; ++v) {
      const std::string_view entry(*v);
      if (entry.starts_with("QV_") || entry.starts_with("LD_PRELOAD=") || entry.starts_with("TMPDIR=")) continue;
      mEnvironment.emplace_back(entry);
    }
    mEnvironment.push_back(std::string("LD_PRELOAD=") + QV_FAILING_ALLOCATOR_PATH);
  }

  tRun start(uint64_t failAt, size_t slot) {
    tRun run;
    run.failAt = failAt;
    run.directory = mBase / std::to_string(slot);
    fs::create_directories(run.directory / "tmp");
    std::vector<std::string> environment = mEnvironment;
    environment.push_back("TMPDIR=" + (run.directory / "tmp").string());
    environment.push_back("QV_FAIL_ALLOCATION=" + std::to_string(failAt));
    if (failAt == 0) environment.push_back("QV_ALLOCATION_COUNT=" + (run.directory / "count").string());
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = (run.directory / "out").string();
    const std::string err = (run.directory / "err").string();
    char* argv[] = {const_cast<char*>(QV_HOST_PATH), nullptr};
    run.pid = ::fork();
    if (run.pid == 0) {
      const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(outFd, 1);
      ::dup2(errFd, 2);
      ::close_range(3, ~0u, 0);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::execve(QV_HOST_PATH, argv, envp.data());
      ::_exit(127);
    }
    run.deadline = tClock::now() + kBound;
    return run;
  }

 private:
  fs::path mBase;
  std::vector<std::string> mEnvironment;
};

// What is wrong with a run that ended with status (empty: nothing), in
// brief, and with what the run printed.
struct tFault {
  std::string brief;
  std::string detail;
};
tFault judge(const tRun& run, int status, const std::string& reference) {
  const fs::path temporary = run.directory / "tmp";
  std::string wrong;
  if (run.killed) wrong += "did not end within " + std::to_string(kBound.count()) + " s; ";
  if (!run.killed && WIFSIGNALED(status)) wrong += "ended by signal " + std::to_string(WTERMSIG(status)) + "; ";
  std::string left;
  for (const auto& entry : fs::directory_iterator(temporary)) left += " " + entry.path().filename().string();
  if (!left.empty()) wrong += "left in TMPDIR:" + left + "; ";
  const std::string out = readFile(run.directory / "out");
  const std::string err = readFile(run.directory / "err");
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    if (code == 0 && (!err.empty() || comparable(out, temporary) != reference)) {
      wrong += "exit 0 with a report that is not the clean run's; ";
    } else if (code == 1) {
      // The cause is named: on standard error, or as the device or task it
      // stopped.
      const bool named = err.find("qvhost: ") != std::string::npos ||
                         out.find("outcome: NOT as expected") != std::string::npos ||
                         out.find("result: failed") != std::string::npos;
      if (!named) wrong += "exit 1 naming no cause; ";
    } else if (code != 0) {
      wrong += "exit " + std::to_string(code) + "; ";
    }
  }
  if (err.find("terminate called") != std::string::npos) wrong += "aborted; ";
  if (wrong.empty()) return {};
  // Where the two reports part, to show what the run got wrong.
  const std::string seen = comparable(out, temporary);
  const auto parted = std::mismatch(seen.begin(), seen.end(), reference.begin(), reference.end()).first;
  const size_t lineStart = seen.rfind('\n', static_cast<size_t>(parted - seen.begin()));
  const size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  const std::string brief = "allocation " + std::to_string(run.failAt) + ": " + wrong;
  return {brief, brief + "\n  report from where it differs: " + seen.substr(from, 300) +
                     "\n  standard error: " + err.substr(0, 300)};
}

TEST(AllocationSweep, EveryFailedAllocationEndsTheRunCleanlyAndTruly) {
  const fs::path base =
      fs::absolute(::testing::TempDir()) / ("qvhost-allocations-" + std::to_string(nQVTEST::processId()));
  fs::remove_all(base);
  tHostRuns runs(base);

  // A run with nothing failed: the report to compare with, the allocations
  // main makes and where among them the bring-up ends.
  tRun clean = runs.start(0, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(clean.pid, &status, 0), clean.pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(clean.directory / "err");
  const std::string reference = comparable(readFile(clean.directory / "out"), clean.directory / "tmp");
  uint64_t total = 0;
  uint64_t bringUpEnd = 0;
  std::istringstream(readFile(clean.directory / "count")) >> total >> bringUpEnd;
  ASSERT_GT(bringUpEnd, 0u) << "the bring-up removed no sandbox";
  ASSERT_GT(total, bringUpEnd);

  std::vector<uint64_t> plan;
  for (uint64_t n = 1; n <= bringUpEnd; ++n) plan.push_back(n);
  // A little past the clean run's count, as threads may allocate in another
  // order from run to run.
  for (uint64_t n = bringUpEnd + 1; n <= total + 2 * kStride; n += kStride) plan.push_back(n);

  // Half the machine's cores, at most six: the sweep shares the machine
  // with the other tests.
  const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 2, 6);
  std::vector<tRun> running(workers);
  std::vector<tFault> faults;
  size_t next = 0;
  size_t active = 0;
  for (size_t slot = 0; slot < workers && next < plan.size(); ++slot, ++active)
    running[slot] = runs.start(plan[next++], slot);
  while (active > 0) {
    bool ended = false;
    for (size_t slot = 0; slot < workers; ++slot) {
      tRun& run = running[slot];
      if (run.pid <= 0) continue;
      const pid_t waited = ::waitpid(run.pid, &status, WNOHANG);
      if (waited == 0 && tClock::now() > run.deadline && !run.killed) {
        ::kill(run.pid, SIGKILL);
        run.killed = true;
        continue;
      }
      if (waited != run.pid) continue;
      ended = true;
      tFault fault = judge(run, status, reference);
      if (!fault.brief.empty()) faults.push_back(std::move(fault));
      fs::remove_all(run.directory);
      run.pid = -1;
      --active;
      if (next < plan.size()) {
        running[slot] = runs.start(plan[next++], slot);
        ++active;
      }
    }
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  fs::remove_all(base);

  std::string shown;
  for (const tFault& fault : faults) shown += fault.brief + "\n";
  for (size_t i = 0; i < faults.size() && i < 6; ++i) shown += faults[i].detail + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << plan.size() << " runs (every allocation up to "
                              << bringUpEnd << " of " << total << ", then one in " << kStride << ") ended wrongly:\n"
                              << shown;
}

}  // namespace
