// The reference trigger of a finite acquisition: the event that marks the
// reference point of the samples, with the number of samples kept from
// before it.
#pragma once

#include "module/expertbase/triggers/tAnalogEdgeTriggerExpert.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNX100 {

class tReferenceTriggerExpert final : public tAnalogEdgeTriggerExpert {
 public:
  static constexpr uint32_t kTriggerTerminalNameID = 0x2F1F;

  tReferenceTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                          nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                          uint32_t analogTriggerSupported, const tTriggerName& triggerTerminal, tMFXAttributeMap& map,
                          nQVTRAX100::tStatus2& status);
  ~tReferenceTriggerExpert() override;

  // Types 10099, 10101, 10103, 10150 and 10230; any type but 10230 needs
  // the sample mode 10178 (-200358 naming both attributes otherwise).
  void verify(tSampleTimingTypeAttribute& sampleTimingType, nQVQATA200::tAttribute<int32_t>& sampleMode,
              tAnalogTriggerSubExpert& subExpert, const void* unused, const tTriggerName& triggerTerminal,
              const tTriggerName& exportSource, nQVTRAX100::tStatus2& status, tAnalogTriggerSourceContext* context);

  // 0 without a reference trigger (type 10230) or with an error in the status.
  uint32_t getPretriggerSamples(nQVTRAX100::tStatus2& status);

  nQVQATA200::tAttribute<uint32_t> pretriggerSamples;
  tTerminalAttribute triggerTerminalName;
};

}  // namespace nQVTARNX100
