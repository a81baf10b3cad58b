// The attribute groups of the analog triggers: a level group (source,
// slope or active level, level, hysteresis, coupling) and a window group
// (source, window condition, top, bottom, coupling), each with its own
// filter group.  The analog edge and analog level triggers each hold one
// of either kind.
#pragma once

#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "module/expertbase/triggers/tTriggerExpert.h"
#include "module/expertbase/triggers/triggerFilterGroup.h"

namespace nQVTARNX100 {

// The identifiers of a group in field order, and of its filter group.
struct tAnalogGroupIDs {
  uint32_t source;
  uint32_t condition;
  uint32_t first;   // level, or window top
  uint32_t second;  // hysteresis, or window bottom
  uint32_t coupling;
  tFilterGroupIDs filter;
};

using tChannelNameAttribute = nQVQATA200::tAttributeObservable<nQVVTXS100::tCaseInsensitiveBasicString>;
using tTriggerLevelAttribute = nQVQATA200::tAttributeObservable<double>;

// The attributes of one group, whatever its kind, in field order.
struct tAnalogGroupView {
  tChannelNameAttribute& source;
  nQVQATA200::tAttribute<int32_t>& condition;
  tTriggerLevelAttribute& first;
  tTriggerLevelAttribute& second;
  tCouplingAttribute& coupling;
  tTriggerFilterGroup& filter;
};

template <class tCondition>
struct tAnalogLevelGroup {
  explicit tAnalogLevelGroup(const tAnalogGroupIDs& ids) noexcept
      : source(ids.source),
        condition(ids.condition),
        level(ids.first),
        hysteresis(ids.second),
        coupling(ids.coupling),
        filter(ids.filter) {}
  tAnalogLevelGroup(const tAnalogLevelGroup&) = delete;
  tAnalogLevelGroup& operator=(const tAnalogLevelGroup&) = delete;
  tAnalogGroupView view() noexcept { return {source, condition, level, hysteresis, coupling, filter}; }

  tChannelNameAttribute source;
  nQVQATA200::tAttributeEnum<tCondition> condition;  // the slope, or the active level
  tTriggerLevelAttribute level;
  tTriggerLevelAttribute hysteresis;
  tCouplingAttribute coupling;
  tTriggerFilterGroup filter;
};

template <class tCondition>
struct tAnalogWindowGroup {
  explicit tAnalogWindowGroup(const tAnalogGroupIDs& ids) noexcept
      : source(ids.source),
        condition(ids.condition),
        top(ids.first),
        bottom(ids.second),
        coupling(ids.coupling),
        filter(ids.filter) {}
  tAnalogWindowGroup(const tAnalogWindowGroup&) = delete;
  tAnalogWindowGroup& operator=(const tAnalogWindowGroup&) = delete;
  tAnalogGroupView view() noexcept { return {source, condition, top, bottom, coupling, filter}; }

  tChannelNameAttribute source;
  nQVQATA200::tAttributeEnum<tCondition> condition;
  tTriggerLevelAttribute top;
  tTriggerLevelAttribute bottom;
  tCouplingAttribute coupling;
  tTriggerFilterGroup filter;
};

// Registers a group in field order, each attribute only while the status
// holds no error (the source's copies checked at line 454, the filter
// text's at line 445).
void registerAnalogGroup(const tAnalogGroupView& group, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status);
// Whether any attribute of the group was set after its initializer wrote
// its default (or never received one).
bool analogGroupWasSet(const tAnalogGroupView& group);
// Adds, for each such attribute, its identifier and its value in the form
// the error about analog settings on a device without analog triggering
// uses (the condition as a double number).
void describeSetAnalogGroup(const tAnalogGroupView& group, tGenericStatusDescription& description);
// Adds one attribute of the group (its identifier and current value) with
// the member the trigger descriptions use for it.
enum class tGroupAspect : uint8_t { source, condition, first, second, coupling };
void describeGroupAspect(const tAnalogGroupView& group, tGroupAspect aspect, tGenericStatusDescription& description);

// The two analog forms of an analog edge or level trigger: its own form
// (selected by firstType) and the window form.
struct tAnalogTriggerForms {
  int32_t firstType;
  tAnalogGroupView first;
  tAnalogGroupView window;
};
// Which forms a description setter describes.
enum class tFormsDescribed : uint8_t { first, window, both };
// Describes the aspect of the form the trigger type selects when that form
// is among the described ones; answers whether it did.
bool describeSelectedForm(const tAnalogTriggerForms& forms, int32_t triggerType, tFormsDescribed described,
                          tGroupAspect aspect, tGenericStatusDescription& description);
// The selected form's source when it is a channel of the task (not one of
// the comparator's dedicated terminals); null for a digital trigger type.
tChannelNameAttribute* channelSourceOfSelectedForm(const tAnalogTriggerForms& forms, int32_t triggerType,
                                                   tAnalogTriggerSubExpert& subExpert, nQVTRAX100::tStatus2& status);

// The comparator output's filter line for a group: the comparator sits on
// the trigger's own device.  The report lines are the group's.
void specifyComparisonEventFilterLine(tTriggerFilterGroup& filter, const nQVHUXO100::tGUID& device,
                                      nQVSWERVE000::iTerminalUtilities* utilities, const tTriggerName& triggerTerminal,
                                      const char* path, uint32_t nameLine, uint32_t terminalLine,
                                      nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
