/*
 * Implements the re-entrant lock behind iSync and places it in blocks from the platform allocator.
 * syncOpen constructs the lock and syncClose destroys it, both adjusting a process-wide count.
 * Planned failures and forced time-outs are thread-local, so they affect only the thread that set
 * them.
 */
#include "platform/kevau/sync.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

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

// A re-entrant lock with an optional time-out: an owner and a depth under a
// plain mutex, so the thread sanitizer models it exactly.
class tReentrantSync final : public iSync {
 public:
  bool acquire(uint32_t timeoutMs, int32_t* status) override {
    // With an error already in the status nothing is acquired, not even by the owner, so such a
    // call must not be paired with a release.
    if (status != nullptr && *status < 0) return false;
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(mMutex);
    // The owner only deepens its hold: after two acquires mDepth is 2, and two releases are needed
    // before another thread gets in.
    if (mDepth > 0 && mOwner == self) {
      ++mDepth;
      return true;
    }
    const auto isFree = [this] { return mDepth == 0; };
    if (timeoutMs == kWaitForever) {
      mFree.wait(lock, isFree);
    } else if (tTimeOut || !mFree.wait_for(lock, std::chrono::milliseconds(timeoutMs), isFree)) {
      recordError(status, kStatusSyncTimeout);
      return false;
    }
    mOwner = self;
    mDepth = 1;
    return true;
  }
  void release(int32_t* /*status*/) override {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mDepth == 0 || mOwner != std::this_thread::get_id()) return;  // not held by this thread
    // Waking one waiter is enough, since only one can take the lock.
    if (--mDepth == 0) {
      mOwner = std::thread::id();
      mFree.notify_one();
    }
  }
  ~tReentrantSync() = default;

 private:
  std::mutex mMutex;
  std::condition_variable mFree;
  std::thread::id mOwner;
  uint32_t mDepth = 0;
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
  // syncOpen creates no other type, so the cast holds. The concrete destructor is called because
  // the one in iSync is protected and not virtual.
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
