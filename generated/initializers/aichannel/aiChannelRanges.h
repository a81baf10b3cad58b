// Range descriptions that the AI channel lists and the AI-channel range
// lists share.
#pragma once

// The descriptions and lists have internal linkage: their addresses are then
// constants in every build (with the sanitizers' null checks too), which the
// pool built while compiling needs.  Each family's translation unit holds its own
// copy.

#include <limits>

#include "platform/vtxfu/qata/rangeDescriptions.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNX100::nAIChannelRanges {

using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr double kLargestFinite = std::numeric_limits<double>::max();
// Every finite double.
constexpr tContinuousRangeFlyweight<double> kAllFinite{-kLargestFinite, kLargestFinite, 0, 0};

// A list holding only the empty string.
constexpr const char16_t* kEmptyName[] = {u""};
constexpr tDiscreteRangeFlyweight<tCIString> kEmptyNameOnly{kEmptyName, 1, 0, 0};

}  // namespace nQVTARNX100::nAIChannelRanges
