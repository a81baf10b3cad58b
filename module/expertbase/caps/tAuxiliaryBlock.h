// The auxiliary block of the student device, the simulated device and the
// USB devices.
#pragma once

#include <cstdint>

namespace nQVTARNRLP100 {

struct tProductDescriptorRecord;

inline constexpr uint32_t kAuxiliarySupervisorCount = 7;

struct tAuxiliaryBlock {
  uint64_t firstWord;  // 0
  // The student device: the class names of its run-time supervisors.
  const char* const* supervisorNames;
  // The USB devices and the simulated device: the record of another product.
  const tProductDescriptorRecord* relatedProduct;
};

}  // namespace nQVTARNRLP100
