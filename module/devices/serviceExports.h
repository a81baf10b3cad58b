// Three exported service functions through which service and manufacturing
// tools reach a device by its configuration name without a task.  Each
// sends one driver control; the status pointer may be null, and a non-zero
// incoming code is taken over first (an incoming error: nothing is sent and
// the code comes back unchanged).
#pragma once

#include "platform/base/qvbase.h"

namespace nQVTARNR100 {

inline constexpr uint32_t kForceFirmwareUpdateControl = 23;
inline constexpr uint32_t kDeviceTransportMessageControl = 25;
inline constexpr uint32_t kVendorControlTransferControl = 26;

// The storage class of device objects, and the class attribute that must
// hold 16040 for the driver to be asked (16039 when the class does not set
// it).
inline constexpr uint32_t kForcedUpdateClassAttribute = 0x307B;

inline constexpr int32_t kStatusForcedUpdateNotSupported = -50200;

}  // namespace nQVTARNR100

extern "C" {

QV_MODULE_EXPORT void forceFirmwareUpdate(const char* deviceName, int32_t* status);

QV_MODULE_EXPORT void sendControlMessage(const char* deviceName, uint8_t requestType, uint8_t request, uint16_t value,
                                         uint16_t index, uint16_t outLength, uint16_t inLength, const uint8_t* outData,
                                         uint8_t* inData, int32_t* status);

QV_MODULE_EXPORT void sendMeldMessage(const char* deviceName, uint8_t header0, uint16_t header1, uint16_t header2,
                                      uint16_t header3, uint16_t outLength, uint16_t inLength, const uint8_t* outData,
                                      uint8_t* inData, int32_t* status);
}
