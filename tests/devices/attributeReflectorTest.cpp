#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "module/devices/tAttributeReflector.h"
#include "platform/korau/tAttributeReflector.h"
#include "platform/vtxfu/peva/tListValue.h"
#include "testsupport/failureSweep.h"

namespace {

using nQVTARNR100::tAttributeReflector;
using nQVTARNRLP100::tProductDescriptorRecord;
using nQVTRAX100::tStatus2;
using tName = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr uint32_t kStudentDeviceID = 0x755B;
constexpr uint32_t kSimulatedDeviceID = 0x7870;

const tProductDescriptorRecord* product(uint32_t id) {
  tStatus2 status;
  return nQVTARNRLP100::findCapsByProductID(id, nQVBRISK000::tStatusRef::forStatus2(status));
}

// One request's outcome.
struct tAnswer {
  int32_t code;
  uint32_t line;
};

template <class V>
tAnswer ask(tAttributeReflector& reflector, uint32_t id, V& value, const char16_t* name = u"") {
  tStatus2 status;
  reflector.getDeviceAttribute(id, tName(name), value, status);
  return {status.getCode(), status.getLine()};
}

std::vector<int32_t> ints(const nQVPEVA100::tI32ListValue& v) { return {v.items().begin(), v.items().end()}; }

TEST(AttributeReflector, AnUnboundReflectorSupportsNothingAndWritesNothing) {
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNR100::tAttributeReflector", code);
  nQVHUXO100::tObject* object = cls.newInstance(code);
  ASSERT_NE(object, nullptr);
  auto* reflector = static_cast<nQVHOBB100::iDeviceAttributes*>(
      object->___CPPKRLDynamicCast(&nQVHOBB100::iDeviceAttributes::___classID));
  ASSERT_NE(reflector, nullptr);
  for (uint32_t id : {9020u, 12319u, 9019u, 9021u, 10634u, 10661u, 1u}) {
    nQVPEVA100::tValue<uint32_t> value(77);
    tStatus2 status;
    reflector->getDeviceAttribute(id, tName(u""), value, status);
    EXPECT_EQ(status.getCode(), -200197) << id;
    EXPECT_EQ(status.getLine(), 207u) << id;
    EXPECT_EQ(value.get(), 77u) << id;
  }
  nQVTARNR100::destroyThroughClass(object, code);
  EXPECT_EQ(code, 0);
}

TEST(AttributeReflector, AnswersForEveryProduct) {
  for (const tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    if (r == nullptr) continue;
    tAttributeReflector reflector;
    reflector.bind(r, nullptr);
    nQVPEVA100::tValue<uint32_t> zero(5);
    EXPECT_EQ(ask(reflector, 12319, zero).code, 0);
    EXPECT_EQ(zero.get(), 0u);
    nQVPEVA100::tValue<uint32_t> extension(5);
    EXPECT_EQ(ask(reflector, 10628, extension).code, 0) << r->productID;
    EXPECT_EQ(extension.get(), 0u) << "no product has an AI extension block";
    nQVPEVA100::tNameListValue names;
    ASSERT_TRUE(names.append(tName(u"x")));
    EXPECT_EQ(ask(reflector, 9019, names).code, 0) << r->productID;
    EXPECT_EQ(names.size(), 0u);
    // An incoming error: nothing happens.
    tStatus2 failed;
    nQVTRAX100::recordPlatformStatus(failed, -9, "test", "here", 1);
    nQVPEVA100::tValue<uint32_t> untouched(5);
    reflector.getDeviceAttribute(12319, tName(u""), untouched, failed);
    EXPECT_EQ(untouched.get(), 5u);
    EXPECT_EQ(failed.getCode(), -9);
  }
}

TEST(AttributeReflector, RatesAndResolutionWithAndWithoutTimebase) {
  tProductDescriptorRecord withoutTimebase = *product(kSimulatedDeviceID);
  withoutTimebase.timebaseCaps = nullptr;
  tAttributeReflector reflector;
  reflector.bind(&withoutTimebase, nullptr);
  nQVPEVA100::tValue<double> rate(5.0);
  EXPECT_EQ(ask(reflector, 9021, rate).code, 0);
  EXPECT_EQ(rate.get(), 0.0);
  nQVPEVA100::tValue<int32_t> bits(5);
  EXPECT_EQ(ask(reflector, 9025, bits).code, 0);
  EXPECT_EQ(bits.get(), 0);
  const tAnswer single = ask(reflector, 10636, rate);
  EXPECT_EQ(single.code, -200197);
  EXPECT_EQ(single.line, 207u);
  EXPECT_EQ(ask(reflector, 10743, bits).code, -200197);

  // One converter: the base rate over the largest sample-clock divisor.
  tAttributeReflector real;
  real.bind(product(kSimulatedDeviceID), nullptr);
  ASSERT_EQ(product(kSimulatedDeviceID)->aiCaps->timing.sampleClockDivisorMaximum, 4294967295u);
  EXPECT_EQ(ask(real, 10638, rate).code, 0);
  EXPECT_NEAR(rate.get(), 1e8 / 4294967295.0, 1e-12);
  EXPECT_NEAR(rate.get(), 0.0233, 1e-4);
  nQVPEVA100::tValue<uint32_t> flag(5);
  EXPECT_EQ(ask(real, 10639, flag).code, 0);
  EXPECT_EQ(flag.get(), 0u);

  // Named divisors: the master timebase's rate is the base rate over its own.
  static const uint32_t kDivisors[] = {1, 5, 0};
  static const char16_t* const kNames[] = {u"20MHzTimebase", u"MasterTimebase", nullptr};
  nQVTARNRLP100::tTimebaseCaps named = *product(kSimulatedDeviceID)->timebaseCaps;
  named.masterTimebaseRate = 1e8;
  named.timebaseDivisors = kDivisors;
  named.timebaseNames = kNames;
  tProductDescriptorRecord withNames = *product(kSimulatedDeviceID);
  withNames.timebaseCaps = &named;
  tAttributeReflector reflector2;
  reflector2.bind(&withNames, nullptr);
  EXPECT_EQ(ask(reflector2, 10739, flag).code, 0);
  EXPECT_EQ(flag.get(), 1u);
  EXPECT_EQ(ask(reflector2, 10740, rate).code, 0);
  EXPECT_EQ(rate.get(), 2e7);
}

// 9017 is the sample memory in samples: the bytes the AI data give over
// the bytes of a sample (a board's 8190 are 4095), and no answer where
// the data give none.
TEST(AttributeReflector, TheSampleMemoryIsAnsweredInSamples) {
  constexpr uint32_t kPCIExpressBoard = 0x7425C4C4;
  ASSERT_EQ(product(kPCIExpressBoard)->aiCaps->fifo.fifoDepth.value, 8190u);
  tAttributeReflector board;
  board.bind(product(kPCIExpressBoard), nullptr);
  nQVPEVA100::tValue<double> samples(5.0);
  EXPECT_EQ(ask(board, 9017, samples).code, 0);
  EXPECT_EQ(samples.get(), 4095.0);
  for (const tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    if (r == nullptr || r->aiCaps == nullptr) continue;
    const nQVTARNRLP100::tAIFIFORecord& fifo = r->aiCaps->fifo;
    ASSERT_TRUE(fifo.fifoDepth.isGiven()) << r->modelName;
    tAttributeReflector reflector;
    reflector.bind(r, nullptr);
    EXPECT_EQ(ask(reflector, 9017, samples).code, 0) << r->modelName;
    EXPECT_EQ(samples.get(), static_cast<double>(fifo.fifoDepth.value / fifo.bytesPerSample)) << r->modelName;
  }
  tProductDescriptorRecord unknown = *product(kPCIExpressBoard);
  nQVTARNRLP100::tAICaps ai = *unknown.aiCaps;
  ai.fifo.fifoDepth = {};
  unknown.aiCaps = &ai;
  tAttributeReflector withoutMemory;
  withoutMemory.bind(&unknown, nullptr);
  samples = nQVPEVA100::tValue<double>(5.0);
  const tAnswer none = ask(withoutMemory, 9017, samples);
  EXPECT_EQ(none.code, -200197);
  EXPECT_EQ(none.line, 207u);
  EXPECT_EQ(samples.get(), 5.0);
}

// The product whose data list its AI channels.
const tProductDescriptorRecord* productWithAIChannels() {
  for (const tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->physicalChannelDescriptor != nullptr &&
        r->physicalChannelDescriptor->aiChannels != nullptr && r->physicalChannelDescriptor->aiChannels[0] != nullptr) {
      return r;
    }
  }
  return nullptr;
}

