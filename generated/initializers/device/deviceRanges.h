// Range descriptions shared by the device-level and digital-channel lists:
// the enumeration lists of the stream modes and the time limit in seconds.
#pragma once

// The descriptions have the linkage of the shared descriptions
// (sharedRanges.h): one object for every family's translation unit, a copy
// per unit only under the sanitizers, whose null checks leave the address of
// an object defined in several units no constant while the pools are built.

#include <cstdint>

#include "generated/initializers/ranges/sharedRanges.h"
#include "platform/vtxfu/qata/rangeDescriptions.h"

namespace nQVTARNX100::nDeviceRanges {

using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;

QV_SHARED_RANGE int32_t kOverwriteModes[] = {10252, 10159};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kOverwriteModeRange{kOverwriteModes, 2, 0, 0};

QV_SHARED_RANGE int32_t kWaitModes[] = {12523, 12524, 12525, 12547};
QV_SHARED_RANGE const auto& kWaitModeRange = nSharedRanges::kI32_12523_12524_12525_12547;

QV_SHARED_RANGE int32_t kRegenerationModes[] = {10097, 10158, 10381};
QV_SHARED_RANGE tDiscreteRangeFlyweight<int32_t> kRegenerationModeRange{kRegenerationModes, 3, 0, 0};

// Seconds that fit, as whole milliseconds, into an unsigned 32-bit field:
// 4294967.295 is the double nearest to (2^32 - 1) / 1000.
constexpr double kLongestWait = 4294967.295;
QV_SHARED_RANGE const auto& kWaitTimeRange = nSharedRanges::kF64From_0_4294967_295;
constexpr double kOneMillisecond = 0.001;

// The two-state switches: 1 listed before 0.
QV_SHARED_RANGE uint32_t kOnOff[] = {1, 0};
QV_SHARED_RANGE const auto& kOnOffRange = nSharedRanges::kU32_1_0;

}  // namespace nQVTARNX100::nDeviceRanges
