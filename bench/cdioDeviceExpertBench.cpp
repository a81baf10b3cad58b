// The clocked digital device expert made, initialized and compiled for an
// input task over the 32 lines of port 0 of a PCI Express board, sample
// clocked, as the framework configures a task.  The product data give the
// boards' ports no clocked-capable flag, so the compile ends at the
// clocked-port check; the measure covers initialize and the compile up to it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "testsupport/cdioDeviceExpert.h"

namespace {

using tTask = nQVTEST000::tCDIODeviceExpertTaskOn<nQVTEST000::tFakeTaskFacade>;

void clockedInputInitializeAndCompile(benchmark::State& state) {
  const std::u16string lines = tTask::lines(0, 31);
  for (auto _ : state) {
    // The device, the hardware configuration and the expert's creation are
    // not measured, nor the destruction.
    state.PauseTiming();
    auto t = std::make_unique<tTask>();
    state.ResumeTiming();
    t->initialize();
    t->addChannel(lines, 0);
    t->clockedFinite(0);
    t->expert->compile(t->status);
    state.PauseTiming();
    const int32_t code = t->status.getCode();
    t.reset();
    state.ResumeTiming();
    if (code != -201062) {
      state.SkipWithError("the task did not compile as far as the product data allow");
      return;
    }
  }
}
BENCHMARK(clockedInputInitializeAndCompile);

}  // namespace
