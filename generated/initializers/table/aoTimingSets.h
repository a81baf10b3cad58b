// The AO timing value sets, in the order of the runner's lists
// (generated/initializers/aotiming/aoTimingLists.h); the board and USB
// columns share them.
#pragma once

#include <cstdint>

namespace nQVTARNX100::nInitializerColumns {

enum tAOTimingSet : uint8_t {
  kAOTimingSetStudent,  // 91 entries
  kAOTimingSetPCIeDigitalTrigger,
  kAOTimingSetPCIeAnalogTrigger,
  kAOTimingSetPXIeDigitalTrigger,
  kAOTimingSetV1,  // 94 entries; also the PXI Express analog-trigger set
  kAOTimingSetV7,
  kAOTimingSetV5,  // also the PCI Express AO-only set
  kAOTimingSetV0,  // also the USB products' list
  kAOTimingSetV3,
  kAOTimingSetCount
};

}  // namespace nQVTARNX100::nInitializerColumns
