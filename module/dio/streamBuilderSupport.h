// What the clocked digital input and output stream builders do alike: the
// bus test, the raw data width of the product, the update of a stream
// terminal and the choice of the channel group's memory-map type.
#pragma once

#include <cstdint>

#include "platform/joltu/tEnvironmentID.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/wixou/tChannelGroup.h"

namespace nQVTARNX100 {

class tCDIODeviceCapabilities;
class tCDIODeviceNode;

namespace nStreamBuilder {

// True on USB products and those without a bus controller (bus types 4
// and 9); false without capabilities.
bool isUSB(const tCDIODeviceCapabilities* capabilities) noexcept;

// The raw data width of the product's clocked-digital parameter block; 0
// when the status holds an error or the block is missing.
uint32_t rawDataWidth(const tCDIODeviceCapabilities* capabilities, const nQVTRAX100::tStatus2& status) noexcept;

// Writes the terminal unless it already carries these values and its
// changed flag is clear; a write sets the changed flag.
void updateTerminal(nQVQUIB200::tTerminal& terminal, uint32_t& changed, const nQVOBLA100::tEnvironmentID& environment,
                    uint32_t rawDataWidth, uint32_t primitiveID, const nQVQUIB200::iStreamFlavor* flavor,
                    nQVTRAX100::tStatus2& status);

// Kernel mode where the task runs in kernel mode or nothing is buffered;
// otherwise the user's choice, else user mode where the bus allows it.
// Single-point tasks and USB products keep the type they have.
void chooseMemMapType(nQVQATA200::iTaskFacade* task, nQVWIXO100::tChannelGroup* group,
                      const tCDIODeviceNode& deviceNode, const tCDIODeviceCapabilities& capabilities,
                      nQVTRAX100::tStatus2& status);

}  // namespace nStreamBuilder
}  // namespace nQVTARNX100
