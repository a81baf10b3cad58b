// The level trigger with its two analog forms: the analog level (type
// 10101: source, active level, level, hysteresis, coupling) and the analog
// window (type 10103), over the digital level trigger, whose input route
// inverts the modifiers asked of it.  The pause trigger derives from it.
#pragma once

#include "module/expertbase/triggers/analogFormsTrigger.h"
#include "module/expertbase/triggers/tLevelTriggerExpert.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"

namespace nQVTARNX100 {

inline constexpr tAnalogGroupIDs kPauseAnalogLevelIDs = {.source = 4976,
                                                         .condition = 4977,
                                                         .first = 4969,
                                                         .second = 4968,
                                                         .coupling = 8758,
                                                         .filter = filterGroupFrom(12016)};
inline constexpr tAnalogGroupIDs kPauseWindowIDs = {.source = 4979,
                                                    .condition = 4980,
                                                    .first = 4982,
                                                    .second = 4981,
                                                    .coupling = 8759,
                                                    .filter = filterGroupFrom(12021)};

// The analog level trigger's record: the active level is the comparator's
// condition, and leaving the window is entering it inverted.
inline constexpr tAnalogTriggerKind kAnalogLevelTriggerKind = {
    .analogType = nQVTARNR100::nValues::kTriggerAnalogLevel,
    .digitalType = nQVTARNR100::nValues::kTriggerDigitalLevel,
    .path = kAnalogLevelTriggerExpertPath,
    .unsupportedLine = 331,
    .analogNameLine = 379,
    .analogTerminalLine = 386,
    .windowNameLine = 428,
    .windowTerminalLine = 435,
    .analogFilter = tFilterRule::firstFlagIsOne,
    .windowFilter = tFilterRule::firstFlagIsOne,
    .levelCondition = tLevelConditionRule::activeLevel,
    .windowCondition = tWindowConditionRule::level};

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
