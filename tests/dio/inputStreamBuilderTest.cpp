// The clocked digital input stream builder: the single-point binding by
// the group's memory-map type, the refusal of an unbuffered USB stream,
// the buffered transfers (the board's data-transfer sub-expert, the USB
// DMA transfer) with what they hand over in order, the change-detection
// masks by port number and their port bounds, the control operations and
// remove.
#include <gtest/gtest.h>

#include <cstdio>

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tKORACDIOInputStreamSettingsBuilder.h"
#include "module/expertbase/device/fixedPoint64x64.h"
#include "testsupport/committedWords.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tKORACDIOInputStreamSettingsBuilder;
using tOp = tFakeTaskFacade::tOp;
using tOperations = std::vector<std::pair<uint32_t, uint32_t>>;

// Drives the clocked input stream builder through build, commit, control operations and remove,
// and checks what it deploys and hands over. A test sets device node fields, adds lines,
// initializes the group and builds; commit then picks the carrier. Single-point tasks bind a given
// primitive, unbuffered board streams use the immediate transfer, buffered ones the sub-expert,
// and buffered USB streams the DMA expert. Results are read from the task's recorded calls and
// deployed settings, the experts' recorded calls, the group and the device node.
uint32_t productOnBus(uint32_t bus) {
  const nQVTARNRLP100::tProductDescriptorRecord* r = firstProductOnBus(bus);
  // A bus without a product gives product 0 here instead of a null dereference.
  return r != nullptr ? r->productID : 0;
}

// Keeps pairs of primitive identifier and operation code in the order they arrive, so comparing
// two lists checks the order as well as the content. In these tests the codes 1, 2, 3 and 4 belong
// to the commit, start, stop and uncommit lists.
struct tCollector : nQVWIXO100::tControlOperationCollector {
  void add(const nQVOBLA100::tControlOperation& o, nQVTRAX100::tStatus2&) override {
    operations.emplace_back(o.runtimePrimitiveID, o.code);
  }
  tOperations operations;
};

struct tInputStreamTask {
  // In each port description the first number is the port number, the second the type that change
  // detection looks at, and the last the raw width in bytes, such as 4 for port 0.
  explicit tInputStreamTask(uint32_t bus = 7,
                            std::vector<nQVWIXO100::tDigPortDescription> ports = {{0, 0, 32, 4}, {1, 0, 16, 2}})
      : parts(productOnBus(bus)) {
    parts.hardware.ports(std::move(ports)).portLines(0, {0, 1, 2}).portLines(1, {3, 4});
    parts.initialize();
    builder = newByName<tKORACDIOInputStreamSettingsBuilder>("nQVTARNX100::tKORACDIOInputStreamSettingsBuilder",
                                                             parts.status);
    // Two different identifiers, so the single-point test can tell from the terminal which
    // primitive was chosen.
    builder->userHWTSPPrimitiveID = 71;
    builder->kernelHWTSPPrimitiveID = 72;
  }
  // Stops short of commit so that a test can change the group in between. The lines go into the
  // tree before initializeGroup, and the group is initialized before the builder receives it.
  void buildWith(std::initializer_list<const char16_t*> lines) {
    for (const char16_t* line : lines) parts.tree.addPhysicalChannel(line, parts.status);
    parts.initializeGroup();
    builder->build(&parts.task, nullptr, &parts.caps, &parts.tree, &parts.group, parts.status);
  }
  // Tests that have added their lines already, to set flags on them, pass an empty list. The
  // status is not looked at between build and commit, so an error from either one shows up in the
  // caller's check.
  void commitWith(std::initializer_list<const char16_t*> lines) {
    buildWith(lines);
    builder->commit(parts.status);
  }
  // The line must have been added to the tree before. A missing one aborts, since a reference has
  // no null to return and ASSERT works only in functions that return void.
  nQVTARNX100::tCDIOLineNode& line(const char16_t* name) {
    auto* node = nQVTARNR100::tokenCast<nQVTARNX100::tCDIOLineNode>(parts.tree.find(name));
    if (node == nullptr) std::abort();
    return *node;
  }
  // Refers to the builder's live settings, so a reference kept by a test shows the values of a
  // later commit too.
  const nQVTARNR100::tChangeDetectionRecord& record() const { return builder->changeDetection().settings.record; }
  // Declared before the builder, which is therefore destroyed first, while the task, tree and
  // group whose addresses it was given still exist.
  tDigitalTaskParts parts;
  tBrokerPtr<tKORACDIOInputStreamSettingsBuilder> builder;
};

// A recorded call of a stand-in as "operation value" (the real value where
// the call carries one).
template <class tCall>
std::vector<std::string> rendered(const std::vector<tCall>& calls) {
  std::vector<std::string> out;
  for (const tCall& c : calls) {
    // The longest unsigned 64-bit number has 20 digits, so the space, the digits and the
    // terminator fit easily.
    char value[64];
    // A real value of zero takes the integer branch. Whole real numbers print without a decimal
    // point, so a clock rate of 1000.0 reads \"setSampleClockRate 1000\".
    if (c.real != 0.0) {
      std::snprintf(value, sizeof value, " %g", c.real);
    } else {
      std::snprintf(value, sizeof value, " %llu", static_cast<unsigned long long>(c.value));
    }
    out.push_back(c.operation + value);
  }
  return out;
}

// The calls from the first one named `from` on (all of them when none is).
std::vector<std::string> from(const std::vector<std::string>& calls, const std::string& operation) {
  for (size_t i = 0; i < calls.size(); ++i) {
    // The added space makes the whole name match: \"setTransferSize\" does not stop at
    // \"setTransferSizeFlag 1\".
    if (calls[i].rfind(operation + " ", 0) == 0) return {calls.begin() + static_cast<std::ptrdiff_t>(i), calls.end()};
  }
  // An operation that was never recorded gives an empty list, which the refusal test for user-mode
  // mapping uses to show that no value was handed over.
  return {};
}

// Notes the identifier of each terminal in the order received, so a test sees both which primitive
// carries the stream and that it was handed out once.
struct tTerminalRecorder : nQVQUIB200::tTerminalAdder {
  void add(const nQVQUIB200::tTerminal& terminal, nQVTRAX100::tStatus2&) override {
    primitiveIDs.push_back(terminal.getPrimitiveID());
  }
  std::vector<uint32_t> primitiveIDs;
};

// The values of a buffered task as the device expert and the input timing
// expert leave them on the device node.
void bufferedTask(nQVTARNX100::tCDIODeviceNode& node) {
  // The size is a whole multiple of the transfer request below, 1000 / 100 = 10, as a USB commit
  // demands. The acquisition type is left at the node's default, which the sub-expert receives as
  // 10178.
  node.bufferSize = 1000;
  node.samplesPerChannel = 500;
  node.startCount = 1;
  node.waitMode = 12547;
  // The node holds milliseconds. The DMA expert gets 250 unchanged, while the sub-expert gets 0.25
  // seconds.
  node.waitTimeMilliseconds = 250;
  node.inputTransferRequestSize = 100;
  node.overwriteFlag = 1;
  node.pretriggerSamples = 10;
  node.sampleClockRate = 1000.0;
  // Reaches the DMA expert as 12578, but the sub-expert as 10150.
  node.referenceTriggerKind = 12578;
  // Size and count carry different numbers, 21 and 22, so a swap of the two bulk parameters would
  // show.
  node.inputUSBTransferSize = {21, 1};
  node.inputUSBTransferCount = {22, 1};
}

