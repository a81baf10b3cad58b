// The level trigger with its two analog forms: the analog level (type
// 10101: source, active level, level, hysteresis, coupling) and the analog
// window (type 10103), over the digital level trigger, whose input route
// inverts the modifiers asked of it.  The pause trigger derives from it.
#pragma once

#include "module/expertbase/triggers/analogFormsTrigger.h"
#include "module/expertbase/triggers/tLevelTriggerExpert.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"

namespace nQVTARNX100 {

inline constexpr tAnalogGroupIDs kPauseAnalogLevelIDs = {4976, 4977, 4969, 4968, 8758, filterGroupFrom(12016)};
inline constexpr tAnalogGroupIDs kPauseWindowIDs = {4979, 4980, 4982, 4981, 8759, filterGroupFrom(12021)};

// The analog level trigger's record: the active level is the comparator's
// condition, and leaving the window is entering it inverted.
inline constexpr tAnalogTriggerKind kAnalogLevelTriggerKind = {nQVTARNR100::nValues::kTriggerAnalogLevel,
                                                               nQVTARNR100::nValues::kTriggerDigitalLevel,
                                                               kAnalogLevelTriggerExpertPath,
                                                               331,
                                                               379,
                                                               386,
                                                               428,
                                                               435,
                                                               tFilterRule::firstFlagIsOne,
                                                               tFilterRule::firstFlagIsOne,
                                                               tLevelConditionRule::activeLevel,
                                                               tWindowConditionRule::level};

using tAnalogLevelForms =
    tAnalogFormsTrigger<tLevelTriggerExpert, nQVVTXA100::tActiveLevel, nQVVTXA100::tWindowTriggerCondition2>;
extern template class tAnalogFormsTrigger<tLevelTriggerExpert, nQVVTXA100::tActiveLevel,
                                          nQVVTXA100::tWindowTriggerCondition2>;

class tAnalogLevelTriggerExpert : public tAnalogLevelForms {
 public:
  tAnalogLevelTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                            nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* deviceGUID,
                            uint32_t supported, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status)
      : tAnalogLevelForms(kAnalogLevelTriggerKind, supported, kPauseAnalogLevelIDs, kPauseWindowIDs, map, status,
                          unused, factory, utilities, deviceGUID, map, status) {}
};

}  // namespace nQVTARNX100
