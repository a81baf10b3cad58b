// Settings of hardware-timed single-point acquisition.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tHWTSPControllerRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.field1);
    v.u32(r.field2);
    v.u32(r.field3);
    v.u32(r.field4);
    v.u32(r.field5);
    v.u32(r.field6);
    v.i32(r.field7);
    v.i32(r.field8);
    v.fixed128(r.field9);
    v.u32(r.field10);
  }

  uint32_t field1 = 4;    // ring word size
  uint32_t field2 = 2;    // value width
  uint32_t field3 = 1;    // values per sample
  uint32_t field4 = 100;  // reads between late checks
  uint32_t field5 = 0;    // late check enabled
  uint32_t field6 = 0;    // late sample as a warning
  int32_t field7 = 1;     // entry wait mode (1 to 3)
  int32_t field8 = 1;     // count wait mode (1 to 3)
  tInt128 field9;         // sample period, 64.64 fixed point
  uint32_t field10 = 0;   // latest-sample mode
};

class tInputHWTSPControllerSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tInputHWTSPControllerSettings);
  tInputHWTSPControllerSettings() = default;
  tInputHWTSPControllerSettings(const tInputHWTSPControllerSettings&) = delete;
  tInputHWTSPControllerSettings& operator=(const tInputHWTSPControllerSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tHWTSPControllerRecord::visit(s.record, v);
    v.identifier(s.resourceID);
    v.u32(s.trailing1);
    v.u32(s.trailing2);
    v.u32(s.trailing3);
  }

  tHWTSPControllerRecord record;
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t trailing1 = 0xFFFFFFFF;  // mapped-I/O runtime primitive
  uint32_t trailing2 = 0xFFFFFFFF;  // controller runtime primitive
  uint32_t trailing3 = 0;
};

}  // namespace nQVTARNR100
