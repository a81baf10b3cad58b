// The device experts' wait-mode rule in both forms: the AI form (any set
// value counts, an unbuffered task takes the default, only the interval is
// refused without a buffer) and the AO form (only the application's value
// counts, an unbuffered task is left alone, any set mode is refused).
#include <vector>

#include "module/expertbase/device/waitMode.h"
#include "testPrelude.h"

namespace {

using nQVTARNX100::commitWaitMode;
using nQVTARNX100::tUnbufferedWaitRefusal;
using nQVTARNX100::tWaitModeRule;
using nQVTARNX100::tWaitModeTask;

constexpr int32_t kWaitBlock = 12523;
constexpr int32_t kWaitSleep = 12547;
constexpr char kPath[] = "source/qvmfxx/waitModeTest";

// Truncates, and relies on the product fitting 32 bits, which the 0.25 s used here does: exactly
// 250.
uint32_t wholeMilliseconds(double seconds, tStatus2&) { return static_cast<uint32_t>(seconds * 1000.0); }

// The last two numbers are the locations reported with the two error codes, in the same order: 11
// goes with -200691 and 12 with -200924.
constexpr tWaitModeRule kAIForm{
    0x2232, 0x1821, 0x186C, wholeMilliseconds, true, true, tUnbufferedWaitRefusal::kIntervalOnly, -200691, -200924,
    kPath,  11,     12};
constexpr tWaitModeRule kAOForm{0x22B1,
                                0x134,
                                0x186D,
                                nQVTARNX100::saturatingMilliseconds,
                                false,
                                false,
                                tUnbufferedWaitRefusal::kAnySetMode,
                                -200691,
                                -200525,
                                kPath,
                                21,
                                22};

// Logs calls without acting on them, so an empty list means that the setter was not called.
struct tRecordingStrategy final : nQVTARNX100::iWaitStrategy {
  std::vector<uint32_t> strategies;
  std::vector<uint32_t> timeouts;
  void setWaitStrategy(uint32_t strategy, tStatus2&) override { strategies.push_back(strategy); }
  void setWaitTimeout(uint32_t milliseconds, tStatus2&) override { timeouts.push_back(milliseconds); }
};

// Timing and acquisition type stay the same in each test, leaving the mode, the buffer and the
// rule as what varies.
struct tFixedTiming final : nQVTARNX100::iWaitModeTiming {
  int32_t sampleTimingType(tStatus2&) override { return 10388; }
  int32_t acquisitionType(tStatus2&) override { return 10123; }
};

struct tWait {
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode> mode{0x2232};
  tRecordingStrategy strategy;
  tFixedTiming timing;
  tStatus2 status;
  // This state means no value has been set; tests that want a set mode call setValue with the
  // application state.
  tWait() { mode.setValueState(nQVQATA200::kValueStateInitialized); }
  // The task points into this object, so the tWait must outlive the commit that uses it.
  tWaitModeTask task(bool buffered) { return {&mode, 0.25, buffered, true, true, &strategy, &timing, 10054, 1000}; }
};

TEST(WaitMode, WithNoModeSetABufferedUSBTaskWaitsForTheInterval) {
  for (const tWaitModeRule* rule : {&kAIForm, &kAOForm}) {
    tWait w;
    commitWaitMode(*rule, w.task(true), w.status);
    EXPECT_THAT(w.status, IsClean());
    EXPECT_EQ(w.strategy.strategies, std::vector<uint32_t>{3});
    EXPECT_EQ(w.strategy.timeouts, std::vector<uint32_t>{250});
    // The default is written back to the attribute, so the mode reads as sleep although nobody set
    // it.
    EXPECT_EQ(w.mode.getEffectiveValue(), kWaitSleep);
  }
}

TEST(WaitMode, AnUnbufferedTaskTakesTheDefaultOnlyInTheAIForm) {
  tWait ai;
  commitWaitMode(kAIForm, ai.task(false), ai.status);
  EXPECT_EQ(ai.mode.getEffectiveValue(), kWaitSleep);
  tWait ao;
  commitWaitMode(kAOForm, ao.task(false), ao.status);
  EXPECT_NE(ao.mode.getEffectiveValue(), kWaitSleep);
  EXPECT_THAT(ai.status, IsClean());
  EXPECT_THAT(ao.status, IsClean());
  EXPECT_TRUE(ai.strategy.strategies.empty());
}

TEST(WaitMode, ASetModeWithoutABufferIsRefusedAsEachFormSays) {
  tWait blocked;
  blocked.mode.setValue(nQVQATA200::kValueStateApplication, kWaitBlock, blocked.status);
  // The AI form refuses only the interval without a buffer, so blocking passes here; the AO form
  // refuses the same mode below.
  commitWaitMode(kAIForm, blocked.task(false), blocked.status);
  EXPECT_THAT(blocked.status, IsClean());

  tWait sleeping;
  sleeping.mode.setValue(nQVQATA200::kValueStateApplication, kWaitSleep, sleeping.status);
  commitWaitMode(kAIForm, sleeping.task(false), sleeping.status);
  EXPECT_THAT(sleeping.status, AllOf(HasCode(-200924), At(kPath, 12)));

  tWait ao;
  ao.mode.setValue(nQVQATA200::kValueStateApplication, kWaitBlock, ao.status);
  commitWaitMode(kAOForm, ao.task(false), ao.status);
  EXPECT_THAT(ao.status, AllOf(HasCode(-200525), At(kPath, 22)));
}

// Each mode the application sets on a buffered USB task hands the DMA
// expert its own strategy; only the wait for the interval takes the
// interval as its time-out.
TEST(WaitMode, EachSetModeOfABufferedUSBTaskHandsTheDMAExpertItsStrategy) {
  constexpr int32_t kWaitPoll = 12524;
  constexpr int32_t kWaitYield = 12525;
  // An empty time-out list means setWaitTimeout must not be called; 250 is the task's 0.25 s in
  // milliseconds.
  const struct {
    int32_t mode;
    std::vector<uint32_t> strategies;
    std::vector<uint32_t> timeouts;
  } cases[] = {{kWaitPoll, {4}, {}}, {kWaitYield, {2}, {}}, {kWaitSleep, {3}, {250}}};
  for (const tWaitModeRule* rule : {&kAIForm, &kAOForm}) {
    for (const auto& c : cases) {
      // A new tWait for each case, since the recorded lists grow with each call.
      tWait w;
      w.mode.setValue(nQVQATA200::kValueStateApplication, c.mode, w.status);
      commitWaitMode(*rule, w.task(true), w.status);
      EXPECT_THAT(w.status, IsClean()) << c.mode;
      EXPECT_EQ(w.strategy.strategies, c.strategies) << c.mode;
      EXPECT_EQ(w.strategy.timeouts, c.timeouts) << c.mode;
    }
  }
}

TEST(WaitMode, BlockingOnABufferedUSBTaskIsRefused) {
  tWait w;
  w.mode.setValue(nQVQATA200::kValueStateApplication, kWaitBlock, w.status);
  commitWaitMode(kAOForm, w.task(true), w.status);
  EXPECT_THAT(w.status, AllOf(HasCode(-200691), At(kPath, 21)));
  // The refusal must come before any strategy reaches the DMA expert.
  EXPECT_TRUE(w.strategy.strategies.empty());
}

TEST(WaitMode, TheAOFormSaturatesTheInterval) {
  tStatus2 status;
  // Values outside the range are clamped without an error: -1.0 gives 0, and 1.0e10 s, or 1e13 ms,
  // gives the 32-bit maximum. 0.0125 s is 12.5 ms and comes out as 12.
  EXPECT_EQ(nQVTARNX100::saturatingMilliseconds(-1.0, status), 0u);
  EXPECT_EQ(nQVTARNX100::saturatingMilliseconds(1.0e10, status), 0xFFFFFFFFu);
  EXPECT_EQ(nQVTARNX100::saturatingMilliseconds(0.0125, status), 12u);
  EXPECT_THAT(status, IsClean());
}

}  // namespace
