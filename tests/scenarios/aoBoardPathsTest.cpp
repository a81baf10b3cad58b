// The AO device expert's board paths on completed copies of a PCI Express
// and a PXI Express board row: what initialize builds, the settings, the
// supervisor names, the terminal and the control operations of each
// unbuffered path, the switch between paths, the mapped choice on the
// buffered path, the refusals of mapped writes an AO-only board or a USB
// device cannot make, and the deployed settings run by the module's memory-mapped and
// user-mode single-point supervisors on the sim with values written and
// read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sim/runtimes/tSupervisorDriver.h"
#include "testsupport/aoDeviceExpert.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVTEST000::AtFile;
using nQVTEST000::HasCode;
using nQVTEST000::IsClean;
using nQVTEST000::tAOBoardKind;
using nQVTEST000::tAOBoardProduct;
using nQVTEST000::tAOBoardTask;
using nQVTRAX100::tStatus2;
using ::testing::AllOf;
using tNames = std::vector<std::string>;

// The file named in the expert's refusals. Several checks share it, so the tests also compare the
// line where it tells them apart.
constexpr char kPath[] = "source/qvmfxx/aoRefactor/tAORefactorDeviceExpert";
constexpr char kTimingController[] = "nQVTARNR100::tOutputTimingControllerSupervisor";
constexpr char kDAC[] = "nQVTARNR100::tAO_DACSupervisor";
constexpr char kImmediate[] = "nQVTARNR100::tAOImmedTransferSupervisor";
constexpr char kMemoryMapped[] = "nQVTARNR100::tKORAAOMemoryMappedSupervisor";
constexpr char kMappedIO[] = "nQVKORAR100::tMappedIOSupervisor";
constexpr char kSinglePoint[] = "nQVTARNR100::tOutputHWTSPControllerSupervisor";
// Matched as text, template argument included, so even a changed space would make the comparison
// fail.
constexpr char kUserSinglePoint[] =
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>";
constexpr char kFIFO[] = "nQVTARNR100::tOutputFIFOTransferSupervisor";
// The primitive ID of settings that were not built.
constexpr uint32_t kNone = 0xFFFFFFFF;

using tPath = nQVTEST000::tAOBoardPath;

void configure(tAOBoardTask& task, tPath path) { nQVTEST000::configureAOBoardPath(task, path); }

// Deployment order is not part of what is checked, but repeats are: the user-mode path must show
// the mapped-I/O supervisor twice. The argument is a copy, so the caller's list keeps its order.
tNames sorted(tNames names) {
  std::sort(names.begin(), names.end());
  return names;
}

// The expert's own control operations as "<settings> <code>", in order
// (the timing expert's and the transfer experts' left out).
struct tOwnOperations {
  // Reads the IDs once, so it must be made after initialize has given them out.
  explicit tOwnOperations(const nQVTARNX100::tAORefactorDeviceExpert& e) {
    const auto put = [&](uint32_t id, const char* name) {
      // Settings that were not built all share kNone. Without this test they would fall on one
      // key, and the last name would stand for them all.
      if (id != kNone) names[id] = name;
    };
    put(e.dacSettings().runtimePrimitiveID, "DAC");
    put(e.immediateSettings().runtimePrimitiveID, "immediate");
    put(e.memoryMappedSettings().runtimePrimitiveID, "memory-mapped");
    put(e.firstSinglePointSettings().runtimePrimitiveID, "first single point");
    put(e.secondSinglePointSettings().runtimePrimitiveID, "second single point");
    put(e.fifoSettings().runtimePrimitiveID, "FIFO");
    put(e.bankSettings().runtimePrimitiveID, "bank");
  }
  // Keeps the order of the list, since the order of the operations is what the tests compare. Code
  // 1 on the DAC settings' primitive becomes "DAC 1", and operations on unknown primitives are
  // dropped.
  tNames operator()(const std::vector<nQVOBLA100::tControlOperation>& operations) const {
    tNames out;
    for (const auto& op : operations) {
      auto it = names.find(op.runtimePrimitiveID);
      if (it != names.end()) out.push_back(it->second + " " + std::to_string(op.code));
    }
    return out;
  }
  std::map<uint32_t, std::string> names;
};

// What one path must deploy and do. supervisors is compared without regard to order; the four
// operation lists must match in order as well.
struct tPathCase {
  const char* name;
  tPath path;
  tNames supervisors;
  // Expected device word of the first DAC entry: 0 on the two paths without the timing controller,
  // 2 for single point and 1 for the FIFO.
  uint32_t dacCode;
  uint32_t environmentKind;  // of the terminal
  tNames commit, start, stop, uncommit;
};

