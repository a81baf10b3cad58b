// One verification and commit of a clocked digital input task with a
// digital start trigger, as every compile of the task runs it: the rate,
// the timebase and divisor, the triggers, the exports and the timing
// controller settings updated.
#include <benchmark/benchmark.h>

#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "testsupport/cdioTimingExperts.h"
#include "testsupport/tNeutralTaskFacade.h"

namespace {

using tInput =
    nQVTEST000::tCDIOTimingExpertUnderTest<nQVTARNX100::tKORACDIOInputTimingExpert, nQVTEST000::tNeutralTaskFacade>;

void inputVerifyAndCommit(benchmark::State& state) {
  const nQVTEST000::tClockedDigitalProduct product(7, 1e7);
  tInput t(product.record, "nQVTARNX100::tKORACDIOInputTimingExpert");
  t.initialize();
  t.set<int32_t>(0x1347, 10388);
  t.set<int32_t>(0x1300, 10178);
  t.set<uint64_t>(0x1310, 1000);
  t.set<double>(0x1344, 100000.0);
  t.set<int32_t>(0x1393, 10150);
  t.set<nQVTARNX100::tTerminalName>(0x1407, nQVTARNX100::tTerminalName(u"/Dev1/PFI0"));
  t.expert->verifyAndCommit(1000, t.status);
  if (t.status.isFatal()) {
    state.SkipWithError("the task could not be verified");
    return;
  }
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    t.expert->verifyAndCommit(1000, status);
    benchmark::DoNotOptimize(status.getCode());
  }
}
BENCHMARK(inputVerifyAndCommit);

}  // namespace
