// The AI device expert on the simulated device: built by class name,
// initialized from the product data, channels created, the task verified
// and committed on demand and hardware-timed, the deployed settings and the
// control operations.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "module/ai/tAIDeviceExpert.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/yarru/signalConditioning.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aiDeviceExpertBoards.h"
#include "testsupport/committedSettings.h"
#include "testsupport/committedWords.h"
#include "testsupport/failureSweep.h"
#include "testsupport/interfaceHandles.h"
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
  void initialize(tStatus2& status) {
    expert->initialize(&host.facade(), nQVSIM000::seedSimulatedDevice(kDevice), status);
  }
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
  ASSERT_NE(task.channel(u"ai0", status), nullptr)
      << status.getCode() << " " << status.getFile() << ":" << status.getLine() << " "
      << (status.getDescription() ? ::testing::PrintToString(nQVTEST000::describeItems(*status.getDescription())) : "");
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
  EXPECT_EQ(immediate.settings.record.pollMode, 1);  // wait code of 12524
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
  const std::vector<std::string> order = {"setConditionFlag",       "setDeviceIdentity", "setBytesPerScan",
                                          "setContinuousOrCounted", "setRate",           "setPretriggerSamples",
                                          "setSamplesPerChannel"};
  auto first = std::search(operations.begin(), operations.end(), order.begin(), order.end());
  EXPECT_NE(first, operations.end()) << ::testing::PrintToString(operations);
  // Its configuration block: the AI flags block's data word, the fixed 4,
  // then the bytes per scan it was given.
  uint64_t bytesPerScan = 0;
  for (const auto& call : task.expert->inputDMAExpert()->calls()) {
    if (call.operation == "setBytesPerScan") bytesPerScan = call.value;
  }
  EXPECT_EQ(bytesPerScan, 4u);
  const auto& flags = task.expert->getCaps()->aiCaps->flags;
  ASSERT_TRUE(flags.dataWord.isGiven());
  EXPECT_EQ(task.expert->inputDMAExpert()->configParamBlock().entries(),
            (std::vector<std::pair<uint32_t, uint32_t>>{{2, flags.dataWord.value}, {3, 4}, {0, 4}}));
}

