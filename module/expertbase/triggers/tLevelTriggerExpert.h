// A trigger on a digital level of a source terminal (type 10152): the
// pause trigger's digital form.  Its input route inverts the modifiers a
// caller asks for, so the no-trigger source reaches the trigger terminal
// inverted.
#pragma once

#include "module/expertbase/routes/tLevelInvertibleInputRouteExpert.h"
#include "module/expertbase/triggers/digitalTrigger.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"

namespace nQVTARNX100 {

// The pause trigger's identifiers.
inline constexpr uint32_t kPauseTriggerTypeID = 4966;
inline constexpr uint32_t kPauseTriggerTerminalsID = 5653;
inline constexpr tFilterGroupIDs kPauseDigitalFilterIDs = filterGroupFrom(8744);

inline constexpr tDigitalTriggerKind kDigitalLevelTriggerKind = {
    .triggerType = nQVTARNR100::nValues::kTriggerDigitalLevel,
    .path = kLevelTriggerExpertPath,
    .noSourceLine = 109,
    .filterLine = {.path = kLevelTriggerExpertPath, .afterSplitLine = 122, .terminalLine = 127}};
extern template class tDigitalTrigger<tLevelInvertibleInputRouteExpert>;

class tLevelTriggerExpert : public tDigitalTrigger<tLevelInvertibleInputRouteExpert> {
 public:
  tLevelTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                      nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* deviceGUID,
                      tMFXAttributeMap& map, nQVTRAX100::tStatus2& status)
      : tDigitalTrigger(kDigitalLevelTriggerKind, unused, factory, utilities, deviceGUID, kPauseTriggerTypeID,
                        kPauseTriggerTerminalsID, kPauseTriggerSourceID, kPauseTriggerLevelID, kPauseDigitalFilterIDs,
                        map, status) {}
};

}  // namespace nQVTARNX100
