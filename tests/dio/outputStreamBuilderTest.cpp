// The clocked digital output stream builder: the single-point binding by
// memory-map type, the FIFO, data-transfer sub-expert and DMA paths with
// the order and values of their calls, the read-back stream every commit
// path sets up, the terminals, the control operations, remove and the
// capacities.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "module/dio/tKORACDIOOutputStreamSettingsBuilder.h"
#include "platform/fennu/outputDMAExpert.h"
#include "platform/korau/outputDataTransferSubExpert.h"
#include "testsupport/committedWords.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tKORACDIOOutputStreamSettingsBuilder;
using tOp = tFakeTaskFacade::tOp;
using tOperations = std::vector<std::pair<uint32_t, uint32_t>>;
using nQVFENNDX100::tDMASlotCall;
using nQVKORAX100::tSubExpertSlotCall;

// Given to the builder as its timing controller and looked for again in the FIFO settings, the
// sub-expert's first call and the DMA expert's slot 50.
constexpr uint32_t kTimingID = 55;
// Set on port 0's subdevice before the build; it comes back as the latched primitive of the
// read-back reader.
constexpr uint32_t kImmediateID = 91;
constexpr uint32_t kDeviceWord = 0x00D10D10;  // the first word of the fixture's device GUID

// A bus without a product gives 0 rather than a null dereference, and the fixture is then made
// with product ID 0.
uint32_t productOnBus(uint32_t bus) {
  const nQVTARNRLP100::tProductDescriptorRecord* r = firstProductOnBus(bus);
  return r != nullptr ? r->productID : 0;
}

// Keeps each operation as a pair of primitive ID and code in the order added, since the tests
// compare the order as well. The codes seen below are 1 for commit, 2 for start, 3 for stop and 4
// for uncommit.
struct tCollector : nQVWIXO100::tControlOperationCollector {
  void add(const nQVOBLA100::tControlOperation& o, nQVTRAX100::tStatus2&) override {
    operations.emplace_back(o.runtimePrimitiveID, o.code);
  }
  tOperations operations;
};

struct tTerminals : nQVQUIB200::tTerminalAdder {
  void add(const nQVQUIB200::tTerminal& t, nQVTRAX100::tStatus2&) override {
    primitiveIDs.push_back(t.getPrimitiveID());
  }
  std::vector<uint32_t> primitiveIDs;
};

// Drops the values and keeps the order, for checks where only the sequence of calls matters. It
// serves the sub-expert's and the DMA expert's call records alike, as both have a slot.
template <class tCall>
std::vector<uint32_t> slotsOf(const std::vector<tCall>& calls) {
  std::vector<uint32_t> slots;
  for (const tCall& c : calls) slots.push_back(c.slot);
  return slots;
}

// A task taken as far as a configured builder, with no lines added yet. Tests change the device
// node after construction, then call build, and may change the group between build and commit; the
// constructor's values are defaults that a test may overwrite until then.
struct tOutputStreamTask {
  explicit tOutputStreamTask(uint32_t bus = 7) : tOutputStreamTask(productOnBus(bus), 0) {}
  // The unnamed int only tells this constructor from the one above, which also takes a uint32_t
  // but reads it as a bus.
  tOutputStreamTask(uint32_t productID, int) : parts(productID) {
    parts.hardware.portLines(0, {0, 1, 2}).portLines(1, {3, 4});
    parts.initialize();
    builder = newByName<tKORACDIOOutputStreamSettingsBuilder>("nQVTARNX100::tKORACDIOOutputStreamSettingsBuilder",
                                                              parts.status);
    builder->timingControllerPrimitiveID = kTimingID;
    // Two different identifiers, so that the single-point test can tell which of them the terminal
    // was bound to.
    builder->userHWTSPPrimitiveID = 71;
    builder->kernelHWTSPPrimitiveID = 72;
    // Four bytes a sample explain several numbers below: a buffer of 1000 samples is 4000 bytes,
    // and a capacity of 8188 bytes is 2047 samples.
    builder->sampleWidth = 4;
    builder->outputBufferLimit = 1000;
    // The builder keeps no capacity of its own here; it is pointed at the fixture's two
    // attributes, which therefore have to outlive it.
    builder->onboardCapacity = &onboardCapacity;
    builder->transferCapacity = &transferCapacity;
    nQVTARNX100::tCDIODeviceNode& node = parts.deviceNode();
    node.acquisitionType = 10178;
    // Buffer size and samples per channel differ on purpose, 1000 against 500, so that an expected
    // value shows which of the two was used.
    node.bufferSize = 1000;
    node.outputSamplesPerChannel = 500;
    node.sampleClockRate = 2000.0;
  }
  void build() {
    for (const char16_t* line : {u"port0/line0", u"port0/line2"}) parts.tree.addPhysicalChannel(line, parts.status);
    // The iterator is dereferenced without a check, so the lines have to be added first; port 0 is
    // the tree's only subdevice at this point.
    parts.tree.subdevices()->setImmediatePrimitiveID(kImmediateID);
    parts.initializeGroup(1);
    builder->build(&parts.task, nullptr, &parts.caps, &parts.tree, &parts.group, parts.status);
  }
  // Builds first, so it is for a fresh task and is called once. A second commit goes to the
  // builder directly, otherwise the lines would be added and everything built again.
  void commit() {
    build();
    builder->commit(parts.status);
  }
  // Returns the lists in the fixed order commit, start, stop, uncommit, which the expected arrays
  // below follow. An empty list means that the builder has nothing to do in that step.
  std::array<tOperations, 4> controlOperations() {
    std::array<tCollector, 4> c;
    builder->addCommitControlOperations(c[0], parts.status);
    builder->addStartControlOperations(c[1], parts.status);
    builder->addStopControlOperations(c[2], parts.status);
    builder->addUncommitControlOperations(c[3], parts.status);
    return {c[0].operations, c[1].operations, c[2].operations, c[3].operations};
  }
  // Dereferences without a check: valid only after a build that made a sub-expert, so not on the
  // USB products. The same holds the other way round for dma().
  const nQVKORAX100::iOutputDataTransferSubExpert& sub() const { return *builder->subExpert(); }
  const nQVFENNDX100::iOutputDMADataTransferExpert& dma() const { return *builder->dmaExpert(); }

