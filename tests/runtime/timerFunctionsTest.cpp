/*
 * Checks time unit conversion, elapsed-time records, the real timebase and the 128-bit fixed-point
 * multiply and shift, mostly by worked values. The timer test puts a virtual clock in place for
 * its scope, so its times are exact, while the timebase test reads the real clock and can only
 * check order and size. Status codes go in and out through a pointer that may be null: an error
 * already there generally makes the result 0, and new errors or warnings are written back.
 */
#include <gtest/gtest.h>

#include "module/runtime/timing/timerFunctions.h"

namespace {

using namespace nQVTARNR100;
using namespace nQVKEVA100;

TEST(TimeUnits, ConversionFollowsTheTable) {
  int32_t status = 0;
  EXPECT_EQ(convertTimeUnits(1500, kTimeUnitMicrosecond, kTimeUnitMillisecond, &status), 1u);  // truncates
  EXPECT_EQ(convertTimeUnits(1, kTimeUnitMillisecond, kTimeUnitMicrosecond, &status), 1000u);
  // 2 hours are 7200 s, and at 10,000,000 units of 100 ns a second that makes 72,000,000,000, more
  // than 32 bits hold.
  EXPECT_EQ(convertTimeUnits(2, kTimeUnitHour, kTimeUnit100Nanoseconds, &status), 72000000000u);
  EXPECT_EQ(convertTimeUnits(5, kTimeUnitSecond, kTimeUnitSecond, &status), 5u);
  // An overflowing product is cut to 64 bits and not reported.
  EXPECT_EQ(convertTimeUnits(~uint64_t{0}, kTimeUnitSecond, kTimeUnitNanosecond, nullptr),
            ~uint64_t{0} * 1000000000u);  // wraps
  EXPECT_EQ(status, 0);

  // An error on entry gives 0, but equal units return the value before the status is looked at.
  int32_t failed = -1;
  EXPECT_EQ(convertTimeUnits(7, kTimeUnitSecond, kTimeUnitSecond, &failed), 7u);  // equal units: no look
  EXPECT_EQ(convertTimeUnits(7, kTimeUnitSecond, kTimeUnitMillisecond, &failed), 0u);

  int32_t bad = 0;
  // A unit outside the table gives 0 and sets the status.
  EXPECT_EQ(convertTimeUnits(7, static_cast<tTimerTimeUnit>(9), kTimeUnitSecond, &bad), 0u);
  EXPECT_EQ(bad, -50003);
}

TEST(Timers, ElapsedTimeOnAVirtualClock) {
  tVirtualClock clock(kTimeUnit100Nanoseconds, 5, 1000);  // ticks of 500 ns
  tVirtualClockScope scope(clock);
  tTimerRecord timer;
  int32_t status = 0;
  EXPECT_EQ(getElapsedTime(timer, kTimeUnitMicrosecond, &status), 0u);  // never started
  startTimer(timer, &status);
  // 1000 ticks of 5 units each give 5000: the record holds the clock's units, not its ticks.
  EXPECT_EQ(timer.start, 5000u);  // in 100 ns
  clock.advance(4);               // 2 us
  EXPECT_EQ(getElapsedTime(timer, kTimeUnitMicrosecond, &status), 2u);
  EXPECT_EQ(getElapsedTime(timer, kTimeUnitNanosecond, &status), 2000u);
  // accumulated is in 100 ns units too: 30 from before plus 4 ticks of 5 units make 50.
  timer.accumulated = 30;
  EXPECT_EQ(getElapsedTime(timer, kTimeUnit100Nanoseconds, &status), 50u);
  EXPECT_EQ(status, 0);

  startTimer(timer, &status);  // running already: the first start stays
  EXPECT_EQ(status, -50006);
  EXPECT_EQ(timer.start, 5000u);
  int32_t* none = nullptr;
  startTimer(timer, none);

  // A plain unsigned difference would wrap to a huge time here. The result stays at the
  // accumulated 30, and the positive code 50202 marks a warning, not an error.
  clock.set(10);  // behind the start: nothing added, a warning
  int32_t behind = 0;
  EXPECT_EQ(getElapsedTime(timer, kTimeUnit100Nanoseconds, &behind), 30u);
  EXPECT_EQ(behind, 50202);
  EXPECT_EQ(getElapsedTime(timer, kTimeUnit100Nanoseconds, nullptr), 30u);
  // With an error on entry even the accumulated 30 is held back.
  int32_t error = -1;
  EXPECT_EQ(getElapsedTime(timer, kTimeUnit100Nanoseconds, &error), 0u);
}

TEST(Timers, TheRealTimebaseMovesForward) {
  const tTimerTimebaseEfficient timebase;
  const uint64_t a = readTimebaseTime(timebase, kTimeUnitNanosecond, nullptr);
  const uint64_t b = readTimebaseTime(timebase, kTimeUnitNanosecond, nullptr);
  // Equal readings are allowed, since both reads may fall within one tick.
  EXPECT_LE(a, b);
  EXPECT_EQ(readTimebaseTime(timebase, kTimeUnitHour, nullptr) / 1000000, 0u);
}

// Builds a 64.64 fixed-point value, low word first. The fraction always adds upward, also for
// negative numbers, so -1.5 is written as -2 plus a half.
tInt128 fixed(int64_t whole, uint64_t fraction = 0) { return {fraction, static_cast<uint64_t>(whole)}; }

// Products are rounded to the nearest 2^-64, with halves going away from zero. 2^-64 x 0.5 becomes
// 2^-64, and the same with a negative sign becomes -2^-64, which is written as -1 with all
// fraction bits set.
TEST(Int128, FixedPointProducts) {
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  const struct {
    tInt128 a, b, product;
  } cases[] = {
      {fixed(1, kHalf), fixed(2), fixed(3)},                                // 1.5 x 2.0
      {fixed(-2, kHalf), fixed(2), fixed(-3)},                              // -1.5 x 2.0
      {fixed(-2, kHalf), fixed(-2), fixed(3)},                              // -1.5 x -2.0
      {fixed(0, 1), fixed(0, kHalf), fixed(0, 1)},                          // half a unit goes up
      {fixed(-1, ~uint64_t{0}), fixed(0, kHalf), fixed(-1, ~uint64_t{0})},  // and away from zero
      {fixed(0, 1), fixed(0, kHalf - 1), fixed(0, 0)},                      // below half: down
      {fixed(INT64_MIN), fixed(0, kHalf), fixed(INT64_MIN / 2)},            // -2^127 has a magnitude
      {fixed(INT64_MIN), fixed(-1, kHalf), fixed(-(INT64_MIN / 2))},        // x -0.5
      {fixed(3), fixed(0), fixed(0)},
      {fixed(123456789, 0x8000000000000000), fixed(1000), fixed(123456789500)},
  };
  for (const auto& c : cases) {
    // multiplyInt128 writes the product over its first argument, so a copy keeps the case's own
    // value for the message.
    tInt128 a = c.a;
    multiplyInt128(a, c.b);
    EXPECT_EQ(a, c.product) << std::hex << c.a.high << ":" << c.a.low << " x " << c.b.high << ":" << c.b.low << " gave "
                            << a.high << ":" << a.low;
  }
}

// A positive count shifts right and a negative one left. Counts of 128 or more leave 0, or copies
// of the sign for an arithmetic right shift. Bits cross between the words: a right shift by 68
// moves the high word into the low one and then 4 bits further.
TEST(Int128, Shifts) {
  const tInt128 minusOne{~uint64_t{0}, ~uint64_t{0}};
  const struct {
    tInt128 value;
    int32_t count;
    bool arithmetic;
    tInt128 result;
  } cases[] = {
      {minusOne, 4, true, minusOne},
      {minusOne, 4, false, {~uint64_t{0}, ~uint64_t{0} >> 4}},
      {minusOne, -200, true, {0, 0}},
      {minusOne, 200, true, minusOne},
      {minusOne, 128, false, {0, 0}},
      {{5, 0}, 0, true, {5, 0}},
      {{5, 0}, -64, false, {0, 5}},  // an integer to fixed point
      {{0x8000000000000001, 0}, -1, false, {2, 1}},
      {{0, 1}, 1, true, {0x8000000000000000, 0}},
      {{0, 0x8000000000000000}, 64, true, {0x8000000000000000, ~uint64_t{0}}},
      {{0, 0x8000000000000000}, 127, true, minusOne},
      {{0, 0x8000000000000000}, 127, false, {1, 0}},
      {{1, 0}, -127, false, {0, 0x8000000000000000}},
      {{0x0123456789ABCDEF, 0xFEDCBA9876543210}, 68, false, {0x0FEDCBA987654321, 0}},
  };
  for (const auto& c : cases) {
    tInt128 v = c.value;
    shiftInt128(v, c.count, c.arithmetic);
    EXPECT_EQ(v, c.result) << c.count << (c.arithmetic ? " arithmetic" : "");
  }
}

}  // namespace
