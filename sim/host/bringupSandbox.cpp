#include "sim/host/bringupSandbox.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#else
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/win32/consoleEvents.h"
#endif

#include "sim/store/firmwareFiles.h"

namespace nQVSIM000 {
namespace {

// The longest an ending waits for another thread's making or removal of the
// sandbox, in milliseconds: far longer than either takes (a removal tries a
// listing, or a file another thread holds open, again for up to a second or
// two), and bounded, so that no ending hangs on a thread that does not
// finish.
constexpr int kLongestWait = 10000;
// Said when an ending gives up that wait.
constexpr char kLineStillBusy[] =
    "qvhost: the bring-up's file sandbox is still being made or removed in another thread; what it holds may "
    "stay\n";

#ifndef _WIN32

// The longest path the system takes and one more name below it.
constexpr size_t kPathCapacity = 4096 + 256 + 2;
// Every signal whose default action ends the process and that is sent to
// end it (by a user, a shell, a time or CPU limit, abort), not the faults of
// a crash.
constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGABRT};

// The recorded sandbox, read by the signal handler: written only while the
// termination signals are blocked.
char gRoot[kPathCapacity];
size_t gRootLength = 0;
// Where the recorded sandbox is: kNone (none, or removed), kMaking while
// the bring-up makes and records it, kRecorded, or kRemoving while one
// thread removes it.
enum : int { kNone, kMaking, kRecorded, kRemoving };
std::atomic<int> gState{kNone};
// The thread that makes the sandbox while gState is kMaking, and its signal
// mask from before the making blocked the termination signals.  A failure
// that cannot be reported ends the run inside the making, in that thread,
// with nothing unwound: its last-resort exit puts both back.
std::atomic<pthread_t> gMaker{};
sigset_t gMaskBeforeMaking;
// A descriptor held from the sandbox's making on and closed before its
// removal, so the removal has one even when the run used up its limit.
int gSpareDescriptor = -1;

// Blocks the termination signals in this thread while it lives.
class tTerminationBlock {
 public:
  tTerminationBlock() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : kTerminationSignals) sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, &mPrevious);
  }
  ~tTerminationBlock() { pthread_sigmask(SIG_SETMASK, &mPrevious, nullptr); }
  const sigset_t& previous() const { return mPrevious; }
  tTerminationBlock(const tTerminationBlock&) = delete;
  tTerminationBlock& operator=(const tTerminationBlock&) = delete;

 private:
  sigset_t mPrevious{};
};

void releaseSpareDescriptor() {
  if (gSpareDescriptor >= 0) ::close(gSpareDescriptor);
  gSpareDescriptor = -1;
}

// The removal's buffers, used by one removal only (removeRecorded lets one
// through): static, so a removal made in a signal handler needs little of
// the stack the interrupted thread has left.
char gPath[kPathCapacity];
alignas(8) char gEntries[2048];

// Opens gPath to list it.  The descriptor the host kept spare was closed
// for this, but another thread of the host (the firmware update reading its
// image) may take a free descriptor for a moment: a refusal for want of one
// is tried again for up to a second before it counts.
int openListing() {
  const timespec pause{0, 1000000};
  for (int attempt = 0;; ++attempt) {
    const int directory = ::open(gPath, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory >= 0 || (errno != EMFILE && errno != ENFILE) || attempt == 1000) return directory;
    ::nanosleep(&pause, nullptr);
  }
}

