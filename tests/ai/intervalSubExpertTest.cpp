// Range selection of the AI interval sub-expert: the narrowest candidate
// that holds the request, the code width, and the reports of a request that
// is empty or fits no candidate and of a change the running task refuses.
#include "module/ai/tAIIntervalSubExpert.h"
#include "module/ai/tAITerminalSubExpert.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "testPrelude.h"
#include "tests/expertbase/scalingTestSupport.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNRLP100::tInterval;
using nQVTARNX100::tAIIntervalSubExpert;
using nQVTARNX100::tF64kRange;

constexpr char kIntervalPath[] = "source/qvmfxx/ai/tAIIntervalSubExpert";

constexpr tInterval k10V{{-10, 0, 1}, {10, 0, 1}};
constexpr tInterval k5V{{-5, 0, 1}, {5, 0, 1}};
constexpr tInterval k1V{{-1, 0, 1}, {1, 0, 1}};
constexpr tInterval k200mV{{-200, -3, 1}, {200, -3, 1}};
constexpr tInterval kUnipolar1V{{0, 0, 1}, {1, 0, 1}};
const tInterval* const kBipolar[] = {&k5V, &k200mV, &k10V, &k1V, nullptr};
const tInterval* const kWithUnipolar[] = {&k1V, &kUnipolar1V, &k10V, nullptr};
const nQVTARNRLP100::tFrontEndIntervalCaps kBipolarCaps = {kBipolar, nullptr, nullptr, true};
const nQVTARNRLP100::tFrontEndIntervalCaps kWithUnipolarCaps = {kWithUnipolar, nullptr, nullptr, true};

struct tChannel {
  std::unique_ptr<nQVTEST000::tAIFixtureProduct> fixture;
  nQVTEST000::tFakeTaskFacade facade;
  nQVTARNX100::tMFXAttributeMap map;
  tAIIntervalSubExpert interval;
  nQVSTL100::tWString name{u"myChannel"};

  explicit tChannel(const nQVTARNRLP100::tFrontEndIntervalCaps& caps, uint32_t deviceFlag = 0,
                    const nQVTARNRLP100::tAIBridgeRecord* bridge = nullptr)
      : fixture(nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true))) {
    fixture->frontEnd.constraintTable = &caps;
    fixture->frontEnd.bridge = bridge;
    fixture->frontEnd.minimumInput = -10.0;
    fixture->frontEnd.maximumInput = 10.0;
    tStatus2 status;
    map.initialize(&facade, &nQVTARNX100::kAIChannelExpertAttributeHash, status);
    interval.initialize(map, &facade, &fixture->product, nullptr, &name, deviceFlag, status);
    for (auto* a : {&interval.minimumValue(), &interval.maximumValue(), &interval.rangeLow(), &interval.rangeHigh()}) {
      a->setValueState(nQVQATA200::kValueStateInitialized);
    }
  }
  void request(double low, double high) {
    interval.minimumValue()._requestedCopy() = low;
    interval.maximumValue()._requestedCopy() = high;
    interval.minimumValue().setValueState(nQVQATA200::kValueStateApplication);
    interval.maximumValue().setValueState(nQVQATA200::kValueStateApplication);
  }
  // What the channel's verification leaves: the resolution attributes
  // verified beside the ones the selection marks.
  void markResolutionVerified() {
    for (nQVVTXA100::tAttributeID id : {0x1764u, 0x1765u}) {
      tStatus2 status;
      if (auto* a = map.getAttribute(id, status)) a->setVerificationWord(1);
    }
  }
  const tInterval* select(tStatus2& status, double* codeWidth = nullptr, tF64kRange* range = nullptr) {
    const tInterval* selected = nullptr;
    interval.selectRange(&selected, codeWidth, nullptr, 4, nullptr, 4, fixture->records[0], 41, 2, 16, range, status);
    return selected;
  }
};

