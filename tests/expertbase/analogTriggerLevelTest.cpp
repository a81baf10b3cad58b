// Levels, hysteresis and window bounds into trigger DAC codes: the codes of
// a ±10 V input on 16 bits, the coercion of the attributes to what the DAC
// produces, the range reports, order-reversing scales, and NaN refused.
#include <cmath>
#include <limits>
#include <optional>

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/triggerTestSupport.h"
#include "testsupport/analogTriggerFixtures.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVTEST000::F64;
using nQVTEST000::WStr;
using nQVTESTTRIG::setUserValue;
namespace nValues = nQVTARNR100::nValues;

// Location text that At compares together with a line number. The number matters because different
// reports share the code -200077: in these tests 355 goes with a level or window bound and 431
// with the hysteresis.
constexpr char kSubExpertPath[] = "source\\qvmfxx\\tAnalogTriggerSubExpert";
// The voltage of the highest code, 65535. Code 65536 would be needed for 10 V itself, so the
// usable range ends one step short of it.
constexpr double kTop = 10.0 - 20.0 / 65536.0;  // 9.99969482421875
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Calls the conversions directly, without a source check or a commit. The status, the attributes
// and the code outputs are members, so they carry over from one conversion to the next inside a
// test; a test that converts twice clears the status in between.
class AnalogTriggerLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    tStatus2 constructed;
    sub.emplace(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, routing.utilities.get(), nQVTESTTRIG::kDevice,
                &product.record, 0xFFFFFFFF, constructed);
    ASSERT_THAT(constructed, IsClean());
    // No source check runs in this fixture, so the claimed source is filled in by hand. The range
    // reports quote it as their last item.
    sub->sourceClaim.value.assign(u"/Dev1/APFI0");
  }

  // Converts level and hysteresis with the given condition; answers the
  // condition as converted.
  uint32_t convert(double levelValue, double hysteresisValue, uint32_t condition = nValues::kLevelAbove,
                   const tAnalogTriggerSourceContext* context = nullptr) {
    // The status is left alone here, so a test can put a warning into it first and see what the
    // conversion makes of it.
    setUserValue(level, levelValue);
    setUserValue(hysteresis, hysteresisValue);
    // Zeroed before the call so that a refused conversion can be recognized: the code must still
    // be 0.0 afterwards.
    levelCode = hysteresisCode = 0.0;
    // The condition goes in by reference and an order-reversing scale changes it, which is why the
    // local copy is returned. A null context stands for the sub-expert's own one, the ±10 V input.
    sub->convertLevelAndHysteresis(condition, level, hysteresis, context != nullptr ? context : &sub->ownSourceContext,
                                   levelCode, hysteresisCode, status);
    return condition;
  }
  uint32_t convertWindow(double topValue, double bottomValue, const tAnalogTriggerSourceContext* context = nullptr) {
    setUserValue(top, topValue);
    setUserValue(bottom, bottomValue);
    // Starts as the inside condition each time, so a different return value means that the
    // conversion exchanged it. Unlike convert, this helper does not zero the codes first.
    uint32_t condition = nValues::kWindowInside;
    sub->convertWindow(condition, top, bottom, context != nullptr ? context : &sub->ownSourceContext, topCode,
                       bottomCode, status);
    return condition;
  }

  // The sub-expert is given pointers to the routing utilities, the product record and the facade.
  // They are declared before it so that they are destroyed after it.
  nQVTESTTRIG::tRoutingFixture routing;
  nQVTEST000::tAnalogTriggerProduct product;
  nQVTEST000::tChannelTaskFacade facade;
  std::optional<tAnalogTriggerSubExpert> sub;
  tStatus2 status;
  // The numbers are the attribute identifiers that the range reports name, which is how the tests
  // tell whether the level, the hysteresis or one of the window bounds was blamed.
  nQVQATA200::tAttributeObservable<double> level{5014};
  nQVQATA200::tAttributeObservable<double> hysteresis{5013};
  nQVQATA200::tAttributeObservable<double> top{5123};
  nQVQATA200::tAttributeObservable<double> bottom{5122};
  double levelCode = 0.0;
  double hysteresisCode = 0.0;
  double topCode = 0.0;
  double bottomCode = 0.0;
};