// Uncommit goes through the commit's settings backwards: the user-mode row commits DAC, first,
// second and uncommits second, first, DAC. Its stop likewise reverses its start. In the texts 1 is
// commit, 2 start, 3 stop and 4 uncommit. The recompile test picks rows by index, so a row added
// or moved here changes what it compares with.
const tPathCase kPathCases[] = {
    {"immediate", tPath::immediate, {kDAC, kImmediate}, 0, 2, {"DAC 1"}, {}, {"immediate 3"}, {"DAC 4"}},
    {"memoryMapped",
     tPath::memoryMapped,
     {kDAC, kMemoryMapped, kMappedIO},
     0,
     1,
     {"memory-mapped 1", "DAC 1"},
     {"memory-mapped 2"},
     {"memory-mapped 3"},
     {"DAC 4", "memory-mapped 4"}},
    {"singlePoint",
     tPath::singlePoint,
     {kTimingController, kDAC, kSinglePoint},
     2,
     2,
     {"DAC 1", "first single point 1"},
     {"first single point 2"},
     {"first single point 3"},
     {"first single point 4", "DAC 4"}},
    {"userSinglePoint",
     tPath::userSinglePoint,
     {kTimingController, kDAC, kSinglePoint, kUserSinglePoint, kMappedIO, kMappedIO},
     2,
     1,
     {"DAC 1", "first single point 1", "second single point 1"},
     {"first single point 2", "second single point 2"},
     {"second single point 3", "first single point 3"},
     {"second single point 4", "first single point 4", "DAC 4"}},
    {"fifo",
     tPath::fifo,
     {kTimingController, kDAC, kFIFO},
     1,
     2,
     {"DAC 1", "FIFO 1"},
     {"FIFO 2"},
     {},
     {"FIFO 4", "DAC 4"}},
};

// The parameter is the bus number that selects the board row: 7 for PCI Express, 8 for PXI
// Express.
class AOBoardPaths : public ::testing::TestWithParam<uint32_t> {};

// initialize builds the settings of all the paths and links them by ID but deploys none; the
// choice between them falls in compile.
TEST_P(AOBoardPaths, InitializeBuildsTheSettingsOfEveryBoardPath) {
  tAOBoardProduct product(GetParam());
  ASSERT_NE(product.row, nullptr);
  tAOBoardTask task(product);
  task.initialize(2);
  ASSERT_THAT(task.status, IsClean());
  const nQVTARNX100::tAORefactorDeviceExpert& e = *task.expert;
  const uint32_t timingID = e.getTimingExpert()->getTimingSettingsPrimitiveID();
  EXPECT_NE(e.fifoSettings().runtimePrimitiveID, kNone);
  // The FIFO settings refer to the timing settings by primitive ID, so the two must agree or the
  // supervisor would look for another controller.
  EXPECT_EQ(e.fifoSettings().settings.timingPrimitiveID, timingID);
  EXPECT_EQ(e.fifoSettings().getSupervisorClassName(), nQVSTL100::tString(kFIFO));
  const auto& first = e.firstSinglePointSettings();
  EXPECT_EQ(first.getSupervisorClassName(), nQVSTL100::tString(kSinglePoint));
  EXPECT_EQ(first.getEnvironment().getKind(), 2u);
  EXPECT_EQ(first.settings.resourceID.getName(), nQVSTL100::tString("OutputHWTSPControllerPrimitive"));
  EXPECT_EQ(first.settings.resourceID.getNumber(), 0);
  EXPECT_EQ(first.settings.resourceID.getGUID(), nQVTEST000::kAOBoardDevice);
  EXPECT_EQ(first.settings.trailing4, 0u);  // a real device
  const auto& mapped = e.memoryMappedSettings();
  EXPECT_EQ(mapped.getSupervisorClassName(), nQVSTL100::tString(kMemoryMapped));
  EXPECT_EQ(mapped.getEnvironment().getKind(), 1u);
  EXPECT_NE(e.firstMappedIO().getRuntimePrimitiveID(), kNone);
  EXPECT_NE(e.secondMappedIO().getRuntimePrimitiveID(), kNone);
  // The mapped writes reach the registers through the first mapped-I/O settings, named here by ID.
  // Those settings must therefore have their ID before this record is filled.
  EXPECT_EQ(mapped.settings.record.mappedIOPrimitiveID, e.firstMappedIO().getRuntimePrimitiveID());
  EXPECT_EQ(e.firstMappedIO().settings().resourceID.getName(), nQVSTL100::tString("AOMappedIO"));
  EXPECT_EQ(e.secondMappedIO().settings().resourceID.getName(),
            nQVSTL100::tString("SubsystemWithStreamCircuitMappedIO"));
  EXPECT_EQ(e.secondMappedIO().settings().resourceID.getNumber(), 6);
  const auto& second = e.secondSinglePointSettings();
  EXPECT_EQ(second.getSupervisorClassName(), nQVSTL100::tString(kUserSinglePoint));
  EXPECT_EQ(second.getEnvironment().getKind(), 1u);
  // The user-mode controller needs three resources, and trailing1 to trailing3 carry their IDs:
  // the two mapped-I/O settings and the kernel-side single-point controller. The last test on the
  // sim maps its resources by these same three fields.
  EXPECT_EQ(second.settings.trailing1, e.firstMappedIO().getRuntimePrimitiveID());
  EXPECT_EQ(second.settings.trailing2, e.secondMappedIO().getRuntimePrimitiveID());
  EXPECT_EQ(second.settings.trailing3, first.runtimePrimitiveID);
  // E1 and E2 whole: the kernel-side and the user-mode environment, second word 0.
  EXPECT_TRUE(first.getEnvironment() == nQVOBLA100::tEnvironmentID(2, 0));
  EXPECT_TRUE(mapped.getEnvironment() == nQVOBLA100::tEnvironmentID(1, 0));
  EXPECT_TRUE(second.getEnvironment() == nQVOBLA100::tEnvironmentID(1, 0));
  // Built but not deployed: no supervisor may be named before the first compile.
  EXPECT_TRUE(task.supervisors().empty());
}

