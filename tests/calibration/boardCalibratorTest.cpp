#include <gmock/gmock.h>

#include "module/calibration/tZCalBoardCalibrator.h"
#include "module/runtime/status/setStatus.h"
#include "tests/calibration/analogCalibrationSupport.h"
#include "tests/calibration/testPrelude.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tZCalBoardCalibrator;
using nQVTARNR100::tZCalSWCalibrationLib;

constexpr char kCalibratorPath[] = "source\\qvmfxr\\cal\\calibrators\\tZCalBoardCalibrator";

class tBoardCalibratorTest : public tAnalogCalibrationTest {
 protected:
  // A calibrator over the library, with the timing of a 100 MHz timebase
  // and a 50 MHz PWM counter.
  void initialize(tZCalBoardCalibrator& c, uint32_t samplePeriod, tStatus2& status) {
    c.initialize(nullptr, nullptr, nullptr, nullptr, &lib, &product.record, status);
    c.aiSamplePeriod = samplePeriod;
    c.timebaseFrequency = 100e6;
    lib.aiSamplePeriod = samplePeriod;
    lib.pwmTimebaseFrequency = c.pwmTimebaseFrequency;
  }
  tAnalogProduct product{kOneRowBoard, 8};
  tZCalSWCalibrationLib lib;
};

TEST_F(tBoardCalibratorTest, InitializeListsTheRowsAndNeedsLibraryAndRecord) {
  tStatus2 status;
  tZCalBoardCalibrator c;
  EXPECT_EQ(c.pwmTimebaseFrequency, 50000000u);
  EXPECT_EQ(c.getReferenceValue(), 0.0f);
  initialize(c, 211, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(c.rows, 8u);
  EXPECT_THAT(std::vector<uint32_t>(c.rowList.begin(), c.rowList.end()), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));

  for (bool withLibrary : {false, true}) {
    tStatus2 missing;
    tZCalBoardCalibrator other;
    other.initialize(nullptr, nullptr, nullptr, nullptr, withLibrary ? &lib : nullptr,
                     withLibrary ? nullptr : &product.record, missing);
    EXPECT_THAT(missing, AllOf(HasCode(-200157), At(kCalibratorPath, 82)));
    EXPECT_TRUE(other.rowList.empty());
  }

  tStatus2 failed;
  nQVTARNR100::nQVKOALA_1_0::setStatus(failed, -50150, "x", 1);
  EXPECT_EQ(c.measureTemperature(failed), 0.0f);
  EXPECT_EQ(nQVDOVRAI100::liveTasks(), 0);
  EXPECT_TRUE(nQVDOVRAI100::taskEngineLog().empty());
}

TEST_F(tBoardCalibratorTest, SampleCountsSpanWholePWMPeriodsAndAtLeast3000Samples) {
  struct tCase {
    uint32_t samplePeriod;
    double frequency;
    double timebase;
    uint32_t count;
  };
  // 401: x = 200.5 ticks, doubled to 401, so n = 2p (p = 5882 at 8500 Hz).
  // 400: x = 200 is whole; n = p, 999 at 50 kHz, doubled to 3996.
  // x = 200.00000005 lies within 1e-7 of a whole number and counts as whole.
  for (const tCase& t : {tCase{401, 8500.0, 100e6, 11764}, tCase{400, 8500.0, 100e6, 5882},
                         tCase{400, 50000.0, 100e6, 3996}, tCase{400, 8500.0, 99999999.975, 5882}}) {
    tStatus2 status;
    tZCalBoardCalibrator c;
    initialize(c, t.samplePeriod, status);
    c.timebaseFrequency = t.timebase;
    uint32_t counts[4] = {};
    c.computeSampleCounts(counts, t.frequency, status);
    EXPECT_THAT(status, IsClean()) << t.samplePeriod;
    EXPECT_THAT(counts, ElementsAre(t.count, t.count, t.count, t.count)) << t.samplePeriod << " " << t.frequency;
  }
}

TEST_F(tBoardCalibratorTest, TimingThatGivesNoWholeSamplePeriodIsRefusedAndChangesNoCount) {
  struct tCase {
    uint32_t samplePeriod;
    double timebase;
  };
  // No sample period, no timebase, a timebase that is not a number.
  for (const tCase& t : {tCase{0, 100e6}, tCase{401, 0.0}, tCase{401, std::nan("")}}) {
    tStatus2 status;
    tZCalBoardCalibrator c;
    initialize(c, t.samplePeriod, status);
    c.timebaseFrequency = t.timebase;
    uint32_t counts[4] = {7, 7, 7, 7};
    c.computeSampleCounts(counts, 8500.0, status);
    EXPECT_THAT(status, AllOf(HasCode(-50150), At(kCalibratorPath, 172))) << t.samplePeriod << " " << t.timebase;
    EXPECT_THAT(counts, ElementsAre(7, 7, 7, 7));
  }
  // A calibrator that was never initialized has no library to ask.
  tStatus2 status;
  tZCalBoardCalibrator bare;
  uint32_t counts[4] = {7, 7, 7, 7};
  bare.computeSampleCounts(counts, 8500.0, status);
  EXPECT_THAT(status, AllOf(HasCode(-50004), At(kCalibratorPath, 137)));
  EXPECT_THAT(counts, ElementsAre(7, 7, 7, 7));
}

}  // namespace
}  // namespace nQVTEST000