TEST(CDIOInputStreamBuilder, SinglePointBindsTheTerminalByMemoryMapType) {
  struct tCase {
    uint32_t memMapType;
    uint32_t primitiveID;
    uint32_t environmentKind;
  };
  // Memory-map type 0 leads to the user-mode primitive 71 in environment kind 1, type 1 to the
  // kernel primitive 72 in kind 2.
  for (const tCase c : {tCase{0, 71, 1}, tCase{1, 72, 2}}) {
    tInputStreamTask t;
    t.parts.deviceNode().acquisitionType = 12522;
    t.buildWith({u"port0/line0"});
    // Set between build and commit: the terminal is bound by the type the group has at commit, not
    // by the one it had during build.
    t.parts.group.setMemMapType(c.memMapType);
    t.builder->commit(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean());
    EXPECT_EQ(t.builder->terminal().getPrimitiveID(), c.primitiveID);
    EXPECT_EQ(t.builder->terminal().getEnvironment(), (nQVOBLA100::tEnvironmentID{c.environmentKind, 0}));
    EXPECT_EQ(t.builder->terminal().getRawDataWidth(), 4u);
    EXPECT_EQ(t.builder->terminal().getStreamFlavor(), t.builder->streamFlavor());
    EXPECT_EQ(t.parts.group.getInputStreamID(), c.primitiveID);
    // A single-point task binds to a primitive that is already there, so nothing of its own is
    // deployed.
    EXPECT_TRUE(t.parts.task.deployed().empty()) << "memory-map type " << c.memMapType;
    uint32_t count = 0;
    struct : nQVQUIB200::tTerminalAdder {
      void add(const nQVQUIB200::tTerminal&, nQVTRAX100::tStatus2&) override { ++added; }
      int added = 0;
    } adder;
    // The count is increased by the builder and the adder counts for itself, so the reported
    // number is checked against the terminals really handed over.
    t.builder->getTerminals(adder, count, t.parts.status);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(adder.added, 1);
    // Becomes 0 once the builder's own terminal has been handed out. A buffered stream, whose
    // terminal comes from an expert, leaves it at 1.
    EXPECT_EQ(t.builder->terminalChanged(), 0u);
  }
}

TEST(CDIOInputStreamBuilder, UnbufferedUSBStreamIsRefused) {
  tInputStreamTask t(4);
  t.parts.deviceNode().bufferSize = 0;
  t.commitWith({u"port0/line0"});
  // The node's default acquisition type is not single-point, so a USB product without a buffer has
  // no carrier left. The refusal comes before anything is added to the task.
  EXPECT_THAT(t.parts.status, HasCode(-201025));
  EXPECT_TRUE(t.parts.task.callsOf(tOp::add).empty());
}

// build chooses the group's memory-map type: kernel mode for a kernel-mode
// task or an unbuffered stream, else the user's choice, else user mode on a
// bus that allows it; single-point tasks and USB products keep theirs.
TEST(CDIOInputStreamBuilder, BuildChoosesTheMemoryMapType) {
  struct tCase {
    uint32_t bus;
    uint32_t acquisitionType;
    uint64_t bufferSize;
    bool kernelTask;
    int userChoice;  // -1: none
    uint32_t expected;
  };
  // Type 0 is user mode and 1 is kernel mode. The third row shows an unbuffered stream going to
  // kernel mode although the user chose 0. The sixth keeps 0 in a kernel-mode task because it is
  // single-point. The last two show USB keeping 1 without a choice and 0 when the user chose it.
  const tCase cases[] = {
      {7, 10178, 1000, false, -1, 0}, {7, 10178, 1000, true, -1, 1}, {7, 10178, 0, false, 0, 1},
      {7, 10178, 1000, false, 1, 1},  {8, 10178, 1000, false, 0, 0}, {7, 12522, 1000, true, 0, 0},
      {4, 10178, 1000, false, -1, 1}, {4, 10178, 1000, false, 0, 0},
  };
  for (const tCase& c : cases) {
    tInputStreamTask t(c.bus);
    t.parts.deviceNode().acquisitionType = c.acquisitionType;
    t.parts.deviceNode().bufferSize = c.bufferSize;
    t.parts.task.kernelMode = c.kernelTask;
    for (const char16_t* l : {u"port0/line0"}) t.parts.tree.addPhysicalChannel(l, t.parts.status);
    t.parts.initializeGroup();
    // Has to come before build, which reads the choice; -1 leaves the group without one.
    if (c.userChoice >= 0) t.parts.group.setUserMemMapType(static_cast<uint32_t>(c.userChoice));
    t.builder->build(&t.parts.task, nullptr, &t.parts.caps, &t.parts.tree, &t.parts.group, t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean());
    EXPECT_EQ(t.parts.group.getMemMapType(), c.expected)
        << "bus " << c.bus << ", acquisition " << c.acquisitionType << ", buffer " << c.bufferSize << ", kernel "
        << c.kernelTask << ", user " << c.userChoice;
  }
}

