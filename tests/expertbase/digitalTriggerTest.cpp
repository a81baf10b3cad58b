// Digital edge and level triggers: the no-trigger route, the refusal under
// on-demand timing, an empty source, the choice between a direct and a
// filtered route, the description setters and the control operations.
#include <optional>

#include "module/expertbase/triggers/tAnalogEdgeTriggerExpert.h"
#include "module/expertbase/triggers/tEdgeTriggerExpert.h"
#include "module/expertbase/triggers/tLevelTriggerExpert.h"
#include "platform/rova2u/iTerminalUtilities.h"
#include "platform/rova2u/tRouteSpecifier.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/triggerTestSupport.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using namespace nQVTARNX100;
using nQVTEST000::Enum;
using nQVTEST000::WStr;
using nQVTESTTRIG::kDevice;
using nQVTESTTRIG::setUserValue;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
namespace nValues = nQVTARNR100::nValues;

// The first three serve the edge trigger: the source routed when there is no trigger, the terminal
// that the trigger is routed to, and the source of the exports. The last two are the level
// trigger's counterparts.
const tCIString kSoftware(u"Software");
const tCIString kStartTerminal(u"ai/StartTrigger");
const tCIString kExport(u"ai/StartTrigger");
const tCIString kHigh(u"High");
const tCIString kPauseTerminal(u"ai/PauseTrigger");

// Holds one edge and one level trigger over the routing objects of the base fixture. Routes
// requested by a trigger are recorded in routes, and take returns them and empties the record, so
// each check sees only what happened since the take before it.
class DigitalTriggers : public nQVTESTTRIG::tTriggerFixture {
 protected:
  void SetUp() override {
    tTriggerFixture::SetUp();
    // Of the numbers, 5011, 5127 and 5124 come back in the error descriptions as the identifiers
    // of the trigger type, the source and the edge.
    edge.emplace(nullptr, routing.factory, routing.utilities.get(), &kDevice, 5011, 1412, 5127, 5124,
                 filterGroupFrom(8739), map, status);
    level.emplace(nullptr, routing.factory, routing.utilities.get(), &kDevice, map, status);
    ASSERT_THAT(status, IsClean());
    // The user exports the trigger to one terminal.
    edge->outputRoute.getTerminals()._effectiveCopy().push_back(tCIString(u"PFI5"));
    // Drops whatever the construction requested, so that a test's first request has index 0.
    routes.take();
  }
  void verifyEdge() { edge->verify(sampleTiming, kSoftware, kStartTerminal, kExport, status); }
  // The level trigger is given the same terminal as its destination and as its export source.
  void verifyLevel() { level->verify(sampleTiming, kHigh, kPauseTerminal, kPauseTerminal, status); }

  // Optional because the constructors need the routing objects, which are used only after the base
  // SetUp has run.
  std::optional<tEdgeTriggerExpert> edge;
  std::optional<tLevelTriggerExpert> level;
};

TEST_F(DigitalTriggers, NoTriggerRoutesTheNoTriggerSourceAndExportsAlsoUnderOnDemandTiming) {
  setUserValue(edge->triggerType, nValues::kNone);
  // On-demand timing is refused only for a real trigger; with the type set to none the
  // verification must succeed.
  setUserValue(sampleTiming, nValues::kSampleTimingOnDemand);
  verifyEdge();
  ASSERT_THAT(status, IsClean());
  const auto requests = routes.take();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].source, u"Software");
  EXPECT_EQ(requests[0].destinations, std::vector<std::u16string>{u"ai/StartTrigger"});
  EXPECT_EQ(requests[0].modifiers, 0u);
  EXPECT_EQ(requests[0].passthroughGroup, "");
  // The export starts from the terminal the first route leads to, so both requests together form a
  // chain from "Software" to the user's terminal. "PFI5" was entered without a device and is
  // requested as "/Dev1/PFI5".
  EXPECT_EQ(requests[1].source, u"ai/StartTrigger");
  EXPECT_EQ(requests[1].destinations, std::vector<std::u16string>{u"/Dev1/PFI5"});
}

