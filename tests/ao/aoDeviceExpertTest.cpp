// The AO device expert on the simulated device: made by class name,
// channels by physical name, the channel consistency check, the computed
// query attributes, a software-timed and a buffered USB task, and the
// control operations.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "module/ao/tAORefactorDeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "tests/ao/testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aoDeviceExpert.h"
#include "testsupport/failureSweep.h"
#include "testsupport/interfaceHandles.h"
#include "testsupport/tRecordingCollector.h"

namespace {

// These eight bytes complete the GUID below, which ties the routing record, the seeded device and
// the expected error items together. Registering one GUID and seeding another would leave the name
// Dev1 pointing at a device the expert was not initialized with.
const uint8_t kTail[8] = {0xA0, 0x0D, 0xE7, 0x1C, 0, 0, 0, 1};
const nQVHUXO100::tGUID kDevice(0x5EEDA0DE, 0x0002, 0x0008, kTail);
// The source path the expert's statuses are expected to carry. The line numbers given next to it
// are positions in that source, so they tell apart two checks that report the same code.
constexpr char kPath[] = "source/qvmfxx/aoRefactor/tAORefactorDeviceExpert";

// Each test starts from an expert that is initialized on the simulated device but has no channels
// yet. The tests create channels, set attributes, then call analyzeChannels before compile, and
// read the outcome from the expert, the task facade or the status.
class AODeviceExpertOnTheSimulatedDevice : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body but still run TearDown, so whatever was
  // set up before the failure is still released.
  void SetUp() override {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code).newInstance(code);
    ASSERT_NE(object, nullptr);
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAORefactorDeviceExpert>(object);
    ASSERT_NE(expert, nullptr);
    expert->initialize(&task.facade(), nQVSIM000::seedSimulatedDevice(kDevice), status);
    ASSERT_THAT(status, IsClean());
    // Registers the expert with the host task, so that collectControlOperations can gather the
    // expert's commit, start, stop and uncommit operations.
    task.addControlProvider(expert);
  }
  // The expert goes first, while the store and the routing records it was initialized against
  // still exist; they are emptied afterwards so that the next test starts without this one's
  // devices. The expert is also gone before the task member whose facade it was given.
  void TearDown() override {
    int32_t code = 0;
    // The object is null when SetUp stopped at newInstance. It was made through its class record
    // and is released the same way, not with delete.
    if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  // Passes the name twice, as the channel's name and as the physical name inside the
  // configuration. A refused creation returns null and leaves its reason in s; the configuration
  // stays in the list either way.
  nQVQATA200::iChannelExpert* create(const char16_t* name, tStatus2& s) {
    configurations.push_back(nQVTEST000::makeConfiguration({name}));
    return expert->createChannel(nQVSTL100::tWString(name),
                                 nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), s);
  }
  // Writes the requested and effective copies directly and marks the value as set by the
  // application. T has to be the type the attribute stores, or the cast gives null. A failing
  // ASSERT returns from this helper only, so the calling test records the failure and carries on.
  template <class T, class V>
  void setTiming(uint32_t id, const V& value) {
    tStatus2 s;
    auto* a = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(
        expert->getTimingExpert()->getAttributeMap().getAttribute(id, s));
    ASSERT_NE(a, nullptr) << id;
    a->_requestedCopy() = static_cast<T>(value);
    a->_effectiveCopy() = static_cast<T>(value);
    a->setValueState(nQVQATA200::kValueStateApplication);
  }
  // The same for attributes the device expert answers itself. The state matters as much as the
  // value: the buffered USB test later clears only the state, and the buffer size no longer counts
  // as set.
  template <class T, class V>
  void setDevice(uint32_t id, const V& value) {
    tStatus2 s;
    auto* a = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert->queryDeviceAttributePtr(id, s));
    ASSERT_NE(a, nullptr) << id;
    a->_requestedCopy() = static_cast<T>(value);
    a->_effectiveCopy() = static_cast<T>(value);
    a->setValueState(nQVQATA200::kValueStateApplication);
  }
  // Class names in the order in which the facade lists its deployed settings. The tests compare
  // them unsorted, so that order is part of what they check.
  std::vector<std::string> supervisors() {
    std::vector<std::string> names;
    for (const auto& [id, snapshot] : task.facade().deployed()) names.push_back(snapshot.supervisorClassName);
    return names;
  }

  tStatus2 status;
  nQVSIM000::tHostTask task;
  // The owning handle, released in TearDown. The expert pointer below is the same object seen
  // through its own type and must not be released separately.
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAORefactorDeviceExpert* expert = nullptr;
  // A deque keeps its elements in place when more are added at the end, so the iterators handed to
  // createChannel for earlier channels stay valid. A vector could move them as it grows.
  std::deque<nQVQATA200::tPhysicalChannelConfiguration> configurations;
};

