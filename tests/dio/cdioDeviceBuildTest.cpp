// The building steps of the clocked digital device expert: the stream
// builder of the task's stream kind, the single-point controller settings,
// the filter lines and the control operations of each direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "module/dio/tKORACDIODeviceExpert.h"
#include "module/expertbase/device/fixedPoint64x64.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/korau/filterLines.h"
#include "testsupport/allocFaults.h"
#include "testsupport/cdioDeviceExpert.h"
#include "testsupport/committedSettings.h"
#include "testsupport/committedWords.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tKORACDIODeviceExpert;
using tAccess = nQVTARNX100::tKORACDIODeviceExpertTestAccess;
using tOp = tFakeTaskFacade::tOp;

// A task of the direction over port-0 lines 0 to 7, initialized, with its
// channel group set up; userMapping: the channel asks for user-mode memory
// mapping (memory-map type 0 set by the application).
struct tTask : tCDIODeviceExpertTask {
  explicit tTask(uint32_t direction, bool userMapping = false, uint32_t busType = 7) : tCDIODeviceExpertTask(busType) {
    initialize();
    addChannel(lines(0, 7), direction);
    tAccess::groupUp(*expert, status);
    if (userMapping) expert->getChannelGroup()->setUserMemMapType(0);
  }
  std::vector<nQVOBLA100::tControlOperation> collect(
      void (tKORACDIODeviceExpert::*add)(nQVQATA200::tControlOperationAdder&, nQVTRAX100::tStatus2&)) {
    tRecordingCollector<nQVOBLA100::tControlOperation> collector;
    (expert.get()->*add)(collector, status);
    return collector.items;
  }
};

// The records of the given primitive IDs, in collection order, as "name code".
std::vector<std::string> named(const std::vector<nQVOBLA100::tControlOperation>& ops,
                               const std::vector<std::pair<uint32_t, std::string>>& names) {
  std::vector<std::string> out;
  for (const auto& op : ops) {
    for (const auto& [id, name] : names) {
      if (op.runtimePrimitiveID == id) out.push_back(name + " " + std::to_string(op.code));
    }
  }
  return out;
}

// The single-point record of each mapping, every word of it as deployed:
// the port width twice, one value a sample, 0x22ED raised to 10 when below,
// 0x2319, 0x22EE, the index of the device's wait mode 0x2232 and of the
// timing expert's 0x22EF (12523 0, 12524 1, 12525 2, 12547 3), the sample
// period of the rate in 64.64 fixed point and a clear last word. Without
// the application's wait modes kernel mapping blocks (12523) and user
// mapping polls (12524) in both.
TEST(CDIODeviceExpertBuild, InputSinglePointSetUpByMapping) {
  struct tRow {
    bool kernelMode;
    int32_t deviceWait;  // 0x2232 set by the application, 0 for none
    int32_t timingWait;  // 0x22EF set by the application, 0 for none
    uint32_t lateCheckAfterReads;
    double rate;
    int32_t entryIndex;
    int32_t countIndex;
    uint32_t lateCheck;
  };
  const tRow rows[] = {{true, 0, 0, 3, 1000.0, 0, 0, 10},
                       {false, 0, 0, 3, 1000.0, 1, 1, 10},
                       {true, 12525, 12547, 25, 400.0, 2, 3, 25},
                       {false, 12525, 12524, 10, 1000.0, 2, 1, 10}};
  for (const tRow& row : rows) {
    const bool kernelMode = row.kernelMode;
    SCOPED_TRACE(std::string(kernelMode ? "kernel" : "user") + " mapping, wait modes " +
                 std::to_string(row.deviceWait) + " " + std::to_string(row.timingWait));
    tTask t(0, !kernelMode);
    ASSERT_THAT(t.status, IsClean());
    t.setTiming<uint32_t>(0, 0x22ED, row.lateCheckAfterReads);
    t.setTiming<uint32_t>(0, 0x22EE, 5);
    t.setTiming<double>(0, 0x1344, row.rate);
    if (row.deviceWait != 0) t.set<int32_t>(0x2232, row.deviceWait);
    if (row.timingWait != 0) t.setTiming<int32_t>(0, 0x22EF, row.timingWait);
    t.set<uint32_t>(0x2319, 7);
    tAccess::setUpInputHWTSP(*t.expert, t.status);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    tKORACDIODeviceExpert& e = *t.expert;
    const auto& kernel = e.kernelInputHWTSP();
    const auto& user = e.userInputHWTSP();
    EXPECT_TRUE(kernel.isDeployed());
    const uint32_t w3 = e.getClockedCapabilities()->getClockedDigitalParameters()->portWidthBytes;
    EXPECT_EQ(t.typedTiming<uint32_t>(0, 0x22ED)->getEffectiveValue(), row.lateCheck);
    using S = nQVTARNR100::tInputHWTSPControllerSettings;
    S expected;
    expected.record.ringWordSize = w3;
    expected.record.valueWidth = w3;
    expected.record.valuesPerSample = 1;
    expected.record.lateCheckAfterReads = row.lateCheck;
    expected.record.lateCheckEnabled = 7;
    expected.record.lateAsWarning = 5;
    expected.record.entryWaitMode = row.entryIndex;
    expected.record.countWaitMode = row.countIndex;
    nQVTARNX100::toFixedPoint64x64(1.0 / row.rate, expected.record.samplePeriod);
    expected.record.latestSampleMode = 0;
    expected.resourceID = kernel.settings.resourceID;
    ASSERT_EQ(t.task.deployed().count(kernel.runtimePrimitiveID), 1u);
    EXPECT_TRUE(committedAs(t.task.deployed().at(kernel.runtimePrimitiveID), expected));
    ASSERT_NE(e.getWaitForNextSampleClockExpert(), nullptr);
    const auto& wait = *e.getWaitForNextSampleClockExpert();
    const uint32_t target = kernelMode ? kernel.runtimePrimitiveID : user.runtimePrimitiveID;
    EXPECT_EQ(wait.getWaitOperation().runtimePrimitiveID, target);
    EXPECT_EQ(wait.getWaitWithTimeoutOperation().runtimePrimitiveID, target);
    EXPECT_EQ(wait.getLastTimeout(), -10.0);
    EXPECT_EQ(e.getUserModeHWTSP(), kernelMode ? 0u : 1u);
    EXPECT_FALSE(user.isDeployed());
    // The rebuild deploys the user-mode settings of a user-mapped task.
    tAccess::rebuild(e, 1, t.status);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    EXPECT_EQ(user.isDeployed(), !kernelMode);
    EXPECT_FALSE(e.userOutputHWTSP().isDeployed());
    if (!kernelMode) {
      // The user-mode settings carry the same record, the stream circuit's
      // mapped I/O and the kernel-mode settings.
      expected.resourceID = user.settings.resourceID;
      expected.trailing1 = e.getImmedDigSettingsBuilder()->streamCircuitMappedIO().getRuntimePrimitiveID();
      expected.trailing2 = kernel.runtimePrimitiveID;
      ASSERT_EQ(t.task.deployed().count(user.runtimePrimitiveID), 1u);
      EXPECT_TRUE(committedAs(t.task.deployed().at(user.runtimePrimitiveID), expected));
      const auto adds = t.task.callsOf(tOp::add);
      const bool named = std::any_of(adds.begin(), adds.end(), [&](const auto& c) {
        return c.supervisorClassName ==
               "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>";
      });
      EXPECT_TRUE(named);
    }
    // A second set-up retargets the one wait expert.
    const auto* first = e.getWaitForNextSampleClockExpert();
    tAccess::setUpInputHWTSP(e, t.status);
    EXPECT_EQ(e.getWaitForNextSampleClockExpert(), first);
  }
}

