// The clocked digital device lists: eleven device-level attributes of
// digital input and output tasks.  The board and USB variants differ only in
// 8985, which the USB variant gives the one-value range {0}.
#pragma once

// The descriptions of this family alone and the lists have internal linkage:
// their addresses are then constants in every build (with the sanitizers' null
// checks too), which the pool built while compiling needs; the descriptions
// that several families use are those of sharedRanges.h.  Only the family's own translation unit
// includes this header.

#include <array>

#include "generated/initializers/device/deviceRanges.h"
#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nCDIODeviceLists {

using namespace nRVIGen;
using namespace nDeviceRanges;

constexpr tContinuousRangeFlyweight<uint64_t> kInputSamples{255, 1020, 0, 0};
constexpr tContinuousRangeFlyweight<uint64_t> kOutputSamples{2, 8188, 0, 0};
constexpr uint32_t kZero[] = {0};
QV_SHARED_RANGE const auto& kZeroOnly = nSharedRanges::kU32_0;

constexpr std::array<tEntry, 11> kCDIODeviceBoard = {{
    u64Entry(6252, 0),
    u64Continuous(8970, 255, kInputSamples),
    i32Discrete(4625, 10159, kOverwriteModeRange),
    u64Entry(6253, 0),
    u64Continuous(8971, 2047, kOutputSamples),
    i32Discrete(5203, 10097, kRegenerationModeRange),
    i32Discrete(8754, 12547, kWaitModeRange),
    f64Continuous(8880, kOneMillisecond, kWaitTimeRange),
    i32Discrete(8881, 12547, kWaitModeRange),
    u32Entry(8985, 0),
    f64Continuous(8882, kOneMillisecond, kWaitTimeRange),
}};

constexpr auto kCDIODeviceUSB = patched(kCDIODeviceBoard, std::array{u32Discrete(8985, 0, kZeroOnly)});

// The lists as the row runner stores them: packed over one pool.
using tCDIODeviceFamily = nRVIGen::tPackedFamily<kCDIODeviceBoard, kCDIODeviceUSB>;

}  // namespace nQVTARNX100::nCDIODeviceLists
