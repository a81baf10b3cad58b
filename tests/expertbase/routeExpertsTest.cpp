/*
 * Compiles routes through the route experts and compares the requests recorded by the routing
 * library with the expected sources, destinations and modifiers. An expert files its attributes in
 * a map when it is built or initialized, so the map must be initialized first. Tests then write an
 * attribute's effective copy directly, compile, and take the requests made since the last take.
 * Compiling also writes back: source and terminal attributes end up with device-qualified names,
 * which later compiles in the same test start from. Commit and uncommit operations are gathered
 * separately, in recording collectors.
 */
#include <gtest/gtest.h>
#include "module/runtime/constants/attributeIDs.h"

#include <optional>

#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/routes/tInvertibleOutputRouteExpert.h"
#include "module/expertbase/routes/tLevelInvertibleInputRouteExpert.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/rova2u/tRouteSpecifier.h"
#include "platform/rova2u/tTerminalOperationSpecifier.h"
#include "tests/expertbase/routeExpertTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using namespace nQVTARNX100;
using nQVOBLA100::tControlOperation;
using nQVTEST000::kRouteDevice;
using nQVTEST000::text;
using tNames = std::vector<std::u16string>;
namespace nValues = nQVTARNR100::nValues;

// Identifiers for the experts that take theirs from the caller. They have to be in the hash behind
// the map, or filing the attribute is refused.
constexpr uint32_t kSourceID = 0x1A00;
constexpr uint32_t kEdgeID = 0x1A01;
constexpr uint32_t kTerminalsID = 0x1B00;
constexpr char kAttributeHeader[] = "qvqata\\tAttribute";

// Builds the operation expected from the route specifier with this serial. Code 1 is what
// committing yields and code 2 what uncommitting yields.
tControlOperation routeOp(uint32_t serial, uint32_t code) {
  return {nQVROVA220::kRouteControlPrimitiveBase + serial, code};
}
// The same pairing for terminal operations, counted from their own base, so serial 1 here does not
// collide with route serial 1.
tControlOperation terminalOp(uint32_t serial, uint32_t code) {
  return {nQVROVA230::kTerminalControlPrimitiveBase + serial, code};
}

class RouteExperts : public nQVTEST000::tRouteFixture {
 protected:
  // The pause trigger and advance identifiers are listed because the level route and the
  // invertible export file their attributes under them, not under numbers passed by the test.
  RouteExperts()
      : tRouteFixture({kSourceID, kEdgeID, kTerminalsID, kPauseTriggerSourceID, kPauseTriggerLevelID,
                       nQVTARNR100::nAttributes::kAdvanceOutputTerminals,
                       nQVTARNR100::nAttributes::kAdvancePulsePolarity}) {}

  // An input route expert with its own map, a default source and a source.
  struct tInputCase {
    // A map of its own lets a test build several experts for kSourceID without filing the same
    // identifier twice in the fixture's map. The map is initialized before the expert because the
    // expert's constructor files the source attribute in it.
    tInputCase(RouteExperts& f, uint32_t internalClockIsDefault, const char16_t* source, tStatus2& status)
        : hash({kSourceID}) {
      map.initialize(nullptr, &hash, status);
      expert.emplace(nullptr, f.mFactory, f.mUtilities.get(), &kRouteDevice, kSourceID, map, status,
                     internalClockIsDefault);
      expert->getSourceTerminal()._defaultCopy() = u"20MHzTimebase";
      expert->getSourceTerminal()._effectiveCopy() = source;
    }
    // The map is given the address of the hash and the expert a reference to the map, so this
    // order of declaration makes each outlive its user.
    nQVTEST000::tListHash hash;
    tMFXAttributeMap map;
    std::optional<tInputRouteExpert> expert;
  };
};