// The single-point settings of each direction, kernel and user-mode copy,
// set up again after one input changed: each update says it changed
// exactly when its record changed (0x22ED below its floor of 10 changes
// nothing).
TEST(CDIODeviceExpertBuild, SinglePointSettingsSetUpAgainAreChangedExactlyWhenAnInputChanged) {
  struct tStep {
    const char* what;
    std::function<void(tTask&, uint32_t)> change;
    uint32_t changed;
  };
  const auto none = [](tTask&, uint32_t) {};
  const tStep steps[] = {
      {"set up again as it was", none, 0},
      {"0x22ED changed", [](tTask& t, uint32_t d) { t.setTiming<uint32_t>(d, 0x22ED, 20); }, 1},
      {"0x22ED below its floor", [](tTask& t, uint32_t d) { t.setTiming<uint32_t>(d, 0x22ED, 4); }, 1},
      {"0x22ED raised to the floor again", [](tTask& t, uint32_t d) { t.setTiming<uint32_t>(d, 0x22ED, 3); }, 0},
      {"0x22EE changed", [](tTask& t, uint32_t d) { t.setTiming<uint32_t>(d, 0x22EE, 1); }, 1},
      {"the timing wait index changed", [](tTask& t, uint32_t d) { t.setTiming<int32_t>(d, 0x22EF, 12525); }, 1},
      {"set up again after the change", none, 0},
  };
  for (const uint32_t direction : {0u, 1u}) {
    for (const bool user : {false, true}) {
      SCOPED_TRACE(std::string(direction == 0 ? "input" : "output") + (user ? ", user mode" : ", kernel mode"));
      tTask t(direction, user);
      tKORACDIODeviceExpert& e = *t.expert;
      const auto setUp = [&] {
        // The channel asks for user-mode mapping again at each set-up, as
        // the group set up by compile would.
        if (user) e.getChannelGroup()->setUserMemMapType(0);
        if (direction == 0) {
          tAccess::setUpInputHWTSP(e, t.status);
        } else {
          tAccess::setUpOutputHWTSP(e, t.status);
          tAccess::setLayout(e, 4, 4, 0);
        }
        tAccess::rebuild(e, 1, t.status);
      };
      const auto ids = [&] {
        std::vector<uint32_t> out{direction == 0 ? e.kernelInputHWTSP().runtimePrimitiveID
                                                 : e.kernelOutputHWTSP().runtimePrimitiveID};
        if (user) {
          out.push_back(direction == 0 ? e.userInputHWTSP().runtimePrimitiveID
                                       : e.userOutputHWTSP().runtimePrimitiveID);
        }
        return out;
      };
      t.setTiming<uint32_t>(direction, 0x22ED, 3);
      setUp();
      ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      for (const tStep& step : steps) {
        t.task.clearCalls();
        step.change(t, direction);
        setUp();
        ASSERT_THAT(t.status, IsClean()) << step.what;
        const std::vector<uint32_t> settings = ids();
        for (size_t k = 0; k < settings.size(); ++k) {
          std::vector<uint32_t> changed;
          for (const auto& call : t.task.callsOf(tOp::update)) {
            if (call.id == settings[k]) changed.push_back(call.changed);
          }
          // The output's user-mode copy names the mapped I/O of the stream
          // builder, which each rebuild makes anew: it always changed.
          const uint32_t expected = direction == 1 && k == 1 ? 1 : step.changed;
          EXPECT_EQ(changed, std::vector<uint32_t>{expected}) << step.what << " " << k;
        }
      }
    }
  }
}

