// The digital side of the simulated devices in the hardware configuration:
// the ports and lines the counter and digital expert library presents to
// the digital experts for a device, from the sim's model of its product.
// The product data give no line lists for the boards, so the sim holds
// them: a PCI Express board of the timing-ASIC family (port 0 with 32 lines,
// the 16 programmable-function lines as subdevice 1) and the simulated
// device (port 0 with 8 lines, as its product record lists them).
#pragma once

#include <cstdint>

#include "platform/base/qvbase.h"
#include "platform/huxou/tGUID.h"

namespace nQVSIM000 {

// The product the sim's PCI Express board model stands for.
inline constexpr uint32_t kSimulatedPCIeBoardProduct = 0x799AC4C4;

struct tSimDigitalPortModel {
  uint32_t number;  // the subdevice number
  uint32_t lineCount;
  uint32_t widthBytes;         // the port's width in the data stream
  const char16_t* linePrefix;  // "port0/line" or "PFI", followed by the line number
  const char16_t* portName;    // the name of the whole port, or null
};

struct tSimDigitalModel {
  uint32_t productNumber;
  uint32_t deviceWord;
  const tSimDigitalPortModel* ports;
  uint32_t portCount;
};

// The model of the product, or null when the sim has none.
QV_PLATFORM_API const tSimDigitalModel* digitalModelOf(uint32_t productNumber);

// Presents the ports and lines of the product's model for the device;
// false (and nothing presented) when the sim has no model of the product.
QV_PLATFORM_API bool seedDigitalHardware(const nQVHUXO100::tGUID& device, uint32_t productNumber);
// Withdraws what seedDigitalHardware presented for the device.
QV_PLATFORM_API void removeDigitalHardware(const nQVHUXO100::tGUID& device);

}  // namespace nQVSIM000
