// The sample-level AI timing expert and its timing-ASIC subclasses: built by
// class name on real rows with their initializers, the verification's
// rates, sample counts and settings words, the onboard-timebase rule of one
// board family and the triggers' filter lines.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "module/ai/tAISampleLevelTimingExpert.h"
#include "module/ai/tTovanKORAAISampleLevelTimingExpert.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/runtime/registration/tokenCast.h"
#include "platform/korau/filterLines.h"
#include "testPrelude.h"
#include "tests/ai/aiTimingReuse.h"
#include "tests/initializers/timingChecks.h"
#include "testsupport/aiTimingExperts.h"
#include "testsupport/analogTriggerFixtures.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVTARNX100::tAISampleLevelTimingExpert;
using nQVTEST000::tAITimingExpertUnderTest;
using nQVTEST000::tAITimingProduct;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

// Indices into kProductTable. Reordering that table would quietly point these tests at other
// products, so the first test checks the class name of row 36 before it relies on anything else.
constexpr uint32_t kSimulatedRow = 36;
constexpr uint32_t kTovanRow = 32;
constexpr uint32_t kKswnPXIeRow = 22;
// Given as a second constructor argument, this replaces the class name in the row. A test can then
// build the shared class itself on a row whose own entry names a subclass.
constexpr char kSampleLevel[] = "nQVTARNX100::tAISampleLevelTimingExpert";

// The cast is checked at run time: an expert that is not a sample-level one gives null and fails
// the expectation. Call this only after the fixture has built its expert. The reference it returns
// lives as long as that expert.
tAISampleLevelTimingExpert& sampleLevel(tAITimingExpertUnderTest& t) {
  auto* e = nQVTARNR100::tokenCast<tAISampleLevelTimingExpert>(static_cast<nQVHUXO100::tObject*>(t.expert));
  EXPECT_NE(e, nullptr);
  return *e;
}

// ---- building --------------------------------------------------------------------------

TEST(AISampleLevelTiming, SimulatedDeviceBuildsItsNamedClassWithTheRealInitializer) {
  const auto& product = *nQVTARNRLP100::kProductTable[kSimulatedRow];
  // A guard on the table: the values below belong to this one class and row, so the test stops
  // here if row 36 no longer names it.
  ASSERT_STREQ(product.aiCaps->names.timingExpert, "nQVTARNX100::tKORAAISampleLevelTimingExpert");
  tAITimingExpertUnderTest t(product);
  ASSERT_NE(t.expert, nullptr);
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  const auto& hash = nQVTARNX100::kAISampleLevelTimingExpertAttributeHash;
  // Pins the size of the map. An attribute added to or taken from the hash has to be matched here,
  // and possibly in the list of exceptions below.
  EXPECT_EQ(hash.end() - hash.begin(), 133);
  // The map holds every identifier a part registers: all but three no part
  // has, and the export list of the signal the product does not export.
  const uint32_t otherExport = product.timebaseCaps->exports20MHzTimebase != 0 ? 0x226E : 0x1657;
  // The walk checks both directions: an identifier that should be registered but is absent fails,
  // and so does an exception that turns up. A product with a nonzero exports20MHzTimebase, for
  // example, must have 0x1657 and lack 0x226E.
  for (const uint32_t* id = hash.begin(); id != hash.end(); ++id) {
    const bool registered = *id != 0x1305 && *id != 0x1343 && *id != 0x1495 && *id != otherExport;
    EXPECT_EQ(t.find(*id) != nullptr, registered) << std::hex << *id;
  }

  EXPECT_EQ(t.at<double>(0x22C8).getEffectiveValue(), 50000000.0);
  EXPECT_EQ(t.at<int32_t>(0x186B).getEffectiveValue(), 10265);
  // A range of one value, which is also the effective one, leaves the user no other choice for
  // 0x186B. 0x1300 just below offers two values and starts on the second, which is why finite
  // tests have to set 10178 themselves.
  EXPECT_EQ(nQVTESTTIMING::rangeValues(t.at<int32_t>(0x186B)), (std::vector<int32_t>{10265}));
  EXPECT_EQ(t.at<int32_t>(0x1300).getEffectiveValue(), 10123);
  EXPECT_EQ(nQVTESTTIMING::rangeValues(t.at<int32_t>(0x1300)), (std::vector<int32_t>{10178, 10123}));
  EXPECT_EQ(t.at<uint32_t>(0x306F).getDefaultValue(), 0u);
  // The default stays 0 while the effective value is 2, so initialization supplies the value
  // without changing the default. The test of the other kind of device reads 1 here.
  EXPECT_EQ(t.at<uint32_t>(0x306F).getEffectiveValue(), 2u);
  // Held in the map, hidden from the framework: USB, and no single point.
  tStatus2 s;
  for (uint32_t id : {0x2552u, 0x2553u, 0x22EFu}) {
    EXPECT_NE(t.find(id), nullptr) << id;
    EXPECT_EQ(t.expert->getAttribute(id, s), nullptr) << id;
  }
  // A visible attribute asked for through the same call shows that the nulls above come from
  // hiding and not from a lookup that finds nothing. The status after it shows that asking for a
  // hidden attribute is no error.
  EXPECT_NE(t.expert->getAttribute(0x1300, s), nullptr);
  EXPECT_THAT(s, IsClean());
  EXPECT_FALSE(t.expert->hasConvertClock());
  // With no trigger configured the type reads 10230, the value the filter-line tests below rely on
  // for a trigger of type none.
  EXPECT_EQ(t.expert->getReferenceTriggerType(s), 10230);
}

