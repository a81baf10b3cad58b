// One timing verification of an AI timing expert as the AI device expert
// makes it, each on a real product row: the conversion-level timing-ASIC
// expert of a four-channel scan at 1 kHz with its automatic convert clock,
// and the sample-level expert of the simulated device at 10 kHz.  The
// conversion-level row's converter words the product data leaves out are
// completed as the tests complete them.
#include <benchmark/benchmark.h>

#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/ai/tAITimingExpert.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/ownership.h"
#include "platform/rova2u/iPrimitiveSettingsManager.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/vts/vtsStore.h"
#include "testsupport/aiTimingProducts.h"
#include "testsupport/tNeutralTaskFacade.h"

namespace {

using namespace nQVTARNX100;
using nQVTRAX100::tStatus2;

class tQuietTask final : public nQVTEST000::tNeutralTaskFacade {
 public:
  uint32_t reserveRuntimePrimitiveID(tStatus2&) override { return 7; }
};

// Makes the requested and effective copies agree and marks the value as set by the application. T
// has to be the type the attribute was registered with; if the lookup or the cast gives null,
// nothing is written.
template <class T>
void setAsApplication(tAITimingExpert& expert, uint32_t id, const T& value) {
  tStatus2 status;
  nQVQATA200::tAttribute<T>* a = castToAttribute<T>(expert.getAttributeMap().getAttribute(id, status), status);
  if (a == nullptr) return;
  a->_requestedCopy() = value;
  a->_effectiveCopy() = value;
  a->setValueState(nQVQATA200::kValueStateApplication);
}

void verifyOnRow(benchmark::State& state, const nQVTARNRLP100::tProductDescriptorRecord& product, uint32_t channels,
                 double rate) {
  const uint8_t tail[8] = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8};
  const nQVHUXO100::tGUID device(0xBE0C0025, 2, 3, tail);
  nQVROVA220::registerRoutingDevice(device, u"Dev1");
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
  store.addObject(device, 1);
  // The device is marked as not simulated for both benchmarks, even when the product row is that
  // of the simulated device.
  store.setProperty(device, nQVTARNR100::nProperties::kSimulatedDevice, 0);
  nQVVTS000::IvtsObject* object = nullptr;
  store.findObject(device, &object);
  {
    // The inner block closes before the clean-up at the end, so this pointer, the routing manager,
    // the factory and the utilities are destroyed before the store and the routing devices are
    // emptied.
    const nQVVTS000::IvtsObjectEZPtr held = nQVVTS000::IvtsObjectEZPtr::adopt(object);
    tStatus2 status;
    tQuietTask task;
    nQVROVA220::tRoutingSettingsManager manager;
    nQVSWERVE000::tROVARoutingFactory factory(&manager, status);
    nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
    factory.createTerminalUtilities(utilities, status);
    int32_t code = 0;
    // The product row names the expert class, which is how one function serves both the
    // conversion-level and the sample-level benchmark.
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(product.aiCaps->names.timingExpert, code);
    nQVTARNR100::tBrokerObjectPtr<tAITimingExpert> expert(nQVTARNR100::createInstanceAs<tAITimingExpert>(cls, status));
    if (expert) {
      expert->initializeAITiming(&task, held, &factory, utilities.get(), device, &product, 0xFFFFFFFF, status);
    }
    nQVTARNR100::tHeapObjectPtr<tAIDigitizerSubExpert> digitizer(
        nQVKEVA100::newObject<tAIDigitizerSubExpert>(&code, &task, held, &product, nullptr, status));
    // A failure does not return early: control still reaches the resets and the clean-up, so no
    // registration stays behind for the next benchmark.
    if (status.isFatal() || !expert || !digitizer) {
      state.SkipWithError("the expert could not be built");
    } else {
      // The explicit template arguments decide which attribute type the cast asks for, whatever
      // the type of the value passed.
      setAsApplication<int32_t>(*expert, 0x1347, 10388);
      setAsApplication<double>(*expert, 0x1344, rate);
      int64_t sinceReset = 0;
      for (auto _ : state) {
        tStatus2 verifyStatus;
        // Rebuilt in each pass, so outputs of one verification cannot feed the next.
        tAITimingVerification verification;
        verification.inputs.channelCount = channels;
        verification.inputs.repeatCount = 1;
        verification.inputs.digitizer = digitizer.get();
        expert->verifyTiming(verification, verifyStatus);
        benchmark::DoNotOptimize(verification.outputs.convertRate);
        benchmark::DoNotOptimize(verification.outputs.maximumRate);
        if (verifyStatus.isFatal()) state.SkipWithError("verification failed");
        // Clearing only now and then bounds the records while keeping timer pauses rare: 10000
        // passes pause twice, after 4096 and after 8192.
        if (++sinceReset == 4096) {  // the routing stand-in keeps a record of every call
          state.PauseTiming();
          nQVROVA220::resetRoutingRecords();
          sinceReset = 0;
          state.ResumeTiming();
        }
      }
    }
    // Both objects go while the task, the factory and the device pointer they were built with
    // still exist.
    digitizer.reset();
    expert.reset();
  }
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::clearRoutingDevices();
  store.removeAll();
}

void BM_AIConversionLevelVerificationWithConvertClock(benchmark::State& state) {
  nQVTEST000::tAITimingProduct product(16);  // PXIe-K104, the timing-ASIC conversion-level class
  product.completed();
  // The expert is given the address of this record, so the product has to live until the call
  // returns.
  verifyOnRow(state, product.record, 4, 1000.0);
}
BENCHMARK(BM_AIConversionLevelVerificationWithConvertClock);

void BM_AISampleLevelVerification(benchmark::State& state) {
  verifyOnRow(state, *nQVTARNRLP100::kProductTable[36], 1, 10000.0);  // the simulated device
}
BENCHMARK(BM_AISampleLevelVerification);

}  // namespace