TEST(CDIODeviceExpertBuild, InputControlOperationsInTheirOrder) {
  tTask t(0, true);
  tAccess::setUpInputHWTSP(*t.expert, t.status);
  tAccess::rebuild(*t.expert, 1, t.status);
  ASSERT_THAT(t.status, IsClean());
  tKORACDIODeviceExpert& e = *t.expert;
  ASSERT_TRUE(e.kernelInputHWTSP().isDeployed() && e.userInputHWTSP().isDeployed());
  const auto* manager = static_cast<const nQVKORAX100::tRecordingFilterLineManager*>(e.getFilterLineManager());
  const std::vector<std::pair<uint32_t, std::string>> names = {{manager->runtimePrimitiveID(), "filter"},
                                                               {e.kernelInputHWTSP().runtimePrimitiveID, "kernel"},
                                                               {e.userInputHWTSP().runtimePrimitiveID, "user"}};
  EXPECT_EQ(named(t.collect(&tKORACDIODeviceExpert::addCommitControlOperations), names),
            (std::vector<std::string>{"filter 1", "kernel 1", "user 1"}));
  EXPECT_EQ(named(t.collect(&tKORACDIODeviceExpert::addStartControlOperations), names),
            (std::vector<std::string>{"filter 2", "kernel 2", "user 2"}));
  EXPECT_EQ(named(t.collect(&tKORACDIODeviceExpert::addStopControlOperations), names),
            (std::vector<std::string>{"user 3", "kernel 3", "filter 3"}));
  EXPECT_EQ(named(t.collect(&tKORACDIODeviceExpert::addUncommitControlOperations), names),
            (std::vector<std::string>{"user 4", "kernel 4", "filter 4"}));
  EXPECT_THAT(t.status, IsClean());
}

// The output single-point record of each mapping, every word of it as
// deployed: the port width, 0x22ED raised to 10 when below, 0x22EE, the
// constructor's fourth word and the index of the timing expert's 0x22EF
// (kernel mapping blocks, user mapping polls unless the application chose).
TEST(CDIODeviceExpertBuild, OutputSinglePointAndControlOperations) {
  struct tRow {
    bool kernelMode;
    int32_t timingWait;  // 0x22EF set by the application, 0 for none
    uint32_t lateCheckAfterReads;
    int32_t waitIndex;
    uint32_t lateCheck;
  };
  const tRow rows[] = {{true, 0, 3, 0, 10}, {false, 0, 3, 1, 10}, {true, 12547, 25, 3, 25}, {false, 12525, 10, 2, 10}};
  for (const tRow& row : rows) {
    const bool kernelMode = row.kernelMode;
    SCOPED_TRACE(std::string(kernelMode ? "kernel" : "user") + " mapping, wait mode " + std::to_string(row.timingWait));
    tTask t(1, !kernelMode);
    t.setTiming<uint32_t>(1, 0x22ED, row.lateCheckAfterReads);
    t.setTiming<uint32_t>(1, 0x22EE, 5);
    if (row.timingWait != 0) t.setTiming<int32_t>(1, 0x22EF, row.timingWait);
    tAccess::setUpOutputHWTSP(*t.expert, t.status);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    tKORACDIODeviceExpert& e = *t.expert;
    const auto& kernel = e.kernelOutputHWTSP();
    ASSERT_TRUE(kernel.isDeployed());
    using S = nQVTARNR100::tOutputHWTSPControllerSettings;
    S expected;
    expected.record.bytesPerSample = e.getClockedCapabilities()->getClockedDigitalParameters()->portWidthBytes;
    expected.record.lateCheckAfterWrites = row.lateCheck;
    expected.record.lateAsWarning = 5;
    expected.record.waitMode = row.waitIndex;
    expected.resourceID = kernel.settings.resourceID;
    EXPECT_TRUE(committedAs(t.task.deployed().at(kernel.runtimePrimitiveID), expected));
    EXPECT_EQ(e.getUserModeHWTSP(), kernelMode ? 0u : 1u);
    const uint32_t target = kernelMode ? kernel.runtimePrimitiveID : e.userOutputHWTSP().runtimePrimitiveID;
    EXPECT_EQ(e.getWaitForNextSampleClockExpert()->getWaitOperation().runtimePrimitiveID, target);
    // The output builder is made, wired and, for user mapping, named in the
    // user-mode settings, which are then deployed.
    tAccess::setLayout(e, 4, 4, 0);
    tAccess::rebuild(e, 1, t.status);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    const auto* out = e.getOutputStreamBuilder();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(static_cast<const nQVWIXO100::iDigStreamBuilder*>(out), e.getCurrentStreamBuilder());
    EXPECT_EQ(out->timingControllerPrimitiveID, e.getOutputTimingExpert()->getTimingPrimitiveID());
    EXPECT_EQ(out->kernelHWTSPPrimitiveID, kernel.runtimePrimitiveID);
    EXPECT_EQ(out->userHWTSPPrimitiveID, e.userOutputHWTSP().runtimePrimitiveID);
    EXPECT_EQ(out->sampleWidth, 4u);
    EXPECT_NE(out->onboardCapacity, nullptr);
    EXPECT_NE(out->transferCapacity, nullptr);
    const auto& user = e.userOutputHWTSP();
    EXPECT_EQ(user.isDeployed(), !kernelMode);
    EXPECT_FALSE(e.userInputHWTSP().isDeployed());
    if (!kernelMode) {
      // The user-mode settings carry the same record, the digital output's
      // and the builder's mapped I/O and the kernel-mode settings.
      expected.resourceID = user.settings.resourceID;
      expected.trailing1 = e.getImmedDigSettingsBuilder()->digitalOutputMappedIO().getRuntimePrimitiveID();
      expected.trailing2 = out->mappedIO().getRuntimePrimitiveID();
      expected.trailing3 = kernel.runtimePrimitiveID;
      ASSERT_EQ(t.task.deployed().count(user.runtimePrimitiveID), 1u);
      EXPECT_TRUE(committedAs(t.task.deployed().at(user.runtimePrimitiveID), expected));
    }
    const std::vector<std::pair<uint32_t, std::string>> names = {{kernel.runtimePrimitiveID, "kernel"},
                                                                 {user.runtimePrimitiveID, "user"}};
    const std::vector<std::string> commit =
        kernelMode ? std::vector<std::string>{"kernel 1"} : std::vector<std::string>{"kernel 1", "user 1"};
    const std::vector<std::string> stop =
        kernelMode ? std::vector<std::string>{"kernel 3"} : std::vector<std::string>{"user 3", "kernel 3"};
    EXPECT_EQ(named(t.collect(&tKORACDIODeviceExpert::addCommitControlOperations), names), commit);
    EXPECT_EQ(named(t.collect(&tKORACDIODeviceExpert::addStopControlOperations), names), stop);
    EXPECT_THAT(t.status, IsClean());
  }
}

