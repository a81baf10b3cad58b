// The timebase capabilities of a product.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"

namespace nQVTARNRLP100 {

struct tTimebaseCaps {
  double masterTimebaseRate;  // Hz
  double secondRate;
  const uint32_t* timebaseDivisors;      // ascending, ended by 0
  const char16_t* const* timebaseNames;  // parallel to the divisors, null-terminated
  uint8_t exports20MHzTimebase;
  const void* reserved;
  uint8_t hasReferenceClock;  // the device has a reference clock and a PLL
  double defaultReferenceClockRate;
  // The allowed reference-clock rates and their internal signal names.
  tGiven<uint64_t> referenceClockRateCount;
  tGiven<const double*> referenceClockRates;
  tGiven<const char16_t* const*> referenceClockRateNames;
  const char* const* timebaseSubExpertClass;  // null or a null name: none
  uint8_t exportAllowed;
  double lastRate;
};

}  // namespace nQVTARNRLP100
