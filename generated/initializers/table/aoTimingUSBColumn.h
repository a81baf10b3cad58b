// The AO timing initializers of the simulated and USB products (rows 36 to
// 79), by product row: variant 3 on USB-K104 and USB-K105, variant 0 on the
// others.
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include <array>

#include "generated/initializers/table/aoTimingSets.h"
#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

// The rows keep their packed layout.
// clang-format off
inline constexpr tRowSets kAOTimingUSBSets = rowSetsOf(std::array<tProductSet, 44>{{
    {0x7870, kAOTimingSetV0},  // the simulated device
    {0x75DA, kAOTimingSetV3}, {0x7599, kAOTimingSetV3}, {0x74F8, kAOTimingSetV3}, {0x75DB, kAOTimingSetV3},
    {0x759A, kAOTimingSetV3}, {0x74F7, kAOTimingSetV3}, {0x75E0, kAOTimingSetV3}, {0x74F9, kAOTimingSetV3},
    {0x7A08, kAOTimingSetV0}, {0x7625, kAOTimingSetV0}, {0x79F7, kAOTimingSetV0}, {0x74FA, kAOTimingSetV0},
    {0x74FB, kAOTimingSetV0}, {0x74FC, kAOTimingSetV0}, {0x7565, kAOTimingSetV0}, {0x7566, kAOTimingSetV0},
    {0x75DE, kAOTimingSetV0}, {0x759F, kAOTimingSetV0}, {0x7561, kAOTimingSetV0}, {0x75E1, kAOTimingSetV0},
    {0x7562, kAOTimingSetV0},
    // rows 58 to 79
    {0x7563, kAOTimingSetV0}, {0x7564, kAOTimingSetV0}, {0x75DC, kAOTimingSetV0}, {0x759D, kAOTimingSetV0},
    {0x759B, kAOTimingSetV0}, {0x74FD, kAOTimingSetV0}, {0x75DD, kAOTimingSetV0}, {0x759E, kAOTimingSetV0},
    {0x759C, kAOTimingSetV0}, {0x74FE, kAOTimingSetV0}, {0x75E2, kAOTimingSetV0}, {0x74FF, kAOTimingSetV0},
    {0x756B, kAOTimingSetV0}, {0x756C, kAOTimingSetV0}, {0x7567, kAOTimingSetV0}, {0x7568, kAOTimingSetV0},
    {0x75DF, kAOTimingSetV0}, {0x75A1, kAOTimingSetV0}, {0x75A0, kAOTimingSetV0}, {0x7569, kAOTimingSetV0},
    {0x75E3, kAOTimingSetV0}, {0x756A, kAOTimingSetV0},
}});
// clang-format on

void runAOTimingUSBRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kAOTimingUSB = columnOf<kAOTimingUSBSets, &runAOTimingUSBRow, kAOTimingSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
