// The stand-ins the AI experts move samples and build their data path
// through: the input DMA expert, the data-transfer sub-expert and the
// mapped-I/O settings manager, the signal-conditioning objects, stream
// flavors and terminals, storage sessions and the name parser.
#include <gtest/gtest.h>
#include "module/runtime/constants/attributeIDs.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/fennu/dmaExperts.h"
#include "platform/fennu/outputDMAExpert.h"
#include "platform/korau/dataTransferSubExperts.h"
#include "platform/korau/outputDataTransferSubExpert.h"
#include "platform/korau/pllSettings.h"
#include "platform/vtxfu/dovr/storageSessions.h"
#include "platform/vtxfu/dovrai/nameParsing.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/yarru/signalConditioning.h"
#include "sim/store/simStore.h"
#include "tests/platform/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using tCollector = nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation>;

// Reduces a call log to its operation names, so a test can compare the whole order at once. It
// works for any call type with an operation member, as the logs of the input experts and the
// track-and-hold object have.
template <class tCall>
std::vector<std::string> names(const std::vector<tCall>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(c.operation);
  return out;
}

TEST(InputDMAExpert, RecordsEverySetterInOrderAndAnswersByItsRules) {
  nQVTEST000::tFakeTaskFacade facade;
  nQVTRAX100::tStatus2 status;
  // The factory counts the experts it makes, so each has to go back through the matching destroy
  // function for liveExperts to return to 0.
  nQVFENNDX100::iInputDMADataTransferExpert* expert = nQVFENNDX100::tDMAExpertFactory::createInputExpert(status, 0);
  ASSERT_NE(expert, nullptr);
  expert->initialize(&facade, status);
  expert->setBytesPerScan(4, status);
  expert->setRate(1000.0, status);
  expert->setSamplesPerChannel(500, status);
  nQVFENNDR100::tDMAConfigParamBlock block;
  block.set(2, 7, status);
  block.set(3, 4, status);
  block.set(0, 4, status);
  // Key 2 is already the first entry. Its value changes from 7 to 9 and it keeps its place, so the
  // block still has three entries.
  block.set(2, 9, status);  // replaced in place
  EXPECT_EQ(block.entries(), (std::vector<std::pair<uint32_t, uint32_t>>{{2, 9}, {3, 4}, {0, 4}}));
  expert->setConfigParamBlock(block, status);
  expert->setWaitStrategy(3, status);
  expert->setWaitTimeout(250, status);
  expert->configure(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(names(expert->calls()),
            (std::vector<std::string>{"initialize", "setBytesPerScan", "setRate", "setSamplesPerChannel",
                                      "setConfigParamBlock", "setWaitStrategy", "setWaitTimeout", "configure"}));
  // Entry 2 of the log is setRate, which keeps its argument in real. Entry 4 is
  // setConfigParamBlock, which logs the number of block entries.
  EXPECT_EQ(expert->calls()[2].real, 1000.0);
  EXPECT_EQ(expert->calls()[4].value, 3u);
  const uint32_t id = expert->getRuntimePrimitiveID();
  // One identifier is reserved from the task facade for the expert, and the transfer ID is derived
  // from it by adding a fixed base.
  EXPECT_EQ(facade.callsOf(nQVTEST000::tFakeTaskFacade::tOp::reserve).size(), 1u);
  EXPECT_EQ(expert->getTransferID(), nQVFENNDX100::kTransferIDBase + id);
  // continuous without a buffer size: the default continuous size of the rate
  EXPECT_EQ(expert->getChosenBufferSize(), nQVQUIB200::getDefaultContinuousBufferSize(1000.0, status));

  tCollector collector;
  expert->addCommitControlOperations(collector, status);
  expert->addStartControlOperations(collector, status);
  expert->addStopControlOperations(collector, status);
  expert->addUncommitControlOperations(collector, status);
  ASSERT_EQ(collector.items.size(), 4u);
  // The calls above were made in the order commit, start, stop, uncommit, so item i carries code i
  // + 1: start is 2 and stop is 3.
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(collector.items[i].runtimePrimitiveID, id);
    EXPECT_EQ(collector.items[i].code, i + 1);
  }

  // Strategy 3 was accepted above; 5 is outside what the expert takes.
  expert->setWaitStrategy(5, status);
  EXPECT_THAT(status, HasCode(-50003));
  // A fresh status, because the first one now holds -50003 and would hide what configure reports.
  nQVTRAX100::tStatus2 other;
  nQVFENNDX100::failNextDMAOperation("configure", -50352);
  expert->configure(other);
  EXPECT_THAT(other, HasCode(-50352));
  // The status passed in still holds the configure failure. The expert is destroyed all the same,
  // as the live count shows.
  nQVFENNDX100::tDMAExpertFactory::destroyInputExpert(expert, other);
  EXPECT_EQ(nQVFENNDX100::tDMAExpertFactory::liveExperts(), 0);
}

