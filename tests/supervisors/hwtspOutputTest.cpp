// Hardware-timed single-point output on the simulated device: the AO and
// DO primitives of the timing ASIC and the AO-only family's primitive,
// driven through their supervisors.
#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/supervisors/hwtsp/tUserHWTSPSupervisors.h"
#include "platform/kevau/timers.h"
#include "testsupport/allocFaults.h"
#include "testsupport/recordingBus.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using namespace nQVTEST000;
using nQVTARNR100::kNoTimeout;
using nQVTARNR100::tOutputHWTSPControllerSettings;

constexpr char kAOSupervisor[] =
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>";
constexpr char kDOSupervisor[] =
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>";
constexpr char kDunmarSupervisor[] =
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>";

// Output settings on the device's resources with the channels given.
struct outputSettings {
  outputSettings(uint32_t block, std::initializer_list<uint32_t> channels) {
    s.trailing1 = block;
    s.trailing2 = nQVSIM000::kOutputTimerResource;
    s.trailing3 = nQVSIM000::kControlResource;
    for (uint32_t c : channels) s.record.channels.push_back(c);
  }
  operator const tOutputHWTSPControllerSettings&() const { return s; }
  tOutputHWTSPControllerSettings s;
};

class HWTSPOutput : public ::testing::Test {
 protected:
  void start(const char* className, const tOutputHWTSPControllerSettings& settings,
             std::vector<uint32_t> events = {1, 2}) {
    ASSERT_TRUE(driver.create(className, status));
    driver.start(settings, status, std::move(events));
    ASSERT_FALSE(status.isFatal()) << status.getCode();
    stream = driver.outputStream(status);
    ASSERT_NE(stream, nullptr);
  }
  uint32_t writeOne(const int16_t* values, uint32_t timeoutMs = kNoTimeout) {
    return stream->write(1, timeoutMs, values, 0, status);
  }

  tSimDevice device;
  tSupervisorDriver driver{device};
  nQVTRAX100::tStatus2 status;
  nQVPLOV100::iOutputStream* stream = nullptr;
};

TEST_F(HWTSPOutput, EachValueIsOneDirectWriteSignExtended) {
  start(kAOSupervisor, outputSettings(nQVSIM000::kAOResource, {3, 0}));
  device.clearLogs();
  const int16_t values[] = {100, -1};
  ASSERT_EQ(writeOne(values), 1u);
  EXPECT_EQ(device.ao.log(), (tAccessLog{W32(0x0C, 100), W32(0x00, 0xFFFFFFFF)}));
  EXPECT_EQ(device.totalAccesses(), 2u);
  EXPECT_EQ(status.getCode(), 0);
}

TEST_F(HWTSPOutput, LateAndMissedBitsAreAcknowledgedAndReportedOnlyAfterTheFirstWrites) {
  start(kAOSupervisor, outputSettings(nQVSIM000::kAOResource, {0}));
  device.holdOutputStatus(0xC);
  const int16_t value[] = {1};
  for (int i = 0; i < 100; ++i) {
    device.clearLogs();
    ASSERT_EQ(writeOne(value), 1u);
    ASSERT_EQ(status.getCode(), 0) << "write " << i;
    ASSERT_EQ(device.outputTimer.log(), (tAccessLog{W32(0x28, 0x10000), W32(0x28, 0x20000000)})) << "write " << i;
  }
  device.clearLogs();
  EXPECT_EQ(writeOne(value), 1u);
  EXPECT_EQ(status.getCode(), -200748);
  EXPECT_EQ(device.outputTimer.log(), (tAccessLog{W32(0x28, 0x10000)}));
}

TEST_F(HWTSPOutput, ALateBitWithLateAsWarningIsWarning200033) {
  outputSettings settings(nQVSIM000::kAOResource, {0});
  settings.s.record.lateCheckAfterWrites = 0;
  settings.s.record.lateAsWarning = 1;
  start(kAOSupervisor, settings);
  device.raiseOutputStatus(0x4);
  const int16_t value[] = {1};
  ASSERT_EQ(writeOne(value), 1u);  // the first write is still inside the check-free writes
  device.raiseOutputStatus(0x4);
  EXPECT_EQ(writeOne(value), 1u);
  EXPECT_EQ(status.getCode(), 200033);
}

