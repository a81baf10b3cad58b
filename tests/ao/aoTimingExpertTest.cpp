// The AO timing expert: built by class name on the product's data, its
// visibility rules, the update-rate limits, the block arithmetic, the
// underflow and overflow pair, the wait parameters and the triggers'
// filter lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "module/ao/tAORefactorTimingExpert.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "platform/korau/filterLines.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "tests/ao/testPrelude.h"
#include "testsupport/aoTimingExperts.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVTEST000::tAOTimingExpertUnderTest;
using nQVTEST000::tAOTimingProduct;

// The rows are indexes into kProductTable, whose entries the tests dereference without a null
// check. Reordering the table would silently change which product a test runs on.
constexpr uint32_t kStudentRow = 0;
constexpr uint32_t kBrenBoardRow = 2;
constexpr uint32_t kDunmarRow = 14;
constexpr uint32_t kUSBRow = 37;
constexpr uint32_t kSimulatedRow = 36;
// Each refusal that is matched with AtFile has to come from this source path, so the same code
// raised from another file fails the test.
constexpr char kPath[] = "source/qvmfxx/aoRefactor/tAORefactorTimingExpert";

TEST(AOTimingExpert, BuiltByClassNameWithTheMaximumRateClearedAndTheProductsVisibility) {
  tAOTimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[kSimulatedRow]);
  ASSERT_NE(t.expert, nullptr);
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  auto& maximum = t.at<double>(0x22C8);
  EXPECT_EQ(maximum.getEffectiveValue(), 0.0);
  // Value 0.0 with state 0 is where initialization leaves the maximum. It gets a real figure only
  // from a verification that passes, which AOUpdateRateLimits checks.
  EXPECT_EQ(maximum.getValueState(), 0u);
  // On a USB product 0x22EF is registered, but not offered.
  EXPECT_NE(t.find(0x22EF), nullptr);
  // find looks in the attribute map itself, while getAttribute also applies the product's
  // visibility. The same identifier can therefore be present in the one and null from the other;
  // 0x1310 on the next line shows that getAttribute does not turn everything away.
  EXPECT_EQ(t.expert->getAttribute(0x22EF, t.status), nullptr);
  EXPECT_NE(t.expert->getAttribute(0x1310, t.status), nullptr);
  EXPECT_EQ(t.at<uint32_t>(0x306F).getEffectiveValue(), 2u);
  // The two ways to the identifier must agree, because the control lists are searched by it to
  // pick out the operations of the timing settings.
  EXPECT_EQ(t.expert->getTimingSettingsPrimitiveID(), t.expert->timingSettings().runtimePrimitiveID);
  // The student device has no reference clock: no synchronization strategy.
  tAOTimingExpertUnderTest student(*nQVTARNRLP100::kProductTable[kStudentRow]);
  student.initialize();
  ASSERT_THAT(student.status, IsClean());
  nQVQATA200::tSyncStrategyNameCollector names;
  student.expert->getSupportedSyncStrategies(names, student.status);
  EXPECT_TRUE(names.names().empty());
}

TEST(AOTimingExpert, TheSimulatedDeviceTakesItsTimingListAndVerifiesASoftwareTimedTask) {
  tAOTimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[kSimulatedRow]);
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  // These read the default and not the effective value, so they describe the product's data
  // whatever is set afterwards.
  EXPECT_EQ(t.at<double>(0x1315).getDefaultValue(), 1e7);
  EXPECT_EQ(t.at<int32_t>(0x1300).getDefaultValue(), 10123);
  EXPECT_EQ(t.at<int32_t>(0x1393).getDefaultValue(), 10230);
  t.set<int32_t>(0x1347, 10390);
  // The arguments after the status are the channels and the total number of samples; 0 stands for
  // a task without a buffer. With 0x1347 at 10390 both outputs stay 0 and the timing settings stay
  // undeployed.
  const auto out = t.verify(t.status, {0, 1}, 0);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(out.hardwareTimed, 0u);
  EXPECT_EQ(out.autoUpdate, 0u);
  EXPECT_FALSE(t.expert->timingSettings().isDeployed());
  // A start trigger on a task that is not hardware-timed.
  t.set<int32_t>(0x1393, 10150);
  t.verify(t.status, {0}, 0);
  EXPECT_THAT(t.status, AllOf(HasCode(-200262), AtFile(kPath)));
  ASSERT_NE(t.status.getDescription(), nullptr);
  // The description is compared as an ordered list, so the trigger and its value have to come
  // before the timing type and its value.
  EXPECT_EQ(nQVTEST000::describeItems(*t.status.getDescription()),
            (std::vector<nQVTEST000::tItem>{{43, nQVTEST000::Id(0x1393)},
                                            {25, nQVTEST000::Enum(0x1393, {10150})},
                                            {43, nQVTEST000::Id(0x1347)},
                                            {25, nQVTEST000::Enum(0x1347, {10390})}}));
  // Hardware-timed single point on a task that is not hardware-timed, named
  // by both attributes, a line each.
  t.set<int32_t>(0x1393, 10230);
  // The start trigger has just gone back to 10230, its default on this product. The -200262
  // conflict is thereby gone, and 12522 against 10390 is the one left to report.
  t.set<int32_t>(0x1300, 12522);
  // A separate status is needed because t.status still holds -200262 from the verification before,
  // and a new refusal could not be told from the old one.
  tStatus2 single;
  t.verify(single, {0}, 0);
  ASSERT_THAT(single, AllOf(HasCode(-200997), AtFile(kPath)));
  ASSERT_NE(single.getDescription(), nullptr);
  EXPECT_EQ(nQVTEST000::describeItems(*single.getDescription()),
            (std::vector<nQVTEST000::tItem>{{166, nQVTEST000::Id(0x1347)},
                                            {83, nQVTEST000::Enum(0x1347, {10390})},
                                            {-1, "newline"},
                                            {166, nQVTEST000::Id(0x1300)},
                                            {83, nQVTEST000::Enum(0x1300, {12522})}}));
}

