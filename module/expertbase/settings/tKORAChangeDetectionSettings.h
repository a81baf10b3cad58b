// Settings of the timing ASIC's change-detection unit.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tChangeDetectionRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.field1);
    v.i32(r.field2);
    v.u32(r.field3);
    v.u32(r.field4);
    v.u32(r.field5);
    v.u16(r.field6);
    v.u16(r.field7);
    v.u32(r.field8);
    v.u32(r.field9);
    v.u64(r.field10);
  }

  uint32_t field1 = 0;
  int32_t field2 = 0;   // wait-mode index (0 to 3)
  uint32_t field3 = 0;  // wait time in milliseconds
  uint32_t field4 = 0;  // port 0, first mask
  uint32_t field5 = 0;  // port 0, second mask
  uint16_t field6 = 0;  // port 1, first mask
  uint16_t field7 = 0;  // port 1, second mask
  uint32_t field8 = 0;  // total byte count of the stream
  uint32_t field9 = 0;
  uint64_t field10 = 0;  // samples per channel
};

class tKORAChangeDetectionSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tKORAChangeDetectionSettings);
  tKORAChangeDetectionSettings() = default;
  tKORAChangeDetectionSettings(const tKORAChangeDetectionSettings&) = delete;
  tKORAChangeDetectionSettings& operator=(const tKORAChangeDetectionSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tChangeDetectionRecord::visit(s.record, v);
    v.identifier(s.resourceID);
    v.u32(s.trailing1);
    v.u32(s.trailing2);
    v.u32(s.trailing3);
    v.u32(s.trailing4);
  }

  tChangeDetectionRecord record;
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t trailing1 = 0xFFFFFFFF;  // the device node's copy of attribute 0x2250
  uint32_t trailing2 = 0xFFFFFFFF;  // the runtime primitive of the stream's source
  uint32_t trailing3 = 0xFFFFFFFF;
  uint32_t trailing4 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
