// Settings of the student device's multimeter.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

class tDMMSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tDMMSettings);
  tDMMSettings() = default;
  tDMMSettings(const tDMMSettings&) = delete;
  tDMMSettings& operator=(const tDMMSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.u32(s.rangeIndex);
    v.u32(s.calibrationSwitch);
    v.identifier(s.resourceID);
    v.u32(s.reserved4);
    v.u32(s.reserved5);
    v.u32(s.reserved6);
  }

  uint32_t rangeIndex = 0;  // range index in the multimeter's range table
  uint32_t calibrationSwitch = 0;
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t reserved4 = 0xFFFFFFFF;
  uint32_t reserved5 = 0xFFFFFFFF;
  uint32_t reserved6 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