TEST_F(RouteExperts, ExplicitRoutesCarryTheirModifiersAndGroup) {
  tRouteExpert route;
  route.initialize(nullptr, mFactory, mUtilities.get(), &kRouteDevice, mStatus);
  route.compileRoute(tTerminalName(u"PFI0"), tTerminalName(u"ai/StartTrigger"), 2, nQVSTL100::tString("grp"), mStatus);
  route.compileRouteNoGroup(tTerminalName(u"PFI1"), tTerminalName(u"ai/ReferenceTrigger"), 0, mStatus);
  tTerminalList destinations;
  destinations.push_back(tTerminalName(u"RTSI0"));
  destinations.push_back(tTerminalName(u"PFI7"));
  // The lowest modifier bit does not reach the request: 0x80000003 goes in and 0x80000002 is
  // recorded, while the 2 of the first route passes unchanged.
  route.compileMultiDestinationRouteNoGroup(tTerminalName(u"ai/SampleClock"), destinations, 0x80000003u, mStatus);
  ASSERT_EQ(mStatus.getCode(), 0);

  const auto requests = takeRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].defaultDevice, u"Dev1");
  EXPECT_EQ(requests[0].source, u"PFI0");
  EXPECT_EQ(requests[0].destinations, tNames{u"ai/StartTrigger"});
  EXPECT_EQ(requests[0].modifiers, 2u);
  EXPECT_EQ(requests[0].passthroughGroup, "grp");
  EXPECT_EQ(requests[0].errorOnIdenticalTerminals, 1u);
  EXPECT_EQ(requests[1].source, u"PFI1");
  EXPECT_EQ(requests[1].modifiers, 0u);
  EXPECT_EQ(requests[1].passthroughGroup, "");
  EXPECT_EQ(requests[2].destinations, (tNames{u"RTSI0", u"PFI7"}));
  EXPECT_TRUE(requests[2].multipleDestinations);
  EXPECT_EQ(requests[2].modifiers, 0x80000002u);
  // Explicit routes leave the source marked dirty.
  EXPECT_EQ(route.isSourceDirty(), 1u);
}

TEST_F(RouteExperts, ANameThatFailedToAllocateRoutesNothing) {
  tRouteExpert route;
  route.initialize(nullptr, mFactory, mUtilities.get(), &kRouteDevice, mStatus);
  tTerminalName broken(u"PFI");
  {
    // Allocation fails only while the name grows. The routing call itself runs with working
    // memory, so its error comes from the state of the name.
    nQVTEST000::tFailAllAllocations fail;
    broken.append(u"0123456789");
  }
  route.compileRoute(broken, tTerminalName(u"PFI1"), 0, nQVSTL100::tString(), mStatus);
  EXPECT_THAT(mStatus, HasCode(-50352));
  // The error is carried as a bare code, with no implementation object attached.
  EXPECT_EQ(mStatus.getImplementation(), nullptr);
  EXPECT_TRUE(takeRequests().empty());
}

TEST_F(RouteExperts, ControlOperationsAreCollectedOnceTheRouteIsCompiled) {
  tRouteExpert route;
  route.initialize(nullptr, mFactory, mUtilities.get(), &kRouteDevice, mStatus);
  nQVTEST000::tRecordingCollector<tControlOperation> list;
  // No route has been compiled yet, so there is no operation to collect, and asking is not an
  // error.
  route.addCommitControlOperations(list, mStatus);
  EXPECT_TRUE(list.items.empty());

  route.compileRouteNoGroup(tTerminalName(u"PFI0"), tTerminalName(u"PFI1"), 0, mStatus);
  route.addCommitControlOperations(list, mStatus);
  route.addUncommitControlOperations(list, mStatus);
  // Both calls append to the same list: the commit operation of specifier 1 first, then its
  // uncommit operation.
  EXPECT_EQ(list.items, (std::vector<tControlOperation>{routeOp(1, 1), routeOp(1, 2)}));

  // The status fails while the operation is fetched: the stand-in value is
  // offered with the failed status, and the list ignores it.
  nQVROVA220::failNextRoutingCall("getCommitControlOperation", -200171);
  route.addCommitControlOperations(list, mStatus);
  EXPECT_THAT(mStatus, HasCode(-200171));
  EXPECT_EQ(list.ignored, (std::vector<tControlOperation>{nQVSWERVE000::kNoControlOperation}));
}

