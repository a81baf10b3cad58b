#include "module/devices/firmware/tDeviceFirmwareManager.h"

#include <cstring>

#include "module/devices/firmware/autoUpdate.h"
#include "module/devices/firmware/tCustomUserInformationSection.h"
#include "module/devices/firmware/tFirmwareAction.h"
#include "module/devices/sourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/driverparams/driverParameters.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/kevau/version.h"

namespace nQVTARNR100 {

QV_REGISTER_CLASS(nQVTARNR100::tDeviceFirmwareManager, "nQVTARNR100::tDeviceFirmwareManager", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVHOBB100::iDeviceFirmwareManager2, nQVHOBB100::iDeviceFirmwareVersionProvider)));

namespace {

// The largest EEPROM of the family: the bound of a reported section when
// the product data gives the EEPROM's size not.
constexpr uint64_t kLargestEEPROM = 4194304;

constexpr uint32_t kLineNotInitialized = 40;
constexpr uint32_t kLineSecondInitialize = 41;
constexpr uint32_t kLineNoProxy = 42;
constexpr uint32_t kLineAllocation = 43;
constexpr uint32_t kLineBlockValidation = 44;
constexpr uint32_t kLineVersionText = 45;
constexpr uint32_t kLineSection = 46;
constexpr uint32_t kLineWrongValue = 47;
constexpr uint32_t kLineAttribute = 48;
constexpr uint32_t kLineVerdictTooNew = 51;
constexpr uint32_t kLineVerdictTooOld = 52;

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kDeviceFirmwareManager, line);
}

