// The analog comparator's owner: construction from the product data, the
// chip part created by name, source checks and claims shared by two
// triggers, the commit into settings with the comparator mode, and the
// control operations of the settings strategy.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/triggers/tAPFIAnalogTriggerSubExpert.h"
#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "tests/expertbase/routeExpertTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/triggerTestSupport.h"
#include "testsupport/analogTriggerFixtures.h"
#include "testsupport/failureSweep.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using namespace nQVTARNX100;
using nQVTEST000::Enum;
using nQVTEST000::U32;
using nQVTEST000::WStr;
using nQVTESTTRIG::kMarkerKey;
using nQVTESTTRIG::setDefault;
using nQVTESTTRIG::setUserValue;
using nQVTESTTRIG::tMarkerTrigger;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
namespace nValues = nQVTARNR100::nValues;

constexpr char kSubExpertPath[] = "source\\qvmfxx\\tAnalogTriggerSubExpert";
// A recognizable value handed to the constructor. The commit test looks for it again in the
// deployed settings as strategyValue.
constexpr uint32_t kOwnerValue = 0x00C0FFEE;

// One trigger's analog attributes.
struct tTriggerAttributes {
  explicit tTriggerAttributes(uint32_t base)
      : source(base), coupling(base + 1), level(base + 2), hysteresis(base + 3), top(base + 4), bottom(base + 5) {}
  nQVQATA200::tAttributeObservable<tCIString> source;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tCoupling> coupling;
  nQVQATA200::tAttributeObservable<double> level;
  nQVQATA200::tAttributeObservable<double> hysteresis;
  nQVQATA200::tAttributeObservable<double> top;
  nQVQATA200::tAttributeObservable<double> bottom;
};

// Two sets of attributes and two marker triggers play a start and a reference trigger that share
// one comparator. The usual course is construct, then the verifications, which claim the
// comparator, then a commit, which turns the claims into settings and frees them.
class AnalogTriggerSubExpert : public ::testing::Test {
 protected:
  // Left to each test instead of SetUp, so that a test can change the product first; the
  // constructor reads the record. Calling it again replaces the sub-expert.
  void construct(uint32_t ownerValue = kOwnerValue) {
    // A status of its own keeps a failed construction out of the member status, which the
    // verifications use afterwards.
    tStatus2 constructed;
    sub.emplace(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, routing.utilities.get(), nQVTESTTRIG::kDevice,
                &product.record, ownerValue, constructed);
    constructionStatus = constructed.getCode();
  }
  void SetUp() override {
    for (tTriggerAttributes* t : {&start, &reference}) {
      // Level, top and bottom get no default here; the verify helpers set them as user values.
      setDefault(t->source, tCIString(u"APFI0"));
      setDefault(t->coupling, nValues::kCouplingDC);
      setDefault(t->hysteresis, 0.0);
    }
  }

  // A level trigger with a dedicated-terminal source.
  void verifyLevel(tTriggerAttributes& t, iTriggerAttributeDescriptionSetter& trigger, double levelValue,
                   uint32_t condition = nValues::kLevelAbove, tAnalogTriggerSourceContext* context = nullptr) {
    setUserValue(t.level, levelValue);
    // The source has to come first. It replaces a null context with the sub-expert's own one, and
    // the level check needs the context for the input range.
    sub->verifySource(t.source, t.coupling, trigger, context, status);
    sub->verifyLevel(condition, t.level, t.hysteresis, context, trigger, status);
  }
  void verifyWindow(tTriggerAttributes& t, iTriggerAttributeDescriptionSetter& trigger, double topValue,
                    double bottomValue) {
    setUserValue(t.top, topValue);
    setUserValue(t.bottom, bottomValue);
    tAnalogTriggerSourceContext* context = nullptr;
    sub->verifySource(t.source, t.coupling, trigger, context, status);
    sub->verifyWindow(nValues::kWindowInside, t.top, t.bottom, context, trigger, status);
  }
  // Reads the settings that the default strategy holds, so it needs a constructed sub-expert. The
  // codes and the mode are filled in by a commit.
  const nQVTARNR100::tAnalogTriggerSettings& settings() const { return sub->defaultStrategy.settingsManager.settings; }

  // The collaborators come before the sub-expert so that they outlive it: its destruction still
  // calls the facade to release the identifier.
  nQVTESTTRIG::tRoutingFixture routing;
  nQVTEST000::tAnalogTriggerProduct product;
  nQVTEST000::tChannelTaskFacade facade;
  std::optional<tAnalogTriggerSubExpert> sub;
  int32_t constructionStatus = 0;
  tStatus2 status;
  tTriggerAttributes start{5016};
  tTriggerAttributes reference{5156};
  // The number identifies the trigger in conflict descriptions, where it shows who claimed and who
  // was refused.
  tMarkerTrigger startTrigger{1};
  tMarkerTrigger referenceTrigger{2};
};

