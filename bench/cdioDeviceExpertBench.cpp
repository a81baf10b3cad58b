// The clocked digital device expert made, initialized and compiled for an
// input task over the 32 lines of port 0 of a PCI Express board, sample
// clocked, as the framework configures a task.  The board's row is copied
// with the onboard rate limits and the clocked-capable port the product
// data leave out, so the compile runs to the end with a clean status.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "testsupport/cdioDeviceExpert.h"

namespace {

using tTask = nQVTEST000::tCDIODeviceExpertTaskOn<nQVTEST000::tFakeTaskFacade>;

void clockedInputInitializeAndCompile(benchmark::State& state) {
  const nQVTARNRLP100::tProductDescriptorRecord* board = nQVTEST000::firstProductOnBus(7);
  if (board == nullptr) {
    state.SkipWithError("no PCI Express board in the product data");
    return;
  }
  const nQVTEST000::tClockedPortProduct product(*board, 1e7);
  const std::u16string lines = tTask::lines(0, 31);
  for (auto _ : state) {
    // The device, the hardware configuration and the expert's creation are
    // not measured, nor the destruction.
    state.PauseTiming();
    auto t = std::make_unique<tTask>(product);
    state.ResumeTiming();
    t->initialize();
    t->addChannel(lines, 0);
    t->clockedFinite(0);
    t->expert->compile(t->status);
    state.PauseTiming();
    const int32_t code = t->status.getCode();
    t.reset();
    state.ResumeTiming();
    if (code != 0) {
      state.SkipWithError("the clocked input task did not compile cleanly");
      return;
    }
  }
}
BENCHMARK(clockedInputInitializeAndCompile);

}  // namespace
