// The start trigger: the trigger types it accepts, the qualified name of its
// terminal, and the start delay in each unit: its conversion to whole
// ticks, its range and the caller's refusal of a user-set delay.
#include <limits>
#include <optional>

#include "module/expertbase/triggers/tStartTriggerExpert.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/triggerTestSupport.h"
#include "testsupport/analogTriggerFixtures.h"
#include "testsupport/failureSweep.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVTEST000::Enum;
using nQVTEST000::F64;
using nQVTEST000::WStr;
using nQVTESTTRIG::kDevice;
using nQVTESTTRIG::setDefault;
using nQVTESTTRIG::setUserValue;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
namespace nValues = nQVTARNR100::nValues;

// Runs a start trigger's verification with chosen attribute values and checks what it hands back:
// a status, a tick count and the delay as coerced. Values are set either as defaults or as user
// values, a difference the verification takes into account. A delay is scaled to ticks by its
// unit, rounded, checked against the counter's bounds and, if it passes, stored again in its own
// unit. The fixture's status is shared by all calls in a test, so loops clear it before each case.
// The reuse test at the end works without the fixture and builds its own trigger objects.
constexpr char kStartPath[] = "source\\qvmfxx\\tStartTriggerExpert";
const tCIString kStartTerminal(u"ai/StartTrigger");
// One tick is 10 ns, and a sample period at 100 kHz is 1e8 / 1e5 = 1000 ticks. The numbers in the
// cases below rest on these two rates.
const f64k kTickRate = f64k::of(1e8);
const f64k kSampleRate = f64k::of(1e5);

// Holds one trigger and the analog sub-expert that its verification takes as an argument. Both are
// optionals because they can only be built in SetUp, from the base fixture's routing, and because
// a test may rebuild them.
class StartTrigger : public nQVTESTTRIG::tTriggerFixture {
 protected:
  void SetUp() override {
    tTriggerFixture::SetUp();
    tStatus2 constructed;
    sub.emplace(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, routing.utilities.get(), kDevice, &product.record,
                0xFFFFFFFF, constructed);
    trigger.emplace(nullptr, routing.factory, routing.utilities.get(), &kDevice, 1, kStartTerminal, map, constructed);
    ASSERT_THAT(constructed, IsClean());
    // These are defaults, not user values, so a test that sets nothing verifies a trigger of type
    // none with no delay, and the checks for user-set values stay quiet.
    setDefault(trigger->triggerType, nValues::kNone);
    setDefault(trigger->delay, 0.0);
    setDefault(trigger->delayUnits, nValues::kDelayInSeconds);
  }
  void TearDown() override {
    // The trigger goes first, in the reverse order of construction.
    trigger.reset();
    sub.reset();
  }
  // Verifies with a delay counter of minimum..maximum ticks.
  void verify(const f64k& tickRate = kTickRate, tTerminalAttribute* conflict = nullptr, uint32_t minimum = 0,
              uint32_t maximum = 0xFFFFFFFF) {
    // The marker tells a verification that ended before it wrote the ticks from one that wrote 0.
    // The status is not cleared here; the caller does that when it verifies more than once.
    delayTicks = 0xDEAD;
    trigger->verify(sampleTiming, *sub, kSampleRate, tickRate, conflict, minimum, maximum, delayTicks, nullptr,
                    kStartTerminal, kStartTerminal, status, nullptr);
  }
  void setDelay(double d, int32_t units) {
    setUserValue(trigger->delay, d);
    setUserValue(trigger->delayUnits, units);
  }

  // The sub-expert is built with the addresses of product.record and facade, so these two are
  // declared before it and destroyed after it.
  nQVTEST000::tAnalogTriggerProduct product;
  nQVTEST000::tChannelTaskFacade facade;
  std::optional<tAnalogTriggerSubExpert> sub;
  std::optional<tStartTriggerExpert> trigger;
  uint32_t delayTicks = 0;
};

