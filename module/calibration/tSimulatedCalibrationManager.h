// The calibration manager of a simulated device: it answers the framework's
// calibration calls with fixed values or with the checks a real device
// makes, and touches no hardware, EEPROM or runtime.
#pragma once

#include "module/calibration/tBaseMFXCalibrationManager.h"

namespace nQVTARNR100 {

class tSimulatedCalibrationManager final : public tBaseMFXCalibrationManager {
 public:
  QV_BROKER_CLASS(tSimulatedCalibrationManager);
  tSimulatedCalibrationManager() = default;
  ~tSimulatedCalibrationManager() override;
  tSimulatedCalibrationManager(const tSimulatedCalibrationManager&) = delete;
  tSimulatedCalibrationManager& operator=(const tSimulatedCalibrationManager&) = delete;

  void _initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                   const nQVTARNRLP100::tProductDescriptorRecord* record, nQVOBLA120::tDriverProxy* proxy,
                   nQVTRAX100::tStatus2& status) override;
  void adjust(double referenceValue, nQVTRAX100::tStatus2& status) override;

  // The password is not examined.
  void openSession(const nQVSTL100::tWString& password, uint32_t& token, nQVTRAX100::tStatus2& status) override;
  void closeSession(uint32_t action, uint32_t& token, nQVTRAX100::tStatus2& status) override;
  // {0, 0}, 0.0 and "" whatever the status.
  nQVPLOV100::tFixed128 getLastCalibrationTime(uint32_t kind, nQVTRAX100::tStatus2& status) override;
  double getLastCalibrationTemperature(uint32_t kind, nQVTRAX100::tStatus2& status) override;
  nQVSTL100::tWString getCalibrationLabel(nQVTRAX100::tStatus2& status) override;
  // Checks the new password's length; nothing is stored.
  void changePassword(const nQVSTL100::tWString& oldPassword, const nQVSTL100::tWString& newPassword,
                      nQVTRAX100::tStatus2& status) override;
  void setCalibrationLabel(const nQVSTL100::tWString& label, nQVTRAX100::tStatus2& status) override;
  uint32_t queryConstantCode(nQVTRAX100::tStatus2& status) override;
  uint32_t queryDescriptorWord(nQVTRAX100::tStatus2& status) override;
  void restoreCalibration(nQVTRAX100::tStatus2& status) override;

  void collectWithContext(const nQVVERN110::tCalibrationContext& context, nQVTRAX100::tStatus2& status) override;
  void adjustWithContext(const nQVVERN110::tCalibrationContext& context, nQVTRAX100::tStatus2& status) override;
  // A one-point list {0.0} for the product's adjustment procedure.
  void dataPointsForContext(const nQVVERN110::tCalibrationContext& context, nQVPEVA100::iValue*& value,
                            nQVTRAX100::tStatus2& status) override;

  uint32_t sessionToken() const noexcept { return mSessionToken; }

 private:
  bool externalCalibrationSupported() const noexcept;
  void report(int32_t code, nQVTRAX100::tStatus2& status) const;

  uint32_t mSessionToken = 0;
};

}  // namespace nQVTARNR100
