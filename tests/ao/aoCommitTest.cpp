// The AO channel commit: the DAC settings entry, the output scaling chain
// that turns volts into DAC codes, attribute 0x1931, and the ground
// reference committal strategy.
#include <optional>

#include "aoTestSupport.h"
#include "module/ao/tGroundDACReferenceCommittalStrategy.h"

namespace {

using tOp = nQVTEST000::tFakeTaskFacade::tOp;

// A retriever that answers a chosen coefficient list and the nominal gain
// and offset it was given.
class tListRetriever final : public nQVTARNX100::iAOCalibrationDataRetriever {
 public:
  void initialize(nQVVTS000::IvtsObjectEZPtr, const nQVTARNRLP100::tProductDescriptorRecord*, tStatus2&) override {}
  void loadCalibrationData(tStatus2&) override {}
  // nominalOffset and nominalGain come from the base class. The commit sets the gain, and the
  // tests read it back from there.
  double getOffset(tStatus2&) override { return nominalOffset; }
  double getGain(tStatus2&) override { return nominalGain; }
  // The request is noted before the list is copied, so the range and channel asked for are known
  // even when the copy fails. Coefficients are appended in ascending order, offset first and slope
  // second.
  void getScalingCoefficients(nQVSTL100::tVector<double>& coefficients, uint32_t rangeCode, uint32_t channelIndex,
                              tStatus2& status) override {
    askedRange = rangeCode;
    askedChannel = channelIndex;
    for (double c : list) {
      // push_back answers false when it cannot grow the vector. The retriever then reports an
      // error and stops, leaving a partial list that the commit must not take for a complete one.
      if (!coefficients.push_back(c)) {
        nQVTRAX100::recordPlatformStatus(status, -50352, "qvtarnru", "test", 0);
        return;
      }
    }
  }
  // Offset 0 and slope 1 make the calibration the identity, so by default only the nominal gain
  // shapes the codes.
  std::vector<double> list{0.0, 1.0};
  // No test expects 99, so a value still at 99 means the commit never asked.
  uint32_t askedRange = 99;
  uint32_t askedChannel = 99;
};

// The retriever is handed to the task before a channel is made. A test can still change its list
// later, because the coefficients are fetched at the commit.
struct tCommitBench : tAOBench {
  explicit tCommitBench(const nQVTEST000::tAOFixtureOptions& options = {}) : tAOBench(options) {
    task.retriever = &retriever;
  }
  // Verification comes before a commit because it settles the limits the commit reads. Without it
  // the commit ends in -213706, as the last test shows.
  tAORefactorChannelExpert& verified(double minimum, double maximum, const char16_t* physical = u"ao0") {
    tAORefactorChannelExpert& c = channel(physical);
    setByApplication(attributeOf(c, 0x1187), minimum);
    setByApplication(attributeOf(c, 0x1186), maximum);
    tStatus2 s;
    c.verifyAttributes(s);
    EXPECT_THAT(s, IsClean());
    return c;
  }
  tListRetriever retriever;
};

// An empty result means that no commit has written 0x1931 yet.
std::vector<double> coefficientsOf(tAORefactorChannelExpert& c) {
  const auto& v = typed<nQVQATA200::tDoubleVector>(c, 0x1931).getEffectiveValue();
  return std::vector<double>(v.begin(), v.end());
}

TEST(AOChannelCommit, ABipolarChannelTurnsVoltsIntoCodesThroughItsChain) {
  tCommitBench bench;
  tAORefactorChannelExpert& channel = bench.verified(-10.0, 10.0, u"ao1");
  tStatus2 status;
  const auto& entry = channel.getDACSettingsEntry(0x55, status);
  EXPECT_EQ(entry.channelIndex, 1u);
  // The argument of getDACSettingsEntry passes into the entry unchanged.
  EXPECT_EQ(entry.deviceWord, 0x55);
  EXPECT_EQ(entry.bipolar, 1);
  EXPECT_EQ(entry.dacSwitch, 0);
  EXPECT_EQ(entry.referenceCode, 0);  // internal 10 V
  EXPECT_EQ(entry.offsetCode, 7);     // ground offset
  EXPECT_EQ(entry.resourceID.getName(), nQVSTL100::tString("AO_DAC"));
  EXPECT_EQ(entry.resourceID.getNumber(), 1);
  EXPECT_EQ(entry.resourceID.getGUID(), nQVTEST000::kAODevice);

  const uint32_t frame = 0xF00D;
  channel.commitOutputScaling(frame, 2, status);
  ASSERT_THAT(status, IsClean());
  // The 10 V reference spans 20 V over 65536 codes, and 65536 / 20 = 3276.8 codes per volt.
  EXPECT_DOUBLE_EQ(bench.retriever.nominalGain, 3276.8);
  // The retriever is asked with the entry's own reference code and channel index, here 0 and 1.
  EXPECT_EQ(bench.retriever.askedRange, 0u);
  EXPECT_EQ(bench.retriever.askedChannel, 1u);
  EXPECT_EQ(channel.dataSpecification().getFrameWord(), frame);
  EXPECT_EQ(channel.dataSpecification().getPosition(), 2u);
  // Coding 4 stands for bipolar data; the unipolar test below gets 3.
  EXPECT_EQ(channel.dataSpecification().getCoding(), 4u);
  EXPECT_DOUBLE_EQ(channel.limitExpression().getCoercedUpper(), 10.0);
  EXPECT_DOUBLE_EQ(channel.limitExpression().getCoercedLower(), -10.0);
  // 0x1931 holds the product of calibration and gain: 3276.8 * {0, 1}.
  EXPECT_EQ(coefficientsOf(channel), (std::vector<double>{0.0, 3276.8}));

  uint32_t flag = 0;
  const nQVQUIB200::iOutputExpression* head = channel.getOutputExpression(flag);
  const std::pair<double, double> volts[] = {{0.0, 0.0}, {5.0, 16384.0}, {-10.0, -32768.0}, {10.0, 32768.0}};
  // Both limits are inclusive: -10 and 10 V pass without an error. At 5 V the code is 5 * 3276.8 =
  // 16384.
  for (const auto& [v, code] : volts) {
    tStatus2 s;
    EXPECT_DOUBLE_EQ(head->evaluate(v, s), code) << v;
    EXPECT_THAT(s, IsClean());
  }
  tStatus2 outside;
  // Past the limit the chain reports an error in the status, so the returned value is not checked.
  head->evaluate(10.5, outside);
  EXPECT_THAT(outside, HasCode(-50150));
}

TEST(AOChannelCommit, CalibrationCoefficientsShapeTheChainAndShortListsAreTheIdentity) {
  tCommitBench bench;
  bench.retriever.list = {-12.0, 1.001};
  tAORefactorChannelExpert& channel = bench.verified(-1.0, 3.0);  // 5 V reference
  tStatus2 status;
  channel.commitOutputScaling(0, 0, status);
  ASSERT_THAT(status, IsClean());
  // A 5 V reference covers -5 to 5 V, so the gain is 65536 / 10 = 6553.6 codes per volt.
  const double gain = 65536.0 / 10.0;
  EXPECT_EQ(coefficientsOf(channel), (std::vector<double>{gain * -12.0, gain * 1.001}));
  uint32_t flag = 0;
  tStatus2 s;
  // Calibration works in volts and comes before the gain: 1.001 * 2 - 12 = -9.998 V, times 6553.6
  // is about -65522.9. That lies below -32768, so the limits bound the volts going in and not the
  // codes coming out.
  EXPECT_DOUBLE_EQ(channel.getOutputExpression(flag)->evaluate(2.0, s), gain * (1.001 * 2.0 - 12.0));
  EXPECT_EQ(bench.retriever.askedRange, 1u);

  // One coefficient only: the calibration stage is the identity {0, 1}.
  tCommitBench shortList;
  // A list needs both offset and slope. The lone 4.0 is dropped altogether and not used as an
  // offset.
  shortList.retriever.list = {4.0};
  tAORefactorChannelExpert& identity = shortList.verified(-1.0, 3.0);
  identity.commitOutputScaling(0, 0, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_DOUBLE_EQ(identity.calibrationExpression().getSlope(), 1.0);
  EXPECT_DOUBLE_EQ(identity.calibrationExpression().getOffset(), 0.0);
  EXPECT_EQ(coefficientsOf(identity), (std::vector<double>{0.0, gain}));
  EXPECT_DOUBLE_EQ(identity.getOutputExpression(flag)->evaluate(2.0, s), gain * 2.0);
}

TEST(AOChannelCommit, UnipolarCodingARangeSelectorAndARepeatedCommit) {
  nQVTEST000::tAOFixtureOptions options;
  options.unipolarCapable = true;
  options.rangeSelector = 1;
  tCommitBench bench(options);
  tAORefactorChannelExpert& channel = bench.channel();
  // An output minimum of 0 on a product that allows it makes the channel unipolar. Both range ends
  // are set before the verification, which decides the polarity.
  setByApplication(attributeOf(channel, 0x182D), 0.0);
  setByApplication(attributeOf(channel, 0x182E), 5.0);
  setByApplication(attributeOf(channel, 0x1187), 0.5);
  setByApplication(attributeOf(channel, 0x1186), 5.0);
  tStatus2 status;
  channel.verifyAttributes(status);
  ASSERT_THAT(status, IsClean());
  ASSERT_EQ(channel.isBipolar(), 0u);
  channel.commitOutputScaling(0, 0, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(channel.dataSpecification().getCoding(), 3u);
  // The upper limit lies one code step of 5 / 65536 V below 5 V, at about 4.999924 V, whereas the
  // bipolar commit above keeps its full 10 V.
  EXPECT_DOUBLE_EQ(channel.limitExpression().getCoercedUpper(), 5.0 * (1.0 - 1.0 / 65536.0));  // half 65536
  EXPECT_DOUBLE_EQ(bench.retriever.nominalGain, 65536.0 / 5.0);

  // Unchanged, in value state 2 and without a committal strategy, 0x1931
  // is left alone the second time.
  auto& coefficients = typed<nQVQATA200::tDoubleVector>(channel, 0x1931);
  EXPECT_EQ(coefficients.getValueState(), nQVQATA200::kValueStateDriver);
  // The word serves as a marker: if it is still 1 after the second commit, the attribute was not
  // written again.
  coefficients.setVerificationWord(1);
  channel.commitOutputScaling(0, 0, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(coefficients.getVerificationWord(), 1u);

  // A range selector the commit does not know.
  nQVTEST000::tAOFixtureOptions odd;
  // The selector passes verification and is refused only by the commit, before any coefficient
  // reaches 0x1931.
  odd.rangeSelector = 2;
  tCommitBench other(odd);
  tAORefactorChannelExpert& refused = other.verified(-1.0, 1.0);
  tStatus2 s;
  refused.commitOutputScaling(0, 0, s);
  EXPECT_THAT(s, AllOf(HasCode(-50003), nQVTEST000::At(kChannelPath, 512)));
  EXPECT_TRUE(coefficientsOf(refused).empty());
}

TEST(AOChannelCommit, CommitSurvivesEveryAllocationFailure) {
  std::optional<tCommitBench> bench;
  tAORefactorChannelExpert* channel = nullptr;
  nQVTEST000::sweepAllocationFailures(
      [&] {
        bench.reset();
        bench.emplace();
        bench->retriever.list = {-3.0, 1.01};
        // The channel belongs to the bench, so the pointer is renewed with each bench.
        // Verification happens here in the preparation, which leaves the commit alone to meet the
        // planned failures.
        channel = &bench->verified(-1.0, 3.0);
      },
      [&] {
        tStatus2 status;
        channel->commitOutputScaling(1, 0, status);
        nQVTEST000::endPlannedFailure();
        // Coefficients, upper limit and slope come from different stages of the commit, so
        // together they show how far a failed run got.
        std::vector<double> left = coefficientsOf(*channel);
        left.push_back(channel->limitExpression().getCoercedUpper());
        left.push_back(channel->calibrationExpression().getSlope());
        return nQVTEST000::tSweepOutcome<std::vector<double>>{status.getCode(), left};
      });
}

// ---- the ground reference ------------------------------------------------------

struct tGroundBench {
  // The strategy is wired by hand, without a channel: 41 is an arbitrary primitive ID that sent()
  // expects back, and grounding is allowed unless a test withdraws it.
  tGroundBench() {
    strategy.primitiveID = 41;
    strategy.taskFacade = &facade;
    strategy.groundAllowed = 1;
  }
  // The value goes directly into the effective copy, which the strategy reads. The return value is
  // kept in result because the function itself returns the status.
  tStatus2 commit(uint32_t value) {
    ground._effectiveCopy() = value;
    tStatus2 s;
    result = strategy.commit(ground, s);
    return s;
  }
  // The codes are listed in call order, and a control that failed is listed too.
  std::vector<uint32_t> sent() const {
    std::vector<uint32_t> codes;
    for (const auto& call : facade.callsOf(tOp::control)) {
      EXPECT_EQ(call.operation.runtimePrimitiveID, 41u);
      codes.push_back(call.operation.code);
    }
    return codes;
  }
  nQVTEST000::tFakeTaskFacade facade;
  nQVTARNX100::tGroundDACReferenceCommittalStrategy strategy;
  nQVQATA200::tAttribute<uint32_t> ground{0x130};
  uint32_t result = 0;
};

TEST(GroundDACReferenceCommittalStrategy, SendsConnectOrDisconnectWhenTheValueChanges) {
  tGroundBench bench;
  EXPECT_THAT(bench.commit(0), IsClean());  // the first commit sends although 0 is the last value
  EXPECT_EQ(bench.result, 1u);
  // 258 disconnects for the value 0, and 257 connects for 1.
  EXPECT_EQ(bench.sent(), (std::vector<uint32_t>{258}));
  EXPECT_THAT(bench.commit(1), IsClean());
  EXPECT_THAT(bench.commit(1), IsClean());
  // The second commit of 1 adds no call, because the value equals the last one committed.
  EXPECT_EQ(bench.sent(), (std::vector<uint32_t>{258, 257}));

  // Another attribute is not this strategy's.
  nQVQATA200::tAttribute<uint32_t> other{0x133};
  tStatus2 s;
  // For a foreign identifier the answer is 0 with a clean status, so 0 alone does not mean an
  // error.
  EXPECT_EQ(bench.strategy.commit(other, s), 0u);
  EXPECT_THAT(s, IsClean());
}

TEST(GroundDACReferenceCommittalStrategy, RefusesGroundingWithoutPermissionAndATaskThatIsNotReady) {
  tGroundBench bench;
  bench.strategy.groundAllowed = 0;
  const tStatus2 refused = bench.commit(1);
  EXPECT_THAT(refused,
              AllOf(HasCode(-200669), nQVTEST000::At("source/qvmfxx/ao/tGroundDACReferenceCommittalStrategy", 105)));
  EXPECT_THAT(
      *refused.getDescription(),
      ItemsAre(std::vector<tItem>{
          {43, nQVTEST000::Id(0x130)}, {83, Enum(0x130, {1})}, {43, nQVTEST000::Id(0x1830)}, {83, Enum(0x1830, {0})}}));
  // The refused value stays pending, in contrast to a control that was sent and failed, which
  // clears the mark.
  EXPECT_EQ(bench.strategy.pending, 1u);
  EXPECT_THAT(bench.commit(0), IsClean());  // nothing to send without permission
  EXPECT_EQ(bench.result, 1u);
  EXPECT_TRUE(bench.sent().empty());

  tGroundBench notReady;
  notReady.facade.ready = false;
  EXPECT_THAT(notReady.commit(1),
              AllOf(HasCode(-200971), nQVTEST000::At("source/qvmfxx/ao/tGroundDACReferenceCommittalStrategy", 75)));
  // The readiness check comes before the strategy takes over the new value: 1 was asked for and
  // currentValue is still 0.
  EXPECT_EQ(notReady.strategy.currentValue, 0u);
  EXPECT_TRUE(notReady.sent().empty());
}

TEST(GroundDACReferenceCommittalStrategy, AFailedControlStillCountsAsCommitted) {
  tGroundBench bench;
  bench.facade.failNext(tOp::control, -50150);
  EXPECT_THAT(bench.commit(1), HasCode(-50150));
  EXPECT_EQ(bench.result, 0u);
  // The value is recorded as committed whether or not the control succeeds. The error is therefore
  // reported once, and a repeat of 1 finds nothing to do.
  EXPECT_EQ(bench.strategy.lastCommittedValue, 1u);
  EXPECT_EQ(bench.strategy.pending, 0u);
  EXPECT_THAT(bench.commit(1), IsClean());  // the same value is not sent again
  EXPECT_EQ(bench.sent().size(), 1u);
}

}  // namespace

namespace {

// The status of the failed commit is reused on purpose further down: getDACSettingsEntry refreshes
// the entry only when it is given a status without an error.
TEST(AOChannelCommit, BeforeAVerificationTheLimitsAreUnknownAndTheDACSwitchIsReported) {
  tCommitBench bench;
  tAORefactorChannelExpert& channel = bench.channel();
  tStatus2 status;
  channel.commitOutputScaling(0, 0, status);
  EXPECT_THAT(status, AllOf(HasCode(-213706), nQVTEST000::At("source/qvmfxx/f64k", 53)));
  EXPECT_TRUE(coefficientsOf(channel).empty());
  // Behind that error the entry keeps the six words it was constructed with.
  const auto& constructed = channel.getDACSettingsEntry(0x55, status);
  // Deviceword is 0 and not the 0x55 passed in, which shows that the entry was not refreshed. The
  // common 64-bit type lets fields of different widths be compared in one list.
  EXPECT_EQ((std::vector<int64_t>{constructed.channelIndex, constructed.deviceWord, constructed.bipolar,
                                  constructed.dacSwitch, constructed.referenceCode, constructed.offsetCode}),
            (std::vector<int64_t>{0, 0, 1, 0, 0, 7}));

  // Any nonzero value would not prove much as 1, so 5 is used: the entry reduces it to a switch of
  // 1.
  typed<uint32_t>(channel, 0x133)._effectiveCopy() = 5;
  tStatus2 clean;
  EXPECT_EQ(channel.getDACSettingsEntry(0, clean).dacSwitch, 1);
  // An earlier error leaves the entry as it was.
  typed<uint32_t>(channel, 0x133)._effectiveCopy() = 0;
  // With the old error still in status, the 0 just written is not read and the switch stays at 1.
  EXPECT_EQ(channel.getDACSettingsEntry(0, status).dacSwitch, 1);
}

}  // namespace
