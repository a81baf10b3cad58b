// The AI timing initializers of the student device and the PCI Express and PXI
// Express products (rows 0 to 35), by product row.  An unfilled field means no
// initializer: its lookup reports that the product's expert kind is not
// supported.
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include <array>

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

// The value sets, in the order of the runner's lists
// (generated/initializers/aitiming/aiTimingLists.h).
enum tAITimingBoardsSet : uint8_t {
  kAITimingSetV12,  // the student device: 139 entries
  kAITimingSetV7,   // 142 entries
  kAITimingSetV9,
  kAITimingSetV5,  // 125 entries for the sample-level expert (also S1)
  kAITimingSetV6,
  kAITimingSetM1,
  kAITimingSetM2,
  kAITimingSetM3,
  kAITimingSetM4,
  kAITimingSetM5,
  kAITimingSetS2,
  kAITimingSetS3,
  kAITimingBoardsSetCount
};

// The rows keep their packed layout.
// clang-format off
inline constexpr tRowSets kAITimingBoardsSets = rowSetsOf(std::array<tProductSet, 36>{{
    {0x755B, kAITimingSetV12},     {0x7425C4C4, kAITimingSetV7}, {0x7427C4C4, kAITimingSetV7},
    {0x7429C4C4, kAITimingSetV7},  {0x742BC4C4, kAITimingSetV9}, {0x742DC4C4, kAITimingSetV9},
    {0x79A7C4C4, kAITimingSetV5},  {0x79A8C4C4, kAITimingSetV5}, {0x742FC4C4, kAITimingSetV6},
    {0x7431C4C4, kAITimingSetV6},  {0x7433C4C4, kAITimingSetV6}, {0x7435C4C4, kAITimingSetV6},
    {0x799AC4C4, kAITimingSetV5},  {0x7999C4C4, kAITimingSetV5}, {0x7988C4C4, kAITimingSetM1},
    {0x7428C4C4, kAITimingSetM2},  {0x742AC4C4, kAITimingSetM3}, {0x742CC4C4, kAITimingSetM3},
    {0x77A5C4C4, kAITimingSetM4},  {0x7623C4C4, kAITimingSetS2}, {0x763DC4C4, kAITimingSetS2},
    {0x77A6C4C4, kAITimingSetM5},  {0x7436C4C4, kAITimingSetS2}, {0x7437C4C4, kAITimingSetS2},
    {0x7432C4C4, kAITimingSetM5},  {0x7434C4C4, kAITimingSetM5}, {0x77A7C4C4, kAITimingSetM5},
    {0x7438C4C4, kAITimingSetS2},  {0x7439C4C4, kAITimingSetS2}, {0x77A8C4C4, kAITimingSetM5},
    {0x7882C4C4, kAITimingSetS2},  {0x7883C4C4, kAITimingSetS2}, {0x799EC4C4, kAITimingSetS3},
    {0x799FC4C4, kAITimingSetS3},  {0x77CAC4C4, kAITimingSetM1}, {0x77CBC4C4, kAITimingSetM1},
}});
// clang-format on

void runAITimingBoardsRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kAITimingBoards =
    columnOf<kAITimingBoardsSets, &runAITimingBoardsRow, kAITimingSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
