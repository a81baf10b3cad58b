// The analog edge trigger: analog settings on a device without analog
// triggering, what it hands the comparator's sub-expert, how it routes the
// comparator's output (direct or through a filter line), and which source
// is a channel of the task.
#include <optional>

#include "module/expertbase/triggers/tAnalogEdgeTriggerExpert.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/triggerTestSupport.h"
#include "testsupport/analogTriggerFixtures.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVTEST000::Enum;
using nQVTEST000::F64;
using nQVTEST000::U32;
using nQVTEST000::WStr;
using nQVTESTTRIG::kDevice;
using nQVTESTTRIG::setDefault;
using nQVTESTTRIG::setUserValue;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
namespace nValues = nQVTARNR100::nValues;

// Runs the trigger expert against a real sub-expert and a recording routing fixture, and checks
// what it passes to each. A test calls build(), sets attributes as a user would, calls verify(),
// and then inspects the claims held by the sub-expert and the requests drained by routes.take().
// The sub-expert is built before the trigger, and each verify() clears its pending values first,
// so claims from an earlier call do not linger. The tests share one status across their calls, so
// those that provoke an error do it in their last verify().
const tCIString kSoftware(u"Software");
const tCIString kStartTerminal(u"ai/StartTrigger");

// A chip part that logs the digital sources handed to it.
class tLoggingChip final : public iChipAnalogTriggerSubExpert {
 public:
  void selectSource(const tCIString&, iTriggerAttributeDescriptionSetter&, tStatus2&) override {}
  void verifyDigitalSource(const tCIString& source, iTriggerAttributeDescriptionSetter&, tStatus2&) override {
    // Copies the characters into a string of its own, so the log does not depend on how long the
    // caller keeps the source.
    digitalSources.emplace_back(source.data(), source.size());
  }
  uint32_t getSourceSelection(tStatus2&) override { return 1; }
  void prepareSettings(tStatus2&) override {}
  void clearSettings(tStatus2&) override {}
  void resetSelection(tStatus2&) override {}
  void addCommitControlOperations(tControlOperationCollector&, tStatus2&) override {}
  void addUncommitControlOperations(tControlOperationCollector&, tStatus2&) override {}
  std::vector<std::u16string> digitalSources;
};

class AnalogEdgeTrigger : public nQVTESTTRIG::tTriggerFixture {
 protected:
  // Takes 0 for a device without analog triggering and 1 for one that has it. The experts are
  // built here and not in the fixture's constructor because this value is needed when the trigger
  // is constructed.
  void build(uint32_t supported) {
    // Construction reports into its own status, leaving the one used by verify() untouched.
    tStatus2 constructed;
    sub.emplace(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, routing.utilities.get(), kDevice, &product.record,
                0xFFFFFFFF, constructed);
    trigger.emplace(nullptr, routing.factory, routing.utilities.get(), &kDevice, supported, kStartTriggerIDs, map,
                    constructed);
    ASSERT_THAT(constructed, IsClean());
    // The initializer's defaults.
    nQVTESTTRIG::setAnalogDefaults(trigger->analogGroup.view(), nValues::kSlopeRising);
    nQVTESTTRIG::setAnalogDefaults(trigger->windowGroup.view(), nValues::kWindowEntering);
    setDefault(*trigger->sourceAttribute, tCIString(u"PFI0"));
    // Discards whatever was recorded so far, so a test sees only the requests its own verify()
    // calls make.
    routes.take();
  }
  void TearDown() override {
    // The trigger goes first and the sub-expert second, the reverse of the order in which build()
    // made them.
    trigger.reset();
    sub.reset();
  }
  // Resets the sub-expert and runs one verification with the start trigger's terminal as
  // destination. A null context means that the source is no channel of the task.
  void verify(tAnalogTriggerSourceContext* context = nullptr) {
    // Without this, tests that verify in a loop with a changed slope or window condition would
    // meet the claims of the previous round.
    sub->resetPendingValues(status);
    trigger->verify(sampleTiming, *sub, context, kSoftware, kStartTerminal, kStartTerminal, status);
  }

