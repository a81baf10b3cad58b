// The settings of the multimeter's reading supervisor: which primitive
// answers the meter's reading requests, whether the supervisor applies the
// calibration pairs, the usage type that picks the calibration ranges, and
// the pairs themselves.
#pragma once

#include "module/dmm/tLumo_DMMUserCalData.h"
#include "module/expertbase/settings/settingsClass.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNR100 {

struct tLumo_DMMReadingSpec {
  nQVOBLA100::tGeneralIdentifier identifier;
  uint32_t dmmPrimitiveID = 0xFFFFFFFF;
  uint32_t applyCalibration = 0;
  int32_t usageType = nValues::kVoltage;
  tLumo_DMMUserCalData calibration;
};

class tLumo_DMMUserSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tLumo_DMMUserSettings);
  tLumo_DMMUserSettings() = default;
  tLumo_DMMUserSettings(const tLumo_DMMUserSettings&) = delete;
  tLumo_DMMUserSettings& operator=(const tLumo_DMMUserSettings& other);
  QV_DECLARE_SETTINGS_OPERATIONS();

  uint32_t firstWord = 0;
  uint32_t secondWord = 0;
  tLumo_DMMReadingSpec reading;
};

}  // namespace nQVTARNR100
