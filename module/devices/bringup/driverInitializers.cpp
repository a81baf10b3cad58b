#include "module/devices/bringup/driverInitializers.h"
#include "module/runtime/constants/frameworkValues.h"

#include <cstring>

#include "module/calibration/iVTSCalBlobUpdater.h"
#include "module/devices/firmware/autoUpdate.h"
#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/devices/images/tKeswinFPGABusLoader.h"
#include "module/devices/sourcePaths.h"
#include "module/runtime/driverparams/driverParameters.h"
#include "module/runtime/driverparams/firstTimePasswords.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNR100 {

QV_REGISTER_ABSTRACT_CLASS(nQVTARNR100::tTarnelDriverInitializer, "nQVTARNR100::tTarnelDriverInitializer",
                           QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVOBLA100::iDriverInitializer));
QV_REGISTER_CLASS(nQVTARNR100::tGrumbelDriverInitializer, "nQVTARNR100::tGrumbelDriverInitializer",
                  QV_MODULE_BASES(nQVTARNR100::tTarnelDriverInitializer), QV_PLATFORM_BASES());
QV_REGISTER_CLASS(nQVTARNR100::tKeswinDriverInitializer, "nQVTARNR100::tKeswinDriverInitializer",
                  QV_MODULE_BASES(nQVTARNR100::tTarnelDriverInitializer), QV_PLATFORM_BASES());
QV_REGISTER_CLASS(nQVTARNR100::tBrenDriverInitializer, "nQVTARNR100::tBrenDriverInitializer",
                  QV_MODULE_BASES(nQVTARNR100::tTarnelDriverInitializer), QV_PLATFORM_BASES());

namespace {

using nQVKOALA_1_0::mergeCode;
using nQVKOALA_1_0::mergeStatus;
using nQVKOALA_1_0::setStatus;

constexpr uint32_t kLineKeswinNoRecord = 171;

constexpr uint32_t kBeginReadSession = 261;
constexpr uint32_t kBeginWriteSession = 262;
constexpr uint32_t kEndSession = 263;
constexpr uint32_t kWriteBytes = 264;
constexpr uint32_t kReadBytes = 266;
constexpr uint32_t kCommitWrites = 269;

void putU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t controlReadingU32(nQVOBLA100::tDriverProxy& proxy, uint32_t code, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  nQVOBLA100::tFixedSizeControlParameterBlock out(4, status);
  proxy.control(code, nullptr, &out, status);
  if (status.isFatal() || out.getSize() < 4) return 0;
  uint32_t value = 0;
  std::memcpy(&value, out.getBufferPtr(), 4);
  return value;
}

bool isUSB(const nQVTARNRLP100::tProductDescriptorRecord* record) {
  return record != nullptr && record->busDescriptor != nullptr &&
         record->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB;
}

// Writes n (2 or 4) bytes of value at an EEPROM address.
void writeEEPROMWord(tMFXEEPROMRuntimeManager& manager, uint32_t address, uint32_t n, uint32_t value,
                     nQVTRAX100::tStatus2& status) {
  uint8_t in[12] = {};
  putU32(in, address);
  putU32(in + 4, n);
  for (uint32_t i = 0; i < n; ++i) in[8 + i] = static_cast<uint8_t>(value >> (8 * i));
  manager.sendCommand(kWriteBytes, in, 8 + n, nullptr, 0, status);
}

// Ends a session and shuts the manager down, each on a status of its own
// that is dropped: closing always runs and never reports.
void closeSession(tMFXEEPROMRuntimeManager& manager) {
  if (manager.hasRuntime()) {
    nQVTRAX100::tStatus2 ended;
    manager.sendCommand(kEndSession, nullptr, 0, nullptr, 0, ended);
  }
  nQVTRAX100::tStatus2 shut;
  manager.shutdown(shut);
}

void shutDownAndMerge(tMFXEEPROMRuntimeManager& manager, nQVTRAX100::tStatus2& status) {
  nQVTRAX100::tStatus2 local;
  manager.shutdown(local);
  mergeStatus(status, local);
}

}  // namespace

// ---- the common part ------------------------------------------------------

uint32_t tTarnelDriverInitializer::isDeviceEnabled(const nQVTARNRLP100::tProductDescriptorRecord* record,
                                                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  if (record != nullptr && record->enabledByDefault != 0) return record->enabledByDefault;
  const nQVSTL100::tWString name(nQVPUNT100::kOverrideDisabledDevices);
  if (name.allocationFailed()) {
    mergeCode(status, kStatusMemoryFull);
    return 0;
  }
  uint32_t value = 0;
  nQVPUNT100::getGlobalDriverParameter(name, value, status, false);
  return status.isFatal() ? 0 : value;
}