  nQVQATA200::tAttribute<uint32_t> onboardCapacity{0x2552};
  nQVQATA200::tAttribute<uint32_t> transferCapacity{0x2553};
  tDigitalTaskParts parts;
  // Declared last and so destroyed first, while the task, tree, group and capacity attributes it
  // was given pointers to still exist.
  tBrokerPtr<tKORACDIOOutputStreamSettingsBuilder> builder;
};

// Checks the read-back stream a successful commit leaves.
void expectReadBackStream(tOutputStreamTask& t, const char* path) {
  // The helper is shared by all commit paths, so the path's name is attached to its failures. A
  // failed ASSERT in here leaves only the helper, and the calling test goes on.
  SCOPED_TRACE(path);
  const auto& reader = t.builder->readBackReader();
  const auto& stream = t.builder->readBackStream();
  ASSERT_TRUE(reader.isDeployed());
  ASSERT_TRUE(stream.isDeployed());
  const nQVWIRO100::tImmedDigStreamSettings& r = reader.settings;
  EXPECT_EQ((std::array<uint32_t, 4>{r.lineMask, r.latchedPrimitiveID, r.portWidthBytes, r.mode}),
            (std::array<uint32_t, 4>{0x5, kImmediateID, 4, 4}));
  const nQVWIRO100::tDigStreamSettings& s = stream.settings;
  // The reader feeds the stream: the stream's lineMask field holds the reader's primitive ID here,
  // not a mask of lines. The reader therefore needs its identifier before the stream's settings
  // are complete.
  EXPECT_EQ((std::array<uint32_t, 4>{s.lineMask, s.rawDataWidth, s.direction, s.mode}),
            (std::array<uint32_t, 4>{reader.runtimePrimitiveID, 4, 4, 1}));
  const auto& deployed = t.parts.task.deployed();
  EXPECT_EQ(deployed.at(reader.runtimePrimitiveID).supervisorClassName, "nQVWIRO100::tImmedDigReaderSup");
  EXPECT_EQ(deployed.at(stream.runtimePrimitiveID).supervisorClassName, "nQVWIRO100::tDigInputStreamSup");
  const nQVQUIB200::tTerminal& terminal = t.builder->readBackTerminal();
  // The terminal and the group both name the stream, the last link of the chain, and not the
  // reader behind it.
  EXPECT_EQ(terminal.getPrimitiveID(), stream.runtimePrimitiveID);
  EXPECT_EQ(terminal.getStreamFlavor(), t.builder->inputStreamFlavor());
  EXPECT_EQ(terminal.getEnvironment(), (nQVOBLA100::tEnvironmentID{2, 0}));
  EXPECT_EQ(terminal.getRawDataWidth(), 4u);
  EXPECT_EQ(terminal.getMasking(), 0u);
  EXPECT_EQ(t.parts.group.getInputStreamID(), stream.runtimePrimitiveID);
}

TEST(CDIOOutputStreamBuilder, SinglePointBindsTheTerminalAndMappedIOByMemoryMapType) {
  struct tCase {
    uint32_t memMapType;
    uint32_t primitiveID;
    uint32_t environmentKind;
    bool mappedIODeployed;
  };
  // Type 0 binds the user-mode primitive 71 in environment kind 1 and deploys the mapped I/O; type
  // 1 binds the kernel one, 72, in kind 2 and needs no mapped I/O.
  for (const tCase c : {tCase{0, 71, 1, true}, tCase{1, 72, 2, false}}) {
    tOutputStreamTask t;
    t.parts.deviceNode().acquisitionType = 12522;
    t.build();
    // Set between build and commit, which shows that the binding is chosen at commit and not fixed
    // by the build.
    t.parts.group.setMemMapType(c.memMapType);
    t.builder->commit(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean()) << "memory-map type " << c.memMapType;
    EXPECT_EQ(t.builder->terminal().getPrimitiveID(), c.primitiveID);
    EXPECT_EQ(t.builder->terminal().getEnvironment(), (nQVOBLA100::tEnvironmentID{c.environmentKind, 0}));
    EXPECT_EQ(t.builder->terminal().getStreamFlavor(), t.builder->outputStreamFlavor());
    EXPECT_EQ(t.parts.group.getOutputStreamID(), c.primitiveID);
    EXPECT_EQ(t.builder->mappedIO().isDeployed(), c.mappedIODeployed);
    if (c.mappedIODeployed) {
      const uint32_t mapped = t.builder->mappedIO().getRuntimePrimitiveID();
      const auto adds = t.parts.task.callsOf(tOp::add);
      // The mapped I/O is the first thing the commit adds, ahead of the read-back reader and
      // stream.
      EXPECT_EQ(adds.front().id, mapped);
      EXPECT_EQ(adds.front().environment, (nQVOBLA100::tEnvironmentID{2, 0}));
      // A status of its own for making the expected identifier, so that the task's status reflects
      // the builder alone.
      nQVTRAX100::tStatus2 scratch;
      const nQVOBLA100::tGeneralIdentifier resource(nQVTEST000::tDigitalHardware::defaultDevice(),
                                                    nQVSTL100::tString("SubsystemWithStreamCircuitMappedIO"), 7,
                                                    scratch);
      EXPECT_TRUE(t.builder->mappedIO().settings().resourceID == resource);
      // A later commit updates them with the changed flag 0.
      t.builder->commit(t.parts.status);
      ASSERT_THAT(t.parts.status, IsClean());
      const auto updates = t.parts.task.callsOf(tOp::update);
      ASSERT_FALSE(updates.empty());
      EXPECT_EQ(updates.front().id, mapped);
      EXPECT_EQ(updates.front().changed, 0u);
    }
    EXPECT_FALSE(t.builder->fifoTransfer().isDeployed());
    expectReadBackStream(t, "single point");
    // The output terminal and then the read-back terminal; the count
    // stays 1.
    tTerminals terminals;
    uint32_t count = 0;
    t.builder->getTerminals(terminals, count, t.parts.status);
    // Two terminals are handed to the adder, yet the count reports one; a caller must not size the
    // list by it.
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(terminals.primitiveIDs,
              (std::vector<uint32_t>{c.primitiveID, t.builder->readBackStream().runtimePrimitiveID}));
    EXPECT_EQ(t.builder->terminalChanged(), 0u);
    // No control operation in any of the four steps: the stream uses primitives that the builder
    // was given and did not create.
    for (const tOperations& l : t.controlOperations()) EXPECT_TRUE(l.empty());
  }
}

