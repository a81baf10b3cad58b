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
    v.u32(s.mode);
    v.u32(s.bytesPerScan);
    v.u32(s.notContinuous);
    v.u64(s.samplesPerChannel);
    v.u32(s.timingPrimitiveID);
    v.u32(s.reserved6);
  }

  uint32_t mode = 0;
  uint32_t bytesPerScan = 0;
  uint32_t notContinuous = 0;
  uint64_t samplesPerChannel = 0;
  uint32_t timingPrimitiveID = 0xFFFFFFFF;
  uint32_t reserved6 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
