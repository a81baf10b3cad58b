// The timebase sub-expert of every product: which timebase a source names,
// the rate and divisor it settles on, its route, and its class records.
#include <gtest/gtest.h>

#include <optional>

#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/sourcePaths.h"
#include "module/expertbase/timing/tFixedFreqTimebaseSubExpert.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "platform/rova2u/tRouteSpecifier.h"
#include "tests/expertbase/routeExpertTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/timingTestSupport.h"
#include "testsupport/failureSweep.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using namespace nQVTARNX100;
using nQVTEST000::F64;
using nQVTEST000::kRouteDevice;
using nQVTEST000::text;
using nQVTEST000::WStr;
namespace nValues = nQVTARNR100::nValues;

// A test states an application's choice with choose(), runs verify() on the sub-expert and reads
// the outcome back through source(), rate() and the route requests the base fixture records.
// SetUp() already leaves a usable sub-expert; a test that needs several independent cases calls
// fresh() before each, because values set by the user stay in the attributes until the sub-expert
// is rebuilt.
class TimebaseSubExpert : public nQVTEST000::tRouteFixture {
 protected:
  TimebaseSubExpert() : tRouteFixture({}) {}
  void SetUp() override {
    tRouteFixture::SetUp();
    fresh();
  }
  // A new sub-expert on its own map, as the generated initializer leaves it.
  void fresh() {
    // The sub-expert goes before the map because it was initialized with a reference to that map.
    expert.reset();
    map.reset();
    map.emplace();
    tStatus2 status;
    map->initialize(nullptr, &hash, status);
    expert.emplace();
    expert->initialize(nullptr, &mFactory, mUtilities.get(), &kRouteDevice, &nQVTEST000::boardTimebaseCaps(), *map,
                       status);
    ASSERT_THAT(status, HasCode(0));
    // These are initialized values, not user choices. The difference matters later: an initialized
    // rate of 1e8 does not count as a rate the user gave.
    nQVTEST000::initializeString(expert->sourceRoute()->getSourceTerminal(), u"100MHzTimebase");
    nQVTEST000::initializeDouble(expert->timebaseRate(), 1e8);
    expert->sourceRoute()->getEdge()._initializeRaw32(10280);
  }
  // An application's choice of source and, when given, rate.
  void choose(const char16_t* source, std::optional<double> rate = std::nullopt) {
    nQVTEST000::setByUser(expert->sourceRoute()->getSourceTerminal(), source);
    // Without a rate the attribute keeps whatever it held, so an earlier user rate would survive a
    // second choose() on the same sub-expert.
    if (rate) nQVTEST000::setByUser(expert->timebaseRate(), *rate);
  }
  std::u16string source() { return text(expert->sourceRoute()->getSourceTerminal().getEffectiveValue()); }
  f64k rate() {
    f64k out;
    // A status of its own keeps an error in mStatus from turning the answer into an unknown rate.
    tStatus2 scratch;
    return expert->getRate(out, scratch);
  }

  nQVTEST000::tListHash hash{{4867, 4872, 6380}};
  // Declared before the sub-expert so that it is destroyed after it.
  std::optional<tMFXAttributeMap> map;
  std::optional<tFixedFreqTimebaseSubExpert> expert;
};

