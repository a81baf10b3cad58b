// The accessories a user may cable to a device (terminal blocks, connector
// blocks, signal-conditioning enclosures) and the built-in connector kinds,
// with their AI ground-terminal pin tables and cold-junction-compensation
// sensors, and the two lookups the accessory experts use.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

// One CJC list entry: {channel name; AI-channel range initializer class;
// CJC-sensor range initializer class}.  The first entry of a list has the
// empty channel name and is the default; a null channel name ends the list.
struct tCJCEntry {
  const char16_t* channelName;
  const char16_t* channelRangeInitializer;
  const char16_t* sensorRangeInitializer;
  const void* reserved;
};

struct tAccessoryRecord {
  uint32_t productNumber;  // 0 for rows found by name only
  const char16_t* name;
  uint32_t connectorKind;   // 0, 3 or 4
  uint32_t connectionFlag;  // 1: a connection accessory
  uint32_t pinCount;
  const int32_t* pinTable;  // pin of each AI ground terminal, or null
  uint32_t pinTableEntries;
  uint32_t cjcFlag;
  uint32_t cjcChannelOffset;
  const tCJCEntry* cjcList;
  // The entries of pinTable this system holds; the product data gives some
  // tables only in part, so lookups index below this count only.
  uint32_t heldPinEntries;
};

inline constexpr uint32_t kAccessoryCount = 35;
extern const tAccessoryRecord kAccessoryTable[kAccessoryCount];

// The first row with the product number whose kind fits the device's
// connector kind; else, for a device with built-in terminals, the first
// row named after its built-in connector kind.  productRecord may be null.
const tAccessoryRecord* findAccessory(uint32_t productNumber,
                                      const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                      nQVTRAX100::tStatus2& status);

// The CJC entry of the named channel (case-insensitive), else the list's
// default entry; null for an empty name or an accessory without a list.
const tCJCEntry* findCJCEntry(uint32_t productNumber, const nQVSTL100::tWString& physicalChannelName,
                              const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                              nQVTRAX100::tStatus2& status);

// The pin the accessory's table holds for a ground-terminal number; false
// when the number lies outside the entries held or the row has no table.
bool accessoryGroundPin(const tAccessoryRecord& accessory, int64_t terminal, int32_t& pin) noexcept;

}  // namespace nQVTARNX100