TEST_F(AnalogTriggerLevels, TheEndsAndTheMiddleOfTenVoltsGiveTheDACsEndsAndMiddle) {
  struct tCase {
    double level;
    double code;
    double coerced;
  };
  // A code is floor((V + 10) / 20 * 65536 + 0.5). For 1 V that is 36044.8 rounded to 36045, and
  // converting back gives 1.00006103515625 V, the coerced value.
  const tCase cases[] = {
      {-10.0, 0.0, -10.0},
      {0.0, 32768.0, 0.0},
      {kTop, 65535.0, kTop},
      {9.9996948, 65535.0, kTop},  // within 1e-6 of the top
      {-10.0000005, 0.0, -10.0},   // within 1e-6 of the bottom
      {1.0, 36045.0, 36045.0 * 20.0 / 65536.0 - 10.0},
  };
  for (const tCase& c : cases) {
    status.clear();
    convert(c.level, 0.0);
    EXPECT_THAT(status, IsClean()) << c.level;
    EXPECT_EQ(levelCode, c.code) << c.level;
    EXPECT_DOUBLE_EQ(level.getEffectiveValue(), c.coerced) << c.level;
    // Coercion touches the effective value alone; what the user asked for stays readable.
    EXPECT_EQ(level.getRequestedValue(), c.level);
  }
}

TEST_F(AnalogTriggerLevels, ALevelJustAboveTheTopIsOutOfRangeAndReplacesWhatTheStatusHeld) {
  status._setBareCode(200017);  // an earlier warning
  // 10 V lies a whole step, about 0.0003 V, above the top, far more than the 1e-6 that the
  // previous test shows to be tolerated. The status is deliberately not cleared, so the error has
  // to displace the warning.
  convert(10.0, 0.0);
  ASSERT_THAT(status, HasCode(-200077));
  EXPECT_THAT(status, At(kSubExpertPath, 355));
  EXPECT_THAT(
      *status.getDescription(),
      ItemsAre(std::vector<tItem>{
          {43, Id(5014)}, {36, F64({10.0})}, {115, F64({kTop})}, {116, F64({-10.0})}, {0, WStr({u"/Dev1/APFI0"})}}));
  EXPECT_EQ(level.getEffectiveValue(), 10.0);  // not coerced

  status.clear();
  // 1e-5 below the bottom is ten times the tolerance, so this is refused where -10.0000005 was
  // accepted.
  convert(-10.00001, 0.0);
  EXPECT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 355)));

  // A level whose scaling fails is reported as out of range in place of
  // the scaling's error.
  struct tFailingScaler final : nQVQATA200::iChannelExpertScaler {
    // Hands its input back unchanged and sets an error only on a status that is not already fatal.
    // With 1.0 well inside the range, the scaling failure is the one thing that can cause the
    // report.
    double scale(double value, uint32_t, uint32_t, uint32_t, uint32_t* flagOut, tStatus2& s) override {
      if (flagOut != nullptr) *flagOut = 0;
      if (s.isNotFatal()) s._setBareCode(-50150);
      return value;
    }
  } failing;
  const tAnalogTriggerSourceContext context = nQVTEST000::channelContext(-10.0, 10.0, &failing);
  status.clear();
  convert(1.0, 0.0, nValues::kLevelAbove, &context);
  ASSERT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 355)));
  EXPECT_THAT(
      *status.getDescription(),
      ItemsAre(std::vector<tItem>{
          {43, Id(5014)}, {36, F64({1.0})}, {115, F64({kTop})}, {116, F64({-10.0})}, {0, WStr({u"/Dev1/APFI0"})}}));
}

TEST_F(AnalogTriggerLevels, ANaNLevelOrHysteresisIsRefusedNeverConverted) {
  convert(kNaN, 0.0);
  // NaN compares false with both limits, so a check that merely asks whether the value is below or
  // above them would let it through.
  EXPECT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 355)));
  EXPECT_EQ(levelCode, 0.0);

  status.clear();
  // Plants a valid effective value from an earlier use. If the refused conversion kept it, the
  // isnan check below would find 0.5 instead.
  setUserValue(hysteresis, 0.5);
  hysteresis._effectiveCopy() = 0.5;
  convert(1.0, kNaN);
  EXPECT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 431)));
  EXPECT_EQ(hysteresisCode, 0.0);
  EXPECT_TRUE(std::isnan(hysteresis.getEffectiveValue()));  // left as requested, not coerced

  // NaN in either bound ends in the range report at 355, not in the order report -200082 that a
  // bottom at or above the top gets.
  for (const auto& [t, b] : {std::pair{kNaN, 1.0}, std::pair{1.0, kNaN}}) {
    status.clear();
    convertWindow(t, b);
    EXPECT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 355))) << t << " " << b;
  }
}

