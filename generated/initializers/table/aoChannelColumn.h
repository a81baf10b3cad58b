// The AO channel initializers, by product row: every product with analog
// outputs runs one of the five AO channel bodies
// (generated/initializers/aochannel/aoChannelLists.h).  Row 1 (0x7425C4C4)
// has none: its lookup reports that the product's expert kind is not
// supported.
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include <array>

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

// The bodies, in the order of the runner's lists.
enum tAOChannelBody : uint8_t {
  kAOChannelUSBInternalReference,  // also the USB products' set A
  kAOChannelUSBExternalReference,  // also the USB products' set B
  kAOChannelExpressInternalReference,
  kAOChannelExpressExternalReference,
  kAOChannelExpressNoGround,
  kAOChannelBodyCount
};

// The rows keep their packed layout.
// clang-format off
inline constexpr tRowSets kAOChannelSets = rowSetsOf(std::array<tProductSet, 79>{{
    // the student device, USB-K104 (BNC, OEM) and the USB products' set A
    {0x755B, kAOChannelUSBInternalReference}, {0x75DA, kAOChannelUSBInternalReference},
    {0x7599, kAOChannelUSBInternalReference}, {0x74F8, kAOChannelUSBInternalReference},
    {0x75DB, kAOChannelUSBInternalReference}, {0x759A, kAOChannelUSBInternalReference},
    {0x74F7, kAOChannelUSBInternalReference}, {0x75E0, kAOChannelUSBInternalReference},
    {0x74F9, kAOChannelUSBInternalReference}, {0x7A08, kAOChannelUSBInternalReference},
    {0x7625, kAOChannelUSBInternalReference}, {0x79F7, kAOChannelUSBInternalReference},
    // the simulated device and the USB products' set B
    {0x7870, kAOChannelUSBExternalReference}, {0x74FA, kAOChannelUSBExternalReference},
    {0x74FB, kAOChannelUSBExternalReference}, {0x74FC, kAOChannelUSBExternalReference},
    {0x7565, kAOChannelUSBExternalReference}, {0x7566, kAOChannelUSBExternalReference},
    {0x75DE, kAOChannelUSBExternalReference}, {0x759F, kAOChannelUSBExternalReference},
    {0x7561, kAOChannelUSBExternalReference}, {0x75E1, kAOChannelUSBExternalReference},
    {0x7562, kAOChannelUSBExternalReference}, {0x7563, kAOChannelUSBExternalReference},
    {0x7564, kAOChannelUSBExternalReference}, {0x75DC, kAOChannelUSBExternalReference},
    {0x759D, kAOChannelUSBExternalReference}, {0x759B, kAOChannelUSBExternalReference},
    {0x74FD, kAOChannelUSBExternalReference}, {0x75DD, kAOChannelUSBExternalReference},
    {0x759E, kAOChannelUSBExternalReference}, {0x759C, kAOChannelUSBExternalReference},
    {0x74FE, kAOChannelUSBExternalReference}, {0x75E2, kAOChannelUSBExternalReference},
    {0x74FF, kAOChannelUSBExternalReference}, {0x756B, kAOChannelUSBExternalReference},
    {0x756C, kAOChannelUSBExternalReference}, {0x7567, kAOChannelUSBExternalReference},
    {0x7568, kAOChannelUSBExternalReference}, {0x75DF, kAOChannelUSBExternalReference},
    {0x75A1, kAOChannelUSBExternalReference}, {0x75A0, kAOChannelUSBExternalReference},
    {0x7569, kAOChannelUSBExternalReference}, {0x75E3, kAOChannelUSBExternalReference},
    {0x756A, kAOChannelUSBExternalReference},
    // PCI Express and PXI Express, internal reference only
    {0x7427C4C4, kAOChannelExpressInternalReference}, {0x7429C4C4, kAOChannelExpressInternalReference},
    {0x742BC4C4, kAOChannelExpressInternalReference}, {0x742DC4C4, kAOChannelExpressInternalReference},
    {0x79A7C4C4, kAOChannelExpressInternalReference}, {0x79A8C4C4, kAOChannelExpressInternalReference},
    {0x7428C4C4, kAOChannelExpressInternalReference}, {0x742AC4C4, kAOChannelExpressInternalReference},
    {0x742CC4C4, kAOChannelExpressInternalReference}, {0x7623C4C4, kAOChannelExpressInternalReference},
    {0x763DC4C4, kAOChannelExpressInternalReference},
    // PCI Express and PXI Express with the external reference
    {0x742FC4C4, kAOChannelExpressExternalReference}, {0x7431C4C4, kAOChannelExpressExternalReference},
    {0x7433C4C4, kAOChannelExpressExternalReference}, {0x7435C4C4, kAOChannelExpressExternalReference},
    {0x799AC4C4, kAOChannelExpressExternalReference}, {0x7999C4C4, kAOChannelExpressExternalReference},
    {0x77A5C4C4, kAOChannelExpressExternalReference}, {0x77A6C4C4, kAOChannelExpressExternalReference},
    {0x7436C4C4, kAOChannelExpressExternalReference}, {0x7437C4C4, kAOChannelExpressExternalReference},
    {0x7432C4C4, kAOChannelExpressExternalReference}, {0x7434C4C4, kAOChannelExpressExternalReference},
    {0x77A7C4C4, kAOChannelExpressExternalReference}, {0x7438C4C4, kAOChannelExpressExternalReference},
    {0x7439C4C4, kAOChannelExpressExternalReference}, {0x77A8C4C4, kAOChannelExpressExternalReference},
    {0x7882C4C4, kAOChannelExpressExternalReference}, {0x7883C4C4, kAOChannelExpressExternalReference},
    {0x799EC4C4, kAOChannelExpressExternalReference}, {0x799FC4C4, kAOChannelExpressExternalReference},
    // the DAC reference may not be grounded
    {0x7988C4C4, kAOChannelExpressNoGround}, {0x77CAC4C4, kAOChannelExpressNoGround},
    {0x77CBC4C4, kAOChannelExpressNoGround},
}});
// clang-format on

void runAOChannelRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kAOChannel = columnOf<kAOChannelSets, &runAOChannelRow, kAOChannelSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
