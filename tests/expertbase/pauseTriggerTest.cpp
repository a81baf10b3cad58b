// The pause trigger and its analog level base: the types it accepts, the
// inverted no-trigger route, the active level handed on unchanged, the
// window condition and the level route's flipped modifiers, and its filter
// rule.
#include <optional>

#include "module/expertbase/triggers/tPauseTriggerExpert.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/triggerTestSupport.h"
#include "testsupport/analogTriggerFixtures.h"
#include "testsupport/failureSweep.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVTEST000::F64;
using nQVTESTTRIG::kDevice;
using nQVTESTTRIG::setDefault;
using nQVTESTTRIG::setUserValue;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
namespace nValues = nQVTARNR100::nValues;

// The constructor and verify both take the first name, while only verify takes the second. Their
// text is equal, so a test cannot tell from a printed name alone which of the two it came from.
const tCIString kPauseTerminal(u"ai/PauseTrigger");
const tCIString kExportSource(u"ai/PauseTrigger");

// A test builds the trigger, sets user values on it, calls verify and then reads three things:
// status, the claims left on sub, and the route requests recorded in routes. The map, the routing
// objects and the status come from the base fixture.
class PauseTrigger : public nQVTESTTRIG::tTriggerFixture {
 protected:
  void build(uint32_t supported) { buildIn(map, supported); }
  // The map is a parameter so that the allocation sweep can hand in a new one for each run; other
  // tests go through build and use the fixture's own. The ASSERT in here leaves only this
  // function, not the calling test.
  void buildIn(tMFXAttributeMap& into, uint32_t supported) {
    tStatus2 constructed;
    // The sub-expert keeps company with the facade, the routing utilities and the product record
    // by address, so these have to exist first. One status passes through both constructors and is
    // checked once after them.
    sub.emplace(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, routing.utilities.get(), kDevice, &product.record,
                0xFFFFFFFF, constructed);
    trigger.emplace(nullptr, routing.factory, routing.utilities.get(), &kDevice, supported, kPauseTerminal, into,
                    constructed);
    ASSERT_THAT(constructed, IsClean());
    // These defaults stand in for what a test does not set itself: level above, window leaving and
    // source PFI2. Tests override single attributes with setUserValue.
    nQVTESTTRIG::setAnalogDefaults(trigger->analogGroup.view(), nValues::kLevelAbove);
    nQVTESTTRIG::setAnalogDefaults(trigger->windowGroup.view(), nValues::kWindowLeaving);
    setDefault(*trigger->sourceAttribute, tCIString(u"PFI2"));
    // Taking the requests also empties the record, so that requests[0] in a test is the first
    // route of its own verification.
    routes.take();
  }
  // Ends the trigger before the sub-expert, the reverse of the order in buildIn, while the base
  // fixture's map and routing still exist.
  void TearDown() override {
    trigger.reset();
    sub.reset();
  }
  // Pending values are reset first so that a second verification in the same test does not meet
  // the claims of the one before. The status is not cleared here: a test that has provoked an
  // error must clear it before verifying again.
  void verify() {
    sub->resetPendingValues(status);
    trigger->verify(sampleTiming, *sub, nullptr, kPauseTerminal, kExportSource, status, nullptr);
  }

  nQVTEST000::tAnalogTriggerProduct product;
  nQVTEST000::tChannelTaskFacade facade;
  std::optional<tAnalogTriggerSubExpert> sub;
  std::optional<tPauseTriggerExpert> trigger;
};

TEST_F(PauseTrigger, WithoutTriggerTheConstantHighReachesThePauseTerminalInverted) {
  build(1);
  setUserValue(trigger->triggerType, nValues::kNone);
  verify();
  ASSERT_THAT(status, IsClean());
  const auto requests = routes.take();
  EXPECT_EQ(requests[0].source, u"High");
  EXPECT_EQ(requests[0].destinations, std::vector<std::u16string>{u"ai/PauseTrigger"});
  // Modifier value 2 is the inverted route, so the constant high arrives at the pause terminal as
  // a constant low.
  EXPECT_EQ(requests[0].modifiers, 2u);
  // The route request keeps the relative terminal name, while the name reported to the user gets
  // the device in front: ai/PauseTrigger becomes /Dev1/ai/PauseTrigger.
  EXPECT_EQ(std::u16string(trigger->triggerTerminalName.getEffectiveValue().data()), u"/Dev1/ai/PauseTrigger");
}

