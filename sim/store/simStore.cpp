#include "sim/store/simStore.h"

#include <cstring>

#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vts/vtsStore.h"

namespace nQVSIM000 {

const nQVHUXO100::tGUID kCalibrationCapabilityClass(0xd516205e, 0x2fe4, 0x3803,
                                                    {0x11, 0x5b, 0x8b, 0xef, 0x28, 0x87, 0x5d, 0x96});
const nQVHUXO100::tGUID kPassOverClass(0xf217faf1, 0x4d84, 0x3fd9, {0x39, 0xe8, 0xcf, 0x0a, 0xf3, 0xa0, 0xee, 0x83});

nQVHUXO100::tGUID calibrationCapabilityOf(const nQVHUXO100::tGUID& device) {
  uint8_t bytes[16];
  std::memcpy(bytes, device.bytes(), 16);
  bytes[15] ^= 0xCA;  // a neighbour of the device's GUID, distinct from it
  bytes[14] ^= 0x1B;
  return nQVHUXO100::tGUID::fromBytes(bytes);
}

nQVVTS000::IvtsObjectEZPtr seedDevice(const tSimDeviceRecord& device, const char16_t* host) {
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(host);
  store.addObject(device.guid, device.classID);
  store.setStorageClass(device.guid, kDeviceStorageClass);
  if (device.forcedUpdateKind) {
    store.setClassAttribute(device.classID, kForcedUpdateClassAttribute, *device.forcedUpdateKind);
  }
  store.setStringProperty(device.guid, nQVKELP100::kDeviceIdentifierProperty, device.name);
  store.setProperty(device.guid, kProductNumberProperty, device.productNumber);
  store.setProperty(device.guid, kSimulatedProperty, device.simulated);
  store.setProperty(device.guid, kDevicePresentProperty, device.present);
  store.setProperty(device.guid, kStoredStatusProperty, device.storedStatus);
  if (device.storedDeviceFlag) {
    store.setProperty(device.guid, kStoredDeviceFlagAttribute, *device.storedDeviceFlag ? 1 : 0);
  }
  if (device.calibrationCapability) {
    const nQVHUXO100::tGUID capability = calibrationCapabilityOf(device.guid);
    store.addObject(capability, kCapabilityObjectClass);
    store.setStreamProperty(capability, kCalibrationBlobProperty,
                            device.calibrationBlob.value_or(std::vector<uint8_t>{}));
    store.setCapability(device.guid, kCalibrationCapabilityClass, capability);
  }
  nQVVTS000::IvtsObject* object = nullptr;
  store.findObject(device.guid, &object);
  return nQVVTS000::IvtsObjectEZPtr::adopt(object);
}

nQVVTS000::IvtsObjectEZPtr seedSimulatedDevice(const nQVHUXO100::tGUID& guid, const char16_t* host) {
  tSimDeviceRecord device;
  device.guid = guid;
  return seedDevice(device, host);
}

void seedAccessory(const nQVHUXO100::tGUID& device, const tSimAccessory& accessory, const char16_t* host) {
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(host);
  store.addObject(accessory.accessory, kAccessoryObjectClass);
  store.setProperty(accessory.accessory, kProductNumberProperty, accessory.productNumber);
  store.addObject(accessory.connection, kConnectionObjectClass);
  store.setObjectProperty(accessory.connection, kConnectedDeviceProperty, device);
  store.setObjectProperty(accessory.connection, kAccessoryObjectProperty, accessory.accessory);
  store.setProperty(accessory.connection, kConnectorNumberProperty, accessory.connectorNumber);
  std::vector<nQVHUXO100::tGUID> children;
  for (const tSimChildObject& child : accessory.children) {
    store.addObject(child.guid, kChildObjectClass);
    store.setProperty(child.guid, kSensorPresentProperty, child.sensorPresent);
    if (child.passOver) store.setClasses(child.guid, {kPassOverClass});
    children.push_back(child.guid);
  }
  store.setObjectListProperty(accessory.connection, kChildObjectsProperty, children);
  store.connectAccessory(device, accessory.accessory, accessory.connection);
}

}  // namespace nQVSIM000
