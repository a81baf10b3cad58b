// The multimeter's reading supervisor: frames decoded into values with the
// calibration of their range, reads through control 600 on the sim's
// meter, time-outs, failed passes, abort, and the life cycle.
#include <atomic>
#include <thread>
#include <vector>

#include "module/dmm/tMX981DMMUserSupervisor.h"
#include "module/expertbase/settings/tDMMSettings.h"
#include "sim/devices/tSimMeter.h"
#include "testPrelude.h"
#include "testsupport/supervisorFixtures.h"

namespace {

using nQVSIM000::tSimMeter;
using nQVTARNR100::tLumo_DMMUserSettings;
using nQVTARNR100::tMX981DMMUserSupervisor;
using tFrame = uint8_t[tMX981DMMUserSupervisor::kFrameBytes];

// Checks the supervisor at two levels: decode() hands a literal frame straight to _decodeReading
// with no device involved, while the DMMReading fixture creates the supervisor by class name
// through a driver and reads from a simulated meter. Both decode() and the fixture's start() take
// their settings from tag(), whose calibration pairs all differ, so a wrongly chosen pair shows up
// as a wrong number. In the fixture the meter is registered first, start() then creates and starts
// the supervisor, and only after that does read() have a stream to use. Tests of binding or
// missing settings skip start() and take those steps themselves.
constexpr char kClass[] = "nQVTARNR100::tMX981DMMUserSupervisor";
// The same number keys the meter in the driver's provider and goes into the settings, and the two
// must agree for the supervisor to find the meter.
constexpr uint32_t kMeterID = 7;

// Settings whose pair i is (1 + i, 100 · i), so a calibrated value shows the
// index that was used.
void tag(tLumo_DMMUserSettings& s, uint32_t applyCalibration, int32_t usageType = 10322) {
  {
    s.reading.dmmPrimitiveID = kMeterID;
    s.reading.applyCalibration = applyCalibration;
    s.reading.usageType = usageType;
    s.reading.calibration.valid = 1;
    // The loop fills indexes 0 to 18, so the last pair is {19.0, 1800.0}, the one the 20 Mohm
    // frame is expected to select.
    for (uint32_t i = 0; i < 19; ++i) s.reading.calibration.pairs[i] = {1.0 + i, 100.0 * i};
  }
}
double tagged(double value, uint32_t index) { return (1.0 + index) * value + 100.0 * index; }

struct tDecoded {
  double value;
  tStatus2 status;
};
// Decodes one frame on a fresh supervisor, so no case inherits settings or state from another. The
// value and the status come back together because several cases expect both a usable value and a
// non-zero code.
tDecoded decode(std::initializer_list<uint8_t> bytes, uint32_t applyCalibration, int32_t usageType = 10322,
                int32_t earlierWarning = 0) {
  tMX981DMMUserSupervisor supervisor;
  tLumo_DMMUserSettings settings;
  tag(settings, applyCalibration, usageType);
  // Setup has its own status, so a problem with the settings fails here and cannot pass for a
  // decoding result.
  tStatus2 setup;
  supervisor.setSettings(&settings, setup);
  EXPECT_THAT(setup, IsClean());
  // The frame starts zeroed, so a list shorter than the frame leaves zeros behind it; a list must
  // not be longer than the frame.
  tFrame frame = {};
  size_t i = 0;
  for (uint8_t b : bytes) frame[i++] = b;
  tDecoded out{0.0, {}};
  // The warning is planted before decoding, so _decodeReading meets a status that already holds a
  // code. Zero means that nothing is planted.
  if (earlierWarning != 0) nQVTARNR100::nQVKOALA_1_0::setStatus(out.status, earlierWarning, "earlier", 1);
  supervisor._decodeReading(frame, out.value, out.status);
  return out;
}

// Shows how the bytes combine: the low four bits of the first byte pick the range, four digits
// make x.xxx, the sixth byte picks the function, and the last byte carries flags, 0x04 for the
// sign and 0x01 for overrange. The first row gives 1.234 with the sign set, so -1.234. With
// function '5' the last digit is dropped, so 1.234 becomes 1.23, and the scale of 100 makes it
// 123.
TEST(DMMFrameDecoding, FunctionsRangesSignsAndOverrangeWithoutCalibration) {
  struct tCase {
    const char* name;
    std::initializer_list<uint8_t> frame;
    double value;  // NaN: the value must be NaN
    int32_t code;
    // The line carried in the status location, compared only when a code is expected. It tells
    // apart failures that share a code.
    uint32_t line;
  };
  const double nan = std::nan("");
  const tCase cases[] = {
      {"DC volts, negative", {0x30, '1', '2', '3', '4', ';', 0x04}, -1.234, 0, 0},
      {"overrange", {0x30, '1', '2', '3', '4', ';', 0x05}, nan, 200005, 537},
      {"milliamperes", {0x30, '1', '9', '9', '9', '?', 0x00}, 0.01999, 0, 0},
      {"20 Mohm", {0x35, '1', '0', '0', '0', '3', 0x00}, 1.0e7, 0, 0},
      {"high four bits of the range ignored", {0xF1, '1', '0', '0', '0', ';', 0x00}, 10.0, 0, 0},
      {"DC volts, range 4 in tenths", {0x34, '1', '2', '3', '4', ';', 0x00}, 1.234 * 0.1, 0, 0},
      {"DC volts, range 3", {0x33, '1', '2', '3', '4', ';', 0x00}, 1234.0, 0, 0},
      {"fourth digit dropped", {0x30, '1', '2', '3', '4', '5', 0x00}, (1.234 - 0.004) * 100, 0, 0},
      {"unknown function keeps x", {0x30, '1', '2', '3', '4', 'A', 0x04}, -1.234, -50256, 486},
      {"range beyond the function's row", {0x32, '1', '0', '0', '0', '0', 0x00}, 1.0, -50256, 486},
      {"a byte that is no digit", {0x30, '1', ':', '3', '4', ';', 0x00}, nan, -50256, 486},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    const tDecoded d = decode(c.frame, 0);
    // NaN compares unequal even to itself, so an expected NaN needs its own test.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(d.value)) << d.value;
    } else {
      // The comparison allows a few units in the last place, since products such as 1.234 * 0.1
      // are subject to rounding.
      EXPECT_DOUBLE_EQ(d.value, c.value);
    }
    EXPECT_EQ(d.status.getCode(), c.code);
    if (c.code != 0) {
      EXPECT_THAT(d.status, At(kSupervisorPath, c.line));
    }
  }
}

