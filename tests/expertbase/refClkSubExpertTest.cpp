// The reference-clock sub-experts: which sources and rates each family
// accepts, how they are routed, and the PLL settings with their start and
// stop operations on devices with the timing ASIC.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/expertbase/sourcePaths.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/runtime/constants/frameworkValues.h"
#include "platform/rova2u/tRouteSpecifier.h"
#include "tests/expertbase/routeExpertTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/timingTestSupport.h"
#include "testsupport/failureSweep.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using namespace nQVTARNX100;
using nQVOBLA100::tControlOperation;
using nQVTEST000::F64;
using nQVTEST000::kRouteDevice;
using nQVTEST000::text;
using nQVTEST000::WStr;
using tOp = tFakeTaskFacade::tOp;
using tCollector = nQVTEST000::tRecordingCollector<tControlOperation>;
namespace nControlOperations = nQVTARNR100::nControlOperations;

// The order of the values matters: the source and rate table below uses a value, cast to int, as
// an index into its array of status paths, so a new family needs its path at the same position
// there.
enum class tFamily { plain, kora, tovan };

// What one verification left.
struct tOutcome {
  int32_t code = 0;
  double rate = 0.0;
  // The effective value after the verification. An accepted source comes back as a full terminal
  // name, such as "/Dev1/PFI0" for "PFI0", while a refused one keeps the text that was set.
  std::u16string source;
  std::u16string rateSignal;  // the rate route's source; empty when none was compiled
};

// Holds one sub-expert at a time together with the map and the task facade it works on. A test
// calls fresh() to build the sub-expert, verify() to set a source and run a verification, and then
// reads mStatus, the facade's recorded calls or the operation lists. The facade lives for the
// whole test, so its recorded calls add up across several verifications unless a test clears them.
class RefClkSubExpert : public nQVTEST000::tRouteFixture {
 protected:
  RefClkSubExpert() : tRouteFixture({}) {}
  void SetUp() override {
    tRouteFixture::SetUp();
    // A timing-ASIC sub-expert reserves its identifier while it is constructed, so the first one
    // built in a test gets 31. The expected identifiers in the tests below depend on this number
    // and on a single call of fresh() before them.
    facade.nextRuntimePrimitiveID = 31;
  }
  // A new sub-expert of the family on its own map, as the generated
  // initializer leaves it ("None" and 1e7).
  tRefClkSubExpert& fresh(tFamily family, uint32_t productID = nQVTEST000::kBrenModuleID) {
    // The old sub-expert goes first, while the map it was built on still exists, because
    // constructing it registers its rate and source attributes there.
    expert.reset();
    map.reset();
    map.emplace();
    tStatus2 status;
    map->initialize(&facade, &hash, status);
    const auto* product = &nQVTEST000::product(productID);
    tRefClkSubExpert* made = nullptr;
    switch (family) {
      // The plain class takes no facade and just the product's timebase capabilities, while the
      // two others take the facade and the whole product. The leading null is the optional result
      // code, which the failed-construction test further down does ask for.
      case tFamily::plain:
        made = nQVKEVA100::newObject<tRefClkSubExpert>(nullptr, nullptr, &mFactory, mUtilities.get(), &kRouteDevice,
                                                       product->timebaseCaps, *map, status);
        break;
      case tFamily::kora:
        made = nQVKEVA100::newObject<tKORARefClkSubExpert>(nullptr, &facade, &mFactory, mUtilities.get(), &kRouteDevice,
                                                           product, *map, status);
        break;
      case tFamily::tovan:
        made = nQVKEVA100::newObject<tTovanRefClkSubExpert>(nullptr, &facade, &mFactory, mUtilities.get(),
                                                            &kRouteDevice, product, *map, status);
        break;
    }
    expert.reset(made);
    // An EXPECT and not an ASSERT, since gtest's fatal assertions can't be used in a function that
    // returns a value.
    EXPECT_THAT(status, HasCode(0));
    nQVTEST000::initializeString(expert->sourceRoute()->getSourceTerminal(), u"None");
    nQVTEST000::initializeDouble(expert->rate(), 1e7);
    // Drops the route requests recorded up to here, so that the next verify() sees those of its
    // own verification alone.
    takeRequests();
    return *expert;
  }
  // Sets the source as the user would, verifies and gathers the result. The status is cleared
  // first because mStatus is shared by the whole fixture, and an error from an earlier
  // verification would otherwise still be there. Callers that need the error's path or description
  // read mStatus afterwards.
  tOutcome verify(const char16_t* source, std::optional<double> rate = std::nullopt) {
    nQVTEST000::setByUser(expert->sourceRoute()->getSourceTerminal(), source);
    // Without a rate the attribute stays as it was, which lets the verification choose one itself.
    // PXIe_Clk100 on the timing-ASIC family then ends at 1e8 although the initializer left 1e7.
    if (rate) nQVTEST000::setByUser(expert->rate(), *rate);
    mStatus.clear();
    expert->verify(mStatus);
    tOutcome out{mStatus.getCode(),
                 expert->rate().getEffectiveValue(),
                 text(expert->sourceRoute()->getSourceTerminal().getEffectiveValue()),
                 {}};
    for (const auto& request : takeRequests()) {
      // The rate route is recognized by its single destination. A request for the source route has
      // another destination and is passed over, so rateSignal stays empty when no signal fits the
      // rate, as for PFI0 at 3e7.
      if (request.destinations == std::vector<std::u16string>{u"RefClockRateInternal"}) out.rateSignal = request.source;
    }
    return out;
  }
  // Collects into a new list on each call, so the result shows what the sub-expert offers at this
  // moment and not what an earlier call added. Errors go to the shared mStatus, which is not
  // cleared here.
  std::vector<tControlOperation> startOperations() {
    tCollector c;
    expert->addStartControlOperations(c, mStatus);
    return c.items;
  }
  std::vector<tControlOperation> stopOperations() {
    tCollector c;
    expert->addStopControlOperations(c, mStatus);
    return c.items;
  }
  // Finds the PLL settings through the object's dynamic type, as the base class pointer does not
  // offer them. It may be called only after fresh() built one of the two families with a PLL: the
  // plain class matches neither cast, and the second result is used without a check.
  tSettingsManager<nQVKORAR100::tPLLSettings>& pll() {
    if (auto* kora = dynamic_cast<tKORARefClkSubExpert*>(expert.get())) return kora->pllSettingsManager();
    return dynamic_cast<tTovanRefClkSubExpert*>(expert.get())->pllSettingsManager();
  }

