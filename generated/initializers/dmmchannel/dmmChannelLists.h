// The defaults and ranges of a multimeter channel's attributes, in list
// order.  Not product-specific: the multimeter channel expert applies them
// to its own map.
#pragma once

// The descriptions and the list have internal linkage (see the other
// families); only the family's translation unit includes this header.

#include <array>

#include "generated/initializers/aichannel/aiChannelRanges.h"
#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nDMMChannelLists {

using namespace nRVIGen;
using namespace nAIChannelRanges;

// The elements keep this order, which is not ascending; 10322, the default of attribute 1685, is
// the seventh of the eight.
constexpr int32_t kUsages[] = {10134, 10351, 10278, 10301, 10302, 10303, 10322, 10350};
// The count is typed by hand and must follow the array: 7 would drop 10350 from the range, 9 would
// reach past the array's end.
constexpr tDiscreteRangeFlyweight<int32_t> kUsageRange{kUsages, 8, 0, 0};
QV_SHARED_RANGE const auto& kConfigurationRange = nSharedRanges::kI32_10106;
constexpr int32_t kChannelType[] = {10100};
QV_SHARED_RANGE const auto& kChannelTypeRange = nSharedRanges::kI32_10100;
QV_SHARED_RANGE const auto& kResolutionTypeRange = nSharedRanges::kI32_10109;
// The default of 5989 in the list is typed separately as 24.0, so a change here has to be made
// there too, or the default falls outside its own range.
constexpr double kResolution[] = {24.0};
constexpr tDiscreteRangeFlyweight<double> kResolutionRange{kResolution, 1, 0, 0};
QV_SHARED_RANGE const auto& kWidth32Range = nSharedRanges::kU32_32;
QV_SHARED_RANGE const auto& kJustificationRange = nSharedRanges::kI32_10279;
QV_SHARED_RANGE const auto& kTransferModeRange = nSharedRanges::kI32_10264;
constexpr uint32_t kZero[] = {0};
QV_SHARED_RANGE const auto& kZeroRange = nSharedRanges::kU32_0;
// One array serves as the default of 6436 and, through the pointer array, as the range's only
// element, so a changed name cannot make the two differ.
constexpr const char16_t kSensorARIClass[] = u"nQVTARNX100::nDMMSensor::tSensorChannelARI";
constexpr const char16_t* kSensorARIClasses[] = {kSensorARIClass};
constexpr tDiscreteRangeFlyweight<tCIString> kSensorARIRange{kSensorARIClasses, 1, 0, 0};
constexpr int32_t kExcitationSources[] = {10230, 10200};
constexpr tDiscreteRangeFlyweight<int32_t> kExcitationSourceRange{kExcitationSources, 2, 0, 0};
QV_SHARED_RANGE const auto& kExcitationKindRange = nSharedRanges::kI32_10134;
// Both 1 and 0 are in this range, so 12369 starts at 0 but 1 is also allowed.
QV_SHARED_RANGE const auto& kExcitationOffRange = nSharedRanges::kU32_1_0;

// Entries made by the Discrete and Continuous helpers carry a range beside the default, the plain
// ones (100, 6438, 8586, 9048, 12280) a default alone. The size 25 is explicit: one entry more
// fails to compile, so it changes with the list.
constexpr std::array<tEntry, 25> kDMMChannelARI = {{
    i32Discrete(1685, 10322, kUsageRange),
    i32Discrete(4247, 10106, kConfigurationRange),
    i32Entry(100, 10050),
    stringEntry(6438, u""),
    i32Discrete(6271, 10100, kChannelTypeRange),
    f64Continuous(6110, -10.0, kAllFinite),
    f64Continuous(6109, 10.0, kAllFinite),
    f64Continuous(6166, -10.0, kAllFinite),
    f64Continuous(6165, 10.0, kAllFinite),
    i32Discrete(5988, 10109, kResolutionTypeRange),
    f64Discrete(5989, 24.0, kResolutionRange),
    u32Discrete(8922, 32, kWidth32Range),
    i32Discrete(80, 10279, kJustificationRange),
    i32Discrete(6177, 10264, kTransferModeRange),
    u32Discrete(6284, 0, kZeroRange),
    u32Entry(8586, 1),
    f64Continuous(8552, 0.0, kAllFinite),
    u32Entry(9048, 0),
    stringDiscrete(8600, u"", kEmptyNameOnly),
    stringDiscrete(6436, kSensorARIClass, kSensorARIRange),
    i32Discrete(6132, 10230, kExcitationSourceRange),
    f64Continuous(6133, 0.0, kAllFinite),
    i32Discrete(6134, 10134, kExcitationKindRange),
    u32Entry(12280, 0),
    u32Discrete(12369, 0, kExcitationOffRange),
}};

// The lists as the row runner stores them: packed over one pool.
using tDMMChannelFamily = nRVIGen::tPackedFamily<kDMMChannelARI>;

}  // namespace nQVTARNX100::nDMMChannelLists