TEST(AISampleLevelTiming, TheUnnamedClassIsCreatedByItsRegisteredName) {
  tAITimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[kKswnPXIeRow], kSampleLevel);
  ASSERT_NE(t.expert, nullptr);
  t.initialize();
  EXPECT_THAT(t.status, IsClean());
  // Finding 0x3197 shows that initialization registered attributes. The refusal test below uses
  // the same identifier to show the opposite.
  EXPECT_NE(t.find(0x3197), nullptr);
}

// Initialize without one of the objects it works with is refused with the
// null-object report and registers nothing.
TEST(AISampleLevelTiming, InitializeWithoutAnObjectItNeedsIsRefused) {
  // Each pass withholds one argument: 0 the facade, 1 the factory, 2 the terminal utilities, 3 the
  // device identity (a default GUID), 4 the product record. The rest stay valid, so each refusal
  // is due to that one argument.
  for (int missing = 0; missing < 5; ++missing) {
    const auto& product = *nQVTARNRLP100::kProductTable[kKswnPXIeRow];
    tAITimingExpertUnderTest t(product, kSampleLevel);
    ASSERT_NE(t.expert, nullptr);
    tStatus2 status;
    t.expert->initializeAITiming(missing == 0 ? nullptr : &t.facade, nQVVTS000::IvtsObjectEZPtr{},
                                 missing == 1 ? nullptr : &t.factory, missing == 2 ? nullptr : t.utilities.get(),
                                 missing == 3 ? nQVHUXO100::tGUID{} : nQVTEST000::kAITimingExpertDevice,
                                 missing == 4 ? nullptr : &product, 0xFFFFFFFF, status);
    // All five refusals must come from the same place, which is matched by file and line. Moving
    // code above that check in the expert's source changes the 87 expected here.
    EXPECT_THAT(status, AllOf(HasCode(-50004), nQVTEST000::At("source/qvmfxx/ai/tAISampleLevelTimingExpert", 87)))
        << missing;
    EXPECT_EQ(t.find(0x3197), nullptr) << missing;
  }
}

// Every sample-level row initializes through its own class.
TEST(AISampleLevelTiming, EverySampleLevelRowInitializes) {
  for (uint32_t row = 0; row < nQVTARNRLP100::kProductCount; ++row) {
    const auto& product = *nQVTARNRLP100::kProductTable[row];
    // Rows are picked by a part of the class name, so a new sample-level product is covered as
    // soon as it enters the table. Rows without AI capabilities are passed over first, because the
    // name is read through aiCaps.
    if (product.aiCaps == nullptr || std::strstr(product.aiCaps->names.timingExpert, "SampleLevel") == nullptr) {
      continue;
    }
    tAITimingExpertUnderTest t(product);
    t.initialize();
    EXPECT_THAT(t.status, IsClean()) << "row " << row;
  }
}

TEST(AISampleLevelTiming, SynchronizationStrategiesFollowChipAndBus) {
  struct tCase {
    uint32_t row;
    std::vector<std::string> names;
  };
  // The names are compared as a vector, so their order counts as well as their presence. The
  // simulated device must report an empty list rather than an error.
  const tCase cases[] = {
      {kKswnPXIeRow, {"nQVKASK100::tTarnelSyncStrategy", "nQVZOBB100::tResamplingMasterSlaveTavraSyncStrategy"}},
      {kSimulatedRow, {}},
  };
  for (const tCase& c : cases) {
    tAITimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[c.row]);
    t.initialize();
    // The strategies are offered through a separate interface, reached by a run-time cast from
    // tObject. A null result would mean the class does not support that interface at all.
    auto* sync =
        nQVTARNR100::tokenCast<nQVQATA200::iSupportedSyncStrategies>(static_cast<nQVHUXO100::tObject*>(t.expert));
    ASSERT_NE(sync, nullptr);
    nQVQATA200::tSyncStrategyNameCollector collector;
    tStatus2 s;
    sync->getSupportedSyncStrategies(collector, s);
    std::vector<std::string> names;
    // Copied by pointer and length, so the comparison does not depend on a terminator in the
    // collected name.
    for (const auto& n : collector.names()) names.emplace_back(n.data(), n.size());
    EXPECT_EQ(names, c.names) << "row " << c.row;
  }
}

// ---- verification ------------------------------------------------------------------------

class SampleLevelVerification : public ::testing::Test {
 protected:
  // The row's expert, sample-clock timed (the lists' default is software
  // timing).
  void build(uint32_t row, const char* className = nullptr) {
    // Both optionals are filled anew on each call, so a test can call build in a loop and start
    // every pass with an expert that remembers nothing of the pass before.
    product.emplace(row);
    product->completed();
    // Without a class name the row's own entry decides. build(kTovanRow) therefore gives the
    // family's subclass, while build(kTovanRow, kSampleLevel) gives the shared class on the same
    // hardware record.
    t.emplace(product->record, className != nullptr ? className : product->record.aiCaps->names.timingExpert);
    t->initialize();
    ASSERT_THAT(t->status, IsClean());
    // Comes after initialize, which is what registers the attributes. Tests that want software
    // timing overwrite this with 10390 after build.
    t->set<int32_t>(0x1347, 10388);
  }
  // Refers into the settings of the current expert and shows what its last verification wrote. Do
  // not hold the reference across another build, which destroys that expert.
  nQVTARNR100::tInputTimingRecord& record() { return sampleLevel(*t).parts().strategy->settings().record; }

  // Declared before t so that it is destroyed after it: the expert is built on product->record.
  std::optional<tAITimingProduct> product;
  std::optional<tAITimingExpertUnderTest> t;
};

