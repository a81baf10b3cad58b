// Hardware-timed single-point input on the simulated device, driven through
// the AI and DI supervisors.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <utility>

#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/supervisors/hwtsp/tUserHWTSPSupervisors.h"
#include "platform/kevau/timers.h"
#include "testsupport/allocFaults.h"
#include "testsupport/recordingBus.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using namespace nQVTEST000;
using nQVSIM000::kControlResource;
using nQVSIM000::kStreamCircuitResource;
using nQVTARNR100::tInputHWTSPControllerSettings;

// Lets the simulated device produce samples clock by clock and reads them back through the
// supervisor's input stream, checking the value, the status code and the register writes each read
// causes. The fixture holds one device, driver, settings and status; tests with several cases
// build their own device and driver for each, so that read counts and errors start afresh.
// Settings are changed before the start, and logs are cleared after it so that its accesses do not
// count. A read without a time-out needs a clock, a repeatable sample or an abort, or it never
// returns.
constexpr char kAISupervisor[] =
    "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>";
constexpr char kDISupervisor[] =
    "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>";

// The part of a ring word that a two-byte read delivers: 0x00012345 gives 0x2345.
uint16_t low16(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }

class HWTSPInput : public ::testing::Test {
 protected:
  HWTSPInput() {
    settings.trailing1 = kStreamCircuitResource;
    settings.trailing2 = kControlResource;
  }
  // Hands the settings over and fetches the stream, so a test changes its settings before calling
  // this. It returns void because the ASSERT macros need that. Warnings pass; a test that expects
  // a fatal start has to use the driver directly.
  void start(const char* className = kAISupervisor) {
    ASSERT_TRUE(driver.create(className, status));
    driver.start(settings, status);
    ASSERT_FALSE(status.isFatal()) << status.getCode();
    stream = driver.inputStream(status);
    ASSERT_NE(stream, nullptr);
  }
  // Reads into the fixture's shared status, which keeps an earlier code until a test clears it.
  // The null argument is the timing sink.
  uint32_t readOne(uint16_t& value, uint32_t timeoutMs = nQVTARNR100::kNoTimeout) {
    return stream->read(1, timeoutMs, &value, 0, nullptr, status);
  }

  // Declared before the driver, which is initialised with it and must be destroyed first.
  tSimDevice device;
  tSupervisorDriver driver{device};
  tInputHWTSPControllerSettings settings;
  nQVTRAX100::tStatus2 status;
  nQVPLOV100::iInputStream* stream = nullptr;
};

TEST_F(HWTSPInput, TwoClocksBetweenReadsReturnTheNewestEntryAndCreditBothWithOneWrite) {
  start();
  uint16_t value = 0;
  device.tick(1);
  ASSERT_EQ(readOne(value), 1u);
  EXPECT_EQ(value, low16(tSimDevice::sampleValue(1, 0)));
  // The first read has used up sample 1; clearing here leaves just the second read's accesses in
  // the log.
  device.clearLogs();
  device.tick(2);
  ASSERT_EQ(readOne(value), 1u);
  EXPECT_EQ(value, low16(tSimDevice::sampleValue(3, 0)));
  EXPECT_EQ(device.totalAccesses(), 1u);
  // One entry is a 4-byte value and a 4-byte tag, so the two clocks since the last read give back
  // 2 x 8 = 16 bytes in a single write.
  EXPECT_EQ(device.streamCircuit.log(), (tAccessLog{W32(0x810, 16)}));
  EXPECT_EQ(status.getCode(), 0);
}