TEST_F(AnalogTriggerLevels, HysteresisThresholdGivesTheSecondCode) {
  // 10093: the threshold lies below the level.
  convert(1.0, 0.5, nValues::kLevelAbove);
  // Level 1 V is code 36045 and the threshold 1 - 0.5 = 0.5 V is 34406.4, rounded to 34406.
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(levelCode, 36045.0);
  EXPECT_EQ(hysteresisCode, std::floor((0.5 + 10.0) / 20.0 * 65536.0 + 0.5));
  // Level and threshold are rounded to codes separately. Here they end up 1639 steps apart, about
  // 0.50018 V, so the effective hysteresis may miss the request by up to one step.
  EXPECT_NEAR(hysteresis.getEffectiveValue(), 0.5, 20.0 / 65536.0);
  EXPECT_GT(sub->hysteresis, sub->codeStep);

  // 10107: above it.
  status.clear();
  convert(1.0, 0.5, nValues::kLevelBelow);
  EXPECT_THAT(status, IsClean());
  // The threshold is now 1 + 0.5 = 1.5 V, 37683.2 rounded to 37683.
  EXPECT_EQ(hysteresisCode, std::floor((1.5 + 10.0) / 20.0 * 65536.0 + 0.5));
}

TEST_F(AnalogTriggerLevels, AHysteresisBelowOneCodeStepCountsAsNone) {
  // One step is about 0.000305 V. The threshold 4.9999 V gives 49151.67, which rounds to 49152,
  // the code of 5 V itself, so nothing of the hysteresis is left.
  convert(5.0, 0.0001, nValues::kLevelAbove);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(sub->hysteresis, 0.0);
  EXPECT_EQ(hysteresis.getEffectiveValue(), 0.0);
  EXPECT_DOUBLE_EQ(sub->codeStep, 20.0 / 65536.0);
}

TEST_F(AnalogTriggerLevels, AThresholdOutsideTheRangeReportsTheHysteresisWithItsLargestValue) {
  convert(-9.9, 1.0, nValues::kLevelAbove);  // threshold -10.9
  // The level -9.9 V is valid by itself, so the report blames the hysteresis. Its largest value is
  // the distance from the level to the bottom of the range, about 0.1 V, and its smallest is 0.
  ASSERT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 431)));
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, Id(5013)},
                                                                    {36, F64({1.0})},
                                                                    {115, F64({-9.9 + 10.0})},
                                                                    {116, F64({0.0})},
                                                                    {0, WStr({u"/Dev1/APFI0"})}}));
  status.clear();
  convert(9.9, 1.0, nValues::kLevelBelow);  // threshold 10.9
  ASSERT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 431)));
  // For the other condition the room is measured upwards, from the level to the top code's
  // voltage: about 0.0997 V, not 0.1.
  EXPECT_THAT(describeItems(*status.getDescription())[2], (tItem{115, F64({kTop - 9.9})}));
}

TEST_F(AnalogTriggerLevels, AnOrderReversingScaleTurnsTheLevelCondition) {
  nQVTEST000::tLinearScaler scaler(-1.0, 0.0);
  const tAnalogTriggerSourceContext context = nQVTEST000::channelContext(-10.0, 10.0, &scaler);
  // With a factor of -1, a reading that rises above 2 in the trigger's units is an input that
  // falls below -2 V, so the comparator has to watch for the opposite condition.
  EXPECT_EQ(convert(2.0, 0.5, nValues::kLevelAbove, &context), nValues::kLevelBelow);
  ASSERT_THAT(status, IsClean());
  // The input level is -2 V; the threshold (level - hysteresis in the
  // trigger's units) is 1.5, -1.5 V at the input, above the level.
  EXPECT_EQ(levelCode, std::floor((-2.0 + 10.0) / 20.0 * 65536.0 + 0.5));
  // 27852.8 rounds to 27853, above the level's 26214. The threshold therefore sits on the side
  // that the turned condition needs.
  EXPECT_EQ(hysteresisCode, std::floor((-1.5 + 10.0) / 20.0 * 65536.0 + 0.5));
  // Coerced values are scaled back to the trigger's units: the level reads near 2.0, not -2.0, and
  // the hysteresis stays positive.
  EXPECT_NEAR(level.getEffectiveValue(), 2.0, 20.0 / 65536.0);
  EXPECT_NEAR(hysteresis.getEffectiveValue(), 0.5, 20.0 / 65536.0);
}

