#include <benchmark/benchmark.h>

#include "module/runtime/strings/nString.h"
#include "module/runtime/timing/timerFunctions.h"

namespace {

void BM_ParseInt(benchmark::State& state) {
  static const char* const kTexts[] = {"12", "  -0x1A", "16#FF", "4294967295"};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(nQVKOALA_1_0::nString::parseInt(kTexts[i & 3]));
    ++i;
  }
}
BENCHMARK(BM_ParseInt);

void BM_FixedPointMultiply(benchmark::State& state) {
  // A sample period of 1/3 us in seconds, times a sample count.
  const nQVTARNR100::tInt128 period{0x000015FE4B8A0000u, 0};
  nQVTARNR100::tInt128 count{0, 1000};
  for (auto _ : state) {
    nQVTARNR100::tInt128 a = count;
    nQVTARNR100::multiplyInt128(a, period);
    benchmark::DoNotOptimize(a);
    ++count.high;
  }
}
BENCHMARK(BM_FixedPointMultiply);

}  // namespace
