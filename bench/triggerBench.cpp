// Verifying a start trigger with an analog edge: one verify call, which
// checks the source with the comparator's sub-expert, converts level and
// hysteresis into DAC codes, claims the comparator and compiles the
// comparator's route and the export.  The product is the one whose data
// names its analog trigger; the task channel that is the trigger's source
// has a linear scale.  The routes need no programming here (the null
// routing set), so the figure is the triggers' own work.
#include <benchmark/benchmark.h>

#include <optional>

#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routing/tNullRoutingFactory.h"
#include "module/expertbase/triggers/tStartTriggerExpert.h"
#include "platform/kevau/memory.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "testsupport/tNeutralTaskFacade.h"

namespace {

using namespace nQVTARNX100;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;
namespace nValues = nQVTARNR100::nValues;

// The settings side of a task: identifiers, deployments and queries with
// neutral answers.
class tQuietTaskFacade final : public nQVTEST000::tNeutralTaskFacade {
 public:
  uint32_t reserveRuntimePrimitiveID(tStatus2&) override { return 1; }
};

// The channel's scale: volts at the input, twice that in the channel's units.
class tDoublingScaler final : public nQVQATA200::iChannelExpertScaler {
 public:
  double scale(double value, uint32_t, uint32_t direction, uint32_t, uint32_t* flagOut, tStatus2&) override {
    if (flagOut != nullptr) *flagOut = 0;
    return direction == 0 || direction == 2 ? 2.0 * value : 0.5 * value;
  }
};

const nQVTARNRLP100::tProductDescriptorRecord* productWithAnalogTrigger() {
  for (const nQVTARNRLP100::tProductDescriptorRecord* record : nQVTARNRLP100::kProductTable) {
    bool given = false;
    if (findAnalogTriggerCaps(record, given) != nullptr) return record;
  }
  return nullptr;
}

void setValue(nQVQATA200::tAttribute<double>& a, double v) {
  a._requestedCopy() = v;
  a._effectiveCopy() = v;
  a.setValueState(nQVQATA200::kValueStateApplication);
}
void setValue(nQVQATA200::tAttribute<int32_t>& a, int32_t v) {
  a._requestedCopy() = v;
  a._effectiveCopy() = v;
  a.setValueState(nQVQATA200::kValueStateApplication);
}

void BM_VerifyStartTriggerAnalogEdge(benchmark::State& state) {
  const nQVTARNRLP100::tProductDescriptorRecord* product = productWithAnalogTrigger();
  if (product == nullptr) {
    state.SkipWithError("no product with an analog trigger");
    return;
  }
  const uint8_t tail[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const nQVHUXO100::tGUID device(0xBE7C0001, 2, 3, tail);
  tStatus2 status;
  tQuietTaskFacade facade;
  nQVSWERVE000::tNullRoutingFactory routing;
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  routing.createTerminalUtilities(utilities, status);
  tMFXAttributeMap map;
  map.initialize(nullptr, &kAIConversionLevelTimingExpertAttributeHash, status);
  tAnalogTriggerSubExpert sub(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, utilities.get(), device, product, 0,
                              status);
  const tCIString terminal(u"ai/StartTrigger");
  tStartTriggerExpert trigger(nullptr, routing, utilities.get(), &device, 1, terminal, map, status);
  nQVQATA200::tAttributeEnum<nQVVTXA100::tSampleTimingType> sampleTiming(4935);

  setValue(trigger.triggerType, nValues::kTriggerAnalogEdge);
  trigger.analogGroup.source._effectiveCopy().assign(u"Dev1/ai0");
  setValue(trigger.analogGroup.condition, nValues::kSlopeRising);
  setValue(trigger.analogGroup.level, 2.5);
  setValue(trigger.analogGroup.hysteresis, 0.1);
  setValue(trigger.analogGroup.coupling, nValues::kCouplingDC);
  setValue(trigger.delay, 2e-6);
  setValue(trigger.delayUnits, nValues::kDelayInSeconds);

  tDoublingScaler scaler;
  const tCIString channel(u"Dev1/ai0");
  tAnalogTriggerSourceContext context;
  context.minimum = f64k::of(-10.0);
  context.maximum = f64k::of(10.0);
  context.scaler = &scaler;
  context.channel = &channel;
  const f64k sampleRate = f64k::of(1e5);
  const f64k tickRate = f64k::of(1e8);
  uint32_t delayTicks = 0;
  if (status.isFatal()) {
    state.SkipWithError("construction failed");
    return;
  }
  const uint64_t allocationsBefore = nQVKEVA100::allocationAttemptsThisThread();
  for (auto _ : state) {
    sub.resetPendingValues(status);
    trigger.verify(sampleTiming, sub, sampleRate, tickRate, nullptr, 2, 0xFFFFFFFF, delayTicks, nullptr, terminal,
                   terminal, status, &context);
    benchmark::DoNotOptimize(delayTicks);
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(nQVKEVA100::allocationAttemptsThisThread() - allocationsBefore),
                         benchmark::Counter::kAvgIterations);
  if (status.isFatal() || delayTicks != 200) state.SkipWithError("the verification failed");
}
BENCHMARK(BM_VerifyStartTriggerAnalogEdge);

}  // namespace