TEST(AOTimingExpert, AProductWithoutItsMaximumRateDivisorIsRefusedAsDataNotGiven) {
  tAOTimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[kUSBRow]);
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  // Initialization was clean on the same data, so the missing divisor shows only when a
  // verification needs it, even with nothing set by the application.
  t.verify(t.status, {0});
  EXPECT_THAT(t.status, AllOf(HasCode(-50150), AtFile(kPath)));
  // A hardware-timed task on a product whose block data is not all given is
  // refused the same way, whichever of the three is missing.
  using tField = nQVTARNRLP100::tGiven<uint32_t> nQVTARNRLP100::tAOCaps::*;
  // The loop walks pointers to members, so one body clears a different field on each turn. A
  // further block field that must be given can be added to this list.
  for (const tField missing : {&nQVTARNRLP100::tAOCaps::maximumBlockCount, &nQVTARNRLP100::tAOCaps::maximumBlockSize,
                               &nQVTARNRLP100::tAOCaps::minimumFiniteSamples}) {
    // The product is made anew on each turn; otherwise a field cleared earlier would still be
    // missing and the later turns would prove nothing of their own.
    tAOTimingProduct product(kBrenBoardRow);
    // A missing divisor is refused with the same -50150. Giving it here makes sure that the code
    // expected below comes from the cleared block field.
    product.withMaximumRateDivisor(30);
    product.ao.*missing = {};
    tAOTimingExpertUnderTest timed(product.record);
    timed.initialize();
    ASSERT_THAT(timed.status, IsClean());
    timed.set<int32_t>(0x1347, 10388);
    timed.set<double>(0x1344, 1000.0);
    // 10178 is the finite acquisition and the next line gives it 100 samples, so the verification
    // has to work out blocks and needs all three fields.
    timed.set<int32_t>(0x1300, 10178);
    timed.set<uint64_t>(0x1310, 100u);
    timed.verify(timed.status, {0}, 100);
    EXPECT_THAT(timed.status, AllOf(HasCode(-50150), AtFile(kPath)));
  }
}

struct tRateCase {
  // The name becomes the suffix of the generated test's name, so GoogleTest needs it to be unique
  // and made of letters and digits.
  const char* name;
  uint32_t row;
  uint32_t maximumRateDivisor;
  std::vector<uint32_t> channels;
  double rate;
  // A negative code is a refusal. Zero and a positive code such as 200040 both count as passing
  // and go on to the check of the maximum.
  int32_t code;
  double maximum;  // 0x22C8 after a passing verification
};

class AOUpdateRateLimits : public ::testing::TestWithParam<tRateCase> {};

// Each case builds its own product with the divisor filled in, asks for one rate on the given
// channels and compares the code. The maximum is read back only after a pass, so the 0.0 in the
// refused cases is a filler that is not compared.
TEST_P(AOUpdateRateLimits, FollowTheChannelCountOrTheBanks) {
  const tRateCase& c = GetParam();
  tAOTimingProduct product(c.row);
  product.withMaximumRateDivisor(c.maximumRateDivisor);
  tAOTimingExpertUnderTest t(product.record);
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  t.set<int32_t>(0x1347, 10388);
  t.set<double>(0x1344, c.rate);
  t.verify(t.status, c.channels, 1000);
  EXPECT_EQ(t.status.getCode(), c.code) << t.status.getCode();
  if (c.code >= 0) {
    // The comparison allows for rounding, since a maximum such as 1e8 / 30 has no exact double.
    EXPECT_DOUBLE_EQ(t.at<double>(0x22C8).getEffectiveValue(), c.maximum);
  }
}

