// The static digital device expert end to end on the fake task facade:
// created by name, initialized on the student device, compiled with the
// output line check, and the settings of its subdevice deployed for the
// subdevice's supervisor.
#include <gtest/gtest.h>

#include "module/dio/dioStatus.h"
#include "module/dio/tMFXDigDeviceExpert.h"
#include "platform/wirou/digStreamSettings.h"
#include "platform/wixou/hookLog.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tMFXDigDeviceExpert;
using tOp = tFakeTaskFacade::tOp;

// The order of the members matters: they are destroyed from the last to the first, so the expert
// goes before the status, the task and the hardware it was initialized with. A new member the
// expert works on belongs above it.
struct tStaticTask {
  explicit tStaticTask(uint32_t productID = kStudentDeviceID) : hardware(productID) {
    hardware.portLines(0, {0, 1, 2, 3, 4, 5, 6, 7});
    expert = newByName<tMFXDigDeviceExpert>("nQVTARNX100::tMFXDigDeviceExpert", status);
  }
  // The task's channels, one per line.
  void initializeWithLines(uint32_t channelType) {
    // The status runs unchecked through all nine calls, one initialize and eight createChannel, so
    // a caller looks at it once, after the last of them.
    expert->initialize(task, hardware.object(), status);
    for (uint32_t line = 0; line < 8; ++line) {
      const std::u16string name = u"port0/line" + tDigitalHardware::number(line);
      nQVWIXO100::tDigChannelConfiguration configuration;
      configuration.physicalChannels.assign(name.data(), name.size());
      configuration.channelType = channelType;
      expert->createChannel(nQVSTL100::tWString(name.data(), name.size()), configuration, status);
    }
  }
  tDigitalHardware hardware;
  tFakeTaskFacade task;
  nQVTRAX100::tStatus2 status;
  tBrokerPtr<tMFXDigDeviceExpert> expert;
};

TEST(MFXDigDeviceExpert, StudentDeviceOutputTaskDeploysItsSubdeviceSettings) {
  for (const uint32_t channelType : {1u, 0u}) {
    tStaticTask t;
    ASSERT_NE(t.expert, nullptr);
    // The hook log lies outside tStaticTask and outlives a round of the loop. Without the
    // clearing, the second round's compileOrder would begin with the six entries of the first.
    nQVWIXO100::clearHookCalls();
    t.initializeWithLines(channelType);
    t.expert->compile(t.status);
    ASSERT_THAT(t.status, IsClean());
    const std::vector<std::string> calls = nQVWIXO100::hookCalls();
    // This has to stop the test, not just record a failure: with fewer than ten entries,
    // calls.begin() + 10 would run past the end of the log.
    ASSERT_GE(calls.size(), 10u);
    const std::vector<std::string> start(calls.begin(), calls.begin() + 10);
    EXPECT_EQ(start, (std::vector<std::string>{
                         "tDigDeviceExpert::initialize", "tDigDeviceExpert::_createLineTree",
                         "tDigDeviceExpert::_createCapabilities", "tDigDeviceCapabilities::initialize",
                         "tLineTree::initialize", "tLineTree::_createDeviceNode",
                         "tDigDeviceExpert::_createChannelGroup", "tDigDeviceExpert::_createImmedSettingsBuilder",
                         "tDigDeviceExpert::_createControlProviderExpert", "tImmedDigSettingsBuilder::initialize"}));
    // The immediate settings builder is initialized with the expert;
    // compile: the channels, the group, the immediate settings, then the
    // library's stream builder.
    std::vector<std::string> compileOrder;
    // The filter keeps order and repetitions, so a group compiled twice gives a seventh entry and
    // fails the comparison. Calls under other names are passed over, so hooks added elsewhere do
    // not disturb it.
    for (const std::string& c : calls) {
      if (c == "tChannelGroup::compile" || c == "tImmedDigSettingsBuilder::initialize" ||
          c == "tImmedDigSettingsBuilder::compile" || c == "tDigDeviceExpert::_createStreamBuilder" ||
          c == "tDigStreamSettingsBuilder::build" || c == "tDigStreamSettingsBuilder::commit") {
        compileOrder.push_back(c);
      }
    }
    EXPECT_EQ(compileOrder,
              (std::vector<std::string>{"tImmedDigSettingsBuilder::initialize", "tChannelGroup::compile",
                                        "tImmedDigSettingsBuilder::compile", "tDigDeviceExpert::_createStreamBuilder",
                                        "tDigStreamSettingsBuilder::build", "tDigStreamSettingsBuilder::commit"}));
    const auto adds = t.task.callsOf(tOp::add);
    // Eight channels lead to one addition, since all the lines lie on one subdevice. The count is
    // asserted because adds[0] is read next.
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].supervisorClassName, "nQVTARNR100::tKORAPFIDigSupervisor");
    const auto& entries = t.expert->getImmedSettingsBuilder()->getSubdeviceSettings();
    ASSERT_EQ(entries.size(), 1u);
    const nQVOBLA100::tGeneralIdentifier& id = entries[0].settings->resourceID;
    EXPECT_TRUE(id.getGUID() == t.hardware.guid());
    EXPECT_EQ(std::string(id.getName().data(), id.getName().size()), nQVWIRO100::kImmedDigPrimName);
    EXPECT_EQ(id.getNumber(), 0);
    EXPECT_EQ(entries[0].settings->lineMask, 0xFFu);
    // The group takes its direction from the channel type its lines were created with, 1 in the
    // first round and 0 in the second.
    EXPECT_EQ(t.expert->getChannelGroup()->getDirection(), channelType);
  }
}

