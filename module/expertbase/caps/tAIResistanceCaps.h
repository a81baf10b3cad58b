// The resistance capabilities block of the analog-input capabilities.
#pragma once

#include <cstdint>

namespace nQVTARNRLP100 {

// Bit n (n below 5) of a mask: an n-wire connection is supported.
struct tAIResistanceCaps {
  double maximum;
  double minimum;
  uint32_t resistanceWireMask;  // connector entry 2, "AIResistance"
  uint32_t reserved;
  uint32_t rtdWireMask;  // connector entry 5, "AITemperatureRTD"
};

}  // namespace nQVTARNRLP100