TEST_F(RouteExperts, TheDefaultSourceStandsInForAnEmptyOrOnboardClockSource) {
  struct tCase {
    uint32_t internalClockIsDefault;
    const char16_t* source;
    const char16_t* routed;
  };
  // With the flag at 1, an empty name and the onboard clock, here in lower case, give way to the
  // default, while PFI2 stays. With the flag at 0 even those two are routed as they stand.
  const tCase cases[] = {
      {1, u"", u"20MHzTimebase"},
      {1, u"onboardclock", u"20MHzTimebase"},
      {1, u"PFI2", u"PFI2"},
      {0, u"OnboardClock", u"OnboardClock"},
      {0, u"", u""},
  };
  for (const tCase& c : cases) {
    tInputCase input(*this, c.internalClockIsDefault, c.source, mStatus);
    input.expert->compileInputRouteNoGroup(tTerminalName(u"ai/SampleClock"), 0, mStatus);
    ASSERT_EQ(mStatus.getCode(), 0);
    const auto requests = takeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].source, c.routed);
    EXPECT_EQ(requests[0].destinations, tNames{u"ai/SampleClock"});
    EXPECT_EQ(requests[0].sourceAttribute, static_cast<int32_t>(kSourceID));
    // The attribute keeps the qualified source.
    const std::u16string qualified = c.routed[0] == 0 ? u"" : u"/Dev1/" + std::u16string(c.routed);
    // An empty source stays empty and does not become "/Dev1/", whereas the unreplaced
    // OnboardClock becomes "/Dev1/OnboardClock".
    EXPECT_EQ(text(input.expert->getSourceTerminal().getEffectiveValue()), qualified);
  }
}

TEST_F(RouteExperts, TheSourceIsSpecifiedOnceUntilAnExplicitRoute) {
  tInputCase input(*this, 1, u"PFI2", mStatus);
  tInputRouteExpert& e = *input.expert;
  // Specifier serials start again with each test, so the one expert built here owns number 1.
  const uint32_t serial = 1;
  e.compileInputRouteNoGroup(tTerminalName(u"ai/StartTrigger"), 0, mStatus);
  e.compileInputRouteNoGroup(tTerminalName(u"ai/StartTrigger"), 2, mStatus);
  // The second compile changes only the modifiers, so the source already given to the specifier is
  // kept.
  EXPECT_EQ(callsOf("setSource", serial), 1u);
  e.compileRouteNoGroup(tTerminalName(u"PFI9"), tTerminalName(u"ai/StartTrigger"), 0, mStatus);
  e.compileInputRouteNoGroup(tTerminalName(u"ai/StartTrigger"), 0, mStatus);
  // The explicit route set PFI9 as the second call. That replaced the attribute's source in the
  // specifier, so the next input route has to set it again, which makes three.
  EXPECT_EQ(callsOf("setSource", serial), 3u);
  ASSERT_EQ(mStatus.getCode(), 0);
  const auto requests = takeRequests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].source, u"PFI2");
  EXPECT_EQ(requests[1].source, u"PFI2");
  EXPECT_EQ(requests[1].modifiers, 2u);
  EXPECT_EQ(requests[2].source, u"PFI9");
  EXPECT_EQ(requests[3].source, u"/Dev1/PFI2");  // the attribute's source, qualified by then
}

