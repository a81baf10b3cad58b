// One AI channel initializer run (44 entries) and one AI device run on the
// experts' attribute maps over their real hashes, in nanoseconds per entry,
// next to a plain loop that stores the same number of values into
// attributes it already holds.
#include <benchmark/benchmark.h>

#include <deque>

#include "generated/hashes/aiAoAttributeIDs.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "testsupport/attributeStore.h"

namespace {

using nQVTEST000::tValueType;
using V = tValueType;

// Times one product initializer on a prepared attribute map and divides the time by the number of
// entries. tExpertMap creates attributes from a list of specs and registers them in a map over the
// given hash; runInitializer fetches the function for a slot and calls it on that map again and
// again. Nothing is reset between passes, so later ones write over attributes that are already
// set. The plain loop at the end uses the same counter arithmetic, which makes the figures
// comparable.
constexpr uint32_t kSimulatedDevice = 0x7870;

// The AI channel expert's attributes with their registered types (6448, a
// list of doubles, is left out: no initializer writes it).
const std::vector<nQVTEST000::tAttributeSpec> kChannelSpecs = {
    {6431, V::string}, {5984, V::observableI32}, {6438, V::string},
    {6271, V::i32},    {6110, V::f64},           {6109, V::f64},
    {4244, V::i32},    {6166, V::f64},           {6165, V::f64},
    {8901, V::f64},    {8902, V::f64},           {104, V::u32},
    {6146, V::u32},    {6147, V::f64},           {5988, V::i32},
    {5989, V::f64},    {8922, V::u32},           {80, V::i32},
    {6177, V::i32},    {6284, V::u32},           {6283, V::i32},
    {10894, V::u32},   {12288, V::u32},          {6392, V::u32},
    {8586, V::u32},    {8552, V::f64},           {9048, V::u32},
    {8972, V::u32},    {6430, V::f64},           {8600, V::string},
    {6132, V::i32},    {6133, V::f64},           {6134, V::i32},
    {6275, V::f64},    {2434, V::i32},           {135, V::i32},
    {148, V::u32},     {8661, V::i32},           {10681, V::i32},
    {6140, V::u32},    {6124, V::f64},           {6273, V::i32},
    {6139, V::i32},    {11976, V::u32},          {1685, V::i32},
    {4247, V::i32},    {6385, V::i32},           {6436, V::string},
    {100, V::i32},     {7506, V::i32},           {6432, V::string},
    {6168, V::f64},    {6389, V::string}};
const std::vector<nQVTEST000::tAttributeSpec> kDeviceSpecs = {
    {6252, V::u64}, {8970, V::u64}, {8903, V::u32}, {4625, V::i32}, {8754, V::i32}, {8880, V::f64}, {8985, V::u32}};

// The store owns the attributes and the map is registered with pointers to them, so the store is
// declared first and destroyed last. The hash is passed on by address and has to outlive the map.
struct tExpertMap {
  tExpertMap(const std::vector<nQVTEST000::tAttributeSpec>& specs, const nQVTARNX100::iAttributeHash& hash) {
    store.add(specs);
    nQVTRAX100::tStatus2 status;
    // The map receives its hash before the first attribute is registered; keep this order.
    map.initialize(nullptr, &hash, status);
    for (nQVQATA200::tAttributeBase* a : store.all()) map.registerAttribute(a, status);
  }
  nQVTEST000::tAttributeStore store;
  nQVTARNX100::tMFXAttributeMap map;
};

nQVTARNX100::tAttributeInitializerFunction initializerOf(nQVTARNX100::tInitializerSlot slot) {
  nQVTRAX100::tStatus2 status;
  return nQVTARNX100::initializerForProduct(kSimulatedDevice, slot, status);
}

// kEntries is only the divisor of the counter and is not checked against what the initializer
// writes. It counts entries, not attributes: the channel list holds 53 attributes, while its run
// is counted as 44.
template <size_t kEntries>
void runInitializer(benchmark::State& state, nQVTARNX100::tInitializerSlot slot,
                    const std::vector<nQVTEST000::tAttributeSpec>& specs, const nQVTARNX100::iAttributeHash& hash) {
  tExpertMap m(specs, hash);
  // Fetched once, ahead of the loop, so the product lookup is not part of the time.
  const nQVTARNX100::tAttributeInitializerFunction f = initializerOf(slot);
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    f(&m.map, status);
    benchmark::DoNotOptimize(status.getCode());
  }
  // The rate is entries per second and kInvert turns it into time per entry: 1000 passes of 44
  // entries in 220 microseconds are 44000 entries, or 5 ns each.
  state.counters["ns_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations() * kEntries),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AIChannelInitializerRun(benchmark::State& state) {
  runInitializer<44>(state, nQVTARNX100::kAIChannelSlot, kChannelSpecs, nQVTARNX100::kAIChannelExpertAttributeHash);
}
BENCHMARK(BM_AIChannelInitializerRun);

void BM_AIDeviceInitializerRun(benchmark::State& state) {
  runInitializer<7>(state, nQVTARNX100::kAIDeviceSlot, kDeviceSpecs, nQVTARNX100::kAIDeviceExpertAttributeHash);
}
BENCHMARK(BM_AIDeviceInitializerRun);

// The floor: both state words and three copies stored into 44 attributes
// already in hand, no lookup and no range.
void BM_PlainStoreLoop44(benchmark::State& state) {
  std::deque<nQVQATA200::tAttribute<uint32_t>> attributes;
  // The IDs 1 to 44 only satisfy the constructor; no map or hash looks them up.
  for (uint32_t i = 0; i < 44; ++i) attributes.emplace_back(i + 1);
  for (auto _ : state) {
    for (auto& a : attributes) {
      // These five stores together count as one entry, so the divisor below stays 44 and not 220.
      a.setVerificationWord(0);
      a.setValueState(0);
      a._defaultCopy() = 7;
      a._requestedCopy() = 7;
      a._effectiveCopy() = 7;
    }
    // Makes the compiler assume that memory is read here, which keeps it from dropping the
    // repeated stores of equal values.
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations() * 44),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainStoreLoop44);

}  // namespace
