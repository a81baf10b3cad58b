#include <gtest/gtest.h>

#include <vector>

#include "module/devices/serviceExports.h"
#include "platform/joltu/driverProxy.h"
#include "platform/vts/vtsStore.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/store/simStore.h"

namespace {

const nQVHUXO100::tGUID kDevice(0x5e1f0001, 0x0002, 0x0003, {1, 2, 3, 4, 5, 6, 7, 8});

class ServiceExports : public ::testing::Test {
 protected:
  void SetUp() override { seed(nQVSIM000::kForcedUpdateByDriver); }
  void TearDown() override {
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVSIM000::removeSimDriverDevices();
    nQVOBLA120::clearDriverCalls();
  }

  // "Dev1" in the store and behind the driver; the class attribute is left
  // unset for nullopt.
  void seed(std::optional<int32_t> forcedUpdateKind) {
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVSIM000::tSimDeviceRecord device;
    device.guid = kDevice;
    device.classID = 77;
    device.forcedUpdateKind = forcedUpdateKind;
    nQVSIM000::seedDevice(device);
    nQVSIM000::tSimDriverDeviceModel model;
    model.guid = kDevice;
    sim = &nQVSIM000::addSimDriverDevice(model);
    nQVOBLA120::clearDriverCalls();
  }

  nQVSIM000::tSimDriverDevice* sim = nullptr;
};

TEST_F(ServiceExports, ForceFirmwareUpdateAsksTheDriverOnlyWhenTheClassAllowsIt) {
  struct tCase {
    std::optional<int32_t> kind;
    int32_t expected;
    uint32_t updates;
  };
  const tCase cases[] = {{nQVSIM000::kForcedUpdateByDriver, 0, 1},
                         {nQVSIM000::kForcedUpdateNotByDriver, -50200, 0},
                         {std::nullopt, -50200, 0}};  // unset: taken as 16039
  for (const tCase& c : cases) {
    seed(c.kind);
    int32_t status = 0;
    forceFirmwareUpdate("dev1", &status);  // names compare ignoring case
    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(sim->forcedFirmwareUpdates, c.updates);
    EXPECT_EQ(nQVOBLA120::driverCalls().size(), c.updates);
  }
}

TEST_F(ServiceExports, AnUnknownNameFailsInTheStoreAndSendsNothing) {
  int32_t status = 0;
  forceFirmwareUpdate("Dev9", &status);
  EXPECT_LT(status, 0);
  status = 0;
  sendControlMessage("Dev9", 0xC0, 1, 2, 3, 0, 0, nullptr, nullptr, &status);
  EXPECT_LT(status, 0);
  EXPECT_TRUE(nQVOBLA120::driverCalls().empty());
}

TEST_F(ServiceExports, ControlTransferBlocks) {
  const uint8_t data[] = {0xAA, 0xBB, 0xCC};
  sim->messageReply = {9, 8, 7, 6};
  uint8_t reply[4] = {};
  int32_t status = 0;
  sendControlMessage("Dev1", 0xC0, 0x12, 0x3456, 0x789A, 3, 4, data, reply, &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(sim->messages.size(), 1u);
  EXPECT_EQ(sim->messages[0].code, 26u);
  EXPECT_EQ(sim->messages[0].in,
            (std::vector<uint8_t>{0xC0, 0x12, 0x56, 0x34, 0x9A, 0x78, 3, 0, 4, 0, 0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(sim->messages[0].outSize, 4u);
  EXPECT_EQ(std::vector<uint8_t>(reply, reply + 4), (std::vector<uint8_t>{9, 8, 7, 6}));

  // Nothing either way: a 10-byte in block and no out block.
  sendControlMessage("Dev1", 0x40, 1, 0, 0, 0, 0, nullptr, nullptr, &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(sim->messages.size(), 2u);
  EXPECT_EQ(sim->messages[1].in.size(), 10u);
  EXPECT_EQ(sim->messages[1].outSize, 0u);
}

TEST_F(ServiceExports, DeviceTransportMessageBlocks) {
  const uint8_t data[] = {1, 2};
  int32_t status = 0;
  // A reply length without a reply buffer: no out block, nothing copied,
  // the message still goes out.
  sendMeldMessage("Dev1", 0x7F, 0x0102, 0x0304, 0x0506, 2, 8, data, nullptr, &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(sim->messages.size(), 1u);
  EXPECT_EQ(sim->messages[0].code, 25u);
  EXPECT_EQ(sim->messages[0].in, (std::vector<uint8_t>{0x7F, 2, 1, 4, 3, 6, 5, 2, 0, 8, 0, 1, 2}));
  EXPECT_EQ(sim->messages[0].outSize, 0u);
}

TEST_F(ServiceExports, IncomingCodesAndNullPointers) {
  // A warning comes back when all succeeds.
  int32_t status = 5;
  sendControlMessage("Dev1", 0x40, 1, 0, 0, 0, 0, nullptr, nullptr, &status);
  EXPECT_EQ(status, 5);
  status = 5;
  forceFirmwareUpdate("Dev1", &status);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(sim->forcedFirmwareUpdates, 1u);

  // An error: nothing is sent, the same code comes back.
  nQVOBLA120::clearDriverCalls();
  status = -12345;
  forceFirmwareUpdate("Dev1", &status);
  EXPECT_EQ(status, -12345);
  sendMeldMessage("Dev1", 0, 0, 0, 0, 0, 0, nullptr, nullptr, &status);
  EXPECT_EQ(status, -12345);
  EXPECT_TRUE(nQVOBLA120::driverCalls().empty());

  // Data announced but not given: a null pointer, nothing sent.
  status = 0;
  sendControlMessage("Dev1", 0x40, 1, 0, 0, 4, 0, nullptr, nullptr, &status);
  EXPECT_EQ(status, -50004);
  status = 0;
  sendMeldMessage(nullptr, 0, 0, 0, 0, 0, 0, nullptr, nullptr, &status);
  EXPECT_EQ(status, -50004);
  EXPECT_TRUE(nQVOBLA120::driverCalls().empty());

  // Without a status pointer the call still runs.
  sendControlMessage("Dev1", 0x40, 1, 0, 0, 0, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(nQVOBLA120::driverCalls().size(), 1u);
}

TEST_F(ServiceExports, ADriverErrorReplacesAWarning) {
  nQVOBLA120::scriptDriverControl(kDevice, 26, -200001);
  int32_t status = 3;
  sendControlMessage("Dev1", 0x40, 1, 0, 0, 0, 0, nullptr, nullptr, &status);
  nQVOBLA120::clearDriverScripts();
  EXPECT_EQ(status, -200001);
}

}  // namespace
