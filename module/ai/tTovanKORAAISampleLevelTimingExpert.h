// The timing-ASIC sample-level AI timing expert of the board family whose
// sample clock takes only the onboard timebase: any other sample-clock
// timebase source is refused, naming the one it accepts.
#pragma once

#include "module/ai/tKORAAISampleLevelTimingExpert.h"

namespace nQVTARNX100 {

class tTovanKORAAISampleLevelTimingExpert final : public tKORAAISampleLevelTimingExpert {
 public:
  QV_BROKER_CLASS(tTovanKORAAISampleLevelTimingExpert);

  tTovanKORAAISampleLevelTimingExpert() noexcept = default;
  ~tTovanKORAAISampleLevelTimingExpert() override = default;

  // The sample-level selection, then -200077 unless the timebase source is
  // the onboard clock.
  void selectSampleClockTimebase(double maximumRate, const uint32_t** lowCursor, const uint32_t** highCursor,
                                 f64k* timebaseRate, nQVTRAX100::tStatus2& status) override;
};

}  // namespace nQVTARNX100