// An unbuffered stream on a PCI Express product is carried by the
// immediate transfer; its finite flag follows the acquisition type.
TEST(CDIOInputStreamBuilder, UnbufferedBoardStreamUsesTheImmediateTransfer) {
  // The two acquisition types differ in the finite flag alone: 10178 gives 1 and 10123 gives 0.
  for (const auto& [acquisitionType, finite] : {std::pair{10178u, 1u}, std::pair{10123u, 0u}}) {
    tInputStreamTask t;
    t.builder->timingControllerPrimitiveID = 55;
    t.parts.deviceNode().acquisitionType = acquisitionType;
    t.parts.deviceNode().samplesPerChannel = 1000;
    // A rate of 4 gives a sample period of 1 / 4 = 0.25, which has an exact binary form, so the
    // fixed-point values can be compared for equality.
    t.parts.deviceNode().sampleClockRate = 4.0;
    t.commitWith({u"port0/line0"});
    ASSERT_THAT(t.parts.status, IsClean());
    const auto& immediate = t.builder->immediateTransfer();
    ASSERT_TRUE(immediate.isDeployed());
    const nQVTARNR100::tInputImmediateTransferRecord& r = immediate.settings.record;
    EXPECT_EQ((std::array<uint32_t, 4>{static_cast<uint32_t>(r.pollMode), r.channelCount, r.valueWidth, r.finite}),
              (std::array<uint32_t, 4>{2, 1, 4, finite}))
        << "acquisition " << acquisitionType;
    EXPECT_EQ(r.totalSamples, 1000u);
    EXPECT_EQ(r.hardwareTimed, 1u);
    nQVTARNR100::tInt128 quarter;
    nQVTARNX100::toFixedPoint64x64(0.25, quarter);
    EXPECT_EQ(r.samplePeriod, quarter);
    EXPECT_EQ(immediate.settings.reference.timingPrimitiveID, 55u);
    const auto& factory = immediate.settings.reference.factoryClassName;
    EXPECT_EQ(std::string(factory.data(), factory.size()), "nQVTARNR100::tInputImmediateTransferPrimitiveFactory");
    // Every committed word: the record's words above and the constructor's
    // others, the timing controller and the factory in the reference.
    nQVTARNR100::tInputImmediateTransferSettings expected;
    // Fields not assigned here keep the values the constructor gives them, so a stray write by the
    // builder to one of those would fail the comparison as well.
    expected.record.pollMode = 2;
    expected.record.channelCount = 1;
    expected.record.valueWidth = 4;
    expected.record.finite = finite;
    expected.record.totalSamples = 1000;
    expected.record.hardwareTimed = 1;
    expected.record.samplePeriod = quarter;
    expected.reference.resourceID = immediate.settings.reference.resourceID;
    expected.reference.timingPrimitiveID = 55;
    ASSERT_TRUE(expected.reference.factoryClassName.assign("nQVTARNR100::tInputImmediateTransferPrimitiveFactory"));
    ASSERT_EQ(t.parts.task.deployed().count(immediate.runtimePrimitiveID), 1u);
    EXPECT_TRUE(committedAs(t.parts.task.deployed().at(immediate.runtimePrimitiveID), expected));
    EXPECT_EQ(t.builder->terminal().getPrimitiveID(), immediate.runtimePrimitiveID);
    EXPECT_EQ(t.builder->terminal().getEnvironment(), (nQVOBLA100::tEnvironmentID{2, 0}));
    EXPECT_EQ(t.parts.group.getInputStreamID(), immediate.runtimePrimitiveID);
    // A repeated commit must update the deployed transfer and not add a second one: one add and
    // one update in total.
    t.builder->commit(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean());
    EXPECT_EQ(t.parts.task.callsOf(tOp::add).size(), 1u);
    EXPECT_EQ(t.parts.task.callsOf(tOp::update).size(), 1u);
    tCollector start;
    tCollector stop;
    t.builder->addStartControlOperations(start, t.parts.status);
    t.builder->addStopControlOperations(stop, t.parts.status);
    EXPECT_EQ(start.operations, (tOperations{{immediate.runtimePrimitiveID, 2}}));
    EXPECT_TRUE(stop.operations.empty());  // the immediate transfer is never stopped
  }
}

// The device node keeps its per-port mask lists by port number: a port
// that change detection skips (type 1) takes none of them, and port 1's
// masks keep their low 16 bits.
TEST(CDIOInputStreamBuilder, ChangeDetectionMasksGoToTheirPortsByNumber) {
  for (const uint32_t firstPortType : {0u, 1u}) {
    // With type 1, port 0 is skipped by change detection but stays in the port list, so port 1
    // must still find its masks at index 1 and not at index 0.
    tInputStreamTask t(7, {{0, firstPortType, 32, 4}, {1, 0, 16, 2}});
    t.parts.deviceNode().streamKind = 2;
    t.parts.deviceNode().acquisitionType = 12522;
    for (const char16_t* l : {u"port0/line1", u"PFI3"}) t.parts.tree.addPhysicalChannel(l, t.parts.status);
    t.line(u"PFI3").firstChangeFlag = 1;
    t.line(u"PFI3").secondChangeFlag = 1;
    t.line(u"port0/line1").firstChangeFlag = 1;
    // Joined with the line flags, port 0's first mask is 0x100 | 0x2 = 0x102 and port 1's is 0x10
    // | 0x8 = 0x18.
    t.parts.deviceNode().firstPortMasks = {0x100, 0x10};
    // Port 1's second mask is 0xF0020 | 0x8 = 0xF0028, of which the low 16 bits, 0x28, are kept.
    t.parts.deviceNode().secondPortMasks = {0, 0xF0020};
    const uint32_t lineValueCopy = firstPortType == 0 ? 0x22u : 0xFFFFFFFFu;  // 0xFFFFFFFF: no copy
    t.parts.deviceNode().lineValueCopy = lineValueCopy;
    t.commitWith({});
    ASSERT_THAT(t.parts.status, IsClean());
    // Every committed word: the four masks, the copy of 0x2250 and the
    // identifier of the change-detection primitive; the others as made.
    nQVTARNR100::tKORAChangeDetectionSettings expected;
    expected.record.port0FirstMask = firstPortType == 0 ? 0x102u : 0u;
    expected.record.port1FirstMask = 0x18;
    expected.record.port1SecondMask = 0x28;
    expected.trailing1 = lineValueCopy;
    nQVTRAX100::tStatus2 scratch;
    expected.resourceID = nQVOBLA100::tGeneralIdentifier(nQVTEST000::tDigitalHardware::defaultDevice(),
                                                         nQVSTL100::tString("ChangeDetectionPrim"), 0, scratch);
    const uint32_t cd = t.builder->changeDetection().runtimePrimitiveID;
    ASSERT_EQ(t.parts.task.deployed().count(cd), 1u);
    EXPECT_TRUE(committedAs(t.parts.task.deployed().at(cd), expected)) << "type " << firstPortType;
    EXPECT_EQ(t.record().port0FirstMask, firstPortType == 0 ? 0x102u : 0u) << "type " << firstPortType;
    EXPECT_EQ(t.record().port0SecondMask, 0u);
    EXPECT_EQ(t.record().port1FirstMask, 0x18u) << "type " << firstPortType;
    EXPECT_EQ(t.record().port1SecondMask, 0x28u);
    EXPECT_EQ(t.builder->changeDetection().settings.record.reserved1, 0);
    EXPECT_EQ(t.parts.deviceNode().changeDetectionPrimitiveID, t.builder->changeDetection().runtimePrimitiveID);
    EXPECT_EQ(t.parts.deviceNode().changeDetectionDeployed, 1u);
    const nQVWIRO110::tImmedDigSettings& port1 = *t.builder->portHolders()[1]->getSettings();
    // The two list entries for port 1 joined: 0x10 | 0xF0020 = 0xF0030. The 0x8 from the flags of
    // PFI3 is not part of it.
    EXPECT_EQ(port1.lineMask, 0xF0030u);  // the list entries only, all 32 bits
    // The lane of a builder the device expert gave none: width 4, index 0.
    const auto& lanes = static_cast<const nQVTARNR100::tKORACDIOImmedDigSettings&>(port1);
    EXPECT_EQ((std::vector<uint32_t>{lanes.laneWidth, lanes.laneIndex}), (std::vector<uint32_t>{4, 0}));
  }
}