TEST_F(SampleLevelVerification, TheDefaultsOfTheSimulatedDeviceVerify) {
  build(kSimulatedRow);
  t->set<double>(0x2554, 0.5);
  tStatus2 s;
  const auto out = t->verify(s);
  EXPECT_THAT(s, IsClean());
  // With 0.5 in 0x2554 the word is bit 31 together with 500 (0x1F4). The value is compared whole,
  // so a change in any other bit shows too.
  EXPECT_EQ(sampleLevel(*t).parts().strategy->settings().trailing4, 0x800001F4u);
  EXPECT_EQ(out.maximumRate, 1e5);
  EXPECT_EQ(out.startCount, 0u);
  EXPECT_EQ(out.referenceTriggerKind, 10425u);
  EXPECT_EQ(record().conversionBlock.singlePointFIFOWord, 2u);  // the FIFO divisor of the simulated device
}

TEST_F(SampleLevelVerification, OnTheBoardFamilyWithTheOnboardRuleTheDefaultsAreCoerced) {
  for (uint32_t row : {32u, 33u}) {
    build(row);
    tStatus2 s;
    t->verify(s);
    // A positive code is a warning, not an error: the verification runs to its end and leaves the
    // coerced values in the attributes, where the next lines read them.
    EXPECT_THAT(s, HasCode(200017)) << row;
    // Divisor and rate must agree with each other: 100 MHz / 5000 = 20000 Hz, the rate expected on
    // the next line.
    EXPECT_EQ(t->at<uint32_t>(0x18EB).getEffectiveValue(), 5000u) << row;
    EXPECT_EQ(t->at<double>(0x1344).getEffectiveValue(), 20000.0) << row;
    // The onboard 100 MHz timebase with a minimum divisor of 7.
    EXPECT_DOUBLE_EQ(t->at<double>(0x22C8).getEffectiveValue(), 1e8 / 7) << row;
  }
}

TEST_F(SampleLevelVerification, AnExternalTimebaseWithTheRateLimitFlagGivesTheLimit) {
  // The shared class is built on this row on purpose. The family's subclass has a timebase rule of
  // its own, which the next test covers.
  build(kTovanRow, kSampleLevel);
  t->set<tCIString>(0x1852, tCIString(u"/Dev1/PFI0"));
  t->set<double>(0x1344, 1e6);
  tStatus2 s;
  t->verify(s);
  // Only a fatal status fails here, so a warning about the rate is allowed. The code is printed to
  // tell which error it was.
  EXPECT_FALSE(s.isFatal()) << s.getCode();
  // The limit with an external source is 15 MHz, where the onboard 100 MHz timebase of this row
  // gives 1e8 / 7, about 14.29 MHz, in the test above.
  EXPECT_EQ(t->at<double>(0x22C8).getEffectiveValue(), 15e6);
  EXPECT_EQ(t->at<int32_t>(0x2F80).getEffectiveValue(), 10230);
  EXPECT_EQ(record().timingEngine, 0);
}

TEST_F(SampleLevelVerification, OnlyTheOnboardTimebaseIsAcceptedByTheOnboardFamily) {
  build(kTovanRow);
  t->set<tCIString>(0x1308, tCIString(u"20MHzTimebase"));
  tStatus2 s;
  t->verify(s);
  // The file is checked as well as the code, because the refusal has to come from the family's
  // subclass and not from the shared verification.
  ASSERT_THAT(s, AllOf(HasCode(-200077), AtFile("source/qvmfxx/kora/ai/tTovanKORAAISampleLevelTimingExpert")));
  const auto items = describeItems(*s.getDescription());
  // The error must name the accepted timebase, so the user learns what to set instead. The item is
  // searched for, which leaves room for other items in the description.
  EXPECT_NE(std::find(items.begin(), items.end(), tItem{19, nQVTEST000::WStr({u"100MHzTimebase"})}), items.end());

  // Built again so that the accepted name is tried on an expert that carries nothing over from the
  // refused verification.
  build(kTovanRow);
  t->set<tCIString>(0x1308, tCIString(u"OnboardClock"));
  tStatus2 onboard;
  t->verify(onboard);
  EXPECT_FALSE(onboard.isFatal()) << onboard.getCode() << " " << onboard.getFile() << ":" << onboard.getLine();
  // A hardware-timed, unbuffered task of the family marks the settings.
  EXPECT_EQ(sampleLevel(*t).parts().strategy->settings().trailing3, 1u);
}

TEST_F(SampleLevelVerification, SoftwareTimingRoutesSoftwareAndStillExportsTheSampleSignal) {
  build(kSimulatedRow);
  t->set<int32_t>(0x1347, 10390);
  // The route requests are recorded outside the fixture, so they are cleared right before the
  // verification. Requests left from earlier work would otherwise satisfy the search below.
  nQVROVA220::resetRoutingRecords();
  tStatus2 s;
  const auto out = t->verify(s);
  EXPECT_THAT(s, IsClean());
  // With software timing no clock rate limits the task, so the rate handed out is the maximum
  // itself.
  EXPECT_EQ(out.rate.value, out.maximumRate);
  bool software = false;
  bool pulse = false;
  // Requests are matched by parts of their terminal names. One without destinations is skipped
  // before destinations[0] is read. Both flags are gathered over the whole list, so the order of
  // the two routes does not matter.
  for (const auto& r : nQVROVA220::routeRequests()) {
    if (r.source.find(u"Software") != std::u16string::npos && !r.destinations.empty() &&
        r.destinations[0].find(u"ai/SampleClock") != std::u16string::npos) {
      software = true;
    }
    if (!r.destinations.empty() && r.destinations[0].find(u"ai/SamplePulse") != std::u16string::npos) pulse = true;
  }
  EXPECT_TRUE(software);
  EXPECT_TRUE(pulse);

  // The same expert is verified a second time, still software timed, with only 0x1300 changed. The
  // refusal is therefore due to that value under software timing.
  t->set<int32_t>(0x1300, 12522);
  tStatus2 single;
  t->verify(single);
  EXPECT_THAT(single, HasCode(-200997));
}

