// The programmable-I/O change-detection stream builder: the source of the
// stream by the number of ports, the masks by port number, the refusals of
// ports outside the port list and of a task without ports, and remove.
#include <gtest/gtest.h>

#include <array>

#include "module/dio/dioStatus.h"
#include "module/dio/tKORAProgIOChangeDetectionStreamSettingsBuilder.h"
#include "testsupport/committedWords.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTEST000;
using nQVTARNX100::tKORAProgIOChangeDetectionStreamSettingsBuilder;
using tOp = tFakeTaskFacade::tOp;

// Gives product ID 0 when bus 7 has no product, so the null record is not read here; the fixture
// passes the result straight on to its parts.
uint32_t boardProduct() {
  const nQVTARNRLP100::tProductDescriptorRecord* r = firstProductOnBus(7);
  return r != nullptr ? r->productID : 0;
}

// Holds one fake digital task and the builder that serves it. Members are destroyed in reverse
// order of declaration, so the builder goes first and can still give its identifiers back to the
// task in parts; swapping the two members would break that.
struct tChangeDetectionTask {
  // A port description starts with the port number and its type and ends with its raw bytes: the
  // default ports 0 and 1 have 4 and 2, which is where the widths 4 and 6 in the tests come from.
  explicit tChangeDetectionTask(std::vector<nQVWIXO100::tDigPortDescription> ports = {{0, 0, 32, 4}, {1, 0, 16, 2}})
      : parts(boardProduct()) {
    parts.hardware.ports(std::move(ports)).portLines(0, {0, 1, 2}).portLines(1, {3, 4});
    parts.initialize();
    builder = newByName<tKORAProgIOChangeDetectionStreamSettingsBuilder>(
        "nQVTARNX100::tKORAProgIOChangeDetectionStreamSettingsBuilder", parts.status);
  }
  // The task's lines, then build and commit.
  void commitWith(std::initializer_list<const char16_t*> lines) {
    // The list may be empty: a test that has to set flags or masks on the nodes adds its lines
    // itself, changes the nodes and then calls this with {}, which leaves the group, the build and
    // the commit to do.
    for (const char16_t* line : lines) parts.tree.addPhysicalChannel(line, parts.status);
    parts.initializeGroup();
    builder->build(&parts.task, nullptr, &parts.caps, &parts.tree, &parts.group, parts.status);
    // commit runs whatever build reported and on the same status, so parts.status holds the
    // outcome of both and a refusal by build has to survive this call.
    builder->commit(parts.status);
  }
  // Aborts when the name does not lead to a line node, because a reference has no null to return.
  // Add the line to the tree before asking for it.
  nQVTARNX100::tCDIOLineNode& line(const char16_t* name) {
    auto* node = nQVTARNR100::tokenCast<nQVTARNX100::tCDIOLineNode>(parts.tree.find(name));
    if (node == nullptr) std::abort();
    return *node;
  }
  // The operations on one identifier in call order. Reservations are left out, so a settings
  // object that was deployed and then committed again reads add, update.
  std::vector<tOp> opsOn(uint32_t id) const {
    std::vector<tOp> ops;
    for (const auto& c : parts.task.calls()) {
      if (c.id == id && c.op != tOp::reserve) ops.push_back(c.op);
    }
    return ops;
  }
  // A reference into the builder, not a copy: a later build or commit shows through it.
  const nQVTARNR100::tKORAChangeDetectionSettings& settings() const { return builder->changeDetection().settings; }
  tDigitalTaskParts parts;
  tBrokerPtr<tKORAProgIOChangeDetectionStreamSettingsBuilder> builder;
};

