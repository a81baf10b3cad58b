// The shared index lists of the physical channel records: terminal
// configurations (indexes into {10106, 12529, 10083, 10078}, ended by 5)
// and usage types (indexes into the connector capability table, ended by
// 41).  Channel records and the range-initializer keys refer to the same
// lists and compare them by address, so the analog-input lists are those
// of the range-initializer table; no two lists have the same contents.
#pragma once

#include <cstdint>

#include "generated/products/aiChannelIndexLists.h"

namespace nQVTARNRLP100 {

namespace nLists = nQVTARNX100::nChannelIndexLists;

// Terminal configurations.
inline constexpr const uint32_t* kTerminalConfigs10106 = nLists::kTerminalConfigurations_0;
inline constexpr const uint32_t* kTerminalConfigs10078And10083 = nLists::kTerminalConfigurations_3_2;
inline constexpr const uint32_t* kTerminalConfigs10106And10078And10083 = nLists::kTerminalConfigurations_0_3_2;
inline constexpr const uint32_t* kTerminalConfigs10083 = nLists::kTerminalConfigurations_2;
// Digital lines carry no terminal configuration.
inline constexpr uint32_t kTerminalConfigsNone[] = {5};

// Usage types of channel type 10100.
// {10134, 10278, 10300, 10311, 10301, 10302, 10303, 10322, 10323}
inline constexpr const uint32_t* kUsagesFullAI = nLists::kUsages_0_2_3_4_5_6_7_8_10;
// {10322, 10311}
inline constexpr const uint32_t* kUsagesVoltageAndBuiltInSensor = nLists::kUsages_8_4;
// {10134, 10351, 10278, 10322, 10350}
inline constexpr const uint32_t* kUsagesMultimeter = nLists::kUsages_0_1_2_8_9;
// {10134, 10278, 10303, 10322}
inline constexpr const uint32_t* kUsagesStudentAI = nLists::kUsages_0_2_7_8;
// {10322}
inline constexpr const uint32_t* kUsagesVoltage = nLists::kUsages_8;
// DI and DO: every digital line carries both.
inline constexpr uint32_t kUsagesDigitalLine[] = {39, 40, 41};

}  // namespace nQVTARNRLP100
