// Settings of hardware-timed single-point acquisition.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tHWTSPControllerRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.ringWordSize);
    v.u32(r.valueWidth);
    v.u32(r.valuesPerSample);
    v.u32(r.lateCheckAfterReads);
    v.u32(r.lateCheckEnabled);
    v.u32(r.lateAsWarning);
    v.i32(r.entryWaitMode);
    v.i32(r.countWaitMode);
    v.fixed128(r.samplePeriod);
    v.u32(r.latestSampleMode);
  }

  uint32_t ringWordSize = 4;
  uint32_t valueWidth = 2;
  uint32_t valuesPerSample = 1;
  uint32_t lateCheckAfterReads = 100;  // reads between late checks
  uint32_t lateCheckEnabled = 0;
  uint32_t lateAsWarning = 0;  // late sample as a warning
  int32_t entryWaitMode = 1;   // entry wait mode (1 to 3)
  int32_t countWaitMode = 1;   // count wait mode (1 to 3)
  tInt128 samplePeriod;        // sample period, 64.64 fixed point
  uint32_t latestSampleMode = 0;
};

class tInputHWTSPControllerSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tInputHWTSPControllerSettings);
  tInputHWTSPControllerSettings() = default;
  tInputHWTSPControllerSettings(const tInputHWTSPControllerSettings&) = delete;
  tInputHWTSPControllerSettings& operator=(const tInputHWTSPControllerSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tHWTSPControllerRecord::visit(s.record, v);
    v.identifier(s.resourceID);
    v.u32(s.trailing1);
    v.u32(s.trailing2);
    v.u32(s.trailing3);
  }

  tHWTSPControllerRecord record;
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t trailing1 = 0xFFFFFFFF;  // mapped-I/O runtime primitive
  uint32_t trailing2 = 0xFFFFFFFF;  // controller runtime primitive
  uint32_t trailing3 = 0;
};

}  // namespace nQVTARNR100