TEST_F(RouteExperts, DefaultSourceNamesBeforeAndAfterVerification) {
  tInputCase input(*this, 1, u"20MHzTimebase", mStatus);
  tInputRouteExpert& e = *input.expert;
  EXPECT_EQ(e.isDefaultSourceName(tTerminalName(u""), mStatus), 1u);
  EXPECT_EQ(e.isDefaultSourceName(tTerminalName(u"OnboardClock"), mStatus), 1u);
  // The comparison ignores case and accepts the device-qualified form, even though nothing has
  // been compiled yet.
  EXPECT_EQ(e.isDefaultSourceName(tTerminalName(u"/dev1/20mhztimebase"), mStatus), 1u);
  EXPECT_EQ(e.isDefaultSourceName(tTerminalName(u"PFI0"), mStatus), 0u);
  EXPECT_EQ(e.isSourceDefault(mStatus), 1u);
  // The qualified default is filled in by compiling an input route and is empty until then.
  EXPECT_TRUE(e.getQualifiedDefaultSource().empty());

  e.compileInputRouteNoGroup(tTerminalName(u"ai/SampleClock"), 0, mStatus);
  EXPECT_EQ(e.isDefaultSourceName(tTerminalName(u"20MHzTimebase"), mStatus), 1u);
  EXPECT_EQ(text(e.getQualifiedDefaultSource()), u"/Dev1/20MHzTimebase");
  // Changing the effective source is enough to make it differ from the default; no further compile
  // is needed for the answer to change.
  e.getSourceTerminal()._effectiveCopy() = u"PFI3";
  EXPECT_EQ(e.isSourceDefault(mStatus), 0u);
  EXPECT_EQ(mStatus.getCode(), 0);
}

TEST_F(RouteExperts, AnInputRouteFilesItsAttributeAndReportsItsFailures) {
  tInputCase input(*this, 0, u"PFI0", mStatus);
  // The map hands back the expert's own attribute, not a copy, so the addresses are compared
  // through the common base type.
  EXPECT_EQ(input.map.getAttribute(kSourceID, mStatus),
            static_cast<nQVQATA200::tAttributeBase*>(&input.expert->getSourceTerminal()));

  tStatus2 refused;
  // This hash lacks kSourceID, so the map has no place for the attribute and the constructor
  // reports a failure.
  nQVTEST000::tListHash other({0x2000});
  tMFXAttributeMap map;
  map.initialize(nullptr, &other, refused);
  // Clears the calls recorded for the first expert, so that the count below covers only the
  // refused one.
  nQVROVA220::resetRoutingRecords();
  tInputRouteExpert stranger(nullptr, mFactory, mUtilities.get(), &kRouteDevice, kSourceID, map, refused, 0);
  EXPECT_THAT(refused, At("source\\qvmfxx\\tMFXAttributeMap", 82));
  // After the refusal the constructor goes no further and does not attach the attribute to the
  // route's source.
  EXPECT_EQ(callsOf("attachAttributeToSource"), 0u);

  struct tFault {
    uint64_t allocation;
    const char* path;
    uint32_t line;
  };
  // The source attribute's three copies come first, then the qualified
  // default source's first buffer.
  for (const tFault& f : {tFault{1, kAttributeHeader, 445}, tFault{4, "source\\qvmfxx\\tInputRouteExpert", 37}}) {
    tStatus2 s;
    tMFXAttributeMap m;
    m.initialize(nullptr, &mHash, s);
    // Planned only after the map is ready, so that allocation 1 is the first one made by the
    // expert's constructor.
    nQVTEST000::tFailNthAllocation fail(f.allocation);
    tInputRouteExpert e(nullptr, mFactory, mUtilities.get(), &kRouteDevice, kSourceID, m, s, 1);
    EXPECT_THAT(s, HasCode(-50352));
    EXPECT_THAT(s, At(f.path, f.line));
  }
}

