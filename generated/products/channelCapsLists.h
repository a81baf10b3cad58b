// The shared index lists of the physical channel records: terminal
// configurations (indexes into {10106, 12529, 10083, 10078}, ended by 5)
// and usage types (indexes into the connector capability table, ended by
// 41).  Channel records and the range-initializer keys refer to the same
// lists, and compare them by address; no two lists have the same contents.
#pragma once

#include <cstdint>

namespace nQVTARNRLP100 {

// Terminal configurations.
inline constexpr uint32_t kTerminalConfigs10106[] = {0, 5};
inline constexpr uint32_t kTerminalConfigs10078And10083[] = {3, 2, 5};
inline constexpr uint32_t kTerminalConfigs10106And10078And10083[] = {0, 3, 2, 5};
inline constexpr uint32_t kTerminalConfigs10083[] = {2, 5};
// Digital lines carry no terminal configuration.
inline constexpr uint32_t kTerminalConfigsNone[] = {5};

// Usage types of channel type 10100 (and of the digital lines).
// {10134, 10278, 10300, 10311, 10301, 10302, 10303, 10322, 10323}
inline constexpr uint32_t kUsagesFullAI[] = {0, 2, 3, 4, 5, 6, 7, 8, 10, 41};
// {10322, 10311}
inline constexpr uint32_t kUsagesVoltageAndBuiltInSensor[] = {8, 4, 41};
// {10134, 10351, 10278, 10322, 10350}
inline constexpr uint32_t kUsagesMultimeter[] = {0, 1, 2, 8, 9, 41};
// {10134, 10278, 10303, 10322}
inline constexpr uint32_t kUsagesStudentAI[] = {0, 2, 7, 8, 41};
// {10322}
inline constexpr uint32_t kUsagesVoltage[] = {8, 41};
// DI and DO: every digital line carries both.
inline constexpr uint32_t kUsagesDigitalLine[] = {39, 40, 41};

}  // namespace nQVTARNRLP100
