// A file sandbox per test with the install paths seeded, and a firmware
// board of the sim (a PXI Express board of the family that carries its
// firmware in a flash section) with its installed images.
#pragma once

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/joltu/driverProxy.h"
#include "platform/joltu/runtimes.h"
#include "platform/kevau/eventLog.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/win32/files.h"
#include "platform/win32/registry.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/store/firmwareFiles.h"
#include "sim/store/simStore.h"

namespace nQVTEST000 {

#ifndef _WIN32
// A FIFO where an image goes.  A reader that blocks in its open is released
// after a few seconds by a writer that opens and closes it, so a test of
// code that waits on the FIFO fails instead of hanging.
class tFifoImage {
 public:
  explicit tFifoImage(const std::filesystem::path& path) : mPath(path) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    made = ::mkfifo(path.c_str(), 0600) == 0;
    mWatchdog = std::thread([this] {
      std::unique_lock<std::mutex> lock(mMutex);
      if (mDone.wait_for(lock, std::chrono::seconds(5), [this] { return mFinished; })) return;
      const int fd = ::open(mPath.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
  }
  ~tFifoImage() {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mFinished = true;
    }
    mDone.notify_all();
    mWatchdog.join();
    std::filesystem::remove(mPath);
  }
  tFifoImage(const tFifoImage&) = delete;
  tFifoImage& operator=(const tFifoImage&) = delete;

  bool made = false;

 private:
  std::filesystem::path mPath;
  std::mutex mMutex;
  std::condition_variable mDone;
  bool mFinished = false;
  std::thread mWatchdog;
};
#endif

class tSandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<uint32_t> counter{0};
    root = std::filesystem::temp_directory_path() /
           ("qv-b2-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    std::filesystem::create_directories(root);
    nQVWIN000::registryClear();
    nQVSIM000::seedInstallPaths(root.string());
    nQVWIN000::clearFileFaults();
    nQVOBLA120::clearDriverCalls();
    nQVOBLA120::clearDriverScripts();
    nQVSIM000::removeSimDriverDevices();
    nQVKEVA100::clearEventLog();
    openFilesBefore = nQVWIN000::openFiles();
  }
  void TearDown() override {
    EXPECT_EQ(nQVWIN000::openFiles(), openFilesBefore);
    nQVWIN000::clearFileFaults();
    nQVSIM000::removeSimDriverDevices();
    nQVOBLA120::clearDriverScripts();
    nQVWIN000::registryClear();
    nQVWIN000::setFileSandboxRoot("");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  std::filesystem::path root;
  int64_t openFilesBefore = 0;
};

inline nQVHUXO100::tGUID firmwareBoardGUID() {
  const uint8_t bytes[16] = {0xF1, 0x12, 0x23, 0x34, 0x45, 0x56, 0x67, 0x78,
                             0x89, 0x9A, 0xAB, 0xBC, 0xCD, 0xDE, 0xEF, 0x01};
  return nQVHUXO100::tGUID::fromBytes(bytes);
}

// PXIe-K127: compatibility version 0x15042913, firmware key "PXIe-K127".
inline constexpr uint32_t kFirmwareBoard = 0x77CBC4C4;
inline constexpr char kFirmwareKey[] = "PXIe-K127";
inline constexpr uint32_t kBoardVersion = 0x15042913;
// An installed image that suits the board, and the version below it.
inline constexpr uint32_t kTargetVersion = 0x1680C0D1;  // "22.8.0m209"
inline constexpr uint32_t kOlderVersion = 0x1680C0D0;   // "22.8.0m208"
inline constexpr uint32_t kSecondVersion = 0x1680C0CF;  // "22.8.0m207"
inline constexpr uint32_t kImageHardware = 0x16000000;
inline constexpr uint32_t kImageOldest = 0x15000000;

// Public, so the tables of cases can arrange the board.
class tFirmwareBoardTest : public tSandboxTest {
 public:
  void SetUp() override {
    tSandboxTest::SetUp();
    nQVOBLA110::resetRuntimeStandIn();
    // The configuration store the calibration copy after an update writes.
    nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    record = nQVTARNRLP100::findCapsByProductID(kFirmwareBoard, nQVBRISK000::tStatusRef::forCode(ignoredCode));
    useFirmwareBoardModel();
  }
  // The model of the firmware board, over whatever model the test set.
  void useFirmwareBoardModel() {
    model.guid = firmwareBoardGUID();
    model.productNumber = kFirmwareBoard;
    model.firmware = true;
    // The calibration layout the product's blob copy reads.
    model.aiRows = record->aiCaps->calibrationRecordCount.value;
    model.aoChannels = record->aoCaps->channelCount;
    model.flashSize = 10000;
  }
  void TearDown() override {
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVVTS000::uninstallConfigurationDatabase();
    nQVOBLA110::resetRuntimeStandIn();
    tSandboxTest::TearDown();
  }

  // The board on its old firmware (the image of kOlderVersion in its
  // flash, that version recorded) and both images installed.
  nQVSIM000::tSimDriverDevice& addBoard(uint16_t autoUpdate = 1) {
    nQVSIM000::tSimDriverDevice& d = nQVSIM000::addSimDriverDevice(model);
    d.loadFlash(nQVSIM000::firmwareImage(kImageHardware, kImageOldest, model.flashSize));
    d.writeUserSection(autoUpdate, kOlderVersion);
    nQVSIM000::tSimDeviceRecord stored;
    stored.guid = model.guid;
    stored.productNumber = kFirmwareBoard;
    stored.simulated = 0;
    nQVSIM000::seedDevice(stored);
    return d;
  }
  void installImages(uint32_t imageSize = 0) {
    const uint32_t size = imageSize != 0 ? imageSize : model.flashSize;
    targetPath = nQVSIM000::seedFirmwareImage(kFirmwareKey, "target", kTargetVersion, kImageHardware, kImageOldest,
                                              nQVSIM000::firmwareImage(kImageHardware, kImageOldest, size));
    nQVSIM000::seedFirmwareImage(kFirmwareKey, "older", kOlderVersion, kImageHardware, kImageOldest,
                                 nQVSIM000::firmwareImage(kImageHardware, kImageOldest, size));
  }
  // A third image, below both, of the given size.
  void installSecondImage(uint32_t size) {
    nQVSIM000::seedFirmwareImage(kFirmwareKey, "second", kSecondVersion, kImageHardware, kImageOldest,
                                 nQVSIM000::firmwareImage(kImageHardware, kImageOldest, size));
  }
  nQVSIM000::tSimDriverDevice& board() { return *nQVSIM000::findSimDriverDevice("", model.guid); }

  int32_t ignoredCode = 0;
  const nQVTARNRLP100::tProductDescriptorRecord* record = nullptr;
  nQVSIM000::tSimDriverDeviceModel model;
  std::u16string targetPath;
};

}  // namespace nQVTEST000
