// The AI device initializers, by product row: every product has one, from
// one of the nine AI device variants (generated/initializers/device).
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

// The rows keep their packed layout.
// clang-format off
inline constexpr tRowSets kAIDeviceSets = rowSetsOf(std::array<tProductSet, 80>{{
    // variant 0: sample limit 4095
    {0x755B, 0},     {0x7425C4C4, 0}, {0x7427C4C4, 0}, {0x7429C4C4, 0}, {0x742BC4C4, 0}, {0x742DC4C4, 0},
    {0x742FC4C4, 0}, {0x7431C4C4, 0}, {0x7433C4C4, 0}, {0x7435C4C4, 0}, {0x7988C4C4, 0}, {0x7428C4C4, 0},
    {0x742AC4C4, 0}, {0x742CC4C4, 0}, {0x77A5C4C4, 0}, {0x77A6C4C4, 0}, {0x7432C4C4, 0}, {0x7434C4C4, 0},
    {0x77A7C4C4, 0}, {0x77A8C4C4, 0}, {0x77CAC4C4, 0}, {0x77CBC4C4, 0}, {0x75DA, 0},     {0x7599, 0},
    {0x74F8, 0},     {0x75DB, 0},     {0x759A, 0},     {0x74F7, 0},     {0x75E0, 0},     {0x74F9, 0},
    {0x74FA, 0},     {0x74FB, 0},     {0x74FC, 0},     {0x75DC, 0},     {0x759D, 0},     {0x759B, 0},
    {0x74FD, 0},     {0x75DD, 0},     {0x759E, 0},     {0x759C, 0},     {0x74FE, 0},     {0x75E2, 0},
    {0x74FF, 0},
    // variant 1: 2^26
    {0x7A08, 1}, {0x7625, 1}, {0x79F7, 1}, {0x7563, 1}, {0x7564, 1}, {0x75DF, 1}, {0x75A1, 1}, {0x75A0, 1},
    {0x7569, 1}, {0x75E3, 1}, {0x756A, 1},
    // variant 2: 8181
    {0x79A7C4C4, 2}, {0x79A8C4C4, 2}, {0x799AC4C4, 2}, {0x7999C4C4, 2}, {0x763DC4C4, 2}, {0x7436C4C4, 2},
    {0x7437C4C4, 2}, {0x7438C4C4, 2}, {0x7439C4C4, 2}, {0x7882C4C4, 2},
    // variant 3: 2^25
    {0x7870, 3}, {0x75DE, 3}, {0x759F, 3}, {0x7561, 3}, {0x75E1, 3}, {0x7562, 3}, {0x7567, 3}, {0x7568, 3},
    // variant 4: 2^27
    {0x7565, 4}, {0x7566, 4}, {0x756B, 4}, {0x756C, 4},
    // variants 5 to 8, one product each
    {0x7623C4C4, 5}, {0x7883C4C4, 6}, {0x799EC4C4, 7}, {0x799FC4C4, 8},
}});
// clang-format on

void runAIDeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kAIDevice = columnOf<kAIDeviceSets, &runAIDeviceRow, kAIDeviceSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