// Every interface answers alike whether its class record or its identity
// token alone names it, and no answer depends on an allocation: with each
// allocation failed in turn the failure is reported or the answer is the
// clean run's.
TEST_F(AODeviceExpertOnTheSimulatedDevice, EachInterfaceIsAnsweredByItsRecordAndByItsTokenWithoutAllocating) {
  // Turns a returned pointer into a word, so that answers can be compared between the clean run
  // and the runs with a failed allocation. The timing expert is converted to tObject first because
  // identity is compared on that base pointer.
  const auto answerOf = [&](nQVHUXO100::tObject* answer) -> std::string {
    if (answer == nullptr) return "null";
    if (answer == object) return "the expert";
    if (answer == static_cast<nQVHUXO100::tObject*>(expert->getTimingExpert())) return "the timing expert";
    return "another object";
  };
  const struct {
    const char* name;
    const void* token;
    const char* answer;
  } cases[] = {
      {"nQVQUIB200::iTerminalProviderExpert", &nQVQUIB200::iTerminalProviderExpert::___classID, "the expert"},
      {"nQVQATA200::iControlProviderExpert", &nQVQATA200::iControlProviderExpert::___classID, "the expert"},
      {"nQVQATA200::iTimingExpert", &nQVQATA200::iTimingExpert::___classID, "the timing expert"},
      {"nQVQATA200::iSupportedSyncStrategies", &nQVQATA200::iSupportedSyncStrategies::___classID, "the timing expert"},
      {"nQVQATA200::iWaitForNextSampleClockExpert", &nQVQATA200::iWaitForNextSampleClockExpert::___classID, "null"},
      {"nQVQATA200::iChannelExpertScaler", &nQVQATA200::iChannelExpertScaler::___classID, "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const nQVTEST000::tInterfaceHandles handles(c.name, c.token);
    for (const nQVHUXO100::tClass& handle : {handles.byRecord(), handles.byToken()}) {
      tStatus2 asked;
      EXPECT_EQ(answerOf(expert->queryExpertInterface(handle, asked)), c.answer);
      // An interface the expert does not offer is answered with null and a clean status, so a
      // caller has to test the pointer and not the status.
      EXPECT_THAT(asked, IsClean());
      nQVTEST000::sweepAllocationFailures([&] {
        tStatus2 s;
        nQVHUXO100::tObject* answer = expert->queryExpertInterface(handle, s);
        // Ends the planned failure before answerOf runs. Its strings may allocate, and a failure
        // there would be charged to the query.
        nQVTEST000::endPlannedFailure();
        return nQVTEST000::tSweepOutcome<std::string>{s.getCode(), answerOf(answer)};
      });
    }
  }
}

TEST_F(AODeviceExpertOnTheSimulatedDevice, ChannelsByPhysicalNameOnceEach) {
  ASSERT_NE(create(u"ao0", status), nullptr);
  ASSERT_THAT(status, IsClean());
  // The second ao0 is refused without disturbing the first. The shared status now holds this
  // error, which is why the calls below bring statuses of their own.
  EXPECT_EQ(create(u"ao0", status), nullptr);
  EXPECT_THAT(status, AllOf(HasCode(-200371), At(kPath, 668)));
  EXPECT_EQ(describeItems(*status.getDescription()), (std::vector<tItem>{{30, nQVTEST000::WStr({u"ao0"})},
                                                                         {69, nQVTEST000::WStr({u"ao0"})},
                                                                         {1, nQVTEST000::Guid(kDevice.bytes())}}));
  tStatus2 missing;
  EXPECT_EQ(create(u"ao7", missing), nullptr);
  EXPECT_THAT(missing, AllOf(HasCode(-200170), AtFile(kPath)));
  EXPECT_EQ(missing.getLine(), 3029u);
  // A configuration without a physical channel name is an error, never an
  // index into an empty list.
  configurations.push_back(nQVTEST000::makeConfiguration({}));
  // The name x passed as the first argument does not stand in for the physical name missing from
  // the configuration.
  tStatus2 unnamed;
  EXPECT_EQ(expert->createChannel(nQVSTL100::tWString(u"x"),
                                  nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), unnamed),
            nullptr);
  EXPECT_THAT(unnamed, AllOf(HasCode(-50004), AtFile(kPath)));
  // Disabling a name that matches no channel changes nothing.
  tStatus2 disable;
  expert->disableChannel(nQVSTL100::tWString(u"ao9"), disable);
  EXPECT_THAT(disable, IsClean());
  // Three refused creations and a disable that matched nothing leave just the first ao0.
  EXPECT_EQ(expert->channelCount(), 1u);
}

