// Clocked digital input tasks on completed copies of the first PCI Express
// and the first PXI Express board rows, one task per timing path, verified
// and committed by the device expert: the committed DI timing record field
// by field, and the four control-operation lists of each path.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "module/dio/tKORACDIODeviceExpert.h"
#include "testsupport/cdioDeviceExpert.h"
#include "testsupport/committedSettings.h"
#include "testsupport/committedWords.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using namespace nQVTEST000;
using nQVTARNR100::tInputTimingControllerSettings;
using nQVTARNX100::tKORACDIODeviceExpert;
using tOperations = std::vector<std::pair<uint32_t, uint32_t>>;

// Both products are built once during static initialization and shared by every test below, which
// is why they are const and each task takes its own start from them.
const tClockedPortProduct kPCIe(*firstProductOnBus(7), 1e7);
const tClockedPortProduct kPXIe(*firstProductOnBus(8), 1e7);

// One timing path: a set-up step and the values its committed record must show. Only the timing
// record test reads the expected values; tests that build a tPath of their own fill them in just
// to complete the initializer.
struct tPath {
  const char* name;
  // The tBoardInputTask constructor calls this after the channel is added and before the compile,
  // so it may reach the channel experts, and whatever it sets takes part in the compile.
  std::function<void(tCDIODeviceExpertTask&)> setUp;
  // The DI timing record: pause-trigger flag, post-trigger samples, mode,
  // pretrigger samples, timing engine.
  uint32_t pause;
  // For a finite task this is what remains after the pretrigger samples. With 1000 samples and 100
  // before the trigger it is 900; without a reference trigger it is the full 1000, and for a
  // continuous task it is 0.
  uint32_t post;
  int32_t mode;
  uint32_t pretrigger;
  // The word does not follow the order of the attribute values: 15888 gives 2, 15889 gives 1, and
  // a task that sets no engine gives 0.
  int32_t engine;
};

// Takes over the clocked set-up of the finite task and then replaces its sample mode, so the order
// of the two calls matters. The expected record changes from mode 2 with 1000 samples to mode 1
// with 0.
void continuous(tCDIODeviceExpertTask& t) {
  t.clockedFinite(0);
  t.setTiming<int32_t>(0, 0x1300, 10123);
}

// Each row changes one thing against the plain finite or continuous path, so a failing row points
// at that one attribute. A new row is picked up by both the timing record test and the
// control-operation test.
const tPath kPaths[] = {
    {"finite", [](tCDIODeviceExpertTask& t) { t.clockedFinite(0); }, 0, 1000, 2, 0, 0},
    {"continuous", continuous, 0, 0, 1, 0, 0},
    {"finite with a reference trigger",
     [](tCDIODeviceExpertTask& t) {
       t.clockedFinite(0);
       t.setTiming<int32_t>(0, 0x1419, 10150);
       t.setTiming<nQVTARNX100::tTerminalName>(0, 0x1434, nQVTARNX100::tTerminalName(u"/Dev1/PFI1"));
       // These 100 pretrigger samples come out of the task's 1000, hence the expected 900 after
       // the trigger and 100 before it.
       t.setTiming<uint32_t>(0, 0x1445, 100);
     },
     0, 900, 2, 100, 0},
    {"continuous with a pause trigger",
     [](tCDIODeviceExpertTask& t) {
       // Builds on the continuous path, so apart from the pause flag of 1 the row expects the same
       // values as that path.
       continuous(t);
       t.setTiming<int32_t>(0, 0x1366, 10152);
       t.setTiming<nQVTARNX100::tTerminalName>(0, 4985, nQVTARNX100::tTerminalName(u"/Dev1/PFI2"));
     },
     1, 0, 1, 0, 0},
    {"timing engine 15888",
     [](tCDIODeviceExpertTask& t) {
       t.clockedFinite(0);
       t.setTiming<int32_t>(0, 0x2F80, 15888);
     },
     0, 1000, 2, 0, 2},
    {"timing engine 15889",
     [](tCDIODeviceExpertTask& t) {
       t.clockedFinite(0);
       t.setTiming<int32_t>(0, 0x2F80, 15889);
     },
     0, 1000, 2, 0, 1},
};

// A clocked input task over the 32 lines of port 0, compiled.
struct tBoardInputTask : tCDIODeviceExpertTask {
  // The constructor only leaves the compile result in status and asserts nothing, so every test
  // has to check t.status before it uses the experts. The channel is added before setUp because a
  // path may write to the first channel's attributes.
  tBoardInputTask(const tClockedPortProduct& copy, const tPath& path) : tCDIODeviceExpertTask(copy) {
    initialize();
    addChannel(lines(0, 31), 0);
    path.setUp(*this);
    expert->compile(status);
  }
};