TEST(AIIntervalSubExpert, SelectsTheNarrowestCandidateThatHoldsTheRequest) {
  struct tCase {
    const char* what;
    const nQVTARNRLP100::tFrontEndIntervalCaps* caps;
    double low, high;
    const tInterval* expected;
  };
  const tCase cases[] = {
      {"[-1, 1]", &kBipolarCaps, -1, 1, &k1V},
      {"within the tolerance", &kBipolarCaps, -1.00000005, 1, &k1V},
      {"[-0.1, 0.2]", &kBipolarCaps, -0.1, 0.2, &k200mV},
      {"[-3, 4]", &kBipolarCaps, -3, 4, &k5V},
      {"[-10, 10]", &kBipolarCaps, -10, 10, &k10V},
      {"unipolar beats bipolar", &kWithUnipolarCaps, 0, 1, &kUnipolar1V},
  };
  for (const tCase& c : cases) {
    tChannel channel(*c.caps);
    channel.request(c.low, c.high);
    tStatus2 status;
    tF64kRange range;
    EXPECT_EQ(channel.select(status, nullptr, &range), c.expected) << c.what;
    EXPECT_THAT(status, IsClean()) << c.what;
    EXPECT_EQ(range.minimum.value, nQVTARNRLP100::tPhysicalValue::toDouble(c.expected->low)) << c.what;
    EXPECT_EQ(channel.interval.rangeLow().getEffectiveValue(), nQVTARNRLP100::tPhysicalValue::toDouble(c.expected->low))
        << c.what;
    EXPECT_EQ(channel.interval.rangeHigh().getEffectiveValue(),
              nQVTARNRLP100::tPhysicalValue::toDouble(c.expected->high))
        << c.what;
  }
  // The first candidate after sorting (bipolar) bounds the limits.
  tChannel channel(kWithUnipolarCaps);
  channel.request(0, 1);
  tStatus2 status;
  channel.select(status);
  EXPECT_EQ(channel.interval.scaledLimitLow().getEffectiveValue(), -10.0);
  EXPECT_EQ(channel.interval.minimumValue().getEffectiveValue(), 0.0);
}

TEST(AIIntervalSubExpert, CodeWidthWithAndWithoutTheDeviceFlag) {
  for (uint32_t flag : {0u, 1u}) {
    tChannel channel(kBipolarCaps, flag);
    channel.request(-10, 10);
    tStatus2 status;
    double width = 0;
    channel.select(status, &width);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(width, flag == 0 ? 0.00030517578125 : 20.0 / 65534.0);
  }
}

// A bridge measurement is held within the bridge's own limits unless it is
// asked for in ohms on a bridge that can read them, when only the first
// candidate bounds it.
TEST(AIIntervalSubExpert, ABridgeReadsInOhmsOnlyWhenItCan) {
  for (uint8_t flag : {0, 1}) {
    const nQVTARNRLP100::tAIBridgeRecord bridge{0, flag, 0.025, -0.025};
    tChannel channel(kBipolarCaps, 0, &bridge);
    nQVQATA200::tAttribute<int32_t> configuration(0x87);
    tStatus2 status;
    channel.map.registerAttribute(&configuration, status);
    configuration._requestedCopy() = 10270;  // ohms
    channel.request(-0.01, 0.01);
    const nQVTARNRLP100::tInterval* selected = nullptr;
    channel.interval.selectRange(&selected, nullptr, nullptr, nQVTARNX100::kMeasurementBridge, nullptr, 0,
                                 channel.fixture->records[0], 41, 2, 16, nullptr, status);
    // No volt candidate fits a bridge request; the limits are set before that is reported.
    EXPECT_THAT(status, HasCode(-200082)) << int{flag};
    const double limit = flag != 0 ? 5.0 : 0.025;
    EXPECT_EQ(channel.interval.scaledLimitLow().getEffectiveValue(), -limit) << int{flag};
    EXPECT_EQ(channel.interval.scaledLimitHigh().getEffectiveValue(), limit) << int{flag};
    channel.map.unregisterAttribute(&configuration);
  }
}

