// The AI timing initializers of product rows 0 to 35 and the timing
// attribute list they take their order from: every row run on the attribute
// map of the AI timing expert its product names, then spot checks of the
// values the experts depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "generated/initializers/table/productRows.h"
#include "module/expertbase/caps/tBusDescriptor.h"
#include "module/expertbase/initializers/productInitializerTable.h"
#include "module/expertbase/sourcePaths.h"
#include "testsupport/aiTimingExpertMap.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100::nTimingList;
using nQVTARNX100::kAITimingSlot;
using nQVTARNX100::kProductInitializers;
using nQVTEST000::tAITimingExpertMap;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr uint32_t kRows = 36;
// Identifiers of the expert's hash that no AI timing list names.
constexpr uint32_t kWithoutEntry[] = {4869, 4931, 5269, 5719, 12059, 12062, 12063, 12064};

const nQVTARNRLP100::tProductDescriptorRecord& productOfRow(uint32_t row) {
  const auto* record = nQVTARNRLP100::kProductTable[row];
  EXPECT_NE(record, nullptr);
  EXPECT_EQ(record->productID, nQVTARNX100::nInitializerColumns::kProductIDs[row]);
  return *record;
}

// The row's AI timing initializer run on the map, through the table.
void runRow(uint32_t row, tAITimingExpertMap& map, tStatus2& status) {
  const auto initializer = kProductInitializers[row].initializers[kAITimingSlot];
  ASSERT_NE(initializer, nullptr) << "row " << row;
  initializer(&map.provider, status);
}