uint32_t u32At(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
void putU32(uint8_t* p, uint32_t v) {
  for (uint32_t i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The verdict rule: a verdict is written only while the verdict holds no
// error yet.
void setVerdict(nQVTRAX100::tStatus2& verdict, uint32_t v, uint32_t oldest, uint32_t hardware, uint32_t minimum) {
  if (v < oldest) {
    fail(verdict, kStatusFirmwareTooNew, kLineVerdictTooNew);
  } else if (v > hardware || hardware < minimum) {
    fail(verdict, kStatusFirmwareTooOld, kLineVerdictTooOld);
  }
}

// A step run on a local status whose failure only changes the answer still
// reports an allocation failure: an answer built on memory that could not
// be had would be a wrong one.
bool memoryFull(const nQVTRAX100::tStatus2& local, nQVTRAX100::tStatus2& status) {
  if (local.getCode() != kStatusMemoryFull) return false;
  nQVKOALA_1_0::mergeStatus(status, local);
  return true;
}

}  // namespace

tDeviceFirmwareManager::tDeviceFirmwareManager() noexcept = default;

tDeviceFirmwareManager::~tDeviceFirmwareManager() {
  // No thread of this manager may run on: its update thread and its action
  // (which joins its upload thread) go first, with no lock held.
  _replaceUpdateThread(nullptr);
  if (mAction != nullptr) {
    int32_t code = 0;
    destroyBrokerObject(mAction->___HUXOGetTObject(), code);
    mAction = nullptr;
  }
  // A device left in progress by an upload of this manager that wrote to it
  // and failed is handed back as abandoned.  A manager whose last such
  // upload succeeded, whose uploads wrote nothing, or that only answered
  // questions (the bring-up's) leaves an update in progress to the party
  // that prepared it.
  if (mControlProxy != nullptr && mUploadPreparedDevice.load()) {
    nQVTRAX100::tStatus2 local;
    _control(kFirmwareStateControl, nullptr, nullptr, local);
    if (local.getCode() == kStatusFirmwareUpdateInProgress) _sendUpdateFailed(kStatusFirmwareUpdateAbandoned);
  }
  while (mOldestRefusal != nullptr) {
    tUnreportedRefusal* next = mOldestRefusal->next;
    nQVKEVA100::deleteObject(mOldestRefusal);
    mOldestRefusal = next;
  }
  nQVKEVA100::deleteObject(mProvider);
  nQVKEVA100::deleteObject(mEnumerator);
  delete mStorageProxy;
  delete mControlProxy;
  int32_t code = 0;
  if (mStateLock != nullptr) nQVKEVA100::syncClose(mStateLock, &code);
  if (mOperationLock != nullptr) nQVKEVA100::syncClose(mOperationLock, &code);
}

bool tDeviceFirmwareManager::_needsInitialization(nQVTRAX100::tStatus2& status, uint32_t line) {
  if (mInitialized != 0) return false;
  fail(status, kStatusInternalError, line);
  return true;
}

void tDeviceFirmwareManager::initialize(const nQVTARNRLP100::tProductDescriptorRecord* record, uint32_t simulated,
                                        const nQVOBLA120::tDriverProxy& driverProxy, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mInitialized != 0) {
    fail(status, kStatusInternalError, kLineSecondInitialize);
    return;
  }
  int32_t code = 0;
  if (mStateLock != nullptr) nQVKEVA100::syncClose(mStateLock, &code);
  if (mOperationLock != nullptr) nQVKEVA100::syncClose(mOperationLock, &code);
  code = 0;
  mStateLock = nQVKEVA100::syncOpen(nQVKEVA100::kReentrantLockParam, &code);
  mOperationLock = nQVKEVA100::syncOpen(nQVKEVA100::kReentrantLockParam, &code);
  nQVKOALA_1_0::mergeCode(status, code);
  mRecord = record;
  mSimulated = simulated;
  mControlProxy = driverProxy.copy(status);
  if (mControlProxy != nullptr) {
    mStorageProxy = mControlProxy->copy(status);
    if (status.isNotFatal()) {
      const nQVHUXO100::tGUID device = mStorageProxy->getDeviceGUID(status);
      const nQVSTL100::tString host = mStorageProxy->getHostname(status);
      mEEPROM._initialize(device, host, record, status);
    }
  }
  if (status.isNotFatal()) {
    code = 0;
    mEnumerator = nQVKEVA100::newObject<tWindowsFirmwareVersionEnumerator>(&code, record, status);
    nQVKOALA_1_0::mergeCode(status, code);
  }
  if (status.isNotFatal()) mInitialized = 1;
}

int32_t tDeviceFirmwareManager::getCapabilities(nQVTRAX100::tStatus2& /*status*/) { return 0; }

void tDeviceFirmwareManager::notify(nQVTRAX100::tStatus2& /*status*/) {}

// ---- device controls --------------------------------------------------------

void tDeviceFirmwareManager::_control(uint32_t code, const nQVOBLA100::tFixedSizeControlParameterBlock* in,
                                      nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mControlProxy == nullptr) {
    fail(status, kStatusNullObject, kLineNoProxy);
    return;
  }
  mControlProxy->control(code, in, out, status);
}

tRunningFirmware tDeviceFirmwareManager::_readRunningFirmware(nQVTRAX100::tStatus2& status) {
  tRunningFirmware running;
  if (status.isFatal()) return running;
  nQVOBLA100::tFixedSizeControlParameterBlock out(12, status);
  _control(kFirmwareDescriptorsControl, nullptr, &out, status);
  if (status.isFatal()) return running;
  nQVOBLA100::tDelegatingControlParameterBlock cursor(&out);
  running.hardwareVersion = cursor.readU32(status);
  running.oldestCompatibleVersion = cursor.readU32(status);
  running.minimumHardwareVersion = cursor.readU32(status);
  return running;
}

void tDeviceFirmwareManager::_sendUpdateFailed(int32_t code) {
  nQVTRAX100::tStatus2 local;
  nQVOBLA100::tFixedSizeControlParameterBlock in(4, local);
  nQVOBLA100::tDelegatingControlParameterBlock cursor(&in);
  cursor.writeI32(code, local);
  _control(kUpdateFailedControl, &in, nullptr, local);
}

// ---- versions -----------------------------------------------------------------

