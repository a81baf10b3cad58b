// A simulated board on the local host with its kernel-driver endpoint, its
// EEPROM and its store object, and helpers to read the runtime stand-in's
// records.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "platform/joltu/driverProxy.h"
#include "platform/joltu/runtimes.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/runtimes/calibration/simEEPROMLayout.h"
#include "sim/store/simStore.h"

namespace nQVTEST000 {

// The two-channel PCI Express board with one AI calibration row.
inline constexpr uint32_t kOneRowBoard = 0x7427C4C4;

inline nQVHUXO100::tGUID boardGUID() {
  const uint8_t bytes[16] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 9, 10, 11, 12, 13, 14, 15, 16};
  return nQVHUXO100::tGUID::fromBytes(bytes);
}

class tCalibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nQVOBLA110::resetRuntimeStandIn();
    nQVOBLA120::clearDriverCalls();
    nQVOBLA120::clearDriverScripts();
    nQVSIM000::removeSimDriverDevices();
    model.guid = boardGUID();
    model.productNumber = kOneRowBoard;
    model.aiRows = 1;
    model.aoChannels = 2;
  }
  void TearDown() override {
    nQVSIM000::removeSimDriverDevices();
    nQVOBLA110::resetRuntimeStandIn();
    EXPECT_EQ(nQVOBLA110::liveRuntimes(), 0);
    EXPECT_EQ(nQVOBLA110::liveChangeLists(), 0);
  }
  nQVSIM000::tSimDriverDevice& device() { return *nQVSIM000::findSimDriverDevice("", model.guid); }
  nQVSIM000::tSimDriverDevice& addDevice() { return nQVSIM000::addSimDriverDevice(model); }

  // Binds the manager through a driver proxy of the board.
  void bind(nQVTARNR100::tMFXEEPROMRuntimeManager& m, nQVTRAX100::tStatus2& status) {
    nQVOBLA100::tDriverProxy proxy(model.guid);
    m.initialize(&proxy, status);
  }

  // The controls sent through runtimes, with a given code.
  static std::vector<nQVOBLA110::tRuntimeControl> controlsWithCode(uint32_t code) {
    std::vector<nQVOBLA110::tRuntimeControl> r;
    for (const auto& c : nQVOBLA110::runtimeControls()) {
      if (c.code == code) r.push_back(c);
    }
    return r;
  }
  static std::vector<uint32_t> controlCodes() {
    std::vector<uint32_t> r;
    for (const auto& c : nQVOBLA110::runtimeControls()) r.push_back(c.code);
    return r;
  }

  nQVSIM000::tSimDriverDeviceModel model;
};

}  // namespace nQVTEST000