TEST_F(DigitalTriggers, ATriggerUnderOnDemandTimingIsRefusedAfterItsRouteNamingBothAttributes) {
  setUserValue(edge->triggerType, nValues::kTriggerDigitalEdge);
  setUserValue(*edge->sourceAttribute, tCIString(u"PFI0"));
  setUserValue(sampleTiming, nValues::kSampleTimingOnDemand);
  // The refusal comes after the source has been routed, so one request is recorded even though the
  // verification fails. The error then stops the export.
  verifyEdge();
  ASSERT_THAT(status, AllOf(HasCode(-200262), At("source\\qvmfxx/tTriggerExpert", 83)));
  // Each attribute appears as a pair of items, its identifier under key 43 and its value under key
  // 83, first the trigger type and then the sample timing.
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{43, Id(5011)},
                                          {83, Enum(5011, {nValues::kTriggerDigitalEdge})},
                                          {43, Id(4935)},
                                          {83, Enum(4935, {nValues::kSampleTimingOnDemand})}}));
  const auto requests = routes.take();
  ASSERT_EQ(requests.size(), 1u);  // the digital route; the export did nothing
  EXPECT_EQ(requests[0].source, u"PFI0");
}

TEST_F(DigitalTriggers, AnEmptySourceIsRefusedWithTheSourceDescribedAndNothingRouted) {
  setUserValue(edge->triggerType, nValues::kTriggerDigitalEdge);
  setUserValue(*edge->sourceAttribute, tCIString(u""));
  verifyEdge();
  ASSERT_THAT(status, AllOf(HasCode(-200797), At("source\\qvmfxx/tEdgeTriggerExpert", 107)));
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, Id(5127)}}));
  // The empty source is noticed before routing, unlike the timing conflict, which leaves one
  // request behind.
  EXPECT_TRUE(routes.take().empty());

  setUserValue(level->triggerType, nValues::kTriggerDigitalLevel);
  setUserValue(*level->sourceAttribute, tCIString(u""));
  // Removes the edge trigger's error, so the one checked next can only come from the level
  // trigger.
  status.clear();
  verifyLevel();
  EXPECT_THAT(status, AllOf(HasCode(-200797), At("source\\qvmfxx/tLevelTriggerExpert", 109)));
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, Id(4985)}}));
}

