// The reference trigger: its types, the finite sample mode it needs, and
// the pretrigger sample count it hands out.
#include <optional>

#include "module/expertbase/triggers/tReferenceTriggerExpert.h"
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
using nQVTESTTRIG::kDevice;
using nQVTESTTRIG::setDefault;
using nQVTESTTRIG::setUserValue;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
namespace nValues = nQVTARNR100::nValues;

// Status checks match this path together with a line in it: 121 for a refused trigger type, 134
// for the clash with the sample mode.
constexpr char kReferencePath[] = "source\\qvmfxx\\tReferenceTriggerExpert";
const tCIString kReferenceTerminal(u"ai/ReferenceTrigger");

class ReferenceTrigger : public nQVTESTTRIG::tTriggerFixture {
 protected:
  // The base set-up has to come first, because buildIn works with the map and the routing objects
  // that this class takes from its base.
  void SetUp() override {
    tTriggerFixture::SetUp();
    buildIn(map);
  }
  // Takes the map as a parameter so that the allocation sweep can rebuild both experts on a map of
  // its own. Both constructors share one status, so a failure in either shows in the single check
  // after them.
  void buildIn(tMFXAttributeMap& into) {
    tStatus2 constructed;
    sub.emplace(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, routing.utilities.get(), kDevice, &product.record,
                0xFFFFFFFF, constructed);
    trigger.emplace(nullptr, routing.factory, routing.utilities.get(), &kDevice, 1, kReferenceTerminal, into,
                    constructed);
    ASSERT_THAT(constructed, IsClean());
    // These defaults are what later tests see when they set nothing themselves: 100 pretrigger
    // samples and PFI1 as the digital source.
    setDefault(trigger->pretriggerSamples, 100u);
    setDefault(*trigger->sourceAttribute, tCIString(u"PFI1"));
    // Drops what has been recorded so far, so that the first route a test takes comes from its own
    // verify call.
    routes.take();
  }
  void TearDown() override {
    // Released in the reverse of the order in which buildIn makes them.
    trigger.reset();
    sub.reset();
  }
  void verify() {
    trigger->verify(sampleTiming, sampleMode, *sub, nullptr, kReferenceTerminal, kReferenceTerminal, status, nullptr);
  }

  // The product and the facade are declared before the two experts because the sub expert is given
  // their addresses. Members are destroyed in reverse order, so both outlive it.
  nQVTEST000::tAnalogTriggerProduct product;
  nQVTEST000::tChannelTaskFacade facade;
  std::optional<tAnalogTriggerSubExpert> sub;
  std::optional<tReferenceTriggerExpert> trigger;
  // 4864 is the attribute identifier that the sample mode error reports next to the mode's value.
  nQVQATA200::tAttributeEnum<nQVVTXA100::tAcquisitionType> sampleMode{4864};
};

TEST_F(ReferenceTrigger, WithoutTriggerAnySampleModePassesAndNoPretriggerSamplesAreKept) {
  setUserValue(trigger->triggerType, nValues::kNone);
  // Continuous sampling is the mode that a digital edge trigger refuses in the next test, so
  // passing here depends on the type being kNone.
  setUserValue(sampleMode, nValues::kAcquisitionContinuous);
  verify();
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(routes.take()[0].source, u"Software");
  // The default of 100 from buildIn is still set; the type alone brings the count down to 0.
  EXPECT_EQ(trigger->getPretriggerSamples(status), 0u);
  EXPECT_EQ(std::u16string(trigger->triggerTerminalName.getEffectiveValue().data()), u"/Dev1/ai/ReferenceTrigger");
}

TEST_F(ReferenceTrigger, ATriggerNeedsFiniteSamplesAndNamesBothAttributesOtherwise) {
  setUserValue(trigger->triggerType, nValues::kTriggerDigitalEdge);
  setUserValue(sampleMode, nValues::kAcquisitionFinite);
  verify();
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(routes.take()[0].source, u"PFI1");
  EXPECT_EQ(trigger->getPretriggerSamples(status), 100u);

  // Only the mode changes between the two calls, on the same trigger and a status that is still
  // clean, so the error can come from nothing else.
  setUserValue(sampleMode, nValues::kAcquisitionContinuous);
  verify();
  ASSERT_THAT(status, AllOf(HasCode(-200358), At(kReferencePath, 134)));
  // The trigger type, 5145, comes first with its value, followed by the sample mode, 4864, with
  // its value.
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{43, Id(5145)},
                                          {83, Enum(5145, {nValues::kTriggerDigitalEdge})},
                                          {43, Id(4864)},
                                          {83, Enum(4864, {nValues::kAcquisitionContinuous})}}));
  EXPECT_EQ(trigger->getPretriggerSamples(status), 0u);  // with an error in the status
}

TEST_F(ReferenceTrigger, TypesOutsideItsSetAreRefused) {
  for (int32_t type : {nValues::kTriggerDigitalLevel, 0}) {
    // The first refused type leaves its error in the status, and without clearing it the second
    // check could pass on that old error.
    status.clear();
    setUserValue(trigger->triggerType, type);
    verify();
    EXPECT_THAT(status, AllOf(HasCode(-50150), At(kReferencePath, 121))) << type;
  }
  // Neither refused type got as far as compiling a route.
  EXPECT_TRUE(routes.take().empty());
}

