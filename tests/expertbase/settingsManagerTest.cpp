// Deploying settings through the settings manager, owning broker objects,
// and what the fake task facade shows of the settings it is given.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "module/expertbase/settings/settingsSourcePaths.h"
#include "module/expertbase/settings/tBrokerObjectPtr.h"
#include "module/expertbase/settings/tDMMSettings.h"
#include "module/expertbase/settings/tEEPROMSettings.h"
#include "module/expertbase/settings/tInputTimingControllerSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "tests/expertbase/settingsTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using namespace nQVTESTSET;
using nQVOBLA100::tEnvironmentID;
using nQVTARNR100::tDMMSettings;
using nQVTARNR100::tEEPROMSettings;
using nQVTARNR100::tInputTimingControllerSettings;
using nQVTARNX100::tBrokerObjectPtr;
using nQVTARNX100::tSettingsManager;
using tOp = tFakeTaskFacade::tOp;

const nQVSTL100::tString kSupervisor("nQVTARNR100::tDMMSupervisor");
const tEnvironmentID kUserMode(tEnvironmentID::kUserMode, 0);

// (operation, identifier) of every call, in order.
std::vector<std::pair<tOp, uint32_t>> opsOf(const tFakeTaskFacade& facade) {
  std::vector<std::pair<tOp, uint32_t>> out;
  for (const auto& c : facade.calls()) out.emplace_back(c.op, c.id);
  return out;
}

TEST(SettingsManager, ADestroyedManagerThatWasNeverInitializedCallsNothing) {
  tFakeTaskFacade facade;
  { tSettingsManager<tDMMSettings> manager; }
  EXPECT_TRUE(facade.calls().empty());
}

TEST(SettingsManager, AddsFirstThenUpdatesRemovesAndReleasesAtTheEnd) {
  tFakeTaskFacade facade;
  facade.nextRuntimePrimitiveID = 40;
  tStatus2 status;
  {
    tSettingsManager<tDMMSettings> manager;
    manager.initialize(facade, kUserMode, kSupervisor, status);
    ASSERT_EQ(manager.runtimePrimitiveID, 40u);
    tStatus2 scratch;
    EXPECT_EQ(manager.settings.getRuntimePrimitiveID(scratch), 40u) << "the settings are stamped";

    manager.settings.rangeIndex = 3;
    manager.commit(status);
    manager.settings.rangeIndex = 4;
    manager.commit(status);
    manager.remove(status);
    manager.remove(status);  // not deployed any more: nothing
    manager.commit(status);
    EXPECT_TRUE(manager.isDeployed());
  }
  EXPECT_THAT(status, HasCode(0));
  const std::vector<std::pair<tOp, uint32_t>> expected = {{tOp::reserve, 40}, {tOp::add, 40}, {tOp::update, 40},
                                                          {tOp::remove, 40},  {tOp::add, 40}, {tOp::release, 40}};
  EXPECT_EQ(opsOf(facade), expected);

  const auto adds = facade.callsOf(tOp::add);
  EXPECT_EQ(adds[0].supervisorClassName, "nQVTARNR100::tDMMSupervisor");
  EXPECT_EQ(adds[0].environment, kUserMode);
  EXPECT_EQ(adds[0].snapshot.className, "nQVTARNR100::tDMMSettings");
  const auto updates = facade.callsOf(tOp::update);
  EXPECT_EQ(updates[0].changed, 1u);
  tDMMSettings expectedSettings;
  expectedSettings.rangeIndex = 4;
  tStatus2 scratch;
  expectedSettings.setRuntimePrimitiveID(40, scratch);
  EXPECT_EQ(render(updates[0].snapshot.records), render(recordOf(expectedSettings)));
}