bool contains(const std::vector<uint32_t>& ids, uint32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The list's kind of the identifier.
tTimingKind kindOf(uint32_t id) {
  const tTimingAttribute* a = timingAttribute(id);
  if (a == nullptr) {
    ADD_FAILURE() << "identifier " << id << " is not in the timing attribute list";
    std::abort();
  }
  return a->kind;
}
// The map's attribute of that value type, which the test expects there.
template <class T>
nQVQATA200::tAttribute<T>& at(tAITimingExpertMap& map, uint32_t id) {
  nQVQATA200::tAttribute<T>* a = map.as<T>(id);
  if (a == nullptr) {
    ADD_FAILURE() << "identifier " << id << " holds no attribute of the expected type";
    std::abort();
  }
  return *a;
}
nQVQATA200::tAttributeBase& found(tAITimingExpertMap& map, uint32_t id) {
  nQVQATA200::tAttributeBase* a = map.find(id);
  if (a == nullptr) {
    ADD_FAILURE() << "identifier " << id << " holds no attribute";
    std::abort();
  }
  return *a;
}
template <class T>
nQVQATA200::iRange<T>& rangeOf(const nQVQATA200::tAttribute<T>& a) {
  if (a.getRange() == nullptr) {
    ADD_FAILURE() << "no range object";
    std::abort();
  }
  return *a.getRange();
}

template <class T>
std::vector<T> rangeValues(const nQVQATA200::tAttribute<T>& a) {
  std::vector<T> out;
  if (a.getRange() == nullptr) return out;
  for (uint64_t i = 0; i < rangeOf(a).count(); ++i) out.push_back(rangeOf(a).valueAt(i));
  return out;
}

// The default copy pushed through the attribute's own range: whether the
// range takes it unchanged.
template <class T>
bool coercesToItself(nQVQATA200::tAttribute<T>& a) {
  T value = a.getDefaultValue();
  tStatus2 status;
  rangeOf(a).coerce(value, a.getID(status), a.getRangeDescription(), status);
  return status.getCode() == 0 && std::bit_cast<decltype(value)>(value) == a.getDefaultValue();
}

bool isRanged(tTimingKind kind) {
  return kind != tTimingKind::string && kind != tTimingKind::stringList && kind != tTimingKind::u32 &&
         kind != tTimingKind::u64 && kind != tTimingKind::u32OrDiscrete;
}

// ---- the timing attribute list -------------------------------------------------

TEST(TimingAttributeList, FamiliesHaveTheirSizesAndShareEightyEightIdentifiers) {
  EXPECT_EQ(familySize(tTimingFamily::ai), 142u);
  EXPECT_EQ(familySize(tTimingFamily::ao), 94u);
  EXPECT_EQ(familySize(tTimingFamily::di), 125u);
  EXPECT_EQ(familySize(tTimingFamily::digitalOutput), 92u);
  size_t inAll = 0;
  for (const tTimingAttribute& a : kTimingAttributes) {
    inAll += std::all_of(a.position.begin(), a.position.end(), [](uint8_t p) { return p != 0; }) ? 1 : 0;
  }
  EXPECT_EQ(inAll, 88u);
}

// The AI order as the sample-level and conversion-level lists print it,
// block by block.
TEST(TimingAttributeList, AIOrderIsTheOrderOfTheConversionLevelList) {
  const std::vector<uint32_t> printed = {
      4886, 4885, 8814, 6379, 4867, 4872, 6380, 4865, 8734, 8738, 8735, 8736, 8737, 8941, 8942, 8943, 4932, 8904,
      5011, 6230, 6344, 6415, 5127, 5124, 1412, 8739, 8743, 8740, 8741, 8742, 5016, 5015, 5014, 5013, 8755, 12001,
      12005, 12002, 12003, 12004, 5120, 5121, 5123, 5122, 8756, 12031, 12035, 12032, 12033, 12034, 5145, 5189, 5172,
      5168, 1424, 11991, 11995, 11992, 11993, 11994, 5156, 5155, 5154, 5153, 8757, 12006, 12010, 12007, 12008, 12009,
      5158, 5159, 5161, 5160, 6231, 12011, 12015, 12012, 12013, 12014, 4966, 4985, 4992, 5653, 8744, 8748, 8745,
      8746, 8747, 4976, 4977, 4969, 4968, 8758, 12016, 12020, 12017, 12018, 12019, 4979, 4980, 4982, 4981, 8759,
      12021, 12025, 12022, 12023, 12024, 12160, 4864, 4880, 4935, 6226, 6251, 5731, 10592, 12695, 6216, 8905, 5378,
      6227, 4917, 4921, 11996, 12000, 11997, 11998, 11999, 4887, 4868, 5767, 5768, 6381, 6382, 12399, 8784, 8783,
      9556, 8980, 9554, 9555};
  constexpr auto order = familyOrder<tTimingFamily::ai>();
  EXPECT_EQ(std::vector<uint32_t>(order.begin(), order.end()), printed);
  // The convert clock is AI positions 119 to 135.
  EXPECT_TRUE(std::equal(kConvertClockIDs.begin(), kConvertClockIDs.end(), order.begin() + 118));
}

TEST(TimingAttributeList, OtherFamiliesPlaceTheirOwnEntriesAndMovedBlocks) {
  constexpr auto ao = familyOrder<tTimingFamily::ao>();
  constexpr auto di = familyOrder<tTimingFamily::di>();
  constexpr auto dout = familyOrder<tTimingFamily::digitalOutput>();
  EXPECT_EQ(std::vector<uint32_t>(ao.begin() + 84, ao.end()),
            (std::vector<uint32_t>{0x21A0, 0x2315, 0x2552, 0x2553, 0x2961, 0x2EFC, 0x306F, 0x2250, 0x224F, 0x30FC}));
  EXPECT_EQ(ao[16], 0x1344u);  // 0x22C8 is AI only
  EXPECT_EQ(di[29], 0x1419u);  // the reference trigger follows start trigger part one
  EXPECT_EQ(std::vector<uint32_t>(di.begin() + 59, di.begin() + 71),
            (std::vector<uint32_t>{0x2195, 0x2196, 0x2EFA, 0x2197, 0x2194, 0x224F, 0x2250, 0x2554, 0x2314, 0x2552,
                                   0x2553, 0x1347}));
  EXPECT_EQ(di[71], 0x1398u);  // start trigger part two
  EXPECT_EQ(std::vector<uint32_t>(dout.begin() + 29, dout.begin() + 38),
            (std::vector<uint32_t>{0x224F, 0x2250, 0x2315, 0x2552, 0x2553, 0x2961, 0x2EFC, 0x1347, 0x30FC}));
  EXPECT_EQ(dout.back(), 0x1663u);
}

TEST(TimingAttributeList, FilterGroupsComeInTheOrderOfTheirSwitchesFirst) {
  const auto group = filterGroup(8734);
  std::vector<uint32_t> ids;
  for (const auto& e : group) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{8734, 8738, 8735, 8736, 8737}));
  constexpr auto order = familyOrder<tTimingFamily::ai>();
  EXPECT_TRUE(std::search(order.begin(), order.end(), ids.begin(), ids.end()) != order.end());
}

