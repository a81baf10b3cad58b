// The input intervals a front end offers and the rules that narrow them for
// a channel's configuration.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tPhysicalValue.h"

namespace nQVTARNRLP100 {

// One constraint rule: when its condition on the channel's configuration
// holds, it removes its interval or keeps only its interval.
struct tAIConstraintRule {
  int32_t kind;               // 0 to 13
  const tInterval* interval;  // compared by address with the offered list
  uint32_t firstOperand;
  uint32_t secondOperand;       // kind 12: high half of a 64-bit operand
  const char16_t* channelName;  // kind 13
};

struct tFrontEndIntervalCaps {
  const tInterval* const* intervals;  // null-terminated, in preference order
  const void* furtherBlock;
  const tAIConstraintRule* const* rules;  // null-terminated, or null
  // False where the product data states the intervals but not the rules.
  bool rulesGiven;
};

}  // namespace nQVTARNRLP100
