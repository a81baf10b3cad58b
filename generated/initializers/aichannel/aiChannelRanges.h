// Range descriptions that the AI channel lists and the AI-channel range
// lists share.
#pragma once

// The descriptions of this family alone and the lists have internal linkage:
// their addresses are then constants in every build (with the sanitizers' null
// checks too), which the pool built while compiling needs; the descriptions
// that several families use are those of sharedRanges.h.  Each family's translation unit holds its own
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
QV_SHARED_RANGE const auto& kAllFinite = nSharedRanges::kF64From_kLowest_kLargest;

// A list holding only the empty string.
constexpr const char16_t* kEmptyName[] = {u""};
QV_SHARED_RANGE const auto& kEmptyNameOnly = nSharedRanges::kEmptyTextOnly;

}  // namespace nQVTARNX100::nAIChannelRanges
