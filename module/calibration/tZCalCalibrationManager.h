// The calibration manager of real devices: self-calibration and external
// calibration sessions of a board, the results stored in the device EEPROM
// through the EEPROM storage manager and then copied into the host's
// calibration blob; and the calibration state kept in the EEPROM
// (passwords, label, time and temperature of the last calibrations).
//
// The manager has one EEPROM storage, and opening it ends the runtime it
// held.  While an external-calibration session is open, every operation
// that would open the storage (a second session, a self-calibration, a
// restore, the password, label, time and temperature operations) is
// refused with -224628, so the session's runtime lasts until closeSession.
#pragma once

#include "module/calibration/iAORuntimeManager.h"
#include "module/calibration/tAICalibrationTaskManager.h"
#include "module/calibration/tBaseMFXCalibrationManager.h"
#include "module/calibration/tCalPWMRuntimeManager.h"
#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/calibration/tZCalBoardCalibrator.h"
#include "module/calibration/tZCalSWCalibrationLib.h"
#include "module/runtime/registration/ownership.h"

namespace nQVTARNR100 {

class tZCalCalibrationManager final : public tBaseMFXCalibrationManager {
 public:
  QV_BROKER_CLASS(tZCalCalibrationManager);
  tZCalCalibrationManager() = default;
  ~tZCalCalibrationManager() override;
  tZCalCalibrationManager(const tZCalCalibrationManager&) = delete;
  tZCalCalibrationManager& operator=(const tZCalCalibrationManager&) = delete;

  void _initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                   const nQVTARNRLP100::tProductDescriptorRecord* record, nQVOBLA120::tDriverProxy* proxy,
                   nQVTRAX100::tStatus2& status) override;
  // One external adjustment against a reference value in the product's
  // external reference range.
  void adjust(double referenceValue, nQVTRAX100::tStatus2& status) override;
  // Stores (action 0) or discards the results of a calibration.
  virtual void finishSession(uint32_t action, nQVTRAX100::tStatus2& status);  // 3
  virtual void createWorkingObjects(nQVTRAX100::tStatus2& status);            // 4

  void openSession(const nQVSTL100::tWString& password, uint32_t& token, nQVTRAX100::tStatus2& status) override;
  void closeSession(uint32_t action, uint32_t& token, nQVTRAX100::tStatus2& status) override;
  nQVPLOV100::tFixed128 getLastCalibrationTime(uint32_t kind, nQVTRAX100::tStatus2& status) override;
  double getLastCalibrationTemperature(uint32_t kind, nQVTRAX100::tStatus2& status) override;
  void changePassword(const nQVSTL100::tWString& oldPassword, const nQVSTL100::tWString& newPassword,
                      nQVTRAX100::tStatus2& status) override;
  nQVSTL100::tWString getCalibrationLabel(nQVTRAX100::tStatus2& status) override;
  void setCalibrationLabel(const nQVSTL100::tWString& label, nQVTRAX100::tStatus2& status) override;
  uint32_t queryConstantCode(nQVTRAX100::tStatus2& status) override;
  void selfCalibrate(nQVTRAX100::tStatus2& status) override;
  uint32_t queryDescriptorWord(nQVTRAX100::tStatus2& status) override;
  void restoreCalibration(nQVTRAX100::tStatus2& status) override;

  // Whether the password equals the stored one or the second stored one.
  bool verifyPassword(const nQVSTL100::tWString& password, nQVTRAX100::tStatus2& status);

  uint32_t sessionToken() const noexcept { return mSessionToken; }
  bool calibrationSucceeded() const noexcept { return mCalibrationSucceeded != 0; }
  iZCalBoardCalibrator* boardCalibrator() const noexcept { return mBoardCalibrator.get(); }

 private:
  void driverControl(uint32_t code, nQVTRAX100::tStatus2& status);
  // The same on a local status merged into the caller's.
  void driverControlMerged(uint32_t code, nQVTRAX100::tStatus2& status);
  // -224628 while an external-calibration session is open.
  bool refusedDuringSession(nQVTRAX100::tStatus2& status);
  void createStorage(nQVTRAX100::tStatus2& status);
  bool needStorage(nQVTRAX100::tStatus2& status);
  void openStorage(uint32_t mode, const nQVSTL100::tWString& password, nQVTRAX100::tStatus2& status);
  void shutdownStorageMerged(nQVTRAX100::tStatus2& status);
  // Command 263 on its own status, merged, while the storage has a runtime.
  void endStorageSession(nQVTRAX100::tStatus2& status);
  void writeItem(uint32_t item, const void* data, uint32_t size, nQVTRAX100::tStatus2& status);
  void readItem(uint32_t item, void* data, uint32_t size, nQVTRAX100::tStatus2& status);
  bool externalAreaSelected(nQVTRAX100::tStatus2& status);
  void cleanUp(nQVTRAX100::tStatus2& status);
  // 14693 for kind 0, 14694 for kind 1; -50003 for another kind.
  uint32_t areaOfKind(uint32_t kind, nQVTRAX100::tStatus2& status) const;
  void enterCalibrationMode(nQVTRAX100::tStatus2& status);

  nQVHUXO100::tGUID mDeviceGUID;
  nQVSTL100::tString mHostName;
  uint32_t mCalibrationModeEntered = 0;
  uint32_t mCalibrationSucceeded = 0;
  uint32_t mSessionToken = 0;
  uint32_t mAdjustmentAttempted = 0;
  // Destroyed in the order opposite to the declarations: the driver proxy
  // first, the PWM runtime manager last.
  tHeapObjectPtr<tCalPWMRuntimeManager> mPWM;
  tHeapObjectPtr<tZCalSWCalibrationLib> mLibrary;
  tBrokerObjectPtr<iZCalBoardCalibrator> mBoardCalibrator;
  tBrokerObjectPtr<iAORuntimeManager> mAORuntime;
  tHeapObjectPtr<tMFXEEPROMRuntimeManager> mStorage;
  tHeapObjectPtr<tAICalibrationTaskManager> mAITask;
  tHeapObjectPtr<nQVOBLA120::tDriverProxy> mProxy;
};

}  // namespace nQVTARNR100