// Runs one of the add...ControlOperations methods against a recording collector and reduces the
// result to pairs of primitive identifier and operation code, in the order they were added.
// Callers name T explicitly: a method inherited from a base class has a pointer type of that base,
// and deduction from both arguments would then conflict.
template <class T>
tOperations operationsOf(T& part, void (T::*add)(nQVQATA200::tControlOperationAdder&, nQVTRAX100::tStatus2&),
                         nQVTRAX100::tStatus2& status) {
  tRecordingCollector<nQVOBLA100::tControlOperation> collector;
  (part.*add)(collector, status);
  // Only the identifier and the code are kept, which is enough to compare both the content and the
  // order of two lists with ==.
  tOperations out;
  for (const auto& op : collector.items) out.emplace_back(op.runtimePrimitiveID, op.code);
  return out;
}
// Appends b to a copy of a, so an expected list reads from left to right in the order the
// operations must come. The operands are standard library types, so the operator is found only by
// ordinary lookup from code within this namespace.
tOperations operator+(tOperations a, const tOperations& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every word of each path's committed DI timing record: the path's pause
// flag, post-trigger and pretrigger counts, mode and timing engine, and
// alike on every path the 1 kHz divisor, the clocked words, a start delay
// of 7 ticks and the not-empty transfer condition the device expert gives.
TEST(CDIOBoardPaths, EachInputPathCommitsItsTimingRecord) {
  using S = tInputTimingControllerSettings;
  for (const tClockedPortProduct* copy : {&kPCIe, &kPXIe}) {
    for (const tPath& path : kPaths) {
      SCOPED_TRACE(std::string(copy->record.modelName) + ", " + path.name);
      // The copy keeps the path's expected values and gets a set-up that also asks for the start
      // delay. The 7.0 written to 0x1856 must come back as the startDelayWord of 7.
      tPath delayed = path;
      // The lambda must call the original path's setUp. Calling the one in delayed would call
      // itself without end. The captured reference points into the static table and therefore
      // outlives the task.
      delayed.setUp = [&path](tCDIODeviceExpertTask& t) {
        path.setUp(t);
        t.setTiming<int32_t>(0, 0x18C8, 10304);
        t.setTiming<double>(0, 0x1856, 7.0);
      };
      tBoardInputTask t(*copy, delayed);
      ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      auto& timing = *t.expert->getInputTimingExpert();
      const uint32_t id = timing.getTimingPrimitiveID();
      // The count is checked first so that a timing record that was never deployed is reported as
      // such, before at() is asked for it.
      ASSERT_EQ(t.task.deployed().count(id), 1u);
      const auto& deployed = t.task.deployed().at(id);
      EXPECT_EQ(deployed.supervisorClassName, "nQVTARNR100::tInputTimingControllerSupervisor");
      // Fields that are not assigned below keep the defaults of the settings type, and the
      // comparison is made against the object as a whole.
      S expected;
      expected.record.conversionLevelFlag = 0;
      expected.record.pauseTriggerPresent = static_cast<int32_t>(path.pause);
      expected.record.postTriggerSamples = path.post;
      expected.record.acquisitionMode = path.mode;
      expected.record.pretriggerSamples = path.pretrigger;
      expected.record.startDelayWord = 7;
      // A divisor of 100000 for 1 kHz means 100 million ticks per second. Changing the sample rate
      // of the set-up changes this number in inverse proportion.
      expected.record.divisor = 100000;
      expected.record.softwareTimed = 0;
      expected.record.timingEngine = path.engine;
      expected.record.conversionBlock.transferCondition = 0;
      // The resource identifier is taken from the expert's own settings, so the test ties the
      // committed copy to them without fixing a particular value.
      expected.resourceID = timing.settings().resourceID;
      EXPECT_TRUE(committedAs(deployed, expected));
    }
  }
}

// Each list is the parts' own operations with the expert's in between, on
// both boards and for every path: the timing controller's start goes
// before the builder's on these buses.
TEST(CDIOBoardPaths, EachInputPathsControlOperationsInTheirOrder) {
  for (const tClockedPortProduct* copy : {&kPCIe, &kPXIe}) {
    for (const tPath& path : kPaths) {
      SCOPED_TRACE(std::string(copy->record.modelName) + ", " + path.name);
      tBoardInputTask t(*copy, path);
      ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      tKORACDIODeviceExpert& e = *t.expert;
      ASSERT_NE(e.getInputStreamBuilder(), nullptr);
      auto& manager = *e.getFilterLineManager();
      auto& builder = *e.getInputStreamBuilder();
      auto& timing = *e.getInputTimingExpert();
      // This is the task's own status and not a copy. The one check at the end of the loop
      // therefore covers every listing call made below.
      nQVTRAX100::tStatus2& s = t.status;
      const uint32_t controller = timing.getTimingPrimitiveID();
      using tManager = std::remove_reference_t<decltype(manager)>;
      using tBuilder = std::remove_reference_t<decltype(builder)>;
      using tTiming = std::remove_reference_t<decltype(timing)>;
      // Without this check an empty builder list would let the test pass without showing where the
      // builder's operations stand relative to the controller's start.
      ASSERT_FALSE(operationsOf<tBuilder>(builder, &tBuilder::addStartControlOperations, s).empty());
      // The expert adds nothing of its own on commit: the list is the filter line manager, the
      // builder and the timing expert in turn. The parts are asked first and the expert
      // afterwards, so listing operations must be repeatable without changing the result.
      const tOperations commit = operationsOf<tManager>(manager, &tManager::addCommitControlOperations, s) +
                                 operationsOf<tBuilder>(builder, &tBuilder::addCommitControlOperations, s) +
                                 operationsOf<tTiming>(timing, &tTiming::addCommitControlOperations, s);
      EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addCommitControlOperations, s), commit);
      // The expert puts its own operation 4100, the controller's start, between the manager's and
      // the builder's. The timing expert's own start operations still come last.
      const tOperations start = operationsOf<tManager>(manager, &tManager::addStartControlOperations, s) +
                                tOperations{{controller, 4100}} +
                                operationsOf<tBuilder>(builder, &tBuilder::addStartControlOperations, s) +
                                operationsOf<tTiming>(timing, &tTiming::addStartControlOperations, s);
      EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addStartControlOperations, s), start);
      // Stop runs through the parts in the reverse order of start, and the expert's own 4101
      // stands where 4100 stood, between the builder and the manager.
      const tOperations stop = operationsOf<tTiming>(timing, &tTiming::addStopControlOperations, s) +
                               operationsOf<tBuilder>(builder, &tBuilder::addStopControlOperations, s) +
                               tOperations{{controller, 4101}} +
                               operationsOf<tManager>(manager, &tManager::addStopControlOperations, s);
      EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addStopControlOperations, s), stop);
      // The parts come in the reverse order of commit, again with no operation added by the expert
      // itself.
      const tOperations uncommit = operationsOf<tTiming>(timing, &tTiming::addUncommitControlOperations, s) +
                                   operationsOf<tBuilder>(builder, &tBuilder::addUncommitControlOperations, s) +
                                   operationsOf<tManager>(manager, &tManager::addUncommitControlOperations, s);
      EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addUncommitControlOperations, s),
                uncommit);
      EXPECT_THAT(s, IsClean());
    }
  }
}

