// Settings of the timing ASIC's output timing engine: update clock,
// triggers, counts and regeneration.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tOutputTimingRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.field1);
    v.u32(r.field2);
    v.u32(r.field3);
    v.u32(r.field4);
    v.i32(r.field5);
    v.i32(r.field6);
    v.i32(r.field7);
    v.i32(r.field8);
    v.i32(r.field9);
    v.i32(r.field10);
    v.u32(r.field11);
    v.i32(r.field12);
    v.i32(r.field13);
    v.i32(r.field14);
    v.u32(r.field15);
    v.u32(r.field16);
    v.i32(r.field17);
    v.u32(r.field18);
    v.u32Vector(r.channels);
    v.u32(r.field20);
    v.u32(r.field21);
    v.u32(r.field22);
    v.u32(r.field23);
    v.u64(r.field24);
    v.u32(r.field25);
    v.i32(r.field26);
    v.u32(r.field27);
    v.u32(r.field28);
    v.u32(r.field29);
    v.u32(r.field30);
    v.u32(r.field31);
  }

  uint32_t field1 = 0;  // divisor
  uint32_t field2 = 0;
  uint32_t field3 = 0;
  uint32_t field4 = 0;
  int32_t field5 = 0;
  int32_t field6 = 1;
  int32_t field7 = 1;
  int32_t field8 = 0;
  int32_t field9 = 1;
  int32_t field10 = 0;
  uint32_t field11 = 2;
  int32_t field12 = 0;
  int32_t field13 = 0;
  int32_t field14 = 0;
  uint32_t field15 = 1;
  uint32_t field16 = 0;
  int32_t field17 = 0;
  uint32_t field18 = 0;
  nQVSTL100::tVector<uint32_t> channels;  // field 19: channel numbers
  uint32_t field20 = 1;
  uint32_t field21 = 0;
  uint32_t field22 = 0;
  uint32_t field23 = 0;
  uint64_t field24 = 0;
  uint32_t field25 = 0;
  int32_t field26 = 0;
  uint32_t field27 = 0;
  uint32_t field28 = 0;
  uint32_t field29 = 0;
  uint32_t field30 = 0;
  uint32_t field31 = 0xFFFFFFFF;
};

class tOutputTimingControllerSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tOutputTimingControllerSettings);
  tOutputTimingControllerSettings() = default;
  tOutputTimingControllerSettings(const tOutputTimingControllerSettings&) = delete;
  tOutputTimingControllerSettings& operator=(const tOutputTimingControllerSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tOutputTimingRecord::visit(s.record, v);
    v.identifier(s.resourceID);
    v.u32(s.trailing1);
    v.u32(s.trailing2);
    v.u32(s.trailing3);
    v.u32(s.trailing4);
  }

  tOutputTimingRecord record;
  nQVOBLA100::tGeneralIdentifier resourceID;  // "AOTiming" or "CDOTiming"
  uint32_t trailing1 = 0;
  uint32_t trailing2 = 0;
  uint32_t trailing3 = 0;
  uint32_t trailing4 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
