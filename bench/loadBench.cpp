#include <benchmark/benchmark.h>

#include <string>

#include "platform/kevau/eventLog.h"
#include "platform/win32/loader.h"

namespace {

void BM_LoadAndUnloadModule(benchmark::State& state) {
  std::u16string path;
  for (const char* p = QV_MODULE_PATH; *p != 0; ++p) path.push_back(static_cast<unsigned char>(*p));
  for (auto _ : state) {
    nQVWIN000::HMODULE m = nQVWIN000::LoadLibraryExW(path.c_str(), nullptr, 0);
    if (m == nullptr) {
      state.SkipWithError("the module did not load");
      break;
    }
    nQVWIN000::FreeLibrary(m);
    state.PauseTiming();
    nQVKEVA100::clearEventLog();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAndUnloadModule)->Unit(benchmark::kMicrosecond);

}  // namespace
