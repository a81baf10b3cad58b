// The supervisors' deadlines on a virtual clock: the time-out in the
// timebase's unit, the refusal of a running timer and the time left.
#include <gmock/gmock.h>

#include <cstdint>

#include "module/supervisors/common.h"
#include "module/supervisors/sourcePaths.h"
#include "testsupport/testPrelude.h"

namespace {

using namespace nQVTARNR100;
using namespace nQVKEVA100;

// One resolution step beyond the milliseconds, and a second one when the
// unit is coarser than a millisecond and the time-out falls on a step; a
// sum that overflows keeps the converted value.
TEST(Deadlines, TheTimeOutLiesOneOrTwoStepsBeyondTheMilliseconds) {
  struct tCase {
    tTimerTimeUnit unit;
    uint64_t step;
    uint32_t ms;
    uint64_t timeout;
  };
  for (const tCase& c : {tCase{kTimeUnit100Nanoseconds, 5, 3, 30005}, tCase{kTimeUnitMicrosecond, 1000, 2, 3000},
                         tCase{kTimeUnitMillisecond, 1, 7, 8}, tCase{kTimeUnitSecond, 2, 2500, 6},
                         tCase{kTimeUnitSecond, 2, 3500, 5}, tCase{kTimeUnitMillisecond, ~uint64_t{0}, 5, 5}}) {
    SCOPED_TRACE(::testing::Message() << c.unit << " " << c.step << " " << c.ms);
    tVirtualClock clock(c.unit, c.step);
    tVirtualClockScope scope(clock);
    tTimerRecord timer;
    tStatus2 status;
    setTimerTimeout(timer, c.ms, &status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(timer.timeout, c.timeout);
    EXPECT_EQ(timer.timeoutUnit, static_cast<int32_t>(c.unit));
    EXPECT_EQ(timer.timeoutSet, 1u);
  }
}

TEST(Deadlines, ARunningTimerOrAnErrorKeepsTheTimeOut) {
  tVirtualClock clock(kTimeUnitMillisecond, 1);
  tVirtualClockScope scope(clock);
  tTimerRecord timer;
  timer.running = 1;
  tStatus2 status;
  setTimerTimeout(timer, 10, &status);
  EXPECT_THAT(status, AllOf(HasCode(-50006), AtFile(kInputControllerPath)));
  setTimerTimeout(timer, 10, nullptr);
  EXPECT_EQ(timer.timeout, 0u);
  EXPECT_EQ(timer.timeoutSet, 0u);

  timer.running = 0;
  tStatus2 failed;
  nQVKOALA_1_0::setStatus(failed, -50150, "x", 1);
  setTimerTimeout(timer, 10, &failed);
  EXPECT_THAT(failed, HasCode(-50150));
  EXPECT_EQ(timer.timeout, 0u);
  EXPECT_EQ(timer.timeoutSet, 0u);
}

// A deadline starts afresh whatever the timer did before, and counts down
// to 0.
TEST(Deadlines, ADeadlineRestartsTheTimerAndCountsDown) {
  tVirtualClock clock(kTimeUnitMillisecond, 1, 100);
  tVirtualClockScope scope(clock);
  tTimerRecord timer;
  timer.running = 1;
  timer.accumulated = 40;
  startDeadline(timer, 10);
  EXPECT_EQ(timer.timeout, 11u);
  EXPECT_EQ(remainingTime(timer), 11u);
  clock.advance(4);
  EXPECT_EQ(remainingTime(timer), 7u);
  EXPECT_FALSE(expired(&timer));
  clock.advance(7);
  EXPECT_EQ(remainingTime(timer), 0u);
  EXPECT_TRUE(expired(&timer));
  EXPECT_FALSE(expired(nullptr));
}

}  // namespace
