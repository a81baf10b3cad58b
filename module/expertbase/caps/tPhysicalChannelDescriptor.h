// The physical channels of a product: per kind a null-terminated list of
// channel records, and the connector and terminal tables of its inputs.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"

namespace nQVTARNRLP100 {

enum tChannelKind : uint32_t {
  kChannelKindAO = 1,
  kChannelKindAI = 2,
  kChannelKindCounter = 3,
  kChannelKindDigital = 4,
};

// The common part of every channel record.
struct tChannelRecord {
  uint32_t kind;
  const char16_t* name;
  // 0 external, 1 internal calibration, 1 or 2 internal sensor.
  uint32_t groupingCode;
  const uint32_t* terminalConfigurationIndexes;  // ended by 5; 4 is skipped
  const uint32_t* usageIndexes;                  // ended by 41
  const char* expertClassName;                   // the device expert serving the channel
  uint32_t digitalFlag;                          // 1 for digital records
};

struct tSensorDescription {
  uint32_t sensorKind;
  const char16_t* sensorName;
};

struct tAIChannelRecord : tChannelRecord {
  uint32_t channelNumber;  // the positive input code
  uint32_t negativeInput;  // 4294967295: by terminal configuration
  uint32_t senseInput;     // 4294967295: none
  const tSensorDescription* sensor;
  uint32_t channelClass;                        // 1 ordinary input, 2 audio input, 3 multimeter
  const char* sensorRangeInitializerClassName;  // possibly empty
};

struct tAOChannelRecord : tChannelRecord {
  uint32_t channelNumber;
};

struct tDigitalChannelRecord : tChannelRecord {
  uint32_t portNumber;
  uint32_t lineNumber;
  const char* alias;                              // or null
  uint8_t portFlag;                               // 1 for a port record, 0 for a line record
  const tDigitalChannelRecord* const* expansion;  // null-terminated lines of a port, in line order
};

// An entry of the connector table, sorted by terminal number.
struct tConnectorEntry {
  int32_t terminal;
  const char16_t* connectorName;
  uint64_t pin;
};
static_assert(sizeof(tConnectorEntry) == 24);

// An entry of the terminal-name table, sorted by key.
struct tTerminalNameEntry {
  int32_t key;
  const char16_t* name;
  tGiven<uint32_t> pin;
};
static_assert(sizeof(tTerminalNameEntry) == 24);

template <class T>
struct tRecordRange {
  const T* begin;
  const T* end;
};

inline constexpr uint32_t kRegistrarFlagsPlain = 0x100;
inline constexpr uint32_t kRegistrarFlagsKBUSOrPXI = 0x101;

struct tPhysicalChannelDescriptor {
  const char* routableRegistrarClassName;
  uint32_t flags;
  // Null where the product data does not list the channels.
  const tAIChannelRecord* const* aiChannels;
  const tAIChannelRecord* const* internalCalibrationChannels;
  const tAIChannelRecord* const* internalSensorChannels;
  const tAOChannelRecord* const* aoChannels;
  const tDigitalChannelRecord* const* digitalChannels;
  const tChannelRecord* const* counterChannels;
  // The connectors and terminals of the inputs.
  tGiven<tRecordRange<tConnectorEntry>> connectorTable;
  tGiven<uint32_t> connectorKind;
  tGiven<uint8_t> builtInTerminals;
  tGiven<const char*> builtInConnectorKind;
  tGiven<tRecordRange<tTerminalNameEntry>> terminalNameTable;
  tGiven<const char*> shortDeviceName;
};

}  // namespace nQVTARNRLP100