TEST(AttributeReflector, NamedAIChannels) {
  const tProductDescriptorRecord* r = productWithAIChannels();
  ASSERT_NE(r, nullptr);
  tAttributeReflector reflector;
  reflector.bind(r, nullptr);
  nQVPEVA100::tI32ListValue configurations;
  const tAnswer unknown = ask(reflector, 9026, configurations, u"NoSuchChannel");
  EXPECT_EQ(unknown.code, -200197);
  EXPECT_EQ(unknown.line, 1726u);
  EXPECT_EQ(configurations.size(), 0u);

  const nQVTARNRLP100::tAIChannelRecord* first = r->physicalChannelDescriptor->aiChannels[0];
  std::vector<int32_t> expected;
  for (const auto& [configuration, code] : {std::pair{2u, 10083}, {3u, 10078}, {0u, 10106}, {1u, 12529}}) {
    for (const uint32_t* c = first->terminalConfigurationIndexes; c != nullptr && *c != 5; ++c) {
      if (*c == configuration) {
        expected.push_back(code);
        break;
      }
    }
  }
  std::u16string upper(first->name);
  for (char16_t& c : upper) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  EXPECT_EQ(ask(reflector, 9026, configurations, upper.c_str()).code, 0) << "names compare ignoring case";
  EXPECT_EQ(ints(configurations), expected);
}

