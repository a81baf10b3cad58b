/*
 * Takes tThreadController through start, join and destruction on a win32 thread layer whose
 * nQVWIN000 switches can fail thread creation, fail priority changes or hold new threads back. A
 * test hands a gated runnable to start, uses the runnable's latches to fix where the thread
 * stands, and then reads the controller's flags, the status record and the count of open handles.
 * The switches are shared by the whole process, so the fixture puts them back after each test. The
 * runnables live on the test's stack, so a test that lets a thread run waits for its end, by join
 * or by the done latch.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "module/runtime/threads/tThreadController.h"
#include "platform/win32/threads.h"
#include "testsupport/allocFaults.h"
#include "testsupport/latch.h"

namespace {

using nQVTARNR100::nQVBRISK000::iThread;
using nQVTARNR100::nQVBRISK000::tThreadController;
using Record = ::nQVBRISK000::tStatus;

// The two paths tell which layer reported: the controller itself for a start while started, the
// thread code below it for creation, allocation and priority errors. They are compared as text,
// mixed slashes included.
constexpr char kControllerPath[] = "dep_mirror\\deps\\qvbrisk\\includes\\qvbrisk\\protons\\thread\\tthreadcontroller";
constexpr char kThreadPath[] = "dep_mirror\\deps\\qvbrisk\\includes\\qvbrisk/quarks/thread";

// Runs until released, then lingers a little before it records its end, so
// a join that does not wait is seen.
class tGatedRunnable : public iThread {
 public:
  // running opens before the wait at gate, so a test that has waited for running knows the thread
  // is inside run and cannot end until gate opens.
  void run() override {
    runs.fetch_add(1);
    running.count_down();
    gate.wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    finished.store(true);
    // Counted down last, for the tests that destroy the controller early and have no join to wait
    // in.
    done.count_down();
  }
  // A count, not a flag, so a runnable that ran twice shows as well as one that never ran.
  std::atomic<int> runs{0};
  std::atomic<bool> finished{false};
  nQVTEST::tLatch running{1};
  nQVTEST::tLatch gate{1};
  nQVTEST::tLatch done{1};
};

void expectReport(const Record& r, int32_t code, const char* file, uint32_t line) {
  EXPECT_EQ(r.code, code);
  EXPECT_STREQ(r.component, "qvtarnru");
  EXPECT_STREQ(r.file, file);
  EXPECT_EQ(r.line, line);
}

class ThreadController : public ::testing::Test {
 protected:
  // Runs after the test body's locals are gone, so the destructors of its controllers must have
  // closed their handles by now.
  void TearDown() override {
    nQVWIN000::setInitialThreadPriority(nQVWIN000::THREAD_PRIORITY_NORMAL);
    nQVWIN000::setThreadPriorityFails(false);
    nQVWIN000::failNextThreadCreations(0);
    nQVWIN000::holdNewThreads(false);
    EXPECT_EQ(nQVWIN000::openThreadHandles(), 0);
  }
};

TEST_F(ThreadController, RunsTheRunnableOnANamedThreadAndJoins) {
  tGatedRunnable body;
  {
    tThreadController controller;
    Record status;
    // TearDown does not reset this counter, so the test compares with the value before start, not
    // with 0.
    const uint64_t priorityCalls = nQVWIN000::setThreadPriorityCalls();
    controller.start(body, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_TRUE(controller.isStarted());
    EXPECT_TRUE(controller.isHandleOpen());
    EXPECT_NE(controller.threadId(), 0u);
    EXPECT_EQ(nQVWIN000::threadNameOf(controller.threadId()), "qvtarnru");
    EXPECT_EQ(nQVWIN000::setThreadPriorityCalls(), priorityCalls);  // normal already
    body.gate.count_down();
    // join ends the started state but keeps the handle, so from here isStarted and isHandleOpen
    // differ.
    controller.join();
    EXPECT_TRUE(body.finished.load());
    EXPECT_FALSE(controller.isStarted());
    EXPECT_TRUE(controller.isHandleOpen());  // closed by the destructor
    EXPECT_EQ(nQVWIN000::openThreadHandles(), 1);
  }
  EXPECT_EQ(body.runs.load(), 1);
}

TEST_F(ThreadController, ASecondStartBeforeJoinIsRefused) {
  tGatedRunnable first;
  tGatedRunnable second;
  tThreadController controller;
  Record status;
  controller.start(first, status);
  const uint32_t id = controller.threadId();
  Record again;
  controller.start(second, again);
  expectReport(again, -52016, kControllerPath, 56);
  EXPECT_EQ(controller.threadId(), id);
  EXPECT_TRUE(controller.isStarted());
  first.gate.count_down();
  controller.join();
  EXPECT_TRUE(first.finished.load());
  EXPECT_EQ(second.runs.load(), 0);

  // After the join a new start closes the old handle and runs again.
  Record third;
  // Opened ahead of the start, or the thread would block at the gate and the join below would
  // never return.
  second.gate.count_down();
  controller.start(second, third);
  EXPECT_EQ(third.code, 0);
  EXPECT_NE(controller.threadId(), id);
  EXPECT_EQ(nQVWIN000::openThreadHandles(), 1);
  controller.join();
  EXPECT_EQ(second.runs.load(), 1);
}

TEST_F(ThreadController, AThreadThatCannotBeCreatedIsReported) {
  tGatedRunnable body;
  tThreadController controller;
  Record status;
  nQVWIN000::failNextThreadCreations(1);
  controller.start(body, status);
  expectReport(status, -52008, kThreadPath, 469);
  EXPECT_FALSE(controller.isStarted());
  EXPECT_FALSE(controller.isHandleOpen());
  controller.join();  // nothing to wait for
  EXPECT_EQ(body.runs.load(), 0);
}

// When the priority change fails the thread already exists and may be using the runnable. start
// therefore reports the error but stays started; otherwise join would return early and body would
// be destroyed under a running thread.
TEST_F(ThreadController, AFailedPriorityChangeStillLetsJoinWaitForTheThread) {
  tGatedRunnable body;
  tThreadController controller;
  Record status;
  // The thread must begin at a priority other than normal, because at normal start makes no
  // priority call that could fail.
  nQVWIN000::setInitialThreadPriority(2);
  nQVWIN000::setThreadPriorityFails(true);
  controller.start(body, status);
  expectReport(status, -52008, kThreadPath, 864);
  EXPECT_TRUE(controller.isStarted());
  EXPECT_TRUE(controller.isHandleOpen());
  Record again;
  controller.start(body, again);
  EXPECT_EQ(again.code, -52016);
  body.running.wait();
  body.gate.count_down();
  controller.join();
  EXPECT_TRUE(body.finished.load());  // join waited: the runnable may go now
  EXPECT_EQ(body.runs.load(), 1);
}

TEST_F(ThreadController, AThreadStartedAtAnotherPriorityIsSetToNormal) {
  tGatedRunnable body;
  body.gate.count_down();
  tThreadController controller;
  Record status;
  nQVWIN000::setInitialThreadPriority(-2);
  const uint64_t priorityCalls = nQVWIN000::setThreadPriorityCalls();
  controller.start(body, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(nQVWIN000::setThreadPriorityCalls(), priorityCalls + 1);
  controller.join();
}

TEST_F(ThreadController, PriorityWithoutAHandleIsRefused) {
  tThreadController controller;
  Record status;
  controller.setThreadPriorityNormal(status);
  expectReport(status, -52010, kThreadPath, 857);
  Record failed;
  // A record that already holds an error passes through unchanged: -1 stays and is not replaced by
  // -52010.
  failed.code = -1;
  controller.setThreadPriorityNormal(failed);
  EXPECT_EQ(failed.code, -1);
}

// start looks at the status before it creates anything, so the earlier -7 is kept and no handle is
// opened.
TEST_F(ThreadController, AnErrorInTheStatusStartsNoThread) {
  tGatedRunnable body;
  tThreadController controller;
  Record status;
  ::nQVBRISK000::setStatusWithLocation(status, -7, "x", "y", 1);
  controller.start(body, status);
  EXPECT_EQ(status.code, -7);
  EXPECT_FALSE(controller.isStarted());
  EXPECT_FALSE(controller.isHandleOpen());
  EXPECT_EQ(nQVWIN000::openThreadHandles(), 0);
}

TEST_F(ThreadController, DestroyingTheControllerClosesTheHandleWithoutWaiting) {
  tGatedRunnable body;
  {
    tThreadController controller;
    Record status;
    controller.start(body, status);
    body.running.wait();
  }
  EXPECT_EQ(nQVWIN000::openThreadHandles(), 0);
  EXPECT_FALSE(body.finished.load());  // still running
  // No controller is left to join, so the test itself releases the thread and waits for it before
  // body leaves the stack.
  body.gate.count_down();
  body.done.wait();
}

TEST_F(ThreadController, AThreadNeverTouchesAControllerDestroyedBeforeItRan) {
  tGatedRunnable body;
  body.gate.count_down();
  // A raw buffer lets the test overwrite the controller's memory after the destructor while still
  // owning it; alignas gives the alignment placement new needs.
  alignas(tThreadController) unsigned char storage[sizeof(tThreadController)];
  // Held before start, so start succeeds while the thread has not yet run a step.
  nQVWIN000::holdNewThreads(true);
  auto* controller = ::new (storage) tThreadController();
  Record status;
  controller->start(body, status);
  EXPECT_EQ(status.code, 0);
  controller->~tThreadController();
  // The memory is reused for something else before the thread gets to run.
  std::memset(storage, 0xA5, sizeof storage);
  // Only now does the thread run. A pointer it kept to the controller would lead to 0xA5 bytes, so
  // it must work from data held apart from the controller.
  nQVWIN000::holdNewThreads(false);
  body.done.wait();
  EXPECT_EQ(body.runs.load(), 1);
}

TEST_F(ThreadController, ARecordForTheThreadThatCannotBeAllocatedStartsNothing) {
  tGatedRunnable body;
  tThreadController controller;
  Record status;
  {
    // The scope covers start alone, so the checks after it can allocate again.
    nQVTEST000::tFailAllAllocations fail;
    controller.start(body, status);
  }
  // Same line as a failed creation, so here the code, -50352 against -52008, tells the two apart.
  expectReport(status, -50352, kThreadPath, 469);
  EXPECT_FALSE(controller.isStarted());
  EXPECT_FALSE(controller.isHandleOpen());
  EXPECT_EQ(body.runs.load(), 0);
}

}  // namespace
