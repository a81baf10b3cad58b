// Waiting for the next sample clock: which control code each wait sends,
// the time-out conversion and the late-sample flag.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "module/expertbase/sourcePaths.h"
#include "module/expertbase/timing/tWaitForNextSampleClockExpert.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNX100::tWaitForNextSampleClockExpert;
using nQVTEST000::F64;
using tOp = tFakeTaskFacade::tOp;

// The tests drive the expert against a fake task facade that records each control call and can be
// scripted to answer one with a status. The expert remembers the last time-out between calls, so
// the order of waits inside a test matters: a changed time-out goes out as code 401 with four
// bytes of milliseconds, a repeated one as code 400 with no block. The remaining tests cover the
// conversion alone, the late flag, an object made through its registered class, and a status that
// has failed beforehand.
std::vector<uint8_t> u32Bytes(uint32_t v) {
  std::vector<uint8_t> b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

struct tSent {
  uint32_t code;
  std::vector<uint8_t> block;
  friend bool operator==(const tSent&, const tSent&) = default;
};
// GoogleTest finds this by argument-dependent lookup; a mismatch then prints the code and the
// block's length, not its bytes.
void PrintTo(const tSent& s, std::ostream* os) { *os << "code " << s.code << " with " << s.block.size() << " bytes"; }

// Keeps the order of the calls and only their code and input block, so a whole sequence of waits
// compares in one expectation.
std::vector<tSent> sent(const tFakeTaskFacade& facade) {
  std::vector<tSent> out;
  for (const auto& c : facade.callsOf(tOp::control)) out.push_back({c.operation.code, c.inBlock});
  return out;
}

TEST(WaitForNextSampleClock, AFirstWaitSetsTheTimeoutAndTheNextOnesOnlyWait) {
  tFakeTaskFacade facade;
  tStatus2 status;
  tWaitForNextSampleClockExpert expert(&facade, status);
  // 7 is a value no wait writes, so a later 0 proves the flag was written and a later 7 that it
  // was left alone.
  uint32_t late = 7;
  expert.waitForNextSampleClock(10.0, &late, status);
  EXPECT_EQ(late, 0u);
  expert.waitForNextSampleClock(10.0, &late, status);
  expert.waitForNextSampleClock(0.0005, &late, status);
  expert.waitForNextSampleClock(-1.0, &late, status);
  expert.waitForNextSampleClock(std::numeric_limits<double>::infinity(), &late, status);
  EXPECT_THAT(status, HasCode(0));
  // 10.0 s is 10000 ms, and its repeat needs no block. 0.0005 s is half a millisecond and rounds
  // up to 1. -1.0 and infinity both convert to 0xFFFFFFFF, yet the second still sends 401, so a
  // change is not judged by the converted milliseconds.
  const std::vector<tSent> expected = {{401, u32Bytes(10000)},
                                       {400, {}},
                                       {401, u32Bytes(1)},
                                       {401, u32Bytes(0xFFFFFFFFu)},
                                       {401, u32Bytes(0xFFFFFFFFu)}};
  EXPECT_EQ(sent(facade), expected);
  for (const auto& c : facade.callsOf(tOp::control)) EXPECT_EQ(c.operation.runtimePrimitiveID, 0xFFFFFFFFu);
  EXPECT_EQ(facade.callsOf(tOp::control)[1].outBlockSize, 0u);
}

TEST(WaitForNextSampleClock, EvenTheFirstWaitWithoutLimitSendsTheTimeout) {
  tFakeTaskFacade facade;
  tStatus2 status;
  tWaitForNextSampleClockExpert expert(&facade, status);
  uint32_t late = 0;
  // A new expert remembers -10.0, not -1.0, so even a wait without limit counts as a change here.
  expert.waitForNextSampleClock(-1.0, &late, status);
  EXPECT_EQ(sent(facade), (std::vector<tSent>{{401, u32Bytes(0xFFFFFFFFu)}}));
}

TEST(WaitForNextSampleClock, ANegativeTimeoutIsReportedAndRememberedAndTheNextWaitSends400) {
  tFakeTaskFacade facade;
  tStatus2 status;
  tWaitForNextSampleClockExpert expert(&facade, status);
  uint32_t late = 7;
  expert.waitForNextSampleClock(-2.0, &late, status);
  EXPECT_THAT(status, AllOf(HasCode(-200453), AtFile(nQVTARNX100::kWaitForNextSampleClockExpertPath)));
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{200, F64({-2.0})}}));
  EXPECT_EQ(late, 7u) << "isLate is left alone";
  const auto calls = facade.callsOf(tOp::control);
  ASSERT_EQ(calls.size(), 1u) << "the target is still called, with the failed status";
  EXPECT_EQ(calls[0].entryCode, -200453);
  EXPECT_EQ(calls[0].operation.code, 401u);
  EXPECT_EQ(expert.getLastTimeout(), -2.0);

  // The refused -2.0 was remembered all the same, so this wait sees no change, skips the
  // conversion and ends clean. It needs a new status because a wait returns at once on a failed
  // one.
  tStatus2 fresh;
  expert.waitForNextSampleClock(-2.0, &late, fresh);
  EXPECT_THAT(fresh, HasCode(0));
  EXPECT_EQ(facade.callsOf(tOp::control).back().operation.code, 400u);
}

