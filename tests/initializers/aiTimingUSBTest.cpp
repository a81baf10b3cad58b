// The AI timing initializers of the simulated device and the USB products
// (rows 36 to 79): the three lists against the board lists they are made
// from, every row on the attribute map of the AI timing expert its product
// names, rows of one list and of two lists compared, then spot checks of
// the values the experts depend on.
#include <gtest/gtest.h>

#include <memory>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "generated/initializers/aitiming/aiTimingUSBLists.h"
#include "generated/initializers/table/aiTimingUSBColumn.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "tests/initializers/aiTimingChecks.h"
#include "tests/initializers/freshProcess.h"
#include "testsupport/failureSweep.h"

namespace {

using namespace nQVTESTAITIMING;
using nRVIGen::tEntry;
using nRVIGen::tEntryKind;
namespace nLists = nQVTARNX100::nAITimingLists;

constexpr uint32_t kFirstRow = 36;
constexpr uint32_t kEndRow = 80;
constexpr double kNormalMinimum = 2.2250738585072014e-308;

// ---- the lists --------------------------------------------------------------------

// What an entry writes, by content: default (text by its characters) and
// the range description's values or bounds.
std::vector<uint64_t> contentOf(const tEntry& e) {
  std::vector<uint64_t> out{e.id, static_cast<uint64_t>(e.kind)};
  switch (e.kind) {
    case tEntryKind::string:
    case tEntryKind::stringDiscrete:
      for (const char16_t* c = e.value.text; c != nullptr && *c != 0; ++c) out.push_back(*c);
      break;
    default:
      out.push_back(e.value.bits);
  }
  const auto discrete = [&out](const auto* d) {
    for (uint64_t i = 0; i < d->count; ++i) out.push_back(std::bit_cast<uint64_t>(static_cast<double>(d->values[i])));
  };
  const auto continuous = [&out](const auto* d) {
    out.push_back(std::bit_cast<uint64_t>(static_cast<double>(d->minimum)));
    out.push_back(std::bit_cast<uint64_t>(static_cast<double>(d->maximum)));
  };
  switch (e.kind) {
    case tEntryKind::i32Discrete:
      discrete(static_cast<const nQVQATA200::tDiscreteRangeFlyweight<int32_t>*>(e.range));
      break;
    case tEntryKind::u32Discrete:
      discrete(static_cast<const nQVQATA200::tDiscreteRangeFlyweight<uint32_t>*>(e.range));
      break;
    case tEntryKind::f64Discrete:
      discrete(static_cast<const nQVQATA200::tDiscreteRangeFlyweight<double>*>(e.range));
      break;
    case tEntryKind::u32Continuous:
      continuous(static_cast<const nQVQATA200::tContinuousRangeFlyweight<uint32_t>*>(e.range));
      break;
    case tEntryKind::f64Continuous:
      continuous(static_cast<const nQVQATA200::tContinuousRangeFlyweight<double>*>(e.range));
      break;
    default:
      EXPECT_EQ(e.range, nullptr) << "entry " << e.id << " of a kind without range has one";
  }
  return out;
}

// The identifiers whose entries differ; the lists must name the same
// identifiers in the same order.
template <size_t N>
std::vector<uint32_t> differing(const std::array<tEntry, N>& a, const std::array<tEntry, N>& b) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < N; ++i) {
    EXPECT_EQ(a[i].id, b[i].id) << "position " << i;
    if (contentOf(a[i]) != contentOf(b[i])) out.push_back(a[i].id);
  }
  return out;
}

int32_t i32Value(const tEntry& e) { return static_cast<int32_t>(static_cast<uint32_t>(e.value.bits)); }
template <size_t N>
const tEntry& entryOf(const std::array<tEntry, N>& list, uint32_t id) {
  for (const tEntry& e : list) {
    if (e.id == id) return e;
  }
  ADD_FAILURE() << "no entry " << id;
  std::abort();
}

