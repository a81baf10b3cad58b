#include <benchmark/benchmark.h>

#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"

namespace {

using namespace nQVTARNRLP100;

// The last row: the longest scan of the table.
void BM_FindCapsByProductID(benchmark::State& state) {
  for (auto _ : state) {
    int32_t code = 0;
    benchmark::DoNotOptimize(findCapsByProductID(0x756A, nQVBRISK000::tStatusRef::forCode(code)));
  }
}
BENCHMARK(BM_FindCapsByProductID);

void BM_FindCapsByProductName(benchmark::State& state) {
  for (auto _ : state) {
    int32_t code = 0;
    benchmark::DoNotOptimize(findCapsByProductName("USB-K118 (64 MS) (KBUS)", nQVBRISK000::tStatusRef::forCode(code)));
  }
}
BENCHMARK(BM_FindCapsByProductName);

void BM_IntervalEquality(benchmark::State& state) {
  const tInterval a{{-10, 0, 1}, {10, 0, 1}};
  const tInterval b{{-10000, -3, 1}, {10000, -3, 1}};
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    benchmark::DoNotOptimize(tInterval::isEqual(a, b, status));
  }
}
BENCHMARK(BM_IntervalEquality);

}  // namespace
