// Device services: a counted acquire plus release of a topography table that
// is already inflated (the lock and the count, no inflation), and one device
// attribute answers recomputed from the product data.
#include <benchmark/benchmark.h>

#include "module/devices/tAttributeReflector.h"
#include "module/devices/tTopographyState.h"
#include "platform/vtxfu/peva/tListValue.h"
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

// The terminal configurations of the first listed AI channel (attribute
// 9026): the channel lookup by name and the list, on every request.
void BM_ReflectorNamedAIChannelConfigurations(benchmark::State& state) {
  const nQVTARNRLP100::tProductDescriptorRecord* record = nullptr;
  for (const auto* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->physicalChannelDescriptor != nullptr &&
        r->physicalChannelDescriptor->aiChannels != nullptr && r->physicalChannelDescriptor->aiChannels[0] != nullptr) {
      record = r;
      break;
    }
  }
  if (record == nullptr) {
    state.SkipWithError("no product lists its AI channels");
    return;
  }
  nQVTARNR100::tAttributeReflector reflector;
  reflector.bind(record, nullptr);
  const nQVVTXS100::tCaseInsensitiveBasicString name(record->physicalChannelDescriptor->aiChannels[0]->name);
  for (auto _ : state) {
    nQVPEVA100::tI32ListValue list;
    nQVTRAX100::tStatus2 status;
    reflector.getDeviceAttribute(9026, name, list, status);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_ReflectorNamedAIChannelConfigurations);

// The voltage range list (attribute 10640) of the product that lists its AI
// channels, rebuilt from the front-end rules on every request.
void BM_ReflectorAIRangeList(benchmark::State& state) {
  const nQVTARNRLP100::tProductDescriptorRecord* record = nullptr;
  for (const auto* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->physicalChannelDescriptor != nullptr &&
        r->physicalChannelDescriptor->aiChannels != nullptr && r->physicalChannelDescriptor->aiChannels[0] != nullptr) {
      record = r;
      break;
    }
  }
  if (record == nullptr) {
    state.SkipWithError("no product lists its AI channels");
    return;
  }
  nQVTARNR100::tAttributeReflector reflector;
  reflector.bind(record, nullptr);
  const nQVVTXS100::tCaseInsensitiveBasicString none;
  for (auto _ : state) {
    nQVPEVA100::tF64ListValue list;
    nQVTRAX100::tStatus2 status;
    reflector.getDeviceAttribute(10640, none, list, status);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_ReflectorAIRangeList);

}  // namespace
