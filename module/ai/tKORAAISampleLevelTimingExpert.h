// The sample-level AI timing expert of the boards with the timing ASIC: it
// tells the ASIC's filter-line manager which digital filter each trigger
// needs before the sample clock's own filter line is resolved.
#pragma once

#include "module/ai/tAISampleLevelTimingExpert.h"

namespace nQVTARNX100 {

class tKORAAISampleLevelTimingExpert : public tAISampleLevelTimingExpert {
 public:
  QV_BROKER_CLASS(tKORAAISampleLevelTimingExpert);

  tKORAAISampleLevelTimingExpert() noexcept = default;
  ~tKORAAISampleLevelTimingExpert() override = default;

  // The start, pause and reference triggers' filter lines, then the sample
  // clock's and the resolution of the lines.
  void specifyTriggerFilterLines(nQVTRAX100::tStatus2& status) override;
};

}  // namespace nQVTARNX100
