/*
 * Exercises the routing factories and the route, terminal operation and utility objects they make,
 * and checks what arrives at the routing library through that library's own records. A typical
 * test builds a factory on the settings manager, lets it fill an owning pointer, calls the object,
 * then reads the recorded requests, calls or creations. Those records, the registered devices and
 * the planned failures are shared by the tests, so the fixture resets them around each one.
 * Statuses travel by reference through the calls, and a new status is used wherever an earlier
 * error would hide the next result. The later tests fail the library or the allocator on purpose
 * and check that nothing is handed out, leaked or half written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/expertbase/routing/tNullRoutingFactory.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/tRouteSpecifier.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/failureSweep.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using namespace nQVSWERVE000;
using nQVHUXO100::tGUID;
using nQVROVA220::routeRequests;
using nQVROVA220::tRoutingObjectKind;

// Expected origin of the factory's own errors. Both refusals for a missing manager carry this
// path, and just the number given to At tells them apart: 70 for a route, 87 for a terminal
// operation.
constexpr char kFactoryPath[] = "dep_mirror\\deps\\qvswerve\\includes\\qvswerve\\rova\\trovaroutingfactory";
constexpr char kOperationPath[] =
    "dep_mirror\\deps\\qvswerve\\includes\\qvswerve\\rova\\internal\\trovaterminaloperationspecifierimpl";

// Shared by kDevice and by the GUID named before in the decompose sweep, so those two differ in
// their first three fields and not in the tail.
const uint8_t kTail[8] = {9, 8, 7, 6, 5, 4, 3, 2};
const tGUID kDevice(0xA1A2A3A4, 0xB1B2, 0xC1C2, kTail);

// The fixture owns the manager and one status. Most tests pass mStatus to many calls and check it
// once near the end, so a single failing call among them is enough to fail the check.
class RoutingFacade : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests compare absolute sizes and serials, such as six creations or serial 1, which hold only
    // when the records start out empty.
    nQVROVA220::resetRoutingRecords();
    // Gives the GUID a name to resolve to. Without it kDevice could not turn up as Dev1 in a
    // request or as /Dev1/PFI3 in a call.
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
  }
  void TearDown() override {
    nQVROVA220::clearRoutingDevices();
    // A failure that was planned but never reached would otherwise strike a call in a later test.
    nQVROVA220::clearRoutingFailures();
  }

  // Fixture members outlive the locals of a test body, so factories and the objects they made are
  // destroyed before the manager they were given.
  nQVROVA220::tRoutingSettingsManager mManager;
  tStatus2 mStatus;
};

// The facade masks the modifiers with 0x80000002 before they reach the library. Extra bits are
// dropped silently and are not an error, which is why one status serves all seven cases.
TEST_F(RoutingFacade, SignalModifiersKeepOnlyTheInvertBitAndBit31) {
  tROVARoutingFactory factory(&mManager, mStatus);
  tOwningPointer<iRouteSpecifierImpl> route;
  factory.createRouteSpecifier(route, mStatus);
  ASSERT_TRUE(route);
  // Pairs of input and expected value. 3 has bits 0 and 1 set and keeps bit 1, giving 2;
  // 0x7FFFFFFD has every bit set except 1 and 31, so nothing is left.
  const uint32_t cases[][2] = {{3, 2}, {0x80000001u, 0x80000000u}, {2, 2},          {1, 0},
                               {0, 0}, {0xFFFFFFFFu, 0x80000002u}, {0x7FFFFFFDu, 0}};
  for (const auto& c : cases) {
    route->setSignalModifiers(c[0], mStatus);
    // The same route is compiled again for each case, so that back() is the request of this case
    // and not of the one before.
    route->compile(mStatus);
    EXPECT_EQ(routeRequests().back().modifiers, c[1]) << std::hex << c[0];
  }
  EXPECT_EQ(mStatus.getCode(), 0);
}

// The first half builds one route, compiles it and compares the resulting request field by field.
// The second half calls the remaining setters and queries, then compares the complete call log of
// that one specifier.
TEST_F(RoutingFacade, RouteCallsReachTheLibraryUnchanged) {
  tROVARoutingFactory factory(&mManager, mStatus);
  tOwningPointer<iRouteSpecifierImpl> route;
  factory.createRouteSpecifier(route, mStatus);
  route->setDefaultDevice(kDevice, mStatus);
  route->setSource(tWide(u"PFI1"), mStatus);
  nQVSTL100::tVector<tWide> destinations;
  destinations.push_back(tWide(u"PFI2"));
  destinations.push_back(tWide(u"/Dev1/RTSI0"));
  route->setDestinations(destinations, mStatus);
  route->setPassthroughTerminalGroupName(tNarrow("pass"), mStatus);
  route->attachAttributeToDestination(0x18BC, mStatus);
  route->setErrorOnIdenticalTerminals(1, mStatus);
  route->compile(mStatus);
  ASSERT_EQ(mStatus.getCode(), 0);
  // A copy, so its specifier can still select the call log further down, whatever the later calls
  // do to the list of requests.
  const nQVROVA220::tRouteRequest r = routeRequests().back();
  // The inner cast selects the base class view first. A base subobject may lie at another address
  // than the whole manager, so comparing plain void pointers without it could fail for the right
  // object.
  EXPECT_EQ(r.manager, static_cast<const void*>(static_cast<nQVROVA220::iPrimitiveSettingsManager*>(&mManager)));
  EXPECT_EQ(r.defaultDevice, u"Dev1");
  EXPECT_EQ(r.source, u"PFI1");
  EXPECT_EQ(r.destinations, (std::vector<std::u16string>{u"PFI2", u"/Dev1/RTSI0"}));
  EXPECT_TRUE(r.multipleDestinations);
  EXPECT_EQ(r.passthroughGroup, "pass");
  EXPECT_EQ(r.destinationAttribute, 0x18BC);
  EXPECT_EQ(r.errorOnIdenticalTerminals, 1u);
  EXPECT_EQ(route->expectsControlOperations(mStatus), 1u);
  EXPECT_EQ(route->getCommitControlOperation(mStatus).code, nQVROVA220::kCommitRouteCode);
  route->release(mStatus);
  // Releasing the route takes back what compile had set up: the same query answered 1 three lines
  // earlier.
  EXPECT_EQ(route->expectsControlOperations(mStatus), 0u);

  // The slots not used above, each once: every call reaches its member of the
  // library with its argument, in call order.
  nQVSTL100::tVector<tGUID> devices;
  devices.push_back(kDevice);
  nQVSTL100::tVector<tNarrow> narrowNames;
  narrowNames.push_back(tNarrow("PFI7"));
  narrowNames.push_back(tNarrow("PFI8"));
  // The device is given by name here and by GUID above; both forms end up in the log as a plain
  // device name.
  route->setDefaultDevice(tWide(u"Dev2"), mStatus);
  route->setSource(kDevice, tNarrow("PFI3"), mStatus);
  route->setSource(tNarrow("PFI4"), mStatus);
  route->setDestination(kDevice, tNarrow("PFI5"), mStatus);
  route->setDestination(tWide(u"PFI6"), mStatus);
  route->setDestination(tNarrow("RTSI1"), mStatus);
  // The lists are matched by position and may differ in length. The single device goes with PFI7,
  // giving /Dev1/PFI7, while PFI8 has no partner and stays unqualified.
  route->setDestinations(devices, narrowNames, mStatus);
  route->setDestinations(narrowNames, mStatus);
  route->setSignalModifiers(0x80000002u, mStatus);
  route->setPreferredTriggerGroupName(tNarrow("group"), mStatus);
  route->bounceOffPreferredTriggerGroup(1, mStatus);
  route->attachAttributeToPolarity(0x1502, mStatus);
  route->detachAttributeFromPolarity(mStatus);
  route->attachAttributeToSource(0x1853, mStatus);
  route->detachAttributeFromSource(mStatus);
  route->detachAttributeFromDestination(mStatus);
  // The argument 0 leaves no number in the log text, because the loop below prints nonzero values
  // only.
  route->setCompileEnabled(0, mStatus);
  EXPECT_EQ(route->expectsCommitControlOperation(mStatus), 0u);
  EXPECT_EQ(route->expectsUncommitControlOperation(mStatus), 0u);
  EXPECT_EQ(route->getUncommitControlOperation(mStatus).code, 0u);
  EXPECT_EQ(mStatus.getCode(), 0);
  std::vector<std::string> calls;
  // Flattens each record into one line: operation, text, bracketed list entries, value. Queries
  // are logged as well as setters, so an expectation added above that asks the route something
  // also needs its line in the list below.
  for (const nQVROVA220::tRoutingCall& c :
       nQVROVA220::routingCallsOf(tRoutingObjectKind::routeSpecifier, r.specifier)) {
    std::string text = c.operation;
    if (!c.text.empty()) text += " " + nQVTEST000::narrow(c.text.c_str());
    for (const std::u16string& d : c.list) text += " [" + nQVTEST000::narrow(d.c_str()) + "]";
    if (c.value != 0) text += " " + std::to_string(c.value);
    // No expected line ends in this mark, so the comparison also proves that the library ignored
    // none of the calls.
    if (c.ignored) text += " (ignored)";
    calls.push_back(text);
  }
  // Attribute numbers appear in decimal: 0x18BC is 6332, 0x1502 is 5378 and 0x1853 is 6227. The
  // order is the order of the calls above, including the two queries around release.
  EXPECT_EQ(calls, (std::vector<std::string>{"setDefaultDevice Dev1",
                                             "setSource PFI1",
                                             "setDestinations [PFI2] [/Dev1/RTSI0]",
                                             "setPassthroughTerminalGroupName pass",
                                             "attachAttributeToDestination 6332",
                                             "setErrorOnIdenticalTerminals 1",
                                             "compile",
                                             "expectsControlOperations",
                                             "getCommitControlOperation",
                                             "release",
                                             "expectsControlOperations",
                                             "setDefaultDevice Dev2",
                                             "setSource /Dev1/PFI3",
                                             "setSource PFI4",
                                             "setDestination /Dev1/PFI5",
                                             "setDestination PFI6",
                                             "setDestination RTSI1",
                                             "setDestinations [/Dev1/PFI7] [PFI8]",
                                             "setDestinations [PFI7] [PFI8]",
                                             "setSignalModifiers 2147483650",
                                             "setPreferredTriggerGroupName group",
                                             "bounceOffPreferredTriggerGroup 1",
                                             "attachAttributeToPolarity 5378",
                                             "detachAttributeFromPolarity",
                                             "attachAttributeToSource 6227",
                                             "detachAttributeFromSource",
                                             "detachAttributeFromDestination",
                                             "setCompileEnabled",
                                             "expectsCommitControlOperation",
                                             "expectsUncommitControlOperation",
                                             "getUncommitControlOperation"}));
}

TEST_F(RoutingFacade, TerminalOperationValuesAboveThreeAreRefused) {
  tROVARoutingFactory factory(&mManager, mStatus);
  tOwningPointer<iTerminalOperationSpecifierImpl> op;
  factory.createTerminalOperationSpecifier(op, mStatus);
  ASSERT_TRUE(op);
  // The records were reset in SetUp and this is the first object made since, so its calls are
  // filed under 1. Creating another object before it would shift the number.
  const uint32_t serial = 1;
  // 3 is the highest value accepted and 4 the lowest refused, so the pair pins the limit from both
  // sides.
  op->setWhatToDo(3, mStatus);
  EXPECT_EQ(mStatus.getCode(), 0);
  op->setWhatToDo(4, mStatus);
  EXPECT_THAT(mStatus, HasCode(-50003));
  EXPECT_THAT(mStatus, At(kOperationPath, 34));
  // Taken before the call with 7 below, so exactly two calls are expected here.
  const auto calls = nQVROVA220::routingCallsOf(tRoutingObjectKind::terminalOperation, serial);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].value, 3u);
  EXPECT_FALSE(calls[0].ignored);
  // The library is still called, with no flavor and the failed status.
  EXPECT_EQ(calls[1].value, 0xFFFFFFFFu);
  EXPECT_TRUE(calls[1].ignored);

  // An earlier error stays.
  tStatus2 earlier;
  // Sets a code without an origin. That the origin is still null after the call shows the refusal
  // of 7 wrote neither its code nor its path over the earlier error.
  earlier._setBareCode(-200077);
  op->setWhatToDo(7, earlier);
  EXPECT_EQ(earlier.getCode(), -200077);
  EXPECT_EQ(earlier.getImplementation(), nullptr);
}

// Three ways to end up without a manager: a null pointer, an object lacking the routing view, and
// a status that had already failed. The first two report -89000, the third leaves the status as it
// was.
TEST_F(RoutingFacade, FactoryNeedsTheRoutingViewOfTheSettingsManager) {
  tStatus2 none;
  tROVARoutingFactory withoutManager(nullptr, none);
  EXPECT_THAT(none, HasCode(-89000));
  EXPECT_EQ(none.getImplementation(), nullptr);  // a bare code

  nQVTEST000::tFakeTaskFacade task;  // offers no routing view
  tStatus2 wrong;
  // The constructor takes this object by its parameter type, so the missing view shows only at run
  // time, with the same code as a null pointer.
  tROVARoutingFactory onTask(&task, wrong);
  EXPECT_THAT(wrong, HasCode(-89000));
  EXPECT_EQ(onTask.manager(), nullptr);

  tStatus2 earlier;
  earlier._setBareCode(-50150);
  // The manager itself is fine here; the earlier error alone keeps the factory from taking it.
  tROVARoutingFactory afterError(&mManager, earlier);
  EXPECT_EQ(earlier.getCode(), -50150);
  EXPECT_EQ(afterError.manager(), nullptr);
}

TEST_F(RoutingFacade, FactoryWithoutManagerStillMakesLocalUtilities) {
  tStatus2 construction;
  // The constructor's error stays in its own status. Passing that one on would hide what each
  // creation reports by itself.
  tROVARoutingFactory factory(nullptr, construction);

  tStatus2 s1;
  tOwningPointer<iRouteSpecifierImpl> route;
  factory.createRouteSpecifier(route, s1);
  EXPECT_FALSE(route);
  EXPECT_THAT(s1, HasCode(-50004));
  EXPECT_THAT(s1, At(kFactoryPath, 70));

  tStatus2 s2;
  tOwningPointer<iTerminalOperationSpecifierImpl> op;
  factory.createTerminalOperationSpecifier(op, s2);
  EXPECT_FALSE(op);
  EXPECT_THAT(s2, HasCode(-50004));
  EXPECT_THAT(s2, At(kFactoryPath, 87));

  tStatus2 s3;
  tOwningPointer<iTerminalUtilities> utilities;
  // With no manager to ask about a host, the utilities are made for the local machine: remote 0
  // and an empty host name.
  factory.createTerminalUtilities(utilities, s3);
  ASSERT_TRUE(utilities);
  EXPECT_EQ(s3.getCode(), 0);
  const auto creations = nQVROVA220::terminalUtilitiesCreations();
  ASSERT_EQ(creations.size(), 1u);
  EXPECT_EQ(creations[0].remote, 0u);
  EXPECT_EQ(creations[0].hostName, u"");
}

// Covers both overloads. Without a host argument the manager decides between local and remote;
// with one, the given name decides.
TEST_F(RoutingFacade, UtilitiesFollowTheRuntimeHost) {
  tROVARoutingFactory factory(&mManager, mStatus);
  tOwningPointer<iTerminalUtilities> utilities;

  mManager.hostName = u"rack7";  // not asked while the runtime is local
  factory.createTerminalUtilities(utilities, mStatus);
  EXPECT_EQ(mManager.hostNameQueries, 0u);
  // Only now is the host name needed, so the query count rises from 0 to 1 and rack7 reaches the
  // library.
  mManager.remote = 1;
  factory.createTerminalUtilities(utilities, mStatus);
  EXPECT_EQ(mManager.hostNameQueries, 1u);

  struct tCase {
    const char16_t* host;
    uint32_t remote;
  };
  // The manager still says remote at this point, yet the first three names give a local object, so
  // this overload goes by the name alone.
  const tCase named[] = {{u"", 0}, {u"localhost", 0}, {u"127.0.0.1", 0}, {u"rack9", 1}};
  for (const tCase& c : named) factory.createTerminalUtilities(utilities, nQVSTL100::tWString(c.host), mStatus);
  ASSERT_EQ(mStatus.getCode(), 0);

  const auto creations = nQVROVA220::terminalUtilitiesCreations();
  // Two creations through the manager plus the four named ones, which is why the named cases start
  // at index 2.
  ASSERT_EQ(creations.size(), 6u);
  EXPECT_EQ(creations[0].remote, 0u);
  EXPECT_EQ(creations[0].hostName, u"");
  EXPECT_EQ(creations[1].remote, 1u);
  EXPECT_EQ(creations[1].hostName, u"rack7");
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(creations[2 + i].remote, named[i].remote) << i;
    // The name is passed on as given even when it means the local machine: localhost arrives with
    // remote 0 but is not emptied.
    EXPECT_EQ(creations[2 + i].hostName, std::u16string(named[i].host));
  }
  // Each replaced object was handed back to the library.
  EXPECT_EQ(nQVROVA220::liveRoutingObjects(), 1);
}

TEST_F(RoutingFacade, AFailedCreationHandsOutNothingAndDropsThePreviousObject) {
  tROVARoutingFactory factory(&mManager, mStatus);
  tOwningPointer<iRouteSpecifierImpl> route;
  factory.createRouteSpecifier(route, mStatus);
  ASSERT_TRUE(route);

  // Plans a failure for the next library call of this name, with the code it should report.
  nQVROVA220::failNextRoutingCall("tRouteSpecifier", -200170);
  tStatus2 s;
  factory.createRouteSpecifier(route, s);
  EXPECT_THAT(s, HasCode(-200170));
  EXPECT_FALSE(route);
  // Zero covers both objects: the refused one was never left alive, and the one the pointer held
  // before was given back.
  EXPECT_EQ(nQVROVA220::liveRoutingObjects(), 0);

  tStatus2 full;
  tOwningPointer<iTerminalUtilities> utilities;
  {
    // Kept in its own block so that allocation works again when the checks below run.
    nQVTEST000::tFailAllAllocations fail;
    factory.createTerminalUtilities(utilities, full);
  }
  EXPECT_THAT(full, HasCode(-50352));
  EXPECT_FALSE(utilities);

  tStatus2 refused;
  // A new status is needed because full already holds -50352, and the planned failure is meant to
  // be the only error in this run.
  nQVROVA220::failNextRoutingCall("createTerminalUtilities", -200171);
  factory.createTerminalUtilities(utilities, refused);
  EXPECT_THAT(refused, HasCode(-200171));
  EXPECT_FALSE(utilities);
  EXPECT_EQ(nQVROVA220::liveRoutingObjects(), 0);
}

// Every failed creation, refused by the library or short of memory at any
// allocation, hands out nothing and gives back every block it took.
TEST_F(RoutingFacade, FailedCreationsLeaveNoAllocationBehind) {
  tROVARoutingFactory factory(&mManager, mStatus);
  ASSERT_EQ(mStatus.getCode(), 0);
  // The owning pointer is local to the lambda, so an object that was made is freed before it
  // returns. Only the bool leaves, which lets the caller compare allocation counts directly.
  auto route = [&](tStatus2& s) {
    tOwningPointer<iRouteSpecifierImpl> p;
    factory.createRouteSpecifier(p, s);
    return static_cast<bool>(p);
  };
  auto operation = [&](tStatus2& s) {
    tOwningPointer<iTerminalOperationSpecifierImpl> p;
    factory.createTerminalOperationSpecifier(p, s);
    return static_cast<bool>(p);
  };
  // Made once outside the runs, so its own storage is neither swept nor counted as a leak.
  const nQVSTL100::tWString remoteHost(u"rack7");
  auto utilities = [&](tStatus2& s) {
    tOwningPointer<iTerminalUtilities> p;
    factory.createTerminalUtilities(p, remoteHost, s);
    return static_cast<bool>(p);
  };
  struct tCase {
    const char* refusedCall;
    std::function<bool(tStatus2&)> create;
  };
  const tCase cases[] = {
      {"tRouteSpecifier", route}, {"tTerminalOperationSpecifier", operation}, {"createTerminalUtilities", utilities}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.refusedCall);
    // Read after the cases are built, so any storage held by their std::function members is
    // already part of the baseline.
    const int64_t live = nQVKEVA100::liveAllocations();
    // Runs one creation; the status is gone before the count is read.
    int32_t code = 0;
    bool made = false;
    auto create = [&] {
      tStatus2 s;
      made = c.create(s);
      code = s.getCode();
    };
    nQVROVA220::failNextRoutingCall(c.refusedCall, -200170);
    create();
    EXPECT_EQ(code, -200170);
    EXPECT_FALSE(made);
    EXPECT_EQ(nQVKEVA100::liveAllocations(), live);
    EXPECT_EQ(nQVROVA220::liveRoutingObjects(), 0);

    // Each failed allocation is reported, made nothing and leaves nothing
    // behind (the sweep holds the live count of every run).
    const nQVTEST000::tSweepSummary summary =
        nQVTEST000::sweepAllocationFailures([] {},
                                            [&] {
                                              create();
                                              // A code of 0 means the run got through, in which
                                              // case made is not checked here.
                                              if (code != 0) {
                                                EXPECT_FALSE(made);
                                                EXPECT_EQ(nQVROVA220::liveRoutingObjects(), 0);
                                              }
                                              return nQVTEST000::tSweepOutcome<bool>{code, made};
                                            });
    // Guards against an empty sweep: if a creation allocated nothing, the equality below would
    // hold as 0 equals 0 and prove nothing.
    EXPECT_GE(summary.allocations, 1u);
    EXPECT_EQ(summary.reported, summary.allocations);
  }
}

// First shows the utilities working with a clean status, then repeats calls with a failed one.
// With an earlier error each returns its neutral answer without going to the library.
TEST_F(RoutingFacade, UtilitiesReturnAtOnceOnAnError) {
  tROVARoutingFactory factory(&mManager, mStatus);
  tOwningPointer<iTerminalUtilities> u;
  factory.createTerminalUtilities(u, mStatus);
  ASSERT_TRUE(u);

  tWide out;
  u->qualifyTerminalName(tWide(u"PFI0"), kDevice, out, mStatus);
  EXPECT_EQ(std::u16string(out.data(), out.size()), u"/Dev1/PFI0");
  tGUID device;
  tNarrow terminal;
  // The device part is matched without regard to case, so /dev1 finds Dev1. The name carries its
  // own device, so the empty default GUID is not needed.
  u->decomposeTerminalName(tWide(u"/dev1/PFI5"), tGUID(), device, terminal, mStatus);
  EXPECT_EQ(device, kDevice);
  EXPECT_STREQ(terminal.c_str(), "PFI5");
  // PFI5 is completed with the default device to /Dev1/PFI5, which equals /Dev1/pfi5 once case is
  // ignored.
  EXPECT_EQ(u->isSameTerminal(tWide(u"PFI5"), tWide(u"/Dev1/pfi5"), kDevice, mStatus), 1u);
  EXPECT_EQ(mStatus.getCode(), 0);

  const size_t callsBefore = nQVROVA220::routingCalls().size();
  tStatus2 failed;
  failed._setBareCode(-50150);
  tWide untouched(u"keep");
  // The returned reference is the caller's own output string even on an error, so chained use
  // stays valid while the text is left alone.
  EXPECT_EQ(&u->composeTerminalName(kDevice, tNarrow("PFI0"), untouched, failed), &untouched);
  EXPECT_EQ(std::u16string(untouched.data(), untouched.size()), u"keep");
  EXPECT_EQ(u->isSameTerminal(tWide(u"PFI5"), tWide(u"PFI5"), kDevice, failed), 0u);
  // The second member of the braced pair comes back as the fallback value. getTerminalProperty
  // below takes no fallback and answers 0 instead.
  EXPECT_EQ(u->getTerminalProperty64(kDevice, tNarrow("PFI0"), {1, 0xABCDull}, failed), 0xABCDull);
  EXPECT_EQ(u->getTerminalIdentifier(kDevice, tNarrow("PFI0"), failed), tTerminalIdentifier{});
  EXPECT_EQ(u->getTerminalProperty(kDevice, 1, tNarrow("FilterableUserTerminal"), failed), 0u);
  EXPECT_EQ(nQVROVA220::routingCalls().size(), callsBefore);  // nothing reached the library
}

TEST_F(RoutingFacade, QualifyAndDecomposeReportAFailedAllocationAndLeaveTheCallersNamesAlone) {
  tROVARoutingFactory factory(&mManager, mStatus);
  tOwningPointer<iTerminalUtilities> u;
  factory.createTerminalUtilities(u, mStatus);
  ASSERT_TRUE(u);
  const auto text = [](const tWide& w) { return nQVTEST000::narrow(std::u16string(w.data(), w.size()).c_str()); };

  // The caller's names are made before each run, outside the sweep.
  tWide name;
  tWide out;
  // One name still has to be qualified and the other already is, so the sweep covers both inputs.
  for (const char16_t* text16 : {u"PFI0", u"/Dev1/PFI0"}) {
    nQVTEST000::sweepAllocationFailures(
        [&] {
          // Restored before each run, since a run that succeeds overwrites out and would spoil the
          // comparison with keep in the next.
          name.assign(text16);
          out.assign(u"keep");
        },
        [&] {
          tStatus2 status;
          u->qualifyTerminalName(name, kDevice, out, status);
          // Must come before text(out), which builds strings itself; a failure still pending could
          // otherwise hit the test's own allocation.
          nQVTEST000::endPlannedFailure();
          if (status.getCode() != 0) {
            EXPECT_EQ(text(out), "keep");
          }
          return nQVTEST000::tSweepOutcome<std::string>{status.getCode(), text(out)};
        });
  }
  // Differs from kDevice, so an untouched device can be told from one that was written.
  const tGUID before(1, 2, 3, kTail);
  tGUID device;
  tNarrow terminal;
  // Two names and two overloads give four sweeps, among them PFI5 without a default, where neither
  // the name nor the call supplies a device.
  for (const char16_t* text16 : {u"/dev1/PFI5", u"PFI5"}) {
    for (const bool withDefault : {true, false}) {
      nQVTEST000::sweepAllocationFailures(
          [&] {
            name.assign(text16);
            terminal.assign("keep");
            device = before;
          },
          [&] {
            tStatus2 status;
            if (withDefault) {
              u->decomposeTerminalName(name, kDevice, device, terminal, status);
            } else {
              u->decomposeTerminalName(name, device, terminal, status);
            }
            nQVTEST000::endPlannedFailure();
            if (status.getCode() != 0) {
              // Both outputs change together or not at all: a failure while the terminal is being
              // stored must not leave the new device beside the old name.
              EXPECT_EQ(device, before);
              EXPECT_STREQ(terminal.c_str(), "keep");
            }
            // Folds both outputs into one text: PFI5@1 when the device was found, keep@0 when
            // nothing was written.
            return nQVTEST000::tSweepOutcome<std::string>{
                status.getCode(), std::string(terminal.c_str()) + "@" + std::to_string(device == kDevice)};
          });
    }
  }
}

// The null set lets callers run without routing: setters are accepted and dropped, queries answer
// 0, and the library is not called.
TEST_F(RoutingFacade, NullSetAcceptsEverythingAndNeverExpectsOperations) {
  tNullRoutingFactory factory;
  tOwningPointer<iRouteSpecifierImpl> route;
  tOwningPointer<iTerminalOperationSpecifierImpl> op;
  tOwningPointer<iTerminalUtilities> utilities;
  factory.createRouteSpecifier(route, mStatus);
  factory.createTerminalOperationSpecifier(op, mStatus);
  factory.createTerminalUtilities(utilities, nQVSTL100::tWString(u"rack7"), mStatus);
  ASSERT_TRUE(route && op && utilities);

  route->setSource(tWide(u"PFI0"), mStatus);
  route->setDestination(tWide(u"PFI1"), mStatus);
  route->setSignalModifiers(0xFFFFFFFFu, mStatus);
  route->compile(mStatus);
  op->setWhatToDo(9, mStatus);  // not checked by the null set
  op->compile(mStatus);
  EXPECT_EQ(mStatus.getCode(), 0);
  EXPECT_EQ(route->expectsControlOperations(mStatus), 0u);
  EXPECT_EQ(route->expectsCommitControlOperation(mStatus), 0u);
  EXPECT_EQ(route->expectsUncommitControlOperation(mStatus), 0u);
  EXPECT_EQ(op->expectsCommitControlOperation(mStatus), 0u);
  EXPECT_EQ(op->expectsUncommitControlOperation(mStatus), 0u);
  for (const nQVOBLA100::tControlOperation& c :
       {route->getCommitControlOperation(mStatus), route->getUncommitControlOperation(mStatus),
        op->getCommitControlOperation(mStatus), op->getUncommitControlOperation(mStatus)}) {
    // An all-ones primitive ID with code 0 is what the null set returns where a real route would
    // name a control operation.
    EXPECT_EQ(c.runtimePrimitiveID, 0xFFFFFFFFu);
    EXPECT_EQ(c.code, 0u);
  }
  tWide out(u"keep");
  utilities->qualifyTerminalName(tWide(u"PFI0"), kDevice, out, mStatus);
  // Success is reported although out was not written, so a caller sees its old text and not a
  // qualified name.
  EXPECT_EQ(std::u16string(out.data(), out.size()), u"keep");
  EXPECT_EQ(utilities->getTerminalProperty64(kDevice, tNarrow("PFI0"), {1, 77}, mStatus), 77u);
  EXPECT_TRUE(nQVROVA220::routingCalls().empty());
  EXPECT_EQ(mStatus.getCode(), 0);

  tStatus2 full;
  {
    nQVTEST000::tFailAllAllocations fail;
    // Null objects are allocated too, so creation can still run out of memory. The route held
    // since the start of the test is dropped as well.
    factory.createRouteSpecifier(route, full);
  }
  EXPECT_THAT(full, HasCode(-50352));
  EXPECT_FALSE(route);
}

}  // namespace