TEST(AITimingUSBLists, DifferFromTheirBoardListsOnlyInTheAcquisitionTypes) {
  const std::vector<uint32_t> only1300 = {0x1300};
  EXPECT_EQ(differing(nLists::kAITimingMD, nLists::kAITimingV9), only1300);
  EXPECT_EQ(differing(nLists::kAITimingMA, nLists::kAITimingV6), only1300);
  EXPECT_EQ(differing(nLists::kAITimingSS, nLists::kAITimingV5), only1300);
  for (const tEntry* e : {&entryOf(nLists::kAITimingMD, 0x1300), &entryOf(nLists::kAITimingMA, 0x1300),
                          &entryOf(nLists::kAITimingSS, 0x1300)}) {
    const auto* range = static_cast<const nQVQATA200::tDiscreteRangeFlyweight<int32_t>*>(e->range);
    EXPECT_EQ(std::vector<int32_t>(range->values, range->values + range->count), (std::vector<int32_t>{10178, 10123}));
    EXPECT_EQ(i32Value(*e), 10123);
  }
  // The boards also offer hardware-timed single point.
  const auto* board =
      static_cast<const nQVQATA200::tDiscreteRangeFlyweight<int32_t>*>(entryOf(nLists::kAITimingV9, 0x1300).range);
  EXPECT_EQ(std::vector<int32_t>(board->values, board->values + board->count),
            (std::vector<int32_t>{10178, 10123, 12522}));
}

TEST(AITimingUSBLists, ListsDifferFromEachOtherWhereTheirExpertsAndTriggersDo) {
  // Digital-only triggers and the slower convert clock.
  EXPECT_EQ(differing(nLists::kAITimingMD, nLists::kAITimingMA),
            (std::vector<uint32_t>{0x1393, 0x1419, 0x1366, 0x1848, 0x1335}));
  // The sample-level list is the conversion-level list without the convert
  // clock, with faster sample clock rates and one export action.
  const auto withoutConvertClock = nQVTARNX100::nTimingList::leftOut<nLists::kAITimingMA, kConvertClockIDs>();
  EXPECT_EQ(differing(withoutConvertClock, nLists::kAITimingSS), (std::vector<uint32_t>{0x1344, 0x22C8, 0x186B}));
}

// How many entries of each form a list holds, as the product data counts
// them: a transcription check independent of the values.
TEST(AITimingUSBLists, HoldTheirNumberOfEntriesOfEachForm) {
  using K = tEntryKind;
  const auto countsOf = [](const auto& list) {
    std::map<K, int> counts;
    for (const tEntry& e : list) ++counts[e.kind];
    return counts;
  };
  const std::map<K, int> conversionLevel = {
      {K::f64Continuous, 42}, {K::f64Discrete, 1}, {K::u32Continuous, 3}, {K::u32Discrete, 23},
      {K::i32Discrete, 32},   {K::u32, 7},         {K::u64, 2},           {K::string, 19},
      {K::apfi0, 6},          {K::stringList, 7}};
  const std::map<K, int> sampleLevel = {
      {K::f64Continuous, 37}, {K::f64Discrete, 1}, {K::u32Continuous, 2}, {K::u32Discrete, 21},
      {K::i32Discrete, 27},   {K::u32, 7},         {K::u64, 2},           {K::string, 17},
      {K::apfi0, 6},          {K::stringList, 5}};
  EXPECT_EQ(countsOf(nLists::kAITimingMD), conversionLevel);
  EXPECT_EQ(countsOf(nLists::kAITimingMA), conversionLevel);
  EXPECT_EQ(countsOf(nLists::kAITimingSS), sampleLevel);
}

// ---- every row ----------------------------------------------------------------------

// Whether the product's data says it has no analog trigger (as against
// naming one or saying nothing).
bool lacksAnalogTrigger(const nQVTARNRLP100::tProductDescriptorRecord& product) {
  return product.aiCaps->analogTrigger.isGiven() && product.aiCaps->analogTrigger.value == nullptr;
}

