// The connector capability table (every channel-type and measurement-type
// pair a physical channel can be used for), the terminal-configuration
// table, and the conversions of the index lists that physical channel
// records carry into those tables.
#pragma once

#include <cstdint>

#include "module/runtime/status/tStatus.h"

namespace nQVTARNRLP100 {

inline constexpr uint32_t kConnectorCapsCount = 41;
// Ends a usage index list.
inline constexpr uint32_t kEndOfUsageList = 41;
// Ends a terminal-configuration index list; kSkippedTerminalConfiguration is
// passed over.
inline constexpr uint32_t kEndOfTerminalConfigurationList = 5;
inline constexpr uint32_t kSkippedTerminalConfiguration = 4;
inline constexpr uint32_t kTerminalConfigurationCount = 4;

// Three parallel arrays of u32 and the entry names (names are not used by
// any operation).
struct tConnectorCapsTable {
  uint32_t channelType[kConnectorCapsCount];
  uint32_t measurementType[kConnectorCapsCount];
  uint32_t usageCode[kConnectorCapsCount];
  const char* name[kConnectorCapsCount];
};

extern const tConnectorCapsTable kConnectorCaps;
extern const uint32_t kTerminalConfigurations[kTerminalConfigurationCount];

// Index 0-40 of the entry with channel type 10100 and that measurement type;
// 41 (with -223744) when none.
uint32_t findMeasurementTypeIndex(uint32_t measurementType, nQVBRISK000::tStatusRef status);
// The usage code of a connector entry; an index above 40 reports -223744 and
// gives 0.  The end marker 41 is the caller's to test.
uint32_t connectorIndexToUsageCode(uint32_t index, nQVBRISK000::tStatusRef status);
// The terminal configuration of a table index; an index above 3 reports
// -223744 and gives 0.  The markers 4 and 5 are the caller's to test.
uint32_t terminalConfigurationIndexToValue(uint32_t index, nQVBRISK000::tStatusRef status);

}  // namespace nQVTARNRLP100