TEST_P(AOBoardPaths, EachUnbufferedPathDeploysItsSettingsAndControlOperations) {
  tAOBoardProduct product(GetParam());
  ASSERT_NE(product.row, nullptr);
  for (const tPathCase& c : kPathCases) {
    SCOPED_TRACE(c.name);
    // A new task for each row, so nothing deployed for an earlier path can make a later row pass.
    tAOBoardTask task(product);
    task.initialize(2);
    configure(task, c.path);
    task.compile();
    ASSERT_THAT(task.status, IsClean());
    const nQVTARNX100::tAORefactorDeviceExpert& e = *task.expert;
    EXPECT_EQ(sorted(task.supervisors()), sorted(c.supervisors));
    // One entry for each of the two channels.
    ASSERT_EQ(e.dacSettings().settings.entries.size(), 2u);
    EXPECT_EQ(static_cast<uint32_t>(e.dacSettings().settings.entries[0].deviceWord), c.dacCode);
    // The device's own terminal, on the chosen path's primitive.
    EXPECT_EQ(e.isForwardingTerminals(), 0u);
    EXPECT_EQ(e.getTerminal().getEnvironment().getKind(), c.environmentKind);
    EXPECT_EQ(e.getTerminal().getRawDataWidth(), 4u);
    EXPECT_EQ(e.getTerminal().getMasking(), 1u);
    // Listed in the order of the tAOBoardPath values, because the path is cast to an index below.
    // A path added in the middle needs its entry at the same place here.
    const uint32_t chosen[] = {e.immediateSettings().runtimePrimitiveID, e.memoryMappedSettings().runtimePrimitiveID,
                               e.firstSinglePointSettings().runtimePrimitiveID,
                               e.secondSinglePointSettings().runtimePrimitiveID, e.fifoSettings().runtimePrimitiveID};
    EXPECT_EQ(e.getTerminal().getPrimitiveID(), chosen[static_cast<int>(c.path)]);

    // The collected lists also hold operations of the timing and transfer experts; this filter
    // leaves those of the settings it knows by name.
    const tOwnOperations own(e);
    const nQVSIM000::tControlOperationLists lists = task.host.collectControlOperations(task.status);
    ASSERT_THAT(task.status, IsClean());
    EXPECT_EQ(own(lists.commit), c.commit);
    EXPECT_EQ(own(lists.start), c.start);
    EXPECT_EQ(own(lists.stop), c.stop);
    EXPECT_EQ(own(lists.uncommit), c.uncommit);

    const std::vector<uint32_t> channels{0, 1};
    // Each case looks at the settings its path uses, since the expert holds the settings of all
    // the paths whichever one is chosen.
    switch (c.path) {
      case tPath::immediate:
        EXPECT_EQ(e.immediateSettings().settings.mode, 2u);
        EXPECT_EQ(e.immediateSettings().settings.target.factoryClassName,
                  nQVSTL100::tString("nQVTARNR100::tAOImmedTransferPrimitiveFactory"));
        EXPECT_EQ(e.memoryMappedSettings().settings.record.softwareActionDisabled, 0u);  // the simulated flag
        break;
      case tPath::memoryMapped: {
        const auto& r = e.memoryMappedSettings().settings.record;
        EXPECT_EQ(std::vector<uint32_t>(r.channels.begin(), r.channels.end()), channels);
        // Mapped writes need only the window on the AO registers. The second window serves the
        // user-mode single-point controller, so here it must stay undeployed.
        EXPECT_TRUE(e.firstMappedIO().isDeployed());
        EXPECT_FALSE(e.secondMappedIO().isDeployed());
        EXPECT_EQ(e.isMemoryMapped(), 1u);
        break;
      }
      case tPath::singlePoint:
      case tPath::userSinglePoint: {
        // Both single-point paths fill the first settings, because the user-mode controller works
        // beside the kernel-side one and does not replace it.
        const auto& r = e.firstSinglePointSettings().settings.record;
        EXPECT_EQ(r.bytesPerSample, 2u);  // bytes per sample
        EXPECT_EQ(std::vector<uint32_t>(r.channels.begin(), r.channels.end()), channels);
        const auto& timing = e.getTimingExpert()->timingSettings().settings.record;
        EXPECT_EQ(std::vector<uint32_t>(timing.channels.begin(), timing.channels.end()), channels);
        // No buffer and no FIFO feed the output here; on the FIFO path the same field is 1.
        EXPECT_EQ(timing.bufferedSource, 0u);
        // The wait expert addresses the controller the task writes through,
        // with the time-out of ten seconds' default.
        ASSERT_NE(e.waitExpert(), nullptr);
        // On the user-mode path this is the second controller, not the first, although both are
        // deployed. A wait sent to the other one would not go to the controller that takes the
        // writes.
        const uint32_t target = chosen[static_cast<int>(c.path)];
        EXPECT_EQ(e.waitExpert()->getWaitOperation().runtimePrimitiveID, target);
        EXPECT_EQ(e.waitExpert()->getWaitWithTimeoutOperation().runtimePrimitiveID, target);
        EXPECT_EQ(e.waitExpert()->getLastTimeout(), -10.0);
        // A class description made by hand, only to carry the interface's class ID into the query.
        // The interface is abstract, so the creator returns null and the destroyer does nothing.
        const nQVHUXO100::tClassImplementation waitInterface(
            "nQVQATA200::iWaitForNextSampleClockExpert", [](int32_t&) -> nQVHUXO100::tObject* { return nullptr; },
            [](nQVHUXO100::tObject*, int32_t&) {}, &nQVQATA200::iWaitForNextSampleClockExpert::___classID,
            nQVHUXO100::tClassKind::abstractClass);
        tStatus2 s;
        // The query returns a pointer to the object base, so the wait expert is cast to that base
        // before the two are compared.
        EXPECT_EQ(task.expert->queryExpertInterface(nQVHUXO100::tClass{&waitInterface, 0}, s),
                  static_cast<const nQVHUXO100::tObject*>(e.waitExpert()));
        if (c.path == tPath::userSinglePoint) {
          // Both controllers serve the same task, so the second record must repeat the first one's
          // channels and wait mode.
          const auto& copy = e.secondSinglePointSettings().settings.record;
          EXPECT_EQ(std::vector<uint32_t>(copy.channels.begin(), copy.channels.end()), channels);
          EXPECT_EQ(copy.waitMode, r.waitMode);
          EXPECT_TRUE(e.firstMappedIO().isDeployed());
          EXPECT_TRUE(e.secondMappedIO().isDeployed());
        }
        break;
      }
      case tPath::fifo: {
        // Two channels of 2 bytes each make the 4 bytes per scan below.
        const auto& f = e.fifoSettings().settings;
        EXPECT_EQ(f.mode, 2u);
        EXPECT_EQ(f.bytesPerScan, 4u);   // bytes per scan
        EXPECT_EQ(f.notContinuous, 1u);  // finite
        EXPECT_EQ(f.samplesPerChannel, 1000u);
        EXPECT_EQ(f.timingPrimitiveID, e.getTimingExpert()->getTimingSettingsPrimitiveID());
        const auto& timing = e.getTimingExpert()->timingSettings().settings.record;
        // Here bufferedSource and fifoSource are set while bufferedTransfer stays 0: the samples
        // come from the FIFO, with no buffered transfer behind it.
        EXPECT_EQ(timing.bufferedSource, 1u);
        EXPECT_EQ(timing.fifoSource, 1u);
        EXPECT_EQ(timing.bufferedTransfer, 0u);
        break;
      }
    }
  }
}

