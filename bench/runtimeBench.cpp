#include <benchmark/benchmark.h>

#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/tStatus.h"

namespace nQVBENCH000 {

class tProbe : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tProbe);
  uint64_t payload[4] = {};
};

}  // namespace nQVBENCH000

QV_REGISTER_CLASS(nQVBENCH000::tProbe, "nQVBENCH000::tProbe", QV_MODULE_BASES(), QV_PLATFORM_BASES());

namespace {

using nQVTARNR100::nQVKOALA_1_0::mergeStatus;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

void BM_CreateAndDestroyByName(benchmark::State& state) {
  for (auto _ : state) {
    int32_t status = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVBENCH000::tProbe", status);
    auto* p = nQVTARNR100::createInstanceAs<nQVBENCH000::tProbe>(cls, status);
    benchmark::DoNotOptimize(p);
    nQVTARNR100::destroyThroughClass(p, status);
  }
}
BENCHMARK(BM_CreateAndDestroyByName);

void BM_SetErrorStatus(benchmark::State& state) {
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    setStatus(status, -50150, "source\\qvmfxx\\tTimingExpert", 412);
    benchmark::DoNotOptimize(status.getCode());
  }
}
BENCHMARK(BM_SetErrorStatus);

void BM_RefusedReport(benchmark::State& state) {
  nQVTRAX100::tStatus2 status;
  setStatus(status, -1, "a", 1);
  for (auto _ : state) benchmark::DoNotOptimize(setStatus(status, -50150, "b", 2));
}
BENCHMARK(BM_RefusedReport);

void BM_MergeStatus(benchmark::State& state) {
  nQVTRAX100::tStatus2 from;
  setStatus(from, -50150, "source\\qvmfxx\\tTimingExpert", 412);
  for (auto _ : state) {
    nQVTRAX100::tStatus2 into;
    setStatus(into, 200017, "w", 1);
    mergeStatus(into, from);
    benchmark::DoNotOptimize(into.getCode());
  }
}
BENCHMARK(BM_MergeStatus);

void BM_StatusRecordBridge(benchmark::State& state) {
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    nQVBRISK000::runWithStatusRecord(status, [](nQVBRISK000::tStatus& r) {
      nQVBRISK000::setStatusWithLocation(r, -50004, "qvtarnru", "dep_mirror/deps/qvkoala/includes/qvkoala/mxa/nstring",
                                         90);
    });
    benchmark::DoNotOptimize(status.getCode());
  }
}
BENCHMARK(BM_StatusRecordBridge);

}  // namespace
