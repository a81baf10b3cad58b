// Settings of the calibration manager that forwards calibration calls to
// the runtime's environment: a number, the device and a narrow name.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tRemotingTarget {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.value);
    v.guid(r.deviceGUID);
    v.checkedString(r.hostName);
  }

  uint32_t value = 0;
  nQVHUXO100::tGUID deviceGUID;
  nQVSTL100::tString hostName = emptyNarrowString();
};

class tRemotingCalibrationManagerSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tRemotingCalibrationManagerSettings);
  tRemotingCalibrationManagerSettings() = default;
  tRemotingCalibrationManagerSettings(const tRemotingCalibrationManagerSettings&) = delete;
  tRemotingCalibrationManagerSettings& operator=(const tRemotingCalibrationManagerSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tRemotingTarget::visit(s.target, v);
  }

  tRemotingTarget target;
};

}  // namespace nQVTARNR100