// A selection stands while its attributes keep their verified marks only
// if nothing else it was made from changed: a linear correction that widens
// the request beyond every candidate is refused and other converter bits
// give their own code width, as on a fresh channel.
TEST(AIIntervalSubExpert, ASelectionStandsOnlyWhileEveryInputOfItIsUnchanged) {
  {
    tChannel channel(kBipolarCaps);
    channel.request(-10, 10);
    tStatus2 first;
    EXPECT_EQ(channel.select(first), &k10V);
    EXPECT_THAT(first, IsClean());
    channel.markResolutionVerified();
    channel.interval.setLinearCorrection(1, 0.5, 0.5);
    tStatus2 again;
    channel.select(again);
    EXPECT_THAT(again, AllOf(HasCode(-200082), nQVTEST000::At(kIntervalPath, 263)));
  }
  {
    tChannel channel(kBipolarCaps);
    channel.request(-10, 10);
    tStatus2 status;
    double width = 0;
    channel.select(status, &width);
    channel.markResolutionVerified();
    channel.interval.selectRange(nullptr, &width, nullptr, 4, nullptr, 4, channel.fixture->records[0], 41, 2, 12,
                                 nullptr, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(width, 20.0 / 4096.0);
  }
}

TEST(AIIntervalSubExpert, EmptyOrUnfittableRequestsAreReported) {
  {
    tChannel channel(kBipolarCaps);
    channel.request(2.5, 2.5);
    tStatus2 status;
    double width = 7;
    channel.interval.selectRange(nullptr, &width, nullptr, 4, nullptr, 4, channel.fixture->records[0], 41, 2, 16,
                                 nullptr, status);
    EXPECT_THAT(status, AllOf(HasCode(-200082), nQVTEST000::At(kIntervalPath, 184)));
    EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, nQVTEST000::Id(0x17DE)},
                                                                      {83, nQVTEST000::F64({2.5})},
                                                                      {43, nQVTEST000::Id(0x17DD)},
                                                                      {83, nQVTEST000::F64({2.5})}}));
    EXPECT_EQ(width, 7.0);  // no output written
  }
  // Wider than every candidate, or narrower than a double resolves of the
  // narrowest one: nothing is selected.
  for (const auto& [low, high] : {std::pair{-20.0, 20.0}, std::pair{0.0, 4e-17}}) {
    tChannel channel(kBipolarCaps);
    channel.request(low, high);
    tStatus2 status;
    EXPECT_EQ(channel.select(status), nullptr) << high;
    EXPECT_THAT(status, AllOf(HasCode(-200082), nQVTEST000::At(kIntervalPath, 263))) << high;
  }
  {
    tChannel channel(kBipolarCaps);
    channel.request(-1, 1);
    channel.interval.rangeHigh()._requestedCopy() = 20;
    channel.interval.rangeHigh().setValueState(nQVQATA200::kValueStateApplication);
    tStatus2 status;
    channel.select(status);
    EXPECT_THAT(status, AllOf(HasCode(-200077), nQVTEST000::At(kIntervalPath, 652)));
    EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, nQVTEST000::Id(0x1815)},
                                                                      {36, nQVTEST000::F64({20})},
                                                                      {19, nQVTEST000::F64({10, 5, 1, 0.2})}}));
  }
  {
    // A range low below every candidate's names the low ends.
    tChannel channel(kBipolarCaps);
    channel.request(-1, 1);
    channel.interval.rangeLow()._requestedCopy() = -20;
    channel.interval.rangeLow().setValueState(nQVQATA200::kValueStateApplication);
    tStatus2 status;
    channel.select(status);
    EXPECT_THAT(status, AllOf(HasCode(-200077), nQVTEST000::At(kIntervalPath, 671)));
    EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, nQVTEST000::Id(0x1816)},
                                                                      {36, nQVTEST000::F64({-20})},
                                                                      {19, nQVTEST000::F64({-10, -5, -1, -0.2})}}));
  }
  {
    // Rules that leave no candidate.
    static const tInterval* const kNone[] = {nullptr};
    static const nQVTARNRLP100::tFrontEndIntervalCaps kNoneCaps = {kNone, nullptr, nullptr, true};
    tChannel channel(kNoneCaps);
    channel.request(-1, 1);
    tStatus2 status;
    channel.select(status);
    EXPECT_THAT(status, AllOf(HasCode(-50150), nQVTEST000::At(kIntervalPath, 528)));
  }
  {
    // A change while the task refuses changes names the attribute.
    tChannel channel(kBipolarCaps);
    channel.request(-1, 1);
    tStatus2 status;
    channel.select(status);
    channel.facade.attributesLocked = true;
    EXPECT_EQ(channel.interval.commit(channel.interval.rangeHigh(), status), 0u);
    EXPECT_THAT(status, AllOf(HasCode(-200557), nQVTEST000::At(kIntervalPath, 390)));
    EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, nQVTEST000::Id(0x1815)}}));
  }
}