  // Declared ahead of the sub-expert and therefore destroyed after it: the destructor of a
  // sub-expert with PLL settings still calls remove and release on this facade.
  tFakeTaskFacade facade;
  // The two attributes the sub-expert works with: 4885 is the rate and 4886 the source.
  nQVTEST000::tListHash hash{{4885, 4886}};
  std::unique_ptr<tRefClkSubExpert> expert;
  std::optional<tMFXAttributeMap> map;
};

TEST_F(RefClkSubExpert, EachFamilyAcceptsAndRefusesItsSourcesAndRates) {
  struct tCase {
    tFamily family;
    const char16_t* source;
    std::optional<double> rate;
    int32_t code;
    double effectiveRate;
    const char16_t* effectiveSource;
    const char16_t* rateSignal;
  };
  // A refusal with -200744 means that the given rate does not fit the source, as with PXI_Clk10 at
  // 2e7, which runs at 1e7. With -200735 there is no rate to be had for the source, and the
  // effective rate is 0. An accepted rate need not have a signal: PFI0 at 3e7 succeeds without a
  // rate route. On the tovan rows the signal is 100MHzRefClockRate even where the rate is 1e7.
  const tCase cases[] = {
      // Without the timing ASIC.
      {tFamily::plain, u"OnboardClock", {}, 0, 1e7, u"/Dev1/10MHzRefClock", u"10MHzRefClockRate"},
      {tFamily::plain, u"", {}, 0, 1e7, u"/Dev1/10MHzRefClock", u"10MHzRefClockRate"},
      {tFamily::plain, u"OnboardClock", 2e7, -200744, 2e7, u"OnboardClock", u""},
      {tFamily::plain, u"PXI_Clk10", {}, 0, 1e7, u"/Dev1/PXI_Clk10", u"10MHzRefClockRate"},
      {tFamily::plain, u"PXI_Clk10", 2e7, -200744, 2e7, u"PXI_Clk10", u""},
      {tFamily::plain, u"20MHzRefClock", {}, 0, 2e7, u"/Dev1/20MHzRefClock", u"20MHzRefClockRate"},
      {tFamily::plain, u"PFI0", {}, -200735, 0.0, u"PFI0", u""},
      {tFamily::plain, u"PFI0", 2e7, 0, 2e7, u"/Dev1/PFI0", u"20MHzRefClockRate"},
      {tFamily::plain, u"PFI0", 3e7, 0, 3e7, u"/Dev1/PFI0", u""},
      {tFamily::plain, u"None", {}, 0, 1e7, u"/Dev1/None", u""},
      // The timing-ASIC family.
      {tFamily::kora, u"OnboardClock", {}, 0, 1e7, u"/Dev1/10MHzRefClock", u"10MHzRefClockRate"},
      {tFamily::kora, u"PXI_Clk10", {}, -89136, 1e7, u"PXI_Clk10", u""},
      {tFamily::kora, u"10MHzRefClock", 2e7, -200744, 2e7, u"10MHzRefClock", u""},
      {tFamily::kora, u"PXIe_Clk100", {}, 0, 1e8, u"/Dev1/PXIe_Clk100", u"100MHzRefClockRate"},
      {tFamily::kora, u"PXIe_Clk100", 1e7, -200744, 1e7, u"PXIe_Clk100", u""},
      {tFamily::kora, u"20MHzRefClock", {}, -200735, 0.0, u"20MHzRefClock", u""},
      {tFamily::kora, u"None", {}, 0, 1e7, u"/Dev1/None", u""},
      // The "tovn" boards.
      {tFamily::tovan, u"OnboardClock", {}, 0, 1e8, u"/Dev1/None", u"100MHzRefClockRate"},
      {tFamily::tovan, u"PXIe_Clk100", 1e7, -200744, 1e7, u"PXIe_Clk100", u""},
      {tFamily::tovan, u"PXIe_Clk100", {}, 0, 1e8, u"/Dev1/PXIe_Clk100", u"100MHzRefClockRate"},
      {tFamily::tovan, u"PFI2", {}, 0, 1e7, u"/Dev1/PFI2", u"100MHzRefClockRate"},
  };
  const char* paths[] = {kRefClkSubExpertPath, kKORARefClkSubExpertPath, kTovanRefClkSubExpertPath};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const tCase& c = cases[i];
    SCOPED_TRACE(i);
    // A new sub-expert for each row keeps a rate set by one row from counting as the user's choice
    // in the next. The tovan class gets the product of its own module, the others share one.
    fresh(c.family, c.family == tFamily::tovan ? nQVTEST000::kTovanModuleID : nQVTEST000::kBrenModuleID);
    const tOutcome out = verify(c.source, c.rate);
    EXPECT_EQ(out.code, c.code);
    EXPECT_DOUBLE_EQ(out.rate, c.effectiveRate);
    EXPECT_EQ(out.source, c.effectiveSource);
    EXPECT_EQ(out.rateSignal, c.rateSignal);
    // These two codes describe the conflict with both attributes, source first, each followed by
    // its effective value. For PXIe_Clk100 at 1e7 the items are 4886, "PXIe_Clk100", 4885 and 1e7.
    // The third refusal code, -89136, has a shorter description and is checked in a test of its
    // own.
    if (c.code == -200744 || c.code == -200735) {
      EXPECT_THAT(mStatus, AtFile(paths[static_cast<int>(c.family)]));
      EXPECT_THAT(*mStatus.getDescription(),
                  ItemsAre(std::vector<tItem>{
                      {43, Id(4886)}, {25, WStr({c.effectiveSource})}, {43, Id(4885)}, {25, F64({c.effectiveRate})}}));
    }
  }
}

