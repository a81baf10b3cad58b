// Settings of software-timed analog output writes.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tAOImmedTransferTarget {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.field5);
    v.u32(r.field6);
    v.checkedString(r.field7);
    v.u32(r.field8);
    v.u32(r.field9);
    v.u32(r.field10);
  }

  uint32_t field5 = 0xFFFFFFFF;
  uint32_t field6 = 0xFFFFFFFF;
  nQVSTL100::tString field7 = emptyNarrowString();  // class name of the primitive factory
  uint32_t field8 = 0;
  uint32_t field9 = 0xFFFFFFFF;
  uint32_t field10 = 0xFFFFFFFF;
};

class tAOImmedTransferSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tAOImmedTransferSettings);
  tAOImmedTransferSettings() = default;
  tAOImmedTransferSettings(const tAOImmedTransferSettings&) = delete;
  tAOImmedTransferSettings& operator=(const tAOImmedTransferSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.u32(s.field1);
    v.u32(s.field2);
    v.u32(s.field3);
    v.u16(s.field4);
    tAOImmedTransferTarget::visit(s.target, v);
  }

  uint32_t field1 = 0;
  uint32_t field2 = 0;
  uint32_t field3 = 0;
  uint16_t field4 = 0;  // bank mask
  tAOImmedTransferTarget target;
};

}  // namespace nQVTARNR100
