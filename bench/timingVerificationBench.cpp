// One full timing verification of a sample clock on a device with a
// reference clock: the reference clock (an external 100 MHz clock, so the
// PLL settings are updated each time), the timebase, the sample clock's
// divisor and rate, and the filter-line specification.
#include <benchmark/benchmark.h>

#include <bit>

#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/nameConstants.h"
#include "platform/joltu/controlParameterBlocks.h"
#include "platform/rova2u/iPrimitiveSettingsManager.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/vts/vtsStore.h"
#include "testsupport/tNeutralTaskFacade.h"

namespace {

using namespace nQVTARNX100;
using nQVTRAX100::tStatus2;

// A task that accepts every settings deployment and control.
class tQuietTask final : public nQVTEST000::tNeutralTaskFacade {
 public:
  uint32_t reserveRuntimePrimitiveID(tStatus2&) override { return 7; }
};

template <class T>
nQVQATA200::tAttribute<T>& attributeOf(tTimingExpert& expert, uint32_t id) {
  tStatus2 status;
  return *castToAttribute<T>(expert.getAttribute(id, status), status);
}

void BM_TimingVerificationWithReferenceClock(benchmark::State& state) {
  const uint8_t tail[8] = {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8};
  const nQVHUXO100::tGUID device(0xBE0C0001, 2, 3, tail);
  nQVROVA220::registerRoutingDevice(device, u"Dev1");
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  store.addObject(device, 1);
  store.setProperty(device, nQVTARNR100::nProperties::kSimulatedDevice, 0);
  nQVVTS000::IvtsObject* object = nullptr;
  store.findObject(device, &object);

  const nQVTARNRLP100::tProductDescriptorRecord* product = nullptr;
  for (const auto* record : nQVTARNRLP100::kProductTable) {
    if (record->productID == 0x7428C4C4) product = record;  // a module with a 100 MHz reference
  }
  tStatus2 status;
  tQuietTask task;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory(&manager, status);
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  factory.createTerminalUtilities(utilities, status);
  {
    tTimingExpert expert;
    expert.initialize(&task, nQVVTS000::IvtsObjectEZPtr::adopt(object), &factory, utilities.get(), device, product,
                      &kAORefactorTimingExpertAttributeHash, kwAOSampleClock, status);
    tStatus2 scratch;
    attributeOf<double>(expert, 4867)._initializeRaw64(std::bit_cast<uint64_t>(1e8));
    attributeOf<tTerminalName>(expert, 4872).initializeValue(tTerminalName(u"100MHzTimebase"), scratch);
    attributeOf<double>(expert, 4885).setValue(1, 1e8, scratch);
    attributeOf<tTerminalName>(expert, 4886).setValue(1, tTerminalName(u"PXIe_Clk100"), scratch);
    expert.getSourceRoute()->getSourceTerminal().initializeValue(tTerminalName(u"ao/SampleClockTimebase"), scratch);
    expert.divisor()._initializeRaw32(100000);
    expert.rate().setValue(1, 2.5e5, scratch);
    const tTerminalName timebaseTarget(u"ao/SampleClockTimebase");
    const tTerminalName target(u"ao/SampleClock");

    int64_t sinceReset = 0;
    for (auto _ : state) {
      tStatus2 verifyStatus;
      f64k rate;
      expert.getRefClkSubExpert()->verify(verifyStatus);
      expert.verifySampleTimebase(1, timebaseTarget, verifyStatus, nullptr, 0, 0);
      expert.verifyTimebase(2, 0xFFFFFFFFu, target, verifyStatus, nullptr, &rate, &roundToUInt32, 0);
      expert.specifyTriggerFilterLines(verifyStatus);
      benchmark::DoNotOptimize(rate);
      if (verifyStatus.isFatal()) state.SkipWithError("verification failed");
      if (++sinceReset == 4096) {  // the routing stand-in keeps a record of every call
        state.PauseTiming();
        nQVROVA220::resetRoutingRecords();
        sinceReset = 0;
        state.ResumeTiming();
      }
    }
  }
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::clearRoutingDevices();
  store.removeAll();
}
BENCHMARK(BM_TimingVerificationWithReferenceClock);

}  // namespace