// 9016 and 9038 come from the auxiliary value block's first entry: its list
// up to the 0.0 that ends it, and its value; a missing block, entry or list,
// or a value of 0.0, leaves them unanswered and untouched.
TEST(AttributeReflector, TheAuxiliaryEntryGivesItsListAndItsValue) {
  static const double kValues[] = {1.5, 2.5, 0.0, 9.0};
  static const nQVTARNRLP100::tExtraCapsListEntry kWithValue{kValues, 4.25};
  static const nQVTARNRLP100::tExtraCapsListEntry kZeroValue{kValues, 0.0};
  static const nQVTARNRLP100::tExtraCapsListEntry kNoList{nullptr, 4.25};
  struct tCase {
    const char* what;
    bool extraCaps;
    nQVTARNRLP100::tGiven<const nQVTARNRLP100::tExtraCapsListEntry*> entry;
    tAnswer list;
    std::vector<double> values;
    tAnswer value;
    double answered;
  };
  const tCase cases[] = {
      {"list and value", true, nQVTARNRLP100::known(&kWithValue), {0, 0}, {1.5, 2.5}, {0, 0}, 4.25},
      {"value 0.0", true, nQVTARNRLP100::known(&kZeroValue), {0, 0}, {1.5, 2.5}, {-200197, 207}, 7.0},
      {"no list", true, nQVTARNRLP100::known(&kNoList), {-200197, 207}, {7.0}, {0, 0}, 4.25},
      {"no entry", true, nQVTARNRLP100::kNotGiven, {-200197, 207}, {7.0}, {-200197, 207}, 7.0},
      {"no block", false, nQVTARNRLP100::kNotGiven, {-200197, 207}, {7.0}, {-200197, 207}, 7.0},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    nQVTARNRLP100::tExtraCaps extra{};
    tProductDescriptorRecord r = *product(kSimulatedDeviceID);
    if (c.extraCaps) {
      if (r.extraCaps != nullptr) extra = *r.extraCaps;
      extra.listEntry = c.entry;
      r.extraCaps = &extra;
    } else {
      r.extraCaps = nullptr;
    }
    tAttributeReflector reflector;
    reflector.bind(&r, nullptr);
    nQVPEVA100::tF64ListValue list;
    ASSERT_TRUE(list.append(7.0));
    const tAnswer listAnswer = ask(reflector, 9016, list);
    EXPECT_EQ(listAnswer.code, c.list.code);
    EXPECT_EQ(listAnswer.line, c.list.line);
    EXPECT_EQ(std::vector<double>(list.items().begin(), list.items().end()), c.values);
    nQVPEVA100::tValue<double> value(7.0);
    const tAnswer valueAnswer = ask(reflector, 9038, value);
    EXPECT_EQ(valueAnswer.code, c.value.code);
    EXPECT_EQ(valueAnswer.line, c.value.line);
    EXPECT_EQ(value.get(), c.answered);
  }
}

