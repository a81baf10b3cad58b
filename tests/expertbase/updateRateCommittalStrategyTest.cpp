// Changing the sample-clock rate of a running task: the divisor sent to the
// timing controller's primitive, its acceptance or refusal, and the limits
// of the allowed rates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "module/expertbase/sourcePaths.h"
#include "module/expertbase/timing/tUpdateRateCommittalStrategy.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNX100::tUpdateRateCommittalStrategy;
using nQVTEST000::F64;
using tOp = tFakeTaskFacade::tOp;

constexpr uint32_t kPrimitive = 77;
constexpr uint32_t kCode = nQVTARNX100::kOutputTimingControllerRateCode;

std::vector<uint8_t> u32Bytes(uint32_t v) {
  std::vector<uint8_t> b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

// A rate attribute with the strategy installed, bound to a timebase of 1e8
// and the divisors 2 .. 2^32-1, the controller running at 1e3.
struct tFixture {
  tFakeTaskFacade facade;
  tAttribute<double> rate{4932};
  tAttribute<double> timebaseRate{4867};
  tAttribute<uint32_t> divisor{6379};
  tUpdateRateCommittalStrategy strategy;
  tStatus2 status;

  tFixture() {
    timebaseRate._initializeRaw64(std::bit_cast<uint64_t>(1e8));
    divisor._initializeRaw32(100000);
    rate._initializeRaw64(std::bit_cast<uint64_t>(1e3));
    rate.setCommittalStrategy(&strategy);
    strategy.initialize(kPrimitive, kCode, &facade, &timebaseRate, &divisor, status);
    strategy.setRateParameters(1e3, 2, 0xFFFFFFFFu, status);
  }
  void accept(uint32_t answer) { facade.scriptControl(kCode, {0, u32Bytes(answer)}); }
  uint32_t commitRate(double value) {
    rate._effectiveCopy() = value;
    return strategy.commit(rate, status);
  }
};

TEST(UpdateRateCommittalStrategy, AnAcceptedDivisorProgramsTheRateAndTheDivisor) {
  tFixture f;
  f.accept(1);
  EXPECT_EQ(f.commitRate(3e5), 0u);
  EXPECT_THAT(f.status, HasCode(0));

  const auto controls = f.facade.callsOf(tOp::control);
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].operation, (nQVOBLA100::tControlOperation{kPrimitive, kCode}));
  EXPECT_EQ(controls[0].inBlock, u32Bytes(333)) << "1e8 / 3e5 = 333.33 rounds to 333";
  EXPECT_EQ(controls[0].outBlockSize, 4u);
  EXPECT_EQ(f.divisor.getEffectiveValue(), 333u);
  EXPECT_DOUBLE_EQ(f.rate.getEffectiveValue(), 1e8 / 333);
  EXPECT_DOUBLE_EQ(f.strategy.getCurrentRate(), 1e8 / 333);
}

TEST(UpdateRateCommittalStrategy, ARefusedDivisorLeavesRateDivisorAndCurrentRateAsTheyWere) {
  tFixture f;
  f.accept(0);
  EXPECT_EQ(f.commitRate(3e5), 1u);
  EXPECT_THAT(f.status, HasCode(0)) << "a refusal is no error";
  EXPECT_EQ(f.facade.callsOf(tOp::control).size(), 1u);
  EXPECT_EQ(f.divisor.getEffectiveValue(), 100000u) << "the refused divisor does not stay";
  EXPECT_DOUBLE_EQ(f.rate.getEffectiveValue(), 3e5) << "the commit does not write back a refused rate";
  EXPECT_DOUBLE_EQ(f.strategy.getCurrentRate(), 1e3);
}

TEST(UpdateRateCommittalStrategy, AFailedControlStaysRecordedAndChangesNothing) {
  tFixture f;
  f.facade.scriptControl(kCode, {-50256, u32Bytes(1)});
  EXPECT_EQ(f.commitRate(2e4), 1u);
  EXPECT_THAT(f.status, HasCode(-50256));
  EXPECT_EQ(f.divisor.getEffectiveValue(), 100000u);
  EXPECT_DOUBLE_EQ(f.strategy.getCurrentRate(), 1e3);
}

TEST(UpdateRateCommittalStrategy, SettingTheRateAnswersTheStrategysResult) {
  tFixture f;
  f.accept(0);
  EXPECT_EQ(f.rate.setValue(1, 5e4, f.status), 1u);
  EXPECT_EQ(f.divisor.getEffectiveValue(), 100000u);
  f.accept(1);
  EXPECT_EQ(f.rate.setValue(1, 4e4, f.status), 0u);
  EXPECT_EQ(f.divisor.getEffectiveValue(), 2500u);
  EXPECT_DOUBLE_EQ(f.rate.getEffectiveValue(), 4e4);
}

