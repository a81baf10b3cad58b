// The AI timing initializers of product rows 0 to 35 and the timing
// attribute list they take their order from: every row run on the attribute
// map of the AI timing expert its product names, then spot checks of the
// values the experts depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "module/expertbase/sourcePaths.h"
#include "tests/initializers/aiTimingChecks.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100::nTimingList;
using namespace nQVTESTAITIMING;

constexpr uint32_t kRows = 36;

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
      4886,  4885,  8814,  6379,  4867,  4872,  6380,  4865,  8734,  8738,  8735,  8736,  8737,  8941,  8942,  8943,
      4932,  8904,  5011,  6230,  6344,  6415,  5127,  5124,  1412,  8739,  8743,  8740,  8741,  8742,  5016,  5015,
      5014,  5013,  8755,  12001, 12005, 12002, 12003, 12004, 5120,  5121,  5123,  5122,  8756,  12031, 12035, 12032,
      12033, 12034, 5145,  5189,  5172,  5168,  1424,  11991, 11995, 11992, 11993, 11994, 5156,  5155,  5154,  5153,
      8757,  12006, 12010, 12007, 12008, 12009, 5158,  5159,  5161,  5160,  6231,  12011, 12015, 12012, 12013, 12014,
      4966,  4985,  4992,  5653,  8744,  8748,  8745,  8746,  8747,  4976,  4977,  4969,  4968,  8758,  12016, 12020,
      12017, 12018, 12019, 4979,  4980,  4982,  4981,  8759,  12021, 12025, 12022, 12023, 12024, 12160, 4864,  4880,
      4935,  6226,  6251,  5731,  10592, 12695, 6216,  8905,  5378,  6227,  4917,  4921,  11996, 12000, 11997, 11998,
      11999, 4887,  4868,  5767,  5768,  6381,  6382,  12399, 8784,  8783,  9556,  8980,  9554,  9555};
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
  tAITimingExpertMap map(productOfRow(GetParam()));
  runAndCheckRow(GetParam(), map);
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
      {0x1316, {}, 59},                // the temporary "None"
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