TEST_F(RouteExperts, TheEdgeAttributeInvertsTheRoute) {
  tEdgeInvertibleInputRouteExpert e(nullptr, mFactory, mUtilities.get(), &kRouteDevice, kSourceID, kEdgeID, mMap,
                                    mStatus, 0);
  e.getSourceTerminal()._effectiveCopy() = u"PFI4";
  e.getEdge()._effectiveCopy() = nValues::kEdgeFalling;
  e.compileInvertedInputRouteNoGroup(tTerminalName(u"ai/StartTrigger"), mStatus);
  // A value other than kEdgeFalling leaves the route uninverted: the modifiers go from 2 to 0 with
  // the same source.
  e.getEdge()._effectiveCopy() = 10172;
  e.compileInvertedInputRouteNoGroup(tTerminalName(u"ai/StartTrigger"), mStatus);
  e.getSourceTerminal()._effectiveCopy() = u"PFI5";
  e.getEdge()._effectiveCopy() = nValues::kEdgeFalling;
  // The edge also applies to a source named in the call: RTSI2 is routed with modifier 2 although
  // the attribute names PFI5.
  e.compileInvertedRouteNoGroup(tTerminalName(u"RTSI2"), tTerminalName(u"ai/StartTrigger"), mStatus);
  ASSERT_EQ(mStatus.getCode(), 0);
  const auto requests = takeRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].modifiers, 2u);
  EXPECT_EQ(requests[0].polarityAttribute, static_cast<int32_t>(kEdgeID));
  EXPECT_EQ(requests[1].modifiers, 0u);
  EXPECT_EQ(requests[2].source, u"RTSI2");
  EXPECT_EQ(requests[2].modifiers, 2u);
  // The explicit route still qualifies the attribute's own source.
  EXPECT_EQ(text(e.getSourceTerminal().getEffectiveValue()), u"/Dev1/PFI5");
  EXPECT_EQ(mMap.getAttribute(kEdgeID, mStatus), static_cast<nQVQATA200::tAttributeBase*>(&e.getEdge()));
}

TEST_F(RouteExperts, TheLevelRouteFlipsWhatItIsAskedFor) {
  // The attributes are looked up below under kPauseTriggerSourceID and kPauseTriggerLevelID,
  // although 1 and 2 are passed here.
  tLevelInvertibleInputRouteExpert e(nullptr, mFactory, mUtilities.get(), &kRouteDevice, 1, 2, mMap, mStatus);
  EXPECT_EQ(e.getInvertSense(), 1u);
  e.getSourceTerminal()._effectiveCopy() = u"PFI6";
  const tTerminalName source(u"PFI6");
  const tTerminalName gate(u"ai/PauseTrigger");
  e.compileRouteNoGroup(source, gate, 0, mStatus);
  e.compileRouteNoGroup(source, gate, 2, mStatus);
  // A request for 3 comes out as 2, the same as a request for 0. The flip is therefore not a plain
  // toggle of one bit, which would have cleared it.
  e.compileRoute(source, gate, 3, nQVSTL100::tString("g"), mStatus);
  e.compileInputRouteNoGroup(gate, 0, mStatus);
  e.compileInputRoute(gate, 2, nQVSTL100::tString(), mStatus);
  tTerminalList gates;
  gates.push_back(gate);
  e.compileMultiDestinationRouteNoGroup(source, gates, 0, mStatus);  // not flipped
  // A low level asks for inversion, and the flip turns that 2 into 0. The other level asks for 0
  // and ends as 2.
  e.getLevel()._effectiveCopy() = nValues::kLevelLow;
  e.compileInvertedInputRouteNoGroup(gate, mStatus);
  e.getLevel()._effectiveCopy() = 10213;
  e.compileInvertedInputRouteNoGroup(gate, mStatus);
  ASSERT_EQ(mStatus.getCode(), 0);

  std::vector<uint32_t> modifiers;
  for (const auto& r : takeRequests()) modifiers.push_back(r.modifiers);
  // One entry for each compile above, in call order; the sixth is the route with several
  // destinations, which keeps its 0.
  EXPECT_EQ(modifiers, (std::vector<uint32_t>{2, 0, 2, 2, 0, 0, 0, 2}));
  EXPECT_NE(mMap.getAttribute(kPauseTriggerSourceID, mStatus), nullptr);
  EXPECT_EQ(mMap.getAttribute(kPauseTriggerLevelID, mStatus), static_cast<nQVQATA200::tAttributeBase*>(&e.getLevel()));
  // Reads the full record because takeRequests has already counted these requests as seen and
  // would return none.
  EXPECT_EQ(nQVROVA220::routeRequests().back().polarityAttribute, static_cast<int32_t>(kPauseTriggerLevelID));
}

