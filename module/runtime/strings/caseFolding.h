// The case-folding table behind the module's case-insensitive names: six
// ranges of UTF-16 units, each entry a fixed number of output units (spare
// ones 0).  An entry equal to its own unit folds to itself; every unit
// outside the ranges folds to itself.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVTARNR100::nCaseFolding {

struct tFoldRange {
  char16_t first;
  char16_t last;
  uint32_t width;         // output units per entry
  const char16_t* units;  // (last - first + 1) * width units
};

inline constexpr size_t kRangeCount = 6;
extern const tFoldRange kRanges[kRangeCount];

// The entry of a unit, or null for a unit in no range.  width receives the
// entry's width.
inline const char16_t* entryOf(char16_t unit, uint32_t& width) noexcept {
  const tFoldRange* r;
  if (unit < 0x1E00) {
    if (unit < 0x0041 || unit > 0x0232) return nullptr;
    r = &kRanges[0];
  } else if (unit <= 0x1E9B) {
    r = &kRanges[1];
  } else if (unit < 0xFB00) {
    if (unit >= 0x2160 && unit <= 0x216F) {
      r = &kRanges[2];
    } else if (unit >= 0x24B6 && unit <= 0x24CF) {
      r = &kRanges[3];
    } else {
      return nullptr;
    }
  } else if (unit <= 0xFB06) {
    r = &kRanges[5];
  } else if (unit >= 0xFF21 && unit <= 0xFF3A) {
    r = &kRanges[4];
  } else {
    return nullptr;
  }
  width = r->width;
  return r->units + static_cast<size_t>(unit - r->first) * r->width;
}

// A unit's folding without copying: a pointer to its units and their count.
// For a unit that folds to itself the pointer is null and the count 1.
struct tFolded {
  const char16_t* units;
  uint32_t count;
};
inline tFolded foldedOf(char16_t unit) noexcept {
  uint32_t width = 0;
  const char16_t* e = entryOf(unit, width);
  if (e == nullptr || e[0] == unit) return {nullptr, 1};
  uint32_t n = 1;
  while (n < width && e[n] != 0) ++n;
  return {e, n};
}

}  // namespace nQVTARNR100::nCaseFolding
