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
    v.i32(s.continuous);
    v.u32(s.onboardOnly);
    v.i32(s.noStartCount);
    v.u32(s.regeneration);
    v.u32(s.dmaWord);
    v.u32(s.timingPrimitiveID);
    v.u32(s.reserved7);
    v.u32(s.reserved8);
    v.identifier(s.resourceID);
    v.u32(s.bytesPerSample);
  }

  // One layout, one reader ("nQVTARNR100::tMeldOutputBulkTransferSupervisor"):
  // the AO device expert and the clocked digital output stream builder write
  // each word here, where the supervisor reads it.
  int32_t continuous = 0;                   // 1 for a continuous task
  uint32_t onboardOnly = 0;                 // 1: regenerate from the onboard buffer only
  int32_t noStartCount = 1;                 // 1 when 0x190F is 0
  uint32_t regeneration = 0;                // the regeneration-allowed flag
  uint32_t dmaWord = 0;                     // what the output DMA expert reports
  uint32_t timingPrimitiveID = 0xFFFFFFFF;  // the timing settings' primitive identifier
  // Never written by an expert: they keep their defaults.
  uint32_t reserved7 = 0xFFFFFFFF;
  uint32_t reserved8 = 0xFFFFFFFF;
  nQVOBLA100::tGeneralIdentifier resourceID;  // the endpoint identifier ("MeldEndpointManager")
  uint32_t bytesPerSample = 0xFFFFFFFF;       // bytes per sample (the raw data width)
};

}  // namespace nQVTARNR100