// A filtered route needs two things: a filter flag that is set, and a source that is not a
// filterable user terminal. The steps below change one of them at a time.
TEST_F(DigitalTriggers, TheFilterFlagsAndTheSourceDecideBetweenADirectAndAFilteredRoute) {
  setUserValue(edge->triggerType, nValues::kTriggerDigitalEdge);
  setUserValue(*edge->sourceAttribute, tCIString(u"PFI0"));

  // Both flags 0: direct, and the filter lines keep their values.
  verifyEdge();
  ASSERT_THAT(status, IsClean());
  // Index 0 is the route from the source; the export follows it in the same record.
  EXPECT_EQ(routes.take()[0].passthroughGroup, "");
  // The line number of 0xFFFFFFFF and the null device are the values from before any filtered
  // route, so they show that the filter lines were not written.
  EXPECT_EQ(edge->filter.filterSourceLine.line, 0xFFFFFFFFu);
  EXPECT_TRUE(edge->filter.filterTargetLine.device.isNull());

  // A flag set but the source is a filterable user terminal: direct.
  nQVROVA220::setTerminalProperty(kDevice, u"PFI0", "FilterableUserTerminal", 1);
  // One flag is enough to ask for filtering; the other stays 0 throughout this test.
  setUserValue(edge->filter.filterEnable2, 1u);
  verifyEdge();
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(routes.take()[0].passthroughGroup, "");
  EXPECT_EQ(edge->filter.filterSourceLine.line, 0xFFFFFFFFu);

  // A flag set and a source the library does not filter by itself: both
  // ends of the filter line are recorded and the route goes through the
  // filterable group.
  nQVROVA220::setTerminalProperty(kDevice, u"PFI0", "FilterableUserTerminal", 0);
  verifyEdge();
  ASSERT_THAT(status, IsClean());
  const auto requests = routes.take();
  EXPECT_EQ(requests[0].passthroughGroup, "FilterableInternalTrigger");
  EXPECT_EQ(requests[0].destinations, std::vector<std::u16string>{u"ai/StartTrigger"});
  // A separate status for the lookups, so that they cannot disturb the one under test.
  nQVTRAX100::tStatus2 scratch;
  const uint32_t pfi0 = routing.utilities->getTerminalIdentifier(kDevice, "PFI0", scratch).terminal;
  const uint32_t terminal = routing.utilities->getTerminalIdentifier(kDevice, "ai/StartTrigger", scratch).terminal;
  // The filter line runs from the trigger source to the trigger's terminal, each end recorded as a
  // device and a terminal number.
  EXPECT_EQ(edge->filter.filterSourceLine.line, pfi0);
  EXPECT_EQ(edge->filter.filterSourceLine.device, kDevice);
  EXPECT_EQ(edge->filter.filterTargetLine.line, terminal);
  EXPECT_EQ(edge->filter.filterTargetLine.device, kDevice);

  // The filter lines stay as the last filtered verification left them.
  setUserValue(edge->filter.filterEnable2, 0u);
  verifyEdge();
  EXPECT_EQ(routes.take()[0].passthroughGroup, "");
  EXPECT_EQ(edge->filter.filterSourceLine.line, pfi0);
}

TEST_F(DigitalTriggers, TheEdgeAndTheLevelDecideTheInversion) {
  setUserValue(edge->triggerType, nValues::kTriggerDigitalEdge);
  setUserValue(*edge->sourceAttribute, tCIString(u"PFI0"));
  // The falling edge, 10171, inverts the signal and gives modifiers 2; the rising edge, 10280,
  // gives 0.
  for (const auto& [edgeValue, modifiers] : {std::pair{10171, 2u}, std::pair{10280, 0u}}) {
    setUserValue(edge->inputRoute.getEdge(), edgeValue);
    verifyEdge();
    EXPECT_EQ(routes.take()[0].modifiers, modifiers) << edgeValue;
  }
  ASSERT_THAT(status, IsClean());
  // The edge is read when the route is compiled: a read that gives the
  // falling edge inverts a rising one set before.
  struct tReadAsFalling : nQVQATA200::iAttributeRetrievalStrategy {
    explicit tReadAsFalling(nQVQATA200::tAttributeEnum<nQVVTXA100::tEdge>& a) : edgeAttribute(a) {}
    void retrieve(nQVQATA200::iAttribute&, tStatus2&) override { edgeAttribute._effectiveCopy() = 10171; }
    nQVQATA200::tAttributeEnum<nQVVTXA100::tEdge>& edgeAttribute;
  } falling(edge->inputRoute.getEdge());
  // The loop ended with the rising edge, which alone would give modifiers 0. The 2 expected below
  // can only come from this read.
  edge->inputRoute.getEdge().setRetrievalStrategy(&falling);
  verifyEdge();
  // The strategy is a local object while the attribute belongs to the fixture, so it is detached
  // before it goes out of scope.
  edge->inputRoute.getEdge().setRetrievalStrategy(nullptr);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(routes.take()[0].modifiers, 2u);

  // The level trigger's route inverts unless the level is 10214; without a
  // trigger it routes its no-trigger source inverted.
  setUserValue(level->triggerType, nValues::kTriggerDigitalLevel);
  setUserValue(*level->sourceAttribute, tCIString(u"PFI1"));
  // Level 10214 passes the signal as it is, with modifiers 0, and 10192 inverts it, with modifiers
  // 2.
  for (const auto& [levelValue, modifiers] : {std::pair{10214, 0u}, std::pair{10192, 2u}}) {
    setUserValue(level->inputRoute.getLevel(), levelValue);
    verifyLevel();
    EXPECT_EQ(routes.take()[0].modifiers, modifiers) << levelValue;
  }
  // The level was left at 10192. Without a trigger the source "High" takes the place of PFI1, and
  // the request is still inverted.
  setUserValue(level->triggerType, nValues::kNone);
  verifyLevel();
  ASSERT_THAT(status, IsClean());
  const auto requests = routes.take();
  EXPECT_EQ(requests[0].source, u"High");
  EXPECT_EQ(requests[0].modifiers, 2u);
}