// ---- every row ----------------------------------------------------------------------

class EveryRow : public ::testing::TestWithParam<uint32_t> {};

TEST_P(EveryRow, FillsEveryAttributeOfItsExpertOnceAndLeavesTheOthersAsBuilt) {
  const uint32_t row = GetParam();
  const auto& product = productOfRow(row);
  tAITimingExpertMap map(product);
  // An observer on each trigger type would be told of a change; the lists
  // write those defaults without telling.
  struct tCountingObserver : nQVQATA200::iAttributeObserver {
    void notify(const nQVQATA200::iAttribute&, nQVQATA200::iAttribute&, tStatus2&) override { ++calls; }
    int calls = 0;
  } observer;
  for (uint32_t id : {0x1393u, 0x1419u, 0x1366u}) {
    auto* observable = static_cast<nQVQATA200::tAttributeObservable<int32_t>*>(found(map, id).___CPPKRLDynamicCast(
        &nQVQATA200::tAttributeObservable<int32_t>::___classID));
    ASSERT_NE(observable, nullptr) << id;
    observable->setObserver(&observer);
  }

  tStatus2 status;
  runRow(row, map, status);
  EXPECT_EQ(status.getCode(), 0) << "row " << row;
  EXPECT_EQ(observer.calls, 0) << "row " << row;

  // The list matches the expert: nothing asked for is missing.
  const bool hasReferenceClock = product.timebaseCaps->hasReferenceClock != 0;
  const size_t expected = map.conversionLevel ? (hasReferenceClock ? 142 : 139) : 125;
  EXPECT_EQ(map.provider.lookups.size(), expected) << "row " << row;
  EXPECT_TRUE(map.provider.missed.empty()) << "row " << row << " skipped " << map.provider.missed.front();
  for (uint32_t id : kReferenceClockIDs) EXPECT_EQ(contains(map.provider.lookups, id), hasReferenceClock) << row;

  // In the list's order, each identifier once.
  constexpr auto order = familyOrder<tTimingFamily::ai>();
  std::vector<uint32_t> inOrder;
  for (uint32_t id : order) {
    if (contains(map.provider.lookups, id)) inOrder.push_back(id);
  }
  EXPECT_EQ(map.provider.lookups, inOrder) << "row " << row;

  for (uint32_t id : kWithoutEntry) {
    ASSERT_NE(map.find(id), nullptr) << id;
    EXPECT_FALSE(contains(map.provider.lookups, id)) << id;
  }
  for (uint32_t id : map.provider.lookups) {
    EXPECT_EQ(found(map, id).getValueState(), nQVQATA200::kValueStateInitialized) << "row " << row << " id " << id;
    const tTimingAttribute* entry = timingAttribute(id);
    ASSERT_NE(entry, nullptr);
    if (!isRanged(entry->kind)) continue;
    // Every ranged entry has its description and range object, and its
    // default lies in its range but where the product's data puts it
    // outside on purpose.
    const bool outsideOnPurpose = (row == 32 || row == 33) && (id == 0x18EB || id == 0x1344);
    switch (entry->kind) {
      case tTimingKind::u32Discrete:
      case tTimingKind::u32Continuous: {
        auto& t = at<uint32_t>(map, id);
        ASSERT_NE(t.getRangeDescription(), nullptr);
        ASSERT_NE(t.getRange(), nullptr);
        EXPECT_EQ(coercesToItself(t), !outsideOnPurpose) << "row " << row << " id " << id;
        break;
      }
      case tTimingKind::f64Continuous:
      case tTimingKind::f64Discrete: {
        auto& t = at<double>(map, id);
        ASSERT_NE(t.getRangeDescription(), nullptr);
        ASSERT_NE(t.getRange(), nullptr);
        EXPECT_EQ(coercesToItself(t), !outsideOnPurpose) << "row " << row << " id " << id;
        break;
      }
      default: {
        auto& t = at<int32_t>(map, id);
        ASSERT_NE(t.getRangeDescription(), nullptr);
        ASSERT_NE(t.getRange(), nullptr);
        EXPECT_TRUE(coercesToItself(t)) << "row " << row << " id " << id;
      }
    }
  }

  // Every string list holds one empty string.
  for (uint32_t id : map.provider.lookups) {
    if (kindOf(id) != tTimingKind::stringList) continue;
    const auto& list = at<nQVQATA200::tWideStringList>(map, id).getEffectiveValue();
    ASSERT_EQ(list.size(), 1u) << id;
    EXPECT_EQ(list[0].size(), 0u) << id;
  }

  // The reference clock runs at the product's rates.
  if (hasReferenceClock) {
    auto& rate = at<double>(map, 0x1315);
    const auto& caps = *product.timebaseCaps;
    EXPECT_EQ(rate.getDefaultValue(), caps.defaultReferenceClockRate) << row;
    EXPECT_EQ(rangeValues(rate), std::vector<double>(caps.referenceClockRates.value,
                                                     caps.referenceClockRates.value + caps.referenceClockRateCount.value))
        << row;
  }
  // Hardware-timed single point exists off USB only.
  const std::vector<int32_t> modes = rangeValues(at<int32_t>(map, 0x1300));
  EXPECT_EQ(contains(std::vector<uint32_t>(modes.begin(), modes.end()), 12522),
            product.busDescriptor->busType != nQVTARNRLP100::kBusTypeUSB)
      << row;
  // The two rate minimums.
  const auto minimumBits = [&map](uint32_t id) {
    return std::bit_cast<uint64_t>(rangeOf(at<double>(map, id)).minimum());
  };
  EXPECT_EQ(minimumBits(0x1303), 0x0010000000000000u) << row;
  if (row == 32 || row == 33) {
    EXPECT_EQ(rangeOf(at<double>(map, 0x1344)).minimum(), 20000.0);
  } else {
    EXPECT_EQ(minimumBits(0x1344), 0x0010000000000000u) << row;
  }
  if (map.conversionLevel) {
    EXPECT_EQ(minimumBits(0x1848), 0x000FFFFE2E8159D0u) << row;
    EXPECT_EQ(minimumBits(0x22C9), 0x000FFFFE2E8159D0u) << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows0To35, EveryRow, ::testing::Range(0u, kRows));

// ---- spot checks -------------------------------------------------------------------

TEST(AITimingBoards, StudentDeviceStartsAtTheDivisorAndOffersNoTriggers) {
  tAITimingExpertMap map(productOfRow(0));
  tStatus2 status;
  runRow(0, map, status);
  ASSERT_EQ(map.provider.lookups.size(), 139u);
  EXPECT_EQ(map.provider.lookups.front(), 0x18EBu);
  EXPECT_EQ(at<double>(map, 0x1848).getEffectiveValue(), 400000.0);
  EXPECT_EQ(at<uint32_t>(map, 0x1335).getEffectiveValue(), 250u);
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x1393)), std::vector<int32_t>{10230});
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x1300)), (std::vector<int32_t>{10178, 10123}));
  EXPECT_EQ(rangeValues(at<uint32_t>(map, 0x190F)), std::vector<uint32_t>{0});
  // The reference clock keeps what its owner gave it.
  for (uint32_t id : kReferenceClockIDs) EXPECT_NE(found(map, id).getValueState(), 0u) << id;
}

