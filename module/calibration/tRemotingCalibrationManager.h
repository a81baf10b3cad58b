// The calibration manager of a device on another host: each supported
// calibration call goes, as a numbered runtime command, to the remote
// calibration supervisor on the device's host, which the manager deploys
// for the call and withdraws after it.  Sessions and password changes are
// not supported remotely.
//
// Wide strings in the command blocks: a u32 count of UTF-16 units, then
// the units.  The label reply (505) is 2 x L + 8 bytes for L the constant
// code (506): the count, L units (the label, then zeros) and a u32 0.  A
// stated count beyond L, or an L beyond the longest label, is refused
// before anything is allocated.
#pragma once

#include "module/expertbase/settings/tRemotingCalibrationManagerSettings.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/joltu/runtimes.h"
#include "platform/vtxfu/vern/iCalibrationManager.h"

namespace nQVTARNR100 {

class tRemotingCalibrationManager final : public virtual nQVVERN110::iCalibrationManager {
 public:
  QV_BROKER_CLASS(tRemotingCalibrationManager);
  tRemotingCalibrationManager() = default;
  ~tRemotingCalibrationManager() override;
  tRemotingCalibrationManager(const tRemotingCalibrationManager&) = delete;
  tRemotingCalibrationManager& operator=(const tRemotingCalibrationManager&) = delete;

  void initializeFromProxy(nQVOBLA120::tDriverProxy* proxy, nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* queryInterface(const void* classToken, nQVTRAX100::tStatus2& status) override;

  void openSession(const nQVSTL100::tWString& password, uint32_t& token, nQVTRAX100::tStatus2& status) override;
  void closeSession(uint32_t action, uint32_t& token, nQVTRAX100::tStatus2& status) override;
  nQVPLOV100::tFixed128 getLastCalibrationTime(uint32_t kind, nQVTRAX100::tStatus2& status) override;
  // -1.0 when the command fails.
  double getLastCalibrationTemperature(uint32_t kind, nQVTRAX100::tStatus2& status) override;
  void changePassword(const nQVSTL100::tWString& oldPassword, const nQVSTL100::tWString& newPassword,
                      nQVTRAX100::tStatus2& status) override;
  nQVSTL100::tWString getCalibrationLabel(nQVTRAX100::tStatus2& status) override;
  void setCalibrationLabel(const nQVSTL100::tWString& label, nQVTRAX100::tStatus2& status) override;
  // 0xFFFFFFFF when the command fails.
  uint32_t queryConstantCode(nQVTRAX100::tStatus2& status) override;
  // The remote answer; false when the command fails (its status is not
  // kept: the interface gives none).
  bool isSelfCalibrationSupported() override;
  void selfCalibrate(nQVTRAX100::tStatus2& status) override;
  uint32_t queryDescriptorWord(nQVTRAX100::tStatus2& status) override;
  void restoreCalibration(nQVTRAX100::tStatus2& status) override;

  // The class the remote side creates its manager of.
  void setCalibrationManagerClassName(const nQVSTL100::tString& name, nQVTRAX100::tStatus2& status);
  bool isDeployed() const noexcept { return mDeployed != 0; }

 private:
  void acquire(nQVTRAX100::tStatus2& status);
  void release(nQVTRAX100::tStatus2& status);
  void command(uint32_t code, const nQVOBLA100::tFixedSizeControlParameterBlock* in,
               nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status);
  // A command with a u32 reply; failure: 0xFFFFFFFF.
  uint32_t queryU32(uint32_t code, nQVTRAX100::tStatus2& status);

  uint32_t mProductNumber = 65535;
  nQVHUXO100::tGUID mDevice;
  nQVSTL100::tString mManagerClassName;
  nQVSTL100::tString mHostName;
  tRemotingCalibrationManagerSettings mSettings;
  nQVOBLA110::iRuntime* mRuntime = nullptr;
  nQVOBLA100::iRuntimeSpecificationChangeList* mChangeList = nullptr;
  uint32_t mPrimitiveID = 0xFFFFFFFF;
  uint32_t mDeployed = 0;
};

}  // namespace nQVTARNR100