class OutputRouteExperts : public RouteExperts {
 protected:
  // The base set-up initializes the map and creates the terminal utilities, both of which the
  // export needs in its initialize call.
  void SetUp() override {
    RouteExperts::SetUp();
    mExport.initialize(nullptr, mFactory, mUtilities.get(), &kRouteDevice, kTerminalsID, mMap, mStatus);
    ASSERT_EQ(mStatus.getCode(), 0);
  }
  // Clears the list first, since an earlier compile may have left qualified names in it.
  void setTerminals(std::initializer_list<const char16_t*> names) {
    tTerminalList& list = mExport.getTerminals()._effectiveCopy();
    list.clear();
    for (const char16_t* n : names) list.push_back(tTerminalName(n));
  }
  std::vector<std::u16string> terminals() {
    std::vector<std::u16string> out;
    for (const auto& n : mExport.getTerminals().getEffectiveValue()) out.push_back(text(n));
    return out;
  }
  tOutputRouteExpert mExport;
};

TEST_F(OutputRouteExperts, TheOperationTerminalLeavesTheRouteForATerminalOperation) {
  // These two calls come from initialize alone: the terminal operation is prepared before any
  // terminal is exported.
  const auto setup = nQVROVA220::routingCallsOf(nQVROVA220::tRoutingObjectKind::terminalOperation, 1);
  ASSERT_EQ(setup.size(), 2u);
  EXPECT_EQ(setup[0].operation, "setDefaultDevice");
  EXPECT_EQ(setup[0].text, u"Dev1");
  EXPECT_EQ(setup[1].operation, "setWhatToDo");
  EXPECT_EQ(setup[1].value, 0u);

  // The list mixes an empty name, which is dropped, with a lower-case pfi4, which has to match the
  // operation terminal PFI4 regardless of case.
  setTerminals({u"PFI0", u"", u"RTSI1", u"pfi4"});
  const tTerminalName operationTerminal(u"PFI4");
  mExport.compileExport(tTerminalName(u"ai/StartTrigger"), 0, mStatus, &operationTerminal);
  ASSERT_EQ(mStatus.getCode(), 0);
  const auto requests = takeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].source, u"ai/StartTrigger");
  EXPECT_EQ(requests[0].destinations, (tNames{u"/Dev1/PFI0", u"/Dev1/RTSI1"}));
  EXPECT_EQ(requests[0].destinationAttribute, static_cast<int32_t>(kTerminalsID));
  const auto operations = nQVROVA220::terminalOperationRequests();
  ASSERT_EQ(operations.size(), 1u);
  // The operation carries the name as the caller passed it, not as the list spells it.
  EXPECT_EQ(operations[0].terminals, tNames{u"PFI4"});
  EXPECT_EQ(operations[0].flavor, 0);
  // The attribute still lists pfi4, now qualified, although the route left it out; only the empty
  // name is gone.
  EXPECT_EQ(terminals(), (tNames{u"/Dev1/PFI0", u"/Dev1/RTSI1", u"/Dev1/pfi4"}));

  nQVTEST000::tRecordingCollector<tControlOperation> commit, uncommit;
  mExport.addCommitControlOperations(commit, mStatus);
  mExport.addUncommitControlOperations(uncommit, mStatus);
  // The terminal operation comes before the route both when committing and when uncommitting.
  EXPECT_EQ(commit.items, (std::vector<tControlOperation>{terminalOp(1, 1), routeOp(1, 1)}));
  EXPECT_EQ(uncommit.items, (std::vector<tControlOperation>{terminalOp(1, 2), routeOp(1, 2)}));

  // Without the operation terminal the terminal operation is released.
  mExport.compileExport(tTerminalName(u"ai/StartTrigger"), 2, mStatus, nullptr);
  // With no operation terminal, pfi4 goes back to being an ordinary destination of the route.
  EXPECT_EQ(takeRequests()[0].destinations, (tNames{u"/Dev1/PFI0", u"/Dev1/RTSI1", u"/Dev1/pfi4"}));
  EXPECT_EQ(nQVROVA220::routingCallsOf(nQVROVA220::tRoutingObjectKind::terminalOperation, 1).back().operation,
            "release");
  nQVTEST000::tRecordingCollector<tControlOperation> after;
  mExport.addCommitControlOperations(after, mStatus);
  EXPECT_EQ(after.items, (std::vector<tControlOperation>{routeOp(1, 1)}));
}

