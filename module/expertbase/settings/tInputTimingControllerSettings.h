// Settings of the timing ASIC's input timing engine: sample and convert
// clocks, triggers, counts and timeouts.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tTimingClockRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.i32(r.transferCondition);
    v.u32(r.singlePointFIFOWord);
    v.u32(r.pretriggerGatedValue);
    v.u32(r.softwareTimedCopy);
    v.u32(r.singlePoint);
    v.u32(r.reserved6);
    v.u32(r.transferFlag);
    v.u64(r.transferSize);
    v.u32(r.memoryMask);
  }

  int32_t transferCondition = 0;
  uint32_t singlePointFIFOWord = 4;
  uint32_t pretriggerGatedValue = 0;
  uint32_t softwareTimedCopy = 0;
  uint32_t singlePoint = 0;
  uint32_t reserved6 = 0;
  uint32_t transferFlag = 0;
  uint64_t transferSize = 0;
  uint32_t memoryMask = 0;
};

struct tInputTimingRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.i32(r.repeatFlag);
    v.i32(r.reserved2);
    v.u32(r.repeatCount);
    v.u32(r.convertDelayTicks);
    v.u32(r.convertDivisor);
    v.u32(r.conversionLevelFlag);
    v.i32(r.pauseTriggerPresent);
    v.u32(r.postTriggerSamples);
    v.i32(r.acquisitionMode);
    v.u32(r.pretriggerSamples);
    v.u32(r.startCount);
    v.u32(r.startDelayWord);
    v.u32(r.divisor);
    v.u32(r.softwareTimed);
    v.i32(r.timingEngine);
    v.u32(r.pulsePeriod);
    v.u32(r.referenceClockExternal);
    v.u32(r.notConversionLevel);
    tTimingClockRecord::visit(r.conversionBlock, v);
    v.u32(r.signalCode);
    v.u32(r.lineValue);
    v.u32(r.notConversionLevelCopy);
    v.u32(r.resamplingFlag);
  }

  int32_t repeatFlag = 0;
  int32_t reserved2 = 0;
  uint32_t repeatCount = 0;
  uint32_t convertDelayTicks = 0;
  uint32_t convertDivisor = 0;
  uint32_t conversionLevelFlag = 1;
  int32_t pauseTriggerPresent = 0;
  uint32_t postTriggerSamples = 0;
  int32_t acquisitionMode = 0;
  uint32_t pretriggerSamples = 0;
  uint32_t startCount = 0;
  uint32_t startDelayWord = 0;
  uint32_t divisor = 0;
  uint32_t softwareTimed = 1;
  int32_t timingEngine = 0;
  uint32_t pulsePeriod = 0;
  uint32_t referenceClockExternal = 0;
  uint32_t notConversionLevel = 0;
  tTimingClockRecord conversionBlock;
  uint32_t signalCode = 0;
  uint32_t lineValue = 0xFFFFFFFF;
  uint32_t notConversionLevelCopy = 0;
  uint32_t resamplingFlag = 0;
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
