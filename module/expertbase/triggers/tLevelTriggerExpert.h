// A trigger on a digital level of a source terminal (type 10152): the
// pause trigger's digital form.  Its input route inverts the modifiers a
// caller asks for, so the no-trigger source reaches the trigger terminal
// inverted.
#pragma once

#include "module/expertbase/routes/tLevelInvertibleInputRouteExpert.h"
#include "module/expertbase/triggers/tTriggerExpert.h"
#include "module/expertbase/triggers/triggerFilterGroup.h"

namespace nQVTARNX100 {

// The pause trigger's identifiers.
inline constexpr uint32_t kPauseTriggerTypeID = 4966;
inline constexpr uint32_t kPauseTriggerTerminalsID = 5653;
inline constexpr tFilterGroupIDs kPauseDigitalFilterIDs = filterGroupFrom(8744);

class tLevelTriggerExpert : public tTriggerExpert {
 public:
  tLevelTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                      nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                      tMFXAttributeMap& map, nQVTRAX100::tStatus2& status);
  ~tLevelTriggerExpert() override;

  void describeSource(tGenericStatusDescription& description) override;
  void describeCondition(tGenericStatusDescription& description) override;

  tRouteExpert* getSourceRouteExpert() override { return &inputRoute; }
  virtual tInputRouteExpert* getInputRouteExpert() { return &inputRoute; }

  void verify(tSampleTimingTypeAttribute& sampleTimingType, const tTriggerName& noTriggerSource,
              const tTriggerName& triggerTerminal, const tTriggerName& exportSource, nQVTRAX100::tStatus2& status);

  tLevelInvertibleInputRouteExpert inputRoute;
  tTerminalAttribute* sourceAttribute;
  tTriggerFilterGroup filter;
};

}  // namespace nQVTARNX100