// Every update carries changed 1 exactly when a field differs from what
// the manager last deployed: a number, a string, a change made and taken
// back, an update the task refused (the supervisor still holds the older
// settings), and a commit after a removal, which is an addition again.
TEST(SettingsManager, AnUpdateIsChangedExactlyWhenAFieldDiffersFromTheLastDeployedSettings) {
  tFakeTaskFacade facade;
  tStatus2 status;
  tSettingsManager<tEEPROMSettings> manager;
  manager.initialize(facade, kUserMode, nQVSTL100::tString("nQVTARNR100::tEEPROMSupervisor"), status);
  struct tStep {
    const char* what;
    std::function<void(tEEPROMSettings&)> change;
    int32_t refusal;
    tOp op;
    uint32_t changed;
  };
  const auto none = [](tEEPROMSettings&) {};
  const tStep steps[] = {
      {"the addition", [](tEEPROMSettings& s) { s.mode = 2; }, 0, tOp::add, 0},
      {"committed again as it was", none, 0, tOp::update, 0},
      {"a number changed", [](tEEPROMSettings& s) { s.mode = 3; }, 0, tOp::update, 1},
      {"committed again after the change", none, 0, tOp::update, 0},
      {"a string changed", [](tEEPROMSettings& s) { s.parameter = nQVSTL100::tWString(u"a"); }, 0, tOp::update, 1},
      {"the string longer", [](tEEPROMSettings& s) { s.parameter = nQVSTL100::tWString(u"ab"); }, 0, tOp::update, 1},
      {"the string changed, of the same length", [](tEEPROMSettings& s) { s.parameter = nQVSTL100::tWString(u"ac"); },
       0, tOp::update, 1},
      {"the number changed and taken back", [](tEEPROMSettings& s) { s.mode = 3; }, 0, tOp::update, 0},
      {"a change the task refused", [](tEEPROMSettings& s) { s.mode = 4; }, -50103, tOp::update, 1},
      {"the refused change committed again", none, 0, tOp::update, 1},
      {"then unchanged", none, 0, tOp::update, 0},
  };
  for (const tStep& step : steps) {
    step.change(manager.settings);
    if (step.refusal != 0) facade.failNext(tOp::update, step.refusal);
    const size_t before = facade.calls().size();
    manager.commit(status);
    EXPECT_EQ(status.getCode(), step.refusal) << step.what;
    status.clear();
    ASSERT_EQ(facade.calls().size(), before + 1) << step.what;
    const auto& call = facade.calls().back();
    EXPECT_EQ(call.op, step.op) << step.what;
    if (step.op == tOp::update) {
      EXPECT_EQ(call.changed, step.changed) << step.what;
    }
    EXPECT_EQ(manager.changedSinceCommit(), step.refusal != 0 ? 1u : 0u) << step.what;
  }
  manager.settings.mode = 9;
  EXPECT_EQ(manager.changedSinceCommit(), 1u);
  // Removed, the next commit adds again, and the update after it compares with that addition.
  manager.remove(status);
  manager.commit(status);
  manager.commit(status);
  ASSERT_THAT(status, HasCode(0));
  EXPECT_EQ(facade.calls().back().op, tOp::update);
  EXPECT_EQ(facade.calls().back().changed, 0u);
  EXPECT_EQ(facade.calls()[facade.calls().size() - 2].op, tOp::add);
}

TEST(SettingsManager, RemoveBeforeAnyCommitDoesNothing) {
  tFakeTaskFacade facade;
  tStatus2 status;
  tSettingsManager<tDMMSettings> manager;
  manager.initialize(facade, kUserMode, kSupervisor, status);
  manager.remove(status);
  EXPECT_TRUE(facade.callsOf(tOp::remove).empty());
}

TEST(SettingsManager, AnEmptySupervisorNameIsDeployedUnchanged) {
  tFakeTaskFacade facade;
  tStatus2 status;
  tSettingsManager<tDMMSettings> manager;
  manager.initialize(facade, kUserMode, nQVSTL100::tString(""), status);
  manager.commit(status);
  EXPECT_THAT(status, HasCode(0));
  EXPECT_EQ(facade.callsOf(tOp::add).at(0).supervisorClassName, "");
}

// A reservation that cannot succeed leaves no identifier to store or to
// release: neither when the status already failed nor when the manager
// refuses the reservation.
TEST(SettingsManager, NoIdentifierIsKeptWhenTheReservationFails) {
  for (bool failedBefore : {true, false}) {
    SCOPED_TRACE(failedBefore ? "status failed before" : "reservation refused");
    tFakeTaskFacade facade;
    tStatus2 status;
    if (failedBefore) {
      status._setBareCode(-200000);
    } else {
      facade.failNext(tOp::reserve, -50103);
    }
    {
      tSettingsManager<tDMMSettings> manager;
      manager.initialize(facade, kUserMode, kSupervisor, status);
      EXPECT_EQ(manager.runtimePrimitiveID, 0xFFFFFFFFu);
      EXPECT_EQ(manager.settings.runtimePrimitiveID(), 0xFFFFFFFFu);
      manager.commit(status);
      manager.remove(status);
    }
    EXPECT_LT(status.getCode(), 0);
    EXPECT_TRUE(facade.callsOf(tOp::release).empty()) << "identifier 0 was never reserved";
    EXPECT_TRUE(facade.callsOf(tOp::add).empty());
    status.clear();
  }
}

