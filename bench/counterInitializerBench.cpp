// One kind-1 call of the board counter initializer for one counter (its
// shared list, three default terminals and the counter's own list) on a
// provider holding every attribute: the time per entry.
#include <benchmark/benchmark.h>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/initializers/counterInitializers.h"
#include "testsupport/attributeStore.h"

namespace {

using V = nQVTEST000::tValueType;

void BM_NotMeldKind1OneCounter(benchmark::State& state) {
  nQVTEST000::tAttributeStore store;
  store.add({{0x189C, V::f64}, {0x189D, V::f64},    {0x0200, V::i32},    {0x2EFB, V::i32},    {0x2ED2, V::u32},
             {0x0148, V::u32}, {0x0149, V::i32},    {0x0150, V::u32},    {0x2239, V::u32},    {0x3004, V::u32},
             {0x2A92, V::u32}, {0x18C7, V::string}, {0x21E1, V::string}, {0x2FB1, V::string}, {0x0696, V::i32},
             {0x0698, V::u32}, {0x0697, V::i32},    {0x21AC, V::u32},    {0x2FAF, V::u32},    {0x2FB0, V::u32},
             {0x2FB2, V::i32}});
  for (uint32_t n : {0x21F1u, 0x21F6u, 0x2FB3u}) {
    store.add({{n, V::u32}, {n + 1, V::f64}, {n + 2, V::string}, {n + 3, V::f64}, {n + 4, V::u32}});
  }
  nQVTRAX100::tStatus2 status;
  const auto* record = nQVTARNRLP100::findCapsByProductID(0x7425C4C4, nQVBRISK000::tStatusRef::forStatus2(status));
  nQVTARNX100::tKORACounterNotMeldUSBRVIInitializer initializer;
  constexpr int kEntries = 11 + 3 + 22;
  for (auto _ : state) {
    initializer.initializeCounterKind1(0, record->timingASICCaps, &store, status);
    store.lookups.clear();
    benchmark::DoNotOptimize(status);
  }
  state.counters["ns_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations()) * kEntries,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NotMeldKind1OneCounter);

}  // namespace
