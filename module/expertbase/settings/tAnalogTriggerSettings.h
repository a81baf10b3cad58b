// Settings of the analog trigger comparator.  The serialized order differs
// from the declaration order in one place: the AC-coupled flag is written
// before the channel value, and the identifier comes after the four words
// that follow it.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

class tAnalogTriggerSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tAnalogTriggerSettings);
  tAnalogTriggerSettings() = default;
  tAnalogTriggerSettings(const tAnalogTriggerSettings&) = delete;
  tAnalogTriggerSettings& operator=(const tAnalogTriggerSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.i32(s.comparatorInput);
    v.i32(s.comparatorMode);
    v.u32(s.firstDACCode);
    v.u32(s.secondDACCode);
    v.i32(s.acCoupled);
    v.u32(s.channelValue);
    v.u32(s.reserved8);
    v.u32(s.reserved9);
    v.u32(s.reserved10);
    v.u32(s.strategyValue);
    v.identifier(s.resourceID);
  }

  int32_t comparatorInput = 0;  // 1 default input, 2 "APFI0", 3 "APFI1"
  int32_t comparatorMode = 0;   // level 1/3 or 0/4, window 2, other kinds -1
  uint32_t firstDACCode = 0;    // the 32-bit pattern of the code
  uint32_t secondDACCode = 0;
  uint32_t channelValue = 0;  // from the trigger source's context; 0 for a trigger terminal
  int32_t acCoupled = 0;      // 1 AC coupling, 0 DC coupling
  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t reserved8 = 0xFFFFFFFF;
  uint32_t reserved9 = 0xFFFFFFFF;
  uint32_t reserved10 = 0xFFFFFFFF;
  uint32_t strategyValue = 0xFFFFFFFF;  // written by the settings strategy with the comparator fields
};

}  // namespace nQVTARNR100