// The finite sample counts, in 64 bits, against the device's limits: the
// largest count is the sum of the two largest capability counts (checked
// before software timing ends the verification), and a pretrigger above the
// samples is too few samples, not a wrapped post-trigger count.
TEST_F(SampleLevelVerification, FiniteSampleCountsAreCheckedInSixtyFourBits) {
  struct tCase {
    uint64_t samples;
    uint32_t pretrigger;
    int32_t timing;
    int32_t code;
  };
  // The cast makes the product 64 bits wide: 8589934590. In 32 bits, 2 * 4294967295 would wrap to
  // 4294967294 and the test would check a far smaller count.
  const uint64_t twice = 2 * uint64_t{4294967295u};
  // One sample is too few and two are accepted; twice is the last count accepted and twice + 1 is
  // refused. Hardware timed, twice fails on a different check. A pretrigger of 5000 in 1000
  // samples would wrap to 4294963296 post-trigger samples in 32 bits, so it has to be refused
  // first. 1002 with 1000 leaves 2 and passes.
  const tCase cases[] = {
      {1, 0, 10390, -200077},         {2, 0, 10390, 0},           {twice, 0, 10390, 0},
      {twice + 1, 0, 10390, -200077}, {twice, 0, 10388, -200306}, {1000, 1000, 10388, -200213},
      {1000, 5000, 10388, -200213},   {1002, 1000, 10388, 0},
  };
  for (const tCase& c : cases) {
    build(kSimulatedRow);
    t->set<int32_t>(0x1347, c.timing);
    t->set<int32_t>(0x1300, 10178);
    t->set<uint64_t>(0x1310, c.samples);
    // A pretrigger count needs a reference trigger to belong to, so type and source are set along
    // with it. The cases with 0 run without such a trigger.
    if (c.pretrigger != 0) {
      t->set<int32_t>(0x1419, 10150);
      t->set<tCIString>(0x1434, tCIString(u"/Dev1/PFI1"));
      t->set<uint32_t>(0x1445, c.pretrigger);
    }
    tStatus2 s;
    t->verify(s);
    // The codes are compared exactly, so the cases with 0 allow neither an error nor a warning.
    EXPECT_EQ(s.getCode(), c.code) << c.samples << " " << c.pretrigger;
  }
}

TEST_F(SampleLevelVerification, RatesDownToTheSmallestPositiveOneAreClampedAndNaNIsRefused) {
  build(kSimulatedRow);
  // 100 MHz divided by this rate is about 4.5e315, beyond the largest double. The divisor must
  // still end at the 32-bit maximum with a warning, not at whatever converting an infinite value
  // would give.
  t->set<double>(0x1344, 2.22507e-308);
  tStatus2 s;
  t->verify(s);
  EXPECT_THAT(s, HasCode(200017));
  EXPECT_EQ(t->at<uint32_t>(0x18EB).getEffectiveValue(), 0xFFFFFFFFu);

  build(kSimulatedRow);
  // NaN compares false with every limit, so a range check made of comparisons alone would let it
  // through. It has to end in an error rather than be clamped like the tiny rate above.
  t->set<double>(0x1344, std::numeric_limits<double>::quiet_NaN());
  tStatus2 nan;
  t->verify(nan);
  EXPECT_TRUE(nan.isFatal());
}

// On the onboard clock the set rate picks the timebase: 0.01 Hz is beyond
// the 32-bit divisors of the 100 MHz timebase and runs on the 20 MHz one,
// below the minimum rate (a warning), while 1 Hz stays on 100 MHz.
TEST_F(SampleLevelVerification, TheSetRatePicksTheOnboardTimebaseThatReachesIt) {
  struct tCase {
    double rate;
    int32_t code;
    double timebase;
    uint32_t divisor;
  };
  // 1e8 / 0.01 is 1e10, more than 4294967295, while 2e7 / 0.01 is 2000000000 and fits. At 1 Hz the
  // divisor 100000000 fits on the faster timebase, so that one is kept.
  for (const tCase& c : {tCase{0.01, 200035, 2e7, 2000000000u}, tCase{1.0, 0, 1e8, 100000000u}}) {
    build(kSimulatedRow);
    t->set<tCIString>(0x1308, tCIString(u"OnboardClock"));
    t->set<double>(0x1344, c.rate);
    tStatus2 s;
    t->verify(s);
    EXPECT_THAT(s, HasCode(c.code)) << c.rate;
    EXPECT_EQ(t->at<double>(0x1303).getEffectiveValue(), c.timebase) << c.rate;
    EXPECT_EQ(t->at<uint32_t>(0x18EB).getEffectiveValue(), c.divisor) << c.rate;
    // Both divisors are exact, so the rate the user set must come back unchanged, even in the case
    // that warns.
    EXPECT_EQ(t->at<double>(0x1344).getEffectiveValue(), c.rate) << c.rate;
  }
}

