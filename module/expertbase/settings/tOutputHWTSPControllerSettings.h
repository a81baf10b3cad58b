// Settings of hardware-timed single-point generation.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tOutputHWTSPControllerRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.bytesPerSample);
    v.u32(r.lateCheckAfterWrites);
    v.u32(r.lateAsWarning);
    v.i32(r.reserved4);
    v.i32(r.waitMode);
    v.u32Vector(r.channels);
  }

  // Copies another settings object's record: -50352 when either array
  // already failed to allocate, or when the copy of the array fails; the
  // fields are copied only while no error is recorded.
  void assign(const tOutputHWTSPControllerRecord& other, nQVTRAX100::tStatus2& status);

  uint32_t bytesPerSample = 4;
  uint32_t lateCheckAfterWrites = 100;  // writes between late checks
  uint32_t lateAsWarning = 0;           // late sample as a warning
  int32_t reserved4 = 1;
  int32_t waitMode = 1;  // wait mode (1 to 3)
  nQVSTL100::tVector<uint32_t> channels;
};

class tOutputHWTSPControllerSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tOutputHWTSPControllerSettings);
  tOutputHWTSPControllerSettings() = default;
  tOutputHWTSPControllerSettings(const tOutputHWTSPControllerSettings&) = delete;
  tOutputHWTSPControllerSettings& operator=(const tOutputHWTSPControllerSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tOutputHWTSPControllerRecord::visit(s.record, v);
    v.identifier(s.resourceID);
    v.u32(s.trailing1);
    v.u32(s.trailing2);
    v.u32(s.trailing3);
    v.u32(s.trailing4);
  }

  tOutputHWTSPControllerRecord record;
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t trailing1 = 0xFFFFFFFF;
  uint32_t trailing2 = 0xFFFFFFFF;
  uint32_t trailing3 = 0xFFFFFFFF;
  uint32_t trailing4 = 0;
};

}  // namespace nQVTARNR100
