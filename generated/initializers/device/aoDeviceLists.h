// The AO device lists: five device-level attributes of an analog-output
// task, variants 0 and 1, which differ only in the default and range maximum
// of 8971 (the output FIFO size in samples).
#pragma once

// The descriptions of this family alone and the lists have internal linkage:
// their addresses are then constants in every build (with the sanitizers' null
// checks too), which the pool built while compiling needs; the descriptions
// that several families use are those of sharedRanges.h.  Only the family's own translation unit
// includes this header.

#include <array>

#include "generated/initializers/device/deviceRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nAODeviceLists {

using namespace nRVIGen;
using namespace nDeviceRanges;

// [1, M]: an output FIFO size of 0 is never valid.
constexpr tContinuousRangeFlyweight<uint64_t> kFIFO8191{1, 8191, 0, 0};
constexpr tContinuousRangeFlyweight<uint64_t> kFIFO65535{1, 65535, 0, 0};

constexpr std::array<tEntry, 5> kAODeviceVariant0 = {{
    u64Entry(6253, 0),
    u64Continuous(8971, 8191, kFIFO8191),
    i32Discrete(8881, 12547, kWaitModeRange),
    f64Continuous(8882, kOneMillisecond, kWaitTimeRange),
    i32Discrete(5203, 10097, kRegenerationModeRange),
}};

constexpr auto kAODeviceVariant1 = patched(kAODeviceVariant0, std::array{u64Continuous(8971, 65535, kFIFO65535)});

// The lists as the row runner stores them: packed over one pool.
using tAODeviceFamily = nRVIGen::tPackedFamily<kAODeviceVariant0, kAODeviceVariant1>;

}  // namespace nQVTARNX100::nAODeviceLists
