// The timing-ASIC capability record of a product.  The product data that
// fills it belongs to the device-family module; the timing-ASIC library
// receives it through the product descriptor.
#pragma once

#include <cstdint>

namespace nQVKORARLP100 {

// The counter capability record: eight 64-bit words.
struct tKORACounterCaps {
  uint32_t counterCount;  // 4, or 2
  uint32_t counterWord;   // 0x3FC
  uint32_t flags;         // 0x10080, 0x10000 or 0
  uint32_t reserved;      // 0
  // Terminal tables T2 to T5: one narrow terminal name per counter.
  const char* const* terminalTables[4];
  uint32_t mask;
  uint32_t maskGiven;                   // 0 where the product data does not state the mask
  const char* frequencyOutputTerminal;  // or null
};

struct tKORASecondBlock {
  double rate;  // 100000000.0
  const void* firstPointer;
  const void* secondPointer;
  uint8_t flag;  // 0 on the student device, 1 otherwise
};

// Present where the timing ASIC filters trigger lines.
struct tKORATriggerFilteringCaps {
  uint32_t present;
};

struct tKORACaps {
  const tKORACounterCaps* counterCaps;
  const tKORASecondBlock* secondBlock;
  const tKORATriggerFilteringCaps* triggerFiltering;  // null only on the student device
  // 1 PCI Express boards, 2 PXI Express modules, 0 USB devices and the
  // simulated device; handed to the data-transfer sub-expert factory.
  uint32_t dataTransferKind;
  // Whether wait mode 12523 is available to on-demand transfer; -1 where
  // the product data does not state it.
  int32_t waitModeByte;
};

}  // namespace nQVKORARLP100
