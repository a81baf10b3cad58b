#include <gmock/gmock.h>

#include "platform/kevau/eventLog.h"
#include "platform/traxu/objectStreams.h"
#include "tests/calibration/calibrationTestSupport.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tMFXEEPROMRuntimeManager;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class tEEPROMManagerTest : public tCalibrationTest {};

TEST_F(tEEPROMManagerTest, OpenDeploysStartsAndAttachesThenShutdownUndoesItInOrder) {
  addDevice();
  tMFXEEPROMRuntimeManager m;
  nQVTRAX100::tStatus2 status;
  bind(m, status);
  ASSERT_EQ(status.getCode(), 0);
  // Cleared after bind, so the expected list begins with what open does.
  nQVOBLA110::clearRuntimeLog();
  m.open(status);
  ASSERT_EQ(status.getCode(), 0);
  EXPECT_TRUE(m.isAttached());
  // The id is assigned during open and appears in several log lines, so the expected text is built
  // from it instead of a fixed number.
  const uint32_t id = m.runtimePrimitiveID();
  const std::string ids = std::to_string(id);
  m.shutdown(status);
  EXPECT_EQ(status.getCode(), 0);
  // The entries up to control 1, the attach, belong to open; those from control 4, the detach,
  // belong to shutdown. The state is asked for before stopping, and the runtime is destroyed
  // before the change list. ElementsAre permits no extra step in between.
  EXPECT_THAT(
      nQVOBLA110::runtimeLog(),
      ElementsAre("createRuntime ", "createChangeList", "newRuntimePrimitiveID " + ids,
                  "add nQVTARNR100::tEEPROMSettings nQVTARNR100::tEEPROMSupervisor {2,0,} id=" + ids + " bytes=43",
                  "apply", "clear", "reserve", "start", "control " + ids + " 1 in=0 out=0",
                  "control " + ids + " 4 in=0 out=0", "getState", "stop", "unreserve", "removeRuntimePrimitive " + ids,
                  "destroyRuntime", "destroyChangeList"));
  EXPECT_FALSE(m.isAttached());
}

// What shutdown does by the state the runtime reports.
TEST_F(tEEPROMManagerTest, ShutdownFollowsTheReportedState) {
  struct tCase {
    int32_t state;
    std::vector<std::string> steps;
  };
  // The reported state decides where teardown starts. State 4 needs the full stop, unreserve and
  // remove; 2 and -1 skip the stop; 1 needs only the removal; 3 and 0 leave nothing of the three
  // to do.
  const std::vector<tCase> cases = {
      {4, {"stop", "unreserve", "removeRuntimePrimitive"}},
      {2, {"unreserve", "removeRuntimePrimitive"}},
      {-1, {"unreserve", "removeRuntimePrimitive"}},
      {1, {"removeRuntimePrimitive"}},
      {3, {}},
      {0, {}},
  };
  addDevice();
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.state);
    tMFXEEPROMRuntimeManager m;
    nQVTRAX100::tStatus2 status;
    bind(m, status);
    m.open(status);
    ASSERT_EQ(status.getCode(), 0);
    nQVOBLA110::clearRuntimeLog();
    // Scripted only after open has succeeded, so the false state is met by shutdown alone.
    nQVOBLA110::scriptRuntimeState(c.state);
    m.shutdown(status);
    nQVOBLA110::scriptRuntimeState(0, 0);
    std::vector<std::string> steps;
    for (const std::string& line : nQVOBLA110::runtimeLog()) {
      // Cuts a log line at its first space, so the id after removeRuntimePrimitive drops out. A
      // line with no space, such as "stop", is kept whole because find then returns npos.
      const std::string word = line.substr(0, line.find(' '));
      if (word == "stop" || word == "unreserve" || word == "removeRuntimePrimitive") steps.push_back(word);
    }
    EXPECT_EQ(steps, c.steps);
    // Whatever the state, including those with no steps, shutdown still ends by destroying the
    // change list.
    EXPECT_EQ(nQVOBLA110::runtimeLog().back(), "destroyChangeList");
  }
}

TEST_F(tEEPROMManagerTest, ShutdownRunsEveryStepAfterAnErrorAndKeepsTheFirst) {
  addDevice();
  tMFXEEPROMRuntimeManager m;
  nQVTRAX100::tStatus2 status;
  bind(m, status);
  m.open(status);
  // Two failures are planned at different points: the detach comes first with -201000 and the
  // unreserve later with -202000. The status must keep the earlier code while the removal and the
  // final destruction still run.
  nQVOBLA110::failRuntimeControl(4, -201000);
  nQVOBLA110::failRuntimeStep("unreserve", -202000);
  m.shutdown(status);
  EXPECT_EQ(status.getCode(), -201000);
  const auto log = nQVOBLA110::runtimeLog();
  // The id is read after shutdown, so the manager has to keep it for callers beyond its teardown.
  EXPECT_NE(std::find(log.begin(), log.end(), "removeRuntimePrimitive " + std::to_string(m.runtimePrimitiveID())),
            log.end());
  EXPECT_EQ(log.back(), "destroyChangeList");
}

