// The level trigger with its two analog forms: the analog level (type
// 10101: source, active level, level, hysteresis, coupling) and the analog
// window (type 10103).  The twin of the analog edge trigger on the level
// side; its input route inverts the modifiers asked of it.  The pause
// trigger derives from it.
#pragma once

#include "module/expertbase/triggers/analogTriggerGroups.h"
#include "module/expertbase/triggers/tLevelTriggerExpert.h"

namespace nQVTARNX100 {

inline constexpr tAnalogGroupIDs kPauseAnalogLevelIDs = {4976, 4977, 4969, 4968, 8758, filterGroupFrom(12016)};
inline constexpr tAnalogGroupIDs kPauseWindowIDs = {4979, 4980, 4982, 4981, 8759, filterGroupFrom(12021)};

// The window condition that hands the comparator its entering condition
// and asks for an inverted route.
inline constexpr int32_t kLeavingWindowLevel = 10251;

class tAnalogLevelTriggerExpert : public tLevelTriggerExpert {
 public:
  tAnalogLevelTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                            nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                            uint32_t analogTriggerSupported, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status);
  ~tAnalogLevelTriggerExpert() override;

  void describeSource(tGenericStatusDescription& description) override;
  void describeCondition(tGenericStatusDescription& description) override;
  void describeLevel(tGenericStatusDescription& description) override;
  void describeHysteresis(tGenericStatusDescription& description) override;
  void describeWindowCondition(tGenericStatusDescription& description) override;
  void describeWindowTop(tGenericStatusDescription& description) override;
  void describeWindowBottom(tGenericStatusDescription& description) override;
  void describeCoupling(tGenericStatusDescription& description) override;

  void verify(tSampleTimingTypeAttribute& sampleTimingType, tAnalogTriggerSubExpert& subExpert,
              tAnalogTriggerSourceContext* context, const tTriggerName& noTriggerSource,
              const tTriggerName& triggerTerminal, const tTriggerName& exportSource, nQVTRAX100::tStatus2& status);

  tChannelNameAttribute* getChannelTriggerSource(tAnalogTriggerSubExpert& subExpert, nQVTRAX100::tStatus2& status);

  tAnalogLevelGroup<nQVVTXA100::tActiveLevel> analogLevelGroup;
  tAnalogWindowGroup<nQVVTXA100::tWindowTriggerCondition2> windowGroup;
  uint32_t analogTriggerSupported;

 private:
  tAnalogTriggerForms forms();
  bool describeForm(tFormsDescribed described, tGroupAspect aspect, tGenericStatusDescription& description);
};

}  // namespace nQVTARNX100
