// The AI timing expert base: its registration and cast, the base
// initialization that holds the device, and the settings strategy's
// commit and control operations as the concrete experts reach them.
#include "module/ai/tAITimingExpert.h"

#include "calibrationFixtures.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/routes/tOutputRouteExpert.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/ownership.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "testPrelude.h"
#include "testsupport/failureSweep.h"
#include "testsupport/tFakeTaskFacade.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVOBLA100::tControlOperation;
using nQVTARNX100::tAITimingExpert;
using nQVTARNX100::tChannelNameAttribute;
using nQVTARNX100::tControlOperationList;
using nQVTARNX100::tInputTimingSettingsStrategy;
using nQVTEST000::tFakeTaskFacade;
using tOp = tFakeTaskFacade::tOp;
using tCollector = nQVTEST000::tRecordingCollector<tControlOperation>;

// The simulated device's row on the given bus, with a FIFO word.
struct tBusProduct {
  // Copies the row so that bus type and FIFO divisor can be changed without touching the shared
  // table. The record is then pointed at the copies. It refers to members of the same object, so a
  // copied tBusProduct would still point into the one it was copied from.
  explicit tBusProduct(uint32_t busType) {
    const auto* base = nQVTARNRLP100::kProductTable[36];
    record = *base;
    ai = *base->aiCaps;
    ai.fifo.divisor = nQVTARNRLP100::known<uint32_t>(24);
    bus = *base->busDescriptor;
    bus.busType = busType;
    record.aiCaps = &ai;
    record.busDescriptor = &bus;
  }
  nQVTARNRLP100::tProductDescriptorRecord record{};
  nQVTARNRLP100::tAICaps ai{};
  nQVTARNRLP100::tBusDescriptor bus{};
};

// The smallest concrete AI timing expert: it owns a settings strategy and
// uses the base's helpers for its commit and its control operations.
class tTestAITimingExpert final : public tAITimingExpert {
 public:
  // The product goes to the settings strategy, which reads the bus from it. It may be null here,
  // as the test without a product shows.
  explicit tTestAITimingExpert(const nQVTARNRLP100::tProductDescriptorRecord* product) : strategy(product, nullptr) {}

  // Left empty because the tests call initializeBase or initializeStrategy directly, each setting
  // up only the part it needs.
  void initializeAITiming(nQVQATA200::iTaskFacade*, nQVVTS000::IvtsObjectEZPtr, nQVSWERVE000::iRoutingFactory*,
                          nQVSWERVE000::iTerminalUtilities*, const nQVHUXO100::tGUID&,
                          const nQVTARNRLP100::tProductDescriptorRecord*, uint32_t, tStatus2&) override {}
  void getTriggerExperts(tChannelNameAttribute** start, tChannelNameAttribute** reference,
                         tChannelNameAttribute** pause, tStatus2&) override {
    *start = *reference = *pause = nullptr;
  }
  void verifyTiming(nQVTARNX100::tAITimingVerification&, tStatus2&) override {}
  bool isFreeRunningSampleClock(tStatus2&) override { return false; }
  uint32_t getTimingSettingsPrimitiveID() override { return strategy.getPrimitiveID(); }
  // Passes on only the force flag and the value; the first and third arguments have no effect in
  // this class.
  void commitTimingControllerSettings(uint32_t, uint32_t force, uint32_t, uint32_t value, tStatus2& status) override {
    _commitTimingControllerSettings(strategy, force, value, status);
  }
  bool hasConvertClock() override { return true; }
  // With the next method this fixes the task as finite and hardware timed, the condition the
  // expected control operations below are written for.
  int32_t getSampleTimingType(tStatus2&) override { return 10388; }
  int32_t getSampleMode(tStatus2&) override { return 10178; }
  int32_t getReferenceTriggerType(tStatus2&) override { return referenceType; }
  // Counts its calls, so a test can tell whether the base asked for the pretrigger at all and not
  // only what it did with the answer.
  uint32_t getPretriggerSamples(tStatus2&) override {
    ++pretriggerReads;
    return pretrigger;
  }
  uint64_t getSamplesPerChannel(tStatus2&) override { return 1000; }
  void addStartControlOperations(tControlOperationList& collector, tStatus2& status) override {
    _addStartControlOperations(strategy, collector, status);
  }
  void addStopControlOperations(tControlOperationList& collector, tStatus2& status) override {
    _addStopControlOperations(strategy, collector, status);
  }
  void addAuxiliaryControlOperations(tControlOperationList& collector, tStatus2& status) override {
    _addAuxiliaryControlOperations(strategy, collector, status);
  }
  void addAuxiliaryUncommitControlOperations(tControlOperationList& collector, tStatus2& status) override {
    _addAuxiliaryUncommitControlOperations(strategy, collector, status);
  }

