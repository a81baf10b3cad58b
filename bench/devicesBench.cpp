// Device services: a counted acquire plus release of a topography table that
// is already inflated (the lock and the count, no inflation).
#include <benchmark/benchmark.h>

#include "module/devices/tTopographyState.h"
#include "tests/devices/topographyTable.h"

namespace {

void BM_TopographyAcquireReleaseInflated(benchmark::State& state) {
  const std::vector<uint8_t> table = nQVTEST000::smallTopographyTable();
  const std::vector<uint8_t> stream = nQVTEST000::compressTable(table);
  nQVTARNR100::tTopographyState topography(
      {stream.data(), static_cast<uint32_t>(stream.size()), static_cast<uint32_t>(table.size()), nullptr, 0, nullptr});
  int32_t status = 0;
  topography.acquire(status);  // held throughout, so the loop never inflates
  for (auto _ : state) {
    topography.acquire(status);
    benchmark::DoNotOptimize(topography.table());
    topography.release(status);
  }
  topography.release(status);
  if (status != 0) state.SkipWithError("acquisition failed");
}
BENCHMARK(BM_TopographyAcquireReleaseInflated);

}  // namespace