TEST(UpdateRateCommittalStrategy, TheProgrammedRateOrAnotherAttributeSendsNothing) {
  tFixture f;
  f.accept(1);
  EXPECT_EQ(f.commitRate(1e3), 0u);
  tAttribute<double> other{4933};
  EXPECT_EQ(f.strategy.commit(other, f.status), 0u);
  EXPECT_TRUE(f.facade.callsOf(tOp::control).empty());
  EXPECT_THAT(f.status, HasCode(0));
}

TEST(UpdateRateCommittalStrategy, ARateAboveTheMaximumIsRefusedWithTheFiveItems) {
  tFixture f;
  f.strategy.setRateParameters(1e3, 2, 0xFFFFFFFFu, f.status);  // maximum 5e7
  EXPECT_EQ(f.commitRate(1e9), 1u);
  EXPECT_THAT(f.status, AllOf(HasCode(-200490), AtFile(nQVTARNX100::kUpdateRateCommittalStrategyPath)));
  const std::vector<tItem> items = {
      {43, Id(4867)}, {83, F64({1e8})}, {81, F64({1e9})}, {179, F64({1e8 / 4294967295.0})}, {180, F64({5e7})}};
  EXPECT_THAT(*f.status.getDescription(), ItemsAre(items));
  EXPECT_TRUE(f.facade.callsOf(tOp::control).empty());
}

TEST(UpdateRateCommittalStrategy, ANotANumberRateIsRefusedAsTooHigh) {
  tFixture f;
  EXPECT_EQ(f.commitRate(std::numeric_limits<double>::quiet_NaN()), 1u);
  EXPECT_THAT(f.status, HasCode(-200490));
  EXPECT_TRUE(f.facade.callsOf(tOp::control).empty());
}

TEST(UpdateRateCommittalStrategy, ARateBelowTheMinimumIsRaisedWithAWarningOnlyOverSuccess) {
  tFixture f;
  f.strategy.setRateParameters(1e3, 2, 1000, f.status);  // minimum 1e5
  f.accept(1);
  EXPECT_EQ(f.commitRate(10.0), 0u);
  EXPECT_THAT(f.status, AllOf(HasCode(200027), AtFile(nQVTARNX100::kUpdateRateCommittalStrategyPath)));
  EXPECT_EQ(f.facade.callsOf(tOp::control)[0].inBlock, u32Bytes(1000));
  EXPECT_DOUBLE_EQ(f.rate.getEffectiveValue(), 1e5);

  tFixture g;
  g.strategy.setRateParameters(1e3, 2, 1000, g.status);
  g.accept(1);
  g.status._setBareCode(1234);
  g.commitRate(10.0);
  EXPECT_THAT(g.status, HasCode(1234)) << "an earlier warning stays";
}

TEST(UpdateRateCommittalStrategy, RangeEndsWithoutValuesAndUnboundAttributesAreErrors) {
  tFakeTaskFacade facade;
  tAttribute<double> rate{4932};
  tAttribute<double> timebaseRate{4867};
  tAttribute<uint32_t> divisor{6379};
  tUpdateRateCommittalStrategy strategy;
  tStatus2 status;
  strategy.initialize(kPrimitive, kCode, &facade, &timebaseRate, &divisor, status);
  EXPECT_EQ(strategy.commit(rate, status), 1u);
  EXPECT_THAT(status, HasCode(-213706)) << "no rate parameters yet";

  tUpdateRateCommittalStrategy wrong;
  tStatus2 s2;
  wrong.initialize(kPrimitive, kCode, &facade, &divisor, &timebaseRate, s2);
  EXPECT_THAT(s2, HasCode(-89000)) << "attributes of the wrong types";
  tStatus2 s3;
  wrong.initialize(kPrimitive, kCode, &facade, nullptr, &divisor, s3);
  EXPECT_THAT(s3, HasCode(-89000));
}

TEST(RoundToUInt32, RoundsHalfUpAndSaturates) {
  using nQVTARNX100::roundToUInt32;
  for (const auto& [x, rounded] :
       {std::pair{333.33, 333u}, std::pair{2.5, 3u}, std::pair{0.75, 1u}, std::pair{0.5, 1u}, std::pair{0.49, 0u},
        std::pair{-0.4, 0u}, std::pair{-7.0, 0u}, std::pair{4294967294.6, 4294967295u}, std::pair{1e300, 4294967295u},
        std::pair{std::numeric_limits<double>::infinity(), 4294967295u},
        std::pair{std::numeric_limits<double>::quiet_NaN(), 0u}}) {
    EXPECT_EQ(roundToUInt32(x), rounded) << x;
  }
}

}  // namespace
