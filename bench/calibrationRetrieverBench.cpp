// The AI calibration-data retriever: loading the records of a 32-record
// product from the configuration store, and one coefficient request of a
// calibrated channel.
#include <benchmark/benchmark.h>

#include "module/ai/tZCalAICalibrationDataRetriever.h"
#include "sim/store/calibrationBlob.h"
#include "sim/store/simStore.h"

namespace {

using nQVTARNRLP100::tInterval;

constexpr tInterval kRange10V = {{-10, 0, 1}, {10, 0, 1}};
constexpr nQVTARNRLP100::tCalibrationBounds kBounds10V = {0.4, 0.0, -0.4, 0.0004578, 0.0003082, 0.0001526};
// The null pair ends the list, which has no separate length.
constexpr nQVTARNRLP100::tAIRangeLimitEntry kRanges[] = {{&kRange10V, &kBounds10V}, {nullptr, nullptr}};
constexpr nQVTARNRLP100::tCalibrationLimits kLimits = {kRanges, 3, 1, nullptr, 1};
constexpr uint32_t kRecords = 32;
const nQVHUXO100::tGUID kDevice(0xBE7C0001, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});

// The simulated device's row with 32 calibration records and the limits above.
struct tProduct {
  // Copies a product row and its descriptors, then points the record at the copies inside this
  // object. The shared table stays unchanged, but a copied tProduct would still point into the
  // original, so keep it where it was built.
  tProduct() {
    const auto* base = nQVTARNRLP100::kProductTable[36];
    record = *base;
    ai = *base->aiCaps;
    ai.calibrationRecordCount = nQVTARNRLP100::known<uint32_t>(kRecords);
    calibration = *base->calibrationDescriptor;
    // The word count follows from the record count, so both change together through kRecords.
    calibration.aiWords = nQVTARNRLP100::known<uint32_t>(kRecords * nQVSIM000::kAIRecordWords);
    calibration.calibrationLimits = nQVTARNRLP100::known<const nQVTARNRLP100::tCalibrationLimits*>(&kLimits);
    record.aiCaps = &ai;
    record.calibrationDescriptor = &calibration;
  }
  nQVTARNRLP100::tProductDescriptorRecord record{};
  nQVTARNRLP100::tAICaps ai{};
  nQVTARNRLP100::tCalibrationDescriptor calibration{};
};

// Stores the device with a blob built for kRecords records, the number the product declares.
// Callers keep the returned pointer for the whole benchmark.
nQVVTS000::IvtsObjectEZPtr seedDevice() {
  nQVSIM000::tSimDeviceRecord device;
  device.guid = kDevice;
  device.simulated = 0;
  device.calibrationBlob = nQVSIM000::tCalibrationBlobBuilder(kRecords, 2).bytes();
  return nQVSIM000::seedDevice(device);
}

// Initialization stays outside the loop; the same retriever then loads again on every pass, so
// later passes measure a reload over existing records.
void BM_LoadAICalibrationData(benchmark::State& state) {
  const tProduct product;
  const nQVVTS000::IvtsObjectEZPtr device = seedDevice();
  nQVTARNX100::tZCalAICalibrationDataRetriever retriever;
  nQVTRAX100::tStatus2 init;
  retriever.initialize(device, &product.record, init);
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    retriever.loadCalibrationData(status);
    benchmark::DoNotOptimize(retriever.records());
  }
}
BENCHMARK(BM_LoadAICalibrationData);

// The records are loaded once beforehand, so the loop times only the coefficient request.
void BM_GetAIScalingCoefficients(benchmark::State& state) {
  const tProduct product;
  const nQVVTS000::IvtsObjectEZPtr device = seedDevice();
  nQVTARNX100::tZCalAICalibrationDataRetriever retriever;
  nQVTRAX100::tStatus2 setup;
  retriever.initialize(device, &product.record, setup);
  retriever.loadCalibrationData(setup);
  nQVSTL100::tVector<double> coefficients;
  // Reserved up front, so a result of up to eight coefficients needs no allocation during the
  // timed passes.
  coefficients.reserve(8);
  const nQVSTL100::tWString name(u"Dev1/ai17");
  for (auto _ : state) {
    // Empties the vector so that each request starts without the previous pass's coefficients.
    coefficients.resize(0);
    nQVTRAX100::tStatus2 status;
    retriever.getScalingCoefficients(coefficients, &kRange10V, 1, name, status);
    benchmark::DoNotOptimize(coefficients.data());
  }
}
BENCHMARK(BM_GetAIScalingCoefficients);

}  // namespace