// A sub-expert built without a routing factory has no routes: its
// construction is refused, and a later verification is refused at its own
// class's path without touching a route or the PLL settings.
TEST_F(RefClkSubExpert, AVerificationWithoutRoutesIsRefusedAtEachFamilysPath) {
  const auto* product = &nQVTEST000::product(nQVTEST000::kBrenModuleID);
  const std::pair<tFamily, const char*> families[] = {{tFamily::plain, kRefClkSubExpertPath},
                                                      {tFamily::kora, kKORARefClkSubExpertPath},
                                                      {tFamily::tovan, kTovanRefClkSubExpertPath}};
  for (const auto& [family, path] : families) {
    SCOPED_TRACE(path);
    map.reset();
    map.emplace();
    tStatus2 status;
    map->initialize(&facade, &hash, status);
    std::unique_ptr<tRefClkSubExpert> made;
    switch (family) {
      case tFamily::plain:
        // The third argument, the routing factory, is null here and in the two cases below. That
        // is the one difference from what fresh() passes.
        made.reset(nQVKEVA100::newObject<tRefClkSubExpert>(nullptr, nullptr, nullptr, mUtilities.get(), &kRouteDevice,
                                                           product->timebaseCaps, *map, status));
        break;
      case tFamily::kora:
        made.reset(nQVKEVA100::newObject<tKORARefClkSubExpert>(nullptr, &facade, nullptr, mUtilities.get(),
                                                               &kRouteDevice, product, *map, status));
        break;
      case tFamily::tovan:
        made.reset(nQVKEVA100::newObject<tTovanRefClkSubExpert>(nullptr, &facade, nullptr, mUtilities.get(),
                                                                &kRouteDevice, product, *map, status));
        break;
    }
    ASSERT_NE(made, nullptr);
    // The construction error carries the plain class's path for each of the three families,
    // whereas the verification below reports the path of the class that was built.
    EXPECT_THAT(status, AllOf(HasCode(-50004), AtFile(kRefClkSubExpertPath)));
    EXPECT_EQ(made->sourceRoute(), nullptr);
    mStatus.clear();
    made->verify(mStatus);
    EXPECT_THAT(mStatus, AllOf(HasCode(-50004), AtFile(path)));
    EXPECT_TRUE(nQVROVA220::routeRequests().empty());
    EXPECT_TRUE(facade.callsOf(tOp::add).empty());
    made.reset();
  }
}