void tDeviceFirmwareManager::_refreshVersionCache(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVKEVA100::deleteObject(mProvider);
  mProvider = nullptr;
  mVersions.clear();
  int32_t code = 0;
  mProvider = nQVKEVA100::newObject<tCachingFirmwareVersionProvider>(&code);
  nQVKOALA_1_0::mergeCode(status, code);
  if (mProvider == nullptr || mEnumerator == nullptr) {
    if (status.isNotFatal()) fail(status, kStatusNullObject, kLineNoProxy);
    return;
  }
  mProvider->fill(*mEnumerator, status);
  mProvider->getVersions(mVersions, status);
}

void tDeviceFirmwareManager::_versionToText(uint32_t ssVersion, nQVSTL100::tWString& text,
                                            nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  char narrow[nQVKEVA100::tSSVersion::kTextSize] = {};
  nQVKEVA100::tSSVersion(ssVersion).toString(narrow);
  char16_t wide[nQVKEVA100::tSSVersion::kTextSize] = {};
  size_t n = 0;
  for (; n + 1 < sizeof narrow && narrow[n] != 0; ++n) wide[n] = static_cast<char16_t>(static_cast<uint8_t>(narrow[n]));
  if (!text.assign(wide, n)) fail(status, kStatusMemoryFull, kLineVersionText);
}

uint32_t tDeviceFirmwareManager::_findSSVersionByText(const nQVSTL100::tWString& text, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  if (_needsInitialization(status, kLineNotInitialized)) return 0;
  nQVSTL100::tWString candidate;
  for (const uint32_t version : mVersions) {
    _versionToText(version, candidate, status);
    if (status.isFatal()) return 0;
    if (nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(
            candidate.data(), candidate.data() + candidate.size(), text.data(), text.data() + text.size()) == 0) {
      return version;
    }
  }
  fail(status, kStatusVersionNotInstalled, kLineVersionText);
  return 0;
}

void tDeviceFirmwareManager::_checkImageCompatibility(uint32_t ssVersion, nQVTRAX100::tStatus2& verdict,
                                                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tFirmwareVersionRecord record;
  mProvider->findVersion(ssVersion, record, status);
  if (status.isFatal()) return;
  // Only the device's minimum hardware version matters here; a failed query
  // runs on a status of its own that is dropped.
  nQVTRAX100::tStatus2 local;
  const tRunningFirmware running = _readRunningFirmware(local);
  if (memoryFull(local, status)) return;
  const uint32_t minimum = local.isFatal() ? 0 : running.minimumHardwareVersion;
  const uint32_t v = mRecord->imageDescriptor != nullptr ? mRecord->imageDescriptor->version : 0;
  if (verdict.isFatal()) return;
  setVerdict(verdict, v, record.oldestCompatibleVersion, record.hardwareVersion, minimum);
}

void tDeviceFirmwareManager::_checkRunningFirmware(nQVTRAX100::tStatus2& verdict) {
  _control(kFirmwareStateControl, nullptr, nullptr, verdict);
  if (verdict.isFatal()) return;
  const tRunningFirmware running = _readRunningFirmware(verdict);
  if (verdict.isFatal()) return;
  const uint32_t v = mRecord->imageDescriptor != nullptr ? mRecord->imageDescriptor->version : 0;
  setVerdict(verdict, v, running.oldestCompatibleVersion, running.hardwareVersion, running.minimumHardwareVersion);
}

void tDeviceFirmwareManager::getAvailableVersions(nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& list,
                                                  nQVSTL100::tWString& defaultVersion, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || _needsInitialization(status, kLineNotInitialized)) return;
  _refreshVersionCache(status);
  bool chosen = false;
  for (const uint32_t version : mVersions) {
    if (status.isFatal()) return;
    nQVVTXS100::tCaseInsensitiveBasicString text;
    _versionToText(version, text, status);
    if (status.isFatal()) return;
    if (!list.push_back(text) || list.back().allocationFailed()) {
      fail(status, kStatusMemoryFull, kLineAllocation);
      return;
    }
    if (chosen) continue;
    nQVTRAX100::tStatus2 verdict;
    _checkImageCompatibility(version, verdict, status);
    if (status.isNotFatal() && verdict.isNotFatal()) {
      chosen = true;
      if (!defaultVersion.assign(text.data(), text.size())) fail(status, kStatusMemoryFull, kLineAllocation);
    }
  }
  if (status.isFatal() || chosen) return;
  if (!list.empty()) {
    if (!defaultVersion.assign(list[0].data(), list[0].size())) fail(status, kStatusMemoryFull, kLineAllocation);
  } else {
    defaultVersion.clear();
  }
}

