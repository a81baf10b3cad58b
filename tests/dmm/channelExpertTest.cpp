// The multimeter channel: range choice on the channel's own attributes,
// the excitation, coupling and calibration-switch checks, reading codes to
// range values, and the calibration chain of the student device.
#include <cfloat>

#include "dmmChannelFixture.h"
#include "platform/traxu/objectStreams.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "testsupport/interfaceAnswers.h"

namespace {

using nQVTEST000::F64;
using nQVTEST000::Id;
using nQVTEST000::ItemsAre;
using nQVTEST000::tItem;
using tItems = std::vector<tItem>;

// The items of the status's description (none without one).
tItems itemsOf(const tStatus2& s) {
  return s.getDescription() != nullptr ? nQVTEST000::describeItems(*s.getDescription()) : tItems{};
}

TEST(DMMChannelExpert, ConstructionRegistersAllTwentySevenWithTheirDefaults) {
  tDMMChannel c;
  ASSERT_THAT(c.status, IsClean());
  for (const uint32_t id : nQVTARNX100::nAttributeIDs::kDMMChannelExpert) EXPECT_NE(c.attribute(id), nullptr) << id;
  EXPECT_EQ(c.typed<int32_t>(1685).getEffectiveValue(), 10322);
  EXPECT_EQ(c.typed<double>(8552).getValueState(), nQVQATA200::kValueStateDriver);
  EXPECT_TRUE(c.typed<nQVQATA200::tDoubleVector>(6448).getDefaultValue().empty());
  EXPECT_EQ(c.channel->getConverterResolution(), 24u);
  EXPECT_EQ(c.channel->getPhysicalChannelName(), nQVSTL100::tWString(u"dmm"));
  uint32_t changed = 0;
  EXPECT_EQ(c.channel->getScaledInputExpression(changed, c.status), nullptr);
  EXPECT_EQ(changed, 1u);
  changed = 0;
  EXPECT_EQ(c.channel->getScaledInputExpression(changed, c.status), nullptr);
  EXPECT_EQ(changed, 0u);
}

TEST(DMMChannelExpert, AnswersItsInterfacesByRecordAndByTokenWithoutAllocating) {
  tDMMChannel c;
  ASSERT_THAT(c.status, IsClean());
  auto* channel = c.channel.get();
  nQVTEST000::expectInterfaceAnswers(
      [&](const nQVHUXO100::tClass& handle, tStatus2& s) { return channel->queryOwnInterface(handle, s); },
      {{"nQVQUIB200::iInputProviderExpert", &nQVQUIB200::iInputProviderExpert::___classID,
        static_cast<nQVHUXO100::tObject*>(&static_cast<nQVQUIB200::iInputProviderExpert&>(*channel))},
       {"nQVQATA200::iChannelExpertScaler", &nQVQATA200::iChannelExpertScaler::___classID,
        static_cast<nQVHUXO100::tObject*>(&static_cast<nQVQATA200::iChannelExpertScaler&>(*channel))},
       {"nQVQUIB200::iOutputProviderExpert", &nQVQUIB200::iOutputProviderExpert::___classID, nullptr},
       {"nQVQATA200::iTimingExpert", &nQVQATA200::iTimingExpert::___classID, nullptr}});
}

TEST(DMMChannelExpert, VerificationReportsTheIndexOfTheRangeTheRequestFills) {
  struct tCase {
    const char* name;
    int32_t usage;
    double minimum, maximum;
    uint32_t lowResistance;
    int32_t source;  // 0: left at its default
    double excitation;
    uint32_t index;
    double effectiveMinimum, effectiveMaximum;
  };
  const tCase cases[] = {
      {"dc 0.3", 10322, -0.3, 0.3, 0, 0, 0.0, 0, -2.0, 2.0},
      {"dc 0.1", 10322, -0.1, 0.1, 0, 0, 0.0, 3, -0.2, 0.2},
      {"ohm low-resistance", 10278, 0, 0.15, 1, 10200, 0.001, 21, 0.0, 0.2},
      {"ohm excited", 10278, 0, 0.15, 0, 10200, 0.001, 14, 0.0, 0.2},
      {"dc excited", 10322, -1, 1, 0, 10200, 0.001, 20, -2.0, 2.0},
      {"ac clamps at 0", 10350, 0.5, 1, 0, 0, 0.0, 4, 0.0, 2.0},
  };
  for (const tCase& k : cases) {
    tDMMChannel c;
    c.set<int32_t>(1685, k.usage);
    c.set<double>(6110, k.minimum);
    c.set<double>(6109, k.maximum);
    if (k.lowResistance != 0) c.set<uint32_t>(12369, k.lowResistance);
    if (k.source != 0) c.set<int32_t>(6132, k.source);
    if (k.excitation != 0.0) c.set<double>(6133, k.excitation);
    tStatus2 s;
    EXPECT_EQ(c.verify(s), k.index) << k.name;
    EXPECT_THAT(s, IsClean()) << k.name;
    EXPECT_NEAR(c.effective(6110), k.effectiveMinimum, 1e-12) << k.name;
    EXPECT_NEAR(c.effective(6109), k.effectiveMaximum, 1e-12) << k.name;
  }
}

TEST(DMMChannelExpert, ResistanceRangesScaleByTheExcitationCurrent) {
  tDMMChannel c;
  c.set<int32_t>(1685, 10278);
  c.set<int32_t>(6132, 10200);
  c.set<double>(6133, 0.001);
  c.set<double>(6110, 0.0);
  c.set<double>(6109, 0.15);
  tStatus2 s;
  c.verify(s);
  ASSERT_THAT(s, IsClean());
  EXPECT_EQ(c.effective(6166), 0.0);
  EXPECT_EQ(c.effective(6165), 200.0);
  EXPECT_EQ(c.channel->getScaleFactor(), 0.001);
  uint32_t offset = 0;
  c.channel->configureInputExpression(7, offset, s);
  ASSERT_THAT(s, IsClean());
  uint32_t changed = 0;
  EXPECT_EQ(c.channel->getScaledInputExpression(changed, s), &c.channel->linearExpression());
  EXPECT_EQ(c.channel->linearExpression().getSlope(), 0.001);
}

// A channel verified with internal excitation and then with only the
// excitation source changed serves the range and scale factor a fresh
// channel given the new settings does.
TEST(DMMChannelExpert, OnlyTheExcitationSourceChangedGivesTheRangeOfAFreshChannel) {
  // A DC voltage channel: excited it is served by the excited 2 V range.
  const auto settings = [](tDMMChannel& c, int32_t source) {
    c.set<int32_t>(1685, 10322);
    c.set<int32_t>(6132, source);
    c.set<double>(6133, 0.001);
    c.set<double>(6110, -1.0);
    c.set<double>(6109, 1.0);
  };
  for (const auto& [source, index] : {std::pair{10230, 0u}, std::pair{10200, 20u}}) {
    SCOPED_TRACE(source);
    tDMMChannel reused;
    settings(reused, 10200);
    tStatus2 s;
    EXPECT_EQ(reused.verify(s), 20u);
    ASSERT_THAT(s, IsClean());
    reused.set<int32_t>(6132, source);
    const uint32_t again = reused.verify(s);
    tDMMChannel fresh;
    settings(fresh, source);
    tStatus2 f;
    EXPECT_EQ(fresh.verify(f), index);
    EXPECT_EQ(again, index);
    EXPECT_EQ(s.getCode(), f.getCode());
    for (const uint32_t id : {6166u, 6165u, 6110u, 6109u}) EXPECT_EQ(reused.effective(id), fresh.effective(id)) << id;
    EXPECT_EQ(reused.channel->getScaleFactor(), fresh.channel->getScaleFactor());
  }
}

TEST(DMMChannelExpert, RefusedRequestsNameTheAttributeAndWhatIsAllowed) {
  {
    tDMMChannel c;
    c.set<double>(6165, 70.0);
    tStatus2 s;
    c.verify(s);
    EXPECT_THAT(s, AllOf(HasCode(-200077), At(kChannelPath, 671)));
    EXPECT_EQ(itemsOf(s), (tItems{{43, Id(6165)}, {36, F64({70.0})}, {19, F64({60.0, 20.0, 2.0, 0.2})}}));
  }
  {
    tDMMChannel c;
    c.set<double>(6110, 1.0);
    c.set<double>(6109, 1.0);
    tStatus2 s;
    c.verify(s);
    EXPECT_THAT(s, AllOf(HasCode(-200082), At(kChannelPath, 810)));
    EXPECT_EQ(c.channel->getSelectedRange(), nullptr);
  }
  {
    tDMMChannel c;
    c.set<int32_t>(1685, 10278);
    c.set<uint32_t>(12369, 1);
    c.set<int32_t>(6132, 10200);
    c.set<double>(6133, 0.001);
    c.set<double>(6110, 0.0);
    c.set<double>(6109, 1.5);
    tStatus2 s;
    c.verify(s);
    EXPECT_THAT(s, AllOf(HasCode(-200077), At(kChannelPath, 436)));
  }
  {
    tDMMChannel c;
    c.set<int32_t>(1685, 10278);
    c.set<uint32_t>(12369, 1);
    c.set<uint32_t>(12280, 1);
    c.set<int32_t>(6132, 10200);
    c.set<double>(6133, 0.001);
    c.set<double>(6110, 0.0);
    c.set<double>(6109, 0.15);
    tStatus2 s;
    c.verify(s);
    EXPECT_THAT(s, AllOf(HasCode(-200077), At(kChannelPath, 451)));
  }
  {
    tDMMChannel c;
    c.set<int32_t>(6132, 10200);
    c.set<double>(6133, 0.002);
    c.set<double>(6110, -1.0);
    c.set<double>(6109, 1.0);
    tStatus2 s;
    c.verify(s);
    EXPECT_THAT(s, AllOf(HasCode(-200077), At(kChannelPath, 496)));
  }
}

// A resistance measurement whose excitation value stayed 0 (or a peer scale
// that is 0) would divide the request by 0; it is refused naming the
// attribute the factor comes from, with the excitation the table offers.
TEST(DMMChannelExpert, AZeroScaleFactorIsRefusedBeforeItDividesTheRequest) {
  tDMMChannel c;
  c.set<int32_t>(1685, 10278);
  c.set<double>(6110, -10.0);
  c.set<double>(6109, 10.0);
  tStatus2 s;
  c.verify(s);
  EXPECT_THAT(s, AllOf(HasCode(-200077), At(kChannelPath, 780)));
  EXPECT_EQ(itemsOf(s), (tItems{{43, Id(6133)}, {36, F64({0.0})}, {19, F64({0.001})}}));
}

TEST(DMMChannelExpert, TheACUsageTypesRequireACCoupling) {
  for (const int32_t usage : {10350, 10351}) {
    tDMMChannel c;
    c.set<int32_t>(1685, usage);
    c.set<double>(6110, 0.5);
    c.set<double>(6109, 1.0);
    tStatus2 s;
    if (usage == 10351) {
      // The current usage types scale by the peer's 6131; without a peer
      // they end early.
      c.verify(s);
      EXPECT_THAT(s, AllOf(HasCode(-50004), At(kChannelPath, 738)));
      continue;
    }
    c.verify(s);
    EXPECT_THAT(s, IsClean());
    EXPECT_EQ(c.typed<int32_t>(100).getEffectiveValue(), 10045);
  }
  tDMMChannel c;
  c.set<int32_t>(1685, 10350);
  c.set<double>(6110, 0.5);
  c.set<double>(6109, 1.0);
  c.set<int32_t>(100, 10050);
  tStatus2 s;
  c.verify(s);
  EXPECT_THAT(s, AllOf(HasCode(-200077), At(kChannelPath, 420)));
  const tItems items = itemsOf(s);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], (tItem{43, Id(100)}));
}