TEST_F(SampleLevelVerification, OnlyTheComparedResamplingNameSetsTheResamplingFlag) {
  struct tCase {
    const char16_t* name;
    uint32_t flag;
  };
  // The whole name is compared, including its namespace, and without regard to case. The last
  // entry is a name the PXIe row lists as supported, yet it must not set the flag.
  const tCase cases[] = {{u"", 0},
                         {u"nQVMFXX::tResamplingMasterSlaveTavraSyncStrategy", 1},
                         {u"NQVMFXX::TRESAMPLINGMASTERSLAVETAVRASYNCSTRATEGY", 1},
                         {u"nQVZOBB100::tResamplingMasterSlaveTavraSyncStrategy", 0}};
  for (const tCase& c : cases) {
    build(kSimulatedRow);
    t->set<tCIString>(0x3197, tCIString(c.name));
    tStatus2 s;
    t->verify(s);
    EXPECT_THAT(s, IsClean());
    EXPECT_EQ(record().resamplingFlag, c.flag);
  }
}

// Each verification writes the resampling flag and the trailing flag from
// its own inputs: one expert verified and committed through a sequence
// holds at every step what a fresh expert holds, and each commit after the
// first tells whether either flag changed.
TEST_F(SampleLevelVerification, AReusedExpertWritesBothFlagsFromItsOwnInputsAndCommitsTheirChange) {
  constexpr const char16_t* kResampling = u"nQVMFXX::tResamplingMasterSlaveTavraSyncStrategy";
  struct tStep {
    const char* what;
    const char16_t* strategy;  // 0x3197
    bool buffered;
    uint32_t resamplingFlag;
    uint32_t trailing3;
  };
  // The two flags depend on different inputs: resamplingFlag on the name in 0x3197, trailing3 on
  // whether the task is unbuffered. The steps change one input at a time, so a flag kept from the
  // step before, or driven by the wrong input, shows up.
  const tStep steps[] = {
      {"resampling, unbuffered", kResampling, false, 1, 1},
      {"the same again", kResampling, false, 1, 1},
      {"0x3197 emptied", u"", false, 0, 1},
      {"resampling again", kResampling, false, 1, 1},
      {"buffered", kResampling, true, 1, 0},
      {"buffered, 0x3197 emptied", u"", true, 0, 0},
      {"unbuffered again", u"", false, 0, 1},
  };
  // Works on whichever expert t holds at the moment, so it serves both the reused expert and the
  // fresh ones. The flags are returned as copies, read before any commit.
  const auto verifyAndRead = [&](const tStep& step, tStatus2& s) {
    t->set<tCIString>(0x3197, tCIString(step.strategy));
    tAITimingExpertUnderTest::tInputs in;
    in.buffered = step.buffered;
    t->verify(s, in);
    return std::make_pair(record().resamplingFlag, sampleLevel(*t).parts().strategy->settings().trailing3);
  };
  build(kTovanRow);
  t->set<tCIString>(0x1308, tCIString(u"OnboardClock"));
  std::vector<uint32_t> changed;
  for (const tStep& step : steps) {
    tStatus2 s;
    const auto flags = verifyAndRead(step, s);
    sampleLevel(*t).parts().strategy->commit(s);
    ASSERT_FALSE(s.isFatal()) << step.what << " " << s.getCode();
    EXPECT_EQ(flags.first, step.resamplingFlag) << step.what;
    EXPECT_EQ(flags.second, step.trailing3) << step.what;
    const auto& last = t->facade.calls().back();
    // The first commit adds the settings to the task and later ones update them, so only updates
    // carry a change word. Seven steps therefore leave six entries.
    if (last.op == nQVTEST000::tFakeTaskFacade::tOp::update) changed.push_back(last.changed);
  }
  // The 0 belongs to the step that repeats the first one. Each later step flips exactly one flag:
  // resampling off, resampling on, trailing off, resampling off, trailing on.
  EXPECT_EQ(changed, (std::vector<uint32_t>{0, 1, 1, 1, 1, 1}));
  // The same table is run again with a new expert per step. This shows that the expected flags
  // follow from the settings alone and not from the order of the sequence.
  for (const tStep& step : steps) {
    build(kTovanRow);
    t->set<tCIString>(0x1308, tCIString(u"OnboardClock"));
    tStatus2 s;
    const auto flags = verifyAndRead(step, s);
    EXPECT_EQ(flags, std::make_pair(step.resamplingFlag, step.trailing3)) << "fresh: " << step.what;
  }
}