TEST_F(StartTrigger, PublishesTheQualifiedNameOfItsTerminal) {
  // The name exists as soon as the trigger is constructed, without a verification: the device name
  // is put in front of "ai/StartTrigger".
  EXPECT_EQ(std::u16string(trigger->triggerTerminalName.getEffectiveValue().data()), u"/Dev1/ai/StartTrigger");
  EXPECT_EQ(std::u16string(trigger->triggerTerminalName.getDefaultValue().data()), u"/Dev1/ai/StartTrigger");
  EXPECT_EQ(trigger->triggerTerminalName.getValueState(), 0u);
}

TEST_F(StartTrigger, TypesOutsideItsSetAreRefusedBeforeAnyRoute) {
  for (int32_t type : {nValues::kTriggerDigitalLevel, 0, 10231, -1}) {
    status.clear();
    setUserValue(trigger->triggerType, type);
    verify();
    EXPECT_THAT(status, AllOf(HasCode(-50150), At(kStartPath, 156))) << type;
  }
  // take() returns what was routed so far. An empty result proves that the type was checked before
  // a route was made, so a refused type leaves nothing to undo.
  EXPECT_TRUE(routes.take().empty());
  for (int32_t type : {nValues::kTriggerAnalogEdge, nValues::kTriggerAnalogLevel, nValues::kTriggerAnalogWindow,
                       nValues::kTriggerDigitalEdge, nValues::kNone}) {
    status.clear();
    setUserValue(trigger->triggerType, type);
    // The settings for all accepted types are filled in on each pass, so whichever type is under
    // test finds its level, window or terminal, and an error could only come from the type itself.
    setUserValue(trigger->windowGroup.top, 1.0);
    setUserValue(*trigger->sourceAttribute, tCIString(u"PFI0"));
    setDefault(trigger->analogGroup.source, tCIString(u"APFI0"));
    setDefault(trigger->windowGroup.source, tCIString(u"APFI0"));
    // One sub-expert serves the whole loop, so values pending from the previous type are dropped
    // before the next verification.
    sub->resetPendingValues(status);
    verify();
    EXPECT_THAT(status, IsClean()) << type;
  }
}

TEST_F(StartTrigger, WithoutTriggerSoftwareIsRoutedToTheStartTerminal) {
  verify();
  // The assertion has to stop the test on an error, since the next line indexes the first route
  // without checking that there is one.
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(routes.take()[0].source, u"Software");
}

// Shows the rounding of each unit and the value stored back. 1.5e-8 s is 1.5 ticks, goes up to 2
// and is stored as 2 / 1e8 = 2e-8 s. In ticks, 2.99999995 + 1e-7 passes 3 and gives 3, while
// 2.9999 gives 2. 0.0015 sample periods are 1.5 ticks, which go down to 1 and are stored as 1 /
// 1000 = 0.001.
TEST_F(StartTrigger, DelaysBecomeWholeTicksInEachUnit) {
  struct tCase {
    double delay;
    int32_t units;
    uint32_t ticks;
    double coerced;
  };
  const tCase cases[] = {
      // Seconds at 100 MHz: the next tick up, except within 1e-9 of a whole count.
      {1.5e-8, nValues::kDelayInSeconds, 2, 2e-8},
      {3.0000000001e-8, nValues::kDelayInSeconds, 3, 3e-8},
      {1.5e-7, nValues::kDelayInSeconds, 15, 1.5e-7},  // exactly 15 ticks, although 1e8 x 1.5e-7 is a hair above
      {3e-7, nValues::kDelayInSeconds, 30, 3e-7},
      {1.6e-7, nValues::kDelayInSeconds, 16, 1.6e-7},
      {1.60000000005e-7, nValues::kDelayInSeconds, 16, 1.6e-7},  // 16.0000000005 ticks
      {1.62e-7, nValues::kDelayInSeconds, 17, 1.7e-7},
      {0.0, nValues::kDelayInSeconds, 0, 0.0},
      // Ticks: rounded down after adding 1e-7.
      {2.99999995, nValues::kDelayInTicks, 3, 3.0},
      {2.9999, nValues::kDelayInTicks, 2, 2.0},
      {15.0, nValues::kDelayInTicks, 15, 15.0},
      // Sample periods at 100 kHz: 1000 ticks each.
      {2.0, nValues::kDelayInSamplePeriods, 2000, 2.0},
      {0.0015, nValues::kDelayInSamplePeriods, 1, 0.001},
  };
  for (const tCase& c : cases) {
    status.clear();
    setDelay(c.delay, c.units);
    verify();
    EXPECT_THAT(status, IsClean()) << c.delay;
    EXPECT_EQ(delayTicks, c.ticks) << c.delay;
    EXPECT_DOUBLE_EQ(trigger->delay.getEffectiveValue(), c.coerced) << c.delay;
    // Coercion changes only the effective value; the requested value stays as set, which a later
    // verification relies on.
    EXPECT_EQ(trigger->delay.getRequestedValue(), c.delay);
  }
}

