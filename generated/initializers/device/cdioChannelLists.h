// The digital channel lists of clocked digital I/O: the board list (twelve
// entries) and the USB list (ten entries, without the two per-line
// attributes of the base channel, 10602 and 10603).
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

namespace nQVTARNX100::nCDIOChannelLists {

using namespace nRVIGen;
using namespace nDeviceRanges;
using nQVQATA200::tIntervalRangeFlyweight;

// Data-transfer mechanisms: the boards' three, the USB bus's two.
QV_SHARED_RANGE const auto& kBoardTransferModeRange = nSharedRanges::kI32_10054_10204_10264;
QV_SHARED_RANGE const auto& kUSBTransferModeRange = nSharedRanges::kI32_12590_10264;

constexpr int32_t kInputConditions[] = {10241, 10237};
constexpr tDiscreteRangeFlyweight<int32_t> kInputConditionRange{kInputConditions, 2, 0, 0};
constexpr int32_t kOutputConditions[] = {10242, 10239};
constexpr tDiscreteRangeFlyweight<int32_t> kOutputConditionRange{kOutputConditions, 2, 0, 0};

// USB transfer sizes in bytes and transfer counts.
QV_SHARED_RANGE const auto& kTransferSizes = nSharedRanges::kU32Steps_1024_524288_512;
QV_SHARED_RANGE const auto& kNoTransferCount = nSharedRanges::kU32From_0_0;
QV_SHARED_RANGE const auto& kTransferCounts = nSharedRanges::kU32From_1_16;

constexpr std::array<tEntry, 12> kCDIOChannelBoard = {{
    i32Discrete(8803, 10054, kBoardTransferModeRange),
    i32Discrete(8806, 10054, kBoardTransferModeRange),
    i32Discrete(8804, 10241, kInputConditionRange),
    i32Discrete(8807, 10242, kOutputConditionRange),
    u32Entry(8805, 0),
    u32Interval(10896, 32768, kTransferSizes),
    u32Interval(10897, 32768, kTransferSizes),
    u32Continuous(12290, 0, kNoTransferCount),
    u32Continuous(12291, 0, kNoTransferCount),
    u32Discrete(11976, 0, kOnOffRange),
    u32Discrete(10602, 0, kOnOffRange),
    u32Discrete(10603, 0, kOnOffRange),
}};

constexpr auto kCDIOChannelUSBWithLines =
    patched(kCDIOChannelBoard,
            std::array{i32Discrete(8803, 10264, kUSBTransferModeRange), i32Discrete(8806, 10264, kUSBTransferModeRange),
                       u32Continuous(12290, 4, kTransferCounts), u32Continuous(12291, 4, kTransferCounts)});
constexpr auto kCDIOChannelUSB = without<kCDIOChannelUSBWithLines, 10602, 10603>();

// The lists as the row runner stores them: packed over one pool.
using tCDIOChannelFamily = nRVIGen::tPackedFamily<kCDIOChannelBoard, kCDIOChannelUSB>;

}  // namespace nQVTARNX100::nCDIOChannelLists
