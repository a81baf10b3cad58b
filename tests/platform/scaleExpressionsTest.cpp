/*
 * Checks scaling expressions that are linked into chains by pointers and evaluated with one number
 * and a status. Linked by input, the value is worked out from the data end up to the expression
 * that was asked; linked by output, it starts at a limiting head and is handed on towards the
 * data. The expressions are linked by address, so the locals of a test must live as long as the
 * chain is used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/vtxfu/quib/scaleExpressions.h"
#include "tests/platform/testPrelude.h"
#include "testsupport/allocFaults.h"

namespace {

using namespace nQVQUIB200;

TEST(ScaleExpressions, AChainEvaluatesFromItsDataEnd) {
  tStatus2 s;
  tInputDataSpecification raw;
  tInputPolynomialScaleExpression calibration;
  calibration.setScalingValues({1.0, 2.0, 0.5}, s);  // 1 + 2x + x²/2
  calibration.setInputPtr(&raw);
  tInputLinearScaleExpression scale;
  scale.setScalingValues(10.0, -1.0);
  scale.setInputPtr(&calibration);
  // The polynomial gives 1 + 4 + 2 = 7, then the linear scale gives 10 * 7 - 1 = 69. For -2 it is
  // 1 - 4 + 2 = -1, then -11.
  EXPECT_DOUBLE_EQ(scale.evaluate(2.0, s), 69.0);
  EXPECT_DOUBLE_EQ(scale.evaluate(-2.0, s), -11.0);

  tInputLinearScaleExpression zero;
  // With a gain of 0 this is the constant 0.25 for any finite input, so the difference below is 69
  // - 0.25.
  zero.setScalingValues(0.0, 0.25);
  tInputSubtractExpression corrected;
  corrected.setMinuendPtr(&scale);
  corrected.setSubtrahendPtr(&zero);
  EXPECT_DOUBLE_EQ(corrected.evaluate(2.0, s), 68.75);

  tOutputDataSpecification data;
  tOutputLinearScaleExpression gain;
  gain.setScalingValues(3276.8, 0.5);
  gain.setInputPtr(&data);
  tOutputPolynomialScaleExpression shape;
  shape.setScalingValues({0.0, 1.0, 0.0, 1.0}, s);
  shape.setInputPtr(&gain);
  EXPECT_DOUBLE_EQ(gain.evaluate(1.0, s), 3277.3);
  // The gain turns 0 into its offset 0.5, and x + x³ of that is 0.5 + 0.125.
  EXPECT_DOUBLE_EQ(shape.evaluate(0.0, s), 0.5 + 0.125);
  EXPECT_EQ(s.getCode(), 0);
}

TEST(ScaleExpressions, AnErrorStopsTheChainAndACoefficientCopyCanFail) {
  tStatus2 s;
  tInputPolynomialScaleExpression p;
  p.setScalingValues({0.0, 2.0}, s);
  tStatus2 failed;
  failed._setBareCode(-50150);
  // With an error already present the input comes back unscaled: 4 and not 8.
  EXPECT_DOUBLE_EQ(p.evaluate(4.0, failed), 4.0);

  tInputPolynomialScaleExpression empty;
  EXPECT_DOUBLE_EQ(empty.evaluate(4.0, s), 0.0);

  // Built before the failing scope, since its own allocation would fail there too.
  const nQVSTL100::tVector<double> longer{5.0, 6.0, 7.0};
  {
    nQVTEST000::tFailAllAllocations fail;
    p.setScalingValues(longer, s);
  }
  EXPECT_EQ(s.getCode(), -50352);
  EXPECT_EQ(p.getScalingValues().size(), 2u);  // kept
}

TEST(ScaleExpressions, AnOutputChainHandsTheValueOnFromItsLimitingHead) {
  tOutputDataSpecification data;
  data.setFrameWord(3);
  data.setPosition(4);
  data.setCoding(5);
  tOutputLinearScaleExpression gain;
  gain.setScalingValues(3276.8, 0.0);
  gain.setOutputPtr(&data);
  tOutputLinearScaleExpression calibration;
  calibration.setScalingValues(1.01, -0.02);
  calibration.setOutputPtr(&gain);
  tOutputLimitVerifyingExpression limit;
  limit.setScaledLimits(-10.0, 10.0);
  limit.setCoercedScaledLimits(-10.0, 9.5);
  limit.setOutputPtr(&calibration);

  tStatus2 s;
  EXPECT_DOUBLE_EQ(limit.evaluate(1.0, s), 3276.8 * (1.01 - 0.02));
  // 9.9 lies within the limits of ±10 and is accepted, but it exceeds the coerced limit and
  // continues as 9.5.
  EXPECT_DOUBLE_EQ(limit.evaluate(9.9, s), 3276.8 * (1.01 * 9.5 - 0.02));  // coerced
  EXPECT_EQ(s.getCode(), 0);
  EXPECT_EQ(data.getFrameWord() + data.getPosition() + data.getCoding(), 12u);

  // NaN compares false with both limits, so it has to be refused explicitly. It also differs from
  // itself, hence the separate isnan check on the answer.
  for (double outside : {10.5, -11.0, std::numeric_limits<double>::quiet_NaN()}) {
    tStatus2 refused;
    const double answer = limit.evaluate(outside, refused);
    EXPECT_TRUE(answer == outside || (std::isnan(answer) && std::isnan(outside)));  // handed back unchanged
    EXPECT_EQ(refused.getCode(), -50150) << outside;
  }
}

}  // namespace