TEST(AttributeReflector, DelegatedIdentifiersGoToTheTimingASICReflector) {
  nQVKORAR100::tAttributeReflector timingASIC;
  ASSERT_TRUE(timingASIC.bind(product(kStudentDeviceID)->timingASICCaps));
  nQVPEVA100::tI32ListValue scripted;
  ASSERT_TRUE(scripted.append(1) && scripted.append(2));
  const nQVPEVA100::tValue<double> rate(2e7);
  timingASIC.script(10634, &scripted, -12345);  // writes, then fails
  timingASIC.script(10635, &scripted, 0);
  timingASIC.script(9506, &rate, -777);

  tAttributeReflector student;
  student.bind(product(kStudentDeviceID), &timingASIC);
  for (uint32_t id : {10634u, 10635u}) {
    nQVPEVA100::tI32ListValue usages;
    EXPECT_EQ(ask(student, id, usages).code, 0) << id;
    EXPECT_EQ(usages.size(), 0u) << "the student device has none";
  }
  nQVPEVA100::tValue<double> passed(0.0);
  EXPECT_EQ(ask(student, 9506, passed).code, 0) << "the timing-ASIC reflector's error stays with it";
  EXPECT_EQ(passed.get(), 2e7);

  tAttributeReflector other;
  other.bind(product(kSimulatedDeviceID), &timingASIC);
  nQVPEVA100::tI32ListValue usages;
  EXPECT_EQ(ask(other, 10634, usages).code, 0);
  EXPECT_EQ(ints(usages), (std::vector<int32_t>{1, 2}));

  tAttributeReflector unbound;
  unbound.bind(product(kSimulatedDeviceID), nullptr);
  const tAnswer none = ask(unbound, 10634, usages);
  EXPECT_EQ(none.code, -200197);
  EXPECT_EQ(none.line, 934u);
}

TEST(AttributeReflector, AProductWithoutAnalogOutputAnswersNoneOfItsAttributes) {
  tProductDescriptorRecord withoutAO = *product(kSimulatedDeviceID);
  withoutAO.aoCaps = nullptr;
  tAttributeReflector reflector;
  reflector.bind(&withoutAO, nullptr);
  for (uint32_t id : {9027u, 9028u, 9029u, 9030u, 9031u, 9032u, 9039u, 9044u, 9045u, 9046u, 10631u, 10646u, 10647u,
                      10648u, 10651u, 10652u, 10659u, 12253u}) {
    nQVPEVA100::tValue<double> value(3.0);
    const tAnswer a = ask(reflector, id, value, u"ao0");
    EXPECT_EQ(a.code, -200197) << id;
    EXPECT_EQ(value.get(), 3.0) << id;
  }
  tAttributeReflector real;
  real.bind(product(kSimulatedDeviceID), nullptr);
  nQVPEVA100::tValue<int32_t> bits(0);
  EXPECT_EQ(ask(real, 9030, bits).code, 0);
  EXPECT_EQ(bits.get(), static_cast<int32_t>(product(kSimulatedDeviceID)->aoCaps->resolutionBits));
}

// A digital channel list: port0 (clocked) with two lines, a line of port 1
// (not clocked), and a line without the clocked usages.
const uint32_t kClockedUsages[] = {39, 40, 41};
const uint32_t kPlainUsages[] = {41};
const nQVTARNRLP100::tDigitalChannelRecord kLine0{
    {4, u"port0/line0", 0, nullptr, kClockedUsages, "", 1}, 0, 0, nullptr, 0, nullptr};
const nQVTARNRLP100::tDigitalChannelRecord kLine1{
    {4, u"port0/line1", 0, nullptr, kClockedUsages, "", 1}, 0, 1, nullptr, 0, nullptr};
const nQVTARNRLP100::tDigitalChannelRecord* const kPort0Lines[] = {&kLine0, &kLine1, nullptr};
const nQVTARNRLP100::tDigitalChannelRecord kPort0{
    {4, u"port0", 0, nullptr, kClockedUsages, "", 1}, 0, 0, nullptr, 1, kPort0Lines};
const nQVTARNRLP100::tDigitalChannelRecord kPort1Line{
    {4, u"port1/line0", 0, nullptr, kClockedUsages, "", 1}, 1, 0, nullptr, 0, nullptr};
const nQVTARNRLP100::tDigitalChannelRecord kPlainLine{
    {4, u"PFI0", 0, nullptr, kPlainUsages, "", 1}, 1, 0, nullptr, 0, nullptr};
