// The AO timing expert of the products with the timing ASIC: before the
// update clock's own filter line is resolved it tells the ASIC's
// filter-line manager which digital filter the start and the pause trigger
// need.
#pragma once

#include "module/ao/tAORefactorTimingExpert.h"

namespace nQVTARNX100 {

class tKORAAORefactorTimingExpert : public tAORefactorTimingExpert {
 public:
  QV_BROKER_CLASS(tKORAAORefactorTimingExpert);

  tKORAAORefactorTimingExpert() noexcept = default;
  ~tKORAAORefactorTimingExpert() override = default;

  // The start and pause triggers' filter lines, then the update clock's and
  // the resolution of the lines.
  void specifyTriggerFilterLines(nQVTRAX100::tStatus2& status) override;
};

}  // namespace nQVTARNX100
