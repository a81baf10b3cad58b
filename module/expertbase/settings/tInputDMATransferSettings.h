// Settings of a buffered (DMA) input transfer.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

class tInputDMATransferSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tInputDMATransferSettings);
  tInputDMATransferSettings() = default;
  tInputDMATransferSettings(const tInputDMATransferSettings&) = delete;
  tInputDMATransferSettings& operator=(const tInputDMATransferSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.i32(s.field1);
    v.u32(s.field2);
    v.u32(s.field3);
    v.u32(s.field4);
    v.identifier(s.resourceID);
    v.u32(s.field6);
  }

  int32_t field1 = 2;  // acquisition code: 2 finite, 1 continuous
  uint32_t field2 = 0;
  uint32_t field3 = 0xFFFFFFFF;  // transfer identifier of the input DMA expert
  uint32_t field4 = 0xFFFFFFFF;  // primitive identifier of the timing settings
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t field6 = 0xFFFFFFFF;  // data word
};

}  // namespace nQVTARNR100
