// The AI device lists: the seven device-level attributes of an analog-input
// task, variants 0 to 8.  The variants differ only in the default and range
// maximum of 8970 (the per-channel sample limit) and the default of 8903.
#pragma once

// The descriptions of this family alone and the lists have internal linkage:
// their addresses are then constants in every build (with the sanitizers' null
// checks too), which the pool built while compiling needs; the descriptions
// that several families use are those of sharedRanges.h.  Only the family's own translation unit
// includes this header.

#include <array>

#include "generated/initializers/device/deviceRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nAIDeviceLists {

using namespace nRVIGen;
using namespace nDeviceRanges;

// [0, M] for each sample limit M.
constexpr tContinuousRangeFlyweight<uint64_t> kSamples4095{0, 4095, 0, 0};
constexpr tContinuousRangeFlyweight<uint64_t> kSamples2Pow26{0, 67108864, 0, 0};
constexpr tContinuousRangeFlyweight<uint64_t> kSamples8181{0, 8181, 0, 0};
constexpr tContinuousRangeFlyweight<uint64_t> kSamples2Pow25{0, 33554432, 0, 0};
constexpr tContinuousRangeFlyweight<uint64_t> kSamples2Pow27{0, 134217728, 0, 0};
constexpr tContinuousRangeFlyweight<uint64_t> kSamples12268{0, 12268, 0, 0};
constexpr tContinuousRangeFlyweight<uint64_t> kSamples12287{0, 12287, 0, 0};
constexpr tContinuousRangeFlyweight<uint64_t> kSamples8191{0, 8191, 0, 0};

constexpr std::array<tEntry, 7> kAIDeviceVariant0 = {{
    u64Entry(6252, 0),
    u64Continuous(8970, 4095, kSamples4095),
    u32Entry(8903, 0),
    i32Discrete(4625, 10159, kOverwriteModeRange),
    i32Discrete(8754, 12524, kWaitModeRange),
    f64Continuous(8880, kOneMillisecond, kWaitTimeRange),
    u32Entry(8985, 0),
}};

constexpr std::array<tEntry, 7> aiDeviceVariant(uint64_t samples, const tContinuousRangeFlyweight<uint64_t>& range) {
  return patched(kAIDeviceVariant0, std::array{u64Continuous(8970, samples, range), u32Entry(8903, 1)});
}

constexpr auto kAIDeviceVariant1 = aiDeviceVariant(67108864, kSamples2Pow26);
constexpr auto kAIDeviceVariant2 = aiDeviceVariant(8181, kSamples8181);
constexpr auto kAIDeviceVariant3 = aiDeviceVariant(33554432, kSamples2Pow25);
constexpr auto kAIDeviceVariant4 = aiDeviceVariant(134217728, kSamples2Pow27);
constexpr auto kAIDeviceVariant5 = aiDeviceVariant(4095, kSamples4095);
constexpr auto kAIDeviceVariant6 = aiDeviceVariant(12268, kSamples12268);
constexpr auto kAIDeviceVariant7 = aiDeviceVariant(12287, kSamples12287);
constexpr auto kAIDeviceVariant8 = aiDeviceVariant(8191, kSamples8191);

// The lists as the row runner stores them: packed over one pool.
using tAIDeviceFamily = nRVIGen::tPackedFamily<kAIDeviceVariant0, kAIDeviceVariant1, kAIDeviceVariant2,
                                               kAIDeviceVariant3, kAIDeviceVariant4, kAIDeviceVariant5,
                                               kAIDeviceVariant6, kAIDeviceVariant7, kAIDeviceVariant8>;

}  // namespace nQVTARNX100::nAIDeviceLists