// A verification reads the delay the application set, not the whole ticks
// an earlier verification coerced it to: at a new sample rate 0.0015
// sample periods is 3 ticks, as on a fresh trigger, not the 2 of the
// coerced 0.001.
TEST_F(StartTrigger, ADelayIsConvertedFromWhatTheApplicationSetAtEachVerification) {
  setDelay(0.0015, nValues::kDelayInSamplePeriods);
  verify();
  ASSERT_THAT(status, IsClean());
  ASSERT_EQ(delayTicks, 1u);
  // Called directly because the fixture's helper always passes kSampleRate. At 5e4 a sample period
  // is 2000 ticks, so 0.0015 periods are 3 ticks and 3 / 2000 gives 0.0015 back.
  trigger->verify(sampleTiming, *sub, f64k::of(5e4), kTickRate, nullptr, 0, 0xFFFFFFFF, delayTicks, nullptr,
                  kStartTerminal, kStartTerminal, status, nullptr);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(delayTicks, 3u);
  EXPECT_DOUBLE_EQ(trigger->delay.getEffectiveValue(), 0.0015);
}

// 16.0000000005 is 5e-10 above 16 and stays 16; 16.000000002 is 2e-9 above and goes up to 17.
// Values that a uint32_t cannot hold are clamped: -3 and NaN give 0, and 1e12 gives 0xFFFFFFFF. A
// plain cast of such a double would be undefined behavior.
TEST_F(StartTrigger, TickCountsJustAboveAWholeNumberStayThatNumber) {
  for (const auto& [t, n] :
       {std::pair{15.0, 15u}, std::pair{15.000000000000002, 15u}, std::pair{30.0, 30u}, std::pair{16.0, 16u},
        std::pair{16.0000000005, 16u}, std::pair{16.000000002, 17u}, std::pair{1.5, 2u}, std::pair{3.0000000001, 3u},
        std::pair{-3.0, 0u}, std::pair{1e12, 0xFFFFFFFFu}, std::pair{std::numeric_limits<double>::quiet_NaN(), 0u}}) {
    EXPECT_EQ(delayTicksFor(t), n) << t;
  }
}

TEST_F(StartTrigger, ADelayOutsideTheCounterIsReportedInItsOwnUnitAndTheTicksHoldTheLimit) {
  // 1e-8 s is 1 tick, below the minimum of 4. The report gives the delay and the limit in the unit
  // the user chose, so the limit appears as 4 / 1e8 = 4e-8 s.
  setDelay(1e-8, nValues::kDelayInSeconds);
  verify(kTickRate, nullptr, 4, 1000);
  ASSERT_THAT(status, AllOf(HasCode(-200333), At(kStartPath, 243)));
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{43, Id(6230)}, {83, F64({1e-8})}, {116, F64({4e-8})}}));
  EXPECT_EQ(delayTicks, 4u);
  EXPECT_EQ(trigger->delay.getEffectiveValue(), 1e-8);  // not coerced

  status.clear();
  setDelay(20.0, nValues::kDelayInSamplePeriods);  // 20000 ticks
  verify(kTickRate, nullptr, 4, 1000);
  ASSERT_THAT(status, AllOf(HasCode(-200334), At(kStartPath, 254)));
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{43, Id(6230)}, {83, F64({20.0})}, {115, F64({1.0})}}));
  // The ticks are set to the bound that was crossed, although the status holds an error. The limit
  // of 1000 ticks is reported as 1.0, since a sample period is 1000 ticks.
  EXPECT_EQ(delayTicks, 1000u);
  EXPECT_EQ(trigger->delay.getEffectiveValue(), 20.0);
}