TEST_F(tEEPROMManagerTest, AManagerNeverOpenedSendsNothing) {
  addDevice();
  tMFXEEPROMRuntimeManager m;
  nQVTRAX100::tStatus2 status;
  bind(m, status);
  nQVOBLA110::clearRuntimeLog();
  m.shutdown(status);
  EXPECT_EQ(status.getCode(), 0);
  // A bound manager without a runtime still makes the destroy call, with a null handle, and sends
  // no control. Shutdown can therefore be called regardless of whether open ever was.
  EXPECT_THAT(nQVOBLA110::runtimeLog(), ElementsAre("destroyRuntime null"));
  EXPECT_TRUE(nQVOBLA110::runtimeControls().empty());
}

TEST_F(tEEPROMManagerTest, TheReservedSlotsRefuseEveryCallAndKeepAHeldError) {
  constexpr char kPath[] = "source\\qvmfxr\\cal\\managers\\tMFXEEPROMRuntimeManager";
  tMFXEEPROMRuntimeManager m;
  using tSlot = void (tMFXEEPROMRuntimeManager::*)(nQVTRAX100::tStatus2&);
  // Each slot is paired with the line number it reports in its status. Those numbers are part of
  // what is checked, so they are tied to the slots and not to this test's own layout.
  for (const auto& [slot, line] : {std::pair<tSlot, int>{&tMFXEEPROMRuntimeManager::reserved11, 194},
                                   std::pair<tSlot, int>{&tMFXEEPROMRuntimeManager::reserved12, 197},
                                   std::pair<tSlot, int>{&tMFXEEPROMRuntimeManager::reserved13, 200}}) {
    nQVTRAX100::tStatus2 status;
    (m.*slot)(status);
    EXPECT_THAT(status, ::testing::AllOf(HasCode(-50003), At(kPath, line)));
    nQVTRAX100::tStatus2 held;
    // The origin "x", 1 cannot come from a slot, so finding it afterwards proves that the slot
    // left both the code and the place of the held error alone.
    nQVTARNR100::nQVKOALA_1_0::setStatus(held, -50150, "x", 1);
    (m.*slot)(held);
    EXPECT_THAT(held, ::testing::AllOf(HasCode(-50150), At("x", 1)));
  }
  EXPECT_TRUE(nQVOBLA110::runtimeControls().empty());
}

TEST_F(tEEPROMManagerTest, InitializeReadsTheProductThroughControl11AndRefusesANullProxy) {
  addDevice();
  tMFXEEPROMRuntimeManager m;
  nQVTRAX100::tStatus2 status;
  bind(m, status);
  ASSERT_EQ(status.getCode(), 0);
  ASSERT_NE(m.productRecord(), nullptr);
  EXPECT_EQ(m.productRecord()->productID, kOneRowBoard);
  const auto calls = nQVOBLA120::driverCalls();
  // Binding makes exactly one driver call: control 11 with no input and room for a four-byte
  // answer, which becomes the product id.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].code, 11u);
  EXPECT_TRUE(calls[0].in.empty());
  EXPECT_EQ(calls[0].outSize, 4u);

  tMFXEEPROMRuntimeManager other;
  nQVTRAX100::tStatus2 s2;
  other.initialize(nullptr, s2);
  EXPECT_EQ(s2.getCode(), -50150);
  EXPECT_STREQ(s2.getFile(), "source\\qvmfxr\\cal\\managers\\tMFXEEPROMRuntimeManager");
}

