// The AI device expert on the simulated device: creating one channel, and
// compiling a four-channel on-demand task (the host's task facade records
// the deployed settings, as the framework's keeps them).
#include <benchmark/benchmark.h>

#include <vector>

#include "module/ai/tAIDeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testsupport/aiChannelFixtures.h"

namespace {

using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0xBE, 0x4C, 0xA1, 0xDE, 0, 0, 0, 1};
const nQVHUXO100::tGUID kDevice(0x5EEDBE4C, 0x0004, 0x0005, kTail);

struct tBenchTask {
  nQVSIM000::tHostTask host;
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAIDeviceExpert* expert = nullptr;
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;

  tBenchTask() {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAIDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAIDeviceExpert>(object);
    tStatus2 status;
    expert->initialize(&host.facade(), nQVSIM000::seedSimulatedDevice(kDevice), status);
    for (const char16_t* name : {u"ai0", u"ai1", u"ai2", u"ai3"}) {
      configurations.push_back(nQVTEST000::makeConfiguration({name}));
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
  }
}
BENCHMARK(BM_AIDeviceExpertCompileFourChannelsOnDemand);

}  // namespace