void tTarnelDriverInitializer::_sendEnabled(nQVOBLA100::tDriverProxy& proxy, uint32_t enabled,
                                            nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVOBLA100::tFixedSizeControlParameterBlock in(4, status);
  if (status.isFatal()) return;
  putU32(in.getBufferPtr(), enabled);
  proxy.control(kEnableDeviceControl, &in, nullptr, status);
}

bool tTarnelDriverInitializer::_usbStateEndsBringup(nQVOBLA100::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) {
  const uint32_t value = controlReadingU32(proxy, kUSBStateControl, status);
  return status.isFatal() || value != 0;
}

bool tTarnelDriverInitializer::_beginInitialize(nQVOBLA100::tDriverProxy& proxy,
                                                const nQVTARNRLP100::tProductDescriptorRecord*& record,
                                                uint32_t& enabled, nQVTRAX100::tStatus2& status) {
  record = nullptr;
  if (status.isFatal()) return false;
  const uint32_t productNumber = controlReadingU32(proxy, kProductNumberControl, status);
  if (status.isFatal()) return false;
  record = nQVTARNRLP100::findCapsByProductID(productNumber, nQVBRISK000::tStatusRef::forStatus2(status));
  if (status.isFatal()) return false;
  // Through the table: a family may answer the enabling rule its own way.
  enabled = this->isDeviceEnabled(record, status);
  if (status.isFatal()) return false;
  const uint32_t simulated = controlReadingU32(proxy, kSimulatedControl, status);
  if (status.isFatal()) return false;
  if (simulated != 0) {
    _sendEnabled(proxy, enabled, status);
    return false;
  }
  return true;
}

// ---- Grumbel: the firmware-carrying devices -------------------------------

void tGrumbelDriverInitializer::initialize(nQVOBLA100::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  uint32_t enabled = 0;
  const bool goOn = _beginInitialize(proxy, mRecord, enabled, status);
  if (!goOn || status.isFatal()) return;

  _sendEnabled(proxy, enabled, status);
  const nQVHUXO100::tGUID device = proxy.getDeviceGUID(status);
  if (status.isFatal()) return;
  nQVOBLA120::tDriverProxy localProxy(device);

  const nQVTARNRLP100::tImageDescriptor* image = mRecord->imageDescriptor;
  if (image != nullptr && image->firmwareUpdatable == 1) {
    tDeviceFirmwareManager manager;
    manager.initialize(mRecord, 0, localProxy, status);
    if (status.isFatal()) return;
    // A failing question is never reported: the device then counts as up to
    // date and is brought up as it is.
    nQVTRAX100::tStatus2 queryStatus;
    nQVSTL100::tWString target;
    const bool pending = manager.isUpdateNeeded(target, queryStatus) && queryStatus.isNotFatal();
    if (pending) {
      proxy.control(kPrepareUpdateControl, nullptr, nullptr, status);
      if (status.isNotFatal()) startAutoUpdate(device, status);
      return;
    }
  }

  // Neither the ready control nor the calibration copy reports to the caller.
  nQVTRAX100::tStatus2 copy(status);
  proxy.control(kDeviceReadyControl, nullptr, nullptr, copy);
  const nQVSTL100::tString host = localProxy.getHostname(copy);
  copyCalibrationData(mRecord, localProxy.getDeviceGUID(copy), host, 0, copy);
}

// ---- Keswin: the devices whose USB variants load their FPGA ---------------

void tKeswinDriverInitializer::initialize(nQVOBLA100::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tProductDescriptorRecord* record = nullptr;
  uint32_t enabled = 0;
  const bool goOn = _beginInitialize(proxy, record, enabled, status);
  if (status.isNotFatal() && record == nullptr) {
    setStatus(status, kStatusNullObject, nSourcePaths::kKeswinDriverInitializer, kLineKeswinNoRecord);
  }
  if (!goOn || status.isFatal()) return;

  const bool usb = isUSB(record);
  if (usb) {
    tKeswinFPGABusLoader::load(record, proxy, status);
    if (status.isFatal()) return;
  }
  _sendEnabled(proxy, enabled, status);
  if (usb && _usbStateEndsBringup(proxy, status)) return;
  if (status.isFatal() || record->eepromDescriptor == nullptr) return;

  const nQVHUXO100::tGUID device = proxy.getDeviceGUID(status);
  if (status.isFatal()) return;
  nQVOBLA100::tDriverProxy localProxy(device);
  tMFXEEPROMRuntimeManager manager;
  manager.initialize(&localProxy, status);
  manager.open(status);
  if (status.isNotFatal()) updateCalibrationBlob(device, nQVSTL100::tString(), manager, *record, status);
  shutDownAndMerge(manager, status);
}

