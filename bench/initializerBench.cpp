// Applying a 100-entry constant initializer table to a complete attribute
// map: the time per entry.
#include <benchmark/benchmark.h>

#include <array>
#include <deque>
#include <limits>

#include "module/expertbase/attributemap/tGeneratedAttributeHash.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/generator/entries.h"

namespace {

using namespace nRVIGen;
using nQVQATA200::tAttribute;
using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;

constexpr size_t kEntries = 100;
constexpr uint32_t kFirstID = 4864;

constexpr std::array<uint32_t, kEntries> kIDs = [] {
  std::array<uint32_t, kEntries> ids{};
  for (size_t i = 0; i < kEntries; ++i) ids[i] = kFirstID + static_cast<uint32_t>(i);
  return ids;
}();
using tBenchHash = nQVTARNX100::tGeneratedAttributeHash<kIDs, nQVTARNX100::tHashForm::twoLookup, 0>;
constinit const tBenchHash kBenchHash{};

constexpr double kMax = std::numeric_limits<double>::max();
constexpr tContinuousRangeFlyweight<double> kAll{-kMax, kMax, 0, 0};
constexpr int32_t kTypeValues[] = {10150, 10230, 10099, 10103};
constexpr tDiscreteRangeFlyweight<int32_t> kTypes{kTypeValues, 4, 0, 0};
constexpr uint32_t kSwitch[] = {0, 1};
constexpr tDiscreteRangeFlyweight<uint32_t> kOnOff{kSwitch, 2, 0, 0};

// The mix of a timing list: mostly 32-bit values and ranged numbers, a few
// strings and string lists.
enum class tSlotKind { u32, f64Ranged, i32Ranged, u32Ranged, string, stringList };
constexpr tSlotKind kindAt(size_t i) {
  switch (i % 10) {
    case 0: case 1: case 2: case 3: return tSlotKind::u32;
    case 4: case 5: return tSlotKind::f64Ranged;
    case 6: case 7: return tSlotKind::i32Ranged;
    case 8: return i % 20 == 8 ? tSlotKind::u32Ranged : tSlotKind::string;
    default: return i % 20 == 9 ? tSlotKind::stringList : tSlotKind::u32Ranged;
  }
}

constexpr std::array<tEntry, kEntries> kList = [] {
  std::array<tEntry, kEntries> list{};
  for (size_t i = 0; i < kEntries; ++i) {
    const uint32_t id = kIDs[i];
    switch (kindAt(i)) {
      case tSlotKind::u32: list[i] = u32Entry(id, 4294967295u); break;
      case tSlotKind::f64Ranged: list[i] = f64Continuous(id, 0.0, kAll); break;
      case tSlotKind::i32Ranged: list[i] = i32Discrete(id, 10230, kTypes); break;
      case tSlotKind::u32Ranged: list[i] = u32Discrete(id, 0, kOnOff); break;
      case tSlotKind::string: list[i] = stringEntry(id, u"ai/SampleClockTimebase"); break;
      case tSlotKind::stringList: list[i] = stringListEntry(id); break;
    }
  }
  return list;
}();

struct tCompleteMap {
  tCompleteMap() {
    nQVTRAX100::tStatus2 status;
    map.initialize(nullptr, &kBenchHash, status);
    for (size_t i = 0; i < kEntries; ++i) {
      switch (kindAt(i)) {
        case tSlotKind::u32:
        case tSlotKind::u32Ranged: map.registerAttribute(&u32.emplace_back(kIDs[i]), status); break;
        case tSlotKind::f64Ranged: map.registerAttribute(&f64.emplace_back(kIDs[i]), status); break;
        case tSlotKind::i32Ranged: map.registerAttribute(&i32.emplace_back(kIDs[i]), status); break;
        case tSlotKind::string: map.registerAttribute(&strings.emplace_back(kIDs[i]), status); break;
        case tSlotKind::stringList: map.registerAttribute(&lists.emplace_back(kIDs[i]), status); break;
      }
    }
  }
  std::deque<tAttribute<uint32_t>> u32;
  std::deque<tAttribute<double>> f64;
  std::deque<tAttribute<int32_t>> i32;
  std::deque<tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>> strings;
  std::deque<tAttribute<nQVQATA200::tWideStringList>> lists;
  nQVTARNX100::tMFXAttributeMap map;
};

void BM_ApplyHundredEntryTable(benchmark::State& state) {
  tCompleteMap m;
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    applyEntries(kPacked<kList>, &m.map, status);
    benchmark::DoNotOptimize(status.getCode());
  }
  state.counters["time_per_entry"] = benchmark::Counter(static_cast<double>(state.iterations() * kEntries),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ApplyHundredEntryTable);

}  // namespace
