// A withdrawal the task refuses on the AO device expert's board paths: the
// settings the task kept stay deployed, and named in the control lists, so
// that the expert and the runtime agree; the next commit withdraws them.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/aoDeviceExpert.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::HasCode;
using nQVTEST000::IsClean;
using nQVTEST000::tAOBoardProduct;
using nQVTEST000::tAOBoardTask;
using tOp = nQVSIM000::tHostTaskFacade::tOp;
using tPath = nQVTEST000::tAOBoardPath;

// The settings object a case watches: whether the expert holds it deployed,
// and its identifier.
struct tWatched {
  bool deployed;
  uint32_t id;
};

template <class M>
tWatched watch(const M& manager) {
  return {manager.isDeployed(), manager.runtimePrimitiveID};
}

// Whether any control list names the identifier.
bool named(tAOBoardTask& task, uint32_t id) {
  nQVTRAX100::tStatus2 status;
  const nQVSIM000::tControlOperationLists lists = task.host.collectControlOperations(status);
  EXPECT_THAT(status, IsClean());
  for (const auto* list : {&lists.commit, &lists.start, &lists.stop, &lists.uncommit}) {
    for (const auto& operation : *list) {
      if (operation.runtimePrimitiveID == id) return true;
    }
  }
  return false;
}

void toBuffered(tAOBoardTask& t) {
  t.setTiming<int32_t>(0x1347, 10388);
  t.setTiming<int32_t>(0x1300, 10178);
  t.setTiming<double>(0x1344, 1000.0);
  t.setDevice<uint64_t>(0x186D, 1000);
  t.setChannels<int32_t>(0x134, 10054);
}

TEST(AORefusedWithdrawal, SettingsWhoseRemovalTheTaskRefusedStayDeployedUntilTheNextCommitWithdrawsThem) {
  const struct {
    const char* what;
    tPath first;
    void (*next)(tAOBoardTask&);
    tWatched (*settings)(tAOBoardTask&);
    // The device expert names its settings in the control lists while they
    // are deployed; the timing expert names its own by the task's timing.
    bool namedWhileDeployed;
  } cases[] = {
      {"the FIFO settings, for a buffered task", tPath::fifo, toBuffered,
       [](tAOBoardTask& t) { return watch(t.expert->fifoSettings()); }, true},
      {"the second single-point settings, for a buffered task", tPath::userSinglePoint, toBuffered,
       [](tAOBoardTask& t) { return watch(t.expert->secondSinglePointSettings()); }, true},
      {"the memory-mapped settings, for a buffered task", tPath::memoryMapped, toBuffered,
       [](tAOBoardTask& t) { return watch(t.expert->memoryMappedSettings()); }, true},
      {"the first single-point settings, for a buffered task", tPath::singlePoint, toBuffered,
       [](tAOBoardTask& t) { return watch(t.expert->firstSinglePointSettings()); }, true},
      {"the timing settings, for a software-timed task", tPath::fifo,
       [](tAOBoardTask& t) { t.setTiming<int32_t>(0x1347, 10390); },
       [](tAOBoardTask& t) { return watch(t.expert->getTimingExpert()->timingSettings()); }, false},
  };
  const tAOBoardProduct product(7);  // PCI Express, with the FIFO transfer
  ASSERT_NE(product.row, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tAOBoardTask task(product);
    task.initialize(2);
    nQVTEST000::configureAOBoardPath(task, c.first);
    task.compile();
    ASSERT_THAT(task.status, IsClean());
    const tWatched before = c.settings(task);
    ASSERT_TRUE(before.deployed);
    ASSERT_TRUE(named(task, before.id));

    c.next(task);
    task.host.facade().failNext(tOp::remove, -50103);
    task.compile();
    EXPECT_THAT(task.status, HasCode(-50103));
    ASSERT_FALSE(task.host.facade().callsOf(tOp::remove).empty());
    EXPECT_EQ(task.host.facade().callsOf(tOp::remove).back().id, before.id) << "the refused removal";
    EXPECT_TRUE(c.settings(task).deployed) << "the runtime kept them";
    EXPECT_EQ(task.host.facade().deployed().count(before.id), 1u);
    EXPECT_EQ(named(task, before.id), c.namedWhileDeployed);

    task.status.clear();
    task.compile();
    EXPECT_THAT(task.status, IsClean());
    EXPECT_FALSE(c.settings(task).deployed);
    EXPECT_EQ(task.host.facade().deployed().count(before.id), 0u) << "the expert's view and the runtime's agree";
    EXPECT_FALSE(named(task, before.id));
  }
}

}  // namespace
