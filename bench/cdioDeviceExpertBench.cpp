// The clocked digital device expert on a PCI Express board, sample clocked
// for input, as the framework configures a task.  The board's row is copied
// with the onboard rate limits and the clocked-capable port the product
// data leave out, so the compile runs to the end with a clean status.
// First: made, initialized and compiled over the 32 lines of port 0 as one
// channel.  Then: one verify+commit of a task of 1 to 32 channels of one
// line each, the task facade's logs cleared outside the timed window, with
// the module's share reported beside the time spent in the facade.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/taskBenchSupport.h"
#include "testsupport/cdioDeviceExpert.h"

namespace {

using tTask = nQVTEST000::tCDIODeviceExpertTaskOn<nQVTEST000::tFakeTaskFacade>;
using tTimedTask = nQVTEST000::tCDIODeviceExpertTaskOn<nQVBENCH000::tTimedTaskFacade<nQVTEST000::tFakeTaskFacade>>;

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

// One verify+commit of a clocked input task of range(0) one-line channels.
void clockedInputVerifyCommit(benchmark::State& state) {
  const nQVTARNRLP100::tProductDescriptorRecord* board = nQVTEST000::firstProductOnBus(7);
  if (board == nullptr) {
    state.SkipWithError("no PCI Express board in the product data");
    return;
  }
  const auto channels = static_cast<uint32_t>(state.range(0));
  const nQVTEST000::tClockedPortProduct product(*board, 1e7);
  tTimedTask t(product);
  t.initialize();
  for (uint32_t line = 0; line < channels; ++line) t.addChannel(tTimedTask::lines(line, line), 0);
  t.clockedFinite(0);
  if (t.status.getCode() != 0) {
    state.SkipWithError("the channels were not created cleanly");
    return;
  }
  t.task.clearLogs();
  uint64_t total = 0;
  uint64_t inside = 0;
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    nQVBENCH000::timed(total, [&] {
      t.expert->analyzeChannels(status);
      t.expert->analyzeTiming(status);
      t.expert->compile(status);
    });
    if (status.getCode() != 0) {
      state.SkipWithError("the clocked input task did not verify and commit cleanly");
      break;
    }
    inside += t.task.insideNs;
    state.PauseTiming();
    t.task.clearLogs();
    nQVROVA220::resetRoutingRecords();
    state.ResumeTiming();
  }
  nQVBENCH000::reportShares(state, total, inside, channels);
}
BENCHMARK(clockedInputVerifyCommit)->RangeMultiplier(2)->Range(1, 32);

}  // namespace
