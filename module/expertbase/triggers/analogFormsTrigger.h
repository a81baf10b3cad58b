// The one implementation of the analog edge and analog level triggers: a
// digital trigger (the base) with two analog forms, its own analog form
// (edge or level) and the analog window.  The settings go to the timing
// expert's analog trigger sub-expert, which owns the device's one
// comparator; the trigger routes the comparator's output,
// "AnalogComparisonEvent", to the trigger terminal.  What tells the two
// kinds apart is data: a constant record per kind (its trigger types, the
// report path and lines, when a group's route goes through a filter line
// and how the conditions map to the comparator's).
#pragma once

#include "module/expertbase/triggers/analogTriggerGroups.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNX100 {

// When a group's comparator route goes through a filter line.
enum class tFilterRule : uint8_t {
  eitherFlagIsOne,  // one of the two enable flags is 1
  eitherFlagIsSet,  // one of the two enable flags is not 0
  firstFlagIsOne,   // the first enable flag is 1
};
// How the analog form's condition becomes the comparator's.
enum class tLevelConditionRule : uint8_t {
  slope,        // the rising slope is "above", any other "below"
  activeLevel,  // the active level is the comparator's condition itself
};
// How the window condition becomes the comparator's condition and the
// route's modifiers.
enum class tWindowConditionRule : uint8_t {
  edge,   // always "entering"; inverted unless the condition is entering the window
  level,  // leaving the window is "entering" inverted; any other as it is
};

struct tAnalogTriggerKind {
  int32_t analogType;   // the trigger type of the analog form
  int32_t digitalType;  // the trigger type of the digital base
  const char* path;
  uint32_t unsupportedLine;  // analog settings on a device without analog triggering
  uint32_t analogNameLine;
  uint32_t analogTerminalLine;
  uint32_t windowNameLine;
  uint32_t windowTerminalLine;
  tFilterRule analogFilter;
  tFilterRule windowFilter;
  tLevelConditionRule levelCondition;
  tWindowConditionRule windowCondition;
};

// The analog forms over a digital trigger tDigital, whose verification and
// description setters serve the digital trigger type.
template <class tDigital, class tLevelCondition, class tWindowCondition>
class tAnalogFormsTrigger : public tDigital {
 public:
  // digitalArguments construct the digital base; then the two groups are
  // registered in the map.
  template <class... tDigitalArguments>
  tAnalogFormsTrigger(const tAnalogTriggerKind& kind, uint32_t supported, const tAnalogGroupIDs& analogIDs,
                      const tAnalogGroupIDs& windowIDs, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status,
                      tDigitalArguments&&... digitalArguments)
      : tDigital(digitalArguments...),
        analogGroup(analogIDs),
        windowGroup(windowIDs),
        analogTriggerSupported(supported),
        mKind(&kind) {
    if (status.isFatal()) return;
    registerAnalogGroup(analogGroup.view(), map, status);
    registerAnalogGroup(windowGroup.view(), map, status);
  }
  ~tAnalogFormsTrigger() override = default;

  // Each describes the attribute of the current trigger type's form; the
  // digital setters of the base serve the other types.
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

  void setBackUnverified(nQVTRAX100::tStatus2& status) override {
    _startFresh(status);
    tDigital::setBackUnverified(status);
  }

  // The analog source when it is a channel of the task, else null.
  tChannelNameAttribute* getChannelTriggerSource(tAnalogTriggerSubExpert& subExpert, nQVTRAX100::tStatus2& status);

  tAnalogLevelGroup<tLevelCondition> analogGroup;
  tAnalogWindowGroup<tWindowCondition> windowGroup;
  uint32_t analogTriggerSupported;

 private:
  // Kept across uses: both groups' attributes and whether the device
  // triggers on analog signals (product data); the trigger's kind.
  // Sets back what a verification writes: both groups' sources hold what
  // the application set, not the form an earlier analog verification
  // qualified them to; the group this verification checks qualifies its
  // source again.
  void _startFresh(nQVTRAX100::tStatus2& status);
  tAnalogTriggerForms _forms();
  bool _describeForm(tFormsDescribed described, tGroupAspect aspect, tGenericStatusDescription& description);
  // Routes the comparator's output to the trigger terminal for one group.
  void _routeComparisonEvent(tTriggerFilterGroup& group, tFilterRule rule, uint32_t modifiers,
                             const tTriggerName& triggerTerminal, uint32_t nameLine, uint32_t terminalLine,
                             nQVTRAX100::tStatus2& status);

  const tAnalogTriggerKind* mKind;
};

// The members are defined once, in analogFormsTrigger.cpp, for the analog
// edge and the analog level trigger; their headers declare the two
// instantiations.

}  // namespace nQVTARNX100