class EveryUSBRow : public ::testing::TestWithParam<uint32_t> {};

TEST_P(EveryUSBRow, FillsEveryAttributeOfItsExpertWithTheUSBRangesOfItsExpertAndTriggers) {
  const uint32_t row = GetParam();
  const auto& product = productOfRow(row);
  ASSERT_EQ(product.busDescriptor->busType, nQVTARNRLP100::kBusTypeUSB) << row;
  tAITimingExpertMap map(product);
  runAndCheckRow(row, map);

  // Finite and continuous acquisitions only.
  EXPECT_EQ(at<int32_t>(map, 0x1300).getEffectiveValue(), 10123) << row;
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x1300)), (std::vector<int32_t>{10178, 10123})) << row;
  // The reference clock at 10 or 20 MHz.
  EXPECT_EQ(at<double>(map, 0x1315).getEffectiveValue(), 1e7) << row;
  EXPECT_EQ(rangeValues(at<double>(map, 0x1315)), (std::vector<double>{1e7, 2e7})) << row;

  // The sample clock: up to 10 MHz beside a convert clock, up to 50 MHz
  // without; its maximum starts at the top of its range.
  const double top = map.conversionLevel ? 1e7 : 5e7;
  for (uint32_t id : {0x1344u, 0x22C8u}) {
    EXPECT_EQ(rangeOf(at<double>(map, id)).minimum(), kNormalMinimum) << row;
    EXPECT_EQ(rangeOf(at<double>(map, id)).maximum(), top) << row;
  }
  EXPECT_EQ(at<double>(map, 0x22C8).getEffectiveValue(), top) << row;
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x186B)),
            (map.conversionLevel ? std::vector<int32_t>{10265, 10210} : std::vector<int32_t>{10265}))
      << row;

  // Analog trigger types unless the product's data says it has no analog
  // trigger; the analog entries are written either way (the row check).
  const bool analog = !lacksAnalogTrigger(product);
  EXPECT_TRUE(analog || map.conversionLevel) << row;
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x1393)),
            (analog ? std::vector<int32_t>{10099, 10103, 10150, 10230} : std::vector<int32_t>{10150, 10230}))
      << row;
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x1419)), rangeValues(at<int32_t>(map, 0x1393))) << row;
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x1366)),
            (analog ? std::vector<int32_t>{10101, 10103, 10152, 10230} : std::vector<int32_t>{10152, 10230}))
      << row;
  for (uint32_t id : {0x1393u, 0x1419u, 0x1366u}) EXPECT_EQ(at<int32_t>(map, id).getEffectiveValue(), 10230) << row;

  // The convert clock runs at the 100 MHz timebase over its divisor.
  if (map.conversionLevel) {
    const double rate = at<double>(map, 0x1848).getEffectiveValue();
    EXPECT_EQ(rate, analog ? 1e6 : 5e5) << row;
    EXPECT_EQ(rate * at<uint32_t>(map, 0x1335).getEffectiveValue(), 1e8) << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows36To79, EveryUSBRow, ::testing::Range(kFirstRow, kEndRow));

// ---- rows compared ------------------------------------------------------------------

struct tRun {
  explicit tRun(uint32_t row) : map(productOfRow(row)) { runRow(row, map, status); }
  tAITimingExpertMap map;
  tStatus2 status;
};

// The identifiers both runs wrote whose attributes they left differing.
std::vector<uint32_t> differingAttributes(tRun& a, tRun& b) {
  std::vector<uint32_t> out;
  for (uint32_t id : a.map.provider.lookups) {
    if (!contains(b.map.provider.lookups, id)) continue;
    if (footprint(a.map, id) != footprint(b.map, id)) out.push_back(id);
  }
  return out;
}