TEST(AITimingBoards, SimultaneousSamplingBoardRunsAtUpTo50MHzWithoutAConvertClock) {
  tAITimingExpertMap map(productOfRow(6));
  ASSERT_FALSE(map.conversionLevel);
  tStatus2 status;
  runRow(6, map, status);
  auto& maximum = at<double>(map, 0x22C8);
  EXPECT_EQ(maximum.getDefaultValue(), 5e7);
  EXPECT_EQ(maximum.getRequestedValue(), 5e7);
  EXPECT_EQ(maximum.getEffectiveValue(), 5e7);
  EXPECT_EQ(rangeValues(at<int32_t>(map, 0x186B)), std::vector<int32_t>{10265});
  for (uint32_t id : kConvertClockIDs) EXPECT_FALSE(contains(map.provider.lookups, id)) << id;
  EXPECT_TRUE(contains(map.provider.lookups, 0x2960));
  EXPECT_TRUE(contains(map.provider.lookups, 0x3197));
}

// What a row's initializer leaves in an attribute: its three copies as
// bits (strings by content) and its description's contents.
std::vector<uint64_t> footprint(tAITimingExpertMap& map, uint32_t id) {
  std::vector<uint64_t> out;
  const auto bounds = [&out](const auto& a) {
    if (a.getRange() != nullptr && rangeOf(a).count() == 0) {
      out.push_back(std::bit_cast<uint64_t>(static_cast<double>(rangeOf(a).minimum())));
      out.push_back(std::bit_cast<uint64_t>(static_cast<double>(rangeOf(a).maximum())));
    }
  };
  switch (kindOf(id)) {
    case tTimingKind::string: {
      const tCIString& s = at<tCIString>(map, id).getEffectiveValue();
      for (size_t i = 0; i < s.size(); ++i) out.push_back(s.data()[i]);
      return out;
    }
    case tTimingKind::stringList: return out;
    case tTimingKind::f64Continuous:
    case tTimingKind::f64Discrete: {
      auto& a = at<double>(map, id);
      out.push_back(std::bit_cast<uint64_t>(a.getEffectiveValue()));
      for (double v : rangeValues(a)) out.push_back(std::bit_cast<uint64_t>(v));
      bounds(a);
      return out;
    }
    case tTimingKind::u64: out.push_back(at<uint64_t>(map, id).getEffectiveValue()); return out;
    case tTimingKind::i32Discrete: {
      auto& a = at<int32_t>(map, id);
      out.push_back(static_cast<uint32_t>(a.getEffectiveValue()));
      for (int32_t v : rangeValues(a)) out.push_back(static_cast<uint32_t>(v));
      return out;
    }
    default: {
      nQVQATA200::tAttribute<int32_t>* s = map.as<int32_t>(id);  // signed members
      if (s != nullptr) {
        out.push_back(static_cast<uint32_t>(s->getEffectiveValue()));
        return out;
      }
      auto& a = at<uint32_t>(map, id);
      out.push_back(a.getEffectiveValue());
      for (uint32_t v : rangeValues(a)) out.push_back(v);
      bounds(a);
      return out;
    }
  }
}

