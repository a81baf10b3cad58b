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

using nQVTARNX100::tAICouplingSubExpert;
using nQVTARNX100::tAIFilterSubExpert;
using nQVTARNX100::tAIResistanceSubExpert;

// Two and four wires for resistance, three for RTDs.
constexpr nQVTARNRLP100::tAIResistanceCaps kResistance{1e6, 0.0, (1u << 2) | (1u << 4), 0, 1u << 3};

struct tChannel {
  tChannel() : fixture(nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true), false)) {
    fixture->frontEnd.resistance = &kResistance;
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

TEST(AIFrontEndSubExperts, EachRefusalReportsItsCodeLineAndItems) {
  struct tCase {
    const char* what;
    void (*run)(tChannel& first, tChannel& second, tStatus2& status);
    int32_t code;
    const char* path;
    uint32_t line;
    std::vector<tItem> items;
  };
  const tCase cases[] = {
      {"filter enable differs from the first channel's",
       [](tChannel& first, tChannel& second, tStatus2& status) {
         first.filter.enable()._effectiveCopy() = 0;
         second.filter.enable()._effectiveCopy() = 1;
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
         first.resistance.configuration()._requestedCopy() = 5;
         uint32_t wires = 0;
         first.resistance.verifyResistanceConfiguration(wires, 10301, status);
       },
       -200077,
       "source/qvmfxx/ai/tAIResistanceSubExpert",
       107,
       {{43, nQVTEST000::Id(0x1881)}, {36, nQVTEST000::Enum(0x1881, {5})}, {19, nQVTEST000::Enum(0x1881, {3})}}},
  };
  for (const tCase& c : cases) {
    tChannel first;
    tChannel second;
    tStatus2 status;
    c.run(first, second, status);
    EXPECT_THAT(status, AllOf(HasCode(c.code), nQVTEST000::At(c.path, c.line))) << c.what;
    const std::vector<tItem> items =
        status.getDescription() != nullptr ? describeItems(*status.getDescription()) : std::vector<tItem>{};
    EXPECT_EQ(items, c.items) << c.what;
  }

  // A measurement type without a connector entry, and on a simultaneous
  // board filter settings that differ, which it allows.
  tChannel channel;
  tStatus2 unknown;
  uint32_t wires = 0;
  channel.resistance.verifyResistanceConfiguration(wires, 12345, unknown);
  EXPECT_THAT(unknown, HasCode(-223744));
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

}  // namespace
