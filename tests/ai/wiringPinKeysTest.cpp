// The wiring sub-expert's excitation and bridge pins: the keys positive +
// 400 (up to 419), positive + 420 (up to 439) and positive + 446, each at
// its bound, and whether the two first pins go to the voltage-excitation
// attributes (0x17F6 asks for 10322) or to the other two.
#include "module/ai/tAIWiringSubExpert.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/attributeStore.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNX100::tAIWiringSubExpert;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

// The board fixture's table with an entry for every key of 400 to 499,
// each holding its key as its pin.
struct tPinKeyedProduct {
  tPinKeyedProduct() : fixture(nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true))) {
    for (int32_t key = 400; key < 500; ++key) {
      fixture->terminalNames.push_back({key, u"Connector 0", nQVTARNRLP100::known(static_cast<uint32_t>(key))});
    }
    fixture->channels.terminalNameTable =
        nQVTARNRLP100::known(nQVTARNRLP100::tRecordRange<nQVTARNRLP100::tTerminalNameEntry>{
            fixture->terminalNames.data(), fixture->terminalNames.data() + fixture->terminalNames.size()});
  }
  std::unique_ptr<nQVTEST000::tAIFixtureProduct> fixture;
};

struct tPins {
  std::u16string voltageA, voltageB, pinA, pinB, bridge;
  friend bool operator==(const tPins&, const tPins&) = default;
};

void PrintTo(const tPins& p, std::ostream* os) {
  const auto narrow = [](const std::u16string& s) { return std::string(s.begin(), s.end()); };
  *os << "{0x21D3 " << narrow(p.voltageA) << ", 0x21D4 " << narrow(p.voltageB) << ", 0x21D1 " << narrow(p.pinA)
      << ", 0x21D2 " << narrow(p.pinB) << ", 0x21E5 " << narrow(p.bridge) << "}";
}

tPins wiringPins(const nQVTARNRLP100::tProductDescriptorRecord& product, uint32_t positive, int32_t excitation) {
  nQVTEST000::tFakeTaskFacade facade;
  nQVTEST000::tAttributeStore channel(
      {{nQVTARNR100::nAttributes::kExcitationVoltageOrCurrent, nQVTEST000::tValueType::i32}});
  channel.as<int32_t>(nQVTARNR100::nAttributes::kExcitationVoltageOrCurrent)->_requestedCopy() = excitation;
  tAIWiringSubExpert wiring;
  tStatus2 status;
  wiring.initialize(&channel, &facade, &product, status);
  wiring.computeWiring(positive, 257, 4, status);
  EXPECT_THAT(status, IsClean());
  const auto read = [&](uint32_t id) {
    auto* attribute = static_cast<nQVQATA200::tAttribute<tCIString>*>(wiring.map().getAttribute(id, status));
    return attribute != nullptr ? std::u16string(attribute->getEffectiveValue().c_str()) : u"<none>";
  };
  return {read(0x21D3), read(0x21D4), read(0x21D1), read(0x21D2), read(0x21E5)};
}

TEST(AIWiringPinKeys, EachKeyUpToItsBoundAndTheExcitationChoosesTheAttributes) {
  const tPinKeyedProduct keyed;
  constexpr int32_t kVoltage = nQVTARNR100::nValues::kVoltage;
  constexpr int32_t kCurrent = nQVTARNR100::nValues::kCurrent;
  struct tCase {
    uint32_t positive;
    int32_t excitation;
    tPins pins;
  };
  const tCase cases[] = {
      {0, kCurrent, {u"", u"", u"400", u"420", u"446"}},
      {19, kCurrent, {u"", u"", u"419", u"439", u"465"}},  // the last key of each of the two ranges
      {20, kCurrent, {u"", u"", u"", u"", u"466"}},        // 420 and 440 lie past them
      {19, kVoltage, {u"419", u"439", u"", u"", u"465"}},
      {20, kVoltage, {u"", u"", u"", u"", u"466"}},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "positive " << c.positive << ", excitation " << c.excitation);
    EXPECT_EQ(wiringPins(keyed.fixture->product, c.positive, c.excitation), c.pins);
  }
}

}  // namespace