// A clocked output task over the 32 lines of port 0, compiled: finite or
// continuous, with regeneration allowed (10097) or not (10158).
struct tBoardOutputTask : tCDIODeviceExpertTask {
  // The optional step more runs after the common settings and before the compile, so it can add to
  // them or replace them. As in the input task, the compile result stays in status for the test to
  // check.
  tBoardOutputTask(const tClockedPortProduct& copy, int32_t acquisition, int32_t regeneration,
                   const std::function<void(tBoardOutputTask&)>& more = {})
      : tCDIODeviceExpertTask(copy) {
    initialize();
    // The 1 is used for the output side throughout, here and as the first argument of the timing
    // calls; the input tasks use 0.
    addChannel(lines(0, 31), 1);
    clockedFinite(1);
    setTiming<int32_t>(1, 0x1300, acquisition);
    set<int32_t>(0x1453, regeneration);
    // An empty std::function throws when it is called, so the default argument has to be tested
    // for first.
    if (more) more(*this);
    expert->compile(status);
  }
  // The output channel's attribute of that identifier.
  nQVQATA200::tAttribute<uint32_t>* channelAttribute(uint32_t id) {
    nQVTRAX100::tStatus2 s;
    nQVQATA200::tAttributeBase* a = expert->getChannelExperts()[0]->queryChannelAttributePtr(id, s);
    return a != nullptr ? static_cast<nQVQATA200::tAttribute<uint32_t>*>(
                              a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<uint32_t>::___classID))
                        : nullptr;
  }
};

