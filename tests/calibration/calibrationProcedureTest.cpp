/*
 * Runs the calibration library against a simulated analog model whose errors the tests choose, and
 * checks that the constants stored in the EEPROM undo those errors. tCalibrationSession joins
 * storage, PWM source, AI task and library for the input side; tAOCalibrationTest replaces the PWM
 * source with tModelAORuntime, which feeds DAC codes back into the same model. An error set on the
 * model must come before the measurement it is to affect. Refused sweeps and results must leave no
 * constants written. The temperature sensor tests use a fixed scaler in place of stored constants.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>

#include "module/calibration/tAICalibrationTaskManager.h"
#include "module/calibration/tCalibrationTemperatures.h"
#include "module/calibration/tZCalSWCalibrationLib.h"
#include "platform/kevau/timers.h"
#include "tests/calibration/analogCalibrationSupport.h"
#include "tests/calibration/testPrelude.h"
#include "testsupport/failureSweep.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::kFitPointCount;
using nQVTARNR100::tGainRecord;
using nQVTARNR100::tZCalSWCalibrationLib;

constexpr char kLibraryPath[] = "source\\qvmfxr\\cal\\tZCalSWCalibrationLib";
// Both stored helpers look constants up under this interval, so it must match the one the library
// writes under for the +/-10 V range.
constexpr nQVTARNR100::tConstantInterval kTenVoltKey{-10, 0, 1, 10, 0, 1};

// Volts as the converter codes them on +/-10 V with the model's errors.
double codeOf(double v, const nQVSIM000::tSimRangeError& e) {
  // With a gain error of 0.01 and an offset error of 0.02, 5 V becomes 5.07 V and so code 16613.4,
  // where an ideal converter gives 16384. The result is neither rounded nor limited to 16 bits.
  return (v * (1.0 + e.gain) + e.offset + e.cubic * v * v * v) / 20.0 * 65536.0;
}

// The working objects of one calibration on the simulated board: the
// EEPROM open on the self-calibration area, the PWM source, the AI task
// and the library, under a virtual clock.
struct tCalibrationSession {
  // The order matters: the storage is initialized, opened and set to its area before the library
  // is given a pointer to it. The same area selection serves the library's writes and the reads in
  // stored.
  tCalibrationSession(const nQVHUXO100::tGUID& guid, const nQVTARNRLP100::tProductDescriptorRecord* record,
                      nQVTRAX100::tStatus2& status)
      : pwm(guid, nQVSTL100::tString(), record, status), task(guid, nQVSTL100::tString(), record, status) {
    nQVOBLA100::tDriverProxy proxy(guid);
    storage.initialize(&proxy, status);
    storage.open(status);
    storage.selectArea(14693, status);
    task.setSampleSize(2, status);
    lib.initialize(&storage, &task, nullptr, &pwm, record, status);
    // These fields are set after initialize, and a test may change them again before it measures,
    // as the reference test does with aiSamplePeriod.
    lib.aiSamplePeriod = 211;
    lib.pwmTimebaseFrequency = 50000000;
    lib.pwmSettlingTime = 30000.0;
  }
  // Cleanup uses its own status, so a test that ended with a fatal status does not pass that error
  // into these calls.
  ~tCalibrationSession() {
    nQVTRAX100::tStatus2 s;
    task.destroyTask(s);
    pwm.shutdown(s);
    storage.shutdown(s);
  }
  // The read's status is dropped and the buffer starts at zero, so a read that fails without
  // touching the buffer shows up as 0.0. The four bytes are copied with memcpy because a byte
  // array may not be read through a float pointer.
  float stored(uint32_t kind, uint32_t selector, uint32_t row = 0) {
    uint8_t v[4] = {};
    nQVTRAX100::tStatus2 s;
    storage.readCalibrationConstant(v, kind, 1, row, kTenVoltKey, selector, s);
    float f = 0;
    std::memcpy(&f, v, 4);
    return f;
  }
  // The library is declared last and is therefore destroyed first, before the storage, PWM source
  // and task it was given pointers to.
  nQVTARNR100::tMFXEEPROMRuntimeManager storage;
  nQVTARNR100::tCalPWMRuntimeManager pwm;
  nQVTARNR100::tAICalibrationTaskManager task;
  tZCalSWCalibrationLib lib;
};

// Linearity tables that change nothing over the whole code range.
struct tIdentityTables {
  tIdentityTables() {
    // The step is 65536 / 28 = 2340.57, so 29 points reach from -32768 to 32768. Tests pass this
    // one table for both table arguments, which maps each code onto itself.
    for (uint32_t i = 0; i < kFitPointCount; ++i) x[i] = -32768.0 + i * (65536.0 / 28.0);
  }
  double x[kFitPointCount];
  // Points into this object's own array, so a copy of the struct would still refer to the
  // original's points.
  const double* tables[1] = {x};
};

class tCalibrationProcedureTest : public tAnalogCalibrationTest {
 protected:
  tAnalogProduct product{kOneRowBoard, 1};
  nQVKEVA100::tVirtualClock clock{nQVKEVA100::kTimeUnitMicrosecond};
  // Declared after the clock, so the scope ends while the clock still exists.
  nQVKEVA100::tVirtualClockScope clockScope{clock};
  // Passed with a count of 1 as the list of rows. Row 0 is also the default row of stored, so the
  // constants are read back from the row that was calibrated.
  const uint32_t rowZero[1] = {0};
};

TEST_F(tCalibrationProcedureTest, TheRangeCalibrationUndoesTheConvertersGainAndOffsetErrors) {
  struct tCase {
    nQVSIM000::tSimRangeError error;
  };
  for (const tCase& c : {tCase{{0.01, 0.02, 0.0}}, tCase{{-0.03, -0.1, 0.0}}, tCase{{0.0, 0.0, 0.0}}}) {
    // The cases cover errors of both signs and a converter without error, where the calibration
    // must not introduce one of its own.
    analog->setRangeError(10.0, c.error);
    nQVTRAX100::tStatus2 status;
    tCalibrationSession session(model.guid, &product.record, status);
    tIdentityTables identity;
    tGainRecord record;
    tGainRecord* records[1] = {&record};
    const uint64_t before = clock.counter();
    session.lib.calibrateRangeFromReference(5.0, 8500.0, 50.0, {1600, 1600, 1600}, {rowZero, 1}, identity.tables,
                                            identity.tables, records, status);
    ASSERT_THAT(status, IsClean());
    // The clock counts microseconds, so the waits must advance it by at least 0.1 s.
    EXPECT_GE(clock.counter() - before, 100000u);  // two fixed settling waits, on the virtual clock
    const float gain = session.stored(17, 0);
    const float offset = session.stored(18, 0);
    // The record keeps doubles while the EEPROM holds four-byte floats, so the record is narrowed
    // before the comparison.
    EXPECT_FLOAT_EQ(gain, static_cast<float>(record.gain));
    EXPECT_FLOAT_EQ(offset, static_cast<float>(record.offset));
    // The stored constants turn the erroneous codes back into volts within 0.5 mV.
    for (double v : {-9.0, -2.5, 0.0, 1.0, 7.5}) {
      // In the first case the ideal gain is 20 / 65536 / 1.01 = 0.00030215 and the ideal offset
      // -0.02 / 1.01 = -0.0198. An input of 5 V has code 16613.4, which gives 5.0198 - 0.0198 = 5
      // V again.
      EXPECT_NEAR(gain * codeOf(v, c.error) + offset, v, 5e-4) << v << " with gain error " << c.error.gain;
    }
  }
}

TEST_F(tCalibrationProcedureTest, TheLinearityCalibrationStraightensTheConverter) {
  // Gain and offset errors stay 0 so that only the bend is left. At 10 V it adds 8e-7 * 1000 =
  // 0.0008 V, about 2.6 codes.
  const nQVSIM000::tSimRangeError error{0.0, 0.0, 8e-7};
  analog->setRangeError(10.0, error);
  nQVTRAX100::tStatus2 status;
  tCalibrationSession session(model.guid, &product.record, status);
  double duty[kFitPointCount];
  // With 29 points the duty runs from 5 to 95 in steps of about 3.21, which keeps the sweep clear
  // of both ends of the range.
  for (uint32_t i = 0; i < kFitPointCount; ++i) duty[i] = 5.0 + i * (90.0 / 28.0);
  double measured[kFitPointCount] = {};
  double fitted[kFitPointCount] = {};
  double coefficients[4] = {};
  double* measuredTables[1] = {measured};
  double* fittedTables[1] = {fitted};
  double* coefficientTables[1] = {coefficients};
  session.lib.calibrateLinearity(duty, measuredTables, fittedTables, {rowZero, 1}, 8500.0, coefficientTables, 1600,
                                 status);
  ASSERT_THAT(status, IsClean());
  // Under selector 1 the kinds 18, 17, 16 and 15 hold c0 to c3, lowest power first. The nested
  // evaluation below relies on that order.
  const float stored[4] = {session.stored(18, 1), session.stored(17, 1), session.stored(16, 1), session.stored(15, 1)};
  for (uint32_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(stored[k], static_cast<float>(coefficients[k]));
  // The raw sweep bends away from its line; the stored cubic puts it back.
  double rawWorst = 0.0;
  double correctedWorst = 0.0;
  for (uint32_t i = 0; i < kFitPointCount; ++i) {
    const double x = measured[i];
    const double corrected = stored[0] + x * (stored[1] + x * (stored[2] + x * stored[3]));
    // The worst point counts, not the average, so a single point off the line is enough to fail.
    rawWorst = std::max(rawWorst, std::fabs(x - fitted[i]));
    correctedWorst = std::max(correctedWorst, std::fabs(corrected - fitted[i]));
  }
  // The raw error needs a lower bound too: without a visible bend, a small corrected error would
  // prove nothing. Near 9 V the cubic amounts to about 1.9 codes, and the fitted line takes up
  // part of that.
  EXPECT_GT(rawWorst, 0.3) << correctedWorst;
  EXPECT_LT(correctedWorst, 0.05);
  EXPECT_EQ(controlsWithCode(274).size(), 5u);  // the order, then c0 .. c3
}

TEST_F(tCalibrationProcedureTest, TheSourceSlopeIsFittedOverTheDutySweepAfterOneSettlingRead) {
  analog->setRangeError(10.0, {0.0, 0.0, 0.0});
  nQVTRAX100::tStatus2 status;
  tCalibrationSession session(model.guid, &product.record, status);
  double duty[kFitPointCount];
  for (uint32_t i = 0; i < kFitPointCount; ++i) duty[i] = 5.0 + i * (90.0 / 28.0);
  tIdentityTables identity;
  // The offset comes first in this initializer, so 0.5 is the gain. It halves the 65536 codes of
  // the full duty span to the expected slope of 32768.
  tGainRecord record{0.0, 0.5};
  tGainRecord* records[1] = {&record};
  double slopes[1] = {};
  // Counted after the session is built, so reads made during its setup do not enter the
  // difference.
  const size_t before = engineLines("read").size();
  session.lib.measureSourceSlope(274, 257, records, 8500.0, duty, 1600, {rowZero, 1}, identity.tables, identity.tables,
                                 slopes, status);
  ASSERT_THAT(status, IsClean());
  // One read lets the input settle, then one a duty point.
  EXPECT_EQ(engineLines("read").size() - before, 1u + kFitPointCount);
  // The model's source spans the 65536 codes of the range from duty 0 to 1,
  // scaled by the row's gain.
  EXPECT_NEAR(slopes[0], 32768.0, 0.05);
}

TEST_F(tCalibrationProcedureTest, ASweepTooFarFromItsLineIsRefusedAndWritesNothing) {
  // This is 125 times the bend of the sweep accepted above: at 10 V it adds 0.1 V, about 328
  // codes.
  analog->setRangeError(10.0, {0.0, 0.0, 1e-4});
  nQVTRAX100::tStatus2 status;
  tCalibrationSession session(model.guid, &product.record, status);
  double duty[kFitPointCount];
  for (uint32_t i = 0; i < kFitPointCount; ++i) duty[i] = 5.0 + i * (90.0 / 28.0);
  double measured[kFitPointCount] = {};
  double fitted[kFitPointCount] = {};
  double coefficients[4] = {};
  double* measuredTables[1] = {measured};
  double* fittedTables[1] = {fitted};
  double* coefficientTables[1] = {coefficients};
  session.lib.calibrateLinearity(duty, measuredTables, fittedTables, {rowZero, 1}, 8500.0, coefficientTables, 1600,
                                 status);
  EXPECT_THAT(status, AllOf(HasCode(-201293), At(kLibraryPath, 272)));
  ASSERT_NE(status.getDescription(), nullptr);
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{0, U32({0})}, {25, WStr({u"pwm linearity"})}}));
  // Neither the order nor a coefficient may have been written, so the fit must be judged before
  // the first write. Otherwise a refused sweep would leave a half-replaced set of constants.
  EXPECT_TRUE(controlsWithCode(274).empty());
}

TEST_F(tCalibrationProcedureTest, TheReferenceIsMeasuredAgainstAKnownValue) {
  // With these errors 5 V reads as 5.11 V and 7 V as 7.15 V. Only after removing the 0.01 V offset
  // does the ratio come out right: 7 * 5.10 / 7.14 = 5.0.
  analog->setRangeError(10.0, {0.02, 0.01, 0.0});
  analog->calibrationReference = 5.0;
  // Must equal the known value given to measureReference, since the result is scaled by it.
  analog->aiInputs[0] = 7.0;
  nQVTRAX100::tStatus2 status;
  tCalibrationSession session(model.guid, &product.record, status);
  session.lib.aiSamplePeriod = 401;
  tIdentityTables identity;
  // The call writes the counts back. The last two grow to whole multiples of 11,200: 24,937.66 /
  // 11,200 is 2.23, rounded up to 3.
  uint32_t counts[4] = {1600, 1600, 11200, 11200};
  const double reference = session.lib.measureReference(7.0, counts, identity.tables, identity.tables, 8500.0, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_NEAR(reference, 5.0, 1e-4);
  // 0.1 s of samples at 100 MHz / 401 is 24,937.66: three times 11,200.
  EXPECT_EQ(counts[2], 33600u);
  EXPECT_EQ(counts[3], 33600u);
  // Equal readings cannot scale the reference.
  analog->aiInputs[0] = 0.0;
  nQVTRAX100::tStatus2 equal;
  // The failure returns 0.0, so a caller has to check the status before using the result.
  EXPECT_EQ(session.lib.measureReference(7.0, counts, identity.tables, identity.tables, 8500.0, equal), 0.0);
  EXPECT_THAT(equal, AllOf(HasCode(-200157), At(kLibraryPath, 525)));
}

TEST_F(tCalibrationProcedureTest, TheBoardTemperatureUsesTheStoredRangeConstants) {
  analog->setRangeError(10.0, {0.01, 0.02, 0.0});
  analog->temperatureSensorVolts = -0.75;  // the sensor is wired negated on every board
  nQVTRAX100::tStatus2 status;
  tCalibrationSession session(model.guid, &product.record, status);
  tIdentityTables identity;
  // Must run before the temperature is read, because it stores the gain and offset that the
  // reading applies. The gain records are optional; null is passed where only the stored constants
  // matter.
  session.lib.calibrateRangeFromReference(5.0, 8500.0, 50.0, {1600, 1600, 1600}, {rowZero, 1}, identity.tables,
                                          identity.tables, nullptr, status);
  EXPECT_NEAR(session.lib.measureBoardTemperature(status), 25.0f, 0.05f);
  EXPECT_THAT(status, IsClean());
}

TEST_F(tCalibrationProcedureTest, EveryAllocationFailureOfARangeCalibrationIsReportedAndLeavesNothing) {
  analog->setRangeError(10.0, {0.01, 0.02, 0.0});
  struct tResult {
    float gain = 0, offset = 0;
    bool operator==(const tResult&) const = default;
  };
  // The body runs again for each planned failure, so it builds all its objects anew and has to
  // leave the driver as it found it.
  const auto summary = sweepAllocationFailures([&] {
    nQVTRAX100::tStatus2 status;
    tResult result;
    {
      // The inner scope destroys the session before the live tasks and runtimes are counted below.
      tCalibrationSession session(model.guid, &product.record, status);
      tIdentityTables identity;
      session.lib.calibrateRangeFromReference(5.0, 8500.0, 50.0, {160, 160, 160}, {rowZero, 1}, identity.tables,
                                              identity.tables, nullptr, status);
      // Ends the planned failure first, so that reading the constants back cannot be what fails.
      endPlannedFailure();
      result = {session.stored(17, 0), session.stored(18, 0)};
    }
    // The EEPROM is cleared for the next run.
    std::fill(driver->eeprom().begin(), driver->eeprom().end(), uint8_t{0xFF});
    EXPECT_EQ(nQVDOVRAI100::liveTasks(), 0);
    EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
    return tSweepOutcome<tResult>{status.getCode(), result};
  });
  // At least one failure must have surfaced as an error, or the sweep would have tested nothing.
  EXPECT_GT(summary.reported, 0u);
}

}  // namespace
}  // namespace nQVTEST000

namespace nQVTEST000 {
namespace {

// Volts per code of +/-10 V in 16 bits, negated as the boards wire it.
class tFixedScaler final : public nQVTARNR100::iCalibrationTemperatureDataScaler {
 public:
  // A sensor at -0.75 V reads as code -2457.6, which the negation turns into 0.75 V. With a
  // failure set, the status receives the code and the result is 0.0 V.
  double scale(double raw, nQVTRAX100::tStatus2& status) override {
    if (failure != 0) nQVTARNR100::nQVKOALA_1_0::setStatus(status, failure, "scaler", 1);
    return failure != 0 ? 0.0 : -raw * 20.0 / 65536.0;
  }
  int32_t failure = 0;
};

class tTSA50Test : public tAnalogCalibrationTest {};

TEST_F(tTSA50Test, TheSensorIsAveragedOverOneTaskPerReading) {
  struct tCase {
    uint32_t product;
    double sensorVolts;
  };
  // The two products reach 25 degrees at different voltages, 0.75 V and 2.25 V after negation, so
  // the conversion must follow the product record.
  for (const tCase& c : {tCase{kOneRowBoard, -0.75}, tCase{0x7988C4C4, -2.25}}) {
    tAnalogProduct product(c.product, 1);
    analog->temperatureSensorVolts = c.sensorVolts;
    tFixedScaler scaler;
    nQVTRAX100::tStatus2 status;
    nQVTARNR100::tTSA50CalibrationTemperature sensor(model.guid, nQVSTL100::tString(), &product.record, &scaler, 0,
                                                     status);
    EXPECT_NEAR(sensor.getTemperature(status), 25.0, 0.01) << c.product;
    EXPECT_THAT(status, IsClean());
    // The task must be gone once the reading returns, while the sensor object itself is still
    // alive.
    EXPECT_EQ(nQVDOVRAI100::liveTasks(), 0);
  }
  // The log covers both products: two readings, one channel each.
  EXPECT_EQ(engineLines("createChannel").size(), 2u);
  EXPECT_EQ(engineLines("createChannel")[0], "createChannel Dev1/_boardTempSensor_vs_aignd");
}

TEST_F(tTSA50Test, FailuresAndOtherSensorsReadZeroExceptAFailedScaler) {
  tAnalogProduct bren(kOneRowBoard, 1);
  tAnalogProduct keswin(0x799AC4C4, 1);
  tFixedScaler scaler;
  nQVTRAX100::tStatus2 wrongKind;
  nQVTARNR100::tTSA50CalibrationTemperature digital(model.guid, nQVSTL100::tString(), &keswin.record, &scaler, 0,
                                                    wrongKind);
  EXPECT_EQ(digital.getTemperature(wrongKind), 0.0);
  EXPECT_THAT(wrongKind, AllOf(HasCode(-200338), At("source\\qvmfxr\\cal\\tTSA50CalibrationTemperature", 83)));
  // The sensor kind is checked before a task is created, so the engine log has no entry at all.
  EXPECT_TRUE(nQVDOVRAI100::taskEngineLog().empty());

  nQVTRAX100::tStatus2 shortRead;
  nQVTARNR100::tTSA50CalibrationTemperature sensor(model.guid, nQVSTL100::tString(), &bren.record, &scaler, 0,
                                                   shortRead);
  // The engine delivers 999 samples without an error of its own, so the shortage must be noticed
  // from the count.
  nQVDOVRAI100::scriptNextRead(999, 0);
  EXPECT_EQ(sensor.getTemperature(shortRead), 0.0);
  // The task's own short-read error comes first and stays.
  EXPECT_THAT(shortRead, AllOf(HasCode(-200697), At("source\\qvmfxr\\cal\\managers\\tAICalibrationTaskManager", 206)));

  // A failed scaler still gives its 0.0 V through the conversion.
  scaler.failure = -50004;
  nQVTRAX100::tStatus2 scaled;
  // For this product 0.75 V gives 25.0 and 0.0 V gives -50.0. The returned number looks like a
  // real temperature, so only the status shows the failure.
  EXPECT_EQ(sensor.getTemperature(scaled), -50.0);
  EXPECT_THAT(scaled, HasCode(-50004));

  nQVTRAX100::tStatus2 simulatedStatus;
  nQVTARNR100::tTSA50CalibrationTemperature simulated(model.guid, nQVSTL100::tString(), &bren.record, &scaler, 1,
                                                      simulatedStatus);
  // Clears what the earlier sensor logged, so the empty log below speaks for the simulated reading
  // alone.
  nQVDOVRAI100::resetTaskEngine();
  EXPECT_EQ(simulated.getTemperature(simulatedStatus), 0.0);
  EXPECT_THAT(simulatedStatus, IsClean());
  EXPECT_TRUE(nQVDOVRAI100::taskEngineLog().empty());
  EXPECT_EQ(nQVDOVRAI100::liveTasks(), 0);
}

}  // namespace
}  // namespace nQVTEST000

#include "module/calibration/iAORuntimeManager.h"

namespace nQVTEST000 {
namespace {

// An AO runtime that puts each code straight on the analog model's output
// and remembers what it was asked.
class tModelAORuntime final : public nQVTARNR100::iAORuntimeManager {
 public:
  // Only a reference is kept, so the model must outlive this runtime.
  explicit tModelAORuntime(nQVSIM000::tSimAnalogModel& model) : mModel(model) {}
  void initialize(const nQVHUXO100::tGUID&, const nQVSTL100::tString&, const nQVTARNRLP100::tProductDescriptorRecord*,
                  nQVTRAX100::tStatus2&) override {}
  void configure(uint32_t channel, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5, uint32_t a6,
                 nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) configured.push_back({channel, a2, a3, a4, a5, a6});
  }
  void write(uint32_t channel, uint16_t code, nQVTRAX100::tStatus2& status) override {
    // A fatal status suppresses both the record and the output, so writes lists only codes that
    // reached the model.
    if (status.isFatal()) return;
    // The code arrives as 16 unsigned bits. 35536 is recorded as -30000, which lets the tests list
    // signed codes.
    writes.push_back(static_cast<int16_t>(code));
    // The default disturbedCode of 0x10000 lies outside int16_t, so no code matches until a test
    // sets one. The record above keeps the code as requested; only the output is shifted.
    const bool disturbed = static_cast<int16_t>(code) == disturbedCode;
    mModel.writeAO(channel, static_cast<int16_t>(static_cast<int16_t>(code) + (disturbed ? disturbance : 0)));
  }
  // A code the DAC puts out off its line, by disturbance codes.
  int32_t disturbedCode = 0x10000;
  int32_t disturbance = 0;
  void release(nQVTRAX100::tStatus2&) override {}
  void finish(nQVTRAX100::tStatus2&) override { ++finished; }
  std::vector<std::vector<uint32_t>> configured;
  std::vector<int32_t> writes;
  uint32_t finished = 0;

 private:
  nQVSIM000::tSimAnalogModel& mModel;
};

class tAOCalibrationTest : public tCalibrationProcedureTest {
 protected:
  // The library is given pointers to the fixture's storage, task and AO runtime, and null for the
  // PWM source. A second call replaces the task and the runtime, so a library from an earlier call
  // must not be used after it.
  void makeLibrary(tZCalSWCalibrationLib& lib, nQVTRAX100::tStatus2& status) {
    task.emplace(model.guid, nQVSTL100::tString(), &product.record, status);
    aoRuntime.emplace(*analog);
    nQVOBLA100::tDriverProxy proxy(model.guid);
    storage.initialize(&proxy, status);
    storage.open(status);
    storage.selectArea(14693, status);
    task->setSampleSize(2, status);
    lib.initialize(&storage, &*task, &*aoRuntime, nullptr, &product.record, status);
    lib.aiSamplePeriod = 211;
  }
  void TearDown() override {
    nQVTRAX100::tStatus2 s;
    // The task goes before the storage, and both go before the base class tears down.
    task.reset();
    storage.shutdown(s);
    tCalibrationProcedureTest::TearDown();
  }
  float stored(uint32_t kind) {
    uint8_t v[4] = {};
    nQVTRAX100::tStatus2 s;
    // Passes 2 where the session's helper passes 1, which selects the output constants instead of
    // the input ones.
    storage.readCalibrationConstant(v, kind, 2, 0, kTenVoltKey, 0, s);
    float f = 0;
    std::memcpy(&f, v, 4);
    return f;
  }
  nQVTARNR100::tMFXEEPROMRuntimeManager storage;
  std::optional<nQVTARNR100::tAICalibrationTaskManager> task;
  std::optional<tModelAORuntime> aoRuntime;
  // Raw codes of +/-10 V to volts, with no AI error.
  double toVolts[4] = {0.0, 20.0 / 65536.0, 0.0, 0.0};
  // The four terms run from the lowest power up, so code 16384 becomes 16384 * 20 / 65536 = 5.0 V.
  const double* coefficients[1] = {toVolts};
};

TEST_F(tAOCalibrationTest, SixPointsSweepTheDACAndTheFitUndoesItsErrors) {
  analog->setAOError(0, {0.01, 0.005});
  nQVTRAX100::tStatus2 status;
  tZCalSWCalibrationLib lib;
  makeLibrary(lib, status);
  lib.calibrateAOChannel(0, 0, -30000, 30000, 6, coefficients, status);
  ASSERT_THAT(status, IsClean());
  const tModelAORuntime& ao = *aoRuntime;
  EXPECT_THAT(ao.configured, ::testing::ElementsAre(std::vector<uint32_t>{0, 0, 1, 0, 0, 0}));
  // The five steps of 12000, then the output parked at 0.
  EXPECT_THAT(ao.writes, ::testing::ElementsAre(-30000, -18000, -6000, 6000, 18000, 30000, 0));
  EXPECT_EQ(ao.finished, 1u);
  const float gain = stored(17);
  const float offset = stored(18);
  // The stored constants give the code that puts out each voltage.
  for (double v : {-9.0, -1.0, 0.0, 4.0, 9.5}) {
    // Output constants run from volts to codes, the reverse of the input side. For 4 V the ideal
    // code is (4 - 0.005) / 1.01 * 3276.8 = 12961, against 13107 for a DAC without errors.
    const double code = gain * v + offset;
    const double out = code * (10.0 / 32768.0) * 1.01 + 0.005;
    EXPECT_NEAR(out, v, 1e-3) << v;
  }
}

TEST_F(tAOCalibrationTest, TheLastPairIsMeasuredButNotFitted) {
  analog->setAOError(0, {0.01, 0.005});
  nQVTRAX100::tStatus2 status;
  tZCalSWCalibrationLib lib;
  makeLibrary(lib, status);
  // The last step's output lies 3000 codes below the line of the others.
  aoRuntime->disturbedCode = 30000;
  // The DAC is asked for 30000 but puts out 27000, about 0.9 V low. If that pair entered the fit,
  // the 1 mV tolerance below would not hold.
  aoRuntime->disturbance = -3000;
  lib.calibrateAOChannel(0, 0, -30000, 30000, 6, coefficients, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_THAT(aoRuntime->writes, ::testing::ElementsAre(-30000, -18000, -6000, 6000, 18000, 30000, 0));
  const float gain = stored(17);
  const float offset = stored(18);
  for (double v : {-9.0, 0.0, 9.5}) {
    const double out = (gain * v + offset) * (10.0 / 32768.0) * 1.01 + 0.005;
    EXPECT_NEAR(out, v, 1e-3) << v;
  }
}

TEST_F(tAOCalibrationTest, AResultOutsideTheLimitsOrASweepThatRunsBackwardsWritesNothing) {
  analog->setAOError(0, {-0.6, 0.0});  // about 8192 codes per volt: above the gain limit
  nQVTRAX100::tStatus2 status;
  tZCalSWCalibrationLib lib;
  makeLibrary(lib, status);
  lib.calibrateAOChannel(0, 0, -3000, 3000, 6, coefficients, status);
  EXPECT_THAT(status, AllOf(HasCode(-201295), At(kLibraryPath, 1930)));
  ASSERT_NE(status.getDescription(), nullptr);
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{0, U32({0})}, {25, WStr({u"k10V_10V_gain"})}}));
  EXPECT_TRUE(controlsWithCode(274).empty());

  tModelAORuntime& ao = *aoRuntime;
  // A start above the end and a single point must both be rejected before the first DAC write, so
  // not even the closing 0 is written.
  for (const auto& [start, end, points] : {std::tuple{30000, -30000, 6u}, std::tuple{0, 100, 1u}}) {
    ao.writes.clear();
    nQVTRAX100::tStatus2 guarded;
    lib.calibrateAOChannel(0, 0, start, end, points, coefficients, guarded);
    EXPECT_THAT(guarded, HasCode(-50150));
    EXPECT_TRUE(ao.writes.empty());
  }

  // An output that does not follow its codes gives no line to fit.
  analog->setAOError(0, {-1.0, 0.0});
  // A gain error of -1.0 makes the model's factor 1 - 1 = 0, so each code puts out the same 0 V.
  nQVTRAX100::tStatus2 flat;
  lib.calibrateAOChannel(0, 0, -30000, 30000, 6, coefficients, flat);
  EXPECT_THAT(flat, AllOf(HasCode(-50150), At(kLibraryPath, 415)));
  EXPECT_TRUE(controlsWithCode(274).empty());
}

TEST_F(tAOCalibrationTest, AGainInsideItsLimitsWithAnOffsetOutsideThemIsRefusedAtTheOffsetsLine) {
  // A gain inside its limits with an offset outside them: an output error
  // of 0.4 V either way is about 1300 codes, beyond the offset limits of
  // +/-1000.
  for (const double error : {-0.4, 0.4}) {
    analog->setAOError(0, {0.0, error});
    nQVTRAX100::tStatus2 offset;
    tZCalSWCalibrationLib offsetLib;
    makeLibrary(offsetLib, offset);
    offsetLib.calibrateAOChannel(0, 0, -30000, 30000, 6, coefficients, offset);
    // Gain and offset refusals share the code -201295, so the position given to At and the name in
    // the description tell them apart.
    EXPECT_THAT(offset, AllOf(HasCode(-201295), At(kLibraryPath, 1940))) << error;
    ASSERT_NE(offset.getDescription(), nullptr);
    EXPECT_THAT(*offset.getDescription(),
                ItemsAre(std::vector<tItem>{{0, U32({0})}, {25, WStr({u"k10V_10V_offset"})}}));
    // The gain had already passed its limits here, so both results must be checked before either
    // one is written.
    EXPECT_TRUE(controlsWithCode(274).empty());
  }
}

}  // namespace
}  // namespace nQVTEST000
