// The host-side owner of one device's firmware: which images are installed
// (the registry), which version the device holds (its custom user
// information section and control 61), whether it needs an update, the
// update itself, the update actions the framework asks for, and the three
// firmware attributes.
//
// Two locks: the operation lock (re-entrant) serializes everything that
// touches the device, the registry or the cache; the state lock guards the
// state, the last error and the action.  The order is operation lock, then
// state lock; no lock of this manager is held while one of its threads is
// joined.
#pragma once

#include <atomic>

#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/devices/firmware/firmwareVersions.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/joltu/driverProxy.h"
#include "platform/kevau/sync.h"
#include "platform/stl/tVector.h"
#include "platform/vtxfu/hobb/firmwareInterfaces.h"
#include "platform/vtxfu/peva/tValue.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNR100 {

class tFirmwareAction;
class tAutoUpdateFirmwareThread;

// Controls of the firmware-carrying devices.
inline constexpr uint32_t kResetDeviceControl = 60;
inline constexpr uint32_t kFirmwareDescriptorsControl = 61;
inline constexpr uint32_t kSerialNumberControl = 62;
inline constexpr uint32_t kFirmwareStateControl = 63;
inline constexpr uint32_t kSectionInfoControl = 64;
inline constexpr uint32_t kReadEEPROMControl = 65;
inline constexpr uint32_t kWriteEEPROMControl = 66;
inline constexpr uint32_t kPrepareUpdateControl = 67;
inline constexpr uint32_t kUpdateFailedControl = 75;

// Firmware attributes.
inline constexpr uint32_t kCurrentFirmwareVersionAttribute = 0x2FC0;
inline constexpr uint32_t kAutoUpdateEnabledAttribute = 0x2FC1;
inline constexpr uint32_t kAvailableFirmwareVersionsAttribute = 0x308B;

inline constexpr int32_t kStatusFirmwareUpdateInProgress = -201377;
inline constexpr int32_t kStatusFirmwareUpdateAbandoned = -201166;
inline constexpr int32_t kStatusFirmwareTooNew = -201165;
inline constexpr int32_t kStatusFirmwareTooOld = -201168;

// Firmware states reported by getStatus.
inline constexpr int32_t kFirmwareStateReady = 2;
inline constexpr int32_t kFirmwareStateReadyToo = 5;
inline constexpr int32_t kFirmwareStateBusy = -2;
inline constexpr int32_t kFirmwareStateReset = -4;
inline constexpr int32_t kFirmwareStateResetPending = 3;
inline constexpr int32_t kFirmwareStateFailed = 0;

// The running firmware's descriptors (control 61).
struct tRunningFirmware {
  uint32_t hardwareVersion = 0;
  uint32_t oldestCompatibleVersion = 0;
  uint32_t minimumHardwareVersion = 0;
};

// Where an attribute's value goes.
class iFirmwareValueHolder {
 public:
  virtual ~iFirmwareValueHolder() = default;
  virtual void setString(const nQVVTXS100::tCaseInsensitiveBasicString& value, nQVTRAX100::tStatus2& status) = 0;
  virtual void setU32(const nQVPEVA100::tValue<uint32_t>& value, nQVTRAX100::tStatus2& status) = 0;
  virtual void setStringList(const nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& value,
                             nQVTRAX100::tStatus2& status) = 0;
};

