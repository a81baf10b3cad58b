// The input timing settings strategy: initialization against the product's
// device kind, the timing parameters, the start and stop operations by bus
// and deferral, the forced commit, the timing-engine field and the order in
// which the settings' fields are written.
#include "module/ai/tInputTimingSettingsStrategy.h"

#include <utility>

#include "testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/tFakeTaskFacade.h"
#include "testsupport/tRecordingCollector.h"

namespace {

using nQVOBLA100::tControlOperation;
using nQVTARNX100::tInputTimingSettingsStrategy;
using nQVTEST000::tFakeTaskFacade;
using tOp = tFakeTaskFacade::tOp;

constexpr char kPath[] = "source/qvmfxx/ai/tInputTimingSettingsStrategy";

// The simulated device's row on the given bus, with a FIFO word of 24.
struct tBusProduct {
  // Copies the shared table row and points the copy at its own capabilities and bus, so changes
  // stay out of the table. A copy of this struct would still point into the original, so build it
  // in place and keep it alive as long as the rig that uses it.
  explicit tBusProduct(uint32_t busType) {
    const auto* base = nQVTARNRLP100::kProductTable[36];
    record = *base;
    ai = *base->aiCaps;
    ai.fifo.divisor = nQVTARNRLP100::known<uint32_t>(24);
    bus = *base->busDescriptor;
    bus.busType = busType;
    // Until these two assignments the copied record still points at the table's own entries, and
    // neither the FIFO word nor the bus type set above would be seen.
    record.aiCaps = &ai;
    record.busDescriptor = &bus;
  }
  nQVTARNRLP100::tProductDescriptorRecord record{};
  nQVTARNRLP100::tAICaps ai{};
  nQVTARNRLP100::tBusDescriptor bus{};
};

struct tStrategyRig {
  explicit tStrategyRig(const nQVTARNRLP100::tProductDescriptorRecord* product) : strategy(product, nullptr) {}
  void initialize(tStatus2& status, uint32_t argument = nQVTARNX100::kNoArgument,
                  const nQVOBLA100::tGeneralIdentifier& identifier = nQVOBLA100::tGeneralIdentifier()) {
    strategy.initialize(facade, nQVOBLA100::tEnvironmentID(1, 0), identifier,
                        nQVSTL100::tString("nQVTARNR100::tInputTimingControllerSupervisor"), argument, status);
  }
  // Start is collected before stop into one list, so the position of an operation tells which call
  // added it.
  std::vector<tControlOperation> startAndStop(tStatus2& status) {
    nQVTEST000::tRecordingCollector<tControlOperation> ops;
    strategy.addStartControlOperation(ops, status);
    strategy.addStopControlOperation(ops, status);
    return ops.items;
  }
  tFakeTaskFacade facade;
  tInputTimingSettingsStrategy strategy;
};

TEST(InputTimingSettingsStrategy, InitializationRefusesAMismatchedArgumentOrALostName) {
  tStrategyRig rig(nQVTARNRLP100::kProductTable[36]);
  ASSERT_EQ(nQVTARNRLP100::kProductTable[36]->generationCode, 1u);
  tStatus2 status;
  // The argument 5 disagrees with the generation code 1 asserted above. The refusal has to come
  // before anything is reserved: the facade sees no reserve call and the primitive ID keeps its
  // unset value, 0xFFFFFFFF.
  rig.initialize(status, 5);
  EXPECT_THAT(status, AllOf(HasCode(-50150), nQVTEST000::At(kPath, 56)));
  EXPECT_TRUE(rig.facade.callsOf(tOp::reserve).empty());
  EXPECT_EQ(rig.strategy.getPrimitiveID(), 0xFFFFFFFFu);

  tStrategyRig good(nQVTARNRLP100::kProductTable[36]);
  tStatus2 clean;
  good.initialize(clean);
  EXPECT_THAT(clean, IsClean());
  EXPECT_EQ(good.facade.callsOf(tOp::reserve).size(), 1u);
  EXPECT_EQ(good.strategy.settings().trailing5, 0xFFFFFFFFu);

  // An identifier whose name could not be held is never taken as an empty
  // one: the initialization runs out of memory.
  nQVOBLA100::tGeneralIdentifier broken;
  {
    tStatus2 ignored;
    // Allocation fails only inside this block, for building the string and the identifier and for
    // the assignment. The rig below is built after it ends, so its error comes from the broken
    // identifier and not from a new failed allocation.
    nQVTEST000::tFailAllAllocations fail;
    broken = nQVOBLA100::tGeneralIdentifier(nQVHUXO100::tGUID(), nQVSTL100::tString("AITimingController"), 0, ignored);
  }
  ASSERT_TRUE(broken.allocationFailed());
  tStrategyRig lost(nQVTARNRLP100::kProductTable[36]);
  tStatus2 full;
  lost.initialize(full, nQVTARNX100::kNoArgument, broken);
  EXPECT_THAT(full, AllOf(HasCode(-50352), nQVTEST000::At(kPath, 62)));
}

TEST(InputTimingSettingsStrategy, StartAndStopFollowBusDeferralAndDeployment) {
  struct tCase {
    const char* what;
    uint32_t bus;
    uint32_t buffered;
    uint32_t softwareTimed;
    bool deploy;
    size_t operations;
  };
  // The second and third rows differ only in the bus, the second and fourth only in the buffered
  // flag. Start and stop are thus held back only when PCI Express and a buffered task meet.
  const tCase cases[] = {
      {"never deployed", 4, 0, 0, false, 0},
      {"PCI Express, first verification, finite hardware-timed", 7, 1, 0, true, 0},
      {"USB, first verification, finite hardware-timed", 4, 1, 0, true, 2},
      {"PCI Express, not deferred", 7, 0, 0, true, 2},
      {"software-timed: stop only", 4, 0, 1, true, 1},
  };
  for (const tCase& c : cases) {
    const tBusProduct product(c.bus);
    tStrategyRig rig(&product.record);
    tStatus2 status;
    rig.initialize(status);
    rig.strategy.setTimingParameters(c.buffered, c.softwareTimed, 0, 1, 0xFFFFFFFF, 0, 0, 1, status);
    // Operations exist only once the settings have been committed. Without this call the first row
    // collects none, from the start and stop calls or from the codes below.
    if (c.deploy) rig.strategy.commit(status);
    ASSERT_THAT(status, IsClean()) << c.what;
    const auto ops = rig.startAndStop(status);
    ASSERT_EQ(ops.size(), c.operations) << c.what;
    const uint32_t id = rig.strategy.getPrimitiveID();
    if (c.operations == 2) {
      // Start was collected first, so 2 is its code and 3 is the code of stop.
      EXPECT_EQ(ops, (std::vector<tControlOperation>{{id, 2}, {id, 3}})) << c.what;
    }
    nQVTEST000::tRecordingCollector<tControlOperation> any;
    // These codes depend on deployment alone. The PCI Express row that adds neither start nor stop
    // still yields all four.
    for (uint32_t code : {1u, 4u, 4100u, 4101u}) rig.strategy.addControlOperation(code, any, status);
    EXPECT_EQ(any.items.size(), c.deploy ? 4u : 0u) << c.what;
  }
}

TEST(InputTimingSettingsStrategy, TimingParametersFillTheirFieldsAndNoteChanges) {
  const tBusProduct product(4);
  tStrategyRig rig(&product.record);
  tStatus2 status;
  rig.initialize(status);
  // The repeat count 3 also raises the repeat flag, 7 becomes the line value, 2 the signal code
  // and 9 the fourth trailing word. The FIFO word 24 expected below isn't passed here but comes
  // from the product.
  rig.strategy.setTimingParameters(1, 0, 0, 3, 7, 2, 9, 0, status);
  ASSERT_THAT(status, IsClean());
  const auto& r = rig.strategy.settings().record;
  EXPECT_EQ(r.repeatFlag, 1);
  EXPECT_EQ(r.repeatCount, 3u);
  EXPECT_EQ(r.conversionLevelFlag, 0u);
  EXPECT_EQ(r.notConversionLevel, 1u);
  EXPECT_EQ(r.notConversionLevelCopy, 1u);
  EXPECT_EQ(r.conversionBlock.singlePointFIFOWord, 24u);
  EXPECT_EQ(r.lineValue, 7u);
  EXPECT_EQ(r.signalCode, 2u);
  EXPECT_EQ(rig.strategy.settings().trailing4, 9u);
  EXPECT_EQ(rig.strategy.startDeferred, 1u);
  // Committed again with the same parameters the update is unchanged; a
  // changed line value or signal is a change.
  rig.strategy.commit(status);
  rig.strategy.setTimingParameters(1, 0, 0, 3, 7, 2, 9, 0, status);
  rig.strategy.commit(status);
  rig.strategy.setTimingParameters(1, 0, 0, 3, 8, 2, 9, 0, status);
  rig.strategy.commit(status);
  rig.strategy.setTimingParameters(1, 0, 0, 3, 8, 3, 9, 0, status);
  rig.strategy.commit(status);
  ASSERT_THAT(status, IsClean());
  std::vector<uint32_t> changed;
  // Four commits give three updates, because the first one adds the settings. The second repeats
  // the same parameters and gives 0, the third moves the line from 7 to 8, and the fourth keeps 8
  // and moves only the signal from 2 to 3, so each of the two is shown to count by itself.
  for (const auto& u : rig.facade.callsOf(tOp::update)) changed.push_back(u.changed);
  EXPECT_EQ(changed, (std::vector<uint32_t>{0, 1, 1}));

  // A FIFO word the product data does not give is reported (a real row
  // without one).
  tStrategyRig real(nQVTARNRLP100::kProductTable[22]);
  tStatus2 missing;
  real.initialize(missing);
  real.strategy.setTimingParameters(1, 0, 0, 3, 7, 2, 9, 0, missing);
  EXPECT_THAT(missing, AllOf(HasCode(-50150), nQVTEST000::AtFile(kPath)));
}

// The scan-repeated flag says the scan list runs more than once per sample.
TEST(InputTimingSettingsStrategy, TheScanRepeatedFlagIsSetOnlyAboveOneRepeat) {
  const tBusProduct product(4);
  // One and two lie on either side of the limit. The count itself is stored in both cases, and
  // only the flag differs.
  for (const auto& [repeat, flag] : {std::pair{1u, 0}, std::pair{2u, 1}}) {
    tStrategyRig rig(&product.record);
    tStatus2 status;
    rig.initialize(status);
    rig.strategy.setTimingParameters(1, 0, 0, repeat, 7, 2, 9, 0, status);
    ASSERT_THAT(status, IsClean());
    EXPECT_EQ(rig.strategy.settings().record.repeatFlag, flag) << repeat;
    EXPECT_EQ(rig.strategy.settings().record.repeatCount, repeat);
  }
}

TEST(InputTimingSettingsStrategy, AForcedCommitResetsLineAndSignalFirst) {
  const tBusProduct product(4);
  tStrategyRig rig(&product.record);
  tStatus2 status;
  rig.initialize(status);
  rig.strategy.setTimingParameters(0, 0, 0, 1, 5, 2, 0, 1, status);
  rig.strategy.commitTimingControllerSettings(1, 123, 10, status);
  ASSERT_THAT(status, IsClean());
  const auto adds = rig.facade.callsOf(tOp::add);
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(rig.strategy.settings().record.lineValue, 0xFFFFFFFFu);
  EXPECT_EQ(rig.strategy.settings().record.signalCode, 0u);
  EXPECT_EQ(rig.strategy.settings().record.conversionBlock.pretriggerGatedValue, 123u);  // USB with a pretrigger
  // The deployed form carries the reset values: signal code, then line.
  const auto& records = adds[0].snapshot.records;
  // Guards the two fixed indexes below. Records count from zero, so field 28, the signal code, is
  // at index 27 and field 29, the line value, at index 28.
  ASSERT_GT(records.size(), 30u);
  EXPECT_EQ(records[27].bits, 0u);
  EXPECT_EQ(records[28].bits, 0xFFFFFFFFu);
}

TEST(InputTimingSettingsStrategy, TheTimingEngineMapsToItsField) {
  // The order is not that of the numbers: 15889 gives 1 and the smaller 15888 gives 2, so the
  // field can't be computed as an offset.
  const std::pair<int32_t, uint32_t> engines[] = {{10230, 0}, {15889, 1}, {15888, 2}};
  for (const auto& [engine, field] : engines) {
    tStatus2 status;
    EXPECT_EQ(tInputTimingSettingsStrategy::timingEngineField(engine, status), field);
    EXPECT_THAT(status, IsClean());
  }
  tStatus2 status;
  // Only the status tells of the refusal, so the returned field is not looked at. 10231 is next to
  // the valid 10230, which shows that the match is exact.
  tInputTimingSettingsStrategy::timingEngineField(10231, status);
  EXPECT_THAT(status, AllOf(HasCode(-50150), nQVTEST000::At(kPath, 290)));
}

TEST(InputTimingSettingsStrategy, TheSettingsAreWrittenInFieldOrder) {
  tStrategyRig rig(nQVTARNRLP100::kProductTable[36]);
  tStatus2 status;
  rig.initialize(status);
  // The fields are written directly, past setTimingParameters, which ties some of them together:
  // it gives notConversionLevel and its copy the same value, while here they need the distinct
  // numbers 18 and 30.
  auto& r = rig.strategy.settings().record;
  // Field n of the record holds n, the nested block 19 to 27 likewise.
  uint32_t* flat[] = {&r.repeatCount,         &r.convertDelayTicks,  &r.convertDivisor,
                      &r.conversionLevelFlag, &r.postTriggerSamples, &r.pretriggerSamples,
                      &r.startCount,          &r.startDelayWord,     &r.divisor,
                      &r.softwareTimed,       &r.pulsePeriod,        &r.referenceClockExternal,
                      &r.notConversionLevel};
  // Paired by position with the pointers above, so both lists must keep the same length and order.
  // The numbers left out, 1, 2, 7, 9 and 15, are filled by name below.
  const uint32_t numbers[] = {3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 16, 17, 18};
  for (size_t i = 0; i < std::size(flat); ++i) *flat[i] = numbers[i];
  r.repeatFlag = 1;
  r.reserved2 = 2;
  r.pauseTriggerPresent = 7;
  r.acquisitionMode = 9;
  r.timingEngine = 15;
  // The nine values go to the block's members in the order of their declaration, so reordering the
  // members changes which one carries which number.
  r.conversionBlock = {19, 20, 21, 22, 23, 24, 25, 26, 27};
  r.signalCode = 28;
  r.lineValue = 29;
  r.notConversionLevelCopy = 30;
  r.resamplingFlag = 31;
  rig.strategy.commit(status);
  ASSERT_THAT(status, IsClean());
  const auto adds = rig.facade.callsOf(tOp::add);
  ASSERT_EQ(adds.size(), 1u);
  const auto& records = adds[0].snapshot.records;
  ASSERT_GE(records.size(), 31u);
  // Each field has its own number, so two swapped fields fail at both of their places. Records
  // after the 31st are allowed but not compared.
  for (uint64_t n = 1; n <= 31; ++n) EXPECT_EQ(records[n - 1].bits, n) << "field " << n;
}

}  // namespace
