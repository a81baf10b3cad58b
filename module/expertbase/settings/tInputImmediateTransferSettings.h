// Settings of a programmed (immediate) input transfer: the transfer record
// and the primitive the supervisor creates for it.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tInputImmediateTransferRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.i32(r.field1);
    v.u32(r.field2);
    v.u32(r.field3);
    v.u32(r.field4);
    v.u64(r.field5);
    v.u32(r.field6);
    v.fixed128(r.field7);
    v.u32(r.field8);
    v.u32(r.field9);
    v.u32(r.field10);
  }

  int32_t field1 = 1;   // poll mode
  uint32_t field2 = 0;  // channel count
  uint32_t field3 = 0;  // value width in bytes
  uint32_t field4 = 0;  // finite
  uint64_t field5 = 0;  // total samples
  uint32_t field6 = 0;  // hardware timed
  tInt128 field7;       // sample period, 64.64 fixed point
  uint32_t field8 = 1;  // strobe select
  uint32_t field9 = 0;  // must be 0 for the user-mode supervisor
  uint32_t field10 = 0;
};

// Names the primitive a supervisor is to create: its resource, the class
// name of its primitive factory and the runtime primitives it binds.
struct tPrimitiveReference {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.identifier(r.resourceID);
    v.u32(r.field2);
    v.checkedString(r.factoryClassName);
    v.u32(r.field4);
    v.u32(r.field5);
    v.u32(r.field6);
  }

  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t field2 = 0xFFFFFFFF;  // runtime primitive bound second (0xFFFFFFFF: none)
  nQVSTL100::tString factoryClassName = emptyNarrowString();
  uint32_t field4 = 0xFFFFFFFF;  // runtime primitive bound first (0xFFFFFFFF: none)
  uint32_t field5 = 0;
  uint32_t field6 = 0xFFFFFFFF;
};

class tInputImmediateTransferSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tInputImmediateTransferSettings);
  tInputImmediateTransferSettings() = default;
  tInputImmediateTransferSettings(const tInputImmediateTransferSettings&) = delete;
  tInputImmediateTransferSettings& operator=(const tInputImmediateTransferSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tInputImmediateTransferRecord::visit(s.record, v);
    tPrimitiveReference::visit(s.reference, v);
  }

  tInputImmediateTransferRecord record;
  tPrimitiveReference reference;
};

}  // namespace nQVTARNR100
