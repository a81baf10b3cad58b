/*
 * Tests tZCalCalibrationManager on a simulated one-row board: sessions and passwords, adjustment,
 * self-calibration, restore, and behaviour when memory runs out. The fixture seeds the
 * configuration store and the EEPROM, and make() builds a manager and then empties the runtime and
 * driver logs, so a test sees just what its own calls send. Results are checked both through the
 * manager and directly in the EEPROM bytes, whose positions the fixture's helpers work out. An
 * external calibration runs as openSession, adjust, closeSession, with the token from the first
 * step needed by the last. TearDown destroys the manager and checks that no token is left over.
 */
#include <gmock/gmock.h>
#include "module/runtime/constants/frameworkValues.h"

#include <chrono>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/calibration/tZCalCalibrationManager.h"
#include "platform/kevau/eventLog.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vtxfu/dovrai/tokenManager.h"
#include "platform/vtxfu/peva/tValue.h"
#include "tests/calibration/analogCalibrationSupport.h"
#include "tests/calibration/testPrelude.h"
#include "testsupport/allocFaults.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tZCalCalibrationManager;
using ::testing::Contains;
using ::testing::Not;
namespace layout = nQVSIM000::nEEPROMLayout;

// Lets a test tell an error raised in the manager's own source from one that was passed up to it.
constexpr char kManagerPath[] = "source\\qvmfxr\\cal\\managers\\tZCalCalibrationManager";

// The one-row board with a calibration descriptor that names the base
// calibrator (which measures nothing) and no temperature sensor.
class tZCalManagerTest : public tAnalogCalibrationTest {
 protected:
  void SetUp() override {
    tAnalogCalibrationTest::SetUp();
    // The host's configuration with the board's calibration blob.
    nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVSIM000::tSimDeviceRecord seeded;
    seeded.guid = model.guid;
    seeded.productNumber = model.productNumber;
    seeded.calibrationBlob = std::vector<uint8_t>{1, 2, 3};
    (void)nQVSIM000::seedDevice(seeded);
    // These product fields must be set before make(), which hands the product record to the
    // manager; tests that change them do so before calling it.
    product.calibration.boardCalibratorClassName = "nQVTARNR100::tZCalBoardCalibrator";
    product.calibration.externalCalibrationSupported = 1;
    product.calibration.selfCalibrationSupported = 1;
    product.calibration.temperatureSensorKind = 0;
    storePassword(layout::kPasswordItem, u"ab");
  }
  void TearDown() override {
    // The manager goes first because destroying it gives back the token of a session still open;
    // counted earlier, that token would look like a leak.
    manager.reset();
    EXPECT_EQ(nQVDOVRAI100::tTokenManager::liveTokens(), tokensBefore);
    tAnalogCalibrationTest::TearDown();
  }
  tZCalCalibrationManager& make() {
    // Destroys the previous manager, if there is one, before building the next. A second make()
    // therefore ends the first manager's session and leaves the EEPROM as it was.
    manager.emplace();
    tStatus2 status;
    nQVOBLA120::tDriverProxy proxy(model.guid);
    manager->_initialize(model.guid, nQVSTL100::tString(), &product.record, &proxy, status);
    EXPECT_THAT(status, IsClean());
    nQVOBLA110::clearRuntimeLog();
    nQVOBLA120::clearDriverCalls();
    return *manager;
  }
  // Writes the item straight into the EEPROM, past the manager. The slot is zeroed first so a
  // shorter text leaves nothing of a longer one behind; the text itself must fit in
  // kStringItemBytes, as its length is not checked.
  void storePassword(uint32_t item, std::u16string_view text) {
    uint8_t* at = &device().eeprom()[layout::kStringItemsBase + (item - layout::kLabelItem) * layout::kStringItemBytes];
    std::memset(at, 0, layout::kStringItemBytes);
    std::memcpy(at, text.data(), text.size() * 2);
  }
  std::u16string storedString(uint32_t item) {
    const uint8_t* at =
        &device().eeprom()[layout::kStringItemsBase + (item - layout::kLabelItem) * layout::kStringItemBytes];
    std::u16string s;
    // Reads at most five little-endian units and stops at a zero, so a text that fills all five
    // needs no closing zero.
    for (size_t i = 0; i < 5; ++i) {
      const char16_t c = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
      if (c == 0) break;
      s.push_back(c);
    }
    return s;
  }
  uint32_t areaByte(uint32_t area, uint32_t offset) {
    return layout::areaStart(area, model.aiRows, model.aoChannels) + offset;
  }
  // The time is the first eight bytes of an area. The tests take 0 to mean that no calibration has
  // been stored there.
  int64_t storedTime(uint32_t area) {
    int64_t t = 0;
    std::memcpy(&t, &device().eeprom()[areaByte(area, 0)], 8);
    return t;
  }
  // The +/-10 V offset of AO channel i, and its whole-code word.
  uint32_t aoOffsetByte(uint32_t area, uint32_t i) {
    // Each AO channel has a block of 13 words after the AI rows, and this offset is the last of
    // its block: word 12 for channel 0, word 25 for channel 1.
    return areaByte(area, layout::kAreaItemBytes + 4 * (model.aiRows * layout::kAIRowWords + i * 13 + 12));
  }
  // The whole codes follow the blocks of all channels, one word each. With two channels they are
  // words 26 and 27 after the AI rows.
  uint32_t aoCodeByte(uint32_t area, uint32_t i) {
    return areaByte(area,
                    layout::kAreaItemBytes + 4 * (model.aiRows * layout::kAIRowWords + model.aoChannels * 13 + i));
  }
  std::vector<uint32_t> driverCodes() {
    std::vector<uint32_t> codes;
    for (const auto& c : nQVOBLA120::driverCalls()) codes.push_back(c.code);
    return codes;
  }
  // Keeps the codes named in the argument, in the order they were sent, so a test can check a
  // write sequence without listing the reads and other commands around it.
  std::vector<uint32_t> storageCommands(std::initializer_list<uint32_t> of) {
    std::vector<uint32_t> codes;
    for (uint32_t c : controlCodes()) {
      if (std::find(of.begin(), of.end(), c) != of.end()) codes.push_back(c);
    }
    return codes;
  }
  void adjust(double reference, tStatus2& status) { adjust(*manager, reference, status); }
  // Static and given its manager, so that the allocation sweep can use it on a local one. The
  // reference value travels under key 8960.
  static void adjust(tZCalCalibrationManager& m, double reference, tStatus2& status) {
    nQVVERN110::tCalibrationContext context;
    context.set(8962, nQVPEVA100::tValue<uint32_t>(15855), status);
    context.set(10757, nQVPEVA100::tValue<uint32_t>(14830), status);
    context.set(8960, nQVPEVA100::tValue<double>(reference), status);
    m.adjustWithContext(context, status);
  }

