// Comparator setting claims: the first trigger owns a setting, a second one
// must agree, a reset frees it.
#include <cmath>
#include <limits>

#include "module/expertbase/triggers/tTriggerAttribute.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/triggerTestSupport.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVTEST000::U32;
using nQVTESTTRIG::kMarkerKey;
using nQVTESTTRIG::tMarkerTrigger;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

TEST(TriggerClaim, ASecondTriggerWithAnotherValueIsReportedWithBothTriggersLaterClaimantFirst) {
  tTriggerAttribute<uint32_t, &iTriggerAttributeDescriptionSetter::describeCondition> claim(10093);
  tMarkerTrigger start(1);
  tMarkerTrigger reference(2);
  tStatus2 status;
  claim.claim(10107, &start, status);
  claim.claim(10107, &reference, status);  // agrees
  EXPECT_THAT(status, IsClean());
  claim.claim(10093, &reference, status);
  ASSERT_THAT(status, HasCode(-200261));
  EXPECT_THAT(status, At("source\\qvmfxx/tTriggerAttribute", 50));
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{kMarkerKey + 2, U32({2})}, {kMarkerKey + 2, U32({1})}}));
  EXPECT_EQ(claim.value, 10107u);
  EXPECT_EQ(claim.owner, &start);

  // A claim with an error in the status does nothing; a reset frees the setting.
  claim.claim(1, &reference, status);
  EXPECT_EQ(claim.value, 10107u);
  claim.reset();
  EXPECT_EQ(claim.value, 10093u);
  EXPECT_EQ(claim.owner, nullptr);
  tStatus2 fresh;
  claim.claim(10099, &reference, fresh);
  EXPECT_THAT(fresh, IsClean());
  EXPECT_EQ(claim.owner, &reference);
}

TEST(TriggerClaim, TheSameTriggerAskingAgainForAnotherValueNamesItselfTwice) {
  tTriggerAttribute<double, &iTriggerAttributeDescriptionSetter::describeLevel> claim(0.0);
  tMarkerTrigger start(1);
  tStatus2 status;
  claim.claim(100.0, &start, status);
  claim.claim(100.0, &start, status);
  EXPECT_THAT(status, IsClean());
  claim.claim(101.0, &start, status);
  ASSERT_THAT(status, HasCode(-200261));
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{kMarkerKey + 3, U32({1})}, {kMarkerKey + 3, U32({1})}}));
}

TEST(TriggerClaim, ValuesDifferByTheirOwnRules) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(claimedValuesDiffer(nan, nan));
  EXPECT_FALSE(claimedValuesDiffer(2.5, 2.5));
  // Names compare with case folding.
  EXPECT_FALSE(claimedValuesDiffer(tCIString(u"APFI0"), tCIString(u"apfi0")));
  EXPECT_TRUE(claimedValuesDiffer(tCIString(u"APFI0"), tCIString(u"APFI1")));
  // Ranges: equal known ends agree; an unset maximum differs from a set one.
  const tF64kRange known{f64k::of(-10.0), f64k::of(10.0)};
  EXPECT_FALSE(claimedValuesDiffer(known, tF64kRange{f64k::of(-10.0), f64k::of(10.0)}));
  EXPECT_TRUE(claimedValuesDiffer(known, tF64kRange{f64k::of(-10.0), f64k{}}));
}

TEST(TriggerClaim, SourcesInOtherCaseAgree) {
  tTriggerAttribute<tCIString, &iTriggerAttributeDescriptionSetter::describeSource> claim{tCIString()};
  tMarkerTrigger start(1);
  tMarkerTrigger reference(2);
  tStatus2 status;
  claim.claim(tCIString(u"APFI0"), &start, status);
  claim.claim(tCIString(u"apfi0"), &reference, status);
  EXPECT_THAT(status, IsClean());
  claim.claim(tCIString(u"APFI1"), &reference, status);
  EXPECT_THAT(status, HasCode(-200261));
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{kMarkerKey + 1, U32({2})}, {kMarkerKey + 1, U32({1})}}));
}

// A source whose copy fails is reported as the failure it is and stays
// unclaimed, so the next trigger naming it claims it instead of meeting a
// conflict with an empty name.
TEST(TriggerClaim, ASourceWhoseCopyFailsIsReportedAndLeftUnclaimed) {
  tTriggerAttribute<tCIString, &iTriggerAttributeDescriptionSetter::describeSource> claim{tCIString()};
  tMarkerTrigger start(1);
  tMarkerTrigger reference(2);
  const tCIString name(u"Dev1/ThermocoupleChannel0");  // longer than any room the claim holds
  tStatus2 status;
  {
    nQVTEST000::tFailNthAllocation fail(1);  // the copy
    claim.claim(name, &start, status);
  }
  EXPECT_THAT(status, AllOf(HasCode(-50352), AtFile(kTriggerAttributePath)));
  EXPECT_EQ(claim.owner, nullptr);
  EXPECT_TRUE(claim.value.empty());
  EXPECT_FALSE(claim.value.allocationFailed());

  tStatus2 again;
  claim.claim(name, &reference, again);
  claim.claim(tCIString(u"dev1/thermocouplechannel0"), &start, again);
  EXPECT_THAT(again, IsClean());
  EXPECT_EQ(claim.owner, &reference);
  EXPECT_EQ(claim.value.compare(name), 0);
}

}  // namespace
