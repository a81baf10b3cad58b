// The terminal sub-expert (input codes, multiplexer index, input-source
// overrides, the channel's record) and the wiring sub-expert (connector,
// pins and terminal names) on fixture records and on the student device.
#include <cstring>

#include "module/ai/tAITerminalSubExpert.h"
#include "module/ai/tAIWiringSubExpert.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/allocFaults.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNX100::tAITerminalSubExpert;
using nQVTARNX100::tAIWiringSubExpert;
using nQVTARNX100::tMFXAttributeMap;
using nQVTEST000::makeAIFixture;
using nQVTEST000::makeConfiguration;
using nQVTEST000::tAIFixtureProduct;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr char kTerminalPath[] = "source/qvmfxx/ai/tAITerminalSubExpert";

struct tTerminalChannel {
  nQVTEST000::tFakeTaskFacade facade;
  tMFXAttributeMap map;
  tAITerminalSubExpert terminal;
  nQVSTL100::tWString channelName{u"myChannel"};

  void build(const tAIFixtureProduct& fixture, const char16_t* physical, tStatus2& status,
             const char16_t* device = u"Dev1") {
    map.initialize(&facade, &nQVTARNX100::kAIChannelExpertAttributeHash, status);
    terminal.initialize(map, &facade, &fixture.product, makeConfiguration({physical}, device), nullptr, &channelName, 0,
                        status);
  }
  void setTerminalConfiguration(int32_t value) { terminal.terminalConfiguration()._effectiveCopy() = value; }
  void setInputSource(const char16_t* value) { terminal.inputSource()._effectiveCopy() = tCIString(value); }
  struct tInputs {
    uint32_t positive = 271;
    uint32_t negative = 271;
    uint32_t mux = 99;
    friend bool operator==(const tInputs&, const tInputs&) = default;
  };
  tInputs resolve(tStatus2& status) {
    tInputs in;
    terminal.resolveInputTerminals(terminal.getPhysicalChannelName(), in.positive, in.negative, in.mux, status);
    return in;
  }
};

void PrintTo(const tTerminalChannel::tInputs& in, std::ostream* os) {
  *os << "{" << in.positive << ", " << in.negative << ", mux " << in.mux << "}";
}

TEST(AITerminalSubExpert, ResolvesInputsByTerminalConfigurationAndFrontEnd) {
  const auto multiplexed = makeAIFixture(*nQVTEST000::findBoardRow(true));
  const auto simultaneous = makeAIFixture(*nQVTEST000::findBoardRow(false));
  // A simultaneous product's extra input 277 (the fixture's calibration
  // reference channel moved onto it).
  const auto extra = makeAIFixture(*nQVTEST000::findBoardRow(false));
  ASSERT_EQ(extra->names[33], u"_calref_vs_aignd");
  extra->records[33].channelNumber = 277;
  struct tCase {
    const char* what;
    const tAIFixtureProduct* fixture;
    const char16_t* physical;
    int32_t configuration;
    tTerminalChannel::tInputs expected;
  };
  const tCase cases[] = {
      {"differential pair", multiplexed.get(), u"ai3", 10106, {3, 11, 0}},
      {"pseudo-differential", multiplexed.get(), u"ai3", 12529, {3, 11, 0}},
      {"referenced single-ended", multiplexed.get(), u"ai3", 10083, {3, 257, 0}},
      {"non-referenced: the sense input", multiplexed.get(), u"ai3", 10078, {3, 262, 0}},
      {"unknown configuration keeps the preset", multiplexed.get(), u"ai3", 1, {3, 271, 0}},
      {"record's own negative input", multiplexed.get(), u"_aignd_vs_aignd", 10106, {257, 257, 0}},
      {"placeholder", multiplexed.get(), u"_ghost", 10083, {271, 271, 0}},
      {"simultaneous second bank", simultaneous.get(), u"ai17", 10106, {17, 25, 9}},
      {"simultaneous bank 0", simultaneous.get(), u"ai5", 10083, {5, 257, 5}},
      {"simultaneous pair input keeps the preset mux", simultaneous.get(), u"ai9", 10083, {9, 257, 99}},
      {"simultaneous extra input", extra.get(), u"_calref_vs_aignd", 10083, {277, 257, 1}},
  };
  for (const tCase& c : cases) {
    tTerminalChannel channel;
    tStatus2 status;
    channel.build(*c.fixture, c.physical, status);
    channel.setTerminalConfiguration(c.configuration);
    channel.setInputSource(u"_external_channel");
    EXPECT_EQ(channel.resolve(status), c.expected) << c.what;
    EXPECT_THAT(status, IsClean()) << c.what;
  }
}