// Eight tasks in all: two boards, finite (10178) and continuous (10123), each with and without
// regeneration. The expected lists are the same in form for all of them.
TEST(CDIOBoardPaths, EachOutputPathsControlOperationsInTheirOrder) {
  for (const tClockedPortProduct* copy : {&kPCIe, &kPXIe}) {
    for (const int32_t acquisition : {10178, 10123}) {
      for (const int32_t regeneration : {10097, 10158}) {
        SCOPED_TRACE(std::string(copy->record.modelName) + ", " + std::to_string(acquisition) + ", " +
                     std::to_string(regeneration));
        tBoardOutputTask t(*copy, acquisition, regeneration);
        ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
        tKORACDIODeviceExpert& e = *t.expert;
        ASSERT_NE(e.getOutputStreamBuilder(), nullptr);
        auto& builder = *e.getOutputStreamBuilder();
        auto& timing = *e.getOutputTimingExpert();
        nQVTRAX100::tStatus2& s = t.status;
        const uint32_t controller = timing.getTimingPrimitiveID();
        using tBuilder = std::remove_reference_t<decltype(builder)>;
        using tTiming = std::remove_reference_t<decltype(timing)>;
        ASSERT_FALSE(operationsOf<tBuilder>(builder, &tBuilder::addStartControlOperations, s).empty());
        // The data-transfer sub-expert received the task's sample mode
        // (slot 8) and the regeneration mode (slot 30).
        ASSERT_NE(builder.subExpert(), nullptr);
        // Calls are kept in the order they were made, so the comparison also demands that slot 8
        // comes before slot 30 and that each was called exactly once.
        std::vector<std::pair<uint32_t, uint64_t>> modes;
        for (const auto& call : builder.subExpert()->calls()) {
          if (call.slot == 8 || call.slot == 30) modes.emplace_back(call.slot, call.value);
        }
        EXPECT_EQ(modes, (std::vector<std::pair<uint32_t, uint64_t>>{{8, static_cast<uint64_t>(acquisition)},
                                                                     {30, static_cast<uint64_t>(regeneration)}}));
        // Unlike the input lists, the output lists have no filter line manager, so commit is just
        // the builder followed by the timing expert.
        const tOperations commit = operationsOf<tBuilder>(builder, &tBuilder::addCommitControlOperations, s) +
                                   operationsOf<tTiming>(timing, &tTiming::addCommitControlOperations, s);
        EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addCommitControlOperations, s),
                  commit);
        // With no manager in front, the controller's start 4100 is the very first operation, ahead
        // of the builder's.
        const tOperations start = tOperations{{controller, 4100}} +
                                  operationsOf<tBuilder>(builder, &tBuilder::addStartControlOperations, s) +
                                  operationsOf<tTiming>(timing, &tTiming::addStartControlOperations, s);
        EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addStartControlOperations, s), start);
        // The controller's stop 4101 is the very last operation here, mirroring its place at the
        // head of the start list.
        const tOperations stop = operationsOf<tTiming>(timing, &tTiming::addStopControlOperations, s) +
                                 operationsOf<tBuilder>(builder, &tBuilder::addStopControlOperations, s) +
                                 tOperations{{controller, 4101}};
        EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addStopControlOperations, s), stop);
        const tOperations uncommit = operationsOf<tTiming>(timing, &tTiming::addUncommitControlOperations, s) +
                                     operationsOf<tBuilder>(builder, &tBuilder::addUncommitControlOperations, s);
        EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addUncommitControlOperations, s),
                  uncommit);
        EXPECT_THAT(s, IsClean());
      }
    }
  }
}