TEST_F(TimebaseSubExpert, SettlesTheRateAndTheNamedSourceOfTheOnboardClock) {
  struct tCase {
    const char16_t* source;
    std::optional<double> rate;
    uint32_t defaultDivisor;
    int32_t code;
    double effectiveRate;
    const char16_t* effectiveSource;
  };
  // With OnboardClock or no source, the wanted rate is the user's, or else 1e8 divided by the
  // default divisor, and must match a timebase. Divisor 1000 gives 1e5 and so 100kHzTimebase;
  // divisor 7 gives about 14.29 MHz, which none has, so the call fails and both attributes keep
  // their values. A named timebase refuses a different user rate, and its name matches in any
  // letter case. In the last row 1e5 + 1e-9 is some 69 representable steps from 1e5, more than
  // EXPECT_DOUBLE_EQ forgives, so the stored rate must really have been replaced.
  const tCase cases[] = {
      {u"OnboardClock", std::nullopt, 1, 0, 1e8, u"/Dev1/100MHzTimebase"},
      {u"OnboardClock", 2e7, 1, 0, 2e7, u"/Dev1/20MHzTimebase"},
      {u"", std::nullopt, 1000, 0, 1e5, u"/Dev1/100kHzTimebase"},
      {u"OnboardClock", 3e7, 1, -200308, 3e7, u"OnboardClock"},
      {u"OnboardClock", std::nullopt, 7, -200308, 1e8, u"OnboardClock"},
      {u"20MHzTimebase", 1e7, 1, -200308, 1e7, u"20MHzTimebase"},
      {u"20MHzTimebase", std::nullopt, 1, 0, 2e7, u"/Dev1/20MHzTimebase"},
      {u"20mhzTIMEBASE", std::nullopt, 1, 0, 2e7, u"/Dev1/20mhzTIMEBASE"},
      {u"/Dev1/100kHzTimebase", 1e5 + 1e-9, 1, 0, 1e5, u"/Dev1/100kHzTimebase"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const tCase& c = cases[i];
    SCOPED_TRACE(i);
    tStatus2 status;
    // Row 1 sets a user rate of 2e7 and row 2 gives none; without a rebuild row 2 would still see
    // 2e7.
    fresh();
    choose(c.source, c.rate);
    // The two trailing flags are the use of the master timebase and the clearing of the route,
    // both off here.
    expert->verify(c.defaultDivisor, tTerminalName(u"ai/SampleClockTimebase"), status, 0, 0);
    EXPECT_THAT(status, HasCode(c.code));
    EXPECT_DOUBLE_EQ(expert->timebaseRate().getEffectiveValue(), c.effectiveRate);
    EXPECT_EQ(source(), c.effectiveSource);
    if (c.code != 0) {
      EXPECT_THAT(status, AtFile(kFixedFreqTimebaseSubExpertPath));
      // The report names attribute 4872 with its source and then 4867 with its rate, both as they
      // stand after the refusal.
      EXPECT_THAT(*status.getDescription(),
                  ItemsAre(std::vector<tItem>{
                      {43, Id(4872)}, {25, WStr({c.effectiveSource})}, {43, Id(4867)}, {25, F64({c.effectiveRate})}}));
    } else {
      EXPECT_TRUE(rate().known);
      EXPECT_DOUBLE_EQ(rate().value, c.effectiveRate);
    }
  }
}

TEST_F(TimebaseSubExpert, AnExternalTimebaseHasARateOnlyWhenTheUserGaveOne) {
  EXPECT_FALSE(rate().known) << "nothing before the first verification";
  choose(u"PFI3");
  expert->verify(1, tTerminalName(u"ai/SampleClockTimebase"), mStatus, 0, 0);
  EXPECT_THAT(mStatus, HasCode(0));
  // The attribute still holds the initialized 1e8 here, so its value alone does not tell whether
  // the rate is known; isRateValid() and getRate() do.
  EXPECT_EQ(expert->isRateValid(), 0u);
  EXPECT_FALSE(rate().known);

  choose(u"PFI3", 5e6);
  expert->verify(1, tTerminalName(u"ai/SampleClockTimebase"), mStatus, 0, 0);
  EXPECT_EQ(expert->isRateValid(), 1u);
  EXPECT_EQ(rate().value, 5e6);
  EXPECT_TRUE(rate().known);
}

// Both user choices lose to the flag: PFI3 gives way to the 100 MHz timebase, and 5e6 to 1e8.
TEST_F(TimebaseSubExpert, TheMasterTimebaseReplacesAnySource) {
  choose(u"PFI3", 5e6);
  expert->verify(1, tTerminalName(u"ai/SampleClockTimebase"), mStatus, 1, 0);
  EXPECT_THAT(mStatus, HasCode(0));
  EXPECT_EQ(source(), u"/Dev1/100MHzTimebase");
  EXPECT_EQ(rate().value, 1e8);
}

TEST_F(TimebaseSubExpert, RoutesTheSourceInvertedByItsEdgeAndClearsTheRoute) {
  choose(u"20MHzTimebase");
  expert->sourceRoute()->getEdge().setValue(1, nValues::kEdgeFalling, mStatus);
  // Empties the record so that the count below covers the verification alone.
  takeRequests();
  expert->verify(1, tTerminalName(u"ai/SampleClockTimebase"), mStatus, 0, 0);
  auto requests = takeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].source, u"20MHzTimebase");
  EXPECT_EQ(source(), u"/Dev1/20MHzTimebase") << "the attribute keeps the qualified source";
  EXPECT_EQ(requests[0].destinations, std::vector<std::u16string>{u"ai/SampleClockTimebase"});
  // The falling edge reaches the router only as this modifier on the request.
  EXPECT_EQ(requests[0].modifiers, kInvertSignal);
  EXPECT_EQ(requests[0].passthroughGroup, "");

  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> commit;
  expert->addCommitControlOperations(commit, mStatus);
  EXPECT_EQ(commit.items.size(), 1u);

  expert->verify(1, tTerminalName(u"ai/SampleClockTimebase"), mStatus, 0, 1);
  EXPECT_THAT(mStatus, HasCode(0));
  EXPECT_EQ(expert->sourceRoute()->isSourceDirty(), 1u);
  EXPECT_TRUE(takeRequests().empty());
  // A second collector is needed because the first still holds the operation of the live route.
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> after;
  expert->addCommitControlOperations(after, mStatus);
  EXPECT_TRUE(after.items.empty()) << "a released route offers no operations";
}

