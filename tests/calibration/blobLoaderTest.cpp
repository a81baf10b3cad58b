/*
 * Runs updateCalibrationBlob against a simulated board and checks the blob left in the
 * configuration store. addBoard fills the EEPROM with a computed pattern and seeds the stored
 * blob; update opens a manager, runs the loader and keeps the commands it sent; expectedWords
 * computes the blob that pattern should give. addBoard has to run before update, since the device
 * and its record must exist by then. The tests compare commands, stored bytes and the store's
 * commit and revert counts.
 */
#include <gmock/gmock.h>
#include "module/runtime/constants/frameworkValues.h"

#include <bit>
#include <functional>

#include "module/calibration/iVTSCalBlobUpdater.h"
#include "module/calibration/tZCalVTSLoader.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/dovr/storageSessions.h"
#include "tests/calibration/calibrationTestSupport.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tMFXEEPROMRuntimeManager;
using nQVTARNRLP100::tProductDescriptorRecord;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
namespace layout = nQVSIM000::nEEPROMLayout;

constexpr char kLoaderPath[] = "source\\qvmfxr\\cal\\calibrators\\tZCalVTSLoader";

// The table tests below call SetUp and TearDown themselves for each case, on top of the
// framework's own calls, so both must stay repeatable. TearDown checks the counts before the base
// class takes its state down, which ties a reference still held to the case that just ran.
class tBlobLoaderTest : public tCalibrationTest {
 protected:
  void SetUp() override {
    tCalibrationTest::SetUp();
    nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
    store().removeAll();
    store().clearCalls();
  }
  void TearDown() override {
    EXPECT_EQ(store().outstandingReferences(), 0);
    EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), 0);
    EXPECT_EQ(nQVDOVR100::outstandingStorageSessions(), 0);
    tCalibrationTest::TearDown();
  }
  // Static, so that the capture-free lambdas in the failure table can reach the store.
  static nQVVTS000::tVtsObjectStore& store() { return nQVVTS000::vtsStoreForHost(nullptr); }
  static std::vector<uint8_t> storedBlob() {
    return store().streamProperty(nQVSIM000::calibrationCapabilityOf(boardGUID()),
                                  nQVTARNR100::nProperties::kCalibrationBlob);
  }

  // The board's device with its EEPROM's self-calibration constants set to
  // a pattern: word w holds 0x3F800000 + w (a float near 1), the order
  // words 0x1200 + selector, so their low byte is what the loader keeps.
  void addBoard(bool capability = true) {
    nQVSIM000::tSimDriverDevice& d = addDevice();
    const uint32_t base =
        layout::areaStart(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea, model.aiRows, model.aoChannels) +
        layout::kAreaItemBytes;
    // A row takes 34 words: four polynomials of 5 words, then 14 words of range constants. An AO
    // channel takes 13: one polynomial, then 8 more. One row and two channels give 34 + 26 = 60
    // words.
    const uint32_t words = model.aiRows * 34 + model.aoChannels * 13;
    for (uint32_t w = 0; w < words; ++w) {
      uint32_t v = 0x3F800000u + w;
      const uint32_t inBlock = w < model.aiRows * 34 ? w % 34 : (w - model.aiRows * 34) % 13;
      const uint32_t polynomialWords = w < model.aiRows * 34 ? 20 : 5;
      // The first word of a polynomial is its order: words 0, 5, 10 and 15 of an AI row become
      // 0x1201 to 0x1204, and word 0 of an AO channel becomes 0x1201.
      if (inBlock < polynomialWords && inBlock % 5 == 0) v = 0x1200u + inBlock / 5 + 1;
      std::memcpy(&d.eeprom()[base + 4 * w], &v, 4);
    }
    nQVSIM000::tSimDeviceRecord seeded;
    seeded.guid = model.guid;
    seeded.productNumber = model.productNumber;
    seeded.calibrationCapability = capability;
    // A short marker: reading {1, 2, 3} back later means the blob was not replaced.
    seeded.calibrationBlob = std::vector<uint8_t>{1, 2, 3};
    nQVSIM000::seedDevice(seeded);
  }
  // The expected blob of the pattern: AI rows, then AO channels from word
  // aiWords on, zero elsewhere.
  std::vector<uint32_t> expectedWords(uint32_t aiWords, uint32_t aoWords) const {
    // aiWords and aoWords must cover the words the board uses, 34 per row and 13 per channel, or
    // the writes below run past the vector.
    std::vector<uint32_t> out(aiWords + aoWords, 0);
    const uint32_t ai = model.aiRows * 34;
    for (uint32_t w = 0; w < ai + model.aoChannels * 13; ++w) {
      const uint32_t inBlock = w < ai ? w % 34 : (w - ai) % 13;
      const uint32_t polynomialWords = w < ai ? 20 : 5;
      // Has to mirror addBoard. The value depends on w, the position in the EEPROM, while the
      // index below depends on the blob's layout, where the AO part starts at aiWords.
      const uint32_t v = inBlock < polynomialWords && inBlock % 5 == 0 ? 0x00u + inBlock / 5 + 1 : 0x3F800000u + w;
      out[w < ai ? w : aiWords + (w - ai)] = v;
    }
    return out;
  }
  static std::vector<uint32_t> wordsOf(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
  }

  // Opens a manager on the board in read mode and runs the update.
  nQVTRAX100::tStatus2 update(const tProductDescriptorRecord* record = nullptr, const char* host = "") {
    tMFXEEPROMRuntimeManager m;
    nQVTRAX100::tStatus2 status;
    bind(m, status);
    m._createRuntime(1, nQVSTL100::tWString(), status);
    EXPECT_EQ(status.getCode(), 0);
    // Cleared once the manager is open, so sent holds the update's commands and not those of
    // opening the runtime.
    nQVOBLA110::clearRuntimeLog();
    const tProductDescriptorRecord& r = record != nullptr ? *record : *m.productRecord();
    nQVTARNR100::updateCalibrationBlob(model.guid, nQVSTL100::tString(host), m, r, status);
    // Copied before shutdown, so commands sent while closing do not enter the counts the tests
    // check.
    sent = nQVOBLA110::runtimeControls();
    // Closing gets its own status: an error of the update must not hold up the shutdown, nor a
    // shutdown error replace the update's result.
    nQVTRAX100::tStatus2 closing;
    m.shutdown(closing);
    return status;
  }
  // The runtime commands the update sent.
  std::vector<nQVOBLA110::tRuntimeControl> sent;
};

