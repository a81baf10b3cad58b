// The refusals of an analog-input channel's filter, coupling and resistance
// members on a multiplexed board: filter settings that differ between the
// channels of one scan, a coupling the record cannot hold and a wire count
// the front end does not offer.
#include <memory>

#include "module/ai/tAIFrontEndSubExperts.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNX100::tAIBridgeSubExpert;
using nQVTARNX100::tAICouplingSubExpert;
using nQVTARNX100::tAIFilterSubExpert;
using nQVTARNX100::tAIResistanceSubExpert;

// Two and four wires for resistance, three for RTDs.
constexpr nQVTARNRLP100::tAIResistanceCaps kResistance{1e6, 0.0, (1u << 2) | (1u << 4), 0, 1u << 3};

// Members are destroyed in reverse order, so the three sub-experts go before the map they were
// initialized with, the map before its facade, and the fixture that owns the product last. Keep
// that order when adding a member.
struct tChannel {
  tChannel() : fixture(nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true), false)) {
    fixture->frontEnd.resistance = &kResistance;
    // One status runs through all four initializations and is checked once at the end. The map
    // comes first because each sub-expert is initialized from it.
    tStatus2 status;
    map.initialize(&facade, &nQVTARNX100::kAIChannelExpertAttributeHash, status);
    filter.initialize(map, &fixture->product, status);
    coupling.initialize(map, &fixture->product, status);
    resistance.initialize(map, &fixture->product, status);
    EXPECT_THAT(status, IsClean());
  }
  std::unique_ptr<nQVTEST000::tAIFixtureProduct> fixture;
  nQVTEST000::tFakeTaskFacade facade;
  nQVTARNX100::tMFXAttributeMap map;
  tAIFilterSubExpert filter;
  tAICouplingSubExpert coupling;
  tAIResistanceSubExpert resistance;
};

