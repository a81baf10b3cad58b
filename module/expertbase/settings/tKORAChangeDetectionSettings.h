// Settings of the timing ASIC's change-detection unit.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tChangeDetectionRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.reserved1);
    v.i32(r.waitModeIndex);
    v.u32(r.waitTime);
    v.u32(r.port0FirstMask);
    v.u32(r.port0SecondMask);
    v.u16(r.port1FirstMask);
    v.u16(r.port1SecondMask);
    v.u32(r.totalByteCount);
    v.u32(r.finiteAcquisition);
    v.u64(r.samplesPerChannel);
  }

  uint32_t reserved1 = 0;
  int32_t waitModeIndex = 0;  // wait-mode index (0 to 3)
  uint32_t waitTime = 0;      // wait time in milliseconds
  uint32_t port0FirstMask = 0;
  uint32_t port0SecondMask = 0;
  uint16_t port1FirstMask = 0;
  uint16_t port1SecondMask = 0;
  uint32_t totalByteCount = 0;  // total byte count of the stream
  uint32_t finiteAcquisition = 0;
  uint64_t samplesPerChannel = 0;
};

class tKORAChangeDetectionSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tKORAChangeDetectionSettings);
  tKORAChangeDetectionSettings() = default;
  tKORAChangeDetectionSettings(const tKORAChangeDetectionSettings&) = delete;
  tKORAChangeDetectionSettings& operator=(const tKORAChangeDetectionSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tChangeDetectionRecord::visit(s.record, v);
    v.identifier(s.resourceID);
    v.u32(s.trailing1);
    v.u32(s.trailing2);
    v.u32(s.trailing3);
    v.u32(s.trailing4);
  }

  tChangeDetectionRecord record;
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t trailing1 = 0xFFFFFFFF;  // the device node's copy of attribute 0x2250
  uint32_t trailing2 = 0xFFFFFFFF;  // the runtime primitive of the stream's source
  uint32_t trailing3 = 0xFFFFFFFF;
  uint32_t trailing4 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