TEST(ProgIOChangeDetectionBuilder, OnePortIsItsOwnSourceAndTwoPortsAreCombined) {
  {
    // Two lines of the same port still count as one port, so no combining stream is deployed and
    // the port's own stream manager is the source.
    tChangeDetectionTask t;
    t.commitWith({u"port0/line0", u"port0/line2"});
    ASSERT_THAT(t.parts.status, IsClean());
    EXPECT_FALSE(t.builder->combining().isDeployed());
    EXPECT_EQ(t.settings().trailing2, t.builder->streamManagers()[0]->runtimePrimitiveID);
    EXPECT_EQ(t.settings().trailing1, 0xFFFFFFFFu);  // the device node's 0x2250 copy
    EXPECT_EQ(t.settings().record.totalByteCount, 4u);
    EXPECT_EQ(t.builder->terminal().getPrimitiveID(), t.builder->changeDetection().runtimePrimitiveID);
    EXPECT_EQ(t.builder->terminal().getRawDataWidth(), 4u);
    EXPECT_EQ(t.parts.group.getInputStreamID(), t.builder->changeDetection().runtimePrimitiveID);
  }
  tChangeDetectionTask t;
  // The line of port 1 is named first on purpose: the combining list below is still in port order,
  // 4 bytes of port 0 before 2 bytes of port 1.
  t.commitWith({u"PFI3", u"port0/line1"});
  ASSERT_THAT(t.parts.status, IsClean());
  ASSERT_TRUE(t.builder->combining().isDeployed());
  const auto& managers = t.builder->streamManagers();
  EXPECT_EQ(t.builder->combiningList(),
            (nQVSTL100::tVector<nQVWIRO100::tCombiningEntry>{{managers[0]->runtimePrimitiveID, 4},
                                                             {managers[1]->runtimePrimitiveID, 2}}));
  EXPECT_EQ(t.builder->combining().settings.getEntries(), t.builder->combiningList());
  EXPECT_EQ(t.settings().trailing2, t.builder->combining().runtimePrimitiveID);
  // 4 bytes of port 0 and 2 of port 1 travel in one combined stream, hence 6.
  EXPECT_EQ(t.builder->terminal().getRawDataWidth(), 6u);
}

// Every committed word of the change-detection settings: a first word of
// 1, the index of the node's wait mode (12523 0, 12524 1, 12525 2, 12547 3,
// any other 0), the wait time, the masks, the stream's total bytes, the
// finite flag, the samples, the identifier, the copy of 0x2250 and the
// stream's source (the one port's reader, or the combining stream of two).
TEST(ProgIOChangeDetectionBuilder, CommitsEveryWordOfTheChangeDetectionSettings) {
  using S = nQVTARNR100::tKORAChangeDetectionSettings;
  // The first members are set on the device node or choose the lines; waitIndex and totalBytes are
  // the words expected from them.
  struct tRow {
    std::initializer_list<const char16_t*> lines;
    bool combined;  // lines of two ports
    uint32_t waitMode;
    uint32_t waitTime;
    uint32_t acquisitionType;
    uint64_t samples;
    uint32_t lineValueCopy;
    int32_t waitIndex;
    uint32_t totalBytes;
  };
  // The last row takes the fallbacks: wait mode 99 is none of the known four and gives index 0,
  // and acquisition 12522 is not 10178, so the finite flag is 0 while the 77 samples are still
  // committed. The second row has lines of both ports and so 4 + 2 = 6 bytes.
  const tRow rows[] = {{{u"port0/line0", u"port0/line2"}, false, 12525, 0, 10178, 1000, 0x22, 2, 4},
                       {{u"PFI3", u"port0/line1"}, true, 12547, 250, 10123, 0, 0xFFFFFFFF, 3, 6},
                       {{u"port0/line1"}, false, 12524, 5, 10178, 77, 0, 1, 4},
                       {{u"port0/line1"}, false, 99, 5, 12522, 77, 0, 0, 4}};
  for (const tRow& row : rows) {
    SCOPED_TRACE("wait mode " + std::to_string(row.waitMode) + ", acquisition " + std::to_string(row.acquisitionType));
    tChangeDetectionTask t;
    nQVTARNX100::tCDIODeviceNode& node = t.parts.deviceNode();
    // The node is filled before commitWith, since the words are taken from it during the build and
    // commit made there.
    node.waitMode = row.waitMode;
    node.waitTimeMilliseconds = row.waitTime;
    node.acquisitionType = row.acquisitionType;
    node.samplesPerChannel = row.samples;
    node.lineValueCopy = row.lineValueCopy;
    t.commitWith(row.lines);
    ASSERT_THAT(t.parts.status, IsClean());
    // Starts from default settings and fills in the words named by the row. The masks stay at
    // their defaults because no line here has a change flag and the node's mask lists are left
    // alone.
    S expected;
    expected.record.reserved1 = 1;
    expected.record.waitModeIndex = row.waitIndex;
    expected.record.waitTime = row.waitTime;
    expected.record.totalByteCount = row.totalBytes;
    expected.record.finiteAcquisition = row.acquisitionType == 10178 ? 1 : 0;
    expected.record.samplesPerChannel = row.samples;
    nQVTRAX100::tStatus2 scratch;
    expected.resourceID = nQVOBLA100::tGeneralIdentifier(nQVTEST000::tDigitalHardware::defaultDevice(),
                                                         nQVSTL100::tString("ChangeDetectionPrim"), 0, scratch);
    expected.trailing1 = row.lineValueCopy;
    // These identifiers are handed out at run time, so the expected source is read from the
    // builder after the commit instead of being written in the table.
    expected.trailing2 =
        row.combined ? t.builder->combining().runtimePrimitiveID : t.builder->streamManagers()[0]->runtimePrimitiveID;
    const uint32_t id = t.builder->changeDetection().runtimePrimitiveID;
    // Checked as fatal because at() below throws for an identifier that was never deployed.
    ASSERT_EQ(t.parts.task.deployed().count(id), 1u);
    EXPECT_TRUE(committedAs(t.parts.task.deployed().at(id), expected));
  }
}

