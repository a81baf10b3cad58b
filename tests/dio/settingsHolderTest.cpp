// The holder of immediate digital settings deploys through the task by the
// settings manager's rule: added once the task accepts them, updated
// afterwards with the changed flag of what differs, removed on withdrawal,
// the identifier given back when the holder goes.
#include <gtest/gtest.h>

#include "module/dio/tImmedDigSettingsHolder.h"
#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using namespace nQVTEST000;
using tOp = tFakeTaskFacade::tOp;

std::vector<tOp> opsOf(const tFakeTaskFacade& task) {
  std::vector<tOp> ops;
  for (const auto& c : task.calls()) ops.push_back(c.op);
  return ops;
}

// An addition the task refuses leaves the settings not deployed and the
// next commit adds them; an update is changed exactly when a field differs
// from what was last deployed.
TEST(ImmedDigSettingsHolder, DeploysByTheSettingsManagersRuleAndGivesTheIdentifierBack) {
  tFakeTaskFacade task;
  nQVTARNR100::tKORACDIOImmedDigSettings settings;
  nQVTRAX100::tStatus2 status;
  uint32_t id = 0;
  {
    nQVTARNX100::tImmedDigSettingsHolder holder;
    holder.initialize(&settings, task, nQVOBLA100::tEnvironmentID(2, 0), "nQVWIRO110::tImmedDigSup", status);
    id = holder.getRuntimePrimitiveID();
    EXPECT_NE(id, nQVTARNX100::kNoRuntimePrimitiveID);
    task.failNext(tOp::add, -50352);
    holder.commit(status);
    EXPECT_THAT(status, HasCode(-50352));
    EXPECT_FALSE(holder.isDeployed());
    status = nQVTRAX100::tStatus2();
    holder.withdraw(status);  // nothing to remove
    holder.commit(status);    // adds
    holder.commit(status);    // unchanged
    settings.laneIndex = 1;
    holder.commit(status);  // changed
    holder.commit(status);  // unchanged again
    EXPECT_TRUE(holder.isDeployed());
    holder.withdraw(status);
    holder.withdraw(status);
    EXPECT_FALSE(holder.isDeployed());
    ASSERT_THAT(status, IsClean());
  }
  EXPECT_EQ(opsOf(task), (std::vector<tOp>{tOp::reserve, tOp::add, tOp::add, tOp::update, tOp::update, tOp::update,
                                           tOp::remove, tOp::release}));
  const auto adds = task.callsOf(tOp::add);
  ASSERT_EQ(adds.size(), 2u);
  EXPECT_EQ(adds[1].supervisorClassName, "nQVWIRO110::tImmedDigSup");
  EXPECT_EQ(adds[1].environment, nQVOBLA100::tEnvironmentID(2, 0));
  std::vector<uint32_t> changed;
  for (const auto& update : task.callsOf(tOp::update)) changed.push_back(update.changed);
  EXPECT_EQ(changed, (std::vector<uint32_t>{0, 1, 0}));
  EXPECT_EQ(task.callsOf(tOp::remove)[0].id, id);
  EXPECT_EQ(task.callsOf(tOp::release)[0].id, id);
}

TEST(ImmedDigSettingsHolder, FailedReservationKeepsNoIdentifier) {
  tFakeTaskFacade task;
  task.failNext(tOp::reserve, -50352);
  nQVTARNR100::tKORACDIOImmedDigSettings settings;
  nQVTRAX100::tStatus2 status;
  {
    nQVTARNX100::tImmedDigSettingsHolder holder;
    holder.initialize(&settings, task, nQVOBLA100::tEnvironmentID(2, 0), "nQVWIRO110::tImmedDigSup", status);
    EXPECT_THAT(status, HasCode(-50352));
    EXPECT_EQ(holder.getRuntimePrimitiveID(), nQVTARNX100::kNoRuntimePrimitiveID);
  }
  EXPECT_TRUE(task.callsOf(tOp::release).empty());
}

}  // namespace