// ---- Bren: the boards whose EEPROM may be blank ---------------------------

void tBrenDriverInitializer::initialize(nQVOBLA100::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  uint32_t enabled = 0;
  const bool goOn = _beginInitialize(proxy, mRecord, enabled, status);
  if (!goOn || status.isFatal()) return;

  _sendEnabled(proxy, enabled, status);
  if (isUSB(mRecord) && _usbStateEndsBringup(proxy, status)) return;
  if (status.isFatal() || mRecord->eepromDescriptor == nullptr) return;

  const nQVHUXO100::tGUID device = proxy.getDeviceGUID(status);
  if (status.isFatal()) return;
  nQVOBLA100::tDriverProxy localProxy(device);
  tMFXEEPROMRuntimeManager manager;
  manager.initialize(&localProxy, status);
  if (status.isNotFatal() && !isEEPROMProgrammed(manager, status) && status.isNotFatal()) {
    programBlankEEPROM(manager, status);
  }
  manager.open(status);
  if (status.isNotFatal()) updateCalibrationBlob(device, nQVSTL100::tString(), manager, *mRecord, status);
  shutDownAndMerge(manager, status);
}

bool tBrenDriverInitializer::isEEPROMProgrammed(tMFXEEPROMRuntimeManager& manager, nQVTRAX100::tStatus2& status) {
  if (isUSB(mRecord)) return true;
  manager.open(status);
  if (status.isFatal()) return false;
  manager.sendCommand(kBeginReadSession, nullptr, 0, nullptr, 0, status);
  if (status.isFatal()) return false;
  uint8_t in[8] = {};
  putU32(in, kProductWordAddress);
  putU32(in + 4, 2);
  uint8_t word[2] = {};
  manager.sendCommand(kReadBytes, in, sizeof(in), word, sizeof(word), status);
  if (status.isFatal()) return false;
  manager.sendCommand(kEndSession, nullptr, 0, nullptr, 0, status);
  if (status.isFatal()) return false;
  manager.shutdown(status);
  if (status.isFatal()) return false;
  const uint16_t value = static_cast<uint16_t>(word[0] | (word[1] << 8));
  return value != 0 && value != 0xFFFF;
}

void tBrenDriverInitializer::programBlankEEPROM(tMFXEEPROMRuntimeManager& manager, nQVTRAX100::tStatus2& status) {
  if (isUSB(mRecord) || mRecord == nullptr || status.isFatal()) return;

  // The passwords come from their settings and are read before anything is
  // written: a setting that does not fit must not leave a board with its
  // product word but without passwords, which would never be programmed
  // again.
  nQVSTL100::tWString externalPassword;
  nQVSTL100::tWString factoryPassword;
  nQVPUNT100::readFirstTimePassword(nQVPUNT100::tFirstTimePassword::externalCalibration, externalPassword, status);
  nQVPUNT100::readFirstTimePassword(nQVPUNT100::tFirstTimePassword::factory, factoryPassword, status);
  if (status.isFatal()) return;

  // The address words.  The product word, which marks the board as
  // programmed, comes last: a failure or a power cut in any write before it
  // leaves the board reading blank, and the next bring-up programs it again.
  manager.open(status);
  manager.sendCommand(kBeginWriteSession, nullptr, 0, nullptr, 0, status);
  writeEEPROMWord(manager, kConfigurationWordAddressA, 2, kConfigurationWordValue, status);
  writeEEPROMWord(manager, kConfigurationWordAddressB, 2, kConfigurationWordValue, status);
  writeEEPROMWord(manager, kConfigurationLongAddress, 4, kConfigurationLongValue, status);
  writeEEPROMWord(manager, kProductWordAddress, 2, mRecord->productID & 0xFFFFu, status);
  closeSession(manager);
  if (status.isFatal()) return;

  // The read session that follows the address words.
  manager.open(status);
  manager.sendCommand(kBeginReadSession, nullptr, 0, nullptr, 0, status);
  manager.sendCommand(kReadSessionMarkCommand, nullptr, 0, nullptr, 0, status);
  closeSession(manager);

  // The passwords.
  manager.open(status);
  manager.sendCommand(kBeginWriteSession, nullptr, 0, nullptr, 0, status);
  manager.writeStringItem(nQVTARNR100::nValues::kEEPROMExternalPasswordItem, externalPassword, status);
  manager.writeStringItem(nQVTARNR100::nValues::kEEPROMFactoryPasswordItem, factoryPassword, status);
  manager.sendCommand(kCommitWrites, nullptr, 0, nullptr, 0, status);
  closeSession(manager);
}

}  // namespace nQVTARNR100