TEST(AITerminalSubExpert, InputSourceOverridesEveryChannelOrFailsForAnUnknownName) {
  const auto fixture = makeAIFixture(*nQVTEST000::findBoardRow(true));
  for (const char16_t* physical : {u"ai0", u"ai17"}) {
    tTerminalChannel channel;
    tStatus2 status;
    channel.build(*fixture, physical, status);
    channel.setTerminalConfiguration(10106);
    channel.setInputSource(u"_CALREF_vs_aignd");
    EXPECT_EQ(channel.resolve(status), (tTerminalChannel::tInputs{261, 257, 0}));
    EXPECT_THAT(status, IsClean());
  }
  tTerminalChannel channel;
  tStatus2 status;
  channel.build(*fixture, u"ai0", status);
  channel.setTerminalConfiguration(10106);
  channel.setInputSource(u"_nowhere");
  channel.resolve(status);
  EXPECT_THAT(status, AllOf(HasCode(-50150), nQVTEST000::At(kTerminalPath, 644)));

  // Without an input-source list the attribute is not consulted.
  const auto plain = makeAIFixture(*nQVTEST000::findBoardRow(true), false);
  tTerminalChannel noList;
  tStatus2 clean;
  noList.build(*plain, u"ai2", clean);
  noList.setTerminalConfiguration(10083);
  noList.setInputSource(u"_nowhere");
  EXPECT_EQ(noList.resolve(clean), (tTerminalChannel::tInputs{2, 257, 0}));
  EXPECT_THAT(clean, IsClean());
}

TEST(AITerminalSubExpert, UnknownOrMissingPhysicalChannelIsRefused) {
  const auto fixture = makeAIFixture(*nQVTEST000::findBoardRow(true));
  tTerminalChannel channel;
  tStatus2 status;
  channel.build(*fixture, u"ai99", status);
  EXPECT_THAT(status, IsClean());
  channel.resolve(status);
  EXPECT_THAT(status, AllOf(HasCode(-200170), nQVTEST000::At(kTerminalPath, 318)));
  ASSERT_NE(status.getDescription(), nullptr);
  EXPECT_THAT(*status.getDescription(),
              ItemsAre(std::vector<tItem>{{1, nQVTEST000::WStr({u"Dev1"})}, {30, nQVTEST000::WStr({u"ai99"})}}));

  // A configuration without a physical channel name is an error, never read.
  tTerminalChannel empty;
  tStatus2 emptyStatus;
  empty.map.initialize(&empty.facade, &nQVTARNX100::kAIChannelExpertAttributeHash, emptyStatus);
  empty.terminal.initialize(empty.map, &empty.facade, &fixture->product, makeConfiguration({}), nullptr,
                            &empty.channelName, 0, emptyStatus);
  EXPECT_THAT(emptyStatus, AllOf(HasCode(-50150), AtFile(kTerminalPath)));
}