// The device node keeps its per-port mask lists by port number: a port
// that change detection skips (type 1) before a port with entries takes
// none of them.
TEST(ProgIOChangeDetectionBuilder, MasksGoToTheirPortsByNumber) {
  // Both runs use the same lines and lists; the type of port 0 alone differs, so port 1 must get
  // the same masks each time.
  for (const uint32_t firstPortType : {0u, 1u}) {
    tChangeDetectionTask t({{0, firstPortType, 32, 4}, {1, 0, 16, 2}});
    // The lines are added here and not through commitWith, because the flags below need the nodes
    // to exist before the build.
    for (const char16_t* l : {u"port0/line1", u"PFI3"}) t.parts.tree.addPhysicalChannel(l, t.parts.status);
    t.line(u"PFI3").firstChangeFlag = 1;
    t.line(u"PFI3").secondChangeFlag = 1;
    t.line(u"port0/line1").firstChangeFlag = 1;
    // The index in each list is the port number: 0x100 belongs to port 0, 0x10 and 0x20 to port 1.
    t.parts.deviceNode().firstPortMasks = {0x100, 0x10};
    t.parts.deviceNode().secondPortMasks = {0, 0x20};
    t.commitWith({});
    ASSERT_THAT(t.parts.status, IsClean());
    const nQVTARNR100::tChangeDetectionRecord& r = t.settings().record;
    EXPECT_EQ(r.port0FirstMask, firstPortType == 0 ? 0x102u : 0u) << "type " << firstPortType;
    EXPECT_EQ(r.port0SecondMask, 0u);
    EXPECT_EQ(r.port1FirstMask, 0x18u) << "type " << firstPortType;
    EXPECT_EQ(r.port1SecondMask, 0x28u);
    const nQVWIRO110::tImmedDigSettings& reader1 = *t.builder->readerHolders()[1]->getSettings();
    // 0x10 and 0x20 joined; the bit 0x8 of PFI3 is absent although both of its flags are set.
    EXPECT_EQ(reader1.lineMask, 0x30u);  // the list entries only
  }
}