TEST_F(AnalogTriggerLevels, ScaledChannelsReportTheRangeInTheTriggersUnits) {
  nQVTEST000::tLinearScaler scaler(-2.0, 1.0);  // order-reversing: the bounds come back exchanged
  const tAnalogTriggerSourceContext context = nQVTEST000::channelContext(-10.0, 10.0, &scaler);
  convert(50.0, 0.0, nValues::kLevelAbove, &context);
  ASSERT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 355)));
  const std::vector<tItem> items = describeItems(*status.getDescription());
  // The scale is -2 * V + 1, so the input's bottom of -10 V becomes the largest allowed level, 21,
  // and the top code's voltage becomes the smallest, about -18.9994.
  EXPECT_EQ(items[2], (tItem{115, F64({21.0})}));
  EXPECT_EQ(items[3], (tItem{116, F64({-2.0 * kTop + 1.0})}));
}

TEST_F(AnalogTriggerLevels, AWindowWhoseBottomIsNotBelowItsTopIsRefusedBeforeAnyRangeCheck) {
  // Covers equal bounds, reversed bounds, and reversed bounds that are both out of range. The last
  // pair shows that the order is checked first, since a range check would have answered -200077.
  for (const auto& [t, b] : {std::pair{2.0, 2.0}, std::pair{1.0, 3.0}, std::pair{50.0, 60.0}}) {
    status.clear();
    convertWindow(t, b);
    ASSERT_THAT(status, AllOf(HasCode(-200082), At(kSubExpertPath, 665))) << t << " " << b;
    EXPECT_THAT(*status.getDescription(),
                ItemsAre(std::vector<tItem>{{43, Id(5123)}, {83, F64({t})}, {43, Id(5122)}, {83, F64({b})}}));
  }
}

TEST_F(AnalogTriggerLevels, AWindowMapsThroughTheSourceRangeAndCoercesBothBounds) {
  // 5.0001 V gives 49152.33 and -5.0001 V gives 16383.67. They round to 49152 and 16384, whose
  // voltages are exactly 5 and -5.
  EXPECT_EQ(convertWindow(5.0001, -5.0001), nValues::kWindowInside);  // each coerced to its code's value
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(topCode, 49152.0);
  EXPECT_EQ(bottomCode, 16384.0);
  EXPECT_EQ(top.getEffectiveValue(), 5.0);
  EXPECT_EQ(bottom.getEffectiveValue(), -5.0);

  status.clear();
  convertWindow(10.0, 0.0);
  EXPECT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 355)));
  // The first item names the attribute at fault, here the top: 10 V is above the last code's
  // voltage.
  EXPECT_EQ(describeItems(*status.getDescription())[0], (tItem{43, Id(5123)}));
  status.clear();
  // A level may miss the bottom by 5e-7 and still convert, as the first test shows; a window
  // bottom that misses it by 1e-7 may not.
  convertWindow(5.0, -10.0000001);  // the bottom is checked without tolerance
  EXPECT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 355)));
  EXPECT_EQ(describeItems(*status.getDescription())[0], (tItem{43, Id(5122)}));
}

TEST_F(AnalogTriggerLevels, AnOrderReversingScaleExchangesTheBoundsButEachAttributeKeepsItsOwn) {
  nQVTEST000::tLinearScaler scaler(-1.0, 0.0);
  const tAnalogTriggerSourceContext context = nQVTEST000::channelContext(-10.0, 10.0, &scaler);
  EXPECT_EQ(convertWindow(5.1, -3.2, &context), nValues::kWindowLeaving);
  ASSERT_THAT(status, IsClean());
  // At the input the top is -5.1 V and the bottom 3.2 V: the upper code is the bottom's.
  EXPECT_EQ(topCode, std::floor((3.2 + 10.0) / 20.0 * 65536.0 + 0.5));
  // The upper code is 43253.76 rounded to 43254 and comes from the bottom attribute; the lower is
  // 16056.32 rounded to 16056 and comes from the top attribute.
  EXPECT_EQ(bottomCode, std::floor((-5.1 + 10.0) / 20.0 * 65536.0 + 0.5));
  // Only the codes are exchanged. Each effective value has to return to the attribute that
  // supplied it, otherwise the user would read top and bottom swapped.
  EXPECT_NEAR(top.getEffectiveValue(), 5.1, 20.0 / 65536.0);
  EXPECT_NEAR(bottom.getEffectiveValue(), -3.2, 20.0 / 65536.0);
}

