// The pause trigger of a task: a level condition that holds the timing
// engine while it is active.  Without a pause trigger the constant "High"
// is routed to the pause terminal, inverted by the level route.
#pragma once

#include "module/expertbase/triggers/tAnalogLevelTriggerExpert.h"

namespace nQVTARNX100 {

class tPauseTriggerExpert final : public tAnalogLevelTriggerExpert {
 public:
  static constexpr uint32_t kTriggerTerminalNameID = 0x2F20;

  // triggerTerminal: "ai/PauseTrigger", "ao/PauseTrigger", "di/PauseTrigger"
  // or "do/PauseTrigger".
  tPauseTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                      nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                      uint32_t analogTriggerSupported, const tTriggerName& triggerTerminal, tMFXAttributeMap& map,
                      nQVTRAX100::tStatus2& status);
  ~tPauseTriggerExpert() override;

  // Types 10099, 10101, 10103, 10152 and 10230.
  void verify(tSampleTimingTypeAttribute& sampleTimingType, tAnalogTriggerSubExpert& subExpert, const void* unused,
              const tTriggerName& triggerTerminal, const tTriggerName& exportSource, nQVTRAX100::tStatus2& status,
              tAnalogTriggerSourceContext* context);

  tTerminalAttribute triggerTerminalName;
};

}  // namespace nQVTARNX100
