// The host program on a hostile machine: a full or tiny file system, a
// file-size limit, a path too long for the system, a low open-file limit, a
// closed pipe or a full device as standard output, and the signals a user
// or the system sends.  Each run ends with a message naming the cause and a
// non-zero exit where the run did not do its job, and leaves nothing in the
// temporary directory.
#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "testsupport/childProcess.h"
#include "testsupport/environment.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

namespace fs = std::filesystem;

// How the host is started and what the test does while it runs.
struct tLaunch {
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> environment;  // set for the child
  rlim_t fileSizeLimit = RLIM_INFINITY;
  rlim_t openFileLimit = RLIM_INFINITY;
  const char* stdoutPath = nullptr;          // a file as standard output (/dev/full)
  bool closeAfterFirstLine = false;          // standard output a pipe closed after one line, as `| head -n 1`
  bool closeStdout = false;                  // standard output closed, as `>&-`
  int signal = 0;                            // sent while the host is held inside its bring-up
  std::function<void(pid_t)> whileBlocked;   // done then (before the signal) to the host's process
  const char* temporaryDirectory = nullptr;  // watched for the sandbox before the signal
};

// The line the bring-up prints first, once its sandbox has been made.
constexpr char kBringUpsFirstLine[] = "bring-up of the sim's devices:\n";
// The line it prints last, before it removes the sandbox.
constexpr char kBringUpsLastLine[] = " devices not as expected\n";

struct tEnd {
  int exitCode = -1;  // -1 when ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
  bool sandboxSeen = false;  // the sandbox existed when the signal was sent
  size_t pipeBytes = 0;      // what the pipe of standard output holds
};

void readAll(int fd, std::string& into) {
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<size_t>(n));
}

size_t entries(const fs::path& directory) {
  size_t n = 0;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) ++n;
  return n;
}

