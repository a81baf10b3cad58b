// The multimeter's read against its deadline on a virtual clock: each
// request carries the time left, a request made exactly at the deadline
// still goes out with no time left, and the first one past it ends the
// read with the time-out.
#include <vector>

#include "module/dmm/tMX981DMMUserSupervisor.h"
#include "platform/kevau/timers.h"
#include "sim/devices/tSimMeter.h"
#include "testPrelude.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using nQVTARNR100::tLumo_DMMUserSettings;

constexpr uint32_t kMeterID = 7;

TEST(DMMReadingDeadline, ARequestAtTheDeadlineGoesOutWithNoTimeLeftAndTheNextOneTimesOut) {
  nQVKEVA100::tVirtualClock clock;
  nQVKEVA100::tVirtualClockScope scope(clock);
  nQVTEST000::tSimDevice device;
  nQVTEST000::tSupervisorDriver driver(device);
  nQVSIM000::tSimMeter meter;
  driver.provider.primitives[kMeterID] = &meter;
  // Every reading takes 150 ms of the read's 300.
  meter.onControl([&clock] { clock.advanceBy(150, nQVKEVA100::kTimeUnitMillisecond); });
  meter.setReading(';', 0, 1234);
  tLumo_DMMUserSettings settings;
  settings.reading.dmmPrimitiveID = kMeterID;
  tStatus2 status;
  ASSERT_TRUE(driver.create("nQVTARNR100::tMX981DMMUserSupervisor", status));
  driver.start(settings, status);
  ASSERT_THAT(status, IsClean());
  std::vector<double> values(5, 0.0);
  EXPECT_EQ(driver.inputStream(status)->read(5, 300, values.data(), 0, nullptr, status), 3u);
  EXPECT_THAT(status, AllOf(HasCode(-200474), At(kSupervisorPath, 295)));
  EXPECT_THAT(meter.waits(), ElementsAre(300u, 150u, 0u));
  EXPECT_THAT(values, ElementsAre(1.234, 1.234, 1.234, 0.0, 0.0));
}

}  // namespace