// Each row runs on two channels of its own and names the code, path, line and description items
// that the refusal must carry.
TEST(AIFrontEndSubExperts, EachRefusalReportsItsCodeLineAndItems) {
  struct tCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture anything. What a row
    // needs reaches it through the two channels and the status.
    void (*run)(tChannel& first, tChannel& second, tStatus2& status);
    int32_t code;
    const char* path;
    uint32_t line;
    std::vector<tItem> items;
  };
  const tCase cases[] = {
      {"filter enable differs from the first channel's",
       [](tChannel& first, tChannel& second, tStatus2& status) {
         // The two enables disagree, 0 on the first channel and 1 on the second. The value in the
         // expected item is 1, the setting of the second channel.
         first.filter.enable()._effectiveCopy() = 0;
         second.filter.enable()._effectiveCopy() = 1;
         // Both calls must get the same two variables, because they carry what the first channel
         // set over to the check of the second. With a fresh pair for each call there would be
         // nothing to compare against.
         uint32_t anySet = 0;
         uint32_t shared = 0;
         first.filter.crossCheckFilter(1, anySet, shared, status);
         second.filter.crossCheckFilter(0, anySet, shared, status);
       },
       -200106,
       "source/qvmfxx/ai/tAIFilterSubExpert",
       147,
       {{43, nQVTEST000::Id(0x1802)}, {83, nQVTEST000::Enum(0x1802, {1})}}},
      {"coupling neither AC nor DC",
       [](tChannel& first, tChannel&, tStatus2& status) {
         first.coupling.coupling()._effectiveCopy() = 12345;
         uint32_t flag = 7;
         first.coupling.fillCoupling(flag, status);
       },
       -50150,
       "source/qvmfxx/ai/tAICouplingSubExpert",
       88,
       {}},
      {"a wire count the front end does not offer",
       [](tChannel& first, tChannel&, tStatus2& status) {
         // The mask for resistance is (1u << 2) | (1u << 4), or 20: bits 2 and 4 are set and bit 3
         // is clear. A request for 3 is therefore refused, and the last item lists the offered
         // counts 2 and 4.
         first.resistance.configuration()._requestedCopy() = 3;
         uint32_t wires = 0;
         first.resistance.verifyResistanceConfiguration(wires, 10278, status);
       },
       -200077,
       "source/qvmfxx/ai/tAIResistanceSubExpert",
       107,
       {{43, nQVTEST000::Id(0x1881)}, {36, nQVTEST000::Enum(0x1881, {3})}, {19, nQVTEST000::Enum(0x1881, {2, 4})}}},
      {"a wire count outside two to four",
       [](tChannel& first, tChannel&, tStatus2& status) {
         // The measurement type 10301 is answered from the other mask, 1u << 3, so the only count
         // offered in the last item is 3. The refusal is expected at the same line as in the row
         // above.
         first.resistance.configuration()._requestedCopy() = 5;
         uint32_t wires = 0;
         first.resistance.verifyResistanceConfiguration(wires, 10301, status);
       },
       -200077,
       "source/qvmfxx/ai/tAIResistanceSubExpert",
       107,
       {{43, nQVTEST000::Id(0x1881)}, {36, nQVTEST000::Enum(0x1881, {5})}, {19, nQVTEST000::Enum(0x1881, {3})}}},
  };
  // Both channels are built anew for each row, also where a row uses only the first, so no setting
  // of one row reaches the next.
  for (const tCase& c : cases) {
    tChannel first;
    tChannel second;
    tStatus2 status;
    c.run(first, second, status);
    EXPECT_THAT(status, AllOf(HasCode(c.code), nQVTEST000::At(c.path, c.line))) << c.what;
    // A status without a description counts as an empty list, which is what the coupling row
    // expects. Without the null check that row could dereference a null pointer.
    const std::vector<tItem> items =
        status.getDescription() != nullptr ? describeItems(*status.getDescription()) : std::vector<tItem>{};
    EXPECT_EQ(items, c.items) << c.what;
  }

  // A measurement type without a connector entry, and on a simultaneous
  // board filter settings that differ, which it allows.
  tChannel channel;
  // This check and the simultaneous one below use separate statuses, so the error expected here
  // can't spoil the clean result expected there.
  tStatus2 unknown;
  uint32_t wires = 0;
  channel.resistance.verifyResistanceConfiguration(wires, 12345, unknown);
  EXPECT_THAT(unknown, HasCode(-223744));
  // The flag is cleared after the filters were initialized and still decides the outcome, so it
  // has to be in place by the cross-check, not by initialization. The enables are again 0 and 1,
  // as in the first row of the table, which leaves the board kind as the difference.
  channel.fixture->frontEnd.multiplexed = 0;
  tChannel other;
  other.fixture->frontEnd.multiplexed = 0;
  channel.filter.enable()._effectiveCopy() = 0;
  other.filter.enable()._effectiveCopy() = 1;
  uint32_t anySet = 0;
  uint32_t shared = 0;
  tStatus2 simultaneous;
  channel.filter.crossCheckFilter(1, anySet, shared, simultaneous);
  other.filter.crossCheckFilter(0, anySet, shared, simultaneous);
  EXPECT_THAT(simultaneous, IsClean());
}

