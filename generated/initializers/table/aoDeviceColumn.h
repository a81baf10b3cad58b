// The AO device initializers, by product row.  Row 1 (0x7425C4C4) has no
// analog output and no field: its lookup reports that the product's expert
// kind is not supported.  The three products with the 65535-sample output
// FIFO take variant 1, every other row variant 0.
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

namespace nAODeviceColumn {
inline constexpr std::array<uint32_t, 3> kLargeFIFOProducts = {0x7988C4C4, 0x77CAC4C4, 0x77CBC4C4};
inline constexpr uint32_t kNoAnalogOutput = 0x7425C4C4;

constexpr std::array<tProductSet, 79> products() {
  std::array<tProductSet, 79> out{};
  size_t n = 0;
  for (uint32_t id : kProductIDs) {
    if (id == kNoAnalogOutput || n == out.size()) continue;
    bool large = false;
    for (uint32_t l : kLargeFIFOProducts) large = large || l == id;
    out[n++] = {id, static_cast<uint8_t>(large ? 1 : 0)};
  }
  return out;
}
}  // namespace nAODeviceColumn

inline constexpr tRowSets kAODeviceSets = rowSetsOf(nAODeviceColumn::products());

void runAODeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kAODevice = columnOf<kAODeviceSets, &runAODeviceRow, kAODeviceSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
