// Settings of the EEPROM runtime: the EEPROM resource, the access mode and
// a parameter string.  During an external-calibration session the parameter
// carries the calibration password; it is serialized for the runtime that
// checks it and is never logged or shown.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

class tEEPROMSettings final : public virtual nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tEEPROMSettings);
  tEEPROMSettings() = default;
  tEEPROMSettings(const tEEPROMSettings&) = delete;
  tEEPROMSettings& operator=(const tEEPROMSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.identifier(s.resourceID);
    v.i32(s.mode);
    v.wideString(s.parameter);
  }

  nQVOBLA100::tGeneralIdentifier resourceID;
  int32_t mode = 0;  // 1 read-only, 2 read-write
  nQVSTL100::tWString parameter = emptyWideString();
};

}  // namespace nQVTARNR100
