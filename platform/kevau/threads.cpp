/*
 * Runs an iThread body on a pthread and lets a controller wait for it and join it. create starts
 * the thread, which sets mEnded when the body returns; destroy waits for that without limit before
 * freeing the controller. The body is borrowed, so it must stay alive until the run has ended. A
 * separate mutex guards the list of yield hooks.
 */
#include "platform/kevau/threads.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kevau/memory.h"
#include "platform/kevau/sync.h"

namespace nQVKEVA100 {
namespace {

std::atomic<int64_t> gLiveControllers{0};
std::atomic<uint32_t> gFailCount{0};
std::atomic<int32_t> gFailCode{0};

class tThreadController final : public iThreadController {
 public:
  explicit tThreadController(iThread* body) : mBody(body) {}

  // Starts the thread; the system's error (0 when it runs).  Kept apart
  // from the constructor so a refused start is reported, not thrown.
  int start() {
    const int error = pthread_create(&mThread, nullptr, &tThreadController::_run, this);
    // The new thread may already be running here; _run uses neither mThread nor mJoinable.
    mJoinable = error == 0;
    return error;
  }

  // A controller whose thread never started has nothing to wait for.
  void markEnded() {
    // Without this the destructor would wait forever, as no thread exists to set mEnded.
    std::lock_guard<std::mutex> g(mMutex);
    mEnded = true;
  }

  ~tThreadController() override { wait(kWaitForever, nullptr); }

  bool wait(uint32_t timeoutMs, int32_t* status) override {
    {
      std::unique_lock<std::mutex> lock(mMutex);
      if (timeoutMs == kWaitForever) {
        mEndedSignal.wait(lock, [this] { return mEnded; });
      } else if (!mEndedSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return mEnded; })) {
        if (status != nullptr && *status >= 0) *status = kStatusThreadWaitTimedOut;
        return false;
      }
    }
    // mEnded is set while _run still holds mMutex, so only the join shows that the thread has left
    // this object. A pthread may be joined once; mJoinMutex and the flag let repeated or
    // concurrent waits share that join.
    std::lock_guard<std::mutex> g(mJoinMutex);
    if (mJoinable) {
      pthread_join(mThread, nullptr);
      mJoinable = false;
    }
    return true;
  }

  bool hasEnded() const override {
    std::lock_guard<std::mutex> g(mMutex);
    return mEnded;
  }

 private:
  static void* _run(void* self) {
    auto* controller = static_cast<tThreadController*>(self);
    controller->mBody->run();
    // Changing the flag under the mutex keeps a waiter from missing the signal between its test
    // and its sleep.
    std::lock_guard<std::mutex> g(controller->mMutex);
    controller->mEnded = true;
    controller->mEndedSignal.notify_all();
    return nullptr;
  }

  iThread* mBody;
  mutable std::mutex mMutex;
  std::condition_variable mEndedSignal;
  bool mEnded = false;
  std::mutex mJoinMutex;
  pthread_t mThread{};
  bool mJoinable = false;
};

std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::pair<tYieldHook, void*>>& hooks() {
  // The vector is never freed, so hooks stay reachable while static objects are destroyed at exit.
  static auto* v = new std::vector<std::pair<tYieldHook, void*>>();
  return *v;
}

}  // namespace

iThread::~iThread() = default;
iThreadController::~iThreadController() = default;

iThreadController* tThreadControllerFactory::create(const tThreadControllerParam& param, int32_t* status) {
  if (status != nullptr && *status < 0) return nullptr;
  uint32_t pending = gFailCount.load();
  // Claims one planned failure. A lost exchange reloads pending, so with a count of 1 and two
  // concurrent calls just one fails; pending ends above zero only if a failure was claimed.
  while (pending > 0 && !gFailCount.compare_exchange_weak(pending, pending - 1)) {
  }
  if (pending > 0 || param.thread == nullptr) {
    if (status != nullptr) *status = pending > 0 ? gFailCode.load() : kStatusThreadCreateFailed;
    return nullptr;
  }
  auto* controller = new (std::nothrow) tThreadController(param.thread);
  if (controller == nullptr) {
    noteSystemMemoryRefusal();
    if (status != nullptr) *status = kStatusMemoryFull;
    return nullptr;
  }
  // The system refuses a thread when it has no room for its stack (EAGAIN)
  // or is out of memory: an allocation failure to the caller.
  const int error = controller->start();
  if (error != 0) {
    if (error == EAGAIN || error == ENOMEM) noteSystemMemoryRefusal();
    controller->markEnded();
    delete controller;
    if (status != nullptr) *status = error == EAGAIN || error == ENOMEM ? kStatusMemoryFull : kStatusThreadCreateFailed;
    return nullptr;
  }
  // Counted only once the thread runs, so the failure path above deletes the controller without a
  // decrement.
  gLiveControllers.fetch_add(1);
  return controller;
}

void tThreadControllerFactory::destroy(iThreadController* controller, int32_t* /*status*/) {
  if (controller == nullptr) return;
  delete controller;
  gLiveControllers.fetch_sub(1);
}

void tThreadUtility::yield() {
  std::vector<std::pair<tYieldHook, void*>> copy;
  {
    std::lock_guard<std::mutex> g(hookMutex());
    // Hooks run from a copy with the mutex released, so a hook can add or remove hooks without
    // deadlock. A hook removed during a yield may still be called by it, so its context must
    // outlive that yield.
    copy = hooks();
  }
  for (const auto& h : copy) h.first(h.second);
  std::this_thread::yield();
}

void addYieldHook(tYieldHook hook, void* context) {
  std::lock_guard<std::mutex> g(hookMutex());
  hooks().emplace_back(hook, context);
}

void removeYieldHook(tYieldHook hook, void* context) {
  std::lock_guard<std::mutex> g(hookMutex());
  auto& v = hooks();
  // Hook and context must both match; a pair added twice is removed entirely by one call.
  v.erase(std::remove(v.begin(), v.end(), std::make_pair(hook, context)), v.end());
}

void failNextThreadControllerCreations(int32_t code, uint32_t count) {
  // The code is stored before the count, so a creation that sees the new count finds its code in
  // place.
  gFailCode.store(code);
  gFailCount.store(count);
}

int64_t liveThreadControllers() { return gLiveControllers.load(); }

}  // namespace nQVKEVA100