// A bridge keeps the channel's coupling and input source together: what the
// application set decides the other, a contradiction or an unknown source is
// refused, and the ground coupling raises the flag.
TEST(AIBridgeSubExpert, CouplingAndInputSourceDecideEachOther) {
  using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
  constexpr int32_t kGround = 10066;
  constexpr int32_t kDC = 10050;
  constexpr int32_t kUnset = 0;
  const std::u16string ground = u"_aignd_vs_aignd";
  const std::u16string external = u"_external_channel";
  struct tCase {
    const char* what;
    int32_t coupling;        // kUnset: not set by the application
    const char16_t* source;  // null: not set by the application
    int32_t code;
    uint32_t line;
    // This field and the two after it are compared only when the code is 0. In the refused rows
    // they are fillers.
    int32_t couplingAfter;
    std::u16string sourceAfter;
    uint32_t flag;
  };
  const tCase cases[] = {
      {"ground coupling on the ground source", kGround, u"_AIGND_vs_aignd", 0, 0, kGround, u"_AIGND_vs_aignd", 1},
      {"ground coupling on the external source", kGround, u"_external_channel", -201125, 103, 0, {}, 0},
      {"DC coupling on the ground source", kDC, u"_aignd_vs_aignd", -201125, 103, 0, {}, 0},
      {"ground coupling alone", kGround, nullptr, 0, 0, kGround, ground, 1},
      {"DC coupling alone", kDC, nullptr, 0, 0, kDC, external, 0},
      {"the ground source alone", kUnset, u"_aignd_vs_aignd", 0, 0, kGround, ground, 1},
      {"the external source alone", kUnset, u"_external_channel", 0, 0, kDC, external, 0},
      {"another source alone", kUnset, u"ai3", -50003, 131, 0, {}, 0},
      {"neither", kUnset, nullptr, 0, 0, kDC, external, 0},
  };
  // Declared outside the loop because each channel's front end holds only a pointer to it, so it
  // must outlive them.
  const nQVTARNRLP100::tAIBridgeRecord record{0, 0, 0.025, -0.025};
  for (const tCase& c : cases) {
    tChannel channel;
    channel.fixture->frontEnd.bridge = &record;
    tAIBridgeSubExpert bridge;
    tStatus2 status;
    bridge.initialize(channel.map, &channel.fixture->product, status);
    ASSERT_THAT(status, IsClean());
    // Configuration 10270 and the 350 stored below should come back from verify as index 2 and
    // value 350.
    bridge.configuration()._requestedCopy() = 10270;
    // The cast isn't checked at run time: the type has to be the one the map really uses for
    // attribute 0x94. The assertion below only catches a null result.
    auto* bridgeValue = static_cast<nQVQATA200::tAttribute<uint32_t>*>(channel.map.getAttribute(0x94, status));
    ASSERT_NE(bridgeValue, nullptr);
    bridgeValue->_effectiveCopy() = 350;
    nQVQATA200::tAttribute<tCIString> source(0x2198);
    nQVQATA200::tAttribute<int32_t> coupling(0x64);
    source.setValueState(nQVQATA200::kValueStateInitialized);
    coupling.setValueState(nQVQATA200::kValueStateInitialized);
    // A value that is neither coupling, left in place when the application set none. The rows
    // without a coupling still end at ground or DC, which shows that verify goes by the value
    // state and not by the stored number.
    coupling._effectiveCopy() = 12345;
    if (c.coupling != kUnset) {
      coupling._effectiveCopy() = c.coupling;
      coupling.setValueState(nQVQATA200::kValueStateApplication);
    }
    if (c.source != nullptr) {
      source._effectiveCopy() = tCIString(c.source);
      source.setValueState(nQVQATA200::kValueStateApplication);
    }
    // No row expects 9 in any of the three outputs, so one that verify leaves untouched shows up
    // where it is compared.
    uint32_t index = 9;
    uint32_t value = 9;
    uint32_t flag = 9;
    bridge.verify(index, value, flag, source, coupling, status);
    // Index and value are compared before the refusals branch off, so verify must fill them even
    // when it then refuses the coupling or the source.
    EXPECT_EQ(index, 2u) << c.what;
    EXPECT_EQ(value, 350u) << c.what;
    if (c.code != 0) {
      EXPECT_THAT(status, AllOf(HasCode(c.code), nQVTEST000::At("source/qvmfxx/ai/tAIBridgeSubExpert", c.line)))
          << c.what;
      continue;
    }
    EXPECT_THAT(status, IsClean()) << c.what;
    EXPECT_EQ(coupling.getEffectiveValue(), c.couplingAfter) << c.what;
    const tCIString& after = source.getEffectiveValue();
    // Compared as plain strings, which makes the check sensitive to case. The first row must keep
    // the application's own spelling, u"_AIGND_vs_aignd", while a source that verify fills in must
    // be in lower case.
    EXPECT_EQ(std::u16string(after.data(), after.size()), c.sourceAfter) << c.what;
    EXPECT_EQ(flag, c.flag) << c.what;
  }

  // Without a bridge record: index 4, value 0, no flag, and nothing changes.
  tChannel plain;
  tAIBridgeSubExpert none;
  tStatus2 status;
  none.initialize(plain.map, &plain.fixture->product, status);
  nQVQATA200::tAttribute<tCIString> source(0x2198);
  nQVQATA200::tAttribute<int32_t> coupling(0x64);
  uint32_t index = 9;
  uint32_t value = 9;
  uint32_t flag = 9;
  none.verify(index, value, flag, source, coupling, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ((std::vector<uint32_t>{index, value, flag}), (std::vector<uint32_t>{4, 0, 0}));
  EXPECT_EQ(coupling.getEffectiveValue(), 0);
}

}  // namespace