tEnd runHost(const tLaunch& launch) {
  tEnd end;
  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return end;
  // The least a pipe holds, so a host that is not read blocks soon after
  // the byte the test stopped reading at.
  ::fcntl(out[1], F_SETPIPE_SZ, 4096);
  const int pipeBytes = ::fcntl(out[1], F_GETPIPE_SZ);
  end.pipeBytes = pipeBytes > 0 ? static_cast<size_t>(pipeBytes) : 0;
  std::vector<std::string> words;
  // Unbuffered, so that all the host wrote and the test did not read is in
  // the pipe.
  const bool blocked = launch.signal != 0 || launch.whileBlocked != nullptr;
  if (blocked) words = {"/usr/bin/stdbuf", "-o0"};
  words.push_back(QV_HOST_PATH);
  for (const std::string& a : launch.args) words.push_back(a);
  const pid_t child = ::fork();
  if (child == 0) {
    if (launch.closeStdout) {
      ::close(1);
    } else if (launch.stdoutPath != nullptr) {
      const int fd = ::open(launch.stdoutPath, O_WRONLY);
      ::dup2(fd, 1);
    } else {
      ::dup2(out[1], 1);
    }
    ::dup2(err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    // Nothing but its standard streams is inherited, as from a shell.
    ::close_range(3, ~0u, 0);
    // The host starts as from an interactive shell, whatever this test was
    // started from: a signal the test's own starter ignores or blocks
    // (nohup ignores SIGHUP, a shell's background job SIGINT) would stay
    // so for the host, which keeps an ignored signal ignored.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGABRT})
      ::signal(s, SIG_DFL);
    ::unsetenv("QV_REGISTRY_SEED");
    for (const auto& [name, value] : launch.environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (blocked) {
      // stdbuf preloads its library before the address sanitizer's.
      const char* options = ::getenv("ASAN_OPTIONS");
      const std::string asan = std::string(options != nullptr ? options : "") + ":verify_asan_link_order=0";
      ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
    }
    const rlimit size{launch.fileSizeLimit, launch.fileSizeLimit};
    if (launch.fileSizeLimit != RLIM_INFINITY) ::setrlimit(RLIMIT_FSIZE, &size);
    // A signal whose default action dumps core leaves no core file.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit files{launch.openFileLimit, launch.openFileLimit};
    if (launch.openFileLimit != RLIM_INFINITY) ::setrlimit(RLIMIT_NOFILE, &files);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  if (launch.closeAfterFirstLine) {
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') end.out.push_back(c);
    ::close(out[0]);
    out[0] = -1;
  } else if (blocked) {
    // Read up to the end of the bring-up's first line and no further.  The
    // sandbox exists from before that line on, and the bring-up prints more
    // after it than the pipe holds (reportAfterTheBringUpsFirstLine), so the
    // host cannot end its bring-up until the test reads on: wherever it is
    // now, it stays inside it, blocked on its output at the latest when the
    // pipe is full.  (A count of bytes read could not do that: how much of
    // a page the pipe gives the writer after a read depends on how the
    // writes and the reads met.)
    const std::string_view firstLine = kBringUpsFirstLine;
    char c = 0;
    bool inside = false;
    while (!inside && ::read(out[0], &c, 1) == 1) {
      end.out.push_back(c);
      inside = c == '\n' && std::string_view(end.out).ends_with(firstLine);
    }
    // The sandbox was made before the line was written; the wait is bounded
    // for a host that never got there.
    for (int i = 0; inside && i < 500 && !end.sandboxSeen; ++i) {
      end.sandboxSeen = entries(launch.temporaryDirectory) == 1;
      if (!end.sandboxSeen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (launch.whileBlocked != nullptr) launch.whileBlocked(child);
    if (launch.signal != 0) ::kill(child, launch.signal);
  }
  if (out[0] >= 0) {
    readAll(out[0], end.out);
    ::close(out[0]);
  }
  readAll(err[0], end.err);
  ::close(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

class HostileMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    mDirectory = fs::absolute(::testing::TempDir()) / ("qvhost-machine-" + std::to_string(nQVTEST::processId()));
    fs::create_directories(mDirectory / "tmp");
  }
  void TearDown() override {
    if (mMounted) ::umount2((mDirectory / "tmp").c_str(), MNT_DETACH);
    fs::remove_all(mDirectory);
  }
  // A file system of its own as the temporary directory; false when this
  // machine does not let the test mount one.
  bool mountTiny(const std::string& options) {
    if (mMounted) ::umount2((mDirectory / "tmp").c_str(), MNT_DETACH);
    mMounted = ::mount("tmpfs", (mDirectory / "tmp").c_str(), "tmpfs", 0, options.c_str()) == 0;
    return mMounted;
  }
  // The environment that has the host make its sandbox in directory (on the
  // tmpfs of mountTiny) through QV_FILE_SANDBOX, the temporary directory
  // elsewhere: the thread sanitizer's runtime keeps an unlinked file of its
  // own in TMPDIR, which would take the tmpfs's room and inodes, and while
  // it is held the system refuses to make that file system read-only.
  std::vector<std::pair<std::string, std::string>> sandboxIn(const fs::path& directory) const {
    return {{"QV_FILE_SANDBOX", directory.string()}, {"TMPDIR", mDirectory.string()}};
  }
  // A directory deep below mDirectory / "tmp", made now, to make the
  // sandbox in.  The bring-up names its sandbox in its report (the image a
  // failed update read), so the path's length makes the bring-up's report
  // longer than the pipe the host is held by (runHost).
  fs::path deepDirectory() const {
    fs::path deep = mDirectory / "tmp";
    for (int i = 0; i < 7; ++i) deep /= std::string(200, 'p');
    fs::create_directories(deep);
    return deep;
  }
  fs::path mDirectory;
  bool mMounted = false;
};

// How many bytes a whole run's report has after the bring-up's first line,
// up to the end of its last; 0 when it has not both.  A host stopped after
// that first line is held inside the bring-up only when these are more than
// its pipe holds.
size_t reportAfterTheBringUpsFirstLine(const std::string& out) {
  const size_t first = out.find(kBringUpsFirstLine);
  const size_t last = out.find(kBringUpsLastLine);
  if (first == std::string::npos || last == std::string::npos || last < first) return 0;
  return last + std::strlen(kBringUpsLastLine) - (first + std::strlen(kBringUpsFirstLine));
}

// Whether a run to its end in that environment (where its sandbox is made)
// prints more after the bring-up's first line than the pipe holds, as
// runHost needs to hold the host inside the bring-up.
::testing::AssertionResult theBringUpOutgrowsThePipe(
    const std::vector<std::pair<std::string, std::string>>& environment) {
  tLaunch launch;
  launch.environment = environment;
  const tEnd end = runHost(launch);
  const size_t after = reportAfterTheBringUpsFirstLine(end.out);
  if (end.exitCode == 0 && after > end.pipeBytes) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "exit " << end.exitCode << ", " << after
                                       << " bytes after the bring-up's first line, a pipe of " << end.pipeBytes << "\n"
                                       << end.out << end.err;
}

// Lowers the open-file limit of the process to the descriptors it holds,
// so it can open no more.  It holds 0 to n-1 as a process does that has
// opened files until the limit refused one.
void holdEveryDescriptor(pid_t process) {
  const fs::path held = "/proc/" + std::to_string(process) + "/fd";
  int highest = -1;
  int count = 0;
  std::string names;
  for (const fs::directory_entry& e : fs::directory_iterator(held)) {
    highest = std::max(highest, std::stoi(e.path().filename().string()));
    ++count;
    std::error_code ignored;
    names += e.path().filename().string() + " " + fs::read_symlink(e.path(), ignored).string() + "\n";
  }
  ASSERT_EQ(highest + 1, count) << "the host's descriptors are not 0 to " << count - 1 << ":\n" << names;
  const rlimit limit{static_cast<rlim_t>(count), static_cast<rlim_t>(count)};
  ASSERT_EQ(::prlimit(process, RLIMIT_NOFILE, &limit, nullptr), 0) << std::strerror(errno);
}

// Every way the run ends removes the bring-up's sandbox.
TEST_F(HostileMachine, TheBringUpsSandboxIsRemovedHoweverTheRunEnds) {
  if (!fs::exists("/usr/bin/stdbuf")) GTEST_SKIP() << "no /usr/bin/stdbuf to run the host unbuffered";
  const std::string tmp = deepDirectory().string();
  ASSERT_TRUE(theBringUpOutgrowsThePipe({{"TMPDIR", tmp}}));
  ASSERT_EQ(entries(tmp), 0u);

  struct tCase {
    const char* name;
    tLaunch launch;
    int exitCode;  // -1: ended by the signal
    const char* message;
  };
  const std::string seedPath = (mDirectory / "seed.txt").string();
  std::ofstream(seedPath) << "[SOFTWARE\\Wow6432Node\\Quellwerk\\QV-Vantix\\Corvane Series Firmware\\PXIe-K124\\b]\n"
                             "SSVersion = dword:0x1A80C0D2\nHardwareVersion = dword:0x1A000000\n"
                             "OldestCompatibleVersion = dword:0x19000000\n"
                             "FirmwarePath = sz:C:\\Program Files\\Quellwerk\\QV-Vantix\\\n";
  const auto with = [](auto change) {
    tLaunch launch;
    change(launch);
    return launch;
  };
  const tCase cases[] = {
      {"a normal end", {}, 0, ""},
      {"an error", with([&](tLaunch& l) {
         l.environment = {{"QV_REGISTRY_SEED", seedPath}};
       }),
       1, ""},
      {"SIGINT", with([&](tLaunch& l) { l.signal = SIGINT; }), -1, ""},
      {"SIGTERM", with([&](tLaunch& l) { l.signal = SIGTERM; }), -1, ""},
      {"SIGHUP", with([&](tLaunch& l) { l.signal = SIGHUP; }), -1, ""},
      {"SIGQUIT", with([&](tLaunch& l) { l.signal = SIGQUIT; }), -1, ""},
      {"SIGALRM", with([&](tLaunch& l) { l.signal = SIGALRM; }), -1, ""},
      {"SIGUSR1", with([&](tLaunch& l) { l.signal = SIGUSR1; }), -1, ""},
      {"SIGUSR2", with([&](tLaunch& l) { l.signal = SIGUSR2; }), -1, ""},
      {"SIGXCPU", with([&](tLaunch& l) { l.signal = SIGXCPU; }), -1, ""},
      {"SIGABRT", with([&](tLaunch& l) { l.signal = SIGABRT; }), -1, ""},
      // The removal needs a descriptor to list the sandbox with: the one the
      // host keeps spare for it, when every other is taken.
      {"SIGTERM with every descriptor the limit allows held", with([&](tLaunch& l) {
         l.signal = SIGTERM;
         l.whileBlocked = holdEveryDescriptor;
       }),
       -1, ""},
      {"a closed pipe", with([](tLaunch& l) { l.closeAfterFirstLine = true; }), 1,
       "qvhost: the report cannot be written to standard output: Broken pipe\n"},
      {"a full device", with([](tLaunch& l) { l.stdoutPath = "/dev/full"; }), 1,
       "qvhost: the report cannot be written to standard output: No space left on device\n"},
      {"a closed standard output", with([](tLaunch& l) { l.closeStdout = true; }), 1,
       "qvhost: the report cannot be written to standard output: Bad file descriptor\n"},
      {"six open files", with([](tLaunch& l) { l.openFileLimit = 6; }), 0, ""},
  };
  for (const tCase& c : cases) {
    // The sanitizers' runtimes open descriptors of their own while the host
    // runs (they read the process's memory map to check an object), so a
    // limit of six leaves them none and they stop the host themselves.
    if (kSanitizedBuild && c.launch.openFileLimit != RLIM_INFINITY) continue;
    tLaunch launch = c.launch;
    launch.environment.emplace_back("TMPDIR", tmp);
    launch.temporaryDirectory = tmp.c_str();
    const tEnd end = runHost(launch);
    if (c.launch.signal != 0) {
      EXPECT_TRUE(end.sandboxSeen) << c.name << ": the host was not stopped inside the bring-up\n" << end.out;
      EXPECT_EQ(end.signal, c.launch.signal) << c.name << "\n" << end.err;
    } else {
      EXPECT_EQ(end.exitCode, c.exitCode) << c.name << "\n" << end.out << end.err;
    }
    if (*c.message != '\0') {
      EXPECT_NE(end.err.find(c.message), std::string::npos) << c.name << "\n" << end.err;
    }
    EXPECT_EQ(entries(tmp), 0u) << c.name << " left the sandbox behind\n" << end.err;
    fs::remove_all(mDirectory / "tmp");
    deepDirectory();
  }
}

// When a test sends its two signals: a delay after the bring-up made its
// sandbox, or after it removed it (the tasks run then).
struct tMoment {
  const char* name;
  uint32_t event;  // IN_CREATE or IN_DELETE of the sandbox in the temporary directory
  std::chrono::microseconds delay;
};

// Runs the host with its sandbox made in temporary, waits for the moment
// (the sandbox's creation or removal seen through inotify, within a bound)
// and sends signal twice back to back, as a time limit sends it to the
// process and then to its group.  The host's standard output is a pipe of
// one page that the test reads a byte at a time until the moment and not
// after it until the signals are sent: the host runs on then, not blocked,
// so the second signal may come while the first is being delivered or
// handled, but it cannot end first however late the test gets to send
// them, since what it prints after either moment (the bring-up's reports,
// the tasks') is more than the pipe and its own output buffer hold.
tEnd runHostSignalledTwice(const std::string& temporary, int signal, const tMoment& moment) {
  tEnd end;
  int err[2];
  int out[2];
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watch < 0 || ::inotify_add_watch(watch, temporary.c_str(), IN_CREATE | IN_DELETE) < 0 || ::pipe(err) != 0 ||
      ::pipe(out) != 0) {
    return end;
  }
  ::fcntl(out[0], F_SETPIPE_SZ, 4096);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close_range(3, ~0u, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGABRT})
      ::signal(s, SIG_DFL);
    ::unsetenv("QV_REGISTRY_SEED");
    ::setenv("TMPDIR", temporary.c_str(), 1);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::execl(QV_HOST_PATH, QV_HOST_PATH, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(err[1]);
  ::close(out[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool seen = false;
  bool ended = false;  // the host's output reached its end before the moment
  while (!seen && !ended && std::chrono::steady_clock::now() < deadline) {
    pollfd ready[] = {{watch, POLLIN, 0}, {out[0], POLLIN, 0}};
    if (::poll(ready, 2, 100) <= 0) continue;
    alignas(inotify_event) char events[4096];
    const ssize_t n = (ready[0].revents & POLLIN) != 0 ? ::read(watch, events, sizeof events) : 0;
    for (ssize_t at = 0; at < n && !seen;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      at += static_cast<ssize_t>(sizeof *e + e->len);
      seen = (e->mask & IN_ISDIR) != 0 && (e->mask & moment.event) != 0 && e->len != 0 &&
             std::string_view(e->name).starts_with("qvhost-bringup-");
    }
    // One byte of the report at a time, and only while the moment has not
    // come: what the host prints after it stays in the pipe.
    char c = 0;
    if (!seen && ready[1].revents != 0) ended = ::read(out[0], &c, 1) <= 0;
  }
  end.sandboxSeen = seen;
  if (seen) {
    const auto at = std::chrono::steady_clock::now() + moment.delay;
    while (std::chrono::steady_clock::now() < at) {
    }
    ::kill(child, signal);
    ::kill(child, signal);
  }
  ::close(watch);
  readAll(out[0], end.out);
  ::close(out[0]);
  readAll(err[0], end.err);
  ::close(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

// A termination signal sent twice in a row ends the run as one does: the
// second, however near the first, neither ends the process before its
// sandbox is removed nor removes it twice.
TEST_F(HostileMachine, ATerminationSignalSentTwiceRemovesTheSandboxAsOneDoes) {
  const std::string tmp = (mDirectory / "tmp").string();
  using std::chrono::microseconds;
  const tMoment moments[] = {
      {"as the sandbox is made", IN_CREATE, microseconds(0)},
      {"0.1 ms into the bring-up", IN_CREATE, microseconds(100)},
      {"0.3 ms into the bring-up", IN_CREATE, microseconds(300)},
      {"0.6 ms into the bring-up", IN_CREATE, microseconds(600)},
      {"1 ms into the bring-up", IN_CREATE, microseconds(1000)},
      {"as the tasks start", IN_DELETE, microseconds(0)},
  };
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGABRT}) {
    for (const tMoment& moment : moments) {
      const tEnd end = runHostSignalledTwice(tmp, signal, moment);
      const std::string what = std::string(strsignal(signal)) + " twice " + moment.name;
      EXPECT_TRUE(end.sandboxSeen) << what << ": the host made or removed no sandbox\n" << end.err;
      EXPECT_EQ(end.signal, signal) << what << ": exit " << end.exitCode << "\n" << end.err;
      EXPECT_EQ(end.err.find("cannot be removed"), std::string::npos) << what << "\n" << end.err;
      EXPECT_EQ(entries(tmp), 0u) << what << " left the sandbox behind\n" << end.err;
      fs::remove_all(tmp);
      fs::create_directories(tmp);
    }
  }
}

// A sandbox the host cannot remove (its file system made read-only while
// the bring-up runs) is named with the reason, and the run exits non-zero.
TEST_F(HostileMachine, ASandboxThatCannotBeRemovedIsReported) {
  if (!fs::exists("/usr/bin/stdbuf")) GTEST_SKIP() << "no /usr/bin/stdbuf to run the host unbuffered";
  if (!mountTiny("size=1m")) GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
  const std::string tmp = deepDirectory().string();
  const std::vector<std::pair<std::string, std::string>> environment = sandboxIn(tmp);
  ASSERT_TRUE(theBringUpOutgrowsThePipe(environment));
  ASSERT_EQ(entries(tmp), 0u);
  tLaunch launch;
  launch.environment = environment;
  launch.temporaryDirectory = tmp.c_str();
  bool readOnly = false;
  int remountError = 0;
  launch.whileBlocked = [&](pid_t) {
    // The file system stays writable while a file on it is open for
    // writing: a host not yet blocked on its output may be writing an
    // image, so the remount is tried again, for a bounded time, until it
    // has closed it.
    for (int i = 0; i < 500 && !readOnly; ++i) {
      readOnly = ::mount(nullptr, (mDirectory / "tmp").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
      remountError = readOnly ? 0 : errno;
      if (!readOnly && remountError != EBUSY) break;
      if (!readOnly) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  const tEnd end = runHost(launch);
  ASSERT_TRUE(end.sandboxSeen) << end.out;
  ASSERT_TRUE(readOnly) << std::strerror(remountError);
  EXPECT_EQ(end.exitCode, 1) << end.err;
  const std::string message = "qvhost: the bring-up's file sandbox " + tmp + "/qvhost-bringup-";
  const size_t at = end.err.find(message);
  ASSERT_NE(at, std::string::npos) << end.err;
  EXPECT_EQ(end.err.find(" cannot be removed: Read-only file system\n", at), at + message.size() + 6) << end.err;
}

// What a run whose bring-up cannot write its files must say and do: name
// each file with the bytes written and the system's reason, bring no such
// device up as good, exit non-zero and leave nothing behind.
struct tWriteCase {
  const char* name;
  std::string mountOptions;  // a tmpfs of its own as the temporary directory; empty: none
  bool autoUpdateDisabled;
  rlim_t fileSizeLimit;
  std::vector<std::string> messages;  // each on standard error
};

void expectWriteFailuresReported(const tWriteCase& c, const tEnd& end, const fs::path& temporary) {
  EXPECT_EQ(end.exitCode, 1) << c.name << "\n" << end.out << end.err;
  for (const std::string& message : c.messages) {
    EXPECT_NE(end.err.find(message), std::string::npos) << c.name << ": " << message << "\n" << end.err;
  }
  // Nothing cut short is sent to a device as its image.
  EXPECT_EQ(end.out.find("4096 bytes, control 57"), std::string::npos) << c.name << "\n" << end.out;
  EXPECT_EQ(entries(temporary), 0u) << c.name << " left the sandbox behind\n" << end.err;
}

const char kImage[] =
    "/Program Files/Quellwerk/QV-Vantix/fpgaFiles/mfxusb/qvusbKeswinFPGA_32MS.bin cannot be written: ";
const char kFirmware[] = "/Program Files/Quellwerk/QV-Vantix/firmware/installed.bin cannot be written: ";

TEST_F(HostileMachine, AFullOrTinyFileSystemIsReportedWithTheFileTheBytesAndTheReason) {
  if (!mountTiny("size=4k,nr_inodes=64")) GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
  const std::string seed = (mDirectory / "seed.txt").string();
  std::ofstream(seed) << "[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]\nDisableAutoUpdate = dword:1\n";
  const tWriteCase cases[] = {
      {"a full disk",
       "size=4k,nr_inodes=64",
       false,
       RLIM_INFINITY,
       {std::string(kImage) + "4096 of 4099 bytes written: No space left on device\n",
        std::string(kFirmware) + "4096 of 10000 bytes written: No space left on device\n"}},
      {"a full disk, the automatic update disabled",
       "size=4k,nr_inodes=64",
       true,
       RLIM_INFINITY,
       {std::string(kImage) + "4096 of 4099 bytes written: No space left on device\n",
        std::string(kFirmware) + "4096 of 10000 bytes written: No space left on device\n"}},
      {"no free inodes",
       "size=1m,nr_inodes=3",
       false,
       RLIM_INFINITY,
       {"qvhost: the bring-up's file sandbox cannot be made: ", "No space left on device\n"}},
  };
  for (const tWriteCase& c : cases) {
    ASSERT_TRUE(mountTiny(c.mountOptions)) << c.name;
    tLaunch launch;
    launch.environment = sandboxIn(mDirectory / "tmp");
    if (c.autoUpdateDisabled) launch.environment.emplace_back("QV_REGISTRY_SEED", seed);
    const tEnd end = runHost(launch);
    expectWriteFailuresReported(c, end, mDirectory / "tmp");
    if (c.autoUpdateDisabled) {
      EXPECT_NE(end.out.find("2 of 4 devices not as expected"), std::string::npos) << c.name << "\n" << end.out;
    }
  }
}

TEST_F(HostileMachine, AFileSizeLimitOrAPathTooLongIsReportedWithTheFileTheBytesAndTheReason) {
  // A temporary directory whose path leaves room for the sandbox and its
  // firmware image but not for the FPGA image (4095 characters at most).
  fs::path deep = mDirectory / "long";
  while (deep.string().size() < 3800) deep /= std::string(200, 'd');
  deep /= std::string(4010 - deep.string().size() - 1, 'e');
  ASSERT_EQ(deep.string().size(), 4010u);
  fs::create_directories(deep);
  const tWriteCase cases[] = {
      {"a file-size limit of 4096 bytes",
       "",
       false,
       4096,
       {std::string(kImage) + "4096 of 4099 bytes written: File too large\n",
        std::string(kFirmware) + "4096 of 10000 bytes written: File too large\n"}},
      {"a path too long",
       "",
       false,
       RLIM_INFINITY,
       {std::string(kImage) + "0 of 4099 bytes written: File name too long\n"}},
  };
  for (const tWriteCase& c : cases) {
    const bool longPath = c.fileSizeLimit == RLIM_INFINITY;
    tLaunch launch;
    launch.environment = {{"TMPDIR", longPath ? deep.string() : (mDirectory / "tmp").string()}};
    launch.fileSizeLimit = c.fileSizeLimit;
    const tEnd end = runHost(launch);
    expectWriteFailuresReported(c, end, longPath ? deep : mDirectory / "tmp");
    EXPECT_NE(end.out.find("  bring-up: not run: the file "), std::string::npos) << c.name << "\n" << end.out;
  }
}

}  // namespace

#endif
