// Programmed-I/O analog input through the immediate-transfer supervisor on
// the simulated device.
#include <gtest/gtest.h>

#include "module/expertbase/settings/tInputImmediateTransferSettings.h"
#include "module/supervisors/common.h"
#include "platform/kevau/timers.h"
#include "testsupport/allocFaults.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using namespace nQVTEST000;
using nQVTARNR100::tInputImmediateTransferSettings;

constexpr char kSupervisor[] = "nQVTARNR100::tInputUserImmediateTransferSupervisor";
constexpr char kSupervisorPath[] = "source/qvmfxr/kora/input/tInputUserImmediateTransferSupervisor";
constexpr uint32_t kInputTimeoutAction = 0x696E7078;

class ImmediateTransfer : public ::testing::Test {
 protected:
  ImmediateTransfer() {
    settings.record.channelCount = 2;  // channels
    settings.record.valueWidth = 2;    // bytes per value
    settings.reference.timingPrimitiveID = nQVSIM000::kControlResource;
    settings.reference.mappedIOPrimitiveID = nQVSIM000::kAIResource;
  }
  void start() {
    ASSERT_TRUE(driver.create(kSupervisor, status));
    driver.start(settings, status);
    ASSERT_FALSE(status.isFatal()) << status.getCode();
    stream = driver.inputStream(status);
    ASSERT_NE(stream, nullptr);
  }

  tSimDevice device{tSimDeviceConfig{.aiChannels = 2}};
  tSupervisorDriver driver{device};
  tInputImmediateTransferSettings settings;
  nQVTRAX100::tStatus2 status;
  nQVPLOV100::iInputStream* stream = nullptr;
};

TEST_F(ImmediateTransfer, AFiniteAcquisitionEndsAfterItsSamples) {
  settings.record.finite = 1;
  settings.record.totalSamples = 3;
  start();
  uint16_t values[4] = {};
  EXPECT_EQ(stream->read(2, 1000, values, 0, nullptr, status), 2u);
  EXPECT_EQ(values[0], static_cast<uint16_t>(tSimDevice::sampleValue(1, 0)));
  EXPECT_EQ(values[3], static_cast<uint16_t>(tSimDevice::sampleValue(2, 1)));
  EXPECT_EQ(stream->read(2, 1000, values, 0, nullptr, status), 1u);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(stream->read(2, 1000, values, 0, nullptr, status), 0u);
  EXPECT_EQ(status.getCode(), -200278);
  // A restart reads again.
  status.clear();
  driver.event(2, status);
  EXPECT_EQ(stream->read(1, 1000, values, 0, nullptr, status), 1u);
}

