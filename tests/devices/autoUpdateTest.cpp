// The automatic-update threads: one per device GUID in the module-wide list,
// each running one pass on a firmware manager of its own, and the copy of
// the calibration data.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "module/devices/firmware/autoUpdate.h"
#include "module/devices/sourcePaths.h"
#include "platform/kevau/threads.h"
#include "tests/devices/firmwareTestSupport.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVTRAX100::tStatus2;

class tAutoUpdateTest : public tFirmwareBoardTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(nQVKEVA100::liveThreadControllers(), 0);
    tFirmwareBoardTest::TearDown();
  }
  // Waits until the device received the control (the pass got that far).
  void waitForControl(uint32_t code) {
    for (;;) {
      {
        std::lock_guard<std::mutex> g(board().mutex);
        if (std::find(board().controls.begin(), board().controls.end(), code) != board().controls.end()) return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(tAutoUpdateTest, OneThreadPerDeviceUntilItIsStopped) {
  addBoard();
  tStatus2 status;
  nQVTARNR100::startAutoUpdate(model.guid, status);
  EXPECT_THAT(status, IsClean());
  waitForControl(19);  // nothing installed: the pass ends after its checks
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  tStatus2 second;
  nQVTARNR100::startAutoUpdate(model.guid, second);
  EXPECT_THAT(second, HasCode(-50150));
  tStatus2 stop;
  nQVTARNR100::stopAutoUpdate(model.guid, stop);
  EXPECT_THAT(stop, IsClean());
  EXPECT_EQ(nQVTARNR100::autoUpdateFirmwareGlobals().threads.size(), 0u);
  tStatus2 unknown;
  nQVTARNR100::stopAutoUpdate(firmwareBoardGUID(), unknown);  // no longer listed
  EXPECT_THAT(unknown, IsClean());
}

TEST_F(tAutoUpdateTest, StoppingWhileThePassFlashesWaitsForIt) {
  addBoard();
  installImages();
  static std::atomic<bool> flashing{false};
  flashing = false;
  const auto slowBlocks = [](void*) {
    flashing = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  nQVKEVA100::addYieldHook(slowBlocks, nullptr);
  tStatus2 status;
  nQVTARNR100::startAutoUpdate(model.guid, status);
  while (!flashing) std::this_thread::yield();
  nQVTARNR100::stopAutoUpdate(model.guid, status);
  nQVKEVA100::removeYieldHook(slowBlocks, nullptr);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(board().storedFirmwareVersion(), kTargetVersion);
  EXPECT_EQ(board().progressWord(), 0u);
  EXPECT_TRUE(board().flashComplete());
}

TEST_F(tAutoUpdateTest, AThreadThatCannotStartStaysListedUntilStopped) {
  addBoard();
  nQVKEVA100::failNextThreadControllerCreations(-50481, 1);
  tStatus2 status;
  nQVTARNR100::startAutoUpdate(model.guid, status);
  EXPECT_THAT(status, HasCode(-50481));
  EXPECT_EQ(nQVTARNR100::autoUpdateFirmwareGlobals().threads.size(), 1u);
  tStatus2 stop;
  nQVTARNR100::stopAutoUpdate(model.guid, stop);
  EXPECT_THAT(stop, IsClean());
  EXPECT_EQ(nQVTARNR100::autoUpdateFirmwareGlobals().threads.size(), 0u);
}

TEST_F(tAutoUpdateTest, AListWhoseLockFailedToOpenRefusesWithTheOpenError) {
  addBoard();
  nQVTARNR100::tAutoUpdateFirmwareGlobals globals;
  nQVKEVA100::failNextSyncOpens(-50352, 1);
  nQVTARNR100::initializeAutoUpdateFirmwareGlobals(globals);
  ASSERT_EQ(globals.lock, nullptr);
  for (const bool start : {true, false}) {
    tStatus2 status;
    if (start) {
      nQVTARNR100::startAutoUpdate(globals, model.guid, status);
    } else {
      nQVTARNR100::stopAutoUpdate(globals, model.guid, status);
    }
    EXPECT_THAT(status, HasCode(-50352));
  }
  EXPECT_TRUE(globals.threads.empty());
}

// Each allocation of a start that fails is reported and lists no thread;
// the list that cannot grow reports at its own line.
TEST_F(tAutoUpdateTest, AStartWhoseAllocationFailsListsNoThread) {
  addBoard();
  uint64_t allocations = 0;
  {
    nQVTARNR100::tAutoUpdateFirmwareGlobals globals;
    nQVTARNR100::initializeAutoUpdateFirmwareGlobals(globals);
    tStatus2 status;
    {
      tAllocationCounter counter;
      nQVTARNR100::startAutoUpdate(globals, model.guid, status);
      allocations = counter.attempts();
    }
    ASSERT_THAT(status, IsClean());
    nQVTARNR100::stopAutoUpdate(globals, model.guid, status);
    ASSERT_THAT(status, IsClean());
  }
  std::vector<std::string> listReports;
  for (uint64_t n = 1; n <= allocations; ++n) {
    nQVTARNR100::tAutoUpdateFirmwareGlobals globals;
    nQVTARNR100::initializeAutoUpdateFirmwareGlobals(globals);
    tStatus2 status;
    {
      tFailNthAllocation fail(n);
      nQVTARNR100::startAutoUpdate(globals, model.guid, status);
    }
    if (status.getCode() == 0) {
      nQVTARNR100::stopAutoUpdate(globals, model.guid, status);
      continue;
    }
    EXPECT_THAT(status, HasCode(-50352)) << n;
    EXPECT_TRUE(globals.threads.empty()) << n;
    if (std::string(status.getFile()) == nQVTARNR100::nSourcePaths::kAutoUpdateFirmwareManager) {
      listReports.push_back(std::to_string(status.getLine()));
    }
  }
  EXPECT_EQ(listReports, (std::vector<std::string>{"61"}));
}

TEST_F(tAutoUpdateTest, TheCalibrationCopyTouchesNoDeviceWhenSkippedOrWithoutEEPROM) {
  addBoard();
  nQVTARNRLP100::tProductDescriptorRecord withoutEEPROM = *record;
  withoutEEPROM.eepromDescriptor = nullptr;
  struct tCase {
    const nQVTARNRLP100::tProductDescriptorRecord* record;
    uint32_t skip;
  };
  for (const tCase& c : {tCase{record, 1}, tCase{&withoutEEPROM, 0}}) {
    nQVOBLA120::clearDriverCalls();
    nQVOBLA110::clearRuntimeLog();
    tStatus2 status;
    nQVTARNR100::copyCalibrationData(c.record, model.guid, nQVSTL100::tString(), c.skip, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_TRUE(nQVOBLA120::driverCalls().empty());
    EXPECT_TRUE(nQVOBLA110::runtimeLog().empty());
  }
  tStatus2 status;
  nQVTARNR100::copyCalibrationData(record, model.guid, nQVSTL100::tString(), 0, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_FALSE(nQVOBLA110::runtimeLog().empty());
}

}  // namespace
}  // namespace nQVTEST000