// A device of one port has no second port's masks to give: the record's
// port 1 masks stay 0, never read from past the end of the mask lists.
TEST(ProgIOChangeDetectionBuilder, ASinglePortDeviceCommitsNoSecondPortMasks) {
  tChangeDetectionTask t({{0, 0, 32, 4}});
  t.parts.tree.addPhysicalChannel(u"port0/line1", t.parts.status);
  t.line(u"port0/line1").firstChangeFlag = 1;
  t.line(u"port0/line1").secondChangeFlag = 1;
  t.commitWith({});
  ASSERT_THAT(t.parts.status, IsClean());
  const nQVTARNR100::tChangeDetectionRecord& r = t.settings().record;
  EXPECT_EQ((std::array<uint32_t, 4>{r.port0FirstMask, r.port0SecondMask, r.port1FirstMask, r.port1SecondMask}),
            (std::array<uint32_t, 4>{2, 2, 0, 0}));
}

// A builder that served a task of two ports and then builds for a task of
// the first port alone commits the masks a fresh builder does: none of the
// second port's are carried over.
TEST(ProgIOChangeDetectionBuilder, AReusedBuilderCarriesNoMasksOfAPortTheNewTaskLeavesOut) {
  // Fills both ports in both lists, so that the first build leaves nonzero masks for port 1 that a
  // careless second build could keep.
  const auto twoPorts = [](tChangeDetectionTask& t) {
    for (const char16_t* l : {u"port0/line1", u"PFI3"}) t.parts.tree.addPhysicalChannel(l, t.parts.status);
    t.line(u"PFI3").firstChangeFlag = 1;
    t.line(u"PFI3").secondChangeFlag = 1;
    t.line(u"port0/line1").firstChangeFlag = 1;
    t.parts.deviceNode().firstPortMasks = {0x100, 0x10};
    t.parts.deviceNode().secondPortMasks = {0x200, 0x20};
  };
  // One entry in each list, as for a task that has nothing to say about port 1.
  const auto firstPort = [](tChangeDetectionTask& t) {
    t.parts.tree.addPhysicalChannel(u"port0/line1", t.parts.status);
    t.line(u"port0/line1").firstChangeFlag = 1;
    t.parts.deviceNode().firstPortMasks = {0x100};
    t.parts.deviceNode().secondPortMasks = {0x200};
  };
  // The next task outlives the builder that serves it.
  tChangeDetectionTask next;
  // Declared after next, so it is destroyed before it: after the second build its builder works on
  // pointers into next.parts.
  tChangeDetectionTask reused;
  twoPorts(reused);
  reused.commitWith({});
  ASSERT_THAT(reused.parts.status, IsClean());
  // Without a nonzero mask from the first task, the zeros checked at the end would prove nothing.
  ASSERT_NE(reused.settings().record.port1FirstMask, 0u);
  // The next task, of the first port alone, on the same builder.
  firstPort(next);
  // Done by hand, because commitWith would use next's own builder instead of the reused one.
  next.parts.initializeGroup();
  reused.builder->build(&next.parts.task, nullptr, &next.parts.caps, &next.parts.tree, &next.parts.group,
                        next.parts.status);
  reused.builder->commit(next.parts.status);
  ASSERT_THAT(next.parts.status, IsClean());
  tChangeDetectionTask fresh;
  firstPort(fresh);
  fresh.commitWith({});
  ASSERT_THAT(fresh.parts.status, IsClean());
  const nQVTARNR100::tChangeDetectionRecord& r = reused.settings().record;
  const nQVTARNR100::tChangeDetectionRecord& f = fresh.settings().record;
  // The byte count is compared too: it has to fall from the 6 of two ports back to the 4 of port
  // 0.
  EXPECT_EQ((std::vector<uint32_t>{r.port0FirstMask, r.port0SecondMask, r.port1FirstMask, r.port1SecondMask,
                                   r.totalByteCount}),
            (std::vector<uint32_t>{f.port0FirstMask, f.port0SecondMask, f.port1FirstMask, f.port1SecondMask,
                                   f.totalByteCount}));
  // Checked against 0 as well, since the comparison above would also hold if both builders were
  // wrong in the same way.
  EXPECT_EQ(r.port1FirstMask, 0u);
  EXPECT_EQ(r.port1SecondMask, 0u);
}