TEST_F(RefClkSubExpert, PXIClk10OnTheTimingASICFamilyIsRefusedBeforeAnyRoute) {
  fresh(tFamily::kora);
  // The returned outcome is not needed, because the checks read the status that verify() left in
  // mStatus.
  verify(u"PXI_Clk10");
  EXPECT_THAT(mStatus, AllOf(HasCode(-89136), AtFile(kKORARefClkSubExpertPath)));
  EXPECT_THAT(*mStatus.getDescription(), ItemsAre(std::vector<tItem>{{43, Id(4886)}, {36, WStr({u"PXI_Clk10"})}}));
  EXPECT_TRUE(nQVROVA220::routeRequests().empty());
  EXPECT_TRUE(facade.callsOf(tOp::add).empty());
}

// Follows one sub-expert through the life of its PLL settings: identifier reserved at
// construction, settings added for an external source, updated when verified again and removed on
// the return to the onboard clock. The steps build on each other, and the call counts are totals
// since the start of the test.
TEST_F(RefClkSubExpert, AnExternalReferenceDeploysThePLLSettingsAndOffersStartAndStop) {
  fresh(tFamily::kora);
  ASSERT_EQ(facade.callsOf(tOp::reserve).size(), 1u) << "the PLL's identifier is reserved at construction";
  EXPECT_TRUE(startOperations().empty());

  verify(u"PXIe_Clk100");
  ASSERT_THAT(mStatus, HasCode(0));
  const auto adds = facade.callsOf(tOp::add);
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].id, 31u);
  EXPECT_EQ(adds[0].supervisorClassName, "nQVKORAR100::tPLLSupervisor");
  EXPECT_EQ(adds[0].environment, nQVOBLA100::tEnvironmentID(2, 0));
  EXPECT_EQ(adds[0].snapshot.className, "nQVKORAR100::tPLLSettings");
  EXPECT_EQ(pll().settings.resourceID.getGUID(), kRouteDevice);
  EXPECT_EQ(pll().settings.resourceID.getName(), nQVSTL100::tString("PLL"));
  EXPECT_EQ(pll().settings.resourceID.getNumber(), 0);
  // Start and stop name the identifier reserved at construction, the same one the settings were
  // added under.
  EXPECT_EQ(startOperations(), (std::vector<tControlOperation>{{31, nControlOperations::kStart}}));
  EXPECT_EQ(stopOperations(), (std::vector<tControlOperation>{{31, nControlOperations::kStop}}));

  verify(u"PXIe_Clk100");
  const auto updates = facade.callsOf(tOp::update);
  ASSERT_EQ(updates.size(), 1u) << "a second verification updates";
  // The source is the same as before, so the update is sent but reports no changed setting.
  EXPECT_EQ(updates[0].changed, 0u);

  verify(u"OnboardClock");
  EXPECT_THAT(mStatus, HasCode(0));
  EXPECT_EQ(facade.callsOf(tOp::remove).size(), 1u) << "back to the onboard clock withdraws the settings";
  EXPECT_TRUE(startOperations().empty());
  EXPECT_TRUE(stopOperations().empty());

  // The onboard clock was rewritten to "10MHzRefClock"; verifying the same
  // task again must not take that for an external reference.
  verify(u"OnboardClock");
  // The facade still holds the calls of the whole test, so the one add is that of PXIe_Clk100. A
  // second would mean that the rewritten onboard clock had been deployed as an external reference.
  EXPECT_EQ(facade.callsOf(tOp::add).size(), 1u);
  EXPECT_TRUE(startOperations().empty());
}

TEST_F(RefClkSubExpert, TheTovanFamilyDeploysForAnExternalReferenceOnly) {
  fresh(tFamily::tovan, nQVTEST000::kTovanModuleID);
  // On this family the onboard clock still compiles a rate route, from 100MHzRefClockRate, but
  // nothing is added to the task and there is nothing to start.
  verify(u"OnboardClock");
  EXPECT_TRUE(facade.callsOf(tOp::add).empty());
  EXPECT_TRUE(startOperations().empty());
  verify(u"PXIe_Clk100");
  EXPECT_EQ(facade.callsOf(tOp::add).size(), 1u);
  EXPECT_EQ(startOperations(), (std::vector<tControlOperation>{{31, nControlOperations::kStart}}));
  EXPECT_EQ(stopOperations(), (std::vector<tControlOperation>{{31, nControlOperations::kStop}}));
}

