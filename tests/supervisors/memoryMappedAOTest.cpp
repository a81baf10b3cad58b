// Software-timed analog output through the memory-mapped AO supervisors on
// the simulated device.
#include <gtest/gtest.h>

#include <initializer_list>

#include "module/expertbase/settings/tAORefactorMemoryMappedSettings.h"
#include "module/expertbase/settings/tInputImmediateTransferSettings.h"
#include "module/supervisors/memorymapped/tAOMemoryMappedSupervisors.h"
#include "platform/kevau/timers.h"
#include "testsupport/allocFaults.h"
#include "testsupport/recordingBus.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using namespace nQVTEST000;
using nQVTARNR100::tAORefactorMemoryMappedSettings;

// The tests hand these names to the driver, which creates the supervisor from them. In these tests
// kKORA runs on the AO resource with one register per channel, and kDunmar runs on the FPGA
// resource, where a sample also needs a bank strobe.
constexpr char kKORA[] = "nQVTARNR100::tKORAAOMemoryMappedSupervisor";
constexpr char kDunmar[] = "nQVTARNR100::tDunmarAOMemoryMappedSupervisor";

// Fills a settings record in one expression, so a test can state its resource, channels and banks
// inside the call that starts the run. The bank arguments default to zero, which the kKORA tests
// rely on.
struct mappedSettings {
  mappedSettings(uint32_t resource, std::initializer_list<uint32_t> channels, uint16_t bankMask = 0,
                 uint32_t bankCount = 0) {
    s.record.mappedIOPrimitiveID = resource;
    s.record.bankPrimitiveID = nQVSIM000::kControlResource;
    s.record.bankMask = bankMask;
    s.record.bankCount = bankCount;
    // The order of the list is kept, and it decides which value of a sample goes to which channel.
    for (uint32_t c : channels) s.record.channels.push_back(c);
  }
  // Lets a temporary be passed where the settings class is expected. The reference points into the
  // temporary, which lives until the tRun constructor has returned.
  operator const tAORefactorMemoryMappedSettings&() const { return s; }
  tAORefactorMemoryMappedSettings s;
};

// Brings a supervisor from creation to an output stream, leaving the outcome in status and stream
// for the test to examine. The driver is built on the device, so device must stay declared before
// driver: members are constructed in that order and destroyed in reverse.
struct tRun {
  explicit tRun(const char* className, const tAORefactorMemoryMappedSettings& settings, bool aoOnly = false,
                std::vector<uint32_t> events = {1, 2})
      : device(tSimDeviceConfig{.aoOnlyFamily = aoOnly}), driver(device) {
    // A class that can't be created leaves stream null, which the tests catch with ASSERT_NE
    // before they write.
    if (!driver.create(className, status)) return;
    driver.start(settings, status, std::move(events));
    stream = driver.outputStream(status);
  }
  tSimDevice device;
  tSupervisorDriver driver;
  nQVTRAX100::tStatus2 status;
  nQVPLOV100::iOutputStream* stream = nullptr;
};

TEST(MemoryMappedAO, EachValueIsOneWriteToItsChannelsRegister) {
  // The channels are listed as 3, 0, so the first value goes to channel 3 at 3 * 4 = 0x0C and the
  // second to channel 0 at 0x00. The 16-bit -1 is sign-extended to 0xFFFFFFFF.
  tRun run(kKORA, mappedSettings(nQVSIM000::kAOResource, {3, 0}));
  ASSERT_NE(run.stream, nullptr);
  run.device.clearLogs();
  const int16_t values[] = {100, -1};
  EXPECT_EQ(run.stream->write(1, 0, values, 0, run.status), 1u);
  EXPECT_EQ(run.device.ao.log(), (tAccessLog{W32(0x0C, 100), W32(0x00, 0xFFFFFFFF)}));
  // Asking for zero samples is no error: it returns 0 and leaves the status at 0.
  EXPECT_EQ(run.stream->write(0, 0, values, 0, run.status), 0u);
  EXPECT_EQ(run.status.getCode(), 0);
}

