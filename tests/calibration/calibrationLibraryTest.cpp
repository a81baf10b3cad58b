/*
 * Drives the software calibration library through PWM settings and their settling waits, linearity
 * tables, range and channel lookups, and the storing of gain and offset. Settings go from
 * setPWMDuty to a PWM manager and constants from storeGainAndOffset to the EEPROM storage, and the
 * tests read back what arrived there. makeLibrary has to run before a PWM test uses the library,
 * because it sets the timing members the period and the waits are computed from. Waits are
 * measured on a virtual clock.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <limits>

#include "module/calibration/tZCalSWCalibrationLib.h"
#include "platform/kevau/timers.h"
#include "tests/calibration/calibrationTestSupport.h"
#include "tests/calibration/testPrelude.h"
#include "testsupport/failureSweep.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tZCalSWCalibrationLib;
using nQVTARNRLP100::tInterval;

constexpr char kLibraryPath[] = "source\\qvmfxr\\cal\\tZCalSWCalibrationLib";
constexpr uint32_t kDunmarBoard = 0x7988C4C4;

constexpr tInterval volts(int32_t mantissa, int16_t exponent = 0) {
  return {{-mantissa, exponent, 1}, {mantissa, exponent, 1}};
}
constexpr tInterval kTenVolts = volts(10);
constexpr nQVTARNRLP100::tCalibrationBounds kTenVoltBounds = {0.415, 0.0, -0.415, 0.0004578, 0.0003082, 0.0001526};
constexpr nQVTARNRLP100::tAIRangeLimitEntry kAIRanges[] = {{&kTenVolts, &kTenVoltBounds}, {nullptr, nullptr}};
constexpr nQVTARNRLP100::tCalibrationLimits kLimits = {kAIRanges, 3, 1, nullptr, 1};

// The product data of a board, with calibration limits for +/-10 V.
struct tBoardData {
  // Leaves the record pointing at this object's own calibration member, so a tBoardData must not
  // be copied.
  explicit tBoardData(uint32_t productID) {
    nQVBRISK000::tStatus s;
    record = *nQVTARNRLP100::findCapsByProductID(productID, nQVBRISK000::tStatusRef::forRecord(s));
    calibration = *record.calibrationDescriptor;
    calibration.calibrationLimits = nQVTARNRLP100::known<const nQVTARNRLP100::tCalibrationLimits*>(&kLimits);
    record.calibrationDescriptor = &calibration;
  }
  nQVTARNRLP100::tProductDescriptorRecord record;
  nQVTARNRLP100::tCalibrationDescriptor calibration;
};

// A PWM source that only remembers the words it was given.
class tRecordingPWM final : public nQVTARNR100::iCalPWMRuntimeManager {
 public:
  void initialize(nQVTRAX100::tStatus2&) override {}
  void shutdown(nQVTRAX100::tStatus2&) override {}
  // A word that arrives with an error held is dropped, so words lists only settings sent without
  // one.
  void setPWM(uint32_t word, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) words.push_back(word);
  }
  std::vector<uint32_t> words;
};

class tCalibrationLibraryTest : public tCalibrationTest {
 protected:
  // A library of the one-row board with the calibrators' timing members.
  void makeLibrary(tZCalSWCalibrationLib& lib, const tBoardData& data, nQVTARNR100::iCalPWMRuntimeManager* pwm,
                   nQVTARNR100::tMFXEEPROMRuntimeManager* storage, nQVTRAX100::tStatus2& status) {
    // The timing members are set after initialize, and a test that needs other values overwrites
    // them after this call. The counter runs at 50000000 Hz, and the settling time is 30000
    // microseconds.
    lib.initialize(storage, nullptr, nullptr, pwm, &data.record, status);
    lib.aiSamplePeriod = 211;
    lib.pwmTimebaseFrequency = 50000000;
    lib.pwmSettlingTime = 30000.0;
  }
  tBoardData board{kOneRowBoard};
  // Declared before the scope object that is given it: members are destroyed in reverse order, so
  // the clock outlives its scope.
  nQVKEVA100::tVirtualClock clock{nQVKEVA100::kTimeUnitMicrosecond};
  nQVKEVA100::tVirtualClockScope clockScope{clock};
};

TEST_F(tCalibrationLibraryTest, APWMSettingIsSentAsCommand256) {
  nQVSIM000::tSimDriverDevice& d = addDevice();
  nQVTRAX100::tStatus2 status;
  nQVTARNR100::tCalPWMRuntimeManager pwm(model.guid, nQVSTL100::tString(), &board.record, status);
  tZCalSWCalibrationLib lib;
  makeLibrary(lib, board, &pwm, nullptr, status);
  nQVTARNR100::tPWMSetting setting;
  lib.setPWMDuty(90.0, 8500.0, setting, status, true);
  ASSERT_THAT(status, IsClean());
  // 50000000 / 8500 is 5882.35, cut to 5882 ticks. 90 percent of that is 5293.8, cut to 5293, and
  // the remaining 589 ticks are low.
  EXPECT_EQ(setting.periodTicks, 5882u);
  EXPECT_EQ(setting.highTicks, 5293u);
  EXPECT_EQ(setting.lowTicks, 589u);
  // High ticks fill the upper 16 bits and low ticks the lower: 5293 is 0x14AD and 589 is 0x024D.
  // The command carries the word in little-endian order, so 0x4D leads.
  EXPECT_EQ(setting.registerWord, 0x14AD024Du);
  // Frequency and duty are reported for the whole ticks, about 8500.5 Hz and 0.89986, not as they
  // were asked for.
  EXPECT_DOUBLE_EQ(setting.frequency, 50000000.0 / 5882);
  EXPECT_DOUBLE_EQ(setting.dutyFraction, 5293.0 / 5882);
  const auto sent = controlsWithCode(256);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(sent[0].in, ElementsAre(0x4D, 0x02, 0xAD, 0x14));
  EXPECT_THAT(d.pwmWords, ElementsAre(0x14AD024Du));
  pwm.shutdown(status);
}

TEST_F(tCalibrationLibraryTest, SettlingWaitsFollowTheDutyHistoryOnTheVirtualClock) {
  tRecordingPWM pwm;
  nQVTRAX100::tStatus2 status;
  tZCalSWCalibrationLib lib;
  makeLibrary(lib, board, &pwm, nullptr, status);
  struct tStep {
    double percent;
    bool fixedWait;
    uint64_t wait;  // units of 1 us
  };
  // A fixed wait takes 50000. The first settling takes the full 30000; later waits follow the
  // change in duty, with half the settling time as the least in these steps. 90 to 80 percent
  // would give about 2999 and waits 15000. 80 to 10 percent goes from 4705 to 588 high ticks, and
  // 30000 * 4117 / 5882 is 20997.
  nQVTARNR100::tPWMSetting setting;
  // A fixed wait leaves the first settling still to come.
  for (const tStep& step : {tStep{50.0, true, 50000}, tStep{90.0, false, 30000}, tStep{80.0, false, 15000},
                            tStep{10.0, false, 20997}, tStep{90.0, true, 50000}}) {
    const uint64_t before = clock.counter();
    lib.setPWMDuty(step.percent, 8500.0, setting, status, step.fixedWait);
    const uint64_t waited = clock.counter() - before;
    EXPECT_GE(waited, step.wait) << step.percent;
    EXPECT_LE(waited, step.wait + 1000) << step.percent;  // the sleeper sleeps whole milliseconds
    EXPECT_DOUBLE_EQ(lib.lastDuty(), setting.dutyFraction);
  }
  EXPECT_TRUE(lib.pwmSettled());
  EXPECT_EQ(pwm.words.size(), 5u);
  // With an error held the record and the history move on, but nothing is
  // sent and nothing waited.
  nQVTRAX100::tStatus2 held;
  nQVTARNR100::nQVKOALA_1_0::setStatus(held, -1, "x", 1);
  const uint64_t before = clock.counter();
  lib.setPWMDuty(20.0, 8500.0, setting, held, false);
  EXPECT_EQ(clock.counter(), before);
  EXPECT_EQ(pwm.words.size(), 5u);
  // 20 percent of 5882 ticks is 1176.4, cut to 1176.
  EXPECT_EQ(setting.highTicks, 1176u);
  EXPECT_DOUBLE_EQ(lib.lastDuty(), 1176.0 / 5882);
}

// Timing members that leave no usable period report -50150 and send nothing.
TEST_F(tCalibrationLibraryTest, APeriodTheTimingCannotGiveIsRefused) {
  struct tCase {
    uint32_t samplePeriod;
    uint32_t counter;
    double frequency;
  };
  for (const tCase& c : {tCase{0, 50000000, 8500.0}, tCase{211, 500000, 8500.0}, tCase{211, 50000000, 0.0},
                         tCase{211, 50000000, -5.0}, tCase{211, 50000000, 1e9}, tCase{1, 1000000, 1000.0}}) {
    tRecordingPWM pwm;
    nQVTRAX100::tStatus2 status;
    tZCalSWCalibrationLib lib;
    makeLibrary(lib, board, &pwm, nullptr, status);
    lib.aiSamplePeriod = c.samplePeriod;
    lib.pwmTimebaseFrequency = c.counter;
    nQVTARNR100::tPWMSetting setting;
    const uint64_t before = clock.counter();
    // A fixed wait is requested, yet the clock must not move when the setting is refused. At 1e9
    // Hz, for example, the 50 MHz counter has 0.05 ticks per period.
    lib.setPWMDuty(50.0, c.frequency, setting, status, true);
    EXPECT_THAT(status, HasCode(-50150)) << c.samplePeriod << " " << c.counter << " " << c.frequency;
    EXPECT_TRUE(pwm.words.empty());
    EXPECT_EQ(clock.counter(), before);
  }
}

TEST_F(tCalibrationLibraryTest, TheLinearityTablesCorrectEachPositionThroughItsRow) {
  // Row 0 has a point every 10 from 0 to 280 with y = 2x + 1; row 1 has one every 1 from 0 to 28
  // with y = x - 0.5.
  double x[2][29];
  double y[2][29];
  for (uint32_t i = 0; i < 29; ++i) {
    x[0][i] = 10.0 * i;
    y[0][i] = 2.0 * x[0][i] + 1.0;
    x[1][i] = i;
    y[1][i] = x[1][i] - 0.5;
  }
  const double* xs[2] = {x[0], x[1]};
  const double* ys[2] = {y[0], y[1]};
  tZCalSWCalibrationLib lib;
  struct tCase {
    double value;
    uint32_t row;
    double corrected;
  };
  // Inside the table the value is interpolated: 15 gives 31. Outside, the correction of the
  // nearest end point is added: -5 + (1 - 0) = -4 and 300 + (561 - 280) = 581.
  for (const tCase& c : {tCase{-5.0, 0, -4.0}, tCase{15.0, 0, 31.0}, tCase{0.0, 0, 1.0}, tCase{300.0, 0, 581.0},
                         tCase{279.0, 0, 559.0}, tCase{3.25, 1, 2.75}, tCase{40.0, 1, 39.5}}) {
    double v = c.value;
    const uint32_t rows[1] = {c.row};
    nQVTRAX100::tStatus2 status;
    lib.applyLinearityTable(&v, {rows, 1}, xs, ys, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_DOUBLE_EQ(v, c.corrected) << c.value;
  }
  // Exactly the last point is not covered: -200157, and the positions
  // after it stay as they were.
  double values[3] = {5.0, 280.0, 5.0};
  const uint32_t rows[3] = {0, 0, 0};
  nQVTRAX100::tStatus2 status;
  // The positions are corrected in order and in place, so the first 5 has already become 11 when
  // 280 is refused.
  lib.applyLinearityTable(values, {rows, 3}, xs, ys, status);
  EXPECT_THAT(status, AllOf(HasCode(-200157), At(kLibraryPath, 1574)));
  EXPECT_THAT(values, ElementsAre(11.0, 280.0, 5.0));
}

TEST_F(tCalibrationLibraryTest, InitializingAgainReplacesTheTablesWithoutKeepingTheOldOnes) {
  // Compared after the inner scope has destroyed the library and the status, so a table left over
  // from the first initialize would show as a difference.
  const int64_t before = nQVKEVA100::liveAllocations();
  {
    tZCalSWCalibrationLib lib;
    nQVTRAX100::tStatus2 status;
    lib.initialize(nullptr, nullptr, nullptr, nullptr, &board.record, status);
    lib.initialize(nullptr, nullptr, nullptr, nullptr, &board.record, status);
    ASSERT_THAT(status, IsClean());
  }
  EXPECT_EQ(nQVKEVA100::liveAllocations(), before);
}

TEST_F(tCalibrationLibraryTest, RangesInputsAndTemperatureByBoard) {
  tBoardData dunmar(kDunmarBoard);
  tZCalSWCalibrationLib bren;
  tZCalSWCalibrationLib dnmr;
  nQVTRAX100::tStatus2 status;
  bren.initialize(nullptr, nullptr, nullptr, nullptr, &board.record, status);
  dnmr.initialize(nullptr, nullptr, nullptr, nullptr, &dunmar.record, status);
  ASSERT_THAT(status, IsClean());
  struct tInputCase {
    const tZCalSWCalibrationLib* lib;
    uint32_t channel;
    uint32_t input;
    int32_t line;  // 0: no error
  };
  // The first board maps AO channels 0 to 3 to inputs 300 to 303, the second maps 0 to 63 to the
  // same number. Past the end both return 300 with an error; as 300 is also a valid input on the
  // first board, only the status tells them apart.
  for (const tInputCase& c :
       {tInputCase{&bren, 0, 300, 0}, tInputCase{&bren, 3, 303, 0}, tInputCase{&bren, 4, 300, 2307},
        tInputCase{&dnmr, 0, 0, 0}, tInputCase{&dnmr, 63, 63, 0}, tInputCase{&dnmr, 64, 300, 2294}}) {
    nQVTRAX100::tStatus2 s;
    EXPECT_EQ(c.lib->aoChannelInput(c.channel, s), c.input) << c.channel;
    if (c.line == 0) {
      EXPECT_THAT(s, IsClean());
    } else {
      EXPECT_THAT(s, AllOf(HasCode(-200157), At(kLibraryPath, c.line)));
    }
  }
  struct tRangeCase {
    tInterval range;
    uint32_t slot;
  };
  // Slots run from the widest range to the narrowest. Ranges are compared by value, so 10000e-3 V
  // finds the same slot as 10 V.
  for (const tRangeCase& c : {tRangeCase{volts(10), 0}, tRangeCase{volts(10000, -3), 0}, tRangeCase{volts(5), 1},
                              tRangeCase{volts(2), 2}, tRangeCase{volts(1), 3}, tRangeCase{volts(500, -3), 4},
                              tRangeCase{volts(200, -3), 5}, tRangeCase{volts(100, -3), 6}}) {
    nQVTRAX100::tStatus2 s;
    EXPECT_EQ(bren.aiRangeIndex(&c.range, s), c.slot);
    EXPECT_THAT(s, IsClean());
  }
  const tInterval threeVolts = volts(3);
  // An unlisted range and a null pointer are refused alike. The 0 returned is also the slot of
  // +/-10 V, so a caller has to look at the status.
  for (const tInterval* unlisted : {&threeVolts, static_cast<const tInterval*>(nullptr)}) {
    nQVTRAX100::tStatus2 s;
    EXPECT_EQ(bren.aiRangeIndex(unlisted, s), 0u);
    EXPECT_THAT(s, AllOf(HasCode(-200157), At(kLibraryPath, 1617)));
  }
  struct tAOCase {
    uint32_t code;
    tInterval range;
  };
  for (const tAOCase& c : {tAOCase{0, volts(10)}, tAOCase{1, volts(5)}, tAOCase{5, volts(2)}, tAOCase{6, volts(1)}}) {
    nQVTRAX100::tStatus2 s;
    EXPECT_EQ(bren.aoMeasurementRange(c.code, s), c.range);
    EXPECT_EQ(bren.aoConstantRange(c.code, s), c.range);
    EXPECT_THAT(s, IsClean());
  }
  // A refused code still returns +/-10 V, which is what code 0 gives, so the value alone does not
  // show the error.
  nQVTRAX100::tStatus2 measured;
  EXPECT_EQ(bren.aoMeasurementRange(2, measured), volts(10));
  EXPECT_THAT(measured, AllOf(HasCode(-200157), At(kLibraryPath, 2189)));
  nQVTRAX100::tStatus2 stored;
  EXPECT_EQ(bren.aoConstantRange(7, stored), volts(10));
  EXPECT_THAT(stored, AllOf(HasCode(-200157), At(kLibraryPath, 2209)));

  // The conversion depends on the board: 0.75 V is 25 degrees on the first and -25 on the second.
  EXPECT_FLOAT_EQ(bren.boardTemperatureFromVolts(0.75), 25.0f);
  EXPECT_FLOAT_EQ(dnmr.boardTemperatureFromVolts(2.25), 25.0f);
  EXPECT_FLOAT_EQ(dnmr.boardTemperatureFromVolts(0.75), -25.0f);
}

// Adds an EEPROM and a library that writes to it. The steps of SetUp build on one another: the
// device, the opened storage, the selected area, then the library that is given the storage's
// address.
class tStoreGainAndOffsetTest : public tCalibrationLibraryTest {
 protected:
  void SetUp() override {
    tCalibrationLibraryTest::SetUp();
    addDevice();
    bind(storage, status);
    storage.open(status);
    storage.selectArea(14693, status);
    makeLibrary(lib, board, nullptr, &storage, status);
    ASSERT_THAT(status, IsClean());
  }
  void TearDown() override {
    nQVTRAX100::tStatus2 s;
    // Closed before the base teardown, with a status of its own, so an error left in the fixture's
    // status does not get in the way.
    storage.shutdown(s);
    tCalibrationLibraryTest::TearDown();
  }
  // The stored constant of row 0 and +/-10 V; NaN when there is none.
  float stored(uint32_t kind) {
    // Reads through the storage and not from the library's tables, so the tests see what was
    // written. Kind 17 is the gain and 18 the offset.
    uint8_t v[4] = {};
    nQVTRAX100::tStatus2 s;
    storage.readCalibrationConstant(v, kind, 1, 0, {-10, 0, 1, 10, 0, 1}, 0, s);
    float f = 0;
    std::memcpy(&f, v, 4);
    return f;
  }
  nQVTRAX100::tStatus2 status;
  nQVTARNR100::tMFXEEPROMRuntimeManager storage;
  tZCalSWCalibrationLib lib;
};

TEST_F(tStoreGainAndOffsetTest, ConstantsInsideTheLimitsAreWrittenGainThenOffset) {
  lib.storeGainAndOffset(0.0003, 0.01, 0, kTenVolts, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(lib.gains(0)[0], 0.0003f);
  EXPECT_EQ(lib.offsets(0)[0], 0.01f);
  const auto writes = controlsWithCode(274);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].in[0], 17);
  EXPECT_EQ(writes[1].in[0], 18);
  EXPECT_EQ(stored(17), 0.0003f);
  EXPECT_EQ(stored(18), 0.01f);
}

TEST_F(tStoreGainAndOffsetTest, AConstantOutsideItsLimitsIsNamedAndNothingIsWritten) {
  struct tCase {
    double gain, offset;
    uint32_t line;
    const char16_t* name;
    float gainEntry;
  };
  // The offset is checked first: 0.5 is refused before the gain reaches its table entry, which
  // stays 0. A gain of 0.001 is already in the entry when its own check refuses it. In the last
  // case both values are bad and the offset is the one named. The order of the cases matters,
  // since they share one library.
  const double infinite = std::numeric_limits<double>::infinity();
  for (const tCase& c :
       {tCase{0.0003, 0.5, 1183, u"k10V_10V_offset", 0.0f}, tCase{0.001, 0.01, 1197, u"k10V_10V_gain", 0.001f},
        tCase{infinite, std::numeric_limits<double>::quiet_NaN(), 1183, u"k10V_10V_offset",
              0.001f}}) {  // the gain entry stays as the case before left it
    nQVTRAX100::tStatus2 s;
    lib.storeGainAndOffset(c.gain, c.offset, 0, kTenVolts, s);
    EXPECT_THAT(s, AllOf(HasCode(-201294), At(kLibraryPath, c.line)));
    ASSERT_NE(s.getDescription(), nullptr);
    EXPECT_THAT(*s.getDescription(), ItemsAre(std::vector<tItem>{{0, U32({0})}, {25, WStr({c.name})}}));
    EXPECT_EQ(lib.gains(0)[0], c.gainEntry);
    EXPECT_TRUE(controlsWithCode(274).empty());
  }
}

TEST_F(tStoreGainAndOffsetTest, EveryAllocationFailureIsReportedOrLeavesTheCleanResult) {
  struct tResult {
    float gain = 0, offset = 0;
    bool operator==(const tResult&) const = default;
  };
  const auto summary = sweepAllocationFailures([&] {
    nQVTRAX100::tStatus2 s;
    // A new library for the run, on the fixture's storage. The first pair is inside the limits and
    // is written; the second offset, 0.9, is beyond 0.415, so a clean run ends with -201294 and
    // not 0.
    tZCalSWCalibrationLib fresh;
    makeLibrary(fresh, board, nullptr, &storage, s);
    fresh.storeGainAndOffset(0.0003, 0.02, 0, kTenVolts, s);
    fresh.storeGainAndOffset(0.0003, 0.9, 0, kTenVolts, s);
    // The planned failure ends before the constants are read back, so the reads are not part of
    // what is tested.
    endPlannedFailure();
    return tSweepOutcome<tResult>{s.getCode(), {stored(17), stored(18)}};
  });
  EXPECT_EQ(summary.cleanCode, -201294);
  EXPECT_GT(summary.reported, 0u);
}

}  // namespace
}  // namespace nQVTEST000
