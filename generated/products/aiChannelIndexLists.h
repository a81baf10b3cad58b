// The shared index lists that analog-input physical channel records point
// to: terminal-configuration lists (indexes into the terminal-configuration
// table, ended by 5) and usage lists (indexes into the usage table, ended by
// 41).  Channel records with the same lists point to the same objects, and
// the AI-channel range-initializer table tells channels apart by these
// addresses, so each list exists exactly once.  Names give the contents.
#pragma once

#include <cstdint>

namespace nQVTARNX100::nChannelIndexLists {

inline constexpr uint32_t kTerminalConfigurationsEnd = 5;
inline constexpr uint32_t kUsagesEnd = 41;

inline constexpr uint32_t kTerminalConfigurations_0[] = {0, kTerminalConfigurationsEnd};
inline constexpr uint32_t kTerminalConfigurations_2[] = {2, kTerminalConfigurationsEnd};
inline constexpr uint32_t kTerminalConfigurations_3_2[] = {3, 2, kTerminalConfigurationsEnd};
inline constexpr uint32_t kTerminalConfigurations_0_3_2[] = {0, 3, 2, kTerminalConfigurationsEnd};

inline constexpr uint32_t kUsages_0_2_3_4_5_6_7_8_10[] = {0, 2, 3, 4, 5, 6, 7, 8, 10, kUsagesEnd};
inline constexpr uint32_t kUsages_8_4[] = {8, 4, kUsagesEnd};
inline constexpr uint32_t kUsages_0_1_2_8_9[] = {0, 1, 2, 8, 9, kUsagesEnd};
inline constexpr uint32_t kUsages_0_2_7_8[] = {0, 2, 7, 8, kUsagesEnd};
inline constexpr uint32_t kUsages_8[] = {8, kUsagesEnd};

}  // namespace nQVTARNX100::nChannelIndexLists
