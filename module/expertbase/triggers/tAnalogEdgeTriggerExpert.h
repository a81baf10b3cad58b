// The edge trigger with its two analog forms: the analog edge (type 10099:
// source, slope, level, hysteresis, coupling) and the analog window (type
// 10103).  The settings go to the timing expert's analog trigger sub-expert,
// which owns the device's one comparator; this trigger routes the
// comparator's output, "AnalogComparisonEvent", to the trigger terminal.
// The start and reference triggers derive from it.
#pragma once

#include "module/expertbase/triggers/analogTriggerGroups.h"
#include "module/expertbase/triggers/tEdgeTriggerExpert.h"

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

// The slope that turns into the comparator's first level condition.
inline constexpr int32_t kRisingSlope = 10280;
// The window condition routed without inversion.
inline constexpr int32_t kEnteringWindowEdge = 10163;

class tAnalogEdgeTriggerExpert : public tEdgeTriggerExpert {
 public:
  tAnalogEdgeTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                           nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                           uint32_t analogTriggerSupported, const tAnalogEdgeTriggerIDs& ids, tMFXAttributeMap& map,
                           nQVTRAX100::tStatus2& status);
  ~tAnalogEdgeTriggerExpert() override;

  void describeSource(tGenericStatusDescription& description) override;
  void describeCondition(tGenericStatusDescription& description) override;
  void describeLevel(tGenericStatusDescription& description) override;
  void describeHysteresis(tGenericStatusDescription& description) override;
  void describeWindowCondition(tGenericStatusDescription& description) override;
  void describeWindowTop(tGenericStatusDescription& description) override;
  void describeWindowBottom(tGenericStatusDescription& description) override;
  void describeCoupling(tGenericStatusDescription& description) override;

  // context: the watched channel's source context, or null (the sub-expert
  // then expects a dedicated terminal); the caller's pointer is not changed.
  void verify(tSampleTimingTypeAttribute& sampleTimingType, tAnalogTriggerSubExpert& subExpert,
              tAnalogTriggerSourceContext* context, const tTriggerName& noTriggerSource,
              const tTriggerName& triggerTerminal, const tTriggerName& exportSource, nQVTRAX100::tStatus2& status);

  // The analog source when it is a channel of the task, else null.
  tChannelNameAttribute* getChannelTriggerSource(tAnalogTriggerSubExpert& subExpert, nQVTRAX100::tStatus2& status);

  tAnalogLevelGroup<nQVVTXA100::tSlope> analogEdgeGroup;
  tAnalogWindowGroup<nQVVTXA100::tWindowTriggerCondition1> windowGroup;
  uint32_t analogTriggerSupported;

 private:
  tAnalogTriggerForms forms();
  bool describeForm(tFormsDescribed described, tGroupAspect aspect, tGenericStatusDescription& description);
};

}  // namespace nQVTARNX100