TEST_F(ImmediateTransfer, AnEmptyFifoTimesOutAndTellsTheDeviceOnce) {
  start();
  device.setAIConversionsProduceNothing(true);
  nQVKEVA100::tVirtualClock clock;
  clock.setStepPerRead(100'000);  // 0.1 ms per read of the timebase
  nQVKEVA100::tVirtualClockScope scope(clock);
  uint16_t values[4] = {};
  EXPECT_EQ(stream->read(2, 10, values, 0, nullptr, status), 0u);
  EXPECT_EQ(status.getCode(), -200474);
  EXPECT_EQ(device.actionCount(kInputTimeoutAction), 1u);
}

TEST_F(ImmediateTransfer, InputTimerStatusBitsEndTheRead) {
  struct tCase {
    uint32_t bits;
    int32_t code;
  };
  for (const tCase& c :
       {tCase{0x400, -200361}, tCase{0x800, -200019}, tCase{0x8000, -201319}, tCase{0x8400, -200361}}) {
    tSimDevice dev{tSimDeviceConfig{.aiChannels = 2}};
    tSupervisorDriver drv{dev};
    nQVTRAX100::tStatus2 s;
    ASSERT_TRUE(drv.create(kSupervisor, s));
    drv.start(settings, s);
    nQVPLOV100::iInputStream* in = drv.inputStream(s);
    ASSERT_NE(in, nullptr);
    dev.setAIStatusBits(c.bits);
    uint16_t values[4] = {};
    EXPECT_EQ(in->read(2, 1000, values, 0, nullptr, s), 0u);
    EXPECT_EQ(s.getCode(), c.code) << std::hex << c.bits;
  }
}

TEST_F(ImmediateTransfer, AnAbortEndsTheReadWithItsOwnReport) {
  start();
  driver.supervisor()->abort(status);
  uint16_t values[4] = {};
  EXPECT_EQ(stream->read(2, 1000, values, 0, nullptr, status), 0u);
  EXPECT_EQ(status.getCode(), -88709);
  EXPECT_STREQ(status.getFile(), kSupervisorPath);
  EXPECT_EQ(status.getLine(), 120u);
}

TEST_F(ImmediateTransfer, AReadStoppedInsideASampleCountsOnlyCompleteSamplesAndForcesARestart) {
  settings.record.channelCount = 3;  // one value more than a conversion delivers
  start();
  nQVKEVA100::tVirtualClock clock;
  clock.setStepPerRead(100'000);
  nQVKEVA100::tVirtualClockScope scope(clock);
  uint16_t values[6] = {};
  EXPECT_EQ(stream->read(2, 5, values, 0, nullptr, status), 0u);
  EXPECT_EQ(status.getCode(), -200474);
  status.clear();
  EXPECT_EQ(stream->read(1, 5, values, 0, nullptr, status), 0u);
  EXPECT_EQ(status.getCode(), -200278);  // misaligned until restarted
}

TEST_F(ImmediateTransfer, AChannelCountOrValueWidthThatDescribesNoSampleIsRefused) {
  struct tCase {
    uint32_t channels;
    uint32_t width;
  };
  for (const tCase& c : {tCase{0, 2}, tCase{2, 0}, tCase{2, 3}}) {
    tSimDevice dev;
    tSupervisorDriver drv{dev};
    settings.record.channelCount = c.channels;
    settings.record.valueWidth = c.width;
    nQVTRAX100::tStatus2 s;
    ASSERT_TRUE(drv.create(kSupervisor, s));
    drv.start(settings, s);
    nQVPLOV100::iInputStream* in = drv.inputStream(s);
    ASSERT_NE(in, nullptr);
    uint8_t buffer[16] = {};
    EXPECT_EQ(in->read(1, 100, buffer, 0, nullptr, s), 0u);
    EXPECT_EQ(s.getCode(), -50150) << c.channels << " x " << c.width;
  }
}

TEST_F(ImmediateTransfer, HardwareTimedReadsStampFromThePeriodAndTheSamplesAcquired) {
  settings.record.hardwareTimed = 1;
  settings.record.samplePeriod = nQVTARNR100::tInt128{0, 1};  // one time unit per sample
  settings.record.pollMode = 2;                               // yield while the FIFO is empty
  start();
  device.setAIClockRunning(true);
  device.tickOnYield(1);
  nQVKEVA100::tVirtualClock clock(nQVKEVA100::kTimeUnitNanosecond, 1, 7'000'000'000ull);
  nQVKEVA100::tVirtualClockScope scope(clock);
  nQVPLOV100::tRecordingTimingSink sink;
  uint16_t values[6] = {};
  ASSERT_EQ(stream->read(3, nQVTARNR100::kNoTimeout, values, 0, &sink, status), 3u);
  ASSERT_EQ(stream->read(1, nQVTARNR100::kNoTimeout, values, 0, &sink, status), 1u);
  device.tickOnYield(0);
  ASSERT_EQ(sink.times.size(), 2u);
  EXPECT_EQ(sink.times[0], (nQVPLOV100::tFixed128{0, 7}));
  EXPECT_EQ(sink.times[1], (nQVPLOV100::tFixed128{0, 10}));
  EXPECT_EQ(device.ai.log().empty() ? 0u : device.ai.log().front().offset, 0x40u);  // status, no strobe
}

TEST_F(ImmediateTransfer, EventsArmAndReportTheSoftwareAction) {
  {
    // Before initialize there is no action stream to report to.
    tSimDevice other;
    tSupervisorDriver early{other};
    nQVTRAX100::tStatus2 s;
    ASSERT_TRUE(early.create(kSupervisor, s));
    early.supervisor()->handleEvent(3, nullptr, nullptr, s);
    EXPECT_EQ(s.getCode(), -50004);
    EXPECT_STREQ(s.getFile(), kSupervisorPath);
    EXPECT_EQ(s.getLine(), 255u);
  }
  start();
  EXPECT_EQ(driver.runContext.actionStream.armed, 1);
  driver.event(3, status);
  EXPECT_EQ(driver.runContext.actionStream.isDoneActions.size(), 1u);
  driver.event(77, status);
  EXPECT_EQ(status.getCode(), -50256);
}

TEST_F(ImmediateTransfer, SettingsAndStartRefuseWhatTheSupervisorCannotRun) {
  {
    settings.record.reservedMustBeZero = 1;
    ASSERT_TRUE(driver.create(kSupervisor, status));
    driver.start(settings, status);
    EXPECT_EQ(status.getCode(), -50150);
    EXPECT_STREQ(status.getFile(), kSupervisorPath);
    EXPECT_EQ(status.getLine(), 167u);
    EXPECT_EQ(driver.steps.size(), 1u);  // initialize
  }
  settings.record.reservedMustBeZero = 0;
  settings.record.pollMode = 0;
  tSimDevice dev;
  tSupervisorDriver drv{dev};
  nQVTRAX100::tStatus2 s;
  ASSERT_TRUE(drv.create(kSupervisor, s));
  drv.start(settings, s);
  EXPECT_EQ(s.getCode(), -50256);
  EXPECT_EQ(drv.steps.back(), 1u);
}

TEST_F(ImmediateTransfer, ReadsAllocateNothing) {
  start();
  uint16_t values[2] = {};
  tAllocationCounter counter;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(stream->read(1, 1000, values, 0, nullptr, status), 1u);
  EXPECT_EQ(counter.attempts(), 0u);
}

}  // namespace