// The pair depends on function, range and usage together: function ';' in range 0 takes index 0
// with usage 10322 but index 4 with 10350. For function '3' the usage makes no difference, and
// ranges 0 to 5 take indexes 13 to 18. Between them the rows reach each of the 19 pairs, so a
// shifted or swapped table entry fails at least one row.
TEST(DMMFrameDecoding, CalibrationUsesThePairOfTheFramesRange) {
  struct tCase {
    const char* name;
    std::initializer_list<uint8_t> frame;
    int32_t usageType;
    int32_t index;  // -1: NaN
    // The value after scaling and sign but before calibration; it is not looked at when the index
    // is -1.
    double raw;
    int32_t code;
    uint32_t line;
  };
  const tCase cases[] = {
      {"20 Mohm is index 18", {0x35, '1', '0', '0', '0', '3', 0}, 10322, 18, 1.0e7, 0, 0},
      {"2 V", {0x30, '1', '2', '3', '4', ';', 0}, 10322, 0, 1.234, 0, 0},
      {"sign before calibration", {0x30, '1', '2', '3', '4', ';', 4}, 10322, 0, -1.234, 0, 0},
      {"60 V range is index 2", {0x32, '0', '5', '0', '0', ';', 0}, 10322, 2, 50.0, 0, 0},
      {"Vrms uses index 4", {0x30, '1', '0', '0', '0', ';', 0}, 10350, 4, 1.0, 0, 0},
      {"range 3 has no calibration", {0x33, '1', '0', '0', '0', ';', 0}, 10322, -1, 0, 200005, 504},
      {"range 2 has none for Vrms", {0x32, '1', '0', '0', '0', ';', 0}, 10350, -1, 0, 200005, 504},
      {"overrange after calibration", {0x30, '1', '0', '0', '0', ';', 1}, 10322, -1, 0, 200005, 537},
      {"Arms of 20 mA", {0x30, '1', '0', '0', '0', '?', 0}, 10351, 10, 0.01, 0, 0},
      // Every other function and range of the table, with DC and RMS usage.
      {"1 A", {0x30, '1', '0', '0', '0', '0', 0}, 10322, 9, 1.0, 0, 0},
      {"10 A has no calibration", {0x31, '1', '0', '0', '0', '0', 0}, 10322, -1, 0, 200005, 504},
      {"1 Arms", {0x30, '1', '0', '0', '0', '0', 0}, 10350, 12, 1.0, 0, 0},
      {"10 Arms has no calibration", {0x31, '1', '0', '0', '0', '0', 0}, 10351, -1, 0, 200005, 504},
      {"200 ohm", {0x30, '1', '0', '0', '0', '3', 0}, 10322, 13, 100.0, 0, 0},
      {"2 kohm", {0x31, '1', '0', '0', '0', '3', 0}, 10322, 14, 1e3, 0, 0},
      {"20 kohm", {0x32, '1', '0', '0', '0', '3', 0}, 10322, 15, 1e4, 0, 0},
      {"200 kohm", {0x33, '1', '0', '0', '0', '3', 0}, 10322, 16, 1e5, 0, 0},
      {"2 Mohm", {0x34, '1', '0', '0', '0', '3', 0}, 10322, 17, 1e6, 0, 0},
      {"200 ohm with RMS usage", {0x30, '1', '0', '0', '0', '3', 0}, 10350, 13, 100.0, 0, 0},
      {"2 kohm with RMS usage", {0x31, '1', '0', '0', '0', '3', 0}, 10351, 14, 1e3, 0, 0},
      {"20 kohm with RMS usage", {0x32, '1', '0', '0', '0', '3', 0}, 10350, 15, 1e4, 0, 0},
      {"200 kohm with RMS usage", {0x33, '1', '0', '0', '0', '3', 0}, 10351, 16, 1e5, 0, 0},
      {"2 Mohm with RMS usage", {0x34, '1', '0', '0', '0', '3', 0}, 10350, 17, 1e6, 0, 0},
      {"20 Mohm with RMS usage", {0x35, '1', '0', '0', '0', '3', 0}, 10351, 18, 1e7, 0, 0},
      {"20 V", {0x31, '1', '0', '0', '0', ';', 0}, 10322, 1, 10.0, 0, 0},
      {"200 mV", {0x34, '1', '0', '0', '0', ';', 0}, 10322, 3, 0.1, 0, 0},
      {"20 Vrms", {0x31, '1', '0', '0', '0', ';', 0}, 10351, 5, 10.0, 0, 0},
      {"range 3 has none for Vrms", {0x33, '1', '0', '0', '0', ';', 0}, 10350, -1, 0, 200005, 504},
      {"200 mVrms", {0x34, '1', '0', '0', '0', ';', 0}, 10350, 6, 0.1, 0, 0},
      {"20 mA", {0x30, '1', '0', '0', '0', '?', 0}, 10322, 7, 0.01, 0, 0},
      {"200 mA", {0x31, '1', '0', '0', '0', '?', 0}, 10322, 8, 0.1, 0, 0},
      {"200 mArms", {0x31, '1', '0', '0', '0', '?', 0}, 10350, 11, 0.1, 0, 0},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    const tDecoded d = decode(c.frame, 1, c.usageType);
    if (c.index < 0) {
      EXPECT_TRUE(std::isnan(d.value)) << d.value;
    } else {
      EXPECT_DOUBLE_EQ(d.value, tagged(c.raw, static_cast<uint32_t>(c.index)));
    }
    EXPECT_EQ(d.status.getCode(), c.code);
    if (c.code != 0) {
      // A range without a pair and an overrange both report 200005, so only the line, 504 or 537,
      // shows which of the two happened.
      EXPECT_THAT(d.status, At(kSupervisorPath, c.line));
    }
  }
}

