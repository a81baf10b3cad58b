// The product initializer table: per product identifier, one generated
// initializer per expert kind, and how it is put together.
//
// The table is assembled while compiling from one column header per
// initializer family (generated/initializers/table/): each column holds one
// function pointer per product row, null where the family has none.  Every
// filled field is a function of its own, an instance of runList for its
// entry list, row and slot, so no two fields share an initializer even
// where two rows have the same entries.  The table, its thunks and the
// lookups live in the expert base layer; they reach the entry lists only
// through headers, so the expert base needs no link to the initializer
// families.
#pragma once

#include <array>
#include <cstddef>

#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100 {

inline constexpr size_t kProductRowCount = 80;
inline constexpr size_t kInitializerSlotCount = 11;

// The initializer fields of a row, in order.
enum tInitializerSlot : uint32_t {
  kAIDeviceSlot = 0,
  kAITimingSlot = 1,
  kAIChannelSlot = 2,
  kAODeviceSlot = 3,
  kAOTimingSlot = 4,
  kAOChannelSlot = 5,
  kCDIODeviceSlot = 6,
  kUnusedSlot = 7,  // empty in every row; no lookup reads it
  kCDIOChannelSlot = 8,
  kDITimingSlot = 9,
  kDOTimingSlot = 10,
};

struct tProductInitializerEntry {
  uint32_t productID;
  tAttributeInitializerFunction initializers[kInitializerSlotCount];
};

// One family's functions for one slot, by product row.  Which rows are
// filled is kept beside the functions: function addresses cannot be compared
// while compiling in every build (not with the sanitizers' null checks).
struct tInitializerColumn {
  std::array<tAttributeInitializerFunction, kProductRowCount> functions{};
  std::array<bool, kProductRowCount> filled{};

  constexpr tInitializerColumn& set(size_t row, tAttributeInitializerFunction f) {
    functions[row] = f;
    filled[row] = true;
    return *this;
  }
};

struct tColumnContribution {
  tInitializerSlot slot;
  const tInitializerColumn* column;
};

// The function of one field: runs its constant entry list.  Row and slot
// make every field's function a distinct function.
template <const auto& kList, uint32_t kRow, uint32_t kSlot>
void runList(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  static_assert(kRow < kProductRowCount && kSlot < kInitializerSlotCount && kSlot != kUnusedSlot);
  nRVIGen::applyEntries(kList.data(), kList.data() + kList.size(), provider, status);
}

// The function of one record of the AI-channel range-initializer table.
template <const auto& kList, uint32_t kRecord>
void runChannelARIList(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  static_assert(kRecord < 10);
  nRVIGen::applyEntries(kList.data(), kList.data() + kList.size(), provider, status);
}

template <size_t kRows>
struct tAssembledInitializers {
  std::array<tProductInitializerEntry, kRows> rows{};
  std::array<std::array<bool, kInitializerSlotCount>, kRows> filled{};
  bool consistent = true;  // no field filled by two columns, nothing in the unused slot
};

// Rows in the order of the identifiers; each field from the one column of
// its slot that fills it.
template <size_t kRows, size_t kColumns>
constexpr tAssembledInitializers<kRows> assembleProductInitializers(
    const std::array<uint32_t, kRows>& productIDs, const std::array<tColumnContribution, kColumns>& columns) {
  static_assert(kRows <= kProductRowCount);
  tAssembledInitializers<kRows> out{};
  for (size_t row = 0; row < kRows; ++row) {
    out.rows[row].productID = productIDs[row];
    for (size_t slot = 0; slot < kInitializerSlotCount; ++slot) out.rows[row].initializers[slot] = nullptr;
  }
  for (const tColumnContribution& c : columns) {
    if (c.slot == kUnusedSlot || c.slot >= kInitializerSlotCount) {
      out.consistent = false;
      continue;
    }
    for (size_t row = 0; row < kRows; ++row) {
      if (!c.column->filled[row]) continue;
      if (out.filled[row][c.slot]) out.consistent = false;
      out.filled[row][c.slot] = true;
      out.rows[row].initializers[c.slot] = c.column->functions[row];
    }
  }
  return out;
}

extern const std::array<tProductInitializerEntry, kProductRowCount> kProductInitializers;

}  // namespace nQVTARNX100
