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
    v.i32(s.acquisitionCode);
    v.u32(s.startCount);
    v.u32(s.transferID);
    v.u32(s.timingPrimitiveID);
    v.identifier(s.resourceID);
    v.u32(s.dataWord);
  }

  int32_t acquisitionCode = 2;  // acquisition code: 2 finite, 1 continuous
  uint32_t startCount = 0;
  uint32_t transferID = 0xFFFFFFFF;         // transfer identifier of the input DMA expert
  uint32_t timingPrimitiveID = 0xFFFFFFFF;  // primitive identifier of the timing settings
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t dataWord = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
