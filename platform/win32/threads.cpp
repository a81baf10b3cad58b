#include "platform/win32/threads.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <vector>

#include "platform/kevau/halt.h"
#include "platform/kevau/memory.h"
#include "platform/win32/lastError.h"
#include "platform/win32/threadsBackend.h"

namespace nQVWIN000 {
namespace {

namespace nB = nQVWIN000Backend;

// A handle: the backend's thread, shared with the waits that run while the
// handle is closed.
struct tThreadHandle {
  std::shared_ptr<nB::tThreadRef> thread;
};

// What the new thread runs.
struct tRun {
  tThreadStart start;
  void* argument;
};

std::mutex& tableMutex() {
  static std::mutex m;
  return m;
}
std::set<const tThreadHandle*>& handles() {
  static auto* s = new std::set<const tThreadHandle*>();
  return *s;
}
// Closed handles, the most recently closed last: as on the system, the
// value of a closed handle is the next one handed out.
std::vector<tThreadHandle*>& closedHandles() {
  static auto* v = new std::vector<tThreadHandle*>();
  return *v;
}
std::map<uint32_t, std::string>& names() {
  static auto* m = new std::map<uint32_t, std::string>();
  return *m;
}

std::atomic<uint32_t> gFailCreations{0};
std::atomic<int32_t> gInitialPriority{THREAD_PRIORITY_NORMAL};
std::atomic<bool> gPriorityFails{false};
std::atomic<int64_t> gOpenHandles{0};
std::atomic<uint64_t> gSetPriorityCalls{0};

// The pseudo-handle of the calling thread (as on Windows, -2).
HANDLE const kCurrentThread = reinterpret_cast<HANDLE>(~uintptr_t{1});

tThreadHandle* threadOf(HANDLE h) {
  auto* t = static_cast<tThreadHandle*>(h);
  return handles().count(t) != 0 ? t : nullptr;
}

// The priorities the system takes for a thread of a normal process.
bool validPriority(int32_t priority) {
  return priority == THREAD_PRIORITY_IDLE || (priority >= -2 && priority <= 2) ||
         priority == THREAD_PRIORITY_TIME_CRITICAL;
}

void runThread(void* context, uint32_t threadId) {
  auto* run = static_cast<tRun*>(context);
  const tRun own = *run;
  delete run;
  {
    // A name given before the thread got here is applied now.
    std::lock_guard<std::mutex> g(tableMutex());
    const auto named = names().find(threadId);
    if (named != names().end()) nB::threadSetName(threadId, named->second);
  }
  nB::threadWaitWhileHeld();
  own.start(own.argument);
}

}  // namespace

uintptr_t _beginthreadex(void* /*security*/, uint32_t /*stackSize*/, tThreadStart start, void* argument,
                         uint32_t creationFlags, uint32_t* threadId) {
  if (start == nullptr || creationFlags != 0) {
    errno = EINVAL;
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  uint32_t pending = gFailCreations.load();
  while (pending > 0 && !gFailCreations.compare_exchange_weak(pending, pending - 1)) {
  }
  if (pending > 0) {
    errno = EAGAIN;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  // Everything the start needs is had before the thread runs, so a failure
  // leaves no thread behind.
  auto* run = new (std::nothrow) tRun{start, argument};
  auto* spare = new (std::nothrow) tThreadHandle();
  if (run == nullptr || spare == nullptr) {
    nQVKEVA100::noteSystemMemoryRefusal();
    delete run;
    delete spare;
    errno = ENOMEM;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  uint32_t id = 0;
  uint32_t error = ERROR_NOT_ENOUGH_MEMORY;
  nB::tThreadRef* thread = nB::threadStart(&runThread, run, gInitialPriority.load(), &id, &error);
  if (thread == nullptr) {
    delete run;
    delete spare;
    errno = EAGAIN;
    SetLastError(error);
    return 0;
  }
  if (threadId != nullptr) *threadId = id;
  tThreadHandle* handle = nullptr;
  {
    std::lock_guard<std::mutex> g(tableMutex());
    if (closedHandles().empty()) {
      handle = spare;
    } else {
      handle = closedHandles().back();
      closedHandles().pop_back();
      delete spare;
    }
    handle->thread = std::shared_ptr<nB::tThreadRef>(thread, &nB::threadRelease);
    handles().insert(handle);
  }
  gOpenHandles.fetch_add(1);
  return reinterpret_cast<uintptr_t>(handle);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  std::shared_ptr<nB::tThreadRef> thread;
  {
    std::lock_guard<std::mutex> g(tableMutex());
    tThreadHandle* t = threadOf(handle);
    if (t == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    thread = t->thread;
  }
  switch (nB::threadWait(thread.get(), milliseconds)) {
    case nB::tWaitResult::ended:
      return WAIT_OBJECT_0;
    case nB::tWaitResult::timedOut:
      return WAIT_TIMEOUT;
    case nB::tWaitResult::failed:
      break;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

BOOL CloseHandle(HANDLE handle) {
  std::lock_guard<std::mutex> g(tableMutex());
  tThreadHandle* t = threadOf(handle);
  if (t == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  handles().erase(t);
  t->thread.reset();
  closedHandles().push_back(t);
  gOpenHandles.fetch_sub(1);
  return TRUE;
}

HANDLE GetCurrentThread() { return kCurrentThread; }

int32_t GetThreadPriority(HANDLE thread) {
  if (thread == kCurrentThread) return nB::currentThreadPriority();
  std::shared_ptr<nB::tThreadRef> ref;
  {
    std::lock_guard<std::mutex> g(tableMutex());
    tThreadHandle* t = threadOf(thread);
    if (t == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return THREAD_PRIORITY_ERROR_RETURN;
    }
    ref = t->thread;
  }
  return nB::threadPriority(ref.get());
}

BOOL SetThreadPriority(HANDLE thread, int32_t priority) {
  gSetPriorityCalls.fetch_add(1);
  if (gPriorityFails.load()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!validPriority(priority)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (thread == kCurrentThread) return nB::setCurrentThreadPriority(priority) ? TRUE : FALSE;
  std::shared_ptr<nB::tThreadRef> ref;
  {
    std::lock_guard<std::mutex> g(tableMutex());
    tThreadHandle* t = threadOf(thread);
    if (t == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    ref = t->thread;
  }
  return nB::threadSetPriority(ref.get(), priority) ? TRUE : FALSE;
}

BOOL GetThreadContext(HANDLE /*thread*/, CONTEXT* context) {
  if (context == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL SetThreadContext(HANDLE /*thread*/, const CONTEXT* context) {
  if (context == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

void RaiseException(DWORD code, DWORD /*flags*/, DWORD argumentCount, const uintptr_t* arguments) {
  if (code != kThreadNameException || argumentCount != 3 || arguments == nullptr) {
    nQVKEVA100::ssHalt("unhandled exception");
    return;
  }
  uint32_t type = 0;
  const char* name = nullptr;
  uint32_t id = 0;
  std::memcpy(&type, arguments, 4);
  std::memcpy(&name, arguments + 1, sizeof name);
  std::memcpy(&id, arguments + 2, 4);
  if (type != 0x1000 || name == nullptr) return;
  std::lock_guard<std::mutex> g(tableMutex());
  names()[id] = name;
  nB::threadSetName(id, name);
}

void failNextThreadCreations(uint32_t count) { gFailCreations.store(count); }
void holdNewThreads(bool hold) { nB::threadHold(hold); }
void setInitialThreadPriority(int32_t priority) { gInitialPriority.store(priority); }
void setThreadPriorityFails(bool fail) { gPriorityFails.store(fail); }
std::string threadNameOf(uint32_t threadId) {
  std::lock_guard<std::mutex> g(tableMutex());
  const auto it = names().find(threadId);
  return it != names().end() ? it->second : std::string();
}
int64_t openThreadHandles() { return gOpenHandles.load(); }
uint64_t setThreadPriorityCalls() { return gSetPriorityCalls.load(); }

}  // namespace nQVWIN000
