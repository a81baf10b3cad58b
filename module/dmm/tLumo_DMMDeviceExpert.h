// The student device's multimeter device expert: at initialization it fixes
// the task's timing, loads the meter's calibration data and names the two
// supervisors of a multimeter task (the reading supervisor and the
// hardware-side meter supervisor); it creates the one channel expert; at
// verify-and-commit it hands both supervisors the channel's range, usage
// type and calibration switch; and it lists the control operations that
// commit, start, stop and uncommit them.
#pragma once

#include "module/dmm/tDMMDeviceExpert.h"
#include "module/dmm/tLumo_DMMCalibrationDataRetriever.h"
#include "module/dmm/tLumo_DMMUserSettings.h"
#include "platform/joltu/primitiveSupervision.h"

namespace nQVTARNR100::nQVKOALA_1_0 {

// A status description that names the device by its GUID.
class tDeviceGUIDStatusDescriptionISRSafe final : public nQVOBLA110::tStatus2DescriptionDeviceGUID {
 public:
  explicit tDeviceGUIDStatusDescriptionISRSafe(const nQVHUXO100::tGUID& deviceGUID);
};

}  // namespace nQVTARNR100::nQVKOALA_1_0

namespace nQVTARNX100 {

class tLumo_DMMDeviceExpert final : public tDMMDeviceExpert {
 public:
  QV_BROKER_CLASS(tLumo_DMMDeviceExpert);
  using nQVHUXO100::tObject::operator new;
  using nQVHUXO100::tObject::operator delete;

  tLumo_DMMDeviceExpert() noexcept = default;
  ~tLumo_DMMDeviceExpert() override;

  void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                  nQVTRAX100::tStatus2& status) override;
  nQVQATA200::iChannelExpert* createChannelExpert(const nQVSTL100::tWString& name,
                                                  const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
                                                  nQVTRAX100::tStatus2& status) override;
  void verifyAndCommit(nQVTRAX100::tStatus2& status) override;
  void updateStreamDescription(const nQVOBLA100::tEnvironmentID& environment, uint32_t primitiveID,
                               nQVTRAX100::tStatus2& status) override;

  void addCommitControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) override;

  tSettingsManager<nQVTARNR100::tLumo_DMMUserSettings>& userSettings() noexcept { return mUserSettings; }
  const tLumo_DMMCalibrationDataRetriever* getRetriever() const noexcept { return mRetriever; }

 private:
  bool _usesAtomicSupervisor() const noexcept;
  // Adds {id, code} when the manager was deployed.
  template <class T>
  static void _addOperation(const tSettingsManager<T>& manager, uint32_t code,
                            nQVQATA200::tControlOperationAdder& adder, nQVTRAX100::tStatus2& status);

  tSettingsManager<nQVTARNR100::tLumo_DMMUserSettings> mUserSettings;
  tLumo_DMMCalibrationDataRetriever* mRetriever = nullptr;  // owned; handed back to its class
};

}  // namespace nQVTARNX100