TEST_F(AnalogTriggerSubExpert, AProductWithAnAnalogTriggerGetsItsChipPartCodeRangeAndSettingsIdentifier) {
  construct();
  ASSERT_EQ(constructionStatus, 0);
  EXPECT_EQ(sub->analogTriggerUnavailable, 0u);
  ASSERT_NE(sub->chipSubExpert, nullptr);
  // The chip part is created by class name, so its actual class is checked with the library's own
  // cast.
  EXPECT_NE(sub->chipSubExpert->___CPPKRLDynamicCast(&tAPFIAnalogTriggerSubExpert::___classID), nullptr);
  // The chip part is given the address of the sub-expert's own device member, so it must not be
  // used after the sub-expert is gone.
  EXPECT_EQ(sub->chipSubExpert->device, &sub->device);
  EXPECT_EQ(sub->resolutionBits, 16u);
  EXPECT_EQ(sub->codeRange.minimum.value, 0.0);
  // The maximum is one past the last code: 65536 on 16 bits, with 65535 as the highest code.
  EXPECT_EQ(sub->codeRange.maximum.value, 65536.0);
  EXPECT_TRUE(sub->codeRange.maximum.known);
  EXPECT_EQ(sub->ownSourceContext.minimum.value, -10.0);
  EXPECT_EQ(sub->ownSourceContext.maximum.value, 10.0);
  EXPECT_EQ(sub->strategy, &sub->defaultStrategy);

  // The settings: an identifier reserved for the analog trigger supervisor,
  // the device's analog trigger resource and the owner's value.
  const auto& manager = sub->defaultStrategy.settingsManager;
  ASSERT_EQ(facade.fake.callsOf(tFakeTaskFacade::tOp::reserve).size(), 1u);
  EXPECT_EQ(manager.runtimePrimitiveID, 1u);
  EXPECT_EQ(std::string(manager.getSupervisorClassName().c_str()), "nQVTARNR100::tBaseAnalogTriggerSupervisor");
  // A record of generation 2 gives kind 1 instead, and then no control operations are sent; a
  // later test covers that.
  EXPECT_EQ(manager.getEnvironment().getKind(), 2u);
  EXPECT_EQ(settings().resourceID.getGUID(), nQVTESTTRIG::kDevice);
  EXPECT_EQ(std::string(settings().resourceID.getName().c_str()), "AnalogTrigger");
  EXPECT_EQ(settings().resourceID.getNumber(), 0);

  // Destroyed with the sub-expert: the identifier goes back.
  sub.reset();
  // The destructor has to give the reserved identifier back exactly once.
  EXPECT_EQ(facade.fake.callsOf(tFakeTaskFacade::tOp::release).size(), 1u);
}

TEST_F(AnalogTriggerSubExpert, AProductWithoutAnalogTriggerHasNoComparatorAndRefusesAClaimAtCommit) {
  // Must precede construct, because the sub-expert decides from the record whether there is a
  // comparator.
  product.withoutAnalogTrigger();
  construct();
  ASSERT_EQ(constructionStatus, 0);
  EXPECT_EQ(sub->analogTriggerUnavailable, 1u);
  EXPECT_EQ(sub->chipSubExpert, nullptr);
  EXPECT_FALSE(sub->codeRange.maximum.known);
  // No identifier is reserved when there is nothing to deploy.
  EXPECT_TRUE(facade.fake.calls().empty());

  // Every analog verification fails in the range computations.
  setUserValue(start.level, 1.0);
  // The source check is left out and the context handed over directly, so that the failure comes
  // from the level's range computation, which finds the code range unset.
  tAnalogTriggerSourceContext* context = &sub->ownSourceContext;
  sub->verifyLevel(nValues::kLevelAbove, start.level, start.hysteresis, context, startTrigger, status);
  EXPECT_THAT(status, HasCode(-213706));

  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> collector;
  // The member status already holds an error, so the commit gets a new one; otherwise its own
  // result could not be told apart.
  tStatus2 clean;
  sub->commit(clean);
  EXPECT_THAT(clean, IsClean());
  // Writes the claim by hand, as no verification succeeds on this product. The same commit that
  // was clean a moment ago now has to refuse.
  sub->kindClaim.value = tAnalogTriggerSubExpert::kKindLevel;
  sub->commit(clean);
  EXPECT_THAT(clean, AllOf(HasCode(-50150), At(kSubExpertPath, 841)));
  // Another new status, so that the empty lists below are due to the product and not to an error
  // that was passed in.
  tStatus2 fresh;
  sub->addCommitControlOperations(collector, fresh);
  sub->addUncommitControlOperations(collector, fresh);
  EXPECT_TRUE(collector.items.empty());
}

TEST_F(AnalogTriggerSubExpert, AProductWhoseComparatorIsNotKnownRefusesOnlyAnalogTriggering) {
  product.withUnknownAnalogTrigger();
  construct();
  EXPECT_EQ(constructionStatus, 0);  // a task without an analog trigger is not affected
  EXPECT_EQ(sub->chipSubExpert, nullptr);
  tStatus2 clean;
  // Without a claim the commit has nothing to refuse, which keeps tasks without an analog trigger
  // working on such a product.
  sub->commit(clean);
  EXPECT_THAT(clean, IsClean());

  setUserValue(start.level, 1.0);
  tAnalogTriggerSourceContext* context = nullptr;
  sub->verifySource(start.source, start.coupling, startTrigger, context, status);
  EXPECT_THAT(status, AllOf(HasCode(-50150), AtFile(kSubExpertPath)));
  // Each verification gets its own status, so that each has to refuse by itself and does not
  // merely pass on the error before it.
  tStatus2 level;
  sub->verifyLevel(nValues::kLevelAbove, start.level, start.hysteresis, &sub->ownSourceContext, startTrigger, level);
  EXPECT_THAT(level, HasCode(-50150));
  tStatus2 window;
  // The level and hysteresis attributes serve as top and bottom here. Their values 1.0 and 0.0 are
  // in valid order, so the order check cannot be the one that refuses.
  sub->verifyWindow(nValues::kWindowInside, start.level, start.hysteresis, &sub->ownSourceContext, startTrigger,
                    window);
  EXPECT_THAT(window, HasCode(-50150));
}

