// The thread front's backend on Linux: detached system threads, an ending
// flag the waits watch, a stored priority and names through
// pthread_setname_np.
#ifndef _WIN32

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "platform/kevau/memory.h"
#include "platform/win32/threadsBackend.h"

namespace nQVWIN000Backend {

// What the thread and its handle share; the thread keeps it alive until it
// has ended, the handle until it is released (a count of two owners).
struct tThreadRef {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::atomic<int32_t> priority{0};
  std::atomic<int32_t> owners{2};
};

namespace {

std::mutex& runningMutex() {
  static std::mutex m;
  return m;
}
// The threads started here, by identifier, while they run.
std::map<uint32_t, pthread_t>& running() {
  static auto* m = new std::map<uint32_t, pthread_t>();
  return *m;
}
std::atomic<uint32_t> gNextId{0x1000};

std::mutex gHoldMutex;
std::condition_variable gHoldReleased;
bool gHeld = false;

// The system's thread names hold 15 characters.
void applyName(pthread_t thread, const std::string& name) {
  char shortName[16] = {};
  name.copy(shortName, sizeof shortName - 1);
  pthread_setname_np(thread, shortName);
}

void dropOwner(tThreadRef* thread) {
  if (thread->owners.fetch_sub(1) == 1) delete thread;
}

// What the new thread runs.
struct tStart {
  void (*body)(void*, uint32_t);
  void* context;
  uint32_t id;
  tThreadRef* thread;
};

void* runStarted(void* argument) {
  const tStart start = *static_cast<tStart*>(argument);
  delete static_cast<tStart*>(argument);
  {
    std::lock_guard<std::mutex> g(runningMutex());
    running()[start.id] = pthread_self();
  }
  start.body(start.context, start.id);
  {
    std::lock_guard<std::mutex> g(runningMutex());
    running().erase(start.id);
  }
  {
    std::lock_guard<std::mutex> g(start.thread->mutex);
    start.thread->done = true;
    start.thread->ended.notify_all();
  }
  dropOwner(start.thread);
  return nullptr;
}

}  // namespace

tThreadRef* threadStart(void (*body)(void*, uint32_t), void* context, int32_t priority, uint32_t* threadId,
                        uint32_t* error) {
  // The system's own way: a refused thread (no room for its stack) or a
  // failed allocation is an answer, ERROR_NOT_ENOUGH_MEMORY.
  constexpr uint32_t kNotEnoughMemory = 8;
  auto* thread = new (std::nothrow) tThreadRef();
  auto* start = new (std::nothrow) tStart{body, context, gNextId.fetch_add(1), thread};
  if (thread == nullptr || start == nullptr) {
    nQVKEVA100::noteSystemMemoryRefusal();
    delete thread;
    delete start;
    *error = kNotEnoughMemory;
    return nullptr;
  }
  thread->priority.store(priority);
  *threadId = start->id;
  pthread_t system{};
  const int refused = pthread_create(&system, nullptr, &runStarted, start);
  if (refused != 0) {
    nQVKEVA100::noteSystemMemoryRefusal();
    delete start;
    delete thread;
    *error = kNotEnoughMemory;
    return nullptr;
  }
  pthread_detach(system);
  return thread;
}

void threadRelease(tThreadRef* thread) { dropOwner(thread); }

tWaitResult threadWait(tThreadRef* thread, uint32_t milliseconds) {
  tThreadRef& state = *thread;
  std::unique_lock<std::mutex> lock(state.mutex);
  if (milliseconds == 0xFFFFFFFFu) {
    state.ended.wait(lock, [&] { return state.done; });
    return tWaitResult::ended;
  }
  const bool done = state.ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return state.done; });
  return done ? tWaitResult::ended : tWaitResult::timedOut;
}

int32_t threadPriority(tThreadRef* thread) { return thread->priority.load(); }

bool threadSetPriority(tThreadRef* thread, int32_t priority) {
  thread->priority.store(priority);
  return true;
}

// The calling thread is taken to run at the normal priority; a change is
// accepted and not applied.
int32_t currentThreadPriority() { return 0; }
bool setCurrentThreadPriority(int32_t /*priority*/) { return true; }

void threadSetName(uint32_t threadId, const std::string& name) {
  std::lock_guard<std::mutex> g(runningMutex());
  const auto it = running().find(threadId);
  if (it != running().end()) applyName(it->second, name);
}

void threadHold(bool hold) {
  {
    std::lock_guard<std::mutex> g(gHoldMutex);
    gHeld = hold;
  }
  if (!hold) gHoldReleased.notify_all();
}

void threadWaitWhileHeld() {
  std::unique_lock<std::mutex> hold(gHoldMutex);
  gHoldReleased.wait(hold, [] { return !gHeld; });
}

}  // namespace nQVWIN000Backend

#endif
