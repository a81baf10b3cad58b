// The AO channel and AO timing initializers on attribute maps over the AO
// experts' real hashes: one AO channel run (28 entries, set B) and one AO
// timing run (94 entries, the full list), each as the time per entry, next
// to a plain loop that stores the same number of 32-bit defaults.
#include <benchmark/benchmark.h>

#include <deque>
#include <initializer_list>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/initializers/productInitializerTable.h"
#include "testsupport/attributeStore.h"

namespace {

using namespace nQVTARNX100::nTimingList;
using nQVTEST000::tAttributeSpec;
using nQVTEST000::tValueType;
using V = tValueType;

// The two f64 kinds share one value type, since the store only needs the width of the value. The
// default takes every kind not named above it, so a kind added to the enum later is registered as
// u32 without a compile error here.
tValueType aoTimingTypeOf(tTimingKind kind) {
  switch (kind) {
    case tTimingKind::string:
      return V::string;
    case tTimingKind::stringList:
      return V::stringList;
    case tTimingKind::u64:
      return V::u64;
    case tTimingKind::f64Continuous:
    case tTimingKind::f64Discrete:
      return V::f64;
    case tTimingKind::i32Discrete:
      return V::i32;
    default:
      return V::u32;
  }
}

// The AO channel expert's 28 initialized attributes by their types.
constexpr tAttributeSpec kAOChannelSpecs[] = {
    {307, V::u32},     {6202, V::u32}, {6287, V::u32},  {6438, V::string}, {6286, V::i32}, {6271, V::i32},
    {4360, V::i32},    {4484, V::i32}, {4486, V::f64},  {4487, V::f64},    {4361, V::i32}, {6192, V::u32},
    {304, V::u32},     {6204, V::i32}, {10895, V::u32}, {12289, V::u32},   {308, V::i32},  {6190, V::f64},
    {6189, V::f64},    {6194, V::f64}, {306, V::i32},   {8786, V::string}, {8789, V::f64}, {8787, V::i32},
    {8788, V::string}, {6187, V::i32}, {6188, V::f64},  {11976, V::u32},
};

// Holds a map together with the attributes registered in it. The store is declared first and so
// destroyed last, which keeps the registered addresses valid through the map's destructor.
struct tAOMap {
  nQVTEST000::tAttributeStore store;
  nQVTARNX100::tMFXAttributeMap map;
};

// The entries argument does not limit the run; it only scales the counter. It has to equal the
// number of entries the chosen initializer walks, or the time per entry is off by the same factor.
void runSlot(benchmark::State& state, tAOMap& m, uint32_t row, nQVTARNX100::tInitializerSlot slot, double entries) {
  // The function pointer is fetched before the loop, so the table look-up is not part of the
  // measured time.
  const auto initializer = nQVTARNX100::kProductInitializers[row].initializers[slot];
  for (auto _ : state) {
    // Each pass gets a new status, so no pass starts with the outcome of the one before. The map
    // is reused, so later passes write over attributes that were already initialized.
    nQVTRAX100::tStatus2 status;
    initializer(&m.map, status);
    benchmark::DoNotOptimize(status.getCode());
  }
  // The rate flag divides by the elapsed seconds and the invert flag takes the reciprocal, which
  // leaves seconds per entry. For example, 1000 passes over 28 entries in 56 microseconds give 56
  // us / 28000 = 2 ns.
  state.counters["time_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations()) * entries,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AOChannelRow(benchmark::State& state) {
  tAOMap m;
  nQVTRAX100::tStatus2 status;
  m.map.initialize(nullptr, &nQVTARNX100::kAORefactorChannelExpertAttributeHash, status);
  for (const tAttributeSpec& s : kAOChannelSpecs) m.map.registerAttribute(&m.store.add(s.id, s.type), status);
  runSlot(state, m, 48, nQVTARNX100::kAOChannelSlot, 28);
}
BENCHMARK(BM_AOChannelRow);

void BM_AOTimingRow(benchmark::State& state) {
  tAOMap m;
  nQVTRAX100::tStatus2 status;
  const auto& hash = nQVTARNX100::kAORefactorTimingExpertAttributeHash;
  m.map.initialize(nullptr, &hash, status);
  for (const tTimingAttribute& a : kTimingAttributes) {
    // Position 0 means the attribute has no place in the AO family, so it is not registered.
    if (a.position[static_cast<size_t>(tTimingFamily::ao)] != 0) {
      m.map.registerAttribute(&m.store.add(a.id, aoTimingTypeOf(a.kind)), status);
    }
  }
  runSlot(state, m, 18, nQVTARNX100::kAOTimingSlot, 94);
}
BENCHMARK(BM_AOTimingRow);

// The floor: plain stores of a 32-bit default, no look-up.
void plainStores(benchmark::State& state, uint32_t count) {
  std::deque<nQVQATA200::tAttribute<uint32_t>> attributes;
  for (uint32_t i = 0; i < count; ++i) attributes.emplace_back(4864 + i);
  for (auto _ : state) {
    for (auto& a : attributes) a._initializeRaw32(100000);
    // Tells the compiler that memory may be read here; without it, the repeated stores of the same
    // value could be merged or dropped.
    benchmark::ClobberMemory();
  }
  state.counters["time_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_AOPlainStoreLoop28(benchmark::State& state) { plainStores(state, 28); }
BENCHMARK(BM_AOPlainStoreLoop28);
void BM_AOPlainStoreLoop94(benchmark::State& state) { plainStores(state, 94); }
BENCHMARK(BM_AOPlainStoreLoop94);

}  // namespace