// The passing cases show the arithmetic. With divisor 100, channels 0 and 4 reach 1e8 / 100 = 1e6
// each, while channels 0 and 1 share a bank and stop at 4e5, so 5e5 is refused. With divisor 30
// the maximum is about 3.33e6: a rate of 5e6 is above it but passes with 200040, and 1.3e7 is
// refused with -200332.
INSTANTIATE_TEST_SUITE_P(
    Cases, AOUpdateRateLimits,
    ::testing::Values(tRateCase{"dnmrSeparateBanks", kDunmarRow, 100, {0, 4}, 1e6, 0, 1e6},
                      tRateCase{"dnmrSharedBank", kDunmarRow, 100, {0, 1}, 5e5, -200332, 0.0},
                      tRateCase{"dnmrSharedBankAtItsLimit", kDunmarRow, 100, {0, 1}, 4e5, 0, 4e5},
                      tRateCase{"twoChannelsAboveTheCapability", kBrenBoardRow, 30, {0, 1}, 5e6, 200040, 1e8 / 30},
                      tRateCase{"twoChannelsAboveTheChannelLimit", kBrenBoardRow, 30, {0, 1}, 1.3e7, -200332, 0.0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AOTimingExpert, FiniteBlocksUnderflowPairAndAnEmptyChannelList) {
  // Blocks of 4 samples, at most 3 of them: a finite task takes 2 to 11
  // samples, both ends included.
  struct tBlockCase {
    uint64_t samples;
    // A count of 0 marks a sample number that must be refused, and the other two fields are then
    // not looked at.
    uint32_t count;
    uint32_t last;
    // The size is that of the blocks before the last one. When one block holds everything it is 0,
    // and the last block carries all the samples.
    uint32_t size;
  };
  // Five samples split into 4 + 1, eight into 4 + 4 and eleven into 4 + 4 + 3. A full last block
  // counts as 4 and not as 0 with one block more. Twelve would fill all three blocks, but the
  // upper limit is 3 * 4 - 1 = 11, so it is refused, as is 1, which is below the minimum of 2.
  for (const tBlockCase& c :
       {tBlockCase{5, 2, 1, 4}, tBlockCase{8, 2, 4, 4}, tBlockCase{3, 1, 3, 0}, tBlockCase{2, 1, 2, 0},
        tBlockCase{11, 3, 3, 4}, tBlockCase{1, 0, 0, 0}, tBlockCase{12, 0, 0, 0}}) {
    tAOTimingProduct product(kSimulatedRow);
    product.ao.maximumBlockSize = nQVTARNRLP100::known<uint32_t>(4);
    product.ao.maximumBlockCount = nQVTARNRLP100::known<uint32_t>(3);
    product.ao.minimumFiniteSamples = nQVTARNRLP100::known<uint32_t>(2);
    tAOTimingExpertUnderTest t(product.record);
    t.initialize();
    t.set<int32_t>(0x1347, 10388);
    t.set<int32_t>(0x1300, 10178);
    t.set<uint64_t>(0x1310, c.samples);
    // The total is 8 in every case while the expected blocks differ, so the split follows 0x1310
    // and not the size of the buffer.
    t.verify(t.status, {0}, 8);
    if (c.count == 0) {
      EXPECT_THAT(t.status, AllOf(HasCode(-200077), AtFile(kPath))) << c.samples;
      ASSERT_NE(t.status.getDescription(), nullptr);
      // Besides the refused number the description names both limits, 11 and then 2, whichever of
      // them was broken.
      EXPECT_THAT(*t.status.getDescription(),
                  nQVTEST000::ItemsAre(std::vector<nQVTEST000::tItem>{{43, nQVTEST000::Id(0x1310)},
                                                                      {36, nQVTEST000::U64({c.samples})},
                                                                      {115, nQVTEST000::U64({11})},
                                                                      {116, nQVTEST000::U64({2})}}))
          << c.samples;
      continue;
    }
    ASSERT_THAT(t.status, IsClean()) << c.samples;
    // The record is read straight after the verification, which fills it; no commit is needed to
    // see the block fields.
    const auto& r = t.expert->timingSettings().settings.record;
    EXPECT_EQ(r.blockCount, c.count) << c.samples;
    EXPECT_EQ(r.lastBlockSamples, c.last) << c.samples;
    EXPECT_EQ(r.blockSize, c.size) << c.samples;
  }
  // Neither behaviour set: a task without a buffer gets 14616 and 15863.
  tAOTimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[kSimulatedRow]);
  t.initialize();
  t.set<int32_t>(0x1347, 10388);
  t.set<double>(0x1344, 1000.0);
  t.verify(t.status, {0}, 0);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(t.at<int32_t>(0x2961).getEffectiveValue(), 14616);
  EXPECT_EQ(t.at<int32_t>(0x2EFC).getEffectiveValue(), 15863);
  // A pair outside the accepted two.
  t.set<int32_t>(0x2961, 14615);
  // The accepted pairs are 14616 with 15863 and 14615 with 15862. This takes one half from each,
  // so neither value is wrong alone and only the combination is refused.
  t.set<int32_t>(0x2EFC, 15863);
  t.verify(t.status, {0}, 0);
  EXPECT_THAT(t.status, HasCode(-201292));
  // No channel: an error before any rate is worked out.
  tStatus2 empty;
  // The expert still holds the crossed pair, yet the code is -50004 and not -201292, so the empty
  // channel list is caught before the pair is looked at.
  t.verify(empty, {}, 0);
  EXPECT_THAT(empty, HasCode(-50004));
}

// A start count needs a finite acquisition: with a start trigger, any other
// acquisition type is reported with the type and the count, and 10178 is
// taken.
TEST(AOTimingExpert, AStartCountWithAStartTriggerTakesOnlyAFiniteAcquisition) {
  const struct {
    int32_t acquisition;
    int32_t code;
  } cases[] = {{10123, -201320}, {10178, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.acquisition);
    tAOTimingProduct product(kBrenBoardRow);
    // Without a divisor both cases would end in -50150 before the start count mattered.
    product.withMaximumRateDivisor(30);
    tAOTimingExpertUnderTest t(product.record);
    t.initialize();
    ASSERT_THAT(t.status, IsClean());
    t.set<int32_t>(0x1347, 10388);
    t.set<double>(0x1344, 1000.0);
    t.set<int32_t>(0x1300, c.acquisition);
    t.set<uint64_t>(0x1310, 100u);
    t.set<int32_t>(0x1393, 10150);
    // The trigger and the count are the same in both cases, so the acquisition type alone decides
    // between -201320 and a clean status.
    t.set<uint32_t>(0x190F, 1u);
    t.verify(t.status, {0}, 100);
    if (c.code == 0) {
      // The file and line of the status are printed on failure because a bare code does not tell
      // which check refused the task.
      EXPECT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      continue;
    }
    ASSERT_THAT(t.status, AllOf(HasCode(c.code), AtFile(kPath)));
    ASSERT_NE(t.status.getDescription(), nullptr);
    EXPECT_EQ(nQVTEST000::describeItems(*t.status.getDescription()),
              (std::vector<nQVTEST000::tItem>{{43, nQVTEST000::Id(0x1300)},
                                              {25, nQVTEST000::Enum(0x1300, {c.acquisition})},
                                              {43, nQVTEST000::Id(0x190F)},
                                              {25, nQVTEST000::U32({1})}}));
  }
}

// Underflow and overflow behaviour come in pairs: the one the application
// set decides the other, against the pair a task of its buffer would get.
TEST(AOTimingExpert, TheUnderflowOrOverflowBehaviourSetAloneTakesItsPartner) {
  // The cases with a total of 0 set 14615 or 15862, although such a task gets 14616 and 15863 when
  // left alone. They show that the value set by the application wins and draws its partner along,
  // in both directions.
  const struct {
    uint32_t id;  // the attribute the application sets
    int32_t value;
    uint32_t totalSamples;
    int32_t underflow;
    int32_t overflow;
  } cases[] = {
      {0x2961, 14616, 1000, 14616, 15863},
      {0x2961, 14615, 0, 14615, 15862},
      {0x2EFC, 15863, 1000, 14616, 15863},
      {0x2EFC, 15862, 0, 14615, 15862},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.id << std::dec << " " << c.value << ", buffer "
                                      << c.totalSamples);
    // A new expert is needed for each case: a behaviour set in an earlier one would still count as
    // set by the application, and the attribute would no longer be set alone.
    tAOTimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[kSimulatedRow]);
    t.initialize();
    t.set<int32_t>(0x1347, 10388);
    t.set<double>(0x1344, 1000.0);
    t.set<int32_t>(c.id, c.value);
    t.verify(t.status, {0}, c.totalSamples);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    EXPECT_EQ(t.at<int32_t>(0x2961).getEffectiveValue(), c.underflow);
    EXPECT_EQ(t.at<int32_t>(0x2EFC).getEffectiveValue(), c.overflow);
  }
}

