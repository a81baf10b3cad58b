// Firmware of the sim's firmware board: one upload of a 256 KiB flash
// section through the EEPROM runtime (reported per 4096-byte block), and one
// automatic-update decision (registry enumeration, cache refresh, device
// queries).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "platform/joltu/runtimes.h"
#include "platform/kevau/eventLog.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/win32/files.h"
#include "platform/win32/registry.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/store/firmwareFiles.h"
#include "sim/store/simStore.h"

namespace {

constexpr uint32_t kBoard = 0x77CBC4C4;  // PXIe-K127
constexpr uint32_t kSectionBytes = 256 * 1024;
constexpr uint32_t kHardware = 0x16000000;
constexpr uint32_t kOldest = 0x15000000;

// The board, its store object and two installed images in a sandbox of its
// own; everything is withdrawn again when the benchmark ends.
class tFirmwareBoard {
 public:
  tFirmwareBoard() {
    mRoot = std::filesystem::temp_directory_path() / ("qv-firmware-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(mRoot);
    nQVSIM000::seedInstallPaths(mRoot.string());
    nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
    int32_t code = 0;
    record = nQVTARNRLP100::findCapsByProductID(kBoard, nQVBRISK000::tStatusRef::forCode(code));
    model.guid = nQVHUXO100::tGUID(0xB2B2B2B2, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    model.productNumber = kBoard;
    model.firmware = true;
    model.aiRows = record->aiCaps->calibrationRecordCount.value;
    model.aoChannels = record->aoCaps->channelCount;
    model.flashSize = kSectionBytes;
    device = &nQVSIM000::addSimDriverDevice(model);
    nQVSIM000::tSimDeviceRecord stored;
    stored.guid = model.guid;
    stored.productNumber = kBoard;
    stored.simulated = 0;
    nQVSIM000::seedDevice(stored);
    const auto image = nQVSIM000::firmwareImage(kHardware, kOldest, kSectionBytes);
    nQVSIM000::seedFirmwareImage("PXIe-K127", "target", 0x1680C0D1, kHardware, kOldest, image);
    nQVSIM000::seedFirmwareImage("PXIe-K127", "older", 0x1680C0D0, kHardware, kOldest, image);
    device->loadFlash(image);
    onOldFirmware(1);
  }
  ~tFirmwareBoard() {
    nQVSIM000::removeSimDriverDevices();
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVVTS000::uninstallConfigurationDatabase();
    nQVWIN000::registryClear();
    nQVWIN000::setFileSandboxRoot("");
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
    nQVOBLA110::resetRuntimeStandIn();
  }
  void onOldFirmware(uint16_t autoUpdate) {
    device->writeUserSection(autoUpdate, 0x1680C0D0);
    device->writes.clear();
    device->controls.clear();
  }

  const nQVTARNRLP100::tProductDescriptorRecord* record = nullptr;
  nQVSIM000::tSimDriverDeviceModel model;
  nQVSIM000::tSimDriverDevice* device = nullptr;

 private:
  std::filesystem::path mRoot;
};

void BM_FirmwareUploadPerBlock(benchmark::State& state) {
  tFirmwareBoard board;
  nQVTARNR100::tDeviceFirmwareManager manager;
  nQVTRAX100::tStatus2 status;
  nQVOBLA120::tDriverProxy proxy(board.model.guid);
  manager.initialize(board.record, 0, proxy, status);
  const nQVSTL100::tWString target(u"22.8.0m209");
  for (auto _ : state) {
    state.PauseTiming();
    board.onOldFirmware(0);
    nQVKEVA100::clearEventLog();
    state.ResumeTiming();
    manager.uploadFirmware(target, status);
  }
  if (status.isFatal()) state.SkipWithError("the upload failed");
  state.counters["per_block"] = benchmark::Counter(
      kSectionBytes / 4096.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FirmwareUploadPerBlock)->Unit(benchmark::kMillisecond);

void BM_FirmwareUpdateDecision(benchmark::State& state) {
  tFirmwareBoard board;
  nQVTARNR100::tDeviceFirmwareManager manager;
  nQVTRAX100::tStatus2 status;
  nQVOBLA120::tDriverProxy proxy(board.model.guid);
  manager.initialize(board.record, 0, proxy, status);
  bool needed = false;
  for (auto _ : state) {
    nQVSTL100::tWString target;
    needed = manager.isUpdateNeeded(target, status);
    benchmark::DoNotOptimize(needed);
  }
  if (status.isFatal() || !needed) state.SkipWithError("the decision failed");
}
BENCHMARK(BM_FirmwareUpdateDecision)->Unit(benchmark::kMicrosecond);

}  // namespace