// A wide-string attribute whose storage already failed is refused before it
// is registered, for the input source and the qualified name alike.
TEST(AITerminalSubExpert, AStringAttributeWhoseStorageFailedIsRefusedAtInitialize) {
  const auto fixture = makeAIFixture(*nQVTEST000::findBoardRow(true));
  for (const bool inputSource : {true, false}) {
    SCOPED_TRACE(inputSource ? "input source" : "qualified name");
    tTerminalChannel channel;
    nQVTARNX100::tWideStringAttribute& attribute =
        inputSource ? channel.terminal.inputSource() : channel.terminal.qualifiedName();
    {
      nQVTEST000::tFailAllAllocations fail;
      attribute._requestedCopy() = tCIString(u"AI0");
    }
    ASSERT_TRUE(attribute.getRequestedValue().allocationFailed());
    tStatus2 status;
    channel.build(*fixture, u"ai0", status);
    EXPECT_THAT(status, AllOf(HasCode(-50352), nQVTEST000::At(kTerminalPath, 130)));
    tStatus2 lookup;
    EXPECT_EQ(channel.map.getAttribute(attribute.id(), lookup), nullptr);
  }
}

TEST(AITerminalSubExpert, QualifiedNameAndMeasurementClass) {
  const auto fixture = makeAIFixture(*nQVTEST000::findBoardRow(true));
  tTerminalChannel endpoint;
  tTerminalChannel inner;
  tStatus2 status;
  endpoint.build(*fixture, u"ai4", status, u"Dev7");
  inner.build(*fixture, u"ai4", status, nullptr);
  ASSERT_THAT(status, IsClean());
  EXPECT_TRUE(endpoint.terminal.qualifiedName().getEffectiveValue().plain() == nQVSTL100::tWString(u"Dev7/ai4"));
  EXPECT_TRUE(inner.terminal.qualifiedName().getEffectiveValue().empty());

  tTerminalChannel cold;
  tTerminalChannel notCold;
  cold.build(*fixture, u"_cjtemp", status);
  notCold.build(*fixture, u"ai0", status);
  cold.terminal.usageType()._requestedCopy() = 10278;
  EXPECT_EQ(cold.terminal.getMeasurementClass(), 3u);
  EXPECT_EQ(cold.terminal.getMeasurementTypeIndex(status), 4u);
  struct tCase {
    int32_t usage;
    uint32_t measurementClass;
  };
  for (const tCase& c :
       {tCase{10278, 0}, tCase{10302, 0}, tCase{10300, 1}, tCase{15908, 1}, tCase{10134, 2}, tCase{10322, 4}}) {
    notCold.terminal.usageType()._requestedCopy() = c.usage;
    EXPECT_EQ(notCold.terminal.getMeasurementClass(), c.measurementClass) << c.usage;
  }
  EXPECT_THAT(status, IsClean());
}

TEST(AITerminalSubExpert, InputSourceMustMatchAcrossChannels) {
  const auto fixture = makeAIFixture(*nQVTEST000::findBoardRow(true));
  tTerminalChannel first;
  tTerminalChannel second;
  tStatus2 status;
  first.build(*fixture, u"ai0", status);
  second.build(*fixture, u"ai1", status);
  first.setInputSource(u"_external_channel");
  second.setInputSource(u"_EXTERNAL_channel");
  tCIString stored;
  first.terminal.verifyInputSourceConsistency(1, stored, status);
  second.terminal.verifyInputSourceConsistency(0, stored, status);
  EXPECT_THAT(status, IsClean());
  second.setInputSource(u"_aignd_vs_aignd");
  second.terminal.verifyInputSourceConsistency(0, stored, status);
  EXPECT_THAT(status, AllOf(HasCode(-200573), nQVTEST000::At(kTerminalPath, 205)));
}

struct tWiring {
  nQVTEST000::tFakeTaskFacade facade;
  tAIWiringSubExpert wiring;
  std::u16string read(uint32_t id) {
    tStatus2 status;
    auto* attribute = wiring.map().getAttribute(id, status);
    if (attribute == nullptr) return u"<none>";
    auto* text = static_cast<nQVQATA200::tAttribute<tCIString>*>(attribute);
    return std::u16string(text->getEffectiveValue().c_str());
  }
};

