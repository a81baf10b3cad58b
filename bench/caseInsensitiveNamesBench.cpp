#include <benchmark/benchmark.h>

#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace {

using Cmp = nQVVTXS100::tLocaleConsideringWideStringComparitor;

// Two 20-character ASCII names that differ only in case: the fast path.
void BM_CompareAsciiNames(benchmark::State& state) {
  static const char16_t a[] = u"Dev1/ai/SampleClockX";
  static const char16_t b[] = u"dev1/AI/sampleclockx";
  for (auto _ : state) benchmark::DoNotOptimize(Cmp::compare(a, a + 20, b, b + 20));
}
BENCHMARK(BM_CompareAsciiNames);

// Names with sharp s, ligatures and fullwidth letters: the slow path.
void BM_CompareNonAsciiNames(benchmark::State& state) {
  static const char16_t a[] = u"Stra\u00DFe\uFB03x\uFF21\uFF22\u2160";
  static const char16_t b[] = u"STRASSEFFIX\uFF41\uFF42\u2170";
  const size_t na = std::size(a) - 1, nb = std::size(b) - 1;
  for (auto _ : state) benchmark::DoNotOptimize(Cmp::compare(a, a + na, b, b + nb));
}
BENCHMARK(BM_CompareNonAsciiNames);

void BM_FindPrefix(benchmark::State& state) {
  static const char16_t text[] = u"Dev1/aignd/12";
  static const char16_t pattern[] = u"AIGND/";
  for (auto _ : state) {
    benchmark::DoNotOptimize(nQVVTXS100::tCaseInsensitiveBasicString::find(text, 13, 0, pattern, 6));
  }
}
BENCHMARK(BM_FindPrefix);

}  // namespace
