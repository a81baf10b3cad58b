// The AO device expert: compiling a software-timed task of both analog
// outputs of the simulated device, and verifying and committing a
// software-timed task of 1 to 32 channels on a PCI Express board whose row
// is copied with 32 AO channel records (the product data hold none).  The
// host's task facade records the deployed settings, as the framework's keeps
// them; its logs are cleared outside the timed window, and the task
// benchmark reports the module's share beside the time spent in the facade.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "bench/taskBenchSupport.h"
#include "module/ao/tAORefactorDeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aoChannelFixtures.h"
#include "testsupport/aoDeviceExpertAccess.h"

namespace {

using nQVTRAX100::tStatus2;

const uint8_t kTail[8] = {0xBE, 0x4C, 0xA0, 0xDE, 0, 0, 0, 3};
const nQVHUXO100::tGUID kDevice(0x5EEDBE4E, 0x0004, 0x0007, kTail);

// An AO device expert initialized on a device of the product, reading the
// copy given (when one is) from before its first channel.
struct tBenchTask {
  nQVBENCH000::tTimedTaskFacade<> facade;
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAORefactorDeviceExpert* expert = nullptr;
  std::deque<nQVQATA200::tPhysicalChannelConfiguration> configurations;
  tStatus2 status;

  explicit tBenchTask(const nQVTARNRLP100::tProductDescriptorRecord* copy = nullptr) {
    facade.offersChannelSide = true;
    facade.offersRoutingView = true;
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAORefactorDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAORefactorDeviceExpert>(object);
    if (copy == nullptr) {
      expert->initialize(&facade, nQVSIM000::seedSimulatedDevice(kDevice), status);
    } else {
      nQVSIM000::tSimDeviceRecord device;
      device.guid = kDevice;
      device.productNumber = copy->productID;
      expert->initialize(&facade, nQVSIM000::seedDevice(device), status);
      nQVTARNX100::tAORefactorDeviceExpertTestAccess::use(*expert, *copy);
    }
  }
  ~tBenchTask() {
    int32_t code = 0;
    nQVTARNR100::destroyThroughClass(object, code);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  tBenchTask(const tBenchTask&) = delete;
  tBenchTask& operator=(const tBenchTask&) = delete;

  void create(const std::u16string& name) {
    configurations.push_back(nQVTEST000::makeConfiguration({name.c_str()}));
    expert->createChannel(nQVSTL100::tWString(name.c_str()),
                          nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status);
  }
};

void BM_AODeviceExpertCompileSoftwareTimed(benchmark::State& state) {
  tBenchTask task;
  for (const char16_t* name : {u"ao0", u"ao1"}) task.create(name);
  task.expert->analyzeChannels(task.status);
  if (task.status.isFatal()) state.SkipWithError("the task could not be built");
  for (auto _ : state) {
    tStatus2 s;
    task.expert->compile(s);
    benchmark::DoNotOptimize(s);
    if (s.isFatal()) {
      state.SkipWithError("compile failed");
      break;
    }
    nQVBENCH000::clearOutsideTimedWindow(state, task.facade);
  }
}
BENCHMARK(BM_AODeviceExpertCompileSoftwareTimed);

// The simulated device's row copied with the AO channels "ao0" to "ao31".
std::unique_ptr<nQVTEST000::tAOFixtureProduct> rowWith32Outputs() {
  const nQVTARNRLP100::tProductDescriptorRecord* row = nQVTEST000::simulatedDeviceRow();
  if (row == nullptr) return nullptr;
  auto f = nQVTEST000::makeAOFixture(*row);
  f->names.clear();
  f->records.clear();
  f->recordPointers.clear();
  for (uint32_t i = 0; i < 32; ++i) f->names.push_back(nQVBENCH000::channelName(u"ao", i));
  for (uint32_t i = 0; i < 32; ++i) {
    nQVTARNRLP100::tAOChannelRecord r{};
    r.kind = nQVTARNRLP100::kChannelKindAO;
    r.name = f->names[i].c_str();
    r.channelNumber = i;
    f->records.push_back(r);
  }
  for (const auto& r : f->records) f->recordPointers.push_back(&r);
  f->recordPointers.push_back(nullptr);
  f->channels.aoChannels = f->recordPointers.data();
  return f;
}

// One verify+commit of a software-timed task of range(0) channels.
void BM_AODeviceExpertVerifyCommitSoftwareTimed(benchmark::State& state) {
  const auto channels = static_cast<size_t>(state.range(0));
  const auto board = rowWith32Outputs();
  if (!board) {
    state.SkipWithError("no simulated device in the product data");
    return;
  }
  tBenchTask task(&board->product);
  for (size_t i = 0; i < channels && task.status.isNotFatal(); ++i) task.create(board->names[i]);
  if (task.status.isFatal()) {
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
      task.expert->compile(status);
    });
    if (status.isFatal()) {
      state.SkipWithError(("verify or commit failed: " + std::to_string(status.getCode()) + " " + status.getFile() +
                           ":" + std::to_string(status.getLine()))
                              .c_str());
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
BENCHMARK(BM_AODeviceExpertVerifyCommitSoftwareTimed)->RangeMultiplier(2)->Range(1, 32);

}  // namespace
