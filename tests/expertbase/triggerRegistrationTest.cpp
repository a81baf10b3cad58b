// Each trigger files exactly its own attributes, with the types the timing
// initializers write, in the timing expert's attribute map.
#include <map>
#include <optional>

#include "module/expertbase/triggers/tPauseTriggerExpert.h"
#include "module/expertbase/triggers/tReferenceTriggerExpert.h"
#include "module/expertbase/triggers/tStartTriggerExpert.h"
#include "tests/expertbase/testPrelude.h"
#include "tests/expertbase/triggerTestSupport.h"
#include "testsupport/failureSweep.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVQATA200::tAttributeEnum;
using nQVQATA200::tAttributeObservable;
using nQVTESTTRIG::kDevice;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

// Identifier -> the identity token of its attribute's exact type.
using tExpected = std::map<uint32_t, const void*>;

const void* const kI32Observable = &tAttributeObservable<int32_t>::___classID;
const void* const kDoubleObservable = &tAttributeObservable<double>::___classID;
const void* const kNameObservable = &tAttributeObservable<tCIString>::___classID;
const void* const kName = &tAttribute<tCIString>::___classID;
const void* const kNameList = &tAttribute<nQVQATA200::tWideStringList>::___classID;
const void* const kU32 = &tAttribute<uint32_t>::___classID;
const void* const kDouble = &tAttribute<double>::___classID;
template <class E>
const void* enumToken() {
  return &tAttributeEnum<E>::___classID;
}

void addFilterGroup(tExpected& e, uint32_t first) {
  e[first] = kU32;
  e[first + 1] = kDouble;
  e[first + 2] = kName;
  e[first + 3] = kDouble;
  e[first + 4] = kU32;
}

template <class tCondition>
void addAnalogGroup(tExpected& e, const tAnalogGroupIDs& ids) {
  e[ids.source] = kNameObservable;
  e[ids.condition] = enumToken<tCondition>();
  e[ids.first] = kDoubleObservable;
  e[ids.second] = kDoubleObservable;
  e[ids.coupling] = enumToken<nQVVTXA100::tCoupling>();
  addFilterGroup(e, ids.filter.enable1);
}

tExpected analogEdgeTrigger(const tAnalogEdgeTriggerIDs& ids) {
  tExpected e;
  e[ids.triggerType] = kI32Observable;
  e[ids.outputTerminals] = kNameList;
  e[ids.digitalSource] = kName;
  e[ids.digitalEdge] = enumToken<nQVVTXA100::tEdge>();
  addFilterGroup(e, ids.digitalFilter.enable1);
  addAnalogGroup<nQVVTXA100::tSlope>(e, ids.analogEdge);
  addAnalogGroup<nQVVTXA100::tWindowTriggerCondition1>(e, ids.window);
  return e;
}

class TriggerRegistration : public nQVTESTTRIG::tTriggerFixture {
 protected:
  // Every identifier of the timing expert's hash: registered exactly when
  // expected, and then with the expected type.
  void expectRegistered(const tExpected& expected) {
    size_t registered = 0;
    const iAttributeHash& hash = kAIConversionLevelTimingExpertAttributeHash;
    for (const uint32_t* id = hash.begin(); id != hash.end(); ++id) {
      nQVQATA200::tAttributeBase* attribute = map.getAttribute(*id, status);
      const auto it = expected.find(*id);
      if (it == expected.end()) {
        EXPECT_EQ(attribute, nullptr) << *id;
        continue;
      }
      ASSERT_NE(attribute, nullptr) << *id;
      ++registered;
      EXPECT_NE(attribute->___CPPKRLDynamicCast(it->second), nullptr) << *id;
      // Nothing more derived than expected answers.
      if (it->second == kName) {
        EXPECT_EQ(attribute->___CPPKRLDynamicCast(kNameObservable), nullptr) << *id;
      }
    }
    EXPECT_EQ(registered, expected.size());
  }
  const tCIString terminal{u"ai/StartTrigger"};
};