// The bounds are compared with the rounded tick count, not with the raw product. 7e-8 s times 1e8
// comes out a hair above 7, yet rounds to 7 and passes a maximum of 7; 8e-8 s gives 8 and is
// refused with the ticks left at 7. Likewise 0.29 sample periods fall just short of 290 and still
// meet a minimum of 290.
TEST_F(StartTrigger, ADelayThatRoundsToABoundPassesAndOneTickBeyondIsRefused) {
  struct tCase {
    double delay;
    int32_t units;
    uint32_t minimum;
    uint32_t maximum;
    int32_t code;
    uint32_t ticks;
  };
  const tCase cases[] = {
      // Seconds at 100 MHz against 3..7 ticks.
      {7e-8, nValues::kDelayInSeconds, 3, 7, 0, 7},  // 7.000000000000001 ticks
      {7.0000000005e-8, nValues::kDelayInSeconds, 3, 7, 0, 7},
      {8e-8, nValues::kDelayInSeconds, 3, 7, -200334, 7},
      {3e-8, nValues::kDelayInSeconds, 3, 7, 0, 3},  // 2.9999999999999996 ticks
      {2e-8, nValues::kDelayInSeconds, 3, 7, -200333, 3},
      // Ticks against 3..7.
      {7.0, nValues::kDelayInTicks, 3, 7, 0, 7},
      {7.00000005, nValues::kDelayInTicks, 3, 7, 0, 7},
      {8.0, nValues::kDelayInTicks, 3, 7, -200334, 7},
      {2.99999995, nValues::kDelayInTicks, 3, 7, 0, 3},
      {2.0, nValues::kDelayInTicks, 3, 7, -200333, 3},
      // Sample periods at 100 kHz, 1000 ticks each.
      {0.07, nValues::kDelayInSamplePeriods, 3, 70, 0, 70},  // 70.00000000000001 ticks
      {0.071, nValues::kDelayInSamplePeriods, 3, 70, -200334, 70},
      {0.29, nValues::kDelayInSamplePeriods, 290, 1000, 0, 290},  // 289.99999999999994 ticks
      {0.289, nValues::kDelayInSamplePeriods, 290, 1000, -200333, 290},
  };
  for (const tCase& c : cases) {
    status.clear();
    setDelay(c.delay, c.units);
    verify(kTickRate, nullptr, c.minimum, c.maximum);
    EXPECT_EQ(status.getCode(), c.code) << c.delay << " in " << c.units;
    EXPECT_EQ(delayTicks, c.ticks) << c.delay << " in " << c.units;
  }
}

TEST_F(StartTrigger, AVerificationReportsEveryFailedAllocationOrGivesTheCleanResult) {
  for (int32_t type :
       {nValues::kTriggerAnalogEdge, nValues::kTriggerAnalogWindow, nValues::kTriggerDigitalEdge, nValues::kNone}) {
    std::optional<tMFXAttributeMap> fresh;
    // The first function prepares a run and the second is the run itself. Each run starts from a
    // new map, sub-expert and trigger, so state left by an earlier run cannot hide a failure that
    // went unreported.
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          trigger.reset();
          sub.reset();
          fresh.reset();
          fresh.emplace();
          tStatus2 built;
          fresh->initialize(nullptr, &kAIConversionLevelTimingExpertAttributeHash, built);
          sub.emplace(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, routing.utilities.get(), kDevice, &product.record,
                      0xFFFFFFFF, built);
          trigger.emplace(nullptr, routing.factory, routing.utilities.get(), &kDevice, 1, kStartTerminal, *fresh,
                          built);
          ASSERT_THAT(built, IsClean());
          setUserValue(trigger->triggerType, type);
          setUserValue(trigger->windowGroup.top, 1.0);
          setUserValue(*trigger->sourceAttribute, tCIString(u"PFI0"));
          setDefault(trigger->analogGroup.source, tCIString(u"APFI0"));
          setDefault(trigger->windowGroup.source, tCIString(u"APFI0"));
          setDelay(1.5e-8, nValues::kDelayInSeconds);
          // Drops recorded routes so that the result text describes this run alone.
          routes.take();
        },
        [&] {
          status.clear();
          verify();
          // The planned failure must end before the result text is built, because building strings
          // can allocate as well and a failure there would not belong to the verification.
          nQVTEST000::endPlannedFailure();
          const std::string result = std::to_string(delayTicks) + "|" +
                                     std::to_string(trigger->delay.getEffectiveValue()) + "|" +
                                     nQVTEST000::narrow(trigger->triggerTerminalName.getEffectiveValue()) + "|" +
                                     nQVTESTTRIG::describeRoutes(routes);
          const int32_t code = status.getCode();
          status.clear();  // its report is not the run's to keep
          // The code and the text go back together, so a run can be judged either by its reported
          // error or by whether its result equals that of the clean run.
          return nQVTEST000::tSweepOutcome<std::string>{code, result};
        });
    EXPECT_EQ(summary.cleanCode, 0) << type;
    // Without any allocation in the verification the sweep would have nothing to fail and would
    // pass without testing anything.
    EXPECT_GT(summary.allocations, 0u) << type;
  }
  trigger.reset();
  sub.reset();
}

