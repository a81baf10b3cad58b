// The clocked digital input stream builder: the single-point binding by
// the group's memory-map type, the refusal of an unbuffered USB stream,
// the change-detection masks by port number and their port bounds, the
// control operations and remove.
#include <gtest/gtest.h>

#include "module/ai/aiDeviceExpertFunctions.h"
#include "module/dio/dioStatus.h"
#include "module/dio/tKORACDIOInputStreamSettingsBuilder.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tKORACDIOInputStreamSettingsBuilder;
using tOp = tFakeTaskFacade::tOp;
using tOperations = std::vector<std::pair<uint32_t, uint32_t>>;

uint32_t productOnBus(uint32_t bus) {
  const nQVTARNRLP100::tProductDescriptorRecord* r = firstProductOnBus(bus);
  return r != nullptr ? r->productID : 0;
}

struct tCollector : nQVWIXO100::tControlOperationCollector {
  void add(const nQVOBLA100::tControlOperation& o, nQVTRAX100::tStatus2&) override {
    operations.emplace_back(o.runtimePrimitiveID, o.code);
  }
  tOperations operations;
};

struct tInputStreamTask {
  explicit tInputStreamTask(uint32_t bus = 7,
                            std::vector<nQVWIXO100::tDigPortDescription> ports = {{0, 0, 32, 4}, {1, 0, 16, 2}})
      : parts(productOnBus(bus)) {
    parts.hardware.ports(std::move(ports)).portLines(0, {0, 1, 2}).portLines(1, {3, 4});
    parts.initialize();
    builder = newByName<tKORACDIOInputStreamSettingsBuilder>("nQVTARNX100::tKORACDIOInputStreamSettingsBuilder",
                                                             parts.status);
    builder->userHWTSPPrimitiveID = 71;
    builder->kernelHWTSPPrimitiveID = 72;
  }
  void buildWith(std::initializer_list<const char16_t*> lines) {
    for (const char16_t* line : lines) parts.tree.addPhysicalChannel(line, parts.status);
    parts.initializeGroup();
    builder->build(&parts.task, nullptr, &parts.caps, &parts.tree, &parts.group, parts.status);
  }
  void commitWith(std::initializer_list<const char16_t*> lines) {
    buildWith(lines);
    builder->commit(parts.status);
  }
  nQVTARNX100::tCDIOLineNode& line(const char16_t* name) {
    auto* node = nQVTARNR100::tokenCast<nQVTARNX100::tCDIOLineNode>(parts.tree.find(name));
    if (node == nullptr) std::abort();
    return *node;
  }
  const nQVTARNR100::tChangeDetectionRecord& record() const { return builder->changeDetection().settings.record; }
  tDigitalTaskParts parts;
  tBrokerPtr<tKORACDIOInputStreamSettingsBuilder> builder;
};

TEST(CDIOInputStreamBuilder, SinglePointBindsTheTerminalByMemoryMapType) {
  struct tCase {
    uint32_t memMapType;
    uint32_t primitiveID;
    uint32_t environmentKind;
  };
  for (const tCase c : {tCase{0, 71, 1}, tCase{1, 72, 2}}) {
    tInputStreamTask t;
    t.parts.deviceNode().acquisitionType = 12522;
    t.buildWith({u"port0/line0"});
    t.parts.group.setMemMapType(c.memMapType);
    t.builder->commit(t.parts.status);
    ASSERT_THAT(t.parts.status, IsClean());
    EXPECT_EQ(t.builder->terminal().getPrimitiveID(), c.primitiveID);
    EXPECT_EQ(t.builder->terminal().getEnvironment(), (nQVOBLA100::tEnvironmentID{c.environmentKind, 0}));
    EXPECT_EQ(t.builder->terminal().getRawDataWidth(), 4u);
    EXPECT_EQ(t.builder->terminal().getStreamFlavor(), t.builder->streamFlavor());
    EXPECT_EQ(t.parts.group.getInputStreamID(), c.primitiveID);
    EXPECT_TRUE(t.parts.task.deployed().empty()) << "memory-map type " << c.memMapType;
    uint32_t count = 0;
    struct : nQVQUIB200::tTerminalAdder {
      void add(const nQVQUIB200::tTerminal&, nQVTRAX100::tStatus2&) override { ++added; }
      int added = 0;
    } adder;
    t.builder->getTerminals(adder, count, t.parts.status);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(adder.added, 1);
    EXPECT_EQ(t.builder->terminalChanged(), 0u);
  }
}