TEST_F(PauseTrigger, ADigitalEdgeIsRefusedBeforeAnyRouteAndAnAnalogEdgeOnlyExports) {
  build(1);
  setUserValue(trigger->triggerType, nValues::kTriggerDigitalEdge);
  verify();
  EXPECT_THAT(status, AllOf(HasCode(-50150), At("source\\qvmfxx\\tPauseTriggerExpert", 118)));
  EXPECT_TRUE(routes.take().empty());

  // The refusal from the first half is still in status and would otherwise be carried into the
  // next verification.
  status.clear();
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogEdge);
  // The export terminal goes straight into the list of effective terminals, without a setUserValue
  // call.
  trigger->outputRoute.getTerminals()._effectiveCopy().push_back(tCIString(u"PFI7"));
  verify();
  ASSERT_THAT(status, IsClean());
  const auto requests = routes.take();
  // Exactly one request proves the point: the export to PFI7 is there and no route to the pause
  // terminal stands beside it.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].destinations, std::vector<std::u16string>{u"/Dev1/PFI7"});
}

TEST_F(PauseTrigger, TheActiveLevelIsHandedOnUnchangedAndTheLevelRouteIsInverted) {
  build(1);
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogLevel);
  setUserValue(trigger->analogGroup.level, 1.0);
  // Both directions run on the same trigger. Each round has to claim its own condition, so a value
  // left over from the first round would show up in the second.
  for (int32_t activeLevel : {nValues::kLevelAbove, nValues::kLevelBelow}) {
    setUserValue(trigger->analogGroup.condition, activeLevel);
    verify();
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(sub->conditionClaim.value, static_cast<uint32_t>(activeLevel));
    const auto requests = routes.take();
    EXPECT_EQ(requests[0].source, u"AnalogComparisonEvent");
    // The modifiers are 2 for above and for below alike: the direction travels only in the
    // condition claim and does not change the inversion.
    EXPECT_EQ(requests[0].modifiers, 2u);
  }
}

TEST_F(PauseTrigger, TheLeavingWindowConditionBecomesTheEnteringOneRoutedWithoutInversion) {
  build(1);
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogWindow);
  setUserValue(trigger->windowGroup.top, 2.0);
  setUserValue(trigger->windowGroup.bottom, -2.0);
  // Both conditions claim kWindowInside and differ only in the route: leaving goes out with
  // modifiers 0, inside with modifiers 2. The braced list needs one common tuple type, hence the
  // cast in the second entry.
  for (const auto& [windowCondition, handedOn, modifiers] :
       {std::tuple{nValues::kWindowLeaving, nValues::kWindowInside, 0u},
        std::tuple{static_cast<int32_t>(nValues::kWindowInside), nValues::kWindowInside, 2u}}) {
    setUserValue(trigger->windowGroup.condition, windowCondition);
    verify();
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(sub->windowConditionClaim.value, handedOn);
    EXPECT_EQ(routes.take()[0].modifiers, modifiers) << windowCondition;
  }
}

TEST_F(PauseTrigger, OnlyTheFirstFilterFlagAsksForAFilterLine) {
  build(1);
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogLevel);
  setUserValue(trigger->analogGroup.level, 1.0);
  // With only the second flag set, the route carries no passthrough group and the source line
  // stays at 0xFFFFFFFF, the value that means no line was assigned.
  setUserValue(trigger->analogGroup.filter.filterEnable2, 1u);
  verify();
  EXPECT_EQ(routes.take()[0].passthroughGroup, "");
  EXPECT_EQ(trigger->analogGroup.filter.filterSourceLine.line, 0xFFFFFFFFu);
  // The second flag stays set, so the change in the result comes from the first flag alone.
  setUserValue(trigger->analogGroup.filter.filterEnable1, 1u);
  verify();
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(routes.take()[0].passthroughGroup, "FilterableInternalTrigger");
  // Which line is assigned is left open; the test only requires that one was.
  EXPECT_NE(trigger->analogGroup.filter.filterSourceLine.line, 0xFFFFFFFFu);
}

TEST_F(PauseTrigger, WithoutAnalogTriggeringASetLevelIsReported) {
  // The 0 for supported is what sets this test apart; the others build with 1. The digital level
  // type itself raises no complaint here, only the analog condition set beside it.
  build(0);
  setUserValue(trigger->triggerType, nValues::kTriggerDigitalLevel);
  setUserValue(trigger->analogGroup.condition, nValues::kLevelBelow);
  verify();
  ASSERT_THAT(status, AllOf(HasCode(-200214), At("source\\qvmfxx\\tAnalogLevelTriggerExpert", 331)));
  // The description names the attribute by its id and gives the refused value as a double,
  // although the condition was set as an integer.
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{43, Id(4977)}, {83, F64({static_cast<double>(nValues::kLevelBelow)})}}));
}

