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
    v.u32(r.lastEntryFlag);
    v.u32(r.reserved2);
    v.u32(r.attributeValue);
    v.interval(r.inputRange);
    v.i32(r.negativeInput);
    v.i32(r.positiveInput);
    v.i32(r.couplingFlag);
    v.u32(r.multiplexerIndex);
    v.u32(r.filterSetting);
    v.u32(r.autoZeroModeIndex);
    v.u32(r.reserved11);
    v.i32(r.bridgeConfigurationIndex);
    v.u32(r.bridgeValue);
    v.u32(r.groundCouplingFlag);
    v.u32(r.reserved15);
    v.i32(r.excitationKind);
    v.physicalValue(r.excitationValue);
    v.i32(r.measurementTypeIndex);
    v.i32(r.resistanceConfiguration);
    v.u32Vector(r.reserved20);
  }

  // Makes the record what a new one is, but for the storage of its array,
  // which it keeps (empty, its flag clear): a record read again in place
  // then allocates nothing where its array fits.
  static void renew(tAIScanningFrontEndChannelRecord& r) noexcept {
    nQVSTL100::tVector<uint32_t> storage = std::move(r.reserved20);
    storage.clear();
    storage.clearAllocationFailed();
    r = tAIScanningFrontEndChannelRecord{};
    r.reserved20 = std::move(storage);
  }

  uint32_t lastEntryFlag = 0;
  uint32_t reserved2 = 0;
  uint32_t attributeValue = 0;
  nQVTARNRLP100::tInterval inputRange{{-10, 0, 1}, {10, 0, 1}};
  int32_t negativeInput = 0;
  int32_t positiveInput = 257;
  int32_t couplingFlag = 0;
  uint32_t multiplexerIndex = 0;
  uint32_t filterSetting = 0;
  uint32_t autoZeroModeIndex = 0;
  uint32_t reserved11 = 0;
  int32_t bridgeConfigurationIndex = 4;
  uint32_t bridgeValue = 0;
  uint32_t groundCouplingFlag = 0;
  uint32_t reserved15 = 0;
  int32_t excitationKind = 0;
  nQVTARNRLP100::tPhysicalValue excitationValue{0, 0, 1};
  int32_t measurementTypeIndex = 41;
  int32_t resistanceConfiguration = 0;
  nQVSTL100::tVector<uint32_t> reserved20;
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
    v.i32(s.reserved2);
    v.u32(s.minimumConvertPeriod);
    v.u32(s.reserved4);
    v.u32(s.paddingSampleFlag);
    v.identifier(s.resourceID);
    v.u32(s.reserved7);
    v.u32(s.reserved8);
    v.u32(s.reserved9);
  }

  nQVSTL100::tVector<tAIScanningFrontEndChannelRecord> channels;
  int32_t reserved2 = 0;
  uint32_t minimumConvertPeriod = 0;  // minimum multi-channel convert period in nanoseconds
  uint32_t reserved4 = 0;
  uint32_t paddingSampleFlag = 0;
  nQVOBLA100::tGeneralIdentifier resourceID;  // "AIScanningFrontEnd"
  uint32_t reserved7 = 0;
  uint32_t reserved8 = 1;
  uint32_t reserved9 = 0xFFFFFFFF;
};

}  // namespace nQVTARNR100