TEST(CDIOInputStreamBuilder, UnbufferedUSBStreamIsRefused) {
  tInputStreamTask t(4);
  t.parts.deviceNode().bufferSize = 0;
  t.commitWith({u"port0/line0"});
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
  for (const auto& [acquisitionType, finite] : {std::pair{10178u, 1u}, std::pair{10123u, 0u}}) {
    tInputStreamTask t;
    t.builder->timingControllerPrimitiveID = 55;
    t.parts.deviceNode().acquisitionType = acquisitionType;
    t.parts.deviceNode().samplesPerChannel = 1000;
    t.parts.deviceNode().sampleClockRate = 4.0;
    t.commitWith({u"port0/line0"});
    ASSERT_THAT(t.parts.status, IsClean());
    const auto& immediate = t.builder->immediateTransfer();
    ASSERT_TRUE(immediate.isDeployed());
    const nQVTARNR100::tInputImmediateTransferRecord& r = immediate.settings.record;
    EXPECT_EQ((std::array<uint32_t, 4>{static_cast<uint32_t>(r.field1), r.field2, r.field3, r.field4}),
              (std::array<uint32_t, 4>{2, 1, 4, finite}))
        << "acquisition " << acquisitionType;
    EXPECT_EQ(r.field5, 1000u);
    EXPECT_EQ(r.field6, 1u);
    nQVTARNR100::tInt128 quarter;
    nQVTARNX100::toFixedPoint64x64(0.25, quarter);
    EXPECT_EQ(r.field7, quarter);
    EXPECT_EQ(immediate.settings.reference.field2, 55u);
    const auto& factory = immediate.settings.reference.factoryClassName;
    EXPECT_EQ(std::string(factory.data(), factory.size()),
              "nQVTARNR100::tInputImmediateTransferPrimitiveFactory");
    EXPECT_EQ(t.builder->terminal().getPrimitiveID(), immediate.runtimePrimitiveID);
    EXPECT_EQ(t.builder->terminal().getEnvironment(), (nQVOBLA100::tEnvironmentID{2, 0}));
    EXPECT_EQ(t.parts.group.getInputStreamID(), immediate.runtimePrimitiveID);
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
    tInputStreamTask t(7, {{0, firstPortType, 32, 4}, {1, 0, 16, 2}});
    t.parts.deviceNode().streamKind = 2;
    t.parts.deviceNode().acquisitionType = 12522;
    for (const char16_t* l : {u"port0/line1", u"PFI3"}) t.parts.tree.addPhysicalChannel(l, t.parts.status);
    t.line(u"PFI3").firstChangeFlag = 1;
    t.line(u"PFI3").secondChangeFlag = 1;
    t.line(u"port0/line1").firstChangeFlag = 1;
    t.parts.deviceNode().firstPortMasks = {0x100, 0x10};
    t.parts.deviceNode().secondPortMasks = {0, 0xF0020};
    t.commitWith({});
    ASSERT_THAT(t.parts.status, IsClean());
    EXPECT_EQ(t.record().field4, firstPortType == 0 ? 0x102u : 0u) << "type " << firstPortType;
    EXPECT_EQ(t.record().field5, 0u);
    EXPECT_EQ(t.record().field6, 0x18u) << "type " << firstPortType;
    EXPECT_EQ(t.record().field7, 0x28u);
    EXPECT_EQ(t.builder->changeDetection().settings.record.field1, 0);
    EXPECT_EQ(t.parts.deviceNode().changeDetectionPrimitiveID, t.builder->changeDetection().runtimePrimitiveID);
    EXPECT_EQ(t.parts.deviceNode().changeDetectionDeployed, 1u);
    const nQVWIRO110::tImmedDigSettings& port1 = *t.builder->portHolders()[1]->getSettings();
    EXPECT_EQ(port1.lineMask, 0xF0030u);  // the list entries only, all 32 bits
  }
}

TEST(CDIOInputStreamBuilder, PortOutsideThePortListIsRefused) {
  tInputStreamTask t(7, {{0, 0, 32, 4}, {5, 0, 16, 2}});
  t.parts.deviceNode().streamKind = 2;
  t.parts.deviceNode().acquisitionType = 12522;
  t.commitWith({u"port0/line0"});
  EXPECT_THAT(t.parts.status, HasCode(nQVTARNX100::kStatusInvalidIndex));
  EXPECT_FALSE(t.builder->changeDetection().isDeployed());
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
  EXPECT_EQ(t.parts.task.callsOf(tOp::add).size(), 3u);
  const auto lists = [&] {
    std::array<tCollector, 4> c;
    t.builder->addCommitControlOperations(c[0], t.parts.status);
    t.builder->addStartControlOperations(c[1], t.parts.status);
    t.builder->addStopControlOperations(c[2], t.parts.status);
    t.builder->addUncommitControlOperations(c[3], t.parts.status);
    return std::array<tOperations, 4>{c[0].operations, c[1].operations, c[2].operations, c[3].operations};
  };
  const auto before = lists();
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
  t.builder.reset();
  // Every identifier the builder's managers reserved is given back; the
  // board's data-transfer sub-expert reserved one of its own.
  EXPECT_EQ(t.parts.task.callsOf(tOp::release).size() + 1, t.parts.task.callsOf(tOp::reserve).size());
}

struct tSweepResult {
  size_t deployed = 0;
  uint32_t primitiveID = 0;
  friend bool operator==(const tSweepResult&, const tSweepResult&) = default;
};
void PrintTo(const tSweepResult& r, std::ostream* os) { *os << r.deployed << " deployed, terminal " << r.primitiveID; }

TEST(CDIOInputStreamBuilder, AllocationFailuresInBuildAndCommitAreReported) {
  std::unique_ptr<tInputStreamTask> t;
  const auto summary = nQVTEST000::sweepAllocationFailures(
      [&] {
        t.reset();
        t = std::make_unique<tInputStreamTask>();
        t->parts.deviceNode().streamKind = 2;
        t->parts.deviceNode().acquisitionType = 12522;
        for (const char16_t* l : {u"port0/line0", u"PFI4"}) t->parts.tree.addPhysicalChannel(l, t->parts.status);
        t->parts.initializeGroup();
      },
      [&] {
        nQVTEST000::tSweepOutcome<tSweepResult> outcome;
        t->builder->build(&t->parts.task, nullptr, &t->parts.caps, &t->parts.tree, &t->parts.group, t->parts.status);
        t->builder->commit(t->parts.status);
        outcome.code = t->parts.status.getCode();
        nQVTEST000::endPlannedFailure();
        if (outcome.code == 0) outcome.result = {t->parts.task.deployed().size(), t->builder->terminal().getPrimitiveID()};
        return outcome;
      });
  EXPECT_GT(summary.reported, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
}

}  // namespace