TEST(DMMChannelExpert, CodesBecomeRangeValuesOfTheConverterResolution) {
  tDMMChannel c;
  c.set<double>(6110, -1.0);
  c.set<double>(6109, 1.0);
  tStatus2 s;
  EXPECT_EQ(c.channel->scaleValue(1.0, 0, 0, nullptr, s), 4.0 / 16777216.0);
  EXPECT_EQ(c.channel->unscaleValue(1.0, 0, 0, nullptr, s), 16777216.0 / 4.0);
  EXPECT_THAT(s, IsClean());
  EXPECT_EQ(c.channel->scaleValue(16777216.0, 0, 1, nullptr, s), 2.0);
  EXPECT_THAT(s, IsClean());
  EXPECT_EQ(c.channel->scaleValue(16777216.0, 0, 0, nullptr, s), 4.0);
  EXPECT_THAT(s, AllOf(HasCode(-200077), At(kChannelPath, 299)));
}

TEST(DMMChannelExpert, TheChainUsesTheRetrieversPolynomialUnlessTheReaderCalibrates) {
  for (const uint32_t readerCalibrates : {0u, 1u}) {
    tDMMChannel c;
    c.set<uint32_t>(12280, readerCalibrates);
    tStatus2 s;
    uint32_t offset = 0;
    c.channel->configureInputExpression(5, offset, s);
    EXPECT_THAT(s, AllOf(HasCode(-50004), At(kLumoChannelPath, 77)));
    s = tStatus2();
    c.verify(s);
    c.channel->configureInputExpression(5, offset, s);
    ASSERT_THAT(s, IsClean());
    EXPECT_EQ(offset, 4u);
    EXPECT_EQ(c.channel->dataSpecification().getRawDataParameter(), 5u);
    EXPECT_EQ(c.channel->dataSpecification().getDataType(), 9u);
    uint32_t changed = 0;
    EXPECT_EQ(c.channel->getScaledInputExpression(changed, s), &c.channel->polynomialExpression());
    const auto& coefficients = c.channel->polynomialExpression().getScalingValues();
    // The channel's 6448 holds the coefficients the chain scales with.
    const auto& held = c.typed<nQVQATA200::tDoubleVector>(6448).getEffectiveValue();
    EXPECT_EQ(std::vector<double>(held.begin(), held.end()),
              std::vector<double>(coefficients.begin(), coefficients.end()));
    if (readerCalibrates == 0) {
      EXPECT_THAT(std::vector<double>(coefficients.begin(), coefficients.end()), ElementsAre(-0.0012, 1.0005));
      ASSERT_EQ(c.retriever.asked.size(), 1u);
      EXPECT_EQ(c.retriever.asked[0], c.channel->getSelectedRange());
      EXPECT_EQ(c.retriever.askedName, u"dmm");
    } else {
      EXPECT_THAT(std::vector<double>(coefficients.begin(), coefficients.end()), ElementsAre(0.0, 1.0));
      EXPECT_TRUE(c.retriever.asked.empty());
    }
  }
  tDMMChannel without(1, false);
  tStatus2 s;
  without.verify(s);
  uint32_t offset = 0;
  without.channel->configureInputExpression(5, offset, s);
  EXPECT_THAT(s, AllOf(HasCode(-50004), At(kLumoChannelPath, 100)));
  EXPECT_EQ(without.channel->dataSpecification().getDataType(), 6u);
}

