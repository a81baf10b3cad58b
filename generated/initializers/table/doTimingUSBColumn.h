// The DO timing initializers of the simulated and USB products (rows 36 to
// 79), by product row.  An unfilled field means no initializer: its lookup reports
// that the product's expert kind is not supported.
// See productInitializerColumns.h for how a family fills it.
//
// None of these products allows hardware-timed single point, and all run
// their reference clock at 10 or 20 MHz; the USB-K104 and USB-K105 devices
// offer no analog trigger, the others, the simulated device included, do.
#pragma once

#include <array>

#include "generated/initializers/table/doTimingBoardsColumn.h"

namespace nQVTARNX100::nInitializerColumns {

// The rows keep their packed layout.
// clang-format off
inline constexpr tRowSets kDOTimingUSBSets = rowSetsOf(std::array<tProductSet, 44>{{
    {0x7870, kDOTimingSetUSBAnalog},  {0x75DA, kDOTimingSetUSBDigital}, {0x7599, kDOTimingSetUSBDigital},
    {0x74F8, kDOTimingSetUSBDigital}, {0x75DB, kDOTimingSetUSBDigital}, {0x759A, kDOTimingSetUSBDigital},
    {0x74F7, kDOTimingSetUSBDigital}, {0x75E0, kDOTimingSetUSBDigital}, {0x74F9, kDOTimingSetUSBDigital},
    {0x7A08, kDOTimingSetUSBAnalog},  {0x7625, kDOTimingSetUSBAnalog},  {0x79F7, kDOTimingSetUSBAnalog},
    {0x74FA, kDOTimingSetUSBAnalog},  {0x74FB, kDOTimingSetUSBAnalog},  {0x74FC, kDOTimingSetUSBAnalog},
    {0x7565, kDOTimingSetUSBAnalog},  {0x7566, kDOTimingSetUSBAnalog},  {0x75DE, kDOTimingSetUSBAnalog},
    {0x759F, kDOTimingSetUSBAnalog},  {0x7561, kDOTimingSetUSBAnalog},  {0x75E1, kDOTimingSetUSBAnalog},
    {0x7562, kDOTimingSetUSBAnalog},  {0x7563, kDOTimingSetUSBAnalog},  {0x7564, kDOTimingSetUSBAnalog},
    {0x75DC, kDOTimingSetUSBAnalog},  {0x759D, kDOTimingSetUSBAnalog},  {0x759B, kDOTimingSetUSBAnalog},
    {0x74FD, kDOTimingSetUSBAnalog},  {0x75DD, kDOTimingSetUSBAnalog},  {0x759E, kDOTimingSetUSBAnalog},
    {0x759C, kDOTimingSetUSBAnalog},  {0x74FE, kDOTimingSetUSBAnalog},  {0x75E2, kDOTimingSetUSBAnalog},
    {0x74FF, kDOTimingSetUSBAnalog},  {0x756B, kDOTimingSetUSBAnalog},  {0x756C, kDOTimingSetUSBAnalog},
    {0x7567, kDOTimingSetUSBAnalog},  {0x7568, kDOTimingSetUSBAnalog},  {0x75DF, kDOTimingSetUSBAnalog},
    {0x75A1, kDOTimingSetUSBAnalog},  {0x75A0, kDOTimingSetUSBAnalog},  {0x7569, kDOTimingSetUSBAnalog},
    {0x75E3, kDOTimingSetUSBAnalog},  {0x756A, kDOTimingSetUSBAnalog},
}});
// clang-format on

void runDOTimingUSBRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kDOTimingUSB = columnOf<kDOTimingUSBSets, &runDOTimingUSBRow, kDOTimingSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
