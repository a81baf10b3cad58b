/*
 * Checks how a scaling channel expert judges a device value against a device range, and which
 * error it composes when the value lies outside. The fixture joins a channel to a linear scale and
 * serves attributes from an in-memory table through a fake task. Most tests store values with
 * request(), run verify() and then compare the status by code, source position and description
 * items; verify() judges what request() stored, so that order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "module/expertbase/channels/tScalingChannelExpert.h"
#include "tests/expertbase/scalingTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVTEST000::F64;
using nQVTEST000::WStr;
using tDouble = nQVQATA200::tAttribute<double>;
using tName = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;
using Items = std::vector<tItem>;

constexpr char kPath[] = "source\\qvmfxx\\tScalingChannelExpert";
constexpr uint32_t kMaximumID = 0x17DD;    // the range attribute checked
constexpr uint32_t kAlternateID = 0x17DE;  // reported when the scale reverses the limits
const tItem kNewline{-1, "newline"};

tF64kRange deviceRange(double low, double high) { return {f64k::of(low), f64k::of(high)}; }

// An analog channel with a ±10 V device range whose values the peer (a
// custom scale, 2x + 1 unless set otherwise) carries into user units.
class ScalingChannelExpert : public ::testing::Test {
 protected:
  void SetUp() override {
    mTask.provider = &mAttributes;
    mChannel.setPeer(&mScale);
    // The table is keyed by identifier, so mRange, which shares kMaximumID with mReported, stays
    // out of it: adding it would replace mReported. It reaches the check as an argument instead.
    for (tDouble* a : {&mReported, &mAlternate, &mScaleA, &mScaleB, &mScaleC, &mScaleD}) mAttributes.add(*a);
    mAttributes.add(mScaleName);
    mAttributes.add(mUncheckedScaleName);
  }
  // The device-unit value under test, and the user's value of the channel.
  void request(double deviceValue, double userValue) {
    // The two arguments are independent and no scale is applied here. A test can pair 12 V with
    // 20, although 2 * 12 + 1 is 25, to choose the device and user verdicts separately.
    mRange._requestedCopy() = deviceValue;
    mReported._requestedCopy() = userValue;
    mReported._effectiveCopy() = userValue;
    mAlternate._requestedCopy() = userValue;
  }
  // A flag of 1 refuses a scale that maps both ends to one value and takes the scale name from
  // 6112; 0 accepts such a scale and takes the name from 4488.
  void verify(tStatus2& status, uint32_t checkFlag = 1) {
    mChannel.verifyScaling(mRange, deviceRange(-10.0, 10.0), 1e-7, status, kAlternateID, checkFlag);
  }

  // Declared before the channels, whose constructors take it by reference; members are built in
  // declaration order.
  tStatus2 mStatus;
  nQVTEST000::tChannelTask mTask;
  nQVTEST000::tAttributeTable mAttributes;
  // Its own link is 1x + 0, so the user limits come from the peer: -10 gives -19 and 10 gives 21.
  nQVTEST000::tLinearChannel mChannel{u"Dev1/ai0", 1.0, 0.0, nullptr, &mTask, mStatus};
  nQVTEST000::tLinearChannel mScale{u"Scale", 2.0, 1.0, nullptr, nullptr, mStatus};
  tDouble mRange{kMaximumID};
  tDouble mReported{kMaximumID};
  tDouble mAlternate{kAlternateID};
  tDouble mScaleA{12216}, mScaleB{12166}, mScaleC{6125}, mScaleD{6463};
  tName mScaleName{6112};
  tName mUncheckedScaleName{4488};
};

TEST_F(ScalingChannelExpert, ValuesAtOrWithinTheToleranceOfTheDeviceEndsAreValid) {
  for (double v : {10.0, -10.0, 0.0, 10.0 + 0.5e-7, -10.0 - 0.5e-7}) {
    request(v, 0.0);
    verify(mStatus);
    EXPECT_EQ(mStatus.getCode(), 0) << v;
  }
  EXPECT_TRUE(mTask.askedFor.empty());  // nothing was looked up
}

TEST_F(ScalingChannelExpert, AValueBeyondTheScaledLimitsNamesTheAttributeAndTheLimits) {
  request(12.0, 25.0);
  verify(mStatus);
  EXPECT_THAT(mStatus, HasCode(-200077));
  EXPECT_THAT(mStatus, At(kPath, 273));
  EXPECT_EQ(describeItems(*mStatus.getDescription()),
            (Items{{166, Id(kMaximumID)}, {36, F64({25.0})}, {152, F64({-19.0})}, {153, F64({21.0})}, kNewline}));
  // One lookup, by the name of the channel and not of the scale.
  EXPECT_EQ(mTask.askedFor, (std::vector<std::u16string>{u"Dev1/ai0"}));
}

TEST_F(ScalingChannelExpert, ChangedScaleAttributesAreListed) {
  mScaleB._defaultCopy() = 1.0;
  mScaleB._requestedCopy() = 4.0;
  mScaleB._effectiveCopy() = 4.0;
  mScaleD._requestedCopy() = std::numeric_limits<double>::quiet_NaN();  // a NaN differs from anything
  request(-12.0, -30.0);
  verify(mStatus);
  EXPECT_THAT(mStatus, HasCode(-201398));
  EXPECT_THAT(mStatus, At(kPath, 269));
  // The listed value is the effective one: 12166 shows 4, not its default 1, and 6463 shows 0, not
  // the NaN requested. The two untouched scale attributes are absent.
  EXPECT_EQ(describeItems(*mStatus.getDescription()), (Items{{166, Id(kMaximumID)},
                                                             {36, F64({-30.0})},
                                                             {152, F64({-19.0})},
                                                             {153, F64({21.0})},
                                                             kNewline,
                                                             {166, Id(12166)},
                                                             {83, F64({4.0})},
                                                             kNewline,
                                                             {166, Id(6463)},
                                                             {83, F64({0.0})},
                                                             kNewline}));
}

TEST_F(ScalingChannelExpert, AReversingScaleReportsTheAlternateAttributeWithOrderedLimits) {
  mScale.setScale(-2.0, 1.0);  // -10 V -> 21, 10 V -> -19
  request(12.0, 30.0);
  verify(mStatus);
  EXPECT_THAT(mStatus, HasCode(-200077));
  EXPECT_EQ(describeItems(*mStatus.getDescription()),
            (Items{{166, Id(kAlternateID)}, {36, F64({30.0})}, {152, F64({-19.0})}, {153, F64({21.0})}, kNewline}));
}

TEST_F(ScalingChannelExpert, WithoutAPeerTheScaledLimitsAreTheDeviceLimits) {
  // With the 2x + 1 peer still attached, 12 would lie within -19 to 21 and the scale would be
  // blamed instead.
  mChannel.setPeer(nullptr);
  request(12.0, 12.0);
  verify(mStatus);
  EXPECT_THAT(mStatus, HasCode(-200077));
  EXPECT_EQ(describeItems(*mStatus.getDescription()),
            (Items{{166, Id(kMaximumID)}, {36, F64({12.0})}, {152, F64({-10.0})}, {153, F64({10.0})}, kNewline}));
}

TEST_F(ScalingChannelExpert, ADegenerateScaleIsRefusedOnlyWithTheCheckFlag) {
  mScale.setScale(0.0, 5.0);
  request(12.0, 7.0);
  verify(mStatus);
  EXPECT_THAT(mStatus, HasCode(-200357));
  EXPECT_THAT(mStatus, At(kPath, 185));

  // Without the flag the limits (5, 5) are used and the scale name is 4488.
  tStatus2 unchecked;
  mUncheckedScaleName._effectiveCopy() = u"Flat";
  request(12.0, 5.0);
  // 5 lies inside the closed range from 5 to 5, so the error blames the scale and not the value.
  verify(unchecked, 0);
  EXPECT_THAT(unchecked, HasCode(-200537));
  EXPECT_EQ(
      describeItems(*unchecked.getDescription()),
      (Items{{43, Id(kMaximumID)}, {36, F64({5.0})}, {115, F64({5.0})}, {116, F64({5.0})}, {145, WStr({u"Flat"})}}));
}

TEST_F(ScalingChannelExpert, AValueWithinTheScaledLimitsBlamesTheScale) {
  mScaleName._effectiveCopy() = u"MyScale";
  // 12 V is beyond the device end but 20 is within -19 to 21. Item 115 holds the upper limit and
  // 116 the lower, the reverse of the order in 152 and 153.
  request(12.0, 20.0);
  verify(mStatus);
  EXPECT_THAT(mStatus, HasCode(-200537));
  EXPECT_THAT(mStatus, At(kPath, 117));
  EXPECT_EQ(describeItems(*mStatus.getDescription()), (Items{{43, Id(kMaximumID)},
                                                             {36, F64({20.0})},
                                                             {115, F64({21.0})},
                                                             {116, F64({-19.0})},
                                                             {145, WStr({u"MyScale"})}}));

  // Without a scale name: -200535 when the effective value lies beyond the
  // device end on the flagged side, else -200536.
  struct tCase {
    double effective;
    uint32_t lowSide;
    int32_t code;
    uint32_t line;
  };
  // lowSide picks the end the effective value is held against: 20 is above 10, but with lowSide 1
  // it is compared with -10 and is not below it. In the last row, half of 1e-7 past the end does
  // not count as beyond.
  const tCase cases[] = {{20.0, 0, -200535, 129},
                         {-20.0, 1, -200535, 129},
                         {20.0, 1, -200536, 133},
                         {5.0, 0, -200536, 133},
                         {10.0 + 0.5e-7, 0, -200536, 133}};
  mScaleName._effectiveCopy() = u"";
  for (const tCase& c : cases) {
    tStatus2 s;
    mReported._effectiveCopy() = c.effective;
    reportScalingRangeError(nullptr, mReported, 15.0, -19.0, 21.0, &mAttributes, -10.0, 10.0, c.lowSide, s, 1);
    EXPECT_THAT(s, HasCode(c.code)) << c.effective << " " << c.lowSide;
    EXPECT_THAT(s, At(kPath, c.line));
    EXPECT_EQ(describeItems(*s.getDescription()), (Items{{43, Id(kMaximumID)}, {83, F64({15.0})}}));
  }
}

TEST_F(ScalingChannelExpert, MissingObjectsGiveTheirCodes) {
  tStatus2 unset;
  request(12.0, 0.0);
  mChannel.verifyScaling(mRange, {f64k{}, f64k::of(10.0)}, 1e-7, unset, kAlternateID, 1);
  EXPECT_THAT(unset, HasCode(-213706));
  EXPECT_THAT(unset, At("source\\qvmfxx\\f64k", 53));

  tStatus2 noProvider;
  mTask.provider = nullptr;
  verify(noProvider);
  EXPECT_THAT(noProvider, HasCode(-50004));
  EXPECT_THAT(noProvider, At(kPath, 223));

  tStatus2 refused;
  // The provider is still null here, yet the code set by the facade must survive and not turn into
  // -50004.
  mTask.failWith = -200088;
  verify(refused);
  EXPECT_THAT(refused, HasCode(-200088));

  tStatus2 noFacade;
  nQVTEST000::tLinearChannel orphan(u"Dev1/ai1", 1.0, 0.0, nullptr, nullptr, noFacade);
  orphan.verifyScaling(mRange, deviceRange(-10.0, 10.0), 1e-7, noFacade, kAlternateID, 1);
  EXPECT_THAT(noFacade, HasCode(-89000));
  EXPECT_EQ(noFacade.getImplementation(), nullptr);

  tStatus2 wrongType;
  nQVTEST000::tAttributeTable stringsOnly;
  tName notADouble{kMaximumID};
  stringsOnly.add(notADouble);
  // failWith must go back to 0, or the fake would fail before handing out the table, which holds a
  // string attribute where a double is needed.
  mTask.failWith = 0;
  mTask.provider = &stringsOnly;
  verify(wrongType);
  EXPECT_THAT(wrongType, HasCode(-89000));

  tStatus2 none;
  reportScalingRangeError(nullptr, mReported, 1.0, 0.0, 2.0, nullptr, -10.0, 10.0, 0, none, 1);
  EXPECT_THAT(none, HasCode(-50004));
  EXPECT_THAT(none, At(kPath, 89));
}

TEST_F(ScalingChannelExpert, ANaNValueIsOutOfRange) {
  // Ordered comparisons with NaN are false, so a check written as below low or above high would
  // accept it. The expected code shows it refused in both device and user units.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  request(nan, nan);
  verify(mStatus);
  EXPECT_THAT(mStatus, HasCode(-200077));
  EXPECT_THAT(mStatus, At(kPath, 273));
}

}  // namespace
