// How the product initializer table is put together while compiling.
//
// Each initializer family fills one column of the table: per product row the
// value set (entry list) the row takes, or none.  The family's lists and the
// one function that runs them (its row runner) live in the family's own
// translation unit; its column header (generated/initializers/table/) holds
// the value set of every row and declares the row runner, so the table is
// assembled from declarations alone and stays constant-initialized.
//
// Every filled field is a function of its own, runField<runner, row, slot>,
// so no two fields share an initializer even where two rows take the same
// entries.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "generated/initializers/table/productRows.h"
#include "module/expertbase/generator/entries.h"
#include "module/expertbase/initializers/productInitializerTable.h"

namespace nQVTARNX100 {

// A family's row runner: applies the family's list for a product row.
using tFamilyRowRunner = void (*)(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

// The value set of each product row; kNoSet where the family has none.
using tRowSets = std::array<uint8_t, kProductRowCount>;
inline constexpr uint8_t kNoSet = 0xFF;

struct tProductSet {
  uint32_t productID;
  uint8_t set;
};

namespace nAssemblyDetail {
// Called only where a column is malformed, so the compilation fails there.
void aProductSetIsMalformed();
}  // namespace nAssemblyDetail

// The row sets of a family from (product identifier, set) pairs, as the
// families list their products; an identifier outside the table or a row
// given twice is a fault.
template <size_t N>
constexpr tRowSets rowSetsOf(const std::array<tProductSet, N>& products) {
  tRowSets sets{};
  for (uint8_t& s : sets) s = kNoSet;
  for (const tProductSet& p : products) {
    size_t row = kProductRowCount;
    for (size_t r = 0; r < kProductRowCount; ++r) {
      if (nInitializerColumns::kProductIDs[r] == p.productID) row = r;
    }
    if (row == kProductRowCount || sets[row] != kNoSet || p.set == kNoSet) nAssemblyDetail::aProductSetIsMalformed();
    if (row < kProductRowCount) sets[row] = p.set;
  }
  return sets;
}

// The function of one field: runs the family's list for its row.
template <tFamilyRowRunner kRun, uint32_t kRow, uint32_t kSlot>
void runField(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  static_assert(kRow < kProductRowCount && kSlot < kInitializerSlotCount && kSlot != kUnusedSlot);
  kRun(kRow, provider, status);
}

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

namespace nAssemblyDetail {
template <const tRowSets& kSets, tFamilyRowRunner kRun, uint32_t kSlot, size_t... kRows>
constexpr tInitializerColumn columnOf(std::index_sequence<kRows...>) {
  tInitializerColumn column{};
  (
      [&column] {
        if constexpr (kSets[kRows] != kNoSet) column.set(kRows, &runField<kRun, kRows, kSlot>);
      }(),
      ...);
  return column;
}
}  // namespace nAssemblyDetail

// The column of a family: a field of its own for every row with a set.
template <const tRowSets& kSets, tFamilyRowRunner kRun, uint32_t kSlot>
constexpr tInitializerColumn columnOf() {
  return nAssemblyDetail::columnOf<kSets, kRun, kSlot>(std::make_index_sequence<kProductRowCount>{});
}

// What a family's row runner does: applies the list of the row's set.  A
// row without a set (no field calls the runner for it) does nothing.
template <size_t S>
void runRowSet(const tRowSets& sets, const std::array<nRVIGen::tEntryList, S>& lists, uint32_t row,
               nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  if (row >= kProductRowCount || sets[row] >= S) return;
  nRVIGen::applyEntries(lists[sets[row]], provider, status);
}

// The same over a family's packed lists (tPackedLists, tPackedFamily).
template <class tLists>
void runRowSet(const tRowSets& sets, uint32_t row, nQVQATA200::iAttributeProvider* provider,
               nQVTRAX100::tStatus2& status) {
  if (row >= kProductRowCount || sets[row] >= tLists::count) return;
  nRVIGen::applyEntries(tLists::list(sets[row]), provider, status);
}

struct tColumnContribution {
  tInitializerSlot slot;
  const tInitializerColumn* column;
};

inline constexpr size_t kNoConflict = ~size_t{0};

template <size_t kRows>
struct tAssembledInitializers {
  std::array<tProductInitializerEntry, kRows> rows{};
  std::array<std::array<bool, kInitializerSlotCount>, kRows> filled{};
  // The first field filled by two columns or by a column of the unused
  // slot; kNoConflict when there is none.
  size_t conflictRow = kNoConflict;
  size_t conflictSlot = kNoConflict;
  bool consistent = true;
};

// Rows in the order of the identifiers; each field from the one column of
// its slot that fills it.
template <size_t kRows, size_t kColumns>
constexpr tAssembledInitializers<kRows> assembleProductInitializers(
    const std::array<uint32_t, kRows>& productIDs, const std::array<tColumnContribution, kColumns>& columns) {
  static_assert(kRows <= kProductRowCount);
  tAssembledInitializers<kRows> out{};
  const auto conflict = [&out](size_t row, size_t slot) {
    if (out.consistent) {
      out.conflictRow = row;
      out.conflictSlot = slot;
    }
    out.consistent = false;
  };
  for (size_t row = 0; row < kRows; ++row) {
    out.rows[row].productID = productIDs[row];
    for (size_t slot = 0; slot < kInitializerSlotCount; ++slot) out.rows[row].initializers[slot] = nullptr;
  }
  for (const tColumnContribution& c : columns) {
    for (size_t row = 0; row < kRows; ++row) {
      if (!c.column->filled[row]) continue;
      if (c.slot == kUnusedSlot || c.slot >= kInitializerSlotCount) {
        conflict(row, c.slot);
        continue;
      }
      if (out.filled[row][c.slot]) conflict(row, c.slot);
      out.filled[row][c.slot] = true;
      out.rows[row].initializers[c.slot] = c.column->functions[row];
    }
  }
  return out;
}

// Fails to compile for a conflicting field; the row and the slot are the
// template arguments the compiler names in its message.
template <size_t kRow, size_t kSlot>
constexpr bool noFieldFilledTwice() {
  static_assert(kRow == kNoConflict && kSlot == kNoConflict,
                "a field of the product initializer table is filled by two columns or lies in the unused slot; "
                "its row and slot are the template arguments of this check");
  return true;
}

}  // namespace nQVTARNX100