// A user-mode single-point task committed again as it was updates both
// its mapped-I/O settings, unchanged, and neither removes nor adds them.
TEST_P(AOBoardPaths, AUserModeSinglePointTaskCommittedAgainUpdatesBothMappedIOSettingsUnchanged) {
  using tOp = nQVSIM000::tHostTaskFacade::tOp;
  tAOBoardProduct product(GetParam());
  ASSERT_NE(product.row, nullptr);
  tAOBoardTask task(product);
  task.initialize(2);
  configure(task, tPath::userSinglePoint);
  task.compile();
  ASSERT_THAT(task.status, IsClean());
  const uint32_t first = task.expert->firstMappedIO().getRuntimePrimitiveID();
  const uint32_t second = task.expert->secondMappedIO().getRuntimePrimitiveID();
  // Forgets the calls of the first commit, whose adds would otherwise be found by the loop at the
  // end.
  task.host.facade().clearCalls();
  task.compile();
  ASSERT_THAT(task.status, IsClean());
  // Pairs of ID and changed word. A word of 0 means that the update reported no change.
  std::vector<std::pair<uint32_t, uint32_t>> updates;
  for (const auto& call : task.host.facade().callsOf(tOp::update)) {
    if (call.id == first || call.id == second) updates.emplace_back(call.id, call.changed);
  }
  // Both lists are sorted, so neither the order of the IDs nor the order of the updates matters.
  std::sort(updates.begin(), updates.end());
  std::vector<std::pair<uint32_t, uint32_t>> expected{{first, 0}, {second, 0}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(updates, expected);
  for (const tOp op : {tOp::add, tOp::remove}) {
    for (const auto& call : task.host.facade().callsOf(op)) {
      EXPECT_TRUE(call.id != first && call.id != second) << "call " << static_cast<int>(op) << " of " << call.id;
    }
  }
}

// One task goes through all five paths, and each step sets only the attributes that differ from
// the step before. A value set earlier therefore still counts later, and the order of the steps
// cannot be changed freely.
TEST_P(AOBoardPaths, ARecompiledTaskKeepsOnlyTheSettingsOfItsNewPath) {
  tAOBoardProduct product(GetParam());
  ASSERT_NE(product.row, nullptr);
  tAOBoardTask task(product);
  task.initialize(2);
  // Clocked through the FIFO, then single point through the kernel-side and
  // the user-mode controller, mapped writes the application asked for,
  // writes through the immediate transfer, and the FIFO again.
  configure(task, tPath::fifo);
  task.compile();
  EXPECT_EQ(sorted(task.supervisors()), sorted(kPathCases[4].supervisors));
  // This attribute alone moves the task from the FIFO to the kernel-side single-point controller.
  task.setTiming<int32_t>(0x1300, 12522);
  task.compile();
  EXPECT_EQ(sorted(task.supervisors()), sorted(kPathCases[2].supervisors));
  // Asking for mapped writes while on single point adds the user-mode controller and both
  // mapped-I/O settings.
  task.setChannels<uint32_t>(0x188F, 1);
  task.compile();
  EXPECT_EQ(sorted(task.supervisors()), sorted(kPathCases[3].supervisors));
  // Both attributes change before one compile, and 0x188F is still 1 from the step above, so the
  // task lands on the memory-mapped path and not on the immediate one.
  task.setTiming<int32_t>(0x1347, 10390);
  task.setTiming<int32_t>(0x1300, 10178);
  task.compile();
  EXPECT_EQ(sorted(task.supervisors()), sorted(kPathCases[1].supervisors));
  EXPECT_FALSE(task.expert->secondMappedIO().isDeployed());
  // Taking the request back leaves the immediate transfer, and the last mapped-I/O settings must
  // go with it.
  task.setChannels<uint32_t>(0x188F, 0);
  task.compile();
  EXPECT_EQ(sorted(task.supervisors()), sorted(kPathCases[0].supervisors));
  EXPECT_FALSE(task.expert->firstMappedIO().isDeployed());
  // 0x1300 was put back to 10178 above, so this one change is enough to return to the FIFO.
  task.setTiming<int32_t>(0x1347, 10388);
  task.compile();
  EXPECT_EQ(sorted(task.supervisors()), sorted(kPathCases[4].supervisors));
  EXPECT_THAT(task.status, IsClean());
}

// A task committed on the FIFO or the user-mode single-point path and then
// given a buffer deploys, and names in its control lists, only what a fresh
// task's buffered commit does: nothing of the path it left.
TEST_P(AOBoardPaths, ABufferedCommitAfterABoardPathKeepsNothingOfThatPath) {
  tAOBoardProduct product(GetParam());
  ASSERT_NE(product.row, nullptr);
  // Each case gives the path to leave and the changes that add a buffer. The lambdas capture
  // nothing, so they fit the plain function pointer.
  const struct {
    const char* name;
    tPath first;
    void (*buffered)(tAOBoardTask&);
  } cases[] = {{"fifo", tPath::fifo,
                [](tAOBoardTask& t) {
                  t.setDevice<uint64_t>(0x186D, 1000);
                  t.setChannels<int32_t>(0x134, 10054);
                }},
               {"userSinglePoint", tPath::userSinglePoint, [](tAOBoardTask& t) {
                  // The single-point path uses another value of 0x1300, which has to be put back
                  // before a buffer can be used. The FIFO case already has it.
                  t.setTiming<int32_t>(0x1300, 10178);
                  t.setDevice<uint64_t>(0x186D, 1000);
                  t.setChannels<int32_t>(0x134, 10054);
                }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference task gets the same attributes but is compiled only once, after the buffer was
    // added, so it has never deployed the first path.
    tAOBoardTask fresh(product);
    fresh.initialize(2);
    configure(fresh, c.first);
    c.buffered(fresh);
    fresh.compile();
    ASSERT_THAT(fresh.status, IsClean());
    const nQVSIM000::tControlOperationLists expected = fresh.host.collectControlOperations(fresh.status);

    tAOBoardTask task(product);
    task.initialize(2);
    configure(task, c.first);
    // The extra compile is the whole difference between the two tasks: it deploys the first path,
    // which the next compile must clear away.
    task.compile();
    ASSERT_THAT(task.status, IsClean());
    c.buffered(task);
    task.compile();
    ASSERT_THAT(task.status, IsClean());
    const nQVTARNX100::tAORefactorDeviceExpert& e = *task.expert;
    EXPECT_FALSE(e.fifoSettings().isDeployed());
    EXPECT_FALSE(e.firstSinglePointSettings().isDeployed());
    EXPECT_FALSE(e.secondSinglePointSettings().isDeployed());
    EXPECT_FALSE(e.secondMappedIO().isDeployed());
    EXPECT_EQ(sorted(task.supervisors()), sorted(fresh.supervisors()));
    const nQVSIM000::tControlOperationLists lists = task.host.collectControlOperations(task.status);
    ASSERT_THAT(task.status, IsClean());
    // Primitive IDs may differ between the two tasks, so each list is turned into names by its own
    // expert before they are compared.
    const tOwnOperations own(e);
    const tOwnOperations freshOwn(*fresh.expert);
    EXPECT_EQ(own(lists.commit), freshOwn(expected.commit));
    EXPECT_EQ(own(lists.start), freshOwn(expected.start));
    EXPECT_EQ(own(lists.stop), freshOwn(expected.stop));
    EXPECT_EQ(own(lists.uncommit), freshOwn(expected.uncommit));
  }
}

TEST_P(AOBoardPaths, TheBufferedPathChoosesMappedWritesByTheTasksQueryAndRemovesTheUnbufferedSettings) {
  tAOBoardProduct product(GetParam());
  ASSERT_NE(product.row, nullptr);
  // The answer the host's facade gives to the expert's query decides the choice: on no the expert
  // takes mapped writes, on yes it does not.
  for (const bool kernel : {false, true}) {
    SCOPED_TRACE(kernel ? "the task answers yes" : "the task answers no");
    tAOBoardTask task(product);
    task.initialize(2);
    configure(task, tPath::memoryMapped);
    task.compile();
    // The mapped settings must really be deployed first, or the checks of their removal below
    // would prove nothing.
    ASSERT_TRUE(task.expert->memoryMappedSettings().isDeployed());
    // Set before the compile that asks the query; a later change would not reach this commit.
    task.host.facade().checkAnswer = kernel;
    task.setTiming<int32_t>(0x1347, 10388);
    task.setTiming<double>(0x1344, 1000.0);
    task.setDevice<uint64_t>(0x186D, 1000);
    task.compile();
    ASSERT_THAT(task.status, IsClean());
    const nQVKORAX100::iOutputDataTransferSubExpert* sub = task.expert->outputSubExpert();
    ASSERT_NE(sub, nullptr);
    // Entry 14 of the sub-expert's values shows the choice: 1 for mapped writes, 0 for none.
    EXPECT_EQ(sub->valueAt(14), kernel ? 0u : 1u);
    EXPECT_FALSE(task.expert->memoryMappedSettings().isDeployed());
    EXPECT_FALSE(task.expert->firstMappedIO().isDeployed());
    // With a buffer the terminal is forwarded; on the unbuffered paths this is 0 and the device
    // shows its own.
    EXPECT_EQ(task.expert->isForwardingTerminals(), 1u);
  }
}

// The lambda knows two names only. A third bus number would also be called PXIExpress, and
// GoogleTest does not accept two instances of one name.
INSTANTIATE_TEST_SUITE_P(Boards, AOBoardPaths, ::testing::Values(7u, 8u),
                         [](const ::testing::TestParamInfo<uint32_t>& bus) {
                           return bus.param == 7 ? std::string("PCIExpress") : std::string("PXIExpress");
                         });

// Mapped writes cannot follow an auto-updating output, nor, on an AO-only
// board, the sample clock: chosen by the expert they give way to the
// transfer, asked for by the application they are refused.  The expert never
// chooses them for single point, not even on a board that could map it.
TEST(AOBoardPaths, MappedWritesTheBoardCannotMakeAreRefusedOnlyWhenTheApplicationAskedForThem) {
  // The cases below hold references to these boards, so both must stay in scope until the loop is
  // done.
  const tAOBoardProduct fifoBoard(7);
  const tAOBoardProduct aoOnlyBoard(7, tAOBoardKind::banked);
  ASSERT_NE(fifoBoard.row, nullptr);
  ASSERT_NE(aoOnlyBoard.row, nullptr);
  struct tCase {
    const char* name;
    const tAOBoardProduct& product;
    bool singlePoint;
    bool asked;
    // 0 means that the compile must succeed; line then plays no part.
    int32_t code;
    uint32_t line;
  };
  const tCase cases[] = {{"auto-update, asked", fifoBoard, false, true, -200830, 1995},
                         {"auto-update, chosen", fifoBoard, false, false, 0, 0},
                         {"single point on the AO-only board, asked", aoOnlyBoard, true, true, -200995, 2009},
                         {"single point on the AO-only board, chosen", aoOnlyBoard, true, false, 0, 0},
                         {"single point on the FIFO board, chosen", fifoBoard, true, false, 0, 0}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    const tAOBoardProduct& product = c.product;
    tAOBoardTask task(product);
    task.initialize(2);
    // With this answer the expert is free to choose mapped writes, so in the rows marked chosen it
    // is the board or the mode that stops it, not the query.
    task.host.facade().checkAnswer = false;
    if (c.singlePoint) {
      configure(task, tPath::singlePoint);
      // Set again, so the answer is still no at compile whatever configure did with the task.
      task.host.facade().checkAnswer = false;
    } else {
      // Makes the output auto-updating, which the first two rows need.
      task.setTiming<uint32_t>(0x21A0, 1);
    }
    // The request counts as the application's own, which turns a quiet fallback into an error.
    if (c.asked) task.setChannels<uint32_t>(0x188F, 1);
    task.compile();
    if (c.code != 0) {
      // Both refusals name the same file, so the line shows that the expected check made them.
      EXPECT_THAT(task.status, AllOf(HasCode(c.code), AtFile(kPath)));
      EXPECT_EQ(task.status.getLine(), c.line);
      continue;
    }
    ASSERT_THAT(task.status, IsClean());
    // The fallback must be complete: no mapped settings stay deployed, and either the kernel-side
    // controller or the immediate transfer does the writes.
    EXPECT_EQ(task.expert->isMemoryMapped(), 0u);
    EXPECT_FALSE(task.expert->memoryMappedSettings().isDeployed());
    EXPECT_FALSE(task.expert->secondSinglePointSettings().isDeployed());
    EXPECT_TRUE(c.singlePoint ? task.expert->firstSinglePointSettings().isDeployed()
                              : task.expert->immediateSettings().isDeployed());
  }
}

// Software-timed mapped writes the application asks for on a USB device,
// which builds no mapped-writes settings, are refused as on the buffered
// path, before any settings are deployed: on a USB row without the
// memory-mapped-capable byte and on the simulated device, whose bus record
// has it.  The buffered path's test reads the byte alone: a buffered task on
// the simulated device commits with 0x188F = 1.
TEST(AOBoardPaths, MappedWritesOnAUSBDeviceAreRefusedBeforeAnythingIsDeployed) {
  const tAOBoardProduct usb(nQVTEST000::findAORow(4));
  const tAOBoardProduct simulated(nQVTEST000::simulatedDeviceRow());
  ASSERT_NE(usb.row, nullptr);
  ASSERT_NE(simulated.row, nullptr);
  // The two devices must differ in this byte, or the loop would not show that the refusal does not
  // depend on it.
  ASSERT_EQ(usb.record().busDescriptor->memoryMappedCapable, 0u);
  ASSERT_NE(simulated.record().busDescriptor->memoryMappedCapable, 0u);
  const struct {
    const char* name;
    const tAOBoardProduct* product;
    uint64_t simulatedFlag;
  } devices[] = {{"USB row", &usb, 0}, {"simulated device", &simulated, 1}};
  for (const auto& d : devices) {
    SCOPED_TRACE(d.name);
    tAOBoardTask task(*d.product);
    task.initialize(2, d.simulatedFlag);
    configure(task, tPath::immediate);
    task.setChannels<uint32_t>(0x188F, 1);
    task.compile();
    EXPECT_THAT(task.status, AllOf(HasCode(-200169), nQVTEST000::At(kPath, 1313)));
    // A refusal that came after the first deployment would leave supervisor names here.
    EXPECT_EQ(task.supervisors(), tNames{});
    ASSERT_NE(task.status.getDescription(), nullptr);
    // Collects the attributes the report names: the request for mapped writes first, then 0x134,
    // which it conflicts with.
    std::vector<std::string> named;
    for (const auto& item : nQVTEST000::describeItems(*task.status.getDescription())) {
      if (item.key == 43) named.push_back(item.value);
    }
    EXPECT_EQ(named, (std::vector<std::string>{nQVTEST000::Id(0x188F), nQVTEST000::Id(0x134)}));
  }
  tAOBoardTask buffered(simulated);
  buffered.initialize(2, 1);
  buffered.setTiming<int32_t>(0x1347, 10388);
  buffered.setTiming<double>(0x1344, 1000.0);
  buffered.setDevice<uint64_t>(0x186D, 1000);
  buffered.setChannels<uint32_t>(0x188F, 1);
  buffered.compile();
  EXPECT_THAT(buffered.status, IsClean()) << buffered.status.getFile() << ":" << buffered.status.getLine();
  // The buffered task commits with the request still set, and its samples go through the DMA
  // settings.
  EXPECT_TRUE(buffered.expert->dmaSettings().isDeployed());
}

TEST(AOBoardPathsControlOperations, AreRefusedForADeviceKindTheyAreNotBuiltFor) {
  tAOBoardProduct product(7);
  ASSERT_NE(product.row, nullptr);
  tAOBoardTask task(product);
  task.initialize(2);
  task.compile();
  ASSERT_THAT(task.status, IsClean());
  // Changed only after a clean compile, so the device kind is met by the four methods below and
  // not by initialize or compile. The task sees the change because it works on this product's own
  // record.
  product.fixture->product.generationCode = 3;
  using tAdd = void (nQVTARNX100::tAORefactorDeviceExpert::*)(nQVQATA200::tControlOperationAdder&, tStatus2&);
  // Member pointers let the four methods go through the same checks; each must make the refusal on
  // its own.
  for (tAdd add : {&nQVTARNX100::tAORefactorDeviceExpert::addCommitControlOperations,
                   &nQVTARNX100::tAORefactorDeviceExpert::addStartControlOperations,
                   &nQVTARNX100::tAORefactorDeviceExpert::addStopControlOperations,
                   &nQVTARNX100::tAORefactorDeviceExpert::addUncommitControlOperations}) {
    // New for each method, since an error left in the status could hide whether the next method
    // refuses by itself.
    nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> collector;
    tStatus2 s;
    (task.expert->*add)(collector, s);
    EXPECT_THAT(s, AllOf(HasCode(-50150), AtFile(kPath)));
    // The refusal must come before the first operation is added, so the caller is not left with
    // half a list.
    EXPECT_TRUE(collector.items.empty());
  }
}

// The deployed settings run by the supervisors they name, on the sim's
// timing-ASIC device: the values a write hands over land in the DAC
// registers of the channels, read back through the AO block's bus.
struct tWritten {
  std::vector<int16_t> values;
  std::vector<uint32_t> readBack;
};

// The DAC registers lie 4 bytes apart, so channel 1 is read at offset 4. The result is in the
// order of the channels asked for.
std::vector<uint32_t> readDACs(nQVSIM000::tSimDevice& device, std::initializer_list<uint32_t> channels) {
  std::vector<uint32_t> out;
  for (uint32_t c : channels) out.push_back(device.ao.read32(4 * c, nullptr));
  return out;
}

// A register reads back the 16-bit code widened with its sign: -1 as 0xFFFFFFFF and -12000 as
// 0xFFFFD120.
std::vector<uint32_t> signExtended(const std::vector<int16_t>& values) {
  std::vector<uint32_t> out;
  for (int16_t v : values) out.push_back(static_cast<uint32_t>(static_cast<int32_t>(v)));
  return out;
}

TEST(AOBoardPathsOnTheSim, TheMemoryMappedSettingsWriteTheChannelsDACsThroughTheModulesSupervisor) {
  tAOBoardProduct product(7);
  ASSERT_NE(product.row, nullptr);
  tAOBoardTask task(product);
  task.initialize(2);
  configure(task, tPath::memoryMapped);
  task.compile();
  ASSERT_THAT(task.status, IsClean());
  const nQVTARNX100::tAORefactorDeviceExpert& e = *task.expert;
  ASSERT_TRUE(e.memoryMappedSettings().isDeployed());
  const nQVSTL100::tString& supervisor = e.memoryMappedSettings().getSupervisorClassName();
  ASSERT_EQ(supervisor, nQVSTL100::tString(kMemoryMapped));

  nQVSIM000::tSimDevice device;
  nQVSIM000::tSupervisorDriver driver(device);
  // The settings name their register window only by this ID, so it must be tied to the sim's AO
  // block before the supervisor is created and started.
  driver.provider.mappedIO[e.firstMappedIO().getRuntimePrimitiveID()] = nQVSIM000::kAOResource;
  tStatus2 status;
  // Created by the name in the deployed settings, which shows that the module really has a class
  // of that name.
  ASSERT_TRUE(driver.create(supervisor.data(), status));
  driver.start(e.memoryMappedSettings().settings, status);
  nQVPLOV100::iOutputStream* stream = driver.outputStream(status);
  ASSERT_NE(stream, nullptr) << status.getCode();
  // The second update differs from the first on both channels, so values left in the registers
  // cannot pass for a new write.
  for (const std::vector<int16_t>& update : {std::vector<int16_t>{12000, -12000}, std::vector<int16_t>{-1, 32767}}) {
    // One scan with a value for each of the two channels; the return value counts scans, not
    // values.
    ASSERT_EQ(stream->write(1, 0, update.data(), 0, status), 1u) << status.getCode();
    EXPECT_EQ(readDACs(device, {0, 1}), signExtended(update));
  }
  driver.stop(status);
  EXPECT_THAT(status, IsClean());
}

TEST(AOBoardPathsOnTheSim, TheSecondSinglePointSettingsWriteOnePointPerSampleClockThroughTheUserSupervisor) {
  tAOBoardProduct product(7);
  ASSERT_NE(product.row, nullptr);
  tAOBoardTask task(product);
  task.initialize(2);
  configure(task, tPath::userSinglePoint);
  // The wait the application chose: the controller yields while it waits
  // for the sample clock, and each yield is a clock of the sim.
  task.setTiming<int32_t>(0x22EF, 12525);
  task.compile();
  ASSERT_THAT(task.status, IsClean());
  const nQVTARNX100::tAORefactorDeviceExpert& e = *task.expert;
  const auto& settings = e.secondSinglePointSettings();
  // The application's 12525 arrives in the record as wait mode 2.
  EXPECT_EQ(settings.settings.record.waitMode, 2);
  ASSERT_TRUE(settings.isDeployed());
  ASSERT_EQ(settings.getSupervisorClassName(), nQVSTL100::tString(kUserSinglePoint));

  // The three resources the settings name: the AO block through the
  // "AOMappedIO" settings, the output timer through the stream circuit's
  // subsystem, and the kernel-side controller's primitive as the control
  // resource.
  nQVSIM000::tSimDevice device;
  nQVSIM000::tSupervisorDriver driver(device);
  // The keys are read from the settings themselves, so a wrong ID in one of the three fields would
  // leave its resource unmapped.
  driver.provider.mappedIO[settings.settings.trailing1] = nQVSIM000::kAOResource;
  driver.provider.mappedIO[settings.settings.trailing2] = nQVSIM000::kOutputTimerResource;
  driver.provider.mappedIO[settings.settings.trailing3] = nQVSIM000::kControlResource;
  tStatus2 status;
  ASSERT_TRUE(driver.create(settings.getSupervisorClassName().data(), status));
  driver.start(settings.settings, status);
  nQVPLOV100::iOutputStream* stream = driver.outputStream(status);
  ASSERT_NE(stream, nullptr) << status.getCode();
  // Turned on only after the start, so the yields of the writes below move the sim's clock.
  device.tickOnYield(1);
  for (const std::vector<int16_t>& update : {std::vector<int16_t>{100, -100}, std::vector<int16_t>{-32768, 7}}) {
    // The event comes before each write, as the controller takes one point per sample clock.
    driver.event(400, status);  // the next sample clock
    ASSERT_EQ(stream->write(1, 1000, update.data(), 0, status), 1u) << status.getCode();
    // The codes include the lowest one: -32768 must read back as 0xFFFF8000.
    EXPECT_EQ(readDACs(device, {0, 1}), signExtended(update));
  }
  device.tickOnYield(0);
  // The clock moved only if the controller yielded, so this proves that it waited in the mode
  // chosen above.
  EXPECT_GT(device.ticks(), 0u);
  EXPECT_THAT(status, IsClean());
  driver.stop(status);
  EXPECT_THAT(status, IsClean());
}

// Each allocation of initialize and compile failed in turn on the mapped
// and the user-mode single-point paths: reported, or the clean run's
// deployment, and no store reference left behind.
TEST(AOBoardPaths, AFailedAllocationOnABoardPathIsReportedOrLeavesTheCleanResult) {
  tAOBoardProduct product(7);
  ASSERT_NE(product.row, nullptr);
  for (const tPath path : {tPath::memoryMapped, tPath::userSinglePoint}) {
    // Lives outside the two lambdas, so the first can build the task before the counted
    // allocations and the second can destroy it before looking for references.
    std::unique_ptr<tAOBoardTask> task;
    using tResult = std::vector<std::string>;
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          task.reset();
          // No planned failure may still be active while the new task is built, because only
          // initialize and compile are under test.
          nQVTEST000::endPlannedFailure();
          task = std::make_unique<tAOBoardTask>(product);
        },
        [&] {
          task->initialize(2);
          // After a failed initialize the expert may lack what configure sets. compile is still
          // called, so it must cope with a status that already holds an error.
          if (task->status.isNotFatal()) configure(*task, path);
          task->compile();
          // Ended here, so describing the settings and destroying the task cannot meet the planned
          // failure.
          nQVTEST000::endPlannedFailure();
          tResult seen;
          if (task->status.isNotFatal()) seen = task->host.describeDeployedSettings();
          // Read before the reset, as the status belongs to the task.
          const int32_t code = task->status.getCode();
          task.reset();
          // Checked in every run, so an error path that keeps a store reference is found at the
          // allocation that caused it.
          EXPECT_EQ(nQVVTS000::vtsStoreForHost(nullptr).outstandingReferences(), 0);
          return nQVTEST000::tSweepOutcome<tResult>{code, seen};
        });
    // Without this a sweep that met no allocation would pass and prove nothing.
    EXPECT_GT(summary.allocations, 0u);
    EXPECT_EQ(summary.cleanCode, 0);
  }
}

}  // namespace