TEST(InputDMAExpert, TheChosenBufferSizeFollowsWhatWasSet) {
  struct tCase {
    uint32_t continuous;
    bool setSize;
    uint64_t expected;
  };
  // A size that was set wins in both modes. Without one, the counted case takes the samples per
  // channel: 500 samples give a buffer of 500.
  for (const tCase c : {tCase{0, false, 500}, tCase{1, true, 4096}, tCase{0, true, 4096}}) {
    nQVTRAX100::tStatus2 status;
    auto* expert = nQVFENNDX100::tDMAExpertFactory::createInputExpert(status, 0);
    ASSERT_NE(expert, nullptr);
    expert->setContinuousOrCounted(c.continuous, status);
    expert->setSamplesPerChannel(500, status);
    if (c.setSize) expert->setBufferSize(4096, status);
    expert->configure(status);
    EXPECT_EQ(expert->getChosenBufferSize(), c.expected);
    nQVFENNDX100::tDMAExpertFactory::destroyInputExpert(expert, status);
  }
}

TEST(InputDMAExpert, AFailedAllocationReportsAndHandsOutNothing) {
  nQVTRAX100::tStatus2 status;
  {
    // The very first allocation inside this block fails. The block ends before the status is
    // checked, so the checks can allocate normally.
    nQVTEST000::tFailNthAllocation fault(1);
    EXPECT_EQ(nQVFENNDX100::tDMAExpertFactory::createInputExpert(status, 0), nullptr);
  }
  EXPECT_THAT(status, HasCode(-50352));
}