TEST(CDIODeviceExpertBuild, SwitchingStreamKindsReplacesTheBuilderAndItsView) {
  tTask t(0);
  tKORACDIODeviceExpert& e = *t.expert;
  tAccess::rebuild(e, 3, t.status);
  ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
  ASSERT_NE(e.getChangeDetectionStreamBuilder(), nullptr);
  EXPECT_EQ(static_cast<nQVWIXO100::iDigStreamBuilder*>(e.getChangeDetectionStreamBuilder()),
            e.getCurrentStreamBuilder());
  EXPECT_EQ(e.getInputStreamBuilder(), nullptr);
  EXPECT_EQ(e.getDeviceNode()->streamKind, 3u);
  tAccess::rebuild(e, 1, t.status);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(e.getChangeDetectionStreamBuilder(), nullptr);
  ASSERT_NE(e.getInputStreamBuilder(), nullptr);
  // Wired with the input timing expert's controller and attributes.
  const auto& in = *e.getInputStreamBuilder();
  EXPECT_EQ(in.timingControllerPrimitiveID, e.getInputTimingExpert()->getTimingPrimitiveID());
  EXPECT_EQ(in.kernelHWTSPPrimitiveID, e.kernelInputHWTSP().runtimePrimitiveID);
  EXPECT_EQ(in.userHWTSPPrimitiveID, e.userInputHWTSP().runtimePrimitiveID);
  EXPECT_EQ(static_cast<nQVHUXO100::tObject*>(in.onboardCapacity),
            e.getInputTimingExpert()->getAttribute(0x2552, t.status));
  EXPECT_NE(in.transferCapacity, nullptr);
  EXPECT_EQ(static_cast<nQVWIXO100::iDigStreamBuilder*>(e.getInputStreamBuilder()), e.getCurrentStreamBuilder());
  EXPECT_EQ(e.getDeviceNode()->streamKind, 1u);
  // Kind 2 is the input builder too; kind 0 the library's own, without a view.
  tAccess::rebuild(e, 2, t.status);
  EXPECT_NE(e.getInputStreamBuilder(), nullptr);
  tAccess::rebuild(e, 0, t.status);
  ASSERT_THAT(t.status, IsClean());
  EXPECT_EQ(e.getInputStreamBuilder(), nullptr);
  EXPECT_NE(e.getCurrentStreamBuilder(), nullptr);
  // A kind outside 0 to 3.
  tAccess::rebuild(e, 4, t.status);
  EXPECT_THAT(t.status, HasCode(-50003));
  EXPECT_EQ(e.getCurrentStreamBuilder(), nullptr);
}