TEST_F(HWTSPInput, LatenessIsReportedOnlyAfterTheFirstReads) {
  struct tCase {
    uint32_t asWarning;
    int32_t code;
  };
  for (const tCase& c : {tCase{0, -209800}, tCase{1, 209800}}) {
    tSimDevice dev;
    tSupervisorDriver drv{dev};
    settings.record.lateCheckEnabled = 1;
    settings.record.lateAsWarning = c.asWarning;
    nQVTRAX100::tStatus2 s;
    ASSERT_TRUE(drv.create(kAISupervisor, s));
    drv.start(settings, s);
    nQVPLOV100::iInputStream* in = drv.inputStream(s);
    ASSERT_NE(in, nullptr);
    uint16_t value = 0;
    // Each of these reads comes two clocks after the last and is therefore late, yet the first 100
    // must stay silent; read 101 below is the first to report.
    for (int i = 0; i < 100; ++i) {
      dev.tick(2);
      ASSERT_EQ(in->read(1, nQVTARNR100::kNoTimeout, &value, 0, nullptr, s), 1u);
      ASSERT_EQ(s.getCode(), 0) << "read " << i;
    }
    dev.tick(2);
    // The sample is delivered even when the lateness is an error: the count is 1 in both cases,
    // and lateAsWarning changes just the sign of the code.
    EXPECT_EQ(in->read(1, nQVTARNR100::kNoTimeout, &value, 0, nullptr, s), 1u);
    EXPECT_EQ(s.getCode(), c.code);
  }
}

TEST_F(HWTSPInput, LatestSampleModeReturnsTheSameSampleAgainWithoutCredit) {
  settings.record.latestSampleMode = 1;
  // Starting at the last ring entry makes the following samples wrap to the ring's start, so the
  // repeat is tested next to the wrap.
  device.setFirstEntryIndex(device.config().ringEntries - 1);
  start();
  uint16_t value = 0;
  device.tick(1);
  ASSERT_EQ(readOne(value), 1u);
  // Drops whatever the first read reported, so that the check below sees the second read alone.
  status.clear();
  device.tick(1);
  ASSERT_EQ(readOne(value), 1u);
  EXPECT_EQ(value, low16(tSimDevice::sampleValue(2, 0)));
  EXPECT_EQ(status.getCode(), 0);
  device.clearLogs();
  uint16_t again = 0;
  // No clock since the last read, and still no wait: the previous sample comes back at once with a
  // positive code, a warning.
  ASSERT_EQ(readOne(again), 1u);
  EXPECT_EQ(again, value);
  EXPECT_EQ(status.getCode(), 200060);
  // The credit register is still written, but with 0 bytes, since no new entry was consumed.
  EXPECT_EQ(device.streamCircuit.log(), (tAccessLog{W32(0x810, 0)}));
}

// With the lateness check on from the first read, latest-sample mode finds
// neither a read on time nor one that gives the last sample again late;
// only a read more than one clock after the previous one is.
TEST_F(HWTSPInput, LatestSampleModeIsLateOnlyWhenAClockWasMissed) {
  settings.record.latestSampleMode = 1;
  settings.record.lateCheckEnabled = 1;
  // Puts the check in force from the start, in place of the 100 silent reads the default gives.
  settings.record.lateCheckAfterReads = 0;
  device.setFirstEntryIndex(device.config().ringEntries - 1);
  start();
  uint16_t value = 0;
  device.tick(1);
  ASSERT_EQ(readOne(value), 1u);
  status.clear();
  struct tCase {
    const char* what;
    uint32_t ticks;
    int32_t code;
  };
  // The cases share one device and build on each other: the third is on time only in relation to
  // the repeat before it, so their order matters.
  for (const tCase& c : {tCase{"on time", 1, 0}, tCase{"the same sample again", 0, 200060},
                         tCase{"on time after a repeat", 1, 0}, tCase{"a clock missed", 2, -209800}}) {
    SCOPED_TRACE(c.what);
    device.tick(c.ticks);
    EXPECT_EQ(readOne(value), 1u);
    EXPECT_EQ(status.getCode(), c.code);
    // Without this, one case's warning or error would still be in the status when the next case is
    // checked.
    status.clear();
  }
}

