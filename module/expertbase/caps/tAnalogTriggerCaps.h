// The analog trigger capabilities of a product.
#pragma once

#include <cstdint>

namespace nQVTARNRLP100 {

struct tAnalogTriggerCaps {
  uint32_t resolutionBits;                // 16
  double maximum;                         // 10.0, upper end of the comparator input
  double minimum;                         // -10.0
  const char* const* dedicatedTerminals;  // null-terminated: {"APFI0"} or {"APFI0", "APFI1"}
  uint8_t useSourceRange;                 // 0
  // The analog trigger supervisor, the analog trigger sub-expert, the chip
  // sub-expert class.
  const char* const* classNames;
  uint32_t furtherWord;  // 250000
  uint8_t furtherFlags[3];
};

}  // namespace nQVTARNRLP100
