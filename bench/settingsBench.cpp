// Serializing and deserializing the largest settings object: the analog
// input front-end settings with one channel record per scan-list entry.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "module/expertbase/settings/tAIScanningFrontEndSettings.h"
#include "platform/traxu/objectStreams.h"

namespace {

using nQVTARNR100::tAIScanningFrontEndChannelRecord;
using nQVTARNR100::tAIScanningFrontEndSettings;

void fillScanList(tAIScanningFrontEndSettings& s, int64_t entries) {
  for (int64_t i = 0; i < entries; ++i) {
    tAIScanningFrontEndChannelRecord r;
    r.lastEntryFlag = i + 1 == entries ? 1 : 0;
    r.multiplexerIndex = static_cast<uint32_t>(i);
    for (uint32_t k = 0; k < 4; ++k) r.reserved20.push_back(k);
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

namespace {

// Writing and then reading the largest settings object against copying its
// serialized bytes into a new buffer and out again, in the same run: the
// stream work is compared with the cheapest way of moving the same bytes.
void BM_SettingsRoundTripAgainstMemcpy(benchmark::State& state) {
  tAIScanningFrontEndSettings source;
  fillScanList(source, state.range(0));
  tAIScanningFrontEndSettings target;
  std::vector<uint8_t> out;
  using tClock = std::chrono::steady_clock;
  tClock::duration streamTime{};
  tClock::duration copyTime{};
  size_t size = 0;
  for (auto _ : state) {
    const auto t0 = tClock::now();
    nQVTRAX100::tStatus2 status;
    nQVHUXO100::tBinaryObjectWriter writer;
    source.writeExternal(writer, status);
    nQVHUXO100::tBinaryObjectReader reader(writer.bytes().data(), writer.bytes().size());
    target.readExternal(reader, status);
    benchmark::DoNotOptimize(target.channels.data());
    const auto t1 = tClock::now();
    const std::vector<uint8_t>& bytes = writer.bytes();
    std::vector<uint8_t> copy(bytes.size());
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    out.resize(copy.size());
    std::memcpy(out.data(), copy.data(), copy.size());
    benchmark::DoNotOptimize(out.data());
    const auto t2 = tClock::now();
    if (!status.isSuccess()) {
      state.SkipWithError("a stream operation failed");
      break;
    }
    streamTime += t1 - t0;
    copyTime += t2 - t1;
    size = bytes.size();
  }
  const double n = static_cast<double>(state.iterations());
  const double streamUs = std::chrono::duration<double, std::micro>(streamTime).count() / n;
  const double copyUs = std::chrono::duration<double, std::micro>(copyTime).count() / n;
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["stream_us"] = streamUs;
  state.counters["memcpy_us"] = copyUs;
  state.counters["stream_ns_per_record"] = streamUs * 1e3 / static_cast<double>(state.range(0));
  state.counters["ratio"] = copyUs > 0 ? streamUs / copyUs : 0;
}
// 256 records against its floor; 16 to 4096 for the cost per record, which
// stays flat.
BENCHMARK(BM_SettingsRoundTripAgainstMemcpy)->Arg(256)->Arg(16)->Arg(64)->Arg(1024)->Arg(4096);

}  // namespace