// On a product that creates its channels in order (a copy of a board row,
// no row has the flag) only the channel after the last one is taken.
TEST(AODeviceExpertOrderedCreation, OnlyTheNextChannelIsTaken) {
  nQVTEST000::tAOBoardProduct product(7);
  ASSERT_NE(product.row, nullptr);
  product.fixture->ao.orderedCreation = 1;
  nQVTEST000::tAOBoardTask task(product);
  task.initialize(1);
  ASSERT_THAT(task.status, IsClean());
  // initialize(1) has already made ao0, so index 1 is the next in order and index 2 skips one. The
  // refusal of ao2 leaves the order untouched: ao1 is still accepted afterwards, which brings the
  // count to 1 + 1 = 2.
  const auto create = [&](size_t i, tStatus2& s) {
    return task.expert->createChannel(task.configurations[i].getPhysicalChannelNameVtrRef()[0],
                                      nQVQATA200::tPhysicalChannelConfigurationItr(&task.configurations[i]), s);
  };
  tStatus2 skipped;
  EXPECT_EQ(create(2, skipped), nullptr);
  EXPECT_THAT(skipped, AllOf(HasCode(-200219), At(kPath, 684)));
  EXPECT_EQ(describeItems(*skipped.getDescription()),
            (std::vector<tItem>{{30, nQVTEST000::WStr({u"ao2"})},
                                {1, nQVTEST000::Guid(nQVTEST000::kAOBoardDevice.bytes())}}));
  tStatus2 next;
  EXPECT_NE(create(1, next), nullptr);
  EXPECT_THAT(next, IsClean());
  EXPECT_EQ(task.expert->channelCount(), 2u);
}

// A board without an update clock (a copy of a board row with the minimum
// update divisor 0) times nothing in hardware: a buffered task is refused,
// an unbuffered one goes through.
TEST(AODeviceExpertWithoutUpdateClock, ABufferedTaskIsRefusedAndAnUnbufferedOneCompiles) {
  nQVTEST000::tAOBoardProduct product(7);
  ASSERT_NE(product.row, nullptr);
  product.fixture->ao.minimumUpdateDivisor = nQVTARNRLP100::known<uint32_t>(0);
  // A new task for each size, so the refusal of the buffer of 1000 cannot colour the run with 0. A
  // size of 0 that was set explicitly is treated as no buffer.
  for (const uint64_t buffer : {uint64_t{1000}, uint64_t{0}}) {
    SCOPED_TRACE(buffer);
    nQVTEST000::tAOBoardTask task(product);
    task.initialize(1);
    ASSERT_THAT(task.status, IsClean());
    task.setDevice<uint64_t>(0x186D, buffer);
    task.compile();
    if (buffer != 0) {
      EXPECT_THAT(task.status, AllOf(HasCode(-200217), At(kPath, 1175)));
    } else {
      EXPECT_THAT(task.status, IsClean());
    }
  }
}

TEST_F(AODeviceExpertOnTheSimulatedDevice, TheQueryListIsReadOnlyAfterItsValue) {
  ASSERT_NE(create(u"ao0", status), nullptr);
  ASSERT_NE(create(u"ao1", status), nullptr);
  // One device query: the control operation's code, the attribute whose reading runs it, the
  // attribute listing the channels concerned, and the line that refuses the list when it is read
  // too early.
  struct tQuery {
    uint32_t code;
    nQVVTXA100::tAttributeID value;
    nQVVTXA100::tAttributeID names;
    int line;
  };
  // Each query keeps its own ready flag: reading either list first is refused
  // at that list's own line, and the names follow the channel order.
  for (const tQuery& q : {tQuery{259, 0x29EA, 0x29EB, 3165}, tQuery{260, 0x29EC, 0x29ED, 3200}}) {
    SCOPED_TRACE(q.code);
    tStatus2 early;
    auto* names = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<nQVQATA200::tWideStringList>>(
        expert->queryDeviceAttributePtr(q.names, early));
    ASSERT_NE(names, nullptr);
    // The list has nothing to show until the value has been read. Reading it now reports -201194
    // and leaves it empty; it does not start the query itself.
    names->getValue(early);
    EXPECT_THAT(early, AllOf(HasCode(-201194), At(kPath, q.line)));
    EXPECT_EQ(names->getEffectiveValue().size(), 0u);
    // One answer per channel in channel order: 0 for ao0 and 6 for ao1. The value then reads 6,
    // and the list names only ao1, whose answer is not zero.
    task.facade().scriptPerChannelQuery(q.code, {0, 6});
    tStatus2 s;
    auto* value = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(expert->queryDeviceAttributePtr(q.value, s));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getValue(s), 6u);
    // One control of the DAC settings: no in block, 4 bytes out per channel.
    const auto controls = task.facade().callsOf(nQVSIM000::tHostTaskFacade::tOp::control);
    ASSERT_FALSE(controls.empty());
    // The facade keeps the calls of the earlier loop pass as well, so the last one is the query
    // just made. With two channels at 4 bytes each the out block is 8 bytes.
    const auto& call = controls.back();
    EXPECT_EQ(std::make_tuple(call.id, call.operation.code, call.inBlock.size(), call.outBlockSize),
              std::make_tuple(expert->dacSettings().runtimePrimitiveID, q.code, size_t{0}, size_t{8}));
    // The same read that was refused above now succeeds, because reading the value filled the
    // list.
    const auto& list = names->getValue(s);
    ASSERT_THAT(s, IsClean());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0] == nQVVTXS100::tCaseInsensitiveBasicString(nQVSTL100::tWString(u"ao1")));
  }
}

