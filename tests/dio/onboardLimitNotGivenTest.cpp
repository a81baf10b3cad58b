// The clocked digital timing experts on a real product row, whose data do
// not say which onboard sample clock limit (1e6 or 1e7) the product has:
// a static task is verified as far as it does the same under either limit,
// which copies of the row under each show; a clocked or change-detection
// task, a read of the maximum rate and a static task that would do
// otherwise under one limit than under the other are refused at line 150.
#include <gtest/gtest.h>

#include <string>

#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "testsupport/cdioTimingExperts.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::At;
using nQVTEST000::HasCode;
using nQVTEST000::IsClean;

constexpr uint32_t kPCIExpressBoard = 0x7425C4C4;

const nQVTARNRLP100::tProductDescriptorRecord& row(uint32_t productID) {
  for (const nQVTARNRLP100::tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID == productID) return *r;
  }
  std::abort();
}

// One direction's timing expert: its class, where it reports and the line
// of its warning for a rate above the onboard limit on an external clock.
struct tDirection {
  const char* className;
  const char* path;
  uint32_t externalAboveOnboard;
  uint32_t onboardAboveOnboard;
  bool detectsChanges;
};

// The application's timing: 0x1347, a rate (0: the initializer's), an
// external sample clock, and whether the verification comes after a
// warning of an earlier expert (kEarlierWarning).
struct tTiming {
  const char* what;
  int32_t sampleTiming;
  double rate;
  bool externalClock;
  bool afterWarning = false;
};
constexpr int32_t kEarlierWarning = 200027;
constexpr uint32_t kEarlierWarningLine = 7;

struct tOutcome {
  int32_t code;
  uint32_t line;
  bool operator==(const tOutcome&) const = default;
};
std::ostream& operator<<(std::ostream& out, const tOutcome& o) { return out << o.code << " at " << o.line; }

template <class tExpert>
struct tTask : nQVTEST000::tCDIOTimingExpertUnderTest<tExpert> {
  tTask(const nQVTARNRLP100::tProductDescriptorRecord& product, const tDirection& d, const tTiming& timing)
      : nQVTEST000::tCDIOTimingExpertUnderTest<tExpert>(product, d.className) {
    this->initialize();
    this->template set<int32_t>(0x1347, timing.sampleTiming);
    if (timing.sampleTiming == 10388) {
      this->template set<int32_t>(0x1300, 10178);
      this->template set<uint64_t>(0x1310, 1000);
    }
    if (timing.rate != 0.0) this->template set<double>(0x1344, timing.rate);
    if (timing.externalClock)
      this->template set<nQVTARNX100::tTerminalName>(0x1852, nQVTARNX100::tTerminalName(u"/Dev1/PFI0"));
    if (timing.afterWarning)
      nQVTRAX100::recordPlatformStatus(this->status, kEarlierWarning, "qvtarnru", "an earlier expert",
                                       kEarlierWarningLine);
    this->expert->verifyAndCommit(timing.sampleTiming == 10388 ? 1000 : 0, this->status);
    outcome = {this->status.getCode(), this->status.getLine()};
  }
  // A read of the maximum rate 0x22C8 as the framework makes it.
  tOutcome readMaximumRate(double& value) {
    nQVTRAX100::tStatus2 read;
    value = this->template at<double>(0x22C8).getValue(read);
    return {read.getCode(), read.getLine()};
  }
  tOutcome outcome{};
};

template <class tExpert>
void expectStaticTasksOnly(const tDirection& d) {
  const nQVTARNRLP100::tProductDescriptorRecord& real = row(kPCIExpressBoard);
  const nQVTEST000::tClockedDigitalProduct slow(real, 1e6);
  const nQVTEST000::tClockedDigitalProduct fast(real, 1e7);
  const tOutcome clean{0, 0};
  const tOutcome refused{-50150, 150};
  const struct {
    tTiming timing;
    tOutcome onReal, underSlow, underFast;
  } cases[] = {
      {{"static, the initializer's rate", 10390, 0.0, false}, clean, clean, clean},
      {{"static at 2e7 on an external clock", 10390, 2e7, true},
       {200036, d.externalAboveOnboard},
       {200036, d.externalAboveOnboard},
       {200036, d.externalAboveOnboard}},
      {{"static at 5e6 on the onboard clock", 10390, 5e6, false}, refused, {-200332, d.onboardAboveOnboard}, clean},
      {{"static at 5e6 on an external clock", 10390, 5e6, true}, refused, {200036, d.externalAboveOnboard}, clean},
      // The rate warnings are given only over success: after another
      // warning the limits no longer differ and that warning stands.
      {{"static at 5e6 on an external clock after a warning", 10390, 5e6, true, true},
       {kEarlierWarning, kEarlierWarningLine},
       {kEarlierWarning, kEarlierWarningLine},
       {kEarlierWarning, kEarlierWarningLine}},
      {{"clocked at 1 kHz", 10388, 1000.0, false}, refused, clean, clean},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timing.what);
    tTask<tExpert> onReal(real, d, c.timing);
    tTask<tExpert> underSlow(slow, d, c.timing);
    tTask<tExpert> underFast(fast, d, c.timing);
    EXPECT_EQ(underSlow.outcome, c.underSlow);
    EXPECT_EQ(underFast.outcome, c.underFast);
    EXPECT_EQ(onReal.outcome, c.onReal);
    if (c.onReal.code == -50150) {
      EXPECT_THAT(onReal.status, At(d.path, 150));
    }
  }
  // Change detection is clocked: the input expert refuses it on the row.
  if (d.detectsChanges) {
    const tTiming changes{"change detection", nQVTARNR100::nValues::kSampleTimingChangeDetection, 0.0, false};
    tTask<tExpert> onReal(real, d, changes);
    tTask<tExpert> underFast(fast, d, changes);
    EXPECT_EQ(underFast.outcome, clean);
    EXPECT_EQ(onReal.outcome, refused);
    EXPECT_THAT(onReal.status, At(d.path, 150));
  }
  // The maximum rate is the limit's: the copies read theirs, the row none.
  const tTiming unclocked{"static", 10390, 0.0, false};
  tTask<tExpert> onReal(real, d, unclocked);
  tTask<tExpert> underSlow(slow, d, unclocked);
  tTask<tExpert> underFast(fast, d, unclocked);
  double value = 0.0;
  EXPECT_EQ(underSlow.readMaximumRate(value), clean);
  EXPECT_EQ(value, 1e6);
  EXPECT_EQ(underFast.readMaximumRate(value), clean);
  EXPECT_EQ(value, 1e7);
  EXPECT_EQ(onReal.readMaximumRate(value), refused);
}

TEST(OnboardLimitNotGiven, TheInputTimingExpertVerifiesStaticTasksThatDoTheSameUnderEitherLimit) {
  expectStaticTasksOnly<nQVTARNX100::tKORACDIOInputTimingExpert>(
      {"nQVTARNX100::tKORACDIOInputTimingExpert", "source\\qvmfxx\\kora\\cdio\\tKORACDIOInputTimingExpert", 435, 444,
       true});
}

TEST(OnboardLimitNotGiven, TheOutputTimingExpertVerifiesStaticTasksThatDoTheSameUnderEitherLimit) {
  expectStaticTasksOnly<nQVTARNX100::tKORACDIOOutputTimingExpert>(
      {"nQVTARNX100::tKORACDIOOutputTimingExpert", "source\\qvmfxx\\kora\\cdio\\tKORACDIOOutputTimingExpert", 356, 365,
       false});
}

}  // namespace