// Removes the directory gPath (of length characters) and all below it,
// depth first without recursion: it lists one directory at a time, unlinks
// what it can, steps into the first subdirectory it meets and, once a
// directory is empty and removed, steps back to its parent.  0, or the
// system's error number.  Holds one descriptor at a time, only while it
// lists a directory, and calls only what a signal handler may call (open,
// getdents64, close, unlink, rmdir).
int removeTree(size_t length) {
  const size_t rootLength = length;
  for (;;) {
    if (::rmdir(gPath) == 0 || errno == ENOENT) {
      if (length == rootLength) return 0;
      // Back to the parent, which is listed again.
      while (length > rootLength && gPath[length] != '/') --length;
      gPath[length] = '\0';
      continue;
    }
    if (errno != ENOTEMPTY && errno != EEXIST) return errno;
    const int directory = openListing();
    if (directory < 0) return errno;
    const ssize_t listed = ::getdents64(directory, gEntries, sizeof gEntries);
    const int listError = errno;
    ::close(directory);
    if (listed < 0) return listError;
    bool removed = false;
    bool descended = false;
    for (ssize_t at = 0; at < listed && !descended;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(gEntries + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      const size_t nameLength = std::strlen(name);
      if (length + nameLength + 2 > kPathCapacity) return ENAMETOOLONG;
      gPath[length] = '/';
      std::memcpy(gPath + length + 1, name, nameLength + 1);
      if (::unlink(gPath) == 0 || errno == ENOENT) {
        gPath[length] = '\0';
        removed = true;
      } else if (errno == EISDIR) {
        // Into the subdirectory; the rest of this listing is read again
        // when the removal comes back.
        length += 1 + nameLength;
        descended = true;
      } else {
        const int failure = errno;
        gPath[length] = '\0';
        return failure;
      }
    }
    // Listed nothing to remove, yet the directory is not empty.
    if (!removed && !descended) return ENOTEMPTY;
  }
}

// What removeRecorded answers when another thread still makes or removes
// the sandbox after the longest wait.
constexpr int kStillBusy = -1;

// Removes the recorded sandbox, once; 0, the error that stopped it or
// kStillBusy.  A call while another thread makes or removes it waits until
// that thread is done (and then removes what it recorded), so a signal
// handler neither ends the process half way through a removal nor misses a
// sandbox just made (a thread that makes or removes it has the termination
// signals blocked, so the handler never waits for its own thread).
int removeRecorded() {
  const timespec pause{0, 1000000};
  int waited = 0;
  for (int state = kRecorded; !gState.compare_exchange_strong(state, kRemoving); state = kRecorded) {
    if (state == kNone) return 0;
    if (waited++ == kLongestWait) return kStillBusy;
    ::nanosleep(&pause, nullptr);
  }
  std::memcpy(gPath, gRoot, gRootLength + 1);
  releaseSpareDescriptor();
  const int failure = removeTree(gRootLength);
  gState.store(kNone);
  return failure;
}

void writeError(const char* text) {
  const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)written;
}

// Removes the recorded sandbox and says on standard error when something of
// it stays; allocates nothing and calls only what a signal handler may.
void removeRecordedAndReport() {
  const int failure = removeRecorded();
  if (failure == kStillBusy) {
    writeError(kLineStillBusy);
  } else if (failure != 0) {
    writeError("qvhost: the bring-up's file sandbox ");
    writeError(gRoot);
    writeError(" cannot be removed: ");
    writeError(strerrordesc_np(failure));
    writeError("\n");
  }
}

// The handler stays installed until the sandbox is gone: a second signal
// sent while it runs (a time limit sends its signal to the process and then
// to its group, microseconds apart) is held blocked in this thread, or runs
// this handler in another thread, where it waits for this removal; it never
// meets the default action that would end the process half way.  Only then
// is the default action restored and the signal raised again, to end the
// process as it would have ended without the handler once this one returns.
void onTermination(int signal) {
  const int saved = errno;
  removeRecordedAndReport();
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  errno = saved;
  ::raise(signal);
}

#else

// The recorded sandbox, empty once removed.  The console's control events
// run their handler in a thread of their own while the host's threads run
// on, so the sandbox is made, recorded and removed under one lock: a
// removal never meets a half-made record, and runs once.
std::mutex gLock;
std::string gRoot;
// The thread that holds gLock while it makes the sandbox.  A failure that
// cannot be reported ends the run inside the making, in that thread, with
// the lock still held and nothing unwound: its last-resort exit must not
// take the lock again.
std::atomic<std::thread::id> gMaker{};