TEST_F(AODeviceExpertOnTheSimulatedDevice, ASoftwareTimedTaskDeploysTheDACAndImmediateTransferSettings) {
  ASSERT_NE(create(u"ao0", status), nullptr);
  // No timing and no buffer were set, so the defaults lead to software-timed output.
  expert->analyzeChannels(status);
  ASSERT_THAT(status, IsClean());
  expert->compile(status);
  ASSERT_THAT(status, IsClean()) << status.getCode() << " line " << status.getLine();
  EXPECT_EQ(supervisors(),
            (std::vector<std::string>{"nQVTARNR100::tAO_DACSupervisor", "nQVTARNR100::tAOImmedTransferSupervisor"}));
  EXPECT_EQ(expert->dacSettings().settings.entries.size(), 1u);
  EXPECT_EQ(expert->isForwardingTerminals(), 0u);
  const nQVSIM000::tControlOperationLists lists = task.collectControlOperations(status);
  ASSERT_THAT(status, IsClean());
  const uint32_t dac = expert->dacSettings().runtimePrimitiveID;
  const uint32_t immediate = expert->immediateSettings().runtimePrimitiveID;
  // The lists mix the operations of several settings. This keeps the codes of one runtime
  // primitive, in their order.
  const auto codesOf = [](const std::vector<nQVOBLA100::tControlOperation>& ops, uint32_t id) {
    std::vector<uint32_t> codes;
    for (const auto& op : ops) {
      if (op.runtimePrimitiveID == id) codes.push_back(op.code);
    }
    return codes;
  };
  EXPECT_EQ(codesOf(lists.commit, dac), std::vector<uint32_t>{1});
  // The DAC settings open the commit list and, as checked below, close the uncommit list, so they
  // are in place before the settings that follow and outlast them on the way back.
  EXPECT_EQ(lists.commit.front().runtimePrimitiveID, dac);
  EXPECT_EQ(codesOf(lists.stop, immediate), std::vector<uint32_t>{3});
  EXPECT_EQ(codesOf(lists.uncommit, dac), std::vector<uint32_t>{4});
  EXPECT_EQ(lists.uncommit.back().runtimePrimitiveID, dac);
}

// Settings whose addition the task refused are not deployed: the control
// lists name nothing of them, and the next compile adds them again.
TEST_F(AODeviceExpertOnTheSimulatedDevice, SettingsTheTaskRefusedAreNotNamedAndTheNextCompileAddsThem) {
  ASSERT_NE(create(u"ao0", status), nullptr);
  expert->analyzeChannels(status);
  ASSERT_THAT(status, IsClean());
  // The failure applies to the next addition. The DAC settings are the first to be added, so they
  // are the ones refused.
  task.facade().failNext(nQVSIM000::tHostTaskFacade::tOp::add, -50103);
  expert->compile(status);
  EXPECT_THAT(status, HasCode(-50103));
  EXPECT_FALSE(expert->dacSettings().isDeployed());
  // The identifier can be read although the settings are not deployed, so the lists can be
  // searched for it.
  const uint32_t dac = expert->dacSettings().runtimePrimitiveID;
  const auto names = [&](const std::vector<nQVOBLA100::tControlOperation>& ops) {
    for (const auto& op : ops) {
      if (op.runtimePrimitiveID == dac) return true;
    }
    return false;
  };
  // The main status still holds -50103, so the lists are collected with a separate one.
  tStatus2 listed;
  nQVSIM000::tControlOperationLists lists = task.collectControlOperations(listed);
  EXPECT_THAT(listed, IsClean());
  for (const auto* ops : {&lists.commit, &lists.start, &lists.stop, &lists.uncommit}) EXPECT_FALSE(names(*ops));

  // The refusal is cleared by hand before the retry. The channels have not changed, so compile is
  // repeated without another analyzeChannels.
  status.clear();
  expert->compile(status);
  ASSERT_THAT(status, IsClean()) << status.getCode() << " line " << status.getLine();
  EXPECT_TRUE(expert->dacSettings().isDeployed());
  EXPECT_EQ(supervisors(),
            (std::vector<std::string>{"nQVTARNR100::tAO_DACSupervisor", "nQVTARNR100::tAOImmedTransferSupervisor"}));
  lists = task.collectControlOperations(listed);
  EXPECT_THAT(listed, IsClean());
  EXPECT_TRUE(names(lists.commit));
  EXPECT_TRUE(names(lists.uncommit));
}

