// Loading and unloading the module through the loader stand-in, with every
// platform library it needs already loaded (they are linked into this
// program), against a module that exports only an empty entry point, loaded
// through the same loader in the same run.
#include <benchmark/benchmark.h>

#include <elf.h>
#include <link.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/kevau/eventLog.h"
#include "platform/win32/loader.h"
#include "qvAllPlatformLibraries.h"

namespace {

// Every platform library is present from start-up, before the module loads.
const int kPlatformLibraries = nQVBASE000::requireAllPlatformLibraries();

std::u16string widen(const char* text) {
  std::u16string out;
  for (const char* p = text; *p != 0; ++p) out.push_back(static_cast<unsigned char>(*p));
  return out;
}

const std::u16string& modulePath() {
  static const std::u16string path = widen(QV_MODULE_PATH);
  return path;
}
const std::u16string& emptyModulePath() {
  static const std::u16string path = widen(QV_EMPTY_MODULE_PATH);
  return path;
}

// One load and unload; false when the module did not load.
bool loadAndUnload(const std::u16string& path) {
  nQVWIN000::HMODULE m = nQVWIN000::LoadLibraryExW(path.c_str(), nullptr, 0);
  if (m == nullptr) return false;
  nQVWIN000::FreeLibrary(m);
  return true;
}

void BM_LoadAndUnloadModule(benchmark::State& state) {
  for (auto _ : state) {
    if (!loadAndUnload(modulePath())) {
      state.SkipWithError("the module did not load");
      break;
    }
    state.PauseTiming();
    nQVKEVA100::clearEventLog();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAndUnloadModule)->Unit(benchmark::kMicrosecond);

void BM_LoadAndUnloadEmptyModule(benchmark::State& state) {
  for (auto _ : state) {
    if (!loadAndUnload(emptyModulePath())) {
      state.SkipWithError("the empty module did not load");
      break;
    }
  }
}
BENCHMARK(BM_LoadAndUnloadEmptyModule)->Unit(benchmark::kMicrosecond);

// What a load of the module costs the loader beside its time: the dynamic
// relocations it applies (RELA and PLT entries, and the relative
// relocations packed as RELR) and the pages of the module it dirties, counted with
// the module loaded.
struct tLoadCosts {
  double relocations = 0;
  double dirtyPages = 0;
};

int countRelocations(dl_phdr_info* info, size_t, void* data) {
  auto* costs = static_cast<tLoadCosts*>(data);
  if (info->dlpi_name == nullptr || std::strcmp(info->dlpi_name, QV_MODULE_PATH) != 0) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    if (info->dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
    const auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    uintptr_t relr = 0;
    size_t relrSize = 0;
    for (; d->d_tag != DT_NULL; ++d) {
      if (d->d_tag == DT_RELASZ || d->d_tag == DT_PLTRELSZ) {
        costs->relocations += static_cast<double>(d->d_un.d_val / sizeof(ElfW(Rela)));
      }
      if (d->d_tag == DT_RELR) relr = d->d_un.d_ptr;
      if (d->d_tag == DT_RELRSZ) relrSize = d->d_un.d_val;
    }
    // A packed relative relocation word is an address (one relocation) or a
    // bitmap of the 63 words after the last (one relocation per bit set).
    if (relr != 0 && relr < info->dlpi_addr) relr += info->dlpi_addr;
    const auto* words = reinterpret_cast<const ElfW(Relr)*>(relr);
    for (size_t k = 0; relr != 0 && k < relrSize / sizeof(ElfW(Relr)); ++k) {
      costs->relocations += (words[k] & 1) == 0 ? 1.0 : static_cast<double>(__builtin_popcountll(words[k]) - 1);
    }
  }
  return 1;
}

tLoadCosts loadCosts() {
  tLoadCosts costs;
  nQVWIN000::HMODULE m = nQVWIN000::LoadLibraryExW(modulePath().c_str(), nullptr, 0);
  if (m == nullptr) return costs;
  dl_iterate_phdr(&countRelocations, &costs);
  // The copied-on-write pages of every mapping of the module's file (its
  // "Anonymous" kB; "Private_Dirty" would also count file pages not yet
  // written back after a link): a mapping's header line ("start-end perms
  // offset device inode path") is followed by its "Key: value" lines.
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inModule = false;
  const std::string path = QV_MODULE_PATH;
  while (std::getline(smaps, line)) {
    unsigned long start = 0;
    unsigned long end = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2) {
      inModule = line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0;
      continue;
    }
    unsigned long kb = 0;
    if (inModule && std::sscanf(line.c_str(), "Anonymous: %lu kB", &kb) == 1) {
      costs.dirtyPages += static_cast<double>(kb) / 4.0;
    }
  }
  nQVWIN000::FreeLibrary(m);
  return costs;
}

void reportRelocationsAndDirtyPages(benchmark::State& state) {
  const tLoadCosts costs = loadCosts();
  state.counters["relocations"] = costs.relocations;
  state.counters["dirty_pages"] = costs.dirtyPages;
}

// Both in one loop, alternating, so the ratio compares like with like.
void BM_LoadAgainstEmptyModule(benchmark::State& state) {
  using tClock = std::chrono::steady_clock;
  tClock::duration moduleTime{};
  tClock::duration emptyTime{};
  for (auto _ : state) {
    const auto t0 = tClock::now();
    const bool loaded = loadAndUnload(modulePath());
    const auto t1 = tClock::now();
    const bool emptyLoaded = loadAndUnload(emptyModulePath());
    const auto t2 = tClock::now();
    if (!loaded || !emptyLoaded) {
      state.SkipWithError("a module did not load");
      break;
    }
    moduleTime += t1 - t0;
    emptyTime += t2 - t1;
    nQVKEVA100::clearEventLog();
  }
  const double n = static_cast<double>(state.iterations());
  const double moduleUs = std::chrono::duration<double, std::micro>(moduleTime).count() / n;
  const double emptyUs = std::chrono::duration<double, std::micro>(emptyTime).count() / n;
  state.counters["module_us"] = moduleUs;
  state.counters["empty_module_us"] = emptyUs;
  state.counters["ratio"] = emptyUs > 0 ? moduleUs / emptyUs : 0;
  reportRelocationsAndDirtyPages(state);
}
BENCHMARK(BM_LoadAgainstEmptyModule)->Unit(benchmark::kMicrosecond);

}  // namespace
