// The student-device data block.
#pragma once

#include <cstdint>

namespace nQVTARNRLP100 {

struct tStudentDeviceBlock {
  uint8_t firstByte;              // non-zero
  const uint8_t* audioInputFlag;  // non-zero: the device has audio inputs
};

}  // namespace nQVTARNRLP100
