// The plain exported functions for tools outside the framework: byte-level
// EEPROM access, the first-time initialization of a new USB device and the
// refresh of the host copy of the calibration data.  Each names the device
// by its identifier in the hardware configuration, works on the local host
// and returns its status code (0 success, negative errors, positive
// warnings).
#pragma once

#include <cstdint>

#include "platform/base/qvbase.h"

extern "C" {
QV_MODULE_EXPORT int32_t writeEEPROM(const char* device, uint32_t address, uint8_t value);
QV_MODULE_EXPORT int32_t writeEEPROM_MultiByte(const char* device, uint32_t address, const uint8_t* data,
                                               uint32_t count);
QV_MODULE_EXPORT int32_t readEEPROM(const char* device, uint32_t address, uint8_t* value);
QV_MODULE_EXPORT int32_t readEEPROM_MultiByte(const char* device, uint32_t address, uint8_t* buffer, uint32_t count);
QV_MODULE_EXPORT int32_t setEEPROM(const char* device, uint32_t address, const uint8_t* value);
QV_MODULE_EXPORT int32_t manufacturingInitializeForTheVeryFirstTime(const char* device, const uint8_t* data,
                                                                    uint32_t size);
QV_MODULE_EXPORT int32_t updateBlobFromEEPROM(const char* device);
}

namespace nQVTARNR100 {
// The hardware configuration the exports share (null until a call made it).
const void* cachedConfigurationForTests() noexcept;
// Forgets it, as a fresh process would not have it yet.
void resetCachedConfigurationForTests() noexcept;
}  // namespace nQVTARNR100