TEST_F(HWTSPInput, ErrorBitsOfThePushedStatusWordMapToTheResolversCodes) {
  struct tCase {
    const char* supervisor;
    uint32_t bits;
    int32_t code;
  };
  // Where two bits are set, the code is not the -200714 that bit 24 gives alone: the higher bit
  // decides. The resolvers differ, so each row names its supervisor.
  const tCase cases[] = {
      {kAISupervisor, (1u << 26) | (1u << 24), -201319},
      {kAISupervisor, 1u << 25, -200019},
      {kAISupervisor, 1u << 24, -200714},
      {kDISupervisor, 1u << 24, -200714},
      {kDISupervisor, (1u << 25) | (1u << 24), -200715},
  };
  for (const tCase& c : cases) {
    tSimDevice dev;
    tSupervisorDriver drv{dev};
    nQVTRAX100::tStatus2 s;
    ASSERT_TRUE(drv.create(c.supervisor, s));
    drv.start(settings, s);
    nQVPLOV100::iInputStream* in = drv.inputStream(s);
    ASSERT_NE(in, nullptr);
    dev.tick(1);
    dev.setInputErrorBits(c.bits);
    uint16_t value = 0;
    // A sample is waiting in the ring, but the error bits win: the read returns 0 samples and the
    // resolver's code.
    EXPECT_EQ(in->read(1, nQVTARNR100::kNoTimeout, &value, 0, nullptr, s), 0u);
    EXPECT_EQ(s.getCode(), c.code) << c.supervisor << " bits 0x" << std::hex << c.bits;
  }
}

TEST_F(HWTSPInput, WaitModeThreeConfiguresButFailsAtStart) {
  settings.record.countWaitMode = 3;
  // Driven by hand, because the fixture's start would stop at the very error this test expects.
  ASSERT_TRUE(driver.create(kAISupervisor, status));
  driver.start(settings, status);
  EXPECT_EQ(status.getCode(), -50003);
  EXPECT_EQ(driver.steps.back(), 1u);  // prepare and reserve passed; event 1 failed
}

TEST_F(HWTSPInput, ATagThatNeverArrivesEndsInTheResolversErrorOrTheTimeOut) {
  struct tCase {
    uint32_t bits;
    int32_t code;
  };
  // With no bits raised the wait ends in the plain time-out; with bit 25 raised the resolver's
  // code takes the place of -200474.
  for (const tCase& c : {tCase{0, -200474}, tCase{1u << 25, -200019}}) {
    tSimDevice dev;
    tSupervisorDriver drv{dev};
    settings.record.entryWaitMode = 2;  // the entry wait yields, and the yield raises the bits
    nQVTRAX100::tStatus2 s;
    ASSERT_TRUE(drv.create(kAISupervisor, s));
    drv.start(settings, s);
    nQVPLOV100::iInputStream* in = drv.inputStream(s);
    ASSERT_NE(in, nullptr);
    nQVKEVA100::tVirtualClock clock;
    // Time moves only when it is read, so the 10 ms limit below runs out after a handful of reads,
    // without real waiting.
    clock.setStepPerRead(1'000'000);  // 1 ms per read of the timebase
    nQVKEVA100::tVirtualClockScope scope(clock);
    // The clock is counted but its entry never gets its tag, so the read passes the count wait and
    // stays in the entry wait.
    dev.setTagNeverArrives(true);
    dev.tick(1);
    // The bits appear at a yield, that is once the read is already waiting, not before it begins.
    tYieldAction raise([&] { dev.setInputErrorBits(c.bits); });
    uint16_t value = 0;
    EXPECT_EQ(in->read(1, 10, &value, 0, nullptr, s), 0u);
    EXPECT_EQ(s.getCode(), c.code);
  }
}

// A wait without limit after a read that timed out: the read's deadline is
// not the wait's, so the wait an abort ends has not timed out.
TEST_F(HWTSPInput, AWaitWithoutLimitAfterATimedOutReadKeepsNoDeadline) {
  start();
  auto* wait = driver.as<nQVTARNR100::iWaitForNextSampleClockSupervisor>();
  ASSERT_NE(wait, nullptr);
  nQVKEVA100::tVirtualClock clock;
  clock.setStepPerRead(1'000'000);  // 1 ms per read of the timebase
  nQVKEVA100::tVirtualClockScope scope(clock);
  uint16_t value = 0;
  // No clock has ticked, so this read can only time out; it leaves a used deadline behind for the
  // wait that follows.
  EXPECT_EQ(readOne(value, 10), 0u);
  EXPECT_EQ(status.getCode(), -200474);
  // A status of its own, because the fixture's still holds the read's -200474.
  nQVTRAX100::tStatus2 waited;
  // The abort comes first: no clock runs, so a wait without limit would otherwise never end.
  driver.supervisor()->abort(waited);
  wait->waitForNextSampleClock(waited);
  EXPECT_EQ(waited.getCode(), 0);
}