TEST_F(PauseTrigger, AVerificationReportsEveryFailedAllocationOrGivesTheCleanResult) {
  for (int32_t type :
       {nValues::kNone, nValues::kTriggerAnalogLevel, nValues::kTriggerAnalogWindow, nValues::kTriggerDigitalLevel}) {
    std::optional<tMFXAttributeMap> fresh;
    // The first function prepares a new map, trigger and set of values for a run, and the second
    // is the run whose allocations are made to fail. It returns the code together with a text of
    // the outcome, so that a run without an error can be compared with the clean one.
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          trigger.reset();
          sub.reset();
          fresh.reset();
          fresh.emplace();
          tStatus2 mapped;
          fresh->initialize(nullptr, &kAIConversionLevelTimingExpertAttributeHash, mapped);
          buildIn(*fresh, 1);
          setUserValue(trigger->triggerType, type);
          // Level and top are set whatever the type is, so one preparation serves all four types.
          setUserValue(trigger->analogGroup.level, 1.0);
          setUserValue(trigger->windowGroup.top, 1.0);
        },
        [&] {
          status.clear();
          verify();
          // The planned failure has to end before the result text is put together, because those
          // strings allocate too and could otherwise be hit in place of the code under test.
          nQVTEST000::endPlannedFailure();
          const std::string result = nQVTEST000::narrow(trigger->triggerTerminalName.getEffectiveValue()) + "|" +
                                     nQVTESTTRIG::describeRoutes(routes);
          // The code must be read before the clear on the next line wipes it.
          const int32_t code = status.getCode();
          status.clear();
          return nQVTEST000::tSweepOutcome<std::string>{code, result};
        });
    EXPECT_EQ(summary.cleanCode, 0) << type;
    // A sweep that met no allocation would pass without testing anything.
    EXPECT_GT(summary.allocations, 0u) << type;
  }
}

// ---- a reused trigger against a fresh one -----------------------------------------------------

// One trigger verified, with its comparator committed, through every
// ordered pair of its kinds (none, digital level, analog level, analog
// window) hands on at every step what a fresh trigger given the same
// settings hands on.
TEST(PauseTriggerReuse, AReusedTriggerHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using tObject = nQVTESTTRIG::tTriggerObject<tPauseTriggerExpert>;
  // Gives each object the same defaults as buildIn, so that a reused and a fresh trigger start
  // from equal settings.
  const auto make = [] {
    auto o = std::make_unique<tObject>(kPauseTerminal, 1);
    nQVTESTTRIG::setAnalogDefaults(o->trigger->analogGroup.view(), nValues::kLevelAbove);
    nQVTESTTRIG::setAnalogDefaults(o->trigger->windowGroup.view(), nValues::kWindowLeaving);
    setDefault(*o->trigger->sourceAttribute, tCIString(u"PFI2"));
    return o;
  };
  // This object is never verified; it only supplies the attribute ids. The settings below use them
  // on other objects, which works because the ids are the same for each trigger made this way.
  const auto ids = make();
  const uint32_t type = ids->trigger->triggerType.id();
  const uint32_t level = ids->trigger->analogGroup.level.id();
  const uint32_t top = ids->trigger->windowGroup.top.id();
  const uint32_t bottom = ids->trigger->windowGroup.bottom.id();
  // Each entry pairs a label with the attribute values for that kind. The first sets nothing and
  // so relies on the default trigger type.
  nQVTESTTRIG::expectReusedTriggerActsAsFresh<tPauseTriggerExpert>(
      {
          {"no trigger", {}},
          {"a digital level", {{type, int32_t{nValues::kTriggerDigitalLevel}}}},
          {"an analog level", {{type, int32_t{nValues::kTriggerAnalogLevel}}, {level, 1.0}}},
          {"an analog window", {{type, int32_t{nValues::kTriggerAnalogWindow}}, {top, 1.0}, {bottom, -1.0}}},
      },
      make, [](tObject& o, nQVTEST000::tHandedOn&, tStatus2& status) {
        o.trigger->verify(o.sampleTiming, *o.sub, nullptr, kPauseTerminal, kExportSource, status, nullptr);
      });
}

}  // namespace