TEST(CDIODeviceExpertBuild, AFailedNewBuilderStillWithdrawsTheOldOne) {
  tTask t(0);
  tKORACDIODeviceExpert& e = *t.expert;
  tAccess::rebuild(e, 3, t.status);
  e.getCurrentStreamBuilder()->commit(t.status);
  ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
  const size_t deployed = t.task.deployed().size();
  ASSERT_GT(deployed, 0u);
  {
    tFailNthAllocation fail(1);  // the new builder's creation
    tAccess::rebuild(e, 1, t.status);
  }
  EXPECT_THAT(t.status, HasCode(-50352));
  EXPECT_EQ(e.getCurrentStreamBuilder(), nullptr);
  EXPECT_EQ(e.getChangeDetectionStreamBuilder(), nullptr);
  EXPECT_LT(t.task.deployed().size(), deployed);
  EXPECT_EQ(t.task.callsOf(tOp::remove).size(), deployed);
}

TEST(CDIODeviceExpertBuild, FilterLinesGoToBothManagers) {
  tTask t(0);
  tKORACDIODeviceExpert& e = *t.expert;
  nQVKORAX100::tDigitalInputFilterLineSpecification input;
  input.lineNumber = 3;
  nQVKORAX100::tDigitalTriggerFilterLineSpecification trigger;
  trigger.lineNumber = 5;
  e.getDeviceNode()->inputFilterLines.push_back(input);
  e.getDeviceNode()->triggerFilterLines.push_back(trigger);
  tAccess::specifyFilterLines(e, t.status);
  ASSERT_THAT(t.status, IsClean());
  const auto* own = static_cast<const nQVKORAX100::tRecordingFilterLineManager*>(e.getFilterLineManager());
  ASSERT_EQ(own->digitalInputSpecifications().size(), 1u);
  EXPECT_EQ(own->digitalInputSpecifications()[0].lineNumber, 3u);
  ASSERT_FALSE(own->calls().empty());
  EXPECT_EQ(own->calls().back().operation, nQVKORAX100::tFilterLineOperation::finish);
  const auto* timing =
      static_cast<const nQVKORAX100::tRecordingFilterLineManager*>(e.getInputTimingExpert()->getFilterLineManager());
  ASSERT_EQ(timing->digitalTriggerSpecifications().size(), 1u);
  EXPECT_EQ(timing->digitalTriggerSpecifications()[0].lineNumber, 5u);
}

}  // namespace

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tKORACDIODeviceExpert;

using tOperations = std::vector<std::pair<uint32_t, uint32_t>>;  // runtime primitive ID, code

