// The five driver client families read back row by row: the board
// temperature object each makes, whether it carries the firmware
// interfaces and serves the device attributes itself, and the network
// version object of its own family.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "module/devices/bringup/driverClients.h"
#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/runtime/registration/brokerClass.h"
#include "tests/devices/firmwareTestSupport.h"

namespace nQVTEST000 {
namespace {

using nQVHUXO100::tClass;

struct tClientDeleter {
  void operator()(nQVOBLA120::iDriverClient* client) const {
    int32_t code = 0;
    nQVTARNR100::destroyThroughClass(client->___HUXOGetTObject(), code);
  }
};
using tClientPtr = std::unique_ptr<nQVOBLA120::iDriverClient, tClientDeleter>;

std::string classNameOf(nQVHUXO100::tObject* object) {
  int32_t code = 0;
  return object != nullptr ? object->getClass(code).getName() : "none";
}

struct tFamilyRow {
  const char* client;
  const char* temperature;
  bool firmware;
};

constexpr tFamilyRow kFamilies[] = {
    {"nQVTARNR100::tKeswinDriverClient", "nQVTARNR100::tTSD814CalibrationTemperature", false},
    {"nQVTARNR100::tMarlotDriverClient", "nQVTARNR100::tTSH75CalibrationTemperature", false},
    {"nQVTARNR100::tBrenDriverClient", "nQVTARNR100::tTSA50CalibrationTemperature", false},
    {"nQVTARNR100::tDunmarDriverClient", "nQVTARNR100::tTSA50CalibrationTemperature", true},
    {"nQVTARNR100::tTovanDriverClient", "nQVTARNR100::tTSD814CalibrationTemperature", true},
};

class DriverClientFamilies : public tFirmwareBoardTest {};

TEST_F(DriverClientFamilies, EachFamilyMakesItsTemperatureObjectAndServesItsOwnInterfaces) {
  std::set<nQVHUXO100::tObject*> networkVersions;
  for (const tFamilyRow& row : kFamilies) {
    SCOPED_TRACE(row.client);
    // The simulated device's row has a calibration descriptor, so every
    // family makes its board temperature object on it.
    nQVSIM000::removeSimDriverDevices();
    nQVSIM000::tSimDriverDeviceModel device;
    device.guid = firmwareBoardGUID();
    device.productNumber = 0x7870;
    device.simulated = 1;
    nQVSIM000::addSimDriverDevice(device);
    int32_t code = 0;
    tClientPtr client(
        nQVTARNR100::createInstanceAs<nQVOBLA120::iDriverClient>(tClass::forName(row.client, code), code));
    ASSERT_NE(client, nullptr);
    nQVTRAX100::tStatus2 status;
    nQVOBLA120::tDriverProxy proxy(device.guid);
    client->attach(proxy, status);
    ASSERT_EQ(status.getCode(), 0);

    EXPECT_EQ(classNameOf(client->getInterface(nQVVERN100::iCalibrationTemperature::staticGetClass(), status)),
              row.temperature);
    const bool firmware =
        client->getInterface(nQVHOBB100::iDeviceFirmwareVersionProvider::staticGetClass(), status) != nullptr;
    EXPECT_EQ(firmware, row.firmware);
    // A firmware family answers the attribute interfaces itself; the
    // others through their attribute reflector.
    nQVHUXO100::tObject* attributes = client->getInterface(nQVHOBB100::iDeviceAttributes::staticGetClass(), status);
    EXPECT_EQ(attributes == client->___HUXOGetTObject(), row.firmware);
    EXPECT_EQ(client->getInterface(nQVHOBB100::iReadableDeviceAttributes::staticGetClass(), status) != nullptr,
              row.firmware);
    networkVersions.insert(client->getInterface(nQVVTRPCServer100::iNetworkVersion::staticGetClass(), status));
    EXPECT_EQ(status.getCode(), 0);
  }
  networkVersions.erase(nullptr);
  EXPECT_EQ(networkVersions.size(), std::size(kFamilies));
}

}  // namespace
}  // namespace nQVTEST000
