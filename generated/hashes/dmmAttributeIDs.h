// The attribute identifiers of the multimeter channel expert, in the
// iteration order of its attribute map.
#pragma once

#include <array>
#include <cstdint>

namespace nQVTARNX100::nAttributeIDs {

inline constexpr std::array<uint32_t, 27> kDMMChannelExpert = {6271, 1685, 100,  6177, 6448, 6132, 6133, 6134,  8600,
                                                               6109, 6284, 6110, 80,   8922, 5989, 5988, 6165,  6166,
                                                               4247, 6438, 6436, 9048, 8552, 8586, 6389, 12280, 12369};

// The same identifiers in the order of their indexes in the map.
inline constexpr std::array<uint32_t, 27> kDMMChannelExpertSlots = {
    6177, 6389, 6134,  6133,  6132, 6110, 6109, 8600, 6284, 8586, 6271, 8552, 5989, 5988,
    100,  80,   12369, 12280, 6448, 6438, 6436, 9048, 8922, 6166, 6165, 4247, 1685};

}  // namespace nQVTARNX100::nAttributeIDs