TEST(DMMChannelExpert, WiringAttributesMakeTheWiringSubExpertOnFirstUse) {
  tDMMChannel c;
  tStatus2 s;
  c.channel->getAttribute(8677, s);
  EXPECT_EQ(c.channel->getWiringSubExpert(), nullptr);
  c.channel->getAttribute(8654, s);
  EXPECT_NE(c.channel->getWiringSubExpert(), nullptr);
}

}  // namespace

namespace {

// A channel expert that answers one attribute of its own.
class tHolder final : public nQVTARNX100::tChannelExpert {
 public:
  explicit tHolder(nQVQATA200::tAttributeBase& held) : mHeld(held) {}
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID, const nQVSTL100::tWString&,
                                              tStatus2&) override {
    return nullptr;
  }
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, tStatus2&) override {
    return id == mHeld.id() ? static_cast<nQVHUXO100::tObject*>(&mHeld) : nullptr;
  }
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter&, tStatus2&) override { ++exports; }
  nQVHUXO100::tObject* queryOwnInterface(const nQVHUXO100::tClass&, tStatus2&) override { return nullptr; }
  int exports = 0;

 private:
  nQVQATA200::tAttributeBase& mHeld;
};

// Current usage types scale by the peer's 6131: the request in amperes is
// the scaled request divided by it; a factor of 0 is refused naming 6131.
TEST(DMMChannelExpert, CurrentUsageScalesByThePeersFactor) {
  for (const double factor : {0.01, 0.0}) {
    SCOPED_TRACE(factor);
    nQVQATA200::tAttribute<double> scale(6131);
    scale.setApplicationValue(factor);
    tHolder peer(scale);
    tDMMChannel c;
    c.channel->setPeer(&peer);
    c.set<int32_t>(1685, 10134);
    c.set<double>(6110, -0.001);
    c.set<double>(6109, 0.001);
    tStatus2 s;
    const uint32_t index = c.verify(s);
    if (factor != 0.0) {
      EXPECT_THAT(s, IsClean());
      EXPECT_EQ(index, 9u);  // [-0.2, 0.2] A
      EXPECT_EQ(c.channel->getScaleFactor(), 0.01);
    } else {
      EXPECT_THAT(s, AllOf(HasCode(-200077), At(kChannelPath, 780)));
      EXPECT_EQ(itemsOf(s).at(0), (tItem{43, Id(6131)}));
    }
  }
}

