// The AI timing initializers of product rows on an attribute map over the
// AI timing experts' real hashes: 142-entry runs (conversion level) and
// 125-entry runs (sample level) of a board and of a USB product, each as the
// time per entry, next to a plain loop that stores the same number of 32-bit
// defaults.
#include <benchmark/benchmark.h>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/initializers/productInitializerTable.h"
#include "testsupport/attributeStore.h"

namespace {

using namespace nQVTARNX100::nTimingList;
using nQVTEST000::tValueType;

tValueType typeOf(tTimingKind kind) {
  switch (kind) {
    case tTimingKind::string:
      return tValueType::string;
    case tTimingKind::stringList:
      return tValueType::stringList;
    case tTimingKind::u64:
      return tValueType::u64;
    case tTimingKind::f64Continuous:
    case tTimingKind::f64Discrete:
      return tValueType::f64;
    case tTimingKind::i32Discrete:
      return tValueType::i32;
    default:
      return tValueType::u32;
  }
}

// Every identifier of the hash that the timing list holds, as an attribute
// of its kind, registered in the map.
struct tTimingMap {
  explicit tTimingMap(const nQVTARNX100::iAttributeHash& hash) {
    nQVTRAX100::tStatus2 status;
    map.initialize(nullptr, &hash, status);
    for (const uint32_t* id = hash.begin(); id != hash.end(); ++id) {
      const tTimingAttribute* a = timingAttribute(*id);
      if (a != nullptr) map.registerAttribute(&store.add(*id, typeOf(a->kind)), status);
    }
  }
  nQVTEST000::tAttributeStore store;
  nQVTARNX100::tMFXAttributeMap map;
};

void runRow(benchmark::State& state, uint32_t row, const nQVTARNX100::iAttributeHash& hash, double entries) {
  tTimingMap m(hash);
  const auto initializer = nQVTARNX100::kProductInitializers[row].initializers[nQVTARNX100::kAITimingSlot];
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    initializer(&m.map, status);
    benchmark::DoNotOptimize(status.getCode());
  }
  state.counters["time_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations()) * entries,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AITimingConversionLevelRow(benchmark::State& state) {
  runRow(state, 1, nQVTARNX100::kAIConversionLevelTimingExpertAttributeHash, 142);
}
BENCHMARK(BM_AITimingConversionLevelRow);

void BM_AITimingSampleLevelRow(benchmark::State& state) {
  runRow(state, 6, nQVTARNX100::kAISampleLevelTimingExpertAttributeHash, 125);
}
BENCHMARK(BM_AITimingSampleLevelRow);

// The conversion-level USB body (row 61) and the simulated device (row 36).
void BM_AITimingUSBConversionLevelRow(benchmark::State& state) {
  runRow(state, 61, nQVTARNX100::kAIConversionLevelTimingExpertAttributeHash, 142);
}
BENCHMARK(BM_AITimingUSBConversionLevelRow);

void BM_AITimingSimulatedDeviceRow(benchmark::State& state) {
  runRow(state, 36, nQVTARNX100::kAISampleLevelTimingExpertAttributeHash, 125);
}
BENCHMARK(BM_AITimingSimulatedDeviceRow);

// The floor: 142 plain stores of a 32-bit default, no look-up.
void BM_PlainStoreLoop(benchmark::State& state) {
  std::deque<nQVQATA200::tAttribute<uint32_t>> attributes;
  for (uint32_t i = 0; i < 142; ++i) attributes.emplace_back(4864 + i);
  for (auto _ : state) {
    for (auto& a : attributes) a._initializeRaw32(100000);
    benchmark::ClobberMemory();
  }
  state.counters["time_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations()) * 142,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainStoreLoop);

}  // namespace