template <class T>
tOperations operationsOf(T& part, void (T::*add)(nQVQATA200::tControlOperationAdder&, nQVTRAX100::tStatus2&),
                         nQVTRAX100::tStatus2& status) {
  tRecordingCollector<nQVOBLA100::tControlOperation> collector;
  (part.*add)(collector, status);
  tOperations out;
  for (const auto& op : collector.items) out.emplace_back(op.runtimePrimitiveID, op.code);
  return out;
}
tOperations operator+(tOperations a, const tOperations& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A sample-clocked input task over the 32 lines of port 0 on a completed
// copy of the bus's first board, compiled: finite (1000 samples at 1 kHz),
// which deploys the input builder's settings, or hardware-timed single
// point at 1 kHz, which deploys the kernel-mode single-point settings and,
// where the channel asks for user-mode memory mapping, the user-mode ones.
struct tClockedInputTask : tCDIODeviceExpertTask {
  tClockedInputTask(const tClockedPortProduct& copy, bool singlePoint, bool userMapping) : tCDIODeviceExpertTask(copy) {
    initialize();
    addChannel(lines(0, 31), 0);
    if (singlePoint) {
      setTiming<int32_t>(0, 0x1347, 10388);
      setTiming<int32_t>(0, 0x1300, 12522);
      setTiming<double>(0, 0x1344, 1000.0);
      if (userMapping) write(&expert->getChannelExperts()[0]->getMemMapAttribute(0), 1);
    } else {
      clockedFinite(0);
    }
    expert->compile(status);
  }
  tOperations of(void (tKORACDIODeviceExpert::*add)(nQVQATA200::tControlOperationAdder&, nQVTRAX100::tStatus2&)) {
    return operationsOf(*expert, add, status);
  }
};

const tClockedPortProduct kClockedPCIe(*firstProductOnBus(7), 1e7);
const tClockedPortProduct kClockedUSB(*firstProductOnBus(4), 1e6);

// Each list is the parts' own operations with the expert's in between; a
// part that deployed nothing adds nothing, so the finite task shows where
// the timing controller's start goes against the builder's operations and
// the single-point task where the single-point settings go.
TEST(CDIODeviceExpertBuild, ClockedInputControlOperationsInTheirOrder) {
  const struct {
    const tClockedPortProduct* copy;
    bool singlePoint;
  } cases[] = {{&kClockedPCIe, false}, {&kClockedUSB, false}, {&kClockedPCIe, true}};
  for (const auto& c : cases) {
    const bool usb = c.copy->record.busDescriptor->busType == 4;
    const bool singlePoint = c.singlePoint;
    SCOPED_TRACE(std::string(usb ? "USB" : "PCI Express") + (singlePoint ? ", single point" : ", finite"));
    tClockedInputTask t(*c.copy, singlePoint, singlePoint);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    tKORACDIODeviceExpert& e = *t.expert;
    ASSERT_NE(e.getInputStreamBuilder(), nullptr);
    ASSERT_EQ(e.getInputTimingExpert()->isClocked(), 1u);
    ASSERT_EQ(e.kernelInputHWTSP().isDeployed(), singlePoint);
    ASSERT_EQ(e.userInputHWTSP().isDeployed(), singlePoint);
    auto& manager = *e.getFilterLineManager();
    auto& builder = *e.getInputStreamBuilder();
    auto& timing = *e.getInputTimingExpert();
    nQVTRAX100::tStatus2& s = t.status;
    const uint32_t controller = timing.getTimingPrimitiveID();
    const uint32_t kernel = e.kernelInputHWTSP().runtimePrimitiveID;
    const uint32_t user = e.userInputHWTSP().runtimePrimitiveID;

    using tManager = std::remove_reference_t<decltype(manager)>;
    using tBuilder = std::remove_reference_t<decltype(builder)>;
    using tTiming = std::remove_reference_t<decltype(timing)>;
    const tOperations managerStart = operationsOf<tManager>(manager, &tManager::addStartControlOperations, s);
    const tOperations builderStart = operationsOf<tBuilder>(builder, &tBuilder::addStartControlOperations, s);
    const tOperations timingStart = operationsOf<tTiming>(timing, &tTiming::addStartControlOperations, s);
    ASSERT_EQ(builderStart.empty(), singlePoint);
    // The single-point settings' operations of one code: kernel mode then
    // user mode, or the reverse.
    const auto singlePointOps = [&](uint32_t code, bool userFirst) {
      if (!singlePoint) return tOperations{};
      return userFirst ? tOperations{{user, code}, {kernel, code}} : tOperations{{kernel, code}, {user, code}};
    };
    const tOperations singlePointStart = singlePointOps(2, false);
    const tOperations start =
        usb ? managerStart + builderStart + tOperations{{controller, 4100}} + singlePointStart + timingStart
            : managerStart + tOperations{{controller, 4100}} + builderStart + singlePointStart + timingStart;
    EXPECT_EQ(t.of(&tKORACDIODeviceExpert::addStartControlOperations), start);

    // Stop and uncommit withdraw user mode before kernel mode.
    const tOperations stop =
        operationsOf<tTiming>(timing, &tTiming::addStopControlOperations, s) + singlePointOps(3, true) +
        operationsOf<tBuilder>(builder, &tBuilder::addStopControlOperations, s) + tOperations{{controller, 4101}} +
        operationsOf<tManager>(manager, &tManager::addStopControlOperations, s);
    EXPECT_EQ(t.of(&tKORACDIODeviceExpert::addStopControlOperations), stop);
    const tOperations uncommit = operationsOf<tTiming>(timing, &tTiming::addUncommitControlOperations, s) +
                                 singlePointOps(4, true) +
                                 operationsOf<tBuilder>(builder, &tBuilder::addUncommitControlOperations, s) +
                                 operationsOf<tManager>(manager, &tManager::addUncommitControlOperations, s);
    EXPECT_EQ(t.of(&tKORACDIODeviceExpert::addUncommitControlOperations), uncommit);
    EXPECT_THAT(t.status, IsClean());
  }
}

// The first compile's input builder chose user-mode memory mapping (a
// buffered task on a bus that allows it), so the mapped-I/O settings are
// deployed; the second compile keeps that choice and changes nothing.
TEST(CDIODeviceExpertBuild, ASecondCompileOfTheSameKindAddsNothing) {
  tClockedInputTask t(kClockedPCIe, false, false);
  ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
  const auto* builder = t.expert->getInputStreamBuilder();
  ASSERT_NE(builder, nullptr);
  const size_t adds = t.task.callsOf(tOp::add).size();
  const size_t removes = t.task.callsOf(tOp::remove).size();
  std::vector<uint32_t> deployed;
  for (const auto& entry : t.task.deployed()) deployed.push_back(entry.first);
  ASSERT_EQ(t.expert->getChannelGroup()->getMemMapType(), 0u);
  const tOperations start = t.of(&tKORACDIODeviceExpert::addStartControlOperations);
  t.expert->compile(t.status);
  ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
  EXPECT_EQ(t.expert->getInputStreamBuilder(), builder);
  EXPECT_EQ(t.task.callsOf(tOp::add).size(), adds);
  EXPECT_EQ(t.task.callsOf(tOp::remove).size(), removes);
  std::vector<uint32_t> after;
  for (const auto& entry : t.task.deployed()) after.push_back(entry.first);
  EXPECT_EQ(after, deployed);
  EXPECT_EQ(t.expert->getChannelGroup()->getMemMapType(), 0u);
  EXPECT_EQ(t.of(&tKORACDIODeviceExpert::addStartControlOperations), start);
}

const nQVTARNRLP100::tProductDescriptorRecord* simulatedRow() {
  for (const nQVTARNRLP100::tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID == kSimulatedDeviceID) return r;
  }
  return nullptr;
}

// A hardware-timed single-point output over port-0 lines 0 to 7 at 1 kHz
// whose channel asks for user-mode memory mapping (0x296B set to 1),
// compiled on a row (the copy, when given, read in its place); more writes
// further values first.
struct tSinglePointOutputTask : tCDIODeviceExpertTask {
  tSinglePointOutputTask(const nQVTARNRLP100::tProductDescriptorRecord& row,
                         const nQVTARNRLP100::tProductDescriptorRecord* copy,
                         const std::function<void(tSinglePointOutputTask&)>& more = {})
      : tCDIODeviceExpertTask(&row, copy, {0, 1, 2, 3, 4, 5, 6, 7}) {
    initialize();
    addChannel(lines(0, 7), 1);
    write(&expert->getChannelExperts()[0]->getMemMapAttribute(1), 1);
    setTiming<int32_t>(1, 0x1347, 10388);
    setTiming<int32_t>(1, 0x1300, 12522);
    setTiming<double>(1, 0x1344, 1000.0);
    if (more) more(*this);
    expert->compile(status);
  }
};