TEST_F(AnalogTriggerSubExpert, ADedicatedTerminalInOtherCaseIsQualifiedAndSelectsItsInput) {
  construct();
  // Input 2 belongs to APFI0 and 3 to APFI1, whatever the case of the letters and with or without
  // the device in front.
  for (const auto& [name, input] : {std::pair{u"apfi0", 2u}, std::pair{u"/Dev1/APFI1", 3u}}) {
    setUserValue(start.source, tCIString(name));
    tAnalogTriggerSourceContext* context = nullptr;
    sub->verifySource(start.source, start.coupling, startTrigger, context, status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(context, &sub->ownSourceContext);
    EXPECT_EQ(sub->sourceSelection, input);
    // Gives the claims back. Otherwise the second terminal would meet the claim that the first one
    // left.
    sub->resetPendingValues(status);
  }
  // A name that already carries the device is kept as it is.
  EXPECT_EQ(std::u16string(start.source.getEffectiveValue().data()), u"/Dev1/APFI1");
  setUserValue(start.source, tCIString(u"apfi0"));
  tAnalogTriggerSourceContext* context = nullptr;
  sub->verifySource(start.source, start.coupling, startTrigger, context, status);
  // Qualifying adds the device but keeps the user's lower case, and the requested value stays as
  // it was typed.
  EXPECT_EQ(std::u16string(start.source.getEffectiveValue().data()), u"/Dev1/apfi0");
  EXPECT_EQ(std::u16string(start.source.getRequestedValue().data()), u"apfi0");
}

TEST_F(AnalogTriggerSubExpert, ASourceCheckReportsAFailedAllocationAndKeepsTheApplicationsSource) {
  // A dedicated terminal to qualify, one already qualified, and a channel
  // that is no dedicated terminal (-200265 in the clean run).
  for (const char16_t* source : {u"apfi0", u"/Dev1/APFI1", u"Dev1/ai0"}) {
    // Built outside both lambdas, so that a planned failure cannot hit the test's own copy of the
    // name.
    const tCIString requested(source);
    tAnalogTriggerSourceContext* context = nullptr;
    // Declared outside the runs because the first run, which has no failure, fills it for the
    // later ones to compare with.
    std::string cleanEffective;
    nQVTEST000::sweepAllocationFailures(
        [&] {
          // The first lambda prepares a run and the second is the part under test. Each run starts
          // with a new sub-expert, so no claim or selection of a failed run leaks into the next.
          sub.reset();
          construct();
          ASSERT_EQ(constructionStatus, 0);
          setUserValue(start.source, requested);
          context = nullptr;
        },
        [&] {
          tStatus2 run;
          sub->verifySource(start.source, start.coupling, startTrigger, context, run);
          // Ends the planned failure before the strings below are built. They allocate too, and
          // the failure would otherwise strike the test itself.
          nQVTEST000::endPlannedFailure();
          const std::string effective = nQVTEST000::narrow(start.source.getEffectiveValue());
          // The first run has no failure; a failed one leaves the source as
          // the application gave it or as a clean run qualifies it, never
          // empty.
          if (cleanEffective.empty()) cleanEffective = effective;
          // -50352 is the status of a failed allocation. After it the source may be in its
          // requested or its qualified form, for instance apfi0 or /Dev1/apfi0, but not empty or
          // cut short.
          if (run.getCode() == -50352) {
            EXPECT_TRUE(effective == nQVTEST000::narrow(requested) || effective == cleanEffective) << effective;
          }
          // Packs what the check leaves behind into one string: the effective source, the selected
          // input, whether the context is the sub-expert's own, and the coupling flag. Runs can
          // then be compared as a whole.
          return nQVTEST000::tSweepOutcome<std::string>{run.getCode(),
                                                        effective + "|" + std::to_string(sub->sourceSelection) + "|" +
                                                            std::to_string(context == &sub->ownSourceContext) + "|" +
                                                            std::to_string(sub->acCoupled)};
        });
  }
}

// The default strategy's settings as construction made them: a failed
// allocation is reported, never settings with an empty resource name.
TEST_F(AnalogTriggerSubExpert, ConstructionReportsEveryFailedAllocationOrMakesTheCleanSettings) {
  const auto summary =
      nQVTEST000::sweepAllocationFailures([&] { sub.reset(); },
                                          [&] {
                                            construct();
                                            nQVTEST000::endPlannedFailure();
                                            std::string made;
                                            // The settings are read only after a successful
                                            // construction; a reported failure gives an empty
                                            // result.
                                            if (constructionStatus == 0) {
                                              made = settings().resourceID.getName().c_str();
                                            }
                                            return nQVTEST000::tSweepOutcome<std::string>{constructionStatus, made};
                                          });
  EXPECT_EQ(summary.cleanCode, 0);
  // Makes sure that the sweep really reached allocations of the constructor. With none reported,
  // the test would prove nothing.
  EXPECT_GT(summary.reported, 0u);
}

// A failed allocation that construction lets pass (the room reserved for
// the claimed source) leaves the first claim as clean as in a fresh run; a
// claim reports only the failure of its own copy.
TEST_F(AnalogTriggerSubExpert, AClaimAfterAFailedConstructionAllocationReportsOnlyItsOwnFailure) {
  // Describes a claim as text: source, whether the start trigger owns it, and the selected input.
  // A clean one reads /Dev1/APFI0|1|2.
  const auto claimed = [&](int32_t code) {
    return nQVTEST000::tSweepOutcome<std::string>{code, nQVTEST000::narrow(sub->sourceClaim.value) + "|" +
                                                            std::to_string(sub->sourceClaim.owner == &startTrigger) +
                                                            "|" + std::to_string(sub->sourceSelection)};
  };
  // Uses a new status and a null context each time, so the returned code belongs to this claim
  // alone.
  const auto verifyStart = [&] {
    tStatus2 run;
    tAnalogTriggerSourceContext* context = nullptr;
    sub->verifySource(start.source, start.coupling, startTrigger, context, run);
    return run.getCode();
  };
  // Construction and claim together: every failure is reported or the
  // source is claimed as in the clean run.
  const auto summary =
      nQVTEST000::sweepAllocationFailures([&] { sub.reset(); },
                                          [&] {
                                            // Construction is part of the measured run here, so
                                            // the planned failure may strike in it or in the claim
                                            // that follows.
                                            construct();
                                            // A construction that reported its failure is not used
                                            // further; there is no claim to compare.
                                            if (constructionStatus != 0) {
                                              nQVTEST000::endPlannedFailure();
                                              return nQVTEST000::tSweepOutcome<std::string>{constructionStatus, ""};
                                            }
                                            const int32_t code = verifyStart();
                                            // Comes after the claim but before claimed, which
                                            // allocates strings of its own.
                                            nQVTEST000::endPlannedFailure();
                                            return claimed(code);
                                          });
  ASSERT_EQ(summary.cleanCode, 0);

  // A failure during construction that construction did not report never
  // surfaces at the claim.
  sub.reset();
  uint64_t constructionAllocations = 0;
  {
    // The counter lives only in this block, so the allocations of the claim below are not counted.
    nQVTEST000::tAllocationCounter counter;
    construct();
    constructionAllocations = counter.attempts();
  }
  // The reference outcome, taken from the construction that was just counted.
  const auto clean = claimed(verifyStart());
  ASSERT_EQ(clean.code, 0);
  ASSERT_EQ(clean.result, "/Dev1/APFI0|1|2");
  // Fails each allocation of the constructor in turn, from the first to the last one counted.
  for (uint64_t n = 1; n <= constructionAllocations; ++n) {
    sub.reset();
    {
      // The failure ends with this block, so the claim that follows runs with memory available. An
      // error there could only be one left over from construction.
      nQVTEST000::tFailNthAllocation fail(n);
      construct();
    }
    // Reported failures are in order. What matters is the rest, where construction lets the
    // failure pass and must then behave as if nothing had happened.
    if (constructionStatus == -50352) continue;
    ASSERT_EQ(constructionStatus, 0) << "failing allocation " << n;
    const auto outcome = claimed(verifyStart());
    EXPECT_EQ(outcome.code, 0) << "failing allocation " << n;
    EXPECT_EQ(outcome.result, clean.result) << "failing allocation " << n;
  }
}

TEST_F(AnalogTriggerSubExpert, AChannelWithoutContextIsNotADedicatedTerminalButTheCouplingFlagStillFollows) {
  construct();
  setUserValue(start.source, tCIString(u"Dev1/ai0"));
  setUserValue(start.coupling, nValues::kCouplingAC);
  tAnalogTriggerSourceContext* context = nullptr;
  // With a null context the source has to be one of the dedicated terminals. Dev1/ai0 is not,
  // although it would be accepted with a channel context.
  sub->verifySource(start.source, start.coupling, startTrigger, context, status);
  ASSERT_THAT(status, AllOf(HasCode(-200265), At(kSubExpertPath, 229)));
  // The description names the attribute and its value, then the two terminals that would have been
  // accepted.
  EXPECT_THAT(
      *status.getDescription(),
      ItemsAre(std::vector<tItem>{{43, Id(5016)}, {83, WStr({u"Dev1/ai0"})}, {42, WStr({u"APFI0", u"APFI1"})}}));
  EXPECT_EQ(std::u16string(start.source.getEffectiveValue().data()), u"Dev1/ai0");  // not qualified after the error
  // A refused source leaves the claim free, so it cannot cause a conflict for another trigger.
  EXPECT_EQ(sub->sourceClaim.owner, nullptr);
  // The coupling is evaluated even after the source error.
  EXPECT_EQ(sub->acCoupled, 1u);
}

TEST_F(AnalogTriggerSubExpert, AChannelContextSuppliesTheCouplingUnlessTheUserSetAnotherOne) {
  construct();
  // A ±5 V channel without scaler or name, with the channel value 0x33 and AC coupling.
  tAnalogTriggerSourceContext channel =
      nQVTEST000::channelContext(-5.0, 5.0, nullptr, nullptr, 0x33, nValues::kCouplingAC);
  setUserValue(start.source, tCIString(u"Dev1/ai0"));
  tAnalogTriggerSourceContext* context = &channel;
  // The trigger's coupling is DC by default only, not set by the user, so the channel's AC wins
  // without an error.
  sub->verifySource(start.source, start.coupling, startTrigger, context, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(context, &channel);
  EXPECT_EQ(start.coupling.getEffectiveValue(), nValues::kCouplingAC);
  EXPECT_EQ(sub->channelValue, 0x33u);
  // A channel takes input 1; the dedicated terminals take 2 and 3.
  EXPECT_EQ(sub->sourceSelection, 1u);
  EXPECT_EQ(sub->acCoupled, 1u);

  // Frees the start trigger's claims, so that the error below comes from the coupling alone and
  // not from two triggers disagreeing.
  sub->resetPendingValues(status);
  setUserValue(reference.source, tCIString(u"Dev1/ai0"));
  // The same DC as the default, but set by the user this time. It contradicts the channel and may
  // not be replaced silently.
  setUserValue(reference.coupling, nValues::kCouplingDC);
  context = &channel;
  sub->verifySource(reference.source, reference.coupling, referenceTrigger, context, status);
  ASSERT_THAT(status, AllOf(HasCode(-200261), At(kSubExpertPath, 262)));
  // Source and coupling of the refused trigger come first, each with its value, followed by the AC
  // coupling that the channel requires.
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, Id(5156)},
                                                                    {83, WStr({u"Dev1/ai0"})},
                                                                    {43, Id(5157)},
                                                                    {83, Enum(5157, {nValues::kCouplingDC})},
                                                                    {43, Id(100)},
                                                                    {83, Enum(100, {nValues::kCouplingAC})}}));
}

