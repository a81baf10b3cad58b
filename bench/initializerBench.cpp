// Applying a 100-entry constant initializer table to a complete attribute
// map: the time per entry.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <deque>
#include <limits>

#include "module/expertbase/attributemap/tGeneratedAttributeHash.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/generator/entries.h"
#include "module/expertbase/generator/rviGen.h"
#include "platform/kevau/memory.h"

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
    case 0:
    case 1:
    case 2:
    case 3:
      return tSlotKind::u32;
    case 4:
    case 5:
      return tSlotKind::f64Ranged;
    case 6:
    case 7:
      return tSlotKind::i32Ranged;
    case 8:
      return i % 20 == 8 ? tSlotKind::u32Ranged : tSlotKind::string;
    default:
      return i % 20 == 9 ? tSlotKind::stringList : tSlotKind::u32Ranged;
  }
}

constexpr std::array<tEntry, kEntries> kList = [] {
  std::array<tEntry, kEntries> list{};
  for (size_t i = 0; i < kEntries; ++i) {
    const uint32_t id = kIDs[i];
    switch (kindAt(i)) {
      case tSlotKind::u32:
        list[i] = u32Entry(id, 4294967295u);
        break;
      case tSlotKind::f64Ranged:
        list[i] = f64Continuous(id, 0.0, kAll);
        break;
      case tSlotKind::i32Ranged:
        list[i] = i32Discrete(id, 10230, kTypes);
        break;
      case tSlotKind::u32Ranged:
        list[i] = u32Discrete(id, 0, kOnOff);
        break;
      case tSlotKind::string:
        list[i] = stringEntry(id, u"ai/SampleClockTimebase");
        break;
      case tSlotKind::stringList:
        list[i] = stringListEntry(id);
        break;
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
        case tSlotKind::u32Ranged:
          map.registerAttribute(&u32.emplace_back(kIDs[i]), status);
          break;
        case tSlotKind::f64Ranged:
          map.registerAttribute(&f64.emplace_back(kIDs[i]), status);
          break;
        case tSlotKind::i32Ranged:
          map.registerAttribute(&i32.emplace_back(kIDs[i]), status);
          break;
        case tSlotKind::string:
          map.registerAttribute(&strings.emplace_back(kIDs[i]), status);
          break;
        case tSlotKind::stringList:
          map.registerAttribute(&lists.emplace_back(kIDs[i]), status);
          break;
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

// The floor of an entry: the same defaults, strings and ranges stored into
// the same attributes directly, through typed pointers found beforehand and
// range objects fetched beforehand; no lookup, no type check, no dispatch.
struct tDirectStores {
  explicit tDirectStores(tCompleteMap& m) {
    nQVTRAX100::tStatus2 status;
    size_t u = 0, f = 0, i32 = 0, str = 0, lst = 0;
    for (size_t i = 0; i < kEntries; ++i) {
      switch (kindAt(i)) {
        case tSlotKind::u32:
          plainU32[nPlain++] = &m.u32[u++];
          break;
        case tSlotKind::u32Ranged:
          rangedU32[nRangedU32++] = &m.u32[u++];
          break;
        case tSlotKind::f64Ranged:
          rangedF64[nF64++] = &m.f64[f++];
          break;
        case tSlotKind::i32Ranged:
          rangedI32[nI32++] = &m.i32[i32++];
          break;
        case tSlotKind::string:
          strings[nStrings++] = &m.strings[str++];
          break;
        case tSlotKind::stringList:
          lists[nLists++] = &m.lists[lst++];
          break;
      }
    }
    allRange = nQVQATA200::tRangeFactory::getRangeInstancePtr(kAll, status);
    typesRange = nQVQATA200::tRangeFactory::getRangeInstancePtr(kTypes, status);
    onOffRange = nQVQATA200::tRangeFactory::getRangeInstancePtr(kOnOff, status);
  }
  void run(nQVTRAX100::tStatus2& status) {
    for (size_t k = 0; k < nPlain; ++k) writeDefault(*plainU32[k], 4294967295u);
    for (size_t k = 0; k < nF64; ++k) {
      writeDefault(*rangedF64[k], 0.0);
      rangedF64[k]->setRangeDescription(&kAll);
      rangedF64[k]->setRange(allRange);
    }
    for (size_t k = 0; k < nI32; ++k) {
      writeDefault(*rangedI32[k], int32_t{10230});
      rangedI32[k]->setRangeDescription(&kTypes);
      rangedI32[k]->setRange(typesRange);
    }
    for (size_t k = 0; k < nRangedU32; ++k) {
      writeDefault(*rangedU32[k], 0u);
      rangedU32[k]->setRangeDescription(&kOnOff);
      rangedU32[k]->setRange(onOffRange);
    }
    for (size_t k = 0; k < nStrings; ++k) assignStringLiteral(*strings[k], u"ai/SampleClockTimebase", status);
    for (size_t k = 0; k < nLists; ++k) assignEmptyStringList(*lists[k], nullptr, status);
  }
  tAttribute<uint32_t>* plainU32[kEntries]{};
  tAttribute<uint32_t>* rangedU32[kEntries]{};
  tAttribute<double>* rangedF64[kEntries]{};
  tAttribute<int32_t>* rangedI32[kEntries]{};
  tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>* strings[kEntries]{};
  tAttribute<nQVQATA200::tWideStringList>* lists[kEntries]{};
  size_t nPlain = 0, nRangedU32 = 0, nF64 = 0, nI32 = 0, nStrings = 0, nLists = 0;
  nQVQATA200::iRange<double>* allRange = nullptr;
  nQVQATA200::iRange<int32_t>* typesRange = nullptr;
  nQVQATA200::iRange<uint32_t>* onOffRange = nullptr;
};

// The table run against the direct stores, in the same loop.  Also counts
// the allocations of one run of each, once both have run before: a string
// entry makes the one its direct store makes, and no other entry makes any.
void BM_ApplyEntriesAgainstDirectStores(benchmark::State& state) {
  tCompleteMap m;
  tDirectStores direct(m);
  {
    nQVTRAX100::tStatus2 status;
    applyEntries(kPacked<kList>, &m.map, status);
    direct.run(status);
    const uint64_t beforeTable = nQVKEVA100::allocationAttemptsThisThread();
    applyEntries(kPacked<kList>, &m.map, status);
    const uint64_t afterTable = nQVKEVA100::allocationAttemptsThisThread();
    direct.run(status);
    const uint64_t afterDirect = nQVKEVA100::allocationAttemptsThisThread();
    state.counters["entry_allocations"] = static_cast<double>(afterTable - beforeTable);
    state.counters["direct_allocations"] = static_cast<double>(afterDirect - afterTable);
  }
  using tClock = std::chrono::steady_clock;
  tClock::duration tableTime{};
  tClock::duration directTime{};
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    const auto t0 = tClock::now();
    applyEntries(kPacked<kList>, &m.map, status);
    const auto t1 = tClock::now();
    direct.run(status);
    const auto t2 = tClock::now();
    if (!status.isSuccess()) {
      state.SkipWithError("an entry failed");
      break;
    }
    tableTime += t1 - t0;
    directTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations()) * kEntries;
  const double tableNs = std::chrono::duration<double, std::nano>(tableTime).count() / n;
  const double directNs = std::chrono::duration<double, std::nano>(directTime).count() / n;
  state.counters["entry_ns"] = tableNs;
  state.counters["direct_ns"] = directNs;
  state.counters["ratio"] = directNs > 0 ? tableNs / directNs : 0;
}
BENCHMARK(BM_ApplyEntriesAgainstDirectStores);

}  // namespace
