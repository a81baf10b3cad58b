// Loading and unloading the module through the loader stand-in, with every
// platform library it needs already loaded (they are linked into this
// program), against a module that exports only an empty entry point, loaded
// through the same loader in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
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
}
BENCHMARK(BM_LoadAgainstEmptyModule)->Unit(benchmark::kMicrosecond);

}  // namespace
