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
    v.u32(s.field1);
    v.u32(s.field2);
    v.u32(s.field3);
    v.u32(s.field4);
    v.u32(s.field5);
    v.u32(s.field6);
  }

  uint32_t field1 = 0;           // lane width
  uint32_t field2 = 0;           // lane index
  uint32_t field3 = 0;           // user-mode mapping flag
  uint32_t field4 = 0xFFFFFFFF;  // stream-circuit mapped-I/O runtime primitive
  uint32_t field5 = 0xFFFFFFFF;  // digital-output mapped-I/O runtime primitive
  uint32_t field6 = 0;           // device word, read by the user-mode supervisor as its primitive-disabled word
};

}  // namespace nQVTARNR100
