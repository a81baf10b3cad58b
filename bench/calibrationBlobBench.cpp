// A calibration blob update of a 32-row board with two AO channels on the
// simulated device, as every bring-up pays it: one area selection, 1114
// constant reads through the runtime stand-in and the write into the
// configuration store.  Items are constants, so the rate is per constant.
#include <benchmark/benchmark.h>

#include "module/calibration/iVTSCalBlobUpdater.h"
#include "platform/joltu/driverProxy.h"
#include "platform/joltu/runtimes.h"
#include "platform/vts/vtsLibrary.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/store/simStore.h"

namespace {

constexpr uint32_t kBoard = 0x7427C4C4;  // two AO channels
constexpr uint32_t kRows = 32;
constexpr uint32_t kAOChannels = 2;

void BM_CalibrationBlobUpdate32Rows(benchmark::State& state) {
  const uint8_t bytes[16] = {0xB1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const nQVHUXO100::tGUID guid = nQVHUXO100::tGUID::fromBytes(bytes);
  nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
  nQVSIM000::tSimDriverDeviceModel model;
  model.guid = guid;
  model.productNumber = kBoard;
  model.aiRows = kRows;
  model.aoChannels = kAOChannels;
  nQVSIM000::addSimDriverDevice(model);
  nQVSIM000::tSimDeviceRecord seeded;
  seeded.guid = guid;
  seeded.productNumber = kBoard;
  nQVSIM000::seedDevice(seeded);

  // The board's record with 32 AI calibration rows.
  nQVBRISK000::tStatus lookup;
  const auto* board = nQVTARNRLP100::findCapsByProductID(kBoard, nQVBRISK000::tStatusRef::forRecord(lookup));
  nQVTARNRLP100::tAICaps ai = *board->aiCaps;
  ai.calibrationRecordCount = nQVTARNRLP100::known(kRows);
  nQVTARNRLP100::tCalibrationDescriptor calibration = *board->calibrationDescriptor;
  calibration.aiWords = nQVTARNRLP100::known(kRows * 34);
  nQVTARNRLP100::tProductDescriptorRecord record = *board;
  record.aiCaps = &ai;
  record.calibrationDescriptor = &calibration;

  nQVTRAX100::tStatus2 status;
  nQVTARNR100::tMFXEEPROMRuntimeManager manager;
  manager._initialize(guid, nQVSTL100::tString(), &record, status);
  manager._createRuntime(1, nQVSTL100::tWString(), status);
  for (auto _ : state) {
    nQVTARNR100::updateCalibrationBlob(guid, nQVSTL100::tString(), manager, record, status);
    if (status.isFatal()) {
      state.SkipWithError("the update failed");
      break;
    }
    state.PauseTiming();
    nQVOBLA110::resetRuntimeStandIn();  // the log and the kept controls
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (kRows * 34 + kAOChannels * 13));
  nQVTRAX100::tStatus2 closing;
  manager.shutdown(closing);
  nQVSIM000::removeSimDriverDevices();
}
BENCHMARK(BM_CalibrationBlobUpdate32Rows)->Unit(benchmark::kMillisecond);

}  // namespace
