// Choices that follow from a product's family, read from its record
// through one table rather than tested for by name where they are made.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"

namespace nQVTARNRLP100 {

// Which reference-clock sub-expert a timing expert builds for the product.
enum class tReferenceClockFamily : uint8_t {
  plain,       // the timebase capabilities alone
  timingASIC,  // the timing ASIC's PLL
  tovan,       // the board family with a sub-expert of its own
};

// The board family's own reference-clock sub-expert where it has one, else
// the timing ASIC's where the record names timing-ASIC capabilities, else
// the plain one.
tReferenceClockFamily referenceClockFamilyOf(const tProductDescriptorRecord& product) noexcept;

// Whether a calibration stored on the device clears the device's stored
// calibration warning in the hardware configuration.
bool calibrationClearsStoredWarning(const tProductDescriptorRecord& product) noexcept;

}  // namespace nQVTARNRLP100