TEST_F(AnalogTriggerLevels, DACCodesRoundHalvesAwayFromZeroAndSaturate) {
  // The product's unipolar DAC.
  for (const auto& [x, code] : {std::pair{65535.5, 65535}, std::pair{70000.0, 65535}, std::pair{-3.0, 0},
                                std::pair{0.49, 0}, std::pair{0.5, 1}, std::pair{kNaN, 0}}) {
    // 65535.5 would round up to 65536, which 16 bits cannot hold, so it stops at 65535. NaN gives
    // 0.
    EXPECT_EQ(sub->toTriggerLevelCode(x, status), code) << x;
  }
  // A bipolar DAC, as another strategy could set one up.
  sub->codeRange = {f64k::of(-32768.0), f64k::of(32768.0)};
  // The upper end of the range is exclusive: with a maximum of 32768 the highest code is 32767,
  // while the minimum -32768 is itself a code.
  for (const auto& [x, code] : {std::pair{-0.5, -1}, std::pair{0.49, 0}, std::pair{0.75, 1},
                                std::pair{-40000.0, -32768}, std::pair{40000.0, 32767}, std::pair{kNaN, 0}}) {
    EXPECT_EQ(sub->toTriggerLevelCode(x, status), code) << x;
  }
  // More than 16 bits.
  sub->resolutionBits = 24;
  // Above 16 bits the limits are those of int32_t rather than the code range set before. The
  // smallest one is taken from numeric_limits because 2147483648 does not fit an int, and its
  // negation would give the pair another type than the rest of the list.
  for (const auto& [x, code] : {std::pair{-0.5, -1}, std::pair{2.5, 3}, std::pair{0.5, 1}, std::pair{1e12, 2147483647},
                                std::pair{-1e12, std::numeric_limits<int32_t>::min()},
                                std::pair{std::numeric_limits<double>::infinity(), 2147483647}}) {
    EXPECT_EQ(sub->toTriggerLevelCode(x, status), code) << x;
  }
  // Neither saturation nor NaN is reported by this function.
  EXPECT_THAT(status, IsClean());

  // An unset lower end is reported and the code taken as unipolar.
  sub->resolutionBits = 16;
  // Leaves both ends of the range unset.
  sub->codeRange = {};
  EXPECT_EQ(sub->toTriggerLevelCode(100.4, status), 100);
  EXPECT_THAT(status, AllOf(HasCode(-213706), At("source\\qvmfxx\\f64k", 53)));
}

TEST_F(AnalogTriggerLevels, AChannelRangeErrorGoesThroughTheChannelsScalingReporterFirst) {
  // With a channel name in the context, a range error takes the detour through the channel's own
  // reporter. The contexts of the earlier tests carry no name.
  const nQVVTXS100::tCaseInsensitiveBasicString channelName(u"Dev1/ai3");
  const tAnalogTriggerSourceContext context = nQVTEST000::channelContext(-5.0, 5.0, nullptr, &channelName);
  // The channel's reporter finds the level outside the scaled limits too
  // and leaves the report to the trigger.
  tMFXAttributeMap channelProvider;
  // The map is local while the facade is a member that outlives it; the provider is set back to
  // null before the test ends.
  facade.provider = &channelProvider;
  convert(7.0, 0.0, nValues::kLevelAbove, &context);
  EXPECT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 355)));
  // Without this check the test would also pass if the reporter had been skipped, because the
  // final error is the same either way.
  EXPECT_EQ(facade.requestedChannels, std::vector<std::u16string>{u"Dev1/ai3"});

  // A task that has no provider for the channel: the reporter's error stands.
  facade.provider = nullptr;
  status.clear();
  convert(7.0, 0.0, nValues::kLevelAbove, &context);
  EXPECT_THAT(status, AllOf(HasCode(-50004), At("source\\qvmfxx\\tScalingChannelExpert", 89)));
}

TEST_F(AnalogTriggerLevels, AChannelRangeErrorWithoutAChannelFacadeGivesThePlainReport) {
  nQVTEST000::tFakeTaskFacade plainFacade;
  // This facade is not a channel facade, so there is no way to reach a channel's reporter and the
  // trigger's report is made directly.
  sub->settingsManager = &plainFacade;
  const nQVVTXS100::tCaseInsensitiveBasicString channelName(u"Dev1/ai3");
  const tAnalogTriggerSourceContext context = nQVTEST000::channelContext(-5.0, 5.0, nullptr, &channelName);
  convert(7.0, 0.0, nValues::kLevelAbove, &context);
  EXPECT_THAT(status, AllOf(HasCode(-200077), At(kSubExpertPath, 355)));
  EXPECT_TRUE(facade.requestedChannels.empty());
}

}  // namespace
