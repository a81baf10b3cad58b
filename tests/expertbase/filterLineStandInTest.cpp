// The timing ASIC's filter-line manager stand-in: lines from a counter,
// specifications kept exactly as handed over, the call log, control
// operations and injected failures.
#include <gtest/gtest.h>

#include "platform/korau/filterLines.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace nQVKORAX100 {
namespace {

// Distinct addresses standing for a trigger's attributes; the manager only
// keeps them.
struct tFakeAttributes {
  // Six slots of eight bytes, one for each attribute pointer that a specification takes.
  alignas(8) unsigned char storage[6][8] = {};
  // The result serves only as an address to compare. No object of type T lives there, so it must
  // not be dereferenced, and i must lie in 0 to 5.
  template <class T>
  T* at(int i) {
    return reinterpret_cast<T*>(storage[i]);
  }
};

// Gives each attribute argument its own slot, 0 to 5 in order, so that two swapped pointers would
// be noticed. The devices differ only in their first word. The caller's sourceLine works as a tag
// that tells specifications for the same filter line apart.
tTriggerFilterLineSpecification makeSpecification(tFakeAttributes& a, uint32_t line, uint32_t sourceLine) {
  static const uint8_t kTail[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  tFilterLineEnd source;
  source.device = nQVHUXO100::tGUID(0x11111111, 2, 3, kTail);
  source.line = sourceLine;
  tFilterLineEnd target;
  target.device = nQVHUXO100::tGUID(0x22222222, 2, 3, kTail);
  target.line = 7;
  return tTriggerFilterLineSpecification(a.at<tSourceTerminalAttribute>(0), a.at<tFilterEnableAttribute>(1),
                                         a.at<tFilterEnableAttribute>(2), a.at<tFilterValueAttribute>(3),
                                         a.at<tFilterTextAttribute>(4), a.at<tFilterValueAttribute>(5), 0, source,
                                         target, line);
}

class FilterLineManagerTest : public ::testing::Test {
 protected:
  // The factory returns only the interface, so the recording object is fetched separately. This
  // has to follow the creation directly, because the lookup yields the latest manager created; the
  // last assertion confirms that both pointers mean the same object.
  void SetUp() override {
    tTriggerFilterLineManagerParameter parameter;
    parameter.word5 = 1;
    nQVTRAX100::tStatus2 status;
    manager = tFilterLineManagerFactory::createFilterLineManager(parameter, status);
    ASSERT_THAT(status, IsClean());
    ASSERT_NE(manager, nullptr);
    recording = lastCreatedFilterLineManager();
    ASSERT_EQ(static_cast<iFilterLineManager*>(recording), manager);
  }
  // Uses a status of its own, so an error that a test provoked on purpose does not reach the
  // clean-up.
  void TearDown() override {
    nQVTRAX100::tStatus2 status;
    tFilterLineManagerFactory::destroyFilterLineManager(manager, status);
  }

  iFilterLineManager* manager = nullptr;
  // A second view of the object behind manager, used for its logs and injected failures. It is
  // destroyed through manager and must not be released separately.
  tRecordingFilterLineManager* recording = nullptr;
};

TEST_F(FilterLineManagerTest, HandsOutLinesFromACounterAndKeepsEverySpecificationAsHandedOver) {
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(manager->reserveLine(status), 0u);
  EXPECT_EQ(manager->reserveLine(status), 1u);
  tFakeAttributes a;
  manager->addSpecification(makeSpecification(a, 0, 40), status);
  manager->addSpecification(makeSpecification(a, 1, 41), status);
  manager->addSpecification(makeSpecification(a, 0, 42), status);  // replaces line 0's
  EXPECT_THAT(status, IsClean());

  // specifications() is the full history, so the replaced one still counts: three were added,
  // while held() keeps one per line and has two.
  ASSERT_EQ(recording->specifications().size(), 3u);
  const tTriggerFilterLineSpecification& first = recording->specifications()[0];
  EXPECT_EQ(first.sourceTerminal, a.at<tSourceTerminalAttribute>(0));
  EXPECT_EQ(first.enable1, a.at<tFilterEnableAttribute>(1));
  EXPECT_EQ(first.enable2, a.at<tFilterEnableAttribute>(2));
  EXPECT_EQ(first.value1, a.at<tFilterValueAttribute>(3));
  EXPECT_EQ(first.text, a.at<tFilterTextAttribute>(4));
  EXPECT_EQ(first.value2, a.at<tFilterValueAttribute>(5));
  EXPECT_EQ(first.source.device.data1(), 0x11111111u);
  EXPECT_EQ(first.source.line, 40u);
  EXPECT_EQ(first.target.device.data1(), 0x22222222u);
  EXPECT_EQ(first.target.line, 7u);
  EXPECT_EQ(first.filterLine, 0u);

  ASSERT_EQ(recording->held().size(), 2u);
  EXPECT_EQ(recording->held()[0].source.line, 42u);

  manager->releaseLine(0, status);
  ASSERT_EQ(recording->held().size(), 1u);
  EXPECT_EQ(recording->held()[0].filterLine, 1u);
  EXPECT_EQ(recording->reservedLines(), std::vector<uint32_t>{1});
}

TEST_F(FilterLineManagerTest, LogsCallsWithTheEntryCodeAndDoesNothingAfterAnError) {
  nQVTRAX100::tStatus2 status;
  status._setBareCode(-1);
  // After an error the caller gets the marker value and not a line number, so a result must be
  // compared with kNoFilterLine before it is used as a line.
  EXPECT_EQ(manager->reserveLine(status), kNoFilterLine);
  tFakeAttributes a;
  manager->addSpecification(makeSpecification(a, 0, 1), status);
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> collector;
  manager->addCommitControlOperations(collector, status);
  EXPECT_TRUE(recording->specifications().empty());
  EXPECT_TRUE(collector.items.empty());
  // The calls are logged even though they have no effect: reserve, add and commit make three.
  ASSERT_EQ(recording->calls().size(), 3u);
  EXPECT_EQ(recording->calls()[0].operation, tFilterLineOperation::reserve);
  // The entry code is what the status held when the call came in, here -1.
  EXPECT_EQ(recording->calls()[0].entryCode, -1);
  EXPECT_EQ(recording->calls()[2].operation, tFilterLineOperation::commit);
}

TEST_F(FilterLineManagerTest, AddsOneControlOperationPerPhaseUnderItsOwnIdentifier) {
  nQVTRAX100::tStatus2 status;
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> collector;
  manager->addCommitControlOperations(collector, status);
  manager->addStartControlOperations(collector, status);
  manager->addStopControlOperations(collector, status);
  manager->addUncommitControlOperations(collector, status);
  // All four operations carry this one identifier and differ only in their code; the collector
  // keeps them in call order.
  const uint32_t id = recording->runtimePrimitiveID();
  EXPECT_EQ(collector.items, (std::vector<nQVOBLA100::tControlOperation>{{id, kFilterLineCommitCode},
                                                                         {id, kFilterLineStartCode},
                                                                         {id, kFilterLineStopCode},
                                                                         {id, kFilterLineUncommitCode}}));
}

TEST_F(FilterLineManagerTest, InjectedFailuresReachTheCallerOnce) {
  // The failure is tied to one kind of operation and is used up by the first call of that kind.
  recording->failNext(tFilterLineOperation::resolve, -50150);
  nQVTRAX100::tStatus2 status;
  manager->resolve(status);
  EXPECT_THAT(status, HasCode(-50150));
  // Without this the second call would still carry the old error, and the check could not tell
  // whether the failure had been used up.
  status.clear();
  manager->resolve(status);
  EXPECT_THAT(status, IsClean());
}

TEST(FilterLineManagerFactoryTest, CreationCanFailAndDestructionBalances) {
  // The count is compared with its value at the start and not with zero, so managers alive
  // elsewhere do not disturb the test.
  const size_t before = liveFilterLineManagerCount();
  failNextFilterLineManagerCreation(-50352);
  nQVTRAX100::tStatus2 status;
  EXPECT_EQ(tFilterLineManagerFactory::createFilterLineManager(tTriggerFilterLineManagerParameter{}, status), nullptr);
  EXPECT_THAT(status, HasCode(-50352));
  // A failed creation must leave no live manager behind.
  EXPECT_EQ(liveFilterLineManagerCount(), before);

  // A separate status is needed, because the first one still holds -50352 and is passed on to the
  // destruction below.
  nQVTRAX100::tStatus2 clean;
  iFilterLineManager* m =
      tFilterLineManagerFactory::createFilterLineManager(tTriggerFilterLineManagerParameter{}, clean);
  EXPECT_EQ(liveFilterLineManagerCount(), before + 1);
  tFilterLineManagerFactory::destroyFilterLineManager(m, status);  // whatever the status holds
  EXPECT_EQ(liveFilterLineManagerCount(), before);
}

}  // namespace
}  // namespace nQVKORAX100