  nQVTEST000::tAnalogTriggerProduct product;
  nQVTEST000::tChannelTaskFacade facade;
  std::optional<tAnalogTriggerSubExpert> sub;
  std::optional<tAnalogEdgeTriggerExpert> trigger;
};

TEST_F(AnalogEdgeTrigger, WithoutAnalogTriggeringTheDefaultsPassAndASetHysteresisIsTheOneItemReported) {
  build(0);
  // Neither type uses analog settings, so the defaults written by build() must not count as set by
  // the user.
  for (int32_t type : {nValues::kTriggerDigitalEdge, nValues::kNone}) {
    setUserValue(trigger->triggerType, type);
    verify();
    EXPECT_THAT(status, IsClean()) << type;
  }
  // The digital edge pass above left requests behind; they are dropped so that the check for no
  // routes at the end covers the failing call alone.
  routes.take();
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogEdge);
  // The only analog attribute besides the type that a user has set, so the report holds one pair
  // of items: the attribute's identifier under 43 and its value under 83.
  setUserValue(trigger->analogGroup.hysteresis, 0.25);
  verify();
  ASSERT_THAT(status, AllOf(HasCode(-200214), At("source\\qvmfxx\\tAnalogEdgeTriggerExpert", 328)));
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, Id(5013)}, {83, F64({0.25})}}));
  EXPECT_TRUE(routes.take().empty());
}

TEST_F(AnalogEdgeTrigger, WithoutAnalogTriggeringEverySetAttributeIsReportedInItsOwnForm) {
  build(0);
  // The trigger type is none, yet each analog attribute that was set is still reported: the
  // refusal follows from the attribute being set, not from the type using it.
  setUserValue(trigger->triggerType, nValues::kNone);
  auto& e = trigger->analogGroup;
  auto& w = trigger->windowGroup;
  setUserValue(e.source, tCIString(u"Dev1/ai1"));
  // Written out of the groups' order: the report keeps the groups' order,
  // both levels and both filter values included.
  setUserValue(e.filter.filterValue2, 4e-6);
  setUserValue(e.hysteresis, 0.5);
  // This condition comes back as the plain number 10171.0, whereas the coupling two lines below is
  // reported as an enumeration value of its attribute.
  setUserValue(e.condition, 10171);
  setUserValue(e.level, 1.5);
  setUserValue(e.coupling, nValues::kCouplingAC);
  setUserValue(e.filter.filterEnable1, 0xFFFFFFFFu);  // negative as signed: a plain number
  setUserValue(e.filter.filterText, tCIString(u"x"));
  setUserValue(e.filter.filterValue1, 2e-6);
  // Bottom is set before top, but the expected report lists top, 5123, ahead of bottom, 5122.
  setUserValue(w.bottom, -3.0);
  setUserValue(w.condition, 10164);
  setUserValue(w.top, 3.0);
  setUserValue(w.filter.filterEnable2, 1u);
  verify();
  ASSERT_THAT(status, HasCode(-200214));
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{43, Id(5016)},  {83, WStr({u"Dev1/ai1"})},
                                          {43, Id(5015)},  {83, F64({10171.0})},
                                          {43, Id(5014)},  {83, F64({1.5})},
                                          {43, Id(5013)},  {83, F64({0.5})},
                                          {43, Id(8755)},  {83, Enum(8755, {nValues::kCouplingAC})},
                                          {43, Id(12001)}, {83, U32({0xFFFFFFFFu})},
                                          {43, Id(12002)}, {83, F64({2e-6})},
                                          {43, Id(12003)}, {83, WStr({u"x"})},
                                          {43, Id(12004)}, {83, F64({4e-6})},
                                          {43, Id(5121)},  {83, F64({10164.0})},
                                          {43, Id(5123)},  {83, F64({3.0})},
                                          {43, Id(5122)},  {83, F64({-3.0})},
                                          {43, Id(12035)}, {83, Enum(12035, {1})}}));
}