// One expert verified and committed through a sequence of settings hands on
// at every step what a fresh expert given the same settings hands on: the
// onboard clock's timebase is chosen from the rate of each verification,
// never read back as the timebase an earlier one named.
TEST(SampleLevelReuse, AReusedExpertHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using nQVTESTAIREUSE::tSetting;
  using nQVTESTAIREUSE::tStep;
  const auto rate = [](double v) { return tSetting{0x1344, v}; };
  const auto timebase = [](const char16_t* v) { return tSetting{0x1308, std::u16string(v)}; };
  const tSetting onboard = timebase(u"OnboardClock");
  const tSetting external{0x1852, std::u16string(u"/Dev1/PFI0")};
  const tSetting resampling{0x3197, std::u16string(u"nQVMFXX::tResamplingMasterSlaveTavraSyncStrategy")};
  // Each step gives its settings in full, and what it leaves out returns to the default, as 0x1308
  // does in the fourth. The list comes back to earlier settings after a different step, because a
  // timebase kept from before would show there.
  const std::vector<tStep> steps = {
      {"the onboard clock at 1 kHz", {onboard, rate(1000.0)}},
      {"the onboard clock at 1e5 Hz", {onboard, rate(1e5)}},
      {"the onboard clock at 1 kHz again", {onboard, rate(1000.0)}},
      {"0x1308 reset at 1e5 Hz", {rate(1e5)}},
      {"the 20 MHz timebase named at 1e5 Hz", {timebase(u"20MHzTimebase"), rate(1e5)}},
      {"the onboard clock at 10 Hz", {onboard, rate(10.0)}},
      {"buffered with resampling at 1 kHz", {onboard, rate(1000.0), resampling}, 2, true},
      {"an external sample clock", {onboard, rate(1e6), external}},
      {"the onboard clock at 1e5 Hz again", {onboard, rate(1e5)}},
  };
  struct tCase {
    uint32_t row;
    const char* className;
  };
  // The family's subclass, the shared class on the same row, and the simulated device: the reuse
  // rule has to hold for all of them, whatever timebase rule they add.
  for (const tCase& c : {tCase{kTovanRow, nullptr}, tCase{kTovanRow, kSampleLevel}, tCase{kSimulatedRow, nullptr}}) {
    SCOPED_TRACE(c.row);
    SCOPED_TRACE(c.className != nullptr ? c.className : "the row's own class");
    // The common setting 0x1347 selects the sample clock for every step, since the default is
    // software timing. The lambda returns the settings by reference, so the comparison reads what
    // the expert holds.
    const auto family = nQVTESTAIREUSE::family(
        c.row, c.className, {{0x1347, int32_t{10388}}},
        [](tAITimingExpertUnderTest & e) -> const auto& { return sampleLevel(e).parts().strategy->settings(); });
    const auto reused = nQVTEST000::expectReuseActsAsFresh(family, steps);
    ASSERT_EQ(reused.size(), steps.size());
    // The exact numbers below hold for the family's own class only. For the other two experts the
    // comparison with a fresh one is the whole test.
    if (c.row != kTovanRow || c.className != nullptr) continue;
    // 1e5 Hz on the onboard clock: divisor 1000 of the 100 MHz timebase.
    for (size_t i : {size_t{1}, size_t{8}}) {
      // Steps 1 and 8 use the same settings, the second time after an external clock at 1 MHz.
      // Both must give 1e8 / 1e5 = 1000.
      EXPECT_THAT(reused[i][0].code, 0) << steps[i].what;
      EXPECT_EQ(reused[i][0].values.at("0x18EB"), "1000") << steps[i].what;
      // The values are kept as text. Comparing the first nine characters leaves out however many
      // decimals the double was written with.
      EXPECT_EQ(reused[i][0].values.at("0x1303").substr(0, 9), "100000000") << steps[i].what;
    }
    // The family takes the onboard timebase alone.
    EXPECT_EQ(reused[4][0].code, -200077);
  }
}

// The pretrigger count and the start count of a finite task are not kept
// under a continuous one, nor the sample clock divisor of a hardware-timed
// task under a software-timed one.
TEST(SampleLevelReuse, NoStepKeepsWhatTheStepBeforeCounted) {
  using nQVTESTAIREUSE::tSetting;
  using nQVTESTAIREUSE::tStep;
  const std::vector<tSetting> finite = {{0x1300, int32_t{10178}}, {0x1310, uint64_t{1000}}};
  const std::vector<tSetting> pretrigger = {
      {0x1419, int32_t{10150}}, {0x1434, std::u16string(u"/Dev1/PFI1")}, {0x1445, uint32_t{20}}};
  const std::vector<tSetting> startCount = {
      {0x1393, int32_t{10150}}, {0x1407, std::u16string(u"/Dev1/PFI3")}, {0x190F, uint32_t{1}}};
  // Takes its first list by value, so appending to it leaves the shared finite list unchanged for
  // the next step.
  const auto with = [](std::vector<tSetting> a, const std::vector<tSetting>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Each step that counts something is followed by one that does not set it. The empty lists fall
  // back to the default sample mode, so a leftover pretrigger, start count or divisor would differ
  // from a fresh expert.
  const std::vector<tStep> steps = {
      {"finite with 20 pretrigger samples", with(finite, pretrigger)},
      {"continuous", {}},
      {"finite with a start count of 1", with(finite, startCount)},
      {"continuous again", {}},
      {"hardware timed at 10 Hz", {{0x1344, 10.0}}},
      {"software timed", {{0x1347, int32_t{10390}}}},
  };
  for (uint32_t row : {kKswnPXIeRow, kSimulatedRow, kTovanRow}) {
    SCOPED_TRACE(row);
    const auto family = nQVTESTAIREUSE::family(
        row, nullptr, {{0x1347, int32_t{10388}}},
        [](tAITimingExpertUnderTest & e) -> const auto& { return sampleLevel(e).parts().strategy->settings(); });
    const auto reused = nQVTEST000::expectReuseActsAsFresh(family, steps);
    ASSERT_EQ(reused.size(), steps.size());
    // Warnings are allowed, errors are not: a step that failed early could match a fresh expert
    // without having reached the counts.
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_GE(reused[i][0].code, 0) << steps[i].what;
    // At 10 Hz a 100 MHz timebase needs the divisor 10000000. Reading 100000 in the software-timed
    // step shows that the one before left nothing behind.
    EXPECT_EQ(reused[5][0].values.at("0x18EB"), "100000");
  }
}

// ---- filter lines ------------------------------------------------------------------------

class SampleLevelFilterLines : public SampleLevelVerification {
 protected:
  // Returns the manager created last, whichever expert it belongs to. Use it only after build, and
  // do not keep the reference across another one.
  nQVKORAX100::tRecordingFilterLineManager& manager() {
    auto* m = nQVKORAX100::lastCreatedFilterLineManager();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  std::vector<uint32_t> addedLines() {
    std::vector<uint32_t> lines;
    for (const auto& s : manager().specifications()) lines.push_back(s.filterLine);
    return lines;
  }
  // Keeps the order of the calls, so a test can check the sequence of releases as well as which
  // lines were released.
  std::vector<uint32_t> released() {
    std::vector<uint32_t> lines;
    for (const auto& c : manager().calls()) {
      if (c.operation == nQVKORAX100::tFilterLineOperation::release) lines.push_back(c.line);
    }
    return lines;
  }
};

TEST_F(SampleLevelFilterLines, WithTheFlagSetADigitalStartTriggerWithoutFilteringHandsOverNothing) {
  build(kKswnPXIeRow);
  auto& e = sampleLevel(*t);
  // The flag is set before the verification, because that is when the triggers' filter lines are
  // specified.
  e.setFilterOnlyWhenEnabled(1);
  t->set<int32_t>(0x1393, 10150);
  t->set<tCIString>(0x1407, tCIString(u"/Dev1/PFI0"));
  t->set<int32_t>(0x1419, 10150);
  t->set<tCIString>(0x1434, tCIString(u"/Dev1/PFI1"));
  // Turns filtering on for the reference trigger alone. The start trigger above is just as digital
  // but has no such setting, and that difference is what the test is about.
  t->set<uint32_t>(0x2ED7, 1u);
  t->set<int32_t>(0x1300, 10178);
  t->set<uint32_t>(0x1445, 10u);
  // Drops what building the expert had logged, so the expectations see the work of the
  // verification only.
  manager().clearLog();
  tStatus2 s;
  t->verify(s);
  EXPECT_FALSE(s.isFatal()) << s.getCode();
  const auto lines = addedLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), e.getStartFilterLine()), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), e.getReferenceFilterLine()), 1);
  EXPECT_TRUE(released().empty());  // the pause trigger's 10230 under the flag
}