// A builder that served a change-detection task of two ports and then
// builds for one of the first port alone commits the masks a fresh builder
// does: none of the second port's are carried over.
TEST(CDIOInputStreamBuilder, AReusedBuilderCarriesNoChangeDetectionMasksOfAPortTheNewTaskLeavesOut) {
  // Stream kind 2 turns change detection on, and acquisition type 12522 makes the task
  // single-point, so no transfer is deployed beside it.
  const auto changeDetection = [](tInputStreamTask& t) {
    t.parts.deviceNode().streamKind = 2;
    t.parts.deviceNode().acquisitionType = 12522;
  };
  const auto firstPort = [&](tInputStreamTask& t) {
    changeDetection(t);
    t.parts.tree.addPhysicalChannel(u"port0/line1", t.parts.status);
    t.line(u"port0/line1").firstChangeFlag = 1;
    t.parts.deviceNode().firstPortMasks = {0x100};
  };
  // The next task outlives the builder that serves it.
  tInputStreamTask next;
  tInputStreamTask reused;
  changeDetection(reused);
  for (const char16_t* l : {u"port0/line1", u"PFI3"}) reused.parts.tree.addPhysicalChannel(l, reused.parts.status);
  reused.line(u"PFI3").firstChangeFlag = 1;
  reused.line(u"PFI3").secondChangeFlag = 1;
  reused.parts.deviceNode().firstPortMasks = {0x100, 0x10};
  reused.parts.deviceNode().secondPortMasks = {0, 0x20};
  reused.commitWith({});
  ASSERT_THAT(reused.parts.status, IsClean());
  // Makes sure the first task really left a mask on the second port; with 0 there the checks at
  // the end would hold even if masks were carried over.
  ASSERT_NE(reused.record().port1SecondMask, 0u);
  firstPort(next);
  next.parts.initializeGroup();
  // The builder of the first task is pointed at the parts of the next one and from here on reports
  // into that task's status.
  reused.builder->build(&next.parts.task, nullptr, &next.parts.caps, &next.parts.tree, &next.parts.group,
                        next.parts.status);
  reused.builder->commit(next.parts.status);
  ASSERT_THAT(next.parts.status, IsClean());
  tInputStreamTask fresh;
  firstPort(fresh);
  fresh.commitWith({});
  ASSERT_THAT(fresh.parts.status, IsClean());
  const nQVTARNR100::tChangeDetectionRecord& r = reused.record();
  const nQVTARNR100::tChangeDetectionRecord& f = fresh.record();
  EXPECT_EQ((std::vector<uint32_t>{r.port0FirstMask, r.port0SecondMask, r.port1FirstMask, r.port1SecondMask}),
            (std::vector<uint32_t>{f.port0FirstMask, f.port0SecondMask, f.port1FirstMask, f.port1SecondMask}));
  // Checked against 0 as well as against the fresh builder, so two builders with the same stale
  // mask could not agree unnoticed.
  EXPECT_EQ(r.port1FirstMask, 0u);
  EXPECT_EQ(r.port1SecondMask, 0u);
}

TEST(CDIOInputStreamBuilder, PortOutsideThePortListIsRefused) {
  // The second port has number 5 in a list of two ports, where 0 and 1 are the valid indexes. The
  // task's only line is on port 0, so the port list alone causes the refusal.
  tInputStreamTask t(7, {{0, 0, 32, 4}, {5, 0, 16, 2}});
  t.parts.deviceNode().streamKind = 2;
  t.parts.deviceNode().acquisitionType = 12522;
  t.commitWith({u"port0/line0"});
  EXPECT_THAT(t.parts.status, HasCode(nQVTARNX100::kStatusInvalidIndex));
  EXPECT_FALSE(t.builder->changeDetection().isDeployed());
}

// A withdrawal that fails is reported to the caller; the steps after it
// still withdraw what they deployed.
TEST(CDIOInputStreamBuilder, AFailedWithdrawalIsReportedAndTheOthersStillRun) {
  tInputStreamTask t;
  t.parts.deviceNode().streamKind = 2;
  t.parts.deviceNode().acquisitionType = 12522;
  t.commitWith({u"PFI4"});
  ASSERT_THAT(t.parts.status, IsClean());
  const size_t deployed = t.parts.task.deployed().size();
  // With a single deployment there would be no later step to show that the withdrawal goes on.
  ASSERT_GT(deployed, 1u);
  // Makes the next remove fail with this code; the removes after it succeed.
  t.parts.task.failNext(tOp::remove, -50103);
  t.builder->remove(t.parts.status);
  EXPECT_THAT(t.parts.status, HasCode(-50103));
  // The one left is the deployment whose removal failed.
  EXPECT_EQ(t.parts.task.deployed().size(), 1u);
  // The node's identifier goes back to 0xFFFFFFFF even though one withdrawal failed.
  EXPECT_EQ(t.parts.deviceNode().changeDetectionPrimitiveID, 0xFFFFFFFFu);
}

TEST(CDIOInputStreamBuilder, ControlOperationsStopAfterRemove) {
  tInputStreamTask t;
  t.parts.deviceNode().streamKind = 2;
  t.parts.deviceNode().acquisitionType = 12522;
  t.commitWith({u"PFI4"});
  ASSERT_THAT(t.parts.status, IsClean());
  t.builder->commit(t.parts.status);  // a second commit updates
  ASSERT_THAT(t.parts.status, IsClean());
  const uint32_t cd = t.builder->changeDetection().runtimePrimitiveID;
  // Two port settings and the change detection make three. The second commit updates them, so the
  // number stays at three.
  EXPECT_EQ(t.parts.task.callsOf(tOp::add).size(), 3u);
  const auto lists = [&] {
    std::array<tCollector, 4> c;
    // Each list gets a collector of its own, new on every call, so the lists taken after remove
    // cannot hold entries from before it.
    t.builder->addCommitControlOperations(c[0], t.parts.status);
    t.builder->addStartControlOperations(c[1], t.parts.status);
    t.builder->addStopControlOperations(c[2], t.parts.status);
    t.builder->addUncommitControlOperations(c[3], t.parts.status);
    return std::array<tOperations, 4>{c[0].operations, c[1].operations, c[2].operations, c[3].operations};
  };
  const auto before = lists();
  // The port settings come ahead of change detection and take part in the commit list only; the
  // other three lists name change detection alone.
  EXPECT_EQ(before[0], (tOperations{{t.builder->portHolders()[0]->getRuntimePrimitiveID(), 1},
                                    {t.builder->portHolders()[1]->getRuntimePrimitiveID(), 1},
                                    {cd, 1}}));
  EXPECT_EQ(before[1], (tOperations{{cd, 2}}));
  EXPECT_EQ(before[2], (tOperations{{cd, 3}}));
  EXPECT_EQ(before[3], (tOperations{{cd, 4}}));
  t.builder->remove(t.parts.status);
  ASSERT_THAT(t.parts.status, IsClean());
  EXPECT_TRUE(t.parts.task.deployed().empty());
  EXPECT_EQ(t.parts.deviceNode().changeDetectionPrimitiveID, 0xFFFFFFFFu);
  for (const tOperations& l : lists()) EXPECT_TRUE(l.empty());
  // Destroying the builder gives its identifiers back, so this comes after the last use of it and
  // before the release calls are counted.
  t.builder.reset();
  // Every identifier the builder's managers reserved is given back; the
  // board's data-transfer sub-expert reserved one of its own.
  EXPECT_EQ(t.parts.task.callsOf(tOp::release).size() + 1, t.parts.task.callsOf(tOp::reserve).size());
}