  // Must run before timing parameters are set or a commit is made. The facade has to outlive the
  // expert, which gives its identifier back on destruction.
  void initializeStrategy(tFakeTaskFacade& facade, tStatus2& status) {
    strategy.initialize(facade, nQVOBLA100::tEnvironmentID(1, 0), nQVOBLA100::tGeneralIdentifier(),
                        nQVSTL100::tString("nQVTARNR100::tInputTimingControllerSupervisor"), nQVTARNX100::kNoArgument,
                        status);
  }

  tInputTimingSettingsStrategy strategy;
  int32_t referenceType = 10230;
  uint32_t pretrigger = 0;
  int pretriggerReads = 0;
};

TEST(AITimingExpert, IsAbstractAndCastsToItselfAndTheTimingExpert) {
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNX100::tAITimingExpert", code);
  ASSERT_EQ(code, 0);
  // The class is registered and found by name, yet creating it gives null and a nonzero code: it
  // serves for casts and cannot be built itself.
  EXPECT_EQ(nQVTARNR100::createInstanceAs<tAITimingExpert>(cls, code), nullptr);
  EXPECT_NE(code, 0);

  tTestAITimingExpert expert(nQVTARNRLP100::kProductTable[36]);
  EXPECT_EQ(nQVTARNR100::tokenCast<tAITimingExpert>(&expert), &expert);
  EXPECT_EQ(nQVTARNR100::tokenCast<nQVTARNX100::tTimingExpert>(&expert), &expert);
  // The output route expert is no base of this class, so the cast answers null. This shows that
  // the cast really tests the type.
  EXPECT_EQ(nQVTARNR100::tokenCast<nQVTARNX100::tOutputRouteExpert>(&expert), nullptr);
}

class AITimingExpertBase : public nQVTEST000::tStoreTest {};

TEST_F(AITimingExpertBase, RunsTheBaseInitializeAndGivesTheDeviceReferenceBack) {
  struct tCase {
    const char* what;
    const nQVTARNRLP100::tProductDescriptorRecord* product;
    int32_t code;
  };
  const tCase cases[] = {{"a product", nQVTARNRLP100::kProductTable[36], 0}, {"no product", nullptr, -50150}};
  for (const tCase& c : cases) {
    tFakeTaskFacade facade;
    nQVVTS000::IvtsObjectEZPtr device = nQVTEST000::seedCalibratedDevice({});
    {
      // The inner scope ends the expert before the references are counted, so a device reference
      // it failed to give back would show up below.
      tTestAITimingExpert expert(c.product);
      tStatus2 status;
      // A null device identity stops the base after the attributes and the
      // device property: no routes are needed.
      expert.initializeBase(&facade, device, nullptr, nullptr, nQVHUXO100::tGUID(), c.product,
                            &nQVTARNX100::kAIConversionLevelTimingExpertAttributeHash, u"ai/SampleClock", status);
      EXPECT_EQ(status.getCode(), c.code) << c.what;
      tStatus2 lookup;
      // The attribute is there even in the case that fails for lack of a product, so attributes
      // are registered before the product is checked.
      EXPECT_NE(expert.getAttribute(nQVTARNR100::nAttributes::kSampleClockRate, lookup), nullptr) << c.what;
      EXPECT_EQ(expert.getProduct(), c.product) << c.what;
    }
    // Drops the test's own reference first. What is still outstanding after that could only be the
    // expert's.
    device.reset();
    EXPECT_EQ(nQVTEST000::localStore().outstandingReferences(), 0) << c.what;
  }
}