// Under a linear correction the requested limits are checked against the
// selection's limits times the requested gain, with a tolerance that shrinks
// with the gain: at a gain of 0.5 a minimum 0.4e-7 beyond the end passes and
// one 0.75e-7 beyond it is refused, naming the minimum.
TEST(AIIntervalSubExpert, ACorrectedLimitIsCheckedWithAToleranceScaledByTheGain) {
  for (const double beyond : {0.4e-7, 0.75e-7}) {
    SCOPED_TRACE(beyond);
    tChannel channel(kBipolarCaps);
    channel.request(-5.0 - beyond, 5.0);
    for (auto* a : {&channel.interval.rangeLow(), &channel.interval.rangeHigh()}) {
      a->_requestedCopy() = a == &channel.interval.rangeLow() ? -10.0 : 10.0;
      a->setValueState(nQVQATA200::kValueStateApplication);
    }
    channel.interval.setLinearCorrection(1, 0.5, 0.5);
    nQVTEST000::tAttributeTable table;
    table.add(channel.interval.minimumValue());
    table.add(channel.interval.maximumValue());
    nQVTEST000::tChannelTask task;
    task.provider = &table;
    tStatus2 status;
    nQVTEST000::tLinearChannel scaling(u"myChannel", 1.0, 0.0, nullptr, &task, status);
    const tInterval* selected = nullptr;
    channel.interval.selectRange(&selected, nullptr, nullptr, 4, &scaling, 4, channel.fixture->records[0], 41, 2, 16,
                                 nullptr, status);
    if (beyond < 0.5e-7) {
      EXPECT_THAT(status, IsClean());
      EXPECT_EQ(selected, &k10V);
    } else {
      EXPECT_THAT(status, AllOf(HasCode(-200077), nQVTEST000::At("source\\qvmfxx\\tScalingChannelExpert", 273)));
      ASSERT_NE(status.getDescription(), nullptr);
      EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{166, nQVTEST000::Id(0x17DE)},
                                                                        {36, nQVTEST000::F64({-5.0 - beyond})},
                                                                        {152, nQVTEST000::F64({-5})},
                                                                        {153, nQVTEST000::F64({5})},
                                                                        {-1, "newline"}}));
    }
  }
}

TEST(AIIntervalSubExpert, ZeroCorrectionGainCountsAsNoCorrection) {
  tChannel channel(kBipolarCaps);
  channel.request(-1, 1);
  channel.interval.setLinearCorrection(1, 0.0, 0.0);
  tStatus2 status;
  EXPECT_EQ(channel.select(status), &k1V);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(channel.interval.maximumValue().getEffectiveValue(), 1.0);

  // A negative gain swaps the scaled limits.
  tChannel inverted(kBipolarCaps);
  inverted.request(-1, 1);
  inverted.interval.setLinearCorrection(1, -1.0, -1.0);
  EXPECT_EQ(inverted.select(status), &k1V);
  EXPECT_EQ(inverted.interval.isInvertedFlag(), 1u);
  EXPECT_EQ(inverted.interval.scaledLimitLow().getEffectiveValue(), -10.0);
}

}  // namespace
