// The clocked digital device initializers, by product row: the board
// variant (set 0) on the PCI Express and PXI Express products, whose
// identifiers end in 0xC4C4, the USB variant (set 1) on the simulated device
// and the USB products.  The student device (row 0) has no field: its lookup
// reports that the product's expert kind is not supported.
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

namespace nCDIOColumns {
inline constexpr uint32_t kStudentDevice = 0x755B;
inline constexpr uint8_t kBoardSet = 0;
inline constexpr uint8_t kUSBSet = 1;

// The rows of clocked digital I/O: every product but the student device.
constexpr std::array<tProductSet, 79> boardOrUSB() {
  std::array<tProductSet, 79> out{};
  size_t n = 0;
  for (uint32_t id : kProductIDs) {
    if (id == kStudentDevice || n == out.size()) continue;
    out[n++] = {id, (id & 0xFFFF) == 0xC4C4 ? kBoardSet : kUSBSet};
  }
  return out;
}
inline constexpr tRowSets kBoardOrUSBSets = rowSetsOf(boardOrUSB());
}  // namespace nCDIOColumns

inline constexpr const tRowSets& kCDIODeviceSets = nCDIOColumns::kBoardOrUSBSets;

void runCDIODeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kCDIODevice =
    columnOf<nCDIOColumns::kBoardOrUSBSets, &runCDIODeviceRow, kCDIODeviceSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
