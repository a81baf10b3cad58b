// The driver initializers: what the framework runs once when it brings a
// device of the family up.  The common beginning reads the product number,
// reports the device enabled or not and finishes for a simulated device;
// each family then does what its devices need before use (the firmware
// check of the firmware-carrying devices, the FPGA image of the USB
// devices, the first-time contents of a blank EEPROM) and copies the
// calibration data into the configuration store.
#pragma once

#include "module/calibration/calibrationUtilities.h"
#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/joltu/bringupInterfaces.h"

namespace nQVTARNR100 {

// Driver controls of the bring-up.
inline constexpr uint32_t kSimulatedControl = 19;
inline constexpr uint32_t kEnableDeviceControl = 8;
inline constexpr uint32_t kUSBStateControl = 32;
inline constexpr uint32_t kDeviceReadyControl = 16;

// The first-time EEPROM contents of a Bren board.
inline constexpr uint32_t kProductWordAddress = 1995;
inline constexpr uint32_t kConfigurationWordAddressA = 1280;
inline constexpr uint32_t kConfigurationWordAddressB = 1620;
inline constexpr uint16_t kConfigurationWordValue = 336;
inline constexpr uint32_t kConfigurationLongAddress = 1960;
inline constexpr uint32_t kConfigurationLongValue = 30;
inline constexpr uint32_t kReadSessionMarkCommand = 285;

class tTarnelDriverInitializer : public virtual nQVOBLA100::iDriverInitializer {
 public:
  QV_BROKER_CLASS(tTarnelDriverInitializer);

  // The value control 8 receives: the record's enabled-by-default flag, or
  // else the driver parameter "OverrideDisabledDevices" (absent: 0).
  virtual uint32_t isDeviceEnabled(const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status);

 protected:
  tTarnelDriverInitializer() noexcept = default;
  ~tTarnelDriverInitializer() override = default;

  // Controls 11 and 19 and the enabling rule.  Answers whether the family's
  // sequence follows (false for a simulated device, which gets control 8
  // here, and on an error).
  bool _beginInitialize(nQVOBLA100::tDriverProxy& proxy, const nQVTARNRLP100::tProductDescriptorRecord*& record,
                        uint32_t& enabled, nQVTRAX100::tStatus2& status);
  static void _sendEnabled(nQVOBLA100::tDriverProxy& proxy, uint32_t enabled, nQVTRAX100::tStatus2& status);
  // Control 32 of a USB device; true when it ends the bring-up.
  static bool _usbStateEndsBringup(nQVOBLA100::tDriverProxy& proxy, nQVTRAX100::tStatus2& status);
};

class tGrumbelDriverInitializer final : public tTarnelDriverInitializer {
 public:
  QV_BROKER_CLASS(tGrumbelDriverInitializer);
  tGrumbelDriverInitializer() noexcept = default;
  ~tGrumbelDriverInitializer() override = default;
  void initialize(nQVOBLA100::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) override;

 private:
  const nQVTARNRLP100::tProductDescriptorRecord* mRecord = nullptr;
};

class tKeswinDriverInitializer final : public tTarnelDriverInitializer {
 public:
  QV_BROKER_CLASS(tKeswinDriverInitializer);
  tKeswinDriverInitializer() noexcept = default;
  ~tKeswinDriverInitializer() override = default;
  void initialize(nQVOBLA100::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) override;
};

class tBrenDriverInitializer final : public tTarnelDriverInitializer {
 public:
  QV_BROKER_CLASS(tBrenDriverInitializer);
  tBrenDriverInitializer() noexcept = default;
  ~tBrenDriverInitializer() override = default;
  void initialize(nQVOBLA100::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) override;

  // Whether the EEPROM holds a product word (neither 0 nor 0xFFFF at
  // address 1995); a USB device counts as programmed.  Leaves the manager
  // shut down when it succeeds.
  bool isEEPROMProgrammed(tMFXEEPROMRuntimeManager& manager, nQVTRAX100::tStatus2& status);
  // Writes the first-time contents in three sessions: the address words,
  // a read session, the two passwords (from their settings).
  void programBlankEEPROM(tMFXEEPROMRuntimeManager& manager, nQVTRAX100::tStatus2& status);

  // The record the bring-up found (tests).
  void setProductRecord(const nQVTARNRLP100::tProductDescriptorRecord* record) noexcept { mRecord = record; }

 private:
  const nQVTARNRLP100::tProductDescriptorRecord* mRecord = nullptr;
};

}  // namespace nQVTARNR100
