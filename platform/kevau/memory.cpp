/*
 * Wraps malloc and free with a process-wide count of live blocks and a fault plan kept per thread.
 * An injected failure reports the same status as a real one but is left out of the system
 * refusals.
 */
#include "platform/kevau/memory.h"

#include <atomic>
#include <cstdlib>

namespace nQVKEVA100 {
namespace {

std::atomic<int64_t> gLive{0};
std::atomic<uint64_t> gSystemRefusals{0};

struct tThreadAllocState {
  uint64_t attempts = 0;
  bool planned = false;
  tAllocFaultPlan plan;
  uint64_t counted = 0;  // allocations counted against the plan
};
thread_local tThreadAllocState tState;

// Requests below minSize are not counted: with failNth 2 and minSize 64, sizes 32, 64, 128, 128
// fail only at the first 128, since counted then moves past 2.
bool shouldFail(size_t size) {
  if (!tState.planned || size < tState.plan.minSize) return false;
  if (tState.plan.failAll) return true;
  if (tState.plan.failNth == 0) return false;
  ++tState.counted;
  return tState.counted == tState.plan.failNth;
}

}  // namespace

void* _memNewUsingCRT(size_t size, uint32_t /*flags*/, int32_t* status) {
  ++tState.attempts;
  const bool injected = shouldFail(size);
  // malloc(0) may return null, which would pass for a failure, so one byte is requested instead.
  void* p = injected ? nullptr : std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    if (!injected) noteSystemMemoryRefusal();
    if (status != nullptr && *status >= 0) *status = kStatusMemoryFull;
    return nullptr;
  }
  gLive.fetch_add(1, std::memory_order_relaxed);
  return p;
}

void _memDelete(void* p) {
  if (p == nullptr) return;
  gLive.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}

void setAllocFaultPlan(const tAllocFaultPlan& plan) {
  tState.planned = true;
  tState.plan = plan;
  tState.counted = 0;
}

void clearAllocFaultPlan() {
  tState.planned = false;
  tState.plan = {};
  tState.counted = 0;
}

void noteSystemMemoryRefusal() { gSystemRefusals.fetch_add(1, std::memory_order_relaxed); }
uint64_t systemMemoryRefusals() { return gSystemRefusals.load(std::memory_order_relaxed); }

uint64_t allocationAttemptsThisThread() { return tState.attempts; }
int64_t liveAllocations() { return gLive.load(std::memory_order_relaxed); }

}  // namespace nQVKEVA100