// A buffered board stream hands its values to the data-transfer sub-expert
// in order; on a real device the sub-expert's two values become the
// effective values of 0x2552 and 0x2553.  The sub-expert then carries the
// terminal and the stream identifier.
TEST(CDIOInputStreamBuilder, BufferedBoardStreamIsCarriedByTheSubExpert) {
  // The flag is passed on as the simulated setting. With 1 the sub-expert is not asked for its two
  // capacities, and the attributes keep an effective value of 0.
  for (const uint32_t propertyFlag : {0u, 1u}) {
    tInputStreamTask t;
    nQVQATA200::tAttribute<uint32_t> onboardCapacity{0x2552};
    nQVQATA200::tAttribute<uint32_t> transferCapacity{0x2553};
    t.builder->onboardCapacity = &onboardCapacity;
    t.builder->transferCapacity = &transferCapacity;
    t.builder->timingControllerPrimitiveID = 55;
    // The sample width is the device expert's to give; a builder not given one hands on 0.
    if (propertyFlag == 0) t.builder->sampleWidth = 4;
    bufferedTask(t.parts.deviceNode());
    t.parts.deviceNode().propertyFlag = propertyFlag;
    // The capacities are set outside this task's objects, so they are replaced right after the
    // commit, before a failing ASSERT could leave the test with them still in place.
    nQVKORAX100::setDataTransferCapacities(1023, 2048);
    t.commitWith({u"port0/line0"});
    nQVKORAX100::setDataTransferCapacities(4095, 65536);
    ASSERT_THAT(t.parts.status, IsClean());
    const nQVKORAX100::iInputDataTransferSubExpert* sub = t.builder->subExpert();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->busType(), 1u);  // the PCI Express code of the timing-ASIC capabilities
    // The order is part of the check: initialize comes first, the capacity queries follow on a
    // real device, then the values, and apply comes after the last of them. Among the converted
    // values, the overwrite flag 1 arrives as 10252 and the wait of 250 milliseconds as 0.25.
    std::vector<std::string> expected = {"initialize.device 13700368",
                                         "initialize.simulated " + std::to_string(propertyFlag),
                                         "initialize.reserved 5", "initialize 55"};
    if (propertyFlag == 0) expected.insert(expected.end(), {"getValueFor2552 1023", "getValueFor2553 2048"});
    const uint32_t id = sub->getRuntimePrimitiveID();
    expected.insert(expected.end(),
                    {propertyFlag == 0 ? "setSampleWidth 4" : "setSampleWidth 0", "setAcquisitionType 10178",
                     "setSamplesPerChannel 500", "setAttribute190FValue 1", "setBufferSize 1000", "setWaitMode 12547",
                     "setWaitTime 0.25", "setUserModeMapping 1", "setBusValue1 512", "setBusValue2 512",
                     "setTransferSize 100", "setOverwriteMode 10252", "setReferenceTriggerType 10150",
                     "setPretriggerSamples 10", "setSampleClockRate 1000", "setTransferCondition 10241",
                     "setInputParameter 0", "apply 0", "getStreamID " + std::to_string(id)});
    EXPECT_EQ(rendered(sub->calls()), expected) << "property flag " << propertyFlag;
    EXPECT_EQ(onboardCapacity.getEffectiveValue(), propertyFlag == 0 ? 1023u : 0u);
    EXPECT_EQ(transferCapacity.getEffectiveValue(), propertyFlag == 0 ? 2048u : 0u);
    EXPECT_TRUE(t.builder->subExpertActive());
    EXPECT_EQ(t.parts.group.getInputStreamID(), id);
    EXPECT_FALSE(t.builder->immediateTransfer().isDeployed());
    uint32_t count = 0;
    tTerminalRecorder terminals;
    t.builder->getTerminals(terminals, count, t.parts.status);
    EXPECT_EQ(terminals.primitiveIDs, (std::vector<uint32_t>{id}));
    EXPECT_EQ(t.builder->terminalChanged(), 1u);  // the builder's own terminal was not handed out
  }
}

// User-mode mapping needs a bus record that allows it: the board's record
// does, a copy of it without the flag is refused before the sub-expert
// receives anything.
TEST(CDIOInputStreamBuilder, UserMappingOnABusWithoutItIsRefused) {
  struct tCapsOnRecord : nQVTARNX100::tCDIODeviceCapabilities {
    // The base class keeps its product record in mRecord, so a derived class can swap in another
    // one.
    void useRecord(const nQVTARNRLP100::tProductDescriptorRecord* record) { mRecord = record; }
  };
  tInputStreamTask t;
  bufferedTask(t.parts.deviceNode());
  nQVTRAX100::tStatus2 local;
  // Record and bus descriptor are copied so that the product table stays unchanged for other
  // tests. Both copies are locals and must live until commit is done, because the capabilities
  // hold only pointers to them.
  nQVTARNRLP100::tProductDescriptorRecord record = *t.parts.caps.getCaps(local);
  nQVTARNRLP100::tBusDescriptor bus = *record.busDescriptor;
  bus.memoryMappedCapable = 0;
  record.busDescriptor = &bus;
  tCapsOnRecord caps;
  caps.initialize(t.parts.hardware.object(), t.parts.status);
  // Comes after initialize, so that the replacement is the record the builder gets to see.
  caps.useRecord(&record);
  t.parts.tree.addPhysicalChannel(u"port0/line0", t.parts.status);
  t.parts.initializeGroup();
  // The user's choice of 0 is needed: without it, build would take kernel mode on a bus that does
  // not allow mapping, and commit would have nothing to refuse.
  t.parts.group.setUserMemMapType(0);
  t.builder->build(&t.parts.task, nullptr, &caps, &t.parts.tree, &t.parts.group, t.parts.status);
  ASSERT_THAT(t.parts.status, IsClean());
  // Build accepts the user's choice and reports nothing; the bus is checked in commit.
  ASSERT_EQ(t.parts.group.getMemMapType(), 0u);
  t.builder->commit(t.parts.status);
  EXPECT_THAT(t.parts.status, HasCode(-200215));
  EXPECT_THAT(t.parts.status, AtFile(nQVTARNX100::kKORACDIOInputStreamBuilderPath));
  EXPECT_THAT(
      *t.parts.status.getDescription(),
      ItemsAre(std::vector<tItem>{{43, Id(0x296A)}, {25, U32({1})}, {43, Id(0x2263)}, {25, Enum(0x2263, {10054})}}));
  // setSampleWidth is the first value handed over after initialization, so its absence shows that
  // the refusal came before the values.
  EXPECT_TRUE(from(rendered(t.builder->subExpert()->calls()), "setSampleWidth").empty());
  EXPECT_FALSE(t.builder->subExpertActive());
}

// Both bus values of the sub-expert are the second entry of the bus
// record's 16-bit list.
TEST(CDIOInputStreamBuilder, TheSubExpertsBusValuesAreTheSecondEntryOfTheBusList) {
  struct tCapsOnRecord : nQVTARNX100::tCDIODeviceCapabilities {
    void useRecord(const nQVTARNRLP100::tProductDescriptorRecord* record) { mRecord = record; }
  };
  tInputStreamTask t;
  bufferedTask(t.parts.deviceNode());
  nQVTRAX100::tStatus2 local;
  nQVTARNRLP100::tProductDescriptorRecord record = *t.parts.caps.getCaps(local);
  nQVTARNRLP100::tBusDescriptor bus = *record.busDescriptor;
  // Two different entries, so the expected 300 can only come from the second. The array must
  // outlive the commit, as the descriptor merely points to it.
  const uint16_t values[] = {100, 300};
  bus.sixteenBitValues = values;
  record.busDescriptor = &bus;
  tCapsOnRecord caps;
  caps.initialize(t.parts.hardware.object(), t.parts.status);
  caps.useRecord(&record);
  t.parts.tree.addPhysicalChannel(u"port0/line0", t.parts.status);
  t.parts.initializeGroup();
  t.builder->build(&t.parts.task, nullptr, &caps, &t.parts.tree, &t.parts.group, t.parts.status);
  t.builder->commit(t.parts.status);
  ASSERT_THAT(t.parts.status, IsClean());
  std::vector<std::string> busValues;
  for (const std::string& call : rendered(t.builder->subExpert()->calls())) {
    // The prefix picks up both setBusValue1 and setBusValue2.
    if (call.rfind("setBusValue", 0) == 0) busValues.push_back(call);
  }
  EXPECT_EQ(busValues, (std::vector<std::string>{"setBusValue1 300", "setBusValue2 300"}));
}

