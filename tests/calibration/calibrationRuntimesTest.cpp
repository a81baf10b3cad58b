#include <gmock/gmock.h>

#include <cmath>

#include "module/calibration/calibrationUtilities.h"
#include "module/calibration/tCalPWMRuntimeManager.h"
#include "module/calibration/tTemperatureSensorRuntimeManager.h"
#include "platform/vtxfu/peva/tValue.h"
#include "tests/calibration/calibrationTestSupport.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tCalPWMRuntimeManager;
using nQVTARNR100::tInt128;
using nQVTARNR100::tTemperatureSensorRuntimeManager;
using ::testing::AllOf;
using ::testing::ElementsAre;

// A Keswin board: its calibration descriptor names the temperature-sensor
// supervisor.
constexpr uint32_t kSensorBoard = 0x799AC4C4;

class tCalibrationRuntimesTest : public tCalibrationTest {
 protected:
  const nQVTARNRLP100::tProductDescriptorRecord* record(uint32_t product) {
    nQVBRISK000::tStatus s;
    return nQVTARNRLP100::findCapsByProductID(product, nQVBRISK000::tStatusRef::forRecord(s));
  }
  // The stop, unreserve and remove steps of the log.
  static std::vector<std::string> shutdownSteps() {
    std::vector<std::string> steps;
    for (const std::string& line : nQVOBLA110::runtimeLog()) {
      // A line without a space gives npos, and substr then keeps the whole line, so steps logged
      // with and without arguments both match by their first word.
      const std::string word = line.substr(0, line.find(' '));
      if (word == "stop" || word == "unreserve" || word == "removeRuntimePrimitive") steps.push_back(word);
    }
    return steps;
  }
};

TEST_F(tCalibrationRuntimesTest, TheTemperatureSensorIsReadWithCommand256) {
  model.productNumber = kSensorBoard;
  model.temperatureRaw = 0x1A3;
  addDevice();
  nQVTRAX100::tStatus2 status;
  tTemperatureSensorRuntimeManager m(nQVSTL100::tString(), model.guid, record(kSensorBoard), status);
  m.initialize(status);
  ASSERT_EQ(status.getCode(), 0);
  EXPECT_TRUE(m.isStarted());
  const std::string id = std::to_string(m.runtimePrimitiveID());
  // Entry 3 is the add of the primitive; its last word is cut off at the final space because only
  // the text up to the id is compared.
  const std::string add = nQVOBLA110::runtimeLog()[3];
  EXPECT_EQ(add.substr(0, add.rfind(' ')),
            "add nQVTARNR100::tTemperatureSensorSettings nQVTARNR100::tTemperatureSensorSupervisor {2,0,} id=" + id);
  uint32_t raw = 0;
  m.readSensor(raw, status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(raw, 0x1A3u);
  const auto reads = controlsWithCode(256);
  ASSERT_EQ(reads.size(), 1u);
  // The request is the 32-bit word 1 in little-endian bytes, and the reply buffer holds eight
  // bytes although one 32-bit reading is returned.
  EXPECT_THAT(reads[0].in, ElementsAre(1, 0, 0, 0));
  EXPECT_EQ(reads[0].outSize, 8u);

  // a second initialize shuts the first primitive down and takes a new id
  nQVOBLA110::clearRuntimeLog();
  m.initialize(status);
  EXPECT_EQ(status.getCode(), 0);
  const auto log = nQVOBLA110::runtimeLog();
  const auto destroyed = std::find(log.begin(), log.end(), "destroyRuntime");
  const auto created = std::find(log.begin(), log.end(), "createRuntime ");
  // If destroyRuntime is missing, destroyed equals end and cannot be less than created, so this
  // one check covers both entries being present and their order.
  EXPECT_TRUE(destroyed < created && created != log.end());
  // Searching from created accepts the new id only when it was assigned after the new runtime was
  // made.
  EXPECT_NE(std::find(created, log.end(), "newRuntimePrimitiveID " + std::to_string(m.runtimePrimitiveID())),
            log.end());
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 1);
  m.shutdown(status);
  EXPECT_FALSE(m.isStarted());
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
  // A manager that is not shut down gives its runtime back when destroyed.
  {
    tTemperatureSensorRuntimeManager started(nQVSTL100::tString(), model.guid, record(kSensorBoard), status);
    started.initialize(status);
    ASSERT_TRUE(started.isStarted());
  }
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
}

