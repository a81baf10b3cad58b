// The start trigger of a task: the event that starts the timing engine, an
// analog edge trigger with a start delay.  The delay, in seconds, timebase
// ticks or sample-clock periods, is checked against the range of the delay
// counter and coerced to a whole number of ticks.
#pragma once

#include "module/expertbase/triggers/tAnalogEdgeTriggerExpert.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNX100 {

class tStartTriggerExpert final : public tAnalogEdgeTriggerExpert {
 public:
  static constexpr uint32_t kDelayID = 6230;
  static constexpr uint32_t kDelayUnitsID = 6344;
  static constexpr uint32_t kTriggerTerminalNameID = 0x2F1E;

  // triggerTerminal: the timing engine's start trigger terminal, for
  // example "ai/StartTrigger".
  tStartTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                      nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                      uint32_t analogTriggerSupported, const tTriggerName& triggerTerminal, tMFXAttributeMap& map,
                      nQVTRAX100::tStatus2& status);
  ~tStartTriggerExpert() override;

  // Verifies the trigger (types 10099, 10101, 10103, 10150 and 10230) and
  // the delay.  delayConflict, when given, names the caller's attribute that
  // rules a user-set delay out.  delayTicks receives the delay in ticks,
  // also when it was out of range (it then holds the limit).
  void verify(tSampleTimingTypeAttribute& sampleTimingType, tAnalogTriggerSubExpert& subExpert, const f64k& sampleRate,
              const f64k& tickRate, tTerminalAttribute* delayConflict, uint32_t minimumDelayTicks,
              uint32_t maximumDelayTicks, uint32_t& delayTicks, const void* unused, const tTriggerName& triggerTerminal,
              const tTriggerName& exportSource, nQVTRAX100::tStatus2& status, tAnalogTriggerSourceContext* context);

  void setBackUnverified(nQVTRAX100::tStatus2& status) override;

  // The delay as a frequency; unset for a delay in ticks, and for one in
  // sample periods while the sample rate is unset.
  f64k& getDelayAsRate(f64k& out, const f64k& sampleRate, nQVTRAX100::tStatus2& status);

  nQVQATA200::tAttribute<double> delay;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tDigitalWidthUnits> delayUnits;
  tTerminalAttribute triggerTerminalName;

 private:
  // Kept across uses: the trigger terminal's published name (made once).
  // Sets back what a verification writes: the delay holds what the
  // application set, not the whole ticks an earlier verification coerced it
  // to (the digital and analog forms set back their own sources).
  void _startFresh(nQVTRAX100::tStatus2& status);
  void _verifyDelay(const f64k& sampleRate, const f64k& tickRate, uint32_t minimumDelayTicks,
                    uint32_t maximumDelayTicks, uint32_t& delayTicks, nQVTRAX100::tStatus2& status);
};

// The whole number of ticks of a delay of t ticks: the next one up, except
// that a count within 1e-9 above a whole number stays that number (so exact
// counts that the arithmetic leaves a hair above stay exact).
uint32_t delayTicksFor(double t) noexcept;

}  // namespace nQVTARNX100
