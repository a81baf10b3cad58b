// The AI device expert on the simulated device: built by class name,
// initialized from the product data, channels created, the task verified
// and committed on demand and hardware-timed, the deployed settings and the
// control operations.
#include <algorithm>
#include <memory>
#include <string>

#include "module/ai/tAIDeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVTARNX100::tAIDeviceExpert;

const uint8_t kTail[8] = {0xA1, 0xDE, 0x71, 0xCE, 0, 0, 0, 1};
const nQVHUXO100::tGUID kDevice(0x5EEDA1DE, 0x0004, 0x0005, kTail);

template <class T>
T* attributeOf(tAIDeviceExpert& expert, uint32_t id) {
  tStatus2 status;
  return nQVTARNR100::tokenCast<T>(expert.queryDeviceAttributePtr(id, status));
}

// A task of the AI device expert on the simulated device, with its channels.
struct tTask {
  nQVSIM000::tHostTask host;
  nQVHUXO100::tObject* object = nullptr;
  tAIDeviceExpert* expert = nullptr;
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;

  tTask() {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAIDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<tAIDeviceExpert>(object);
    configurations.reserve(8);
  }
  ~tTask() {
    int32_t code = 0;
    if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  void initialize(tStatus2& status) { expert->initialize(&host.facade(), nQVSIM000::seedSimulatedDevice(kDevice), status); }
  nQVQATA200::iChannelExpert* channel(const char16_t* name, tStatus2& status) {
    configurations.push_back(nQVTEST000::makeConfiguration({name}));
    return expert->createChannel(nQVSTL100::tWString(name),
                                 nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status);
  }
};

TEST(AIDeviceExpert, IsBuiltFromTheSimulatedDevicesProductData) {
  tTask task;
  ASSERT_NE(task.expert, nullptr);
  tStatus2 status;
  task.initialize(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(task.expert->getCaps()->productID, 0x7870u);
  EXPECT_NE(task.expert->getTimingExpert(), nullptr);
  auto* threshold = attributeOf<nQVQATA200::tAttribute<uint64_t>>(*task.expert, 0x230A);
  ASSERT_NE(threshold, nullptr);
  EXPECT_EQ(threshold->getEffectiveValue(), 33554432u);
  auto* wait = attributeOf<nQVQATA200::tAttribute<int32_t>>(*task.expert, 0x2232);
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->getEffectiveValue(), 12524);
  auto* interval = attributeOf<nQVQATA200::tAttribute<double>>(*task.expert, 0x22B0);
  ASSERT_NE(interval, nullptr);
  EXPECT_EQ(interval->getEffectiveValue(), 0.001);
  EXPECT_EQ(attributeOf<nQVQATA200::tAttributeBase>(*task.expert, 0x1234), nullptr);
}

TEST(AIDeviceExpert, AnOnDemandTaskCommitsTheImmediateTransferSettings) {
  tTask task;
  tStatus2 status;
  task.initialize(status);
  ASSERT_NE(task.channel(u"ai0", status), nullptr) << status.getCode() << " " << status.getFile() << ":" << status.getLine() << " " << (status.getDescription() ? ::testing::PrintToString(nQVTEST000::describeItems(*status.getDescription())) : "");
  ASSERT_NE(task.channel(u"ai1", status), nullptr);
  ASSERT_THAT(status, IsClean());
  task.expert->analyzeChannels(status);
  task.expert->analyzeTiming(status);
  task.expert->compile(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(task.expert->getTransferKind(), nQVTARNX100::kTransferUnbuffered);
  const auto& immediate = task.expert->immediateTransferSettings();
  ASSERT_TRUE(immediate.isDeployed());
  const auto& deployed = task.host.facade().deployed().at(immediate.runtimePrimitiveID);
  EXPECT_EQ(deployed.supervisorClassName, "nQVTARNR100::tMeldInputImmediateTransferSupervisor");
  EXPECT_EQ(deployed.environment.getKind(), 2u);
  EXPECT_EQ(immediate.settings.record.field1, 1);  // wait code of 12524
  EXPECT_EQ(attributeOf<nQVQATA200::tAttribute<int32_t>>(*task.expert, 0x2232)->getEffectiveValue(), 12524);

  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> start;
  task.expert->addStartControlOperations(start, status);
  ASSERT_THAT(status, IsClean());
  std::vector<uint32_t> immediateCodes;
  for (const auto& op : start.items) {
    if (op.runtimePrimitiveID == immediate.runtimePrimitiveID) immediateCodes.push_back(op.code);
  }
  EXPECT_EQ(immediateCodes, (std::vector<uint32_t>{4100, 2}));

  // A second compile without a change updates the settings.
  const size_t adds = task.host.facade().callsOf(nQVSIM000::tHostTaskFacade::tOp::add).size();
  task.expert->compile(status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(task.host.facade().callsOf(nQVSIM000::tHostTaskFacade::tOp::add).size(), adds);
}

// Settings whose addition the task refused are not deployed: the control
// lists name nothing of them, and the next compile adds them again.
TEST(AIDeviceExpert, SettingsTheTaskRefusedAreNotNamedAndTheNextCompileAddsThem) {
  using tOp = nQVSIM000::tHostTaskFacade::tOp;
  tTask task;
  tStatus2 status;
  task.initialize(status);
  task.host.addControlProvider(task.expert);
  ASSERT_NE(task.channel(u"ai0", status), nullptr);
  task.expert->analyzeChannels(status);
  task.expert->analyzeTiming(status);
  ASSERT_THAT(status, IsClean());
  task.host.facade().failNext(tOp::add, -50103);
  task.expert->compile(status);
  EXPECT_THAT(status, HasCode(-50103));
  const auto refusedAdds = task.host.facade().callsOf(tOp::add);
  ASSERT_EQ(refusedAdds.size(), 1u);
  const uint32_t refused = refusedAdds[0].id;
  const auto listed = [&] {
    tStatus2 s;
    const nQVSIM000::tControlOperationLists lists = task.host.collectControlOperations(s);
    EXPECT_THAT(s, IsClean());
    std::vector<uint32_t> ids;
    for (const auto* ops : {&lists.commit, &lists.start, &lists.stop, &lists.uncommit}) {
      for (const auto& op : *ops) ids.push_back(op.runtimePrimitiveID);
    }
    return ids;
  };
  const std::vector<uint32_t> before = listed();
  EXPECT_EQ(std::count(before.begin(), before.end(), refused), 0) << "the refused settings " << refused;

  status.clear();
  task.expert->compile(status);
  ASSERT_THAT(status, IsClean());
  const auto adds = task.host.facade().callsOf(tOp::add);
  EXPECT_EQ(std::count_if(adds.begin(), adds.end(), [&](const auto& call) { return call.id == refused; }), 2)
      << "added again";
  const std::vector<uint32_t> after = listed();
  EXPECT_GT(std::count(after.begin(), after.end(), refused), 0);
}

template <class T, class V>
void setTiming(tAIDeviceExpert& expert, uint32_t id, V value) {
  tStatus2 status;
  auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(
      expert.getTimingExpert()->getAttributeMap().getAttribute(id, status));
  ASSERT_NE(attribute, nullptr) << id;
  attribute->setValue(nQVQATA200::kValueStateApplication, static_cast<T>(value), status);
  ASSERT_THAT(status, IsClean()) << id;
}

TEST(AIDeviceExpert, AFiniteHardwareTimedTaskIsBufferedThroughTheBulkTransfer) {
  tTask task;
  tStatus2 status;
  task.initialize(status);
  ASSERT_NE(task.channel(u"ai0", status), nullptr);
  ASSERT_NE(task.channel(u"ai1", status), nullptr);
  setTiming<int32_t>(*task.expert, 0x1347, 10388);
  setTiming<int32_t>(*task.expert, 0x1300, 10178);
  setTiming<uint64_t>(*task.expert, 0x1310, 1000);
  setTiming<double>(*task.expert, 0x1344, 1000.0);
  task.expert->compile(status);
  ASSERT_THAT(status, IsClean()) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(task.expert->getTransferKind(), nQVTARNX100::kTransferBuffered);
  EXPECT_EQ(attributeOf<nQVQATA200::tAttribute<uint64_t>>(*task.expert, 0x186C)->getEffectiveValue(), 1000u);
  EXPECT_EQ(attributeOf<nQVQATA200::tAttribute<int32_t>>(*task.expert, 0x1211)->getEffectiveValue(), 10159);
  EXPECT_EQ(attributeOf<nQVQATA200::tAttribute<int32_t>>(*task.expert, 0x2232)->getEffectiveValue(), 12547);
  const auto& dma = task.expert->dmaTransferSettings();
  ASSERT_TRUE(dma.isDeployed());
  EXPECT_EQ(task.host.facade().deployed().at(dma.runtimePrimitiveID).supervisorClassName,
            "nQVTARNR100::tMeldInputBulkTransferSupervisor");
  EXPECT_EQ(task.host.facade().deployed().at(dma.runtimePrimitiveID).environment.getKind(), 2u);
  EXPECT_FALSE(task.expert->immediateTransferSettings().isDeployed());
  // The DMA expert's setters, in the order the USB commit hands them over.
  std::vector<std::string> operations;
  for (const auto& call : task.expert->inputDMAExpert()->calls()) operations.push_back(call.operation);
  const std::vector<std::string> order = {"setConditionFlag", "setDeviceIdentity", "setBytesPerScan",
                                          "setContinuousOrCounted", "setRate", "setPretriggerSamples",
                                          "setSamplesPerChannel"};
  auto first = std::search(operations.begin(), operations.end(), order.begin(), order.end());
  EXPECT_NE(first, operations.end()) << ::testing::PrintToString(operations);
}

// Each allocation of initialize, of createChannel and of compile failed
// in turn: reported, or the clean run's deployment; nothing is left behind
// and every store reference comes back with the expert.
enum class tPhase { initialize, createChannel, compile };

void sweepPhase(tPhase phase) {
  std::unique_ptr<tTask> task;
  using tResult = std::vector<std::string>;
  auto createChannels = [&](tStatus2& status) {
    for (size_t i = 0; i < 2 && status.isNotFatal(); ++i) {
      const auto& configuration = task->configurations[i];
      task->expert->createChannel(configuration.getPhysicalChannelNameVtrRef()[0],
                                  nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), status);
    }
  };
  nQVTEST000::sweepAllocationFailures(
      [&] {
        task.reset();
        task = std::make_unique<tTask>();
        task->configurations.push_back(nQVTEST000::makeConfiguration({u"ai0"}));
        task->configurations.push_back(nQVTEST000::makeConfiguration({u"ai1"}));
        tStatus2 status;
        if (phase != tPhase::initialize) task->initialize(status);
        if (phase == tPhase::compile) createChannels(status);
      },
      [&] {
        tStatus2 status;
        if (phase == tPhase::initialize) task->initialize(status);
        if (phase != tPhase::compile) createChannels(status);
        if (phase == tPhase::compile) task->expert->compile(status);
        nQVTEST000::endPlannedFailure();
        tResult seen;
        if (status.isNotFatal()) {
          seen = task->host.describeDeployedSettings();
          seen.push_back(std::to_string(task->expert->getDigitizer()->getChannelCount()) + " channels");
        }
        const int32_t code = status.getCode();
        task.reset();
        EXPECT_EQ(nQVVTS000::vtsStoreForHost(nullptr).outstandingReferences(), 0);
        return nQVTEST000::tSweepOutcome<tResult>{code, seen};
      });
}

TEST(AIDeviceExpert, AFailedAllocationOfInitializeIsReportedOrLeavesTheCleanResult) { sweepPhase(tPhase::initialize); }
TEST(AIDeviceExpert, AFailedAllocationOfCreateChannelIsReportedOrLeavesTheCleanResult) {
  sweepPhase(tPhase::createChannel);
}
TEST(AIDeviceExpert, AFailedAllocationOfCompileIsReportedOrLeavesTheCleanResult) { sweepPhase(tPhase::compile); }

}  // namespace