// A trigger verified with a digital edge, then with none, then with the
// same edge again routes its source afresh: the third verification asks for
// the routes the first one did.
TEST_F(DigitalTriggers, AnEdgeTakenBackAfterNoTriggerIsRoutedAgainAsAtFirst) {
  // Turns each request into one line of text holding source, destinations, modifiers and group, so
  // that whole lists can be compared and a difference can be read in the failure message.
  const auto described = [](const std::vector<nQVROVA220::tRouteRequest>& requests) {
    std::vector<std::u16string> out;
    for (const auto& r : requests) {
      std::u16string text = r.source + u" ->";
      for (const auto& d : r.destinations) text += u" " + d;
      // Adds the number to the character 0, which gives a proper digit only for modifiers from 0
      // to 9.
      text += u" modifiers " + std::u16string(1, static_cast<char16_t>(u'0' + r.modifiers));
      text += u" group " + std::u16string(r.passthroughGroup.begin(), r.passthroughGroup.end());
      out.push_back(text);
    }
    return out;
  };
  setUserValue(edge->triggerType, nValues::kTriggerDigitalEdge);
  setUserValue(*edge->sourceAttribute, tCIString(u"PFI0"));
  // The falling edge gives modifiers other than 0, so the final comparison would also notice an
  // inversion lost on the way.
  setUserValue(edge->inputRoute.getEdge(), 10171);
  verifyEdge();
  ASSERT_THAT(status, IsClean());
  const std::vector<std::u16string> first = described(routes.take());
  ASSERT_FALSE(first.empty());
  setUserValue(edge->triggerType, nValues::kNone);
  verifyEdge();
  ASSERT_THAT(status, IsClean());
  const std::vector<std::u16string> none = described(routes.take());
  ASSERT_FALSE(none.empty());
  // "Software" has eight characters, so this compares the source alone and ignores the rest of the
  // line.
  EXPECT_EQ(none[0].substr(0, 8), u"Software");
  // Only the type is set again; the source and the edge must still be in place from the first
  // verification. A trigger that took its source as already routed would request less here than at
  // first.
  setUserValue(edge->triggerType, nValues::kTriggerDigitalEdge);
  verifyEdge();
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(described(routes.take()), first);
}