// An addition the task refused leaves the manager as before: not
// deployed, so the next commit adds again rather than updating settings the
// runtime never received.
TEST(SettingsManager, ARefusedAdditionIsNotDeployedAndTheNextCommitAddsAgain) {
  tFakeTaskFacade facade;
  tStatus2 status;
  tSettingsManager<tDMMSettings> manager;
  manager.initialize(facade, kUserMode, kSupervisor, status);
  facade.failNext(tOp::add, -50103);
  manager.commit(status);
  EXPECT_THAT(status, HasCode(-50103));
  EXPECT_FALSE(manager.isDeployed());
  status.clear();
  manager.commit(status);
  EXPECT_THAT(status, HasCode(0));
  EXPECT_TRUE(manager.isDeployed());
  EXPECT_EQ(facade.callsOf(tOp::add).size(), 2u);
  EXPECT_TRUE(facade.callsOf(tOp::update).empty());
}

// A removal the task refused changes nothing: the runtime still holds the
// settings, so they stay deployed with what they were compared with, and the
// next removal withdraws them.
TEST(SettingsManager, ARefusedRemovalLeavesTheSettingsDeployedAndTheNextRemovalWithdrawsThem) {
  tFakeTaskFacade facade;
  tStatus2 status;
  tSettingsManager<tDMMSettings> manager;
  manager.initialize(facade, kUserMode, kSupervisor, status);
  manager.settings.rangeIndex = 3;
  manager.commit(status);
  facade.failNext(tOp::remove, -50103);
  manager.remove(status);
  EXPECT_THAT(status, HasCode(-50103));
  status.clear();
  EXPECT_TRUE(manager.isDeployed());
  EXPECT_EQ(facade.deployed().count(manager.runtimePrimitiveID), 1u);
  EXPECT_EQ(manager.changedSinceCommit(), 0u) << "the comparison point is kept";
  manager.commit(status);
  ASSERT_EQ(facade.calls().back().op, tOp::update);
  EXPECT_EQ(facade.calls().back().changed, 0u);
  manager.remove(status);
  EXPECT_THAT(status, IsClean());
  EXPECT_FALSE(manager.isDeployed());
  EXPECT_TRUE(facade.deployed().empty());
  manager.commit(status);
  EXPECT_EQ(facade.calls().back().op, tOp::add);
}

// A resource identifier's name buffer may fail to allocate when the settings
// are built; an identifier copied in afterwards leaves a whole one, so the
// settings are written and deployed as usual.
TEST(SettingsManager, AnIdentifierCopiedInAfterAFailedConstructionIsWhole) {
  uint64_t constructionAllocations = 0;
  {
    nQVTEST000::tAllocationCounter counter;
    tSettingsManager<tInputTimingControllerSettings> manager;
    constructionAllocations = counter.attempts();
  }
  ASSERT_GT(constructionAllocations, 0u);
  for (uint64_t n = 1; n <= constructionAllocations; ++n) {
    SCOPED_TRACE("failing allocation " + std::to_string(n));
    tFakeTaskFacade facade;
    tStatus2 status;
    std::optional<tSettingsManager<tInputTimingControllerSettings>> manager;
    {
      nQVTEST000::tFailNthAllocation fail(n);
      manager.emplace();
    }
    manager->initialize(facade, kUserMode, nQVSTL100::tString("nQVTARNR100::tInputTimingControllerSupervisor"), status);
    const nQVOBLA100::tGeneralIdentifier identifier(nQVHUXO100::tGUID(), nQVSTL100::tString("AITimingController"), 0,
                                                    status);
    manager->settings.resourceID = identifier;
    ASSERT_THAT(status, IsClean());
    EXPECT_FALSE(manager->settings.resourceID.allocationFailed());
    manager->commit(status);
    manager->commit(status);
    EXPECT_THAT(status, IsClean());
    ASSERT_EQ(facade.deployed().size(), 1u);
    EXPECT_EQ(facade.deployed().begin()->second.writeCode, 0);
    ASSERT_EQ(facade.callsOf(tOp::update).size(), 1u);
    EXPECT_EQ(facade.callsOf(tOp::update).at(0).changed, 0u);
  }
}

