// The DI and DO timing initializers of one product row each on the complete
// attribute set of their expert, as the time per entry, next to plain stores
// of the same numeric defaults into the same attributes (no look-up, no
// range, no string) in the same run.
#include <benchmark/benchmark.h>

#include <bit>
#include <vector>

#include "module/expertbase/initializers/productInitializerTable.h"
#include "testsupport/digitalTimingExperts.h"

namespace {

using nQVTEST000::tDigitalDirection;

void runRow(benchmark::State& state, tDigitalDirection direction, uint32_t row, double entries) {
  nQVTEST000::tDigitalTimingAttributes experts(direction);
  const auto slot = direction == tDigitalDirection::input ? nQVTARNX100::kDITimingSlot : nQVTARNX100::kDOTimingSlot;
  const auto initializer = nQVTARNX100::kProductInitializers[row].initializers[slot];
  experts.store.lookups.reserve(256);
  for (auto _ : state) {
    experts.store.lookups.clear();
    nQVTRAX100::tStatus2 status;
    initializer(&experts.store, status);
    benchmark::DoNotOptimize(status.getCode());
  }
  state.counters["time_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations()) * entries,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: each numeric attribute the row wrote given its default again
// by a raw store, counted per entry of the list.
void plainStores(benchmark::State& state, tDigitalDirection direction, uint32_t row, double entries) {
  nQVTEST000::tDigitalTimingAttributes experts(direction);
  const auto slot = direction == tDigitalDirection::input ? nQVTARNX100::kDITimingSlot : nQVTARNX100::kDOTimingSlot;
  nQVTRAX100::tStatus2 status;
  nQVTARNX100::kProductInitializers[row].initializers[slot](&experts.store, status);
  struct tStore {
    nQVQATA200::tAttributeBase* attribute;
    uint64_t bits;
    bool wide;
  };
  std::vector<tStore> stores;
  for (uint32_t id : experts.store.lookups) {
    if (auto* a = experts.store.as<uint32_t>(id)) stores.push_back({a, a->getDefaultValue(), false});
    if (auto* a = experts.store.as<int32_t>(id))
      stores.push_back({a, static_cast<uint32_t>(a->getDefaultValue()), false});
    if (auto* a = experts.store.as<uint64_t>(id)) stores.push_back({a, a->getDefaultValue(), true});
    if (auto* a = experts.store.as<double>(id))
      stores.push_back({a, std::bit_cast<uint64_t>(a->getDefaultValue()), true});
  }
  for (auto _ : state) {
    for (const tStore& s : stores) {
      if (s.wide) {
        s.attribute->_initializeRaw64(s.bits);
      } else {
        s.attribute->_initializeRaw32(static_cast<uint32_t>(s.bits));
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["time_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations()) * entries,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DITimingRow(benchmark::State& state) { runRow(state, tDigitalDirection::input, 18, 125); }
BENCHMARK(BM_DITimingRow);
void BM_DITimingPlainStores(benchmark::State& state) { plainStores(state, tDigitalDirection::input, 18, 125); }
BENCHMARK(BM_DITimingPlainStores);
void BM_DOTimingRow(benchmark::State& state) { runRow(state, tDigitalDirection::output, 48, 92); }
BENCHMARK(BM_DOTimingRow);
void BM_DOTimingPlainStores(benchmark::State& state) { plainStores(state, tDigitalDirection::output, 48, 92); }
BENCHMARK(BM_DOTimingPlainStores);

}  // namespace
