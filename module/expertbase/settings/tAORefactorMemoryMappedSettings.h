// Settings of the memory-mapped analog output path.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tMemoryMappedOutputRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.mappedIOPrimitiveID);
    v.u32(r.bankPrimitiveID);
    v.u16(r.bankMask);
    v.u32(r.bankCount);
    v.u32Vector(r.channels);
    v.u32(r.softwareActionDisabled);
  }

  uint32_t mappedIOPrimitiveID = 0xFFFFFFFF;  // runtime primitive of the bound resource (0xFFFFFFFF: none)
  uint32_t bankPrimitiveID = 0xFFFFFFFF;
  uint16_t bankMask = 0;
  uint32_t bankCount = 0;
  nQVSTL100::tVector<uint32_t> channels;  // indices of the DACs written, in order
  uint32_t softwareActionDisabled = 0;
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
