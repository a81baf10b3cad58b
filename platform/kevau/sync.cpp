#include "platform/kevau/sync.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>

#include "platform/kevau/memory.h"

namespace nQVKEVA100 {
namespace {

// Stand-in code for an unsupported parameter block.
constexpr int32_t kStatusSyncBadParam = -50481;

std::atomic<int64_t> gOpen{0};
thread_local int32_t tFailCode = 0;
thread_local uint32_t tFailCount = 0;
thread_local bool tTimeOut = false;

void recordError(int32_t* status, int32_t code) {
  if (status != nullptr && *status >= 0) *status = code;
}

class tReentrantSync final : public iSync {
 public:
  bool acquire(uint32_t timeoutMs, int32_t* status) override {
    if (status != nullptr && *status < 0) return false;
    if (timeoutMs == kWaitForever) {
      mMutex.lock();
      return true;
    }
    if (!tTimeOut && mMutex.try_lock_for(std::chrono::milliseconds(timeoutMs))) return true;
    recordError(status, kStatusSyncTimeout);
    return false;
  }
  void release(int32_t* /*status*/) override { mMutex.unlock(); }
  ~tReentrantSync() = default;

 private:
  std::recursive_timed_mutex mMutex;
};

}  // namespace

iSync* syncOpen(const iSync::tParam& param, int32_t* status) {
  if (status != nullptr && *status < 0) return nullptr;
  if (tFailCount > 0) {
    --tFailCount;
    recordError(status, tFailCode);
    return nullptr;
  }
  if (param.kind != 1) {
    recordError(status, kStatusSyncBadParam);
    return nullptr;
  }
  void* p = _memNewUsingCRT(sizeof(tReentrantSync), 0, status);
  if (p == nullptr) return nullptr;
  gOpen.fetch_add(1, std::memory_order_relaxed);
  return ::new (p) tReentrantSync();
}

void syncClose(iSync* sync, int32_t* /*status*/) {
  if (sync == nullptr) return;
  auto* s = static_cast<tReentrantSync*>(sync);
  s->~tReentrantSync();
  _memDelete(s);
  gOpen.fetch_sub(1, std::memory_order_relaxed);
}

void failNextSyncOpens(int32_t code, uint32_t count) {
  tFailCode = code;
  tFailCount = count;
}
void setSyncAcquireTimesOut(bool on) { tTimeOut = on; }
int64_t openSyncObjects() { return gOpen.load(std::memory_order_relaxed); }

}  // namespace nQVKEVA100