TEST_F(ReferenceTrigger, AVerificationReportsEveryFailedAllocationOrGivesTheCleanResult) {
  for (int32_t type :
       {nValues::kNone, nValues::kTriggerDigitalEdge, nValues::kTriggerAnalogEdge, nValues::kTriggerAnalogWindow}) {
    std::optional<tMFXAttributeMap> fresh;
    // The first callable rebuilds everything from nothing, so no run inherits state from one that
    // failed halfway. The second verifies and returns the status code with a text of the outcome.
    const auto summary = nQVTEST000::sweepAllocationFailures(
        [&] {
          // The experts were built on the map in fresh, so they have to go before it is replaced.
          trigger.reset();
          sub.reset();
          fresh.reset();
          fresh.emplace();
          tStatus2 mapped;
          fresh->initialize(nullptr, &kAIConversionLevelTimingExpertAttributeHash, mapped);
          buildIn(*fresh);
          setUserValue(trigger->triggerType, type);
          setUserValue(sampleMode, nValues::kAcquisitionFinite);
          // The settings for the analog kinds are made whatever the type, which lets one
          // preparation serve all four.
          setUserValue(trigger->windowGroup.top, 1.0);
          setDefault(trigger->analogGroup.source, tCIString(u"APFI0"));
          setDefault(trigger->windowGroup.source, tCIString(u"APFI0"));
        },
        [&] {
          status.clear();
          verify();
          // Ends the planned failure before the result text is put together, since building those
          // strings allocates too.
          nQVTEST000::endPlannedFailure();
          // A separate clean status is needed here: with an error in the status passed to it,
          // getPretriggerSamples returns 0 and would hide the real count.
          tStatus2 scratch;
          const std::string result = nQVTEST000::narrow(trigger->triggerTerminalName.getEffectiveValue()) + "|" +
                                     std::to_string(trigger->getPretriggerSamples(scratch)) + "|" +
                                     nQVTESTTRIG::describeRoutes(routes);
          const int32_t code = status.getCode();
          status.clear();
          return nQVTEST000::tSweepOutcome<std::string>{code, result};
        });
    EXPECT_EQ(summary.cleanCode, 0) << type;
    // Without a single allocation the sweep would have had nothing to fail and would prove
    // nothing.
    EXPECT_GT(summary.allocations, 0u) << type;
  }
}

// ---- a reused trigger against a fresh one -----------------------------------------------------

// One trigger of a finite task verified, with its comparator committed,
// through every ordered pair of its kinds hands on at every step what a
// fresh trigger given the same settings hands on, the pretrigger samples
// among it.
TEST(ReferenceTriggerReuse, AReusedTriggerHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using tObject = nQVTESTTRIG::tTriggerObject<tReferenceTriggerExpert>;
  // Gives each kind a source by default, since the steps below set only types, levels and the
  // sample count.
  const auto make = [] {
    auto o = std::make_unique<tObject>(kReferenceTerminal, 1);
    setDefault(o->trigger->pretriggerSamples, 100u);
    setDefault(o->trigger->analogGroup.source, tCIString(u"APFI0"));
    setDefault(o->trigger->windowGroup.source, tCIString(u"APFI0"));
    setDefault(*o->trigger->sourceAttribute, tCIString(u"PFI1"));
    return o;
  };
  // This object is made only to read attribute identifiers from; the settings below refer to
  // attributes by number.
  const auto ids = make();
  const uint32_t type = ids->trigger->triggerType.id();
  const uint32_t pretrigger = ids->trigger->pretriggerSamples.id();
  const uint32_t level = ids->trigger->analogGroup.level.id();
  const uint32_t top = ids->trigger->windowGroup.top.id();
  const uint32_t bottom = ids->trigger->windowGroup.bottom.id();
  // The digital edge asks for 20 pretrigger samples while the other kinds leave the default of
  // 100. If a reused trigger kept the 20 when it moved on to an analog edge, its count would
  // differ from the fresh trigger's 100.
  nQVTESTTRIG::expectReusedTriggerActsAsFresh<tReferenceTriggerExpert>(
      {
          {"no trigger", {}},
          {"a digital edge", {{type, int32_t{nValues::kTriggerDigitalEdge}}, {pretrigger, 20u}}},
          {"an analog edge", {{type, int32_t{nValues::kTriggerAnalogEdge}}, {level, 1.0}}},
          {"an analog window", {{type, int32_t{nValues::kTriggerAnalogWindow}}, {top, 1.0}, {bottom, -1.0}}},
      },
      make, [](tObject& o, nQVTEST000::tHandedOn& h, tStatus2& status) {
        // A finite mode is passed in place of the object's own, because kinds other than "no
        // trigger" can be refused without it.
        nQVQATA200::tAttributeEnum<nQVVTXA100::tAcquisitionType> finite{4864};
        setDefault(finite, nValues::kAcquisitionFinite);
        o.trigger->verify(o.sampleTiming, finite, *o.sub, nullptr, kReferenceTerminal, kReferenceTerminal, status,
                          nullptr);
        h.values["pretrigger samples"] = std::to_string(o.trigger->getPretriggerSamples(status));
      });
}

}  // namespace
