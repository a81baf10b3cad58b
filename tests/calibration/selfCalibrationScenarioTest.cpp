/*
 * Runs a whole self-calibration on a simulated eight-row board and checks that the stored
 * constants cancel errors planted in the analog model. SetUp replaces the base fixture's board and
 * seeds the host's configuration with a three-byte blob. The test then plants the errors, runs the
 * manager, reads the constants straight from the EEPROM bytes and applies them by hand to
 * simulated readings and output codes. Finally it checks the refreshed host copy and the stored
 * time.
 */
#include <gmock/gmock.h>
#include "module/runtime/constants/frameworkValues.h"

#include "module/calibration/tZCalCalibrationManager.h"
#include "module/calibration/tZCalVTSLoader.h"
#include "platform/vts/vtsLibrary.h"
#include "tests/calibration/analogCalibrationSupport.h"
#include "tests/calibration/testPrelude.h"

namespace nQVTEST000 {
namespace {

namespace layout = nQVSIM000::nEEPROMLayout;

// Limits of every range the ladder stores, in proportion to the range.
constexpr nQVTARNRLP100::tCalibrationBounds bounds(double r) {
  // For r = 10 the first and third limits come to 0.415 and -0.415; for r = 0.1 they shrink to
  // 0.00415 and -0.00415.
  return {0.0415 * r, 0.0, -0.0415 * r, 0.00004578 * r, 0.00003082 * r, 0.00001526 * r};
}
// The second argument of volts is a power of ten, so volts(5, -1) is 0.5 V. The order must match
// kBounds, because kEntries pairs the two arrays by index.
constexpr nQVTARNRLP100::tInterval kRanges[] = {volts(10),    volts(5),     volts(2),    volts(1),
                                                volts(5, -1), volts(2, -1), volts(1, -1)};
constexpr nQVTARNRLP100::tCalibrationBounds kBounds[] = {bounds(10),  bounds(5),   bounds(2),  bounds(1),
                                                         bounds(0.5), bounds(0.2), bounds(0.1)};
// The table ends with a pair of null pointers and kLimits gives no length of seven, so a new range
// must go in before that last entry. The AO table closes with channel code -1 in the same way.
constexpr nQVTARNRLP100::tAIRangeLimitEntry kEntries[] = {
    {&kRanges[0], &kBounds[0]}, {&kRanges[1], &kBounds[1]}, {&kRanges[2], &kBounds[2]}, {&kRanges[3], &kBounds[3]},
    {&kRanges[4], &kBounds[4]}, {&kRanges[5], &kBounds[5]}, {&kRanges[6], &kBounds[6]}, {nullptr, nullptr}};
constexpr nQVTARNRLP100::tCalibrationBounds kAOFiveVolts = {1000.0, 0.0, -1000.0, 9830.4, 6553.6, 3276.8};
constexpr nQVTARNRLP100::tAOCodeLimitEntry kAOEntries[] = {{0, &kAOLimitBounds}, {1, &kAOFiveVolts}, {-1, nullptr}};
constexpr nQVTARNRLP100::tCalibrationLimits kLimits = {kEntries, 3, 1, kAOEntries, 1};

// A Tovan board (its product data names its calibrator and both blob word
// counts) with errors set in the analog model, self-calibrated through the
// ZCal manager.
class tSelfCalibrationScenarioTest : public tAnalogCalibrationTest {
 protected:
  void SetUp() override {
    tAnalogCalibrationTest::SetUp();
    // The board again, with the Tovan's eight rows.
    analog.reset();
    model.productNumber = kTovan;
    model.aiRows = 8;
    model.aoChannels = 2;
    // The row and channel counts are set before the device is added, and the analog model comes
    // last because it takes the new device's pointer.
    driver = &addDevice();
    analog = std::make_unique<nQVSIM000::tSimAnalogModel>(u"Dev1", driver);
    nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVSIM000::tSimDeviceRecord seeded;
    seeded.guid = model.guid;
    seeded.productNumber = model.productNumber;
    seeded.calibrationBlob = std::vector<uint8_t>{1, 2, 3};
    (void)nQVSIM000::seedDevice(seeded);
    product.calibration.calibrationLimits = nQVTARNRLP100::known<const nQVTARNRLP100::tCalibrationLimits*>(&kLimits);
  }
  static constexpr uint32_t kTovan = 0x799EC4C4;
  tAnalogProduct product{kTovan, 8};
  // Declared before the scope that refers to it, so it is destroyed after that scope.
  nQVKEVA100::tVirtualClock clock{nQVKEVA100::kTimeUnitMicrosecond};
  nQVKEVA100::tVirtualClockScope clockScope{clock};
};

TEST_F(tSelfCalibrationScenarioTest, ASelfCalibrationStoresConstantsThatUndoTheSetErrors) {
  analog->setRangeError(10.0, {0.002, 0.003, 0.0});
  analog->setRangeError(2.0, {-0.001, 0.0005, 0.0});
  analog->setAOError(0, {0.01, 0.002});
  analog->setAOError(1, {0.015, -0.003});
  // The reference value an earlier external calibration left.
  const float reference = 5.0f;
  // The reference is a float at byte 12 of the area, just below the constants, which start at byte
  // 16.
  std::memcpy(&driver->eeprom()[layout::areaStart(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea, 8, 2) + 12],
              &reference, 4);
  nQVTARNR100::tZCalCalibrationManager m;
  tStatus2 status;
  nQVOBLA120::tDriverProxy proxy(model.guid);
  m._initialize(model.guid, nQVSTL100::tString(), &product.record, &proxy, status);
  m.selfCalibrate(status);
  std::string items;
  if (status.getDescription() != nullptr) {
    for (const tItem& i : describeItems(*status.getDescription())) items += std::to_string(i.key) + "=" + i.value + " ";
  }
  ASSERT_THAT(status, IsClean()) << status.getFile() << ":" << status.getLine() << " " << items;

  // Row 0's polynomial and +/-10 V constants, and AO channel 0's, as stored.
  const auto word = [&](uint32_t w) {
    float f = 0;
    std::memcpy(
        &f, &driver->eeprom()[layout::areaStart(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea, 8, 2) + 16 + 4 * w],
        4);
    return static_cast<double>(f);
  };
  // An AI row takes 34 words: the polynomial sits in words 1 to 4, and the +/-10 V gain and offset
  // in the last two, 32 and 33.
  const double c[4] = {word(1), word(2), word(3), word(4)};
  const double gain = word(32);
  const double offset = word(33);
  const double lsb = 20.0 / 65536.0;
  for (double v : {-9.0, -3.0, 0.0, 4.0, 9.5}) {
    // For v = 4 the planted error gives 4.011 V, a raw code of about 13143. Uncorrected, each of
    // the five points is off by at least 3 mV, more than the 2 mV tolerance, so constants that
    // change nothing would fail.
    const double raw = (v * 1.002 + 0.003) / lsb;
    const double x = c[0] + c[1] * raw + c[2] * raw * raw + c[3] * raw * raw * raw;
    EXPECT_NEAR(gain * x + offset, v, 2e-3) << v;
  }
  // AO words follow the eight AI rows, so channel 0 starts at word 272 and its +/-10 V gain and
  // offset are words 283 and 284.
  const uint32_t ao = 8 * 34;
  const double aoGain = word(ao + 5 + 6);
  const double aoOffset = word(ao + 5 + 7);
  for (double v : {-9.0, 0.0, 5.0}) {
    const double code = aoGain * v + aoOffset;
    // Plays the output stage: the code becomes volts, then takes channel 0's planted gain of 1.01
    // and offset of 0.002. For v = 5 the code must be near 16215, not the nominal 16384.
    EXPECT_NEAR(code * (10.0 / 32768.0) * 1.01 + 0.002, v, 2e-3) << v;
  }
  // The host's copy was refreshed from the EEPROM.
  EXPECT_GT(
      nQVVTS000::vtsStoreForHost(nullptr)
          .streamProperty(nQVSIM000::calibrationCapabilityOf(model.guid), nQVTARNR100::nProperties::kCalibrationBlob)
          .size(),
      3u);
  EXPECT_GT(m.getLastCalibrationTime(0, status).high, 0u);
  EXPECT_THAT(status, IsClean());
}

}  // namespace
}  // namespace nQVTEST000
