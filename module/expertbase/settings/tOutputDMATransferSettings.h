// Settings of a buffered (DMA) output transfer.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

class tOutputDMATransferSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tOutputDMATransferSettings);
  tOutputDMATransferSettings() = default;
  tOutputDMATransferSettings(const tOutputDMATransferSettings&) = delete;
  tOutputDMATransferSettings& operator=(const tOutputDMATransferSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.i32(s.field1);
    v.u32(s.field2);
    v.i32(s.field3);
    v.u32(s.field4);
    v.u32(s.field5);
    v.u32(s.field6);
    v.u32(s.field7);
    v.u32(s.field8);
    v.identifier(s.resourceID);
    v.u32(s.field10);
  }

  int32_t field1 = 0;
  uint32_t field2 = 0;
  int32_t field3 = 1;
  uint32_t field4 = 0;
  uint32_t field5 = 0;
  uint32_t field6 = 0xFFFFFFFF;
  uint32_t field7 = 0xFFFFFFFF;
  uint32_t field8 = 0xFFFFFFFF;
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t field10 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
