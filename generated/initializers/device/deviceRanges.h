// Range descriptions shared by the device-level and digital-channel lists:
// the enumeration lists of the stream modes and the time limit in seconds.
#pragma once

// The descriptions and lists have internal linkage: their addresses are then
// constants in every build (with the sanitizers' null checks too), which the
// pool built while compiling needs.  Each family's translation unit holds its own
// copy.

#include <cstdint>

#include "generated/initializers/ranges/sharedRanges.h"
#include "platform/vtxfu/qata/rangeDescriptions.h"

namespace nQVTARNX100::nDeviceRanges {

using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;

constexpr int32_t kOverwriteModes[] = {10252, 10159};
constexpr tDiscreteRangeFlyweight<int32_t> kOverwriteModeRange{kOverwriteModes, 2, 0, 0};

constexpr int32_t kWaitModes[] = {12523, 12524, 12525, 12547};
inline constexpr const auto& kWaitModeRange = nSharedRanges::kI32Set<12523, 12524, 12525, 12547>;

constexpr int32_t kRegenerationModes[] = {10097, 10158, 10381};
constexpr tDiscreteRangeFlyweight<int32_t> kRegenerationModeRange{kRegenerationModes, 3, 0, 0};

// Seconds that fit, as whole milliseconds, into an unsigned 32-bit field:
// 4294967.295 is the double nearest to (2^32 - 1) / 1000.
constexpr double kLongestWait = 4294967.295;
inline constexpr const auto& kWaitTimeRange = nSharedRanges::kF64Span<0.0, 4294967.295>;
constexpr double kOneMillisecond = 0.001;

// The two-state switches: 1 listed before 0.
constexpr uint32_t kOnOff[] = {1, 0};
inline constexpr const auto& kOnOffRange = nSharedRanges::kU32Set<1, 0>;

}  // namespace nQVTARNX100::nDeviceRanges