// A buffered USB stream: the DMA expert receives every value in order, the
// DMA settings are deployed with the bulk-transfer supervisor, and the DMA
// expert carries the terminal and the stream identifier.
TEST(CDIOInputStreamBuilder, BufferedUSBStreamIsCarriedByTheDMATransfer) {
  tInputStreamTask t(4);
  t.builder->timingControllerPrimitiveID = 55;
  bufferedTask(t.parts.deviceNode());
  t.commitWith({u"port0/line0"});
  ASSERT_THAT(t.parts.status, IsClean());
  EXPECT_EQ(t.builder->subExpert(), nullptr);
  const nQVFENNDX100::iInputDMADataTransferExpert* dma = t.builder->dmaExpert();
  ASSERT_NE(dma, nullptr);
  const uint32_t id = dma->getRuntimePrimitiveID();
  // The DMA expert reports its transfer as a base plus its own identifier. The deployed settings
  // must carry this number, while the group and the terminal carry the plain identifier.
  const uint32_t transferID = nQVFENNDX100::kTransferIDBase + id;
  // Here the node's numbers mostly pass through unchanged: trigger kind 12578, overwrite flag 1
  // and 250 milliseconds. The wait mode 12547 turns into code 3, and the user's transfer size and
  // count arrive as bulk parameters 3 and 4.
  EXPECT_EQ(rendered(dma->calls()), (std::vector<std::string>{"bind 0",
                                                              "setTransferSize 100",
                                                              "setTransferSizeFlag 1",
                                                              "setDeviceGUID 13700368",
                                                              "setRawDataWidth 4",
                                                              "setAcquisitionFlag 1",
                                                              "setSampleClockRate 1000",
                                                              "setPretriggerSamples 10",
                                                              "setSamplesPerChannel 500",
                                                              "setReferenceTriggerKind 12578",
                                                              "setBufferSize 1000",
                                                              "setOverwriteFlag 1",
                                                              "setConfigurationBlock 3",
                                                              "setWaitModeCode 3",
                                                              "setWaitTime 250",
                                                              "setBulkParameter1 255",
                                                              "setBulkParameter2 2",
                                                              "setBulkParameter3 21",
                                                              "setBulkParameter4 22",
                                                              "setTransferMode 1",
                                                              "setBulkParameter5 7",
                                                              "setPretriggerFlag 1",
                                                              "setRawDataWidth2 4",
                                                              "apply 0",
                                                              "getReportedValue " + std::to_string(transferID),
                                                              "getStreamID " + std::to_string(id)}));
  const auto& manager = t.builder->dmaTransfer();
  ASSERT_TRUE(manager.isDeployed());
  const auto& supervisor = manager.getSupervisorClassName();
  EXPECT_EQ(std::string(supervisor.data(), supervisor.size()), "nQVTARNR100::tMeldInputBulkTransferSupervisor");
  EXPECT_EQ(manager.getEnvironment(), (nQVOBLA100::tEnvironmentID{2, 0}));
  const nQVTARNR100::tInputDMATransferSettings& settings = manager.settings;
  // The code 2 stands for a finite acquisition, followed by the start count, the reported
  // transfer, the timing controller and the raw width of 4.
  EXPECT_EQ((std::array<uint32_t, 5>{static_cast<uint32_t>(settings.acquisitionCode), settings.startCount,
                                     settings.transferID, settings.timingPrimitiveID, settings.dataWord}),
            (std::array<uint32_t, 5>{2, 1, transferID, 55, 4}));
  const auto& name = settings.resourceID.getName();
  EXPECT_EQ(std::string(name.data(), name.size()), "MeldEndpointManager");
  EXPECT_EQ(t.parts.group.getInputStreamID(), id);
  uint32_t count = 0;
  tTerminalRecorder terminals;
  t.builder->getTerminals(terminals, count, t.parts.status);
  EXPECT_EQ(terminals.primitiveIDs, (std::vector<uint32_t>{id}));
  t.builder->commit(t.parts.status);  // a second commit updates
  ASSERT_THAT(t.parts.status, IsClean());
  EXPECT_EQ(t.parts.task.callsOf(tOp::add).size(), 1u);
  EXPECT_EQ(t.parts.task.callsOf(tOp::update).size(), 1u);
}

// Every committed word of the USB input DMA settings: the acquisition code
// (2 finite, 1 otherwise), the start count, the DMA expert's reported
// transfer, the timing controller, the endpoint identifier and the raw
// width of the one 4-byte port.
TEST(CDIOInputStreamBuilder, TheDMASettingsCommitEveryWordForEachAcquisition) {
  using S = nQVTARNR100::tInputDMATransferSettings;
  struct tRow {
    uint32_t acquisitionType;
    uint32_t startCount;
    int32_t acquisitionCode;
  };
  // The first two rows differ in the start count alone, which must not change the acquisition
  // code. The third is not finite and gives code 1.
  for (const tRow& row : {tRow{10178, 3, 2}, tRow{10178, 0, 2}, tRow{10123, 0, 1}}) {
    SCOPED_TRACE("acquisition " + std::to_string(row.acquisitionType) + ", 0x190F " + std::to_string(row.startCount));
    tInputStreamTask t(4);
    t.builder->timingControllerPrimitiveID = 55;
    nQVTARNX100::tCDIODeviceNode& node = t.parts.deviceNode();
    bufferedTask(node);
    // Overrides what bufferedTask has just set, so it has to follow that call.
    node.acquisitionType = row.acquisitionType;
    node.startCount = row.startCount;
    t.commitWith({u"port0/line0"});
    ASSERT_THAT(t.parts.status, IsClean());
    const auto& manager = t.builder->dmaTransfer();
    ASSERT_EQ(t.parts.task.deployed().count(manager.runtimePrimitiveID), 1u);
    S expected;
    expected.acquisitionCode = row.acquisitionCode;
    expected.startCount = row.startCount;
    expected.transferID = nQVFENNDX100::kTransferIDBase + t.builder->dmaExpert()->getRuntimePrimitiveID();
    expected.timingPrimitiveID = 55;
    expected.resourceID = manager.settings.resourceID;
    expected.dataWord = 4;
    EXPECT_TRUE(committedAs(t.parts.task.deployed().at(manager.runtimePrimitiveID), expected));
  }
}