TEST_F(RefClkSubExpert, WhatTheRuntimeReportsAboutThePLLStopsTheDeployment) {
  fresh(tFamily::kora);
  // Plants the error in the settings' runtime data before the verification. It has to follow
  // fresh(), which builds the sub-expert that owns these settings. The verification must pass this
  // code on and stop before it names the resource or adds anything to the task.
  pll().settings.runtimeData.reportedCode = -50150;
  verify(u"PXIe_Clk100");
  EXPECT_THAT(mStatus, HasCode(-50150));
  EXPECT_TRUE(facade.callsOf(tOp::add).empty());
  EXPECT_EQ(pll().settings.resourceID.getName(), nQVSTL100::tString()) << "the identifier is not stored";
}

TEST_F(RefClkSubExpert, DestroyingTheSubExpertWithdrawsAndReleasesThePLLSettings) {
  fresh(tFamily::kora);
  verify(u"PXIe_Clk100");
  // Forgets the reservation and the add, so that the two calls counted below come from the
  // destructor alone. Their order matters: the settings are removed while their identifier is
  // still reserved, and then the identifier is released.
  facade.clearCalls();
  expert.reset();
  const auto& calls = facade.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].op, tOp::remove);
  EXPECT_EQ(calls[1].op, tOp::release);
  EXPECT_EQ(calls[1].id, 31u);
}

TEST_F(RefClkSubExpert, ThePlainClassOffersNoPLLOperationsAndRoutesCommitInOrder) {
  fresh(tFamily::plain);
  verify(u"OnboardClock");
  EXPECT_TRUE(startOperations().empty());
  EXPECT_TRUE(stopOperations().empty());
  tCollector commit;
  tCollector uncommit;
  expert->addCommitControlOperations(commit, mStatus);
  expert->addUncommitControlOperations(uncommit, mStatus);
  ASSERT_EQ(commit.items.size(), 2u);
  ASSERT_EQ(uncommit.items.size(), 2u);
  EXPECT_EQ(commit.items[0].runtimePrimitiveID, uncommit.items[1].runtimePrimitiveID) << "rate route first";
  EXPECT_EQ(commit.items[1].runtimePrimitiveID, uncommit.items[0].runtimePrimitiveID);
  // The two comparisons above show only that uncommit mirrors commit and would hold with either
  // route in front. This one fixes which route comes first.
  EXPECT_EQ(commit.items[0].runtimePrimitiveID, nQVROVA220::kRouteControlPrimitiveBase + 1);
}

TEST_F(RefClkSubExpert, TellsAnExternalReferenceFromTheEffectiveSource) {
  fresh(tFamily::plain);
  struct tCase {
    const char16_t* source;
    uint32_t external;
  };
  for (const tCase& c :
       {tCase{u"None", 0}, tCase{u"", 0}, tCase{u"onboardclock", 0}, tCase{u"PFI0", 1}, tCase{u"PXIe_Clk100", 1}}) {
    // Writes the effective value directly, without a verification, so the name is judged as it
    // stands and not after a rewrite. The lower-case "onboardclock" shows that case does not
    // matter. PXIe_Clk100 counts as external on the plain class too, since the name alone decides.
    expert->sourceRoute()->getSourceTerminal()._effectiveCopy() = c.source;
    EXPECT_EQ(expert->isExternalReference(mStatus), c.external) << text(nQVSTL100::tWString(c.source)).size();
  }
  // A source whose reading fails is no external reference: the failure is
  // what the caller gets.
  struct tFailingRead : nQVQATA200::iAttributeRetrievalStrategy {
    void retrieve(nQVQATA200::iAttribute&, tStatus2& status) override { status._setBareCode(-50150); }
  } failingRead;
  tTerminalAttribute& source = expert->sourceRoute()->getSourceTerminal();
  // With a working read, PFI0 would give 1, as in the list above, so the 0 below can come only
  // from the failed read.
  source._effectiveCopy() = u"PFI0";
  source.setRetrievalStrategy(&failingRead);
  tStatus2 status;
  EXPECT_EQ(expert->isExternalReference(status), 0u);
  EXPECT_THAT(status, HasCode(-50150));
  // The strategy is a local object, while the attribute belongs to the fixture's sub-expert and
  // outlives this function, so the pointer is taken back before the strategy goes out of scope.
  source.setRetrievalStrategy(nullptr);
}