TEST_F(SampleLevelFilterLines, WithTheFlagClearATriggerOfTypeNoneReleasesItsLine) {
  build(kKswnPXIeRow);
  auto& e = sampleLevel(*t);
  manager().clearLog();
  tStatus2 s;
  t->verify(s);
  EXPECT_THAT(s, IsClean());
  // No trigger is configured, so all three lines are released, in the order start, pause,
  // reference. With the flag set, the test above expects no release at all.
  EXPECT_EQ(released(),
            (std::vector<uint32_t>{e.getStartFilterLine(), e.getPauseFilterLine(), e.getReferenceFilterLine()}));
}

TEST_F(SampleLevelFilterLines, AnUnknownTriggerTypeIsReportedByTheTimingASICClass) {
  build(kKswnPXIeRow);
  tStatus2 s;
  // Written straight into the effective copy, which goes around the checks a normal set would
  // make. That is how a type the pause trigger does not offer can reach the code under test.
  sampleLevel(*t).parts().pauseTrigger->triggerType._effectiveCopy() = 10150;  // not a pause type
  sampleLevel(*t).specifyTriggerFilterLines(s);
  EXPECT_THAT(s, AllOf(HasCode(-50150), AtFile("source/qvmfxx/kora/ai/tKORAAISampleLevelTimingExpert")));
}

TEST_F(SampleLevelFilterLines, WithoutAFilterLineManagerTheThreeLinesStayUnset) {
  product.emplace(kKswnPXIeRow);
  // The record is changed before the expert is built on it. The steps of build are repeated here
  // for that reason.
  product->completed().withoutFilterLines();
  t.emplace(product->record);
  t->initialize();
  ASSERT_THAT(t->status, IsClean());
  auto& e = sampleLevel(*t);
  // A product without filter lines is no error: initialization stays clean, the manager is null,
  // and the three lines hold 0xFFFFFFFF. Code using the manager has to allow for null.
  EXPECT_EQ(e.getFilterLineManager(), nullptr);
  EXPECT_EQ(e.getStartFilterLine(), 0xFFFFFFFFu);
  EXPECT_EQ(e.getPauseFilterLine(), 0xFFFFFFFFu);
  EXPECT_EQ(e.getReferenceFilterLine(), 0xFFFFFFFFu);
}

}  // namespace