TEST(AITimingExpert, ControlOperationsFollowBusDeferralAndDeployment) {
  struct tCase {
    const char* what;
    uint32_t bus;
    bool deploy;
    std::vector<uint32_t> codes;  // start, stop, auxiliary, auxiliary uncommit
  };
  // Undeployed settings give no operations at all. On PCI Express only the auxiliary pair 4100 and
  // 4101 appears, while USB adds start (2) and stop (3) in front of it.
  const tCase cases[] = {
      {"never deployed", 4, false, {}},
      {"PCI Express, first verification, finite hardware-timed", 7, true, {4100, 4101}},
      {"USB, first verification, finite hardware-timed", 4, true, {2, 3, 4100, 4101}},
  };
  for (const tCase& c : cases) {
    const tBusProduct product(c.bus);
    tFakeTaskFacade facade;  // outlives the expert, which releases its identifier
    // A chosen first identifier, so the operations carry a number that cannot be mistaken for a
    // default of 0.
    facade.nextRuntimePrimitiveID = 60;
    tTestAITimingExpert expert(&product.record);
    tStatus2 status;
    expert.initializeStrategy(facade, status);
    expert.strategy.setTimingParameters(1, 0, 0, 1, 0xFFFFFFFF, 0, 0, 1, status);
    if (c.deploy) expert.commitTimingControllerSettings(0, 0, 0, 0, status);
    ASSERT_THAT(status, IsClean()) << c.what;
    tCollector ops;
    expert.addStartControlOperations(ops, status);
    expert.addStopControlOperations(ops, status);
    expert.addAuxiliaryControlOperations(ops, status);
    expert.addAuxiliaryUncommitControlOperations(ops, status);
    EXPECT_THAT(status, IsClean()) << c.what;
    std::vector<tControlOperation> expected;
    // One collector receives the four lists in turn, so the expected operations are in call order
    // and all carry the same identifier.
    for (uint32_t code : c.codes) expected.push_back({expert.getTimingSettingsPrimitiveID(), code});
    EXPECT_EQ(ops.items, expected) << c.what;
  }
}

// The strategy's settings as initialize made them: a failed allocation is
// reported, never settings whose identifier lost its resource name.
TEST(AITimingSettingsStrategy, InitializeReportsEveryFailedAllocationOrMakesTheCleanSettings) {
  const tBusProduct product(4);
  tFakeTaskFacade facade;  // outlives the strategy, which releases its identifier
  nQVTARNR100::tHeapObjectPtr<tInputTimingSettingsStrategy> strategy;
  tStatus2 made;
  // Made ahead of the sweep, with the supervisor name below, so that only allocations within
  // initialize are made to fail.
  const nQVOBLA100::tGeneralIdentifier identifier(nQVHUXO100::tGUID{}, nQVSTL100::tString("AITimingController"), 0,
                                                  made);
  const nQVSTL100::tString supervisor("nQVTARNR100::tInputTimingControllerSupervisor");
  ASSERT_THAT(made, IsClean());
  // The first function makes a new strategy for each round, the second runs under the planned
  // failure and returns the code and the resource name. A round without an error must show the
  // same name as the clean run.
  const auto summary = nQVTEST000::sweepAllocationFailures(
      [&] { strategy.reset(nQVKEVA100::newObject<tInputTimingSettingsStrategy>(nullptr, &product.record, nullptr)); },
      [&] {
        tStatus2 status;
        strategy->initialize(facade, nQVOBLA100::tEnvironmentID(1, 0), identifier, supervisor, nQVTARNX100::kNoArgument,
                             status);
        // Ends the planned failure before the test allocates its own string, which would otherwise
        // be hit in place of the code under test.
        nQVTEST000::endPlannedFailure();
        std::string name;
        if (status.getCode() == 0) name = strategy->settings().resourceID.getName().c_str();
        return nQVTEST000::tSweepOutcome<std::string>{status.getCode(), name};
      });
  EXPECT_EQ(summary.cleanCode, 0);
  // At least one failure must have been reported. Otherwise the sweep would pass without having
  // touched an allocation.
  EXPECT_GT(summary.reported, 0u);
  strategy.reset();
}