// Every allocation of a verification failed in turn, for each family and
// the sources it rewrites or routes: the failure is reported or the
// verification leaves exactly the clean result.
TEST_F(RefClkSubExpert, VerificationReportsEveryFailedAllocationOrGivesTheCleanResult) {
  struct tCase {
    tFamily family;
    const char16_t* source;
  };
  // PXI_Clk10 is refused even when no allocation fails. It is here because building the error
  // description is part of what the sweep has to cover, and its code, -89136, is therefore among
  // those passed to the sweep.
  const tCase cases[] = {{tFamily::plain, u"OnboardClock"}, {tFamily::plain, u"20MHzRefClock"},
                         {tFamily::kora, u"OnboardClock"},  {tFamily::kora, u"PXIe_Clk100"},
                         {tFamily::kora, u"PXI_Clk10"},     {tFamily::tovan, u"OnboardClock"},
                         {tFamily::tovan, u"PFI2"}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(nQVTEST000::narrow(c.source));
    const uint32_t productID = c.family == tFamily::tovan ? nQVTEST000::kTovanModuleID : nQVTEST000::kBrenModuleID;
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          fresh(c.family, productID);
          nQVTEST000::setByUser(expert->sourceRoute()->getSourceTerminal(), c.source);
          takeRequests();
        },
        [&] {
          tStatus2 status;
          expert->verify(status);
          // Ends the planned failure before the state text is built, since the strings below
          // allocate too and must not be the ones that fail.
          nQVTEST000::endPlannedFailure();
          // Puts the whole result into one text that can be compared: source, rate, then each
          // route as its source and destinations. For PXIe_Clk100 on the timing-ASIC family it
          // begins with "/Dev1/PXIe_Clk100|100000000.000000".
          std::string state = nQVTEST000::narrow(expert->sourceRoute()->getSourceTerminal().getEffectiveValue()) + "|" +
                              std::to_string(expert->rate().getEffectiveValue());
          for (const auto& route : takeRequests()) {
            state += "|" + nQVTEST000::narrow(route.source.c_str());
            for (const auto& to : route.destinations) state += ">" + nQVTEST000::narrow(to.c_str());
          }
          return nQVTEST000::tSweepOutcome<std::string>{status.getCode(), state};
        },
        {-50352, -89136});
    // Guards against an empty sweep, which would pass without having failed a single allocation.
    EXPECT_GT(summary.allocations, 0u);
  }
}

// A sub-expert whose construction failed is taken out of the map before it
// is destroyed: neither its rate nor its source stays behind.
TEST_F(RefClkSubExpert, AFailedConstructionLeavesNoAttributeInTheMap) {
  for (tFamily family : {tFamily::plain, tFamily::kora, tFamily::tovan}) {
    const auto* product =
        &nQVTEST000::product(family == tFamily::tovan ? nQVTEST000::kTovanModuleID : nQVTEST000::kBrenModuleID);
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          expert.reset();
          map.reset();
          map.emplace();
          tStatus2 status;
          map->initialize(&facade, &hash, status);
        },
        [&] {
          tStatus2 status;
          int32_t code = 0;
          std::unique_ptr<tRefClkSubExpert> made;
          // Taken before the construction, so that unregisterSince() removes just what this
          // construction registered.
          const uint64_t mark = map->registrationMark();
          switch (family) {
            case tFamily::plain:
              made.reset(nQVKEVA100::newObject<tRefClkSubExpert>(&code, nullptr, &mFactory, mUtilities.get(),
                                                                 &kRouteDevice, product->timebaseCaps, *map, status));
              break;
            case tFamily::kora:
              made.reset(nQVKEVA100::newObject<tKORARefClkSubExpert>(&code, &facade, &mFactory, mUtilities.get(),
                                                                     &kRouteDevice, product, *map, status));
              break;
            case tFamily::tovan:
              made.reset(nQVKEVA100::newObject<tTovanRefClkSubExpert>(&code, &facade, &mFactory, mUtilities.get(),
                                                                      &kRouteDevice, product, *map, status));
              break;
          }
          nQVTEST000::endPlannedFailure();
          // Construction can fail in two ways: newObject() returns null and sets the code, or it
          // returns an object and leaves a fatal status. In the second case the attributes must
          // leave the map before the object is destroyed, or the map would keep entries for
          // attributes that no longer exist.
          if (made && status.isFatal()) {
            map->unregisterSince(mark);
            made.reset();
          }
          // A status of its own keeps the lookups from changing the construction's status, which
          // is reported at the end.
          tStatus2 lookup;
          std::string registered;
          for (uint32_t id : {4885u, 4886u}) {
            const nQVQATA200::tAttributeBase* attribute = map->getAttribute(id, lookup);
            if (attribute != nullptr) registered += std::to_string(attribute->id()) + " ";
          }
          if (!made) {
            EXPECT_EQ(registered, "") << "attributes of a dropped sub-expert";
          }
          // An object that is still here had no fatal status, since the block above dropped the
          // others. If it nevertheless has no source route, the source attribute must not be left
          // in the map.
          if (made && made->sourceRoute() == nullptr) {
            EXPECT_EQ(map->getAttribute(4886, lookup), nullptr) << "the source of a dropped route";
          }
          // The code from newObject() comes first, as it tells of a failure that left no object;
          // otherwise the status decides.
          return nQVTEST000::tSweepOutcome<std::string>{code != 0 ? code : status.getCode(), registered};
        });
    EXPECT_EQ(summary.cleanCode, 0);
    EXPECT_GT(summary.allocations, 0u);
  }
}