// An identifier that could not be held.
nQVOBLA100::tGeneralIdentifier brokenIdentifier() {
  nQVOBLA100::tGeneralIdentifier broken;
  tStatus2 ignored;
  nQVTEST000::tFailAllAllocations fail;
  broken = nQVOBLA100::tGeneralIdentifier(nQVHUXO100::tGUID(), nQVSTL100::tString("AITimingController"), 0, ignored);
  return broken;
}

// Settings whose serialization fails are never deployed as if they were:
// the commit fails with the serialization's code, an addition leaves
// nothing deployed and an update leaves the last deployed settings, with
// what they are compared with.
TEST(SettingsManager, SettingsThatCannotBeWrittenFailTheCommitAndAreNotDeployed) {
  tFakeTaskFacade facade;
  tStatus2 status;
  const nQVOBLA100::tGeneralIdentifier whole(nQVHUXO100::tGUID(), nQVSTL100::tString("AITimingController"), 0, status);
  tSettingsManager<tInputTimingControllerSettings> manager;
  manager.initialize(facade, kUserMode, nQVSTL100::tString("nQVTARNR100::tInputTimingControllerSupervisor"), status);
  manager.settings.resourceID = brokenIdentifier();
  ASSERT_TRUE(manager.settings.resourceID.allocationFailed());
  manager.commit(status);
  EXPECT_THAT(status, HasCode(-50352));
  status.clear();
  EXPECT_FALSE(manager.isDeployed());
  EXPECT_TRUE(facade.deployed().empty());

  manager.settings.resourceID = whole;
  manager.commit(status);
  ASSERT_THAT(status, IsClean());
  ASSERT_TRUE(manager.isDeployed());
  const auto deployed = facade.deployed();
  manager.settings.resourceID = brokenIdentifier();
  manager.commit(status);
  EXPECT_THAT(status, HasCode(-50352));
  status.clear();
  ASSERT_EQ(facade.deployed().size(), 1u);
  EXPECT_EQ(facade.deployed().begin()->second.records.size(), deployed.begin()->second.records.size());
  EXPECT_EQ(facade.deployed().begin()->second.writeCode, 0);
  manager.settings.resourceID = whole;
  EXPECT_EQ(manager.changedSinceCommit(), 0u);
  manager.commit(status);
  EXPECT_THAT(status, IsClean());
  ASSERT_EQ(facade.calls().back().op, tOp::update);
  EXPECT_EQ(facade.calls().back().changed, 0u);
}

// The task facade refuses settings it cannot serialize, as a runtime that
// could not read them would: nothing is added, and an update leaves what
// was deployed.
TEST(TaskFacade, RefusesSettingsThatCannotBeWritten) {
  tFakeTaskFacade facade;
  tInputTimingControllerSettings settings;
  settings.resourceID = brokenIdentifier();
  tStatus2 status;
  settings.setRuntimePrimitiveID(7, status);
  facade.addSettings(settings, kSupervisor, kUserMode, status);
  EXPECT_THAT(status, HasCode(-50352));
  status.clear();
  EXPECT_TRUE(facade.deployed().empty());

  settings.resourceID =
      nQVOBLA100::tGeneralIdentifier(nQVHUXO100::tGUID(), nQVSTL100::tString("AITimingController"), 0, status);
  facade.addSettings(settings, kSupervisor, kUserMode, status);
  ASSERT_THAT(status, IsClean());
  settings.resourceID = brokenIdentifier();
  facade.updateSettings(settings, kUserMode, 1, status);
  EXPECT_THAT(status, HasCode(-50352));
  ASSERT_EQ(facade.deployed().size(), 1u);
  EXPECT_EQ(facade.deployed().at(7).writeCode, 0);
  EXPECT_EQ(facade.deployedInEachEnvironment().at({7u, kUserMode.getKind()}).writeCode, 0);
}