// A USB device has none of the board paths' settings: no identifier is
// reserved for them.
TEST_F(AODeviceExpertOnTheSimulatedDevice, AUSBDeviceGetsNoneOfTheBoardPathsSettings) {
  // The value an identifier has when none was reserved. The test checks right after initialize,
  // without channels or a compile, so the reservation has to be settled by then.
  constexpr uint32_t kNone = 0xFFFFFFFF;
  EXPECT_EQ(expert->fifoSettings().runtimePrimitiveID, kNone);
  EXPECT_EQ(expert->firstSinglePointSettings().runtimePrimitiveID, kNone);
  EXPECT_EQ(expert->secondSinglePointSettings().runtimePrimitiveID, kNone);
  EXPECT_EQ(expert->memoryMappedSettings().runtimePrimitiveID, kNone);
  EXPECT_EQ(expert->firstMappedIO().getRuntimePrimitiveID(), kNone);
  EXPECT_EQ(expert->secondMappedIO().getRuntimePrimitiveID(), kNone);
  // The DMA settings do have an identifier at this point, which shows that the missing ones above
  // depend on the device and not on the moment of asking.
  EXPECT_NE(expert->dmaSettings().runtimePrimitiveID, kNone);
}

TEST_F(AODeviceExpertOnTheSimulatedDevice, ABufferedUSBTaskGoesThroughTheDMAExpertAndBack) {
  ASSERT_NE(create(u"ao0", status), nullptr);
  ASSERT_NE(create(u"ao1", status), nullptr);
  setTiming<int32_t>(0x1347, 10388);
  setTiming<double>(0x1344, 1000.0);
  setDevice<uint64_t>(0x186D, 1000);
  expert->analyzeChannels(status);
  expert->compile(status);
  ASSERT_THAT(status, IsClean()) << status.getCode() << " line " << status.getLine();
  const auto* dma = expert->outputDMAExpert();
  ASSERT_NE(dma, nullptr);
  // The DMA expert records its calls from the start, so the whole sequence can be compared only
  // because this is the first compile.
  std::vector<uint32_t> slots;
  for (const auto& c : dma->calls()) slots.push_back(c.slot);
  // The wait-mode code and the wait time first (the write wait mode), then
  // the transfer's configuration in its order.
  EXPECT_EQ(slots, (std::vector<uint32_t>{44, 56, 57, 22, 28, 6,  8,  10, 48, 53, 12, 14, 60, 16, 17, 19,
                                          50, 52, 55, 60, 61, 62, 63, 64, 67, 65, 66, 69, 45, 42, 4}));
  EXPECT_TRUE(expert->dmaSettings().isDeployed());
  EXPECT_EQ(expert->isForwardingTerminals(), 1u);
  // A stop: {id, 3}, the DMA expert's operations, then {id, 4101}.
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> stop;
  expert->addStopControlOperations(stop, status);
  const uint32_t id = expert->dmaSettings().runtimePrimitiveID;
  // The identifier the DMA expert gave when asked through slot 4. Its control operations carry it,
  // which tells them from those of the DMA settings.
  uint64_t dmaID = 0;  // its slot 4 answer
  for (const auto& c : dma->calls()) {
    if (c.slot == 4) dmaID = c.value;
  }
  std::vector<uint32_t> dmaCodes;
  for (const auto& op : stop.items) {
    if (op.runtimePrimitiveID == id || op.runtimePrimitiveID == dmaID) dmaCodes.push_back(op.code);
  }
  EXPECT_EQ(dmaCodes, (std::vector<uint32_t>{3, 3, 4101}));
  // An uncommit: the DMA expert's operations, then {id, 4}.
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> uncommit;
  expert->addUncommitControlOperations(uncommit, status);
  // Both participants use code 4 here, so the identifier is kept with each code; the codes alone
  // would not show that the DMA expert goes first.
  std::vector<std::pair<uint32_t, uint32_t>> uncommitted;
  for (const auto& op : uncommit.items) {
    if (op.runtimePrimitiveID == id || op.runtimePrimitiveID == dmaID)
      uncommitted.emplace_back(op.runtimePrimitiveID, op.code);
  }
  EXPECT_EQ(uncommitted, (std::vector<std::pair<uint32_t, uint32_t>>{{static_cast<uint32_t>(dmaID), 4}, {id, 4}}));

  // Back to software-timed output: the DMA settings go and the device's own
  // terminal comes back.
  // The application resets the buffer size: set no longer, so software
  // timing returns it to its default.
  setTiming<int32_t>(0x1347, 10390);
  {
    tStatus2 s;
    expert->queryDeviceAttributePtr(0x186D, s);
    auto* buffer = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint64_t>>(expert->queryDeviceAttributePtr(0x186D, s));
    ASSERT_NE(buffer, nullptr);
    // Only the state is cleared; the 1000 written earlier is still stored. Compile has to go by
    // the state, or the software-timed task would still look buffered.
    buffer->setValueState(0);
  }
  expert->analyzeChannels(status);
  expert->compile(status);
  ASSERT_THAT(status, IsClean()) << status.getCode() << " line " << status.getLine();
  EXPECT_FALSE(expert->dmaSettings().isDeployed());
  EXPECT_EQ(expert->isForwardingTerminals(), 0u);
}