TEST(AITimingBoards, BoardsOfTwoVariantsDifferOnlyInTheConvertClock) {
  tAITimingExpertMap fast(productOfRow(4));  // 0x742BC4C4
  tAITimingExpertMap slow(productOfRow(3));  // 0x7429C4C4
  tStatus2 s1;
  tStatus2 s2;
  runRow(4, fast, s1);
  runRow(3, slow, s2);
  ASSERT_EQ(fast.provider.lookups, slow.provider.lookups);
  std::vector<uint32_t> differing;
  for (uint32_t id : fast.provider.lookups) {
    if (footprint(fast, id) != footprint(slow, id)) differing.push_back(id);
  }
  EXPECT_EQ(differing, (std::vector<uint32_t>{0x1848, 0x1335}));
  EXPECT_EQ(at<double>(fast, 0x1848).getEffectiveValue(), 500000.0);
  EXPECT_EQ(at<uint32_t>(fast, 0x1335).getEffectiveValue(), 200u);
  EXPECT_EQ(at<double>(slow, 0x1848).getEffectiveValue(), 250000.0);
  EXPECT_EQ(at<uint32_t>(slow, 0x1335).getEffectiveValue(), 400u);
}

TEST(AITimingBoards, TovanModuleRunsItsReferenceClockAt100MHzAndKeepsItsOwnStartDelay) {
  tAITimingExpertMap map(productOfRow(32));
  tStatus2 status;
  runRow(32, map, status);
  EXPECT_EQ(at<double>(map, 4885).getEffectiveValue(), 1e8);
  EXPECT_EQ(rangeValues(at<double>(map, 4885)), std::vector<double>{1e8});
  EXPECT_EQ(at<double>(map, 6230).getEffectiveValue(), 14.0);
  EXPECT_EQ(rangeValues(at<uint32_t>(map, 6415)), std::vector<uint32_t>{0});
  EXPECT_EQ(rangeValues(at<int32_t>(map, 4966)), std::vector<int32_t>{10230});
  // Divisor and rate defaults outside their ranges, as the product's data
  // gives them.
  EXPECT_EQ(at<uint32_t>(map, 0x18EB).getEffectiveValue(), 100000u);
  EXPECT_EQ(rangeOf(at<uint32_t>(map, 0x18EB)).maximum(), 5000u);
  EXPECT_EQ(at<double>(map, 0x1344).getEffectiveValue(), 1000.0);
}

