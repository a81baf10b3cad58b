/*
 * Runs the CDIO input timing expert against a fake task and checks what a verification leaves
 * behind: its status, the settings deployed to the task and the words written into the device
 * node. The usual path is to build a tInput on a product record, initialize it, set attributes by
 * numeric identifier, adjust the device node or plan a failure, and then verify. Attributes and
 * node values must be in place before the verification that is to see them. Refusals are checked
 * by code and often also by source position and description items. The later tests cover the
 * control-operation lists, allocation failures and an expert reused across many tasks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "generated/hashes/cdioTimingAttributeIDs.h"
#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "platform/korau/filterLines.h"
#include "tests/dio/cdioTimingReuse.h"
#include "testsupport/cdioTimingExperts.h"
#include "testsupport/committedSettings.h"
#include "testsupport/committedWords.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVTARNX100::tKORACDIOInputTimingExpert;
using nQVTEST000::At;
using nQVTEST000::HasCode;
using nQVTEST000::IsClean;
using nQVTEST000::tItem;
using tFacade = nQVTEST000::tFakeTaskFacade;

// The path a status is expected to carry. Together with the position given to At(), it tells apart
// refusals that could share a code, so moving a check in the expert means updating the numbers in
// these tests.
constexpr char kPath[] = "source\\qvmfxx\\kora\\cdio\\tKORACDIOInputTimingExpert";
constexpr char kClassName[] = "nQVTARNX100::tKORACDIOInputTimingExpert";

using tInputExpert = nQVTEST000::tCDIOTimingExpertUnderTest<tKORACDIOInputTimingExpert>;

// Adds the input expert's usual settings and shortcuts to the common fixture. The status is a
// member that lives as long as the fixture, so a test that goes on after a refusal clears or
// replaces it before the next call.
struct tInput : tInputExpert {
  explicit tInput(const nQVTARNRLP100::tProductDescriptorRecord& product) : tInputExpert(product, kClassName) {}
  // A clocked finite task of 1000 samples at 1 kHz on the onboard clock.
  void clockedFinite() {
    // 0x1347 chooses the kind of timing: 10388 is clocked, 10390 unclocked and 12504 change
    // detection in the tests below. 0x1300 chooses the sample mode: 10178 finite, 10123
    // continuous, 12522 hardware-timed single point. Tests call this first and then override
    // single attributes.
    set<int32_t>(0x1347, 10388);
    set<int32_t>(0x1300, 10178);
    set<uint64_t>(0x1310, 1000);
    set<double>(0x1344, 1000.0);
  }
  // The default buffer size equals the 1000 samples that clockedFinite() asks for; the
  // single-point rows pass 0 instead.
  void verify(uint64_t bufferSize = 1000) { expert->verifyAndCommit(bufferSize, status); }
  // Refers to the expert's own settings, not to what the task received. Tests of the deployed
  // words look in parts.task.deployed() instead.
  nQVTARNR100::tInputTimingRecord& record() { return expert->settings().record; }
};

// The second argument is the onboard input rate limit in hertz: kSlowPCIe refuses 1e7 Hz on its
// onboard clock and names 1e6 as the limit. The products have static lifetime because tests and
// table rows hold pointers and references to them.
const nQVTEST000::tClockedDigitalProduct kPCIe(7, 1e7);
const nQVTEST000::tClockedDigitalProduct kSlowPCIe(7, 1e6);
const nQVTEST000::tClockedDigitalProduct kUSB(4, 1e6);
// These return references, not copies, because callers use the address as an identity: the
// control-operation test recognises the USB product by comparing with &usb().
const nQVTARNRLP100::tProductDescriptorRecord& pcie() { return kPCIe; }
const nQVTARNRLP100::tProductDescriptorRecord& usb() { return kUSB; }

// Goes through the generated identifier list instead of a handwritten one, so an attribute added
// to the hash but not created by initialization fails here, on the board or on USB.
TEST(CDIOInputTimingExpert, InitializesOnTheProductsInitializerWithEveryAttributeOfItsHash) {
  for (const nQVTARNRLP100::tProductDescriptorRecord* product : {&pcie(), &usb()}) {
    tInput t(*product);
    ASSERT_TRUE(t.expert);
    t.initialize();
    ASSERT_THAT(t.status, IsClean()) << product->productID;
    for (uint32_t id : nQVTARNX100::nAttributeIDs::kCDIOInputTimingExpert) {
      EXPECT_NE(t.find(id), nullptr) << product->productID << " " << id;
    }
    // The initializer gave the defaults; the maximum rate is the expert's.
    EXPECT_EQ(t.at<int32_t>(0x1347).getValueState(), nQVQATA200::kValueStateInitialized);
    // The maximum rate is still 0 because nothing has been verified; after a verification it holds
    // the product's onboard limit, as TheMaximumRateIsTheProductsOnboardLimit checks.
    EXPECT_EQ(t.at<double>(0x22C8).getEffectiveValue(), 0.0);
    // An identifier reserved for the timing controller, nothing deployed.
    EXPECT_NE(t.expert->getTimingPrimitiveID(), 0xFFFFFFFFu);
    EXPECT_TRUE(t.parts.task.deployed().empty());
  }
}

TEST(CDIOInputTimingExpert, HidesTheSinglePointAndBusAttributesTheProductDoesNotOffer) {
  tInput onUSB(usb());
  onUSB.initialize();
  ASSERT_THAT(onUSB.status, IsClean());
  nQVTRAX100::tStatus2 s;
  for (uint32_t id : {0x2552u, 0x2553u}) EXPECT_EQ(onUSB.expert->getAttribute(id, s), nullptr) << id;
  // The sample count is not hidden on USB, so this shows that the null results above come from
  // hiding and not from a lookup that fails for everything.
  EXPECT_NE(onUSB.expert->getAttribute(0x1310, s), nullptr);
  tInput onPCIe(pcie());
  onPCIe.initialize();
  EXPECT_NE(onPCIe.expert->getAttribute(0x2552, s), nullptr);
  // A device whose property flag is set hides them on a board too.
  onPCIe.parts.deviceNode().propertyFlag = 1;
  // The same expert returned 0x2552 a moment ago, so the flag is consulted at each lookup and not
  // just once during initialization.
  for (uint32_t id : {0x2552u, 0x2553u}) EXPECT_EQ(onPCIe.expert->getAttribute(id, s), nullptr) << id;
  onPCIe.parts.deviceNode().propertyFlag = 0;
  // The flag goes back to 0 first so that it has no part in this lookup. The expectation is
  // computed from the product's limits block, so it holds whichever way the product is described.
  EXPECT_EQ(onPCIe.expert->getAttribute(0x22ED, s) != nullptr, pcie().limitsBlock->offersSinglePointAttributes != 0);
}

TEST(CDIOInputTimingExpert, AProductWithoutInitializerLeavesTheSettingsManagerUninitialized) {
  nQVTARNRLP100::tProductDescriptorRecord unknown = kPCIe.record;
  unknown.productID = 0xFFFE;
  // The fixture is built on a known product and the unknown record goes to initialize() alone,
  // which places the failure in the initialization and not in the construction.
  tInput t(pcie());
  t.initialize(&unknown, false);
  EXPECT_THAT(t.status, HasCode(-223747));
  EXPECT_EQ(t.expert->getTimingPrimitiveID(), 0xFFFFFFFFu);
  EXPECT_TRUE(t.parts.task.callsOf(tFacade::tOp::add).empty());
  // A verification of the half-built expert reports instead of reading parts.
  t.status = nQVTRAX100::tStatus2();
  // The status was replaced just above, so a fatal one here comes from this call and is not left
  // over from the failed initialization.
  t.expert->verifyAndCommit(0, t.status);
  EXPECT_TRUE(t.status.isFatal());
}

TEST(CDIOInputTimingExpert, RateLimitsOfTheOnboardAndTheExternalClock) {
  const nQVTARNRLP100::tProductDescriptorRecord* slow = &kSlowPCIe.record;
  struct tCase {
    const char16_t* source;  // null: the onboard clock
    double rate;
    int32_t code;
    uint32_t line;
    double limit;
  };
  // The slow product allows 1e6 Hz onboard, so 1e7 is refused with a negative code. The same 1e7
  // from an external terminal is under the 2.5e7 limit and gives a positive code, which does not
  // refuse the task. At 3e7 the external limit is passed too and the code is negative again.
  const tCase cases[] = {{nullptr, 1e7, -200332, 444, 1e6},
                         {u"/Dev1/PFI0", 1e7, 200036, 435, 2.5e7},
                         {u"/Dev1/PFI0", 3e7, -200332, 426, 2.5e7}};
  for (const tCase& c : cases) {
    tInput t(*slow);
    t.initialize();
    ASSERT_THAT(t.status, IsClean());
    t.clockedFinite();
    t.set<double>(0x1344, c.rate);
    if (c.source != nullptr) t.set<nQVTARNX100::tTerminalName>(0x1852, nQVTARNX100::tTerminalName(c.source));
    t.verify();
    EXPECT_THAT(t.status, HasCode(c.code)) << c.rate;
    EXPECT_THAT(t.status, At(kPath, c.line)) << c.rate;
    ASSERT_NE(t.status.getDescription(), nullptr);
    // Each item pairs a tag with a value: the rate attribute, the rate asked for and the limit
    // that applied. The vectors compare in order, so a swapped rate and limit would fail.
    EXPECT_EQ(nQVTEST000::describeItems(*t.status.getDescription()),
              (std::vector<tItem>{
                  {43, nQVTEST000::Id(0x1344)}, {83, nQVTEST000::F64({c.rate})}, {115, nQVTEST000::F64({c.limit})}}));
  }
}

// Two products with different limits run at the same 1 kHz, so a maximum taken from the requested
// rate, or from a constant, could not pass for both.
TEST(CDIOInputTimingExpert, TheMaximumRateIsTheProductsOnboardLimit) {
  for (const nQVTEST000::tClockedDigitalProduct* product : {&kSlowPCIe, &kPCIe}) {
    const double limit = product->limits.inputOnboardRate.value;
    tInput t(product->record);
    t.initialize();
    t.clockedFinite();
    t.verify();
    ASSERT_THAT(t.status, IsClean()) << limit;
    EXPECT_EQ(t.at<double>(0x22C8).getEffectiveValue(), limit);
  }
}

TEST(CDIOInputTimingExpert, SamplesAfterThePretriggerSamplesNeverWrap) {
  struct tCase {
    uint64_t samples;
    uint32_t pretrigger;
    int32_t code;
  };
  // At least 2 samples must remain after the pretrigger samples. 1000 - 999 leaves 1 and is
  // refused, 1000 - 998 leaves exactly 2 and is accepted, and 1 - 0 leaves 1 and is refused even
  // without pretrigger samples.
  const tCase cases[] = {{1000, 999, -200213}, {1000, 998, 0}, {1, 0, -200213}};
  for (const tCase& c : cases) {
    tInput t(pcie());
    t.initialize();
    t.clockedFinite();
    t.set<uint64_t>(0x1310, c.samples);
    // A reference trigger takes three attributes: 10150 in 0x1419 makes it a digital one, 0x1434
    // names its source terminal and 0x1445 gives the pretrigger count.
    t.set<int32_t>(0x1419, 10150);
    t.set<nQVTARNX100::tTerminalName>(0x1434, nQVTARNX100::tTerminalName(u"/Dev1/PFI1"));
    t.set<uint32_t>(0x1445, c.pretrigger);
    t.verify();
    EXPECT_THAT(t.status, HasCode(c.code)) << c.samples << " " << c.pretrigger;
    if (c.code != 0) {
      EXPECT_THAT(t.status, At(kPath, 1049));
      // The refusal names both attributes with the values as they were set, followed by the
      // minimum of 2 that the difference missed.
      EXPECT_EQ(nQVTEST000::describeItems(*t.status.getDescription()),
                (std::vector<tItem>{{43, nQVTEST000::Id(0x1445)},
                                    {83, nQVTEST000::U64({c.pretrigger})},
                                    {43, nQVTEST000::Id(0x1310)},
                                    {83, nQVTEST000::U64({c.samples})},
                                    {85, nQVTEST000::U64({2})}}));
      // A refused verification must not reach the task, so nothing may be deployed for it.
      EXPECT_TRUE(t.parts.task.deployed().empty());
    } else {
      EXPECT_EQ(t.record().postTriggerSamples, 2u);  // samples after the pretrigger samples
      EXPECT_EQ(t.record().pretriggerSamples, 998u);
      EXPECT_EQ(t.parts.deviceNode().referenceTriggerKind, 12578u);
    }
  }
}

TEST(CDIOInputTimingExpert, ASampleCountBeyond32BitsIsRefused) {
  tInput t(pcie());
  t.initialize();
  t.clockedFinite();
  t.set<int32_t>(0x1300, 10123);
  // 4294967296 is 2^32, the first count that does not fit in 32 bits; cut down to 32 bits it would
  // become 0. The description therefore carries the count as a 64-bit value beside the 32-bit
  // limit 0xFFFFFFFF.
  t.set<uint64_t>(0x1310, 4294967296u);
  t.verify();
  EXPECT_THAT(t.status, HasCode(-200077));
  EXPECT_THAT(t.status, At(kPath, 1162));
  EXPECT_EQ(
      nQVTEST000::describeItems(*t.status.getDescription()),
      (std::vector<tItem>{
          {43, nQVTEST000::Id(0x1310)}, {36, nQVTEST000::U64({4294967296u})}, {115, nQVTEST000::U32({0xFFFFFFFF})}}));
}

TEST(CDIOInputTimingExpert, ChangeDetectionTimingTakesTheChangeDetectionEventUnlessASourceWasSet) {
  {
    tInput t(pcie());
    t.initialize();
    t.clockedFinite();
    t.set<int32_t>(0x1347, 12504);
    t.verify();
    ASSERT_THAT(t.status, IsClean());
    // Change detection still counts as clocked although 0x1347 no longer holds 10388: the event
    // serves as the sample clock, and timing settings are deployed for it.
    EXPECT_EQ(t.expert->isClocked(), 1u);
    const nQVTARNX100::tTerminalName& source = t.at<nQVTARNX100::tTerminalName>(0x1852).getEffectiveValue();
    EXPECT_EQ(std::u16string(source.data(), source.size()), u"/Dev1/ChangeDetectionEvent");
    EXPECT_EQ(t.parts.task.deployed().size(), 1u);
  }
  tInput t(pcie());
  t.initialize();
  t.clockedFinite();
  t.set<int32_t>(0x1347, 12504);
  // Change detection brings its own clock, so a source set by the application conflicts with it.
  // The task is refused before anything is added, instead of one source silently replacing the
  // other.
  t.set<nQVTARNX100::tTerminalName>(0x1852, nQVTARNX100::tTerminalName(u"/Dev1/PFI0"));
  t.verify();
  EXPECT_THAT(t.status, HasCode(-201122));
  EXPECT_THAT(t.status, At(kPath, 391));
  EXPECT_TRUE(t.parts.task.callsOf(tFacade::tOp::add).empty());
}

TEST(CDIOInputTimingExpert, UnclockedTasksRefuseTriggersAndSinglePointAcquisition) {
  {
    tInput t(pcie());
    t.initialize();
    t.set<int32_t>(0x1347, 10390);
    // A digital start trigger has no sample clock to act on in an unclocked task. The refusal
    // reports the trigger first and then the timing kind it conflicts with.
    t.set<int32_t>(0x1393, 10150);
    t.verify();
    EXPECT_THAT(t.status, HasCode(-200262));
    EXPECT_THAT(t.status, At(kPath, 912));
    EXPECT_EQ(nQVTEST000::describeItems(*t.status.getDescription()),
              (std::vector<tItem>{{43, nQVTEST000::Id(0x1393)},
                                  {83, nQVTEST000::Enum(0x1393, {10150})},
                                  {43, nQVTEST000::Id(0x1347)},
                                  {83, nQVTEST000::Enum(0x1347, {10390})}}));
  }
  tInput t(pcie());
  t.initialize();
  t.set<int32_t>(0x1347, 10390);
  t.set<int32_t>(0x1300, 12522);
  t.verify();
  EXPECT_THAT(t.status, HasCode(-200997));
  EXPECT_THAT(t.status, At(kPath, 1232));
  // The description holds two attribute and value pairs, and the newline item between them is part
  // of what is compared.
  EXPECT_EQ(nQVTEST000::describeItems(*t.status.getDescription()),
            (std::vector<tItem>{{166, nQVTEST000::Id(0x1347)},
                                {83, nQVTEST000::Enum(0x1347, {10390})},
                                {-1, "newline"},
                                {166, nQVTEST000::Id(0x1300)},
                                {83, nQVTEST000::Enum(0x1300, {12522})}}));
}

TEST(CDIOInputTimingExpert, ClockedCommitsUpdateOnChangeAndAnUnclockedCompileRemovesOnce) {
  tInput t(pcie());
  t.initialize();
  t.clockedFinite();
  t.verify();
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.parts.task.callsOf(tFacade::tOp::add).size(), 1u);
  EXPECT_EQ(t.record().acquisitionMode, 2);  // finite
  // A second verification with the same attributes goes through update and not a second add. It
  // reports 0 changed, so a repeated verification hands over no new words.
  t.verify();
  const auto updates = t.parts.task.callsOf(tFacade::tOp::update);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].changed, 0u);
  t.set<int32_t>(0x1347, 10390);
  t.set<int32_t>(0x1300, 10123);
  // The first of these verifications removes the deployed settings; the second finds none and must
  // not ask for another removal, hence the single remove expected below.
  t.verify();
  t.verify();
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.parts.task.callsOf(tFacade::tOp::remove).size(), 1u);
  EXPECT_TRUE(t.parts.task.deployed().empty());
}

// Every word of the committed input timing record, for each kind of clocked
// task, with each word's inputs on both sides of its rule. The expected
// settings start from the constructor's values and take the rule's value
// of each word the expert writes; a 1 kHz onboard clock on the 100 MHz
// timebase divides by 100000.
TEST(CDIOInputTimingExpert, CommitsEveryWordOfTheInputTimingRecord) {
  using S = nQVTARNR100::tInputTimingControllerSettings;
  using nQVTARNX100::tCDIODeviceNode;
  // One row of the table. setUp also receives the device node because some committed words come
  // from there and not from an attribute. expect edits freshly constructed settings, so a word it
  // leaves alone is checked against its constructor value. The functions capture the helpers below
  // by reference, which holds because rows and helpers live in the same test body.
  struct tRow {
    const char* name;
    const nQVTARNRLP100::tProductDescriptorRecord& product;
    uint64_t bufferSize;
    std::function<void(tInput&, tCDIODeviceNode&)> setUp;
    std::function<void(S&)> expect;
    // An external sample clock leaves the divisor to the timebase: the
    // word then holds the attribute 0x18EB as it stands.
    bool divisorOfTheAttribute = false;
  };
  // A finite task that starts 7 timebase ticks after its start trigger.
  const auto finiteTask = [](tInput& t) {
    t.clockedFinite();
    // 0x18C8 gives the unit of the delay in 0x1856. With 10304 the 7.0 counts ticks and is
    // committed as 7; with 10364, used in the continuous row, the delay is in seconds and 1e-7 s
    // on the 100 MHz timebase becomes 10.
    t.set<int32_t>(0x18C8, 10304);
    t.set<double>(0x1856, 7.0);
  };
  const auto finite = [&](tInput& t, tCDIODeviceNode&) { finiteTask(t); };
  const auto referenceTrigger = [&](tInput& t, tCDIODeviceNode&) {
    finiteTask(t);
    t.set<int32_t>(0x1419, 10150);
    t.set<nQVTARNX100::tTerminalName>(0x1434, nQVTARNX100::tTerminalName(u"/Dev1/PFI1"));
    t.set<uint32_t>(0x1445, 100);
  };
  // The words every clocked task writes alike.
  const auto clocked = [](S& s) {
    // Rows that differ in rate or delay call this first and then overwrite the word concerned, so
    // the order of the assignments in those rows matters.
    s.record.conversionLevelFlag = 0;
    s.record.softwareTimed = 0;
    s.record.startDelayWord = 7;
    s.record.divisor = 100000;
  };
  const auto finiteWords = [&](S& s) {
    clocked(s);
    s.record.acquisitionMode = 2;
    s.record.postTriggerSamples = 1000;
  };
  const auto withPretrigger = [&](S& s) {
    finiteWords(s);
    s.record.pretriggerSamples = 100;
    // The 1000 samples are split at the trigger: 100 before it leave 1000 - 100 = 900 after it,
    // replacing the 1000 written by finiteWords().
    s.record.postTriggerSamples = 900;
  };
  const tRow rows[] = {
      {"board, finite", pcie(), 1000, finite, finiteWords},
      {"board, finite with a start count, on-change transfers, engine 15888", pcie(), 1000,
       [&](tInput& t, tCDIODeviceNode& node) {
         finiteTask(t);
         t.set<int32_t>(0x1393, 10150);
         t.set<nQVVTXS100::tCaseInsensitiveBasicString>(0x1407, nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI0"));
         t.set<uint32_t>(0x190F, 4);
         t.set<int32_t>(0x2F80, 15888);
         // The transfer condition is read from the device node and not from an attribute; 10237 is
         // committed as 1.
         node.inputTransferCondition.value = 10237;
       },
       [&](S& s) {
         finiteWords(s);
         s.record.startCount = 4;
         // The engine word does not follow the order of the attribute values: 15888 is committed
         // as 2, and 15889 in the continuous row as 1.
         s.record.timingEngine = 2;
         s.record.conversionBlock.transferCondition = 1;
       }},
      {"board, finite with a reference trigger", pcie(), 1000, referenceTrigger, withPretrigger},
      {"board, continuous at 7 kHz with a pause trigger, line enable, engine 15889", pcie(), 1000,
       [](tInput& t, tCDIODeviceNode&) {
         t.clockedFinite();
         t.set<int32_t>(0x1300, 10123);
         t.set<double>(0x1344, 7000.0);  // 14285.7 ticks, rounded up
         t.set<int32_t>(0x18C8, 10364);
         t.set<double>(0x1856, 1e-7);  // 10 ticks of the 100 MHz timebase
         t.set<int32_t>(0x1366, 10152);
         t.set<nQVTARNX100::tTerminalName>(0x1379, nQVTARNX100::tTerminalName(u"/Dev1/PFI2"));
         t.set<int32_t>(0x224F, 12487);
         t.set<uint32_t>(0x2250, 0x00005A5A);
         t.set<int32_t>(0x2F80, 15889);
       },
       [&](S& s) {
         clocked(s);
         s.record.divisor = 14286;
         s.record.startDelayWord = 10;
         // A continuous task leaves postTriggerSamples at its constructor value although 0x1310
         // still holds 1000, so the count is not passed on as a sample total.
         s.record.acquisitionMode = 1;
         s.record.pauseTriggerPresent = 1;
         s.record.timingEngine = 1;
         s.record.signalCode = 1;
         s.record.lineValue = 0x00005A5A;
       }},
      {"board, a line value without line enable", pcie(), 1000,
       [&](tInput& t, tCDIODeviceNode&) {
         // 0x2250 is set without 0x224F, so the value must not reach the record: the expected
         // words are those of the plain finite task.
         finiteTask(t);
         t.set<uint32_t>(0x2250, 0x00005A5A);
       },
       finiteWords},
      {"board, hardware-timed single point", pcie(), 0,
       [&](tInput& t, tCDIODeviceNode&) {
         finiteTask(t);
         t.set<int32_t>(0x1300, 12522);
       },
       [&](S& s) {
         clocked(s);
         // Single point commits the same mode word as continuous, 1, and no sample count.
         s.record.acquisitionMode = 1;
       }},
      {"board, finite, an external reference clock", pcie(), 1000,
       [&](tInput& t, tCDIODeviceNode&) {
         finiteTask(t);
         t.set<nQVTARNX100::tTerminalName>(0x1316, nQVTARNX100::tTerminalName(u"PXIe_Clk100"));
       },
       [&](S& s) {
         finiteWords(s);
         // Naming an external reference clock changes this one flag; the divisor stays at 100000
         // as with the onboard reference.
         s.record.referenceClockExternal = 1;
       }},
      {"board, continuous on change detection asking for engine 15888", pcie(), 1000,
       [](tInput& t, tCDIODeviceNode&) {
         t.clockedFinite();
         t.set<int32_t>(0x1347, 12504);
         t.set<int32_t>(0x1300, 10123);
         t.set<int32_t>(0x18C8, 10304);
         t.set<double>(0x1856, 7.0);
         t.set<int32_t>(0x2F80, 15888);
       },
       [&](S& s) {
         // The divisor written by clocked() does not stand here: the row ends in true, so the loop
         // replaces it with the value of 0x18EB.
         clocked(s);
         s.record.startDelayWord = 7;
         s.record.acquisitionMode = 1;
         // The task asks for engine 15888, which would otherwise be committed as 2, but with the
         // change detection event as its clock it gets 0.
         s.record.timingEngine = 0;
       },
       true},
      {"USB, finite", usb(), 1000, finite, finiteWords},
      {"USB, finite with a reference trigger", usb(), 1000, referenceTrigger,
       [&](S& s) {
         withPretrigger(s);
         // A pretrigger count on USB sets this word to 16; the board row with the same trigger
         // leaves it at the constructor value.
         s.record.conversionBlock.pretriggerGatedValue = 16;
       }},
      {"USB, hardware-timed single point", usb(), 0,
       [&](tInput& t, tCDIODeviceNode&) {
         finiteTask(t);
         t.set<int32_t>(0x1300, 12522);
       },
       [&](S& s) {
         clocked(s);
         s.record.acquisitionMode = 1;
       }},
  };
  for (const tRow& row : rows) {
    SCOPED_TRACE(row.name);
    tInput t(row.product);
    t.initialize();
    ASSERT_THAT(t.status, IsClean());
    // Runs after the initialization, which gives the attributes their defaults, and before the
    // verification, which reads both the attributes and the node.
    row.setUp(t, t.parts.deviceNode());
    t.verify(row.bufferSize);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    const auto deployed = t.parts.task.deployed().find(t.expert->getTimingPrimitiveID());
    ASSERT_NE(deployed, t.parts.task.deployed().end());
    // The settings are named for the device the expert was made on.
    S expected;
    nQVTRAX100::tStatus2 scratch;
    // The resource name belongs to the settings being compared, so the expected ones are given the
    // device and the name CDITiming before the comparison.
    expected.resourceID = nQVOBLA100::tGeneralIdentifier(nQVTEST000::tDigitalHardware::defaultDevice(),
                                                         nQVSTL100::tString("CDITiming"), 0, scratch);
    row.expect(expected);
    // Must come after row.expect(), which writes 100000 into the divisor, and after the
    // verification, which settles the effective value of the attribute.
    if (row.divisorOfTheAttribute) expected.record.divisor = t.at<uint32_t>(0x18EB).getEffectiveValue();
    EXPECT_TRUE(nQVTEST000::committedAs(deployed->second, expected));
  }
}

// On-change commits 1 and not-empty 0 in the transfer-condition word; any
// other condition leaves the word of the last commit.
TEST(CDIOInputTimingExpert, AnotherTransferConditionLeavesTheCommittedWord) {
  using S = nQVTARNR100::tInputTimingControllerSettings;
  // The word is picked out by a function that writes the field, which spares the test a hard-coded
  // position in the settings.
  const auto word = nQVTEST000::committedAt<S>(
      [](S& s, uint32_t m) { s.record.conversionBlock.transferCondition = static_cast<int32_t>(m); });
  tInput t(pcie());
  t.initialize();
  t.clockedFinite();
  // The order carries the test. 10237 commits 1 and 10238 leaves it at 1; 10241 commits 0 and
  // 10238 now leaves it at 0. Seeing 10238 after both values shows that it writes nothing, so the
  // same expert must run through all four steps.
  for (const auto& [condition, committed] :
       {std::pair<int32_t, uint64_t>{10237, 1}, {10238, 1}, {10241, 0}, {10238, 0}}) {
    t.parts.deviceNode().inputTransferCondition.value = condition;
    t.verify();
    ASSERT_THAT(t.status, IsClean()) << condition;
    EXPECT_EQ(word(t.parts.task.deployed().at(t.expert->getTimingPrimitiveID())), committed) << condition;
  }
}

TEST(CDIOInputTimingExpert, APretriggerCountOnUSBAsksForTheUSBTransferValue) {
  tInput t(usb());
  t.initialize();
  t.clockedFinite();
  t.set<int32_t>(0x1419, 10150);
  t.set<nQVTARNX100::tTerminalName>(0x1434, nQVTARNX100::tTerminalName(u"/Dev1/PFI1"));
  t.set<uint32_t>(0x1445, 100);
  t.verify();
  ASSERT_THAT(t.status, IsClean());
  // The value 16 has to agree in two places, the device node and the committed record, while the
  // node also receives the pretrigger count itself.
  EXPECT_EQ(t.parts.deviceNode().inputUSBTransferCount.value, 16u);
  EXPECT_EQ(t.record().conversionBlock.pretriggerGatedValue, 16u);
  EXPECT_EQ(t.parts.deviceNode().pretriggerSamples, 100u);
}

TEST(CDIOInputTimingExpert, ControlOperationsOfAClockedTaskAndTheSuppressedStart) {
  using tOperation = nQVOBLA100::tControlOperation;
  const struct {
    const nQVTARNRLP100::tProductDescriptorRecord* product;
    uint64_t buffer;  // the smallest buffer, one sample, still makes a buffered task
  } rows[] = {{&pcie(), 1000}, {&pcie(), 1}, {&usb(), 1000}};
  for (const auto& row : rows) {
    const nQVTARNRLP100::tProductDescriptorRecord* product = row.product;
    tInput t(*product);
    t.initialize();
    t.clockedFinite();
    // The buffer size is given twice, once through the node and once as the argument of the
    // verification; the two are kept equal so that both describe the same task.
    t.parts.deviceNode().bufferSize = row.buffer;
    t.verify(row.buffer);
    ASSERT_THAT(t.status, IsClean());
    const uint32_t id = t.expert->getTimingPrimitiveID();
    nQVTEST000::tRecordingCollector<tOperation> commit, uncommit, start, stop;
    t.expert->addCommitControlOperations(commit, t.status);
    t.expert->addUncommitControlOperations(uncommit, t.status);
    t.expert->addStartControlOperations(start, t.status);
    t.expert->addStopControlOperations(stop, t.status);
    ASSERT_THAT(t.status, IsClean());
    // Counts the operations that address this expert's own timing primitive. Other primitives,
    // such as trigger routes, may appear in the same lists and are ignored. The codes used are 1
    // for commit, 2 for start, 3 for stop and 4 for uncommit.
    const auto has = [&](const std::vector<tOperation>& list, uint32_t code) {
      size_t n = 0;
      for (const tOperation& op : list) n += op.runtimePrimitiveID == id && op.code == code ? 1 : 0;
      return n;
    };
    EXPECT_EQ(has(commit.items, 1), 1u);
    EXPECT_EQ(has(uncommit.items, 4), 1u);
    // A buffered task on a board starts with its transfer; on USB the
    // timing controller starts itself.
    const size_t expected = product == &usb() ? 1 : 0;
    EXPECT_EQ(has(start.items, 2), expected) << product->productID << " " << row.buffer;
    EXPECT_EQ(has(stop.items, 3), expected) << product->productID;
  }
  // With a reference trigger, its routes are committed and uncommitted
  // with the timing settings: both lists name the same primitives.
  tInput t(pcie());
  t.initialize();
  t.clockedFinite();
  t.set<int32_t>(0x1419, 10150);
  t.set<nQVTARNX100::tTerminalName>(0x1434, nQVTARNX100::tTerminalName(u"/Dev1/PFI1"));
  t.set<uint32_t>(0x1445, 100);
  t.verify();
  ASSERT_THAT(t.status, IsClean());
  const auto [committed, uncommitted] = t.commitAndUncommitPrimitives();
  ASSERT_THAT(t.status, IsClean());
  // More than one primitive shows that the trigger's routes joined the timing settings; without
  // this check, two lists naming just the settings would also be equal.
  EXPECT_GT(committed.size(), 1u);
  EXPECT_EQ(committed, uncommitted);
  // The digital reference trigger asks the filter-line manager for its line,
  // from its source terminal; a manager that refuses it fails the verification.
  auto* manager = static_cast<nQVKORAX100::tRecordingFilterLineManager*>(t.expert->getFilterLineManager());
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->specifications().size(), 1u);
  EXPECT_NE(manager->specifications()[0].sourceTerminal, nullptr);
  tInput refused(pcie());
  refused.initialize();
  refused.clockedFinite();
  refused.set<int32_t>(0x1419, 10150);
  refused.set<nQVTARNX100::tTerminalName>(0x1434, nQVTARNX100::tTerminalName(u"/Dev1/PFI1"));
  refused.set<uint32_t>(0x1445, 100);
  // The failure is planned before the verification because the filter line is requested during it.
  // The manager's own code must come through unchanged.
  static_cast<nQVKORAX100::tRecordingFilterLineManager*>(refused.expert->getFilterLineManager())
      ->failNext(nQVKORAX100::tFilterLineOperation::add, -50352);
  refused.verify();
  EXPECT_THAT(refused.status, HasCode(-50352));
  // A digital pause trigger is verified with the task: its source is
  // taken on the device.
  tInput paused(pcie());
  paused.initialize();
  paused.clockedFinite();
  paused.set<int32_t>(0x1300, 10123);
  paused.set<int32_t>(0x1366, 10152);
  // The terminal is given without a device on purpose: after the verification the effective value
  // reads /Dev1/PFI2.
  paused.set<nQVTARNX100::tTerminalName>(0x1379, nQVTARNX100::tTerminalName(u"PFI2"));
  paused.verify();
  ASSERT_THAT(paused.status, IsClean());
  EXPECT_EQ(std::u16string(paused.at<nQVTARNX100::tTerminalName>(0x1379).getEffectiveValue().c_str()), u"/Dev1/PFI2");
}

// Timing settings whose addition the task refused are not deployed: the
// control lists name nothing of them, and the next verification adds them.
TEST(CDIOInputTimingExpert, TimingSettingsTheTaskRefusedAreNotNamedAndTheNextVerificationAddsThem) {
  using tOperation = nQVOBLA100::tControlOperation;
  // USB is used because there the timing controller also has a start and a stop of its own, so a
  // deployed expert appears in all four lists.
  tInput t(usb());
  t.initialize();
  t.clockedFinite();
  t.parts.deviceNode().bufferSize = 1000;
  // Plans one failure for the next add, so the verification repeated below meets a task that
  // accepts the settings.
  t.parts.task.failNext(tFacade::tOp::add, -50103);
  t.verify();
  EXPECT_THAT(t.status, HasCode(-50103));
  const uint32_t id = t.expert->getTimingPrimitiveID();
  // Collects the four lists into one and counts the operations for this primitive, using a status
  // of its own so that the refusal held in t.status does not affect the listing.
  const auto named = [&] {
    nQVTRAX100::tStatus2 listed;
    nQVTEST000::tRecordingCollector<tOperation> ops;
    t.expert->addCommitControlOperations(ops, listed);
    t.expert->addUncommitControlOperations(ops, listed);
    t.expert->addStartControlOperations(ops, listed);
    t.expert->addStopControlOperations(ops, listed);
    EXPECT_THAT(listed, IsClean());
    size_t n = 0;
    for (const tOperation& op : ops.items) n += op.runtimePrimitiveID == id ? 1 : 0;
    return n;
  };
  EXPECT_EQ(named(), 0u);
  t.status.clear();
  t.verify();
  ASSERT_THAT(t.status, IsClean());
  // The refused add is recorded as a call too: one refused and one accepted make 2. An update in
  // place of the second add would mean the expert took the refused settings as deployed.
  EXPECT_EQ(t.parts.task.callsOf(tFacade::tOp::add).size(), 2u);
  // One operation each for commit, uncommit, start and stop.
  EXPECT_EQ(named(), 4u);
}

TEST(CDIOInputTimingExpert, TheOverflowIndicationAsksTheChangeDetectionRunTime) {
  tInput t(pcie());
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  auto& overflow = t.at<uint32_t>(0x2194);
  // In task state 0 reading the indication is an error; the same read succeeds below once the
  // state is 1.
  t.parts.task.state = 0;
  {
    nQVTRAX100::tStatus2 s;
    overflow.getValue(s);
    EXPECT_THAT(s, HasCode(-200973));
    EXPECT_THAT(s, At(kPath, 1616));
  }
  t.parts.task.state = 1;
  t.parts.deviceNode().inputTransferMechanism.value = 10264;
  // The question goes to the primitive recorded in the device node, 77, and not to this expert's
  // own timing primitive.
  t.parts.deviceNode().changeDetectionPrimitiveID = 77;
  nQVTEST000::tFakeTaskFacade::tControlAnswer answer;
  // The answer is four bytes, matching the output block size checked below. Its nonzero content,
  // 5, must be read as the flag value 1 and not handed on as 5.
  answer.out = {5, 0, 0, 0};
  t.parts.task.scriptControl(256, answer);
  nQVTRAX100::tStatus2 s;
  EXPECT_EQ(overflow.getValue(s), 1u);
  EXPECT_THAT(s, IsClean());
  const auto controls = t.parts.task.callsOf(tFacade::tOp::control);
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].operation.runtimePrimitiveID, 77u);
  EXPECT_EQ(controls[0].outBlockSize, 4u);
  // With this transfer mechanism the indication reads 0, although the change detection primitive
  // is still recorded in the node.
  t.parts.deviceNode().inputTransferMechanism.value = 10054;
  EXPECT_EQ(overflow.getValue(s), 0u);
}

TEST(CDIOInputTimingExpert, AllocationFailuresOfInitializeAndVerifyAreReported) {
  std::unique_ptr<tInput> t;
  // What a run that succeeds must yield, reduced to plain values so that outcomes can be compared
  // after the expert is gone.
  struct tResult {
    uint32_t deployed = 0;
    uint32_t acquisitionMode = 0;
    std::string resource;  // the timing settings' resource name
    bool operator==(const tResult&) const = default;
  };
  nQVTEST000::sweepAllocationFailures(
      [&] {
        // Destroys the previous expert before building the next, so that no two of them exist at
        // once and each run starts from a fresh one.
        t.reset();
        t = std::make_unique<tInput>(pcie());
      },
      [&] {
        nQVTEST000::tSweepOutcome<tResult> outcome;
        t->initialize();
        // Attributes are set just when initialization succeeded; after a failed one the run ends
        // and its code is the outcome.
        if (t->status.isNotFatal()) {
          t->clockedFinite();
          t->verify();
        }
        outcome.code = t->status.getCode();
        // Ends the planned failure before the result is gathered: building the resource string may
        // allocate, and a failure there would be charged to the expert.
        nQVTEST000::endPlannedFailure();
        if (outcome.code == 0) {
          outcome.result = {static_cast<uint32_t>(t->parts.task.deployed().size()),
                            static_cast<uint32_t>(t->record().acquisitionMode),
                            t->expert->settings().resourceID.getName().c_str()};
        }
        return outcome;
      });
}

// One expert verified and committed through every ordered pair of the task
// kinds, rates across the timebases and back, the onboard and an external
// clock and a refused rate hands on at every step what a fresh expert given
// the same settings hands on.
TEST(CDIOInputTimingExpert, AReusedExpertHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using nQVTEST000::tSetting;
  using namespace nQVTESTCDIOREUSE;
  std::vector<tStep> steps = everyPairOf({kFinite, kContinuous, kSinglePoint, kSoftware, kChangeDetection});
  // Builds a step from kFinite's settings with the given ones appended, under a buffer size of
  // 1000, so each clock step states just what differs.
  const auto finiteAt = [](const char* what, std::vector<tSetting> more) {
    std::vector<tSetting> settings = kFinite.settings;
    settings.insert(settings.end(), more.begin(), more.end());
    return tStep{what, settings, 1000};
  };
  const tSetting onboard{0x1308, std::u16string(u"OnboardClock")};
  const tSetting external{0x1852, std::u16string(u"/Dev1/PFI0")};
  const tSetting pfi{0x1852, std::u16string(u"PFI97")};
  const tSetting engineOne{0x2F80, int32_t{15888}};
  // The order matters because each step starts from what the one before left in the reused expert.
  // Going from 1e6 Hz to 10 Hz and back, for example, would expose a timebase or divisor kept from
  // the earlier rate.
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
      // The refusal names the source as the application set it, not as the
      // clocked verification before it qualified it.
      {"an external clock named by its terminal alone", {{0x1347, int32_t{10388}}, pfi}},
      {"change detection with that clock set, refused", {{0x1347, int32_t{12504}}, pfi}},
      // The timing engine the change-detection event's clock set to none
      // is the application's again for the task after it.
      {"change detection on timing engine one", {{0x1347, int32_t{12504}}, engineOne}},
      {"software-timed on timing engine one", {engineOne}},
  };
  steps.insert(steps.end(), clocks.begin(), clocks.end());
  for (const nQVTARNRLP100::tProductDescriptorRecord* product : {&kPCIe.record, &kUSB.record}) {
    SCOPED_TRACE(product->productID);
    const auto reused = nQVTEST000::expectReuseActsAsFresh(
        nQVTESTCDIOREUSE::family<tKORACDIOInputTimingExpert>(*product, kClassName), steps);
    // Stops the test if an outcome is absent, since the loop below indexes both lists together.
    ASSERT_EQ(reused.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      // The step's name decides the expectation: one ending in "refused" must give a negative code
      // and any other must not. Renaming a step can therefore change what is checked.
      EXPECT_EQ(reused[i][0].code < 0, std::string(steps[i].what).ends_with("refused"))
          << steps[i].what << " " << reused[i][0].code;
    }
  }
}

}  // namespace