// The two managers' shutdown by the runtime's reported state: they differ
// in state 3.
TEST_F(tCalibrationRuntimesTest, EachManagerFollowsItsOwnShutdownTable) {
  model.productNumber = kSensorBoard;
  addDevice();
  struct tCase {
    int32_t state;
    std::vector<std::string> temperature;
    std::vector<std::string> pwm;
  };
  const std::vector<std::string> all = {"stop", "unreserve", "removeRuntimePrimitive"};
  const std::vector<std::string> unreserveAndRemove = {"unreserve", "removeRuntimePrimitive"};
  // Each row gives a reported state and the steps each manager must then ask for, in order. State
  // 2, for example, skips the stop and goes straight to unreserve and remove, while 0 and 5 ask
  // for nothing.
  const std::vector<tCase> cases = {
      {4, all, all},
      {3, all, {}},
      {2, unreserveAndRemove, unreserveAndRemove},
      {-1, unreserveAndRemove, unreserveAndRemove},
      {1, {"removeRuntimePrimitive"}, {"removeRuntimePrimitive"}},
      {0, {}, {}},
      {5, {}, {}},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.state);
    nQVTRAX100::tStatus2 status;
    tTemperatureSensorRuntimeManager t(nQVSTL100::tString(), model.guid, record(kSensorBoard), status);
    t.initialize(status);
    // Unlike the temperature manager, this one starts its runtime in the constructor, so it has no
    // initialize call.
    tCalPWMRuntimeManager p(model.guid, nQVSTL100::tString(), record(kSensorBoard), status);
    ASSERT_EQ(status.getCode(), 0);
    // The stand-in refuses steps that do not fit the runtime's real state;
    // only which steps are asked for matters here.
    nQVOBLA110::clearRuntimeLog();
    // The state is scripted only after both managers have started, so that it steers their
    // shutdown and not their start.
    nQVOBLA110::scriptRuntimeState(c.state);
    nQVTRAX100::tStatus2 first;
    t.shutdown(first);
    EXPECT_EQ(shutdownSteps(), c.temperature);
    EXPECT_EQ(nQVOBLA110::runtimeLog().back(), "destroyChangeList");
    nQVOBLA110::clearRuntimeLog();
    nQVTRAX100::tStatus2 second;
    p.shutdown(second);
    EXPECT_EQ(shutdownSteps(), c.pwm);
    nQVOBLA110::scriptRuntimeState(0, 0);
    // Both runtimes are destroyed whatever state was reported, also in the rows that ask for no
    // step.
    EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
  }
}

TEST_F(tCalibrationRuntimesTest, ThePWMIsSwitchedOffOnceHoweverOftenItIsShutDown) {
  nQVSIM000::tSimDriverDevice& d = addDevice();
  nQVTRAX100::tStatus2 status;
  {
    tCalPWMRuntimeManager m(model.guid, nQVSTL100::tString(), record(kOneRowBoard), status);
    ASSERT_EQ(status.getCode(), 0);
    EXPECT_TRUE(m.isStarted());
    m.setPWM(0x00320064, status);
    const auto sent = controlsWithCode(256);
    ASSERT_EQ(sent.size(), 1u);
    // 0x00320064 goes out low byte first: 0x64, 0x00, 0x32, 0x00.
    EXPECT_THAT(sent[0].in, ElementsAre(0x64, 0, 0x32, 0));
    EXPECT_EQ(sent[0].outSize, 0u);
    m.shutdown(status);
    m.shutdown(status);
    EXPECT_EQ(status.getCode(), 0);
    // a request after shutdown sends nothing
    nQVTRAX100::tStatus2 late;
    m.setPWM(5, late);
    EXPECT_EQ(late.getCode(), -50004);
  }  // the destructor's shutdown finds no runtime either
  // The zero comes from the first shutdown; a second zero would mean that the repeated shutdown or
  // the destructor had written to the board again.
  EXPECT_THAT(d.pwmWords, ElementsAre(0x00320064u, 0u));
  EXPECT_EQ(controlsWithCode(256).size(), 2u);
}

TEST_F(tCalibrationRuntimesTest, ThePWMRunsInKernelModeExceptOnTheOtherGeneration) {
  addDevice();
  nQVTARNRLP100::tProductDescriptorRecord product = *record(kOneRowBoard);
  for (const auto& [generation, environment] : {std::pair{nQVTARNRLP100::kGenerationCodeNormal, "{2,0,}"},
                                                std::pair{nQVTARNRLP100::kGenerationCodeOther, "{1,0,}"}}) {
    product.generationCode = generation;
    nQVOBLA110::clearRuntimeLog();
    nQVTRAX100::tStatus2 status;
    tCalPWMRuntimeManager m(model.guid, nQVSTL100::tString(), &product, status);
    ASSERT_EQ(status.getCode(), 0);
    const auto log = nQVOBLA110::runtimeLog();
    const auto add = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("add ", 0) == 0; });
    ASSERT_NE(add, log.end());
    EXPECT_EQ(add->substr(0, add->find(" id=")),
              std::string("add nQVTARNR100::tCalPWMSettings nQVTARNR100::tCalPWMSupervisor ") + environment)
        << generation;
  }
}

