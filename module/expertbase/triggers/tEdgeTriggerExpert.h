// A trigger on a digital edge of a source terminal (type 10150), routed to
// the trigger terminal directly or, when the trigger's filter flags ask for
// it and the source is not a filterable user terminal, through the timing
// ASIC's filter-line fabric.
#pragma once

#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/triggers/digitalTrigger.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"

namespace nQVTARNX100 {

inline constexpr tDigitalTriggerKind kDigitalEdgeTriggerKind = {
    .triggerType = nQVTARNR100::nValues::kTriggerDigitalEdge,
    .path = kEdgeTriggerExpertPath,
    .noSourceLine = 107,
    .filterLine = {.path = kEdgeTriggerExpertPath, .afterSplitLine = 0, .terminalLine = 130}};
extern template class tDigitalTrigger<tEdgeInvertibleInputRouteExpert>;

class tEdgeTriggerExpert : public tDigitalTrigger<tEdgeInvertibleInputRouteExpert> {
 public:
  tEdgeTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                     nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* deviceGUID,
                     uint32_t triggerTypeID, uint32_t outputTerminalsID, uint32_t sourceID, uint32_t edgeID,
                     const tFilterGroupIDs& filterIDs, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status)
      : tDigitalTrigger(kDigitalEdgeTriggerKind, unused, factory, utilities, deviceGUID, triggerTypeID,
                        outputTerminalsID, sourceID, edgeID, filterIDs, map, status, 0u) {}
};

}  // namespace nQVTARNX100