void tDeviceFirmwareManager::isVersionInstallable(const nQVSTL100::tWString& versionText, nQVTRAX100::tStatus2& verdict,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || _needsInitialization(status, kLineNotInitialized)) return;
  tLockScope operation(mOperationLock);
  _refreshVersionCache(status);
  if (status.isFatal()) return;
  nQVTRAX100::tStatus2 local;
  const uint32_t version = _findSSVersionByText(versionText, local);
  if (memoryFull(local, status)) return;
  if (local.isNotFatal()) {
    _checkImageCompatibility(version, verdict, status);
    return;
  }
  uint32_t stored = 0;
  _readStoredFirmwareVersion(stored, status);
  nQVSTL100::tWString storedText;
  _versionToText(stored, storedText, status);
  if (status.isFatal()) return;
  if (nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(
          storedText.data(), storedText.data() + storedText.size(), versionText.data(),
          versionText.data() + versionText.size()) == 0) {
    _checkRunningFirmware(verdict);
    return;
  }
  if (verdict.isNotFatal()) fail(verdict, kStatusVersionNotInstalled, kLineVersionText);
}

bool tDeviceFirmwareManager::_readInstalledVersion(tFirmwareVersionRecord& record, uint32_t& stored,
                                                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  nQVTRAX100::tStatus2 state;
  _control(kFirmwareStateControl, nullptr, nullptr, state);
  const int32_t code = state.getCode();
  if (state.isFatal() && code != kStatusFirmwareUpdateAbandoned && code != kStatusFirmwareUpdateInProgress) {
    nQVKOALA_1_0::mergeStatus(status, state);
    return false;
  }
  _readStoredFirmwareVersion(stored, status);
  const tRunningFirmware running = _readRunningFirmware(status);
  if (status.isFatal() || mProvider == nullptr) return false;
  nQVTRAX100::tStatus2 lookup;
  mProvider->findVersion(stored, record, lookup);
  if (memoryFull(lookup, status)) return false;
  return lookup.isNotFatal() && record.hardwareVersion == running.hardwareVersion &&
         record.oldestCompatibleVersion == running.oldestCompatibleVersion;
}

void tDeviceFirmwareManager::getCurrentFirmwareVersion(nQVSTL100::tWString& version, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || _needsInitialization(status, kLineNotInitialized)) return;
  if (mSimulated != 0) {
    version.clear();
    return;
  }
  tLockScope operation(mOperationLock);
  _refreshVersionCache(status);
  tFirmwareVersionRecord record;
  uint32_t stored = 0;
  (void)_readInstalledVersion(record, stored, status);
  _versionToText(stored, version, status);
}

bool tDeviceFirmwareManager::isVersionInstalled(const nQVSTL100::tWString& versionText, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || _needsInitialization(status, kLineNotInitialized)) return false;
  tLockScope operation(mOperationLock);
  _refreshVersionCache(status);
  const uint32_t version = _findSSVersionByText(versionText, status);
  if (status.isFatal()) return false;
  tFirmwareVersionRecord requested;
  mProvider->findVersion(version, requested, status);
  tFirmwareVersionRecord installed;
  uint32_t stored = 0;
  const bool matches = _readInstalledVersion(installed, stored, status);
  return status.isNotFatal() && matches && requested == installed;
}

// ---- the automatic-update setting and the decision ------------------------------

bool tDeviceFirmwareManager::isAutoUpdateDisabled(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || _needsInitialization(status, kLineNotInitialized)) return false;
  if (mSimulated != 0) return false;
  tLockScope operation(mOperationLock);
  return _readAutoUpdateWord(status);
}