// Settings given to a supervisor whose primitive is already running reach
// the primitive: the late check follows the new record at the next writes.
TEST_F(HWTSPOutput, SettingsGivenWhileRunningReconfigureThePrimitive) {
  start(kAOSupervisor, outputSettings(nQVSIM000::kAOResource, {0}));
  outputSettings changed(nQVSIM000::kAOResource, {0});
  changed.s.record.lateCheckAfterWrites = 0;
  changed.s.record.lateAsWarning = 1;
  driver.supervisor()->setSettings(&changed.s, status);
  ASSERT_EQ(status.getCode(), 0);
  const int16_t value[] = {1};
  device.raiseOutputStatus(0x4);
  ASSERT_EQ(writeOne(value), 1u);  // the first write is still inside the check-free writes
  device.raiseOutputStatus(0x4);
  EXPECT_EQ(writeOne(value), 1u);
  EXPECT_EQ(status.getCode(), 200033);
}

TEST_F(HWTSPOutput, ChannelsTheAOBlockDoesNotHaveAreRefusedAtStart) {
  std::vector<uint32_t> seventeen(17, 0);
  for (const std::vector<uint32_t>& channels : {seventeen, std::vector<uint32_t>{0, 16}}) {
    tSimDevice dev;
    tSupervisorDriver drv{dev};
    outputSettings settings(nQVSIM000::kAOResource, {});
    for (uint32_t c : channels) settings.s.record.channels.push_back(c);
    nQVTRAX100::tStatus2 s;
    ASSERT_TRUE(drv.create(kAOSupervisor, s));
    drv.start(settings, s);
    EXPECT_EQ(s.getCode(), -50150) << channels.size() << " channels";
    EXPECT_EQ(drv.steps.back(), 1u);
  }
}

// A start whose resources cannot be bound makes no primitive: an event sent
// then is refused, and nothing is undone on the primitive that is not there.
TEST_F(HWTSPOutput, AnEventWithoutAPrimitiveIsRefused) {
  ASSERT_TRUE(driver.create(kAOSupervisor, status));
  driver.start(outputSettings(999, {0}), status);
  ASSERT_TRUE(status.isFatal());
  nQVTRAX100::tStatus2 event;
  driver.event(1, event);
  EXPECT_EQ(event.getCode(), -50004);
  EXPECT_STREQ(event.getFile(), "dep_mirror/deps/qvpunt/includes/qvpunt/tAutoController");
  EXPECT_EQ(event.getLine(), 21u);
}

