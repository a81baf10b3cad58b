// The AI digitizer: building it over a device, the scan list it owns, the
// checks of a compilation (physical channels, trigger sources, scan-list
// length, resolved inputs), the records it deploys and the range and
// terminal changes it forwards while the task runs.
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/ai/tDummyAICalibrationDataRetriever.h"
#include "platform/vts/vtsStore.h"
#include "testPrelude.h"
#include "testsupport/aiDigitizerFixtures.h"

namespace {

using nQVTARNX100::tAIChannelExpert;
using nQVTARNX100::tAIDigitizerSubExpert;
using nQVTEST000::tDigitizerTask;
using tOp = nQVTEST000::tFakeTaskFacade::tOp;

// At pairs this source name with a number to pin down which check refused. The code alone is not
// enough: -50004 is expected at 1475 from a padding query and at 760 from a compilation, and
// -50150 comes from several operations.
constexpr char kDigitizerPath[] = "source/qvmfxx/ai/tAIDigitizerSubExpert";

// Keeps a private copy of a board row together with a digitizer task built over it. Tests change
// the copy after the task exists, for example its board tag or trigger capabilities, and count on
// the digitizer reading the changed values. A task working from its own snapshot of the product
// would break them.
struct tFixture {
  explicit tFixture(bool multiplexed) {
    const auto* row = nQVTEST000::findBoardRow(multiplexed);
    // The rows' own channel initializers name no input source for their
    // channels, so the fixture carries no input-source list either.
    product = nQVTEST000::makeAIFixture(*row, false);
    // The product copy has to exist first, because the task is built on the object inside it.
    task = std::make_unique<tDigitizerTask>(product->product);
  }
  // Members are destroyed in reverse order, so the task goes before the product it was built on.
  // Keep this declaration ahead of the task.
  std::unique_ptr<nQVTEST000::tAIFixtureProduct> product;
  std::unique_ptr<tDigitizerTask> task;
};

// Reads the compiled front-end records rather than the scan list, so it shows what a compilation
// wrote. Channels added since then do not appear.
std::vector<int32_t> positiveInputs(const tAIDigitizerSubExpert& digitizer) {
  std::vector<int32_t> inputs;
  for (const auto& r : digitizer.getFrontEndSettings().channels) inputs.push_back(r.positiveInput);
  return inputs;
}

// Checks what construction alone leaves behind: the pin names given to the scanning master, the
// identity of the front-end settings and one reservation. The second half feeds the constructor
// inputs it must refuse.
TEST(AIDigitizer, BuildsItsMasterAndFrontEndSettingsOverTheDevice) {
  tFixture f(true);
  tDigitizerTask& task = *f.task;
  ASSERT_THAT(task.constructed, IsClean());
  const auto* master = task.digitizer->getScanningMaster();
  ASSERT_NE(master, nullptr);
  std::vector<std::pair<std::string, std::string>> pins;
  for (const auto& call : master->calls()) {
    // Calls without text are skipped, which leaves the pin setters. The mode number is appended to
    // the operation name, so value 1 of setCommModeSyncPinName is compared as
    // setCommModeSyncPinName1.
    if (!call.text.empty()) pins.push_back({call.operation + std::to_string(call.value), call.text});
  }
  // Vector equality also fixes the order: mode 0 is completed before mode 1. Within a mode the
  // sync and track-hold pins have the same name, PFI7 in mode 0 and _braqPxiTrig1 in mode 1.
  EXPECT_EQ(pins,
            (std::vector<std::pair<std::string, std::string>>{{"setCommModeAdvancePinName0", "AIHoldComplete"},
                                                              {"setCommModeSyncPinName0", "PFI7"},
                                                              {"setCommModeTrackHoldPinName0", "PFI7"},
                                                              {"setCommModeAdvancePinName1", "_braqPxiTrig0"},
                                                              {"setCommModeSyncPinName1", "_braqPxiTrig1"},
                                                              {"setCommModeTrackHoldPinName1", "_braqPxiTrig1"}}));
  EXPECT_EQ(master->deviceGUID(), nQVTEST000::kDigitizerDevice);
  const auto& settings = task.digitizer->getFrontEndSettings();
  EXPECT_EQ(settings.resourceID.getGUID(), nQVTEST000::kDigitizerDevice);
  EXPECT_EQ(settings.resourceID.getName(), nQVSTL100::tString("AIScanningFrontEnd"));
  EXPECT_EQ(settings.reserved9, 0xFFFFFFFFu);
  EXPECT_EQ(task.facade.callsOf(tOp::reserve).size(), 1u);
  EXPECT_EQ(task.digitizer->getFrontEndSettingsManager().getSupervisorClassName(),
            nQVSTL100::tString("nQVTARNR100::tBaseAIScanningFrontEndSupervisor"));

  // Without a device object, or for the other device kind.
  tStatus2 status;
  // The constructions expected to fail get a facade of their own, apart from the one whose single
  // reservation was counted above.
  nQVTEST000::tFakeTaskFacade facade;
  tAIDigitizerSubExpert noDevice(&facade, nQVVTS000::IvtsObjectEZPtr(), &f.product->product, &task.deviceName, status);
  EXPECT_THAT(status, HasCode(-50004));
  // This edits the product copy that the later cases also use. It is set back to 1 before the GUID
  // cases, which would otherwise be built over the refused device kind.
  f.product->product.generationCode = 2;
  tStatus2 otherKind;
  tAIDigitizerSubExpert other(&facade, nQVTEST000::digitizerDevice(), &f.product->product, &task.deviceName, otherKind);
  EXPECT_THAT(otherKind, AllOf(HasCode(-50150), nQVTEST000::At(kDigitizerPath, 219)));

  // A device that cannot report its GUID: a missing property becomes
  // -50401, any other result is the status code.
  f.product->product.generationCode = 1;
  struct tCase {
    uint32_t result;
    int32_t code;
  };
  // The second result passes through unchanged as a signed number: 0x80004005 becomes -2147467259.
  // The first is the one translated to a code of the expert's own.
  for (const tCase& c : {tCase{0x80040309u, -50401}, tCase{0x80004005u, static_cast<int32_t>(0x80004005u)}}) {
    nQVVTS000::IvtsObjectEZPtr device = nQVTEST000::digitizerDevice();
    // The failure is armed after the device object is obtained and before the digitizer is built,
    // so it is the constructor's GUID query that meets it.
    nQVVTS000::vtsStoreForHost(nullptr).failOperation(nQVTEST000::kDigitizerDevice,
                                                      nQVVTS000::keyOf(nQVVTS000::tVtsQuery::guid),
                                                      static_cast<nQVWIN000::HRESULT>(c.result));
    tStatus2 noGUID;
    tAIDigitizerSubExpert failed(&facade, device, &f.product->product, &task.deviceName, noGUID);
    EXPECT_THAT(noGUID, HasCode(c.code)) << std::hex << c.result;
  }
}

// A multiplexed board makes one record per scan entry, so ai1 twice yields inputs 1 and 1. A
// simultaneous board refuses the repetition as soon as the second channel is created, without
// waiting for a compilation.
TEST(AIDigitizer, SamePhysicalChannelTwiceIsAMultiplexedBoardsChoiceOnly) {
  tFixture multiplexed(true);
  tStatus2 status;
  multiplexed.task->add(u"first", u"ai1", status);
  multiplexed.task->add(u"second", u"ai1", status);
  multiplexed.task->compile(status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(positiveInputs(*multiplexed.task->digitizer), (std::vector<int32_t>{1, 1}));

  tFixture simultaneous(false);
  tStatus2 refused;
  simultaneous.task->add(u"first", u"ai1", refused);
  // The second spelling differs in case to show that physical names are compared without regard to
  // it. A refused creation returns null, and the count checked below stays at 1.
  EXPECT_EQ(simultaneous.task->add(u"second", u"AI1", refused), nullptr);
  EXPECT_THAT(refused, AllOf(HasCode(-200072), nQVTEST000::At(kDigitizerPath, 692)));
  // The description names the channel that already holds the input, then the new one. The physical
  // channel is quoted as the new channel spelled it, AI1, not as the first one did.
  EXPECT_THAT(*refused.getDescription(),
              ItemsAre(std::vector<tItem>{{0, nQVTEST000::WStr({u"first"})},
                                          {31, nQVTEST000::WStr({u"second"})},
                                          {108, nQVTEST000::WStr({u"AI1"})},
                                          {1, nQVTEST000::Guid(nQVTEST000::kDigitizerDevice.bytes())}}));
  EXPECT_EQ(simultaneous.task->digitizer->getChannelCount(), 1u);
}

// The channels are created out of numeric order so that creation order and sorted order differ:
// ai3, ai1, ai2 must give inputs 3, 1, 2. The same task then goes through recompilation, lookup
// and removal, so the steps depend on one another.
TEST(AIDigitizer, RecordsFollowTheCreationOrderAndDeployOnceThenUpdate) {
  tFixture f(false);
  tDigitizerTask& task = *f.task;
  tStatus2 status;
  for (const char16_t* name : {u"ai3", u"ai1", u"ai2"}) task.add(name, status);
  task.compile(status);
  ASSERT_THAT(status, IsClean());
  // Held by reference, so the size check after the second compilation reads the rebuilt records
  // and not a copy of the first ones.
  const auto& settings = task.digitizer->getFrontEndSettings();
  EXPECT_EQ(positiveInputs(*task.digitizer), (std::vector<int32_t>{3, 1, 2}));
  std::vector<uint32_t> lastFlags;
  for (const auto& r : settings.channels) lastFlags.push_back(r.lastEntryFlag);
  // The flag marks the end of the scan, so with three records it is set on the third alone.
  EXPECT_EQ(lastFlags, (std::vector<uint32_t>{0, 0, 1}));
  EXPECT_EQ(settings.reserved7, 1u);
  EXPECT_EQ(task.channelCount, 3u);
  EXPECT_EQ(task.repeatCount, 1u);
  EXPECT_EQ(task.triggerRecordHanded, nullptr) << "no trigger watches a channel";

  task.compile(status);
  EXPECT_THAT(status, IsClean());
  // The counts cover both compilations: the first one added the settings and the second one
  // updated them. A second add would mean the settings had been deployed twice.
  EXPECT_EQ(task.facade.callsOf(tOp::add).size(), 1u);
  EXPECT_EQ(task.facade.callsOf(tOp::update).size(), 1u);
  EXPECT_EQ(settings.channels.size(), 3u) << "rebuilt, not appended";

  // Removing a channel that is not there changes nothing; asking its index reports.
  task.digitizer->removeChannelExpert(nQVSTL100::tWString(u"ai9"), status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(task.digitizer->getChannelCount(), 3u);
  EXPECT_EQ(task.digitizer->indexOfChannel(nQVSTL100::tWString(u"AI1"), status), 1u);
  // For an unknown name the returned index equals the channel count, here 3, one past the last
  // valid index. A caller has to look at the status before using the index.
  EXPECT_EQ(task.digitizer->indexOfChannel(nQVSTL100::tWString(u"ai9"), status), 3u);
  EXPECT_THAT(status, AllOf(HasCode(-200486), nQVTEST000::At(kDigitizerPath, 1307)));
  // The status above now carries the expected error, so the removal starts with a new one.
  tStatus2 removed;
  // The channel was created as ai1 and is removed as AI1, so removal ignores case just as the
  // index lookup does.
  task.digitizer->removeChannelExpert(nQVSTL100::tWString(u"AI1"), removed);
  EXPECT_EQ(task.digitizer->getChannelCount(), 2u);
  // The removed channel no longer yields the attribute, while its neighbour ai2 still does. The
  // pair shows that the lookup failed because of the channel and not because of the attribute.
  EXPECT_EQ(task.digitizer->getChannelAttribute(0x68, nQVSTL100::tWString(u"ai1"), removed), nullptr);
  EXPECT_NE(task.digitizer->getChannelAttribute(0x68, nQVSTL100::tWString(u"ai2"), removed), nullptr);
}

TEST(AIDigitizer, AConfigurationWithoutPhysicalChannelIsRefused) {
  tFixture f(true);
  tStatus2 status;
  // The configuration lists no physical channel. The channel's own name, ai0, would be a valid
  // input, but the digitizer does not fall back on it, and no channel is left in the list after
  // the refusal.
  const nQVQATA200::tPhysicalChannelConfiguration empty = nQVTEST000::makeConfiguration({});
  EXPECT_EQ(f.task->digitizer->createChannelExpert(nQVSTL100::tWString(u"ai0"), empty, nullptr, nullptr, status),
            nullptr);
  EXPECT_THAT(status, HasCode(-50150));
  EXPECT_EQ(f.task->digitizer->getChannelCount(), 0u);
}

// A long scan list of runs of one physical channel each: ai0 twice, ai1
// twice, ... with the run lengths given in turn.
void addRuns(tDigitizerTask& task, uint32_t total, std::vector<uint32_t> runs, tStatus2& status) {
  uint32_t made = 0;
  // A fatal status ends the loop, so the caller sees the first failure instead of the result of
  // thousands of further additions.
  for (uint32_t run = 0; made < total && status.isNotFatal(); ++run) {
    // Alternating two inputs makes neighbouring runs differ, so a run ends exactly where its given
    // length says.
    const char16_t* physical = run % 2 == 0 ? u"ai0" : u"ai1";
    // Run lengths are taken in rotation: {2, 3} gives 2, 3, 2, 3 and so on. The second condition
    // cuts the last run short if the total is reached inside it.
    for (uint32_t i = 0; i < runs[run % runs.size()] && made < total; ++i, ++made) {
      // Digits are appended lowest first, so entry 12 is named c21 and entry 10 is named c01.
      // Names stay unique, but just the single-digit ones, such as c2 and c4 used below, read as
      // their scan position.
      std::u16string name = u"c" + std::u16string(1, static_cast<char16_t>(u'0' + made % 10));
      for (uint32_t v = made / 10; v != 0; v /= 10) name.push_back(static_cast<char16_t>(u'0' + v % 10));
      task.add(name.c_str(), physical, status);
    }
  }
}

TEST(AIDigitizer, ALongScanListRepeatsItsRunsAndChangesOnlyWholeRecords) {
  tFixture f(true);
  tDigitizerTask& task = *f.task;
  tStatus2 status;
  // 5000 entries are more than the 4095 that the refusal further down reports as the limit.
  // Because each input is scanned twice in a row, the list folds into 2500 records with a repeat
  // count of 2 and fits.
  addRuns(task, 5000, {2}, status);
  task.compile(status);
  ASSERT_THAT(status, IsClean());
  const auto& records = task.digitizer->getFrontEndSettings().channels;
  EXPECT_EQ(task.repeatCount, 2u);
  ASSERT_EQ(records.size(), 2500u);
  uint32_t flagged = 0;
  // Summing the flags and then checking the last record proves that the end mark sits there and
  // nowhere else among the 2500.
  for (const auto& r : records) flagged += r.lastEntryFlag;
  EXPECT_EQ(flagged, 1u);
  EXPECT_EQ(records.back().lastEntryFlag, 1u);

  // Scan position 2 has record 1 of its own, position 4 record 2: both the
  // record and the block handed to the front end name the record.
  // Position 3 shares record 1 and is refused without touching the front end.
  const nQVTARNRLP100::tInterval narrow{{-1, 0, 1}, {1, 0, 1}};
  // With a repeat count of 2, position 2 is the start of record 2 / 2 = 1, and position 4 the
  // start of record 4 / 2 = 2.
  task.digitizer->changeChannelRange(nQVSTL100::tWString(u"c2"), &narrow, status);
  task.digitizer->changeChannelTerminals(nQVSTL100::tWString(u"c4"), 5, 257, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(records[1].inputRange, narrow);
  EXPECT_EQ(records[2].positiveInput, 5);
  EXPECT_EQ(records[2].negativeInput, 257);
  const auto controls = task.facade.callsOf(tOp::control);
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0].operation.code, 4103u);
  // All values are little-endian. Four bytes hold the record index 1, then the lower limit -1, 0,
  // 1 follows as one 32-bit and two 16-bit numbers, and the upper limit 1, 0, 1 in the same
  // layout: 4 + 8 + 8 = 20 bytes.
  EXPECT_EQ(controls[0].inBlock,
            (std::vector<uint8_t>{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(controls[1].operation.code, 4104u);
  // Three 32-bit values: record 2, positive input 5 and negative input 257. 257 is 0x0101, hence
  // the bytes 1, 1, 0, 0.
  EXPECT_EQ(controls[1].inBlock, (std::vector<uint8_t>{2, 0, 0, 0, 5, 0, 0, 0, 1, 1, 0, 0}));
  tStatus2 shared;
  // Position 3 is the second half of record 3 / 2 = 1. Changing the terminals there would also
  // change them for c2, so a new status is used to catch the refusal.
  task.digitizer->changeChannelTerminals(nQVSTL100::tWString(u"c3"), 5, 257, shared);
  EXPECT_THAT(shared, HasCode(-50150));
  EXPECT_EQ(task.facade.callsOf(tOp::control).size(), 2u);
  // Record 1 belongs to the run on ai1, so input 1 shows that the refused change did not reach the
  // record either.
  EXPECT_EQ(records[1].positiveInput, 1);

  tFixture g(true);
  tStatus2 refused;
  // Runs of 2 and 3 have no common length above 1, so no repeat count can shorten this list. All
  // 5000 entries would need records, and the description reports that figure beside the limit of
  // 4095.
  addRuns(*g.task, 5000, {2, 3}, refused);
  g.task->compile(refused);
  EXPECT_THAT(refused, AllOf(HasCode(-200168), nQVTEST000::At(kDigitizerPath, 1246)));
  EXPECT_THAT(*refused.getDescription(),
              ItemsAre(std::vector<tItem>{{67, nQVTEST000::U32({5000})}, {68, nQVTEST000::U32({4095})}}));
}

// On a board without repeats the channel's position is its record index, so ai1 addresses record
// 1. The change has to show up in two places, the stored record and the block sent to the front
// end, or a later deployment would disagree with the running task.
TEST(AIDigitizer, TerminalChangeWritesItsRecordAndTheFrontEnd) {
  tFixture f(false);
  tDigitizerTask& task = *f.task;
  tStatus2 status;
  task.add(u"ai0", status);
  task.add(u"ai1", status);
  task.compile(status);
  task.digitizer->changeChannelTerminals(nQVSTL100::tWString(u"ai1"), 9, 257, status);
  ASSERT_THAT(status, IsClean());
  const auto controls = task.facade.callsOf(tOp::control);
  ASSERT_EQ(controls.size(), 1u);
  // The operation is addressed by the runtime primitive ID of the front-end settings manager
  // together with the code, so the test reads that ID from the manager instead of assuming it.
  EXPECT_EQ(controls[0].operation,
            (nQVOBLA100::tControlOperation{task.digitizer->getFrontEndSettingsManager().runtimePrimitiveID, 4104}));
  EXPECT_EQ(controls[0].inBlock, (std::vector<uint8_t>{1, 0, 0, 0, 9, 0, 0, 0, 1, 1, 0, 0}));
  const auto& record = task.digitizer->getFrontEndSettings().channels[1];
  EXPECT_EQ(record.positiveInput, 9);
  EXPECT_EQ(record.negativeInput, 257);

  // A change before any compilation has no record to write.
  tFixture fresh(false);
  tStatus2 early;
  fresh.task->add(u"ai0", early);
  // The channel exists, so the lookup by name is not what fails here. The refusal must also come
  // before anything is sent, as the empty control list confirms.
  fresh.task->digitizer->changeChannelTerminals(nQVSTL100::tWString(u"ai0"), 9, 257, early);
  EXPECT_THAT(early, HasCode(-50150));
  EXPECT_TRUE(fresh.task->facade.callsOf(tOp::control).empty());
}

// Three channels make the scan odd, so the parity of the total depends on the samples per channel.
// Each case is checked twice, by the padding query itself and by the bytes per scan that include
// the padding.
TEST(AIDigitizer, PaddingSampleForAnOddScanOfPairedTransfers) {
  tFixture f(true);
  f.product->ai.transfer.words[1] = nQVTARNRLP100::known<uint32_t>(4);
  tDigitizerTask& task = *f.task;
  tStatus2 status;
  for (const char16_t* name : {u"ai0", u"ai1", u"ai2"}) task.add(name, status);
  const uint32_t sample = f.product->ai.fifo.bytesPerSample;
  struct tCase {
    uint64_t samples;
    uint32_t pretrigger;
    int32_t timingType;
    uint32_t padding;
  };
  // Only the two families that move samples in pairs pad an odd scan.
  for (const auto& [board, paired] :
       {std::pair{nQVTARNRLP100::tTag("kswn"), true}, std::pair{nQVTARNRLP100::tTag("mrlt"), true},
        std::pair{nQVTARNRLP100::tTag("bren"), false}}) {
    // The tag is swapped under a digitizer that is already built, so the padding query has to
    // consult the product on each call.
    f.product->product.boardTag = board;
    // With three channels, 101 samples make 303 values, which is odd and pads, while 100 make 300
    // and do not. Ten pretrigger samples pad even though 300 and 30 are both even. Timing type
    // 10390 does not pad, not even at 303.
    for (const tCase& c :
         {tCase{101, 0, 10388, 1}, tCase{100, 0, 10388, 0}, tCase{100, 10, 10388, 1}, tCase{101, 0, 10390, 0}}) {
      task.timing.samplesPerChannel = c.samples;
      task.timing.pretriggerSamples = c.pretrigger;
      task.timing.sampleTimingType = c.timingType;
      const uint32_t padding = paired ? c.padding : 0;
      EXPECT_EQ(task.digitizer->needsPaddingSample(&task.timing, status), padding)
          << std::string(board.text, 4) << " " << c.samples;
      // The padding counts as one more sample of the scan: three channels with padding take 4
      // samples' worth of bytes, without it 3.
      EXPECT_EQ(task.digitizer->computeBytesPerScan(&task.timing, status), (3 + padding) * sample);
    }
  }
  EXPECT_THAT(status, IsClean());
  // The status was checked for errors just above, so the code found next can only come from this
  // call without a timing expert.
  task.digitizer->needsPaddingSample(nullptr, status);
  EXPECT_THAT(status, AllOf(HasCode(-50004), nQVTEST000::At(kDigitizerPath, 1475)));
}

TEST(AIDigitizer, AnalogTriggerSourcesMustBeChannelsTheFrontEndCanWatch) {
  // Static storage is needed because the product copy keeps a pointer to kTrigger, which in turn
  // points to this list. The closing null ends the list, and the refusal below names the two
  // terminals before it.
  static constexpr const char* kTerminals[] = {"APFI0", "APFI1", nullptr};
  static constexpr nQVTARNRLP100::tAnalogTriggerCaps kTrigger{16, 10.0, -10.0, kTerminals, 0, nullptr, 0, {1, 1, 1}};
  tFixture f(true);
  f.product->ai.analogTrigger = nQVTARNRLP100::known(&kTrigger);
  tDigitizerTask& task = *f.task;
  tStatus2 status;
  task.add(u"ai0", status);
  task.add(u"ai1", status);
  nQVTARNX100::tChannelNameAttribute start(0x1000);
  // The name is written straight into the effective value, so the test needs no setter to accept
  // it.
  start._effectiveCopy() = nQVVTXS100::tCaseInsensitiveBasicString(u"AI1");
  task.timing.startSource = &start;
  task.compile(status);
  EXPECT_THAT(status, AllOf(HasCode(-200131), nQVTEST000::At(kDigitizerPath, 633)));
  // The description offers what could have been used instead: the first channel of the scan, ai0,
  // followed by the trigger terminals. ai1 is in the scan but not first, so it is not among them.
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{43, nQVTEST000::Id(0x1000)},
                                          {83, nQVTEST000::WStr({u"AI1"})},
                                          {42, nQVTEST000::WStr({u"ai0", u"APFI0", u"APFI1"})}}));

  // A reference trigger on the only channel is watched; its record names it.
  tFixture one(true);
  tStatus2 watched;
  one.task->add(u"ai0", watched);
  nQVTARNX100::tChannelNameAttribute reference(0x1001);
  reference._effectiveCopy() = nQVVTXS100::tCaseInsensitiveBasicString(u"ai0");
  one.task->timing.referenceSource = &reference;
  one.task->compile(watched);
  ASSERT_THAT(watched, IsClean());
  // The compilation hands over the address of the task's own trigger record. In a compilation
  // without a trigger on a channel the same pointer stays null.
  ASSERT_EQ(one.task->triggerRecordHanded, &one.task->triggerRecord);
  const auto& record = one.task->triggerRecord;
  ASSERT_NE(record.channel, nullptr);
  EXPECT_TRUE(*record.channel == u"ai0");
  EXPECT_TRUE(record.minimum.known && record.maximum.known);
  EXPECT_NE(record.interval, nullptr);
  EXPECT_EQ(record.coupling, nQVTARNR100::nValues::kCouplingDC);

  // ... and with a second channel it is refused.
  one.task->add(u"ai1", watched);
  one.task->compile(watched);
  EXPECT_THAT(watched, HasCode(-200264));
  EXPECT_THAT(*watched.getDescription(),
              ItemsAre(std::vector<tItem>{
                  {43, nQVTEST000::Id(0x1001)}, {83, nQVTEST000::WStr({u"ai0"})}, {51, nQVTEST000::U32({2})}}));
}

TEST(AIDigitizer, AScanOfOnlyUnresolvedInputsIsRefused) {
  tFixture f(true);
  tStatus2 status;
  // This name is accepted when the channel is created but resolves to no physical input. The
  // refusal therefore belongs to the compilation, which has nothing real to scan.
  f.task->add(u"_ghost", status);
  f.task->compile(status);
  EXPECT_THAT(status, AllOf(HasCode(-213705), nQVTEST000::At(kDigitizerPath, 915)));
  EXPECT_EQ(f.task->facade.callsOf(tOp::add).size(), 0u) << "nothing deployed after an error";

  tStatus2 mixed;
  // One real input beside the placeholder is enough. Two channels are now in the list, and the
  // resolved count leaves the placeholder out.
  f.task->add(u"ai0", mixed);
  f.task->compile(mixed);
  EXPECT_THAT(mixed, IsClean());
  EXPECT_EQ(f.task->digitizer->getResolvedInputCount(), 1u);
}

}  // namespace

namespace {

// Creating, verifying, deploying and committing the scaling of channels
// through the digitizer: each
// failed allocation reports -50352 or leaves the clean run's records, and
// a half-built channel is destroyed with nothing left behind.
TEST(AIDigitizer, CreatingAndCompilingSurviveEveryAllocationFailure) {
  std::unique_ptr<tFixture> f;
  std::vector<std::pair<nQVSTL100::tWString, nQVQATA200::tPhysicalChannelConfiguration>> channels;
  nQVTARNX100::tDummyAICalibrationDataRetriever retriever;
  using tResult = std::vector<int32_t>;
  const auto summary = nQVTEST000::sweepAllocationFailures(
      [&] {
        // The fixture is dropped and rebuilt in the preparation step, so a pass does not inherit a
        // half-built channel from the one before. Names and configurations are also made here,
        // which keeps their allocations out of the run being measured.
        f.reset();
        channels.clear();
        f = std::make_unique<tFixture>(true);
        for (const char16_t* name : {u"ai3", u"ai5"}) {
          channels.emplace_back(nQVSTL100::tWString(name), nQVTEST000::makeConfiguration({name}));
        }
      },
      [&] {
        tStatus2 status;
        // A creation that fails puts a null in this list, so the loops below test each pointer.
        // The position still tells which channel it was.
        std::vector<tAIChannelExpert*> made;
        for (const auto& [name, configuration] : channels) {
          made.push_back(f->task->digitizer->createChannelExpert(name, configuration, &retriever, nullptr, status));
        }
        f->task->compile(status);
        f->task->digitizer->computeBytesPerScan(&f->task->timing, status);
        // One offset is passed through the channels in turn, and its final value becomes part of
        // the result that is compared with the clean run.
        uint32_t offset = 0;
        const uint32_t raw = 1;
        for (tAIChannelExpert* channel : made) {
          if (channel != nullptr) channel->commitScaling(&raw, &offset, status);
        }
        // Planned failures end here, before the results are read. Otherwise an allocation made
        // while collecting them could fail and distort the comparison.
        nQVTEST000::endPlannedFailure();
        tResult result = positiveInputs(*f->task->digitizer);
        result.push_back(static_cast<int32_t>(offset));
        for (tAIChannelExpert* channel : made) {
          const nQVQUIB200::iInputExpression* chain = nullptr;
          uint32_t changed = 0;
          tStatus2 read;
          if (channel != nullptr) channel->getInputExpression(chain, changed, read);
          // The scaled value is multiplied by a million and cut to an integer so that it fits the
          // list of integers compared between runs. A channel without a chain is entered as -1.
          result.push_back(chain != nullptr ? static_cast<int32_t>(chain->evaluate(1000.0, read) * 1e6) : -1);
        }
        result.push_back(static_cast<int32_t>(f->task->digitizer->getChannelCount()));
        result.push_back(static_cast<int32_t>(f->task->facade.callsOf(tOp::add).size()));
        return nQVTEST000::tSweepOutcome<tResult>{status.getCode(), result};
      });
  EXPECT_EQ(summary.cleanCode, 0);
  // Without at least one reported failure the sweep would have exercised nothing, and the clean
  // code alone would not show that.
  EXPECT_GT(summary.reported, 0u);
}

}  // namespace

namespace {

// Auto-zero mode 10164 on a front end that converts auto-zero: the first
// channel creates the device's zero channel, the next joins it, and a
// channel's chain subtracts the zero channel's reading; leaving the mode
// withdraws the channel as a user.
TEST(AIDigitizer, AutoZeroOnceSubtractsTheSharedZeroChannel) {
  tFixture f(true);
  f.product->frontEnd.autoZeroConversion = 1;
  tDigitizerTask& task = *f.task;
  nQVTARNX100::tDummyAICalibrationDataRetriever retriever;
  task.retriever = &retriever;
  tStatus2 status;
  tAIChannelExpert* ai0 = task.add(u"ai0", status);
  tAIChannelExpert* ai1 = task.add(u"ai1", status);
  ASSERT_THAT(status, IsClean());
  // As the framework writes an application's value (the rows' own ranges
  // leave 10164 out) and then tells the observer.
  const auto selectMode = [](tAIChannelExpert& channel, int32_t mode, tStatus2& result) {
    auto& attribute = channel.autoZero().mode();
    attribute._requestedCopy() = mode;
    attribute._effectiveCopy() = mode;
    attribute.setValueState(nQVQATA200::kValueStateApplication);
    // The attribute is passed as both previous and new state, because its value was changed in
    // place and no separate old object exists.
    channel.autoZero().notify(attribute, attribute, result);
  };
  // Told of anything but an observable auto-zero mode, the channel refuses:
  // another attribute whatever its kind, then a previous or new state that
  // is not observable.
  nQVQATA200::tAttribute<int32_t> notObservable(0x1760);
  // It has the same ID as the attribute above and differs in its type alone, which lets the table
  // test the type check apart from the ID check.
  nQVQATA200::tAttributeObservable<int32_t> observable(0x1760);
  nQVQATA200::tAttributeObservable<int32_t> otherAttribute(0x1761);
  nQVQATA200::tAttribute<int32_t> otherNotObservable(0x1761);
  struct tRefusal {
    nQVQATA200::tAttributeBase* previous;
    nQVQATA200::tAttributeBase* attribute;
    int32_t code;
  };
  // The last row has both the wrong ID and the wrong kind and still gets -50256, so the ID is
  // judged before the kind.
  for (const tRefusal& row :
       {tRefusal{&notObservable, &notObservable, -89000}, tRefusal{&notObservable, &observable, -89000},
        tRefusal{&observable, &notObservable, -89000}, tRefusal{&otherAttribute, &otherAttribute, -50256},
        tRefusal{&otherNotObservable, &otherNotObservable, -50256}}) {
    tStatus2 refused;
    ai0->autoZero().notify(*row.previous, *row.attribute, refused);
    EXPECT_THAT(refused, AllOf(HasCode(row.code), nQVTEST000::At("source/qvmfxx/ai/tAIAutoZeroSubExpert", 233)))
        << std::hex << row.attribute->id();
  }
  // None of the five refused notifications may have created a zero channel, or the single creation
  // expected below would prove nothing.
  EXPECT_EQ(task.facade.created, std::vector<std::u16string>{});
  const std::u16string zero = u"_Dev1/_aignd_vs_aignd";
  selectMode(*ai0, 10164, status);
  selectMode(*ai1, 10164, status);
  ASSERT_THAT(status, IsClean());
  // Two channels selected the mode but one creation is recorded: the second found the zero channel
  // by name and was added to its users.
  EXPECT_EQ(task.facade.created, (std::vector<std::u16string>{zero}));
  EXPECT_EQ(task.facade.users[zero], (std::vector<std::u16string>{u"ai0", u"ai1"}));
  EXPECT_TRUE(ai0->autoZero().zeroChannelName().getEffectiveValue() == zero.c_str());
  // The zero channel takes a place in the digitizer's list, so the count is 3 with ai0 and ai1.
  ASSERT_EQ(task.digitizer->getChannelCount(), 3u);
  EXPECT_EQ(ai0->autoZero().internalChannel(), task.facade.channels[zero]);

  // An offset of 100 codes on ai0 alone: its chain less the zero channel's
  // reading is those 100 codes, whatever the raw code.
  auto* offset = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<double>>(ai0->getAttribute(0x191E, status));
  ASSERT_NE(offset, nullptr);
  offset->setValue(nQVQATA200::kValueStateApplication, 100.0, status);
  task.compile(status);
  ASSERT_THAT(status, IsClean());
  // This gives the channels their raw sample size, so it comes before their scaling is committed.
  task.digitizer->computeBytesPerScan(&task.timing, status);
  uint32_t byteOffset = 0;
  const uint32_t raw = 1;
  // The walk covers the zero channel as well as ai0, because the chain read afterwards subtracts
  // the zero channel's reading. The list ends at end(), not at a null pointer.
  for (auto* node = task.digitizer->getScanList().first(); node != task.digitizer->getScanList().end();
       node = node->next) {
    node->channel->commitScaling(&raw, &byteOffset, status);
  }
  ASSERT_THAT(status, IsClean());
  const nQVQUIB200::iInputExpression* chain = nullptr;
  uint32_t changed = 0;
  ai0->getInputExpression(chain, changed, status);
  ASSERT_NE(chain, nullptr);
  const double width = 20.0 / 65536.0;
  // The raw code cancels out in the subtraction, and what remains is 100 codes of 20 / 65536 each,
  // about 0.0305. The three codes, one of them negative, must all give that value.
  for (double code : {0.0, 1234.0, -20000.0}) EXPECT_DOUBLE_EQ(chain->evaluate(code, status), 100.0 * width);

  selectMode(*ai0, 10230, status);
  EXPECT_THAT(status, IsClean());
  // ai0 leaves but the zero channel keeps ai1 as a user. On ai0 itself both the stored name and
  // the pointer are cleared, so its next chain cannot refer to the shared channel.
  EXPECT_EQ(task.facade.users[zero], (std::vector<std::u16string>{u"ai1"}));
  EXPECT_TRUE(ai0->autoZero().zeroChannelName().getEffectiveValue().empty());
  EXPECT_EQ(ai0->autoZero().internalChannel(), nullptr);

  // A facade that cannot make channels refuses the mode.
  tFixture g(true);
  g.product->frontEnd.autoZeroConversion = 1;
  // With the creator removed there is no way to obtain a zero channel, and selecting the mode has
  // to report this instead of leaving ai0 with a mode it cannot carry out.
  g.task->facade.creator = nullptr;
  tStatus2 refused;
  tAIChannelExpert* lone = g.task->add(u"ai0", refused);
  selectMode(*lone, 10164, refused);
  EXPECT_THAT(refused, HasCode(-50256));

  // On a front end that does not convert auto-zero the mode is not observed: no zero channel,
  // and the channel's chain is built without one.
  tFixture h(true);
  tStatus2 plain;
  tAIChannelExpert* own = h.task->add(u"ai0", plain);
  ASSERT_NE(own, nullptr);
  auto& mode = own->autoZero().mode();
  mode._requestedCopy() = 10164;
  mode._effectiveCopy() = 10164;
  mode.setValueState(nQVQATA200::kValueStateApplication);
  // The mode was stored without a notification. The compilation and the scaling must still succeed
  // with the value 10164 in place.
  h.task->compile(plain);
  h.task->digitizer->computeBytesPerScan(&h.task->timing, plain);
  uint32_t plainOffset = 0;
  own->commitScaling(&raw, &plainOffset, plain);
  const nQVQUIB200::iInputExpression* ownChain = nullptr;
  own->getInputExpression(ownChain, changed, plain);
  ASSERT_THAT(plain, IsClean());
  ASSERT_NE(ownChain, nullptr);
  EXPECT_EQ(h.task->facade.created, std::vector<std::u16string>{});
}

}  // namespace

namespace {

// Signal-conditioning accessories chained behind one another scan in chain
// order on a multiplexed board; their periods and hold figures decide the
// synchronization the timing expert gets.
TEST(AIDigitizer, SynchronousScanningFollowsTheAccessoryChain) {
  tFixture f(true);
  tDigitizerTask& task = *f.task;
  tStatus2 status;
  struct tLink {
    const char16_t* physical;
    const char16_t* own;
    const char16_t* predecessor;
  };
  // B follows C, C follows A, D names an accessory that is not there.
  const tLink links[] = {{u"ai0", u"A", u""}, {u"ai1", u"B", u"C"}, {u"ai2", u"D", u"X"}, {u"ai3", u"C", u"A"}};
  for (const tLink& link : links) {
    tAIChannelExpert* channel = task.add(link.physical, status);
    ASSERT_NE(channel, nullptr);
    // The query is what gives the channel its protocol object, so it precedes the call that sets
    // the names on it. The channel added without a query has none.
    channel->querySynchronousScanningProtocol(status);
    channel->synchronousScanningProtocol()->setNames(link.own, link.predecessor);
  }
  task.add(u"ai4", status);  // no accessory
  task.digitizer->configureSynchronousScanning(status);
  ASSERT_THAT(status, IsClean());
  std::vector<std::u16string> order;
  for (auto* n = task.digitizer->getScanList().first(); n != task.digitizer->getScanList().end(); n = n->next) {
    order.emplace_back(n->channel->getName().data(), n->channel->getName().size());
  }
  // A on ai0 comes first. B waits for C and D for the absent X. C on ai3 goes behind A and pulls B
  // on ai1 behind itself. ai4 has no accessory and is not held back, and D on ai2, whose
  // predecessor does not turn up, goes last.
  EXPECT_EQ(order, (std::vector<std::u16string>{u"ai0", u"ai3", u"ai1", u"ai4", u"ai2"}));
  const auto& handed = task.digitizer->getScanningMaster()->getScanningProtocolPtrVtr();
  ASSERT_EQ(handed.size(), 5u);
  // Position 3 is ai4. A channel without an accessory keeps its place as a null entry, so index
  // and scan position stay in step.
  EXPECT_EQ(handed[3], nullptr);

  // A follows B, whose predecessor came later in the list: the deferred B is pulled behind A and
  // then C, deferred after it, behind B.
  tFixture chained(true);
  tStatus2 chainStatus;
  const tLink later[] = {{u"ai0", u"B", u"A"}, {u"ai1", u"A", u""}, {u"ai2", u"C", u"B"}};
  for (const tLink& link : later) {
    tAIChannelExpert* channel = chained.task->add(link.physical, chainStatus);
    ASSERT_NE(channel, nullptr);
    channel->querySynchronousScanningProtocol(chainStatus);
    channel->synchronousScanningProtocol()->setNames(link.own, link.predecessor);
  }
  chained.task->add(u"ai3", chainStatus);  // no accessory
  chained.task->digitizer->configureSynchronousScanning(chainStatus);
  ASSERT_THAT(chainStatus, IsClean());
  std::vector<std::u16string> chainOrder;
  const auto& chainList = chained.task->digitizer->getScanList();
  for (auto* n = chainList.first(); n != chainList.end(); n = n->next) {
    chainOrder.emplace_back(n->channel->getName().data(), n->channel->getName().size());
  }
  // B on ai0 waits until A on ai1 is placed and then follows it, C on ai2 follows B, and the
  // channel without an accessory ends the list.
  EXPECT_EQ(chainOrder, (std::vector<std::u16string>{u"ai1", u"ai0", u"ai2", u"ai3"}));

  // The longest period any accessory needs; every accessory runs at it.
  for (auto* n = task.digitizer->getScanList().first(); n != task.digitizer->getScanList().end(); n = n->next) {
    // ai4 has no protocol, so the pointer is tested before the common period is written.
    if (auto* protocol = n->channel->synchronousScanningProtocol()) protocol->scanPeriod = 1e-3;
  }
  // A single accessory, the one on ai0, gets 2e-3 while the others stay at 1e-3. The compilation
  // below must hand the timing expert 2e-3.
  task.digitizer->getScanList().first()->channel->synchronousScanningProtocol()->scanPeriod = 2e-3;
  // The hold figures are put on the second channel of the reordered list, ai3, so they have to be
  // collected from beyond the first entry.
  tAIChannelExpert* held = task.digitizer->getScanList().first()->next->channel;
  held->queryTrackHoldProtocol(status);
  held->trackHoldProtocol()->holdValueA = 5e-6;
  held->trackHoldProtocol()->holdValueB = 7e-6;
  task.compile(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_DOUBLE_EQ(task.syncPeriod, 2e-3);
  EXPECT_EQ(task.syncMode, 3u);
  EXPECT_DOUBLE_EQ(task.holdA, 5e-6);
  EXPECT_DOUBLE_EQ(task.holdB, 7e-6);

  // A simultaneous board hands one entry per channel, in scan order.
  tFixture g(false);
  tStatus2 simultaneous;
  g.task->add(u"ai0", simultaneous)->querySynchronousScanningProtocol(simultaneous);
  g.task->add(u"ai1", simultaneous);
  // Only the first channel was queried for a protocol. The second must still get an entry, a null
  // one, so that two channels give two entries.
  g.task->digitizer->configureSynchronousScanning(simultaneous);
  EXPECT_THAT(simultaneous, IsClean());
  const auto& vector = g.task->digitizer->getScanningMaster()->getScanningProtocolPtrVtr();
  ASSERT_EQ(vector.size(), 2u);
  EXPECT_NE(vector[0], nullptr);
  EXPECT_EQ(vector[1], nullptr);
}

}  // namespace

namespace {

// Finds the row by its short device name. Rows without a channel descriptor or without a given
// name are passed over before the string comparison, which would otherwise read a missing name.
// Null means the table has no such row.
const nQVTARNRLP100::tProductDescriptorRecord* studentDevice() {
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    const auto* channels = row->physicalChannelDescriptor;
    if (channels != nullptr && channels->shortDeviceName.isGiven() &&
        std::strcmp(channels->shortDeviceName.value, "lumo") == 0) {
      return row;
    }
  }
  return nullptr;
}

TEST(AIDigitizer, TheStudentDeviceKeepsAudioAndAnalogInputsApart) {
  const auto* lumo = studentDevice();
  ASSERT_NE(lumo, nullptr);
  struct tCase {
    std::vector<const char16_t*> channels;
    int32_t code;
  };
  for (const tCase& c : {tCase{{u"ai0", u"audioInputLeft"}, -200713}, tCase{{u"audioInputLeft", u"audioInputRight"}, 0},
                         tCase{{u"ai0", u"ai1"}, 0}}) {
    // A new task for each combination keeps the channels of the previous case out of the scan. It
    // is built on the table row itself, which this test does not change.
    tDigitizerTask task(*lumo);
    tStatus2 status;
    for (const char16_t* name : c.channels) task.add(name, status);
    task.compile(status);
    EXPECT_THAT(status, HasCode(c.code));
    if (c.code != 0) {
      EXPECT_THAT(status, nQVTEST000::At(kDigitizerPath, 718));
    }
  }
}

// The three kinds of source are treated differently. With two channels in the scan, a start source
// on the first channel is accepted, while a pause source on that same channel is refused.
TEST(AIDigitizer, TriggerSourcesOutsideTheScanListOrBesideOtherChannels) {
  static constexpr const char* kTerminals[] = {"APFI0", nullptr};
  static constexpr nQVTARNRLP100::tAnalogTriggerCaps kTrigger{16, 10.0, -10.0, kTerminals, 0, nullptr, 0, {1, 1, 1}};
  tFixture f(true);
  f.product->ai.analogTrigger = nQVTARNRLP100::known(&kTrigger);
  tStatus2 status;
  f.task->add(u"ai0", status);
  f.task->add(u"ai1", status);
  nQVTARNX100::tChannelNameAttribute missing(0x1002);
  missing._effectiveCopy() = nQVVTXS100::tCaseInsensitiveBasicString(u"ai7");
  nQVTARNX100::tChannelNameAttribute first(0x1003);
  first._effectiveCopy() = nQVVTXS100::tCaseInsensitiveBasicString(u"ai0");
  struct tCase {
    nQVTARNX100::tChannelNameAttribute* start;
    nQVTARNX100::tChannelNameAttribute* reference;
    nQVTARNX100::tChannelNameAttribute* pause;
    int32_t code;
    std::vector<tItem> items;
  };
  const std::vector<tItem> missingItems{
      {43, nQVTEST000::Id(0x1002)}, {83, nQVTEST000::WStr({u"ai7"})}, {42, nQVTEST000::WStr({u"ai0", u"APFI0"})}};
  // The last case pairs a valid start source with a missing reference source. The valid one must
  // not hide the other, so it expects the same code and items as the first case.
  const tCase cases[] = {
      {nullptr, &missing, nullptr, -200265, missingItems},
      {&first, nullptr, nullptr, 0, {}},
      {nullptr,
       nullptr,
       &first,
       -200263,
       {{43, nQVTEST000::Id(0x1003)}, {83, nQVTEST000::WStr({u"ai0"})}, {51, nQVTEST000::U32({2})}}},
      {&first, &missing, nullptr, -200265, missingItems},
  };
  for (const tCase& c : cases) {
    // All three sources are assigned in each pass, nulls included, so a source from the previous
    // case cannot remain on the shared task.
    f.task->timing.startSource = c.start;
    f.task->timing.referenceSource = c.reference;
    f.task->timing.pauseSource = c.pause;
    tStatus2 checked;
    f.task->compile(checked);
    EXPECT_THAT(checked, HasCode(c.code));
    if (c.code == 0) continue;
    EXPECT_THAT(checked, nQVTEST000::At(kDigitizerPath, 633));
    EXPECT_EQ(describeItems(*checked.getDescription()), c.items) << c.code;
  }

  // A compilation without a timing expert, and a run-time change naming a
  // channel the task does not have.
  nQVTARNX100::tAIAnalogTriggerRecord* record = nullptr;
  tStatus2 noTiming;
  f.task->digitizer->compileScanList(f.task->channelCount, f.task->syncMode, f.task->syncPeriod, f.task->holdA,
                                     f.task->holdB, f.task->taskWide, nullptr, nullptr, nullptr, nullptr, &record,
                                     f.task->repeatCount, f.task->filterSwitch, noTiming);
  EXPECT_THAT(noTiming, AllOf(HasCode(-50004), nQVTEST000::At(kDigitizerPath, 760)));
  tStatus2 unknown;
  // The refusal comes from the same place as that of indexOfChannel for an unknown name, and its
  // description quotes the name as it was asked for.
  f.task->digitizer->changeChannelTerminals(nQVSTL100::tWString(u"ai9"), 5, 257, unknown);
  EXPECT_THAT(unknown, AllOf(HasCode(-200486), nQVTEST000::At(kDigitizerPath, 1307)));
  EXPECT_EQ(describeItems(*unknown.getDescription()), (std::vector<tItem>{{0, nQVTEST000::WStr({u"ai9"})}}));
}

// Building the digitizer: each failed allocation is reported, and nothing
// a failed build reserved or made is left behind.
TEST(AIDigitizer, ConstructionSurvivesEveryAllocationFailure) {
  const auto* row = nQVTEST000::findBoardRow(true);
  std::optional<nQVTEST000::tFakeTaskFacade> facade;
  // Declared after the facade so that it is destroyed before it, since the digitizer is given the
  // facade's address. The preparation step below resets the two in the same order.
  std::optional<tAIDigitizerSubExpert> digitizer;
  const nQVSTL100::tWString device(u"Dev1");
  nQVVTS000::IvtsObjectEZPtr object = nQVTEST000::digitizerDevice();
  const auto summary = nQVTEST000::sweepAllocationFailures(
      [&] {
        digitizer.reset();
        facade.reset();
        facade.emplace();
      },
      [&] {
        tStatus2 status;
        // The constructor reports through the status, so an object exists even after a failed
        // allocation. That is why its settings can be read afterwards without looking at the
        // status.
        digitizer.emplace(&*facade, object, row, &device, status);
        nQVTEST000::endPlannedFailure();
        const auto& settings = digitizer->getFrontEndSettings();
        std::string name(settings.resourceID.getName().data(), settings.resourceID.getName().size());
        // The resource name and the supervisor class name are joined into one string, so a single
        // comparison with the clean run detects a loss in either.
        name += "/" + std::string(digitizer->getFrontEndSettingsManager().getSupervisorClassName().data(),
                                  digitizer->getFrontEndSettingsManager().getSupervisorClassName().size());
        return nQVTEST000::tSweepOutcome<std::string>{status.getCode(), name};
      });
  EXPECT_EQ(summary.cleanCode, 0);
  EXPECT_GT(summary.reported, 0u);
  // The digitizer was given the address of the device name, which is declared after it and would
  // be destroyed first at the end of the scope. Resetting it here ends its life while the name,
  // the device object and the facade still exist.
  digitizer.reset();
}

}  // namespace

namespace {

TEST(AIDigitizer, TransferFiguresAndTimingValuesReachEveryChannel) {
  tFixture f(true);
  f.product->ai.transfer.words[4] = nQVTARNRLP100::known<uint32_t>(16);
  tDigitizerTask& task = *f.task;
  tStatus2 status;
  tAIChannelExpert* ai0 = task.add(u"ai0", status);
  tAIChannelExpert* ai1 = task.add(u"ai1", status);
  task.add(u"_ghost", status);
  task.compile(status);
  ASSERT_THAT(status, IsClean());
  const uint32_t sample = f.product->ai.fifo.bytesPerSample;
  // Interrupt transfers move a transfer word per resolved channel; the
  // placeholder moves nothing.  Only the scan's own figure sets the
  // channels' raw sample size.
  EXPECT_EQ(task.digitizer->computeTransferBytesPerScan(0, 10054, &task.timing, status), 32u);
  // A transfer figure asked for on its own must not alter the channels, so the raw sample size is
  // still 0 here. It takes its value from computeBytesPerScan further down.
  EXPECT_EQ(ai0->getRawSampleSize(), 0u);
  EXPECT_EQ(task.digitizer->computeTransferBytesPerScan(1, 10054, &task.timing, status), 2 * sample);
  EXPECT_EQ(task.digitizer->computeBytesPerScan(&task.timing, status), 2 * sample);
  EXPECT_EQ(ai1->getRawSampleSize(), sample);

  task.digitizer->setTransferAttributes(10264, 7, 10241, 0, 4, 256, status);
  for (tAIChannelExpert* channel : {ai0, ai1}) {
    auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(channel->getAttribute(0x188C, status));
    ASSERT_NE(attribute, nullptr);
    // The 7 passed once to the digitizer must arrive in this attribute on both channels.
    EXPECT_EQ(attribute->getEffectiveValue(), 7u);
  }

  // Reads the values back in scan order and covers the placeholder too, so three entries are
  // expected. A channel without the attribute would show as -1, which no valid case produces.
  const auto timingValues = [&] {
    std::vector<double> values;
    for (auto* n = task.digitizer->getScanList().first(); n != task.digitizer->getScanList().end(); n = n->next) {
      auto* attribute =
          nQVTARNR100::tokenCast<nQVQATA200::tAttribute<double>>(n->channel->getAttribute(0x2168, status));
      values.push_back(attribute != nullptr ? attribute->getEffectiveValue() : -1.0);
    }
    return values;
  };
  task.digitizer->assignChannelTimingValues(nQVTARNX100::f64k::of(1e-6), nQVTARNX100::f64k::of(2e-6), status);
  // The first channel gets the start value and each later one a further period: 1e-6, then 1e-6 +
  // 2e-6 = 3e-6, then 5e-6.
  EXPECT_THAT(timingValues(),
              ElementsAre(::testing::DoubleEq(1e-6), ::testing::DoubleEq(3e-6), ::testing::DoubleEq(5e-6)));
  task.digitizer->assignChannelTimingValues(nQVTARNX100::f64k::of(1e-6), nQVTARNX100::f64k{}, status);
  // The earlier 3e-6 and 5e-6 must be gone. An unknown period resets the later channels to 0
  // instead of leaving old values behind.
  EXPECT_EQ(timingValues(), (std::vector<double>{1e-6, 0.0, 0.0})) << "an unknown period leaves the rest unset";
  EXPECT_THAT(status, IsClean());
}

}  // namespace

namespace {

TEST(AIDigitizer, AFrontEndThatSortsItsScanListOrdersByPhysicalChannel) {
  tFixture f(false);
  f.product->frontEnd.scanListSort = 1;
  tStatus2 status;
  f.task->add(u"third", u"AI3", status);
  f.task->add(u"first", u"ai1", status);
  f.task->add(u"second", u"ai2", status);
  f.task->add(u"again", u"ai10", status);
  // The list is put in order before the compilation builds its records, so the inputs read below
  // follow the sorted list.
  f.task->digitizer->configureSynchronousScanning(status);
  f.task->compile(status);
  ASSERT_THAT(status, IsClean());
  // Names are ordered as text, not by number, so ai10 comes between ai1 and ai2. AI3 ends up last,
  // although a capital letter would sort first if case counted.
  EXPECT_EQ(positiveInputs(*f.task->digitizer), (std::vector<int32_t>{1, 10, 2, 3}));

  // The sort is stable: channels of one physical channel (a multiplexed
  // front end allows them) keep their order.
  tFixture multiplexed(true);
  multiplexed.product->frontEnd.scanListSort = 1;
  multiplexed.task->add(u"third", u"ai3", status);
  multiplexed.task->add(u"first", u"ai1", status);
  multiplexed.task->add(u"repeat", u"AI1", status);
  multiplexed.task->add(u"second", u"ai2", status);
  multiplexed.task->add(u"again", u"ai1", status);
  // No compilation follows here, so the order read below is that of the scan list itself.
  multiplexed.task->digitizer->configureSynchronousScanning(status);
  ASSERT_THAT(status, IsClean());
  std::vector<std::u16string> order;
  const auto& list = multiplexed.task->digitizer->getScanList();
  for (auto* n = list.first(); n != list.end(); n = n->next) {
    order.emplace_back(n->channel->getName().data(), n->channel->getName().size());
  }
  // Three channels share one input, spelled ai1, AI1 and ai1, and stay in the order they were
  // added: first, repeat, again. The one added before them, on ai3, moves to the end.
  EXPECT_EQ(order, (std::vector<std::u16string>{u"first", u"repeat", u"again", u"second", u"third"}));
}

}  // namespace