TEST(DMMChannelExpert, ResistanceUsageTakesTheCoefficientsFromTheParent) {
  nQVQATA200::tAttribute<nQVQATA200::tDoubleVector> coefficients(6448);
  tHolder parent(coefficients);
  tDMMChannel c;
  c.channel->initialize(nQVSTL100::tWString(u"Dev1/dmm"), &c.facade, &parent, c.status);
  tStatus2 s;
  EXPECT_EQ(c.channel->getAttribute(6448, s), static_cast<nQVHUXO100::tObject*>(c.attribute(6448)));
  c.set<int32_t>(1685, 10301);
  EXPECT_EQ(c.channel->getAttribute(6448, s), static_cast<nQVHUXO100::tObject*>(&coefficients));
  EXPECT_THAT(s, IsClean());
}

// A channel writes the values the application set; one with a parent then
// hands the writer on to the parent once, one without ends there.
TEST(DMMChannelExpert, ExportsTheApplicationsValuesThenThoseOfItsParent) {
  nQVQATA200::tAttribute<nQVQATA200::tDoubleVector> coefficients(6448);
  tHolder parent(coefficients);
  for (const bool withParent : {false, true}) {
    SCOPED_TRACE(withParent);
    tDMMChannel c;
    if (withParent) c.channel->initialize(nQVSTL100::tWString(u"Dev1/dmm"), &c.facade, &parent, c.status);
    c.set<int32_t>(1685, 10301);
    nQVHUXO100::tRecordingObjectWriter writer;
    tStatus2 s;
    c.channel->exportUserDesiredValues(writer, s);
    EXPECT_THAT(s, IsClean());
    std::vector<uint64_t> written;
    for (const auto& r : writer.records()) written.push_back(r.bits);
    EXPECT_EQ(written, (std::vector<uint64_t>{1685, 10301}));
    EXPECT_EQ(parent.exports, withParent ? 1 : 0);
  }
}

}  // namespace

namespace {

// The resistance stage corrects the inner stage's resistance for a leakage
// conductance, the same whether evaluated or turned into a scaler.
TEST(DMMResistanceStage, CorrectsTheInnerResistanceForItsLeakageInBothForms) {
  nQVQUIB200::tInputLinearScaleExpression inner;
  inner.setScalingValues(1000.0, 0.0);  // 1000 ohm per raw unit
  nQVTARNX100::tInputResistanceScaleExpression stage;
  stage.setParameter(1e-4);
  stage.setInputPtr(&inner);
  const double expected = 1000.0 / (1.0 - 0.1);
  tStatus2 s;
  EXPECT_DOUBLE_EQ(stage.evaluate(1.0, s), expected);
  nQVPLOV100::iScaler* scaler = stage.createScaler(s);
  ASSERT_NE(scaler, nullptr);
  EXPECT_DOUBLE_EQ(scaler->scale(1.0, s), expected);
  EXPECT_THAT(s, IsClean());
  nQVPLOV100::tScalerFactory::destroyScaler(scaler);

  nQVTARNX100::tInputResistanceScaleExpression unbound;
  EXPECT_EQ(unbound.createScaler(s), nullptr);
  EXPECT_THAT(s, HasCode(-50004));
}

}  // namespace