TEST(AOTimingExpert, WaitParametersAndTheirConflict) {
  tAOTimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[kSimulatedRow]);
  t.initialize();
  nQVTARNR100::tOutputHWTSPControllerRecord record;
  // The two counts are added for the first field, 3 + 7 = 10, and the second one is also carried
  // by itself as 7.
  t.set<uint32_t>(0x22ED, 3);
  t.set<uint32_t>(0x22EE, 7);
  t.expert->commitWaitSettings(0, record, t.status);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(record.lateCheckAfterWrites, 10u);
  EXPECT_EQ(record.lateAsWarning, 7u);
  EXPECT_EQ(record.waitMode, 0);
  EXPECT_EQ(record.reserved4, 1);  // the first i32 field is not the wait index
  // Not set by the application: a non-zero count takes 12524.
  tAOTimingExpertUnderTest fresh(*nQVTARNRLP100::kProductTable[kSimulatedRow]);
  fresh.initialize();
  // The record still holds the wait mode 0 written by the first expert, so the 1 expected below
  // can come only from this call.
  fresh.expert->commitWaitSettings(1, record, fresh.status);
  ASSERT_THAT(fresh.status, IsClean());
  EXPECT_EQ(record.waitMode, 1);
  // The same count of 1 passed while 0x22EF was left to the expert. An explicit 12523 is not
  // replaced by the value that fits but reported as a conflict.
  fresh.set<int32_t>(0x22EF, 12523);
  fresh.expert->commitWaitSettings(1, record, fresh.status);
  EXPECT_THAT(fresh.status, HasCode(-200924));
}

