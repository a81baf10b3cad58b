// The firmware upload: an installed image written into the device's flash
// section, with the update-in-progress word set around it, the new version
// recorded and the device reset.  The image's header and size and the
// in-progress word's address are checked before the device is prepared, so
// a bad image or a corrupt EEPROM never starts an update.  The version
// record is written only after the whole image was flashed: a device whose
// flash failed keeps its old record, and the next decision updates it again.
#include <cstdio>

#include "module/devices/firmware/autoUpdate.h"
#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/devices/images/tFileReader.h"
#include "module/devices/sourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/kevau/eventLog.h"
#include "platform/kevau/threads.h"
#include "platform/kevau/version.h"

namespace nQVTARNR100 {
namespace {

constexpr int32_t kStatusImageUnusable = -200961;
constexpr int32_t kStatusImageSizeMismatch = nQVTARNR100::kStatusLengthUnknown;
constexpr int32_t kStatusResetPending = -201177;
constexpr uint32_t kBlockBytes = 4096;
constexpr uint32_t kImageHeaderBytes = 8;

constexpr uint32_t kLogInformation = 40;
constexpr uint32_t kLogError = 10;
constexpr char kFailureLocation[] = ".\\source\\qvmfxr\\firmware\\tDeviceFirmwareManager:1187 - ";

constexpr uint32_t kLineNotInitialized = 1093;
constexpr uint32_t kLineImage = 1121;
constexpr uint32_t kLineSize = 1133;
constexpr uint32_t kLineWordAddress = 1151;

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kDeviceFirmwareManager, line);
}

uint32_t u32At(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool overlaps(uint64_t a, uint64_t n, uint64_t b, uint64_t m) { return m != 0 && a < b + m && b < a + n; }

bool headerMatches(const uint8_t* header, const tFirmwareVersionRecord& target) {
  return u32At(header) == target.hardwareVersion && u32At(header + 4) == target.oldestCompatibleVersion;
}

// A refused image is named by its path in the report.
void refuseImage(const tFirmwareVersionRecord& target, nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::tGenericStatusDescription description;
  description.addWStringItem(nReportItems::kFilePath, target.firmwarePath);
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kDeviceFirmwareManager, line, &description);
}

}  // namespace

// The in-progress word must lie inside the EEPROM and outside the flash
// and the custom user information section: a blank (0xFFFFFFFF) or
// corrupt pointer never sends a write into firmware or calibration data.
bool tDeviceFirmwareManager::_checkProgressWordAddress(uint32_t address, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  uint32_t flashSize = 0;
  uint32_t flashAddress = 0;
  uint32_t userSize = 0;
  uint32_t userAddress = 0;
  getStorageSectionInfo(0, flashSize, flashAddress, status);
  getStorageSectionInfo(1, userSize, userAddress, status);
  if (status.isFatal()) return false;
  // Without the EEPROM's size in the product data, the device's own
  // sections tell how far it reaches.
  uint64_t end = uint64_t{flashAddress} + flashSize;
  if (uint64_t{userAddress} + userSize > end) end = uint64_t{userAddress} + userSize;
  if (mRecord != nullptr && mRecord->eepromDescriptor != nullptr && mRecord->eepromDescriptor->sizeInBytes.given) {
    end = mRecord->eepromDescriptor->sizeInBytes.value;
  }
  const uint64_t word = address;
  if (word + 4 > end || word < 4 || overlaps(word, 4, flashAddress, flashSize) ||
      overlaps(word, 4, userAddress, userSize)) {
    fail(status, kStatusInternalError, kLineWordAddress);
    return false;
  }
  return true;
}

