// The AO timing expert on the simulated device: verifying the timing of a
// four-channel task clocked at 1000 updates per second (the path every
// verification of an AO task takes).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "module/ao/tAORefactorTimingExpert.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/task/tHostTaskFacade.h"

namespace {

using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0xBE, 0x4C, 0xA0, 0x7E, 0, 0, 0, 2};
// One GUID joins the routing device, the stored object and the expert's context, so all three have
// to use this constant.
const nQVHUXO100::tGUID kDevice(0x5EEDBE4D, 0x0004, 0x0006, kTail);

// Writes the value straight into the requested and effective copies and then marks it as set by
// the application. T has to be the attribute's own value type. A null attribute is skipped
// silently, so a wrong identifier shows up only in what the verification does later.
template <class T, class V>
void setAsApplication(nQVTARNX100::tAORefactorTimingExpert& expert, uint32_t id, const V& value) {
  tStatus2 s;
  auto* a = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert.getAttributeMap().getAttribute(id, s));
  if (a == nullptr) return;
  a->_requestedCopy() = static_cast<T>(value);
  a->_effectiveCopy() = static_cast<T>(value);
  a->setValueState(nQVQATA200::kValueStateApplication);
}

void BM_AOVerifyTimingFourChannels(benchmark::State& state) {
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
  // The product row and its AO caps are copied so that the channel count can be changed without
  // touching the shared table. The record then points at the local caps, so both locals must stay
  // in scope as long as the expert uses them.
  nQVTARNRLP100::tProductDescriptorRecord record = *nQVTARNRLP100::kProductTable[36];
  nQVTARNRLP100::tAOCaps ao = *record.aoCaps;
  ao.channelCount = 4;
  record.aoCaps = &ao;
  tStatus2 status;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  factory.createTerminalUtilities(utilities, status);
  nQVSIM000::tHostTaskFacade facade;
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  store.addObject(kDevice, 1);
  store.setProperty(kDevice, 0x58C00025, uint64_t{0});
  nQVVTS000::IvtsObject* object = nullptr;
  store.findObject(kDevice, &object);
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNX100::tKORAAORefactorTimingExpert", code);
  auto* expert = nQVTARNR100::createInstanceAs<nQVTARNX100::tAORefactorTimingExpert>(cls, status);
  if (expert == nullptr) {
    state.SkipWithError("not created");
    return;
  }
  {
    // The found object's reference, released once the expert is built.
    const nQVVTS000::IvtsObjectEZPtr device = nQVVTS000::IvtsObjectEZPtr::adopt(object);
    // The context and the device pointer end with this block, before the timed loop. The objects
    // behind its raw pointers, such as the facade, the factory and the record, live on to the end
    // of the function.
    nQVTARNX100::tExpertContext context;
    context.taskFacade = &facade;
    context.routingFactory = &factory;
    context.terminalUtilities = utilities.get();
    context.device = &device;
    context.deviceGUID = &kDevice;
    context.product = &record;
    expert->initializeAOTiming(context, 0xFFFFFFFF, status);
  }
  // Both values are set once, after the expert is initialized and before timing starts, so the
  // loop verifies the same settings on every pass.
  setAsApplication<int32_t>(*expert, 0x1347, 10388);
  setAsApplication<double>(*expert, 0x1344, 1000.0);
  const uint32_t channels[] = {0, 1, 2, 3};
  for (auto _ : state) {
    tStatus2 s;
    uint32_t hardwareTimed = 0;
    uint32_t autoUpdate = 0;
    expert->verifyAOTiming(channels, 4000, &hardwareTimed, &autoUpdate, nullptr, s);
    benchmark::DoNotOptimize(hardwareTimed);
    // The loop stops at the first fatal status, so a failing path is not reported as a valid time.
    // The break is needed because a range-based benchmark loop does not end by itself in the
    // middle of a pass.
    if (s.isFatal()) {
      state.SkipWithError("verification failed");
      break;
    }
  }
  tStatus2 fresh;
  // The expert goes first because it was given the raw terminal utilities pointer. The utilities
  // are released next, and the process-wide store and routing devices are emptied last.
  nQVTARNR100::destroyThroughClass(expert, fresh);
  utilities.reset();
  store.removeAll();
  nQVROVA220::clearRoutingDevices();
}
BENCHMARK(BM_AOVerifyTimingFourChannels);

}  // namespace