// A verification that clears the route settles no rate: what an earlier
// verification knew is not answered afterwards, as a fresh sub-expert
// answers nothing.
TEST_F(TimebaseSubExpert, AVerificationThatClearsTheRouteLeavesNoRateKnown) {
  for (const bool verifiedBefore : {false, true}) {
    SCOPED_TRACE(verifiedBefore);
    fresh();
    if (verifiedBefore) {
      choose(u"OnboardClock");
      expert->verify(1, tTerminalName(u"ai/SampleClockTimebase"), mStatus, 0, 0);
      // Makes sure there is a known rate to forget; otherwise the second pass would repeat the
      // first.
      ASSERT_TRUE(rate().known);
    }
    expert->verify(1, tTerminalName(u"ai/SampleClockTimebase"), mStatus, 0, 1);
    EXPECT_THAT(mStatus, HasCode(0));
    EXPECT_FALSE(rate().known);
    EXPECT_EQ(expert->isRateValid(), 0u);
  }
}

TEST_F(TimebaseSubExpert, TheSourceRateFollowsTheNamedTimebaseOrTheRateTheUserGave) {
  f64k out;
  choose(u"100kHzTimebase");
  // getSourceRate() answers from the attributes directly, with no verification before it.
  EXPECT_EQ(expert->getSourceRate(out, mStatus).value, 1e5);
  EXPECT_TRUE(out.known);
  choose(u"PFI1");
  nQVTEST000::initializeDouble(expert->timebaseRate(), 1e8);
  EXPECT_FALSE(expert->getSourceRate(out, mStatus).known);
  nQVTEST000::setByUser(expert->timebaseRate(), 3e6);
  EXPECT_EQ(expert->getSourceRate(out, mStatus).value, 3e6);
  // The master rate stays 1e8 whatever the source runs at, here 3e6.
  EXPECT_EQ(expert->getMasterRate(out, mStatus).value, 1e8);

  tStatus2 failed;
  // Over a failed status both getters must answer unknown, even though the user's 3e6 is still
  // set.
  failed._setBareCode(-1);
  EXPECT_FALSE(expert->getSourceRate(out, failed).known);
  EXPECT_FALSE(expert->getRate(out, failed).known);
}

TEST_F(TimebaseSubExpert, TellsWhetherTheSourceIsTheOnboardClock) {
  // Asked before any verification, since a successful one replaces OnboardClock with the qualified
  // name of the timebase it picked.
  choose(u"OnboardClock");
  EXPECT_EQ(expert->isTimebaseSourceDefault(mStatus), 1u);
  choose(u"PFI0");
  EXPECT_EQ(expert->isTimebaseSourceDefault(mStatus), 0u);
  nQVSTL100::tWString out;
  EXPECT_EQ(text(expert->getSourceTerminal(out, mStatus)), u"PFI0");
  EXPECT_THAT(mStatus, HasCode(0));
}

