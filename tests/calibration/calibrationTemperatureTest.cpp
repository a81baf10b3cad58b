#include <gmock/gmock.h>

#include <cstring>

#include "module/calibration/tCalibrationTemperatures.h"
#include "module/calibration/tZCalSWCalibrationLib.h"
#include "module/runtime/registration/brokerClass.h"
#include "tests/calibration/calibrationTestSupport.h"
#include "tests/calibration/testPrelude.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tTSD814CalibrationTemperature;
using nQVTARNR100::tTSH75CalibrationTemperature;

constexpr uint32_t kKeswinBoard = 0x799AC4C4;  // TSD814
constexpr uint32_t kMarlotBoard = 0x79A7C4C4;  // TSH75

const nQVTARNRLP100::tProductDescriptorRecord* record(uint32_t product) {
  nQVBRISK000::tStatus s;
  return nQVTARNRLP100::findCapsByProductID(product, nQVBRISK000::tStatusRef::forRecord(s));
}

TEST(tCalibrationTemperatureConversionTest, RawWordsAreTwosComplementCountsOfTheSensorsStep) {
  struct tCase {
    double (*convert)(uint32_t) noexcept;
    uint32_t raw;
    double celsius;
  };
  // 0x1FF is 511 quarter degrees, 127.75, and 0x200 wraps to -512 quarters, -128. The other sensor
  // has 12 bits and steps of one sixteenth: 0x190 is 400 sixteenths, 25.0. These steps are powers
  // of two, so exact comparison holds.
  for (const tCase& c :
       {tCase{&nQVTARNR100::tsd814Celsius, 0x1FF, 127.75}, tCase{&nQVTARNR100::tsd814Celsius, 0x200, -128.0},
        tCase{&nQVTARNR100::tsd814Celsius, 0x3FF, -0.25}, tCase{&nQVTARNR100::tsd814Celsius, 0x064, 25.0},
        tCase{&nQVTARNR100::tsh75Celsius, 0x7FF, 127.9375}, tCase{&nQVTARNR100::tsh75Celsius, 0x800, -128.0},
        tCase{&nQVTARNR100::tsh75Celsius, 0x190, 25.0}, tCase{&nQVTARNR100::tsh75Celsius, 0xFFF, -0.0625}}) {
    EXPECT_EQ(c.convert(c.raw), c.celsius) << std::hex << c.raw;
  }
}

class tCalibrationTemperatureTest : public tCalibrationTest {};

TEST_F(tCalibrationTemperatureTest, EachReadingRunsItsOwnSensorRuntime) {
  struct tCase {
    uint32_t product;
    uint32_t raw;
    bool tsh75;
    double celsius;
  };
  for (const tCase& c : {tCase{kKeswinBoard, 0x3FF, false, -0.25}, tCase{kMarlotBoard, 0x190, true, 25.0}}) {
    // Each row starts with no device and empty records, so the count of two controls below belongs
    // to this row's two readings.
    nQVSIM000::removeSimDriverDevices();
    nQVOBLA110::resetRuntimeStandIn();
    model.productNumber = c.product;
    model.temperatureRaw = c.raw;
    addDevice();
    nQVTRAX100::tStatus2 status;
    tTSD814CalibrationTemperature tsd(nQVSTL100::tString(), model.guid, record(c.product), 0, status);
    tTSH75CalibrationTemperature tsh(nQVSTL100::tString(), model.guid, record(c.product), 0, status);
    // Both branches are cast to the interface since the two classes are different types and the
    // conditional needs a common one.
    nQVVERN100::iCalibrationTemperature& sensor = c.tsh75 ? static_cast<nQVVERN100::iCalibrationTemperature&>(tsh)
                                                          : static_cast<nQVVERN100::iCalibrationTemperature&>(tsd);
    EXPECT_EQ(sensor.getTemperature(status), c.celsius);
    EXPECT_EQ(sensor.getTemperature(status), c.celsius);
    EXPECT_THAT(status, IsClean());
    // Two readings send two requests, so the first value is not reused, and no runtime is left
    // behind.
    EXPECT_EQ(controlsWithCode(256).size(), 2u);
    EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
  }
}

TEST_F(tCalibrationTemperatureTest, ASimulatedDeviceOrAHeldErrorReadsZeroWithoutARequest) {
  model.productNumber = kKeswinBoard;
  addDevice();
  nQVTRAX100::tStatus2 status;
  // The 1 marks the device as simulated: its reading is 0.0 with a clean status, while the other
  // object below gives 0.0 because its caller's status already holds -7.
  tTSD814CalibrationTemperature simulated(nQVSTL100::tString(), model.guid, record(kKeswinBoard), 1, status);
  EXPECT_EQ(simulated.getTemperature(status), 0.0);
  EXPECT_THAT(status, IsClean());
  tTSH75CalibrationTemperature real(nQVSTL100::tString(), model.guid, record(kKeswinBoard), 0, status);
  nQVTRAX100::tStatus2 held;
  nQVTARNR100::nQVKOALA_1_0::setStatus(held, -7, "x", 1);
  EXPECT_EQ(real.getTemperature(held), 0.0);
  EXPECT_THAT(held, HasCode(-7));
  EXPECT_TRUE(nQVOBLA110::runtimeLog().empty());
  EXPECT_TRUE(nQVOBLA110::runtimeControls().empty());
}

