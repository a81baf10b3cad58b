// The holder of immediate digital settings deploys through the task: add
// once, update afterwards, remove on withdrawal, the identifier given back
// when the holder goes.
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

TEST(ImmedDigSettingsHolder, AddsOnceThenUpdatesAndGivesTheIdentifierBack) {
  tFakeTaskFacade task;
  nQVTARNR100::tKORACDIOImmedDigSettings settings;
  nQVTRAX100::tStatus2 status;
  uint32_t id = 0;
  {
    nQVTARNX100::tImmedDigSettingsHolder holder;
    holder.initialize(&settings, task, nQVOBLA100::tEnvironmentID(2, 0), "nQVWIRO110::tImmedDigSup", status);
    id = holder.getRuntimePrimitiveID();
    EXPECT_NE(id, nQVTARNX100::kNoRuntimePrimitiveID);
    holder.commit(status);
    holder.commit(status);
    EXPECT_TRUE(holder.isDeployed());
    holder.withdraw(status);
    holder.withdraw(status);
    EXPECT_FALSE(holder.isDeployed());
    ASSERT_THAT(status, IsClean());
  }
  EXPECT_EQ(opsOf(task), (std::vector<tOp>{tOp::reserve, tOp::add, tOp::update, tOp::remove, tOp::release}));
  const auto adds = task.callsOf(tOp::add);
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].supervisorClassName, "nQVWIRO110::tImmedDigSup");
  EXPECT_EQ(adds[0].environment, nQVOBLA100::tEnvironmentID(2, 0));
  EXPECT_EQ(task.callsOf(tOp::update)[0].changed, 1u);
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