TEST(ProgIOChangeDetectionBuilder, PortOutsideThePortListAndTaskWithoutPortsAreRefused) {
  {
    // Port number 5 does not fit a list of two ports. The build is refused even though the task's
    // one line is on port 0.
    tChangeDetectionTask t({{0, 0, 32, 4}, {5, 0, 16, 2}});
    t.commitWith({u"port0/line0"});
    EXPECT_THAT(t.parts.status, HasCode(nQVTARNX100::kStatusInvalidIndex));
    EXPECT_FALSE(t.builder->changeDetection().isDeployed());
  }
  // Here the port list is in order but the task has no line, and the refusal comes before anything
  // is added to the task.
  tChangeDetectionTask t;
  t.commitWith({});
  EXPECT_THAT(t.parts.status, HasCode(nQVTARNX100::kStatusInvalidIndex));
  EXPECT_TRUE(t.parts.task.callsOf(tOp::add).empty());
}

TEST(ProgIOChangeDetectionBuilder, SecondCommitUpdatesAndLeavesAnUnchangedTerminal) {
  tChangeDetectionTask t;
  t.commitWith({u"port0/line0", u"PFI4"});
  uint32_t count = 0;
  // Ignores the terminals it is given; the test needs the count alone.
  struct : nQVQUIB200::tTerminalAdder {
    void add(const nQVQUIB200::tTerminal&, nQVTRAX100::tStatus2&) override {}
  } adder;
  t.builder->getTerminals(adder, count, t.parts.status);
  EXPECT_EQ(count, 1u);
  // Commits again without a new build, so the same settings objects are met a second time.
  t.builder->commit(t.parts.status);
  ASSERT_THAT(t.parts.status, IsClean());
  EXPECT_EQ(t.builder->terminalChanged(), 0u);
  // One object of each sort is sampled. An add followed by an update, with no removal between,
  // shows that the identifiers stay deployed.
  for (const uint32_t id : {t.builder->changeDetection().runtimePrimitiveID, t.builder->combining().runtimePrimitiveID,
                            t.builder->latchedHolders()[1]->getRuntimePrimitiveID(),
                            t.builder->readerHolders()[0]->getRuntimePrimitiveID()}) {
    EXPECT_EQ(t.opsOn(id), (std::vector<tOp>{tOp::add, tOp::update})) << "identifier " << id;
  }
}

TEST(ProgIOChangeDetectionBuilder, ControlOperationsOfReadersLatchesAndChangeDetection) {
  // Keeps identifier and code in the order of arrival, so the comparisons below check the sequence
  // as well as the content.
  struct tCollector : nQVWIXO100::tControlOperationCollector {
    void add(const nQVOBLA100::tControlOperation& o, nQVTRAX100::tStatus2&) override {
      operations.emplace_back(o.runtimePrimitiveID, o.code);
    }
    std::vector<std::pair<uint32_t, uint32_t>> operations;
  };
  tChangeDetectionTask t;
  t.commitWith({u"PFI4"});
  ASSERT_THAT(t.parts.status, IsClean());
  tCollector commit;
  tCollector start;
  t.builder->addCommitControlOperations(commit, t.parts.status);
  t.builder->addStartControlOperations(start, t.parts.status);
  const uint32_t cd = t.builder->changeDetection().runtimePrimitiveID;
  // The line is on port 1, yet the readers of both ports are committed; of the latches, just that
  // of port 1 is. Change detection comes last, after the readers and latches.
  EXPECT_EQ(commit.operations,
            (std::vector<std::pair<uint32_t, uint32_t>>{{t.builder->readerHolders()[0]->getRuntimePrimitiveID(), 1},
                                                        {t.builder->readerHolders()[1]->getRuntimePrimitiveID(), 1},
                                                        {t.builder->latchedHolders()[1]->getRuntimePrimitiveID(), 1},
                                                        {cd, 1}}));
  // Readers and latches add nothing at start: change detection alone gets an operation, with code
  // 2 instead of the 1 of commit.
  EXPECT_EQ(start.operations, (std::vector<std::pair<uint32_t, uint32_t>>{{cd, 2}}));
}

