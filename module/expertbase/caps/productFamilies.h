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

// What AI timing does differently for a board family.
struct tAITimingFamily {
  // The sample memory's mask goes into the timing settings on USB.
  bool sampleMemoryMaskOnUSB;
  // Hardware-timed, unbuffered tasks of the family mark the timing
  // settings, and the sample clock takes only the onboard timebase.
  bool onboardTimebaseOnly;
};
tAITimingFamily aiTimingFamilyOf(const tProductDescriptorRecord& product) noexcept;

// The product carries the timing ASIC (its chip tag).
bool hasTimingASIC(const tProductDescriptorRecord& product) noexcept;

struct tAOTimingFamily {
  // The update-rate limit depends on whether two channels share a DAC bank
  // (shared-bank divisor) rather than on the channel count.
  bool bankSharedRateLimit;
  // Software-timed output may update on the hardware's own (auto-update).
  bool autoUpdate;
};
tAOTimingFamily aoTimingFamilyOf(const tProductDescriptorRecord& product) noexcept;

// The AI FIFO threshold rule of a board family: the family's fixed form of
// one numerator per product (numeratorByProduct, ended by a product 0), or
// none (null) for the form of the FIFO record.
struct tFIFOThresholdNumerator {
  uint32_t productID;
  uint32_t numerator;
};
const tFIFOThresholdNumerator* fixedFIFOThresholdNumerators(const tProductDescriptorRecord& product) noexcept;
// Whether the board family transfers AI samples in pairs, so that a scan
// of an odd number of samples may need a padding sample.
bool transfersAISamplesInPairs(const tProductDescriptorRecord& product) noexcept;

// Whether a calibration stored on the device clears the device's stored
// calibration warning in the hardware configuration.
bool calibrationClearsStoredWarning(const tProductDescriptorRecord& product) noexcept;

}  // namespace nQVTARNRLP100
