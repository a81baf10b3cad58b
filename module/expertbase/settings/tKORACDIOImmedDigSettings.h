// Immediate digital port settings of the clocked digital I/O device: the
// platform's immediate digital part, then six words of this family.
#pragma once

#include "module/expertbase/settings/settingsClass.h"
#include "platform/wirou/tImmedDigSettings.h"

namespace nQVTARNR100 {

class tKORACDIOImmedDigSettings final : public nQVWIRO110::tImmedDigSettings {
 public:
  QV_BROKER_CLASS(tKORACDIOImmedDigSettings);
  tKORACDIOImmedDigSettings() = default;
  tKORACDIOImmedDigSettings(const tKORACDIOImmedDigSettings&) = delete;
  tKORACDIOImmedDigSettings& operator=(const tKORACDIOImmedDigSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.u32(s.laneWidth);
    v.u32(s.laneIndex);
    v.u32(s.userModeMappingFlag);
    v.u32(s.streamCircuitMappedIOPrimitiveID);
    v.u32(s.digitalOutputMappedIOPrimitiveID);
    v.u32(s.primitiveDisabled);
  }

  uint32_t laneWidth = 0;
  uint32_t laneIndex = 0;
  uint32_t userModeMappingFlag = 0;
  uint32_t streamCircuitMappedIOPrimitiveID = 0xFFFFFFFF;  // stream-circuit mapped-I/O runtime primitive
  uint32_t digitalOutputMappedIOPrimitiveID = 0xFFFFFFFF;  // digital-output mapped-I/O runtime primitive
  uint32_t primitiveDisabled = 0;  // device word, read by the user-mode supervisor as its primitive-disabled word
};

}  // namespace nQVTARNR100
