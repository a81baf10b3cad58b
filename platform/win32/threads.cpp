#include "platform/win32/threads.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "platform/kevau/halt.h"
#include "platform/win32/lastError.h"

namespace nQVWIN000 {
namespace {

// What the thread and its handle share; the thread keeps it alive until it
// has ended, the handle until it is closed.
struct tThreadState {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  uint32_t id = 0;
  std::atomic<int32_t> priority{THREAD_PRIORITY_NORMAL};
};

struct tThreadHandle {
  std::shared_ptr<tThreadState> state;
};

std::mutex& tableMutex() {
  static std::mutex m;
  return m;
}
std::set<const tThreadHandle*>& handles() {
  static auto* s = new std::set<const tThreadHandle*>();
  return *s;
}
std::map<uint32_t, std::string>& names() {
  static auto* m = new std::map<uint32_t, std::string>();
  return *m;
}
// The threads started here, by identifier, while they run.
std::map<uint32_t, pthread_t>& running() {
  static auto* m = new std::map<uint32_t, pthread_t>();
  return *m;
}

std::atomic<uint32_t> gNextId{0x1000};
std::atomic<uint32_t> gFailCreations{0};
std::atomic<int32_t> gInitialPriority{THREAD_PRIORITY_NORMAL};
std::atomic<bool> gPriorityFails{false};
std::atomic<int64_t> gOpenHandles{0};
std::atomic<uint64_t> gSetPriorityCalls{0};

// While held, new threads wait before they call their start routine.
std::mutex gHoldMutex;
std::condition_variable gHoldReleased;
bool gHoldNewThreads = false;

// The pseudo-handle of the calling thread (as on Windows, -2).
HANDLE const kCurrentThread = reinterpret_cast<HANDLE>(~uintptr_t{1});

// The system's thread names hold 15 characters.
void applyName(pthread_t thread, const std::string& name) {
  char shortName[16] = {};
  name.copy(shortName, sizeof shortName - 1);
  pthread_setname_np(thread, shortName);
}

tThreadHandle* threadOf(HANDLE h) {
  auto* t = static_cast<tThreadHandle*>(h);
  return handles().count(t) != 0 ? t : nullptr;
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
    SetLastError(8);  // ERROR_NOT_ENOUGH_MEMORY
    return 0;
  }
  auto state = std::make_shared<tThreadState>();
  state->id = gNextId.fetch_add(1);
  state->priority.store(gInitialPriority.load());
  if (threadId != nullptr) *threadId = state->id;
  auto* handle = new tThreadHandle{state};
  {
    std::lock_guard<std::mutex> g(tableMutex());
    handles().insert(handle);
  }
  gOpenHandles.fetch_add(1);
  std::thread([state, start, argument] {
    {
      // A name given before the thread got here is applied now.
      std::lock_guard<std::mutex> g(tableMutex());
      running()[state->id] = pthread_self();
      const auto named = names().find(state->id);
      if (named != names().end()) applyName(pthread_self(), named->second);
    }
    {
      std::unique_lock<std::mutex> hold(gHoldMutex);
      gHoldReleased.wait(hold, [] { return !gHoldNewThreads; });
    }
    start(argument);
    {
      std::lock_guard<std::mutex> g(tableMutex());
      running().erase(state->id);
    }
    std::lock_guard<std::mutex> g(state->mutex);
    state->done = true;
    state->ended.notify_all();
  }).detach();
  return reinterpret_cast<uintptr_t>(handle);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  std::shared_ptr<tThreadState> state;
  {
    std::lock_guard<std::mutex> g(tableMutex());
    tThreadHandle* t = threadOf(handle);
    if (t == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    state = t->state;
  }
  std::unique_lock<std::mutex> lock(state->mutex);
  if (milliseconds == INFINITE) {
    state->ended.wait(lock, [&] { return state->done; });
    return WAIT_OBJECT_0;
  }
  const bool done = state->ended.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                          [&] { return state->done; });
  return done ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE handle) {
  std::lock_guard<std::mutex> g(tableMutex());
  tThreadHandle* t = threadOf(handle);
  if (t == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  handles().erase(t);
  delete t;
  gOpenHandles.fetch_sub(1);
  return TRUE;
}

HANDLE GetCurrentThread() { return kCurrentThread; }

int32_t GetThreadPriority(HANDLE thread) {
  if (thread == kCurrentThread) return THREAD_PRIORITY_NORMAL;
  std::lock_guard<std::mutex> g(tableMutex());
  tThreadHandle* t = threadOf(thread);
  if (t == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return THREAD_PRIORITY_ERROR_RETURN;
  }
  return t->state->priority.load();
}

BOOL SetThreadPriority(HANDLE thread, int32_t priority) {
  gSetPriorityCalls.fetch_add(1);
  if (gPriorityFails.load()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (thread == kCurrentThread) return TRUE;
  std::lock_guard<std::mutex> g(tableMutex());
  tThreadHandle* t = threadOf(thread);
  if (t == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  t->state->priority.store(priority);
  return TRUE;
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
  const auto it = running().find(id);
  if (it != running().end()) applyName(it->second, name);
}

void failNextThreadCreations(uint32_t count) { gFailCreations.store(count); }
void holdNewThreads(bool hold) {
  {
    std::lock_guard<std::mutex> g(gHoldMutex);
    gHoldNewThreads = hold;
  }
  if (!hold) gHoldReleased.notify_all();
}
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
