// The EEPROM descriptor of a product.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"

namespace nQVTARNRLP100 {

struct tEEPROMDescriptor {
  const char* supervisorClassName;      // "nQVTARNR100::tEEPROMSupervisor"
  tGiven<uint32_t> kindCode;            // 3, 4, 9, 10 or 11 (the family word)
  const char* runtimeManagerClassName;  // "nQVTARNR100::tMFXEEPROMRuntimeManager"
  tGiven<uint32_t> sizeInBytes;         // 2048, 4096, 1048576 or 4194304
};

}  // namespace nQVTARNRLP100