TEST_F(AnalogEdgeTrigger, TheSlopeChoosesTheComparatorCondition) {
  build(1);
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogEdge);
  setUserValue(trigger->analogGroup.level, 2.0);
  for (const auto& [slope, condition] :
       {std::pair{nValues::kSlopeRising, nValues::kLevelAbove}, std::pair{10171, nValues::kLevelBelow}}) {
    setUserValue(trigger->analogGroup.condition, slope);
    verify();
    ASSERT_THAT(status, IsClean());
    // A rising slope becomes the comparator condition above, and 10171 becomes below.
    EXPECT_EQ(sub->conditionClaim.value, condition) << slope;
    EXPECT_EQ(sub->kindClaim.value, tAnalogTriggerSubExpert::kKindLevel);
    const auto requests = routes.take();
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].source, u"AnalogComparisonEvent");
    EXPECT_EQ(requests[0].destinations, std::vector<std::u16string>{u"ai/StartTrigger"});
    // The modifiers stay 0 for both slopes, because the direction is already settled in the
    // comparator and the route must not invert it again.
    EXPECT_EQ(requests[0].modifiers, 0u);
    EXPECT_EQ(requests[0].passthroughGroup, "");
  }
  // The source was a dedicated terminal: it is qualified and selects its input.
  EXPECT_EQ(std::u16string(trigger->analogGroup.source.getEffectiveValue().data()), u"/Dev1/APFI0");
  EXPECT_EQ(sub->sourceSelection, 2u);
}

TEST_F(AnalogEdgeTrigger, TheWindowConditionChoosesTheInversionAndTheSubExpertAlwaysGetsTheEnteringCondition) {
  build(1);
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogWindow);
  setUserValue(trigger->windowGroup.top, 3.0);
  setUserValue(trigger->windowGroup.bottom, -3.0);
  for (const auto& [windowCondition, modifiers] : {std::pair{nValues::kWindowEntering, 0u}, std::pair{10164, 2u}}) {
    setUserValue(trigger->windowGroup.condition, windowCondition);
    verify();
    ASSERT_THAT(status, IsClean());
    // The sub-expert gets the same condition in both rounds. Leaving the window is expressed only
    // in the route, where 10164 gives modifier 2 and entering gives 0.
    EXPECT_EQ(sub->windowConditionClaim.value, nValues::kWindowInside);
    EXPECT_EQ(sub->kindClaim.value, tAnalogTriggerSubExpert::kKindWindow);
    EXPECT_EQ(routes.take()[0].modifiers, modifiers) << windowCondition;
  }
}

TEST_F(AnalogEdgeTrigger, AFilteredComparatorOutputRecordsBothEndsOnTheTriggersDevice) {
  build(1);
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogEdge);
  setUserValue(trigger->analogGroup.level, 1.0);

  // Only the value 1 asks the analog edge group for a filter line.
  setUserValue(trigger->analogGroup.filter.filterEnable2, 2u);
  verify();
  EXPECT_EQ(routes.take()[0].passthroughGroup, "");
  EXPECT_EQ(trigger->analogGroup.filter.filterSourceLine.line, 0xFFFFFFFFu);

  setUserValue(trigger->analogGroup.filter.filterEnable2, 1u);
  verify();
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(routes.take()[0].passthroughGroup, "FilterableInternalTrigger");
  // The lookups for the expected terminals use a separate status, so they cannot disturb the one
  // under test.
  tStatus2 scratch;
  const auto& filter = trigger->analogGroup.filter;
  // The source end must be the comparator's event and the target end the start trigger, both
  // resolved by name on the trigger's own device.
  EXPECT_EQ(filter.filterSourceLine.line,
            routing.utilities->getTerminalIdentifier(kDevice, "AnalogComparisonEvent", scratch).terminal);
  EXPECT_EQ(filter.filterTargetLine.line,
            routing.utilities->getTerminalIdentifier(kDevice, "ai/StartTrigger", scratch).terminal);
  EXPECT_EQ(filter.filterSourceLine.device, kDevice);
  EXPECT_EQ(filter.filterTargetLine.device, kDevice);

  // Any non-zero flag asks the window group for one.
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogWindow);
  setUserValue(trigger->windowGroup.top, 3.0);
  setUserValue(trigger->windowGroup.bottom, -3.0);
  // The same value 2 that left the edge group unfiltered is enough here, and it is the first
  // enable flag, not the second.
  setUserValue(trigger->windowGroup.filter.filterEnable1, 2u);
  verify();
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(routes.take()[0].passthroughGroup, "FilterableInternalTrigger");
  EXPECT_NE(trigger->windowGroup.filter.filterSourceLine.line, 0xFFFFFFFFu);
}

