/*
 * Tests the Windows-style thread calls, the thread controllers, the yield hooks, the timers and
 * the code-page conversions. Threads are held at a latch, so a time-out or a priority can be
 * checked while the thread is certainly still running, and opened when it should finish. Timer
 * tests install a virtual clock for a scope, which makes readings and sleeps exact and free of
 * real waiting. Injected failures and the initial priority are settings outside the objects under
 * test, so tests use them up or put them back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/joltu/streams.h"
#include "platform/kevau/sync.h"
#include "platform/kevau/threads.h"
#include "platform/kevau/timers.h"
#include "platform/win32/codePages.h"
#include "platform/win32/lastError.h"
#include "platform/win32/threads.h"
#include "testsupport/latch.h"

namespace {

using namespace nQVWIN000;

// Must outlive the thread that receives it; the tests therefore wait for the thread before the
// gate goes out of scope.
struct tGate {
  nQVTEST::tLatch open{1};
  std::atomic<bool> ran{false};
};

uint32_t gatedStart(void* argument) {
  auto* g = static_cast<tGate*>(argument);
  g->open.wait();
  g->ran.store(true);
  return 0;
}

TEST(WindowsThreads, WaitWithAndWithoutATimeOut) {
  tGate gate;
  uint32_t id = 0;
  const uintptr_t handle = nQVWIN000::_beginthreadex(nullptr, 0, &gatedStart, &gate, 0, &id);
  ASSERT_NE(handle, 0u);
  EXPECT_NE(id, 0u);
  const auto h = reinterpret_cast<HANDLE>(handle);
  // The thread is still held by the latch, so this wait can only time out.
  EXPECT_EQ(WaitForSingleObject(h, 10), WAIT_TIMEOUT);
  EXPECT_EQ(GetThreadPriority(h), THREAD_PRIORITY_NORMAL);
  EXPECT_EQ(SetThreadPriority(h, 2), TRUE);
  EXPECT_EQ(GetThreadPriority(h), 2);
  // Only the priorities the system takes for a normal process's thread.
  for (const int32_t refused : {5, 3, -3, 16}) {
    EXPECT_EQ(SetThreadPriority(h, refused), FALSE) << refused;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << refused;
  }
  // The refused values have left the earlier priority in place.
  EXPECT_EQ(GetThreadPriority(h), 2);
  gate.open.count_down();
  EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(gate.ran.load());
  // An ended thread stays signaled, so a second wait returns at once even with a time-out of 0.
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
  EXPECT_EQ(CloseHandle(h), TRUE);
  // The first close ends the handle's validity, so a second close and a wait on it both fail.
  EXPECT_EQ(CloseHandle(h), FALSE);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
  EXPECT_EQ(openThreadHandles(), 0);
  // As on the system, a closed handle's value is handed out again.
  const uintptr_t next = nQVWIN000::_beginthreadex(nullptr, 0, &gatedStart, &gate, 0, nullptr);
  // The reuse can be expected because the earlier handle was closed and none is open. The latch is
  // already open, so this thread runs straight through.
  EXPECT_EQ(next, handle);
  EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(next), INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(CloseHandle(reinterpret_cast<HANDLE>(next)), TRUE);
}

TEST(WindowsThreads, InjectedFailuresAndTheThreadName) {
  // Just one creation fails; the next call with the same arguments succeeds.
  failNextThreadCreations(1);
  tGate gate;
  // Opened in advance, so the thread here can end without further help.
  gate.open.count_down();
  EXPECT_EQ(nQVWIN000::_beginthreadex(nullptr, 0, &gatedStart, &gate, 0, nullptr), 0u);
  uint32_t id = 0;
  setInitialThreadPriority(1);
  const auto h = reinterpret_cast<HANDLE>(nQVWIN000::_beginthreadex(nullptr, 0, &gatedStart, &gate, 0, &id));
  // The initial priority applies to threads created from then on, so it is reset once this one
  // exists.
  setInitialThreadPriority(THREAD_PRIORITY_NORMAL);
  EXPECT_EQ(GetThreadPriority(h), 1);
  setThreadPriorityFails(true);
  EXPECT_EQ(SetThreadPriority(h, 0), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  setThreadPriorityFails(false);

  struct {
    uint32_t type;
    const char* name;
    uint32_t threadId;
    uint32_t flags;
  } record{0x1000, "qvtarnru-worker", id, 0};
  CONTEXT context;
  EXPECT_EQ(GetThreadContext(GetCurrentThread(), &context), TRUE);
  // The argument count is in pointer-sized units: in a 64-bit build the record takes 24 bytes with
  // the padding after its first field, which is 3 units.
  RaiseException(kThreadNameException, 0, 3, reinterpret_cast<const uintptr_t*>(&record));
  EXPECT_EQ(SetThreadContext(GetCurrentThread(), &context), TRUE);
  // The name belongs to the thread whose id is in the record, not to the one that raised the
  // exception.
  EXPECT_EQ(threadNameOf(id), "qvtarnru-worker");
  WaitForSingleObject(h, INFINITE);
  CloseHandle(h);
}

// Holds its run until the latch opens and counts the runs, so a test can tell a thread still
// waiting from one that has finished.
class tCountingThread : public nQVKEVA100::iThread {
 public:
  int32_t run() override {
    gate.wait();
    runs.fetch_add(1);
    return 0;
  }
  nQVTEST::tLatch gate{1};
  std::atomic<int> runs{0};
};

TEST(ThreadControllers, WaitAndDestroy) {
  tCountingThread body;
  int32_t status = 0;
  nQVKEVA100::iThreadController* c = nQVKEVA100::tThreadControllerFactory::create({1, &body, 0, 0}, &status);
  ASSERT_NE(c, nullptr);
  // The body is still behind its latch, so the wait returns false and writes the time-out code to
  // the status.
  EXPECT_FALSE(c->wait(5, &status));
  EXPECT_EQ(status, nQVKEVA100::kStatusThreadWaitTimedOut);
  body.gate.count_down();
  // A new status, because the first one now holds the time-out code.
  int32_t local = 0;
  EXPECT_TRUE(c->wait(nQVKEVA100::kWaitForever, &local));
  EXPECT_TRUE(c->hasEnded());
  EXPECT_EQ(body.runs.load(), 1);
  nQVKEVA100::tThreadControllerFactory::destroy(c, &local);

  // Destroying without a wait still waits for the thread.
  tCountingThread second;
  c = nQVKEVA100::tThreadControllerFactory::create({1, &second, 0, 0}, &local);
  second.gate.count_down();
  nQVKEVA100::tThreadControllerFactory::destroy(c, &local);
  // The count can be read safely as 1 right after destroy, since destroy returns only when the
  // thread has ended; the body on the stack relies on that as well.
  EXPECT_EQ(second.runs.load(), 1);
  EXPECT_EQ(nQVKEVA100::liveThreadControllers(), 0);

  // The next creation returns null and passes this code on to the caller's status.
  nQVKEVA100::failNextThreadControllerCreations(-50103, 1);
  EXPECT_EQ(nQVKEVA100::tThreadControllerFactory::create({1, &second, 0, 0}, &local), nullptr);
  EXPECT_EQ(local, -50103);
}

TEST(ThreadUtility, YieldRunsTheHooks) {
  int calls = 0;
  auto hook = [](void* context) { ++*static_cast<int*>(context); };
  nQVKEVA100::addYieldHook(hook, &calls);
  nQVKEVA100::tThreadUtility::yield();
  nQVKEVA100::tThreadUtility::yield();
  // Removal takes the same function and context as the registration; the third yield then leaves
  // the count at 2.
  nQVKEVA100::removeYieldHook(hook, &calls);
  nQVKEVA100::tThreadUtility::yield();
  EXPECT_EQ(calls, 2);
}

TEST(Timers, TheVirtualClockDrivesTimebaseAndSleeper) {
  using namespace nQVKEVA100;
  for (int from = 0; from < kTimeUnitCount; ++from) {
    for (int to = 0; to < kTimeUnitCount; ++to) {
      const uint64_t f = tTimerUtility::conversionTable[from][to];
      // The table holds the factor between two units without a direction, so it is symmetric and
      // the caller must know whether to multiply or divide.
      EXPECT_EQ(f, tTimerUtility::conversionTable[to][from]);
      if (from > 0 && to == from - 1) {
        EXPECT_GT(f, 1u) << from;  // coarser units are larger
      }
    }
  }
  EXPECT_EQ(tTimerUtility::conversionTable[3][0], 1000000u);  // ms in ns
  EXPECT_EQ(tTimerUtility::conversionTable[6][5], 60u);

  // One tick is 10 microseconds and the counter starts at 100.
  tVirtualClock clock(kTimeUnitMicrosecond, 10, 100);
  tTimerTimebaseEfficient timebase;
  {
    tVirtualClockScope scope(clock);
    EXPECT_EQ(timebase.getResolutionTimeUnit(nullptr), kTimeUnitMicrosecond);
    EXPECT_EQ(timebase.getResolutionValue(nullptr), 10u);
    EXPECT_EQ(timebase.getCounterValue(nullptr), 100u);
    // A read returns the counter and then advances it by the step: the two reads give 100 and 105
    // and leave it at 110.
    clock.setStepPerRead(5);
    EXPECT_EQ(timebase.getCounterValue(nullptr), 100u);
    EXPECT_EQ(timebase.getCounterValue(nullptr), 105u);
    clock.setStepPerRead(0);
    tTimerTimeWasterSleep sleeper;
    EXPECT_EQ(sleeper.getTimeUnit(nullptr), kTimeUnitMillisecond);
    EXPECT_TRUE(sleeper.canSleep(nullptr));
    sleeper.sleep(3, nullptr);  // 3 ms = 300 ticks of 10 us, no real sleep
    // 110 + 300 ticks. The sleep moved the virtual clock and did not block.
    EXPECT_EQ(clock.counter(), 410u);
    clock.advanceBy(15, kTimeUnitMicrosecond);  // rounded up to whole ticks
    // 15 microseconds are 1.5 ticks, rounded up to 2.
    EXPECT_EQ(clock.counter(), 412u);
  }
  // The scope has ended, so the same timebase object reads the real clock again, in nanoseconds.
  EXPECT_EQ(timebase.getResolutionTimeUnit(nullptr), kTimeUnitNanosecond);
  EXPECT_GT(timebase.getCounterValue(nullptr), 412u);
}

TEST(Timers, TheAbsoluteTimeIsACalendarTimeFromTheUnixEpoch) {
  using namespace nQVKEVA100;
  // The real clock: the system's calendar time, not the time since boot.
  const auto wall = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const int64_t before = wall();
  const nQVPLOV100::tFixed128 now = tKEVASysInfo::getTime();
  const int64_t after = wall();
  // The high half holds whole seconds. Reading the wall clock before and after brackets the value,
  // so a second that changes in between does no harm.
  EXPECT_GE(static_cast<int64_t>(now.high), before);
  EXPECT_LE(static_cast<int64_t>(now.high), after);
  EXPECT_GT(static_cast<int64_t>(now.high), 1700000000);  // after November 2023

  // A virtual clock keeps the epoch: its counter is the time since it.
  tVirtualClock clock(kTimeUnitMillisecond, 1, 1767225600250);  // 2026-01-01 00:00:00.25 UTC
  tVirtualClockScope scope(clock);
  // 1767225600250 ms split into 1767225600 s and 0.25 s; the low half counts in units of 2^-64 s,
  // so 0.25 is 2^62.
  EXPECT_EQ(tKEVASysInfo::getTime(), (nQVPLOV100::tFixed128{0x4000000000000000u, 1767225600u}));
}

// Under a virtual clock the absolute time is the clock's time exactly,
// whichever unit and resolution it counts in; a time the fixed-point form
// cannot hold reads as its largest value.
TEST(Timers, TheAbsoluteTimeOfAVirtualClockIsExactInEveryUnit) {
  using namespace nQVKEVA100;
  constexpr uint64_t kQuarter = 0x4000000000000000u;  // 0.25 s
  // Seconds are limited to the signed 64-bit maximum, while the fraction may use all its bits.
  constexpr nQVPLOV100::tFixed128 kLargest{UINT64_MAX, static_cast<uint64_t>(INT64_MAX)};
  struct tCase {
    tTimerTimeUnit unit;
    uint64_t resolution;
    uint64_t counter;
    nQVPLOV100::tFixed128 time;
  };
  // Each time is counter times resolution in the given unit, so 6799999921 * 250 ms is
  // 1699999980.25 s. The coarse units cannot express the same moment: 9444444 * 3 minutes is 60 s
  // earlier. The 20000000000 * 10^9 ns row needs more than 64 bits before the division but still
  // fits as seconds, whereas the last two rows do not and saturate.
  const tCase cases[] = {
      {kTimeUnitNanosecond, 1, 1699999980250000000u, {kQuarter, 1699999980}},
      {kTimeUnit100Nanoseconds, 1, 16999999802500000u, {kQuarter, 1699999980}},
      {kTimeUnitMicrosecond, 1, 1699999980250000u, {kQuarter, 1699999980}},
      {kTimeUnitMillisecond, 1, 1699999980250u, {kQuarter, 1699999980}},
      {kTimeUnitMillisecond, 250, 6799999921u, {kQuarter, 1699999980}},
      {kTimeUnitSecond, 1, 1699999980u, {0, 1699999980}},
      {kTimeUnitMinute, 1, 28333333u, {0, 1699999980}},
      {kTimeUnitMinute, 3, 9444444u, {0, 1699999920}},
      {kTimeUnitHour, 1, 472222u, {0, 1699999200}},
      // Counter times resolution beyond 64 bits (the year 2603).
      {kTimeUnitNanosecond, 1000000000, 20000000000u, {0, 20000000000u}},
      {kTimeUnitHour, 1, UINT64_MAX, kLargest},
      {kTimeUnitNanosecond, UINT64_MAX, UINT64_MAX, kLargest},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unit " << c.unit << " x" << c.resolution << " counter " << c.counter);
    tVirtualClock clock(c.unit, c.resolution, c.counter);
    tVirtualClockScope scope(clock);
    const nQVPLOV100::tFixed128 time = tKEVASysInfo::getTime();
    EXPECT_EQ(time.high, c.time.high);
    EXPECT_EQ(time.low, c.time.low);
  }
}

TEST(CodePages, Windows1252) {
  char16_t w[8];
  // A length of -1 includes the terminator, so three characters count as 4 and the buffer can be
  // read as a string.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80\x9F\xFF", -1, w, 8), 4);
  EXPECT_EQ(std::u16string(w), u"\u20AC\u0178\u00FF");
  // With no buffer and size 0 the call only reports the length needed; an explicit length of 3
  // adds no terminator.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, w, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // A code page no system has.
  EXPECT_EQ(MultiByteToWideChar(12345, 0, "abc", 3, w, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  char n[8];
  BOOL usedDefault = FALSE;
  // The euro sign has a place in Windows-1252, at 0x80, but U+4E00 has none. It becomes a question
  // mark, the default when no character is passed, and sets the flag.
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"\u20AC\u4E00", 2, n, 8, nullptr, &usedDefault), 2);
  EXPECT_EQ(std::string(n, 2), "\x80?");
  EXPECT_EQ(usedDefault, TRUE);
  // Best fit is off: letters with a look-alike in Windows-1252 (A for
  // U+0100, a for U+0101) become the default character too.
  usedDefault = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u0100\u0101", 2, n, 8, "#", &usedDefault), 2);
  EXPECT_EQ(std::string(n, 2), "##");
  EXPECT_EQ(usedDefault, TRUE);
  // The failure is spent on the first call, and the identical second one converts its single
  // character.
  failNextCodePageConversions(ERROR_INVALID_PARAMETER, 1);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"a", 1, n, 8, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"a", 1, n, 8, nullptr, nullptr), 1);
}

}  // namespace
