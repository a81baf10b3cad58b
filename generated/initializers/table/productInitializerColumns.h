// Which column fills which field of the product initializer table.  A
// family that lands fills its own column header; this list stays as it is.
//
// A family fills its column header with the value set of every row, the
// declaration of its row runner and the column:
//
//   inline constexpr tRowSets kAIDeviceSets = rowSetsOf(std::array<tProductSet, 80>{{
//       {0x755B, 0}, {0x7425C4C4, 0}, ...}});
//   void runAIDeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider,
//                       nQVTRAX100::tStatus2& status);
//   inline constexpr tInitializerColumn kAIDevice =
//       columnOf<kAIDeviceSets, &runAIDeviceRow, kAIDeviceSlot>();
//
// and defines the runner in its own translation unit under module/initializers,
// over its packed lists (module/expertbase/generator/entries.h):
//
//   void runAIDeviceRow(uint32_t row, iAttributeProvider* provider, tStatus2& status) {
//     static constexpr std::array<nRVIGen::tEntryList, 9> kLists = {...};
//     runRowSet(kAIDeviceSets, kLists, row, provider, status);
//   }
#pragma once

#include <array>

#include "generated/initializers/table/aiChannelColumn.h"
#include "generated/initializers/table/aiDeviceColumn.h"
#include "generated/initializers/table/aiTimingBoardsColumn.h"
#include "generated/initializers/table/aiTimingUSBColumn.h"
#include "generated/initializers/table/aoChannelColumn.h"
#include "generated/initializers/table/aoDeviceColumn.h"
#include "generated/initializers/table/aoTimingBoardsColumn.h"
#include "generated/initializers/table/aoTimingUSBColumn.h"
#include "generated/initializers/table/cdioChannelColumn.h"
#include "generated/initializers/table/cdioDeviceColumn.h"
#include "generated/initializers/table/diTimingBoardsColumn.h"
#include "generated/initializers/table/diTimingUSBColumn.h"
#include "generated/initializers/table/doTimingBoardsColumn.h"
#include "generated/initializers/table/doTimingUSBColumn.h"
#include "generated/initializers/table/productRows.h"

namespace nQVTARNX100::nInitializerColumns {

inline constexpr std::array<tColumnContribution, 14> kContributions = {{
    {kAIDeviceSlot, &kAIDevice},
    {kAITimingSlot, &kAITimingBoards},
    {kAITimingSlot, &kAITimingUSB},
    {kAIChannelSlot, &kAIChannel},
    {kAODeviceSlot, &kAODevice},
    {kAOTimingSlot, &kAOTimingBoards},
    {kAOTimingSlot, &kAOTimingUSB},
    {kAOChannelSlot, &kAOChannel},
    {kCDIODeviceSlot, &kCDIODevice},
    {kCDIOChannelSlot, &kCDIOChannel},
    {kDITimingSlot, &kDITimingBoards},
    {kDITimingSlot, &kDITimingUSB},
    {kDOTimingSlot, &kDOTimingBoards},
    {kDOTimingSlot, &kDOTimingUSB},
}};

}  // namespace nQVTARNX100::nInitializerColumns