// The write wait mode of a buffered USB task is what the DMA expert holds
// after the commit: its wait-mode code, and the wait time for the
// wait-for-interval mode only.
TEST_F(AODeviceExpertOnTheSimulatedDevice, EachWriteWaitModeReachesTheDMAExpertsWaitOperations) {
  constexpr uint32_t kWaitModeCode = 56;
  constexpr uint32_t kWaitTime = 57;
  // Marks the case that leaves the mode attribute untouched. It expects the same outcome as 12547,
  // code 3 with a wait time.
  constexpr int32_t kNotSet = 0;
  const struct {
    int32_t mode;
    uint64_t code;
    std::vector<uint64_t> times;
  } cases[] = {{kNotSet, 3, {250}}, {12524, 4, {}}, {12525, 2, {}}, {12547, 3, {250}}};
  ASSERT_NE(create(u"ao0", status), nullptr);
  setTiming<int32_t>(0x1347, 10388);
  setTiming<double>(0x1344, 1000.0);
  setDevice<uint64_t>(0x186D, 1000);
  setDevice<double>(0x22B2, 0.25);
  for (const auto& c : cases) {
    if (c.mode != kNotSet) setDevice<int32_t>(0x22B1, c.mode);
    const auto* dma = expert->outputDMAExpert();
    ASSERT_NE(dma, nullptr);
    // Calls add up over the passes. Counting wait times from here on keeps the 250 of the first
    // pass out of the result for 12524, which expects none.
    const size_t before = dma->calls().size();
    expert->analyzeChannels(status);
    expert->compile(status);
    ASSERT_THAT(status, IsClean()) << c.mode << ": " << status.getCode() << " line " << status.getLine();
    EXPECT_EQ(dma->valueAt(kWaitModeCode), c.code) << c.mode;
    std::vector<uint64_t> times;
    for (size_t i = before; i < dma->calls().size(); ++i) {
      if (dma->calls()[i].slot == kWaitTime) times.push_back(dma->calls()[i].value);
    }
    EXPECT_EQ(times, c.times) << c.mode;
  }
}

TEST_F(AODeviceExpertOnTheSimulatedDevice, ABufferThatIsNotAMultipleOfTheChunkIsRefused) {
  ASSERT_NE(create(u"ao0", status), nullptr);
  setTiming<int32_t>(0x1347, 10388);
  setTiming<double>(0x1344, 1000.0);
  // 1000 is not a multiple of 300: three chunks make 900 and leave 100 over. The error names the
  // chunk attribute, its value 300 and the buffer size 1000.
  setTiming<uint64_t>(0x2315, 300);
  setDevice<uint64_t>(0x186D, 1000);
  expert->analyzeChannels(status);
  expert->compile(status);
  EXPECT_THAT(status, AllOf(HasCode(-200877), At(kPath, 1590)));
  ASSERT_NE(status.getDescription(), nullptr);
  EXPECT_THAT(*status.getDescription(),
              nQVTEST000::ItemsAre(std::vector<nQVTEST000::tItem>{
                  {166, nQVTEST000::U32({0x2315})}, {36, nQVTEST000::U32({300})}, {84, nQVTEST000::U32({1000})}}));
}

