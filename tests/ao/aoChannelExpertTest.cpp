// The AO channel expert: construction on the simulated device with its
// generated initializer, the values a second channel takes from the first,
// the product-dependent look-ups, the interfaces it answers, scaling, and
// allocation failures during construction.
#include <cstring>
#include <optional>

#include "aoTestSupport.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "testsupport/aiTimingExpertMap.h"
#include "testsupport/interfaceAnswers.h"

namespace {

// The test works in a fixed order: it builds ao0, checks its attributes, runs the initializer
// again through a recorder, and only then changes ao0 and adds ao1. The spot checks hold only
// while ao0 still has its constructed values.
TEST(AOChannelExpert, TheSimulatedDevicesListFindsEveryAttributeWithItsTypeDefaultAndRange) {
  const auto* sim = nQVTEST000::simulatedDeviceRow();
  ASSERT_NE(sim, nullptr);
  nQVTEST000::tFakeTaskFacade facade;
  nQVTEST000::tAOChannelTask task(&facade);
  tStatus2 status;
  tAORefactorChannelExpert* channel = task.add(*sim, u"ao0", status);
  ASSERT_THAT(status, IsClean());

  const auto* hash = channel->map().getHash();
  // The map's hash is walked as an array of identifiers, so an attribute added to the map is
  // covered here without a change to the test.
  for (const uint32_t* id = hash->begin(); id != hash->end(); ++id) {
    EXPECT_NE(attributeOf(*channel, *id), nullptr) << std::hex << *id;
  }
  // The row's list run once more through a recording provider: it finds
  // every identifier it names, and an entry of another kind than the
  // registered attribute would be refused.
  nQVTEST000::tRecordingProvider recording(channel->map());
  const auto initializer = nQVTARNX100::getAOChannelInitializerFor(*sim, status);
  ASSERT_NE(initializer, nullptr);
  initializer(&recording, status);
  EXPECT_THAT(status, IsClean());
  // The count is exact: adding or removing a look-up in this row's initializer list changes 28,
  // even when nothing is missed.
  EXPECT_EQ(recording.lookups.size(), 28u);
  EXPECT_TRUE(recording.missed.empty());
  // Spot checks of defaults and ranges the verification reads.
  EXPECT_DOUBLE_EQ(effective(*channel, 0x1832), 5.5);
  EXPECT_DOUBLE_EQ(effective(*channel, 0x182E), 10.0);
  EXPECT_DOUBLE_EQ(effective(*channel, 0x182D), -10.0);
  EXPECT_DOUBLE_EQ(effective(*channel, 0x182C), 16.0);
  EXPECT_NE(typed<double>(*channel, 0x182E).getRange(), nullptr);
  EXPECT_NE(typed<int32_t>(*channel, 0x132).getRange(), nullptr);
  // A null range is the expected answer here: this attribute is registered without one, unlike the
  // two above.
  EXPECT_EQ(typed<uint32_t>(*channel, 0x183A).getRange(), nullptr);
  EXPECT_EQ(typed<int32_t>(*channel, 0x134).getEffectiveValue(), 10264);
  using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
  EXPECT_EQ(typed<tCIString>(*channel, 0x2252).getEffectiveValue().plain(), nQVSTL100::tWString(u"APFI0"));
  EXPECT_EQ(typed<tCIString>(*channel, 0x18F5).getEffectiveValue().plain(), nQVSTL100::tWString(u"Dev1/ao0"));
  EXPECT_TRUE(typed<nQVQATA200::tDoubleVector>(*channel, 0x1931).getEffectiveValue().empty());

  // The DAC entry before any commit, and its identifier.
  EXPECT_EQ(channel->getReferenceCode(), 0u);
  // The constructed offset code is 7, not zero. It is the code for the ground offset, so a channel
  // that was never committed already describes a grounded offset.
  EXPECT_EQ(channel->getOffsetCode(), 7u);
  EXPECT_EQ(channel->isBipolar(), 1u);

  // A second channel: its own full name, and the first channel's six values.
  typed<int32_t>(*channel, 0x134)._effectiveCopy() = 12590;
  // These writes have to come before ao1 is added, because ao1 takes the values while it is
  // constructed. They go straight into the effective copies, without a verification. For 0x134 the
  // new 12590 differs from the 10264 checked above, so an ao1 that kept its own default would
  // fail.
  typed<int32_t>(*channel, 0x183C)._effectiveCopy() = 10235;
  typed<uint32_t>(*channel, 0x2A8F)._effectiveCopy() = 2048;
  typed<uint32_t>(*channel, 0x3001)._effectiveCopy() = 7;
  typed<uint32_t>(*channel, 0x188F)._effectiveCopy() = 1;
  typed<uint32_t>(*channel, 0x1830)._effectiveCopy() = 1;
  tAORefactorChannelExpert* second = task.add(*sim, u"ao1", status);
  ASSERT_THAT(status, IsClean());
  // The name is the counterpart to the six values: it must come from ao1's own physical channel
  // and not from ao0.
  EXPECT_EQ(typed<tCIString>(*second, 0x18F5).getEffectiveValue().plain(), nQVSTL100::tWString(u"Dev1/ao1"));
  EXPECT_EQ(typed<int32_t>(*second, 0x134).getEffectiveValue(), 12590);
  EXPECT_EQ(typed<int32_t>(*second, 0x183C).getEffectiveValue(), 10235);
  EXPECT_EQ(typed<uint32_t>(*second, 0x2A8F).getEffectiveValue(), 2048u);
  EXPECT_EQ(typed<uint32_t>(*second, 0x3001).getEffectiveValue(), 7u);
  EXPECT_EQ(typed<uint32_t>(*second, 0x188F).getEffectiveValue(), 1u);
  EXPECT_EQ(typed<uint32_t>(*second, 0x1830).getEffectiveValue(), 1u);
  EXPECT_EQ(second->getChannelIndex(), 1u);
}

// Parent and channel each hold an attribute object under the same identifier, so comparing
// addresses shows which of them answered.
TEST(AOChannelExpert, LookUpsGoToTheParentWhereTheProductSaysSo) {
  struct tCase {
    const char* what;
    uint32_t busType;
    std::vector<double> offsets;
    uint32_t id;
    bool fromParent;
  };
  // Two product properties decide. 0x2A8F and 0x3001 go to the parent on bus type 7, and 0x2A8F
  // stays with the channel on bus type 4. 0x2253 to 0x2255 depend on how many offsets there are:
  // with {0.0} the parent answers 0x2255, with {0.0, 5.0} the channel does. The last row shows
  // that bus type 7 alone does not redirect an attribute.
  const tCase cases[] = {
      {"USB-only setting on PCI Express", 7, {0.0}, 0x2A8F, true},
      {"USB-only setting on PCI Express", 7, {0.0}, 0x3001, true},
      {"USB-only setting on USB", 4, {0.0}, 0x2A8F, false},
      {"one offset value", 4, {0.0}, 0x2253, true},
      {"one offset value", 4, {0.0}, 0x2254, true},
      {"one offset value", 4, {0.0}, 0x2255, true},
      {"two offset values", 4, {0.0, 5.0}, 0x2255, false},
      {"an ordinary attribute", 7, {0.0}, 0x1832, false},
  };
  for (const tCase& c : cases) {
    nQVTEST000::tAOFixtureOptions options;
    options.offsets = c.offsets;
    tAOBench bench(options, nQVTEST000::findAORow(c.busType));
    tParentExpert parent;
    nQVQATA200::tAttributeBase* parents = parent.hold(c.id);
    // The parent is set before the bench makes the channel, so the channel has it from its
    // construction on.
    bench.task.parent = &parent;
    tAORefactorChannelExpert& channel = bench.channel();
    tStatus2 s;
    nQVHUXO100::tObject* answer = channel.getAttribute(c.id, s);
    nQVHUXO100::tObject* expected = c.fromParent ? static_cast<nQVHUXO100::tObject*>(parents)
                                                 : static_cast<nQVHUXO100::tObject*>(attributeOf(channel, c.id));
    EXPECT_EQ(answer, expected) << c.what << " " << std::hex << c.id;
    EXPECT_THAT(s, IsClean());
  }
}

TEST(AOChannelExpert, AnswersItsInterfacesByRecordAndByTokenWithoutAllocating) {
  tAOBench bench;
  tAORefactorChannelExpert* channel = &bench.channel();
  // Each entry pairs an interface with the address expected for it. That address is formed by
  // casting to the interface first and to tObject from there. The two null entries are interfaces
  // the channel must decline.
  nQVTEST000::expectInterfaceAnswers(
      [&](const nQVHUXO100::tClass& handle, tStatus2& s) { return channel->queryOwnInterface(handle, s); },
      {{"nQVQUIB200::iOutputProviderExpert", &nQVQUIB200::iOutputProviderExpert::___classID,
        static_cast<nQVHUXO100::tObject*>(&static_cast<nQVQUIB200::iOutputProviderExpert&>(*channel))},
       {"nQVQATA200::iChannelExpertScaler", &nQVQATA200::iChannelExpertScaler::___classID,
        static_cast<nQVHUXO100::tObject*>(&static_cast<nQVQATA200::iChannelExpertScaler&>(*channel))},
       {"nQVQUIB200::iInputProviderExpert", &nQVQUIB200::iInputProviderExpert::___classID, nullptr},
       {"nQVQATA200::iTimingExpert", &nQVQATA200::iTimingExpert::___classID, nullptr}});
}

TEST(AOChannelExpert, AnswersTheOutputProviderAndTheScalerAndScalesByTheOutputRange) {
  tAOBench bench;
  tAORefactorChannelExpert& channel = bench.channel();
  tStatus2 s;
  EXPECT_EQ(channel.queryOwnInterface(nQVQATA200::iChannelExpertScaler::staticClass(), s),
            static_cast<nQVHUXO100::tObject*>(static_cast<nQVQATA200::iChannelExpertScaler*>(&channel)));
  nQVHUXO100::tObject* object = channel.___HUXOGetTObject();
  EXPECT_NE(nQVTARNR100::tokenCast<nQVQUIB200::iOutputProviderExpert>(object), nullptr);
  EXPECT_NE(nQVTARNR100::tokenCast<nQVTARNX100::tScalingChannelExpert>(object), nullptr);
  EXPECT_NE(nQVTARNR100::tokenCast<nQVQATA200::iChannelExpertScaler>(object), nullptr);
  uint32_t flag = 0;
  // The head of the output chain is the limit expression, so a value meets the limits before any
  // scaling. The call also sets the flag to 1.
  EXPECT_EQ(channel.getOutputExpression(flag), &channel.limitExpression());
  EXPECT_EQ(flag, 1u);

  // Signal -1..3: the automatic choice is the 5 V reference, output -5..5.
  setByApplication(attributeOf(channel, 0x1187), -1.0);
  setByApplication(attributeOf(channel, 0x1186), 3.0);
  // An output of -5 to 5 V spreads 10 V over 65536 codes, so 32768 * 10 / 65536 = 5 V, and back
  // again -5 V is code -32768. Nothing here calls verifyAttributes first; the scaler does that
  // itself.
  EXPECT_DOUBLE_EQ(channel.scaleValue(32768.0, 0, 0, nullptr, s), 5.0);
  EXPECT_DOUBLE_EQ(channel.unscaleValue(-5.0, 0, 0, nullptr, s), -32768.0);
  EXPECT_THAT(s, IsClean());

  // A failed verification reaches the scaler's caller with the channel named.
  setByApplication(attributeOf(channel, 0x1832), 7.0);
  // On failure the result is 0.0, which is also a valid voltage, so a caller has to look at the
  // status to tell them apart.
  EXPECT_DOUBLE_EQ(channel.scaleValue(1.0, 0, 0, nullptr, s), 0.0);
  EXPECT_THAT(s, AllOf(HasCode(-200077), nQVTEST000::At(kChannelPath, 2499)));
}

TEST(AOChannelExpert, AProductWithoutAnInitializerIsRefused) {
  auto fixture = nQVTEST000::makeAOFixture(*nQVTEST000::findAORow(4));
  // Only the product ID of an otherwise usable fixture changes, which ties the refusal to the
  // choice of initializer by that ID.
  fixture->product.productID = 0x12345678;
  nQVTEST000::tFakeTaskFacade facade;
  nQVTEST000::tAOChannelTask task(&facade);
  tStatus2 s;
  task.add(fixture->product, u"ao0", s);
  EXPECT_THAT(s, HasCode(-223747));
}

// The first lambda prepares a fresh task for each run, the second adds two channels and reports
// the code and what they hold. The facade is declared before the task, so it outlives the channels
// that use it.
TEST(AOChannelExpert, ConstructionSurvivesEveryAllocationFailure) {
  const auto* sim = nQVTEST000::simulatedDeviceRow();
  nQVTEST000::tFakeTaskFacade facade;
  std::optional<nQVTEST000::tAOChannelTask> task;
  // The baseline is taken before a channel exists and compared after the last task is gone, so a
  // flavor left behind by a failed construction shows up as a difference.
  const int64_t flavors = nQVQUIB200::tStreamFlavorFactory::liveFlavors();
  nQVTEST000::sweepAllocationFailures(
      [&] {
        task.reset();
        task.emplace(&facade);
      },
      [&] {
        tStatus2 first;
        task->add(*sim, u"ao0", first);
        tStatus2 second;
        // ao1 takes values from ao0, so it is added only when ao0 was built without a fatal error.
        if (first.isNotFatal()) task->add(*sim, u"ao1", second);
        const int32_t code = first.isFatal() ? first.getCode() : second.getCode();
        // The planned failure ends before the results are gathered, since building the strings
        // below may allocate too.
        nQVTEST000::endPlannedFailure();
        // What a run leaves: each channel's full name and DAC identifier.
        std::u16string left;
        for (const auto& c : task->channels) {
          // A construction that failed can leave a null channel or one without its name attribute;
          // both are skipped.
          if (c == nullptr || attributeOf(*c, 0x18F5) == nullptr) continue;
          left += typed<nQVVTXS100::tCaseInsensitiveBasicString>(*c, 0x18F5).getEffectiveValue().plain().c_str();
          // A separate status keeps errors of this look-up out of the code the run reports.
          tStatus2 scratch;
          const auto& entry = c->getDACSettingsEntry(0, scratch);
          for (char ch : entry.resourceID.getName()) left.push_back(static_cast<char16_t>(ch));
          left.push_back(u';');
        }
        return nQVTEST000::tSweepOutcome<std::u16string>{code, left};
      });
  // The task has to be destroyed first: its channels still hold flavors while they live.
  task.reset();
  EXPECT_EQ(nQVQUIB200::tStreamFlavorFactory::liveFlavors(), flavors);
}

}  // namespace
