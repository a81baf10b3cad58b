// Settings of the timing ASIC's input timing engine: sample and convert
// clocks, triggers, counts and timeouts.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tTimingClockRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.i32(r.field1);
    v.u32(r.field2);
    v.u32(r.field3);
    v.u32(r.field4);
    v.u32(r.field5);
    v.u32(r.field6);
    v.u32(r.field7);
    v.u64(r.field8);
    v.u32(r.field9);
  }

  int32_t field1 = 0;
  uint32_t field2 = 4;
  uint32_t field3 = 0;
  uint32_t field4 = 0;
  uint32_t field5 = 0;
  uint32_t field6 = 0;
  uint32_t field7 = 0;
  uint64_t field8 = 0;
  uint32_t field9 = 0;
};

struct tInputTimingRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.i32(r.field1);
    v.i32(r.field2);
    v.u32(r.field3);
    v.u32(r.field4);
    v.u32(r.field5);
    v.u32(r.field6);
    v.i32(r.field7);
    v.u32(r.field8);
    v.i32(r.field9);
    v.u32(r.field10);
    v.u32(r.field11);
    v.u32(r.field12);
    v.u32(r.field13);
    v.u32(r.field14);
    v.i32(r.field15);
    v.u32(r.field16);
    v.u32(r.field17);
    v.u32(r.field18);
    tTimingClockRecord::visit(r.field19, v);
    v.u32(r.field20);
    v.u32(r.field21);
    v.u32(r.field22);
    v.u32(r.field23);
  }

  int32_t field1 = 0;
  int32_t field2 = 0;
  uint32_t field3 = 0;
  uint32_t field4 = 0;
  uint32_t field5 = 0;
  uint32_t field6 = 1;
  int32_t field7 = 0;
  uint32_t field8 = 0;
  int32_t field9 = 0;
  uint32_t field10 = 0;
  uint32_t field11 = 0;
  uint32_t field12 = 0;
  uint32_t field13 = 0;
  uint32_t field14 = 1;
  int32_t field15 = 0;
  uint32_t field16 = 0;
  uint32_t field17 = 0;
  uint32_t field18 = 0;
  tTimingClockRecord field19;
  uint32_t field20 = 0;
  uint32_t field21 = 0xFFFFFFFF;
  uint32_t field22 = 0;
  uint32_t field23 = 0;
};

class tInputTimingControllerSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tInputTimingControllerSettings);
  tInputTimingControllerSettings() = default;
  tInputTimingControllerSettings(const tInputTimingControllerSettings&) = delete;
  tInputTimingControllerSettings& operator=(const tInputTimingControllerSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tInputTimingRecord::visit(s.record, v);
    v.identifier(s.resourceID);
    v.u32(s.trailing1);
    v.u32(s.trailing2);
    v.u32(s.trailing3);
    v.u32(s.trailing4);
    v.u32(s.trailing5);
  }

  tInputTimingRecord record;
  nQVOBLA100::tGeneralIdentifier resourceID;  // for example "AITimingController" or "CDITiming"
  uint32_t trailing1 = 0;
  uint32_t trailing2 = 0;
  uint32_t trailing3 = 0;
  uint32_t trailing4 = 0;
  uint32_t trailing5 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