// ---- a reused sub-expert against a fresh one --------------------------------------------------

struct tRefClkStep {
  // More than a label: the reuse test expects a step to fail exactly when this text ends with
  // "refused".
  const char* what;
  std::vector<nQVTEST000::tSetting> settings;
};

// A sub-expert of the family on its own map and task, as the generated
// initializer leaves it ("None" and 1e7); the application's values as the
// last step left them.
struct tRefClkObject {
  tRefClkObject(tFamily family, nQVSWERVE000::iRoutingFactory& factory, nQVSWERVE000::iTerminalUtilities* utilities,
                uint32_t productID = 0) {
    // The routing records are global, so building a new object clears them for every other object
    // as well. verifyAndTake() copes with this by noting the number of records right before its
    // own verification.
    nQVROVA220::resetRoutingRecords();
    facade.nextRuntimePrimitiveID = 31;
    tStatus2 status;
    map.initialize(&facade, &hash, status);
    // Zero stands for the family's usual product. The withdrawal test passes another one to get a
    // board with fewer rates.
    if (productID == 0) productID = family == tFamily::tovan ? nQVTEST000::kTovanModuleID : nQVTEST000::kBrenModuleID;
    const auto* product = &nQVTEST000::product(productID);
    switch (family) {
      case tFamily::plain:
        expert.reset(nQVKEVA100::newObject<tRefClkSubExpert>(nullptr, nullptr, &factory, utilities, &kRouteDevice,
                                                             product->timebaseCaps, map, status));
        break;
      case tFamily::kora:
        expert.reset(nQVKEVA100::newObject<tKORARefClkSubExpert>(nullptr, &facade, &factory, utilities, &kRouteDevice,
                                                                 product, map, status));
        break;
      case tFamily::tovan:
        expert.reset(nQVKEVA100::newObject<tTovanRefClkSubExpert>(nullptr, &facade, &factory, utilities, &kRouteDevice,
                                                                  product, map, status));
        break;
    }
    EXPECT_THAT(status, HasCode(0));
    nQVTEST000::initializeString(expert->sourceRoute()->getSourceTerminal(), u"None");
    nQVTEST000::initializeDouble(expert->rate(), 1e7);
  }
  // The order of the members sets the order of destruction: the sub-expert goes first, while the
  // map it is registered in and the facade it withdraws its settings from still exist.
  tFakeTaskFacade facade;
  nQVTEST000::tListHash hash{{4885, 4886}};
  tMFXAttributeMap map;
  std::unique_ptr<tRefClkSubExpert> expert;
  std::vector<nQVTEST000::tSetting> applied;
};

// What a verification hands on: the status, both values, the routes, the
// deployed settings and the commit, uncommit, start and stop lists.  A
// refused verification hands on its status alone.
std::vector<nQVTEST000::tHandedOn> verifyAndTake(tRefClkObject& o, const tRefClkStep& step) {
  EXPECT_TRUE(nQVTEST000::applyAsApplication(o.map, o.applied, step.settings)) << step.what;
  // A verification counts as one phase, which is why the tests read their results at index 0 of
  // each step.
  std::vector<nQVTEST000::tHandedOn> phases(1);
  nQVTEST000::tHandedOn& h = phases[0];
  const size_t routes = nQVROVA220::routeRequests().size();
  tStatus2 status;
  o.expert->verify(status);
  nQVTEST000::takeStatus(h, status);
  if (status.isFatal()) return phases;
  nQVTEST000::takeValues(h, o.map);
  nQVTEST000::takeRouteRequests(h, routes);
  nQVTEST000::takeDeployed(h, o.facade);
  nQVTEST000::takeControls(h, "commit", *o.expert, &tRefClkSubExpert::addCommitControlOperations);
  nQVTEST000::takeControls(h, "uncommit", *o.expert, &tRefClkSubExpert::addUncommitControlOperations);
  nQVTEST000::takeControls(h, "start", *o.expert, &tRefClkSubExpert::addStartControlOperations);
  nQVTEST000::takeControls(h, "stop", *o.expert, &tRefClkSubExpert::addStopControlOperations);
  return phases;
}