// The buffer must be a whole number of transfers, and both sizes must fit
// 32 bits; a size that does not still reaches the expert as its low 32
// bits, with the error in the status.
TEST(CDIOInputStreamBuilder, USBTransferAndBufferSizesAreChecked) {
  struct tCase {
    uint64_t buffer;
    uint64_t transfer;
    int32_t code;
    std::vector<std::string> handed;  // the transfer and buffer sizes the expert receives
  };
  // 300 does not divide 1000, as 100 is left over, and the expert receives no size at all; 250
  // does, four times. A transfer of 0 passes with flag 0. 0x100000010 is cut to 0x10, which is 16.
  // In the last row both sizes are cut to 0, yet the flag stays 1 because the full transfer size
  // was not zero.
  const tCase cases[] = {
      {1000, 300, -200877, {}},
      {1000, 250, 0, {"setTransferSize 250", "setTransferSizeFlag 1", "setBufferSize 1000"}},
      {1000, 0, 0, {"setTransferSize 0", "setTransferSizeFlag 0", "setBufferSize 1000"}},
      {0x100000010, 0, -50175, {"setTransferSize 0", "setTransferSizeFlag 0", "setBufferSize 16"}},
      {0x200000000, 0x100000000, -50175, {"setTransferSize 0", "setTransferSizeFlag 1", "setBufferSize 0"}},
  };
  for (const tCase& c : cases) {
    tInputStreamTask t(4);
    bufferedTask(t.parts.deviceNode());
    t.parts.deviceNode().bufferSize = c.buffer;
    t.parts.deviceNode().inputTransferRequestSize = c.transfer;
    t.commitWith({u"port0/line0"});
    EXPECT_THAT(t.parts.status, HasCode(c.code)) << c.buffer << " / " << c.transfer;
    // Any error keeps the settings from being deployed, even where the expert has already received
    // the shortened sizes.
    EXPECT_EQ(t.builder->dmaTransfer().isDeployed(), c.code == 0);
    std::vector<std::string> sizes;
    for (const std::string& call : rendered(t.builder->dmaExpert()->calls())) {
      // The first prefix also lets setTransferSizeFlag through, which is why the expected lists
      // contain it.
      if (call.rfind("setTransferSize", 0) == 0 || call.rfind("setBufferSize", 0) == 0) sizes.push_back(call);
    }
    EXPECT_EQ(sizes, c.handed) << c.buffer << " / " << c.transfer;
    if (c.code == -200877) {
      EXPECT_THAT(t.parts.status, At(nQVTARNX100::kKORACDIOInputStreamBuilderPath, 602u));
      EXPECT_THAT(*t.parts.status.getDescription(),
                  ItemsAre(std::vector<tItem>{{166, Id(0x2314)}, {36, U64({300})}, {84, U64({1000})}}));
    }
  }
}

// The wait mode becomes the DMA expert's wait-mode code (with the wait time
// for polling); blocking is refused and nothing is deployed.
TEST(CDIOInputStreamBuilder, USBWaitModeBecomesTheWaitModeCode) {
  struct tCase {
    uint32_t waitMode;
    std::vector<std::string> handed;  // between the configuration block and the bulk parameters
  };
  // Only 12547, the polling mode, is followed by a wait time; 12524 and 12525 give codes 4 and 2
  // alone.
  const tCase cases[] = {{12547, {"setWaitModeCode 3", "setWaitTime 250"}},
                         {12524, {"setWaitModeCode 4"}},
                         {12525, {"setWaitModeCode 2"}}};
  for (const tCase& c : cases) {
    tInputStreamTask t(4);
    bufferedTask(t.parts.deviceNode());
    t.parts.deviceNode().waitMode = c.waitMode;
    t.commitWith({u"port0/line0"});
    ASSERT_THAT(t.parts.status, IsClean());
    std::vector<std::string> calls = from(rendered(t.builder->dmaExpert()->calls()), "setConfigurationBlock");
    // Guards the index used in the last check of the loop.
    ASSERT_GT(calls.size(), c.handed.size());
    EXPECT_EQ(
        std::vector<std::string>(calls.begin() + 1, calls.begin() + 1 + static_cast<std::ptrdiff_t>(c.handed.size())),
        c.handed)
        << c.waitMode;
    // The bulk parameters must follow directly, which shows that the modes without a wait time
    // hand over nothing more.
    EXPECT_EQ(calls[1 + c.handed.size()], "setBulkParameter1 255") << c.waitMode;
  }
  tInputStreamTask t(4);
  bufferedTask(t.parts.deviceNode());
  // The error's description names the wait mode together with the acquisition type and the buffer
  // size, so the test sets 10123 as a value that differs from the default.
  t.parts.deviceNode().waitMode = 12523;
  t.parts.deviceNode().acquisitionType = 10123;
  t.commitWith({u"port0/line0"});
  EXPECT_THAT(t.parts.status, HasCode(-200691));
  EXPECT_THAT(*t.parts.status.getDescription(), ItemsAre(std::vector<tItem>{{43, Id(0x2232)},
                                                                            {25, Enum(0x2232, {12523})},
                                                                            {43, Id(0x1300)},
                                                                            {25, Enum(0x1300, {10123})},
                                                                            {43, Id(0x186C)},
                                                                            {25, U64({1000})}}));
  // The configuration block is the step just before the wait mode, so the expert received nothing
  // after the refusal.
  EXPECT_EQ(rendered(t.builder->dmaExpert()->calls()).back(), "setConfigurationBlock 3");
  EXPECT_FALSE(t.builder->dmaTransfer().isDeployed());
  EXPECT_TRUE(t.parts.task.callsOf(tOp::add).empty());
}

