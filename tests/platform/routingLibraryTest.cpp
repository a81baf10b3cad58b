/*
 * Exercises the routing library through its public calls: terminal names are qualified, composed
 * and split against a table of registered devices, and route and terminal-operation specifiers
 * leave records that the tests read back. The fixture empties the records and the device table,
 * then registers two devices and creates the utilities object used for names. The status passed to
 * a specifier call decides whether it takes effect: with an error already in it, the call is noted
 * as ignored and produces no request. Failures are scripted by naming the call that is to fail
 * next.
 */
#include <gtest/gtest.h>

#include "platform/rova2u/iTerminalUtilities.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/tRouteSpecifier.h"
#include "platform/rova2u/tTerminalOperationSpecifier.h"
#include "tests/platform/testPrelude.h"

namespace {

using namespace nQVROVA220;
using nQVHUXO100::tGUID;

const uint8_t kTail1[8] = {1, 2, 3, 4, 5, 6, 7, 8};
const uint8_t kTail2[8] = {8, 7, 6, 5, 4, 3, 2, 1};
const tGUID kDev1(0x11111111, 0x2222, 0x3333, kTail1);
const tGUID kDev2(0x44444444, 0x5555, 0x6666, kTail2);

class RoutingLibrary : public ::testing::Test {
 protected:
  // The device table is emptied before the two registrations because a test may register a device
  // again under another name, and that name must not carry over.
  void SetUp() override {
    resetRoutingRecords();
    clearRoutingDevices();
    registerRoutingDevice(kDev1, u"Dev1");
    registerRoutingDevice(kDev2, u"PXI1Slot2");
    // This creation comes after the reset, so it is on record itself: a test that creates one more
    // utilities object finds two entries, this one first.
    mUtilities = tTerminalUtilitiesFactory::createTerminalUtilities(0, nQVSTL100::tWString(), mStatus);
  }
  void TearDown() override {
    // A fresh status, since a test may end with an error in mStatus and that error must not reach
    // the destroy call.
    tStatus2 scratch;
    tTerminalUtilitiesFactory::destroyTerminalUtilities(mUtilities, scratch);
    clearRoutingDevices();
    // Specifiers are locals of the test bodies and are gone by now. The settings manager is a
    // fixture member and still alive here, so the expected zero also shows that it is not counted.
    EXPECT_EQ(liveRoutingObjects(), 0);
  }
  // Builds the result from data and size, so it does not depend on a terminator. On a refused name
  // the result is the empty string, which the failing table rows rely on.
  std::u16string qualify(const char16_t* name, const tGUID& device, tStatus2& status) {
    tWide out;
    mUtilities->qualifyTerminalName(tWide(name), device, out, status);
    return std::u16string(out.data(), out.size());
  }