// Timing settings whose addition the task refused are not deployed: the
// control lists name nothing of them, and the next commit adds them again.
TEST(AITimingExpert, SettingsTheTaskRefusedAreNotNamedAndTheNextCommitAddsThem) {
  const tBusProduct product(4);
  tFakeTaskFacade facade;
  facade.nextRuntimePrimitiveID = 60;
  tTestAITimingExpert expert(&product.record);
  tStatus2 status;
  expert.initializeStrategy(facade, status);
  expert.strategy.setTimingParameters(1, 0, 0, 1, 0xFFFFFFFF, 0, 0, 1, status);
  ASSERT_THAT(status, IsClean());
  const auto operations = [&] {
    tStatus2 listed;
    tCollector ops;
    expert.addStartControlOperations(ops, listed);
    expert.addStopControlOperations(ops, listed);
    expert.addAuxiliaryControlOperations(ops, listed);
    expert.addAuxiliaryUncommitControlOperations(ops, listed);
    EXPECT_THAT(listed, IsClean());
    return ops.items;
  };
  // Only the next add is refused. The second commit therefore succeeds without any change to the
  // facade.
  facade.failNext(tOp::add, -50103);
  expert.commitTimingControllerSettings(0, 0, 0, 0, status);
  EXPECT_THAT(status, HasCode(-50103));
  EXPECT_FALSE(expert.strategy.isDeployed());
  EXPECT_TRUE(operations().empty());

  // The error has to be cleared, because a commit that is given a failed status stops before it
  // deploys anything.
  status.clear();
  expert.commitTimingControllerSettings(0, 0, 0, 0, status);
  EXPECT_THAT(status, IsClean());
  // The refused add is counted too, which makes two. An update would mean that the expert took the
  // refused settings for deployed ones.
  EXPECT_EQ(facade.callsOf(tOp::add).size(), 2u);
  EXPECT_TRUE(facade.callsOf(tOp::update).empty());
  const uint32_t id = expert.getTimingSettingsPrimitiveID();
  EXPECT_EQ(operations(), (std::vector<tControlOperation>{{id, 2}, {id, 3}, {id, 4100}, {id, 4101}}));
}

TEST(AITimingExpert, CommitGatesTheValueByBusAndReferenceTrigger) {
  struct tCase {
    const char* what;
    uint32_t bus;
    int32_t referenceType;
    uint32_t pretrigger;
    uint32_t force;
    uint32_t gated;
    int pretriggerReads;
  };
  // The value 77 gets through only on USB with a reference trigger and a nonzero pretrigger. With
  // type 10230 the pretrigger is not even read. On PCI Express it is read once, but the gated
  // value stays 0.
  const tCase cases[] = {
      {"USB, no reference trigger: pretrigger not asked", 4, 10230, 100, 0, 0, 0},
      {"USB, analog edge reference trigger with a pretrigger", 4, 10099, 100, 1, 77, 1},
      {"USB, reference trigger without pretrigger", 4, 10150, 0, 0, 0, 1},
      {"PCI Express, reference trigger with a pretrigger", 7, 10099, 100, 1, 0, 1},
  };
  for (const tCase& c : cases) {
    const tBusProduct product(c.bus);
    tFakeTaskFacade facade;
    tTestAITimingExpert expert(&product.record);
    expert.referenceType = c.referenceType;
    expert.pretrigger = c.pretrigger;
    tStatus2 status;
    expert.initializeStrategy(facade, status);
    // The 5 and the 2 are the line value and the signal code. Both differ from their reset values,
    // so it is visible below whether the forced commit reset them.
    expert.strategy.setTimingParameters(0, 0, 0, 1, 5, 2, 0, 1, status);
    expert.commitTimingControllerSettings(0, c.force, 0, 77, status);
    ASSERT_THAT(status, IsClean()) << c.what;
    const auto& r = expert.strategy.settings().record;
    EXPECT_EQ(r.conversionBlock.pretriggerGatedValue, c.gated) << c.what;
    EXPECT_EQ(expert.pretriggerReads, c.pretriggerReads) << c.what;
    // Forced: the line value and the signal code are reset before the commit.
    EXPECT_EQ(r.lineValue, c.force != 0 ? 0xFFFFFFFFu : 5u) << c.what;
    EXPECT_EQ(r.signalCode, c.force != 0 ? 0u : 2u) << c.what;
    EXPECT_EQ(facade.callsOf(tOp::add).size(), 1u) << c.what;
  }

  // An earlier error stops the commit before anything is asked or deployed.
  const tBusProduct product(4);
  tFakeTaskFacade facade;
  tTestAITimingExpert expert(&product.record);
  // With this trigger type the pretrigger would normally be read, so a count of 0 below shows that
  // the commit stopped because of the earlier error.
  expert.referenceType = 10099;
  tStatus2 status;
  expert.initializeStrategy(facade, status);
  nQVTARNR100::nQVKOALA_1_0::setBareCode(status, -50001);
  expert.commitTimingControllerSettings(0, 1, 0, 77, status);
  EXPECT_EQ(expert.pretriggerReads, 0);
  EXPECT_TRUE(facade.callsOf(tOp::add).empty());
}

}  // namespace