TEST_F(AODeviceExpertOnTheSimulatedDevice, AWriteWaitModeWithoutABufferNamesTheTransferMechanism) {
  ASSERT_NE(create(u"ao0", status), nullptr);
  // The wait mode is the only thing set. With no buffer there is no DMA transfer for it to act on,
  // so compile refuses it.
  setDevice<int32_t>(0x22B1, 12524);
  expert->analyzeChannels(status);
  expert->compile(status);
  ASSERT_THAT(status, AllOf(HasCode(-200923), AtFile(kPath)));
  EXPECT_EQ(status.getLine(), 2401u);
  const auto items = describeItems(*status.getDescription());
  // Keeps the attribute identifiers among the report's items, in order: the wait mode itself, then
  // two timing attributes, the buffer size and the channel's transfer mode.
  std::vector<std::string> named;
  for (const auto& item : items) {
    if (item.key == 43) named.push_back(item.value);
  }
  EXPECT_EQ(named, (std::vector<std::string>{nQVTEST000::Id(0x22B1), nQVTEST000::Id(0x1347), nQVTEST000::Id(0x1300),
                                             nQVTEST000::Id(0x186D), nQVTEST000::Id(0x134)}));
}

TEST_F(AODeviceExpertOnTheSimulatedDevice, ChannelsThatDifferInTheirTransferAreRefused) {
  ASSERT_NE(create(u"ao0", status), nullptr);
  auto* second = create(u"ao1", status);
  ASSERT_NE(second, nullptr);
  auto* mode =
      nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(expert->channel(1)->map().getAttribute(0x134, status));
  ASSERT_NE(mode, nullptr);
  auto* firstMode =
      nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(expert->channel(0)->map().getAttribute(0x134, status));
  ASSERT_NE(firstMode, nullptr);
  // Picks whichever of the two modes the first channel does not show, so the channels differ
  // whatever the default is: 10264 there gives 10054 here, and anything else gives 10264.
  const int32_t other = firstMode->getEffectiveValue() == 10264 ? 10054 : 10264;
  mode->_requestedCopy() = other;
  mode->_effectiveCopy() = other;
  mode->setValueState(nQVQATA200::kValueStateApplication);
  expert->analyzeChannels(status);
  ASSERT_THAT(status, AllOf(HasCode(-200106), AtFile(kPath)));
  EXPECT_EQ(describeItems(*status.getDescription()).back(), (tItem{43, nQVTEST000::Id(0x134)}));
  // The same mode, another condition: the report names 0x183C.
  mode->_requestedCopy() = firstMode->getEffectiveValue();
  mode->_effectiveCopy() = firstMode->getEffectiveValue();
  // The main status still holds the first refusal, so the lookup and the second analysis use fresh
  // ones.
  tStatus2 lookup;
  auto* condition =
      nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(expert->channel(1)->map().getAttribute(0x183C, lookup));
  ASSERT_NE(condition, nullptr);
  // The modes agree again by now, so the condition is the one remaining difference. It is chosen
  // like the mode: 10235 on this channel turns into 10239, and anything else into 10235.
  const int32_t otherCondition = condition->getEffectiveValue() == 10235 ? 10239 : 10235;
  condition->_requestedCopy() = otherCondition;
  condition->_effectiveCopy() = otherCondition;
  condition->setValueState(nQVQATA200::kValueStateApplication);
  tStatus2 again;
  expert->analyzeChannels(again);
  ASSERT_THAT(again, HasCode(-200106));
  EXPECT_EQ(describeItems(*again.getDescription()).back(), (tItem{43, nQVTEST000::Id(0x183C)}));
}

TEST(AODeviceExpertStorage, TheStoredFlagReachesOnlyAnUntouchedChannelAttribute) {
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
  {
    // Host, expert and configuration live in this inner block, so they are gone before the store
    // and the routing records are cleared below.
    nQVSIM000::tHostTask host;
    int32_t code = 0;
    nQVHUXO100::tObject* object =
        nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code).newInstance(code);
    auto* expert = nQVTARNR100::tokenCast<nQVTARNX100::tAORefactorDeviceExpert>(object);
    ASSERT_NE(expert, nullptr);
    nQVSIM000::tSimDeviceRecord device;
    device.guid = kDevice;
    // The device is seeded from a record made here because the stored flag has to be on before
    // initialize. The new channel then shows it as 1 without the test writing the attribute.
    device.storedDeviceFlag = true;
    tStatus2 status;
    expert->initialize(&host.facade(), nQVSIM000::seedDevice(device), status);
    ASSERT_THAT(status, IsClean());
    const auto configuration = nQVTEST000::makeConfiguration({u"ao0"});
    expert->createChannel(nQVSTL100::tWString(u"ao0"), nQVQATA200::tPhysicalChannelConfigurationItr(&configuration),
                          status);
    ASSERT_THAT(status, IsClean());
    auto* flag = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(
        expert->channel(0)->map().getAttribute(0x2EC8, status));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getEffectiveValue(), 1u);
    EXPECT_EQ(flag->getValueState(), 2u);
    nQVTARNR100::destroyThroughClass(object, code);
  }
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
  nQVROVA220::clearRoutingDevices();
}