// Takes gLock for the last-resort exit; false when another thread still
// holds it after the longest wait.
bool lockForLastExit() {
  for (int waited = 0; !gLock.try_lock(); ++waited) {
    if (waited == kLongestWait) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Removes the recorded sandbox (under gLock); empty, or why something of
// it stays.  A file that another thread of the host holds open (an image
// the module reads) cannot be removed until it is closed, so a refusal is
// tried again for up to two seconds before it counts.
std::string removeRecordedLocked() {
  if (gRoot.empty()) return "";
  std::error_code error;
  for (int attempt = 0; attempt < 2000; ++attempt) {
    error.clear();
    std::filesystem::remove_all(gRoot, error);
    if (!error) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!error) gRoot.clear();
  return error ? error.message() : "";
}

// Run for a console control event before the system ends the process: the
// sandbox is removed as SIGINT removes it on Linux, and the process then
// ends as it would have.
void beforeConsoleEnding() {
  // The bring-up writes on in its own thread: its later writes fail
  // instead of filling the sandbox, or making it again, as it goes.
  closeSandboxToWrites();
  std::lock_guard<std::mutex> held(gLock);
  // A sandbox that stays is still recorded, to be named.  Standard error
  // is unbuffered: the line is written at once, and the C run-time's lock
  // of the stream is taken only when there is one to write, under gLock,
  // which the host's own ending takes before it ends the process.
  const std::string problem = removeRecordedLocked();
  if (!problem.empty()) {
    std::fprintf(stderr, "qvhost: the bring-up's file sandbox %s cannot be removed: %s\n", gRoot.c_str(),
                 problem.c_str());
  }
}

#endif

}  // namespace

void installTerminationHandlers() {
#ifndef _WIN32
  struct sigaction action {};
  action.sa_handler = onTermination;
  sigemptyset(&action.sa_mask);
  for (const int s : kTerminationSignals) sigaddset(&action.sa_mask, s);
  for (const int s : kTerminationSignals) {
    // A signal the shell started the host ignoring stays ignored.
    struct sigaction previous {};
    if (sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(s, &action, nullptr);
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
#else
  nQVWIN000::runBeforeConsoleEnding(beforeConsoleEnding);
#endif
}

bool makeBringupSandbox(std::string& root, std::string& problem) {
#ifndef _WIN32
  tTerminationBlock block;
  gMaskBeforeMaking = block.previous();
  gMaker.store(pthread_self());
  // A handler run meanwhile in another thread waits for the record.  From
  // the directory's making on nothing here allocates, so a failure that
  // cannot be reported ends the making before there is anything to remove.
  gState.store(kMaking);
  if (!makePrivateSandbox(root, problem)) {
    gState.store(kNone);
    return false;
  }
  if (root.size() + 1 > kPathCapacity) {
    ::rmdir(root.c_str());
    gState.store(kNone);
    problem = "its path is longer than the system takes";
    return false;
  }
  std::memcpy(gRoot, root.c_str(), root.size() + 1);
  gRootLength = root.size();
  gSpareDescriptor = ::open(gRoot, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  gState.store(kRecorded);
  return true;
#else
  std::lock_guard<std::mutex> held(gLock);
  gMaker.store(std::this_thread::get_id());
  // Recorded as it is made (makePrivateSandbox allocates nothing once the
  // directory exists), so a failure that cannot be reported in the copy
  // below leaves a sandbox the last-resort exit removes.
  const bool made = makePrivateSandbox(gRoot, problem);
  if (made) root = gRoot;
  gMaker.store(std::thread::id());
  return made;
#endif
}

bool removeBringupSandbox(std::string& problem) {
#ifndef _WIN32
  int failure = 0;
  {
    tTerminationBlock block;
    failure = removeRecorded();
  }
  if (failure == 0) return true;
  problem = failure == kStillBusy ? "another thread still makes or removes it" : std::strerror(failure);
  return false;
#else
  std::lock_guard<std::mutex> held(gLock);
  problem = removeRecordedLocked();
  gRoot.clear();
  return problem.empty();
#endif
}

void removeBringupSandboxBeforeExit() {
#ifndef _WIN32
  if (gState.load() == kMaking && pthread_equal(gMaker.load(), pthread_self()) != 0) {
    // The making ended here without a record, and before its directory was
    // made: nothing to remove, and nothing to wait for.
    gState.store(kNone);
    pthread_sigmask(SIG_SETMASK, &gMaskBeforeMaking, nullptr);
    return;
  }
  tTerminationBlock block;
  removeRecordedAndReport();
#else
  // The making thread holds the lock already; any other waits for it,
  // bounded.
  const bool making = gMaker.load() == std::this_thread::get_id();
  if (!making && !lockForLastExit()) {
    std::fputs(kLineStillBusy, stderr);
    return;
  }
  if (!removeRecordedLocked().empty()) {
    std::fprintf(stderr, "qvhost: the bring-up's file sandbox %s cannot be removed\n", gRoot.c_str());
  }
  gRoot.clear();
  if (!making) gLock.unlock();
#endif
}

bool reportWritten(std::string& problem) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int reason = errno;
  if (flushed && std::ferror(stdout) == 0) return true;
  problem = !flushed && reason != 0 ? std::strerror(reason) : "a write failed";
  return false;
}

}  // namespace nQVSIM000
