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
    v.u32(s.field1);
    v.u32(s.field2);
    v.identifier(s.resourceID);
    v.u32(s.field4);
    v.u32(s.field5);
    v.u32(s.field6);
  }

  uint32_t field1 = 0;  // range index in the multimeter's range table
  uint32_t field2 = 0;  // calibration switch
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t field4 = 0xFFFFFFFF;
  uint32_t field5 = 0xFFFFFFFF;
  uint32_t field6 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
