// A trigger on a digital edge of a source terminal (type 10150), routed to
// the trigger terminal directly or, when the trigger's filter flags ask for
// it and the source is not a filterable user terminal, through the timing
// ASIC's filter-line fabric.
#pragma once

#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/triggers/tTriggerExpert.h"
#include "module/expertbase/triggers/triggerFilterGroup.h"

namespace nQVTARNX100 {

class tEdgeTriggerExpert : public tTriggerExpert {
 public:
  tEdgeTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                     nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                     uint32_t triggerTypeID, uint32_t outputTerminalsID, uint32_t sourceID, uint32_t edgeID,
                     const tFilterGroupIDs& filterIDs, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status);
  ~tEdgeTriggerExpert() override;

  void describeSource(tGenericStatusDescription& description) override;
  void describeCondition(tGenericStatusDescription& description) override;

  tRouteExpert* getSourceRouteExpert() override { return &inputRoute; }
  virtual tInputRouteExpert* getInputRouteExpert() { return &inputRoute; }

  // Routes a digital edge trigger (an empty source is -200797), then the
  // checks and routes of the base.
  void verify(tSampleTimingTypeAttribute& sampleTimingType, const tTriggerName& noTriggerSource,
              const tTriggerName& triggerTerminal, const tTriggerName& exportSource, nQVTRAX100::tStatus2& status);

  tEdgeInvertibleInputRouteExpert inputRoute;
  tTerminalAttribute* sourceAttribute;
  tTriggerFilterGroup filter;
};

// Both digital triggers: the source's qualified form replaces its effective
// value, then the source is described (its identifier alone when empty).
void describeDigitalSource(tInputRouteExpert& route, const nQVHUXO100::tGUID& device,
                           nQVSWERVE000::iTerminalUtilities* utilities, tGenericStatusDescription& description);
// A digital trigger's filter line: where its source and the trigger terminal
// sit on the fabric.  The level trigger checks the name after splitting the
// source too; the lines of its reports differ.
struct tDigitalFilterLineReport {
  const char* path;
  uint32_t afterSplitLine;  // 0: no check after the split
  uint32_t terminalLine;
};
void specifyDigitalFilterLine(tTriggerFilterGroup& filter, const tTriggerName& source, const nQVHUXO100::tGUID& device,
                              nQVSWERVE000::iTerminalUtilities* utilities, const tTriggerName& triggerTerminal,
                              const tDigitalFilterLineReport& report, nQVTRAX100::tStatus2& status);
// Whether a digital trigger's route needs a filter line: a filter flag is
// set and the source is not a filterable user terminal.
bool digitalTriggerNeedsFilterLine(tTriggerFilterGroup& filter, tTerminalAttribute& source,
                                   nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID& device,
                                   nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