TEST(DataTransferSubExpert, MadeByBusTypeAndRecordedWithItsCapacities) {
  nQVTEST000::tFakeTaskFacade facade;
  nQVTRAX100::tStatus2 status;
  // The deleter belongs to the factory, which keeps its count of live sub-experts right even when
  // an assertion leaves the test early.
  std::unique_ptr<nQVKORAX100::iInputDataTransferSubExpert, nQVKORAX100::tDataTransferSubExpertCustomDeleter> sub(
      nQVKORAX100::tDataTransferSubExpertFactory::createInputDataTransferSubExpert(1, status));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->busType(), 1u);
  const nQVHUXO100::tGUID device(0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  sub->initialize(&facade, device, 0, 0, 42, status);
  // The capacities are set globally and after the sub-expert was made, so they are looked up at
  // the time of the query.
  nQVKORAX100::setDataTransferCapacities(1023, 2048);
  EXPECT_EQ(sub->getOnboardBufferCapacity(status), 1023u);
  EXPECT_EQ(sub->getTransferCapacity(status), 2048u);
  // The setting is shared by the process; without this call, tests that run later would see 1023
  // and 2048.
  nQVKORAX100::setDataTransferCapacities(4095, 65536);
  sub->setBytesPerScan(8, status);
  sub->setRate(2000.0, status);
  sub->configure(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(names(sub->calls()),
            (std::vector<std::string>{"initialize.device", "initialize.simulated", "initialize.reserved", "initialize",
                                      "getOnboardBufferCapacity", "getTransferCapacity", "setBytesPerScan", "setRate",
                                      "configure"}));
  // One initialize call makes four log entries. The first holds the leading field of the device
  // GUID, and the fourth holds the last number passed, 42.
  EXPECT_EQ(sub->calls()[0].value, 0x12345678u);
  EXPECT_EQ(sub->calls()[3].value, 42u);
  tCollector collector;
  sub->addStopControlOperations(collector, status);
  ASSERT_EQ(collector.items.size(), 1u);
  EXPECT_EQ(collector.items[0].runtimePrimitiveID, sub->getRuntimePrimitiveID());
  EXPECT_EQ(collector.items[0].code, 3u);
  // Destroys the sub-expert now instead of at the end of the test, so that the count can be
  // checked.
  sub.reset();
  EXPECT_EQ(nQVKORAX100::tDataTransferSubExpertFactory::liveSubExperts(), 0);

  // An unknown bus type gives a null pointer and an error in the status, so callers have to be
  // ready for both.
  EXPECT_EQ(nQVKORAX100::tDataTransferSubExpertFactory::createInputDataTransferSubExpert(9, status), nullptr);
  EXPECT_THAT(status, HasCode(nQVKORAX100::kUnknownBusType));
}

TEST(OutputDMAExpert, RecordsSlotValuePairsInCallOrder) {
  using nQVFENNDX100::tDMASlotCall;
  nQVTEST000::tFakeTaskFacade facade;
  nQVTRAX100::tStatus2 status;
  nQVFENNDX100::iOutputDMADataTransferExpert* expert = nQVFENNDX100::tDMAExpertFactory::createOutputExpert(status, 0);
  ASSERT_NE(expert, nullptr);
  expert->initialize(&facade, status);
  const nQVHUXO100::tGUID device(0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  expert->setValue(22, 0, status);
  expert->setDeviceIdentity(device, status);
  nQVFENNDR100::tDMAConfigParamBlock block;
  block.set(0x10003, 0x1000C, status);
  block.set(3, 4, status);
  expert->setConfigParamBlock(block, status);
  expert->setRate(1000.0, status);
  expert->configure(status);
  // Queries are logged like setters, so this call and getDMAWord below account for the last two
  // entries of the expected log, and their order matters.
  const uint32_t id = expert->getRuntimePrimitiveID(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(expert->getDMAWord(status), nQVFENNDX100::kTransferIDBase + id);
  // Each entry is a slot number, an integer and a real, with the unused one left at 0. A device
  // identity is logged by its first GUID field, 0x12345678, and a parameter block by its number of
  // entries, 2. The rate goes into the real part.
  EXPECT_EQ(expert->calls(), (std::vector<tDMASlotCall>{{44, 0, 0.0},
                                                        {22, 0, 0.0},
                                                        {6, 0x12345678, 0.0},
                                                        {8, 2, 0.0},
                                                        {16, 0, 1000.0},
                                                        {45, 0, 0.0},
                                                        {4, id, 0.0},
                                                        {42, nQVFENNDX100::kTransferIDBase + id, 0.0}}));
  tCollector collector;
  expert->addStopControlOperations(collector, status);
  expert->addUncommitControlOperations(collector, status, nullptr);
  ASSERT_EQ(collector.items.size(), 2u);
  // Both operations name the same runtime primitive; the codes 3 and 4 for stop and uncommit match
  // those of the input expert.
  EXPECT_EQ(collector.items[0].runtimePrimitiveID, id);
  EXPECT_EQ(collector.items[0].code, 3u);
  EXPECT_EQ(collector.items[1].code, 4u);

  // A slot the expert does not have is refused; a planned failure is
  // reported once.
  expert->setValue(23, 1, status);
  EXPECT_THAT(status, HasCode(-50003));
  // The error would otherwise stay in the status and be mistaken for the result of the next call.
  status.clear();
  // The wait-mode code is one of the three waits.
  expert->setWaitModeCode(0, status);
  EXPECT_THAT(status, HasCode(-50003));
  EXPECT_EQ(expert->valueAt(56), 0u);
  status.clear();
  expert->setWaitModeCode(2, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(expert->valueAt(56), 2u);
  // Slot 45 is the one configure logs under. The planned failure hits the first configure and is
  // then used up, so the second succeeds.
  nQVFENNDX100::failNextOutputDMASlot(45, -50103);
  expert->configure(status);
  EXPECT_THAT(status, HasCode(-50103));
  status.clear();
  expert->configure(status);
  EXPECT_THAT(status, IsClean());
  nQVFENNDX100::tDMAExpertFactory::destroyOutputExpert(expert, status);
  EXPECT_EQ(nQVFENNDX100::tDMAExpertFactory::liveExperts(), 0);

  {
    // The fault covers this block alone, and the creation must come back with null instead of a
    // half-made expert.
    nQVTEST000::tFailNthAllocation fault(1);
    EXPECT_EQ(nQVFENNDX100::tDMAExpertFactory::createOutputExpert(status, 0), nullptr);
  }
  EXPECT_THAT(status, HasCode(-50352));
}

TEST(OutputDataTransferSubExpert, MadeByBusTypeRecordedBySlotWithItsCapacities) {
  using nQVKORAX100::tSubExpertSlotCall;
  nQVTEST000::tFakeTaskFacade facade;
  nQVTRAX100::tStatus2 status;
  std::unique_ptr<nQVKORAX100::iOutputDataTransferSubExpert, nQVKORAX100::tDataTransferSubExpertCustomDeleter> sub(
      nQVKORAX100::tDataTransferSubExpertFactory::createOutputDataTransferSubExpert(2, status));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->busType(), 2u);
  const nQVHUXO100::tGUID device(0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  // Unlike the input sub-expert, this one logs a single entry for initialize, holding the last
  // number, 42.
  sub->initialize(&facade, device, 0, 6, 42, status);
  nQVKORAX100::setDataTransferCapacities(1023, 2048);
  // Slot 24 answers with the onboard buffer capacity and slot 25 with the transfer capacity. The
  // log records the answer, so the entries below read 1023 and 2048.
  EXPECT_EQ(sub->queryCapacity(24, status), 1023u);
  EXPECT_EQ(sub->queryCapacity(25, status), 2048u);
  nQVKORAX100::setDataTransferCapacities(4095, 65536);
  sub->setValue(7, 4, status);
  // The real value is logged under slot 13 with an integer part of 0, whereas setValue logs under
  // the slot it is given.
  sub->setReal(0.5, status);
  sub->configure(status);
  const uint32_t id = sub->getRuntimePrimitiveID(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(
      sub->calls(),
      (std::vector<tSubExpertSlotCall>{
          {4, 42, 0.0}, {24, 1023, 0.0}, {25, 2048, 0.0}, {7, 4, 0.0}, {13, 0, 0.5}, {5, 0, 0.0}, {21, id, 0.0}}));
  EXPECT_EQ(sub->valueAt(7), 4u);
  // There is no capacity behind slot 26. The error is the same code that an unknown bus type
  // gives.
  sub->queryCapacity(26, status);
  EXPECT_THAT(status, HasCode(nQVKORAX100::kUnknownBusType));
  sub.reset();
  EXPECT_EQ(nQVKORAX100::tDataTransferSubExpertFactory::liveSubExperts(), 0);

  // The PCI Express code makes one too; USB (0) and the bus descriptor's
  // bus-type codes do not.
  status.clear();
  sub.reset(nQVKORAX100::tDataTransferSubExpertFactory::createOutputDataTransferSubExpert(1, status));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->busType(), 1u);
  sub.reset();
  for (const uint32_t refused : {0u, 4u, 7u, 8u, 9u}) {
    // Cleared for each code, so every refusal has to set the error itself.
    status.clear();
    EXPECT_EQ(nQVKORAX100::tDataTransferSubExpertFactory::createOutputDataTransferSubExpert(refused, status), nullptr)
        << refused;
    EXPECT_THAT(status, HasCode(nQVKORAX100::kUnknownBusType)) << refused;
  }
  EXPECT_EQ(nQVKORAX100::tDataTransferSubExpertFactory::liveSubExperts(), 0);
}

TEST(TaskFacadeScript, PerChannelQueriesFillFourBytesPerChannel) {
  nQVTEST000::tFakeTaskFacade facade;
  // The script is keyed by the operation code, 259, and holds one answer per channel.
  facade.scriptPerChannelQuery(259, {0, 5, 0});
  nQVTRAX100::tStatus2 status;
  // Three channels at four bytes each need 12 bytes.
  nQVOBLA100::tFixedSizeControlParameterBlock out(12, status);
  facade.control(nQVOBLA100::tControlOperation{7, 259}, nullptr, &out, status);
  ASSERT_THAT(status, IsClean());
  // Filled with 9 beforehand, so the zeros checked below must have come from the answer.
  uint32_t values[3] = {9, 9, 9};
  std::memcpy(values, out.getBufferPtr(), 12);
  EXPECT_EQ(values[0], 0u);
  EXPECT_EQ(values[1], 5u);
  EXPECT_EQ(values[2], 0u);
}

TEST(MappedIOSettingsManager, DeploysThroughTheTaskFacadeAndReleasesItsIdentifier) {
  using tOp = nQVTEST000::tFakeTaskFacade::tOp;
  // Declared outside the block because the manager uses the facade until its own destruction, and
  // because the release is checked after that.
  nQVTEST000::tFakeTaskFacade facade;
  nQVTRAX100::tStatus2 status;
  {
    nQVKORAX100::tMappedIOSettingsManager manager;
    const nQVHUXO100::tGUID device(0x1, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    const nQVOBLA100::tGeneralIdentifier resource(
        device, nQVSTL100::tString(nQVKORAR100::nResourceNames::kSubsystemWithStreamCircuitMappedIO), 0, status);
    manager.initialize(&facade, nQVOBLA100::tEnvironmentID(2, 0), nQVOBLA100::tEnvironmentID(1, 0), resource, 1,
                       status);
    // The first deploy adds the supervisor to the task. The second finds it deployed and sends an
    // update instead, with its second argument, 1, as the changed flag.
    manager.deploy(status, 0);
    manager.deploy(status, 1);
    manager.remove(status);
    manager.remove(status);  // not deployed any more: nothing
    ASSERT_THAT(status, IsClean());
    EXPECT_FALSE(manager.isDeployed());
    const auto adds = facade.callsOf(tOp::add);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].supervisorClassName, nQVKORAX100::kMappedIOSupervisor);
    // Two environments were passed to initialize; the supervisor is added in the first, whose kind
    // is 2.
    EXPECT_EQ(adds[0].environment.getKind(), 2u);
    EXPECT_EQ(adds[0].id, manager.getRuntimePrimitiveID());
    ASSERT_EQ(facade.callsOf(tOp::update).size(), 1u);
    EXPECT_EQ(facade.callsOf(tOp::update)[0].changed, 1u);
    EXPECT_EQ(facade.callsOf(tOp::remove).size(), 1u);
  }
  // remove takes the supervisor out of the task but keeps the identifier, which is released once,
  // when the manager is destroyed.
  EXPECT_EQ(facade.callsOf(tOp::release).size(), 1u);
}

TEST(SignalConditioning, InactiveObjectsRecordButAddNothing) {
  nQVYARR100::tAccessoryControlOperationSequence sequence;
  nQVYARR100::tTrackHoldProtocol trackHold;
  nQVYARR100::tSynchronousScanningProtocol scanning;
  nQVTRAX100::tStatus2 status;
  tCollector collector;
  // These objects start inactive. Their calls still go into the log, but the collector must stay
  // empty.
  sequence.addScanningStartOperations(collector, status);
  trackHold.addStartOperations(collector, status);
  scanning.addStopOperations(collector, status);
  EXPECT_TRUE(collector.items.empty());
  EXPECT_FALSE(trackHold.isActive());

  trackHold.setActive(true);
  trackHold.setRuntimePrimitiveID(17);
  trackHold.setHoldTime(2e-6, status);
  trackHold.addStartOperations(collector, status);
  ASSERT_EQ(collector.items.size(), 1u);
  // The operation carries the identifier set just above, so this has to be set before the start
  // operations are collected.
  EXPECT_EQ(collector.items[0].runtimePrimitiveID, 17u);
  EXPECT_EQ(collector.items[0].code, 2u);
  EXPECT_EQ(trackHold.holdTime(), 2e-6);
  // The first entry is the call made while inactive. Setting the active flag and the identifier is
  // not logged.
  EXPECT_EQ(names(trackHold.calls()),
            (std::vector<std::string>{"addStartOperations", "setHoldTime", "addStartOperations"}));

  nQVYARR100::tSynchronousScanningMaster master;
  master.setAccessoryAdvanceOutputTermID(5, status);
  master.setAccessoryAdvancePulsePolarityID(10096, status);
  ASSERT_EQ(master.calls().size(), 2u);
  EXPECT_EQ(master.calls()[1].value, 10096u);
}

TEST(StreamsAndTerminals, FlavorsAreCountedAndTerminalsKeepWhatIsSet) {
  nQVTRAX100::tStatus2 status;
  nQVQUIB200::iStreamFlavor* in = nQVQUIB200::tStreamFlavorFactory::createInputStreamFlavor(status);
  nQVQUIB200::iStreamFlavor* out = nQVQUIB200::tStreamFlavorFactory::createOutputStreamFlavor(status);
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(in->isInput());
  EXPECT_FALSE(out->isInput());
  EXPECT_EQ(nQVQUIB200::tStreamFlavorFactory::liveFlavors(), 2);
  nQVQUIB200::tTerminal terminal;
  terminal.setEnvironment(nQVOBLA100::tEnvironmentID(1, 0, "host", status), status);
  terminal.setRawDataWidth(4);
  terminal.setPrimitiveID(9);
  terminal.setStreamFlavor(in);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(terminal.getEnvironment().getHostName(), "host");
  EXPECT_EQ(terminal.getRawDataWidth(), 4u);
  EXPECT_EQ(terminal.getPrimitiveID(), 9u);
  // The terminal gives back the very pointer it was given. The test still destroys both flavors
  // itself, through the factory that counts them.
  EXPECT_EQ(terminal.getStreamFlavor(), in);
  nQVQUIB200::tStreamFlavorFactory::destroyStreamFlavor(in, status);
  nQVQUIB200::tStreamFlavorFactory::destroyStreamFlavor(out, status);
  EXPECT_EQ(nQVQUIB200::tStreamFlavorFactory::liveFlavors(), 0);

  struct tCase {
    double rate;
    uint64_t size;
  };
  // The size goes up in steps instead of in proportion to the rate: 50 gives 1000, 10000 gives
  // 10000 and 250000 gives 100000. A rate of zero or below gives 10000, not the smallest size.
  for (const tCase c : {tCase{0.0, 10000}, tCase{-1.0, 10000}, tCase{50.0, 1000}, tCase{10000.0, 10000},
                        tCase{250000.0, 100000}, tCase{2e6, 1000000}}) {
    EXPECT_EQ(nQVQUIB200::getDefaultContinuousBufferSize(c.rate, status), c.size) << c.rate;
  }
}

TEST(StorageSessions, TheStorageFlagIsReadFromTheDeviceObject) {
  const nQVHUXO100::tGUID device(0x2ECF0001, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  nQVSIM000::tSimDeviceRecord seeded;
  seeded.guid = device;
  seeded.storedDeviceFlag = true;
  // The reader finds the flag through the simulated device's record, so the device has to be
  // seeded before the read.
  nQVSIM000::seedDevice(seeded);
  // The log is shared by the process and is compared as a whole below, so entries from earlier
  // tests must be gone.
  nQVDOVR100::clearStorageSessionCalls();
  nQVTRAX100::tStatus2 status;
  nQVDOVR100::tStorageSession* session =
      nQVDOVR100::tStorageSessionBuilderAndBroker::getSession(nQVDOVR100::tURL(u""), status);
  ASSERT_NE(session, nullptr);
  {
    // The block destroys the reader before the session it works on is released.
    nQVDOVR100::tStorageSessionReaderWithLock reader(session);
    EXPECT_TRUE(reader.getAttributeBool(device, nQVTARNR100::nAttributes::kStoredDeviceFlag, status));
    EXPECT_THAT(status, IsClean());
    // The failing read gets its own status, which keeps the error out of the one used for
    // releasing the session.
    nQVTRAX100::tStatus2 local;
    EXPECT_FALSE(reader.getAttributeBool(device, 0x2ED0, local));
    EXPECT_THAT(local, HasCode(static_cast<int32_t>(0x80040309u)));
  }
  nQVDOVR100::tStorageSessionBuilderAndBroker::releaseSession(session, status);
  EXPECT_EQ(nQVDOVR100::outstandingStorageSessions(), 0);
  EXPECT_EQ(nQVDOVR100::storageSessionCalls(),
            (std::vector<std::string>{"getSession ", "getAttributeBool 0x2ECF", "getAttributeBool 0x2ED0",
                                      "releaseSession "}));
  // Makes the next getSession fail with the given code; no session comes out, so there is none to
  // release.
  nQVDOVR100::failNextGetSession(-50001);
  EXPECT_EQ(nQVDOVR100::tStorageSessionBuilderAndBroker::getSession(nQVDOVR100::tURL(u"local"), status), nullptr);
  EXPECT_THAT(status, HasCode(-50001));
}

TEST(NameParsing, SplitsDeviceAndChannelParts) {
  struct tCase {
    const char16_t* name;
    const char16_t* device;
    const char16_t* channel;
  };
  // One leading slash is dropped, a name without a slash is all channel, and a trailing slash
  // leaves the channel empty.
  for (const tCase c : {tCase{u"Dev1/ai0", u"Dev1", u"ai0"}, tCase{u"/Dev1/ai0", u"Dev1", u"ai0"},
                        tCase{u"ai3", u"", u"ai3"}, tCase{u"", u"", u""}, tCase{u"Dev1/", u"Dev1", u""}}) {
    // Starting with old text shows that the parser overwrites both outputs, even when a part is
    // empty.
    nQVSTL100::tWString device(u"old");
    nQVSTL100::tWString channel(u"old");
    nQVTRAX100::tStatus2 status;
    nQVDOVRAI100::parseNameToComponentsW(nQVSTL100::tWString(c.name), device, channel, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(std::u16string(device.c_str()), c.device);
    EXPECT_EQ(std::u16string(channel.c_str()), c.channel);
  }
}

TEST(ChannelConfigurations, TheIteratorWalksToTheParent) {
  nQVTRAX100::tStatus2 status;
  nQVQATA200::tPhysicalChannelConfiguration device;
  nQVQATA200::tPhysicalChannelConfiguration accessory;
  device.setPhysicalChannelNames({nQVSTL100::tWString(u"Dev1/ai0")}, status);
  // The link is a plain pointer to the device, so the device has to outlive the walk.
  accessory.setParent(&device);
  accessory.setEndpoint(false);
  const nQVQATA200::tPhysicalChannelConfigurationItr it(&accessory);
  const auto parent = it.getParentPhysicalChannelConfigurationItr();
  ASSERT_EQ(parent.get(), &device);
  EXPECT_EQ(parent->getPhysicalChannelNameVtrRef().size(), 1u);
  // The device was given no parent, so one more step up reaches the end instead of failing.
  EXPECT_TRUE(parent.getParentPhysicalChannelConfigurationItr().atEnd());

  nQVQATA200::tSyncStrategyNameCollector collector;
  collector.add(nQVSTL100::tString("nQVKASK100::tTarnelSyncStrategy"), status);
  ASSERT_EQ(collector.names().size(), 1u);
  EXPECT_STREQ(collector.names()[0].c_str(), "nQVKASK100::tTarnelSyncStrategy");
  EXPECT_THAT(status, IsClean());
}

}  // namespace
