// The time stamps of hardware-timed single-point input after a read that
// ended short: the next stamp moves on by the samples the read returned,
// not by the samples it was asked for.
#include <gtest/gtest.h>

#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/supervisors/common.h"
#include "platform/kevau/timers.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using namespace nQVTEST000;
using nQVPLOV100::tFixed128;

constexpr char kAISupervisor[] =
    "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>";

tFixed128 plus(tFixed128 t, tFixed128 d) {
  const uint64_t low = t.low + d.low;
  return {low, t.high + d.high + (low < t.low ? 1 : 0)};
}

TEST(HWTSPShortRead, TheNextStampMovesOnByTheSamplesReturned) {
  tSimDevice device;
  tSupervisorDriver driver{device};
  nQVTARNR100::tInputHWTSPControllerSettings settings;
  settings.trailing1 = nQVSIM000::kStreamCircuitResource;
  settings.trailing2 = nQVSIM000::kControlResource;
  settings.record.samplePeriod = nQVTARNR100::tInt128{0x8000000000000000ull, 0};  // half a time unit
  settings.record.countWaitMode = 2;                                              // the count wait yields
  nQVTRAX100::tStatus2 status;
  ASSERT_TRUE(driver.create(kAISupervisor, status));
  driver.start(settings, status);
  nQVPLOV100::iInputStream* stream = driver.inputStream(status);
  ASSERT_NE(stream, nullptr);

  nQVKEVA100::tVirtualClock clock(nQVKEVA100::kTimeUnitNanosecond, 1, 5'250'000'000ull);
  clock.setStepPerRead(1'000'000);  // 1 ms per read of the timebase
  nQVKEVA100::tVirtualClockScope scope(clock);
  // A sample clock on each yield of the count wait, as long as clocks are left.
  uint32_t clocksLeft = 1;
  tYieldAction tick([&] {
    if (clocksLeft == 0) return;
    --clocksLeft;
    device.tick(1);
  });
  nQVPLOV100::tRecordingTimingSink sink;
  uint16_t values[3] = {};
  ASSERT_EQ(stream->read(1, nQVTARNR100::kNoTimeout, values, 0, &sink, status), 1u);
  ASSERT_EQ(sink.times.size(), 1u);
  const tFixed128 first = sink.times[0];

  // Three asked for, two clocks come: the read times out after two samples.
  clocksLeft = 2;
  EXPECT_EQ(stream->read(3, 50, values, 0, &sink, status), 2u);
  EXPECT_EQ(status.getCode(), -200474);
  EXPECT_EQ(sink.times.size(), 1u);  // a read that ends in an error stamps nothing

  status.clear();
  clocksLeft = 1;
  ASSERT_EQ(stream->read(1, nQVTARNR100::kNoTimeout, values, 0, &sink, status), 1u);
  ASSERT_EQ(sink.times.size(), 2u);
  // One sample, then two: three periods of half a time unit after the first.
  EXPECT_EQ(sink.times[1], plus(first, tFixed128{0x8000000000000000ull, 1}));
}

}  // namespace
