// The AI device expert: creating one channel and compiling a four-channel
// on-demand task on the simulated device, and verifying and committing an
// on-demand task of 1 to 32 channels on a completed copy of a PCI Express
// board row, which has 32 AI channels (the host's task facade records the
// deployed settings, as the framework's keeps them).  The stand-ins' logs
// are cleared outside the timed window, so every iteration runs on the same
// state; the task benchmarks report the module's share beside the time
// spent in the task facade.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/taskBenchSupport.h"
#include "module/ai/tAIDeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aiDeviceExpertBoards.h"

namespace {

using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0xBE, 0x4C, 0xA1, 0xDE, 0, 0, 0, 1};
const nQVHUXO100::tGUID kDevice(0x5EEDBE4C, 0x0004, 0x0005, kTail);

struct tBenchTask {
  nQVBENCH000::tTimedTaskFacade<> facade;
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAIDeviceExpert* expert = nullptr;
  std::vector<std::u16string> names;
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;

  // On the simulated device, or, when a board row's copy is given, on a
  // device of its product that reads the copy in place of its row.
  explicit tBenchTask(size_t channels = 4, const nQVTEST000::tAIBoardRow* board = nullptr) {
    // The facade the host's task offers: its channel side and the routing
    // library's view.
    facade.offersChannelSide = true;
    facade.offersRoutingView = true;
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAIDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAIDeviceExpert>(object);
    tStatus2 status;
    if (board == nullptr) {
      expert->initialize(&facade, nQVSIM000::seedSimulatedDevice(kDevice), status);
    } else {
      nQVSIM000::tSimDeviceRecord device;
      device.guid = kDevice;
      device.productNumber = board->record().productID;
      device.simulated = 0;
      nQVTARNX100::tAIDeviceExpertTestAccess::initializeOn(*expert, &facade, nQVSIM000::seedDevice(device),
                                                           board->record(), status);
    }
    names.reserve(channels);
    configurations.reserve(channels);
    for (size_t i = 0; i < channels; ++i) {
      names.push_back(nQVBENCH000::channelName(u"ai", i));
      configurations.push_back(nQVTEST000::makeConfiguration({names.back().c_str()}));
    }
  }
  ~tBenchTask() {
    int32_t code = 0;
    nQVTARNR100::destroyThroughClass(object, code);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  bool create(size_t i, tStatus2& status) {
    const auto& configuration = configurations[i];
    return expert->createChannel(configuration.getPhysicalChannelNameVtrRef()[0],
                                 nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), status) != nullptr;
  }
};

void BM_AIDeviceExpertCreateChannel(benchmark::State& state) {
  tBenchTask task;
  const nQVSTL100::tWString name(u"ai0");
  for (auto _ : state) {
    tStatus2 status;
    const bool made = task.create(0, status);
    benchmark::DoNotOptimize(made);
    task.expert->disableChannel(name, status);
    if (!made || status.isFatal()) state.SkipWithError("createChannel failed");
    nQVBENCH000::clearOutsideTimedWindow(state, task.facade);
  }
}
BENCHMARK(BM_AIDeviceExpertCreateChannel);

void BM_AIDeviceExpertCompileFourChannelsOnDemand(benchmark::State& state) {
  tBenchTask task;
  tStatus2 setup;
  for (size_t i = 0; i < 4; ++i) task.create(i, setup);
  if (setup.isFatal()) state.SkipWithError("channels not created");
  for (auto _ : state) {
    tStatus2 status;
    task.expert->compile(status);
    if (status.isFatal()) state.SkipWithError("compile failed");
    nQVBENCH000::clearOutsideTimedWindow(state, task.facade);
  }
}
BENCHMARK(BM_AIDeviceExpertCompileFourChannelsOnDemand);

// One verify+commit of an on-demand task of range(0) channels on the PCI
// Express board row's copy.
void BM_AIDeviceExpertVerifyCommitOnDemand(benchmark::State& state) {
  const auto channels = static_cast<size_t>(state.range(0));
  static const nQVTEST000::tAIBoardRow board(nQVTARNRLP100::kBusTypePCIExpress);
  tBenchTask task(channels, &board);
  tStatus2 setup;
  for (size_t i = 0; i < channels && setup.isNotFatal(); ++i) task.create(i, setup);
  if (setup.isFatal()) {
    state.SkipWithError("channels not created");
    return;
  }
  task.facade.clearLogs();
  uint64_t total = 0;
  uint64_t inside = 0;
  for (auto _ : state) {
    tStatus2 status;
    nQVBENCH000::timed(total, [&] {
      task.expert->analyzeChannels(status);
      task.expert->analyzeTiming(status);
      task.expert->compile(status);
    });
    if (status.isFatal()) {
      state.SkipWithError("verify or commit failed");
      break;
    }
    inside += task.facade.insideNs;
    state.PauseTiming();
    task.facade.clearLogs();
    nQVROVA220::resetRoutingRecords();
    state.ResumeTiming();
  }
  nQVBENCH000::reportShares(state, total, inside, channels);
}
BENCHMARK(BM_AIDeviceExpertVerifyCommitOnDemand)->RangeMultiplier(2)->Range(1, 32);

}  // namespace