TEST_F(RefClkSubExpert, AReusedSubExpertHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using nQVTEST000::tSetting;
  const auto source = [](const char16_t* name) { return tSetting{4886, std::u16string(name)}; };
  const auto rate = [](double hz) { return tSetting{4885, hz}; };
  struct tCase {
    tFamily family;
    std::vector<tRefClkStep> kinds;
    tRefClkStep refused;
  };
  // Each refused step would notice a value left over from another step. PFI0 without a rate is
  // refused with -200735, but if the 2e7 of the earlier kind were still set it would succeed.
  const tCase cases[] = {
      {tFamily::plain,
       {{"the onboard clock", {source(u"OnboardClock")}},
        {"PXI_Clk10", {source(u"PXI_Clk10")}},
        {"the 20 MHz reference", {source(u"20MHzRefClock")}},
        {"PFI0 at 2e7", {source(u"PFI0"), rate(2e7)}},
        {"none", {source(u"None")}}},
       {"PFI0 without a rate, refused", {source(u"PFI0")}}},
      {tFamily::kora,
       {{"the onboard clock", {source(u"OnboardClock")}},
        {"PXIe_Clk100", {source(u"PXIe_Clk100")}},
        {"none", {source(u"None")}}},
       {"PXI_Clk10, refused", {source(u"PXI_Clk10")}}},
      {tFamily::tovan,
       {{"the onboard clock", {source(u"OnboardClock")}},
        {"PXIe_Clk100", {source(u"PXIe_Clk100")}},
        {"PFI2", {source(u"PFI2")}}},
       {"PXIe_Clk100 at 1e7, refused", {source(u"PXIe_Clk100"), rate(1e7)}}},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.family));
    nQVTEST000::tReuseFamily<tRefClkObject, tRefClkStep> family;
    const tFamily kind = c.family;
    family.makeFresh = [this, kind] { return std::make_unique<tRefClkObject>(kind, mFactory, mUtilities.get()); };
    family.run = verifyAndTake;
    std::vector<tRefClkStep> steps = nQVTEST000::everyOrderedPair(c.kinds);
    // Places the refused step third, after two good verifications and before the remaining ones,
    // so that the reuse after a failure is compared with a fresh object too. The list must hold at
    // least two steps for this position to exist.
    steps.insert(steps.begin() + 2, c.refused);
    const auto reused = nQVTEST000::expectReuseActsAsFresh(family, steps);
    ASSERT_EQ(reused.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(reused[i][0].code < 0, std::string(steps[i].what).ends_with("refused"))
          << steps[i].what << " " << reused[i][0].code;
    }
  }
}

// A rate route an earlier verification compiled is withdrawn when the
// present rate names no signal of the row's list: an external terminal at a
// rate the list lacks, and a timing-ASIC reference whose rate the row
// lacks (the board lists 1e7 and 2e7 only).
TEST_F(RefClkSubExpert, ARateRouteNoLongerAskedForIsWithdrawn) {
  using nQVTEST000::tSetting;
  const auto source = [](const char16_t* name) { return tSetting{4886, std::u16string(name)}; };
  const auto rate = [](double hz) { return tSetting{4885, hz}; };
  struct tCase {
    tFamily family;
    uint32_t productID;
    std::vector<tRefClkStep> steps;
  };
  // In each case the first step compiles a rate route and the second has a rate without a signal:
  // 3e7 on the plain class, and the 1e8 of PXIe_Clk100 on a board that lists 1e7 and 2e7.
  const tCase cases[] = {
      {tFamily::plain,
       nQVTEST000::kBrenModuleID,
       {{"PFI0 at 1e8", {source(u"PFI0"), rate(1e8)}}, {"PFI0 at 3e7", {source(u"PFI0"), rate(3e7)}}}},
      {tFamily::kora,
       nQVTEST000::kBrenBoardID,
       {{"the 10 MHz reference", {source(u"10MHzRefClock")}}, {"PXIe_Clk100", {source(u"PXIe_Clk100")}}}},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.family));
    nQVTEST000::tReuseFamily<tRefClkObject, tRefClkStep> family;
    family.makeFresh = [this, &c] {
      return std::make_unique<tRefClkObject>(c.family, mFactory, mUtilities.get(), c.productID);
    };
    family.run = verifyAndTake;
    const auto reused = nQVTEST000::expectReuseActsAsFresh(family, c.steps);
    ASSERT_EQ(reused.size(), 2u);
    EXPECT_EQ(reused[1][0].code, 0);
    // With both routes present the commit list has two entries, as in the commit order test. One
    // entry shows that the rate route of the first step is no longer committed.
    EXPECT_EQ(reused[1][0].controls.at("commit").size(), 1u) << "the source route alone";
  }
}

}  // namespace