TEST_F(tBlobLoaderTest, AOneRowBoardWithTwoAOChannelsGetsA344ByteBlobInItsLayout) {
  addBoard();
  const uint32_t commits = store().commits();  // the store counts over the whole process
  const nQVTRAX100::tStatus2 status = update();
  ASSERT_EQ(status.getCode(), 0) << status.getFile() << ":" << status.getLine();

  const auto& controls = sent;
  ASSERT_FALSE(controls.empty());
  EXPECT_EQ(controls[0].code, 255u);
  EXPECT_THAT(controls[0].in, ElementsAre(0x65, 0x39, 0, 0));  // 14693
  // 34 constants for the row, 13 per AO channel, nothing else
  ASSERT_EQ(controls.size(), 1u + 34 + 2 * 13);
  // the first order: [19][1][0][0,0,1][0,0,1][1][1] with a one-byte reply
  EXPECT_THAT(controls[1].in, ElementsAreArray({19, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                1,  0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  // An order is asked for as one byte, which is why 0x1201 in the EEPROM ends up as 1 in the blob.
  EXPECT_EQ(controls[1].outSize, 1u);
  for (size_t i = 2; i < controls.size(); ++i) EXPECT_EQ(controls[i].code, 276u);

  const std::vector<uint8_t> blob = storedBlob();
  ASSERT_EQ(blob.size(), 344u);
  // 34 AI words and 52 AO words make 86 words, or 344 bytes. Two channels fill 26 of the 52, so
  // the data ends at word 60, byte 240, and the rest is zero.
  EXPECT_EQ(wordsOf(blob), expectedWords(34, 52));
  for (size_t b = 240; b < 344; ++b) EXPECT_EQ(blob[b], 0) << b;
  EXPECT_EQ(store().commits(), commits + 1);
}

TEST_F(tBlobLoaderTest, TheBlobGoesToTheConfigurationOfTheDevicesHost) {
  addBoard();
  const uint32_t commits = store().commits();
  // This host's configuration holds the board; the other host's does not.
  const nQVTRAX100::tStatus2 status = update(nullptr, "benchpc");
  EXPECT_EQ(status.getCode(), static_cast<int32_t>(0x80040302u));  // the device is not found there
  EXPECT_THAT(storedBlob(), ElementsAre(1, 2, 3));
  EXPECT_EQ(store().commits(), commits);
}

TEST_F(tBlobLoaderTest, RangePairsAreReadUnderTheirIntervalsWithSelectorZero) {
  addBoard();
  ASSERT_EQ(update().getCode(), 0);
  // Index 0 is the area selection and 1 to 20 are the row's polynomial words, so the range
  // constants start at index 21.
  const auto& controls = sent;
  // row 0, first range pair (±0.1 V): gain then offset
  const auto& gain = controls[1 + 20].in;
  int32_t low = 0, high = 0;
  int16_t exponent = 0;
  uint32_t kind = 0, selector = 9;
  // The fields are copied from their byte offsets: kind at 0, low mantissa at 12, its exponent at
  // 16, high mantissa at 20, selector at 28. selector starts at 9, so the 0 expected below must
  // come from the command.
  std::memcpy(&kind, gain.data(), 4);
  std::memcpy(&low, gain.data() + 12, 4);
  std::memcpy(&exponent, gain.data() + 16, 2);
  std::memcpy(&high, gain.data() + 20, 4);
  std::memcpy(&selector, gain.data() + 28, 4);
  EXPECT_EQ(kind, 17u);
  EXPECT_EQ(low, -100);
  EXPECT_EQ(high, 100);
  EXPECT_EQ(exponent, -3);
  EXPECT_EQ(selector, 0u);
  std::memcpy(&kind, controls[1 + 21].in.data(), 4);
  EXPECT_EQ(kind, 18u);
}

// The product's own records: the loader takes the word counts the product
// data gives, derives the AI count from the rows where only they are
// given, and refuses counts that would not hold the rows and channels.
TEST_F(tBlobLoaderTest, WordCountsAreCheckedBeforeAnythingIsRead) {
  nQVBRISK000::tStatus lookup;
  const tProductDescriptorRecord& board =
      *nQVTARNRLP100::findCapsByProductID(kOneRowBoard, nQVBRISK000::tStatusRef::forRecord(lookup));
  struct tCase {
    const char* name;
    nQVTARNRLP100::tGiven<uint32_t> aiWords;
    nQVTARNRLP100::tGiven<uint32_t> aoWords;
    nQVTARNRLP100::tGiven<uint32_t> rows;
    bool withAO;
    int32_t code;
    uint32_t blobBytes;
  };
  using nQVTARNRLP100::known;
  const nQVTARNRLP100::tGiven<uint32_t> none{};
  // With one row and two AO channels, 34 AI words and at least 26 AO words are needed. The size
  // follows the counts: (34 + 52) * 4 = 344 and (34 + 26) * 4 = 240, and the AO part keeps its
  // size even without an AO record. 68 is refused because one row gives 34, and 13 because two
  // channels need 26.
  const std::vector<tCase> cases = {
      {"as given", known(34u), known(52u), known(1u), true, 0, 344},
      {"AI words from the rows", none, known(52u), known(1u), true, 0, 344},
      {"AO words exactly 13 per channel", known(34u), known(26u), known(1u), true, 0, 240},
      {"no AO record: AI part only", known(34u), known(52u), known(1u), false, 0, 344},
      {"AI words not 34 per row", known(68u), known(52u), known(1u), true, -50150, 0},
      {"AO words below 13 per channel", known(34u), known(13u), known(1u), true, -50150, 0},
      {"AO words not given", known(34u), none, known(1u), true, -50150, 0},
      {"neither AI count given", none, known(52u), none, true, -50150, 0},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    addBoard();
    // The record points to its parts, so the parts are copied and the record's copy is pointed at
    // them. They must live until update returns, and the data behind board stays unchanged.
    nQVTARNRLP100::tCalibrationDescriptor calibration = *board.calibrationDescriptor;
    calibration.aiWords = c.aiWords;
    calibration.aoWords = c.aoWords;
    nQVTARNRLP100::tAICaps ai = *board.aiCaps;
    ai.calibrationRecordCount = c.rows;
    tProductDescriptorRecord record = board;
    record.calibrationDescriptor = &calibration;
    record.aiCaps = &ai;
    if (!c.withAO) record.aoCaps = nullptr;
    const nQVTRAX100::tStatus2 status = update(&record);
    EXPECT_EQ(status.getCode(), c.code);
    if (c.code != 0) {
      EXPECT_STREQ(status.getFile(), kLoaderPath);
      // Not even the area selection has gone out: the counts are checked before the first command.
      EXPECT_TRUE(sent.empty());
      EXPECT_THAT(storedBlob(), ElementsAre(1, 2, 3));
    } else {
      const std::vector<uint8_t> blob = storedBlob();
      ASSERT_EQ(blob.size(), c.blobBytes);
      std::vector<uint32_t> expected = expectedWords(34, c.blobBytes / 4 - 34);
      // The EEPROM still holds AO constants here; without an AO record they must not reach the
      // blob.
      if (!c.withAO) std::fill(expected.begin() + 34, expected.end(), 0u);
      EXPECT_EQ(wordsOf(blob), expected);
    }
    TearDown();
  }
}

// Where the update stops: a failed read leaves the store untouched; a
// missing capability or property and a refused write or commit revert the
// configuration, which is never committed.
TEST_F(tBlobLoaderTest, FailuresLeaveTheStoredBlobAsItWas) {
  struct tCase {
    const char* name;
    std::function<void()> arrange;
    bool capability;  // and a blob to keep
    int32_t code;
    int32_t line;  // 0: not asserted
    uint32_t reverts;
  };
  const nQVHUXO100::tGUID capability = nQVSIM000::calibrationCapabilityOf(boardGUID());
  const auto writeKey = nQVVTS000::keyOf(nQVVTS000::tVtsQuery::propertyWrite);
  // The revert count shows how far the update came: 0 if the configuration was not opened, which
  // includes a failed constant read, since the constants are read first, and 1 for a failure after
  // that. 0x80004005 is passed on unchanged, while 0x80040309 from the write becomes -50401.
  const std::vector<tCase> cases = {
      {"the device lookup fails", [] { store().failLookups(static_cast<int32_t>(0x80004005u)); }, true,
       static_cast<int32_t>(0x80004005u), 0, 1},
      {"the configuration cannot be opened",
       [] { nQVVTS000::scriptVtsGetConfiguration(0x840, static_cast<int32_t>(0x80004005u)); }, true,
       static_cast<int32_t>(0x80004005u), 0, 0},
      {"no calibration capability", [] {}, false, -50303, 288, 1},
      {"no blob property", [&] { store().removeProperty(capability, 0xE2C00014); }, false, -50303, 295, 1},
      {"a constant read fails", [] { nQVOBLA110::failRuntimeControl(276, -201007); }, true, -201007, 0, 0},
      {"the write is refused", [&] { store().failOperation(capability, writeKey, static_cast<int32_t>(0x80004005u)); },
       true, static_cast<int32_t>(0x80004005u), 0, 1},
      {"the write finds no property",
       [&] { store().failOperation(capability, writeKey, static_cast<int32_t>(0x80040309u)); }, true, -50401, 0, 1},
      {"the commit is refused", [&] { store().failCommit(static_cast<int32_t>(0x80004005u)); }, true,
       static_cast<int32_t>(0x80004005u), 0, 1},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The value 288 singles out the case without a capability. If that expected value changes in
    // the table it must change here too, or the case gets a board that has the capability.
    addBoard(c.line != 288);
    const uint32_t commits = store().commits();
    const uint32_t reverts = store().reverts();
    // Arranged after seeding, because one case removes the property that addBoard has just put in.
    c.arrange();
    const nQVTRAX100::tStatus2 status = update();
    nQVVTS000::resetVtsLibrary();
    EXPECT_EQ(status.getCode(), c.code);
    if (c.line != 0) {
      EXPECT_THAT(status, At(kLoaderPath, static_cast<uint32_t>(c.line)));
    }
    EXPECT_EQ(store().commits(), commits);
    EXPECT_EQ(store().reverts() - reverts, c.reverts);
    if (c.capability) {
      EXPECT_THAT(storedBlob(), ElementsAre(1, 2, 3));
    }
    // the area selection comes first whatever fails later
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].code, 255u);
    if (c.code == -201007) {
      // The area selection and the read that failed: the loader stops at the first failed read.
      EXPECT_EQ(sent.size(), 2u);
    }
    TearDown();
  }
}

TEST_F(tBlobLoaderTest, TheUpdaterComesFromTheClassTheDescriptorNames) {
  nQVBRISK000::tStatus lookup;
  const tProductDescriptorRecord& board =
      *nQVTARNRLP100::findCapsByProductID(kOneRowBoard, nQVBRISK000::tStatusRef::forRecord(lookup));
  struct tCase {
    const char* className;
    int32_t code;  // 1: any error
  };
  // The second name is an existing class that cannot serve as a blob updater, the third is unknown
  // and may give any error, and a missing name has a code of its own.
  const std::vector<tCase> cases = {
      {"nQVTARNR100::tZCalVTSLoader", 0},
      {"nQVTARNR100::tMFXEEPROMRuntimeManager", -89000},
      {"nQVTARNR100::tNoSuchLoader", 1},
      {nullptr, -50004},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.className != nullptr ? c.className : "no class name");
    SetUp();
    addBoard();
    nQVTARNRLP100::tCalibrationDescriptor calibration = *board.calibrationDescriptor;
    calibration.blobUpdaterClassName = c.className;
    tProductDescriptorRecord record = board;
    record.calibrationDescriptor = &calibration;
    const nQVTRAX100::tStatus2 status = update(&record);
    if (c.code == 1) {
      EXPECT_TRUE(status.isFatal());
    } else {
      EXPECT_EQ(status.getCode(), c.code);
    }
    // The updater is created before the first command, so a name that fails leaves the command
    // list empty.
    EXPECT_EQ(sent.empty(), c.code != 0);
    TearDown();
  }
}