// What a verification left for its users: the source, the rate, whether it
// is valid, and the routes it asked for.
std::string verifiedState(tFixedFreqTimebaseSubExpert& expert, const std::vector<nQVROVA220::tRouteRequest>& routes) {
  // Builds one comparable line, for 20MHzTimebase beginning
  // "/Dev1/20MHzTimebase|20000000.000000|". std::to_string prints six decimals, so smaller
  // differences in rate do not show.
  std::string state = nQVTEST000::narrow(expert.sourceRoute()->getSourceTerminal().getEffectiveValue()) + "|" +
                      std::to_string(expert.timebaseRate().getEffectiveValue()) + "|" +
                      std::to_string(expert.isRateValid());
  for (const auto& route : routes) {
    state += "|" + nQVTEST000::narrow(route.source.c_str());
    for (const auto& destination : route.destinations) state += ">" + nQVTEST000::narrow(destination.c_str());
  }
  return state;
}

TEST_F(TimebaseSubExpert, VerificationReportsEveryFailedAllocationOrGivesTheCleanResult) {
  struct tCase {
    const char16_t* source;
    std::optional<double> rate;
    uint32_t useMasterTimebase;
  };
  const tCase cases[] = {{u"OnboardClock", std::nullopt, 0},
                         {u"OnboardClock", 2e7, 0},
                         {u"20MHzTimebase", std::nullopt, 0},
                         {u"PFI3", 5e6, 0},
                         {u"PFI3", std::nullopt, 1}};
  const tTerminalName target(u"ai/SampleClockTimebase");
  for (const tCase& c : cases) {
    SCOPED_TRACE(nQVTEST000::narrow(c.source));
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          fresh();
          choose(c.source, c.rate);
          // Drops requests recorded during preparation, so that the outcome holds the routes of
          // the verification only.
          takeRequests();
        },
        [&] {
          tStatus2 status;
          expert->verify(1, target, status, c.useMasterTimebase, 0);
          // Must precede verifiedState(), which allocates strings itself and could otherwise meet
          // the planned failure.
          nQVTEST000::endPlannedFailure();
          return nQVTEST000::tSweepOutcome<std::string>{status.getCode(), verifiedState(*expert, takeRequests())};
        });
    EXPECT_EQ(summary.cleanCode, 0);
    // A sweep over a verification that allocates nothing would pass without testing anything.
    EXPECT_GT(summary.allocations, 0u);
  }
}

TEST(TimebaseSubExpertClasses, AreCreatedByNameAndTheAbstractOneIsRefused) {
  int32_t code = 0;
  auto* expert = nQVTARNR100::createInstanceAs<tTimebaseSubExpert>(
      nQVHUXO100::tClass::forName("nQVTARNX100::tFixedFreqTimebaseSubExpert", code), code);
  ASSERT_NE(expert, nullptr);
  EXPECT_NE(expert->___CPPKRLDynamicCast(&tFixedFreqTimebaseSubExpert::___classID), nullptr);
  tStatus2 status;
  nQVSTL100::tWString out;
  // Created by name but not initialized, the object has no source route, and the getter has to
  // report that instead of following a null pointer.
  expert->getSourceTerminal(out, status);
  EXPECT_THAT(status, HasCode(-50150)) << "no source route before initialize";
  // A separate status, because the first already carries the same code and would hide whether this
  // call reports it.
  tStatus2 second;
  EXPECT_EQ(expert->isTimebaseSourceDefault(second), 0u);
  EXPECT_THAT(second, HasCode(-50150));
  // An object created through its class is also given back through it, with failures reported in
  // code.
  nQVTARNR100::destroyThroughClass(expert, code);
  EXPECT_EQ(code, 0);

  int32_t abstractCode = 0;
  // The abstract base is registered as a class too, yet asking for an instance yields null and an
  // error code.
  EXPECT_EQ(nQVTARNR100::createInstanceAs<tTimebaseSubExpert>(nQVTARNR100::classOf<tTimebaseSubExpert>(), abstractCode),
            nullptr);
  EXPECT_EQ(abstractCode, -88306);
}

}  // namespace
