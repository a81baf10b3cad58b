// Settings of the analog input front end: one channel record per scan-list
// entry, in scan order, then a few list-wide values.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tAIScanningFrontEndChannelRecord {
  // Reader operations of one record with an empty u32 array; bounds the
  // record count a stream can hold.
  static constexpr uint32_t kStreamOperations = 27;

  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.field1);
    v.u32(r.field2);
    v.u32(r.field3);
    v.interval(r.inputRange);
    v.i32(r.field5);
    v.i32(r.field6);
    v.i32(r.field7);
    v.u32(r.field8);
    v.u32(r.field9);
    v.u32(r.field10);
    v.u32(r.field11);
    v.i32(r.field12);
    v.u32(r.field13);
    v.u32(r.field14);
    v.u32(r.field15);
    v.i32(r.field16);
    v.physicalValue(r.field17);
    v.i32(r.field18);
    v.i32(r.field19);
    v.u32Vector(r.field20);
  }

  // Makes the record what a new one is, but for the storage of its array,
  // which it keeps (empty, its flag clear): a record read again in place
  // then allocates nothing where its array fits.
  static void renew(tAIScanningFrontEndChannelRecord& r) noexcept {
    nQVSTL100::tVector<uint32_t> storage = std::move(r.field20);
    storage.clear();
    storage.clearAllocationFailed();
    r = tAIScanningFrontEndChannelRecord{};
    r.field20 = std::move(storage);
  }

  uint32_t field1 = 0;
  uint32_t field2 = 0;
  uint32_t field3 = 0;
  nQVTARNRLP100::tInterval inputRange{{-10, 0, 1}, {10, 0, 1}};
  int32_t field5 = 0;
  int32_t field6 = 257;
  int32_t field7 = 0;
  uint32_t field8 = 0;
  uint32_t field9 = 0;
  uint32_t field10 = 0;
  uint32_t field11 = 0;
  int32_t field12 = 4;
  uint32_t field13 = 0;
  uint32_t field14 = 0;
  uint32_t field15 = 0;
  int32_t field16 = 0;
  nQVTARNRLP100::tPhysicalValue field17{0, 0, 1};
  int32_t field18 = 41;
  int32_t field19 = 0;
  nQVSTL100::tVector<uint32_t> field20;
};

class tAIScanningFrontEndSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tAIScanningFrontEndSettings);
  tAIScanningFrontEndSettings() = default;
  tAIScanningFrontEndSettings(const tAIScanningFrontEndSettings&) = delete;
  tAIScanningFrontEndSettings& operator=(const tAIScanningFrontEndSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.records(s.channels);
    v.i32(s.field2);
    v.u32(s.field3);
    v.u32(s.field4);
    v.u32(s.field5);
    v.identifier(s.resourceID);
    v.u32(s.field7);
    v.u32(s.field8);
    v.u32(s.field9);
  }

  nQVSTL100::tVector<tAIScanningFrontEndChannelRecord> channels;
  int32_t field2 = 0;
  uint32_t field3 = 0;  // minimum multi-channel convert period in nanoseconds
  uint32_t field4 = 0;
  uint32_t field5 = 0;                        // padding-sample flag
  nQVOBLA100::tGeneralIdentifier resourceID;  // "AIScanningFrontEnd"
  uint32_t field7 = 0;
  uint32_t field8 = 1;
  uint32_t field9 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