TEST(AOTimingExpert, ADigitalStartTriggerWithoutFilteringAddsASpecificationOnlyWhenTheFlagIsClear) {
  for (uint32_t flag : {1u, 0u}) {
    tAOTimingProduct product(kBrenBoardRow);
    product.withMaximumRateDivisor(30);
    tAOTimingExpertUnderTest t(product.record);
    t.initialize();
    ASSERT_THAT(t.status, IsClean());
    // The manager is reached through a global lookup and not through the expert, so it has to be
    // fetched after this turn's expert is built and before another one is.
    auto* manager = nQVKORAX100::lastCreatedFilterLineManager();
    ASSERT_NE(manager, nullptr);
    t.set<int32_t>(0x1347, 10388);
    t.set<double>(0x1344, 1000.0);
    t.set<int32_t>(0x1393, 10150);
    // The flag must be set before the verification, since that is where the filter lines are
    // specified and released.
    t.expert->setFilterOnlyWhenEnabled(flag);
    // Clearing the log here keeps calls made during initialization out of the count, so the
    // releases found below belong to the verification.
    manager->clearLog();
    t.verify(t.status, {0}, 1000);
    ASSERT_THAT(t.status, IsClean()) << t.status.getCode();
    size_t startSpecifications = 0;
    for (const auto& s : manager->specifications()) {
      // Specifications for other lines may be in the list too, so only those naming the start
      // trigger's line are counted.
      if (s.filterLine == t.expert->getStartFilterLine()) ++startSpecifications;
    }
    EXPECT_EQ(startSpecifications, flag != 0 ? 0u : 1u) << "flag " << flag;
    // The pause trigger is of type 10230: its line goes back only with the
    // flag clear.
    size_t pauseReleases = 0;
    for (const auto& c : manager->calls()) {
      if (c.operation == nQVKORAX100::tFilterLineOperation::release && c.line == t.expert->getPauseFilterLine()) {
        ++pauseReleases;
      }
    }
    EXPECT_EQ(pauseReleases, flag != 0 ? 0u : 1u) << "flag " << flag;
  }
}

// The timebase export is compiled with the timing: the terminals the
// application named are taken on the device.
TEST(AOTimingExpert, TheTimebaseExportRoutesToTheTerminalsNamedOnTheDevice) {
  tAOTimingProduct product(kBrenBoardRow);
  product.withMaximumRateDivisor(30);
  tAOTimingExpertUnderTest t(product.record);
  t.initialize();
  ASSERT_THAT(t.status, IsClean());
  nQVTARNX100::tOutputRouteExpert* route = t.expert->getExportRoute();
  ASSERT_NE(route, nullptr);
  // The list is written through the raw copies, so what a normal set would do is done by hand:
  // requested list, effective list and the value state that marks it as the application's.
  nQVTARNX100::tTerminalList& list = route->getTerminals()._requestedCopy();
  list.clear();
  list.push_back(nQVTARNX100::tTerminalName(u"PFI5"));
  route->getTerminals()._effectiveCopy() = list;
  route->getTerminals().setValueState(nQVQATA200::kValueStateApplication);
  t.set<int32_t>(0x1347, 10388);
  t.set<double>(0x1344, 1000.0);
  t.verify(t.status, {0}, 1000);
  ASSERT_THAT(t.status, IsClean());
  std::vector<std::u16string> named;
  for (const auto& n : route->getTerminals().getEffectiveValue()) named.push_back(std::u16string(n.c_str()));
  // The effective list went in as the bare PFI5. Finding /Dev1/PFI5 shows that the verification
  // itself rewrote the name with the device in front.
  EXPECT_EQ(named, std::vector<std::u16string>{u"/Dev1/PFI5"});
}