TEST_F(AnalogEdgeTrigger, ADigitalEdgeGoesToTheChipPartBeforeItIsRoutedWhateverTheDeviceSupports) {
  build(0);
  tLoggingChip chip;
  // Keeps the sub-expert's original chip part so that it can be put back before the local one goes
  // out of scope.
  iChipAnalogTriggerSubExpert* own = sub->chipSubExpert;
  sub->chipSubExpert = &chip;
  setUserValue(trigger->triggerType, nValues::kTriggerDigitalEdge);
  setUserValue(*trigger->sourceAttribute, tCIString(u"PFI4"));
  verify();
  ASSERT_THAT(status, IsClean());
  // The chip part sees the source even though build(0) gave a device without analog triggering,
  // and the route starts from the same terminal.
  EXPECT_EQ(chip.digitalSources, std::vector<std::u16string>{u"PFI4"});
  EXPECT_EQ(routes.take()[0].source, u"PFI4");

  // The chip part gets the source as its read gives it.
  struct tReadAsPFI6 : nQVQATA200::iAttributeRetrievalStrategy {
    explicit tReadAsPFI6(tTerminalAttribute& a) : source(a) {}
    // Changes only the effective value during the read; the user's value stays PFI4, so a caller
    // that skipped the read would pass on the wrong name.
    void retrieve(nQVQATA200::iAttribute&, tStatus2&) override { source._effectiveCopy() = tCIString(u"PFI6"); }
    tTerminalAttribute& source;
  } read(*trigger->sourceAttribute);
  trigger->sourceAttribute->setRetrievalStrategy(&read);
  verify();
  // The trigger lives until TearDown(), longer than this local strategy, so the pointer must be
  // cleared before the test's scope ends.
  trigger->sourceAttribute->setRetrievalStrategy(nullptr);
  // Put back ahead of the assertion below, which may leave the test early while the sub-expert
  // still lives.
  sub->chipSubExpert = own;
  ASSERT_THAT(status, IsClean());
  // The log keeps both calls: PFI4 from the first verification and PFI6, as the strategy gave it,
  // from the second.
  EXPECT_EQ(chip.digitalSources, (std::vector<std::u16string>{u"PFI4", u"PFI6"}));
}

TEST_F(AnalogEdgeTrigger, OnlyAChannelOfTheTaskIsAChannelTriggerSource) {
  build(1);
  for (int32_t type : {nValues::kTriggerDigitalEdge, nValues::kNone}) {
    setUserValue(trigger->triggerType, type);
    // These types have no analog source, so the answer is null whatever the groups contain, and
    // the status stays clean.
    EXPECT_EQ(trigger->getChannelTriggerSource(*sub, status), nullptr) << type;
  }
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogEdge);
  EXPECT_EQ(trigger->getChannelTriggerSource(*sub, status), nullptr);  // APFI0
  setUserValue(trigger->analogGroup.source, tCIString(u"Dev1/ai2"));
  // The result is the address of the group's own attribute, not a copy, so the test compares
  // pointers.
  EXPECT_EQ(trigger->getChannelTriggerSource(*sub, status), &trigger->analogGroup.source);
  // Switching the type switches the group that is consulted: the edge group still names ai2, but
  // the window group's attribute is returned.
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogWindow);
  setUserValue(trigger->windowGroup.source, tCIString(u"Dev1/ai3"));
  EXPECT_EQ(trigger->getChannelTriggerSource(*sub, status), &trigger->windowGroup.source);
  EXPECT_THAT(status, IsClean());
}