void tDeviceFirmwareManager::uploadFirmware(const nQVSTL100::tWString& versionText, nQVTRAX100::tStatus2& status,
                                            bool* reachedDevice) {
  if (status.isFatal() || _needsInitialization(status, kLineNotInitialized)) return;
  tLockScope operation(mOperationLock);
  _refreshVersionCache(status);
  const uint32_t version = _findSSVersionByText(versionText, status);
  if (status.isFatal() || mSimulated != 0) return;

  tFirmwareVersionRecord target;
  mProvider->findVersion(version, target, status);
  if (status.isFatal()) return;
  // Only the "from" version of the log line comes from here; a device whose
  // flash is incomplete cannot answer its running firmware, and the update
  // that recovers it must not stop at that.
  uint32_t from = 0;
  {
    nQVTRAX100::tStatus2 installed;
    tFirmwareVersionRecord record;
    (void)_readInstalledVersion(record, from, installed);
    if (installed.isFatal()) {
      nQVTRAX100::tStatus2 stored;
      from = 0;
      _readStoredFirmwareVersion(from, stored);
    }
  }

  // The image: readable, with a header that names the installed record,
  // and as long as the flash section.  Its header and length are checked
  // before it is read whole: an image of any other size is never read.
  tFileReader reader;
  uint32_t fileSize = 0;
  nQVTRAX100::tStatus2 readStatus;
  uint8_t header[kImageHeaderBytes] = {};
  const bool headed = reader.open(target.firmwarePath.c_str(), kFileFullPath, fileSize, readStatus) &&
                      fileSize >= kImageHeaderBytes && reader.readHead(header, kImageHeaderBytes, readStatus);
  if (!headed || !headerMatches(header, target)) {
    refuseImage(target, status, kStatusImageUnusable, kLineImage);
    return;
  }
  uint32_t sectionSize = 0;
  uint32_t sectionAddress = 0;
  getStorageSectionInfo(0, sectionSize, sectionAddress, status);
  if (status.isFatal()) return;
  if (sectionSize != fileSize) {
    refuseImage(target, status, kStatusImageSizeMismatch, kLineSize);
    return;
  }
  // The whole read gives what was checked, or the image changed meanwhile.
  uint32_t readSize = 0;
  const uint8_t* image = reader.readOpened(readSize, readStatus);
  if (readStatus.isFatal() || image == nullptr || readSize != sectionSize || !headerMatches(image, target)) {
    refuseImage(target, status, kStatusImageUnusable, kLineImage);
    return;
  }

  // From here every step is reached and the outcome is logged.
  nQVTRAX100::tStatus2 serialStatus;
  nQVOBLA100::tFixedSizeControlParameterBlock serialBlock(4, serialStatus);
  uint32_t serial = 0;
  if (serialStatus.isNotFatal()) {
    _control(kSerialNumberControl, nullptr, &serialBlock, serialStatus);
    nQVOBLA100::tDelegatingControlParameterBlock cursor(&serialBlock);
    serial = cursor.readU32(serialStatus);
  }
  nQVKOALA_1_0::mergeStatus(status, serialStatus);

  // The in-progress word's address, checked before the device is prepared.
  uint8_t pointer[4] = {};
  readStorage(pointer, 0, 4, status);
  const uint32_t wordAddress = u32At(pointer);
  (void)_checkProgressWordAddress(wordAddress, status);

  // Only reads reached the device before control 67: an upload refused
  // so far leaves it as it was.
  const bool writes = status.isNotFatal();
  if (reachedDevice != nullptr) *reachedDevice = writes;
  if (writes) mUploadPreparedDevice.store(true);
  _control(kPrepareUpdateControl, nullptr, nullptr, status);
  writeStorageU32(wordAddress, 1, status);
  if (status.isNotFatal()) mProgress.exchange(0);
  for (uint32_t offset = 0; offset < sectionSize && status.isNotFatal();) {
    const uint32_t n = sectionSize - offset < kBlockBytes ? sectionSize - offset : kBlockBytes;
    writeStorage(image + offset, sectionAddress + offset, n, status);
    if (status.isFatal()) break;
    offset += n;
    mProgress.exchange(static_cast<int32_t>(uint64_t{100} * offset / sectionSize));
    nQVKEVA100::tThreadUtility::yield();
  }
  // The version is recorded only for a complete flash.
  if (status.isNotFatal()) {
    nQVTRAX100::tStatus2 record;
    _writeStoredFirmwareVersion(target.ssVersion, record);
    nQVKOALA_1_0::mergeStatus(status, record);
  }
  writeStorageU32(wordAddress, 0, status);
  _control(kResetDeviceControl, nullptr, nullptr, status);
  // Every step up to the reset decides the outcome: an update whose record,
  // in-progress word or reset failed did not succeed.
  const int32_t outcome = status.getCode();
  if (status.isNotFatal()) setState(kFirmwareStateReset);
  if (outcome == kStatusResetPending) setState(kFirmwareStateResetPending);

  if (mControlProxy != nullptr) {
    nQVTRAX100::tStatus2 identity;
    const nQVHUXO100::tGUID device = mControlProxy->getDeviceGUID(identity);
    const nQVSTL100::tString host = mControlProxy->getHostname(identity);
    if (identity.isNotFatal()) copyCalibrationData(mRecord, device, host, mSimulated, status);
  }

  char fromText[nQVKEVA100::tSSVersion::kTextSize] = {};
  char toText[nQVKEVA100::tSSVersion::kTextSize] = {};
  nQVKEVA100::tSSVersion(from).toString(fromText);
  nQVKEVA100::tSSVersion(target.ssVersion).toString(toText);
  if (outcome < 0) {
    nQVKEVA100::_kevaLogEvent(nQVKOALA_1_0::kComponent, kFailureLocation, kLogError, "",
                              "Updating firmware on device with S/N 0x%08X from version %s to version %s returned "
                              "error code %d.\n",
                              serial, fromText, toText, outcome);
    // An action that wrote nothing returns to the state it was created
    // from when it ends (endActionUpload), not to the failed state.
    if (writes || reachedDevice == nullptr) setState(kFirmwareStateFailed);
  } else {
    nQVKEVA100::_kevaLogEvent(nQVKOALA_1_0::kComponent, "", kLogInformation, "",
                              "Successfully updated firmware on device with S/N 0x%08X from version %s to version "
                              "%s.\n",
                              serial, fromText, toText);
    endSuccessfulUpload();
    // The device reset on the new firmware: an update it reports in progress
    // from now on is another party's.
    mUploadPreparedDevice.store(false);
  }
  // An upload that wrote to the device and then failed leaves the mark: the
  // device may be left with its update in progress, which the destruction
  // hands back as abandoned.
}

}  // namespace nQVTARNR100