// Every word of the output timing record each buffered output path commits
// through the device expert: the 1 kHz divisor, the count split of a
// finite task (the three continuous counts otherwise), the start words of
// a task without start trigger and its delay of 7 ticks, the buffered and
// not-full words the device expert's buffered path gives, and 0x2265 of
// the channel in the onboard-only word.
TEST(CDIOBoardPaths, EachOutputPathCommitsEveryWordOfItsTimingRecord) {
  using S = nQVTARNR100::tOutputTimingControllerSettings;
  for (const tClockedPortProduct* copy : {&kPCIe, &kPXIe}) {
    for (const int32_t acquisition : {10178, 10123}) {
      for (const int32_t regeneration : {10097, 10158}) {
        for (const uint32_t onboardOnly : {0u, 1u}) {
          // This leaves three combinations for each board and sample mode, so twelve tasks are
          // compiled.
          if (onboardOnly != 0 && regeneration != 10097) continue;  // onboard memory alone regenerates
          SCOPED_TRACE(std::string(copy->record.modelName) + ", " + std::to_string(acquisition) + ", " +
                       std::to_string(regeneration) + (onboardOnly != 0 ? ", onboard only" : ""));
          // The lambda captures the loop variables by reference. That holds because the
          // constructor calls it before it returns.
          tBoardOutputTask t(*copy, acquisition, regeneration, [&](tBoardOutputTask& task) {
            task.setTiming<int32_t>(1, 0x2961, 14616);
            task.setTiming<int32_t>(1, 0x18C8, 10304);
            task.setTiming<double>(1, 0x1856, 7.0);
            // The channel attribute selects output from onboard memory alone. The buffer size is
            // then set to the task's 1000 samples; the next test shows that a buffer above the
            // onboard limit would fail the compile.
            if (onboardOnly != 0) {
              tCDIODeviceExpertTask::write(task.channelAttribute(0x2265), 1u);
              task.set<uint64_t>(0x186D, 1000);
            }
          });
          ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
          auto& timing = *t.expert->getOutputTimingExpert();
          ASSERT_EQ(t.task.deployed().count(timing.getTimingPrimitiveID()), 1u);
          const bool finite = acquisition == 10178;
          S expected;
          expected.record.divisor = 100000;
          // A finite task of 1000 samples is committed as one block whose last part holds all 1000
          // samples, with a regular block size of 0. A continuous task carries 0xFFFFFFFE in all
          // three words.
          expected.record.lastBlockSamples = finite ? 1000 : 0xFFFFFFFE;
          expected.record.blockSize = finite ? 0 : 0xFFFFFFFE;
          expected.record.blockCount = finite ? 1 : 0xFFFFFFFE;
          // The flag has the inverse sense of finite: 0 for 10178 and 1 for 10123.
          expected.record.notFinite = finite ? 0 : 1;
          expected.record.noStartCount = 1;
          expected.record.startDelayWord = 7;
          expected.record.underflowNotPause = 0;
          expected.record.bufferedSource = 1;
          expected.record.fifoSource = 0;
          expected.record.transferCondition = 2;
          // This is the only word that differs between the onboard-only task and its buffered
          // counterpart. The words for the buffered source and the transfer stay as they are.
          expected.record.onboardOnly = onboardOnly;
          expected.record.bufferedTransfer = 1;
          expected.resourceID = timing.settings().resourceID;
          EXPECT_TRUE(committedAs(t.task.deployed().at(timing.getTimingPrimitiveID()), expected));
        }
      }
    }
  }
}

// Output from onboard memory alone (0x2265) takes a buffer up to the
// onboard limit 0x230B; one sample more is refused (-200341).
TEST(CDIOBoardPaths, AnOnboardOnlyOutputBufferMayFillTheOnboardLimitAndNoMore) {
  for (const tClockedPortProduct* copy : {&kPCIe, &kPXIe}) {
    // The limit is read from a compiled probe task instead of being written down here, so the test
    // follows each board's own value. The inner scope destroys the probe before the tasks under
    // test are built.
    uint64_t limit = 0;
    {
      tBoardOutputTask probe(*copy, 10123, 10097);
      auto* onboard = probe.typed<uint64_t>(0x230B);
      ASSERT_NE(onboard, nullptr);
      limit = onboard->getEffectiveValue();
    }
    // With a limit above 1 the smallest case, limit - 1, is still a buffer of at least one sample.
    ASSERT_GT(limit, 1u);
    const struct {
      uint64_t bufferSize;
      int32_t code;
    } cases[] = {{limit - 1, 0}, {limit, 0}, {limit + 1, -200341}};
    // The three cases sit right at the boundary: one below and the limit itself must compile, one
    // above must be refused. A code of 0 in the table stands for a clean status.
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(copy->record.modelName) + ", " + std::to_string(c.bufferSize) + " of " +
                   std::to_string(limit));
      // Continuous output with regeneration allowed is used because a task that writes from
      // onboard memory alone has to regenerate.
      tBoardOutputTask t(*copy, 10123, 10097, [&](tBoardOutputTask& task) {
        tCDIODeviceExpertTask::write(task.channelAttribute(0x2265), 1u);
        task.set<uint64_t>(0x186D, c.bufferSize);
      });
      if (c.code == 0) {
        EXPECT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      } else {
        EXPECT_THAT(t.status, HasCode(c.code));
      }
    }
  }
}