TEST(AOTimingExpert, TheTimingControllersCodesFollowTheHardwareTiming) {
  using tCollector = nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation>;
  // This picks the codes sent to one runtime primitive and keeps their order, so operations of
  // other primitives in the same list do not disturb the comparison.
  const auto codesOf = [](const tCollector& c, uint32_t id) {
    std::vector<uint32_t> codes;
    for (const auto& op : c.items) {
      if (op.runtimePrimitiveID == id) codes.push_back(op.code);
    }
    return codes;
  };
  for (int32_t timing : {10388, 10390}) {
    tAOTimingExpertUnderTest t(*nQVTARNRLP100::kProductTable[kSimulatedRow]);
    t.initialize();
    t.set<int32_t>(0x1347, timing);
    t.set<double>(0x1344, 1000.0);
    t.verify(t.status, {0}, 1000);
    {
      // Settings not yet deployed are named in no list.
      tCollector early;
      // The verification has filled the settings but nothing is committed yet, so even the
      // hardware-timed case must give empty lists here.
      t.expert->addCommitControlOperations(early, t.status);
      t.expert->addStartControlOperations(early, t.status);
      EXPECT_EQ(codesOf(early, t.expert->getTimingSettingsPrimitiveID()), std::vector<uint32_t>{}) << timing;
    }
    // The device expert deploys the settings a hardware-timed task fills.
    if (timing == 10388) t.expert->timingSettings().commit(t.status);
    ASSERT_THAT(t.status, IsClean()) << timing;
    tCollector commit, start, stop, uncommit, auxiliary;
    t.expert->addCommitControlOperations(commit, t.status);
    t.expert->addStartControlOperations(start, t.status);
    t.expert->addStopControlOperations(stop, t.status);
    t.expert->addUncommitControlOperations(uncommit, t.status);
    t.expert->addAuxiliaryControlOperations(auxiliary, t.status);
    // Both auxiliary lists go into one collector, so the expected 4100 and 4101 are the two lists
    // joined in the order of the calls.
    t.expert->addAuxiliaryUncommitControlOperations(auxiliary, t.status);
    ASSERT_THAT(t.status, IsClean());
    const uint32_t id = t.expert->getTimingSettingsPrimitiveID();
    const bool timed = timing == 10388;
    // On USB a buffered task still starts and stops the timing controller.
    EXPECT_EQ(codesOf(commit, id), timed ? std::vector<uint32_t>{1} : std::vector<uint32_t>{}) << timing;
    EXPECT_EQ(codesOf(start, id), timed ? std::vector<uint32_t>{2} : std::vector<uint32_t>{}) << timing;
    EXPECT_EQ(codesOf(stop, id), timed ? std::vector<uint32_t>{3} : std::vector<uint32_t>{}) << timing;
    EXPECT_EQ(codesOf(uncommit, id), timed ? std::vector<uint32_t>{4} : std::vector<uint32_t>{}) << timing;
    EXPECT_EQ(codesOf(auxiliary, id), timed ? (std::vector<uint32_t>{4100, 4101}) : std::vector<uint32_t>{}) << timing;
    // A hardware-timed task takes a new rate while it runs: the rate's
    // committal sends the divisor to the timing settings as control 0x101.
    auto& rate = t.at<double>(0x1344);
    // A committal strategy is attached only for the hardware-timed case. The software-timed one
    // has none, so the loop must move on before it is dereferenced.
    ASSERT_EQ(rate.getCommittalStrategy() != nullptr, timed) << timing;
    if (!timed) continue;
    // The effective value is changed directly and without another verification, as for a rate
    // changed while the task runs. The commit must then reach the host as the last control call.
    rate._effectiveCopy() = 2000.0;
    rate.getCommittalStrategy()->commit(rate, t.status);
    const auto controls = t.facade.callsOf(nQVSIM000::tHostTaskFacade::tOp::control);
    ASSERT_FALSE(controls.empty());
    EXPECT_EQ(controls.back().operation, (nQVOBLA100::tControlOperation{id, 0x101}));
  }
}

TEST(AOTimingExpert, InitializeReportsEachFailedAllocationAndLeaksNothing) {
  const auto& product = *nQVTARNRLP100::kProductTable[kSimulatedRow];
  // The optional lets each round of the sweep throw the expert away and build a new one, so no
  // round starts from a half-initialized object.
  std::optional<tAOTimingExpertUnderTest> t;
  const auto summary = nQVTEST000::sweepAllocationFailures(
      [&] {
        t.reset();
        // Any failure still planned is ended before the expert is built, so construction cannot be
        // hit and the sweep tests initialization alone.
        nQVTEST000::endPlannedFailure();
        t.emplace(product);
      },
      [&] {
        tStatus2 s;
        t->initialize(s);
        // The plan ends as soon as initialization returns, so that an allocation made while the
        // outcome is put together cannot fail instead.
        nQVTEST000::endPlannedFailure();
        // The second field is 0 after a fatal status and 1 otherwise, which lets the sweep tell a
        // reported failure from a run that went through.
        return nQVTEST000::tSweepOutcome<uint32_t>{s.getCode(), s.isFatal() ? 0u : 1u};
      });
  // A sweep that met no allocation would pass without having tested anything.
  EXPECT_GT(summary.allocations, 0u);
  t.reset();
}

}  // namespace