TEST_F(OutputRouteExperts, AnEmptyListStillSpecifiesARouteWithoutDestinations) {
  setTerminals({});
  // No terminals is a valid setting: a request with a source and an empty destination list is
  // still compiled, without an error.
  mExport.compileExport(tTerminalName(u"ai/SampleClock"), 0, mStatus, nullptr);
  ASSERT_EQ(mStatus.getCode(), 0);
  const auto requests = takeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].multipleDestinations);
  EXPECT_TRUE(requests[0].destinations.empty());
}

TEST_F(OutputRouteExperts, TheBrokerMakesAndDestroysExportsByName) {
  int32_t code = 0;
  // The class is found by its name as text, so renaming the type or its namespace has to be
  // matched here.
  const nQVHUXO100::tClass c = nQVHUXO100::tClass::forName("nQVTARNX100::tOutputRouteExpert", code);
  auto* made = nQVTARNR100::createInstanceAs<tOutputRouteExpert>(c, code);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(code, 0);
  // An instance made this way is not initialized: its source counts as dirty and it has no route
  // specifier yet.
  EXPECT_EQ(made->isSourceDirty(), 1u);
  EXPECT_EQ(made->getRouteSpecifier(), nullptr);
  // What the broker made is also destroyed through its class, not with a plain delete.
  nQVTARNR100::destroyThroughClass(made, code);
  EXPECT_EQ(code, 0);
}

TEST_F(RouteExperts, TheInvertibleExportFollowsPolarityAndTheSourceSense) {
  // Zeros are passed for the identifiers, yet the attributes are filed under the advance terminals
  // and advance polarity identifiers checked below.
  tInvertibleOutputRouteExpert e(nullptr, mFactory, mUtilities.get(), &kRouteDevice, 0, 0, mMap, mStatus);
  ASSERT_EQ(mStatus.getCode(), 0);
  e.getTerminals()._effectiveCopy().push_back(tTerminalName(u"PFI12"));
  struct tCase {
    int32_t polarity;
    uint32_t sourceInverted;
    uint32_t modifiers;
  };
  // Modifier 2 results when exactly one of the two, polarity or source, is inverted. With both
  // inverted they cancel out to 0, as they do with neither.
  const tCase cases[] = {
      {nValues::kPolarityInverted, 0, 2}, {nValues::kPolarityInverted, 1, 0}, {10095, 0, 0}, {10095, 1, 2}};
  for (const tCase& c : cases) {
    e.getPolarity()._effectiveCopy() = c.polarity;
    e.sourceInverted = c.sourceInverted;
    e.compileInvertedExport(tTerminalName(u"ao/SampleClock"), mStatus);
    const auto requests = takeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].modifiers, c.modifiers) << c.polarity << " " << c.sourceInverted;
    EXPECT_EQ(requests[0].polarityAttribute, static_cast<int32_t>(nQVTARNR100::nAttributes::kAdvancePulsePolarity));
    EXPECT_EQ(requests[0].destinationAttribute,
              static_cast<int32_t>(nQVTARNR100::nAttributes::kAdvanceOutputTerminals));
  }
  EXPECT_EQ(mMap.getAttribute(nQVTARNR100::nAttributes::kAdvanceOutputTerminals, mStatus),
            static_cast<nQVQATA200::tAttributeBase*>(&e.getTerminals()));
}

}  // namespace
