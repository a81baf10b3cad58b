// Range descriptions that the AI channel lists and the AI-channel range
// lists share.
#pragma once

// The descriptions and lists have internal linkage: their addresses are then
// constants in every build (with the sanitizers' null checks too), which the
// pool built while compiling needs.  Each family's translation unit holds its own
// copy.

#include <limits>

#include "generated/initializers/ranges/sharedRanges.h"
#include "platform/vtxfu/qata/rangeDescriptions.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNX100::nAIChannelRanges {

using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr double kLargestFinite = std::numeric_limits<double>::max();
// Every finite double.
inline constexpr const auto& kAllFinite = nSharedRanges::kF64Span<-nSharedRanges::kLargest, nSharedRanges::kLargest>;

// A list holding only the empty string.
constexpr const char16_t* kEmptyName[] = {u""};
inline constexpr const auto& kEmptyNameOnly = nSharedRanges::kEmptyTextOnly;

}  // namespace nQVTARNX100::nAIChannelRanges