bool tDeviceFirmwareManager::_readAutoUpdateWord(nQVTRAX100::tStatus2& status) {
  uint32_t size = 0;
  uint32_t address = 0;
  getStorageSectionInfo(1, size, address, status);
  tCustomUserInformationSection section(size, 1, status);
  readStorage(section.bytes(), address, size, status);
  const uint16_t value = section.getAutoUpdateRecord(status);
  return status.isNotFatal() && value == 0;
}

void tDeviceFirmwareManager::_writeAutoUpdateWord(bool disabled, nQVTRAX100::tStatus2& status) {
  uint32_t size = 0;
  uint32_t address = 0;
  getStorageSectionInfo(1, size, address, status);
  tCustomUserInformationSection section(size, 1, status);
  readStorage(section.bytes(), address, size, status);
  section.setAutoUpdateRecord(disabled ? 0 : 1, status);
  writeStorage(section.bytes(), address, size, status);
}

void tDeviceFirmwareManager::_readStoredFirmwareVersion(uint32_t& stored, nQVTRAX100::tStatus2& status) {
  uint32_t size = 0;
  uint32_t address = 0;
  getStorageSectionInfo(1, size, address, status);
  tCustomUserInformationSection section(size, 1, status);
  readStorage(section.bytes(), address, size, status);
  const uint32_t value = section.getFirmwareVersionRecord(status);
  if (status.isNotFatal()) stored = value;
}

void tDeviceFirmwareManager::_writeStoredFirmwareVersion(uint32_t value, nQVTRAX100::tStatus2& status) {
  uint32_t size = 0;
  uint32_t address = 0;
  getStorageSectionInfo(1, size, address, status);
  tCustomUserInformationSection section(size, 1, status);
  readStorage(section.bytes(), address, size, status);
  section.setFirmwareVersionRecord(value, status);
  writeStorage(section.bytes(), address, size, status);
}

void tDeviceFirmwareManager::_replaceUpdateThread(tAutoUpdateFirmwareThread* thread) {
  tAutoUpdateFirmwareThread* previous = mUpdateThread;
  mUpdateThread = thread;
  nQVKEVA100::deleteObject(previous);  // stops and joins it
}

void tDeviceFirmwareManager::_setAutoUpdateDisabled(bool disabled, tAutoUpdateFirmwareThread*& retired,
                                                    nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || _needsInitialization(status, kLineNotInitialized)) return;
  if (mSimulated != 0) return;
  const bool now = isAutoUpdateDisabled(status);
  if (status.isFatal() || now == disabled) return;
  _writeAutoUpdateWord(disabled, status);
  if (disabled || status.isFatal() || !isUpdateNeeded(status)) return;
  nQVTRAX100::tStatus2 state;
  _control(kFirmwareStateControl, nullptr, nullptr, state);
  if (state.getCode() == kStatusFirmwareUpdateInProgress) return;
  const nQVHUXO100::tGUID device = mControlProxy->getDeviceGUID(status);
  int32_t code = 0;
  auto* thread = nQVKEVA100::newObject<tAutoUpdateFirmwareThread>(&code, device, this);
  nQVKOALA_1_0::mergeCode(status, code);
  if (thread == nullptr) return;
  // The previous thread may wait for the operation lock this thread holds:
  // it is joined by the caller once the lock is released.
  retired = mUpdateThread;
  mUpdateThread = thread;
  thread->start(status);
}

bool tDeviceFirmwareManager::isUpdateNeeded(nQVTRAX100::tStatus2& status) {
  nQVSTL100::tWString ignored;
  return isUpdateNeeded(ignored, status);
}

