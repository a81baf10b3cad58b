// The FPGA download of the USB devices that load their FPGA from the host
// at every bring-up: the record's image file in one control operation.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/joltu/driverProxy.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

inline constexpr uint32_t kFPGAImageControl = 57;

class tKeswinFPGABusLoader {
 public:
  // Sends [U32 n][n image bytes][n mod 4 bytes of 0xFF] with control 57.
  static void load(const nQVTARNRLP100::tProductDescriptorRecord* record, nQVOBLA100::tDriverProxy& proxy,
                   nQVTRAX100::tStatus2& status);
};

}  // namespace nQVTARNR100
