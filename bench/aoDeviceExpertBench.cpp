// The AO device expert on the simulated device: compiling a software-timed
// task of both its analog outputs (the host's task facade records the
// deployed settings, as the framework's keeps them).
#include <benchmark/benchmark.h>

#include <vector>

#include "module/ao/tAORefactorDeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testsupport/aiChannelFixtures.h"

namespace {

using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0xBE, 0x4C, 0xA0, 0xDE, 0, 0, 0, 3};
const nQVHUXO100::tGUID kDevice(0x5EEDBE4E, 0x0004, 0x0007, kTail);

void BM_AODeviceExpertCompileSoftwareTimed(benchmark::State& state) {
  nQVROVA220::resetRoutingRecords();
  nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
  nQVSIM000::tHostTask host;
  int32_t code = 0;
  nQVHUXO100::tObject* object = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code).newInstance(code);
  auto* expert = nQVTARNR100::tokenCast<nQVTARNX100::tAORefactorDeviceExpert>(object);
  tStatus2 status;
  expert->initialize(&host.facade(), nQVSIM000::seedSimulatedDevice(kDevice), status);
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;
  for (const char16_t* name : {u"ao0", u"ao1"}) configurations.push_back(nQVTEST000::makeConfiguration({name}));
  for (const auto& configuration : configurations) {
    expert->createChannel(configuration.getPhysicalChannelNameVtrRef()[0],
                          nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), status);
  }
  expert->analyzeChannels(status);
  if (status.isFatal()) state.SkipWithError("the task could not be built");
  for (auto _ : state) {
    tStatus2 s;
    expert->compile(s);
    benchmark::DoNotOptimize(s);
    if (s.isFatal()) {
      state.SkipWithError("compile failed");
      break;
    }
  }
  nQVTARNR100::destroyThroughClass(object, code);
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
  nQVROVA220::clearRoutingDevices();
}
BENCHMARK(BM_AODeviceExpertCompileSoftwareTimed);

}  // namespace
