// The limits block of a product: the clocked digital parameters and rates.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"

namespace nQVTARNRLP100 {

// Indexes of the supervisor-name table.
enum tCDIOSupervisorIndex : uint32_t {
  kCDIOInputBulkTransferSupervisor = 0,
  kCDIOOutputBulkTransferSupervisor = 4,
  kCDIOOutputFIFOTransferSupervisor = 5,
  kCDIOSupervisorNameCount = 9,
};

struct tLimitsBlock {
  uint32_t inputDepth;      // W1
  uint32_t outputDepth;     // W2: output sample capacity
  uint32_t portWidthBytes;  // W3: the raw data width
  // 1 when the product offers the attributes 0x22ED, 0x22EE and 0x22EF.
  uint8_t offersSinglePointAttributes;
  const char* const* supervisorNames;  // kCDIOSupervisorNameCount names
  tGiven<double> inputOnboardRate;     // maximum sample clock rate with the onboard clock
  tGiven<double> outputOnboardRate;
  double inputExternalRate;  // maximum sample clock rate with an external clock
  double outputExternalRate;
  tGiven<uint8_t> extraUsage;
  tGiven<uint8_t> triggerUsage[5];
};

}  // namespace nQVTARNRLP100
