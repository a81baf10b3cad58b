// The one implementation of the two digital triggers, the edge trigger
// (type 10150) and the level trigger (type 10152): a source terminal routed
// to the trigger terminal directly or, when the trigger's filter flags ask
// for it and the source is not a filterable user terminal, through the
// timing ASIC's filter-line fabric.  They differ in their input route (the
// edge or the level inverts it) and in a constant record: the trigger type
// and the report path and lines.
#pragma once

#include "module/expertbase/routes/tInputRouteExpert.h"
#include "module/expertbase/triggers/tTriggerExpert.h"
#include "module/expertbase/triggers/triggerFilterGroup.h"

namespace nQVTARNX100 {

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

// What tells the digital triggers apart.
struct tDigitalTriggerKind {
  int32_t triggerType;
  const char* path;
  uint32_t noSourceLine;  // the report of an empty source
  tDigitalFilterLineReport filterLine;
};

template <class tInputRoute>
class tDigitalTrigger : public tTriggerExpert {
 public:
  // routeArguments follow the route's own (an edge route takes whether the
  // internal clock is its default).
  template <class... tRouteArguments>
  tDigitalTrigger(const tDigitalTriggerKind& kind, const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                  nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* deviceGUID,
                  uint32_t triggerTypeID, uint32_t outputTerminalsID, uint32_t sourceID, uint32_t conditionID,
                  const tFilterGroupIDs& filterIDs, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status,
                  tRouteArguments... routeArguments)
      : tTriggerExpert(unused, factory, utilities, deviceGUID, triggerTypeID, outputTerminalsID, map, status),
        inputRoute(unused, factory, utilities, deviceGUID, sourceID, conditionID, map, status, routeArguments...),
        sourceAttribute(&inputRoute.getSourceTerminal()),
        filter(filterIDs),
        mKind(&kind) {
    filter.registerIn(map, status);
  }
  ~tDigitalTrigger() override = default;

  // The source and the edge or level, for the digital trigger type only.
  void describeSource(tGenericStatusDescription& description) override;
  void describeCondition(tGenericStatusDescription& description) override;

  tRouteExpert* getSourceRouteExpert() override { return &inputRoute; }
  virtual tInputRouteExpert* getInputRouteExpert() { return &inputRoute; }

  // Routes a digital trigger (an empty source is -200797), then the checks
  // and routes of the base.
  void verify(tSampleTimingTypeAttribute& sampleTimingType, const tTriggerName& noTriggerSource,
              const tTriggerName& triggerTerminal, const tTriggerName& exportSource, nQVTRAX100::tStatus2& status);

  void setBackUnverified(nQVTRAX100::tStatus2& status) override { _startFresh(status); }

  tInputRoute inputRoute;
  tTerminalAttribute* sourceAttribute;
  tTriggerFilterGroup filter;

 private:
  // Kept across uses: the input route with its source and condition
  // attributes and the filter group (the route is compiled again by every
  // verification, for the present trigger type); the trigger's kind.
  // Sets back what a verification writes: the source holds what the
  // application set, not the form an earlier verification qualified it to,
  // and the route routes it afresh.
  void _startFresh(nQVTRAX100::tStatus2& status);

  const tDigitalTriggerKind* mKind;
};

}  // namespace nQVTARNX100