bool tDeviceFirmwareManager::isUpdateNeeded(nQVSTL100::tWString& targetVersion, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || _needsInitialization(status, kLineNotInitialized)) return false;
  if (mSimulated != 0) return false;
  if (isAutoUpdateDisabled(status) || status.isFatal()) return false;
  uint32_t disabledByParameter = 0;
  nQVPUNT100::getGlobalDriverParameter(nQVSTL100::tWString(nQVPUNT100::kDisableAutoUpdate), disabledByParameter, status,
                                       true);
  if (status.isFatal() || disabledByParameter != 0) return false;
  nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString> list;
  nQVSTL100::tWString defaultVersion;
  getAvailableVersions(list, defaultVersion, status);
  if (status.isFatal() || list.empty()) return false;
  nQVTRAX100::tStatus2 verdict;
  isVersionInstallable(defaultVersion, verdict, status);
  if (memoryFull(verdict, status) || status.isFatal() || verdict.isFatal()) return false;
  const uint32_t version = _findSSVersionByText(defaultVersion, status);
  tFirmwareVersionRecord target;
  if (status.isNotFatal()) mProvider->findVersion(version, target, status);
  if (status.isFatal()) return false;

  const uint32_t v = mRecord->imageDescriptor != nullptr ? mRecord->imageDescriptor->version : 0;
  bool needed = false;
  nQVTRAX100::tStatus2 local;
  const tRunningFirmware running = _readRunningFirmware(local);
  if (memoryFull(local, status)) return false;
  if (local.isFatal()) {
    needed = true;
  } else if (local.getCode() == kStatusStreamOverrun) {
    fail(status, kStatusInternalError, kLineBlockValidation);
    return false;
  } else if (v < running.oldestCompatibleVersion || v > running.hardwareVersion ||
             running.hardwareVersion < running.minimumHardwareVersion) {
    needed = true;
  } else if (_updateInterrupted(status)) {
    needed = true;
  } else if (running.hardwareVersion > target.hardwareVersion) {
    needed = false;
  } else {
    nQVTRAX100::tStatus2 storedStatus;
    uint32_t stored = 0;
    _readStoredFirmwareVersion(stored, storedStatus);
    if (memoryFull(storedStatus, status)) return false;
    if (storedStatus.isFatal()) stored = 0;
    needed = stored < target.ssVersion;
  }
  if (!needed) return false;
  if (!targetVersion.assign(defaultVersion.data(), defaultVersion.size())) {
    fail(status, kStatusMemoryFull, kLineAllocation);
    return false;
  }
  return true;
}

// A device that still reports an update in progress with its in-progress
// word set was interrupted after its flash began: whatever its records say,
// it needs the update again.
bool tDeviceFirmwareManager::_updateInterrupted(nQVTRAX100::tStatus2& status) {
  nQVTRAX100::tStatus2 state;
  _control(kFirmwareStateControl, nullptr, nullptr, state);
  if (memoryFull(state, status) || state.getCode() != kStatusFirmwareUpdateInProgress) return false;
  nQVTRAX100::tStatus2 local;
  uint8_t pointer[4] = {};
  readStorage(pointer, 0, 4, local);
  const uint32_t wordAddress = u32At(pointer);
  if (!_checkProgressWordAddress(wordAddress, local)) {
    (void)memoryFull(local, status);
    return false;
  }
  uint8_t word[4] = {};
  readStorage(word, wordAddress, 4, local);
  if (memoryFull(local, status)) return false;
  return local.isNotFatal() && u32At(word) == 1;
}

void tDeviceFirmwareManager::autoUpdate(nQVTRAX100::tStatus2& status) {
  nQVSTL100::tWString target;
  if (!isUpdateNeeded(target, status) || status.isFatal()) return;
  uploadFirmware(target, status);
  if (status.isNotFatal()) return;
  nQVTRAX100::tStatus2 local;
  nQVOBLA100::tFixedSizeControlParameterBlock in(4, local);
  nQVOBLA100::tDelegatingControlParameterBlock cursor(&in);
  cursor.writeI32(status.getCode(), local);
  _control(kUpdateFailedControl, &in, nullptr, local);
  nQVKOALA_1_0::mergeStatus(status, local);
}

// ---- attributes -------------------------------------------------------------------

