// The FPGA or firmware image descriptor of a product.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"

namespace nQVTARNRLP100 {

struct tImageDescriptor {
  // Relative to the FPGA file directory; empty for firmware-updatable products.
  tGiven<const char*> imageFileName;
  uint32_t version;             // compatibility version of the firmware; 0 for FPGA images
  const char* firmwareKeyName;  // registry key name of the firmware images; empty means the model name
  uint8_t firmwareUpdatable;    // 1 when the device carries firmware kept up to date
};

}  // namespace nQVTARNRLP100
