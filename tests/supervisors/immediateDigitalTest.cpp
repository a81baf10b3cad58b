// Static digital reads and writes through the immediate-digital supervisor
// on the simulated device.
#include <gtest/gtest.h>

#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "testsupport/recordingBus.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using namespace nQVTEST000;
using nQVTARNR100::tKORACDIOImmedDigSettings;

constexpr char kSupervisor[] = "nQVTARNR100::tKORACDIOUserImmedDigSupervisor";

class ImmediateDigital : public ::testing::Test {
 protected:
  ImmediateDigital() {
    settings.streamCircuitMappedIOPrimitiveID = nQVSIM000::kDIResource;
    settings.digitalOutputMappedIOPrimitiveID = nQVSIM000::kDOResource;
    settings.directionMode = 1;
    driver.setStopEvents({});
  }
  void start() {
    ASSERT_TRUE(driver.create(kSupervisor, status));
    driver.start(settings, status, {});
    ASSERT_FALSE(status.isFatal()) << status.getCode();
    primitive = driver.digitalPrimitive(status);
    ASSERT_NE(primitive, nullptr);
  }

  tSimDevice device;
  tSupervisorDriver driver{device};
  tKORACDIOImmedDigSettings settings;
  nQVTRAX100::tStatus2 status;
  nQVWIPA100::iImmedDigPrim* primitive = nullptr;
};

TEST_F(ImmediateDigital, AMaskedWriteChangesOnlyItsLinesAndRepeatsNothing) {
  device.setInputLines(0xA0);
  start();
  device.clearLogs();
  EXPECT_TRUE(primitive->write(0x0F, 0xFF, status));
  EXPECT_EQ(device.lines(), 0xAFu);
  EXPECT_TRUE(primitive->write(0x0F, 0xFF, status));
  EXPECT_EQ(device.doBlock.log(), (tAccessLog{W32(0x04, 0xAF)}));
  uint32_t value = 0;
  EXPECT_EQ(primitive->read(0xF0, &value, status), 1u);
  EXPECT_EQ(value, 0xA0u);
  EXPECT_EQ(status.getCode(), 0);
}

TEST_F(ImmediateDigital, Event1StartsTheOutputsAtThePresentLinesOnlyInDirectionMode1) {
  struct tCase {
    uint32_t mode;
    size_t accesses;
  };
  for (const tCase& c : {tCase{1, 2}, tCase{7, 0}}) {
    tSimDevice dev;
    tSupervisorDriver drv{dev};
    drv.setStopEvents({});
    settings.directionMode = c.mode;
    dev.setInputLines(0x3C);
    nQVTRAX100::tStatus2 s;
    ASSERT_TRUE(drv.create(kSupervisor, s));
    drv.start(settings, s, {});
    ASSERT_NE(drv.digitalPrimitive(s), nullptr);
    dev.clearLogs();
    drv.event(1, s);
    EXPECT_EQ(s.getCode(), 0);
    EXPECT_EQ(dev.totalAccesses(), c.accesses) << "mode " << c.mode;
  }
}

TEST_F(ImmediateDigital, AWriteWithoutTheOutputBlockIsRefused) {
  settings.directionMode = 0;
  settings.digitalOutputMappedIOPrimitiveID = 0xFFFFFFFF;
  start();
  EXPECT_FALSE(primitive->write(1, 1, status));
  EXPECT_EQ(status.getCode(), -50150);
}

// The settings' device word, as the immediate settings builder copies it
// from the device, is the supervisor's primitive-disabled word: a device
// whose word is not 0 gets no user-mode primitive, without an error.
TEST(ImmediateDigitalDeviceWord, ANonZeroDeviceWordWithholdsTheUserModePrimitive) {
  for (const uint32_t word : {0u, 1u, 0x5Au, 0xFFFFFFFFu}) {
    tSimDevice device;
    tSupervisorDriver driver{device};
    driver.setStopEvents({});
    tKORACDIOImmedDigSettings settings;
    settings.streamCircuitMappedIOPrimitiveID = nQVSIM000::kDIResource;
    settings.digitalOutputMappedIOPrimitiveID = nQVSIM000::kDOResource;
    settings.directionMode = 1;
    settings.primitiveDisabled = word;
    nQVTRAX100::tStatus2 status;
    ASSERT_TRUE(driver.create(kSupervisor, status));
    driver.start(settings, status, {});
    nQVWIPA100::iImmedDigPrim* primitive = driver.digitalPrimitive(status);
    EXPECT_EQ(primitive != nullptr, word == 0) << word;
    EXPECT_EQ(status.getCode(), 0) << word;
  }
}

TEST_F(ImmediateDigital, EventsAndResourcesOutsideTheSupervisorsUseAreRefused) {
  start();
  driver.event(256, status);
  EXPECT_EQ(status.getCode(), 0);
  driver.event(2, status);
  EXPECT_EQ(status.getCode(), -50256);

  // A missing resource is refused at its own line, and without both
  // resources no primitive is built.
  struct tCase {
    const char* what;
    uint32_t missing;
    uint32_t line;
  };
  for (const tCase& c :
       {tCase{"no DI resource", nQVSIM000::kDIResource, 86}, tCase{"no DO resource", nQVSIM000::kDOResource, 93}}) {
    SCOPED_TRACE(c.what);
    tSimDevice dev;
    tSupervisorDriver drv{dev};
    drv.setStopEvents({});
    drv.provider.missing = {c.missing};
    nQVTRAX100::tStatus2 s;
    ASSERT_TRUE(drv.create(kSupervisor, s));
    drv.start(settings, s, {});
    EXPECT_EQ(s.getCode(), -50150);
    EXPECT_EQ(s.getLine(), c.line);
    nQVTRAX100::tStatus2 later;
    EXPECT_EQ(drv.digitalPrimitive(later), nullptr);
    EXPECT_EQ(later.getCode(), -50004);
    EXPECT_EQ(later.getLine(), 164u);
  }
}

}  // namespace
