// The DO timing initializers of the PCI Express and PXI Express products (rows
// 1 to 35), by product row.  An unfilled field means no initializer: its lookup
// reports that the product's expert kind is not supported.
// See productInitializerColumns.h for how a family fills it.
//
// Each row's three choices (reference clock rates, analog triggers, single
// point) are fixed here, once, while compiling; the initializers read nothing
// of the product data when they run.
#pragma once

#include <array>

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

// The DO timing lists of both columns, in the order of the runner's lists
// (generated/initializers/dotiming/doTimingLists.h).
enum tDOTimingSet : uint8_t {
  kDOTimingSetRateSet1Analog,   // 10, 20, 100 MHz; analog triggers; single point
  kDOTimingSetRateSet1Digital,  // 10, 20, 100 MHz; digital triggers; single point
  kDOTimingSetRateSet2Analog,   // 100 MHz; analog triggers; single point
  kDOTimingSetK101,             // 10, 20 MHz; digital triggers; single point
  kDOTimingSetK107,             // 10, 20 MHz; analog triggers; single point
  kDOTimingSetUSBAnalog,        // 10, 20 MHz; analog triggers; no single point
  kDOTimingSetUSBDigital,       // 10, 20 MHz; digital triggers; no single point
  kDOTimingSetCount
};

// The rows keep their packed layout.
// clang-format off
inline constexpr tRowSets kDOTimingBoardsSets = rowSetsOf(std::array<tProductSet, 35>{{
    {0x7425C4C4, kDOTimingSetK101},           {0x7427C4C4, kDOTimingSetK101},
    {0x7429C4C4, kDOTimingSetK101},           {0x742BC4C4, kDOTimingSetK101},
    {0x742DC4C4, kDOTimingSetK101},           {0x79A7C4C4, kDOTimingSetK107},
    {0x79A8C4C4, kDOTimingSetK107},           {0x742FC4C4, kDOTimingSetK107},
    {0x7431C4C4, kDOTimingSetK107},           {0x7433C4C4, kDOTimingSetK107},
    {0x7435C4C4, kDOTimingSetK107},           {0x799AC4C4, kDOTimingSetK107},
    {0x7999C4C4, kDOTimingSetK107},           {0x7988C4C4, kDOTimingSetRateSet1Digital},
    {0x7428C4C4, kDOTimingSetRateSet1Digital}, {0x742AC4C4, kDOTimingSetRateSet1Digital},
    {0x742CC4C4, kDOTimingSetRateSet1Digital}, {0x77A5C4C4, kDOTimingSetRateSet1Analog},
    {0x7623C4C4, kDOTimingSetRateSet1Analog}, {0x763DC4C4, kDOTimingSetRateSet1Analog},
    {0x77A6C4C4, kDOTimingSetRateSet1Analog}, {0x7436C4C4, kDOTimingSetRateSet1Analog},
    {0x7437C4C4, kDOTimingSetRateSet1Analog}, {0x7432C4C4, kDOTimingSetRateSet1Analog},
    {0x7434C4C4, kDOTimingSetRateSet1Analog}, {0x77A7C4C4, kDOTimingSetRateSet1Analog},
    {0x7438C4C4, kDOTimingSetRateSet1Analog}, {0x7439C4C4, kDOTimingSetRateSet1Analog},
    {0x77A8C4C4, kDOTimingSetRateSet1Analog}, {0x7882C4C4, kDOTimingSetRateSet1Analog},
    {0x7883C4C4, kDOTimingSetRateSet1Analog}, {0x799EC4C4, kDOTimingSetRateSet2Analog},
    {0x799FC4C4, kDOTimingSetRateSet2Analog}, {0x77CAC4C4, kDOTimingSetRateSet1Digital},
    {0x77CBC4C4, kDOTimingSetRateSet1Digital},
}});
// clang-format on

void runDOTimingBoardsRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kDOTimingBoards =
    columnOf<kDOTimingBoardsSets, &runDOTimingBoardsRow, kDOTimingSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