// A task of its own for the failure sweeps: the expert made and destroyed
// with it.
struct tSweepTask {
  // Leaves the expert uninitialized and creates no channels, so the sweep decides which of those
  // steps run with failing allocations.
  tSweepTask() {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAORefactorDeviceExpert>(object);
    configurations.push_back(nQVTEST000::makeConfiguration({u"ao0"}));
    configurations.push_back(nQVTEST000::makeConfiguration({u"ao1"}));
  }
  // Also empties the store and routing records that all tasks share, so two of these must not
  // overlap: destroying one would take away the device the other registered.
  ~tSweepTask() {
    int32_t code = 0;
    if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  void initialize(tStatus2& status) {
    expert->initialize(&host.facade(), nQVSIM000::seedSimulatedDevice(kDevice), status);
  }
  void createChannels(tStatus2& status) {
    // Stops at the first fatal status, so the code reported is that of the step that failed.
    for (size_t i = 0; i < configurations.size() && status.isNotFatal(); ++i) {
      const auto& configuration = configurations[i];
      expert->createChannel(configuration.getPhysicalChannelNameVtrRef()[0],
                            nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), status);
    }
  }
  nQVSIM000::tHostTask host;
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAORefactorDeviceExpert* expert = nullptr;
  // A vector is enough here: both entries are added in the constructor, before any iterator is
  // handed out, and nothing is added later.
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;
};

// Names the step under test. The steps before it run as preparation, outside the failing
// allocations.
enum class tPhase { initialize, createChannel, compile };

// Each allocation of initialize, of createChannel and of compile failed in
// turn: reported, or the clean run's deployment; nothing is left behind and
// every store reference comes back with the expert.
void sweepPhase(tPhase phase) {
  std::unique_ptr<tSweepTask> task;
  using tResult = std::vector<std::string>;
  const auto summary = nQVTEST000::sweepAllocationFailures(
      [&] {
        // The old task has to go before the new one is built. Assigning over it would run its
        // destructor after the new constructor and clear the device just registered.
        task.reset();
        nQVTEST000::endPlannedFailure();
        task = std::make_unique<tSweepTask>();
        tStatus2 status;
        if (phase != tPhase::initialize) task->initialize(status);
        if (phase == tPhase::compile) task->createChannels(status);
      },
      [&] {
        tStatus2 status;
        if (phase == tPhase::initialize) task->initialize(status);
        // In the initialize phase the channels are created here as well, so the sweep covers both
        // steps and the clean result counts 2 channels.
        if (phase != tPhase::compile) task->createChannels(status);
        if (phase == tPhase::compile) {
          task->expert->analyzeChannels(status);
          task->expert->compile(status);
        }
        // Ends the planned failure before the result is put together, since its strings allocate
        // too and a failure there would say nothing about the expert.
        nQVTEST000::endPlannedFailure();
        tResult seen;
        // After a fatal status the result stays empty and the code alone is the outcome; a run
        // that claims success has to match the clean deployment and channel count.
        if (status.isNotFatal()) {
          seen = task->host.describeDeployedSettings();
          seen.push_back(std::to_string(task->expert->channelCount()) + " channels");
        }
        const int32_t code = status.getCode();
        // The expert holds store references while it lives, so it is destroyed before they are
        // counted. This runs after failed phases too, where a half-finished step must still have
        // given its references back.
        task.reset();
        EXPECT_EQ(nQVVTS000::vtsStoreForHost(nullptr).outstandingReferences(), 0);
        return nQVTEST000::tSweepOutcome<tResult>{code, seen};
      });
  // Guards the sweep itself: at least one allocation was there to fail, and the run without
  // failures ended with code 0. Otherwise runs that all fail alike could pass as agreeing.
  EXPECT_GT(summary.allocations, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
}

TEST(AODeviceExpert, AFailedAllocationOfInitializeIsReportedOrLeavesTheCleanResult) { sweepPhase(tPhase::initialize); }
TEST(AODeviceExpert, AFailedAllocationOfCreateChannelIsReportedOrLeavesTheCleanResult) {
  sweepPhase(tPhase::createChannel);
}
// Initialize and both channels are prepared beforehand; the allocations failed here are those of
// analyzeChannels and compile together.
TEST(AODeviceExpert, AFailedAllocationOfCompileIsReportedOrLeavesTheCleanResult) { sweepPhase(tPhase::compile); }

}  // namespace
