// Settings of a programmed (immediate) input transfer: the transfer record
// and the primitive the supervisor creates for it.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tInputImmediateTransferRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.i32(r.pollMode);
    v.u32(r.channelCount);
    v.u32(r.valueWidth);
    v.u32(r.finite);
    v.u64(r.totalSamples);
    v.u32(r.hardwareTimed);
    v.fixed128(r.samplePeriod);
    v.u32(r.strobeSelect);
    v.u32(r.reservedMustBeZero);
    v.u32(r.reserved10);
  }

  int32_t pollMode = 1;
  uint32_t channelCount = 0;
  uint32_t valueWidth = 0;  // value width in bytes
  uint32_t finite = 0;
  uint64_t totalSamples = 0;
  uint32_t hardwareTimed = 0;
  tInt128 samplePeriod;  // sample period, 64.64 fixed point
  uint32_t strobeSelect = 1;
  uint32_t reservedMustBeZero = 0;  // must be 0 for the user-mode supervisor
  uint32_t reserved10 = 0;
};

// Names the primitive a supervisor is to create: its resource, the class
// name of its primitive factory and the runtime primitives it binds.
struct tPrimitiveReference {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.identifier(r.resourceID);
    v.u32(r.timingPrimitiveID);
    v.checkedString(r.factoryClassName);
    v.u32(r.mappedIOPrimitiveID);
    v.u32(r.softwareActionDisabled);
    v.u32(r.reserved6);
  }

  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t timingPrimitiveID = 0xFFFFFFFF;  // runtime primitive bound second (0xFFFFFFFF: none)
  nQVSTL100::tString factoryClassName = emptyNarrowString();
  uint32_t mappedIOPrimitiveID = 0xFFFFFFFF;  // runtime primitive bound first (0xFFFFFFFF: none)
  uint32_t softwareActionDisabled = 0;
  uint32_t reserved6 = 0xFFFFFFFF;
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