// The USB commit hands the DMA expert the continuous-or-counted word (1 for
// a continuous task and for a finite one that counts start triggers) and
// leaves the channels' 0x230C at a whole number of 4-byte words: (value +
// 1) samples of 2 bytes, rounded down to a multiple of 4 bytes. No row
// offers 0x230C to the application, so the simulated device's row is
// copied with it.
TEST(AIDeviceExpert, TheUSBCommitCountsContinuousOrStartCountedTasksAndAlignsTheFIFOLevelToFourBytes) {
  const nQVTARNRLP100::tProductDescriptorRecord* row = nullptr;
  for (const auto* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID == 0x7870) row = r;
  }
  ASSERT_NE(row, nullptr);
  nQVTARNRLP100::tProductDescriptorRecord record = *row;
  nQVTARNRLP100::tAICaps ai = *row->aiCaps;
  ai.allowsRequestFIFOLevel = 1;
  record.aiCaps = &ai;
  const struct {
    const char* name;
    int32_t acquisition;
    uint32_t startCount;
    uint32_t level;  // 0x230C asked of both channels
    uint64_t continuousOrCounted;
    uint32_t aligned;  // 0x230C after the commit
  } cases[] = {
      {"finite", 10178, 0, 9, 0, 10},
      {"finite with a start count", 10178, 1, 13, 1, 14},
      {"continuous", 10123, 0, 8, 1, 8},
      {"continuous, the smallest level", 10123, 0, 6, 1, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tTask task;
    tStatus2 status;
    nQVTARNX100::tAIDeviceExpertTestAccess::initializeOn(*task.expert, &task.host.facade(),
                                                         nQVSIM000::seedSimulatedDevice(kDevice), record, status);
    ASSERT_THAT(status, IsClean());
    ASSERT_EQ(task.expert->getCaps()->aiCaps->fifo.bytesPerSample, 2u);
    std::vector<nQVQATA200::iChannelExpert*> channels = {task.channel(u"ai0", status), task.channel(u"ai1", status)};
    for (nQVQATA200::iChannelExpert* channel : channels) {
      ASSERT_NE(channel, nullptr);
      auto* level = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(channel->getAttribute(0x230C, status));
      ASSERT_NE(level, nullptr);
      level->setValue(nQVQATA200::kValueStateApplication, c.level, status);
    }
    setTiming<int32_t>(*task.expert, 0x1347, 10388);
    setTiming<int32_t>(*task.expert, 0x1300, c.acquisition);
    setTiming<uint64_t>(*task.expert, 0x1310, 1000);
    setTiming<double>(*task.expert, 0x1344, 1000.0);
    if (c.startCount != 0) {
      setTiming<int32_t>(*task.expert, 0x1393, 10150);
      setTiming<nQVVTXS100::tCaseInsensitiveBasicString>(*task.expert, 0x1407,
                                                         nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI0"));
      setTiming<uint32_t>(*task.expert, 0x190F, c.startCount);
    }
    task.expert->compile(status);
    ASSERT_THAT(status, IsClean()) << status.getFile() << ":" << status.getLine();
    ASSERT_EQ(task.expert->getTransferKind(), nQVTARNX100::kTransferBuffered);
    std::vector<uint64_t> words;
    for (const auto& call : task.expert->inputDMAExpert()->calls()) {
      if (call.operation == "setContinuousOrCounted") words.push_back(call.value);
    }
    EXPECT_EQ(words, std::vector<uint64_t>{c.continuousOrCounted});
    for (nQVQATA200::iChannelExpert* channel : channels) {
      auto* level = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(channel->getAttribute(0x230C, status));
      EXPECT_EQ(level->getEffectiveValue(), c.aligned);
    }
  }
}

// Every word of the USB task's input DMA transfer settings, and the
// transfer condition 0x188B the channels keep: the acquisition code (2
// finite, 1 continuous), the 0x190F value, the DMA expert's transfer
// identifier, the timing settings' primitive, the endpoint identifier of
// the device and "MeldEndpointManager", the AI flags block's second word;
// 0x188B stays 12546 and 12577 (10237 only with the request-count flag),
// anything else becomes 10241.
TEST(AIDeviceExpert, TheUSBBufferedTaskCommitsEveryWordOfItsInputDMATransferSettings) {
  const nQVTARNRLP100::tProductDescriptorRecord* row = nullptr;
  for (const auto* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID == 0x7870) row = r;
  }
  ASSERT_NE(row, nullptr);
  struct tCase {
    const char* name;
    int32_t acquisition;
    uint32_t startCount;  // 0x190F
    uint32_t pretrigger;  // with a reference trigger
    int32_t condition;    // 0x188B asked of the channel (0: left)
    uint8_t requestCount;
    int32_t acquisitionCode;
    int32_t conditionAfter;
    double startDelay = 0;  // 0x1856 in ticks (0: the initializer's 4 ticks)
    uint32_t startDelayWord = 4;
    uint32_t transferWord = 0;  // the transfer record's second word (0: the row's)
  };
  const tCase cases[] = {
      {"finite", 10178, 0, 0, 0, 0, 2, 10241},
      {"continuous", 10123, 0, 0, 0, 0, 1, 10241},
      {"finite with a start count", 10178, 1, 0, 0, 0, 2, 10241},
      {"finite, 12577", 10178, 0, 0, 12577, 0, 2, 12577},
      {"continuous, 12577", 10123, 0, 0, 12577, 0, 1, 12577},
      {"finite, 12546 with pretrigger samples", 10178, 0, 100, 12546, 0, 2, 12546},
      {"finite, 12546 with pretrigger samples, request counts", 10178, 0, 100, 12546, 1, 2, 12546},
      {"finite, 10237", 10178, 0, 0, 10237, 0, 2, 10241},
      {"finite, 10237, request counts", 10178, 0, 0, 10237, 1, 2, 10237},
      {"finite with a start count and a start delay", 10178, 1, 0, 0, 0, 2, 10241, 10.0, 10},
      // A delay in ticks is taken to the tick below it, within 1e-7.
      {"continuous with a start delay, no start trigger", 10123, 0, 0, 0, 0, 1, 10241, 6.99999995, 7},
      // Paired transfers with an odd scan: the scan carries a padding sample.
      {"finite, 12546 with pretrigger samples, a padding sample", 10178, 0, 100, 12546, 0, 2, 12546, 0, 4, 4},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    nQVTARNRLP100::tProductDescriptorRecord record = *row;
    nQVTARNRLP100::tAICaps ai = *row->aiCaps;
    ai.flags.requestCount = c.requestCount;
    if (c.transferWord != 0) ai.transfer.words[1] = nQVTARNRLP100::known<uint32_t>(c.transferWord);
    record.aiCaps = &ai;
    tTask task;
    tStatus2 status;
    nQVTARNX100::tAIDeviceExpertTestAccess::initializeOn(*task.expert, &task.host.facade(),
                                                         nQVSIM000::seedSimulatedDevice(kDevice), record, status);
    ASSERT_THAT(status, IsClean());
    nQVQATA200::iChannelExpert* channel = task.channel(u"ai0", status);
    ASSERT_NE(channel, nullptr);
    auto* condition = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(channel->getAttribute(0x188B, status));
    ASSERT_NE(condition, nullptr);
    if (c.condition != 0) {
      // Written past the row's range, which offers the application fewer
      // conditions than the commit keeps.
      condition->_requestedCopy() = c.condition;
      condition->_effectiveCopy() = c.condition;
      condition->setValueState(nQVQATA200::kValueStateApplication);
    }
    // With request counts, 12577 needs a block size of the application's
    // and DMA.
    if (c.requestCount != 0 && c.condition == 12577) {
      auto* level = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(channel->getAttribute(0x230C, status));
      auto* mechanism = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(channel->getAttribute(0x1821, status));
      ASSERT_TRUE(level != nullptr && mechanism != nullptr);
      level->setValue(nQVQATA200::kValueStateApplication, 9u, status);
      mechanism->setValue(nQVQATA200::kValueStateApplication, 10054, status);
    }
    setTiming<int32_t>(*task.expert, 0x1347, 10388);
    setTiming<int32_t>(*task.expert, 0x1300, c.acquisition);
    setTiming<uint64_t>(*task.expert, 0x1310, 1000);
    setTiming<double>(*task.expert, 0x1344, 1000.0);
    if (c.startCount != 0) {
      setTiming<int32_t>(*task.expert, 0x1393, 10150);
      setTiming<nQVVTXS100::tCaseInsensitiveBasicString>(*task.expert, 0x1407,
                                                         nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI0"));
      setTiming<uint32_t>(*task.expert, 0x190F, c.startCount);
    }
    if (c.pretrigger != 0) {
      setTiming<int32_t>(*task.expert, 0x1419, 10150);
      setTiming<nQVVTXS100::tCaseInsensitiveBasicString>(*task.expert, 0x1434,
                                                         nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI1"));
      setTiming<uint32_t>(*task.expert, 0x1445, c.pretrigger);
    }
    if (c.startDelay != 0) setTiming<double>(*task.expert, 0x1856, c.startDelay);
    ASSERT_THAT(status, IsClean());
    task.expert->compile(status);
    ASSERT_THAT(status, IsClean()) << status.getFile() << ":" << status.getLine();
    ASSERT_EQ(task.expert->getTransferKind(), nQVTARNX100::kTransferBuffered);
    const auto& dma = task.expert->dmaTransferSettings();
    ASSERT_TRUE(dma.isDeployed());
    nQVTARNR100::tInputDMATransferSettings expected;
    expected.acquisitionCode = c.acquisitionCode;
    expected.startCount = c.startCount;
    expected.transferID = task.expert->inputDMAExpert()->getTransferID();
    expected.timingPrimitiveID = task.expert->getTimingExpert()->getTimingSettingsPrimitiveID();
    tStatus2 scratch;
    expected.resourceID =
        nQVOBLA100::tGeneralIdentifier(kDevice, nQVSTL100::tString("MeldEndpointManager"), 0, scratch);
    expected.dataWord = row->aiCaps->flags.dataWord.value;
    expected.setRuntimePrimitiveID(dma.runtimePrimitiveID, scratch);
    const auto want = nQVSIM000::tHostTaskFacade::snapshotOf(expected).records;
    const auto& got = task.host.facade().deployed().at(dma.runtimePrimitiveID).records;
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(got[i] == want[i]) << "word " << i << ": " << got[i].bits;
    EXPECT_EQ(condition->getEffectiveValue(), c.conditionAfter);
    // The sample-level timing record of the same task, every word a rule
    // names: the acquisition mode, post-trigger and pretrigger samples, the
    // start count, the pretrigger-gated 0x3000 value (16 on USB with
    // pretrigger samples), not conversion-level (three words), not
    // software-timed (two), not single point with the FIFO word, one scan,
    // no line or signal, no resampling, timing engine 0, an internal
    // reference clock, no convert clock (divisor, delay, pulse), the sample
    // divisor 0x18EB, and the trailing flag clear on a buffered task.  The
    // start-delay word of 0x1856 in ticks; the transfer block: the flag of
    // the 12546 condition, 2 bytes for each of 1000 samples of one channel
    // and of the padding sample when the scan has one, the memory
    // mask of a "kswn" board on USB for its FIFO of 0x04000000 bytes, no
    // condition word and no word 5; the other trailing words: two not
    // written, the milliseconds code of 0x2554's 0 s and the
    // initialization argument 0xFFFFFFFF.  Then the whole record with these
    // words and the identifier of the device's "AITimingController".
    const uint32_t timingID = task.expert->getTimingExpert()->getTimingSettingsPrimitiveID();
    ASSERT_EQ(task.host.facade().deployed().count(timingID), 1u);
    const auto& timing = task.host.facade().deployed().at(timingID);
    using T = nQVTARNR100::tInputTimingControllerSettings;
    const auto word = [&](const std::function<void(T&, uint32_t)>& mark) {
      return nQVTEST000::committedField<T>(timing, mark).value_or(0xBADBAD);
    };
    ASSERT_TRUE(row->boardTag.equals("kswn"));
    ASSERT_EQ(row->aiCaps->fifo.fifoDepth.value, 0x04000000u);
    ASSERT_EQ(row->aiCaps->fifo.bytesPerSample, 2u);
    const bool finite = c.acquisition == 10178;
    const uint32_t padding = c.transferWord == 4 ? 1 : 0;
    tStatus2 s;
    auto* divisor = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(
        task.expert->getTimingExpert()->getAttributeMap().getAttribute(0x18EB, s));
    ASSERT_NE(divisor, nullptr);
    const std::vector<std::pair<const char*, std::pair<std::function<void(T&, uint32_t)>, uint32_t>>> words = {
        {"acquisition mode",
         {[](T& t, uint32_t m) { t.record.acquisitionMode = static_cast<int32_t>(m); }, finite ? 2u : 1u}},
        {"post-trigger samples",
         {[](T& t, uint32_t m) { t.record.postTriggerSamples = m; }, finite ? 1000 - c.pretrigger : 0}},
        {"pretrigger samples", {[](T& t, uint32_t m) { t.record.pretriggerSamples = m; }, c.pretrigger}},
        {"start count", {[](T& t, uint32_t m) { t.record.startCount = m; }, c.startCount}},
        {"pretrigger-gated value",
         {[](T& t, uint32_t m) { t.record.conversionBlock.pretriggerGatedValue = m; }, c.pretrigger ? 16u : 0u}},
        {"conversion-level flag", {[](T& t, uint32_t m) { t.record.conversionLevelFlag = m; }, 0}},
        {"not conversion-level", {[](T& t, uint32_t m) { t.record.notConversionLevel = m; }, 1}},
        {"not conversion-level copy", {[](T& t, uint32_t m) { t.record.notConversionLevelCopy = m; }, 1}},
        {"software-timed", {[](T& t, uint32_t m) { t.record.softwareTimed = m; }, 0}},
        {"software-timed copy", {[](T& t, uint32_t m) { t.record.conversionBlock.softwareTimedCopy = m; }, 0}},
        {"single point", {[](T& t, uint32_t m) { t.record.conversionBlock.singlePoint = m; }, 0}},
        {"FIFO word",
         {[](T& t, uint32_t m) { t.record.conversionBlock.singlePointFIFOWord = m; }, row->aiCaps->fifo.divisor.value}},
        {"scan repeated", {[](T& t, uint32_t m) { t.record.repeatFlag = static_cast<int32_t>(m); }, 0}},
        {"repeat count", {[](T& t, uint32_t m) { t.record.repeatCount = m; }, 1}},
        {"signal code", {[](T& t, uint32_t m) { t.record.signalCode = m; }, 0}},
        {"line value", {[](T& t, uint32_t m) { t.record.lineValue = m; }, 0xFFFFFFFF}},
        {"resampling flag", {[](T& t, uint32_t m) { t.record.resamplingFlag = m; }, 0}},
        {"timing engine", {[](T& t, uint32_t m) { t.record.timingEngine = static_cast<int32_t>(m); }, 0}},
        {"reference clock external", {[](T& t, uint32_t m) { t.record.referenceClockExternal = m; }, 0}},
        {"convert divisor", {[](T& t, uint32_t m) { t.record.convertDivisor = m; }, 0}},
        {"convert delay", {[](T& t, uint32_t m) { t.record.convertDelayTicks = m; }, 0}},
        {"pulse period", {[](T& t, uint32_t m) { t.record.pulsePeriod = m; }, 0}},
        {"sample-clock divisor", {[](T& t, uint32_t m) { t.record.divisor = m; }, divisor->getEffectiveValue()}},
        {"trailing flag", {[](T& t, uint32_t m) { t.trailing3 = m; }, 0}},
        {"start-delay word", {[](T& t, uint32_t m) { t.record.startDelayWord = m; }, c.startDelayWord}},
        {"condition word",
         {[](T& t, uint32_t m) { t.record.conversionBlock.transferCondition = static_cast<int32_t>(m); }, 0}},
        {"block word 5", {[](T& t, uint32_t m) { t.record.conversionBlock.reserved6 = m; }, 0}},
        {"transfer flag",
         {[](T& t, uint32_t m) { t.record.conversionBlock.transferFlag = m; }, c.condition == 12546 ? 1u : 0u}},
        {"transfer size",
         {[](T& t, uint32_t m) { t.record.conversionBlock.transferSize = m; }, 2 * (1 + padding) * 1000}},
        {"memory mask", {[](T& t, uint32_t m) { t.record.conversionBlock.memoryMask = m; }, 0x03FFFFFF}},
        {"trailing word 0", {[](T& t, uint32_t m) { t.trailing1 = m; }, 0}},
        {"trailing word 1", {[](T& t, uint32_t m) { t.trailing2 = m; }, 0}},
        {"milliseconds code", {[](T& t, uint32_t m) { t.trailing4 = m; }, 0x80000000}},
        {"initialization argument", {[](T& t, uint32_t m) { t.trailing5 = m; }, 0xFFFFFFFF}},
    };
    T expectedTiming;
    for (const auto& [name, pair] : words) {
      EXPECT_EQ(word(pair.first), pair.second) << name;
      pair.first(expectedTiming, pair.second);
    }
    expectedTiming.resourceID =
        nQVOBLA100::tGeneralIdentifier(kDevice, nQVSTL100::tString("AITimingController"), 0, scratch);
    EXPECT_TRUE(nQVTEST000::committedAs(timing, expectedTiming));
    // The front end is told of the padding sample too.
    const uint32_t frontEndID = task.expert->getDigitizer()->getFrontEndSettingsManager().runtimePrimitiveID;
    ASSERT_EQ(task.host.facade().deployed().count(frontEndID), 1u);
    using F = nQVTARNR100::tAIScanningFrontEndSettings;
    EXPECT_EQ(nQVTEST000::committedField<F>(task.host.facade().deployed().at(frontEndID),
                                            [](F& f, uint32_t m) {
                                              f.channels.push_back(nQVTARNR100::tAIScanningFrontEndChannelRecord{});
                                              f.paddingSampleFlag = m;
                                            }),
              std::optional<uint64_t>(padding));
  }
}

// A finite USB task without a buffer size of its own: the default size is
// the DMA expert's request, so 2 samples per channel still get the USB
// minimum of 34, and 1000 samples keep their own size.
TEST(AIDeviceExpert, AFiniteUSBTaskGetsAtLeastTheUSBMinimumBuffer) {
  for (const auto& [samples, buffer] : {std::pair<uint64_t, uint64_t>{2, 34}, {1000, 1000}}) {
    tTask task;
    tStatus2 status;
    task.initialize(status);
    ASSERT_NE(task.channel(u"ai0", status), nullptr);
    setTiming<int32_t>(*task.expert, 0x1347, 10388);
    setTiming<int32_t>(*task.expert, 0x1300, 10178);
    setTiming<uint64_t>(*task.expert, 0x1310, samples);
    setTiming<double>(*task.expert, 0x1344, 1000.0);
    task.expert->compile(status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(attributeOf<nQVQATA200::tAttribute<uint64_t>>(*task.expert, 0x186C)->getEffectiveValue(), buffer)
        << samples;
    EXPECT_EQ(task.expert->inputDMAExpert()->getChosenBufferSize(), buffer) << samples;
    std::vector<std::string> sizes;
    for (const auto& call : task.expert->inputDMAExpert()->calls()) {
      if (call.operation.find("BufferSize") != std::string::npos) {
        sizes.push_back(call.operation + " " + std::to_string(call.value));
      }
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"requestBufferSize " + std::to_string(buffer)})) << samples;
  }
}

// A buffer size set, compiled and then taken back: the next compile lets
// the DMA expert choose the size again, as for a task that never set one.
TEST(AIDeviceExpert, ABufferSizeTakenBackIsChosenAgainAsForAFreshTask) {
  struct tCase {
    int32_t acquisition;
    uint64_t chosen;
  };
  for (const tCase& c : {tCase{10123, 10000}, tCase{10178, 2000}}) {
    const auto compile = [&c](tTask& task, bool withBuffer) {
      tStatus2 status;
      setTiming<int32_t>(*task.expert, 0x1347, 10388);
      setTiming<int32_t>(*task.expert, 0x1300, c.acquisition);
      setTiming<uint64_t>(*task.expert, 0x1310, 2000);
      setTiming<double>(*task.expert, 0x1344, 1000.0);
      auto* buffer = attributeOf<nQVQATA200::tAttribute<uint64_t>>(*task.expert, 0x186C);
      if (withBuffer) {
        buffer->setValue(nQVQATA200::kValueStateApplication, uint64_t{5000}, status);
      } else {
        buffer->_requestedCopy() = buffer->getDefaultValue();
        buffer->_effectiveCopy() = buffer->getDefaultValue();
        buffer->setValueState(nQVQATA200::kValueStateInitialized);
      }
      task.expert->compile(status);
      EXPECT_THAT(status, IsClean());
      return std::pair{buffer->getEffectiveValue(), task.expert->inputDMAExpert()->getChosenBufferSize()};
    };
    tTask reused;
    tStatus2 status;
    reused.initialize(status);
    ASSERT_NE(reused.channel(u"ai0", status), nullptr);
    EXPECT_EQ(compile(reused, true), std::pair(uint64_t{5000}, uint64_t{5000}));
    EXPECT_EQ(compile(reused, false), std::pair(c.chosen, c.chosen)) << c.acquisition;
    tTask fresh;
    fresh.initialize(status);
    ASSERT_NE(fresh.channel(u"ai0", status), nullptr);
    EXPECT_EQ(compile(fresh, false), std::pair(c.chosen, c.chosen)) << c.acquisition;
  }
}

// Wait mode 12547 asked of a task without a buffer: the report names the
// wait mode with its value and the modes allowed, then the timing type,
// the transfer mechanism and the buffer size with their values.
TEST(AIDeviceExpert, TheIntervalWaitModeOnAnUnbufferedTaskIsReportedWithWhatMakesItUnbuffered) {
  tTask task;
  tStatus2 status;
  task.initialize(status);
  ASSERT_NE(task.channel(u"ai0", status), nullptr);
  auto* wait = attributeOf<nQVQATA200::tAttribute<int32_t>>(*task.expert, 0x2232);
  ASSERT_NE(wait, nullptr);
  wait->setValue(nQVQATA200::kValueStateApplication, 12547, status);
  ASSERT_THAT(status, IsClean());
  const uint64_t buffer = attributeOf<nQVQATA200::tAttribute<uint64_t>>(*task.expert, 0x186C)->getEffectiveValue();
  task.expert->compile(status);
  ASSERT_THAT(status, HasCode(-200924));
  ASSERT_NE(status.getDescription(), nullptr);
  using nQVTEST000::Enum;
  using nQVTEST000::Id;
  EXPECT_EQ(nQVTEST000::describeItems(*status.getDescription()),
            (std::vector<nQVTEST000::tItem>{{36, Enum(0x2232, {12547})},
                                            {197, Enum(0x2232, {12523})},
                                            {197, Enum(0x2232, {12524})},
                                            {197, Enum(0x2232, {12525})},
                                            {43, Id(0x1347)},
                                            {83, Enum(0x1347, {10390})},
                                            {43, Id(0x1821)},
                                            {83, Enum(0x1821, {10264})},
                                            {43, Id(0x186C)},
                                            {83, nQVTEST000::U64({buffer})}}));
}

struct tIDs final : nQVQATA200::tAttributeIDAdder {
  void add(const nQVVTXA100::tAttributeID& id, tStatus2& status) override {
    if (status.isNotFatal()) ids.push_back(id);
  }
  std::vector<uint32_t> ids;
};

// The device, timing and channel experts enumerate the attributes they have
// through the framework's interfaces: the device expert its seven in the
// hash's order, the timing expert and the channel every identifier they
// answer (and no other: the single-point timing attributes of a product
// without single point are left out).
TEST(AIDeviceExpert, TheExpertsEnumerateTheAttributesTheyAnswer) {
  tTask task;
  tStatus2 status;
  task.initialize(status);
  nQVQATA200::iChannelExpert* channel = task.channel(u"ai0", status);
  ASSERT_NE(channel, nullptr);
  nQVQATA200::iDeviceExpertAccessor& accessor = *task.expert;
  tIDs device;
  accessor.enumerateAttributeIDs(device, status);
  EXPECT_EQ(device.ids, (std::vector<uint32_t>{0x186C, 0x230A, 0x1211, 0x2232, 0x22B0, 0x22C7, 0x2319}));

  nQVQATA200::iTimingExpert& timing = *task.expert->getTimingExpert();
  tIDs timingIDs;
  timing.enumerateAttributeIDs(timingIDs, status);
  tIDs channelIDs;
  channel->enumerateAttributeIDs(channelIDs, status);
  ASSERT_THAT(status, IsClean());
  const auto& hash = nQVTARNX100::kAISampleLevelTimingExpertAttributeHash;
  size_t answered = 0;
  for (const uint32_t* id = hash.begin(); id != hash.end(); ++id)
    answered += timing.getAttribute(*id, status) != nullptr;
  EXPECT_EQ(timingIDs.ids.size(), answered);
  EXPECT_GT(answered, 100u);
  for (uint32_t id : {0x1347u, 0x1300u, 0x1310u, 0x1344u}) {
    EXPECT_NE(std::find(timingIDs.ids.begin(), timingIDs.ids.end(), id), timingIDs.ids.end()) << id;
  }
  for (uint32_t id : {0x22EDu, 0x22EEu, 0x22EFu}) {
    EXPECT_EQ(std::find(timingIDs.ids.begin(), timingIDs.ids.end(), id), timingIDs.ids.end()) << id;
  }
  for (uint32_t id : timingIDs.ids) EXPECT_NE(timing.getAttribute(id, status), nullptr) << id;
  ASSERT_FALSE(channelIDs.ids.empty());
  for (uint32_t id : channelIDs.ids) EXPECT_NE(channel->getAttribute(id, status), nullptr) << id;
  for (uint32_t id : {0x1821u, 0x188Bu, 0x2A8Eu, 0x3000u}) {
    EXPECT_NE(std::find(channelIDs.ids.begin(), channelIDs.ids.end(), id), channelIDs.ids.end()) << id;
  }
  ASSERT_THAT(status, IsClean());
}

// The refusals of the USB buffered commit of a task with the pretrigger
// condition 12546: without pretrigger samples, with samples beyond the
// FIFO, and with a buffer that is no multiple of the sample-level timing's
// transfer request size. The reports name the device by its GUID and the
// attributes by their identifiers with their values.
TEST(AIDeviceExpert, TheUSBBufferedCommitRefusalsNameTheirAttributes) {
  using nQVTEST000::Enum;
  using nQVTEST000::Id;
  using nQVTEST000::tItem;
  struct tCase {
    const char* what;
    uint32_t pretriggerSamples;
    uint64_t samples;
    uint64_t transferRequestSize;  // 0x2314 with a buffer of 1000 (0: left)
    int32_t code;
    std::vector<tItem> items;
  };
  const tCase cases[] = {
      {"no pretrigger samples",
       0,
       100,
       0,
       -200864,
       {{1, nQVTEST000::Guid(kDevice.bytes())},
        {43, Id(0x188B)},
        {36, Enum(0x188B, {12546})},
        {43, Id(0x1419)},
        {36, Enum(0x1419, {10230})}}},
      {"more samples than the FIFO holds",  // 64 MiB, 2 bytes a scan
       10,
       33554433,
       0,
       -200865,
       {{1, nQVTEST000::Guid(kDevice.bytes())},
        {43, Id(0x1310)},
        {36, nQVTEST000::U64({33554433})},
        {51, nQVTEST000::U32({1})},
        {263, nQVTEST000::U32({33554432})},
        {43, Id(0x188B)},
        {36, Enum(0x188B, {12546})}}},
      {"a buffer that is no multiple of the transfer request size",
       10,
       100,
       3,
       -200877,
       {{166, Id(0x2314)}, {36, nQVTEST000::U64({3})}, {84, nQVTEST000::U64({1000})}}},
  };
  for (const tCase& c : cases) {
    tTask task;
    tStatus2 status;
    task.initialize(status);
    nQVQATA200::iChannelExpert* channel = task.channel(u"ai0", status);
    ASSERT_NE(channel, nullptr);
    auto* condition = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(channel->getAttribute(0x188B, status));
    ASSERT_NE(condition, nullptr);
    condition->setValue(nQVQATA200::kValueStateApplication, 12546, status);
    setTiming<int32_t>(*task.expert, 0x1347, 10388);
    setTiming<int32_t>(*task.expert, 0x1300, 10178);
    setTiming<uint64_t>(*task.expert, 0x1310, c.samples);
    setTiming<double>(*task.expert, 0x1344, 1000.0);
    if (c.pretriggerSamples != 0) {
      setTiming<int32_t>(*task.expert, 0x1419, 10150);
      setTiming<nQVVTXS100::tCaseInsensitiveBasicString>(*task.expert, 0x1434,
                                                         nQVVTXS100::tCaseInsensitiveBasicString(u"/Dev1/PFI1"));
      setTiming<uint32_t>(*task.expert, 0x1445, c.pretriggerSamples);
    }
    if (c.transferRequestSize != 0) {
      setTiming<uint64_t>(*task.expert, 0x2314, c.transferRequestSize);
      attributeOf<nQVQATA200::tAttribute<uint64_t>>(*task.expert, 0x186C)
          ->setValue(nQVQATA200::kValueStateApplication, uint64_t{1000}, status);
    }
    ASSERT_THAT(status, IsClean()) << c.what;
    task.expert->compile(status);
    ASSERT_THAT(status, HasCode(c.code)) << c.what;
    ASSERT_NE(status.getDescription(), nullptr);
    EXPECT_EQ(nQVTEST000::describeItems(*status.getDescription()), c.items) << c.what;
  }
}

// The class handle the framework asks an interface by.
template <class I>
nQVHUXO100::tObject* queryInterface(tAIDeviceExpert& expert, tStatus2& status) {
  return expert.queryExpertInterface(I::staticClass(), status);
}

template <class I>
I* castTo(nQVHUXO100::tObject* object) {
  return object != nullptr ? static_cast<I*>(object->___CPPKRLDynamicCast(&I::___classID)) : nullptr;
}

using tOperations = std::vector<nQVOBLA100::tControlOperation>;
struct tLists {
  tOperations commit, start, stop, uncommit;
};

tLists collectLists(tAIDeviceExpert& expert) {
  tStatus2 status;
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> commit, start, stop, uncommit;
  expert.addCommitControlOperations(commit, status);
  expert.addStartControlOperations(start, status);
  expert.addStopControlOperations(stop, status);
  expert.addUncommitControlOperations(uncommit, status);
  EXPECT_THAT(status, IsClean());
  return {commit.items, start.items, stop.items, uncommit.items};
}

tOperations joined(std::initializer_list<tOperations> parts) {
  tOperations out;
  for (const tOperations& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The part of list that ends just before the first operation of next
// (the whole list when next is empty or not in it).
tOperations before(const tOperations& list, const tOperations& next) {
  auto at = next.empty() ? list.end() : std::search(list.begin(), list.end(), next.begin(), next.end());
  return tOperations(list.begin(), at);
}

// A finite hardware-timed task on the USB device whose accessory fills the
// sequence the device expert hands out: the accessory's operations come
// first and last at commit (trigger routing, then scanning), between the
// timing expert's auxiliary and start operations at start, between its stop
// and auxiliary-uncommit operations at stop, and first (scanning) and last
// (trigger routing) at uncommit.
TEST(AIDeviceExpert, TheAccessorySequenceTakesItsPlaceInEachControlList) {
  tTask task;
  tStatus2 status;
  task.initialize(status);
  ASSERT_NE(task.channel(u"ai0", status), nullptr);
  ASSERT_NE(task.channel(u"ai1", status), nullptr);
  setTiming<int32_t>(*task.expert, 0x1347, 10388);
  setTiming<int32_t>(*task.expert, 0x1300, 10178);
  setTiming<uint64_t>(*task.expert, 0x1310, 1000);
  setTiming<double>(*task.expert, 0x1344, 1000.0);

  nQVHUXO100::tObject* object = queryInterface<nQVYARR100::iAccessoryControlOperationSequence>(*task.expert, status);
  auto* sequence = castTo<nQVYARR100::iAccessoryControlOperationSequence>(object);
  ASSERT_NE(sequence, nullptr);
  // Made once: a second request answers the same sequence.
  EXPECT_EQ(queryInterface<nQVYARR100::iAccessoryControlOperationSequence>(*task.expert, status), object);
  auto* recording = nQVTARNR100::tokenCast<nQVYARR100::iAccessoryControlOperationSequence>(object);
  ASSERT_NE(recording, nullptr);

  task.expert->compile(status);
  ASSERT_THAT(status, IsClean());
  auto& concrete = static_cast<nQVYARR100::tAccessoryControlOperationSequence&>(*sequence);
  // compile cleared the sequence and kept it.
  ASSERT_FALSE(concrete.calls().empty());
  EXPECT_EQ(concrete.calls().back().operation, "clear");
  EXPECT_EQ(queryInterface<nQVYARR100::iAccessoryControlOperationSequence>(*task.expert, status), object);
  const tLists without = collectLists(*task.expert);

  // The accessory's contribution after the device's compile.
  constexpr uint32_t kAccessory = 0xACC;
  concrete.setActive(true);
  concrete.setRuntimePrimitiveID(kAccessory);
  const tLists with = collectLists(*task.expert);
  tStatus2 local;
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> timingCommitCollector;
  task.expert->getTimingExpert()->addCommitControlOperations(timingCommitCollector, local);
  const tOperations& timingCommit = timingCommitCollector.items;
  ASSERT_FALSE(timingCommit.empty());
  const tOperations routingCommit{{kAccessory, 1}};
  const tOperations scanningCommit{{kAccessory, 1}};
  EXPECT_EQ(with.commit, joined({routingCommit, without.commit, scanningCommit}));
  ASSERT_GE(without.commit.size(), timingCommit.size());
  EXPECT_TRUE(std::equal(timingCommit.rbegin(), timingCommit.rend(), without.commit.rbegin()))
      << "the scanning commit operations follow the timing expert's";

  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> timingStart;
  task.expert->getTimingExpert()->addStartControlOperations(timingStart, local);
  ASSERT_FALSE(timingStart.items.empty());
  const tOperations startHead = before(without.start, timingStart.items);
  ASSERT_LT(startHead.size(), without.start.size());
  EXPECT_EQ(with.start,
            joined({startHead,
                    {{kAccessory, 2}, {kAccessory, 2}},
                    tOperations(without.start.begin() + static_cast<long>(startHead.size()), without.start.end())}));

  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> timingAuxiliaryUncommit;
  task.expert->getTimingExpert()->addAuxiliaryUncommitControlOperations(timingAuxiliaryUncommit, local);
  ASSERT_FALSE(timingAuxiliaryUncommit.items.empty());
  const tOperations stopHead = before(without.stop, timingAuxiliaryUncommit.items);
  ASSERT_LT(stopHead.size(), without.stop.size());
  EXPECT_EQ(with.stop,
            joined({stopHead,
                    {{kAccessory, 3}, {kAccessory, 3}},
                    tOperations(without.stop.begin() + static_cast<long>(stopHead.size()), without.stop.end())}));

  EXPECT_EQ(with.uncommit, joined({{{kAccessory, 4}}, without.uncommit, {{kAccessory, 4}}}));
  ASSERT_THAT(local, IsClean());

  // The phases the device expert asked of the sequence, in order.
  std::vector<std::string> asked;
  for (const auto& call : concrete.calls()) asked.push_back(call.operation);
  const std::vector<std::string> lastEight(asked.end() - 8, asked.end());
  EXPECT_EQ(lastEight,
            (std::vector<std::string>{"addTriggerRoutingCommitOperations", "addScanningCommitOperations",
                                      "addPreScanningStartOperations", "addScanningStartOperations",
                                      "addScanningStopOperations", "addPostScanningStopOperations",
                                      "addScanningUncommitOperations", "addTriggerRoutingUncommitOperations"}));
}

TEST(AIDeviceExpert, TheSynchronousScanningMasterIsTheDigitizers) {
  tTask task;
  tStatus2 status;
  task.initialize(status);
  nQVHUXO100::tObject* object = queryInterface<nQVYARR100::iSynchronousScanningMaster>(*task.expert, status);
  ASSERT_THAT(status, IsClean());
  auto* master = castTo<nQVYARR100::iSynchronousScanningMaster>(object);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master,
            static_cast<nQVYARR100::iSynchronousScanningMaster*>(task.expert->getDigitizer()->getScanningMaster()));
  // The sequence is not made by asking for anything else.
  EXPECT_EQ(queryInterface<nQVQATA200::iChannelExpertScaler>(*task.expert, status), nullptr);
}

// What a device expert's answer is, among the objects of the task.
std::string answerOf(tTask& task, nQVHUXO100::tObject* answer) {
  if (answer == nullptr) return "null";
  if (answer == task.object) return "the expert";
  if (answer == static_cast<nQVHUXO100::tObject*>(task.expert->getTimingExpert())) return "the timing expert";
  nQVYARR100::tSynchronousScanningMaster* master = task.expert->getDigitizer()->getScanningMaster();
  if (master != nullptr && answer == static_cast<nQVHUXO100::tObject*>(master)) return "the scanning master";
  if (castTo<nQVYARR100::iAccessoryControlOperationSequence>(answer) != nullptr) return "the accessory sequence";
  return "another object";
}

struct tInterfaceCase {
  const char* name;
  const void* token;
  const char* answer;
};

const tInterfaceCase kAIInterfaces[] = {
    {"nQVQUIB200::iTerminalProviderExpert", &nQVQUIB200::iTerminalProviderExpert::___classID, "the expert"},
    {"nQVQATA200::iControlProviderExpert", &nQVQATA200::iControlProviderExpert::___classID, "the expert"},
    {"nQVQATA200::iTimingExpert", &nQVQATA200::iTimingExpert::___classID, "the timing expert"},
    {"nQVQATA200::iSupportedSyncStrategies", &nQVQATA200::iSupportedSyncStrategies::___classID, "the timing expert"},
    {"nQVQATA200::iWaitForNextSampleClockExpert", &nQVQATA200::iWaitForNextSampleClockExpert::___classID, "null"},
    {"nQVYARR100::iAccessoryControlOperationSequence", &nQVYARR100::iAccessoryControlOperationSequence::___classID,
     "the accessory sequence"},
    {"nQVTARNX100::iCapsProvider", &nQVTARNX100::iCapsProvider::___classID, "the expert"},
    {"nQVYARR100::iSynchronousScanningMaster", &nQVYARR100::iSynchronousScanningMaster::___classID,
     "the scanning master"},
    {"nQVQATA200::iChannelExpertScaler", &nQVQATA200::iChannelExpertScaler::___classID, "null"},
};

// Every interface answers alike whether its class record or its identity
// token alone names it.
TEST(AIDeviceExpert, EachInterfaceIsAnsweredByItsRecordAndByItsToken) {
  tTask task;
  tStatus2 status;
  task.initialize(status);
  ASSERT_THAT(status, IsClean());
  for (const tInterfaceCase& c : kAIInterfaces) {
    const nQVTEST000::tInterfaceHandles handles(c.name, c.token);
    EXPECT_EQ(answerOf(task, task.expert->queryExpertInterface(handles.byRecord(), status)), c.answer) << c.name;
    EXPECT_EQ(answerOf(task, task.expert->queryExpertInterface(handles.byToken(), status)), c.answer) << c.name;
    EXPECT_THAT(status, IsClean()) << c.name;
  }
}

// Each interface asked for with each allocation failed in turn: the failure
// is reported, or the answer is the clean run's.
TEST(AIDeviceExpert, AFailedAllocationOfAnInterfaceQueryIsReportedOrLeavesTheCleanAnswer) {
  for (const tInterfaceCase& c : kAIInterfaces) {
    SCOPED_TRACE(c.name);
    const nQVTEST000::tInterfaceHandles handles(c.name, c.token);
    for (const nQVHUXO100::tClass& handle : {handles.byRecord(), handles.byToken()}) {
      std::unique_ptr<tTask> task;
      const auto summary = nQVTEST000::sweepAllocationFailures(
          [&] {
            task.reset();
            task = std::make_unique<tTask>();
            tStatus2 status;
            task->initialize(status);
          },
          [&] {
            tStatus2 status;
            nQVHUXO100::tObject* answer = task->expert->queryExpertInterface(handle, status);
            nQVTEST000::endPlannedFailure();
            return nQVTEST000::tSweepOutcome<std::string>{status.getCode(), answerOf(*task, answer)};
          });
      EXPECT_EQ(summary.cleanCode, 0);
    }
  }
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