// remove withdraws everything the builder deployed, so a builder replaced
// afterwards leaves nothing deployed under the identifiers it gives back.
TEST(ProgIOChangeDetectionBuilder, RemoveWithdrawsEverySettingsObject) {
  tChangeDetectionTask t;
  t.commitWith({u"port0/line0", u"PFI4"});
  ASSERT_THAT(t.parts.status, IsClean());
  // Makes sure there was something to withdraw, or the empty map after remove would say nothing.
  ASSERT_FALSE(t.parts.task.deployed().empty());
  t.builder->remove(t.parts.status);
  ASSERT_THAT(t.parts.status, IsClean());
  // The device node must forget the stream too: the identifier goes back to 0xFFFFFFFF and the
  // deployed mark to 0.
  EXPECT_EQ(t.parts.deviceNode().changeDetectionPrimitiveID, 0xFFFFFFFFu);
  EXPECT_EQ(t.parts.deviceNode().changeDetectionDeployed, 0u);
  EXPECT_TRUE(t.parts.task.deployed().empty());
  // Destroying the builder gives back the identifiers it reserved, so releases equal reservations
  // from here on, and it must not deploy anything again.
  t.builder.reset();
  EXPECT_TRUE(t.parts.task.deployed().empty());
  EXPECT_EQ(t.parts.task.callsOf(tOp::release).size(), t.parts.task.callsOf(tOp::reserve).size());
}

TEST(ProgIOChangeDetectionBuilder, PortSettingsDisabledWithdrawsTheReaders) {
  tChangeDetectionTask t;
  t.commitWith({u"port0/line0"});
  ASSERT_TRUE(t.builder->readerHolders()[0]->isDeployed());
  // Changed after the first commit and followed by commit without build: the switch is read at
  // each commit, and readers already deployed are withdrawn while change detection stays.
  t.parts.deviceNode().changeDetectionPortSettingsEnable = 0;
  t.builder->commit(t.parts.status);
  ASSERT_THAT(t.parts.status, IsClean());
  EXPECT_FALSE(t.builder->readerHolders()[0]->isDeployed());
  EXPECT_TRUE(t.builder->changeDetection().isDeployed());
}

}  // namespace

namespace {

// What a successful run leaves behind, in a form that can be compared and printed.
struct tSweepResult {
  size_t deployed = 0;
  uint32_t width = 0;
  friend bool operator==(const tSweepResult&, const tSweepResult&) = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type.
void PrintTo(const tSweepResult& r, std::ostream* os) { *os << r.deployed << " deployed, width " << r.width; }

TEST(ProgIOChangeDetectionBuilder, AllocationFailuresInBuildAndCommitAreReported) {
  std::unique_ptr<tChangeDetectionTask> t;
  const auto summary = nQVTEST000::sweepAllocationFailures(
      [&] {
        // Destroys the previous fixture before the next is made, so that the two never exist side
        // by side.
        t.reset();
        t = std::make_unique<tChangeDetectionTask>();
        for (const char16_t* l : {u"port0/line0", u"PFI4"}) t->parts.tree.addPhysicalChannel(l, t->parts.status);
        t->parts.initializeGroup();
      },
      [&] {
        nQVTEST000::tSweepOutcome<tSweepResult> outcome;
        t->commitWith({});
        // The code is taken first and the planned failure ended next, so reading the result below
        // cannot be hit by it.
        outcome.code = t->parts.status.getCode();
        nQVTEST000::endPlannedFailure();
        // After a reported failure the result keeps its zeros, because the terminal and the
        // deployed settings may be incomplete.
        if (outcome.code == 0)
          outcome.result = {t->parts.task.deployed().size(), t->builder->terminal().getRawDataWidth()};
        return outcome;
      });
  // At least one failure has to arrive in the status; a sweep that reached no allocation would
  // otherwise pass unnoticed.
  EXPECT_GT(summary.reported, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
}

}  // namespace
