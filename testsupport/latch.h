// A single-use countdown latch over a mutex and a condition variable, used by
// the thread tests in place of std::latch, whose futex wait does not return
// under every Windows run-time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace nQVTEST {

class tLatch {
 public:
  explicit tLatch(std::ptrdiff_t count) : mCount(count) {}
  tLatch(const tLatch&) = delete;
  tLatch& operator=(const tLatch&) = delete;

  void count_down(std::ptrdiff_t n = 1) {
    std::lock_guard<std::mutex> guard(mMutex);
    mCount -= n;
    if (mCount <= 0) mOpened.notify_all();
  }
  bool try_wait() const {
    std::lock_guard<std::mutex> guard(mMutex);
    return mCount <= 0;
  }
  void wait() const {
    std::unique_lock<std::mutex> guard(mMutex);
    mOpened.wait(guard, [this] { return mCount <= 0; });
  }
  void arrive_and_wait(std::ptrdiff_t n = 1) {
    count_down(n);
    wait();
  }

 private:
  mutable std::mutex mMutex;
  mutable std::condition_variable mOpened;
  std::ptrdiff_t mCount;
};

}  // namespace nQVTEST