TEST(SettingsManager, ASupervisorNameThatFailedToAllocateIsReported) {
  nQVSTL100::tString broken;
  {
    nQVTEST000::tFailAllAllocations fail;
    broken.assign("nQVTARNR100::tDMMSupervisor");
  }
  tFakeTaskFacade facade;
  tStatus2 status;
  tSettingsManager<tDMMSettings> manager;
  manager.initialize(facade, kUserMode, broken, status);
  EXPECT_THAT(status, ::testing::AllOf(HasCode(-50352), AtFile(nQVTARNX100::kSettingsManagerPath)));
  EXPECT_EQ(manager.getEnvironment(), kUserMode) << "the remaining steps still run";
  EXPECT_EQ(manager.runtimePrimitiveID, 0xFFFFFFFFu);
  status.clear();
}

// The room construction reserves for the supervisor's name may fail
// without a status to report it; the name's own copy at initialisation then
// decides, so a manager whose copy succeeded works as a fresh one.
TEST(SettingsManager, AReserveThatFailedAtConstructionIsNotReportedByTheNamesCopy) {
  uint64_t constructionAllocations = 0;
  {
    nQVTEST000::tAllocationCounter counter;
    tSettingsManager<tDMMSettings> manager;
    constructionAllocations = counter.attempts();
  }
  ASSERT_GT(constructionAllocations, 0u);
  for (uint64_t n = 1; n <= constructionAllocations; ++n) {
    tFakeTaskFacade facade;
    tStatus2 status;
    std::optional<tSettingsManager<tDMMSettings>> manager;
    {
      nQVTEST000::tFailNthAllocation fail(n);
      manager.emplace();
    }
    manager->initialize(facade, kUserMode, kSupervisor, status);
    EXPECT_THAT(status, IsClean()) << "failing allocation " << n;
    EXPECT_EQ(manager->getSupervisorClassName(), kSupervisor);
    EXPECT_FALSE(manager->getSupervisorClassName().allocationFailed());
    manager->commit(status);
    EXPECT_THAT(status, IsClean());
    ASSERT_EQ(facade.callsOf(tOp::add).size(), 1u);
    EXPECT_EQ(facade.callsOf(tOp::add).at(0).supervisorClassName, "nQVTARNR100::tDMMSupervisor");
    manager.reset();
  }
}

TEST(SettingsManager, TheFacadeLogNamesSettingsByClassAndSizeOnly) {
  const std::u16string password = u"Kx9!q";
  tFakeTaskFacade facade;
  tStatus2 status;
  {
    tSettingsManager<tEEPROMSettings> manager;
    manager.initialize(facade, kUserMode, nQVSTL100::tString("nQVTARNR100::tEEPROMSupervisor"), status);
    manager.settings.mode = 2;
    manager.settings.parameter = nQVSTL100::tWString(password.c_str());
    manager.commit(status);
    manager.commit(status);
  }
  ASSERT_THAT(status, HasCode(0));
  const auto add = facade.callsOf(tOp::add).at(0);
  // Compared without printing: a failure message must not show it either.
  EXPECT_TRUE(add.snapshot.records.at(4).wideText == password) << "the serialized form keeps the parameter";
  bool named = false;
  for (const std::string& line : facade.log()) {
    EXPECT_TRUE(line.find("Kx9") == std::string::npos) << "a log line shows the parameter";
    named = named || line.find("nQVTARNR100::tEEPROMSettings") != std::string::npos;
  }
  EXPECT_TRUE(named);
  for (const std::string& line : render(add.snapshot.records)) {
    EXPECT_TRUE(line.find("Kx9") == std::string::npos) << "a rendered operation shows the parameter";
  }
}

TEST(BrokerObjectPtr, DestroysItsObjectThroughItsClass) {
  const int64_t live = nQVKEVA100::liveAllocations();
  {
    tBrokerObjectPtr<nQVOBLA100::tPrimitiveSettings> owner(createByName("nQVTARNR100::tDMMSettings"));
    ASSERT_TRUE(owner);
    nQVOBLA100::tPrimitiveSettings* same = owner.get();
    owner.reset(same);  // the same object: kept
    EXPECT_EQ(owner.get(), same);
    owner.reset(createByName("nQVTARNR100::tEEPROMSettings"));
    EXPECT_NE(owner.get(), same);
  }
  EXPECT_EQ(nQVKEVA100::liveAllocations(), live);
}

}  // namespace
