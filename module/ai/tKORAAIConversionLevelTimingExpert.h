// The conversion-level AI timing expert of the boards with the timing ASIC:
// it reserves filter lines for the convert clock and the three triggers,
// tells the ASIC's filter-line manager which digital filter each needs, and
// routes a filtered convert clock through the filterable internal trigger
// group.
#pragma once

#include "module/ai/tAIConversionLevelTimingExpert.h"

namespace nQVTARNX100 {

class tKORAAIConversionLevelTimingExpert final : public tAIConversionLevelTimingExpert {
 public:
  QV_BROKER_CLASS(tKORAAIConversionLevelTimingExpert);

  tKORAAIConversionLevelTimingExpert() noexcept = default;
  ~tKORAAIConversionLevelTimingExpert() override = default;

  // The conversion-level initialization, then the four filter lines when a
  // filter-line manager exists.
  void initializeAITiming(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                          nQVSWERVE000::iRoutingFactory* routingFactory,
                          nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID& deviceGUID,
                          const nQVTARNRLP100::tProductDescriptorRecord* product, uint32_t argument,
                          nQVTRAX100::tStatus2& status) override;
  // The triggers' and the convert clock's filter lines, then the sample
  // clock's and the resolution of the lines.
  void specifyTriggerFilterLines(nQVTRAX100::tStatus2& status) override;
  // A convert clock with a filter and a source that is no filterable user
  // terminal goes through the filterable internal trigger group.
  void compileConvertClockRoute(nQVTRAX100::tStatus2& status) override;

  uint32_t getConvertClockFilterLine() const noexcept { return mConvertClockFilterLine; }
  uint32_t getStartFilterLine() const noexcept { return mStartFilterLine; }
  uint32_t getPauseFilterLine() const noexcept { return mPauseFilterLine; }
  uint32_t getReferenceFilterLine() const noexcept { return mReferenceFilterLine; }
  // The source end and the own end of the convert clock's filtered route.
  const tFilterLine& getConvertSourceLine() const noexcept { return mConvertFilter.filterSourceLine; }
  const tFilterLine& getConvertOwnLine() const noexcept { return mConvertFilter.filterTargetLine; }

 private:
  uint32_t mConvertClockFilterLine = nQVKORAX100::kNoFilterLine;
  uint32_t mStartFilterLine = nQVKORAX100::kNoFilterLine;
  uint32_t mPauseFilterLine = nQVKORAX100::kNoFilterLine;
  uint32_t mReferenceFilterLine = nQVKORAX100::kNoFilterLine;
};

}  // namespace nQVTARNX100
