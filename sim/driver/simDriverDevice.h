// The kernel-driver side of a simulated device: its endpoint for driver
// controls, its EEPROM image, its board temperature and its calibration PWM
// source.  The outside supervisors of the EEPROM, the temperature sensor and
// the PWM source work on the same device.
//
// Driver controls answered: 11 product number ([U32]), 19 simulated flag
// ([U32]), 54 first-time initialization data ([U32 size][size bytes],
// recorded; a size that does not match the block is refused), 23 forced
// firmware update (no blocks; counted), 5 and 6 enter and leave the
// calibration mode, 12 and 13 begin and end an EEPROM write session (no
// blocks; leaving a mode not entered answers kSimDriverStateRefused), 26
// vendor control transfer and 25
// device-transport message (in block: the header with its data length and
// reply length, then the data; recorded with the out-block size, and the
// out block, when there is one, answered from messageReply).  Other codes
// answer kStatusUnknownDriverControl.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/huxou/tGUID.h"
#include "platform/joltu/driverProxy.h"

namespace nQVSIM000 {

class tSimAnalogModel;

// A control that leaves a mode the device is not in.
inline constexpr int32_t kSimDriverStateRefused = static_cast<int32_t>(0x80047003u);

struct tSimDriverDeviceModel {
  nQVHUXO100::tGUID guid;
  std::string host;  // "" local
  uint32_t productNumber = 0x7870;
  uint32_t simulated = 0;
  // The calibration layout of the EEPROM (simEEPROMLayout.h).
  uint32_t aiRows = 1;
  uint32_t aoChannels = 2;
  // 0: the smallest EEPROM size of the family that holds the layout.
  uint32_t eepromSize = 0;
  // The sensor's temperature register (second word of its reply).
  uint32_t temperatureRaw = 0x0C8;
};

class QV_PLATFORM_API tSimDriverDevice final : public nQVOBLA120::iKernelDriverEndpoint {
 public:
  explicit tSimDriverDevice(const tSimDriverDeviceModel& model);
  ~tSimDriverDevice() override;

  void control(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
               nQVTRAX100::tStatus2& status) override;

  const tSimDriverDeviceModel& model() const noexcept { return mModel; }
  // The EEPROM image (its size is the EEPROM's).
  std::vector<uint8_t>& eeprom() noexcept { return mEEPROM; }
  // Replaces the image's bytes from the first byte on (a shorter image
  // leaves the rest; a longer one is cut).
  void loadEEPROM(const std::vector<uint8_t>& image);

  // First-time initialization blocks received with control 54 (the data
  // bytes without the size word).
  std::vector<std::vector<uint8_t>> firstTimeData;
  // PWM words written by the calibration PWM source, in order.
  std::vector<uint32_t> pwmWords;
  // Controls 23, 25 and 26 received.
  uint32_t forcedFirmwareUpdates = 0;
  struct tMessage {
    uint32_t code;
    std::vector<uint8_t> in;
    size_t outSize;
  };
  std::vector<tMessage> messages;
  std::vector<uint8_t> messageReply;
  uint32_t temperatureRaw;
  bool calibrationMode = false;
  bool eepromWriteSession = false;
  // The analog model of the device while one lives (the DAC supervisors
  // put their codes on its outputs).
  tSimAnalogModel* analog = nullptr;
  std::mutex mutex;

 private:
  tSimDriverDeviceModel mModel;
  std::vector<uint8_t> mEEPROM;
};

// Creates the device (replacing one with the same host and GUID) and
// registers its endpoint.
QV_PLATFORM_API tSimDriverDevice& addSimDriverDevice(const tSimDriverDeviceModel& model);
// The device of a host and GUID, or null.
QV_PLATFORM_API tSimDriverDevice* findSimDriverDevice(const std::string& host, const nQVHUXO100::tGUID& guid);
// Withdraws and destroys every simulated driver device.
QV_PLATFORM_API void removeSimDriverDevices();

}  // namespace nQVSIM000