TEST(MemoryMappedAO, TheAOOnlyFamilyStrobesItsFirstBankAndWaitsForTheWatchedBitsToFlip) {
  // Mask 0x0006 selects banks 1 and 2 of four. The strobe goes to the register of the lowest one,
  // 0x130 + 1 * 4 = 0x134, and carries the whole mask, 6. It follows the sample's channel write,
  // so the sequence value, strobe repeats for both samples.
  tRun run(kDunmar, mappedSettings(nQVSIM000::kFPGAResource, {0}, 0x0006, 4), true);
  ASSERT_NE(run.stream, nullptr);
  run.device.clearLogs();
  const int16_t values[] = {9, -9};
  EXPECT_EQ(run.stream->write(2, 100, values, 0, run.status), 2u);
  EXPECT_EQ(run.status.getCode(), 0);
  EXPECT_EQ(run.device.fpga.log(), (tAccessLog{W32(0x30, 9), W32(0x134, 6), W32(0x30, 0xFFFFFFF7), W32(0x134, 6)}));
  // An even number of flips brings the word back to its start, so this value alone can't show that
  // strobes took place; the log checked above does.
  EXPECT_EQ(run.device.toggleWord(), 0u);  // flipped twice
  EXPECT_EQ(run.device.actionCount(259), 1u);
}

TEST(MemoryMappedAO, AnUpdateNeverAcknowledgedReturnsTheFinishedSamplesAndTimesOut) {
  tRun run(kDunmar, mappedSettings(nQVSIM000::kFPGAResource, {0}, 0x0001, 1), true);
  ASSERT_NE(run.stream, nullptr);
  // The device acknowledges one update, so the first sample completes and the second waits in
  // vain. The third is never reached, and the write returns 1 of 3.
  run.device.setUpdatesAcknowledged(1);
  nQVKEVA100::tVirtualClock clock;
  // Reading the clock moves it forward, so the wait runs into its timeout after a bounded number
  // of reads instead of real time. The scope is opened after the run has started, which keeps the
  // start off this clock.
  clock.setStepPerRead(1'000'000);
  nQVKEVA100::tVirtualClockScope scope(clock);
  const int16_t values[] = {1, 2, 3};
  EXPECT_EQ(run.stream->write(3, 10, values, 0, run.status), 1u);
  EXPECT_EQ(run.status.getCode(), -200474);
}

