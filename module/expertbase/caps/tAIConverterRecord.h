// The AI converter record: the front-end ADC, the front end and the
// minimum convert periods.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"
#include "module/expertbase/caps/tFrontEndCaps.h"

namespace nQVTARNRLP100 {

struct tFrontEndADCRecord {
  uint32_t resolutionBits;             // word 0: 16, or 18
  uint8_t flag;                        // set in every product
  tGiven<uint32_t> minimumDivisor;     // word 4: the converter timing value
  tGiven<uint32_t> maximumDivisor;     // word 5: the largest converter divisor
  tGiven<uint32_t> extraTicksPerScan;  // word 7
};

struct tAIConverterRecord {
  const tFrontEndADCRecord* frontEndADC;
  const tFrontEndCaps* frontEnd;
  // Minimum convert periods in timebase ticks for a scan of one channel and
  // of several channels.
  tGiven<uint32_t> singleChannelConvertTicks;
  tGiven<uint32_t> multiChannelConvertTicks;
};

}  // namespace nQVTARNRLP100