// The device and the attribute travel with the report.
void tDeviceFirmwareManager::_reportAttributeNotServed(uint32_t attributeId, nQVTRAX100::tStatus2& status) {
  nQVKOALA_1_0::tGenericStatusDescription description;
  if (mControlProxy != nullptr) {
    nQVTRAX100::tStatus2 identity;
    const nQVHUXO100::tGUID device = mControlProxy->getDeviceGUID(identity);
    if (identity.isNotFatal()) description.addDeviceGUIDReportItem(device);
  }
  description.addU32ReportItem(nReportItems::kProperty, attributeId);
  nQVKOALA_1_0::setStatus(status, kStatusAttributeNotSupported, nSourcePaths::kDeviceFirmwareManager, kLineAttribute,
                          &description);
}

void tDeviceFirmwareManager::readAttribute(uint32_t attributeId, iFirmwareValueHolder& holder,
                                           nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tLockScope operation(mOperationLock);
  switch (attributeId) {
    case kCurrentFirmwareVersionAttribute: {
      nQVSTL100::tWString version;
      getCurrentFirmwareVersion(version, status);
      if (status.isNotFatal()) holder.setString(nQVVTXS100::tCaseInsensitiveBasicString(version), status);
      return;
    }
    case kAutoUpdateEnabledAttribute: {
      const bool disabled = isAutoUpdateDisabled(status);
      if (status.isNotFatal()) holder.setU32(nQVPEVA100::tValue<uint32_t>(disabled ? 0u : 1u), status);
      return;
    }
    case kAvailableFirmwareVersionsAttribute: {
      nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString> list;
      nQVSTL100::tWString defaultVersion;
      getAvailableVersions(list, defaultVersion, status);
      if (status.isNotFatal()) holder.setStringList(list, status);
      return;
    }
    default:
      break;
  }
  _reportAttributeNotServed(attributeId, status);
}

void tDeviceFirmwareManager::writeAttribute(uint32_t attributeId, const nQVPEVA100::iValue& value,
                                            nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tAutoUpdateFirmwareThread* retired = nullptr;
  {
    tLockScope operation(mOperationLock);
    if (attributeId != kAutoUpdateEnabledAttribute) {
      _reportAttributeNotServed(attributeId, status);
      return;
    }
    if (mRecord == nullptr || mRecord->imageDescriptor == nullptr || mRecord->imageDescriptor->firmwareUpdatable == 0) {
      return;
    }
    if (value.kind() != nQVPEVA100::tValueKind::u32) {
      fail(status, kStatusWrongInterface, kLineWrongValue);
      return;
    }
    _setAutoUpdateDisabled(value.asInteger() == 0, retired, status);
  }
  // The replaced update thread may wait for the operation lock: it is
  // joined once no lock of this manager is held.
  nQVKEVA100::deleteObject(retired);
}

void tDeviceFirmwareManager::resetAttribute(uint32_t attributeId, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tAutoUpdateFirmwareThread* retired = nullptr;
  {
    tLockScope operation(mOperationLock);
    if (attributeId != kAutoUpdateEnabledAttribute) {
      _reportAttributeNotServed(attributeId, status);
      return;
    }
    _setAutoUpdateDisabled(true, retired, status);
  }
  nQVKEVA100::deleteObject(retired);
}

// ---- storage access -------------------------------------------------------------------

bool tDeviceFirmwareManager::_useDirectPath() {
  nQVTRAX100::tStatus2 local;
  if (mStorageProxy == nullptr) return true;
  mStorageProxy->control(kFirmwareStateControl, nullptr, nullptr, local);
  return local.isFatal();
}

void tDeviceFirmwareManager::_runtimeCommand(bool write, uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out,
                                             size_t outSize, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mEEPROM.open(status);
  if (write) {
    mEEPROM.beginWriteSession(status);
  } else {
    mEEPROM.beginReadSession(status);
  }
  mEEPROM.sendCommand(code, in, inSize, out, outSize, status);
  nQVTRAX100::tStatus2 end;
  if (mEEPROM.hasRuntime()) mEEPROM.endSession(end);
  nQVKOALA_1_0::mergeStatus(status, end);
  nQVTRAX100::tStatus2 down;
  mEEPROM.shutdown(down);
  nQVKOALA_1_0::mergeStatus(status, down);
}

