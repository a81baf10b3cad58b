// The single-point output controller's missed-clock check: a counter that
// moved more than once since the last wait is a missed sample clock, a
// warning or an error by 0x22EE, and only past the check-free writes.
#include <gtest/gtest.h>

#include <cstdint>

#include "module/supervisors/hwtsp/tGrumbelOutputHWTSPController.h"
#include "testsupport/statusMatchers.h"

namespace {

TEST(HWTSPOutputController, AMissedClockIsAWarningOrAnErrorByLateAsWarningAndOnlyPastTheCheckFreeWrites) {
  const struct {
    const char* name;
    uint32_t lateAsWarning;
    uint8_t lastCount;  // the counter at the previous wait; it reads 7 now
    uint32_t writesDone;
    int32_t code;
  } cases[] = {
      {"missed, as a warning", 1, 5, 11, 209802},
      {"missed, as an error", 0, 5, 11, -209802},
      {"not missed", 0, 7, 11, 0},
      {"missed inside the check-free writes", 0, 5, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t counter = 0x107;  // only the low byte counts
    const uint32_t pushed = 0x5A;
    nQVKORA100::tGrumbelOutputHWTSPController controller;
    controller.updateCounter = &counter;
    controller.pushedStatus = &pushed;
    controller.lateAsWarning = c.lateAsWarning;
    controller.lateCheckAfterWrites = 10;
    controller.writesDone = c.writesDone;
    controller.lastUpdateCount = c.lastCount;
    // An abort ends the wait at once, on the counter as it reads.
    controller.abortRequested = 1;
    nQVTRAX100::tStatus2 status;
    EXPECT_EQ(controller.waitForNextUpdate(status), pushed);
    EXPECT_EQ(status.getCode(), c.code);
    EXPECT_EQ(controller.lastUpdateCount, 7u);
  }
}

}  // namespace
