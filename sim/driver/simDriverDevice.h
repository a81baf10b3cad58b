// The kernel-driver side of a simulated device: its endpoint for driver
// controls, its EEPROM image, its board temperature and its calibration PWM
// source.  The outside supervisors of the EEPROM, the temperature sensor and
// the PWM source work on the same device.
//
// Driver controls answered: 11 product number ([U32]), 19 simulated flag
// ([U32]), 8 the enabled word ([U32] in, kept), 32 the USB state word
// ([U32] out), 1, 2, 3 and 16 (no blocks; counted in `controls`), 67 on the
// models without firmware (no blocks; counted), 54 first-time initialization data ([U32 size][size bytes],
// recorded; a size that does not match the block is refused), 23 forced
// firmware update (no blocks; counted), 5 and 6 enter and leave the
// calibration mode, 12 and 13 begin and end an EEPROM write session (no
// blocks; leaving a mode not entered answers kSimDriverStateRefused), 26
// vendor control transfer and 25
// device-transport message (in block: the header with its data length and
// reply length, then the data; recorded with the out-block size, and the
// out block, when there is one, answered from messageReply).  Other codes
// answer kStatusUnknownDriverControl.
//
// The USB models that load their FPGA from the host ("fpgaLoader") also take
// control 57: [U32 n][n image bytes][n mod 4 bytes of 0xFF], recorded; a
// block whose size does not match its length word is refused.
//
// The firmware-carrying models ("firmware") hold their flash in EEPROM
// section 0 and the custom user information section in section 1 (records
// 0x5541 and 0x5356, little-endian); the word at EEPROM address 0 points at
// the update-in-progress word.  Controls: 60 resets and boots from the
// flash; 61 answers [U32 runningHardwareVersion][U32 runningOldest
// CompatibleVersion][U32 minimumHardwareVersion] from the flash's header
// while the flash is complete, and fails (kSimFlashIncomplete) after an
// incomplete flash; 62 the serial number; 63 succeeds, or fails with
// -201377 while the update-in-progress word is 1 or the flash is
// incomplete; 64 [I32 section] -> [U32 size][U32 address], 65 [U32 address]
// [U32 count] -> bytes and 66 [U32 address][U32 count][bytes] are the direct
// EEPROM path; 67 prepares an update (erases the flash: it is incomplete
// until every byte of section 0 was written again); 75 records the code it
// is handed.  The EEPROM supervisor's commands reach the same bytes.
//
// Faults (tests): a planned fault hits the n-th step of a kind (a control
// of a code, a command of a code to the EEPROM supervisor, and on the
// firmware models the read of address 0, a write of the update-in-progress
// word, a write into the flash, a write into section 1) and either refuses
// it with a code or cuts the power: the step is not done and every later
// control and EEPROM command fails with kSimPowerLost until restorePower().
// A power cut with `tornAfter` set hits in the middle of a write: the first
// tornAfter bytes of the write (of a command: of all the bytes it writes,
// the staged bytes of a commit included, in address order) reach the
// EEPROM, the rest do not.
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
  // Non-zero: the areas also hold the multimeter's 19 calibration pairs.
  uint32_t dmmPairs = 0;
  // 0: the smallest EEPROM size of the family that holds the layout.
  uint32_t eepromSize = 0;
  // The sensor's temperature register (second word of its reply).
  uint32_t temperatureRaw = 0x0C8;
  // Control 57 (the USB models that load their FPGA).
  bool fpgaLoader = false;
  // Control 32's answer (the USB state word; non-zero ends a USB device's
  // bring-up before its EEPROM).
  uint32_t usbState = 0;
  // Whether the EEPROM starts with its product word (the low 16 bits of the
  // product number at address 1995); otherwise the word reads 0xFFFF, as on
  // a blank board.
  bool eepromProgrammed = false;
  // The firmware model (the models that carry firmware in their flash).
  bool firmware = false;
  uint32_t flashAddress = 0x10000;  // section 0
  uint32_t flashSize = 0x10000;
  uint32_t progressWordAddress = 0x6F0;  // held at EEPROM address 0
  uint32_t minimumHardwareVersion = 0;
  uint32_t serialNumber = 0x01A2B3C4;
};

inline constexpr int32_t kSimFlashIncomplete = static_cast<int32_t>(0x80047301u);
inline constexpr int32_t kSimPowerLost = static_cast<int32_t>(0x80047302u);
inline constexpr int32_t kSimFaultRefused = static_cast<int32_t>(0x80047303u);
inline constexpr int32_t kSimUpdateInProgress = -201377;

