// The bus descriptor of a product.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"

namespace nQVTARNRLP100 {

// The bus types (tBusDescriptor::busType).
inline constexpr uint32_t kBusTypeUSB = 4;
inline constexpr uint32_t kBusTypePCIExpress = 7;
inline constexpr uint32_t kBusTypePXIExpress = 8;
// A second USB bus type: the experts treat it as USB; no product of the
// table has it.
inline constexpr uint32_t kBusTypeOtherUSB = 9;
// What a reader takes for the bus type of a record without a bus descriptor.
inline constexpr uint32_t kBusTypeNone = 0;

// The USB transfer record of the USB products.
struct tUSBTransferRecord {
  tGiven<uint32_t> words[4];
  uint32_t fifthWord;  // 16 on every USB product
  tGiven<uint8_t> flag;
};

struct tBusDescriptor {
  uint32_t busType;               // kBusTypeUSB, kBusTypePCIExpress or kBusTypePXIExpress
  uint32_t transferModeWord;      // 1 on USB, 0 otherwise
  uint32_t transferResourceWord;  // the transfer-channel count: 6 on USB, 16 otherwise
  uint32_t busValue;              // 0 on USB, the bus type otherwise
  tGiven<uint8_t> bufferedUserMode;
  tGiven<uint8_t> timedUserMode;
  // Memory-mapped transfer allowed (also the user-mode memory-mapping flag
  // and the switch of attribute 6284): 1 on PCI Express and PXI Express.
  uint8_t memoryMappedCapable;
  // The list of 16-bit values of the boards (null on USB): 512, 512; the
  // stream builders read its second entry.
  const uint16_t* sixteenBitValues;
  const tUSBTransferRecord* usbTransferRecord;  // USB products only
  tGiven<uint32_t> usbModeWord;
};

}  // namespace nQVTARNRLP100