TEST(ConvertTimeout, CeilsToMillisecondsAndRefusesWhatDoesNotFit) {
  struct tCase {
    double seconds;
    uint32_t ms;
    int32_t code;
  };
  // 4294967.294 s gives 4294967294, the largest finite count; one millisecond more would equal
  // 0xFFFFFFFF, the value for no limit, and is refused. Of the negative values only -1.0 is
  // accepted. A refusal returns 0 along with the error.
  const tCase cases[] = {{0.0, 0, 0},
                         {0.0005, 1, 0},
                         {1.0, 1000, 0},
                         {4294967.294, 4294967294u, 0},
                         {4294967.295, 0, -200453},
                         {1e300, 0, -200453},
                         {-1.0, 0xFFFFFFFFu, 0},
                         {-0.5, 0, -200453},
                         {-std::numeric_limits<double>::infinity(), 0, -200453},
                         {std::numeric_limits<double>::quiet_NaN(), 0, -200453}};
  for (const tCase& c : cases) {
    tStatus2 status;
    EXPECT_EQ(nQVTARNX100::convertTimeout(c.seconds, status), c.ms) << c.seconds;
    EXPECT_THAT(status, HasCode(c.code)) << c.seconds;
  }
}

TEST(WaitForNextSampleClock, AFailedWaitWithANewTimeoutBecomes200475) {
  tFakeTaskFacade facade;
  facade.scriptControl(401, {-88700, {}});
  tStatus2 status;
  tWaitForNextSampleClockExpert expert(&facade, status);
  uint32_t late = 7;
  expert.waitForNextSampleClock(1.0, &late, status);
  EXPECT_THAT(status, AllOf(HasCode(-200475), AtFile(nQVTARNX100::kWaitForNextSampleClockExpertPath)));
  EXPECT_EQ(late, 7u);

  // The same failure of a plain wait is passed on, and isLate is still computed.
  facade.scriptControl(400, {-88700, {}});
  // The failed wait still stored 1.0, so the same time-out now goes out as code 400, whose error
  // is not replaced.
  tStatus2 second;
  expert.waitForNextSampleClock(1.0, &late, second);
  EXPECT_THAT(second, HasCode(-88700));
  EXPECT_EQ(late, 0u);
}

TEST(WaitForNextSampleClock, ALateSampleCodeSetsIsLateAndStays) {
  struct tCase {
    int32_t code;
    uint32_t late;
  };
  // The sign is ignored: 0x33380 counts as late whether it comes as a warning or an error. 0x33300
  // lies below the late codes, and so does 200474, which is smaller than 0x33300 (209664).
  const tCase cases[] = {{0x33380, 1}, {0x7FFFF, 1}, {-0x33380, 1}, {0x33300, 0}, {-0x33300, 0}, {-200474, 0}};
  for (const tCase& c : cases) {
    tFakeTaskFacade facade;
    facade.scriptControl(400, {c.code, {}});
    tStatus2 status;
    tWaitForNextSampleClockExpert expert(&facade, status);
    uint32_t late = 7;
    expert.waitForNextSampleClock(-10.0, &late, status);  // the remembered time-out: code 400
    EXPECT_EQ(late, c.late) << c.code;
    EXPECT_THAT(status, HasCode(c.code));
  }
}

TEST(WaitForNextSampleClock, TheRegisteredObjectHasNoOperationsAndCannotWait) {
  tStatus2 status;
  auto* expert = nQVTARNR100::createInstanceAs<tWaitForNextSampleClockExpert>(
      nQVTARNR100::classOf<tWaitForNextSampleClockExpert>(), status);
  ASSERT_NE(expert, nullptr);
  EXPECT_EQ(expert->getWaitOperation(), (nQVOBLA100::tControlOperation{0xFFFFFFFFu, 0}));
  EXPECT_EQ(expert->getWaitWithTimeoutOperation(), (nQVOBLA100::tControlOperation{0xFFFFFFFFu, 0}));
  EXPECT_NE(expert->___CPPKRLDynamicCast(&nQVQATA200::iWaitForNextSampleClockExpert::___classID), nullptr);
  uint32_t late = 7;
  expert->waitForNextSampleClock(1.0, &late, status);
  EXPECT_THAT(status, HasCode(-50004));
  EXPECT_EQ(late, 7u);
  nQVTARNR100::destroyThroughClass(expert, status);
}

TEST(WaitForNextSampleClock, NothingHappensWhenTheStatusAlreadyFailed) {
  tFakeTaskFacade facade;
  tStatus2 status;
  tWaitForNextSampleClockExpert expert(&facade, status);
  // The status fails only after construction, so it is the wait itself that must return early,
  // before a facade call of any kind.
  status._setBareCode(-1);
  uint32_t late = 7;
  expert.waitForNextSampleClock(1.0, &late, status);
  EXPECT_TRUE(facade.calls().empty());
  EXPECT_EQ(late, 7u);
}

}  // namespace