TEST_F(tCalibrationRuntimesTest, ShutdownRunsEveryStepAfterAFailureAndReportsAtItsLines) {
  model.productNumber = kSensorBoard;
  addDevice();
  nQVTRAX100::tStatus2 status;
  tTemperatureSensorRuntimeManager t(nQVSTL100::tString(), model.guid, record(kSensorBoard), status);
  t.initialize(status);
  ASSERT_EQ(status.getCode(), 0);
  // Both steps fail, yet the status must keep -201100 from the stop, as the first error wins and
  // -201101 is dropped.
  nQVOBLA110::failRuntimeStep("stop", -201100);
  nQVOBLA110::failRuntimeStep("unreserve", -201101);
  t.shutdown(status);
  EXPECT_THAT(status,
              AllOf(HasCode(-201100), At("source\\qvmfxr\\cal\\managers\\tTemperatureSensorRuntimeManager", 110u)));
  EXPECT_EQ(shutdownSteps(), (std::vector<std::string>{"stop", "unreserve", "removeRuntimePrimitive"}));
  EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);

  nQVTRAX100::tStatus2 pwmStatus;
  tCalPWMRuntimeManager p(model.guid, nQVSTL100::tString(), record(kSensorBoard), pwmStatus);
  // The earlier failures are used up by t's shutdown: were the stop still failing, p would report
  // -201100 here instead of -201102.
  nQVOBLA110::failRuntimeStep("unreserve", -201102);
  p.shutdown(pwmStatus);
  EXPECT_THAT(pwmStatus, AllOf(HasCode(-201102), At("source\\qvmfxr\\cal\\managers\\tCalPWMRuntimeManager", 118u)));
  nQVTRAX100::tStatus2 destroyStatus;
  // A fresh manager and status are needed because pwmStatus already holds an error that would hide
  // the one from destroyRuntime.
  tCalPWMRuntimeManager q(model.guid, nQVSTL100::tString(), record(kSensorBoard), destroyStatus);
  nQVOBLA110::failRuntimeStep("destroyRuntime", -201103);
  q.shutdown(destroyStatus);
  EXPECT_THAT(destroyStatus, AllOf(HasCode(-201103), At("source\\qvmfxr\\cal\\managers\\tCalPWMRuntimeManager", 140u)));
}

TEST(CalibrationContext, AMissingKeyIsAnErrorAtLine315) {
  nQVVERN110::tCalibrationContext context;
  nQVTRAX100::tStatus2 status;
  context.set(3, nQVPEVA100::tValue<int32_t>(7), status);
  EXPECT_EQ(nQVTARNR100::getLongValue(context, 3, status), 7u);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(nQVTARNR100::getLongValue(context, 4, status), 0xFFFFFFFFu);
  EXPECT_THAT(status, AllOf(HasCode(-50150), At("qvvern\\tCalibrationContext", 315u)));
  EXPECT_EQ(nQVTARNR100::getLongValue(context, 3, status), 0xFFFFFFFFu);  // an error is already there
}

TEST(FixedPointRounding, HalvesGoToEvenAndTheLimitsHold) {
  // Splits a value into 64.64 fixed point: high is the floor and low the fraction times 2^64.
  // -2.75 becomes high -3 and low 0x4000000000000000, since the fraction counts upward from the
  // floor. The cast goes through int64_t because converting a negative double straight to an
  // unsigned type is undefined.
  const auto fixed = [](double v) {
    const double whole = std::floor(v);
    return tInt128{static_cast<uint64_t>((v - whole) * 18446744073709551616.0),
                   static_cast<uint64_t>(static_cast<int64_t>(whole))};
  };
  const tInt128 maximum{0, 0x7FFFFFFFFFFFFFFFu};
  const tInt128 minimum{0, 0x8000000000000000u};
  struct tCase {
    double value;
    int64_t rounded;
  };
  // Quarters and halves are exact in binary, so ties are true ties: -2.5 is -3 plus one half and
  // goes to the even -2, while -0.25 is -1 plus three quarters and goes up to 0.
  for (const tCase& c :
       std::vector<tCase>{{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-2.75, -3}, {2.25, 2}, {-0.25, 0}, {0.75, 1}, {-3.5, -4}}) {
    SCOPED_TRACE(c.value);
    int32_t status = 0;
    const tInt128 r = nQVTARNR100::roundFixed64ToInt64(nullptr, maximum, minimum, fixed(c.value), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(r.low, 0u);
    EXPECT_EQ(static_cast<int64_t>(r.high), c.rounded);
  }
  // an integer part one above the maximum, and a rounding past the top
  int32_t status = 0;
  nQVTARNR100::roundFixed64ToInt64(nullptr, tInt128{0, 10}, minimum, tInt128{0, 11}, status);
  EXPECT_EQ(status, -50175);
  status = 0;
  // The integer part is still at the maximum, but the fraction 0.75 would round it up past
  // INT64_MAX.
  nQVTARNR100::roundFixed64ToInt64(nullptr, maximum, minimum, tInt128{0xC000000000000000u, 0x7FFFFFFFFFFFFFFFu},
                                   status);
  EXPECT_EQ(status, -50175);
  status = 0;
  // The maximum itself is allowed.
  nQVTARNR100::roundFixed64ToInt64(nullptr, tInt128{0, 10}, minimum, tInt128{0, 10}, status);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace nQVTEST000