// A user-mapped single-point output runs on the simulated device, a USB
// device whose bus allows user-mode mapping, as on a board: the same
// user-mode settings, naming the digital output's mapped I/O, the output
// builder's (deployed) and the kernel-mode settings, and the wait for the
// next sample clock on the user-mode settings.  A refusal on either, and
// on a USB copy whose bus does not allow user-mode mapping, comes before
// anything is deployed.
TEST(CDIODeviceExpertBuild, AUserMappedSinglePointOutputRunsOnTheSimulatedDeviceAsOnABoard) {
  const nQVTARNRLP100::tProductDescriptorRecord* usb = firstProductOnBus(4);
  ASSERT_NE(usb, nullptr);
  const tClockedPortProduct usbWithoutMapping(*usb, 1e6);
  ASSERT_EQ(usbWithoutMapping.record.busDescriptor->memoryMappedCapable, 0u);
  const nQVTARNRLP100::tProductDescriptorRecord* sim = simulatedRow();
  ASSERT_NE(sim, nullptr);
  const struct {
    const char* name;
    const nQVTARNRLP100::tProductDescriptorRecord* row;
    const nQVTARNRLP100::tProductDescriptorRecord* copy;
  } devices[] = {{"simulated device", sim, nullptr}, {"board copy", &kClockedPCIe.record, &kClockedPCIe.record}};
  for (const auto& d : devices) {
    SCOPED_TRACE(d.name);
    tSinglePointOutputTask t(*d.row, d.copy);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    tKORACDIODeviceExpert& e = *t.expert;
    ASSERT_EQ(e.getUserModeHWTSP(), 1u);
    const auto& kernel = e.kernelOutputHWTSP();
    const auto& user = e.userOutputHWTSP();
    const auto* out = e.getOutputStreamBuilder();
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(kernel.isDeployed());
    ASSERT_TRUE(out->mappedIO().isDeployed());
    ASSERT_EQ(t.task.deployed().count(out->mappedIO().getRuntimePrimitiveID()), 1u);
    using S = nQVTARNR100::tOutputHWTSPControllerSettings;
    S expected;
    expected.record.bytesPerSample = 4;
    expected.record.lateCheckAfterWrites = std::max(t.typedTiming<uint32_t>(1, 0x22ED)->getEffectiveValue(), 10u);
    expected.record.waitMode = 1;  // 12524, polling
    expected.resourceID = user.settings.resourceID;
    expected.trailing1 = e.getImmedDigSettingsBuilder()->digitalOutputMappedIO().getRuntimePrimitiveID();
    expected.trailing2 = out->mappedIO().getRuntimePrimitiveID();
    expected.trailing3 = kernel.runtimePrimitiveID;
    ASSERT_EQ(t.task.deployed().count(user.runtimePrimitiveID), 1u);
    EXPECT_TRUE(committedAs(t.task.deployed().at(user.runtimePrimitiveID), expected));
    EXPECT_EQ(e.getWaitForNextSampleClockExpert()->getWaitOperation().runtimePrimitiveID, user.runtimePrimitiveID);
  }
  const struct {
    const char* name;
    const nQVTARNRLP100::tProductDescriptorRecord* row;
    const nQVTARNRLP100::tProductDescriptorRecord* copy;
    std::function<void(tSinglePointOutputTask&)> more;
    int32_t code;
  } refusals[] = {
      {"blocking wait with user mapping, simulated device", sim, nullptr,
       [](tSinglePointOutputTask& t) { t.setTiming<int32_t>(1, 0x22EF, 12523); }, -200924},
      {"blocking wait with user mapping, board copy", &kClockedPCIe.record, &kClockedPCIe.record,
       [](tSinglePointOutputTask& t) { t.setTiming<int32_t>(1, 0x22EF, 12523); }, -200924},
      {"a buffer, simulated device", sim, nullptr, [](tSinglePointOutputTask& t) { t.set<uint64_t>(0x186D, 100); },
       -200690},
      {"user mapping on a USB bus without it", &usbWithoutMapping.record, &usbWithoutMapping.record, {}, -201130},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    tSinglePointOutputTask t(*r.row, r.copy, r.more);
    EXPECT_THAT(t.status, HasCode(r.code));
    EXPECT_TRUE(t.task.deployed().empty());
  }
}

// The task facade refusing the addition of the settings stamped with one
// identifier, once.
struct tRefusingTask : tFakeTaskFacade {
  void addSettings(const nQVOBLA100::iPrimitiveSettings& settings, const nQVSTL100::tString& supervisorClassName,
                   const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status) override {
    nQVTRAX100::tStatus2 local;
    if (refused != 0xFFFFFFFF && settings.getRuntimePrimitiveID(local) == refused) {
      refused = 0xFFFFFFFF;
      failNext(tOp::add, -50352);
    }
    tFakeTaskFacade::addSettings(settings, supervisorClassName, environment, status);
  }
  uint32_t refused = 0xFFFFFFFF;
};

