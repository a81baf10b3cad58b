// Serializing and deserializing the largest settings object: the analog
// input front-end settings with one channel record per scan-list entry.
#include <benchmark/benchmark.h>

#include "module/expertbase/settings/tAIScanningFrontEndSettings.h"
#include "platform/traxu/objectStreams.h"

namespace {

using nQVTARNR100::tAIScanningFrontEndChannelRecord;
using nQVTARNR100::tAIScanningFrontEndSettings;

void fillScanList(tAIScanningFrontEndSettings& s, int64_t entries) {
  for (int64_t i = 0; i < entries; ++i) {
    tAIScanningFrontEndChannelRecord r;
    r.field1 = i + 1 == entries ? 1 : 0;
    r.field8 = static_cast<uint32_t>(i);
    for (uint32_t k = 0; k < 4; ++k) r.field20.push_back(k);
    s.channels.push_back(r);
  }
}

void BM_WriteAIScanningFrontEndSettings(benchmark::State& state) {
  tAIScanningFrontEndSettings s;
  fillScanList(s, state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    nQVHUXO100::tBinaryObjectWriter writer;
    s.writeExternal(writer, status);
    bytes = writer.bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteAIScanningFrontEndSettings)->Arg(16)->Arg(256);

void BM_ReadAIScanningFrontEndSettings(benchmark::State& state) {
  tAIScanningFrontEndSettings source;
  fillScanList(source, state.range(0));
  nQVTRAX100::tStatus2 status;
  nQVHUXO100::tBinaryObjectWriter writer;
  source.writeExternal(writer, status);
  const std::vector<uint8_t>& bytes = writer.bytes();
  tAIScanningFrontEndSettings target;
  for (auto _ : state) {
    nQVTRAX100::tStatus2 readStatus;
    nQVHUXO100::tBinaryObjectReader reader(bytes.data(), bytes.size());
    target.readExternal(reader, readStatus);
    benchmark::DoNotOptimize(target.channels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadAIScanningFrontEndSettings)->Arg(16)->Arg(256);

}  // namespace