  tStatus2 mStatus;
  iTerminalUtilities* mUtilities = nullptr;
  // Declared in the fixture so that it outlives each specifier built on it in a test body; the
  // route request keeps its address for comparison.
  tRoutingSettingsManager mManager;
};

TEST_F(RoutingLibrary, QualifiesLocalNamesOnTheDeviceAndKeepsQualifiedOnes) {
  struct tCase {
    const char16_t* name;
    const tGUID* device;
    const char16_t* qualified;
    int32_t code;
  };
  // A leading slash marks a name as already qualified, so it passes through even when its device
  // is not registered. Without the slash, the first segment counts as a device only if it is
  // registered: Dev1/PFI0 stays on Dev1 although Dev2 is passed, while Dev9/PFI3 becomes a path
  // below Dev1. An empty name gives an empty result and no error.
  const tCase cases[] = {
      {u"PFI0", &kDev1, u"/Dev1/PFI0", 0},
      {u"ai/SampleClock", &kDev2, u"/PXI1Slot2/ai/SampleClock", 0},
      {u"/Dev9/PFI3", &kDev1, u"/Dev9/PFI3", 0},  // copied, not resolved
      // A registered device's name in front names its terminal; any other
      // path stays local.
      {u"Dev1/PFI0", &kDev2, u"/Dev1/PFI0", 0},
      {u"port0/line1", &kDev1, u"/Dev1/port0/line1", 0},
      {u"Dev9/PFI3", &kDev1, u"/Dev1/Dev9/PFI3", 0},
      {u"", &kDev1, u"", 0},
      {u"PFI0", nullptr, u"", kStatusUnknownDevice},
      {u"/Dev1", &kDev1, u"", kStatusBadTerminalName},
      {u"//PFI0", &kDev1, u"", kStatusBadTerminalName},
  };
  // A default-constructed GUID matches neither registered device; rows with a null device use it
  // to reach the unknown-device error.
  const tGUID unknown;
  for (const tCase& c : cases) {
    // One status per row, so that an error from one row cannot affect the next.
    tStatus2 s;
    EXPECT_EQ(qualify(c.name, c.device != nullptr ? *c.device : unknown, s), c.qualified)
        << std::string(c.name, c.name + nQVBASE000::length16(c.name));
    EXPECT_EQ(s.getCode(), c.code);
  }
}

TEST_F(RoutingLibrary, ComposesAndResolvesDeviceNamesIgnoringAsciiCase) {
  tWide full;
  mUtilities->composeTerminalName(kDev2, tNarrow("PFI1"), full, mStatus);
  // The device part comes from the registered name, so the GUID alone is enough to get the
  // PXI1Slot2 spelling.
  EXPECT_EQ(std::u16string(full.data(), full.size()), u"/PXI1Slot2/PFI1");

  tGUID device;
  tNarrow terminal;
  // The device segment matches in spite of its different case, and only that segment is removed:
  // ctr0/Out keeps its inner slash and its own spelling.
  mUtilities->decomposeTerminalName(tWide(u"/pxi1SLOT2/ctr0/Out"), kDev1, device, terminal, mStatus);
  EXPECT_EQ(device, kDev2);
  EXPECT_STREQ(terminal.c_str(), "ctr0/Out");
  // With no device in the name, the device passed in is the answer.
  mUtilities->decomposeTerminalName(tWide(u"PFI7"), kDev1, device, terminal, mStatus);
  EXPECT_EQ(device, kDev1);
  EXPECT_STREQ(terminal.c_str(), "PFI7");
  mUtilities->decomposeTerminalName(tWide(u"pxi1SLOT2/PFI3"), kDev1, device, terminal, mStatus);
  EXPECT_EQ(device, kDev2);
  EXPECT_STREQ(terminal.c_str(), "PFI3");
  // port0 is not a registered device, so the whole path is kept as the terminal and the passed
  // device is returned.
  mUtilities->decomposeTerminalName(tWide(u"port0/line1"), kDev2, device, terminal, mStatus);
  EXPECT_EQ(device, kDev2);
  EXPECT_STREQ(terminal.c_str(), "port0/line1");
  EXPECT_EQ(mStatus.getCode(), 0);

  // The relative name is taken on the passed device, so pfi0 on kDev1 and /DEV1/PFI0 meet as the
  // same device and terminal once case is ignored.
  EXPECT_EQ(mUtilities->isSameTerminal(tWide(u"pfi0"), tWide(u"/DEV1/PFI0"), kDev1, mStatus), 1u);
  EXPECT_EQ(mUtilities->isSameTerminal(tWide(u"Dev1/PFI0"), tWide(u"PFI0"), kDev1, mStatus), 1u);
  // The terminal parts are equal here; only the devices differ.
  EXPECT_EQ(mUtilities->isSameTerminal(tWide(u"PFI0"), tWide(u"/PXI1Slot2/PFI0"), kDev1, mStatus), 0u);
  EXPECT_EQ(mStatus.getCode(), 0);

  // Only ASCII letters fold here; the module's own comparison folds more.
  registerRoutingDevice(kDev2, u"D\u00C9V");
  // U+00C9 and U+00E9 are one letter in two cases, yet they do not match. Because of the leading
  // slash, the unmatched segment is an unknown device and not a local path.
  mUtilities->decomposeTerminalName(tWide(u"/d\u00E9v/PFI0"), kDev1, device, terminal, mStatus);
  EXPECT_EQ(mStatus.getCode(), kStatusUnknownDevice);
}

TEST_F(RoutingLibrary, TerminalIdentifiersAndScriptedProperties) {
  setTerminalProperty(kDev1, u"PFI3", "FilterableUserTerminal", 1);
  // Asked for in lower case, while the property was set as PFI3; the later checks show that both
  // spellings lead to one identifier.
  const tTerminalIdentifier pfi3 = mUtilities->getTerminalIdentifier(kDev1, tNarrow("pfi3"), mStatus);
  const tTerminalIdentifier pfi4 = mUtilities->getTerminalIdentifier(kDev1, tNarrow("PFI4"), mStatus);
  EXPECT_NE(pfi3, pfi4);
  EXPECT_EQ(mUtilities->getTerminalIdentifier(kDev1, tNarrow("PFI3"), mStatus), pfi3);
  EXPECT_EQ(mUtilities->getTerminalProperty(kDev1, pfi3.terminal, tNarrow("FilterableUserTerminal"), mStatus), 1u);
  // A property that was not set for a terminal reads as 0 and leaves the status without an error.
  EXPECT_EQ(mUtilities->getTerminalProperty(kDev1, pfi4.terminal, tNarrow("FilterableUserTerminal"), mStatus), 0u);
  setTerminalProperty64(kDev1, u"PFI3", 7, 0x123456789ull);
  // The braces pair the property number 7 with the default 5, which is returned when nothing is
  // set, as for PFI4. The scripted value needs more than 32 bits, so a narrowing on the way would
  // show.
  EXPECT_EQ(mUtilities->getTerminalProperty64(kDev1, tNarrow("PFI3"), {7, 5}, mStatus), 0x123456789ull);
  EXPECT_EQ(mUtilities->getTerminalProperty64(kDev1, tNarrow("PFI4"), {7, 5}, mStatus), 5u);
  EXPECT_EQ(mStatus.getCode(), 0);
}

TEST_F(RoutingLibrary, RouteSpecifierRecordsEachCompiledRequestAndItsOperations) {
  tRouteSpecifier route(mManager, mStatus);
  route.setDefaultDevice(kDev1, mStatus);
  route.setSource(tWide(u"PFI0"), mStatus);
  route.setDestination(kDev1, tNarrow("ai/StartTrigger"), mStatus);
  route.setSignalModifiers(2, mStatus);
  route.setPassthroughTerminalGroupName(tNarrow("group"), mStatus);
  route.attachAttributeToSource(0x1234, mStatus);
  // Before compile there are no control operations to expect, and asking for one gives the none
  // value without an error.
  EXPECT_EQ(route.expectsControlOperations(mStatus), 0u);
  EXPECT_TRUE(route.getCommitControlOperation(mStatus).isNone());
  route.compile(mStatus);
  // Stops here on an error: the setters share this status, so one failure would make the later
  // calls ignored and the record checks meaningless.
  ASSERT_EQ(mStatus.getCode(), 0);

  const auto requests = routeRequests();
  ASSERT_EQ(requests.size(), 1u);
  const tRouteRequest& r = requests[0];
  EXPECT_EQ(r.specifier, route.serial());
  EXPECT_EQ(r.manager, static_cast<const void*>(&mManager));
  EXPECT_EQ(r.defaultDevice, u"Dev1");
  // The source is recorded as it was written, whereas the destination, given as a GUID and a
  // terminal, is recorded as a full name.
  EXPECT_EQ(r.source, u"PFI0");
  EXPECT_EQ(r.destinations, (std::vector<std::u16string>{u"/Dev1/ai/StartTrigger"}));
  EXPECT_EQ(r.modifiers, 2u);
  EXPECT_EQ(r.passthroughGroup, "group");
  EXPECT_EQ(r.sourceAttribute, 0x1234);

  EXPECT_EQ(route.expectsControlOperations(mStatus), 1u);
  // The primitive number is the base plus the route's serial. Commit and uncommit share it and
  // differ only in their code.
  EXPECT_EQ(route.getCommitControlOperation(mStatus),
            (nQVOBLA100::tControlOperation{kRouteControlPrimitiveBase + route.serial(), kCommitRouteCode}));
  EXPECT_EQ(route.getUncommitControlOperation(mStatus),
            (nQVOBLA100::tControlOperation{kRouteControlPrimitiveBase + route.serial(), kUncommitRouteCode}));
  route.release(mStatus);
  EXPECT_EQ(route.expectsControlOperations(mStatus), 0u);
}

TEST_F(RoutingLibrary, CallsWithAnErrorInTheStatusAreRecordedAsIgnored) {
  // Built with the clean status, so the object is real and has a serial; only the calls below get
  // the failed status.
  tRouteSpecifier route(mManager, mStatus);
  tStatus2 failed;
  failed._setBareCode(-50003);
  route.setSignalModifiers(2, failed);
  route.compile(failed);
  EXPECT_TRUE(routeRequests().empty());
  const auto calls = routingCallsOf(tRoutingObjectKind::routeSpecifier, route.serial());
  // Both ignored calls are still listed, but construction is not, which makes two entries.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].operation, "setSignalModifiers");
  EXPECT_TRUE(calls[0].ignored);

  // Construction with an error in the status yields an object with serial 0, and the earlier error
  // code stays in place.
  tRouteSpecifier notBuilt(mManager, failed);
  EXPECT_EQ(notBuilt.serial(), 0u);
  EXPECT_EQ(failed.getCode(), -50003);
}

TEST_F(RoutingLibrary, InjectedFailuresReachTheStatusOnce) {
  // The failure is used up by the first construction, so the second one succeeds without any
  // reset.
  failNextRoutingCall("tTerminalOperationSpecifier", -200141);
  tStatus2 s;
  nQVROVA230::tTerminalOperationSpecifier first(mManager, s);
  EXPECT_EQ(s.getCode(), -200141);
  EXPECT_STREQ(s.getComponent(), kRoutingComponent);
  tStatus2 s2;
  nQVROVA230::tTerminalOperationSpecifier second(mManager, s2);
  second.setWhatToDo(nQVROVA230::kTerminalOperationFlavor0, s2);
  second.setTerminal(tWide(u"/Dev1/PFI2"), s2);
  // Armed after the setters, so that the specifier is fully set up and compile is the one call
  // that fails; no request may be recorded for it.
  failNextRoutingCall("compile", -89120);
  second.compile(s2);
  EXPECT_EQ(s2.getCode(), -89120);
  EXPECT_TRUE(terminalOperationRequests().empty());
}

TEST_F(RoutingLibrary, UtilitiesCreationsNameTheirHost) {
  tStatus2 s;
  iTerminalUtilities* remote = tTerminalUtilitiesFactory::createTerminalUtilities(1, nQVSTL100::tWString(u"rack7"), s);
  ASSERT_NE(remote, nullptr);
  tTerminalUtilitiesFactory::destroyTerminalUtilities(remote, s);
  const auto creations = terminalUtilitiesCreations();
  // The fixture's own creation is the first entry and the remote one is the second.
  ASSERT_EQ(creations.size(), 2u);
  EXPECT_EQ(creations[0].remote, 0u);
  EXPECT_EQ(creations[1].remote, 1u);
  EXPECT_EQ(creations[1].hostName, u"rack7");
}

TEST_F(RoutingLibrary, SettingsManagerCastsByToken) {
  nQVHUXO100::tObject* object = &mManager;
  // The cast has to return the address of the interface's subobject, which may differ from the
  // object's own address. The expected value therefore goes through the interface type before it
  // becomes a void pointer.
  EXPECT_EQ(object->___CPPKRLDynamicCast(&iPrimitiveSettingsManager::___classID),
            static_cast<void*>(static_cast<iPrimitiveSettingsManager*>(&mManager)));
  // A token for an interface the manager does not offer gives null.
  EXPECT_EQ(object->___CPPKRLDynamicCast(&nQVHUXO100::iCloneable::___classID), nullptr);
}

}  // namespace