TEST_F(tEEPROMManagerTest, StringItemsAreWrittenAsAtMostFiveUnitsAndReadToTheFirstZero) {
  addDevice();
  tMFXEEPROMRuntimeManager m;
  nQVTRAX100::tStatus2 status;
  bind(m, status);
  m.open(status);
  ASSERT_EQ(status.getCode(), 0);
  struct tCase {
    std::u16string text;
    std::vector<uint8_t> block;
    std::u16string readBack;
  };
  // A block is the item number 14690 (0x3962, sent as 0x62 0x39), the byte length, then 16-bit
  // units. Four letters and their zero take 5 * 2 = 10 bytes; five letters also take 10, with no
  // room for a zero; seven are cut to five. Empty text still sends one zero unit, giving length 2,
  // as the reader needs it to find the end.
  const std::vector<tCase> cases = {
      {u"ABCD", {0x62, 0x39, 0, 0, 10, 0, 0, 0, 'A', 0, 'B', 0, 'C', 0, 'D', 0, 0, 0}, u"ABCD"},
      {u"ABCDE", {0x62, 0x39, 0, 0, 10, 0, 0, 0, 'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0}, u"ABCDE"},
      {u"ABCDEFG", {0x62, 0x39, 0, 0, 10, 0, 0, 0, 'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0}, u"ABCDE"},
      {u"", {0x62, 0x39, 0, 0, 2, 0, 0, 0, 0, 0}, u""},
      // Units above 0xFF keep their high byte.
      {u"\u03A9\u20AC", {0x62, 0x39, 0, 0, 6, 0, 0, 0, 0xA9, 0x03, 0xAC, 0x20, 0, 0}, u"\u03A9\u20AC"},
  };
  for (const tCase& c : cases) {
    // Narrowing the text loses the high bytes of wide units, which does not matter because the
    // result only labels the case.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    nQVOBLA110::clearRuntimeLog();
    m.writeStringItem(14690, nQVSTL100::tWString(c.text.data(), c.text.size()), status);
    ASSERT_EQ(status.getCode(), 0);
    const auto sent = controlsWithCode(281);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(sent[0].in, ElementsAreArray(c.block));
    const nQVSTL100::tWString back = m.readStringItem(14690, status);
    EXPECT_EQ(std::u16string(back.data(), back.size()), c.readBack);
  }
  m.shutdown(status);
}

TEST_F(tEEPROMManagerTest, GetSelectedAreaWithAnErrorAnswers14693AndSendsNothing) {
  addDevice();
  tMFXEEPROMRuntimeManager m;
  nQVTRAX100::tStatus2 status;
  bind(m, status);
  m.open(status);
  // The selected area differs from 14693, the answer given under an error, so the two results
  // below cannot be confused.
  m.selectArea(14694, status);
  EXPECT_EQ(m.getSelectedArea(status), 14694u);
  nQVOBLA110::clearRuntimeLog();
  nQVTRAX100::tStatus2 failed;
  failed._setBareCode(-1);
  EXPECT_EQ(m.getSelectedArea(failed), 14693u);
  EXPECT_TRUE(nQVOBLA110::runtimeControls().empty());
  m.shutdown(status);
}

// The sim's rule: a constant written under -10..10 V with selector 1 is the
// polynomial record the zero-interval read finds; range pairs go by their
// interval; keys with no slot are errors, slots never written read 0.
TEST_F(tEEPROMManagerTest, ConstantsWrittenUnderAnyIntervalAreFoundByTheZeroIntervalRead) {
  addDevice();
  tMFXEEPROMRuntimeManager m;
  nQVTRAX100::tStatus2 status;
  bind(m, status);
  m.open(status);
  m.selectArea(14693, status);
  // Packs the 40-byte block of command 274 at fixed offsets: kind, function and index at 0, 4 and
  // 8, the low end at 12, the high end at 20, selector at 28, value size at 32 and the value at
  // 36. Each end is a 32-bit mantissa followed by a 16-bit exponent and a 16-bit unit.
  const auto writeConstant = [&](uint32_t kind, const nQVTARNR100::tConstantInterval& iv, uint32_t sel, float v) {
    uint8_t in[40] = {};
    std::memcpy(in, &kind, 4);
    const uint32_t function = 1, index = 0, four = 4;
    std::memcpy(in + 4, &function, 4);
    std::memcpy(in + 8, &index, 4);
    std::memcpy(in + 12, &iv.lowMantissa, 4);
    std::memcpy(in + 16, &iv.lowExponent, 2);
    std::memcpy(in + 18, &iv.lowUnit, 2);
    std::memcpy(in + 20, &iv.highMantissa, 4);
    std::memcpy(in + 24, &iv.highExponent, 2);
    std::memcpy(in + 26, &iv.highUnit, 2);
    std::memcpy(in + 28, &sel, 4);
    std::memcpy(in + 32, &four, 4);
    std::memcpy(in + 36, &v, 4);
    m.sendCommand(274, in, sizeof in, nullptr, 0, status);
  };
  const nQVTARNR100::tConstantInterval tenVolts{-10, 0, 1, 10, 0, 1};
  const nQVTARNR100::tConstantInterval zero{};
  // This is -100e-3 to 100e-3, or plus and minus 0.1. The read below asks for -1e-1 to 1e-1, the
  // same limits in other digits, so the lookup has to compare values and not the raw fields.
  const nQVTARNR100::tConstantInterval tenthVolt{-100, -3, 1, 100, -3, 1};
  writeConstant(17, tenVolts, 1, 2.5f);
  writeConstant(18, tenthVolt, 0, -0.25f);
  ASSERT_EQ(status.getCode(), 0);
  const auto read = [&](uint32_t kind, const nQVTARNR100::tConstantInterval& iv, uint32_t sel,
                        nQVTRAX100::tStatus2& s) {
    uint8_t v[4] = {};
    m.readCalibrationConstant(v, kind, 1, 0, iv, sel, s);
    float f = 0;
    std::memcpy(&f, v, 4);
    return f;
  };
  EXPECT_EQ(read(17, zero, 1, status), 2.5f);
  EXPECT_EQ(read(18, nQVTARNR100::tConstantInterval{-1, -1, 1, 1, -1, 1}, 0, status), -0.25f);
  EXPECT_EQ(read(16, zero, 4, status), 0.0f);  // never written
  ASSERT_EQ(status.getCode(), 0);
  // The expected error gets its own status. Left in the shared one, it would stay there and affect
  // the commands and the shutdown that follow.
  nQVTRAX100::tStatus2 missing;
  nQVOBLA110::clearRuntimeLog();
  // Mantissas, exponents, units and selector are chosen so that the two ends differ, which makes
  // swapped fields visible in the block. The mantissa -3 becomes FD FF FF FF and the exponent -1
  // becomes FF FF. The block is 36 bytes, the write layout without its value.
  read(17, nQVTARNR100::tConstantInterval{-3, -1, 2, 4, -2, 3}, 5, missing);
  EXPECT_EQ(missing.getCode(), nQVSIM000::nEEPROMLayout::kSimEEPROMNoSuchEntry);
  const auto sent = controlsWithCode(276);
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<uint8_t> block = {
      17,   0,    0,    0,    1,    0,    0, 0, 0, 0, 0, 0,  // kind, function, range index
      0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0,              // the low end: mantissa, exponent, unit
      4,    0,    0,    0,    0xFE, 0xFF, 3, 0,              // the high end
      5,    0,    0,    0,    4,    0,    0, 0,              // the selector and the value's size
  };
  EXPECT_THAT(sent[0].in, ElementsAreArray(block));
  EXPECT_EQ(sent[0].outSize, 4u);
  m.shutdown(status);
}

// The external area takes writes only with its password; the password
// deployed in the settings never reaches the runtime log.
TEST_F(tEEPROMManagerTest, TheExternalAreaWantsThePasswordAndThePasswordIsNeverLogged) {
  nQVSIM000::tSimDriverDevice& d = addDevice();
  // Plants the stored password directly in the simulated EEPROM as five 16-bit units, padded with
  // zeros, which is the 10 bytes copied below.
  const char16_t stored[5] = {u'q', u'x', u'7', 0, 0};
  std::memcpy(&d.eeprom()[nQVSIM000::nEEPROMLayout::kStringItemsBase + 20], stored, 10);
  const uint8_t item[16] = {0x5F, 0x39, 0, 0, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  // The three attempts are no password, one wrong only in its last character, and the exact one.
  // Only the last may write, so a comparison that stops early would be noticed.
  for (const char16_t* password : {u"", u"qx8", u"qx7"}) {
    tMFXEEPROMRuntimeManager m;
    nQVTRAX100::tStatus2 status;
    bind(m, status);
    // The runtime is created directly here because the test has to supply the password itself.
    m._createRuntime(2, nQVSTL100::tWString(password), status);
    m.selectArea(14694, status);
    ASSERT_EQ(status.getCode(), 0);
    m.sendCommand(278, item, sizeof item, nullptr, 0, status);
    EXPECT_EQ(status.getCode(),
              std::u16string(password) == u"qx7" ? 0 : nQVSIM000::nEEPROMLayout::kSimEEPROMWriteRefused);
    char text[512] = {};
    status.toString(text, sizeof text);
    EXPECT_EQ(std::string(text).find("qx7"), std::string::npos) << text;
    // In two of the three rounds status holds the refusal, so shutdown is given a clean one of its
    // own.
    nQVTRAX100::tStatus2 closing;
    m.shutdown(closing);
  }
  // The log is not cleared between rounds, so this search covers the deployment, commands and
  // teardown of all three managers.
  for (const std::string& line : nQVOBLA110::runtimeLog()) {
    EXPECT_EQ(line.find("qx7"), std::string::npos) << line;
  }
  for (const auto& e : nQVKEVA100::eventLogEntries()) {
    EXPECT_EQ((e.text + e.tag + e.source).find("qx7"), std::string::npos);
  }
}

}  // namespace
}  // namespace nQVTEST000