// Comparisons with NaN are false, so a range check that only asks whether the value is too small
// or too large would let it through. It is reported as below the minimum instead, and the ticks
// take the minimum of 2.
TEST_F(StartTrigger, ANaNDelayIsRefusedNeverConverted) {
  setDelay(std::numeric_limits<double>::quiet_NaN(), nValues::kDelayInTicks);
  verify(kTickRate, nullptr, 2, 1000);
  EXPECT_THAT(status, AllOf(HasCode(-200333), At(kStartPath, 243)));
  EXPECT_EQ(delayTicks, 2u);
  // NaN is not equal to itself, so an equality check could not confirm that the value was left as
  // it was.
  EXPECT_TRUE(std::isnan(trigger->delay.getEffectiveValue()));
}

TEST_F(StartTrigger, UnitsNeedingATickRateAndUnknownUnitsEndTheVerification) {
  for (const auto& [units, code, line] :
       {std::tuple{nValues::kDelayInSeconds, -200149, 209}, std::tuple{nValues::kDelayInSamplePeriods, -200149, 194},
        std::tuple{12345, -50003, 225}}) {
    status.clear();
    setDelay(1.0, units);
    // A default-constructed rate serves as an unknown tick rate. Seconds and sample periods cannot
    // be converted without one, and an unknown unit gets a different code. All three end before
    // the ticks are written, so the marker is still there.
    verify(f64k{});
    EXPECT_THAT(status, AllOf(HasCode(code), At(kStartPath, line))) << units;
    EXPECT_EQ(delayTicks, 0xDEADu);
  }
}

TEST_F(StartTrigger, ACallerCanRuleOutADelayTheUserSet) {
  tTerminalAttribute conflict(6415);
  setUserValue(conflict, tCIString(u"/Dev1/PFI2"));

  // Neither set by the user: computed as usual.
  setDefault(trigger->delay, 3.0);
  setDefault(trigger->delayUnits, nValues::kDelayInTicks);
  // Passing the conflicting attribute does not forbid a delay as such: the default of 3 ticks is
  // still converted, because neither the delay nor its unit was set by the user.
  verify(kTickRate, &conflict);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(delayTicks, 3u);

  setUserValue(trigger->delay, 5.0);
  verify(kTickRate, &conflict);
  ASSERT_THAT(status, AllOf(HasCode(-200436), At(kStartPath, 183)));
  // The report names the conflicting attribute with its value, then the delay with its value. The
  // unit is missing because it is still a default at this point.
  EXPECT_THAT(
      *status.getDescription(),
      ItemsAre(std::vector<tItem>{{43, Id(6415)}, {83, WStr({u"/Dev1/PFI2"})}, {43, Id(6230)}, {83, F64({5.0})}}));
  // The refusal comes before the conversion, so no tick count is handed out.
  EXPECT_EQ(delayTicks, 0xDEADu);

  status.clear();
  // setDelay makes the unit a user value as well, so it joins the report as a third attribute with
  // its value.
  setDelay(5.0, nValues::kDelayInTicks);
  verify(kTickRate, &conflict);
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, Id(6415)},
                                                                    {83, WStr({u"/Dev1/PFI2"})},
                                                                    {43, Id(6230)},
                                                                    {83, F64({5.0})},
                                                                    {43, Id(6344)},
                                                                    {83, Enum(6344, {nValues::kDelayInTicks})}}));
}

