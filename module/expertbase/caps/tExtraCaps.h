// The further capability block of a product (the auxiliary values of the
// device attribute reflection).
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"

namespace nQVTARNRLP100 {

struct tExtraCapsListEntry {
  const double* values;  // ended by 0.0
  double value;
};

struct tExtraCapsValueEntry {
  double value;
};

struct tExtraCapsFlagEntry {
  uint8_t flags[3];
  double firstValue;
  double secondValue;
};

struct tExtraCaps {
  tGiven<const tExtraCapsListEntry*> listEntry;
  const tExtraCapsValueEntry* productConstant;  // 900, or 300 on the student device
  tGiven<const tExtraCapsValueEntry*> thirdEntry;
  tGiven<const tExtraCapsFlagEntry*> flagEntry;
};

}  // namespace nQVTARNRLP100