  tAnalogProduct product{kOneRowBoard, 1};
  std::optional<tZCalCalibrationManager> manager;
  uint32_t tokensBefore = nQVDOVRAI100::tTokenManager::liveTokens();
};

TEST_F(tZCalManagerTest, ASessionKeepsItsTokenAndAVerificationStoresOnlyTheTime) {
  tZCalCalibrationManager& m = make();
  tStatus2 status;
  uint32_t token = 0;
  m.openSession(u"ab", token, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_NE(token, 0u);

  // The second open fails with a status of its own, hands out no token and leaves the first
  // session's token in force.
  uint32_t second = 0;
  tStatus2 again;
  m.openSession(u"ab", second, again);
  EXPECT_THAT(again, AllOf(HasCode(-224628), nQVTEST000::AtFile(kManagerPath)));
  EXPECT_EQ(second, 0u);
  EXPECT_EQ(m.sessionToken(), token);
  // While a session is open the manager also refuses self-calibration, restore and the reads of
  // label and time, all with the code that a second open gets.
  for (auto refused : {+[](tZCalCalibrationManager&z, tStatus2&s) { z.selfCalibrate(s); },
                       +[](tZCalCalibrationManager&z, tStatus2&s) { z.restoreCalibration(s); },
                       +[](tZCalCalibrationManager&z, tStatus2&s) { (void)z.getCalibrationLabel(s); },
                       +[](tZCalCalibrationManager&z, tStatus2&s) { (void)z.getLastCalibrationTime(0, s); }}) {
    tStatus2 during;
    refused(m, during);
    EXPECT_THAT(during, HasCode(-224628));
  }

  // Drops the commands sent by openSession, so the sequence checked below belongs to the close
  // alone. The driver calls are not cleared and still count from make().
  nQVOBLA110::clearRuntimeLog();
  m.closeSession(0, token, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(token, 0u);
  EXPECT_GT(storedTime(nQVTARNR100::nValues::kEEPROMExternalCalibrationArea), 0);
  EXPECT_EQ(storedTime(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea), 0);
  // With no adjustment made, only an item write (269) stands between the opening and the end of
  // the write session. Command 271, which follows once constants have changed, must not appear.
  EXPECT_THAT(storageCommands({262, 269, 263, 271}), ElementsAre(262, 269, 263));
  EXPECT_THAT(driverCodes(), ElementsAre(12, 13));
}

TEST_F(tZCalManagerTest, ClosingWithoutTheSessionsTokenIsRefusedAndSendsNothing) {
  tZCalCalibrationManager& m = make();
  for (uint32_t token : {0u, 7u}) {
    tStatus2 status;
    // closeSession takes the token by reference and may change it, so it gets a copy of the loop's
    // value.
    uint32_t t = token;
    m.closeSession(0, t, status);
    EXPECT_THAT(status, AllOf(HasCode(-200112), nQVTEST000::AtFile(kManagerPath)));
  }
  EXPECT_TRUE(nQVOBLA110::runtimeControls().empty());
  EXPECT_TRUE(nQVOBLA120::driverCalls().empty());
}

TEST_F(tZCalManagerTest, PasswordsOpenSessionsAndChangeOnlyWithinTheirBounds) {
  tZCalCalibrationManager& m = make();
  struct tCase {
    std::u16string_view password;
    bool opens;
  };
  storePassword(nQVTARNR100::nValues::kEEPROMFactoryPasswordItem, u"fact");
  // The user's and the factory password both open a session. Matching is exact: other case, an
  // empty text and a longer text that starts with the right one are refused.
  for (const tCase& c :
       {tCase{u"ab", true}, tCase{u"fact", true}, tCase{u"AB", false}, tCase{u"", false}, tCase{u"abc", false}}) {
    tStatus2 status;
    uint32_t token = 0;
    m.openSession(nQVSTL100::tWString(c.password.data(), c.password.size()), token, status);
    if (c.opens) {
      EXPECT_THAT(status, IsClean());
      m.closeSession(1, token, status);
      EXPECT_THAT(status, IsClean());
    } else {
      EXPECT_THAT(status, AllOf(HasCode(-200110), nQVTEST000::AtFile(kManagerPath)));
      EXPECT_EQ(token, 0u);
    }
  }

  tStatus2 status;
  nQVOBLA110::clearRuntimeLog();
  m.changePassword(u"fact", u"wxyz", status);
  EXPECT_THAT(status, IsClean());
  // The old password is read from the external area, then the new one is
  // written there in a write session of its own.
  using tCommand = std::pair<uint32_t, std::vector<uint8_t>>;
  std::vector<tCommand> commands;
  for (const auto& c : nQVOBLA110::runtimeControls()) commands.emplace_back(c.code, c.in);
  const std::vector<uint8_t> externalArea{0x66, 0x39, 0, 0};
  // Numbers in the input are little-endian: 0x64, 0x39 is item 0x3964, the password, and the 10
  // after it is a byte count. The new password fills those ten bytes with four two-byte units and
  // a zero unit.
  const std::vector<tCommand> expected{
      {1, {}},
      {255, externalArea},
      {284, {0x64, 0x39, 0, 0, 10, 0, 0, 0}},
      {284, {0x63, 0x39, 0, 0, 10, 0, 0, 0}},
      {4, {}},
      {1, {}},
      {255, externalArea},
      {262, {}},
      {281, {0x64, 0x39, 0, 0, 10, 0, 0, 0, 'w', 0, 'x', 0, 'y', 0, 'z', 0, 0, 0}},
      {263, {}},
      {4, {}},
  };
  EXPECT_EQ(commands, expected);
  EXPECT_EQ(storedString(layout::kPasswordItem), u"wxyz");
  // The password is the third string slot, and byte 8 is its fifth unit, which must be zero after
  // four characters.
  EXPECT_EQ(device().eeprom()[layout::kStringItemsBase + 2 * layout::kStringItemBytes + 8], 0);  // its closing 0
  tStatus2 tooLong;
  // Five characters are one too many, since the fifth unit is kept for the closing zero.
  m.changePassword(u"wxyz", u"vwxyz", tooLong);
  EXPECT_THAT(tooLong, HasCode(-200109));
  tStatus2 wrong;
  // The password replaced above no longer counts as the old one, and neither refused change may
  // touch the stored text.
  m.changePassword(u"ab", u"new", wrong);
  EXPECT_THAT(wrong, HasCode(-200110));
  EXPECT_EQ(storedString(layout::kPasswordItem), u"wxyz");

  // An empty password matches an empty stored one only.
  storePassword(layout::kPasswordItem, u"");
  // Both slots have to be emptied, as a match with either one is enough.
  storePassword(nQVTARNR100::nValues::kEEPROMFactoryPasswordItem, u"");
  tStatus2 empty;
  EXPECT_TRUE(m.verifyPassword(u"", empty));
  EXPECT_FALSE(m.verifyPassword(u"x", empty));
  EXPECT_THAT(empty, IsClean());
}

TEST_F(tZCalManagerTest, TheLabelIsCutToFiveWithAWarning) {
  tZCalCalibrationManager& m = make();
  tStatus2 exact;
  m.setCalibrationLabel(u"abcde", exact);
  EXPECT_THAT(exact, IsClean());
  tStatus2 cut;
  m.setCalibrationLabel(u"ABCDEF", cut);
  // A positive code is a warning: the first five characters are stored all the same, as the read
  // below shows.
  EXPECT_EQ(cut.getCode(), 200013);
  tStatus2 status;
  EXPECT_EQ(m.getCalibrationLabel(status), nQVSTL100::tWString(u"ABCDE"));
  EXPECT_THAT(status, IsClean());
}

TEST_F(tZCalManagerTest, TheReferenceRangeIsInclusiveAndAFailedAdjustmentStoresNothing) {
  tZCalCalibrationManager& m = make();
  for (double reference : {5.0, 8.5}) {
    tStatus2 status;
    uint32_t token = 0;
    m.openSession(u"ab", token, status);
    adjust(reference, status);
    EXPECT_THAT(status, IsClean()) << reference;
    // Ends the session so that the next openSession is not refused.
    m.closeSession(1, token, status);
  }
  tStatus2 status;
  uint32_t token = 0;
  m.openSession(u"ab", token, status);
  // Taken after the session is open, so the comparison at the end covers the adjustment and the
  // close.
  const std::vector<uint8_t> before = device().eeprom();
  tStatus2 outside;
  adjust(4.999, outside);
  EXPECT_THAT(outside, AllOf(HasCode(-200153), nQVTEST000::AtFile(kManagerPath)));
  ASSERT_NE(outside.getDescription(), nullptr);
  EXPECT_THAT(*outside.getDescription(),
              ItemsAre(std::vector<tItem>{{179, nQVTEST000::F64({5.0})}, {180, nQVTEST000::F64({8.5})}}));
  // Although a close with 0 stores the time when no adjustment was tried, after a failed one it
  // must leave every EEPROM byte alone, the time included.
  m.closeSession(0, token, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(device().eeprom(), before);
}

TEST_F(tZCalManagerTest, AnAdjustmentStoresTheAOOffsetsAsWholeCodesRoundedAwayFromZero) {
  struct tCase {
    float offsets[2];
    int32_t codes[2];
  };
  // The halves tell the rounding rules apart: -2.5 must give -3, where truncation, rounding to
  // even or floor(x + 0.5) would give -2. The 2.4 pair shows that smaller fractions still go to
  // the nearest code.
  for (const tCase& c : {tCase{{-2.5f, 2.5f}, {-3, 3}}, tCase{{2.4f, -2.4f}, {2, -2}}}) {
    tZCalCalibrationManager& m = make();
    for (uint32_t i = 0; i < 2; ++i) {
      // The offsets are planted after make(), so the manager has to read them from the EEPROM
      // later. The base calibrator measures nothing and so does not replace them.
      std::memcpy(&device().eeprom()[aoOffsetByte(nQVTARNR100::nValues::kEEPROMExternalCalibrationArea, i)],
                  &c.offsets[i], 4);
    }
    tStatus2 status;
    uint32_t token = 0;
    m.openSession(u"ab", token, status);
    adjust(5.0, status);
    m.closeSession(0, token, status);
    EXPECT_THAT(status, IsClean());
    for (uint32_t i = 0; i < 2; ++i) {
      int32_t code = 0;
      std::memcpy(&code, &device().eeprom()[aoCodeByte(nQVTARNR100::nValues::kEEPROMExternalCalibrationArea, i)], 4);
      EXPECT_EQ(code, c.codes[i]) << c.offsets[i];
    }
    // Unlike a close without an adjustment, this one sends 271 after the item writes and before
    // the write session ends.
    EXPECT_THAT(storageCommands({262, 269, 271, 263}), ElementsAre(262, 269, 271, 263));
    EXPECT_THAT(driverCodes(), ElementsAre(5, 12, 13, 6));
  }
}

TEST_F(tZCalManagerTest, ASelfCalibrationStoresItsTimeInTheSelfCalibrationArea) {
  tZCalCalibrationManager& m = make();
  tStatus2 status;
  m.selfCalibrate(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_TRUE(m.calibrationSucceeded());
  EXPECT_THAT(driverCodes(), ElementsAre(5, 12, 13, 6));
  const nQVPLOV100::tFixed128 time = m.getLastCalibrationTime(0, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(time.low, 0u);
  EXPECT_EQ(static_cast<int64_t>(time.high), storedTime(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea));
  // Kind 1 is the external calibration, which this board has never had; its error differs from the
  // one for kind 2 below, which is no valid kind.
  tStatus2 none;
  (void)m.getLastCalibrationTime(1, none);
  EXPECT_THAT(none, HasCode(-200543));
  tStatus2 noSensor;
  // With temperatureSensorKind 0 the read fails and returns 0.0, so the caller must look at the
  // status to tell this from a real reading.
  EXPECT_EQ(m.getLastCalibrationTemperature(0, noSensor), 0.0);
  EXPECT_THAT(noSensor, HasCode(-200338));
  tStatus2 badKind;
  (void)m.getLastCalibrationTime(2, badKind);
  EXPECT_THAT(badKind, HasCode(-50003));
}

TEST_F(tZCalManagerTest, AManagerWhoseStorageCouldNotBeMadeMakesItForItsFirstCalibration) {
  manager.emplace();
  nQVOBLA120::tDriverProxy proxy(model.guid);
  tStatus2 failed;
  {
    // Counts only allocations of exactly this size, so the storage object fails and the rest of
    // the initialization gets its memory.
    tFailNthAllocation fail(1, sizeof(nQVTARNR100::tMFXEEPROMRuntimeManager));
    manager->_initialize(model.guid, nQVSTL100::tString(), &product.record, &proxy, failed);
  }
  ASSERT_THAT(failed, HasCode(-50352));
  nQVOBLA120::clearDriverCalls();
  tStatus2 status;
  // Uses the same manager with a fresh status: the failed initialization must not have left it
  // unusable.
  manager->selfCalibrate(status);
  EXPECT_THAT(status, IsClean());
  EXPECT_THAT(driverCodes(), ElementsAre(5, 12, 13, 6));
  EXPECT_NE(storedTime(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea), 0);
}

TEST_F(tZCalManagerTest, EachWorkingObjectThatCannotBeMadeIsReportedAtItsOwnLine) {
  uint64_t allocations = 0;
  {
    tZCalCalibrationManager& m = make();
    tStatus2 clean;
    // Counts the allocations of one successful run, which sets how many runs the loop below needs
    // to fail each of them once.
    tAllocationCounter counter;
    m.selfCalibrate(clean);
    allocations = counter.attempts();
    ASSERT_THAT(clean, IsClean());
  }
  std::set<uint32_t> lines;
  for (uint64_t n = 1; n <= allocations; ++n) {
    // The manager is rebuilt outside the fault scope, so allocation n is always counted from the
    // start of selfCalibrate.
    tZCalCalibrationManager& m = make();
    tStatus2 status;
    {
      tFailNthAllocation fail(n);
      m.selfCalibrate(status);
    }
    // Failures reported from other sources are passed over. The set drops repeats and sorts, so
    // the expected lines are listed in ascending order.
    if (status.getCode() == -50352 && std::string(status.getFile()) == kManagerPath) lines.insert(status.getLine());
  }
  // The AI task, the PWM runtime and the library.
  EXPECT_THAT(lines, ElementsAre(179u, 197u, 203u));
}

TEST_F(tZCalManagerTest, TheStoredCalibrationTimeIsTheCalendarTimeAndReadsBackThroughANewManager) {
  // Seconds of the system's calendar clock since 1970-01-01 UTC, the epoch
  // of the platform's absolute time.
  const auto wall = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // The clock is read before and after the run, and the stored time must lie between the two, with
  // one second allowed each way for rounding to whole seconds.
  const int64_t before = wall();
  tStatus2 status;
  make().selfCalibrate(status);
  ASSERT_THAT(status, IsClean());
  const int64_t after = wall();
  // A new manager reads the item from the EEPROM, not from the first one.
  const nQVPLOV100::tFixed128 time = make().getLastCalibrationTime(0, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(time.low, 0u);
  EXPECT_GE(static_cast<int64_t>(time.high), before - 1);
  EXPECT_LE(static_cast<int64_t>(time.high), after + 1);
  EXPECT_EQ(static_cast<int64_t>(time.high), storedTime(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea));
}

// A restore opens a write session (262), has the device restore its
// constants (271), ends the session (263), then refreshes the host's copy
// of the calibration blob from the EEPROM.
TEST_F(tZCalManagerTest, ARestoreSends262Then271Then263AndRefreshesTheBlob) {
  tZCalCalibrationManager& m = make();
  // Reads the store anew on each call, so the same lambda shows the seeded three bytes before the
  // restore and the refreshed blob after it.
  const auto blob = [&] {
    return nQVVTS000::vtsStoreForHost(nullptr).streamProperty(nQVSIM000::calibrationCapabilityOf(model.guid),
                                                              nQVSIM000::kCalibrationBlobProperty);
  };
  ASSERT_EQ(blob(), (std::vector<uint8_t>{1, 2, 3}));
  tStatus2 status;
  m.restoreCalibration(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_THAT(storageCommands({262, 263, 269, 271}), ElementsAre(262, 271, 263));
  EXPECT_GT(blob().size(), 3u);
}

TEST_F(tZCalManagerTest, ABrenSelfCalibrationClearsOnlyItsOwnStoredWarning) {
  // A stored 200047 must be reset to 0, while its neighbour 200046 must survive the same
  // calibration.
  for (const auto& [stored, left] : {std::pair{200047u, 0u}, std::pair{200046u, 200046u}}) {
    // The store is emptied and seeded again for each case, so the second does not start from what
    // the first left behind.
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVSIM000::tSimDeviceRecord seeded;
    seeded.guid = model.guid;
    seeded.productNumber = model.productNumber;
    seeded.calibrationBlob = std::vector<uint8_t>{1, 2, 3};
    seeded.storedStatus = stored;
    (void)nQVSIM000::seedDevice(seeded);
    tZCalCalibrationManager& m = make();
    tStatus2 status;
    m.selfCalibrate(status);
    EXPECT_THAT(status, IsClean());
    nQVVTS000::IvtsObject* object = nullptr;
    ASSERT_EQ(nQVVTS000::vtsStoreForHost(nullptr).findObject(model.guid, &object), 0);
    uint64_t now = 0;
    EXPECT_EQ(object->GetPropertyU64(0x5AC00024, &now), 0);
    // Gives back the reference obtained from findObject, after the last use of the object.
    object->Release();
    EXPECT_EQ(now, left) << stored;
    // The 32-bit property is written with the setter of its width.
    std::vector<std::string> writes;
    for (const nQVVTS000::tVtsCall& call : nQVVTS000::vtsStoreForHost(nullptr).calls()) {
      if (call.key == 0x5AC00024 && call.operation.rfind("Set", 0) == 0) writes.push_back(call.operation);
    }
    // Exactly one write is expected when the warning is cleared and none when it stays, so writing
    // the old value back would fail too.
    EXPECT_EQ(writes, left == 0 ? std::vector<std::string>{"SetPropertyU32"} : std::vector<std::string>{}) << stored;
  }
}

TEST_F(tZCalManagerTest, AProductWithoutCalibrationRefusesBeforeCreatingAnything) {
  product.calibration.externalCalibrationSupported = 0;
  product.calibration.selfCalibrationSupported = 0;
  tZCalCalibrationManager& m = make();
  tStatus2 opened;
  uint32_t token = 0;
  m.openSession(u"ab", token, opened);
  EXPECT_THAT(opened, HasCode(-200445));
  tStatus2 self;
  m.selfCalibrate(self);
  EXPECT_THAT(self, HasCode(-200445));
  // No calibrator object and no runtime command: the support flags must be tested ahead of any
  // other work.
  EXPECT_EQ(m.boardCalibrator(), nullptr);
  EXPECT_TRUE(nQVOBLA110::runtimeControls().empty());
}

TEST_F(tZCalManagerTest, ARowThatNamesNoCalibratorCannotCalibrate) {
  product.calibration.boardCalibratorClassName = nullptr;
  tZCalCalibrationManager& m = make();
  tStatus2 status;
  m.selfCalibrate(status);
  // A null class name is reported by the manager itself, and no time is stored for the calibration
  // that did not take place.
  EXPECT_THAT(status, AllOf(HasCode(-50150), nQVTEST000::AtFile(kManagerPath)));
  EXPECT_EQ(m.boardCalibrator(), nullptr);
  EXPECT_EQ(storedTime(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea), 0);
}

TEST_F(tZCalManagerTest, ThePasswordAppearsInNoLogOrStatus) {
  storePassword(layout::kPasswordItem, u"Qz7");
  tZCalCalibrationManager& m = make();
  // Emptied after the manager is made, so the entries searched below come from the session and the
  // refused open.
  nQVKEVA100::clearEventLog();
  tStatus2 status;
  uint32_t token = 0;
  m.openSession(u"Qz7", token, status);
  adjust(6.0, status);
  m.closeSession(0, token, status);
  EXPECT_THAT(status, IsClean());
  tStatus2 wrong;
  m.openSession(u"Qz8", token, wrong);
  for (const std::string& line : nQVOBLA110::runtimeLog()) EXPECT_EQ(line.find("Qz7"), std::string::npos) << line;
  for (const auto& entry : nQVKEVA100::eventLogEntries()) {
    EXPECT_EQ(entry.text.find("Qz7"), std::string::npos) << entry.text;
  }
  // The refusal carries no description, so neither the typed nor the stored password can travel in
  // the status.
  EXPECT_EQ(wrong.getDescription(), nullptr);
}

TEST_F(tZCalManagerTest, EveryAllocationFailureOfASessionIsReportedAndLeavesNothing) {
  using tResult = std::vector<uint8_t>;
  // Contents before any run, put back at the end of each one so that every run starts from the
  // same EEPROM.
  const std::vector<uint8_t> blank = device().eeprom();
  // Built outside the swept function, so its own allocation is not among those made to fail.
  const nQVSTL100::tWString password(u"ab");
  const auto summary = sweepAllocationFailures([&] {
    tStatus2 status;
    {
      // The inner block destroys the manager before the runtimes and tasks still alive are
      // counted.
      tZCalCalibrationManager m;
      nQVOBLA120::tDriverProxy proxy(model.guid);
      m._initialize(model.guid, nQVSTL100::tString(), &product.record, &proxy, status);
      uint32_t token = 0;
      m.openSession(password, token, status);
      adjust(m, 5.0, status);
      m.closeSession(0, token, status);
      // A failed run may leave its session open; destroying the manager
      // gives the token back.
    }
    // Has to come before the copy below, which allocates and must not be hit by the planned
    // failure itself.
    endPlannedFailure();
    tResult stored(device().eeprom().begin() + layout::kAreaBase, device().eeprom().end());
    // The time differs from run to run; it is compared as "written".
    int64_t& time = *reinterpret_cast<int64_t*>(
        &stored[areaByte(nQVTARNR100::nValues::kEEPROMExternalCalibrationArea, 0) - layout::kAreaBase]);
    time = time != 0 ? 1 : 0;
    device().eeprom() = blank;
    EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
    EXPECT_EQ(nQVDOVRAI100::liveTasks(), 0);
    return tSweepOutcome<tResult>{status.getCode(), stored};
  });
  // Guards against a sweep that passes without a single failure having reached a status.
  EXPECT_GT(summary.reported, 0u);
}

}  // namespace
}  // namespace nQVTEST000
