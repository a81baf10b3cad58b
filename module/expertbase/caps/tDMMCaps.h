// The multimeter capabilities of the student device.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"
#include "module/expertbase/caps/tPhysicalValue.h"

namespace nQVTARNRLP100 {

// The excitation a range needs (its value is not stated).
struct tDMMExcitation {
  tGiven<tPhysicalValue> value;
};

// An entry of the range list; a null range ends the list.
struct tDMMRangeEntry {
  const tInterval* range;
  const tDMMExcitation* excitation;  // null when the range needs none
  uint64_t rangeIndex;
};

struct tDMMRangeTable {
  const tDMMRangeEntry* ranges;
};

struct tDMMCaps {
  tGiven<uint32_t> resolutionBits;
  const tDMMRangeTable* rangeTable;
};

}  // namespace nQVTARNRLP100