TEST_F(tCalibrationTemperatureTest, ARuntimeFailureReadsZeroWithTheError) {
  model.productNumber = kKeswinBoard;
  // 0x064 would read as 25.0, so the expected 0.0 can only come from the failed start.
  model.temperatureRaw = 0x064;
  addDevice();
  nQVOBLA110::failRuntimeStep("start", -201102);
  nQVTRAX100::tStatus2 status;
  tTSD814CalibrationTemperature sensor(nQVSTL100::tString(), model.guid, record(kKeswinBoard), 0, status);
  EXPECT_EQ(sensor.getTemperature(status), 0.0);
  EXPECT_THAT(status, HasCode(-201102));
}

TEST_F(tCalibrationTemperatureTest, TheSensorClassesAreMadeByName) {
  for (const char* name : {"nQVTARNR100::tTSD814CalibrationTemperature", "nQVTARNR100::tTSH75CalibrationTemperature"}) {
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, code);
    nQVHUXO100::tObject* object = cls.newInstance(code);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_NE(object->___CPPKRLDynamicCast(&nQVVERN100::iCalibrationTemperature::___classID), nullptr);
    // An instance without a device is never read; it is only made and destroyed.
    nQVTARNR100::destroyThroughClass(object, code);
    EXPECT_EQ(code, 0);
  }
}

class tTemperatureDataScalerTest : public tCalibrationTest {
 protected:
  void writeConstants(float gain, float offset) {
    nQVTARNR100::tMFXEEPROMRuntimeManager storage;
    nQVTRAX100::tStatus2 status;
    bind(storage, status);
    storage.open(status);
    storage.selectArea(14693, status);
    nQVTARNR100::tZCalSWCalibrationLib lib;
    uint8_t bytes[4];
    // The constant is stored as the float's four raw bytes; the buffer is reused for the offset
    // once the gain is written.
    std::memcpy(bytes, &gain, 4);
    lib.writeCalibrationConstant(&storage, 17, 1, 0, nQVTARNR100::kCalibrationRanges[0], 0, bytes, status);
    std::memcpy(bytes, &offset, 4);
    lib.writeCalibrationConstant(&storage, 18, 1, 0, nQVTARNR100::kCalibrationRanges[0], 0, bytes, status);
    storage.shutdown(status);
    ASSERT_THAT(status, IsClean());
    // Resetting clears the records of this write, but the constants stay in the simulated EEPROM
    // for the scaler to read.
    nQVOBLA110::resetRuntimeStandIn();
  }
};

TEST_F(tTemperatureDataScalerTest, TheRangeConstantsOfRowZeroScaleTheCodeNegated) {
  addDevice();
  writeConstants(0.000244140625f, -0.5f);
  nQVTRAX100::tStatus2 status;
  nQVTARNR100::tZCalCalibrationTemperatureDataScaler scaler(model.guid, nQVSTL100::tString(), record(kOneRowBoard),
                                                            status);
  // -(2^-12 x -4000 - 0.5)
  EXPECT_DOUBLE_EQ(scaler.scale(-4000.0, status), 1.4765625);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);

  // A storage that fails to shut down still scales with the constants read,
  // and its error is reported.
  nQVOBLA110::failRuntimeControl(4, -50150);
  // The storage is used and shut down anew for each scale call, which is why a failure scripted
  // after the first call shows in this one.
  EXPECT_DOUBLE_EQ(scaler.scale(-4000.0, status), 1.4765625);
  EXPECT_THAT(status, HasCode(-50150));
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
}

// A failed read leaves its constant (and every later one) at 0.0.
TEST_F(tTemperatureDataScalerTest, AFailedReadCountsAsZeroAndTheEEPROMErrorStays) {
  addDevice();
  writeConstants(0.5f, 3.0f);
  constexpr int32_t kReadFailure = -201090;
  // With the stored 0.5 and 3.0 a good read would give -(0.5 x 1234 + 3) = -620, so 0.0 shows that
  // neither constant was used.
  nQVOBLA110::failRuntimeControl(276, kReadFailure);
  nQVTRAX100::tStatus2 failedBoth;
  nQVTARNR100::tZCalCalibrationTemperatureDataScaler first(model.guid, nQVSTL100::tString(), record(kOneRowBoard),
                                                           failedBoth);
  // Negating a zero sum gives -0.0, which compares equal to 0.0.
  EXPECT_EQ(first.scale(1234.0, failedBoth), 0.0);
  EXPECT_THAT(failedBoth, HasCode(kReadFailure));
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
}

TEST_F(tTemperatureDataScalerTest, NeverWrittenConstantsScaleToZero) {
  addDevice();
  nQVTRAX100::tStatus2 status;
  nQVTARNR100::tZCalCalibrationTemperatureDataScaler scaler(model.guid, nQVSTL100::tString(), record(kOneRowBoard),
                                                            status);
  // Unwritten constants count as 0.0 without an error, unlike a failed read.
  EXPECT_EQ(scaler.scale(1234.0, status), 0.0);
  EXPECT_THAT(status, IsClean());
}

}  // namespace
}  // namespace nQVTEST000