// The steps a fault can hit.
enum class tSimStep : uint32_t {
  control,            // a driver control of `code`
  eepromCommand,      // a command of `code` to the EEPROM supervisor
  readWordAddress,    // a read that covers EEPROM address 0
  writeProgressWord,  // a write that covers the update-in-progress word
  writeFlash,         // a write into section 0
  writeUserSection,   // a write into section 1
};
struct tSimFault {
  tSimStep step = tSimStep::control;
  uint32_t code = 0;        // the control code, for tSimStep::control
  uint32_t occurrence = 1;  // the n-th such step from now (1-based)
  bool powerLoss = false;   // cut the power instead of refusing
  int32_t result = kSimFaultRefused;
  uint32_t tornAfter = 0;  // a power cut in a write: the bytes written first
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

  // ---- the firmware model ------------------------------------------------
  // Writes a complete flash image (cut or 0xFF-padded to the section).
  void loadFlash(const std::vector<uint8_t>& image);
  std::vector<uint8_t> flash();
  bool flashComplete();
  uint32_t progressWord();
  // Section 1's stored records (0xFFFFFFFF / 0xFFFF when absent).
  uint32_t storedFirmwareVersion();
  uint16_t autoUpdateWord();
  // Rewrites section 1 as {0x5541, 2, autoUpdate} {0x5356, 4, version}.
  void writeUserSection(uint16_t autoUpdate, uint32_t version);
  void planFault(const tSimFault& fault);
  void clearFaults();
  bool powerLost();
  bool powerLostLocked() const noexcept { return mPowerLost; }
  // Power back: the device boots from its flash as it is.
  void restorePower();

  // Called by the EEPROM supervisor with the mutex held: whether the device
  // answers, the planned faults of a command (true: the command is refused
  // or the power is cut, with its status recorded; a torn power cut lets
  // the command run and cuts the power in its writes, or at its end when
  // it writes less), the checks around its reads, and its writes.
  bool answersLocked(nQVTRAX100::tStatus2& status);
  bool commandFaultLocked(uint32_t code, nQVTRAX100::tStatus2& status);
  void endCommandLocked(nQVTRAX100::tStatus2& status);
  bool beforeReadLocked(uint32_t address, uint32_t count, nQVTRAX100::tStatus2& status);
  // Writes the bytes, with the faults of the write's steps: false (the
  // status recorded) when a fault refused the write or the power went.
  bool writeLocked(uint32_t address, const uint8_t* bytes, uint32_t count, nQVTRAX100::tStatus2& status);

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
  // The last enabled word received with control 8 (0xFFFFFFFF: none yet).
  uint32_t enabledWord = 0xFFFFFFFFu;
  uint32_t temperatureRaw;
  // FPGA images received with control 57 (the image bytes, no length word).
  std::vector<std::vector<uint8_t>> fpgaImages;
  // The firmware model's record: every control code received, in order, the
  // codes handed over with control 75, and the EEPROM writes {address, count}.
  std::vector<uint32_t> controls;
  std::vector<int32_t> failedUpdateCodes;
  struct tWrite {
    uint32_t address;
    uint32_t count;
  };
  std::vector<tWrite> writes;
  uint32_t resets = 0;
  bool calibrationMode = false;
  bool eepromWriteSession = false;
  // The analog model of the device while one lives (the DAC supervisors
  // put their codes on its outputs).
  tSimAnalogModel* analog = nullptr;
  std::mutex mutex;

 private:
  bool _faultHitsLocked(tSimStep step, uint32_t code, nQVTRAX100::tStatus2& status);
  // The planned fault that hits the step now, counted; null when none.
  const tSimFault* _takeFaultLocked(tSimStep step, uint32_t code);
  const tSimFault* _writeFaultLocked(uint32_t address, uint32_t count);
  void _recordWriteLocked(uint32_t address, uint32_t count);
  void _cutPowerLocked(nQVTRAX100::tStatus2& status);
  bool _firmwareControlLocked(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
                              nQVTRAX100::tStatus2& status);
  bool _insideLocked(uint64_t address, uint64_t count) const;
  uint32_t _u32Locked(uint32_t address) const;

  tSimDriverDeviceModel mModel;
  std::vector<uint8_t> mEEPROM;
  std::vector<bool> mFlashWritten;  // per byte since the last erase
  bool mFlashErased = false;
  bool mPowerLost = false;
  // A torn power cut in the command that runs: the bytes it may still write.
  bool mTearPending = false;
  uint32_t mTearBytesLeft = 0;
  std::vector<tSimFault> mFaults;
  std::vector<uint32_t> mFaultCounts;
};

// Creates the device (replacing one with the same host and GUID) and
// registers its endpoint.
QV_PLATFORM_API tSimDriverDevice& addSimDriverDevice(const tSimDriverDeviceModel& model);
// The device of a host and GUID, or null.
QV_PLATFORM_API tSimDriverDevice* findSimDriverDevice(const std::string& host, const nQVHUXO100::tGUID& guid);
// Withdraws and destroys every simulated driver device.
QV_PLATFORM_API void removeSimDriverDevices();

}  // namespace nQVSIM000