TEST(AIWiringSubExpert, BoardConnectorPinsAndGroundForm) {
  const auto fixture = makeAIFixture(*nQVTEST000::findBoardRow(true));
  struct tCase {
    const char* what;
    uint32_t positive;
    uint32_t negative;
    std::u16string pinPositive, pinNegative, connector;
  };
  const tCase cases[] = {
      {"ai0 referenced", 0, 257, u"68", u"AIGND/0", u"Connector 0"},
      {"ai0 differential", 0, 8, u"68", u"34", u"Connector 0"},
      {"ai17 on the second connector", 17, 257, u"67", u"AIGND/17", u"Connector 1"},
      {"internal channel without an entry", 257, 257, u"", u"", u""},
      {"only the negative input has an entry", 300, 262, u"", u"62", u"Connector 0"},
  };
  for (const tCase& c : cases) {
    tWiring w;
    tStatus2 status;
    w.wiring.initialize(nullptr, &w.facade, &fixture->product, status);
    w.wiring.computeWiring(c.positive, c.negative, 4, status);
    EXPECT_THAT(status, IsClean()) << c.what;
    EXPECT_TRUE(w.wiring.isComputed()) << c.what;
    EXPECT_EQ(w.read(0x21CE), c.pinPositive) << c.what;
    EXPECT_EQ(w.read(0x21CF), c.pinNegative) << c.what;
    EXPECT_EQ(w.read(0x2295), c.connector) << c.what;
    EXPECT_EQ(w.read(0x21CA), u"") << c.what;
  }
  tWiring w;
  tStatus2 status;
  w.wiring.initialize(nullptr, &w.facade, &fixture->product, status);
  EXPECT_EQ(w.read(0x29B4), u"<none>");
  EXPECT_EQ(w.read(0x29B5), u"<none>");
}

const nQVTARNRLP100::tProductDescriptorRecord* studentDevice() {
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    const auto* channels = row->physicalChannelDescriptor;
    if (channels != nullptr && channels->shortDeviceName.isGiven() &&
        std::strcmp(channels->shortDeviceName.value, "lumo") == 0) {
      return row;
    }
  }
  return nullptr;
}

TEST(AIWiringSubExpert, StudentDeviceNamesTerminals) {
  const auto* lumo = studentDevice();
  ASSERT_NE(lumo, nullptr);
  struct tCase {
    uint32_t measurementClass;
    std::u16string positive;
  };
  for (const tCase& c : {tCase{2, u"DMM AHI"}, tCase{4, u"DMM VHI"}, tCase{0, u"DMM VHI"}}) {
    tWiring w;
    tStatus2 status;
    w.wiring.initialize(nullptr, &w.facade, lumo, status);
    w.wiring.computeWiring(4, 12, c.measurementClass, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(w.read(0x21CE), c.positive) << c.measurementClass;
    EXPECT_EQ(w.read(0x21CF), u"DMM COM");
    EXPECT_EQ(w.read(0x21CA), u"lumo");
  }
}

TEST(AIWiringSubExpert, AllocationFailuresAreReported) {
  const auto fixture = makeAIFixture(*nQVTEST000::findBoardRow(true));
  std::unique_ptr<tWiring> w;
  nQVTEST000::sweepAllocationFailures(
      [&] { w = std::make_unique<tWiring>(); },
      [&] {
        tStatus2 status;
        w->wiring.initialize(nullptr, &w->facade, &fixture->product, status);
        w->wiring.computeWiring(0, 257, 4, status);
        nQVTEST000::endPlannedFailure();
        std::u16string seen = status.isNotFatal() ? w->read(0x21CF) : u"";
        return nQVTEST000::tSweepOutcome<std::string>{status.getCode(), std::string(seen.begin(), seen.end())};
      });
}

}  // namespace