// ---- failures ------------------------------------------------------------------

// A string or list that cannot be built ends the run at its entry: nothing
// later is asked for, and what came before stays written.
TEST(AITimingBoards, AValueThatCannotBeBuiltEndsTheRunAtItsEntry) {
  using nQVTEST000::At;
  using nQVTEST000::HasCode;
  {
    // Range objects are shared process-wide: make those of the list first.
    tAITimingExpertMap warm(productOfRow(1));
    tStatus2 status;
    runRow(1, warm, status);
  }
  struct tCase {
    uint32_t failingID;
    std::vector<uint32_t> hidden;  // entries before it that the expert lacks
    int32_t line;
  };
  const tCase cases[] = {
      {0x1316, {}, 59},              // the temporary "None"
      {0x226E, {0x1316, 0x1315}, 35},  // the list of one empty string
  };
  for (const tCase& c : cases) {
    tAITimingExpertMap map(productOfRow(1));
    map.provider.hidden = c.hidden;
    const uint32_t stateBefore = found(map, c.failingID).getValueState();
    tStatus2 status;
    {
      nQVTEST000::tFailNthAllocation fail(1);  // the first allocation of the run
      runRow(1, map, status);
    }
    EXPECT_THAT(status, HasCode(-50352)) << c.failingID;
    EXPECT_THAT(status, At(nQVTARNX100::kGeneratorRuntimePath, c.line)) << c.failingID;
    EXPECT_EQ(map.provider.lookups.back(), c.failingID);
    EXPECT_EQ(found(map, c.failingID).getValueState(), stateBefore) << c.failingID;
    EXPECT_EQ(found(map, 0x18EB).getValueState(), stateBefore) << "a later entry ran";
  }
}

}  // namespace
