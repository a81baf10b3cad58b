// The calibration descriptor of a product: the class names of its
// calibration objects, the calibration limits and the layout facts of its
// calibration blob.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"
#include "module/expertbase/caps/tPhysicalValue.h"

namespace nQVTARNRLP100 {

// Limits of one calibration item pair: item 0 bounds the offset
// coefficient, item 1 the gain coefficient.
struct tCalibrationBounds {
  double offsetUpper;
  double offsetNominal;
  double offsetLower;
  double gainUpper;
  double gainNominal;
  double gainLower;
};

// AI limit list entry; a null range ends the list.
struct tAIRangeLimitEntry {
  const tInterval* range;
  const tCalibrationBounds* bounds;
};

// AO limit list entry; the code -1 ends the list.
struct tAOCodeLimitEntry {
  int32_t code;
  const tCalibrationBounds* bounds;
};
static_assert(sizeof(tAOCodeLimitEntry) == 16);

// The calibration limits block: AI range list, AI polynomial order and the
// number of AI coefficient sets in use, AO code list, AO polynomial order.
struct tCalibrationLimits {
  const tAIRangeLimitEntry* aiRanges;
  uint32_t aiCoefficientCount;
  uint32_t aiCoefficientSetsInUse;
  const tAOCodeLimitEntry* aoCodes;
  uint32_t aoCoefficientCount;
};

// Range of the external reference voltage of an external calibration.
struct tExternalReferenceRange {
  double maximum;
  double minimum;
};

struct tCalibrationDescriptor {
  // Class names; an empty board calibrator name means none.  A name the
  // product data does not state is null.
  const char* boardCalibratorClassName;
  const char* aiRetrieverClassName;
  const char* aoRetrieverClassName;
  const char* pwmSupervisorClassName;
  tGiven<const char*> temperatureSensorSupervisorClassName;
  tGiven<const tCalibrationLimits*> calibrationLimits;
  const tExternalReferenceRange* externalReferenceRange;
  const char* calibrationManagerClassName;
  const char* aoRuntimeManagerClassName;
  uint32_t collectionProcedureID;
  uint32_t adjustmentProcedureID;
  // Word counts of the AI and AO parts of the calibration blob.
  tGiven<uint32_t> aiWords;
  tGiven<uint32_t> aoWords;
  uint32_t descriptorWord;
  // 0 none, 1 analog TSA50, 2 TSD814, 4 TSH75.
  uint32_t temperatureSensorKind;
  uint8_t negateTemperature;
  uint8_t externalCalibrationSupported;
  uint8_t selfCalibrationSupported;
  // Only used with an external-range record of the AO capabilities, which
  // no product has.
  tGiven<double> aoScaleFactor;
  const char* blobUpdaterClassName;
  tGiven<uint32_t> rowGrouping;
  uint32_t rowGroupSize;
};

}  // namespace nQVTARNRLP100