TEST_F(DigitalTriggers, DescriptionSettersDescribeOnlyTheDigitalTypeTheyServe) {
  setUserValue(edge->triggerType, nValues::kNone);
  tGenericStatusDescription none;
  // With no trigger these three add nothing, so an error raised then does not name a source or an
  // edge that plays no part.
  edge->describeCondition(none);
  edge->describeSource(none);
  edge->describeLevel(none);
  EXPECT_TRUE(describeItems(none).empty());

  setUserValue(edge->triggerType, nValues::kTriggerDigitalEdge);
  setUserValue(*edge->sourceAttribute, tCIString(u"PFI3"));
  setUserValue(edge->inputRoute.getEdge(), 10171);
  tGenericStatusDescription d;
  // The items appear in the order of the calls, each attribute as its identifier and then its
  // value. "PFI3" was set without a device and is described as "/Dev1/PFI3".
  edge->describeTriggerType(d);
  edge->describeSource(d);
  edge->describeCondition(d);
  EXPECT_THAT(d, ItemsAre(std::vector<tItem>{{43, Id(5011)},
                                             {83, Enum(5011, {nValues::kTriggerDigitalEdge})},
                                             {43, Id(5127)},
                                             {83, WStr({u"/Dev1/PFI3"})},
                                             {43, Id(5124)},
                                             {83, Enum(5124, {10171})}}));
  // Describing qualified the source.
  EXPECT_EQ(std::u16string(edge->sourceAttribute->getEffectiveValue().data()), u"/Dev1/PFI3");

  // The source is read again after the qualification, and the edge before
  // it is described: the description holds what those reads give.
  tGenericStatusDescription reread;
  {
    // The forced reads last only for this block. The second reading gives "PFI6", so the
    // description shows it without a device although the source has been qualified.
    nQVTESTTRIG::tReadAs source(*edge->sourceAttribute, tCIString(u"PFI6"));
    nQVTESTTRIG::tReadAs falling(edge->inputRoute.getEdge(), 10280);
    edge->describeSource(reread);
    edge->describeCondition(reread);
  }
  EXPECT_THAT(reread, ItemsAre(std::vector<tItem>{
                          {43, Id(5127)}, {83, WStr({u"PFI6"})}, {43, Id(5124)}, {83, Enum(5124, {10280})}}));
}

TEST_F(DigitalTriggers, ControlOperationsComeFromTheSourceRouteThenTheExportAndBackInReverse) {
  setUserValue(edge->triggerType, nValues::kTriggerDigitalEdge);
  setUserValue(*edge->sourceAttribute, tCIString(u"PFI0"));
  // The verification comes first because it is what requests the two routes whose operations are
  // collected below.
  verifyEdge();
  ASSERT_THAT(status, IsClean());
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> commit;
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> uncommit;
  edge->addCommitControlOperations(commit, status);
  edge->addUncommitControlOperations(uncommit, status);
  ASSERT_EQ(commit.items.size(), 2u);
  ASSERT_EQ(uncommit.items.size(), 2u);
  // The operations are told apart by their primitive identifiers: commit gives the input route and
  // then the export, and uncommit gives the same two the other way round, so the export is undone
  // before the route that feeds it.
  const uint32_t inputRoute = commit.items[0].runtimePrimitiveID;
  const uint32_t exportRoute = commit.items[1].runtimePrimitiveID;
  EXPECT_NE(inputRoute, exportRoute);
  EXPECT_EQ(uncommit.items[0].runtimePrimitiveID, exportRoute);
  EXPECT_EQ(uncommit.items[1].runtimePrimitiveID, inputRoute);
  EXPECT_EQ(commit.items[0].code, nQVROVA220::kCommitRouteCode);
}

TEST_F(DigitalTriggers, AnArgumentThatFailedToAllocateIsABareOutOfMemory) {
  tCIString broken;
  // Takes a small buffer and clears the mark, so that the failed growth below is the only reason
  // the string counts as failed.
  broken.reserve(4);
  broken.clearAllocationFailed();
  {
    nQVTEST000::tFailAllAllocations failAll;
    broken.reserve(1000);
  }
  ASSERT_TRUE(broken.allocationFailed());
  // Without a trigger no source has to be set, so the failed terminal name is the only thing that
  // can stop the verification.
  setUserValue(edge->triggerType, nValues::kNone);
  edge->verify(sampleTiming, kSoftware, broken, kExport, status);
  EXPECT_THAT(status, HasCode(-50352));
  // The empty file name is what makes the code bare: no place in the source is recorded with it.
  EXPECT_STREQ(status.getFile(), "");
  // The argument is rejected before routing, so no request with a damaged terminal name is made.
  EXPECT_TRUE(routes.take().empty());
}

}  // namespace
