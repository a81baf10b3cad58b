// One bring-up of the sim's Bren board (a PCI Express board whose EEPROM
// holds its product word) by its driver initializer, and the attach of its
// driver client with the calibration manager it hands out.
#include <benchmark/benchmark.h>

#include "module/devices/bringup/driverClients.h"
#include "module/devices/bringup/driverInitializers.h"
#include "platform/joltu/runtimes.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/store/simStore.h"

namespace {

constexpr uint32_t kBrenBoard = 0x7427C4C4;  // two AO channels, one AI calibration row

void BM_BrenBringUpAndAttach(benchmark::State& state) {
  nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
  nQVSIM000::tSimDriverDeviceModel model;
  model.guid = nQVHUXO100::tGUID(0xB3B3B3B3, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  model.productNumber = kBrenBoard;
  model.aiRows = 1;
  model.aoChannels = 2;
  model.eepromProgrammed = true;
  nQVSIM000::addSimDriverDevice(model);
  nQVSIM000::tSimDeviceRecord stored;
  stored.guid = model.guid;
  stored.productNumber = kBrenBoard;
  stored.simulated = 0;
  nQVSIM000::seedDevice(stored);
  int32_t failures = 0;
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    {
      nQVTARNR100::tBrenDriverInitializer initializer;
      nQVOBLA100::tDriverProxy proxy(model.guid);
      initializer.initialize(proxy, status);
    }
    nQVTARNR100::tBrenDriverClient client;
    nQVOBLA120::tDriverProxy proxy(model.guid);
    client.attach(proxy, status);
    benchmark::DoNotOptimize(client.getCalibrationManager(status));
    if (status.isFatal()) ++failures;
    state.PauseTiming();
    nQVOBLA110::resetRuntimeStandIn();
    state.ResumeTiming();
  }
  if (failures != 0) state.SkipWithError("the bring-up failed");
  nQVSIM000::removeSimDriverDevices();
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
  nQVVTS000::uninstallConfigurationDatabase();
}
BENCHMARK(BM_BrenBringUpAndAttach);

}  // namespace