const nQVTARNRLP100::tDigitalChannelRecord* const kDigitalChannels[] = {&kPort0,     &kLine0,     &kLine1,
                                                                        &kPort1Line, &kPlainLine, nullptr};
const nQVTARNRLP100::tDigitalPortEntry kClockedPort{{}, {}, {}, "", 0, 0, "", {}, nQVTARNRLP100::known<uint8_t>(1)};
const nQVTARNRLP100::tDigitalPortEntry kUnclockedPort{{}, {}, {}, "", 0, 0, "", {}, nQVTARNRLP100::known<uint8_t>(0)};
const nQVTARNRLP100::tDigitalPortEntry* const kPorts[] = {&kClockedPort, &kUnclockedPort, nullptr};

TEST(AttributeReflector, DigitalLinesAndPorts) {
  nQVTARNRLP100::tPhysicalChannelDescriptor channels = *product(kSimulatedDeviceID)->physicalChannelDescriptor;
  channels.digitalChannels = kDigitalChannels;
  nQVTARNRLP100::tDigitalCaps digital = *product(kSimulatedDeviceID)->digitalCaps;
  digital.ports = nQVTARNRLP100::known<const nQVTARNRLP100::tDigitalPortEntry* const*>(kPorts);
  tProductDescriptorRecord record = *product(kSimulatedDeviceID);
  record.physicalChannelDescriptor = &channels;
  record.digitalCaps = &digital;
  tAttributeReflector reflector;
  reflector.bind(&record, nullptr);

  struct tCase {
    uint32_t id;
    const char16_t* name;
    int32_t code;
    uint32_t line;
    uint32_t value;
  };
  const tCase cases[] = {
      {10661, u"port0/line1", 0, 0, 1},  // on a clocked port
      {10661, u"PORT1/LINE0", 0, 0, 0},  // on a port without the clocked-I/O flag
      {10664, u"port1/line0", 0, 0, 0},
      {10661, u"PFI0", -200197, 1869, 9},     // without usage 39
      {10661, u"nothing", -200197, 1833, 9},  // not a digital channel
      {10660, u"port0", 0, 0, 2},             // the port's lines
      {10663, u"port0", 0, 0, 2},
      {10660, u"port0/line0", -200197, 1989, 9},  // a line, not a port
      {10660, u"port7", -200197, 1973, 9},
      {12362, u"port0/line0", 0, 0, 0},  // no digital timing block in the product data
      {12363, u"nothing", -200197, 1833, 9},
  };
  for (const tCase& c : cases) {
    nQVPEVA100::tValue<uint32_t> value(9);
    const tAnswer a = ask(reflector, c.id, value, c.name);
    EXPECT_EQ(a.code, c.code) << c.id << " " << static_cast<int>(c.name[0]);
    if (c.code != 0) {
      EXPECT_EQ(a.line, c.line) << c.id;
    }
    EXPECT_EQ(value.get(), c.value) << c.id;
  }
  nQVPEVA100::tI32ListValue usages;
  EXPECT_EQ(ask(reflector, 12256, usages, u"port0/line0").code, 0);
  EXPECT_EQ(ints(usages), (std::vector<int32_t>{10178, 10123}));
  EXPECT_EQ(ask(reflector, 12257, usages, u"port1/line0").code, -200197) << "not clocked: not handled";
}

TEST(AttributeReflector, AListWhoseAllocationFailsIsReported) {
  tAttributeReflector reflector;
  reflector.bind(product(kSimulatedDeviceID), nullptr);
  const auto summary = nQVTEST000::sweepAllocationFailures([&] {
    nQVPEVA100::tI32ListValue list;
    tStatus2 status;
    reflector.getDeviceAttribute(12252, tName(u""), list, status);
    nQVTEST000::tSweepOutcome<std::vector<int32_t>> outcome{status.getCode(), {}};
    nQVTEST000::endPlannedFailure();
    outcome.result = ints(list);
    return outcome;
  });
  EXPECT_GT(summary.allocations, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
}

}  // namespace