// The four lists of control operations for each transfer with change
// detection, and none of them after remove.
TEST(CDIOInputStreamBuilder, ControlOperationsFollowTheTransfer) {
  enum tTransfer { kDMA, kSubExpert, kImmediate };
  for (const tTransfer transfer : {kDMA, kSubExpert, kImmediate}) {
    // Bus 4 leads to the DMA transfer. Bus 7 leads to the sub-expert while the buffer holds 1000
    // samples and to the immediate transfer once it is set to 0.
    tInputStreamTask t(transfer == kDMA ? 4 : 7);
    bufferedTask(t.parts.deviceNode());
    if (transfer == kImmediate) t.parts.deviceNode().bufferSize = 0;
    t.parts.deviceNode().streamKind = 2;
    // Without port settings, the commit lists below hold just the transfer and change detection.
    t.parts.deviceNode().changeDetectionPortSettingsEnable = 0;
    t.commitWith({u"port0/line0"});
    ASSERT_THAT(t.parts.status, IsClean()) << transfer;
    const uint32_t cd = t.builder->changeDetection().runtimePrimitiveID;
    const uint32_t dmaID = t.builder->dmaTransfer().runtimePrimitiveID;
    // An expert is asked for its identifier only in the case that creates it; on USB there is no
    // sub-expert to ask.
    const uint32_t expertID = transfer == kDMA ? t.builder->dmaExpert()->getRuntimePrimitiveID() : 0;
    const uint32_t subID = transfer == kSubExpert ? t.builder->subExpert()->getRuntimePrimitiveID() : 0;
    const uint32_t immediate = t.builder->immediateTransfer().runtimePrimitiveID;
    const auto lists = [&] {
      std::array<tCollector, 4> c;
      t.builder->addCommitControlOperations(c[0], t.parts.status);
      t.builder->addStartControlOperations(c[1], t.parts.status);
      t.builder->addStopControlOperations(c[2], t.parts.status);
      t.builder->addUncommitControlOperations(c[3], t.parts.status);
      return std::array<tOperations, 4>{c[0].operations, c[1].operations, c[2].operations, c[3].operations};
    };
    std::array<tOperations, 4> expected;
    switch (transfer) {
      case kDMA:
        // The DMA settings get an extra operation at each end: 4100 opens the start list, and 4101
        // closes the stop list. Change detection starts last, when the transfer is running, and
        // stops first.
        expected = {tOperations{{dmaID, 1}, {expertID, 1}, {cd, 1}},
                    tOperations{{dmaID, 4100}, {expertID, 2}, {dmaID, 2}, {cd, 2}},
                    tOperations{{cd, 3}, {dmaID, 3}, {expertID, 3}, {dmaID, 4101}},
                    tOperations{{cd, 4}, {expertID, 4}, {dmaID, 4}}};
        break;
      case kSubExpert:
        // The same nesting with one carrier: change detection is last to start and first to stop
        // and uncommit.
        expected = {tOperations{{subID, 1}, {cd, 1}}, tOperations{{subID, 2}, {cd, 2}},
                    tOperations{{cd, 3}, {subID, 3}}, tOperations{{cd, 4}, {subID, 4}}};
        break;
      case kImmediate:
        // Here change detection starts ahead of the transfer, and the stop list names change
        // detection alone.
        expected = {tOperations{{immediate, 1}, {cd, 1}}, tOperations{{cd, 2}, {immediate, 2}}, tOperations{{cd, 3}},
                    tOperations{{cd, 4}, {immediate, 4}}};
        break;
    }
    EXPECT_EQ(lists(), expected) << transfer;
    t.builder->remove(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean());
    EXPECT_TRUE(t.parts.task.deployed().empty()) << transfer;
    for (const tOperations& l : lists()) EXPECT_TRUE(l.empty()) << transfer;
    // The sub-expert exists on the board even when the immediate transfer carries the stream, so
    // its last call can be read in both board cases.
    const std::string last = transfer == kDMA ? rendered(t.builder->dmaExpert()->calls()).back()
                                              : rendered(t.builder->subExpert()->calls()).back();
    EXPECT_EQ(last, transfer == kDMA ? "release 0" : "withdraw 0") << transfer;
    EXPECT_FALSE(t.builder->subExpertActive());
  }
}

// Single-point and unbuffered commits take the stream back from the
// sub-expert.
TEST(CDIOInputStreamBuilder, UnbufferedCommitWithdrawsTheSubExpert) {
  for (const uint32_t acquisitionType : {12522u, 10178u}) {
    tInputStreamTask t;
    bufferedTask(t.parts.deviceNode());
    t.commitWith({u"port0/line0"});
    // The sub-expert has to be active first, or the withdrawal below would prove nothing.
    ASSERT_TRUE(t.builder->subExpertActive());
    // The node changes between two commits with no new build, so commit itself must notice that
    // the buffer is gone.
    t.parts.deviceNode().bufferSize = 0;
    t.parts.deviceNode().acquisitionType = acquisitionType;
    t.builder->commit(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean());
    EXPECT_FALSE(t.builder->subExpertActive());
    EXPECT_EQ(rendered(t.builder->subExpert()->calls()).back(), "withdraw 0");
    uint32_t count = 0;
    tTerminalRecorder terminals;
    t.builder->getTerminals(terminals, count, t.parts.status);
    // The builder's own terminal is handed out again in place of the sub-expert's.
    EXPECT_EQ(terminals.primitiveIDs, (std::vector<uint32_t>{t.builder->terminal().getPrimitiveID()}));
    EXPECT_EQ(count, 1u);
  }
}

// What a run without an error leaves behind, small enough to compare between runs and to print
// when two of them differ.
struct tSweepResult {
  size_t deployed = 0;
  uint32_t primitiveID = 0;
  friend bool operator==(const tSweepResult&, const tSweepResult&) = default;
};
// GoogleTest finds this function through the argument's namespace and uses it in place of a byte
// dump.
void PrintTo(const tSweepResult& r, std::ostream* os) { *os << r.deployed << " deployed, terminal " << r.primitiveID; }

TEST(CDIOInputStreamBuilder, AllocationFailuresInBuildAndCommitAreReported) {
  std::unique_ptr<tInputStreamTask> t;
  const auto summary = nQVTEST000::sweepAllocationFailures(
      [&] {
        // Destroys the previous task before the next is built, so two of them never exist side by
        // side.
        t.reset();
        t = std::make_unique<tInputStreamTask>();
        t->parts.deviceNode().streamKind = 2;
        t->parts.deviceNode().acquisitionType = 12522;
        for (const char16_t* l : {u"port0/line0", u"PFI4"}) t->parts.tree.addPhysicalChannel(l, t->parts.status);
        t->parts.initializeGroup();
      },
      [&] {
        nQVTEST000::tSweepOutcome<tSweepResult> outcome;
        // Build and commit alone belong to the swept step; lines and group are made ready in the
        // setup step, so their allocations are not the ones under test.
        t->builder->build(&t->parts.task, nullptr, &t->parts.caps, &t->parts.tree, &t->parts.group, t->parts.status);
        t->builder->commit(t->parts.status);
        outcome.code = t->parts.status.getCode();
        // Called once the code has been read and before the result is gathered, so the planned
        // failure cannot strike while the outcome is being put together.
        nQVTEST000::endPlannedFailure();
        if (outcome.code == 0)
          outcome.result = {t->parts.task.deployed().size(), t->builder->terminal().getPrimitiveID()};
        return outcome;
      });
  // At least one failure must have been reported, otherwise the sweep would have touched no
  // allocation that matters.
  EXPECT_GT(summary.reported, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
}

// Build and commit of a buffered stream, on USB (the DMA transfer) and on a
// board (the sub-expert).
TEST(CDIOInputStreamBuilder, AllocationFailuresInABufferedCommitAreReported) {
  for (const uint32_t bus : {4u, 7u}) {
    std::unique_ptr<tInputStreamTask> t;
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          t.reset();
          t = std::make_unique<tInputStreamTask>(bus);
          bufferedTask(t->parts.deviceNode());
          t->parts.tree.addPhysicalChannel(u"port0/line0", t->parts.status);
          t->parts.initializeGroup();
        },
        [&] {
          nQVTEST000::tSweepOutcome<tSweepResult> outcome;
          t->builder->build(&t->parts.task, nullptr, &t->parts.caps, &t->parts.tree, &t->parts.group, t->parts.status);
          t->builder->commit(t->parts.status);
          outcome.code = t->parts.status.getCode();
          nQVTEST000::endPlannedFailure();
          // Takes the stream identifier from the group, because in a buffered task an expert
          // carries the terminal and the builder's own one is not handed out.
          if (outcome.code == 0) outcome.result = {t->parts.task.deployed().size(), t->parts.group.getInputStreamID()};
          return outcome;
        });
    EXPECT_GT(summary.reported, 0u) << "bus " << bus;
    EXPECT_EQ(summary.cleanCode, 0) << "bus " << bus;
  }
}

}  // namespace
