// The host program on a hostile machine: a full or tiny file system, a
// file-size limit, a path too long for the system, a low open-file limit, a
// closed pipe or a full device as standard output, and the signals a user
// or the system sends.  Each run ends with a message naming the cause and a
// non-zero exit where the run did not do its job, and leaves nothing in the
// temporary directory.
#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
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
  int signal = 0;                            // sent while the bring-up's sandbox exists
  std::function<void()> whileBlocked;        // done instead, while the bring-up's sandbox exists
  size_t readBeforeSignal = 0;               // bytes of standard output read before the host is left blocked
  const char* temporaryDirectory = nullptr;  // watched for the sandbox before the signal
};

struct tEnd {
  int exitCode = -1;  // -1 when ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
  bool sandboxSeen = false;  // the sandbox existed when the signal was sent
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
  // The least a pipe holds, so a host that is not read blocks where the
  // test chose.
  ::fcntl(out[1], F_SETPIPE_SZ, 4096);
  std::vector<std::string> words;
  // Unbuffered, so that the host blocks at the byte the test stops reading.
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
    char buffer[256];
    size_t read = 0;
    while (read < launch.readBeforeSignal) {
      const ssize_t n = ::read(out[0], buffer, std::min(sizeof buffer, launch.readBeforeSignal - read));
      if (n <= 0) break;
      end.out.append(buffer, static_cast<size_t>(n));
      read += static_cast<size_t>(n);
    }
    // The host now blocks on its output inside the bring-up.
    for (int i = 0; i < 500 && !end.sandboxSeen; ++i) {
      end.sandboxSeen = entries(launch.temporaryDirectory) == 1;
      if (!end.sandboxSeen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (launch.signal != 0) ::kill(child, launch.signal);
    if (launch.whileBlocked != nullptr) launch.whileBlocked();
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
  std::pair<std::string, std::string> temporary() const { return {"TMPDIR", (mDirectory / "tmp").string()}; }
  fs::path mDirectory;
  bool mMounted = false;
};

// How many bytes of a run's output to read so that, left blocked on its
// output (unbuffered through stdbuf), the run stops in the middle of the
// bring-up; 0 when it cannot.
size_t bytesBeforeTheBringUpsMiddle(const fs::path& directory) {
  if (!fs::exists("/usr/bin/stdbuf")) return 0;
  const nQVTEST::tChildRun reference =
      nQVTEST::runChild(QV_HOST_PATH, {}, directory.string(), "TMPDIR", (directory / "tmp").string());
  const size_t first = reference.output.find("bring-up of the sim's devices:");
  const size_t last = reference.output.find("devices not as expected");
  if (reference.exitCode != 0 || last == std::string::npos || (first + last) / 2 <= 4096) return 0;
  return (first + last) / 2 - 4096;
}

// Every way the run ends removes the bring-up's sandbox.
TEST_F(HostileMachine, TheBringUpsSandboxIsRemovedHoweverTheRunEnds) {
  if (!fs::exists("/usr/bin/stdbuf")) GTEST_SKIP() << "no /usr/bin/stdbuf to run the host unbuffered";
  const size_t blockedAt = bytesBeforeTheBringUpsMiddle(mDirectory);
  ASSERT_NE(blockedAt, 0u);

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
      {"SIGINT", with([&](tLaunch& l) { l.signal = SIGINT, l.readBeforeSignal = blockedAt; }), -1, ""},
      {"SIGTERM", with([&](tLaunch& l) { l.signal = SIGTERM, l.readBeforeSignal = blockedAt; }), -1, ""},
      {"SIGHUP", with([&](tLaunch& l) { l.signal = SIGHUP, l.readBeforeSignal = blockedAt; }), -1, ""},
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
    launch.environment.push_back(temporary());
    const std::string tmp = (mDirectory / "tmp").string();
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
    EXPECT_EQ(entries(mDirectory / "tmp"), 0u) << c.name << " left the sandbox behind\n" << end.err;
    fs::remove_all(mDirectory / "tmp");
    fs::create_directories(mDirectory / "tmp");
  }
}

// A sandbox the host cannot remove (its file system made read-only while
// the bring-up runs) is named with the reason, and the run exits non-zero.
TEST_F(HostileMachine, ASandboxThatCannotBeRemovedIsReported) {
  if (!fs::exists("/usr/bin/stdbuf")) GTEST_SKIP() << "no /usr/bin/stdbuf to run the host unbuffered";
  const size_t blockedAt = bytesBeforeTheBringUpsMiddle(mDirectory);
  ASSERT_NE(blockedAt, 0u);
  if (!mountTiny("size=1m")) GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
  const std::string tmp = (mDirectory / "tmp").string();
  tLaunch launch;
  launch.environment = {temporary()};
  launch.temporaryDirectory = tmp.c_str();
  launch.readBeforeSignal = blockedAt;
  bool readOnly = false;
  launch.whileBlocked = [&] {
    readOnly = ::mount(nullptr, tmp.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  };
  const tEnd end = runHost(launch);
  ASSERT_TRUE(end.sandboxSeen) << end.out;
  ASSERT_TRUE(readOnly) << std::strerror(errno);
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
    launch.environment = {temporary()};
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
