// The task side the host plays: settings deployed to the task facade are
// kept by identifier with their class, supervisor and environment, an
// update keeps the supervisor they were added for, and the host task
// collects the four control-operation lists of its providers in order.
#include "module/expertbase/settings/tInputImmediateTransferSettings.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "sim/task/tHostTask.h"
#include "testPrelude.h"

namespace {

// Follows one settings object through its life: first commit, changed record, second commit,
// removal. The manager's runtime identifier is the key throughout, so the map holds one entry
// until the removal empties it.
TEST(HostTask, DeployedSettingsAreKeptByClassSupervisorAndEnvironment) {
  nQVSIM000::tHostTask task;
  tStatus2 status;
  nQVTARNX100::tSettingsManager<nQVTARNR100::tInputImmediateTransferSettings> manager;
  manager.initialize(task.facade(), nQVOBLA100::tEnvironmentID(2, 0),
                     nQVSTL100::tString("nQVTARNR100::tMeldInputImmediateTransferSupervisor"), status);
  manager.commit(status);
  ASSERT_THAT(status, IsClean());
  ASSERT_EQ(task.facade().deployed().size(), 1u);
  // This reference is still read after the second commit, so an update has to change the entry in
  // place; erasing and inserting it again would leave the reference dangling.
  const auto& deployed = task.facade().deployed().begin()->second;
  EXPECT_EQ(task.facade().deployed().begin()->first, manager.runtimePrimitiveID);
  EXPECT_EQ(deployed.className, "nQVTARNR100::tInputImmediateTransferSettings");
  EXPECT_EQ(deployed.supervisorClassName, "nQVTARNR100::tMeldInputImmediateTransferSupervisor");
  // The kind is the first argument given to tEnvironmentID above.
  EXPECT_EQ(deployed.environment.getKind(), 2u);
  EXPECT_GT(deployed.bytes, 0u);

  // Changes the record so that the second commit has something new to deploy.
  manager.settings.record.channelCount = 3;
  manager.commit(status);  // an update: the supervisor stays
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(task.facade().deployed().begin()->second.supervisorClassName,
            "nQVTARNR100::tMeldInputImmediateTransferSupervisor");
  // The byte count in the text is compared with the stored one, not with a fixed number, so the
  // record may change its size.
  const std::vector<std::string> lines = task.describeDeployedSettings();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "id " + std::to_string(manager.runtimePrimitiveID) +
                          " nQVTARNR100::tInputImmediateTransferSettings for "
                          "nQVTARNR100::tMeldInputImmediateTransferSupervisor environment 2, " +
                          std::to_string(deployed.bytes) + " bytes");

  manager.remove(status);
  EXPECT_TRUE(task.facade().deployed().empty());
}

// Adds different numbers to each of the four lists, tagged with its identifier, so that an
// operation in the wrong list or from the wrong provider is visible.
class tProvider final : public nQVQATA200::iControlProviderExpert {
 public:
  explicit tProvider(uint32_t id) : mID(id) {}
  void addCommitControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) override {
    adder.add({mID, 1}, status);
  }
  void addStartControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) override {
    // The larger number goes first on purpose for the check: a collector that sorted its
    // operations would give {7, 2} before {7, 4100}.
    adder.add({mID, 4100}, status);
    adder.add({mID, 2}, status);
  }
  void addStopControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) override {
    adder.add({mID, 3}, status);
  }
  void addUncommitControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) override {
    adder.add({mID, 4}, status);
  }
  // Both casts answer null, so this provider cannot be turned into another type.
  const void* ___CPPKRLDynamicCast(const void*) const override { return nullptr; }
  void* ___CPPKRLDynamicCast(const void*) override { return nullptr; }

 private:
  uint32_t mID;
};

TEST(HostTask, CollectsTheFourControlListsOfItsProvidersInOrder) {
  nQVSIM000::tHostTask task;
  tProvider first(7);
  tProvider second(9);
  task.addControlProvider(&first);
  task.addControlProvider(&second);
  tStatus2 status;
  // Collection happens while both providers are alive; the task was given only their addresses.
  const nQVSIM000::tControlOperationLists lists = task.collectControlOperations(status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(nQVSIM000::describeControlOperations(lists.commit), "{7, 1} {9, 1}");
  // Providers follow in the order they were added, and each one's operations stay together in the
  // order it added them.
  EXPECT_EQ(nQVSIM000::describeControlOperations(lists.start), "{7, 4100} {7, 2} {9, 4100} {9, 2}");
  EXPECT_EQ(nQVSIM000::describeControlOperations(lists.stop), "{7, 3} {9, 3}");
  EXPECT_EQ(nQVSIM000::describeControlOperations(lists.uncommit), "{7, 4} {9, 4}");
}

}  // namespace