// A delay in seconds is inverted, 1 / 0.5 = 2.0, and needs no sample rate. Four sample periods at
// 1e5 give 1e5 / 4 = 25000. Without a sample rate, or for a delay in ticks, the returned rate is
// marked as not known; this is not an error, and the status stays at code 0.
TEST_F(StartTrigger, TheDelayAsARate) {
  f64k rate;
  setDelay(0.5, nValues::kDelayInSeconds);
  EXPECT_EQ(trigger->getDelayAsRate(rate, f64k{}, status).value, 2.0);
  EXPECT_TRUE(rate.known);
  setDelay(4.0, nValues::kDelayInSamplePeriods);
  EXPECT_EQ(trigger->getDelayAsRate(rate, kSampleRate, status).value, 25000.0);
  EXPECT_FALSE(trigger->getDelayAsRate(rate, f64k{}, status).known);
  setDelay(4.0, nValues::kDelayInTicks);
  EXPECT_FALSE(trigger->getDelayAsRate(rate, kSampleRate, status).known);
  EXPECT_THAT(status, IsClean());
}

// ---- a reused trigger against a fresh one -----------------------------------------------------

using tStartObject = nQVTESTTRIG::tTriggerObject<tStartTriggerExpert>;

// One trigger verified, with its comparator committed, through every
// ordered pair of its kinds (none, digital edge, analog edge, analog
// window) hands on at every step what a fresh trigger given the same
// settings hands on, the delay ticks among it.
TEST(StartTriggerReuse, AReusedTriggerHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  // Builds an object with the same defaults each time, so that differences between a reused and a
  // fresh trigger can only come from what was verified before.
  const auto make = [] {
    auto o = std::make_unique<tStartObject>(kStartTerminal, 1);
    setDefault(o->trigger->delay, 0.0);
    setDefault(o->trigger->delayUnits, nValues::kDelayInSeconds);
    setDefault(o->trigger->analogGroup.source, tCIString(u"APFI0"));
    setDefault(o->trigger->windowGroup.source, tCIString(u"APFI0"));
    setDefault(*o->trigger->sourceAttribute, tCIString(u"PFI0"));
    return o;
  };
  // This object is made only to look up attribute ids. The settings below are listed by id and
  // value, not by member, so the same list can be applied to any trigger object.
  const auto ids = make();
  const uint32_t type = ids->trigger->triggerType.id();
  const uint32_t level = ids->trigger->analogGroup.level.id();
  const uint32_t top = ids->trigger->windowGroup.top.id();
  const uint32_t bottom = ids->trigger->windowGroup.bottom.id();
  const uint32_t delay = ids->trigger->delay.id();
  // Only the digital edge sets a delay, 2e-6 s or 200 ticks. When another kind follows it, the
  // reused trigger has to return to 0 ticks, or it would differ from the fresh one.
  nQVTESTTRIG::expectReusedTriggerActsAsFresh<tStartTriggerExpert>(
      {
          {"no trigger", {}},
          {"a digital edge", {{type, int32_t{nValues::kTriggerDigitalEdge}}, {delay, 2e-6}}},
          {"an analog edge", {{type, int32_t{nValues::kTriggerAnalogEdge}}, {level, 1.0}}},
          {"an analog window", {{type, int32_t{nValues::kTriggerAnalogWindow}}, {top, 1.0}, {bottom, -1.0}}},
      },
      make, [](tStartObject& o, nQVTEST000::tHandedOn& h, tStatus2& status) {
        uint32_t ticks = 0xDEAD;
        o.trigger->verify(o.sampleTiming, *o.sub, kSampleRate, kTickRate, nullptr, 0, 0xFFFFFFFF, ticks, nullptr,
                          kStartTerminal, kStartTerminal, status, nullptr);
        // The tick count is an output argument of verify, so it has to be added by hand to the
        // values that are compared.
        h.values["delay ticks"] = std::to_string(ticks);
      });
}

}  // namespace