// Each allocation of an open and a blob update failed in turn: the run
// reports -50352 or gives the clean run's blob, leaks nothing and hands
// every store reference, session and runtime back.
TEST_F(tBlobLoaderTest, AnAllocationFailureIsReportedAndGivesEveryReferenceBack) {
  addBoard();
  const auto setup = [&] {
    nQVOBLA110::resetRuntimeStandIn();
    // A run that succeeds replaces the blob, so the marker is put back before the next run.
    store().setStreamProperty(nQVSIM000::calibrationCapabilityOf(boardGUID()),
                              nQVTARNR100::nProperties::kCalibrationBlob, {1, 2, 3});
    store().clearCalls();
  };
  const auto run = [&] {
    tSweepOutcome<std::vector<uint8_t>> outcome;
    {
      // The manager and the statuses live in this inner scope, so they are gone when the counts
      // below are taken.
      tMFXEEPROMRuntimeManager m;
      nQVTRAX100::tStatus2 status;
      bind(m, status);
      m._createRuntime(1, nQVSTL100::tWString(), status);
      nQVBRISK000::tStatus lookup;
      const tProductDescriptorRecord* record =
          nQVTARNRLP100::findCapsByProductID(kOneRowBoard, nQVBRISK000::tStatusRef::forRecord(lookup));
      nQVTARNR100::updateCalibrationBlob(model.guid, nQVSTL100::tString(), m, *record, status);
      nQVTRAX100::tStatus2 closing;
      m.shutdown(closing);
      outcome.code = status.getCode();
    }
    // Ended before the checks, because storedBlob allocates too and is not part of the run being
    // tested.
    endPlannedFailure();
    EXPECT_EQ(store().outstandingReferences(), 0);
    EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), 0);
    EXPECT_EQ(nQVDOVR100::outstandingStorageSessions(), 0);
    EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
    EXPECT_EQ(nQVOBLA110::liveChangeLists(), 0);
    outcome.result = storedBlob();
    return outcome;
  };
  const tSweepSummary summary = sweepAllocationFailures(setup, run);
  EXPECT_EQ(summary.cleanCode, 0);
  EXPECT_GT(summary.reported, 0u);
}

}  // namespace
}  // namespace nQVTEST000
