// Attribute lookup in an expert's attribute map, against a std::unordered_map
// of the same identifiers in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <unordered_map>
#include <vector>

#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"

namespace {

using nQVQATA200::tAttribute;
using nQVQATA200::tAttributeBase;

// Registers the same attribute objects in both containers, so the two look-ups return the same
// pointers and differ only in how they find them.
struct tLookupFixture {
  tLookupFixture() {
    const auto& list = nQVTARNX100::nAttributeIDs::kAIConversionLevelTimingExpert;
    nQVTRAX100::tStatus2 status;
    map.initialize(nullptr, &nQVTARNX100::kAIConversionLevelTimingExpertAttributeHash, status);
    for (uint32_t id : list) {
      attributes.emplace_back(id);
      map.registerAttribute(&attributes.back(), status);
      reference.emplace(id, &attributes.back());
      ids.push_back(id);
    }
  }
  // A deque keeps its elements in place while it grows at the end. With a vector, a reallocation
  // would leave the pointers in the reference map dangling.
  std::deque<tAttribute<uint32_t>> attributes;
  nQVTARNX100::tMFXAttributeMap map;
  std::unordered_map<uint32_t, tAttributeBase*> reference;
  std::vector<uint32_t> ids;
};

// Both containers are timed within each iteration, so changes in clock speed or load fall on both.
// The benchmark's own time covers the two loops together; the counters hold the separate figures.
void BM_AttributeLookupAgainstUnorderedMap(benchmark::State& state) {
  tLookupFixture f;
  nQVTRAX100::tStatus2 status;
  // Sixteen passes between clock readings spread the cost of reading the clock over many look-ups.
  constexpr int kPasses = 16;
  using tClock = std::chrono::steady_clock;
  tClock::duration mapTime{};
  tClock::duration referenceTime{};
  uint64_t lookups = 0;
  for (auto _ : state) {
    const auto t0 = tClock::now();
    for (int pass = 0; pass < kPasses; ++pass) {
      for (uint32_t id : f.ids) {
        tAttributeBase* found = f.map.getAttribute(id, status);
        benchmark::DoNotOptimize(found);
      }
    }
    const auto t1 = tClock::now();
    for (int pass = 0; pass < kPasses; ++pass) {
      for (uint32_t id : f.ids) {
        const auto it = f.reference.find(id);
        tAttributeBase* found = it != f.reference.end() ? it->second : nullptr;
        benchmark::DoNotOptimize(found);
      }
    }
    const auto t2 = tClock::now();
    mapTime += t1 - t0;
    referenceTime += t2 - t1;
    // Counted once per iteration although each container does this many look-ups, because each
    // total is divided by it separately. With 100 identifiers it grows by 1600.
    lookups += kPasses * f.ids.size();
  }
  const double mapNs = std::chrono::duration<double, std::nano>(mapTime).count() / static_cast<double>(lookups);
  const double referenceNs =
      std::chrono::duration<double, std::nano>(referenceTime).count() / static_cast<double>(lookups);
  state.counters["map_ns_per_lookup"] = mapNs;
  state.counters["unordered_map_ns_per_lookup"] = referenceNs;
  // Below 1 the attribute map is the faster one: 4 ns against 8 ns gives 0.5. A reference time of
  // zero gives 0 instead of a division by zero.
  state.counters["map_to_unordered_map_ratio"] = referenceNs > 0 ? mapNs / referenceNs : 0;
  state.counters["ratio"] = state.counters["map_to_unordered_map_ratio"];
}
BENCHMARK(BM_AttributeLookupAgainstUnorderedMap);

}  // namespace
