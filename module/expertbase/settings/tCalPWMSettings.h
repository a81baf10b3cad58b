// Settings of the calibration PWM source: the PWM resource of the device.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

class tCalPWMSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tCalPWMSettings);
  tCalPWMSettings() = default;
  tCalPWMSettings(const tCalPWMSettings&) = delete;
  tCalPWMSettings& operator=(const tCalPWMSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.identifier(s.resourceID);
  }

  nQVOBLA100::tGeneralIdentifier resourceID;
};

}  // namespace nQVTARNR100