// Hardware-timed single-point input at 1 kHz on both boards, in kernel
// mode or with the channel asking for user-mode memory mapping: a task
// that set no wait mode polls in kernel mode (12523, index 0) and yields in
// user mode (12524, index 1); the kernel settings are always deployed, the
// user-mode ones with user mapping; start lists the kernel settings before
// the user ones, stop and uncommit the reverse.
TEST(CDIOBoardPaths, SinglePointInputCommitsItsSettingsAndListsThemInOrder) {
  using S = nQVTARNR100::tInputHWTSPControllerSettings;
  // The setter passed in tells which field is meant; the returned reader is then applied to a
  // deployed snapshot. It answers an optional, so a field that cannot be read compares unequal to
  // index 0 instead of passing for it.
  const auto deviceIndex = committedAt<S>([](S& s, uint32_t m) { s.record.entryWaitMode = static_cast<int32_t>(m); });
  const auto timingIndex = committedAt<S>([](S& s, uint32_t m) { s.record.countWaitMode = static_cast<int32_t>(m); });
  for (const tClockedPortProduct* copy : {&kPCIe, &kPXIe}) {
    for (const bool user : {false, true}) {
      SCOPED_TRACE(std::string(copy->record.modelName) + (user ? ", user mode" : ", kernel mode"));
      // This path sets its timing attributes directly and does not go through clockedFinite. The
      // five values after the set-up are not read by this test.
      const tPath path{"single point",
                       [user](tCDIODeviceExpertTask& t) {
                         t.setTiming<int32_t>(0, 0x1347, 10388);
                         t.setTiming<int32_t>(0, 0x1300, 12522);
                         t.setTiming<double>(0, 0x1344, 1000.0);
                         // Writing to channel expert 0 works here because the task's constructor
                         // adds the channel before it calls the set-up.
                         if (user)
                           tCDIODeviceExpertTask::write(&t.expert->getChannelExperts()[0]->getMemMapAttribute(0), 1);
                       },
                       0,
                       0,
                       1,
                       0,
                       0};
      tBoardInputTask t(*copy, path);
      ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      tKORACDIODeviceExpert& e = *t.expert;
      const auto& kernel = e.kernelInputHWTSP();
      const auto& userSettings = e.userInputHWTSP();
      ASSERT_TRUE(kernel.isDeployed());
      // The user-mode settings must be deployed exactly when the mapping was requested. An
      // unconditional deployment would fail the kernel-mode round.
      ASSERT_EQ(userSettings.isDeployed(), user);
      // The set-up never writes this attribute, so its effective value is the default chosen
      // during the compile.
      auto* waitMode = t.typed<int32_t>(0x2232);
      ASSERT_NE(waitMode, nullptr);
      const int32_t mode = waitMode->getEffectiveValue();
      EXPECT_EQ(mode, user ? 12524 : 12523);
      const uint64_t index = user ? 1 : 0;
      // In user mode both settings objects are checked and both must hold index 1, the kernel ones
      // included. In kernel mode the user settings have no deployed record to look up and are
      // skipped.
      for (const auto* settings : {&kernel, &userSettings}) {
        if (!settings->isDeployed()) continue;
        const auto& deployed = t.task.deployed().at(settings->runtimePrimitiveID);
        EXPECT_EQ(deviceIndex(deployed), std::optional<uint64_t>(index));
        EXPECT_EQ(timingIndex(deployed), std::optional<uint64_t>(index));
      }

      auto& manager = *e.getFilterLineManager();
      auto& builder = *e.getInputStreamBuilder();
      auto& timing = *e.getInputTimingExpert();
      nQVTRAX100::tStatus2& s = t.status;
      const uint32_t controller = timing.getTimingPrimitiveID();
      using tManager = std::remove_reference_t<decltype(manager)>;
      using tBuilder = std::remove_reference_t<decltype(builder)>;
      using tTiming = std::remove_reference_t<decltype(timing)>;
      // Builds the expected pair for one operation code. In user mode both(2, false) gives the
      // kernel settings and then the user settings, and both(3, true) the user settings first. In
      // kernel mode the list has one entry and userFirst makes no difference.
      const auto both = [&](uint32_t code, bool userFirst) {
        tOperations ops{{kernel.runtimePrimitiveID, code}};
        if (user) ops.insert(userFirst ? ops.begin() : ops.end(), {userSettings.runtimePrimitiveID, code});
        return ops;
      };
      // The single-point settings are started with code 2 after the builder and before the timing
      // expert; the rest of the order is that of the clocked paths.
      const tOperations start = operationsOf<tManager>(manager, &tManager::addStartControlOperations, s) +
                                tOperations{{controller, 4100}} +
                                operationsOf<tBuilder>(builder, &tBuilder::addStartControlOperations, s) +
                                both(2, false) + operationsOf<tTiming>(timing, &tTiming::addStartControlOperations, s);
      EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addStartControlOperations, s), start);
      // Code 3 stops the single-point settings after the timing expert and before the builder, so
      // they are stopped while the controller's 4101 is still to come.
      const tOperations stop = operationsOf<tTiming>(timing, &tTiming::addStopControlOperations, s) + both(3, true) +
                               operationsOf<tBuilder>(builder, &tBuilder::addStopControlOperations, s) +
                               tOperations{{controller, 4101}} +
                               operationsOf<tManager>(manager, &tManager::addStopControlOperations, s);
      EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addStopControlOperations, s), stop);
      // Code 4 takes the same place in the uncommit list, between the timing expert and the
      // builder.
      const tOperations uncommit = operationsOf<tTiming>(timing, &tTiming::addUncommitControlOperations, s) +
                                   both(4, true) +
                                   operationsOf<tBuilder>(builder, &tBuilder::addUncommitControlOperations, s) +
                                   operationsOf<tManager>(manager, &tManager::addUncommitControlOperations, s);
      EXPECT_EQ(operationsOf<tKORACDIODeviceExpert>(e, &tKORACDIODeviceExpert::addUncommitControlOperations, s),
                uncommit);
      EXPECT_THAT(s, IsClean());
    }
  }
}

}  // namespace
namespace {

// Every clocked output path ends with the read-back stream of the output
// lines, deployed in the kernel environment: the immediate-digital reader
// of port 0's 32 lines through the port's immediate settings, and the
// digital input stream over the reader. On these buses the buffered output
// runs through the data-transfer sub-expert, so the builder's own DMA,
// FIFO and mapped-I/O settings stay withdrawn.
TEST(CDIOBoardPaths, EachOutputPathDeploysTheReadBackStreamAndNoOtherTransfer) {
  using tReader = nQVWIRO100::tImmedDigStreamSettings;
  using tStream = nQVWIRO100::tDigStreamSettings;
  for (const tClockedPortProduct* copy : {&kPCIe, &kPXIe}) {
    for (const int32_t acquisition : {10178, 10123}) {
      for (const int32_t regeneration : {10097, 10158}) {
        SCOPED_TRACE(std::string(copy->record.modelName) + ", " + std::to_string(acquisition) + ", " +
                     std::to_string(regeneration));
        tBoardOutputTask t(*copy, acquisition, regeneration);
        ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
        const auto& builder = *t.expert->getOutputStreamBuilder();
        const auto& deployed = t.task.deployed();
        // The port's immediate settings: the only immediate-digital settings
        // the task deploys.
        uint32_t port = 0xFFFFFFFF;
        // Primitive identifiers are looked up by class name here because the test has no accessor
        // for the port's settings. A second match fails the check inside the loop, and no match at
        // all fails the one after it.
        for (const auto& [id, d] : deployed) {
          if (d.className == "nQVTARNR100::tKORACDIOImmedDigSettings") {
            EXPECT_EQ(port, 0xFFFFFFFFu);
            port = id;
          }
        }
        ASSERT_NE(port, 0xFFFFFFFFu);
        const uint32_t reader = builder.readBackReader().runtimePrimitiveID;
        const uint32_t stream = builder.readBackStream().runtimePrimitiveID;
        ASSERT_EQ(deployed.count(reader), 1u);
        ASSERT_EQ(deployed.count(stream), 1u);
        // Each row names the snapshot to read, the field and the expected value. Together they
        // check the chain: the reader points to the port's primitive, and the stream points to the
        // reader. The mask 0xFFFFFFFF covers the 32 lines, and 32 lines take 4 bytes, the expected
        // width. The stream's source is held in its field lineMask, so that row expects an
        // identifier and not a mask.
        const struct {
          const char* name;
          uint32_t settings;
          std::function<std::optional<uint64_t>(const tSettingsSnapshot&)> read;
          uint64_t expected;
        } fields[] = {
            {"reader line mask", reader, committedAt<tReader>([](tReader& r, uint32_t m) { r.lineMask = m; }),
             0xFFFFFFFF},
            {"reader port primitive", reader,
             committedAt<tReader>([](tReader& r, uint32_t m) { r.latchedPrimitiveID = m; }), port},
            {"reader width", reader, committedAt<tReader>([](tReader& r, uint32_t m) { r.portWidthBytes = m; }), 4},
            {"reader mode", reader, committedAt<tReader>([](tReader& r, uint32_t m) { r.mode = m; }), 4},
            {"stream source", stream, committedAt<tStream>([](tStream& r, uint32_t m) { r.lineMask = m; }), reader},
            {"stream width", stream, committedAt<tStream>([](tStream& r, uint32_t m) { r.rawDataWidth = m; }), 4},
            {"stream direction", stream, committedAt<tStream>([](tStream& r, uint32_t m) { r.direction = m; }), 4},
            {"stream mode", stream, committedAt<tStream>([](tStream& r, uint32_t m) { r.mode = m; }), 1},
        };
        // The row's name is printed on failure because all rows share this one comparison.
        for (const auto& f : fields) {
          EXPECT_EQ(f.read(deployed.at(f.settings)), std::optional<uint64_t>(f.expected)) << f.name;
        }
        EXPECT_EQ(deployed.at(reader).supervisorClassName, "nQVWIRO100::tImmedDigReaderSup");
        EXPECT_EQ(deployed.at(reader).environment.getKind(), 2u);
        EXPECT_EQ(deployed.at(stream).supervisorClassName, "nQVWIRO100::tDigInputStreamSup");
        EXPECT_EQ(deployed.at(stream).environment.getKind(), 2u);
        // The three transfers must not merely be unused: a deployed one would be an extra path
        // beside the sub-expert. For the mapped I/O the task's own map is checked as well.
        EXPECT_FALSE(builder.dmaTransfer().isDeployed());
        EXPECT_FALSE(builder.fifoTransfer().isDeployed());
        EXPECT_FALSE(builder.mappedIO().isDeployed());
        EXPECT_EQ(deployed.count(builder.mappedIO().getRuntimePrimitiveID()), 0u);
      }
    }
  }
}

// An unbuffered clocked input (buffer size 0x186C of 0) on these buses
// reads through the immediate transfer, deployed in the kernel
// environment and bound to the device expert's timing controller: the
// first four words 2, 1, 4 and the finite flag, the samples per channel,
// the timed word 1 and the factory of the immediate-transfer primitive.
TEST(CDIOBoardPaths, AnUnbufferedInputPathDeploysTheImmediateTransfer) {
  using S = nQVTARNR100::tInputImmediateTransferSettings;
  for (const tClockedPortProduct* copy : {&kPCIe, &kPXIe}) {
    // The second value is the finite flag expected in the committed record: 1 for 10178 and 0 for
    // 10123.
    for (const auto& [acquisition, finite] : {std::pair{10178, 1u}, std::pair{10123, 0u}}) {
      SCOPED_TRACE(std::string(copy->record.modelName) + ", " + std::to_string(acquisition));
      // The buffer size of 0 is what selects the immediate transfer. The zeros after the set-up
      // are not read by this test.
      const tPath path{"unbuffered",
                       [acquisition](tCDIODeviceExpertTask& t) {
                         t.clockedFinite(0);
                         t.setTiming<int32_t>(0, 0x1300, acquisition);
                         t.set<uint64_t>(0x186C, 0);
                       },
                       0,
                       0,
                       0,
                       0,
                       0};
      tBoardInputTask t(*copy, path);
      ASSERT_THAT(t.status, IsClean()) << t.status.getFile() << ":" << t.status.getLine();
      const auto& builder = *t.expert->getInputStreamBuilder();
      const auto& immediate = builder.immediateTransfer();
      // The record is looked up by the identifier of these settings below, so they have to be
      // deployed before the lookup makes sense.
      ASSERT_TRUE(immediate.isDeployed());
      const auto& deployed = t.task.deployed().at(immediate.runtimePrimitiveID);
      EXPECT_EQ(deployed.supervisorClassName, "nQVTARNR100::tInputImmediateTransferSupervisor");
      EXPECT_EQ(deployed.environment.getKind(), 2u);
      // The samples per channel are 1000 in both rounds, so the continuous task also carries the
      // count and only the finite flag tells the two apart. The timing controller row ties the
      // transfer to the same primitive that the input timing expert reports.
      const struct {
        const char* name;
        std::function<std::optional<uint64_t>(const tSettingsSnapshot&)> read;
        uint64_t expected;
      } fields[] = {
          {"first word", committedAt<S>([](S& r, uint32_t m) { r.record.pollMode = static_cast<int32_t>(m); }), 2},
          {"second word", committedAt<S>([](S& r, uint32_t m) { r.record.channelCount = m; }), 1},
          {"third word", committedAt<S>([](S& r, uint32_t m) { r.record.valueWidth = m; }), 4},
          {"finite flag", committedAt<S>([](S& r, uint32_t m) { r.record.finite = m; }), finite},
          {"samples per channel", committedAt<S>([](S& r, uint32_t m) { r.record.totalSamples = m; }), 1000},
          {"timed word", committedAt<S>([](S& r, uint32_t m) { r.record.hardwareTimed = m; }), 1},
          {"timing controller", committedAt<S>([](S& r, uint32_t m) { r.reference.timingPrimitiveID = m; }),
           t.expert->getInputTimingExpert()->getTimingPrimitiveID()},
      };
      for (const auto& f : fields) {
        EXPECT_EQ(f.read(deployed), std::optional<uint64_t>(f.expected)) << f.name;
      }
      // The factory name is text and not a 32-bit word, so it needs the text reader and a setter
      // that takes a string.
      EXPECT_EQ(
          committedText<S>(deployed, [](S& r, const char* m) { r.reference.factoryClassName = nQVSTL100::tString(m); }),
          std::optional<std::string>("nQVTARNR100::tInputImmediateTransferPrimitiveFactory"));
      // The immediate transfer is itself the end of the builder's chain: no further stream is
      // placed on top of it.
      EXPECT_EQ(builder.terminal().getPrimitiveID(), immediate.runtimePrimitiveID);
    }
  }
}

}  // namespace