void tDeviceFirmwareManager::getStorageSectionInfo(int32_t section, uint32_t& size, uint32_t& address,
                                                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  uint8_t in[4];
  putU32(in, static_cast<uint32_t>(section));
  uint8_t out[8] = {};
  if (_useDirectPath()) {
    nQVOBLA100::tFixedSizeControlParameterBlock inBlock(4, status);
    nQVOBLA100::tFixedSizeControlParameterBlock outBlock(8, status);
    if (status.isFatal()) return;
    std::memcpy(inBlock.getBufferPtr(), in, 4);
    mStorageProxy->control(kSectionInfoControl, &inBlock, &outBlock, status);
    if (status.isNotFatal()) std::memcpy(out, outBlock.getBufferPtr(), 8);
  } else {
    _runtimeCommand(false, 258, in, 4, out, 8, status);
  }
  if (status.isFatal()) return;
  // A section outside the EEPROM is refused before anything is sized by it.
  const uint64_t bound =
      mRecord != nullptr && mRecord->eepromDescriptor != nullptr && mRecord->eepromDescriptor->sizeInBytes.given
          ? mRecord->eepromDescriptor->sizeInBytes.value
          : kLargestEEPROM;
  const uint32_t reportedSize = u32At(out);
  const uint32_t reportedAddress = u32At(out + 4);
  if (uint64_t{reportedAddress} + reportedSize > bound) {
    fail(status, kStatusInternalError, kLineSection);
    return;
  }
  size = reportedSize;
  address = reportedAddress;
}

void tDeviceFirmwareManager::readStorage(uint8_t* buffer, uint32_t address, uint32_t count,
                                         nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  uint8_t in[8];
  putU32(in, address);
  putU32(in + 4, count);
  if (_useDirectPath()) {
    nQVOBLA100::tFixedSizeControlParameterBlock inBlock(8, status);
    nQVOBLA100::tFixedSizeControlParameterBlock outBlock(count, status);
    if (status.isFatal()) return;
    std::memcpy(inBlock.getBufferPtr(), in, 8);
    mStorageProxy->control(kReadEEPROMControl, &inBlock, &outBlock, status);
    if (status.isNotFatal() && count != 0) std::memcpy(buffer, outBlock.getBufferPtr(), count);
    return;
  }
  _runtimeCommand(false, 266, in, 8, buffer, count, status);
}

void tDeviceFirmwareManager::writeStorage(const uint8_t* buffer, uint32_t address, uint32_t count,
                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const size_t blockSize = size_t{8} + count;
  if (_useDirectPath()) {
    nQVOBLA100::tFixedSizeControlParameterBlock inBlock(blockSize, status);
    if (status.isFatal()) return;
    putU32(inBlock.getBufferPtr(), address);
    putU32(inBlock.getBufferPtr() + 4, count);
    if (count != 0) std::memcpy(inBlock.getBufferPtr() + 8, buffer, count);
    mStorageProxy->control(kWriteEEPROMControl, &inBlock, nullptr, status);
    return;
  }
  nQVOBLA100::tFixedSizeControlParameterBlock staging(blockSize, status);
  if (status.isFatal()) return;
  putU32(staging.getBufferPtr(), address);
  putU32(staging.getBufferPtr() + 4, count);
  if (count != 0) std::memcpy(staging.getBufferPtr() + 8, buffer, count);
  _runtimeCommand(true, 264, staging.getBufferPtr(), blockSize, nullptr, 0, status);
}

void tDeviceFirmwareManager::writeStorageU32(uint32_t address, uint32_t value, nQVTRAX100::tStatus2& status) {
  uint8_t bytes[4];
  putU32(bytes, value);
  writeStorage(bytes, address, 4, status);
}

}  // namespace nQVTARNR100