// Function '1' has no calibration ranges at all, which is a negative code and keeps the plain
// 1.234. That differs from a known function whose range lacks a pair, where the value becomes NaN
// under the positive code 200005.
TEST(DMMFrameDecoding, AFunctionWithoutCalibrationRangesIsAnErrorAndStaysUncalibrated) {
  const tDecoded d = decode({0x30, '1', '2', '3', '4', '1', 0}, 1);
  EXPECT_THAT(d.status, AllOf(HasCode(-50150), At(kSupervisorPath, 513)));
  EXPECT_DOUBLE_EQ(d.value, 1.234);
}

TEST(DMMFrameDecoding, AnEarlierWarningStaysAndTheValueIsStillNaN) {
  // The last byte flags an overrange, which would report 200005 by itself; the status must keep
  // the 50202 that was there first.
  const tDecoded d = decode({0x30, '1', '2', '3', '4', ';', 0x01}, 0, 10322, 50202);
  EXPECT_TRUE(std::isnan(d.value));
  EXPECT_THAT(d.status, AllOf(HasCode(50202), AtFile("earlier")));
}

// ---- reads through the supervisor driver and the sim's meter ---------------

class DMMReading : public ::testing::Test {
 protected:
  // The meter is declared after the driver, but its address is taken in the constructor's body,
  // when all members already exist.
  DMMReading() : driver(device) { driver.provider.primitives[kMeterID] = &meter; }
  // Creates the supervisor, starts it with tagged settings and fetches its stream. It returns void
  // because the fatal assertions inside it require that.
  void start(uint32_t applyCalibration = 0) {
    tLumo_DMMUserSettings settings;
    tag(settings, applyCalibration);
    tStatus2 status;
    ASSERT_TRUE(driver.create(kClass, status));
    driver.start(settings, status);
    ASSERT_THAT(status, IsClean());
    stream = driver.inputStream(status);
    ASSERT_NE(stream, nullptr);
  }
  // Reads into the caller's vector, which must hold at least count elements. The default timeout
  // is the value that stands for no time limit.
  uint32_t read(uint32_t count, std::vector<double>& values, tStatus2& status, uint32_t timeout = 0xFFFFFFFF) {
    return stream->read(count, timeout, values.data(), 0, nullptr, status);
  }