TEST(AITimingUSB, RowsOfOneListLeaveEqualAttributes) {
  struct tPair {
    uint32_t a, b;
  };
  // MD twice, SS on the simulated device and a USB product, MA on a product
  // of the first and of the second USB group, SS on both groups.
  for (const tPair& p : {tPair{37, 38}, tPair{36, 45}, tPair{48, 61}, tPair{60, 69}, tPair{59, 70}, tPair{36, 79}}) {
    tRun a(p.a);
    tRun b(p.b);
    EXPECT_EQ(a.map.provider.lookups, b.map.provider.lookups) << p.a << " " << p.b;
    EXPECT_EQ(differingAttributes(a, b), std::vector<uint32_t>{}) << p.a << " " << p.b;
  }
}

TEST(AITimingUSB, RowsOfTwoListsDifferOnlyInWhatTheirListsDo) {
  tRun md(37);
  tRun ma(48);
  tRun ss(51);
  EXPECT_EQ(differingAttributes(md, ma), (std::vector<uint32_t>{0x1393, 0x1419, 0x1366, 0x1848, 0x1335}));
  EXPECT_EQ(differingAttributes(ma, ss), (std::vector<uint32_t>{0x1344, 0x22C8, 0x186B}));
  for (uint32_t id : kConvertClockIDs) EXPECT_FALSE(contains(ss.map.provider.lookups, id)) << id;
}

// The two named bodies leave what the rows of their bodies leave.
TEST(AITimingUSB, NamedBodiesAreTheListsOfTheirRows) {
  struct tCase {
    uint32_t row;
    void (*body)(nQVQATA200::iAttributeProvider*, tStatus2&);
  };
  for (const tCase& c : {tCase{61, &nQVTARNX100::initializeUSBConversionLevelAITiming},
                         tCase{70, &nQVTARNX100::initializeUSBSampleLevelAITiming}}) {
    tRun byRow(c.row);
    tAITimingExpertMap map(productOfRow(c.row));
    tStatus2 status;
    c.body(&map.provider, status);
    EXPECT_EQ(status.getCode(), 0);
    ASSERT_EQ(map.provider.lookups, byRow.map.provider.lookups) << c.row;
    for (uint32_t id : map.provider.lookups)
      EXPECT_EQ(footprint(map, id), footprint(byRow.map, id)) << c.row << " " << id;
  }
}

// ---- spot checks --------------------------------------------------------------------

template <class T>
bool admits(tAITimingExpertMap& map, uint32_t id, T value) {
  return rangeOf(at<T>(map, id)).contains(value);
}

