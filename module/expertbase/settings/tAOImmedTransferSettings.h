// Settings of software-timed analog output writes.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tAOImmedTransferTarget {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.dacPrimitiveID);
    v.u32(r.reserved6);
    v.checkedString(r.factoryClassName);
    v.u32(r.simulated);
    v.u32(r.reserved9);
    v.u32(r.bankPrimitiveID);
  }

  uint32_t dacPrimitiveID = 0xFFFFFFFF;
  uint32_t reserved6 = 0xFFFFFFFF;
  nQVSTL100::tString factoryClassName = emptyNarrowString();  // class name of the primitive factory
  uint32_t simulated = 0;
  uint32_t reserved9 = 0xFFFFFFFF;
  uint32_t bankPrimitiveID = 0xFFFFFFFF;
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
    v.u32(s.mode);
    v.u32(s.autoUpdate);
    v.u32(s.enable);
    v.u16(s.bankMask);
    tAOImmedTransferTarget::visit(s.target, v);
  }

  uint32_t mode = 0;
  uint32_t autoUpdate = 0;
  uint32_t enable = 0;
  uint16_t bankMask = 0;
  tAOImmedTransferTarget target;
};

}  // namespace nQVTARNR100