TEST_F(HWTSPInput, TheTimingSinkGetsTheFirstSampleTimeAndTheNextStampAdvancesByPeriodTimesSamples) {
  // The first word is a fraction in units of 2^-64: 0x8000000000000000 is 0.5, and the second word
  // holds the whole units.
  settings.record.samplePeriod = nQVTARNR100::tInt128{0x8000000000000000ull, 0};  // half a time unit
  settings.record.countWaitMode = 2;  // the count wait yields, and each yield is a sample clock
  start();
  device.tickOnYield(1);
  // Starts at 5,250,000,000 ns, which is 5 whole seconds and a fraction of 0x4000000000000000 /
  // 2^64 = 0.25.
  nQVKEVA100::tVirtualClock clock(nQVKEVA100::kTimeUnitNanosecond, 1, 5'250'000'000ull);
  nQVKEVA100::tVirtualClockScope scope(clock);
  nQVPLOV100::tRecordingTimingSink sink;
  uint16_t values[3] = {};
  ASSERT_EQ(stream->read(3, nQVTARNR100::kNoTimeout, values, 0, &sink, status), 3u);
  ASSERT_EQ(stream->read(1, nQVTARNR100::kNoTimeout, values, 0, &sink, status), 1u);
  device.tickOnYield(0);
  // One stamp for each read, not for each sample: four samples in two reads give two stamps.
  ASSERT_EQ(sink.times.size(), 2u);
  EXPECT_EQ(sink.times[0], (nQVPLOV100::tFixed128{0x4000000000000000ull, 5}));  // 5.25 s
  // Computed from the first stamp instead of the clock: 5.25 + 3 x 0.5 = 6.75, so 6 whole seconds
  // and 0xC000000000000000 for 0.75.
  EXPECT_EQ(sink.times[1], (nQVPLOV100::tFixed128{0xC000000000000000ull, 6}));  // + 3 x 0.5 s
  EXPECT_EQ(sink.periods[1], (nQVPLOV100::tFixed128{0x8000000000000000ull, 0}));
}

TEST_F(HWTSPInput, AReadOfZeroSamplesTouchesNothing) {
  start();
  device.clearLogs();
  uint16_t value = 0;
  // Returns despite a time-out of 0 and no clock, and writes no credit, not even one of 0 bytes.
  EXPECT_EQ(stream->read(0, 0, &value, 0, nullptr, status), 0u);
  EXPECT_EQ(device.totalAccesses(), 0u);
}

TEST_F(HWTSPInput, AWidthOfFourCopiesWholeRingWords) {
  settings.record.valueWidth = 4;
  start();
  device.tick(1);
  uint32_t value = 0;
  ASSERT_EQ(stream->read(1, nQVTARNR100::kNoTimeout, &value, 0, nullptr, status), 1u);
  EXPECT_EQ(value, tSimDevice::sampleValue(1, 0));
}

// A record of 8-byte ring words (a product whose single-point word is 8):
// each value is the low half of its 8-byte word, and the credit gives back
// the whole entry.
TEST(HWTSPInputRingWords, EightByteRingWordsAreReadAsTheirLowHalves) {
  for (const uint32_t width : {2u, 4u}) {
    SCOPED_TRACE(width);
    tSimDeviceConfig config;
    config.valuesPerSample = 2;
    // The device's layout and the record further down have to agree on word size and values per
    // sample, or the reader would look for values and tag in the wrong place.
    config.ringWordBytes = 8;
    tSimDevice device(config);
    tSupervisorDriver driver{device};
    tInputHWTSPControllerSettings settings;
    settings.trailing1 = kStreamCircuitResource;
    settings.trailing2 = kControlResource;
    settings.record.ringWordSize = 8;
    settings.record.valueWidth = width;
    settings.record.valuesPerSample = 2;
    nQVTRAX100::tStatus2 status;
    ASSERT_TRUE(driver.create(kAISupervisor, status));
    driver.start(settings, status);
    ASSERT_FALSE(status.isFatal()) << status.getCode();
    nQVPLOV100::iInputStream* stream = driver.inputStream(status);
    ASSERT_NE(stream, nullptr);
    device.clearLogs();
    device.tick(1);
    uint32_t values[2] = {};
    // A time-out, so that a reader looking for the tag in the wrong place
    // fails instead of waiting for ever.
    ASSERT_EQ(stream->read(1, 1000, values, 0, nullptr, status), 1u) << status.getCode();
    EXPECT_EQ(status.getCode(), 0);
    if (width == 4) {
      EXPECT_EQ(values[0], tSimDevice::sampleValue(1, 0));
      EXPECT_EQ(values[1], tSimDevice::sampleValue(1, 1));
    } else {
      // At width 2 both values lie packed in the first four bytes of the buffer; memcpy takes them
      // out without reading the uint32_t array through another type.
      uint16_t halves[2] = {};
      std::memcpy(halves, values, sizeof halves);
      EXPECT_EQ(halves[0], low16(tSimDevice::sampleValue(1, 0)));
      EXPECT_EQ(halves[1], low16(tSimDevice::sampleValue(1, 1)));
    }
    // Two 8-byte words and the 4-byte tag make an entry of 20 bytes.
    EXPECT_EQ(device.streamCircuit.log(), (tAccessLog{W32(0x810, 2 * 8 + 4)}));
  }
}

TEST_F(HWTSPInput, ReadsAllocateNothing) {
  start();
  uint16_t value = 0;
  // Made after the start, whose allocations are allowed. Anything added to the loop is counted
  // along with the reads.
  tAllocationCounter counter;
  for (int i = 0; i < 1000; ++i) {
    device.tick(1);
    ASSERT_EQ(readOne(value, 1000), 1u);
  }
  EXPECT_EQ(counter.attempts(), 0u);
}

TEST_F(HWTSPInput, AnAbortFromAnotherThreadEndsAWaitingRead) {
  start();
  std::atomic<bool> reading{false};
  std::thread aborter([&] {
    while (!reading.load()) std::this_thread::yield();
    // Gives the main thread, which has just set the flag, time to get into its wait before the
    // abort arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The aborting thread needs its own status, as the reading thread is using the fixture's at
    // the same time.
    nQVTRAX100::tStatus2 s;
    driver.supervisor()->abort(s);
  });
  uint16_t value = 0;
  reading = true;
  EXPECT_EQ(readOne(value), 0u);
  // Joined before the locals it refers to go away; destroying a joinable std::thread would end the
  // program.
  aborter.join();
  EXPECT_EQ(status.getCode(), -88709);
}

// Each clock the waits see comes once the wait is waiting (its count wait
// yields, after it read the count), however late the waiting thread runs.
TEST_F(HWTSPInput, TheWaitForTheNextSampleClockReportsSkippedClocksAfterTheFirstReads) {
  settings.record.lateCheckAfterReads = 0;
  settings.record.countWaitMode = 2;  // the count wait yields
  start();
  auto* wait = driver.as<nQVTARNR100::iWaitForNextSampleClockSupervisor>();
  ASSERT_NE(wait, nullptr);
  device.tick(1);
  uint16_t value = 0;
  ASSERT_EQ(readOne(value), 1u);
  bool clockDue = false;
  // The wait may yield many times, but exchange clears the flag at the first yield, so each arming
  // gives exactly one clock.
  tYieldAction clock([&] {
    if (std::exchange(clockDue, false)) device.tick(1);
  });
  clockDue = true;
  wait->waitForNextSampleClock(status);
  // A cleared flag proves that the wait really yielded and got its clock, instead of returning
  // early.
  EXPECT_FALSE(clockDue);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(driver.runContext.begins, 1u);
  EXPECT_EQ(driver.runContext.ends, 1u);
  device.tick(1);  // a clock the reader did not see
  clockDue = true;
  // The counter has moved twice since the last wait by the time this one ends, once unseen and
  // once at the yield, which is the skipped clock reported below.
  wait->waitForNextSampleClock(status);
  EXPECT_FALSE(clockDue);
  EXPECT_EQ(status.getCode(), -209802);
}

}  // namespace

