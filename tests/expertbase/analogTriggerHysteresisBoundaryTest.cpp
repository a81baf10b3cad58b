// The hysteresis rule at its boundary, on both level conditions: a
// hysteresis of exactly one DAC code step is kept (the sub-expert's
// hysteresis is that step, the attribute reads it back and the commit
// chooses the comparator mode with hysteresis); one that quantizes to less
// than a step counts as none (0.0 in both, and the mode without).
#include <optional>

#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/triggerTestSupport.h"
#include "testsupport/analogTriggerFixtures.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVTESTTRIG::setDefault;
using nQVTESTTRIG::setUserValue;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
namespace nValues = nQVTARNR100::nValues;

constexpr double kStep = 20.0 / 65536.0;  // one code of a 16-bit DAC over ±10 V

TEST(AnalogTriggerHysteresisBoundary, OneCodeStepIsKeptAndLessCountsAsNone) {
  struct tCase {
    uint32_t condition;
    double requestedSteps;
    double keptSteps;  // the sub-expert's hysteresis and the attribute's effective value, in steps
    int32_t mode;
    uint32_t code1;
    uint32_t code2;
  };
  // The level 5 V is code 49152.
  const tCase cases[] = {
      {nValues::kLevelAbove, 1.0, 1.0, 3, 49152, 49151}, {nValues::kLevelAbove, 0.4, 0.0, 1, 49152, 49152},
      {nValues::kLevelAbove, 2.0, 2.0, 3, 49152, 49150}, {nValues::kLevelBelow, 1.0, 1.0, 4, 49153, 49152},
      {nValues::kLevelBelow, 0.4, 0.0, 0, 49152, 49152}, {nValues::kLevelBelow, 2.0, 2.0, 4, 49154, 49152},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << c.condition << ", " << c.requestedSteps << " steps");
    nQVTESTTRIG::tRoutingFixture routing;
    nQVTEST000::tAnalogTriggerProduct product;
    nQVTEST000::tChannelTaskFacade facade;
    tStatus2 status;
    std::optional<tAnalogTriggerSubExpert> sub;
    sub.emplace(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, routing.utilities.get(), nQVTESTTRIG::kDevice,
                &product.record, 0xFFFFFFFF, status);
    ASSERT_THAT(status, IsClean());
    nQVQATA200::tAttributeObservable<tCIString> source(5016);
    nQVQATA200::tAttributeEnum<nQVVTXA100::tCoupling> coupling(5017);
    nQVQATA200::tAttributeObservable<double> level(5018);
    nQVQATA200::tAttributeObservable<double> hysteresis(5019);
    setDefault(source, tCIString(u"APFI0"));
    setDefault(coupling, nValues::kCouplingDC);
    setUserValue(level, 5.0);
    setUserValue(hysteresis, c.requestedSteps * kStep);
    nQVTESTTRIG::tMarkerTrigger trigger{1};
    tAnalogTriggerSourceContext* context = nullptr;
    sub->verifySource(source, coupling, trigger, context, status);
    sub->verifyLevel(c.condition, level, hysteresis, context, trigger, status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(sub->codeStep, kStep);
    EXPECT_EQ(sub->hysteresis, c.keptSteps * kStep);
    EXPECT_EQ(hysteresis.getEffectiveValue(), c.keptSteps * kStep);

    sub->commit(status);
    ASSERT_THAT(status, IsClean());
    const nQVTARNR100::tAnalogTriggerSettings& settings = sub->defaultStrategy.settingsManager.settings;
    EXPECT_EQ(settings.comparatorMode, c.mode);
    EXPECT_EQ(settings.firstDACCode, c.code1);
    EXPECT_EQ(settings.secondDACCode, c.code2);
  }
}

}  // namespace