// The simulated device as its AI timing expert finds its initializer: by
// its record, on the map over the sample-level expert's hash.
TEST(AITimingUSB, SimulatedDeviceFoundByItsRecordGivesTheSampleLevelValues) {
  const auto& product = productOfRow(36);
  ASSERT_EQ(product.productID, 0x7870u);
  tAITimingExpertMap map(product);
  ASSERT_FALSE(map.conversionLevel);
  tStatus2 status;
  const auto initializer = nQVTARNX100::getAITimingInitializerFor(product, status);
  ASSERT_EQ(status.getCode(), 0);
  ASSERT_NE(initializer, nullptr);
  initializer(&map.provider, status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(map.provider.lookups.size(), 125u);

  EXPECT_TRUE(admits(map, 0x1344, 5e7));
  EXPECT_FALSE(admits(map, 0x1344, 5e7 + 1.0));
  EXPECT_EQ(at<double>(map, 0x22C8).getDefaultValue(), 5e7);
  EXPECT_EQ(at<int32_t>(map, 0x186B).getEffectiveValue(), 10265);
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x186B)), std::vector<int32_t>{10265});
  auto& divisor = at<uint32_t>(map, 0x18EB);
  EXPECT_EQ(divisor.getEffectiveValue(), 100000u);
  EXPECT_EQ(rangeOf(divisor).minimum(), 2u);
  EXPECT_EQ(rangeOf(divisor).maximum(), 4294967295u);
  EXPECT_FALSE(admits(map, 0x18EB, 1u));
  EXPECT_EQ(at<double>(map, 0x1315).getEffectiveValue(), 1e7);
  EXPECT_EQ(rangeValues(at<double>(map, 0x1315)), (std::vector<double>{1e7, 2e7}));
  EXPECT_EQ(at<uint32_t>(map, 0x190F).getEffectiveValue(), 0u);
  EXPECT_EQ(rangeValues(at<uint32_t>(map, 0x190F)), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(at<uint32_t>(map, 0x2250).getEffectiveValue(), 4294967295u);
  EXPECT_EQ(at<uint32_t>(map, 0x2250).getDefaultValue(), 4294967295u);
  // An integer of 64 bits, not a double's bit pattern.
  EXPECT_EQ(at<uint64_t>(map, 0x1310).getEffectiveValue(), 1000u);
  auto& seconds = at<double>(map, 0x2554);
  EXPECT_EQ(seconds.getEffectiveValue(), 0.0);
  EXPECT_EQ(rangeOf(seconds).minimum(), 0.0);
  EXPECT_EQ(rangeOf(seconds).maximum(), 1000000.0);
  EXPECT_FALSE(admits(map, 0x2554, -1.0));
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x1300)), (std::vector<int32_t>{10178, 10123}));
}

TEST(AITimingUSB, DigitalOnlyProductOffersNoAnalogTriggerYetWritesItsAnalogEntries) {
  tRun md(37);
  ASSERT_EQ(md.status.getCode(), 0);
  EXPECT_EQ(rangeValues(at<int32_t>(md.map, 0x1393)), (std::vector<int32_t>{10150, 10230}));
  EXPECT_FALSE(admits(md.map, 0x1393, int32_t{10099}));
  EXPECT_FALSE(admits(md.map, 0x1393, int32_t{10103}));
  // The analog edge and window entries of all three triggers.
  for (uint32_t id : {0x1398u, 0x1400u, 0x1424u, 0x1426u, 0x1370u, 0x1373u}) {
    const tCIString& source = at<tCIString>(md.map, id).getEffectiveValue();
    EXPECT_EQ(std::u16string(source.data(), source.size()), u"APFI0") << id;
  }
  for (uint32_t id : {0x2233u, 0x2234u, 0x2235u, 0x1857u, 0x2236u, 0x2237u}) {
    EXPECT_EQ(rangeValues(at<int32_t>(md.map, id)), std::vector<int32_t>{10050}) << id;
  }
  for (uint32_t base : {0x2EE1u, 0x2EFFu, 0x2EE6u, 0x2EEBu, 0x2EF0u, 0x2EF5u}) {
    EXPECT_EQ(rangeValues(at<uint32_t>(md.map, base)), (std::vector<uint32_t>{0, 1})) << base;
    EXPECT_EQ(rangeValues(at<uint32_t>(md.map, base + 4)), (std::vector<uint32_t>{0, 1})) << base;
  }
  EXPECT_EQ(at<double>(md.map, 0x1848).getEffectiveValue(), 500000.0);
  EXPECT_EQ(at<uint32_t>(md.map, 0x1335).getEffectiveValue(), 200u);
}

TEST(AITimingUSB, PretriggerSamplesStartAtTwo) {
  for (uint32_t row : {37u, 48u, 36u}) {
    tRun run(row);
    auto& pretrigger = at<uint32_t>(run.map, 0x1445);
    EXPECT_EQ(pretrigger.getEffectiveValue(), 2u) << row;
    EXPECT_EQ(rangeOf(pretrigger).minimum(), 2u) << row;
    EXPECT_EQ(rangeOf(pretrigger).maximum(), 4294967295u) << row;
    EXPECT_FALSE(admits(run.map, 0x1445, 1u)) << row;
  }
}

