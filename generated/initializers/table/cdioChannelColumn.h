// The digital channel initializers of clocked digital I/O, by product row:
// the board list on the PCI Express and PXI Express products, the USB list
// on the simulated device and the USB products, none on the student device
// (its lookup reports that the product's expert kind is not supported).
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include "generated/initializers/table/cdioDeviceColumn.h"
#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

inline constexpr const tRowSets& kCDIOChannelSets = nCDIOColumns::kBoardOrUSBSets;

void runCDIOChannelRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kCDIOChannel =
    columnOf<nCDIOColumns::kBoardOrUSBSets, &runCDIOChannelRow, kCDIOChannelSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
