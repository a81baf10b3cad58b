// The AO timing initializers of the student device and the PCI Express and PXI
// Express products (rows 0 to 35), by product row.  Row 1 (0x7425C4C4) has
// none: its lookup reports that the product's expert kind is not supported.
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include <array>

#include "generated/initializers/table/aoTimingSets.h"
#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

// The rows keep their packed layout.
// clang-format off
inline constexpr tRowSets kAOTimingBoardsSets = rowSetsOf(std::array<tProductSet, 35>{{
    {0x755B, kAOTimingSetStudent},
    {0x7427C4C4, kAOTimingSetPCIeDigitalTrigger}, {0x7429C4C4, kAOTimingSetPCIeDigitalTrigger},
    {0x742BC4C4, kAOTimingSetPCIeDigitalTrigger}, {0x742DC4C4, kAOTimingSetPCIeDigitalTrigger},
    {0x79A7C4C4, kAOTimingSetPCIeAnalogTrigger},  {0x79A8C4C4, kAOTimingSetPCIeAnalogTrigger},
    {0x742FC4C4, kAOTimingSetPCIeAnalogTrigger},  {0x7431C4C4, kAOTimingSetPCIeAnalogTrigger},
    {0x7433C4C4, kAOTimingSetPCIeAnalogTrigger},  {0x7435C4C4, kAOTimingSetPCIeAnalogTrigger},
    {0x799AC4C4, kAOTimingSetPCIeAnalogTrigger},  {0x7999C4C4, kAOTimingSetPCIeAnalogTrigger},
    {0x7988C4C4, kAOTimingSetV5},  // the PCI Express AO-only board
    {0x7428C4C4, kAOTimingSetPXIeDigitalTrigger}, {0x742AC4C4, kAOTimingSetPXIeDigitalTrigger},
    {0x742CC4C4, kAOTimingSetPXIeDigitalTrigger},
    {0x77A5C4C4, kAOTimingSetV1}, {0x7623C4C4, kAOTimingSetV1}, {0x763DC4C4, kAOTimingSetV1},
    {0x77A6C4C4, kAOTimingSetV1}, {0x7436C4C4, kAOTimingSetV1}, {0x7437C4C4, kAOTimingSetV1},
    {0x7432C4C4, kAOTimingSetV1}, {0x7434C4C4, kAOTimingSetV1}, {0x77A7C4C4, kAOTimingSetV1},
    {0x7438C4C4, kAOTimingSetV1}, {0x7439C4C4, kAOTimingSetV1}, {0x77A8C4C4, kAOTimingSetV1},
    {0x7882C4C4, kAOTimingSetV1}, {0x7883C4C4, kAOTimingSetV1},
    {0x799EC4C4, kAOTimingSetV7}, {0x799FC4C4, kAOTimingSetV7},
    {0x77CAC4C4, kAOTimingSetV5}, {0x77CBC4C4, kAOTimingSetV5},
}});
// clang-format on

void runAOTimingBoardsRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kAOTimingBoards =
    columnOf<kAOTimingBoardsSets, &runAOTimingBoardsRow, kAOTimingSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
