// The simulated devices' entries in the configuration store: one device
// object per simulated device with the properties the experts read, its
// calibration capability with the calibration blob (empty until written), the
// storage flag of the task's storage session, and the accessories and
// connection objects a test declares.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/qvbase.h"
#include "platform/huxou/tGUID.h"
#include "platform/vts/vtsObject.h"

namespace nQVSIM000 {

// Device object properties.
inline constexpr uint32_t kProductNumberProperty = 0x58C00010;
inline constexpr uint32_t kDevicePresentProperty = 0x58C00023;  // non-zero low 32 bits: usable
inline constexpr uint32_t kSimulatedProperty = 0x58C00025;
inline constexpr uint32_t kStoredStatusProperty = 0x5AC00024;
// The storage session's device attribute the AI device expert reads.
inline constexpr uint32_t kStoredDeviceFlagAttribute = 0x2ECF;
// The calibration capability and its blob.
inline constexpr uint32_t kCalibrationBlobProperty = 0xE2C00014;
QV_PLATFORM_API extern const nQVHUXO100::tGUID kCalibrationCapabilityClass;  // d516205e-2fe4-3803-115b-8bef28875d96
// Connection and accessory objects.
inline constexpr uint32_t kConnectedDeviceProperty = 0x20C0001E;  // object: the device cabled to
inline constexpr uint32_t kAccessoryObjectProperty = 0x20C0001F;  // object: the accessory
inline constexpr uint32_t kConnectorNumberProperty = 0x58C00021;
inline constexpr uint32_t kChildObjectsProperty = 0xEEC00020;  // object list
inline constexpr uint32_t kSensorPresentProperty = 0x58C00015;
QV_PLATFORM_API extern const nQVHUXO100::tGUID kPassOverClass;  // f217faf1-4d84-3fd9-39e8-cf0af3a0ee83

// The simulated device of the product table.
inline constexpr uint32_t kSimulatedDeviceProduct = 0x7870;

// Class ids of the seeded objects (the store's own numbering).
inline constexpr uint32_t kDeviceObjectClass = 1;
inline constexpr uint32_t kCapabilityObjectClass = 2;
inline constexpr uint32_t kConnectionObjectClass = 3;
inline constexpr uint32_t kAccessoryObjectClass = 4;
inline constexpr uint32_t kChildObjectClass = 5;
// The storage class under which the store files device objects.
inline constexpr uint32_t kDeviceStorageClass = 14798;
// The class attribute that says how a device's firmware update can be
// forced, and its two values.
inline constexpr uint32_t kForcedUpdateClassAttribute = 12411;
inline constexpr int32_t kForcedUpdateNotByDriver = 16039;
inline constexpr int32_t kForcedUpdateByDriver = 16040;

// What the store files for one simulated device.  (Named apart from the
// simulated device class of sim/devices: one name for two types breaks the one
// definition rule, and their destructors then replace each other.)
struct tSimDeviceRecord {
  nQVHUXO100::tGUID guid;
  std::u16string name = u"Dev1";
  // The device object's class identifier; its class attribute 12411 is set
  // (for every object of the class) only when given.
  uint32_t classID = kDeviceObjectClass;
  std::optional<int32_t> forcedUpdateKind;
  uint32_t productNumber = kSimulatedDeviceProduct;
  uint64_t simulated = 1;
  uint64_t present = 1;
  uint32_t storedStatus = 0;
  // 0x2ECF in the storage session; absent when not given.
  std::optional<bool> storedDeviceFlag;
  // The calibration capability with its blob property 0xE2C00014 (empty
  // when no blob is given); a device without the capability on request.
  bool calibrationCapability = true;
  std::optional<std::vector<uint8_t>> calibrationBlob;
};

// One object under a connection (a sensor or another part of the
// accessory): the class test answers for kPassOverClass when passOver.
struct tSimChildObject {
  nQVHUXO100::tGUID guid;
  bool passOver = false;
  uint64_t sensorPresent = 1;
};

struct tSimAccessory {
  nQVHUXO100::tGUID accessory;
  uint32_t productNumber = 0;
  nQVHUXO100::tGUID connection;
  uint32_t connectorNumber = 0;
  std::vector<tSimChildObject> children;
};

// The GUID of a calibration capability object of a device (derived from
// the device's GUID).
QV_PLATFORM_API nQVHUXO100::tGUID calibrationCapabilityOf(const nQVHUXO100::tGUID& device);

// Seeds the device into the host's store (null: the local computer),
// replacing an earlier object of that GUID, and returns a counted
// reference to it.
QV_PLATFORM_API nQVVTS000::IvtsObjectEZPtr seedDevice(const tSimDeviceRecord& device, const char16_t* host = nullptr);
// The simulated device with the GUID, all defaults.
QV_PLATFORM_API nQVVTS000::IvtsObjectEZPtr seedSimulatedDevice(const nQVHUXO100::tGUID& guid,
                                                               const char16_t* host = nullptr);
// Declares an accessory cabled to a seeded device through a connection
// object.
QV_PLATFORM_API void seedAccessory(const nQVHUXO100::tGUID& device, const tSimAccessory& accessory,
                                   const char16_t* host = nullptr);

}  // namespace nQVSIM000
