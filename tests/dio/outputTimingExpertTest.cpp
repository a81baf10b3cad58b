/*
 * Drives the digital output timing expert through a fake task and compares what it hands on with
 * expected values. A test builds the fixture for a board or USB product, initializes the expert,
 * sets attributes by number or changes device node values, then verifies with a buffer size.
 * Results are read from the status, the expert's settings record, the settings deployed in the
 * fake task, the device node and the control operation lists. Initialize must come before the
 * attributes, and the attributes before the verification that turns them into record words.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "generated/hashes/cdioTimingAttributeIDs.h"
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "platform/vts/vtsStore.h"
#include "tests/dio/cdioTimingReuse.h"
#include "testsupport/cdioTimingExperts.h"
#include "testsupport/committedSettings.h"
#include "testsupport/committedWords.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVTARNX100::tKORACDIOOutputTimingExpert;
using nQVTARNX100::tSampleCountSplit;
using nQVTEST000::At;
using nQVTEST000::HasCode;
using nQVTEST000::IsClean;
using nQVTEST000::tItem;
using tFacade = nQVTEST000::tFakeTaskFacade;

// A status is expected to name its source by this path, so the At checks below pair it with a line
// number. Moving the reporting statement in the expert's source means updating the number in the
// test.
constexpr char kPath[] = "source\\qvmfxx\\kora\\cdio\\tKORACDIOOutputTimingExpert";
constexpr char kClassName[] = "nQVTARNX100::tKORACDIOOutputTimingExpert";

// Adds shorthand to the shared fixture. The expert, its status and the fake parts come from the
// base and live as long as one fixture, so a second verify on the same object sees what the first
// one left behind.
struct tOutput : nQVTEST000::tCDIOTimingExpertUnderTest<tKORACDIOOutputTimingExpert> {
  explicit tOutput(const nQVTARNRLP100::tProductDescriptorRecord& product)
      : tCDIOTimingExpertUnderTest(product, kClassName) {}
  // The baseline that tests start from: sample-clocked (10388), finite (10178), the given count,
  // at 1000 Hz. Tests then overwrite single attributes, for example 0x1300 with 10123 for
  // continuous or 12522 for single point, so those overrides have to follow this call.
  void clockedFinite(uint64_t samples) {
    set<int32_t>(0x1347, 10388);
    set<int32_t>(0x1300, 10178);
    set<uint64_t>(0x1310, samples);
    set<double>(0x1344, 1000.0);
  }
  // A buffer size of 0 stands for an unbuffered task. The default of 1000 makes a test buffered
  // unless it says otherwise, which matters for the start and stop rules and for the FIFO words.
  // Errors land in the fixture's status instead of being returned.
  void verify(uint64_t bufferSize = 1000) { expert->verifyAndCommit(bufferSize, status); }
  nQVTARNR100::tOutputTimingRecord& record() { return expert->settings().record; }
  // The order is last block, block size, block count, as in the expected splits of the tests. The
  // three are plain numbers, so a swapped pair would still compile.
  tSampleCountSplit split() { return {record().lastBlockSamples, record().blockSize, record().blockCount}; }
};

// The board and the USB device shared by the tests. They are const; a test that needs other limits
// builds its own product, as the single-point test does.
const nQVTEST000::tClockedDigitalProduct kPCIe(7, 1e7);
const nQVTEST000::tClockedDigitalProduct kUSB(4, 1e6);

TEST(CDIOOutputTimingExpert, InitializesOnTheProductsInitializerWithEveryAttributeOfItsHash) {
  for (const nQVTEST000::tClockedDigitalProduct* product : {&kPCIe, &kUSB}) {
    tOutput t(product->record);
    ASSERT_TRUE(t.expert);
    t.initialize();
    ASSERT_THAT(t.status, IsClean()) << product->record.productID;
    for (uint32_t id : nQVTARNX100::nAttributeIDs::kCDIOOutputTimingExpert) {
      EXPECT_NE(t.find(id), nullptr) << product->record.productID << " " << id;
    }
    EXPECT_EQ(t.find(0x1419), nullptr);  // no reference trigger
    // The primitive ID already differs from 0xFFFFFFFF after initialize, although nothing has been
    // deployed yet. Later tests use this ID as the key into the deployed settings.
    EXPECT_NE(t.expert->getTimingPrimitiveID(), 0xFFFFFFFFu);
    EXPECT_TRUE(t.parts.task.deployed().empty());
  }
}

// 0x2552 and 0x2553 only on a board whose device property flag is clear;
// 0x22ED to 0x22EF only where the product offers the single-point
// attributes (both rows of the table do; a copy of the board row does not).
TEST(CDIOOutputTimingExpert, HidesTheSinglePointAndBusAttributesTheProductDoesNotOffer) {
  struct tRow {
    const nQVTEST000::tClockedDigitalProduct* product;
    uint32_t propertyFlag;
    bool bus;
  };
  nQVTEST000::tClockedDigitalProduct withoutSinglePoint(7, 1e7);
  withoutSinglePoint.limits.offersSinglePointAttributes = 0;
  for (const tRow& row :
       {tRow{&kPCIe, 0, true}, tRow{&kPCIe, 1, false}, tRow{&kUSB, 0, false}, tRow{&withoutSinglePoint, 0, true}}) {
    tOutput t(*row.product);
    t.initialize();
    ASSERT_THAT(t.status, IsClean());
    // The flag is changed after initialize, so the result depends on the device node's state at
    // the time of getAttribute and not on what initialize saw.
    t.parts.deviceNode().propertyFlag = row.propertyFlag;
    nQVTRAX100::tStatus2 s;
    const uint32_t product = row.product->record.productID;
    for (uint32_t id : {0x2552u, 0x2553u}) {
      EXPECT_EQ(t.expert->getAttribute(id, s) != nullptr, row.bus) << product << " " << id;
    }
    // The expectation is read from the product's own limits block, so the same loop covers the
    // rows that offer the attributes and the one whose offer was cleared.
    const bool singlePoint = row.product->record.limitsBlock->offersSinglePointAttributes != 0;
    for (uint32_t id : {0x22EDu, 0x22EEu, 0x22EFu}) {
      EXPECT_EQ(t.expert->getAttribute(id, s) != nullptr, singlePoint) << product << " " << id;
    }
    // Asking for a hidden attribute yields null without raising an error: the same status has gone
    // through the lookups above and must still be clean here.
    EXPECT_NE(t.expert->getAttribute(0x1310, s), nullptr);
    EXPECT_THAT(s, IsClean());
  }
}

TEST(CDIOOutputTimingExpert, SplitsTheSampleCountIntoThreeCounts) {
  struct tCase {
    uint64_t samples;
    tSampleCountSplit split;
  };
  // The total is lastBlockSamples + (blockCount - 1) * blockSize. For 10000000000, two full blocks
  // of 4294967295 make 8589934590 and leave 1410065410 for the last, hence a count of 3. An exact
  // multiple keeps a full last block instead of an empty one, so 8589934590 gives a count of 2.
  // With a single block the size is 0. The final case is the largest count the expert accepts, and
  // its block count just fits in 32 bits.
  const tCase cases[] = {{10000000000u, {1410065410, 4294967295u, 3}},
                         {8589934590u, {4294967295u, 4294967295u, 2}},
                         {1000, {1000, 0, 1}},
                         {4294967295u, {4294967295u, 0, 1}},
                         {18446744065119617024u, {4294967294u, 4294967295u, 4294967295u}}};
  for (const tCase& c : cases) {
    EXPECT_EQ(nQVTARNX100::splitSampleCount(c.samples), c.split) << c.samples;
  }
  // Through the expert, and continuous tasks whatever the count.
  for (const tCase& c : {cases[0], cases[2]}) {
    tOutput t(kPCIe);
    t.initialize();
    t.clockedFinite(c.samples);
    t.verify();
    ASSERT_THAT(t.status, IsClean()) << c.samples;
    EXPECT_EQ(t.split(), c.split) << c.samples;
    EXPECT_EQ(t.parts.task.deployed().size(), 1u);
  }
  tOutput t(kPCIe);
  t.initialize();
  t.clockedFinite(1000);
  t.set<int32_t>(0x1300, 10123);
  t.verify();
  ASSERT_THAT(t.status, IsClean());
  // A continuous task ignores the 1000 samples set above and carries 0xFFFFFFFE in each of the
  // three counts.
  EXPECT_EQ(t.split(), (tSampleCountSplit{0xFFFFFFFE, 0xFFFFFFFE, 0xFFFFFFFE}));
}

TEST(CDIOOutputTimingExpert, AFiniteBufferedTaskNeedsTwoSamples) {
  tOutput t(kPCIe);
  t.initialize();
  t.clockedFinite(1);
  t.verify(1000);
  EXPECT_THAT(t.status, HasCode(-200077));
  EXPECT_THAT(t.status, At(kPath, 904));
  const auto items = nQVTEST000::describeItems(*t.status.getDescription());
  // The error description carries the accepted range: item 116 is the minimum of 2, and item 115
  // the maximum, the same 18446744065119617024 that the split test uses as its largest case.
  EXPECT_THAT(items, ::testing::Contains(tItem{116, nQVTEST000::U64({2})}));
  EXPECT_THAT(items, ::testing::Contains(tItem{115, nQVTEST000::U64({18446744065119617024u})}));
  EXPECT_TRUE(t.parts.task.deployed().empty());
}

TEST(CDIOOutputTimingExpert, UnderflowAndOverflowBehaviourMustPairUp) {
  // 0 leaves the attribute as initialized: the pair is checked only when
  // the application set both halves, and one half alone moves no other.
  struct tCase {
    int32_t underflow;
    int32_t overflow;
    int32_t code;
    uint32_t underflowNotPause;
  };
  // 14615 (do not pause) with 15863 is the one refused pair. In the fourth case 15863 stands
  // alone: the underflow attribute keeps its initial value, which commits the same 1 as 14615
  // does, yet there is no error because the application set just one half. In the last case 14616
  // alone commits 0.
  for (const tCase& c : {tCase{14615, 15863, -201292, 0}, tCase{14616, 15863, 0, 0}, tCase{14615, 15862, 0, 1},
                         tCase{0, 15863, 0, 1}, tCase{14616, 0, 0, 0}}) {
    tOutput t(kPCIe);
    t.initialize();
    t.clockedFinite(1000);
    if (c.underflow != 0) t.set<int32_t>(0x2961, c.underflow);
    if (c.overflow != 0) t.set<int32_t>(0x2EFC, c.overflow);
    t.verify();
    EXPECT_THAT(t.status, HasCode(c.code)) << c.underflow << " " << c.overflow;
    if (c.code == 0) {
      EXPECT_EQ(t.record().underflowNotPause, c.underflowNotPause) << c.underflow << " " << c.overflow;
    }
  }
}

TEST(CDIOOutputTimingExpert, RecordFieldsAndStartStopSuppression) {
  tOutput t(kPCIe);
  t.initialize();
  t.clockedFinite(1000);
  t.verify(1000);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.record().notFinite, 0);          // finite
  EXPECT_EQ(t.record().noStartCount, 1);       // no start count
  EXPECT_EQ(t.record().bufferedTransfer, 1u);  // buffered
  EXPECT_EQ(t.record().fifoSource, 0u);
  EXPECT_EQ(t.expert->isStartStopSuppressed(), 1u);
  // An unbuffered sample-clocked task on USB.
  tOutput u(kUSB);
  u.initialize();
  u.clockedFinite(1000);
  // Changing the kind to continuous and verifying with buffer size 0 turns three results round
  // compared with the board task above: samples come from the FIFO, trailing3 is set, and start
  // and stop are no longer suppressed.
  u.set<int32_t>(0x1300, 10123);
  u.verify(0);
  ASSERT_THAT(u.status, IsClean());
  EXPECT_EQ(u.record().fifoSource, 1u);
  EXPECT_EQ(u.expert->settings().trailing3, 1u);
  EXPECT_EQ(u.expert->isStartStopSuppressed(), 0u);
}

// Every word of the committed output timing record, for each kind of clocked
// task, with each word's inputs on both sides of its rule. The expected
// settings start from the constructor's values and take the rule's value
// of each word the expert writes; a 1 kHz onboard clock on the 100 MHz
// timebase divides by 100000.
TEST(CDIOOutputTimingExpert, CommitsEveryWordOfTheOutputTimingRecord) {
  using S = nQVTARNR100::tOutputTimingControllerSettings;
  using nQVTARNX100::tCDIODeviceNode;
  // setUp runs between initialize and verify and may change both attributes and the live device
  // node. expect edits a copy of the constructor's settings, so a word it leaves alone is expected
  // to keep its constructed value. Adding a word to the record's rules means adding it to the
  // affected rows here.
  struct tRow {
    const char* name;
    const nQVTEST000::tClockedDigitalProduct* product;
    uint64_t bufferSize;
    std::function<void(tOutput&, tCDIODeviceNode&)> setUp;
    std::function<void(S&)> expect;
    uint32_t property = 0;  // device property 0x58C00025
  };
  // A finite task of 1000 samples that pauses until data on underflow and
  // starts 7 timebase ticks after its start trigger.
  const auto finite = [](tOutput& t, tCDIODeviceNode&) {
    t.clockedFinite(1000);
    t.set<int32_t>(0x2961, 14616);
    t.set<int32_t>(0x18C8, 10304);
    t.set<double>(0x1856, 7.0);
  };
  // Base expectation for the rows built on the finite setup. Rows call it first and then override
  // single words, so the order of the two steps matters. The divisor is 100 MHz / 1000 Hz =
  // 100000, and 1000 samples fit one block, which leaves a block size of 0.
  const auto finiteWords = [](S& s) {
    s.record.divisor = 100000;
    s.record.lastBlockSamples = 1000;
    s.record.blockSize = 0;
    s.record.blockCount = 1;
    s.record.notFinite = 0;
    s.record.noStartCount = 1;
    s.record.startDelayWord = 7;
    s.record.underflowNotPause = 0;
    s.record.bufferedSource = 1;
    s.record.fifoSource = 0;
    s.record.transferCondition = 2;  // the node's default: not full
    s.record.bufferedTransfer = 1;
  };
  // Hardware-timed single point: three continuous counts, from the FIFO
  // without a buffer.
  const auto singlePointWords = [&](S& s) {
    finiteWords(s);
    s.record.lastBlockSamples = 0xFFFFFFFE;
    s.record.blockSize = 0xFFFFFFFE;
    s.record.blockCount = 0xFFFFFFFE;
    s.record.notFinite = 1;
    s.record.bufferedSource = 0;
    s.record.fifoSource = 1;
    s.record.bufferedTransfer = 0;
  };
  const tRow rows[] = {
      {"board, finite, buffered", &kPCIe, 1000, finite, finiteWords},
      {"board, finite with a start count, half-empty transfers, onboard only, engine 15889", &kPCIe, 1000,
       [&](tOutput& t, tCDIODeviceNode& node) {
         finite(t, node);
         t.set<int32_t>(0x1393, 10150);
         t.set<nQVVTXS100::tCaseInsensitiveBasicString>(0x1407, nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI0"));
         // The 3 itself appears nowhere in the expected settings. Together with the start trigger
         // it shows up as noStartCount going from 1 to 0.
         t.set<uint32_t>(0x190F, 3);
         t.set<int32_t>(0x2F80, 15889);
         node.outputTransferCondition.value = 10239;
         node.outputOnboardOnly.value = 1;
       },
       [&](S& s) {
         finiteWords(s);
         s.record.noStartCount = 0;
         s.record.transferCondition = 1;
         s.record.onboardOnly = 1;
         // Engine 15889 commits as 1 and 15888 as 2, so the committed number does not follow the
         // order of the attribute values. An external sample clock keeps the word at 0 whatever
         // engine was asked for, as a later row checks.
         s.record.timingEngine = 1;
       }},
      {"board, continuous at 7 kHz, line enable, do not pause, engine 15888, empty condition", &kPCIe, 1000,
       [](tOutput& t, tCDIODeviceNode& node) {
         t.clockedFinite(1000);
         t.set<int32_t>(0x1300, 10123);
         t.set<double>(0x1344, 7000.0);  // 14285.7 ticks, rounded up
         t.set<int32_t>(0x18C8, 10364);
         // With 0x18C8 at 10364 the delay is in seconds: 1e-7 s * 100 MHz = 10 ticks. The finite
         // setup uses 10304 instead, where the 7.0 is already a tick count and goes into the word
         // unchanged.
         t.set<double>(0x1856, 1e-7);  // 10 ticks of the 100 MHz timebase
         t.set<int32_t>(0x2961, 14615);
         t.set<int32_t>(0x224F, 12487);
         t.set<uint32_t>(0x2250, 0x0000A5A5);
         t.set<int32_t>(0x2F80, 15888);
         node.outputTransferCondition.value = 10235;
       },
       [](S& s) {
         s.record.divisor = 14286;
         s.record.startDelayWord = 10;
         s.record.lastBlockSamples = 0xFFFFFFFE;
         s.record.blockSize = 0xFFFFFFFE;
         s.record.blockCount = 0xFFFFFFFE;
         s.record.notFinite = 1;
         s.record.underflowNotPause = 1;
         s.record.timingEngine = 2;
         s.record.signalFlag = 1;
         s.record.lineValue = 0x0000A5A5;
         // This is the device property given at the end of the row, copied through to the
         // committed settings. Rows that leave the property at 0 expect no change in the word.
         s.trailing2 = 7;
       },
       7},
      {"board, a line value without line enable", &kPCIe, 1000,
       [&](tOutput& t, tCDIODeviceNode& node) {
         finite(t, node);
         // The value alone has no effect: without 0x224F set to 12487 both signalFlag and
         // lineValue stay as constructed, so the expected words are those of the plain finite
         // task.
         t.set<uint32_t>(0x2250, 0x0000A5A5);
       },
       finiteWords},
      {"board, hardware-timed single point", &kPCIe, 0,
       [&](tOutput& t, tCDIODeviceNode& node) {
         finite(t, node);
         t.set<int32_t>(0x1300, 12522);
       },
       singlePointWords},
      {"board, finite, an external sample clock asking for engine 15888", &kPCIe, 1000,
       [&](tOutput& t, tCDIODeviceNode& node) {
         finite(t, node);
         t.set<nQVTARNX100::tTerminalName>(0x1852, nQVTARNX100::tTerminalName(u"/Dev1/PFI0"));
         t.set<int32_t>(0x2F80, 15888);
       },
       [&](S& s) {
         finiteWords(s);
         s.record.divisor = 0;  // not written for an external clock
         s.record.timingEngine = 0;
       }},
      {"board, finite, an external reference clock", &kPCIe, 1000,
       [&](tOutput& t, tCDIODeviceNode& node) {
         finite(t, node);
         t.set<nQVTARNX100::tTerminalName>(0x1316, nQVTARNX100::tTerminalName(u"PXIe_Clk100"));
       },
       [&](S& s) {
         finiteWords(s);
         // The reference clock changes this one word. The divisor stays at 100000, unlike with an
         // external sample clock, where no divisor is written.
         s.record.externalReference = 1;
       }},
      {"USB, finite, buffered, 10000000000 samples", &kUSB, 1000,
       [&](tOutput& t, tCDIODeviceNode& node) {
         finite(t, node);
         t.set<uint64_t>(0x1310, 10000000000u);
       },
       [&](S& s) {
         finiteWords(s);
         s.record.lastBlockSamples = 1410065410;
         s.record.blockSize = 0xFFFFFFFF;
         s.record.blockCount = 3;
       }},
      {"USB, finite, unbuffered", &kUSB, 0, finite,
       [&](S& s) {
         finiteWords(s);
         // Without a buffer the finite USB task carries the continuous counts, although
         // finiteWords still leaves notFinite at 0. The two must not be derived from each other.
         s.record.lastBlockSamples = 0xFFFFFFFE;
         s.record.blockSize = 0xFFFFFFFE;
         s.record.blockCount = 0xFFFFFFFE;
         s.record.fifoSource = 1;
         s.record.bufferedTransfer = 0;
         // Set for USB tasks without a buffer, here and in the single-point row. The buffered USB
         // row and the board's single-point row leave it as constructed.
         s.trailing3 = 1;
       }},
      {"USB, hardware-timed single point", &kUSB, 0,
       [&](tOutput& t, tCDIODeviceNode& node) {
         finite(t, node);
         t.set<int32_t>(0x1300, 12522);
       },
       [&](S& s) {
         singlePointWords(s);
         s.trailing3 = 1;
       }},
  };
  for (const tRow& row : rows) {
    SCOPED_TRACE(row.name);
    tOutput t(*row.product);
    // Stored before initialize and for every row, 0 included, so that no row depends on a property
    // value an earlier row stored for the device.
    nQVVTS000::vtsStoreForHost(nullptr).setProperty(t.parts.hardware.guid(), 0x58C00025, row.property);
    t.initialize();
    ASSERT_THAT(t.status, IsClean());
    row.setUp(t, t.parts.deviceNode());
    t.verify(row.bufferSize);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    const auto deployed = t.parts.task.deployed().find(t.expert->getTimingPrimitiveID());
    // Stops the test before the iterator is dereferenced below if the expert deployed nothing
    // under its primitive ID.
    ASSERT_NE(deployed, t.parts.task.deployed().end());
    // The settings are named for the device the expert was made on.
    S expected;
    nQVTRAX100::tStatus2 scratch;
    expected.resourceID = nQVOBLA100::tGeneralIdentifier(nQVTEST000::tDigitalHardware::defaultDevice(),
                                                         nQVSTL100::tString("CDOTiming"), 0, scratch);
    row.expect(expected);
    EXPECT_TRUE(nQVTEST000::committedAs(deployed->second, expected));
  }
  // On demand the record is not committed.
  tOutput t(kPCIe);
  t.initialize();
  t.set<int32_t>(0x1347, 10390);
  t.verify(0);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_TRUE(t.parts.task.deployed().empty());
}

// Half-empty commits 1 and not-full 2 in the transfer-condition word; any
// other condition leaves the word of the last commit.
TEST(CDIOOutputTimingExpert, AnotherTransferConditionLeavesTheCommittedWord) {
  using S = nQVTARNR100::tOutputTimingControllerSettings;
  // Builds a reader for one word of the committed settings from a function that writes that word,
  // so the check names the field and not its position.
  const auto word =
      nQVTEST000::committedAt<S>([](S& s, uint32_t m) { s.record.transferCondition = static_cast<int32_t>(m); });
  tOutput t(kPCIe);
  t.initialize();
  t.clockedFinite(1000);
  // The order carries the test, since one expert runs through the whole list. 10235 comes once
  // after 10239 and once after 10242, and must keep 1 the first time and 2 the second. A fresh
  // expert per condition would not show that the word is kept.
  for (const auto& [condition, committed] :
       {std::pair<int32_t, uint64_t>{10239, 1}, {10235, 1}, {10242, 2}, {10235, 2}}) {
    t.parts.deviceNode().outputTransferCondition.value = condition;
    t.verify();
    ASSERT_THAT(t.status, IsClean()) << condition;
    EXPECT_EQ(word(t.parts.task.deployed().at(t.expert->getTimingPrimitiveID())), committed) << condition;
  }
}

// As the timing expert of the task's direction the output expert writes
// the device node's per-task timing values; the output samples per channel
// beside the output-is-finite flag stay the device expert's.
TEST(CDIOOutputTimingExpert, WritesThePerTaskTimingValuesOfTheDeviceNode) {
  tOutput t(kPCIe);
  t.initialize();
  t.clockedFinite(1500);
  t.set<uint64_t>(0x2315, 500);
  nQVTARNX100::tCDIODeviceNode& node = t.parts.deviceNode();
  // Markers that the verification must leave alone. The 7 differs from the 1500 samples of the
  // task, so an expert that also wrote the output count would be noticed.
  node.outputIsFinite = 1;
  node.outputSamplesPerChannel = 7;
  t.verify(1000);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(node.samplesPerChannel, 1500u);
  EXPECT_EQ(node.sampleClockRate, 1000.0);
  EXPECT_EQ(node.outputTransferRequestSize, 500u);
  EXPECT_EQ(node.acquisitionType, 10178u);
  EXPECT_EQ(node.outputIsFinite, 1u);
  EXPECT_EQ(node.outputSamplesPerChannel, 7u);
}

// How often each control list names the timing settings.
struct tNamed {
  size_t commit, uncommit, start, stop;
  bool operator==(const tNamed&) const = default;
};
// Counts the entries that name the expert's own timing primitive under the code belonging to the
// list: commit 1, start 2, stop 3, uncommit 4. Entries for other primitives, such as trigger
// routes or a PLL, are left out, and a right primitive under a wrong code counts as missing.
tNamed namedOperations(tOutput& t) {
  using tOperation = nQVOBLA100::tControlOperation;
  nQVTRAX100::tStatus2 listed;
  nQVTEST000::tRecordingCollector<tOperation> commit, uncommit, start, stop;
  t.expert->addCommitControlOperations(commit, listed);
  t.expert->addUncommitControlOperations(uncommit, listed);
  t.expert->addStartControlOperations(start, listed);
  t.expert->addStopControlOperations(stop, listed);
  // An EXPECT and not an ASSERT, because ASSERT macros return without a value and cannot be used
  // in a function that returns one.
  EXPECT_THAT(listed, IsClean());
  const uint32_t id = t.expert->getTimingPrimitiveID();
  const auto count = [id](const std::vector<tOperation>& list, uint32_t code) {
    size_t n = 0;
    for (const tOperation& op : list) n += op.runtimePrimitiveID == id && op.code == code ? 1 : 0;
    return n;
  };
  return {count(commit.items, 1), count(uncommit.items, 4), count(start.items, 2), count(stop.items, 3)};
}

// A buffered clocked task on a board starts and stops with its transfer;
// single point, an unbuffered task and USB start and stop the timing
// controller themselves.
TEST(CDIOOutputTimingExpert, StartAndStopAreSuppressedOnlyForABufferedBoardTask) {
  struct tRow {
    const char* name;
    const nQVTEST000::tClockedDigitalProduct* product;
    uint64_t bufferSize;
    int32_t acquisition;
    size_t startStop;
  };
  const tRow rows[] = {{"board, buffered finite", &kPCIe, 1000, 10178, 0},
                       {"board, buffered continuous", &kPCIe, 1000, 10123, 0},
                       {"board, single point", &kPCIe, 1000, 12522, 1},
                       {"board, unbuffered", &kPCIe, 0, 10123, 1},
                       {"USB, buffered finite", &kUSB, 1000, 10178, 1}};
  for (const tRow& row : rows) {
    tOutput t(*row.product);
    t.initialize();
    t.clockedFinite(1000);
    t.set<int32_t>(0x1300, row.acquisition);
    t.verify(row.bufferSize);
    ASSERT_THAT(t.status, IsClean()) << row.name;
    // startStop is the number of start and stop entries expected for the timing settings, so 0
    // goes with a suppression flag of 1. Commit and uncommit are expected once in every row,
    // whatever is suppressed.
    EXPECT_EQ(t.expert->isStartStopSuppressed(), row.startStop == 0 ? 1u : 0u) << row.name;
    EXPECT_EQ(namedOperations(t), (tNamed{1, 1, row.startStop, row.startStop})) << row.name;
  }
  // With a digital start trigger, its routes are committed and uncommitted
  // with the timing settings: both lists name the same primitives.
  using tOperation = nQVOBLA100::tControlOperation;
  tOutput t(kPCIe);
  t.initialize();
  t.clockedFinite(1000);
  t.set<int32_t>(0x1393, 10150);
  t.set<nQVVTXS100::tCaseInsensitiveBasicString>(0x1407, nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI0"));
  t.verify(1000);
  ASSERT_THAT(t.status, IsClean());
  const auto [committed, uncommitted] = t.commitAndUncommitPrimitives();
  ASSERT_THAT(t.status, IsClean());
  // More than one primitive shows that the routes are present beside the timing settings. Without
  // this check, two lists lacking the routes would also compare equal.
  EXPECT_GT(committed.size(), 1u);
  EXPECT_EQ(committed, uncommitted);
  // An external reference clock's PLL starts and stops with the task, also
  // where the timing settings' own start and stop are suppressed.
  tOutput r(kPCIe);
  r.initialize();
  r.clockedFinite(1000);
  r.set<nQVTARNX100::tTerminalName>(0x1316, nQVTARNX100::tTerminalName(u"PXIe_Clk100"));
  r.verify(1000);
  ASSERT_THAT(r.status, IsClean());
  nQVTEST000::tRecordingCollector<tOperation> start, stop;
  r.expert->addStartControlOperations(start, r.status);
  r.expert->addStopControlOperations(stop, r.status);
  ASSERT_THAT(r.status, IsClean());
  // The task is a buffered board task, so the timing settings contribute no entry of their own and
  // the single one left belongs to the PLL. The ID comparison below confirms that it is another
  // primitive.
  ASSERT_EQ(start.items.size(), 1u);
  ASSERT_EQ(stop.items.size(), 1u);
  EXPECT_NE(start.items[0].runtimePrimitiveID, r.expert->getTimingPrimitiveID());
  EXPECT_EQ(start.items[0].runtimePrimitiveID, stop.items[0].runtimePrimitiveID);
  EXPECT_EQ(start.items[0].code, 2u);
  EXPECT_EQ(stop.items[0].code, 3u);
}

// Timing settings whose addition the task refused are not deployed: the
// control lists name nothing of them, and the next verification adds them.
TEST(CDIOOutputTimingExpert, TimingSettingsTheTaskRefusedAreNotNamedAndTheNextVerificationAddsThem) {
  // USB is chosen because start and stop are not suppressed there. On a buffered board task those
  // two counts would be 0 even after a successful addition and would prove nothing about the
  // refusal.
  tOutput t(kUSB);
  t.initialize();
  t.clockedFinite(1000);
  t.parts.task.failNext(tFacade::tOp::add, -50103);
  t.verify(1000);
  EXPECT_THAT(t.status, HasCode(-50103));
  EXPECT_EQ(namedOperations(t), (tNamed{0, 0, 0, 0}));
  // The fixture passes the same status to each verification, so the refusal has to be cleared
  // before the second attempt can be judged by its own result.
  t.status.clear();
  t.verify(1000);
  ASSERT_THAT(t.status, IsClean());
  // One call for the refused addition and one for the retry: the expert must not take the settings
  // as added after the first.
  EXPECT_EQ(t.parts.task.callsOf(tFacade::tOp::add).size(), 2u);
  EXPECT_EQ(namedOperations(t), (tNamed{1, 1, 1, 1}));
}

TEST(CDIOOutputTimingExpert, UnclockedTasksRefuseTriggers) {
  tOutput t(kPCIe);
  t.initialize();
  t.set<int32_t>(0x1347, 10390);
  // The task is on demand (10390), so no clock exists to which this trigger could apply, and
  // verification ends with -200262.
  t.set<int32_t>(0x1366, 10152);
  t.verify();
  EXPECT_THAT(t.status, HasCode(-200262));
  EXPECT_THAT(t.status, At(kPath, 767));
}

TEST(CDIOOutputTimingExpert, AllocationFailuresOfInitializeAndVerifyAreReported) {
  // Lives outside both callbacks because the first one builds the fixture and the second runs the
  // expert on it. The reset before make_unique destroys the old fixture before the next is built,
  // so two never exist together.
  std::unique_ptr<tOutput> t;
  struct tResult {
    uint32_t deployed = 0;
    uint32_t lastBlockSamples = 0;
    std::string resource;  // the timing settings' resource name
    bool operator==(const tResult&) const = default;
  };
  nQVTEST000::sweepAllocationFailures(
      [&] {
        t.reset();
        t = std::make_unique<tOutput>(kPCIe);
      },
      [&] {
        nQVTEST000::tSweepOutcome<tResult> outcome;
        t->initialize();
        // Verification is skipped once initialize has failed fatally, and the code reported is
        // then that of initialize.
        if (t->status.isNotFatal()) {
          t->clockedFinite(1000);
          t->verify();
        }
        outcome.code = t->status.getCode();
        // Must come before the result is built, since copying the resource name into a string may
        // itself allocate. The code is taken earlier, so it still reflects the run under the
        // planned failure.
        nQVTEST000::endPlannedFailure();
        if (outcome.code == 0) {
          outcome.result = {static_cast<uint32_t>(t->parts.task.deployed().size()), t->record().lastBlockSamples,
                            t->expert->settings().resourceID.getName().c_str()};
        }
        return outcome;
      });
}

// One expert verified and committed through every ordered pair of the task
// kinds, rates across the timebases and back, the onboard and an external
// clock and a refused rate hands on at every step what a fresh expert given
// the same settings hands on.
TEST(CDIOOutputTimingExpert, AReusedExpertHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using nQVTEST000::tSetting;
  using namespace nQVTESTCDIOREUSE;
  std::vector<tStep> steps = everyPairOf({kFinite, kContinuous, kSinglePoint, kSoftware});
  // Copies the finite kind's settings and appends the given ones, so every clock step remains a
  // buffered finite task and differs in rate or clock source.
  const auto finiteAt = [](const char* what, std::vector<tSetting> more) {
    std::vector<tSetting> settings = kFinite.settings;
    settings.insert(settings.end(), more.begin(), more.end());
    return tStep{what, settings, 1000};
  };
  const tSetting onboard{0x1308, std::u16string(u"OnboardClock")};
  const tSetting external{0x1852, std::u16string(u"/Dev1/PFI0")};
  // The steps run in this order on the reused expert, and neighbours matter: a divisor, timebase
  // or clock source left over from one step would show in the next. The refused 1e9 Hz is followed
  // by a plain 1000 Hz to check that a failed verification leaves nothing behind.
  const std::vector<tStep> clocks = {
      finiteAt("1e6 Hz", {{0x1344, 1e6}}),
      finiteAt("10 Hz", {{0x1344, 10.0}}),
      finiteAt("1000 Hz on the onboard clock", {{0x1344, 1000.0}, onboard}),
      finiteAt("1e6 Hz on the onboard clock", {{0x1344, 1e6}, onboard}),
      finiteAt("10 Hz on the onboard clock", {{0x1344, 10.0}, onboard}),
      finiteAt("1e6 Hz on the onboard clock again", {{0x1344, 1e6}, onboard}),
      finiteAt("an external clock", {{0x1344, 1000.0}, external}),
      {"an external clock at no rate", {{0x1347, int32_t{10388}}, {0x1300, int32_t{10178}}, external}, 1000},
      {"software-timed after it", kSoftware.settings},
      finiteAt("above the onboard limit, refused", {{0x1344, 1e9}}),
      finiteAt("1000 Hz again", {{0x1344, 1000.0}}),
  };
  steps.insert(steps.end(), clocks.begin(), clocks.end());
  for (const nQVTARNRLP100::tProductDescriptorRecord* product : {&kPCIe.record, &kUSB.record}) {
    SCOPED_TRACE(product->productID);
    const auto reused = nQVTEST000::expectReuseActsAsFresh(
        nQVTESTCDIOREUSE::family<tKORACDIOOutputTimingExpert>(*product, kClassName), steps);
    ASSERT_EQ(reused.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      // The step's text is part of the check: a name ending in "refused" demands a negative code,
      // and any other name demands that there is none. Renaming a step can therefore break the
      // test.
      EXPECT_EQ(reused[i][0].code < 0, std::string(steps[i].what).ends_with("refused"))
          << steps[i].what << " " << reused[i][0].code;
    }
  }
}

}  // namespace
