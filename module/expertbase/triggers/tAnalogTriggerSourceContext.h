// The signal that feeds the analog comparator: its range in the
// comparator's input units, the scale between the trigger's units and the
// input, the channel through which a range error is described, and the
// values the comparator settings take over from it.
#pragma once

#include <cstdint>

#include "module/expertbase/toolbox/f64k.h"
#include "module/runtime/constants/frameworkValues.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVQATA200 {
class iChannelExpertScaler;
}

namespace nQVTARNX100 {

struct tAnalogTriggerSourceContext {
  f64k minimum;
  f64k maximum;
  // Null when the values need no scaling.
  nQVQATA200::iChannelExpertScaler* scaler = nullptr;
  // The channel (by its name) whose attribute provider the task facade
  // hands out for a range report; null for the dedicated terminals.
  const nQVVTXS100::tCaseInsensitiveBasicString* channel = nullptr;
  uint32_t channelValue = 0;
  int32_t coupling = nQVTARNR100::nValues::kCouplingDC;

  tF64kRange range() const noexcept { return {minimum, maximum}; }
};

}  // namespace nQVTARNX100