// An unbuffered output on a board goes through the FIFO, which is
// committed, started and uncommitted but never stopped.
TEST(CDIOOutputStreamBuilder, UnbufferedBoardStreamUsesTheFIFO) {
  // Acquisition type 10178 must set the notContinuous flag and 10123 must clear it; everything
  // else expected is the same for both.
  for (const auto& [acquisitionType, finite] : {std::pair{10178u, 1u}, std::pair{10123u, 0u}}) {
    tOutputStreamTask t;
    t.parts.deviceNode().acquisitionType = acquisitionType;
    // A buffer size of 0 is what sends a board's stream through the FIFO instead of the
    // data-transfer sub-expert.
    t.parts.deviceNode().bufferSize = 0;
    t.commit();
    ASSERT_THAT(t.parts.status, IsClean()) << "acquisition " << acquisitionType;
    const auto& fifo = t.builder->fifoTransfer();
    ASSERT_TRUE(fifo.isDeployed());
    const nQVTARNR100::tOutputFIFOTransferSettings& f = fifo.settings;
    EXPECT_EQ((std::array<uint32_t, 4>{f.mode, f.bytesPerScan, f.notContinuous, f.timingPrimitiveID}),
              (std::array<uint32_t, 4>{4, 4, finite, kTimingID}));
    EXPECT_EQ(f.samplesPerChannel, 500u);
    // Every committed word: the raw width twice, the finite flag, the
    // samples, the timing controller and the constructor's last word.
    nQVTARNR100::tOutputFIFOTransferSettings expected;
    expected.mode = 4;
    expected.bytesPerScan = 4;
    expected.notContinuous = finite;
    expected.samplesPerChannel = 500;
    expected.timingPrimitiveID = kTimingID;
    EXPECT_TRUE(committedAs(t.parts.task.deployed().at(fifo.runtimePrimitiveID), expected));
    EXPECT_EQ(t.parts.task.deployed().at(fifo.runtimePrimitiveID).supervisorClassName,
              "nQVTARNR100::tOutputFIFOTransferSupervisor");
    EXPECT_EQ(t.builder->terminal().getPrimitiveID(), fifo.runtimePrimitiveID);
    EXPECT_EQ(t.parts.group.getOutputStreamID(), fifo.runtimePrimitiveID);
    EXPECT_FALSE(t.builder->isSubExpertActive());
    expectReadBackStream(t, "FIFO");
    const uint32_t id = fifo.runtimePrimitiveID;
    // The third list is empty because the FIFO gets no stop operation; the others carry 1, 2 and
    // 4.
    EXPECT_EQ(t.controlOperations(), (std::array<tOperations, 4>{tOperations{{id, 1}}, tOperations{{id, 2}},
                                                                 tOperations{}, tOperations{{id, 4}}}));
    // A second commit of the same settings updates the FIFO and the
    // read-back settings, none of them changed.
    t.parts.task.clearCalls();
    t.builder->commit(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean());
    std::vector<std::pair<uint32_t, uint32_t>> updates;
    // The changed flag is 0 where the settings equal those already deployed. The primitives are
    // still updated, in the order FIFO, reader, stream.
    for (const auto& call : t.parts.task.callsOf(tOp::update)) updates.emplace_back(call.id, call.changed);
    EXPECT_EQ(updates,
              (std::vector<std::pair<uint32_t, uint32_t>>{{id, 0},
                                                          {t.builder->readBackReader().runtimePrimitiveID, 0},
                                                          {t.builder->readBackStream().runtimePrimitiveID, 0}}));
  }
}

// Calls the builder directly because the fixture's build would add lines. An empty tree passes the
// build, and the missing port is reported only at commit, before a reader is deployed.
TEST(CDIOOutputStreamBuilder, LineTreeWithoutPortsHasNoReadBackStream) {
  tOutputStreamTask t;
  t.parts.deviceNode().bufferSize = 0;
  t.parts.initializeGroup(1);
  t.builder->build(&t.parts.task, nullptr, &t.parts.caps, &t.parts.tree, &t.parts.group, t.parts.status);
  ASSERT_THAT(t.parts.status, IsClean());
  t.builder->commit(t.parts.status);
  EXPECT_THAT(t.parts.status, HasCode(-50150));
  EXPECT_FALSE(t.builder->readBackReader().isDeployed());
}