namespace {

// The AI range list of unit 1 (attribute 10640) on the product that lists
// its channels.
TEST(AttributeReflector, TheVoltageRangeListOrdersAndClampsEachRangeOnce) {
  const tProductDescriptorRecord* r = productWithAIChannels();
  ASSERT_NE(r, nullptr);
  tAttributeReflector reflector;
  reflector.bind(r, nullptr);
  nQVPEVA100::tF64ListValue ranges;
  ASSERT_EQ(ask(reflector, 10640, ranges).code, 0);
  const std::vector<double> v(ranges.items().begin(), ranges.items().end());
  ASSERT_FALSE(v.empty());
  ASSERT_EQ(v.size() % 2, 0u);
  const nQVTARNRLP100::tFrontEndCaps& frontEnd = *r->aiCaps->converter.frontEnd;
  bool negativeSeen = false;
  for (size_t i = 0; i < v.size(); i += 2) {
    const double low = v[i];
    const double high = v[i + 1];
    EXPECT_LT(low, high);
    EXPECT_GE(low, frontEnd.minimumInput);
    EXPECT_LE(high, frontEnd.maximumInput);
    if (low < 0) negativeSeen = true;
    EXPECT_FALSE(negativeSeen && low >= 0) << "ranges with a non-negative low end come first";
    if (i >= 2 && (v[i - 2] < 0) == (low < 0)) {
      EXPECT_LE(v[i - 1] - v[i - 2], high - low) << "narrowest first";
    }
    for (size_t j = 0; j < i; j += 2) EXPECT_FALSE(v[j] == low && v[j + 1] == high) << "each range once";
  }
  // The named channel's own ends come from the same rules.
  nQVPEVA100::tF64ListValue highs;
  EXPECT_EQ(ask(reflector, 9022, highs, r->physicalChannelDescriptor->aiChannels[0]->name).code, 0);
  EXPECT_GT(highs.size(), 0u);

  // A copy of the product whose input limits are half its own: every range
  // end beyond them is clamped to them.
  nQVTARNRLP100::tFrontEndCaps narrowed = frontEnd;
  narrowed.minimumInput = frontEnd.minimumInput / 2;
  narrowed.maximumInput = frontEnd.maximumInput / 2;
  nQVTARNRLP100::tAICaps ai = *r->aiCaps;
  ai.converter.frontEnd = &narrowed;
  tProductDescriptorRecord copy = *r;
  copy.aiCaps = &ai;
  tAttributeReflector clamped;
  clamped.bind(&copy, nullptr);
  nQVPEVA100::tF64ListValue clampedRanges;
  ASSERT_EQ(ask(clamped, 10640, clampedRanges).code, 0);
  std::vector<double> expected;
  for (size_t i = 0; i < v.size(); i += 2) {
    expected.push_back(std::max(v[i], narrowed.minimumInput));
    expected.push_back(std::min(v[i + 1], narrowed.maximumInput));
  }
  EXPECT_EQ(std::vector<double>(clampedRanges.items().begin(), clampedRanges.items().end()), expected);
}

TEST(AttributeReflector, ARangeListWithoutFrontEndRulesIsMissingData) {
  const tProductDescriptorRecord* real = productWithAIChannels();
  ASSERT_NE(real, nullptr);
  nQVTARNRLP100::tFrontEndIntervalCaps noRules = *real->aiCaps->converter.frontEnd->constraintTable;
  noRules.rules = nullptr;
  nQVTARNRLP100::tFrontEndCaps frontEnd = *real->aiCaps->converter.frontEnd;
  frontEnd.constraintTable = &noRules;
  nQVTARNRLP100::tAICaps ai = *real->aiCaps;
  ai.converter.frontEnd = &frontEnd;
  tProductDescriptorRecord record = *real;
  record.aiCaps = &ai;
  tAttributeReflector reflector;
  reflector.bind(&record, nullptr);
  nQVPEVA100::tF64ListValue ranges;
  const tAnswer a = ask(reflector, 10640, ranges);
  EXPECT_EQ(a.code, -50002);
  EXPECT_EQ(a.line, 1333u);
  EXPECT_EQ(ask(reflector, 9023, ranges, real->physicalChannelDescriptor->aiChannels[0]->name).code, 0);
  EXPECT_EQ(ranges.size(), 0u) << "a named channel's ends are empty without rules";
}

TEST(AttributeReflector, ARangeListSweptForAllocationFailuresLeaksNothing) {
  tAttributeReflector reflector;
  reflector.bind(productWithAIChannels(), nullptr);
  const auto summary = nQVTEST000::sweepAllocationFailures([&] {
    nQVPEVA100::tF64ListValue list;
    tStatus2 status;
    reflector.getDeviceAttribute(10640, tName(u""), list, status);
    nQVTEST000::tSweepOutcome<std::vector<double>> outcome{status.getCode(), {}};
    nQVTEST000::endPlannedFailure();
    outcome.result.assign(list.items().begin(), list.items().end());
    return outcome;
  });
  EXPECT_GT(summary.allocations, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
}

}  // namespace

namespace {

const uint32_t kReferenceUsages[] = {20, 21, 41};
const nQVTARNRLP100::tAOChannelRecord kAO0{{1, u"ao0", 0, nullptr, kReferenceUsages, "", 0}, 0};
const nQVTARNRLP100::tAOChannelRecord* const kAOChannels[] = {&kAO0, nullptr};
const double kReference[] = {10.0, 5.0};
const double kOffsets[] = {0.5, 0.25};

TEST(AttributeReflector, OutputRangesFromTheReferencesUnipolarPairsFirst) {
  const tProductDescriptorRecord* real = product(kSimulatedDeviceID);
  nQVTARNRLP100::tAOCaps ao = *real->aoCaps;
  ao.unipolarCapable = 1;
  ao.unipolarHigh = nQVTARNRLP100::known(5.0);
  ao.bipolar = nQVTARNRLP100::known<uint8_t>(1);
  ao.bipolarHigh = nQVTARNRLP100::known(10.0);
  ao.bipolarLow = nQVTARNRLP100::known(-10.0);
  ao.internalReferences = nQVTARNRLP100::known<const double*>(kReference);
  ao.internalReferenceCount = nQVTARNRLP100::known<uint32_t>(1);
  ao.transferChannels = nQVTARNRLP100::known<uint32_t>(0);
  ao.fifoSize = 65535;
  ao.internalOffsets = kOffsets;
  ao.internalOffsetCount = 1;
  nQVTARNRLP100::tPhysicalChannelDescriptor channels = *real->physicalChannelDescriptor;
  channels.aoChannels = kAOChannels;
  tProductDescriptorRecord record = *real;
  record.aoCaps = &ao;
  record.physicalChannelDescriptor = &channels;
  tAttributeReflector reflector;
  reflector.bind(&record, nullptr);

  nQVPEVA100::tF64ListValue ranges;
  ASSERT_EQ(ask(reflector, 10651, ranges).code, 0);
  EXPECT_EQ(std::vector<double>(ranges.items().begin(), ranges.items().end()),
            (std::vector<double>{0.0, 10.0, -10.0, 10.0}));
  nQVPEVA100::tValue<double> end(1.0);
  EXPECT_EQ(ask(reflector, 9045, end).code, 0);
  EXPECT_EQ(end.get(), 10.0) << "bipolar before unipolar";
  EXPECT_EQ(ask(reflector, 9046, end).code, 0);
  EXPECT_EQ(end.get(), -10.0);
  EXPECT_EQ(ask(reflector, 9027, end).code, 0);
  EXPECT_EQ(end.get(), 65535.0) << "the FIFO in samples";
  nQVPEVA100::tF64ListValue references;
  EXPECT_EQ(ask(reflector, 9032, references).code, 0);
  EXPECT_EQ(std::vector<double>(references.items().begin(), references.items().end()), (std::vector<double>{10.0}))
      << "only the counted references";
  EXPECT_EQ(ask(reflector, 9031, references).code, 0);
  EXPECT_EQ(std::vector<double>(references.items().begin(), references.items().end()), (std::vector<double>{0.5}))
      << "only the counted offsets";
  nQVPEVA100::tI32ListValue modes;
  EXPECT_EQ(ask(reflector, 9044, modes).code, 0);
  EXPECT_EQ(ints(modes), (std::vector<int32_t>{10264})) << "no transfer channels";
  nQVPEVA100::tI32ListValue configurations;
  EXPECT_EQ(ask(reflector, 10659, configurations, u"AO0").code, 0);
  EXPECT_EQ(ints(configurations), (std::vector<int32_t>{10083}));
  const tAnswer unknown = ask(reflector, 10659, configurations, u"ao9");
  EXPECT_EQ(unknown.code, -200197);
  EXPECT_EQ(unknown.line, 1750u);

  // Without a reference list the ranges are not known.
  ao.internalReferences = {};
  EXPECT_EQ(ask(reflector, 10651, ranges).code, -200197);
}

}  // namespace
