// The thread front's backend on Linux: detached std::threads, an ending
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
#include <thread>

#include "platform/win32/threadsBackend.h"

namespace nQVWIN000Backend {

// What the thread and its handle share; the thread keeps it alive until it
// has ended, the handle until it is released.
struct tThreadRef {
  struct tState {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::atomic<int32_t> priority{0};
  };
  std::shared_ptr<tState> state;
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

}  // namespace

tThreadRef* threadStart(void (*body)(void*, uint32_t), void* context, int32_t priority, uint32_t* threadId,
                        uint32_t* /*error*/) {
  auto state = std::make_shared<tThreadRef::tState>();
  state->priority.store(priority);
  const uint32_t id = gNextId.fetch_add(1);
  *threadId = id;
  std::thread([state, body, context, id] {
    {
      std::lock_guard<std::mutex> g(runningMutex());
      running()[id] = pthread_self();
    }
    body(context, id);
    {
      std::lock_guard<std::mutex> g(runningMutex());
      running().erase(id);
    }
    std::lock_guard<std::mutex> g(state->mutex);
    state->done = true;
    state->ended.notify_all();
  }).detach();
  return new tThreadRef{std::move(state)};
}

void threadRelease(tThreadRef* thread) { delete thread; }

tWaitResult threadWait(tThreadRef* thread, uint32_t milliseconds) {
  tThreadRef::tState& state = *thread->state;
  std::unique_lock<std::mutex> lock(state.mutex);
  if (milliseconds == 0xFFFFFFFFu) {
    state.ended.wait(lock, [&] { return state.done; });
    return tWaitResult::ended;
  }
  const bool done = state.ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return state.done; });
  return done ? tWaitResult::ended : tWaitResult::timedOut;
}

int32_t threadPriority(tThreadRef* thread) { return thread->state->priority.load(); }

bool threadSetPriority(tThreadRef* thread, int32_t priority) {
  thread->state->priority.store(priority);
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
