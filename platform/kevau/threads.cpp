#include "platform/kevau/threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kevau/sync.h"

namespace nQVKEVA100 {
namespace {

std::atomic<int64_t> gLiveControllers{0};
std::atomic<uint32_t> gFailCount{0};
std::atomic<int32_t> gFailCode{0};

class tThreadController final : public iThreadController {
 public:
  explicit tThreadController(iThread* body)
      : mThread([this, body] {
          body->run();
          std::lock_guard<std::mutex> g(mMutex);
          mEnded = true;
          mEndedSignal.notify_all();
        }) {}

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
    std::lock_guard<std::mutex> g(mJoinMutex);
    if (mThread.joinable()) mThread.join();
    return true;
  }

  bool hasEnded() const override {
    std::lock_guard<std::mutex> g(mMutex);
    return mEnded;
  }

 private:
  mutable std::mutex mMutex;
  std::condition_variable mEndedSignal;
  bool mEnded = false;
  std::mutex mJoinMutex;
  std::thread mThread;  // last: started once the members above exist
};

std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::pair<tYieldHook, void*>>& hooks() {
  static auto* v = new std::vector<std::pair<tYieldHook, void*>>();
  return *v;
}

}  // namespace

iThread::~iThread() = default;
iThreadController::~iThreadController() = default;

iThreadController* tThreadControllerFactory::create(const tThreadControllerParam& param, int32_t* status) {
  if (status != nullptr && *status < 0) return nullptr;
  uint32_t pending = gFailCount.load();
  while (pending > 0 && !gFailCount.compare_exchange_weak(pending, pending - 1)) {
  }
  if (pending > 0 || param.thread == nullptr) {
    if (status != nullptr) *status = pending > 0 ? gFailCode.load() : kStatusThreadCreateFailed;
    return nullptr;
  }
  gLiveControllers.fetch_add(1);
  return new tThreadController(param.thread);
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
  v.erase(std::remove(v.begin(), v.end(), std::make_pair(hook, context)), v.end());
}

void failNextThreadControllerCreations(int32_t code, uint32_t count) {
  gFailCode.store(code);
  gFailCount.store(count);
}

int64_t liveThreadControllers() { return gLiveControllers.load(); }

}  // namespace nQVKEVA100