TEST_F(TriggerRegistration, TheStartTriggerFilesItsThirtyTwoAttributes) {
  tStartTriggerExpert trigger(nullptr, routing.factory, routing.utilities.get(), &kDevice, 1, terminal, map, status);
  ASSERT_THAT(status, IsClean());
  tExpected e = analogEdgeTrigger(kStartTriggerIDs);
  e[6230] = kDouble;
  e[6344] = enumToken<nQVVTXA100::tDigitalWidthUnits>();
  e[12062] = kName;
  EXPECT_EQ(e.size(), 32u);
  expectRegistered(e);
}

TEST_F(TriggerRegistration, TheReferenceTriggerFilesItsThirtyOneAttributes) {
  tReferenceTriggerExpert trigger(nullptr, routing.factory, routing.utilities.get(), &kDevice, 1, terminal, map,
                                  status);
  ASSERT_THAT(status, IsClean());
  tExpected e = analogEdgeTrigger(kReferenceTriggerIDs);
  e[5189] = kU32;
  e[12063] = kName;
  EXPECT_EQ(e.size(), 31u);
  expectRegistered(e);
}

TEST_F(TriggerRegistration, ThePauseTriggerFilesItsThirtyAttributes) {
  tPauseTriggerExpert trigger(nullptr, routing.factory, routing.utilities.get(), &kDevice, 1, terminal, map, status);
  ASSERT_THAT(status, IsClean());
  tExpected e;
  e[4966] = kI32Observable;
  e[5653] = kNameList;
  e[4985] = kName;
  e[4992] = enumToken<nQVVTXA100::tLevel>();
  addFilterGroup(e, 8744);
  addAnalogGroup<nQVVTXA100::tActiveLevel>(e, kPauseAnalogLevelIDs);
  addAnalogGroup<nQVVTXA100::tWindowTriggerCondition2>(e, kPauseWindowIDs);
  e[12064] = kName;
  EXPECT_EQ(e.size(), 30u);
  expectRegistered(e);
}

TEST_F(TriggerRegistration, AllThreeTriggersShareOneTimingExpertsMap) {
  tStartTriggerExpert start(nullptr, routing.factory, routing.utilities.get(), &kDevice, 1, terminal, map, status);
  tReferenceTriggerExpert reference(nullptr, routing.factory, routing.utilities.get(), &kDevice, 1, terminal, map,
                                    status);
  tPauseTriggerExpert pause(nullptr, routing.factory, routing.utilities.get(), &kDevice, 1, terminal, map, status);
  EXPECT_THAT(status, IsClean());
}

// Builds one trigger in a fresh map and answers its code and the qualified
// trigger-terminal name it publishes.
template <class tTrigger>
nQVTEST000::tSweepOutcome<std::string> constructTrigger(nQVTESTTRIG::tRoutingFixture& routing,
                                                        const tCIString& terminal) {
  tStatus2 run;
  tMFXAttributeMap fresh;
  fresh.initialize(nullptr, &kAIConversionLevelTimingExpertAttributeHash, run);
  tTrigger trigger(nullptr, routing.factory, routing.utilities.get(), &kDevice, 1, terminal, fresh, run);
  return {run.getCode(), nQVTEST000::narrow(trigger.triggerTerminalName.getEffectiveValue())};
}

TEST_F(TriggerRegistration, EveryConstructionReportsAFailedAllocationOrPublishesTheQualifiedName) {
  using tConstruct = nQVTEST000::tSweepOutcome<std::string> (*)(nQVTESTTRIG::tRoutingFixture&, const tCIString&);
  for (const tConstruct construct : {&constructTrigger<tStartTriggerExpert>, &constructTrigger<tReferenceTriggerExpert>,
                                     &constructTrigger<tPauseTriggerExpert>}) {
    const auto clean = construct(routing, terminal);
    EXPECT_EQ(clean.code, 0);
    EXPECT_FALSE(clean.result.empty());
    const auto summary = nQVTEST000::sweepAllocationFailures([&] { return construct(routing, terminal); });
    EXPECT_GT(summary.allocations, 0u);
  }
}

}  // namespace