namespace {

// Six identifiers of the expert's hash that no part of it owns: the map has
// a slot for each, but nothing is registered there on any product, and the
// product's initializer runs clean past them.
TEST(AOTimingExpert, TheHashHoldsSixIdentifiersThatAnswerAsUnregistered) {
  constexpr uint32_t kUnowned[] = {0x1305, 0x1343, 0x1495, 0x1657, 0x2554, 0x2960};
  const nQVTARNX100::iAttributeHash& hash = nQVTARNX100::kAORefactorTimingExpertAttributeHash;
  // The size of the hash is pinned, so adding or removing an identifier means changing this number
  // as well.
  ASSERT_EQ(hash.end() - hash.begin(), 104);
  // Membership is checked first. Otherwise the null results below could simply mean that the
  // identifier had dropped out of the hash.
  for (const uint32_t id : kUnowned) EXPECT_NE(std::find(hash.begin(), hash.end(), id), hash.end()) << id;
  uint32_t rows = 0;
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    // The table can hold empty entries and products without analog output data; no AO timing
    // expert can be built for those.
    if (row == nullptr || row->aoCaps == nullptr) continue;
    SCOPED_TRACE(row->modelName);
    tAOTimingExpertUnderTest t(*row);
    t.initialize();
    ASSERT_THAT(t.status, IsClean());
    for (const uint32_t id : kUnowned) {
      EXPECT_EQ(t.find(id), nullptr) << id;
      EXPECT_EQ(t.expert->getAttribute(id, t.status), nullptr) << id;
    }
    // Asking for an unregistered identifier gives null and is not an error, so the status must
    // still be clean after all six.
    EXPECT_THAT(t.status, IsClean());
    ++rows;
  }
  // This guards against the filter above skipping nearly every row and leaving the test to pass on
  // nothing.
  EXPECT_GT(rows, 1u);
}

}  // namespace

// ---- a reused expert against a fresh one ----------------------------------------------------

struct tAOTimingStep {
  const char* what;
  // This is the whole list for the step and not a change to the one before: a setting is taken
  // back by leaving it out, as the last step does with 0x306F.
  std::vector<nQVTEST000::tSetting> settings;
  // Most steps rely on these defaults of channel 0 and 1000 samples; the step refused for its two
  // channels names its own.
  std::vector<uint32_t> channels = {0};
  uint32_t totalSamples = 1000;
};

struct tAOTimingObject {
  explicit tAOTimingObject(uint32_t row) : product(row) {
    product.withMaximumRateDivisor(30);
    t.emplace(product.record);
    t->initialize();
    EXPECT_THAT(t->status, IsClean());
  }
  // The product is declared before the expert, which is built on its record. Members are destroyed
  // in reverse order, so the record outlives the expert; swapping the two would break that.
  tAOTimingProduct product;
  std::optional<tAOTimingExpertUnderTest> t;
  // The settings of the last step stay with the object, so a reused one knows what to take back
  // while a fresh one starts with none.
  std::vector<nQVTEST000::tSetting> applied;
};

// What a verification hands on: the status, every effective value, the
// routes and, for a hardware-timed task, the timing settings; a commit (of a hardware-timed task, as the
// device expert commits it) also the deployed settings and the control
// lists.  A refused verification hands on its status alone.
nQVTEST000::tReuseFamily<tAOTimingObject, tAOTimingStep> aoTimingFamily(uint32_t row) {
  nQVTEST000::tReuseFamily<tAOTimingObject, tAOTimingStep> family;
  // The row is captured by value because the function is kept in the returned family and is called
  // after this one has ended.
  family.makeFresh = [row] { return std::make_unique<tAOTimingObject>(row); };
  family.run = [](tAOTimingObject& o, const tAOTimingStep& step) {
    tAOTimingExpertUnderTest& t = *o.t;
    nQVTARNX100::tAORefactorTimingExpert& x = *t.expert;
    EXPECT_TRUE(nQVTEST000::applyAsApplication(x.getAttributeMap(), o.applied, step.settings)) << step.what;
    std::vector<nQVTEST000::tHandedOn> phases(1);
    // The route requests are kept in a list outside the expert, so its length is noted before the
    // verification to tell this step's requests from earlier ones.
    const size_t routes = nQVROVA220::routeRequests().size();
    tStatus2 verified;
    const auto out = t.verify(verified, step.channels, step.totalSamples);
    nQVTEST000::takeStatus(phases[0], verified);
    // A refused step returns a single phase. A passing one returns two, and the caller reads the
    // code from the first in either case.
    if (verified.isFatal()) return phases;
    nQVTEST000::takeValues(phases[0], x.getAttributeMap());
    nQVTEST000::takeRouteRequests(phases[0], routes);
    phases[0].values["out hardware timed"] = std::to_string(out.hardwareTimed);
    phases[0].values["out auto update"] = std::to_string(out.autoUpdate);
    if (out.hardwareTimed != 0) nQVTEST000::takeSettings(phases[0], "timing settings", x.timingSettings().settings);
    tStatus2 committed;
    // A software-timed step commits nothing and its status stays clean, but the second phase is
    // still recorded, so its control lists are compared as well.
    if (x.isHardwareTimed() != 0) x.timingSettings().commit(committed);
    phases.emplace_back();
    nQVTEST000::takeStatus(phases[1], committed);
    nQVTEST000::takeDeployed(phases[1], t.facade);
    using tBase = nQVTARNX100::tTimingExpert;
    using tAO = nQVTARNX100::tAORefactorTimingExpert;
    nQVTEST000::takeControls(phases[1], "commit", x, &tBase::addCommitControlOperations);
    nQVTEST000::takeControls(phases[1], "uncommit", x, &tBase::addUncommitControlOperations);
    nQVTEST000::takeControls(phases[1], "start", x, &tBase::addStartControlOperations);
    nQVTEST000::takeControls(phases[1], "stop", x, &tBase::addStopControlOperations);
    nQVTEST000::takeControls(phases[1], "auxiliary", x, &tAO::addAuxiliaryControlOperations);
    nQVTEST000::takeControls(phases[1], "auxiliary uncommit", x, &tAO::addAuxiliaryUncommitControlOperations);
    return phases;
  };
  return family;
}

