// The DI timing initializers of the simulated and USB products (rows 36 to
// 79), by product row.  An unfilled field means no initializer: its lookup reports
// that the product's expert kind is not supported.
// See productInitializerColumns.h for how a family fills it.
//
// The USB-K104 and USB-K105 devices offer no analog trigger; the others, the
// simulated device included, do.
#pragma once

#include <array>

#include "generated/initializers/table/diTimingBoardsColumn.h"

namespace nQVTARNX100::nInitializerColumns {

// The rows keep their packed layout.
// clang-format off
inline constexpr tRowSets kDITimingUSBSets = rowSetsOf(std::array<tProductSet, 44>{{
    {0x7870, kDITimingSetUSBFull},       {0x75DA, kDITimingSetUSBRestricted}, {0x7599, kDITimingSetUSBRestricted},
    {0x74F8, kDITimingSetUSBRestricted}, {0x75DB, kDITimingSetUSBRestricted}, {0x759A, kDITimingSetUSBRestricted},
    {0x74F7, kDITimingSetUSBRestricted}, {0x75E0, kDITimingSetUSBRestricted}, {0x74F9, kDITimingSetUSBRestricted},
    {0x7A08, kDITimingSetUSBFull},       {0x7625, kDITimingSetUSBFull},       {0x79F7, kDITimingSetUSBFull},
    {0x74FA, kDITimingSetUSBFull},       {0x74FB, kDITimingSetUSBFull},       {0x74FC, kDITimingSetUSBFull},
    {0x7565, kDITimingSetUSBFull},       {0x7566, kDITimingSetUSBFull},       {0x75DE, kDITimingSetUSBFull},
    {0x759F, kDITimingSetUSBFull},       {0x7561, kDITimingSetUSBFull},       {0x75E1, kDITimingSetUSBFull},
    {0x7562, kDITimingSetUSBFull},       {0x7563, kDITimingSetUSBFull},       {0x7564, kDITimingSetUSBFull},
    {0x75DC, kDITimingSetUSBFull},       {0x759D, kDITimingSetUSBFull},       {0x759B, kDITimingSetUSBFull},
    {0x74FD, kDITimingSetUSBFull},       {0x75DD, kDITimingSetUSBFull},       {0x759E, kDITimingSetUSBFull},
    {0x759C, kDITimingSetUSBFull},       {0x74FE, kDITimingSetUSBFull},       {0x75E2, kDITimingSetUSBFull},
    {0x74FF, kDITimingSetUSBFull},       {0x756B, kDITimingSetUSBFull},       {0x756C, kDITimingSetUSBFull},
    {0x7567, kDITimingSetUSBFull},       {0x7568, kDITimingSetUSBFull},       {0x75DF, kDITimingSetUSBFull},
    {0x75A1, kDITimingSetUSBFull},       {0x75A0, kDITimingSetUSBFull},       {0x7569, kDITimingSetUSBFull},
    {0x75E3, kDITimingSetUSBFull},       {0x756A, kDITimingSetUSBFull},
}});
// clang-format on

void runDITimingUSBRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kDITimingUSB = columnOf<kDITimingUSBSets, &runDITimingUSBRow, kDITimingSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
