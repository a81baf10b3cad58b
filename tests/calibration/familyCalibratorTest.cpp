/*
 * Runs the board calibrators of several families against a library that only writes down the
 * procedures it is asked for, so the order and arguments of each calibration ladder can be
 * compared as text. The fixture sets up a product description, initializes a calibrator with the
 * recording library and PWM, and starts a self or external calibration. The library feeds back
 * fixed references, slopes and gains, from which the expected reference values can be worked out
 * by hand. Further tests cover unusable slopes, sample periods, missing outputs and failed
 * allocations.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>

#include "module/calibration/tBrenBetterBoardCalibrator.h"
#include "module/calibration/tBrenGoodBoardCalibrator.h"
#include "module/calibration/tDunmarBoardCalibrator.h"
#include "module/calibration/tKeswinBoardCalibrator.h"
#include "module/calibration/tMarlotBoardCalibrator.h"
#include "module/calibration/tTovanBoardCalibrator.h"
#include "tests/calibration/analogCalibrationSupport.h"
#include "tests/calibration/testPrelude.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tGainRecord;
using nQVTARNR100::tRowList;
using nQVTARNR100::tZCalBoardCalibrator;
using ::testing::Contains;
using ::testing::Not;

// A library that records the procedures the ladders call, with their
// main arguments, and measures nothing.
class tRecordingLibrary final : public nQVTARNR100::tZCalSWCalibrationLib {
 public:
  void calibrateLinearity(const double (&)[29], double* const*, double* const*, const tRowList& rows, double frequency,
                          double* const*, uint32_t samples, tStatus2& status) override {
    call(status,
         "linearity " + std::to_string(rows.count) + " rows " + number(frequency) + " n=" + std::to_string(samples));
  }
  double measureReference(double, uint32_t (&)[4], const double* const*, const double* const*, double frequency,
                          tStatus2& status) override {
    call(status, "reference " + number(frequency));
    // Successive answers are 5.0, 5.1, 5.2 and 5.3, so an average over four measurements (5.15)
    // differs from any single one. The counter moves on even when the call has failed.
    return 5.0 + 0.1 * references++;
  }
  void calibrateRangeFromReference(double, double frequency, double, const uint32_t (&)[3], const tRowList&,
                                   const double* const*, const double* const*, tGainRecord* const* gains,
                                   tStatus2& status) override {
    call(status, "fromReference " + number(frequency));
    // The gain is stored only after call() has left the status usable, so a planned failure here
    // hands no result to the calibrator.
    if (status.isNotFatal()) *gains[0] = {0.5, 2.0};
  }
  void measureSourceAmplitude(uint32_t input, const nQVTARNRLP100::tInterval&, tGainRecord* const*, double f1, double,
                              double, double, const uint32_t (&)[2], const tRowList&, const double* const*,
                              const double* const*, double*, tStatus2& status) override {
    call(status, "amplitude " + std::to_string(input) + " " + number(f1));
  }
  void measureSourceSlope(uint32_t positive, uint32_t, tGainRecord* const*, double, const double (&)[29], uint32_t,
                          const tRowList&, const double* const*, const double* const*, double* slopes,
                          tStatus2& status) override {
    // Input 274 gets the first slope and any other input the second, which lets a test choose
    // numerator and denominator of the reference separately.
    call(status, "slope " + std::to_string(positive));
    *slopes = positive == 274 ? firstSlope : secondSlope;
  }
  void calibrateRangeFromSource(const double*, uint32_t input, const nQVTARNRLP100::tInterval&, double f1, double,
                                double, double, const uint32_t (&)[3], const tRowList& rows, const double* const*,
                                const double* const*, tGainRecord* const*, tStatus2& status) override {
    call(status, "fromSource " + std::to_string(input) + " " + number(f1) + " " + std::to_string(rows.count) + " rows");
  }
  void calibrateAOChannel(uint32_t channel, uint32_t code, int32_t start, int32_t end, uint32_t points,
                          const double* const* coefficients, tStatus2& status) override {
    call(status, "ao " + std::to_string(channel) + " code " + std::to_string(code) + " " + std::to_string(start) +
                     ".." + std::to_string(end) + "/" + std::to_string(points));
    // Copies the first row's four coefficients, since the pointers belong to the caller. This
    // happens even under an error, unlike the entry in calls.
    polynomials.emplace_back(coefficients[0], coefficients[0] + 4);
  }
  void readCalibrationItem(nQVTARNR100::tMFXEEPROMRuntimeManager*, uint8_t (&out)[4], uint32_t item,
                           tStatus2& status) const override {
    const float stored = 7.25f;
    std::memcpy(out, &stored, 4);
    // The overridden method is const, but the call has to be recorded all the same. The cast is
    // valid because the recorders in these tests are not const objects.
    const_cast<tRecordingLibrary*>(this)->call(status, "item " + std::to_string(item));
  }

  std::vector<std::string> calls;
  std::string failAt;  // the first call starting with it fails
  std::vector<std::vector<double>> polynomials;
  // Clearing calls does not reset this counter; a test that wants the answers to start at 5.0
  // again sets it to zero itself.
  int references = 0;
  double firstSlope = 2.0;
  double secondSlope = 3.0;

 private:
  // Drops the fraction so that 8500.0 is logged as "8500" and the expected strings stay short.
  static std::string number(double v) { return std::to_string(static_cast<int64_t>(v)); }
  // A fatal status on entry means no entry at all, so the log shows only steps that would really
  // have run. A planned failure sets the status and is still logged, which makes the failing call
  // the last entry. The prefix is cleared as it fires, so it strikes once and later runs are
  // unaffected.
  void call(tStatus2& status, std::string line) {
    if (status.isFatal()) return;
    if (!failAt.empty() && line.rfind(failAt, 0) == 0) {
      failAt.clear();
      nQVTARNR100::nQVKOALA_1_0::setStatus(status, -201293, "test", 1);
    }
    calls.push_back(std::move(line));
  }
};

class tRecordingPWM final : public nQVTARNR100::iCalPWMRuntimeManager {
 public:
  void initialize(tStatus2&) override {}
  void shutdown(tStatus2&) override {}
  void setPWM(uint32_t word, tStatus2& status) override {
    // Words arriving under a fatal status are ignored, so an empty list means that no effective
    // PWM setting was made.
    if (status.isNotFatal()) words.push_back(word);
  }
  std::vector<uint32_t> words;
};

class tFamilyCalibratorTest : public tAnalogCalibrationTest {
 protected:
  // Writes the row count, 200 converter ticks and a group size of 8 into the shared product before
  // initialize reads it, then starts one of the two calibrations. The row count is set again on
  // each run and returns to 1 unless the caller passes another.
  template <class T>
  void run(T& c, bool external, tStatus2& status, uint32_t rows = 1) {
    product.ai.calibrationRecordCount = nQVTARNRLP100::known<uint32_t>(rows);
    product.ai.converter.singleChannelConvertTicks = nQVTARNRLP100::known<uint32_t>(200);
    product.calibration.rowGroupSize = 8;
    c.initialize(nullptr, nullptr, nullptr, &pwm, &lib, &product.record, status);
    // A failed assertion leaves only this helper, not the test that called it. The calibration is
    // then skipped and the caller's own checks still run.
    ASSERT_THAT(status, IsClean());
    if (external) {
      c.externalCalibrate(5.0, status);
    } else {
      c.selfCalibrate(status);
    }
  }
  // Matches at the start of the line only: "reference" does not pick up "fromReference", while
  // "from" picks up both fromReference and fromSource.
  std::vector<std::string> callsStarting(const std::string& prefix) const {
    std::vector<std::string> r;
    for (const auto& c : lib.calls) {
      if (c.rfind(prefix, 0) == 0) r.push_back(c);
    }
    return r;
  }
  tAnalogProduct product{kOneRowBoard, 1};
  tRecordingLibrary lib;
  tRecordingPWM pwm;
  // The clock is declared ahead of the scope that refers to it, so it is built first and destroyed
  // last. Swapping the two would leave the scope with a clock that does not yet exist.
  nQVKEVA100::tVirtualClock clock{nQVKEVA100::kTimeUnitMicrosecond};
  nQVKEVA100::tVirtualClockScope clockScope{clock};
};

TEST_F(tFamilyCalibratorTest, TheKeswinLadderRunsEveryStepAndBothAOCodes) {
  tStatus2 status;
  nQVTARNR100::tKeswinBoardCalibrator c;
  run(c, false, status);
  ASSERT_THAT(status, IsClean());
  // A self-calibration takes its reference from item 14689, where the library answers 7.25. That
  // is why the log shows the item read where an external calibration would measure.
  EXPECT_DOUBLE_EQ(c.referenceValue, 7.25);
  EXPECT_THAT(lib.calls,
              ElementsAre("linearity 1 rows 8500 n=11764", "item 14689", "fromReference 11200", "amplitude 274 8500",
                          "fromSource 274 22000 1 rows", "fromSource 274 30000 1 rows", "amplitude 273 8500",
                          "fromSource 273 25000 1 rows", "ao 0 code 0 -30000..30000/6", "ao 1 code 0 -30000..30000/6",
                          "ao 0 code 1 -30000..30000/6", "ao 1 code 1 -30000..30000/6"));
  EXPECT_THAT(pwm.words, ElementsAre(0u));
  // Row 0's +/-10 V gain record {0.5, 2} over the zero linearity polynomial.
  ASSERT_FALSE(lib.polynomials.empty());
  EXPECT_THAT(lib.polynomials.front(), ElementsAre(0.5, 0.0, 0.0, 0.0));
}

TEST_F(tFamilyCalibratorTest, AKeswinExternalCalibrationScalesTheReferenceByTheSlopesOverWholeCounts) {
  tStatus2 status;
  nQVTARNR100::tKeswinBoardCalibrator c;
  run(c, true, status);
  ASSERT_THAT(status, IsClean());
  // 8928 samples at 11.2 kHz, raised to the multiple spanning 0.1 s.
  EXPECT_EQ(lib.calls.front(), "linearity 1 rows 11200 n=53568");
  EXPECT_THAT(callsStarting("slope"), ElementsAre("slope 274", "slope 257"));
  // The slopes are 2 for input 274 and 3 for input 257, so a reference of 5.0 becomes 5 * 3 / 2 =
  // 7.5. The second slope is the numerator.
  EXPECT_DOUBLE_EQ(c.referenceValue, 5.0 * 3.0 / 2.0);
}

// A slope that makes the reference infinite, undefined or zero fails the
// calibration with that cause, before anything more is measured, instead of
// leaving it to the range check; so does a product of usable slopes that
// overflows.
TEST_F(tFamilyCalibratorTest, AKeswinExternalCalibrationWhoseSlopesGiveNoUsableReferenceFailsWithThatCause) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The smallest positive double is not zero, yet dividing by it overflows to infinity. A check
  // for zero alone would let it through.
  constexpr double kSubnormal = std::numeric_limits<double>::denorm_min();
  struct tCase {
    double first;
    double second;
    std::vector<std::string> slopes;  // the slopes measured
    size_t references;                // the reference measurements made
  };
  const std::vector<std::string> firstOnly{"slope 274"};
  const std::vector<std::string> both{"slope 274", "slope 257"};
  // A bad first slope stops the work before the second is measured, and a bad second one before
  // the reference is. In the last two rows each slope passes by itself: 1e300 / 1e-300 overflows
  // to infinity and 1e-300 / 1e300 underflows to zero, which shows only after one reference
  // measurement.
  const tCase cases[] = {
      {0.0, 3.0, firstOnly, 0},     {-0.0, 3.0, firstOnly, 0},  {std::nan(""), 3.0, firstOnly, 0},
      {kInf, 3.0, firstOnly, 0},    {-kInf, 3.0, firstOnly, 0}, {kSubnormal, 3.0, firstOnly, 0},
      {-1e-310, 3.0, firstOnly, 0}, {2.0, 0.0, both, 0},        {2.0, -0.0, both, 0},
      {2.0, std::nan(""), both, 0}, {2.0, kInf, both, 0},       {2.0, -kInf, both, 0},
      {1e-300, 1e300, both, 1},     {1e300, 1e-300, both, 1},
  };
  for (const tCase& row : cases) {
    SCOPED_TRACE(::testing::Message() << row.first << " / " << row.second);
    // The library is shared by all rows, so its log is emptied to keep the counts below to the
    // current row.
    lib.calls.clear();
    lib.firstSlope = row.first;
    lib.secondSlope = row.second;
    tStatus2 status;
    nQVTARNR100::tKeswinBoardCalibrator c;
    run(c, true, status);
    EXPECT_THAT(status,
                AllOf(HasCode(-200157), At("source\\qvmfxr\\kora\\cal\\calibrators\\tKeswinBoardCalibrator", 236u)));
    EXPECT_EQ(callsStarting("slope"), row.slopes);
    EXPECT_EQ(callsStarting("reference").size(), row.references);
    // The reference stays at zero after a failure, so no infinite or undefined value is left for
    // later use.
    EXPECT_EQ(c.referenceValue, 0.0);
  }
}

TEST_F(tFamilyCalibratorTest, MarlotRunsItsRowsInGroupsAndOnlyTheFirstAOCode) {
  tStatus2 status;
  nQVTARNR100::tMarlotBoardCalibrator c;
  // With 32 rows in groups of 8 the ladder passes through its measurements four times, and each
  // linearity entry names 8 rows instead of 32.
  run(c, false, status, 32);
  ASSERT_THAT(status, IsClean());
  EXPECT_THAT(callsStarting("linearity"),
              ElementsAre("linearity 8 rows 8500 n=11764", "linearity 8 rows 8500 n=11764",
                          "linearity 8 rows 8500 n=11764", "linearity 8 rows 8500 n=11764"));
  EXPECT_EQ(callsStarting("fromSource 274 22000").size(), 4u);
  EXPECT_THAT(callsStarting("ao"), ElementsAre("ao 0 code 0 -30000..30000/6", "ao 1 code 0 -30000..30000/6"));
}

TEST_F(tFamilyCalibratorTest, BrenAndDunmarAverageFourReferenceMeasurements) {
  {
    tStatus2 status;
    nQVTARNR100::tDunmarBoardCalibrator c;
    run(c, true, status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(callsStarting("reference 18000").size(), 4u);
    // The four answers average to (5.0 + 5.1 + 5.2 + 5.3) / 4 = 5.15. The tolerance absorbs
    // rounding, since these decimals have no exact binary form.
    EXPECT_NEAR(c.referenceValue, 5.15, 1e-12);
    // The prefix covers both range procedures, so this also shows that Dunmar calibrates no range
    // from a source.
    EXPECT_THAT(callsStarting("from"), ElementsAre("fromReference 18000"));
    EXPECT_THAT(callsStarting("ao"), ElementsAre("ao 0 code 0 724..55656/29", "ao 1 code 0 724..55656/29"));
    // Dunmar uses the converter's 200 ticks as they are, whereas the Bren calibrator below turns
    // the same 200 into 211.
    EXPECT_EQ(c.aiSamplePeriod, 200u);
  }
  lib.calls.clear();
  // Starts the library's reference answers again at 5.0 for the second board.
  lib.references = 0;
  tStatus2 status;
  nQVTARNR100::tBrenBetterBoardCalibrator c;
  // Its 32 rows are measured together, not in the descriptor's groups.
  run(c, true, status, 32);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(callsStarting("reference 11200").size(), 4u);
  EXPECT_THAT(callsStarting("amplitude"),
              ElementsAre("amplitude 274 8500", "amplitude 273 8500", "amplitude 272 8500"));
  EXPECT_EQ(c.aiSamplePeriod, 211u);

  // A self-calibration reads the stored reference in place of measuring it.
  lib.calls.clear();
  tStatus2 self;
  nQVTARNR100::tBrenBetterBoardCalibrator better;
  // With no row argument the product goes back to one row, which is why these entries say 1 rows
  // after the run with 32.
  run(better, false, self);
  ASSERT_THAT(self, IsClean());
  EXPECT_THAT(lib.calls,
              ElementsAre("linearity 1 rows 8500 n=11764", "item 14689", "fromReference 11200", "amplitude 274 8500",
                          "fromSource 274 22000 1 rows", "fromSource 274 30000 1 rows", "amplitude 273 8500",
                          "fromSource 273 25000 1 rows", "fromSource 273 40000 1 rows", "amplitude 272 8500",
                          "fromSource 272 35000 1 rows", "fromSource 272 40000 1 rows", "ao 0 code 0 -30000..30000/6",
                          "ao 1 code 0 -30000..30000/6", "ao 0 code 1 -30000..30000/6", "ao 1 code 1 -30000..30000/6"));
}

TEST_F(tFamilyCalibratorTest, BrenSamplePeriodsAreThePrimesAtOrAboveTheConverterTiming) {
  // A timing that is already prime is kept, as with 7 and 3. Otherwise the next prime is taken:
  // 201 to 210 are all composite, so 200 gives 211.
  for (const auto& [x, p] : {std::pair{400u, 401u}, std::pair{200u, 211u}, std::pair{80u, 83u}, std::pair{50u, 53u},
                             std::pair{26u, 29u}, std::pair{7u, 7u}, std::pair{3u, 3u}}) {
    product.ai.converter.singleChannelConvertTicks = nQVTARNRLP100::known<uint32_t>(x);
    tStatus2 status;
    nQVTARNR100::tBrenGoodBoardCalibrator c;
    c.initialize(nullptr, nullptr, nullptr, &pwm, &lib, &product.record, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(c.aiSamplePeriod, p) << x;
  }
  // A product whose data does not state the converter timing has no period.
  product.ai.converter.singleChannelConvertTicks = nQVTARNRLP100::tGiven<uint32_t>{};
  tStatus2 status;
  nQVTARNR100::tBrenGoodBoardCalibrator c;
  c.initialize(nullptr, nullptr, nullptr, &pwm, &lib, &product.record, status);
  EXPECT_THAT(status,
              AllOf(HasCode(-50150), AtFile("source\\qvmfxr\\kora\\cal\\calibrators\\tBrenGoodBoardCalibrator")));
  // The period is left at zero when initialization fails, not at a value guessed for the product.
  EXPECT_EQ(c.aiSamplePeriod, 0u);
}

TEST_F(tFamilyCalibratorTest, AnErrorInTheFirstMeasurementSkipsEveryLaterStep) {
  lib.failAt = "fromReference";
  tStatus2 status;
  nQVTARNR100::tTovanBoardCalibrator c;
  run(c, false, status);
  EXPECT_THAT(status, HasCode(-201293));
  // The failing step is logged before its error takes effect, so it must be the last entry;
  // anything after it would mean a step ran on a fatal status.
  EXPECT_EQ(lib.calls.back(), "fromReference 11200");
  EXPECT_TRUE(pwm.words.empty());

  // Without analog outputs the ladder ends after stopping the PWM.
  product.record.aoCaps = nullptr;
  lib.calls.clear();
  tStatus2 noOutputs;
  nQVTARNR100::tTovanBoardCalibrator tovan;
  run(tovan, false, noOutputs);
  EXPECT_THAT(noOutputs, IsClean());
  EXPECT_TRUE(callsStarting("ao").empty());
  EXPECT_THAT(pwm.words, ElementsAre(0u));

  tStatus2 uninitialized;
  // Calibrating without initialize must return an error through the status instead of using
  // collaborators that were never supplied.
  nQVTARNR100::tKeswinBoardCalibrator fresh;
  fresh.selfCalibrate(uninitialized);
  EXPECT_THAT(uninitialized,
              AllOf(HasCode(-200157), AtFile("source\\qvmfxr\\kora\\cal\\calibrators\\tKeswinBoardCalibrator")));
}

TEST_F(tFamilyCalibratorTest, EveryAllocationFailureOfALadderIsReportedAndLeavesNothing) {
  using tResult = std::vector<std::string>;
  // The sweep runs this body repeatedly with an allocation failure planned, so the body builds
  // fresh objects each time. The library and PWM are declared before the calibrator and so outlive
  // it.
  const auto summary = sweepAllocationFailures([&] {
    tStatus2 status;
    tResult calls;
    {
      tRecordingLibrary library;
      tRecordingPWM source;
      nQVTARNR100::tBrenBetterBoardCalibrator c;
      c.initialize(nullptr, nullptr, nullptr, &source, &library, &product.record, status);
      c.selfCalibrate(status);
      // The planned failure ends before the log is copied out, because that copy allocates too and
      // a failure there would belong to the test, not to the ladder.
      endPlannedFailure();
      calls = library.calls;
    }
    return tSweepOutcome<tResult>{status.getCode(), calls};
  });
  // Guards against a sweep in which no planned failure ever reached the ladder, which would
  // otherwise pass without testing anything.
  EXPECT_GT(summary.reported, 0u);
}

}  // namespace
}  // namespace nQVTEST000