TEST_F(AnalogEdgeTrigger, AChannelSourceIsVerifiedAgainstTheContextTheTimingExpertPasses) {
  build(1);
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogEdge);
  setUserValue(trigger->analogGroup.source, tCIString(u"Dev1/ai2"));
  setUserValue(trigger->analogGroup.level, 4.0);
  // Describes a channel with a range of -5 to 5 and the value 7, both of which must turn up in the
  // sub-expert. The level of 4.0 lies inside that range.
  tAnalogTriggerSourceContext channel = nQVTEST000::channelContext(-5.0, 5.0, nullptr, nullptr, 7);
  tAnalogTriggerSourceContext* context = &channel;
  verify(context);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(context, &channel);  // the caller's pointer stays
  EXPECT_EQ(sub->channelValue, 7u);
  EXPECT_EQ(sub->rangeClaim.value.maximum.value, 5.0);

  // Without a context the same source is not a dedicated terminal.
  verify(nullptr);
  // The same settings now fail, which shows that the context, not the name alone, makes Dev1/ai2
  // acceptable.
  EXPECT_THAT(status, HasCode(-200265));
}

TEST_F(AnalogEdgeTrigger, DescriptionSettersFollowTheTriggerType) {
  build(1);
  // For a window the setters for level and plain condition add nothing, and coupling is taken from
  // the window group, so it appears under 8756 and not 8755.
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogWindow);
  setUserValue(trigger->windowGroup.top, 3.5);
  tGenericStatusDescription d;
  trigger->describeLevel(d);      // nothing for a window
  trigger->describeCondition(d);  // the digital setter: nothing for a window
  trigger->describeWindowTop(d);
  trigger->describeCoupling(d);
  trigger->describeReserved(d);
  EXPECT_THAT(d, ItemsAre(std::vector<tItem>{
                     {43, Id(5123)}, {83, F64({3.5})}, {43, Id(8756)}, {83, Enum(8756, {nValues::kCouplingDC})}}));
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogEdge);
  tGenericStatusDescription e;
  // With an edge the roles swap: the condition is described as an enumeration value, the
  // hysteresis shows its default of 0.0, and the window's bottom adds nothing.
  trigger->describeCondition(e);
  trigger->describeHysteresis(e);
  trigger->describeWindowBottom(e);
  EXPECT_THAT(e, ItemsAre(std::vector<tItem>{
                     {43, Id(5015)}, {83, Enum(5015, {nValues::kSlopeRising})}, {43, Id(5013)}, {83, F64({0.0})}}));

  // Each setter reads its attribute before it describes it: the
  // description holds what the read gives.
  setUserValue(trigger->triggerType, nValues::kTriggerAnalogWindow);
  // The view gives access to the group's attributes under general names; for the window, first is
  // the top and second the bottom.
  const tAnalogGroupView window = trigger->windowGroup.view();
  tGenericStatusDescription read;
  {
    nQVTESTTRIG::tReadAs source(window.source, tCIString(u"APFI1"));
    nQVTESTTRIG::tReadAs condition(window.condition, nValues::kWindowLeaving);
    // The user set the top to 3.5 earlier in this test, so finding 2.25 in the description proves
    // that the setter read the attribute again.
    nQVTESTTRIG::tReadAs top(window.first, 2.25);
    nQVTESTTRIG::tReadAs bottom(window.second, -1.5);
    nQVTESTTRIG::tReadAs coupling(window.coupling, nValues::kCouplingAC);
    trigger->describeSource(read);
    trigger->describeWindowCondition(read);
    trigger->describeWindowTop(read);
    trigger->describeWindowBottom(read);
    trigger->describeCoupling(read);
  }
  // The items follow the order of the calls above, and the block has ended by now, so the
  // description must hold its values by itself.
  EXPECT_THAT(read, ItemsAre(std::vector<tItem>{{43, Id(5120)},
                                                {83, WStr({u"APFI1"})},
                                                {43, Id(5121)},
                                                {83, Enum(5121, {nValues::kWindowLeaving})},
                                                {43, Id(5123)},
                                                {83, F64({2.25})},
                                                {43, Id(5122)},
                                                {83, F64({-1.5})},
                                                {43, Id(8756)},
                                                {83, Enum(8756, {nValues::kCouplingAC})}}));
}

}  // namespace
