/*
 * Serves time and sleep from the steady clock, or from a virtual clock when one is installed. The
 * clock pointer is shared by all threads and not owned, so the clock must stay alive while
 * installed.
 */
#include "platform/kevau/timers.h"

#include <chrono>
#include <thread>

namespace nQVKEVA100 {
namespace {

// Indexed by tTimerTimeUnit, so the order must follow the enum.
constexpr uint64_t kNanoseconds[kTimeUnitCount] = {1, 100, 1000, 1000000, 1000000000, 60000000000, 3600000000000};

std::atomic<tVirtualClock*> gClock{nullptr};

}  // namespace

// The table is symmetric: second to millisecond and back both give 1000, so a caller compares the
// units to know whether to multiply or divide.
const uint64_t tTimerUtility::conversionTable[kTimeUnitCount][kTimeUnitCount] = {
    {1, 100, 1000, 1000000, 1000000000, 60000000000, 3600000000000},
    {100, 1, 10, 10000, 10000000, 600000000, 36000000000},
    {1000, 10, 1, 1000, 1000000, 60000000, 3600000000},
    {1000000, 10000, 1000, 1, 1000, 60000, 3600000},
    {1000000000, 10000000, 1000000, 1000, 1, 60, 3600},
    {60000000000, 600000000, 60000000, 60000, 60, 1, 60},
    {3600000000000, 36000000000, 3600000000, 3600000, 3600, 60, 1},
};

void tVirtualClock::advanceBy(uint64_t amount, tTimerTimeUnit unit) noexcept {
  const uint64_t nanoseconds = amount * kNanoseconds[unit];
  const uint64_t tick = kNanoseconds[mUnit] * mResolutionValue;
  // Rounds up: with a 10 ms tick, 25 ms becomes 3 ticks. The resolution value must not be zero, as
  // it is part of the divisor.
  advance((nanoseconds + tick - 1) / tick);
}

void installVirtualClock(tVirtualClock* clock) { gClock.store(clock); }
tVirtualClock* installedVirtualClock() { return gClock.load(); }

// Each getter loads the clock anew, so unit, value and counter belong together only if the
// installed clock does not change between calls.
tTimerTimeUnit tTimerTimebaseEfficient::getResolutionTimeUnit(int32_t* /*status*/) const {
  const tVirtualClock* c = gClock.load();
  return c != nullptr ? c->unit() : kTimeUnitNanosecond;
}

uint64_t tTimerTimebaseEfficient::getResolutionValue(int32_t* /*status*/) const {
  const tVirtualClock* c = gClock.load();
  return c != nullptr ? c->resolutionValue() : 1;
}

uint64_t tTimerTimebaseEfficient::getCounterValue(int32_t* /*status*/) const {
  // Reading also applies the clock's step, so a polling loop can see time pass.
  if (tVirtualClock* c = gClock.load()) return c->read();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

tTimerTimeUnit tTimerTimeWasterSleep::getTimeUnit(int32_t* /*status*/) const { return kTimeUnitMillisecond; }

bool tTimerTimeWasterSleep::canSleep(int32_t* /*status*/) const { return true; }

void tTimerTimeWasterSleep::sleep(uint64_t count, int32_t* status) {
  if (status != nullptr && *status < 0) return;
  if (tVirtualClock* c = gClock.load()) {
    c->advanceBy(count, kTimeUnitMillisecond);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(count));
}

}  // namespace nQVKEVA100