TEST(MFXDigDeviceExpert, ProductNotInTheTableLeavesTheBaseUninitialized) {
  // The expert itself is created as usual; it is initialize that refuses the product. The getters
  // must still answer afterwards, with null for what was not built.
  tStaticTask t(0x1234);
  t.expert->initialize(t.task, t.hardware.object(), t.status);
  EXPECT_THAT(t.status, HasCode(nQVTARNX100::kStatusProductNotFound));
  EXPECT_FALSE(t.expert->isInitialized());
  EXPECT_EQ(t.expert->getLineTree(), nullptr);
  EXPECT_EQ(t.expert->getProduct(), nullptr);
}

// What a run without an error has to show for itself. The comparison is defaulted, so a field
// added here takes part in it without further change.
struct tSweepResult {
  size_t deployed = 0;
  uint32_t lineMask = 0;
  friend bool operator==(const tSweepResult&, const tSweepResult&) = default;
};
// GoogleTest finds this by argument-dependent lookup and prints the values instead of raw bytes;
// it has to stay in the namespace of tSweepResult.
void PrintTo(const tSweepResult& r, std::ostream* os) { *os << r.deployed << " deployed, mask " << r.lineMask; }

TEST(MFXDigDeviceExpert, AllocationFailuresInInitializeAndCompileAreReported) {
  std::unique_ptr<tStaticTask> t;
  const auto summary = sweepAllocationFailures(
      [&] {
        // The old task goes first. The assignment alone would build the new one while the old one
        // still exists, and destroy the old one afterwards.
        t.reset();
        t = std::make_unique<tStaticTask>();
      },
      [&] {
        tSweepOutcome<tSweepResult> outcome;
        t->initializeWithLines(1);
        t->expert->compile(t->status);
        outcome.code = t->status.getCode();
        // The code is taken before this call and the result is gathered after it, so reading the
        // deployed settings lies outside the planned failure.
        endPlannedFailure();
        if (outcome.code == 0) {
          const auto& entries = t->expert->getImmedSettingsBuilder()->getSubdeviceSettings();
          // A run that ended with an error skips this and keeps 0 deployed and mask 0. The test
          // for an empty list keeps entries[0] from being read when there is none.
          outcome.result = {t->task.deployed().size(), entries.empty() ? 0u : entries[0].settings->lineMask};
        }
        return outcome;
      });
  // Guards against a sweep that passes without a single failure having been reported.
  EXPECT_GT(summary.reported, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
}

}  // namespace
