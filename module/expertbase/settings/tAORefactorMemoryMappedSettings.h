// Settings of the memory-mapped analog output path.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tMemoryMappedOutputRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.field1);
    v.u32(r.field2);
    v.u16(r.field3);
    v.u32(r.field4);
    v.u32Vector(r.channels);
    v.u32(r.field6);
  }

  uint32_t field1 = 0xFFFFFFFF;  // runtime primitive of the bound resource (0xFFFFFFFF: none)
  uint32_t field2 = 0xFFFFFFFF;
  uint16_t field3 = 0;                    // bank mask
  uint32_t field4 = 0;                    // bank count
  nQVSTL100::tVector<uint32_t> channels;  // field 5: indices of the DACs written, in order
  uint32_t field6 = 0;
};

class tAORefactorMemoryMappedSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tAORefactorMemoryMappedSettings);
  tAORefactorMemoryMappedSettings() = default;
  tAORefactorMemoryMappedSettings(const tAORefactorMemoryMappedSettings&) = delete;
  tAORefactorMemoryMappedSettings& operator=(const tAORefactorMemoryMappedSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tMemoryMappedOutputRecord::visit(s.record, v);
  }

  tMemoryMappedOutputRecord record;
};

}  // namespace nQVTARNR100
