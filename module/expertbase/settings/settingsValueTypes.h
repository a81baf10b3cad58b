// Value records that settings objects carry and serialize field by field.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVTARNR100 {

// A signed 128-bit fixed-point value with 64 integer and 64 fraction bits,
// least significant half first in memory.  Serialized as four u32, the most
// significant word first.
struct tSettingsFixed128 {
  uint64_t low = 0;
  uint64_t high = 0;
  friend bool operator==(const tSettingsFixed128&, const tSettingsFixed128&) = default;
};

// An exact decimal quantity: mantissa x 10^exponent in the unit of unitCode.
// Serialized as writeI32 (mantissa), writeI16 (exponent), writeI16 (unit).
struct tSettingsPhysicalValue {
  int32_t mantissa = 0;
  int16_t exponent = 0;
  uint16_t unitCode = 0;
  friend bool operator==(const tSettingsPhysicalValue&, const tSettingsPhysicalValue&) = default;
};
static_assert(sizeof(tSettingsPhysicalValue) == 8);

// A range of physical values: its low end, then its high end.
struct tSettingsInterval {
  tSettingsPhysicalValue low;
  tSettingsPhysicalValue high;
  friend bool operator==(const tSettingsInterval&, const tSettingsInterval&) = default;
};

}  // namespace nQVTARNR100
