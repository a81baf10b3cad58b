// Settings of a transfer through the device's output FIFO.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

class tOutputFIFOTransferSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tOutputFIFOTransferSettings);
  tOutputFIFOTransferSettings() = default;
  tOutputFIFOTransferSettings(const tOutputFIFOTransferSettings&) = delete;
  tOutputFIFOTransferSettings& operator=(const tOutputFIFOTransferSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.u32(s.field1);
    v.u32(s.field2);
    v.u32(s.field3);
    v.u64(s.field4);
    v.u32(s.field5);
    v.u32(s.field6);
  }

  uint32_t field1 = 0;
  uint32_t field2 = 0;
  uint32_t field3 = 0;
  uint64_t field4 = 0;  // samples per channel
  uint32_t field5 = 0xFFFFFFFF;
  uint32_t field6 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