namespace {

using tOperation = nQVOBLA100::tControlOperation;

// The timing controller's operations come after the routes' and triggers'
// at commit and before them at uncommit, with the filter-line manager's
// beside them; start and stop follow the settings strategy.
TEST_F(SampleLevelVerification, TheTimingControllersOperationsOnceTheSettingsAreDeployed) {
  build(kSimulatedRow);
  tStatus2 s;
  t->verify(s);
  ASSERT_THAT(s, IsClean());
  auto& e = sampleLevel(*t);
  // Read before anything is deployed and compared with the operations afterwards, so the
  // identifier must not change when the settings are committed.
  const uint32_t id = e.getTimingSettingsPrimitiveID();
  nQVTEST000::tRecordingCollector<tOperation> before;
  e.addCommitControlOperations(before, s);
  // Routes and triggers may already add operations of their own, so the list need not be empty. It
  // only must not name the timing controller.
  for (const tOperation& op : before.items) EXPECT_NE(op.runtimePrimitiveID, id);  // nothing deployed yet

  e.commitTimingControllerSettings(0, 0, 0, 0, s);
  ASSERT_THAT(s, IsClean());
  nQVTEST000::tRecordingCollector<tOperation> commit;
  nQVTEST000::tRecordingCollector<tOperation> uncommit;
  nQVTEST000::tRecordingCollector<tOperation> start;
  nQVTEST000::tRecordingCollector<tOperation> stop;
  e.addCommitControlOperations(commit, s);
  e.addUncommitControlOperations(uncommit, s);
  e.addStartControlOperations(start, s);
  e.addStopControlOperations(stop, s);
  ASSERT_THAT(s, IsClean());
  const nQVKORAX100::tRecordingFilterLineManager* manager = nQVKORAX100::lastCreatedFilterLineManager();
  ASSERT_NE(manager, nullptr);
  // Checked before the entries are reached from the end of the list. The same check guards the
  // uncommit list below.
  ASSERT_GE(commit.items.size(), 2u);
  EXPECT_EQ(commit.items[commit.items.size() - 2], (tOperation{id, 1}));
  EXPECT_EQ(commit.items.back(), (tOperation{manager->runtimePrimitiveID(), nQVKORAX100::kFilterLineCommitCode}));
  ASSERT_GE(uncommit.items.size(), 2u);
  // Uncommit opens with the two operations that close the commit list, so the timing controller is
  // let go before the routes and triggers it depends on.
  EXPECT_EQ(uncommit.items[0], (tOperation{manager->runtimePrimitiveID(), nQVKORAX100::kFilterLineUncommitCode}));
  EXPECT_EQ(uncommit.items[1], (tOperation{id, 4}));
  // Starting comes last, when everything the controller listens to is running. Stopping comes
  // first for the same reason in reverse.
  EXPECT_EQ(start.items.back(), (tOperation{id, 2}));
  EXPECT_EQ(stop.items.front(), (tOperation{id, 3}));
}

// An analog edge start trigger on a dedicated terminal deploys the
// comparator's settings at verification; the task's start then starts the
// comparator ahead of the timing controller.  A trigger on a channel names
// the channel's source attribute for the scan list to watch.
TEST_F(SampleLevelVerification, AnAnalogStartTriggerIsStartedAheadOfTheTimingControllerAndNamesItsChannel) {
  nQVTEST000::tAnalogTriggerProduct comparator;
  product.emplace(kSimulatedRow);
  product->completed();
  // The comparator has to be in the capabilities before the expert is built on the record, so this
  // test goes through the steps of build by hand.
  product->ai.analogTrigger = nQVTARNRLP100::known<const nQVTARNRLP100::tAnalogTriggerCaps*>(&comparator.caps);
  t.emplace(product->record);
  t->initialize();
  ASSERT_THAT(t->status, IsClean());
  t->set<int32_t>(0x1347, 10388);
  t->set<int32_t>(0x1393, 10099);
  t->set<tCIString>(0x1398, tCIString(u"APFI0"));
  tStatus2 s;
  t->verify(s);
  auto& e = sampleLevel(*t);
  e.commitTimingControllerSettings(0, 0, 0, 0, s);
  ASSERT_THAT(s, IsClean());
  const uint32_t comparatorID = e.parts().analogTrigger->defaultStrategy.settingsManager.runtimePrimitiveID;
  nQVTEST000::tRecordingCollector<tOperation> start;
  e.addStartControlOperations(start, s);
  ASSERT_THAT(s, IsClean());
  ASSERT_GE(start.items.size(), 2u);
  // Only the last two entries are compared, since other parts may add theirs before them. The
  // comparator must run first, or an edge could pass before the timing controller can be triggered
  // by it.
  EXPECT_EQ(std::vector<tOperation>(start.items.end() - 2, start.items.end()),
            (std::vector<tOperation>{{comparatorID, nQVTARNR100::nControlOperations::kAuxiliaryStart},
                                     {e.getTimingSettingsPrimitiveID(), 2}}));

  // The trigger sources the scan list must watch: none for a dedicated
  // terminal, the start trigger's source attribute for a channel.
  for (const char16_t* source : {u"APFI0", u"ai0"}) {
    t->set<tCIString>(0x1398, tCIString(source));
    // All three pointers start at a marker instead of null, so a null afterwards proves that the
    // call wrote it. Starting from null would hide an output that was left untouched.
    nQVTARNX100::tChannelNameAttribute marker(0x1398);
    nQVTARNX100::tChannelNameAttribute* watchedStart = &marker;
    nQVTARNX100::tChannelNameAttribute* reference = &marker;
    nQVTARNX100::tChannelNameAttribute* pause = &marker;
    t->expert->getTriggerExperts(&watchedStart, &reference, &pause, s);
    ASSERT_THAT(s, IsClean());
    // The first letter tells the two sources apart: lower-case a for the channel ai0, upper-case A
    // for the terminal APFI0.
    const nQVQATA200::tAttributeBase* expected = source[0] == u'a' ? t->find(0x1398) : nullptr;
    EXPECT_EQ(static_cast<const nQVQATA200::tAttributeBase*>(watchedStart), expected)
        << (expected != nullptr ? "channel" : "terminal");
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(pause, nullptr);
  }
}

// A device of the other kind is built with an argument, reads 1 in 0x306F
// and never controls the timing controller.
TEST(AISampleLevelTiming, ADeviceOfTheOtherKindAddsNoTimingControllerOperation) {
  tAITimingProduct product(kSimulatedRow);
  // Set before the expert is built, because the kind of device is taken from the record. Together
  // with the argument 5 given to initialize, it selects the other kind.
  product.record.generationCode = 2;
  tAITimingExpertUnderTest t(product.record);
  t.initialize(t.status, 5);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.at<uint32_t>(0x306F).getEffectiveValue(), 1u);
  auto& e = sampleLevel(t);
  tStatus2 s;
  t.set<int32_t>(0x1347, 10388);
  t.verify(s);
  e.commitTimingControllerSettings(0, 0, 0, 0, s);
  ASSERT_THAT(s, IsClean());
  nQVTEST000::tRecordingCollector<tOperation> all;
  // One collector takes all four lists, because only the absence of the identifier matters here
  // and not the order.
  e.addCommitControlOperations(all, s);
  e.addStartControlOperations(all, s);
  e.addStopControlOperations(all, s);
  e.addUncommitControlOperations(all, s);
  for (const tOperation& op : all.items) EXPECT_NE(op.runtimePrimitiveID, e.getTimingSettingsPrimitiveID());
}

}  // namespace