  // The device must stay declared before the driver, because members are built in declaration
  // order and the driver is built from the device.
  nQVTEST000::tSimDevice device;
  nQVTEST000::tSupervisorDriver driver;
  tSimMeter meter;
  // Null until start() has run, so a test that skips start() must fetch its own stream.
  nQVPLOV100::iInputStream* stream = nullptr;
};

TEST_F(DMMReading, EachValueIsOneControlWithoutATimeLimitAndSharesOneStartTime) {
  start();
  meter.setReading(';', 0, 1234, true);
  std::vector<double> values(3, 0.0);
  nQVPLOV100::tRecordingTimingSink sink;
  tStatus2 status;
  EXPECT_EQ(stream->read(3, 0xFFFFFFFF, values.data(), 0, &sink, status), 3u);
  EXPECT_THAT(status, IsClean());
  EXPECT_THAT(values, ElementsAre(-1.234, -1.234, -1.234));
  // One wait is recorded for each value, and the unlimited timeout reaches the meter unchanged
  // instead of being counted down.
  EXPECT_THAT(meter.waits(), ElementsAre(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
  // The three values share a single start time and a single period of zero.
  EXPECT_EQ(sink.times.size(), 1u);
  ASSERT_EQ(sink.periods.size(), 1u);
  EXPECT_EQ(sink.periods[0], nQVPLOV100::tFixed128{});
  EXPECT_EQ(driver.as<tMX981DMMUserSupervisor>()->trackerState(), 70);
}

// A device without calibration: its settings carry calibration marked not
// valid, reach the supervisor through the wire all the same, and the task
// reads uncalibrated values.
TEST_F(DMMReading, ADeviceWithoutValidCalibrationStillRunsItsTask) {
  // These settings bypass tag(), so the calibration keeps its default of not valid.
  tLumo_DMMUserSettings settings;
  settings.reading.dmmPrimitiveID = kMeterID;
  tStatus2 status;
  ASSERT_TRUE(driver.create(kClass, status));
  driver.start(settings, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(driver.as<tMX981DMMUserSupervisor>()->settings().reading.calibration.valid, 0u);
  // Range 1 multiplies by ten, so the digits 1500 read as 1.500 and come out as 15.0.
  meter.setReading(';', 1, 1500);
  std::vector<double> values(1, 0.0);
  EXPECT_EQ(driver.inputStream(status)->read(1, 0xFFFFFFFF, values.data(), 0, nullptr, status), 1u);
  EXPECT_THAT(status, IsClean());
  EXPECT_DOUBLE_EQ(values[0], 15.0);
}

TEST_F(DMMReading, FramesWrittenByteByByteAreDecodedInTurn) {
  // Calibration is on, so the first frame uses pair 18, while the second, range 3 of function ';',
  // has no pair. The second pass still counts, which is why the read returns 2 with a NaN in the
  // last slot. The final byte 0x30 has neither the sign bit nor the overrange bit set.
  start(1);
  meter.queueFrame({0x35, '1', '0', '0', '0', '3', 0x30});
  meter.queueFrame({0x33, '1', '0', '0', '0', ';', 0x30});
  std::vector<double> values(2, 0.0);
  tStatus2 status;
  EXPECT_EQ(read(2, values, status), 2u);
  EXPECT_DOUBLE_EQ(values[0], tagged(1.0e7, 18));
  EXPECT_TRUE(std::isnan(values[1]));
  EXPECT_THAT(status, AllOf(HasCode(200005), At(kSupervisorPath, 504)));
}

TEST_F(DMMReading, TheMetersTimeOutBecomesTheReadsTimeOut) {
  start();
  meter.setTimesOut(true);
  std::vector<double> values(4, 0.0);
  tStatus2 status;
  // The pass that timed out is counted, so the result is 1 of the 4 requested, with NaN in its
  // slot and no further control sent.
  EXPECT_EQ(read(4, values, status, 500), 1u);
  EXPECT_THAT(status, AllOf(HasCode(-200474), At(kSupervisorPath, 295)));
  ASSERT_EQ(meter.waits().size(), 1u);
  // This read runs on real time, so some of the 500 ms may be gone before the request is made;
  // only an upper bound is certain.
  EXPECT_LE(meter.waits()[0], 500u);
  EXPECT_TRUE(std::isnan(values[0]));
}

TEST_F(DMMReading, APassedDeadlineEndsTheReadInsteadOfAWrappedWait) {
  start();
  // Each control outlasts the 2 ms timeout, so the deadline has passed once the first pass
  // returns. Subtracting past it in unsigned arithmetic would give a huge wait, which the bound of
  // 2 on each recorded wait would catch.
  meter.onControl([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
  std::vector<double> values(10, 0.0);
  tStatus2 status;
  const uint32_t passes = read(10, values, status, 2);
  EXPECT_THAT(status, AllOf(HasCode(-200474), At(kSupervisorPath, 295)));
  EXPECT_GE(passes, 1u);
  EXPECT_LT(passes, 10u);
  for (uint32_t wait : meter.waits()) EXPECT_LE(wait, 2u);
}

TEST_F(DMMReading, AFailedThirdPassIsCountedAndLeavesNaNInItsSlot) {
  start();
  meter.setReading(';', 0, 1000);
  meter.failControl(3, -50999);
  // The slots start at 7.0, so one the read never touched can be told from one it set to NaN.
  std::vector<double> values(5, 7.0);
  tStatus2 status;
  // The count includes the failed third pass, and the read stops there: slot 3 keeps its 7.0 and
  // no fourth control is sent.
  EXPECT_EQ(read(5, values, status), 3u);
  EXPECT_THAT(status, HasCode(-50999));
  EXPECT_DOUBLE_EQ(values[1], 1.0);
  EXPECT_TRUE(std::isnan(values[2]));
  EXPECT_DOUBLE_EQ(values[3], 7.0);
  EXPECT_EQ(meter.controls(), 3u);
}

TEST_F(DMMReading, AbortEndsReadsUntilTheNextStartAndACountOfZeroSendsNothing) {
  start();
  std::vector<double> values(2, 0.0);
  tStatus2 status;
  EXPECT_EQ(read(0, values, status), 0u);
  EXPECT_EQ(meter.controls(), 0u);
  driver.supervisor()->abort(status);
  // A read after an abort returns no values but is no error, so a caller must look at the count
  // and not only at the status.
  EXPECT_EQ(read(2, values, status), 0u);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(meter.controls(), 0u);
  // Event 3 followed by event 2 makes the supervisor read again without new settings or a new
  // object.
  driver.event(3, status);
  driver.event(2, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(read(2, values, status), 2u);
}

TEST_F(DMMReading, WithoutABoundPrimitiveAReadIsRefused) {
  tStatus2 status;
  // Only create() runs here, with no settings and no start, so the stream exists but no primitive
  // is bound to it.
  ASSERT_TRUE(driver.create(kClass, status));
  nQVPLOV100::iInputStream* unbound = driver.inputStream(status);
  std::vector<double> values(1, 0.0);
  EXPECT_EQ(unbound->read(1, 0xFFFFFFFF, values.data(), 0, nullptr, status), 0u);
  EXPECT_THAT(status, AllOf(HasCode(-50004), AtFile(kSupervisorPath)));
}

TEST_F(DMMReading, ANullPrimitiveIsReportedAtBind) {
  // Overwrites the entry made by the fixture's constructor. The identifier is still found but
  // leads to null, which is reported while starting and not at the first read.
  driver.provider.primitives[kMeterID] = nullptr;
  tStatus2 status;
  ASSERT_TRUE(driver.create(kClass, status));
  tLumo_DMMUserSettings settings;
  tag(settings, 0);
  driver.start(settings, status);
  EXPECT_THAT(status, AllOf(HasCode(-50004), At(kSupervisorPath, 162)));
}

TEST_F(DMMReading, EventsOtherThanTheFourAreRefusedAndFinalizeUnwinds) {
  start();
  auto* supervisor = driver.as<tMX981DMMUserSupervisor>();
  tStatus2 status;
  driver.event(4100, status);
  EXPECT_THAT(status, AllOf(HasCode(-50256), At(kSupervisorPath, 192)));
  // A fresh status is needed because the other one already holds the refused event's error.
  tStatus2 finalizing;
  driver.supervisor()->finalize(finalizing);
  EXPECT_THAT(finalizing, IsClean());
  EXPECT_EQ(supervisor->trackerState(), 40);
}

TEST_F(DMMReading, SettingsOfAnotherClassAreRefused) {
  start();
  nQVTARNR100::tDMMSettings other;
  tStatus2 status;
  driver.supervisor()->setSettings(&other, status);
  EXPECT_THAT(status, HasCode(-89000));
  // The refused object must leave the earlier settings in place, so the identifier set by start()
  // is still there.
  EXPECT_EQ(driver.as<tMX981DMMUserSupervisor>()->settings().reading.dmmPrimitiveID, kMeterID);
}

TEST_F(DMMReading, EachFailedAllocationOfAReadIsReportedOrChangesNothing) {
  start(1);
  meter.setReading(';', 0, 1500);
  const nQVTEST000::tSweepSummary summary = nQVTEST000::sweepAllocationFailures(
      [] {},
      [&] {
        std::vector<double> values(3, 0.0);
        tStatus2 status;
        const uint32_t passes = read(3, values, status);
        // Ends the planned failure before the vector below grows, so the test's own bookkeeping is
        // kept apart from the read.
        nQVTEST000::endPlannedFailure();
        // A failed pass is counted and NaN; compare the values of clean passes.
        std::vector<double> clean;
        for (uint32_t i = 0; i < passes; ++i) {
          if (!std::isnan(values[i])) clean.push_back(values[i]);
        }
        return nQVTEST000::tSweepOutcome<std::vector<double>>{status.getCode(), clean};
      });
  EXPECT_EQ(summary.cleanCode, 0);
  // The two parameter blocks of each pass live on the stack: a read
  // allocates nothing.
  EXPECT_EQ(summary.allocations, 0u);
}

// The abort flag is written on one thread while another reads: the
// thread-sanitizer build checks that the two never race.
TEST_F(DMMReading, AbortFromAnotherThreadEndsARunningRead) {
  start();
  std::atomic<uint32_t> controls{0};
  // The callback runs inside the read on the reader thread while this thread polls the counter,
  // hence the atomic.
  meter.onControl([&] {
    controls.fetch_add(1);
    std::this_thread::yield();
  });
  // The count is far larger than the read can finish before the abort arrives, so a short result
  // shows that the abort ended it.
  std::vector<double> values(1000000, 0.0);
  tStatus2 readStatus;
  uint32_t passes = 0;
  // Each thread has its own status, and passes is looked at only after join(), which orders the
  // reader's write before that use.
  std::thread reader([&] { passes = read(static_cast<uint32_t>(values.size()), values, readStatus); });
  while (controls.load() < 3) std::this_thread::yield();
  // Reached only after three controls, so the abort meets a read in progress and at least three
  // passes must be counted.
  tStatus2 abortStatus;
  driver.supervisor()->abort(abortStatus);
  reader.join();
  EXPECT_THAT(readStatus, IsClean());
  EXPECT_GE(passes, 3u);
  EXPECT_LT(passes, values.size());
}

}  // namespace