TEST_F(HWTSPOutput, AnAbortDuringAWriteReturnsTheSamplesWrittenSoFar) {
  start(kAOSupervisor, outputSettings(nQVSIM000::kAOResource, {0}));
  int writes = 0;
  device.ao.onWrite(0, [&](uint32_t, uint8_t) {
    if (++writes == 3) {
      nQVTRAX100::tStatus2 s;
      driver.supervisor()->abort(s);
    }
  });
  const int16_t values[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(stream->write(5, kNoTimeout, values, 0, status), 3u);
  EXPECT_EQ(status.getCode(), -88709);
}

// A register write that fails ends the write with its error: the sample's
// later channels are not written, and only the samples before it count.
TEST_F(HWTSPOutput, AFailedRegisterWriteEndsTheWriteAndCountsOnlyTheSamplesBeforeIt) {
  struct tCase {
    const char* className;
    uint32_t block;
    std::vector<uint32_t> channels;  // empty: the digital port
  };
  const tCase cases[] = {
      {kAOSupervisor, nQVSIM000::kAOResource, {2, 0, 1}},
      {kDOSupervisor, nQVSIM000::kDOResource, {}},
  };
  for (const tCase& c : cases) {
    const bool digital = c.channels.empty();
    const size_t perSample = digital ? 1 : c.channels.size();
    for (size_t failing = 0; failing < perSample; ++failing) {
      SCOPED_TRACE(std::string(c.className) + ", failing write " + std::to_string(failing));
      tSimDevice dev;
      tSupervisorDriver drv{dev};
      outputSettings settings(c.block, {});
      for (uint32_t channel : c.channels) settings.s.record.channels.push_back(channel);
      nQVTRAX100::tStatus2 s;
      ASSERT_TRUE(drv.create(c.className, s));
      drv.start(settings, s);
      ASSERT_FALSE(s.isFatal()) << s.getCode();
      nQVPLOV100::iOutputStream* out = drv.outputStream(s);
      ASSERT_NE(out, nullptr);
      nQVSIM000::tRegisterFile& bus = digital ? dev.doBlock : dev.ao;
      std::vector<uint32_t> offsets;
      if (digital) offsets.push_back(0x1C);
      for (uint32_t channel : c.channels) offsets.push_back(4 * channel);
      // The second sample's write of the failing channel fails.
      const size_t failAt = perSample + failing;
      size_t writes = 0;
      for (uint32_t offset : offsets) {
        bus.onWrite(offset, [&](uint32_t, uint8_t) {
          if (++writes == failAt) bus.failNext(-50103);
        });
      }
      dev.clearLogs();
      const uint32_t values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
      std::vector<int16_t> values16(std::begin(values), std::end(values));
      const void* data = digital ? static_cast<const void*>(values) : values16.data();
      EXPECT_EQ(out->write(3, kNoTimeout, data, 0, s), 1u);
      EXPECT_EQ(s.getCode(), -50103);
      tAccessLog expected;
      for (size_t i = 0; i <= failAt; ++i) expected.push_back(W32(offsets[i % perSample], values[i]));
      EXPECT_EQ(bus.log(), expected);
    }
  }
}

TEST_F(HWTSPOutput, TheDigitalPrimitiveWritesThePortThroughTheDirectDataRegister) {
  start(kDOSupervisor, outputSettings(nQVSIM000::kDOResource, {}));
  device.clearLogs();
  const uint32_t values[] = {0x5A, 0xA5};
  ASSERT_EQ(stream->write(2, kNoTimeout, values, 0, status), 2u);
  EXPECT_EQ(device.doBlock.log(), (tAccessLog{W32(0x1C, 0x5A), W32(0x1C, 0xA5)}));
  EXPECT_EQ(device.lines(), 0xA5u);
}

TEST_F(HWTSPOutput, WaitEventsFollowTheTimeOutOfEvent401AndHonourWaitDisabled) {
  outputSettings settings(nQVSIM000::kAOResource, {0});
  settings.s.record.waitMode = 2;  // the wait yields
  start(kAOSupervisor, settings, {1});
  nQVKEVA100::tVirtualClock clock;
  clock.setStepPerRead(1'000'000'000);  // a second per read: any bounded wait expires
  nQVKEVA100::tVirtualClockScope scope(clock);

  // Before event 2 nothing has asked the wait to end: it runs to its time-out.
  uint32_t fiveMs = 5;
  driver.event(401, status, &fiveMs);
  EXPECT_EQ(status.getCode(), -200474);
  status.clear();
  driver.event(2, status);
  device.tickOnYield(1);

  driver.event(401, status, &fiveMs);
  EXPECT_EQ(status.getCode(), -200474);
  status.clear();

  uint32_t none = kNoTimeout;
  driver.event(401, status, &none);
  EXPECT_EQ(status.getCode(), 0);
  driver.event(400, status);
  EXPECT_EQ(status.getCode(), 0);
  device.tickOnYield(0);

  // Without an in block, or with one too short for the time-out, event 401
  // is refused.
  driver.event(401, status);
  EXPECT_EQ(status.getCode(), -50004);
  status.clear();
  nQVOBLA100::tFixedSizeControlParameterBlock shortBlock(2, status);
  driver.supervisor()->handleEvent(401, &shortBlock, nullptr, status);
  EXPECT_EQ(status.getCode(), -50150);
  EXPECT_EQ(status.getLine(), 139u);
}

TEST_F(HWTSPOutput, Event400WithWaitDisabledReturnsAtOnceWithoutTouchingTheDevice) {
  outputSettings settings(nQVSIM000::kAOResource, {0});
  settings.s.trailing4 = 1;
  start(kAOSupervisor, settings);
  device.clearLogs();
  driver.event(400, status);  // no clock runs: a real wait would never end
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(device.totalAccesses(), 0u);
}

TEST_F(HWTSPOutput, AnEventTheTrackerDoesNotSupportIsRefused) {
  start(kAOSupervisor, outputSettings(nQVSIM000::kAOResource, {0}));
  driver.event(77, status);
  EXPECT_EQ(status.getCode(), -50256);
}

TEST_F(HWTSPOutput, AReleaseThatReportsAbortOrReleasedEndsClean) {
  for (int32_t code : {-88709, -88710}) {
    tSimDevice dev;
    tSupervisorDriver drv{dev};
    nQVTRAX100::tStatus2 s;
    ASSERT_TRUE(drv.create(kAOSupervisor, s));
    drv.start(outputSettings(nQVSIM000::kAOResource, {0}), s);
    dev.setActionResult(260, code);
    drv.stop(s);
    EXPECT_EQ(s.getCode(), 0);
    EXPECT_EQ(dev.actionCount(260), 1u);
  }
}

TEST_F(HWTSPOutput, WritesAndWaitsAllocateNothing) {
  outputSettings settings(nQVSIM000::kAOResource, {0, 1});
  settings.s.record.waitMode = 2;  // the wait yields, and each yield is a sample clock
  start(kAOSupervisor, settings);
  device.tickOnYield(1);
  const int16_t values[] = {1, 2};
  tAllocationCounter counter;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(writeOne(values), 1u);
    driver.supervisor()->handleEvent(400, nullptr, nullptr, status);
  }
  EXPECT_EQ(counter.attempts(), 0u);
  EXPECT_EQ(status.getCode(), 0);
  device.tickOnYield(0);
}

TEST_F(HWTSPOutput, AnAbortFromAnotherThreadEndsARunningWait) {
  start(kAOSupervisor, outputSettings(nQVSIM000::kAOResource, {0}));
  std::atomic<bool> waiting{false};
  std::thread aborter([&] {
    while (!waiting.load()) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    nQVTRAX100::tStatus2 s;
    driver.supervisor()->abort(s);
  });
  waiting = true;
  driver.event(400, status);  // no clock runs: only the abort ends the wait
  aborter.join();
  EXPECT_FALSE(status.isFatal());
  const int16_t value[] = {1};
  EXPECT_EQ(writeOne(value), 0u);  // the primitive stays aborted until event 2
  EXPECT_EQ(status.getCode(), -88709);
}

// ---- the AO-only family ------------------------------------------------------

class DunmarHWTSPOutput : public HWTSPOutput {
 protected:
  DunmarHWTSPOutput() : dunmar(tSimDeviceConfig{.aoOnlyFamily = true}), dunmarDriver(dunmar) {}
  void startDunmar(const tOutputHWTSPControllerSettings& settings) {
    ASSERT_TRUE(dunmarDriver.create(kDunmarSupervisor, status));
    dunmarDriver.start(settings, status);
    ASSERT_FALSE(status.isFatal()) << status.getCode();
    stream = dunmarDriver.outputStream(status);
    ASSERT_NE(stream, nullptr);
    auto* sup = dunmarDriver.as<nQVTARNR100::tDunmarAOHWTSPSupervisor>();
    ASSERT_NE(sup, nullptr);
    primitive = sup->primitive();
  }
  tSimDevice dunmar;
  tSupervisorDriver dunmarDriver;
  nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive* primitive = nullptr;
};

TEST_F(DunmarHWTSPOutput, AWriteFeedsTheFpgaAndStrobesTheUpdate) {
  startDunmar(outputSettings(nQVSIM000::kAOResource, {0, 1}));
  dunmar.clearLogs();
  const int16_t values[] = {7, -2};
  ASSERT_EQ(writeOne(values), 1u);
  EXPECT_EQ(dunmar.ao.log(), (tAccessLog{W32(0x00, 0)}));
  EXPECT_EQ(dunmar.fpga.log(), (tAccessLog{W16(0x4000, 7), W16(0x4000, 0xFFFE)}));
  dunmar.tick(1);
  EXPECT_EQ(dunmar.dac(1), 0xFFFEu);
  EXPECT_EQ(dunmar.toggleWord(), 1u);
  EXPECT_EQ(primitive->statusPushHelper()->expectedToggle, 1u);
}

TEST_F(DunmarHWTSPOutput, MoreThanOneSamplePerWriteIsRefusedAndWritesNothing) {
  startDunmar(outputSettings(nQVSIM000::kAOResource, {0}));
  dunmar.clearLogs();
  const int16_t values[] = {1, 2};
  EXPECT_EQ(stream->write(2, kNoTimeout, values, 0, status), 0u);
  EXPECT_EQ(status.getCode(), -209815);
  EXPECT_EQ(dunmar.totalAccesses(), 0u);
}

TEST_F(DunmarHWTSPOutput, ALateWriteRecordedAsAnErrorDeliversNothingAndKeepsTheHandshakePhase) {
  outputSettings settings(nQVSIM000::kAOResource, {0});
  settings.s.record.lateCheckAfterWrites = 0;
  startDunmar(settings);
  const int16_t value[] = {5};
  ASSERT_EQ(writeOne(value), 1u);
  dunmar.clearLogs();
  EXPECT_EQ(writeOne(value, 10), 0u);  // no clock since: the previous update is not taken
  EXPECT_EQ(status.getCode(), -200748);
  EXPECT_EQ(dunmar.totalAccesses(), 0u);
  EXPECT_EQ(primitive->statusPushHelper()->expectedToggle, 1u);
  status.clear();
  dunmar.tick(1);
  EXPECT_EQ(writeOne(value), 1u);  // in phase again
  EXPECT_EQ(status.getCode(), 0);
}

TEST_F(DunmarHWTSPOutput, ALateWriteAsWarningWritesItsDataThenTimesOutWaitingForTheToggle) {
  outputSettings settings(nQVSIM000::kAOResource, {0});
  settings.s.record.lateCheckAfterWrites = 0;
  settings.s.record.lateAsWarning = 1;
  startDunmar(settings);
  const int16_t value[] = {5};
  ASSERT_EQ(writeOne(value), 1u);
  nQVKEVA100::tVirtualClock clock;
  clock.setStepPerRead(1'000'000);
  nQVKEVA100::tVirtualClockScope scope(clock);
  dunmar.clearLogs();
  EXPECT_EQ(writeOne(value, 10), 0u);
  EXPECT_EQ(status.getCode(), -200474);
  EXPECT_EQ(dunmar.fpga.log(), (tAccessLog{W16(0x4000, 5)}));
  EXPECT_EQ(dunmar.ao.log(), tAccessLog{});  // not strobed while the previous update is pending
  EXPECT_EQ(primitive->statusPushHelper()->expectedToggle, 1u);
}

// A deadline that expires while the channel values are fed ends the write:
// the update is strobed, no value reaches the FPGA and the time-out is
// reported.
TEST_F(DunmarHWTSPOutput, ADeadlineThatExpiresWhileTheValuesAreFedIsATimeOut) {
  startDunmar(outputSettings(nQVSIM000::kAOResource, {0, 1}));
  nQVKEVA100::tVirtualClock clock;
  clock.setStepPerRead(1'000'000'000);  // a second per read: the deadline expires at the first check
  nQVKEVA100::tVirtualClockScope scope(clock);
  dunmar.clearLogs();
  const int16_t values[] = {7, -2};
  EXPECT_EQ(writeOne(values, 5), 0u);
  EXPECT_EQ(status.getCode(), -200474);
  EXPECT_EQ(dunmar.ao.log(), (tAccessLog{W32(0x00, 0)}));
  EXPECT_EQ(dunmar.fpga.accessCount(), 0u);
}

// The pushed status word is read after each write: a late bit is
// acknowledged and, past the check-free writes, reported as the warning.
TEST_F(DunmarHWTSPOutput, ALateBitInThePushedStatusIsAcknowledgedAndReported) {
  outputSettings settings(nQVSIM000::kAOResource, {0});
  settings.s.record.lateCheckAfterWrites = 0;
  settings.s.record.lateAsWarning = 1;
  startDunmar(settings);
  const int16_t value[] = {5};
  ASSERT_EQ(writeOne(value), 1u);  // the first write is still inside the check-free writes
  ASSERT_EQ(status.getCode(), 0);
  dunmar.tick(1);
  dunmar.raiseOutputStatus(0x4);
  dunmar.clearLogs();
  EXPECT_EQ(writeOne(value), 1u);
  EXPECT_EQ(status.getCode(), 200033);
  EXPECT_EQ(dunmar.outputTimer.log(), (tAccessLog{W32(0x28, 0x10000)}));
}

TEST_F(DunmarHWTSPOutput, AWriteWithoutChannelsOnlyStrobesAndFlipsTheExpectedToggle) {
  startDunmar(outputSettings(nQVSIM000::kAOResource, {}));
  dunmar.clearLogs();
  EXPECT_EQ(writeOne(nullptr), 1u);
  EXPECT_EQ(dunmar.ao.log(), (tAccessLog{W32(0x00, 0)}));
  EXPECT_EQ(dunmar.fpga.accessCount(), 0u);
  EXPECT_EQ(primitive->statusPushHelper()->expectedToggle, 1u);
}

}  // namespace

namespace {

using namespace nQVTEST000;

// A write before reserve gave the primitive its registers is refused.  A
// primitive made by its class (no status to report into) whose engine could
// not be allocated refuses its settings, and leaves the next one made on the
// same thread whole.
TEST(HWTSPSupervisorEvents, APrimitiveWithoutItsRegistersWritesNothing) {
  const uint32_t values[] = {1, 2};
  const nQVTARNR100::tOutputHWTSPControllerRecord record;
  {
    std::optional<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive> failed;
    {
      tFailNthAllocation fail(1);
      failed.emplace();
    }
    nQVTRAX100::tStatus2 status;
    failed->configureFromSettings(record, status);
    EXPECT_EQ(status.getCode(), -50004);
  }
  nQVTARNP100::tKORAAO_HWTSPControllerPrimitive ao;
  nQVTARNP100::tKORADO_HWTSPControllerPrimitive digital;
  for (nQVTARNP100::tKORAOutputHWTSPControllerPrimitive* primitive :
       {static_cast<nQVTARNP100::tKORAOutputHWTSPControllerPrimitive*>(&ao),
        static_cast<nQVTARNP100::tKORAOutputHWTSPControllerPrimitive*>(&digital)}) {
    nQVTRAX100::tStatus2 status;
    primitive->configureFromSettings(record, status);
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(static_cast<nQVPLOV100::iOutputStream*>(primitive)->write(1, 0, values, 0, status), 0u);
    EXPECT_EQ(status.getCode(), -50004);
  }
}

TEST(HWTSPSupervisorEvents, EventsWithoutAnActionOrAPrimitiveAreRefused) {
  constexpr char kAIInput[] =
      "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>";
  constexpr char kDIInput[] =
      "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>";
  // Every supervisor refuses the events the life cycle does not know, event
  // 0 among them, and the two its tracker marks unsupported.
  for (const char* className : {kAIInput, kDIInput, kAOSupervisor, kDOSupervisor, kDunmarSupervisor}) {
    for (const uint32_t event : {0u, 5u, 77u, 402u, 4100u, 4101u}) {
      const bool dunmar = std::string(className) == kDunmarSupervisor;
      tSimDevice device(tSimDeviceConfig{.aoOnlyFamily = dunmar});
      tSupervisorDriver driver(device);
      nQVTRAX100::tStatus2 status;
      ASSERT_TRUE(driver.create(className, status));
      // Before prepare there is no primitive to run an event on.
      driver.supervisor()->handleEvent(1, nullptr, nullptr, status);
      EXPECT_EQ(status.getCode(), -50004) << className;
      status.clear();
      if (std::string(className).find("Input") != std::string::npos) {
        nQVTARNR100::tInputHWTSPControllerSettings settings;
        settings.trailing1 = nQVSIM000::kStreamCircuitResource;
        settings.trailing2 = nQVSIM000::kControlResource;
        driver.start(settings, status);
      } else if (std::string(className) == kDOSupervisor) {
        driver.start(outputSettings(nQVSIM000::kDOResource, {}), status);
      } else {
        driver.start(outputSettings(nQVSIM000::kAOResource, {0}), status);
      }
      ASSERT_EQ(status.getCode(), 0) << className;
      driver.event(event, status);
      EXPECT_EQ(status.getCode(), -50256) << className << " event " << event;
    }
  }
}

}  // namespace
