// Compiling a 32-line digital channel as every clocked digital task does:
// the channel expert's compile (line attributes to the line nodes, the
// user-mode check), then the channel group's (the data-transfer agreement
// and the filter line specifications of all 32 lines).
#include <benchmark/benchmark.h>

#include "testsupport/digitalTaskParts.h"
#include "testsupport/tNeutralTaskFacade.h"

namespace {

using tParts = nQVTEST000::tDigitalTaskPartsOn<nQVTEST000::tNeutralTaskFacade>;

uint32_t boardProduct() {
  const nQVTARNRLP100::tProductDescriptorRecord* r = nQVTEST000::firstProductOnBus(7);
  return r != nullptr ? r->productID : 0;
}

void compile32LineChannel(benchmark::State& state) {
  tParts parts(boardProduct());
  parts.hardware
      .portLines(0, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                     16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31})
      .port(u"port0", 0);
  parts.initialize();
  nQVTARNX100::tCDIOChannelExpert* channel = parts.addChannel(u"lines", u"port0", 0);
  parts.initializeGroup();
  if (channel == nullptr || parts.status.isFatal() || channel->getLineInfos().size() != 32) {
    state.SkipWithError("the channel could not be set up");
    return;
  }
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    channel->compile(status);
    parts.group.compile(status);
    channel->setCoercedAndMarkVerified(status);
    benchmark::DoNotOptimize(status.getCode());
  }
  state.counters["input_filter_lines"] = static_cast<double>(parts.deviceNode().inputFilterLines.size());
}
BENCHMARK(compile32LineChannel);

}  // namespace
