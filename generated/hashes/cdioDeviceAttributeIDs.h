// The attribute identifiers of the clocked digital device expert: the slot
// order of its hash (descending low byte, so one table read gives the
// slot) and the order in which the expert lists and exports them.
#pragma once

#include <array>
#include <cstdint>

namespace nQVTARNX100::nAttributeIDs {

inline constexpr std::array<uint32_t, 18> kKORACDIODeviceExpertSlots = {0x22EF, 0x22EE, 0x22ED, 0x29E9, 0x29E8, 0x2EC8,
                                                                        0x22B2, 0x22B1, 0x22B0, 0x2A84, 0x186D, 0x186C,
                                                                        0x1453, 0x2232, 0x2319, 0x1211, 0x230B, 0x230A};

inline constexpr std::array<uint32_t, 18> kKORACDIODeviceExpert = {0x186C, 0x230A, 0x186D, 0x230B, 0x1211, 0x22B0,
                                                                   0x2232, 0x22EE, 0x22ED, 0x2319, 0x22EF, 0x29E9,
                                                                   0x29E8, 0x2A84, 0x1453, 0x22B2, 0x22B1, 0x2EC8};

}  // namespace nQVTARNX100::nAttributeIDs
