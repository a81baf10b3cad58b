// Settings of the digital temperature sensor: the sensor resource of the device.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

class tTemperatureSensorSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tTemperatureSensorSettings);
  tTemperatureSensorSettings() = default;
  tTemperatureSensorSettings(const tTemperatureSensorSettings&) = delete;
  tTemperatureSensorSettings& operator=(const tTemperatureSensorSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.identifier(s.resourceID);
  }

  nQVOBLA100::tGeneralIdentifier resourceID;
};

}  // namespace nQVTARNR100
