// Range descriptions that the AI channel lists and the AI-channel range
// lists share.
#pragma once

#include <limits>

#include "platform/vtxfu/qata/rangeDescriptions.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNX100::nAIChannelRanges {

using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

inline constexpr double kLargestFinite = std::numeric_limits<double>::max();
// Every finite double.
inline constexpr tContinuousRangeFlyweight<double> kAllFinite{-kLargestFinite, kLargestFinite, 0, 0};

// A list holding only the empty string.
inline constexpr const char16_t* kEmptyName[] = {u""};
inline constexpr tDiscreteRangeFlyweight<tCIString> kEmptyNameOnly{kEmptyName, 1, 0, 0};

}  // namespace nQVTARNX100::nAIChannelRanges