namespace {

using namespace nQVTEST000;

// An 'inpv' reply: status area base, a word not read, status offset, ring
// address and ring size.
std::vector<uint8_t> streamReply(uint64_t base, uint32_t offset, uint64_t ring, uint32_t bytes) {
  // The fields fill 8 + 4 + 4 + 8 + 4 = 28 bytes; bytes 8 to 11 stay zero. memcpy writes each
  // field at its offset whatever the buffer's alignment.
  std::vector<uint8_t> reply(28, 0);
  std::memcpy(reply.data(), &base, 8);
  std::memcpy(reply.data() + 12, &offset, 4);
  std::memcpy(reply.data() + 16, &ring, 8);
  std::memcpy(reply.data() + 24, &bytes, 4);
  return reply;
}

TEST(HWTSPInputOutsideData, ARingOrStatusAreaTheDeviceCannotHaveIsRefusedAtReserve) {
  struct tCase {
    const char* what;
    bool nullRing;
    bool nullStatus;
    uint32_t ringBytes;
    uint32_t misalign;
  };
  // Each row spoils one field and leaves the others usable, so the refusal can be put down to that
  // field. The size 7 is one byte short of the default 8-byte entry.
  const tCase cases[] = {
      {"ring smaller than one entry", false, false, 7, 0},
      {"empty ring", false, false, 0, 0},
      {"null ring", true, false, 64, 0},
      {"null status area", false, true, 64, 0},
      {"misaligned ring", false, false, 64, 2},
  };
  for (const tCase& c : cases) {
    tSimDevice device;
    tSupervisorDriver driver{device};
    // Has to be in place before the start, during which the supervisor asks for this reply.
    device.setActionReply(0x696E7076, streamReply(c.nullStatus ? 0 : device.inputAreaBase(), 16,
                                                  c.nullRing ? 0 : device.ringAddress() + c.misalign, c.ringBytes));
    nQVTARNR100::tInputHWTSPControllerSettings settings;
    settings.trailing1 = nQVSIM000::kStreamCircuitResource;
    settings.trailing2 = nQVSIM000::kControlResource;
    nQVTRAX100::tStatus2 status;
    ASSERT_TRUE(driver.create(kAISupervisor, status));
    driver.start(settings, status);
    EXPECT_EQ(status.getCode(), -50150) << c.what;
    // The last step sent shows where the start stopped: 4099 is reserve, so configuration had
    // passed.
    EXPECT_EQ(driver.steps.back(), 4099u) << c.what;
  }
}

TEST(HWTSPInputOutsideData, ARecordThatWouldReadOutsideAnEntryIsRefusedAtConfiguration) {
  struct tCase {
    const char* what;
    uint32_t ringWordSize;
    uint32_t valueWidth;
    uint32_t valuesPerSample;
  };
  // Each row departs from the working combination 4, 2, 1 in one field. In the last, 4 x
  // 0x40000000 is 2^32, which wraps to 0 in 32 bits and would make a huge entry look tiny.
  const tCase cases[] = {
      {"ring word of 2 bytes", 2, 2, 1}, {"ring word of 0 bytes", 0, 2, 1}, {"value width 3", 4, 3, 1},
      {"value width 0", 4, 0, 1},        {"no values per sample", 4, 2, 0}, {"entry size overflows", 4, 2, 0x40000000},
  };
  for (const tCase& c : cases) {
    tSimDevice device;
    tSupervisorDriver driver{device};
    nQVTARNR100::tInputHWTSPControllerSettings settings;
    settings.trailing1 = nQVSIM000::kStreamCircuitResource;
    settings.trailing2 = nQVSIM000::kControlResource;
    settings.record.ringWordSize = c.ringWordSize;
    settings.record.valueWidth = c.valueWidth;
    settings.record.valuesPerSample = c.valuesPerSample;
    nQVTRAX100::tStatus2 status;
    ASSERT_TRUE(driver.create(kAISupervisor, status));
    driver.start(settings, status);
    EXPECT_EQ(status.getCode(), -50150) << c.what;
    // One step earlier than the bad ring above: 4098 is configuration, so the record is refused
    // before reserve is tried.
    EXPECT_EQ(driver.steps.back(), 4098u) << c.what;
  }
}

}  // namespace
