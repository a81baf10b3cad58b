// Timers of the platform abstraction library: the time units with their
// conversion table, the efficient timebase, the sleeper and, for tests, a
// virtual clock that replaces the real one process-wide.
//
// Time units (frozen here): 0 ns, 1 100 ns, 2 us, 3 ms, 4 s, 5 min, 6 h.
// The real timebase counts nanoseconds of the steady clock (unit 0, value 1).
#pragma once

#include <atomic>

#include "platform/base/qvbase.h"

namespace nQVKEVA100 {

enum tTimerTimeUnit : int32_t {
  kTimeUnitNanosecond = 0,
  kTimeUnit100Nanoseconds = 1,
  kTimeUnitMicrosecond = 2,
  kTimeUnitMillisecond = 3,
  kTimeUnitSecond = 4,
  kTimeUnitMinute = 5,
  kTimeUnitHour = 6,
};
inline constexpr int32_t kTimeUnitCount = 7;

struct QV_PLATFORM_API tTimerUtility {
  // [from][to]: for from >= to the number of to-units in one from-unit, for
  // from < to the number of from-units in one to-unit.  Every factor is a
  // whole number; the diagonal holds 1.
  static const uint64_t conversionTable[kTimeUnitCount][kTimeUnitCount];
};

// A free-running counter: its time is counter value x resolution value, in
// the resolution unit.  It reads the installed virtual clock when there is
// one.  The status is not changed (the reads cannot fail).
class QV_PLATFORM_API tTimerTimebaseEfficient {
 public:
  tTimerTimeUnit getResolutionTimeUnit(int32_t* status) const;
  uint64_t getResolutionValue(int32_t* status) const;
  uint64_t getCounterValue(int32_t* status) const;
};

// Sleeps in whole milliseconds.  Under a virtual clock it advances the clock
// by the time asked instead of sleeping.
class QV_PLATFORM_API tTimerTimeWasterSleep {
 public:
  tTimerTimeUnit getTimeUnit(int32_t* status) const;
  bool canSleep(int32_t* status) const;
  void sleep(uint64_t count, int32_t* status);
};

// A clock that moves only when told: by hand, or by a step on every read of
// the timebase.  Safe to read and advance from several threads.
class QV_PLATFORM_API tVirtualClock {
 public:
  explicit tVirtualClock(tTimerTimeUnit unit = kTimeUnitNanosecond, uint64_t resolutionValue = 1,
                         uint64_t counter = 0) noexcept
      : mUnit(unit), mResolutionValue(resolutionValue), mCounter(counter) {}
  tVirtualClock(const tVirtualClock&) = delete;
  tVirtualClock& operator=(const tVirtualClock&) = delete;

  tTimerTimeUnit unit() const noexcept { return mUnit; }
  uint64_t resolutionValue() const noexcept { return mResolutionValue; }
  uint64_t counter() const noexcept { return mCounter.load(); }
  void set(uint64_t counter) noexcept { mCounter.store(counter); }
  void advance(uint64_t ticks) noexcept { mCounter.fetch_add(ticks); }
  // Advances by a time in the given unit, rounded up to whole ticks.
  void advanceBy(uint64_t amount, tTimerTimeUnit unit) noexcept;
  void setStepPerRead(uint64_t ticks) noexcept { mStepPerRead.store(ticks); }
  // The counter as the timebase reads it (then the step is applied).
  uint64_t read() noexcept { return mCounter.fetch_add(mStepPerRead.load()); }

 private:
  tTimerTimeUnit mUnit;
  uint64_t mResolutionValue;
  std::atomic<uint64_t> mCounter;
  std::atomic<uint64_t> mStepPerRead{0};
};

// Makes the timebase and the sleeper use the clock (null: the real clock).
QV_PLATFORM_API void installVirtualClock(tVirtualClock* clock);
QV_PLATFORM_API tVirtualClock* installedVirtualClock();

// Installs a virtual clock for its lifetime.
class tVirtualClockScope {
 public:
  explicit tVirtualClockScope(tVirtualClock& clock) : mPrevious(installedVirtualClock()) {
    installVirtualClock(&clock);
  }
  ~tVirtualClockScope() { installVirtualClock(mPrevious); }
  tVirtualClockScope(const tVirtualClockScope&) = delete;
  tVirtualClockScope& operator=(const tVirtualClockScope&) = delete;

 private:
  tVirtualClock* mPrevious;
};

}  // namespace nQVKEVA100