class tDeviceFirmwareManager : public nQVHOBB100::iDeviceFirmwareManager2,
                               public nQVHOBB100::iDeviceFirmwareVersionProvider,
                               public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tDeviceFirmwareManager);

  tDeviceFirmwareManager() noexcept;
  ~tDeviceFirmwareManager() override;
  tDeviceFirmwareManager(const tDeviceFirmwareManager&) = delete;
  tDeviceFirmwareManager& operator=(const tDeviceFirmwareManager&) = delete;

  // ---- framework operations ----------------------------------------------
  int32_t getCapabilities(nQVTRAX100::tStatus2& status) override;
  nQVHOBB100::iFirmwareAction* createFirmwareAction(const void* reserved, nQVTRAX100::tStatus2& status) override;
  void notify(nQVTRAX100::tStatus2& status) override;
  void getStatus(uint32_t& state, uint32_t& progress, nQVTRAX100::tStatus2& lastError,
                 nQVTRAX100::tStatus2& status) override;
  void getCurrentFirmwareVersion(nQVSTL100::tWString& version, nQVTRAX100::tStatus2& status) override;

  // ---- set-up and the operations of the bring-up and the update threads --
  void initialize(const nQVTARNRLP100::tProductDescriptorRecord* record, uint32_t simulated,
                  const nQVOBLA120::tDriverProxy& driverProxy, nQVTRAX100::tStatus2& status);
  bool isUpdateNeeded(nQVSTL100::tWString& targetVersion, nQVTRAX100::tStatus2& status);
  bool isUpdateNeeded(nQVTRAX100::tStatus2& status);
  void autoUpdate(nQVTRAX100::tStatus2& status);

  void readAttribute(uint32_t attributeId, iFirmwareValueHolder& holder, nQVTRAX100::tStatus2& status);
  void writeAttribute(uint32_t attributeId, const nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status);
  void resetAttribute(uint32_t attributeId, nQVTRAX100::tStatus2& status);

  bool isAutoUpdateDisabled(nQVTRAX100::tStatus2& status);
  bool isVersionInstalled(const nQVSTL100::tWString& versionText, nQVTRAX100::tStatus2& status);
  // reachedDevice (when given) tells whether the upload got past its own
  // checks and sent the update's controls and writes; an upload that sent
  // only reads then leaves the final state to the action's end.
  void uploadFirmware(const nQVSTL100::tWString& versionText, nQVTRAX100::tStatus2& status,
                      bool* reachedDevice = nullptr);
  void getAvailableVersions(nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& list,
                            nQVSTL100::tWString& defaultVersion, nQVTRAX100::tStatus2& status);
  void isVersionInstallable(const nQVSTL100::tWString& versionText, nQVTRAX100::tStatus2& verdict,
                            nQVTRAX100::tStatus2& status);

  // ---- what the firmware action shares -----------------------------------
  void setState(int32_t state);
  // The end of an action's upload: its outcome goes into the last error.  An
  // upload its own checks refused before it sent anything but reads leaves
  // the device as it was, so the manager returns to its state before the
  // action and reports the error once: the user can correct the image and
  // try again.
  void endActionUpload(const nQVTRAX100::tStatus2& outcome, bool reachedDevice);
  int32_t state();
  // The end of a successful upload, the action's or an automatic one's: the
  // manager is ready, and an earlier failed action's error no longer
  // describes it.  A refusal not yet reported (an action that wrote
  // nothing) is kept for getStatus to report once.
  void endSuccessfulUpload();
  int32_t progress() const noexcept { return mProgress.load(); }
  bool isInitialized() const noexcept { return mInitialized != 0; }

 private:
  // Takes a lock for its scope; a lock that is missing or cannot be taken
  // leaves the scope unguarded.
  struct tLockScope {
    explicit tLockScope(nQVKEVA100::iSync* lock) : mLock(lock) {
      int32_t code = 0;
      mHeld = mLock != nullptr && mLock->acquire(nQVKEVA100::kWaitForever, &code);
    }
    ~tLockScope() {
      int32_t code = 0;
      if (mHeld) mLock->release(&code);
    }
    tLockScope(const tLockScope&) = delete;
    tLockScope& operator=(const tLockScope&) = delete;

   private:
    nQVKEVA100::iSync* mLock;
    bool mHeld = false;
  };

  // The reset point of a new action, under the state lock once the action
  // is made: the last error and its report-once mark, and the state the
  // action returns to when it ends having written nothing.
  // Kept across uses: the refusals not yet reported (a refusal still in the
  // last error joins them first), each reported once by getStatus; the
  // progress of the last upload, which getStatus reports until the next
  // upload begins; the mark that an upload of this manager wrote to the
  // device and failed, which destruction hands back as abandoned; the
  // version cache, refreshed by every operation that reads it; the
  // automatic-update thread; and the previous action, until it is destroyed.
  void _startFresh();
  void _refreshVersionCache(nQVTRAX100::tStatus2& status);
  void _versionToText(uint32_t ssVersion, nQVSTL100::tWString& text, nQVTRAX100::tStatus2& status) const;
  uint32_t _findSSVersionByText(const nQVSTL100::tWString& text, nQVTRAX100::tStatus2& status);
  void _checkImageCompatibility(uint32_t ssVersion, nQVTRAX100::tStatus2& verdict, nQVTRAX100::tStatus2& status);
  void _checkRunningFirmware(nQVTRAX100::tStatus2& verdict);
  bool _readInstalledVersion(tFirmwareVersionRecord& record, uint32_t& stored, nQVTRAX100::tStatus2& status);
  // retired: the update thread this replaced, for the caller to destroy
  // once it holds no lock of this manager.
  void _setAutoUpdateDisabled(bool disabled, tAutoUpdateFirmwareThread*& retired, nQVTRAX100::tStatus2& status);
  bool _readAutoUpdateWord(nQVTRAX100::tStatus2& status);
  void _writeAutoUpdateWord(bool disabled, nQVTRAX100::tStatus2& status);
  void _readStoredFirmwareVersion(uint32_t& stored, nQVTRAX100::tStatus2& status);
  void _writeStoredFirmwareVersion(uint32_t value, nQVTRAX100::tStatus2& status);
  bool _needsInitialization(nQVTRAX100::tStatus2& status, uint32_t line);
  void _control(uint32_t code, const nQVOBLA100::tFixedSizeControlParameterBlock* in,
                nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status);
  tRunningFirmware _readRunningFirmware(nQVTRAX100::tStatus2& status);
  void _sendUpdateFailed(int32_t code);
  void _reportAttributeNotServed(uint32_t attributeId, nQVTRAX100::tStatus2& status);
  void _replaceUpdateThread(tAutoUpdateFirmwareThread* thread);

  // The firmware upload's steps.
  bool _checkProgressWordAddress(uint32_t address, nQVTRAX100::tStatus2& status);
  bool _updateInterrupted(nQVTRAX100::tStatus2& status);

 public:
  // ---- storage access ------------------------------------------------------
  void getStorageSectionInfo(int32_t section, uint32_t& size, uint32_t& address, nQVTRAX100::tStatus2& status);
  void readStorage(uint8_t* buffer, uint32_t address, uint32_t count, nQVTRAX100::tStatus2& status);
  void writeStorage(const uint8_t* buffer, uint32_t address, uint32_t count, nQVTRAX100::tStatus2& status);
  void writeStorageU32(uint32_t address, uint32_t value, nQVTRAX100::tStatus2& status);

 private:
  bool _useDirectPath();
  // Runs a runtime command in a read (261) or write (262) access.
  void _runtimeCommand(bool write, uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
                       nQVTRAX100::tStatus2& status);

  const nQVTARNRLP100::tProductDescriptorRecord* mRecord = nullptr;
  uint32_t mSimulated = 0;
  nQVOBLA120::tDriverProxy* mControlProxy = nullptr;
  nQVOBLA120::tDriverProxy* mStorageProxy = nullptr;
  tMFXEEPROMRuntimeManager mEEPROM;
  tWindowsFirmwareVersionEnumerator* mEnumerator = nullptr;
  tCachingFirmwareVersionProvider* mProvider = nullptr;
  nQVSTL100::tVector<uint32_t> mVersions;
  tFirmwareAction* mAction = nullptr;
  std::atomic<int32_t> mProgress{-1};
  int32_t mState = kFirmwareStateReady;
  int32_t mStateBeforeAction = kFirmwareStateReady;
  // The last error is reported by one getStatus and then cleared.
  bool mReportLastErrorOnce = false;
  nQVTRAX100::tStatus2 mLastError;
  // Refusals of earlier actions that no getStatus has reported yet (a new
  // action was created first), oldest first: each is reported once, before
  // the last error.
  struct tUnreportedRefusal {
    nQVTRAX100::tStatus2 error;
    tUnreportedRefusal* next = nullptr;
  };
  tUnreportedRefusal* mOldestRefusal = nullptr;
  tUnreportedRefusal* mNewestRefusal = nullptr;
  nQVKEVA100::iSync* mStateLock = nullptr;
  nQVKEVA100::iSync* mOperationLock = nullptr;
  tAutoUpdateFirmwareThread* mUpdateThread = nullptr;
  // An upload of this manager (its own, its update thread's or its action's)
  // got past its checks and prepared the device, and has neither succeeded
  // (the device reset) since: an update in progress at its destruction is
  // then one it may have left, and it hands it back as abandoned.
  std::atomic<bool> mUploadPreparedDevice{false};
  uint32_t mInitialized = 0;
};

}  // namespace nQVTARNR100