// One expert verified and committed through a sequence of settings hands on
// at every step what a fresh expert given the same settings hands on.
TEST(AOTimingExpert, AReusedExpertHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using nQVTEST000::tSetting;
  const tSetting clocked{0x1347, int32_t{10388}};
  const tSetting software{0x1347, int32_t{10390}};
  const auto rate = [](double v) { return tSetting{0x1344, v}; };
  const tSetting onboard{0x1308, std::u16string(u"OnboardClock")};
  const tSetting external{0x1852, std::u16string(u"/Dev1/PFI0")};
  const tSetting startExport{0x584, std::vector<std::u16string>{u"PFI3"}};
  const auto divisor = [](uint32_t v) { return tSetting{0x18EB, v}; };
  const tSetting digitalStart{0x1393, int32_t{10150}};
  const tSetting kindView{0x306F, uint32_t{0xFFFFFFFE}};
  // The order matters: a step that adds a clock, an export, a divisor or a trigger is followed by
  // a plainer one, where anything left behind in the reused expert would show as a difference from
  // the fresh one.
  const std::vector<tAOTimingStep> steps = {
      {"1000 Hz", {clocked, rate(1000.0)}},
      {"1e6 Hz", {clocked, rate(1e6)}},
      {"10 Hz", {clocked, rate(10.0)}},
      {"1000 Hz on the onboard clock", {clocked, rate(1000.0), onboard}},
      {"1e6 Hz on the onboard clock", {clocked, rate(1e6), onboard}},
      {"10 Hz on the onboard clock", {clocked, rate(10.0), onboard}},
      {"an external sample clock", {clocked, rate(1000.0), external}},
      {"software-timed", {software}},
      {"an external sample clock at no rate", {clocked, external}},
      {"software-timed after it", {software}},
      {"the start trigger exported", {clocked, rate(1000.0), startExport}},
      {"software-timed with the export still named", {software, startExport}},
      {"two channels above the channel limit, refused", {clocked, rate(1.3e7)}, {0, 1}},
      {"1e6 Hz on the onboard clock again", {clocked, rate(1e6), onboard}},
      {"1000 Hz again", {clocked, rate(1000.0)}},
      {"a divisor of 2, above the channel limit, refused", {clocked, divisor(2)}},
      {"software-timed after the divisor", {software}},
      {"a digital start trigger", {clocked, rate(1000.0), digitalStart}},
      {"software-timed after the trigger", {software}},
      {"the device-kind view set", {software, kindView}},
      {"the device-kind view taken back", {software}},
  };
  // These are positions in the list above, counted from 0: the two channels at 1.3e7 and the
  // divisor of 2. A step inserted before either of them shifts the numbers.
  const std::set<size_t> refused = {12, 15};
  for (uint32_t row : {kBrenBoardRow, kSimulatedRow}) {
    SCOPED_TRACE(row);
    const auto reused = nQVTEST000::expectReuseActsAsFresh(aoTimingFamily(row), steps);
    ASSERT_EQ(reused.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      // A reused and a fresh expert that were both refused would still agree with each other.
      // Checking the sign of the code makes sure that exactly the intended steps are refused.
      EXPECT_EQ(reused[i][0].code < 0, refused.count(i) != 0) << steps[i].what << " " << reused[i][0].code;
    }
  }
}