// The convert clock ranges start at the subnormal minimum, the sample clock
// ranges at the smallest normal double, so only the convert clock admits
// the rate between them.
TEST(AITimingUSB, ConvertClockOfTheConversionLevelBodyRunsUpTo50MHzFromTheSubnormalMinimum) {
  tRun run(61);
  ASSERT_TRUE(run.map.conversionLevel);
  EXPECT_EQ(at<double>(run.map, 0x1848).getEffectiveValue(), 1000000.0);
  EXPECT_EQ(at<uint32_t>(run.map, 0x1335).getEffectiveValue(), 100u);
  EXPECT_EQ(at<double>(run.map, 0x22C9).getEffectiveValue(), 5e7);
  for (uint32_t id : {0x1848u, 0x22C9u}) {
    EXPECT_EQ(std::bit_cast<uint64_t>(rangeOf(at<double>(run.map, id)).minimum()), 0x000FFFFE2E8159D0u) << id;
    EXPECT_EQ(rangeOf(at<double>(run.map, id)).maximum(), 5e7) << id;
    EXPECT_TRUE(admits(run.map, id, kSubnormalRateMinimum)) << id;
    EXPECT_FALSE(admits(run.map, id, 0.0)) << id;
  }
  for (uint32_t id : {0x1303u, 0x1344u, 0x22C8u}) EXPECT_FALSE(admits(run.map, id, kSubnormalRateMinimum)) << id;
  EXPECT_EQ(rangeOf(at<double>(run.map, 0x1344)).maximum(), 1e7);
  EXPECT_EQ(at<int32_t>(run.map, 0x1339).getEffectiveValue(), 15857);
  EXPECT_EQ(rangeValues(at<int32_t>(run.map, 0x1339)), (std::vector<int32_t>{10284, 15857}));
}

// ---- failures ------------------------------------------------------------------

// Each allocation of a body's run failed in turn: the run reports it and
// ends at the entry that failed, having asked for nothing after it, or it
// leaves exactly what a clean run leaves.
TEST(AITimingUSB, EachAllocationOfABodyFailedInTurnIsReportedAndEndsTheRunAtItsEntry) {
  using tLeft = std::vector<std::vector<uint64_t>>;
  for (uint32_t row : {61u, 70u}) {
    std::vector<uint32_t> order;
    {
      tRun clean(row);
      order = clean.map.provider.lookups;
    }
    std::optional<tAITimingExpertMap> map;
    const nQVTEST000::tSweepSummary summary = nQVTEST000::sweepAllocationFailures(
        [&] { map.emplace(productOfRow(row)); },
        [&] {
          tStatus2 status;
          runRow(row, *map, status);
          nQVTEST000::endPlannedFailure();
          const std::vector<uint32_t>& asked = map->provider.lookups;
          nQVTEST000::tSweepOutcome<tLeft> outcome{status.getCode(), {}};
          if (status.getCode() != 0) {
            EXPECT_TRUE(asked.size() <= order.size() && std::equal(asked.begin(), asked.end(), order.begin()))
                << "row " << row << " went on after its failing entry " << asked.back();
            return outcome;
          }
          for (uint32_t id : asked) outcome.result.push_back(footprint(*map, id));
          return outcome;
        });
    EXPECT_GT(summary.reported, 0u) << row;
    EXPECT_EQ(summary.cleanCode, 0) << row;
  }
}

// Run by FreshProcess.EachInitializerFamily in a process of its own.
TEST(FreshProcess, DISABLED_AITimingList) {
  std::unique_ptr<tAITimingExpertMap> map;
  nQVTESTINIT::expectRangeFactoryFailuresReported([&] { map = std::make_unique<tAITimingExpertMap>(productOfRow(36)); },
                                                  [&](tStatus2& status) { runRow(36, *map, status); });
}

}  // namespace
