// The edge trigger with its two analog forms: the analog edge (type 10099:
// source, slope, level, hysteresis, coupling) and the analog window (type
// 10103), over the digital edge trigger.  The start and reference triggers
// derive from it.
#pragma once

#include "module/expertbase/triggers/analogFormsTrigger.h"
#include "module/expertbase/triggers/tEdgeTriggerExpert.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"

namespace nQVTARNX100 {

// The identifiers of an analog edge trigger, in the order its constructor
// takes them.
struct tAnalogEdgeTriggerIDs {
  uint32_t triggerType;
  uint32_t outputTerminals;
  uint32_t digitalSource;
  uint32_t digitalEdge;
  tFilterGroupIDs digitalFilter;
  tAnalogGroupIDs analogEdge;  // source, slope, level, hysteresis, coupling, filter
  tAnalogGroupIDs window;      // source, condition, top, bottom, coupling, filter
};

inline constexpr tAnalogEdgeTriggerIDs kStartTriggerIDs = {5011,
                                                           1412,
                                                           5127,
                                                           5124,
                                                           filterGroupFrom(8739),
                                                           {5016, 5015, 5014, 5013, 8755, filterGroupFrom(12001)},
                                                           {5120, 5121, 5123, 5122, 8756, filterGroupFrom(12031)}};
inline constexpr tAnalogEdgeTriggerIDs kReferenceTriggerIDs = {5145,
                                                               1424,
                                                               5172,
                                                               5168,
                                                               filterGroupFrom(11991),
                                                               {5156, 5155, 5154, 5153, 8757, filterGroupFrom(12006)},
                                                               {5158, 5159, 5161, 5160, 6231, filterGroupFrom(12011)}};

// The analog edge trigger's record: the slope picks the comparator's level
// condition, the window condition only the route's inversion.
inline constexpr tAnalogTriggerKind kAnalogEdgeTriggerKind = {nQVTARNR100::nValues::kTriggerAnalogEdge,
                                                              nQVTARNR100::nValues::kTriggerDigitalEdge,
                                                              kAnalogEdgeTriggerExpertPath,
                                                              328,
                                                              387,
                                                              394,
                                                              441,
                                                              448,
                                                              tFilterRule::eitherFlagIsOne,
                                                              tFilterRule::eitherFlagIsSet,
                                                              tLevelConditionRule::slope,
                                                              tWindowConditionRule::edge};

using tAnalogEdgeForms =
    tAnalogFormsTrigger<tEdgeTriggerExpert, nQVVTXA100::tSlope, nQVVTXA100::tWindowTriggerCondition1>;
extern template class tAnalogFormsTrigger<tEdgeTriggerExpert, nQVVTXA100::tSlope, nQVVTXA100::tWindowTriggerCondition1>;

class tAnalogEdgeTriggerExpert : public tAnalogEdgeForms {
 public:
  tAnalogEdgeTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                           nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* deviceGUID,
                           uint32_t supported, const tAnalogEdgeTriggerIDs& ids, tMFXAttributeMap& map,
                           nQVTRAX100::tStatus2& status)
      : tAnalogEdgeForms(kAnalogEdgeTriggerKind, supported, ids.analogEdge, ids.window, map, status, unused, factory,
                         utilities, deviceGUID, ids.triggerType, ids.outputTerminals, ids.digitalSource,
                         ids.digitalEdge, ids.digitalFilter, map, status) {}
};

}  // namespace nQVTARNX100
