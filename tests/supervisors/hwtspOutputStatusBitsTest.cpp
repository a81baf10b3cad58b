// The pushed status bits of hardware-timed single-point output, each on its
// own for both primitives of the timing ASIC: bit 2 (a late write) and bit 3
// (a missed update) are each acknowledged with their own word to the output
// timer's interrupt register and reported with their own code.
#include <gtest/gtest.h>

#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/supervisors/common.h"
#include "testsupport/recordingBus.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using namespace nQVTEST000;

TEST(HWTSPOutputStatusBits, EachBitIsAcknowledgedAndReportedAsItsOwn) {
  struct tPrimitive {
    const char* className;
    uint32_t block;
    bool hasChannel;
  };
  const tPrimitive primitives[] = {
      {"nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>",
       nQVSIM000::kAOResource, true},
      {"nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>",
       nQVSIM000::kDOResource, false},
  };
  struct tBit {
    uint32_t bit;
    uint32_t acknowledge;
    int32_t code;
  };
  const tBit bits[] = {{0x4, 0x10000, -200748}, {0x8, 0x20000000, -209801}};
  for (const tPrimitive& p : primitives) {
    for (const tBit& b : bits) {
      SCOPED_TRACE(::testing::Message() << p.className << ", bit " << b.bit);
      tSimDevice device;
      tSupervisorDriver driver{device};
      nQVTARNR100::tOutputHWTSPControllerSettings settings;
      settings.trailing1 = p.block;
      settings.trailing2 = nQVSIM000::kOutputTimerResource;
      settings.trailing3 = nQVSIM000::kControlResource;
      if (p.hasChannel) settings.record.channels.push_back(0);
      settings.record.lateCheckAfterWrites = 0;
      nQVTRAX100::tStatus2 status;
      ASSERT_TRUE(driver.create(p.className, status));
      driver.start(settings, status);
      ASSERT_FALSE(status.isFatal()) << status.getCode();
      nQVPLOV100::iOutputStream* stream = driver.outputStream(status);
      ASSERT_NE(stream, nullptr);
      const uint32_t data[2] = {};
      device.raiseOutputStatus(b.bit);
      device.clearLogs();
      EXPECT_EQ(stream->write(1, nQVTARNR100::kNoTimeout, data, 0, status), 1u);
      EXPECT_EQ(status.getCode(), b.code);
      EXPECT_EQ(device.outputTimer.log(), (tAccessLog{W32(0x28, b.acknowledge)}));
    }
  }
}

}  // namespace