TEST(CDIOOutputStreamBuilder, UnbufferedUSBStreamIsRefused) {
  tOutputStreamTask t(4);
  t.parts.deviceNode().bufferSize = 0;
  t.commit();
  EXPECT_THAT(t.parts.status, HasCode(-201025));
  // The refusal comes before the first primitive is added, so nothing has to be withdrawn.
  EXPECT_TRUE(t.parts.task.callsOf(tOp::add).empty());
}

// A PXI Express board's sub-expert is made for its timing-ASIC code 2.
TEST(CDIOOutputStreamBuilder, APXIExpressBoardMakesTheSubExpertForItsKind) {
  // Bus 8 leads to the sub-expert's bus type 2, where bus 7 in the next test leads to 1.
  tOutputStreamTask t(8);
  t.build();
  ASSERT_THAT(t.parts.status, IsClean());
  ASSERT_NE(t.builder->subExpert(), nullptr);
  EXPECT_EQ(t.sub().busType(), 2u);
}

// A buffered board output hands the sub-expert its values in the order
// of its interface; the bus value 2 is always 512.
TEST(CDIOOutputStreamBuilder, BufferedBoardStreamConfiguresTheSubExpertInOrder) {
  // Regeneration changes one value in the whole sequence: slot 30 gets 10097 with it and 10158
  // without.
  for (const uint32_t regeneration : {0u, 1u}) {
    tOutputStreamTask t;
    nQVTARNX100::tCDIODeviceNode& node = t.parts.deviceNode();
    node.regenerationFlag = regeneration;
    // Values that are easy to tell apart, so each can be recognized in its slot: the start count 3
    // in slot 10, the request size 100 in slot 17, the 6 in slot 31.
    node.startCount = 3;
    node.waitMode = 12547;
    node.waitTimeMilliseconds = 250;
    node.outputTransferRequestSize = 100;
    node.outputOnboardOnly.value = 6;
    t.build();
    ASSERT_THAT(t.parts.status, IsClean());
    ASSERT_NE(t.builder->subExpert(), nullptr);
    EXPECT_EQ(t.sub().busType(), 1u);  // the PCI Express code of the timing-ASIC capabilities
    // initialize, then the two capacities into attributes 0x2552 and 0x2553.
    EXPECT_EQ(slotsOf(t.sub().calls()), (std::vector<uint32_t>{4, 25, 24}));
    EXPECT_EQ(t.sub().calls()[0].value, kTimingID);
    // initialize is given the property flag and the reserved word 7.
    EXPECT_EQ(t.sub().valueAt(1), node.propertyFlag);
    EXPECT_EQ(t.sub().valueAt(2), 7u);
    EXPECT_EQ(t.onboardCapacity.getEffectiveValue(), 65536u);
    EXPECT_EQ(t.transferCapacity.getEffectiveValue(), 4095u);
    // Marks where the build's calls end, as the sub-expert keeps one log for build and commit.
    const size_t built = t.sub().calls().size();
    t.builder->commit(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean()) << "regeneration " << regeneration;
    const std::vector<tSubExpertSlotCall> calls(t.sub().calls().begin() + static_cast<std::ptrdiff_t>(built),
                                                t.sub().calls().end());
    ASSERT_FALSE(calls.empty());
    // The stream's identifier is not known beforehand and is taken from the last call. Its entry
    // in the expected list thus proves little by itself; the comparison with the group's output
    // stream ID further down does.
    const uint32_t streamID = static_cast<uint32_t>(calls.back().value);
    // Some values are converted on the way: 250 milliseconds become 0.25 seconds in slot 13, and
    // slot 33 gets the buffer in bytes, 1000 samples times 4 = 4000. Slot 5 applies the settings,
    // and slot 21 yields the stream's identifier only after that.
    const std::vector<tSubExpertSlotCall> expected = {
        {7, 4},      {8, 10178},  {9, 500},      {10, 3},
        {11, 1000},  {12, 12547}, {13, 0, 0.25}, {14, 1},  // user-mode mapping: the board allows it
        {15, 512},   {16, 512},   {17, 100},     {30, regeneration != 0 ? 10097u : 10158u},
        {31, 6},     {32, 8188},  {33, 4000},    {34, 1},
        {35, 10242}, {5, 0},      {21, streamID}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(t.builder->isSubExpertActive());
    EXPECT_EQ(t.parts.group.getOutputStreamID(), streamID);
    expectReadBackStream(t, "sub-expert");
    tTerminals terminals;
    uint32_t count = 0;
    t.builder->getTerminals(terminals, count, t.parts.status);
    EXPECT_EQ(terminals.primitiveIDs,
              (std::vector<uint32_t>{streamID, t.builder->readBackStream().runtimePrimitiveID}));
    EXPECT_EQ(t.controlOperations(),
              (std::array<tOperations, 4>{tOperations{{streamID, 1}}, tOperations{{streamID, 2}},
                                          tOperations{{streamID, 3}}, tOperations{{streamID, 4}}}));
  }
}

TEST(CDIOOutputStreamBuilder, FailingSubExpertApplyLeavesTheReadBackStreamUntouched) {
  tOutputStreamTask t;
  t.build();
  ASSERT_THAT(t.parts.status, IsClean());
  // Slot 5 applies the settings, so the failure strikes after they are handed over but before the
  // stream's identifier is fetched. Both group stream IDs therefore stay at 0xFFFFFFFF, the value
  // for none.
  nQVKORAX100::failNextOutputSubExpertSlot(5, -50103);
  t.builder->commit(t.parts.status);
  EXPECT_THAT(t.parts.status, HasCode(-50103));
  EXPECT_FALSE(t.builder->isSubExpertActive());
  EXPECT_FALSE(t.builder->readBackReader().isDeployed());
  EXPECT_FALSE(t.builder->readBackStream().isDeployed());
  EXPECT_EQ(t.builder->readBackTerminal().getPrimitiveID(), 0xFFFFFFFFu);
  EXPECT_EQ(t.parts.group.getInputStreamID(), 0xFFFFFFFFu);
  EXPECT_EQ(t.parts.group.getOutputStreamID(), 0xFFFFFFFFu);
  // The task's status already holds the error, and a list left empty because of it would prove
  // nothing. With a clean one the list is empty because the sub-expert is not active.
  nQVTRAX100::tStatus2 fresh;
  tCollector commitOperations;
  t.builder->addCommitControlOperations(commitOperations, fresh);
  EXPECT_TRUE(commitOperations.operations.empty());
}

// User-mode mapping on a board whose bus does not allow it is refused
// before the sub-expert is given anything.
TEST(CDIOOutputStreamBuilder, UserModeMappingNeedsABusThatAllowsIt) {
  tOutputStreamTask t;
  t.build();
  ASSERT_THAT(t.parts.status, IsClean());
  // This changes the shared product table, not a copy, so the flag must be put back for the tests
  // that follow.
  auto& bus = const_cast<nQVTARNRLP100::tBusDescriptor&>(*firstProductOnBus(7)->busDescriptor);
  const uint8_t allowed = bus.memoryMappedCapable;
  bus.memoryMappedCapable = 0;
  // Type 0 asks for user-mode mapping, the case that needs the bus flag cleared above.
  t.parts.group.setMemMapType(0);
  const size_t built = t.sub().calls().size();
  t.builder->commit(t.parts.status);
  // Restored straight after the commit and before the checks, with no ASSERT in between that could
  // leave the test early.
  bus.memoryMappedCapable = allowed;
  EXPECT_THAT(t.parts.status, HasCode(-200215));
  // The number of calls is unchanged since the build, so the sub-expert was not left half
  // configured.
  EXPECT_EQ(t.sub().calls().size(), built);
  EXPECT_FALSE(t.builder->isSubExpertActive());
  EXPECT_FALSE(t.builder->readBackReader().isDeployed());
}

TEST(CDIOOutputStreamBuilder, BufferedUSBStreamConfiguresTheDMAExpertInOrder) {
  tOutputStreamTask t(4);
  nQVTARNX100::tCDIODeviceNode& node = t.parts.deviceNode();
  node.outputUSBTransferSize.value = 0x2A;
  node.outputUSBTransferCount.value = 0x30;
  t.build();
  ASSERT_THAT(t.parts.status, IsClean());
  EXPECT_EQ(t.builder->subExpert(), nullptr);
  // The build makes just one call on the DMA expert; the rest of its configuration waits for the
  // commit.
  EXPECT_EQ(slotsOf(t.dma().calls()), (std::vector<uint32_t>{44}));
  t.builder->commit(t.parts.status);
  ASSERT_THAT(t.parts.status, IsClean());
  // A reference to the expert's whole log, so the list expected below begins with the build's slot
  // 44.
  const std::vector<tDMASlotCall>& calls = t.dma().calls();
  // Protects the two reads from the end that follow: the second to last call holds the value the
  // expert reports, the last its stream identifier.
  ASSERT_GT(calls.size(), 2u);
  const uint32_t reported = static_cast<uint32_t>(calls[calls.size() - 2].value);
  const uint32_t streamID = static_cast<uint32_t>(calls.back().value);
  // Slot 14 takes the 500 samples and slot 17 the buffer as 1000 samples, not bytes. Slot 56 gets
  // 2, the code for the node's initial wait mode 12525, and slots 65 and 66 the USB transfer size
  // and count set above.
  const std::vector<tDMASlotCall> expected = {
      {44, 0},    {22, 0},         {28, 0},   {6, kDeviceWord}, {10, 4},         {48, 0},      {53, 0}, {12, 0},
      {14, 500},  {50, kTimingID}, {52, 258}, {62, 4},          {16, 0, 2000.0}, {17, 1000},   {19, 0}, {55, 0},
      {56, 2},    {63, 255},       {64, 2},   {65, 0x2A},       {66, 0x30},      {67, 4},      {68, 1}, {60, 1},
      {61, 8188}, {69, 8},         {8, 4},    {45, 0},          {42, reported},  {4, streamID}};
  EXPECT_EQ(calls, expected);
  const auto& settings = t.builder->dmaTransfer();
  ASSERT_TRUE(settings.isDeployed());
  const nQVTARNR100::tOutputDMATransferSettings& s = settings.settings;
  // noStartCount is 1 because the node's start count is 0, and dmaWord must be the very value that
  // the expert reported through slot 42.
  EXPECT_EQ((std::array<int64_t, 7>{s.continuous, s.onboardOnly, s.noStartCount, s.regeneration, s.dmaWord,
                                    s.timingPrimitiveID, s.bytesPerSample}),
            (std::array<int64_t, 7>{0, 0, 1, 0, reported, kTimingID, 4}));
  EXPECT_EQ(t.parts.task.deployed().at(settings.runtimePrimitiveID).supervisorClassName,
            "nQVTARNR100::tMeldOutputBulkTransferSupervisor");
  nQVTRAX100::tStatus2 scratch;
  const nQVOBLA100::tGeneralIdentifier endpoint(nQVTEST000::tDigitalHardware::defaultDevice(),
                                                nQVSTL100::tString("MeldEndpointManager"), 0, scratch);
  EXPECT_TRUE(s.resourceID == endpoint);
  EXPECT_EQ(t.parts.group.getOutputStreamID(), streamID);
  expectReadBackStream(t, "DMA");
  tTerminals terminals;
  uint32_t count = 0;
  t.builder->getTerminals(terminals, count, t.parts.status);
  EXPECT_EQ(terminals.primitiveIDs, (std::vector<uint32_t>{streamID, t.builder->readBackStream().runtimePrimitiveID}));
  const uint32_t d = settings.runtimePrimitiveID;
  // The DMA settings enclose the stream. They commit first and uncommit last; at start they get
  // 4100 before the stream and 2 after it, and at stop 3 before it and 4101 after. Swapping two
  // entries would break that nesting.
  EXPECT_EQ(
      t.controlOperations(),
      (std::array<tOperations, 4>{tOperations{{d, 1}, {streamID, 1}}, tOperations{{d, 4100}, {streamID, 2}, {d, 2}},
                                  tOperations{{d, 3}, {streamID, 3}, {d, 4101}}, tOperations{{streamID, 4}, {d, 4}}}));
}

// With attribute 0x2265 set the DMA expert counts the buffer, not the
// samples, and gets no timing controller; the first DMA field follows the
// acquisition type.
TEST(CDIOOutputStreamBuilder, DMASampleCountAndFlagsFollowAttribute2265AndTheAcquisition) {
  // The first four members are inputs set on the device node; the rest is what must come out for
  // them.
  struct tCase {
    uint32_t onboardOnly;
    uint32_t regeneration;
    uint32_t acquisitionType;
    uint32_t startCount;
    uint64_t sampleCount;
    uint64_t acquisitionFlag;
    bool timingController;
    int32_t firstField;
  };
  // Without onboard-only the acquisition flag is 1 for type 10123 or a start count other than 0,
  // as in the second and third rows. With it the flag is 0 even for 10123, and the count is the
  // buffer's 1000 instead of the 500 samples.
  const tCase cases[] = {{0, 1, 10178, 0, 500, 0, true, 0},
                         {0, 0, 10123, 0, 500, 1, true, 1},
                         {0, 0, 10178, 2, 500, 1, true, 0},
                         {5, 0, 10123, 0, 1000, 0, false, 1},
                         {5, 1, 10178, 0, 1000, 0, false, 0}};
  for (const tCase& c : cases) {
    tOutputStreamTask t(4);
    t.parts.deviceNode().outputOnboardOnly.value = c.onboardOnly;
    t.parts.deviceNode().acquisitionType = c.acquisitionType;
    t.parts.deviceNode().startCount = c.startCount;
    t.parts.deviceNode().regenerationFlag = c.regeneration;
    t.commit();
    ASSERT_THAT(t.parts.status, IsClean());
    // The calls between attribute 0x2265 (slot 53) and the second width
    // (slot 62): the acquisition flag and the sample count in every case,
    // the timing controller and parameter 2 only without onboard-only.
    const std::vector<tDMASlotCall>& calls = t.dma().calls();
    const auto from = std::find_if(calls.begin(), calls.end(), [](const tDMASlotCall& x) { return x.slot == 53; });
    const auto to = std::find_if(from, calls.end(), [](const tDMASlotCall& x) { return x.slot == 62; });
    // Has to come before from + 1 is formed below, which would be invalid if slot 53 had not been
    // called.
    ASSERT_NE(from, calls.end());
    std::vector<tDMASlotCall> expectedCalls = {{12, c.acquisitionFlag}, {14, c.sampleCount}};
    if (c.timingController) expectedCalls.insert(expectedCalls.end(), {{50, kTimingID}, {52, 258}});
    EXPECT_EQ(std::vector<tDMASlotCall>(from + 1, to), expectedCalls)
        << "0x2265 = " << c.onboardOnly << ", acquisition " << c.acquisitionType;
    EXPECT_EQ(t.dma().valueAt(48), c.regeneration);
    // Every committed word of the DMA settings: the four commit-time flags,
    // the expert's reported value, the timing controller and the 4-byte width.
    const auto& manager = t.builder->dmaTransfer();
    using S = nQVTARNR100::tOutputDMATransferSettings;
    S expected;
    expected.continuous = c.firstField;
    // The field needs both inputs: onboard-only 5 without regeneration gives 0, as in the fourth
    // row, and with regeneration gives 1, as in the last.
    expected.onboardOnly = c.onboardOnly != 0 && c.regeneration != 0 ? 1u : 0u;
    expected.noStartCount = c.startCount == 0 ? 1 : 0;
    expected.regeneration = c.regeneration;
    for (const tDMASlotCall& call : t.dma().calls()) {
      if (call.slot == 42) expected.dmaWord = static_cast<uint32_t>(call.value);  // the reported value
    }
    expected.timingPrimitiveID = kTimingID;
    // Copied from the settings under test, so the resource is not checked here; the test of the
    // call order compares it with the endpoint manager's identifier.
    expected.resourceID = manager.settings.resourceID;
    expected.bytesPerSample = 4;
    // Makes a missing entry a plain test failure, since at() below would throw.
    ASSERT_EQ(t.parts.task.deployed().count(manager.runtimePrimitiveID), 1u);
    EXPECT_TRUE(committedAs(t.parts.task.deployed().at(manager.runtimePrimitiveID), expected))
        << "0x2265 = " << c.onboardOnly << ", regeneration " << c.regeneration << ", acquisition " << c.acquisitionType
        << ", 0x190F = " << c.startCount;
  }
}

TEST(CDIOOutputStreamBuilder, DMATransferSizeAndWaitModeRules) {
  struct tCase {
    uint64_t transferSize;
    uint32_t waitMode;
    int32_t code;
    uint64_t waitModeCode;  // 0: none handed over
    bool waitTime;
  };
  // With a buffer of 1000, a transfer of 300 leaves a remainder of 100 and is refused, while 250
  // fits four times. Wait mode 12523 is refused, 12525 becomes 2, 12524 becomes 4 and 12547
  // becomes 3.
  const tCase cases[] = {
      {300, 12525, -200877, 0, false}, {250, 12525, 0, 2, false}, {0, 12523, -200691, 0, false},
      {0, 12524, 0, 4, false},         {0, 12547, 0, 3, true},
  };
  for (const tCase& c : cases) {
    tOutputStreamTask t(4);
    t.parts.deviceNode().outputTransferRequestSize = c.transferSize;
    t.parts.deviceNode().waitMode = c.waitMode;
    // Set in every case, yet it must reach slot 57 only for wait mode 12547. Here the time stays
    // in milliseconds, unlike the seconds given to the sub-expert.
    t.parts.deviceNode().waitTimeMilliseconds = 40;
    t.commit();
    EXPECT_THAT(t.parts.status, HasCode(c.code)) << "transfer " << c.transferSize << ", wait mode " << c.waitMode;
    EXPECT_EQ(t.builder->dmaTransfer().isDeployed(), c.code == 0);
    EXPECT_EQ(t.dma().valueAt(56), c.waitModeCode);
    EXPECT_EQ(t.dma().valueAt(57), c.waitTime ? 40u : 0u);
    if (c.transferSize == 250) {
      EXPECT_EQ(t.dma().valueAt(22), 250u);
      // Slot 28 tells the expert that a transfer size was set; it is 0 when the request size is 0.
      EXPECT_EQ(t.dma().valueAt(28), 1u);
    }
    if (c.code != 0) {
      EXPECT_FALSE(t.builder->readBackReader().isDeployed());
    }
  }
}

// The buffer must be a whole number of transfers; a size that does not fit
// 32 bits is refused but still reaches the expert as its low 32 bits, and
// the steps after it run on the error status, as on the input side.
TEST(CDIOOutputStreamBuilder, DMATransferAndBufferSizesAreChecked) {
  struct tCase {
    uint64_t buffer;
    uint64_t transfer;
    int32_t code;
    std::vector<tDMASlotCall> handed;  // transfer size, its flag, buffer size, output parameters 1 and 3
  };
  // 0xFFFFFFFF is the largest buffer that fits. 0x100000010 is handed over as its low 32 bits, 16.
  // In the last row the buffer is exactly two transfers, so the remainder check passes and only
  // the width is at fault; slot 28 is still 1, because it follows the full 64-bit size and not the
  // 0 that is left of it.
  const tCase cases[] = {
      {1000, 300, -200877, {}},
      {1000, 250, 0, {{22, 250}, {28, 1}, {17, 1000}, {19, 0}, {55, 0}}},
      {0xFFFFFFFF, 0, 0, {{22, 0}, {28, 0}, {17, 0xFFFFFFFF}, {19, 0}, {55, 0}}},
      {0x100000000, 0, -50175, {{22, 0}, {28, 0}, {17, 0}, {19, 0}, {55, 0}}},
      {0x100000010, 0, -50175, {{22, 0}, {28, 0}, {17, 16}, {19, 0}, {55, 0}}},
      {0x200000000, 0x100000000, -50175, {{22, 0}, {28, 1}, {17, 0}, {19, 0}, {55, 0}}},
  };
  for (const tCase& c : cases) {
    tOutputStreamTask t(4);
    t.parts.deviceNode().bufferSize = c.buffer;
    t.parts.deviceNode().outputTransferRequestSize = c.transfer;
    t.commit();
    EXPECT_THAT(t.parts.status, HasCode(c.code)) << c.buffer << " / " << c.transfer;
    EXPECT_EQ(t.builder->dmaTransfer().isDeployed(), c.code == 0);
    // Only the slots that concern sizes are kept, in the order called. The list is empty for the
    // uneven transfer, which is refused before a size is handed over.
    std::vector<tDMASlotCall> sizes;
    for (const tDMASlotCall& call : t.dma().calls()) {
      if (call.slot == 22 || call.slot == 28 || call.slot == 17 || call.slot == 19 || call.slot == 55) {
        sizes.push_back(call);
      }
    }
    EXPECT_EQ(sizes, c.handed) << c.buffer << " / " << c.transfer;
    // This error also carries its details: the attribute 0x2315, the refused transfer size 300 and
    // the buffer size 1000.
    if (c.code == -200877) {
      EXPECT_THAT(*t.parts.status.getDescription(),
                  ItemsAre(std::vector<tItem>{{166, Id(0x2315)}, {36, U64({300})}, {84, U64({1000})}}));
    }
  }
}

TEST(CDIOOutputStreamBuilder, ByteCapacityIs8188OnEveryProduct) {
  size_t products = 0;
  for (const nQVTARNRLP100::tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    // Passes over empty rows, the student device and rows without limits or digital ports, for
    // which this fixture cannot make a clocked digital task.
    if (r == nullptr || r->productID == kStudentDeviceID || r->limitsBlock == nullptr || r->digitalCaps == nullptr ||
        !r->digitalCaps->ports.isGiven()) {
      continue;
    }
    ++products;
    tOutputStreamTask t(r->productID, 0);
    t.build();
    ASSERT_THAT(t.parts.status, IsClean()) << std::hex << r->productID;
    // 2047 samples of 4 bytes are the 8188 bytes checked next, so the two capacities have to
    // change together.
    EXPECT_EQ(t.builder->getSampleCapacity(t.parts.status), 2047u) << std::hex << r->productID;
    EXPECT_EQ(t.builder->getByteCapacity(t.parts.status), 8188u) << std::hex << r->productID;
  }
  // Without this the test would pass even if the filter above skipped every row.
  EXPECT_GT(products, 1u);
  // A status that already holds an error makes the capacity 0. The task itself is built cleanly,
  // so the 0 can only come from the status passed in.
  nQVTRAX100::tStatus2 failed;
  nQVTARNR100::nQVKOALA_1_0::setStatus(failed, -50150, "test", 1);
  tOutputStreamTask t;
  t.build();
  EXPECT_EQ(t.builder->getSampleCapacity(failed), 0u);
}

TEST(CDIOOutputStreamBuilder, RemoveWithdrawsEveryPathAndReleasesWhatItReserved) {
  // Bus 7 takes the sub-expert path and bus 4 the DMA path.
  for (const uint32_t bus : {7u, 4u}) {
    // The live counts are taken before the block below and compared after it, when the task and
    // its builder are gone; a leaked expert or stream flavor would leave a count too high.
    const int64_t subExperts = nQVKORAX100::tDataTransferSubExpertFactory::liveSubExperts();
    const int64_t dmaExperts = nQVFENNDX100::tDMAExpertFactory::liveExperts();
    const int64_t flavors = nQVQUIB200::tStreamFlavorFactory::liveFlavors();
    {
      tOutputStreamTask t(bus);
      t.commit();
      ASSERT_THAT(t.parts.status, IsClean()) << "bus " << bus;
      EXPECT_FALSE(t.parts.task.deployed().empty());
      t.builder->remove(t.parts.status);
      ASSERT_THAT(t.parts.status, IsClean());
      EXPECT_TRUE(t.parts.task.deployed().empty()) << "bus " << bus;
      EXPECT_FALSE(t.builder->isSubExpertActive());
      for (const tOperations& l : t.controlOperations()) EXPECT_TRUE(l.empty());
      // The DMA expert is released after its settings, the sub-expert withdrawn.
      const uint32_t last = bus == 4 ? t.dma().calls().back().slot : t.sub().calls().back().slot;
      EXPECT_EQ(last, bus == 4 ? 46u : 6u);
      // Every identifier the builder reserved is given back; the one the
      // transfer expert reserved for itself stays with the expert.
      const uint32_t expertID = t.parts.group.getOutputStreamID();
      // Destroying the builder releases the identifiers it reserved, and not remove alone. The
      // task must outlive it, because its call log is read next.
      t.builder.reset();
      // Sets, because the order in which identifiers are given back does not matter.
      std::set<uint32_t> reserved;
      std::set<uint32_t> released;
      for (const auto& call : t.parts.task.callsOf(tOp::reserve)) reserved.insert(call.id);
      for (const auto& call : t.parts.task.callsOf(tOp::release)) released.insert(call.id);
      reserved.erase(expertID);
      EXPECT_EQ(released, reserved) << "bus " << bus;
    }
    EXPECT_EQ(nQVKORAX100::tDataTransferSubExpertFactory::liveSubExperts(), subExperts);
    EXPECT_EQ(nQVFENNDX100::tDMAExpertFactory::liveExperts(), dmaExperts);
    EXPECT_EQ(nQVQUIB200::tStreamFlavorFactory::liveFlavors(), flavors);
  }
}

// What a successful run leaves behind, compared between runs of the sweep. A run that reports an
// error keeps the zeros.
struct tSweepResult {
  size_t deployed = 0;
  uint32_t outputStream = 0;
  uint32_t readBackTerminal = 0;
  friend bool operator==(const tSweepResult&, const tSweepResult&) = default;
};
void PrintTo(const tSweepResult& r, std::ostream* os) {
  *os << r.deployed << " deployed, output " << r.outputStream << ", read-back " << r.readBackTerminal;
}

TEST(CDIOOutputStreamBuilder, AllocationFailuresInBuildAndCommitAreReported) {
  struct tCase {
    uint32_t bus;
    uint32_t acquisitionType;
    uint64_t bufferSize;
  };
  // One case for each commit path: the sub-expert, the FIFO, the single point and the DMA expert.
  for (const tCase c : {tCase{7, 10178, 1000}, tCase{7, 10178, 0}, tCase{7, 12522, 0}, tCase{4, 10178, 1000}}) {
    std::unique_ptr<tOutputStreamTask> t;
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          // Frees the previous task before the next is made; with the assignment alone both would
          // exist for a moment.
          t.reset();
          t = std::make_unique<tOutputStreamTask>(c.bus);
          t->parts.deviceNode().acquisitionType = c.acquisitionType;
          t->parts.deviceNode().bufferSize = c.bufferSize;
          for (const char16_t* l : {u"port0/line0", u"port0/line2"})
            t->parts.tree.addPhysicalChannel(l, t->parts.status);
          // Repeats the fixture's build up to the builder's own call, so that these preparations
          // stay out of the step whose allocations are made to fail.
          t->parts.tree.subdevices()->setImmediatePrimitiveID(kImmediateID);
          t->parts.initializeGroup(1);
        },
        [&] {
          nQVTEST000::tSweepOutcome<tSweepResult> outcome;
          t->builder->build(&t->parts.task, nullptr, &t->parts.caps, &t->parts.tree, &t->parts.group, t->parts.status);
          // Called even if the build has failed, so the commit must also cope with a builder left
          // incomplete and a status that holds an error.
          t->builder->commit(t->parts.status);
          outcome.code = t->parts.status.getCode();
          // Ends the failure once the code is taken, so that reading the result cannot run into
          // it.
          nQVTEST000::endPlannedFailure();
          if (outcome.code == 0) {
            outcome.result = {t->parts.task.deployed().size(), t->parts.group.getOutputStreamID(),
                              t->builder->readBackTerminal().getPrimitiveID()};
          }
          return outcome;
        });
    // At least one failed allocation must have come back as an error, otherwise the sweep would
    // have tested nothing for this path.
    EXPECT_GT(summary.reported, 0u) << "bus " << c.bus << ", buffer " << c.bufferSize;
    EXPECT_EQ(summary.cleanCode, 0) << "bus " << c.bus << ", buffer " << c.bufferSize;
  }
}

}  // namespace