TEST_F(AnalogTriggerSubExpert, TwoTriggersAgreeingShareTheComparatorAndDifferentLevelsConflict) {
  construct();
  verifyLevel(start, startTrigger, 2.0);
  // A second claim with equal values is no conflict; both triggers then use the same comparator
  // setting.
  verifyLevel(reference, referenceTrigger, 2.0);
  EXPECT_THAT(status, IsClean());

  sub->resetPendingValues(status);
  verifyLevel(start, startTrigger, 2.0);
  // The source and the kind agree, so the claims conflict only at the level. The first trigger
  // keeps its claim and the second is refused.
  verifyLevel(reference, referenceTrigger, 3.0);
  ASSERT_THAT(status, AllOf(HasCode(-200261), At("source\\qvmfxx/tTriggerAttribute", 50)));
  // The refused trigger, 2, comes first and the holder of the claim, 1, second. The key offset is
  // 3 for the level, where a conflict on the kind gives 0.
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{kMarkerKey + 3, U32({2})}, {kMarkerKey + 3, U32({1})}}));
}

TEST_F(AnalogTriggerSubExpert, ALevelTriggerAndAWindowTriggerConflictOnTheKind) {
  construct();
  verifyLevel(start, startTrigger, 2.0);
  // Both triggers use the same source. The conflict arises on level against window, before any
  // values could be compared.
  verifyWindow(reference, referenceTrigger, 4.0, -4.0);
  ASSERT_THAT(status, AllOf(HasCode(-200261), At("source\\qvmfxx/tTriggerAttribute", 50)));
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{kMarkerKey + 0, U32({2})}, {kMarkerKey + 0, U32({1})}}));
}