// A register write that fails ends the write with its error; the samples
// written before it are counted, the failing one is not (nor strobed).
TEST(MemoryMappedAO, AFailedRegisterWriteCountsOnlyTheSamplesBeforeIt) {
  for (const bool aoOnly : {false, true}) {
    tRun run(aoOnly ? kDunmar : kKORA,
             aoOnly ? mappedSettings(nQVSIM000::kFPGAResource, {0, 1}, 0x0001, 1)
                    : mappedSettings(nQVSIM000::kAOResource, {0, 1}),
             aoOnly);
    ASSERT_NE(run.stream, nullptr);
    nQVSIM000::tRegisterFile& bus = aoOnly ? run.device.fpga : run.device.ao;
    const uint32_t first = aoOnly ? 0x30 : 0x00;
    // The second sample's write of channel 1 fails.
    uint32_t firstChannelWrites = 0;
    // The hook counts writes to channel 0's register. On the second one, which belongs to sample
    // 2, it arms a failure for the access that follows, and that is the same sample's write to
    // channel 1.
    bus.onWrite(first, [&](uint32_t, uint8_t) {
      if (++firstChannelWrites == 2) bus.failNext(-50150);
    });
    run.device.clearLogs();
    const int16_t values[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(run.stream->write(3, 100, values, 0, run.status), 1u) << aoOnly;
    EXPECT_EQ(run.status.getCode(), -50150) << aoOnly;
    // The failing access still appears in the log, as the last entry. In the AO-only case sample 1
    // is strobed at 0x130, while sample 2 has both channel writes and no strobe after them.
    const tAccessLog expected = aoOnly
                                    ? tAccessLog{W32(0x30, 1), W32(0x34, 2), W32(0x130, 1), W32(0x30, 3), W32(0x34, 4)}
                                    : tAccessLog{W32(0x00, 1), W32(0x04, 2), W32(0x00, 3), W32(0x04, 4)};
    EXPECT_EQ(bus.log(), expected) << aoOnly;
  }
}

TEST(MemoryMappedAO, ChannelsAndBanksTheMapDoesNotHaveAreRefusedAtReserve) {
  struct tCase {
    const char* className;
    uint32_t resource;
    uint32_t channel;
    uint16_t bankMask;
    uint32_t bankCount;
  };
  // In order: a channel past the end for either class, a mask whose bit 4 lies outside four banks
  // (bits 0 to 3), a mask that selects no bank, and a bank count of 17.
  const tCase cases[] = {
      {kKORA, nQVSIM000::kAOResource, 16, 0, 0},       {kDunmar, nQVSIM000::kFPGAResource, 64, 1, 1},
      {kDunmar, nQVSIM000::kFPGAResource, 0, 0x10, 4}, {kDunmar, nQVSIM000::kFPGAResource, 0, 0, 4},
      {kDunmar, nQVSIM000::kFPGAResource, 0, 1, 17},
  };
  for (const tCase& c : cases) {
    // This compares addresses, not text. It works because the cases store the pointer kDunmar
    // itself; a literal with the same characters could compare unequal.
    tRun run(c.className, mappedSettings(c.resource, {c.channel}, c.bankMask, c.bankCount), c.className == kDunmar);
    EXPECT_EQ(run.status.getCode(), -50150) << c.className << " channel " << c.channel << " banks " << c.bankCount;
    // Step 4099 being the last one recorded shows that the start stopped there and went on to no
    // later step.
    EXPECT_EQ(run.driver.steps.back(), 4099u);
  }
}

TEST(MemoryMappedAO, SettingsOfAnotherClassAreRefused) {
  for (const char* className : {kKORA, kDunmar}) {
    tSimDevice device;
    // The driver is used directly because tRun accepts just the memory-mapped AO settings.
    tSupervisorDriver driver{device};
    nQVTRAX100::tStatus2 status;
    ASSERT_TRUE(driver.create(className, status));
    driver.start(nQVTARNR100::tInputImmediateTransferSettings{}, status);
    EXPECT_EQ(status.getCode(), -89000) << className;
    // Checking the recorded line as well as the code tells this refusal from another one that
    // reports -89000 with a different line.
    EXPECT_EQ(status.getLine(), 53u) << className;
  }
}

TEST(MemoryMappedAO, AnAOOnlyFamilyWriteBeforeEvent1IsRefused) {
  // The empty event list makes the start end before event 1. The stream can still be obtained, but
  // writing to it must fail without touching a single register.
  tRun run(kDunmar, mappedSettings(nQVSIM000::kFPGAResource, {0}, 1, 1), true, {});
  ASSERT_NE(run.stream, nullptr);
  run.device.clearLogs();
  const int16_t value[] = {1};
  EXPECT_EQ(run.stream->write(1, 10, value, 0, run.status), 0u);
  EXPECT_EQ(run.status.getCode(), -50004);
  EXPECT_EQ(run.device.totalAccesses(), 0u);
}

TEST(MemoryMappedAO, EventsFollowTheTrackerAndTheSoftwareAction) {
  tRun run(kDunmar, mappedSettings(nQVSIM000::kFPGAResource, {0}, 1, 1), true);
  ASSERT_NE(run.stream, nullptr);
  run.driver.event(3, run.status);
  // This is the total count, not a difference, so it also shows that starting through events 1 and
  // 2 adds no is-done action.
  EXPECT_EQ(run.driver.runContext.actionStream.isDoneActions.size(), 1u);
  run.driver.event(4, run.status);
  EXPECT_EQ(run.device.actionCount(260), 1u);
  auto* sup = run.driver.as<nQVTARNR100::tDunmarAOMemoryMappedSupervisor>();
  ASSERT_NE(sup, nullptr);
  EXPECT_EQ(sup->statusPushHelper(), nullptr);
  // An event number the supervisor doesn't know ends in an error rather than being ignored.
  run.driver.event(77, run.status);
  EXPECT_EQ(run.status.getCode(), -50150);
}

TEST(MemoryMappedAO, WritesAllocateNothing) {
  tRun kora(kKORA, mappedSettings(nQVSIM000::kAOResource, {0, 1}));
  tRun dunmar(kDunmar, mappedSettings(nQVSIM000::kFPGAResource, {0, 1}, 1, 1), true);
  ASSERT_NE(kora.stream, nullptr);
  ASSERT_NE(dunmar.stream, nullptr);
  const int16_t values[] = {1, 2};
  // Created after both runs, so allocations during the start don't count. The first write of each
  // stream does, which means that even a buffer allocated once on first use would fail the test.
  tAllocationCounter counter;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(kora.stream->write(1, 0, values, 0, kora.status), 1u);
    ASSERT_EQ(dunmar.stream->write(1, 100, values, 0, dunmar.status), 1u);
  }
  EXPECT_EQ(counter.attempts(), 0u);
}

}  // namespace