// A change-detection input task over port-0 lines 0 to 3 of the completed
// PCI Express copy, its port settings enabled (0x2EFA), the rising edges of
// line 0 and of a line outside the task, which the per-port immediate
// settings carry: buffered (stream kind 2, the input builder's port
// holders) or unbuffered (kind 3, 0x186C set to 0, the change-detection
// builder's reader holders).
struct tChangeDetectionTask : tCDIODeviceExpertTaskOn<tRefusingTask> {
  explicit tChangeDetectionTask(bool buffered) : tCDIODeviceExpertTaskOn<tRefusingTask>(kClockedPCIe) {
    nQVKELP100::describeComponents(
        tDigitalHardware::defaultDevice(),
        {{tDigitalHardware::defaultDevice(), {u"port0/line0", u"port0/line8", u"port0/line9"}, ""}});
    initialize();
    addChannel(lines(0, 3), 0);
    setTiming<int32_t>(0, 0x1347, 12504);
    setTiming<int32_t>(0, 0x1300, 10123);
    setTiming<uint32_t>(0, 0x2EFA, 1);
    risingEdges(u"Dev1/port0/line8");
    if (!buffered) set<uint64_t>(0x186C, 0);
    expert->compile(status);
  }
  ~tChangeDetectionTask() { nQVKELP100::forgetComponents(tDigitalHardware::defaultDevice()); }
  void risingEdges(const char16_t* outside) {
    nQVQATA200::tWideStringList list;
    for (const char16_t* name : {u"Dev1/port0/line0", outside})
      list.push_back(nQVVTXS100::tCaseInsensitiveBasicString(nQVSTL100::tWString(name)));
    setTiming<nQVQATA200::tWideStringList>(0, 0x2195, list);
  }
  const nQVTARNX100::tImmedDigSettingsHolder* port0Holder() const {
    if (const auto* in = expert->getInputStreamBuilder()) return in->portHolders()[0];
    if (const auto* cd = expert->getChangeDetectionStreamBuilder()) return cd->readerHolders()[0];
    return nullptr;
  }
  std::vector<uint32_t> changedFlagsOf(uint32_t id) const {
    std::vector<uint32_t> flags;
    for (const auto& c : task.callsOf(tOp::update)) {
      if (c.id == id) flags.push_back(c.changed);
    }
    return flags;
  }
  bool commitNames(uint32_t id) {
    tRecordingCollector<nQVOBLA100::tControlOperation> collector;
    expert->addCommitControlOperations(collector, status);
    return std::any_of(collector.items.begin(), collector.items.end(),
                       [&](const nQVOBLA100::tControlOperation& op) { return op.runtimePrimitiveID == id; });
  }
};

// The per-port immediate settings of a whole change-detection task deploy
// as every settings manager does: a compile that changes nothing updates
// them with changed 0, a change of their lines with 1; an addition the task
// refuses leaves them undeployed and unnamed, and the next compile adds.
TEST(CDIODeviceExpertBuild, ChangeDetectionPortSettingsDeployByTheSettingsManagersRule) {
  for (const bool buffered : {true, false}) {
    SCOPED_TRACE(buffered ? "buffered, kind 2" : "unbuffered, kind 3");
    tChangeDetectionTask t(buffered);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    ASSERT_EQ(t.expert->getDeviceNode()->streamKind, buffered ? 2u : 3u);
    const nQVTARNX100::tImmedDigSettingsHolder* holder = t.port0Holder();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->isDeployed());
    const uint32_t id = holder->getRuntimePrimitiveID();
    EXPECT_TRUE(t.commitNames(id));

    t.task.clearCalls();
    t.expert->compile(t.status);
    t.risingEdges(u"Dev1/port0/line9");
    t.expert->compile(t.status);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    EXPECT_EQ(t.changedFlagsOf(id), (std::vector<uint32_t>{0, 1}));

    // Port settings off withdraw them; on again, the task refuses them once.
    t.setTiming<uint32_t>(0, 0x2EFA, 0);
    t.expert->compile(t.status);
    ASSERT_FALSE(holder->isDeployed());
    t.setTiming<uint32_t>(0, 0x2EFA, 1);
    t.task.refused = id;
    t.expert->compile(t.status);
    EXPECT_THAT(t.status, HasCode(-50352));
    EXPECT_FALSE(holder->isDeployed());
    EXPECT_EQ(t.task.deployed().count(id), 0u);
    t.status = nQVTRAX100::tStatus2();
    EXPECT_FALSE(t.commitNames(id));
    t.task.clearCalls();
    t.expert->compile(t.status);
    ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
    EXPECT_EQ(t.port0Holder(), holder);
    EXPECT_TRUE(holder->isDeployed());
    ASSERT_EQ(t.task.deployed().count(id), 1u);
    const auto adds = t.task.callsOf(tOp::add);
    EXPECT_EQ(std::count_if(adds.begin(), adds.end(), [&](const auto& c) { return c.id == id; }), 1);
    EXPECT_TRUE(t.changedFlagsOf(id).empty());
    EXPECT_TRUE(t.commitNames(id));
  }
}

}  // namespace