// One sub-expert runs through the cases in turn, so each commit also has to replace what the one
// before it deployed.
TEST_F(AnalogTriggerSubExpert, CommitTurnsTheClaimsIntoAModeAndTwoCodes) {
  struct tCase {
    bool window;
    uint32_t condition;
    double hysteresis;
    int32_t mode;
    uint32_t code1;
    uint32_t code2;
  };
  // Level 5 V is code 49152; 5 - 0.5 V is 47514, 5 + 0.5 V 50790.
  const tCase cases[] = {
      {false, nValues::kLevelAbove, 0.5, 3, 49152, 47514},
      {false, nValues::kLevelAbove, 0.0001, 1, 49152, 49152},  // no hysteresis below one code step
      {false, nValues::kLevelBelow, 0.5, 4, 50790, 49152},
      {false, nValues::kLevelBelow, 0.0, 0, 49152, 49152},
      {true, nValues::kWindowInside, 0.0, 2, 45875, 26214},
  };
  construct();
  bool first = true;
  tCase previous{};
  for (const tCase& c : cases) {
    // Set before the verification, which reads it. The window case does not use it.
    setUserValue(start.hysteresis, c.hysteresis);
    if (c.window) {
      verifyWindow(start, startTrigger, 4.0, -2.0);
    } else {
      verifyLevel(start, startTrigger, 5.0, c.condition);
    }
    ASSERT_THAT(status, IsClean());
    // Also frees the claims, which is why the next case can claim other values without
    // resetPendingValues.
    sub->commit(status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(settings().comparatorMode, c.mode);
    EXPECT_EQ(settings().firstDACCode, c.code1);
    EXPECT_EQ(settings().secondDACCode, c.code2);
    // The default source APFI0 is input 2, and a dedicated terminal has no channel value.
    EXPECT_EQ(settings().comparatorInput, 2);
    EXPECT_EQ(settings().channelValue, 0u);
    EXPECT_EQ(settings().acCoupled, 0);
    EXPECT_EQ(settings().strategyValue, kOwnerValue);
    EXPECT_EQ(settings().reserved8, 0xFFFFFFFFu);
    // The first commit adds the settings, the others update them, changed
    // when the mode or a code differs from the case before.
    const auto last = facade.fake.calls().back();
    EXPECT_EQ(last.op, first ? tFakeTaskFacade::tOp::add : tFakeTaskFacade::tOp::update);
    if (!first) {
      // Neighbouring cases differ in their mode, so each update here has to be marked as changed.
      const bool differs = c.mode != previous.mode || c.code1 != previous.code1 || c.code2 != previous.code2;
      EXPECT_EQ(last.changed, differs ? 1u : 0u);
    }
    first = false;
    previous = c;
    // The claims are free again.
    EXPECT_EQ(sub->kindClaim.owner, nullptr);
  }
  EXPECT_EQ(std::string(facade.fake.callsOf(tFakeTaskFacade::tOp::add)[0].supervisorClassName),
            "nQVTARNR100::tBaseAnalogTriggerSupervisor");

  // A channel of the task hands its channel value on; a dedicated terminal
  // afterwards gives 0 again.
  tAnalogTriggerSourceContext channel =
      nQVTEST000::channelContext(-5.0, 5.0, nullptr, nullptr, 0x33, nValues::kCouplingDC);
  setUserValue(start.source, tCIString(u"Dev1/ai0"));
  // The context of a channel is passed on instead of null. The level 2 V has to fit its ±5 V
  // range, not the ±10 V of the terminals.
  verifyLevel(start, startTrigger, 2.0, nValues::kLevelAbove, &channel);
  sub->commit(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(settings().comparatorInput, 1);
  EXPECT_EQ(settings().channelValue, 0x33u);
  setUserValue(start.source, tCIString(u"APFI0"));
  verifyLevel(start, startTrigger, 2.0);
  sub->commit(status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(settings().comparatorInput, 2);
  // A 0x33 left over from the channel would show here.
  EXPECT_EQ(settings().channelValue, 0u);
}

TEST_F(AnalogTriggerSubExpert, ACommitWithoutClaimWithdrawsTheSettingsAndTheControlsStop) {
  construct();
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> collector;
  // Nothing deployed: no controls.
  sub->addCommitControlOperations(collector, status);
  // The control operations depend on deployed settings, and before the first commit there are
  // none.
  EXPECT_TRUE(collector.items.empty());

  verifyLevel(start, startTrigger, 1.0);
  sub->commit(status);
  sub->addCommitControlOperations(collector, status);
  sub->addUncommitControlOperations(collector, status);
  sub->addAuxiliaryControlOperations(collector, status);
  const uint32_t id = sub->defaultStrategy.settingsManager.runtimePrimitiveID;
  // The three calls append to one list, so its order is theirs: 1 for commit, 4 for uncommit and
  // 4100 for the auxiliary operations, each addressed to the identifier of the settings.
  EXPECT_EQ(collector.items, (std::vector<nQVOBLA100::tControlOperation>{{id, 1}, {id, 4}, {id, 4100}}));

  // The commit before freed the claims and nothing was verified since. This one therefore finds no
  // claim and withdraws the settings.
  sub->commit(status);  // no trigger claimed the comparator this time
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(facade.fake.calls().back().op, tFakeTaskFacade::tOp::remove);
  collector.items.clear();
  sub->addCommitControlOperations(collector, status);
  EXPECT_TRUE(collector.items.empty());
}

TEST_F(AnalogTriggerSubExpert, AProductOfTheSecondGenerationDeploysButSendsNoControls) {
  // Set before construct, which derives the kind of the environment from it.
  product.record.generationCode = 2;
  construct();
  EXPECT_EQ(sub->defaultStrategy.settingsManager.getEnvironment().getKind(), 1u);
  verifyLevel(start, startTrigger, 1.0);
  sub->commit(status);
  ASSERT_THAT(status, IsClean());
  // The settings are deployed as on other products; only the control operations are left out.
  ASSERT_EQ(facade.fake.callsOf(tFakeTaskFacade::tOp::add).size(), 1u);
  nQVTEST000::tRecordingCollector<nQVOBLA100::tControlOperation> collector;
  sub->addCommitControlOperations(collector, status);
  EXPECT_TRUE(collector.items.empty());
}

TEST_F(AnalogTriggerSubExpert, AClaimedRangeWithoutPositiveSpanIsRefusedAtCommit) {
  construct();
  verifyLevel(start, startTrigger, 1.0);
  // Takes the known maximum away from a range that was claimed properly. The span can no longer be
  // shown to be positive, and the commit has to refuse it rather than compute codes from it.
  sub->rangeClaim.value.maximum = f64k{};
  sub->commit(status);
  EXPECT_THAT(status, AllOf(HasCode(-50150), At(kSubExpertPath, 874)));
}

TEST(APFIAnalogTriggerSubExpert, SelectsTheInputOfEitherTerminalAndRefusesAnyOther) {
  nQVTESTTRIG::tRoutingFixture routing;
  int32_t code = 0;
  // Goes through the class registry by name instead of a constructor, so the test also shows that
  // the class is registered.
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNX100::tAPFIAnalogTriggerSubExpert", code);
  tStatus2 status;
  iChipAnalogTriggerSubExpert* chip = nQVTARNR100::createInstanceAs<iChipAnalogTriggerSubExpert>(cls, status);
  ASSERT_NE(chip, nullptr);
  tMarkerTrigger trigger(1);
  // Selection 1 holds until a terminal is selected.
  EXPECT_EQ(chip->getSourceSelection(status), 1u);
  // Before initialize it has no terminal utilities to compare with.
  tStatus2 early;
  chip->selectSource(tCIString(u"APFI0"), trigger, early);
  EXPECT_THAT(early, AllOf(HasCode(-50004), AtFile("source\\qvmfxx\\tAPFIAnalogTriggerSubExpert")));
  EXPECT_EQ(chip->getSourceSelection(status), 1u);
  // Supplies the utilities that selectSource needs for comparing terminal names.
  chip->initialize(nullptr, routing.utilities.get(), &nQVTESTTRIG::kDevice, status);
  chip->selectSource(tCIString(u"/Dev1/APFI1"), trigger, status);
  EXPECT_EQ(chip->getSourceSelection(status), 3u);
  chip->selectSource(tCIString(u"APFI0"), trigger, status);
  EXPECT_EQ(chip->getSourceSelection(status), 2u);
  EXPECT_THAT(status, IsClean());
  chip->selectSource(tCIString(u"PFI0"), trigger, status);
  EXPECT_THAT(status, AllOf(HasCode(-50150), At("source\\qvmfxx\\tAPFIAnalogTriggerSubExpert", 57)));
  // A refused terminal leaves the selection of APFI0 in place.
  EXPECT_EQ(chip->getSourceSelection(status), 2u);
  tStatus2 scratch;
  // The object was created through its class and is destroyed the same way. The status above holds
  // the expected error by now, so the destruction reports into another one.
  nQVTARNR100::destroyThroughClass(chip->___HUXOGetTObject(), scratch);
  EXPECT_THAT(scratch, IsClean());
}

// The broker knows the two analog trigger interfaces by name and creates
// neither.
TEST(APFIAnalogTriggerSubExpert, TheChipInterfaceAndTheCalibrationRetrieverAreAbstract) {
  for (const char* name :
       {"nQVTARNX100::iChipAnalogTriggerSubExpert", "nQVTARNX100::iAnalogTriggerCalibrationDataRetriever"}) {
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, code);
    // Finding the class must succeed; it is the creation below that has to fail, with a null
    // object and an error code.
    ASSERT_EQ(code, 0) << name;
    EXPECT_EQ(cls.newInstance(code), nullptr);
    EXPECT_EQ(code, -88306) << name;
  }
}

// ---- a reused sub-expert against a fresh one --------------------------------------------------

// How a step uses one trigger: not at all, a level or a window.
struct tTriggerUse {
  enum class tKind { none, level, window } kind = tKind::none;
  uint32_t condition = 0;
  std::vector<nQVTEST000::tSetting> settings;
};
struct tComparatorStep {
  const char* what;
  tTriggerUse start;
  tTriggerUse reference;
};

// The comparator's owner with the two triggers' attributes filed in a map
// of their own; the application's values as the last step left them.
struct tComparator {
  tComparator() {
    for (tTriggerAttributes* t : {&start, &reference}) {
      setDefault(t->source, tCIString(u"APFI0"));
      setDefault(t->coupling, nValues::kCouplingDC);
      setDefault(t->hysteresis, 0.0);
      // The fixture above leaves these three without a default. Here steps that do not set them
      // still have their values collected, so they need a defined one.
      for (double* v : {&t->level._defaultCopy(), &t->top._defaultCopy(), &t->bottom._defaultCopy()}) *v = 0.0;
    }
    tStatus2 s;
    // The map has to be initialized with its hash before attributes can be registered.
    map.initialize(nullptr, &hash, s);
    for (tTriggerAttributes* t : {&start, &reference}) {
      for (nQVQATA200::tAttributeBase* a : std::initializer_list<nQVQATA200::tAttributeBase*>{
               &t->source, &t->coupling, &t->level, &t->hysteresis, &t->top, &t->bottom}) {
        map.registerAttribute(a, s);
      }
    }
    sub.emplace(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, routing.utilities.get(), nQVTESTTRIG::kDevice,
                &product.record, kOwnerValue, s);
    // EXPECT rather than ASSERT, because ASSERT returns from the function, which a constructor
    // does not allow.
    EXPECT_THAT(s, IsClean());
  }
  nQVTESTTRIG::tRoutingFixture routing;
  nQVTEST000::tAnalogTriggerProduct product;
  nQVTEST000::tChannelTaskFacade facade;
  tTriggerAttributes start{5016};
  tTriggerAttributes reference{5156};
  // Must list the identifiers of both triggers, six from 5016 and six from 5156. It is declared
  // before the map, which keeps a pointer to it, as are the registered attributes.
  nQVTEST000::tListHash hash{{5016, 5017, 5018, 5019, 5020, 5021, 5156, 5157, 5158, 5159, 5160, 5161}};
  tMFXAttributeMap map;
  std::optional<tAnalogTriggerSubExpert> sub;
  tMarkerTrigger startTrigger{1};
  tMarkerTrigger referenceTrigger{2};
  // Remembers what the application has set, so that applying the next step can start from it.
  std::vector<nQVTEST000::tSetting> applied;
};

// Each step verifies the triggers it uses, then commits: what the commit
// hands on is the status, the triggers' effective values, the deployed
// settings and the commit, uncommit and auxiliary lists.  A refused step
// hands on its status alone.
TEST(AnalogTriggerSubExpertReuse, AReusedSubExpertHandsOnWhatAFreshOneGivenTheSameSettingsHandsOn) {
  using nQVTEST000::tSetting;
  using tKind = tTriggerUse::tKind;
  // The offsets 2 and 3 are level and hysteresis, and 4 and 5 in the window helper are top and
  // bottom, as tTriggerAttributes numbers them.
  const auto level = [](uint32_t base, uint32_t condition, double value, double hysteresis) {
    return tTriggerUse{tKind::level, condition, {{base + 2, value}, {base + 3, hysteresis}}};
  };
  const auto window = [](uint32_t base, double top, double bottom) {
    return tTriggerUse{tKind::window, nValues::kWindowInside, {{base + 4, top}, {base + 5, bottom}}};
  };
  const std::vector<tComparatorStep> kinds = {
      {"no analog trigger", {}, {}},
      {"a start level above", level(5016, nValues::kLevelAbove, 5.0, 0.5), {}},
      {"a start level below", level(5016, nValues::kLevelBelow, 5.0, 0.5), {}},
      {"a start window", window(5016, 4.0, -2.0), {}},
      {"start and reference agreeing", level(5016, nValues::kLevelAbove, 2.0, 0.0),
       level(5156, nValues::kLevelAbove, 2.0, 0.0)},
  };
  // Each kind of step follows each other kind, so that leftovers of one show up in the next.
  std::vector<tComparatorStep> steps = nQVTEST000::everyOrderedPair(kinds);
  // Inserted early, so that the steps after it have to work with a sub-expert that has just
  // refused a conflict: levels 2.0 and 3.0 on one comparator.
  steps.insert(steps.begin() + 3,
               {"start and reference at different levels, refused", level(5016, nValues::kLevelAbove, 2.0, 0.0),
                level(5156, nValues::kLevelAbove, 3.0, 0.0)});
  nQVTEST000::tReuseFamily<tComparator, tComparatorStep> family;
  family.makeFresh = [] { return std::make_unique<tComparator>(); };
  family.run = [](tComparator& c, const tComparatorStep& step) {
    // The settings of both triggers are applied together, since together they are what the
    // application has set for this step.
    std::vector<tSetting> wanted = step.start.settings;
    wanted.insert(wanted.end(), step.reference.settings.begin(), step.reference.settings.end());
    EXPECT_TRUE(nQVTEST000::applyAsApplication(c.map, c.applied, wanted)) << step.what;
    std::vector<nQVTEST000::tHandedOn> phases(1);
    nQVTEST000::tHandedOn& h = phases[0];
    tStatus2 status;
    // Clears claims that are still pending. After a refused step the commit may not have freed
    // them, and they would conflict with the new ones.
    c.sub->resetPendingValues(status);
    // The harness plays the triggers: one that is not analog in this step
    // gives its source back, as the trigger experts do.
    const auto use = [&](const tTriggerUse& u, tTriggerAttributes& t, tMarkerTrigger& trigger) {
      if (u.kind == tKind::none) {
        // An earlier analog step may have left /Dev1/APFI0 as the effective source, where a new
        // set-up still has APFI0. Without this the comparison would differ for a trigger that is
        // not even used.
        setEffectiveString(t.source, t.source.getRequestedValue(), 445, status);
        return;
      }
      // Null for each use, so the source check picks the sub-expert's own context again.
      tAnalogTriggerSourceContext* context = nullptr;
      c.sub->verifySource(t.source, t.coupling, trigger, context, status);
      if (u.kind == tKind::level) {
        c.sub->verifyLevel(u.condition, t.level, t.hysteresis, context, trigger, status);
      } else {
        c.sub->verifyWindow(u.condition, t.top, t.bottom, context, trigger, status);
      }
    };
    // The start trigger claims first, so in the conflicting step it is the reference trigger that
    // is refused.
    use(step.start, c.start, c.startTrigger);
    use(step.reference, c.reference, c.referenceTrigger);
    c.sub->commit(status);
    // Recorded before the early return, because the status is all that a refused step hands on.
    nQVTEST000::takeStatus(h, status);
    if (status.isFatal()) return phases;
    nQVTEST000::takeValues(h, c.map);
    nQVTEST000::takeDeployed(h, c.facade.fake);
    // The lists are taken after the commit, as they depend on the settings that it deployed.
    nQVTEST000::takeControls(h, "commit", *c.sub, &tAnalogTriggerSubExpert::addCommitControlOperations);
    nQVTEST000::takeControls(h, "uncommit", *c.sub, &tAnalogTriggerSubExpert::addUncommitControlOperations);
    nQVTEST000::takeControls(h, "auxiliary", *c.sub, &tAnalogTriggerSubExpert::addAuxiliaryControlOperations);
    return phases;
  };
  const auto reused = nQVTEST000::expectReuseActsAsFresh(family, steps);
  // Stops here on a mismatch, since the loop indexes both vectors with the same i.
  ASSERT_EQ(reused.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    // Ties the outcome to the step's name: a name ending in refused must come with a negative code
    // and the others must not. Without it, reused and fresh could agree simply because both
    // failed.
    EXPECT_EQ(reused[i][0].code < 0, std::string(steps[i].what).ends_with("refused"))
        << steps[i].what << " " << reused[i][0].code;
  }
}

}  // namespace
