// The front-end capability record of the analog-input capabilities: what
// the input stage of a product offers.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"
#include "module/expertbase/caps/tAIResistanceCaps.h"
#include "module/expertbase/caps/tFrontEndIntervalCaps.h"
#include "module/expertbase/caps/tPhysicalValue.h"

namespace nQVTARNRLP100 {

struct tAIPairRecord {
  tGiven<uint32_t> words[3];
  uint32_t pairOffset;  // the differential-pair offset: 8
};

struct tAIMultiplexerRecord {
  tGiven<uint32_t> words[2];
  tGiven<uint32_t> maximumScanListLength;  // third word: 4095 on the multiplexed products
};

struct tAICurrentInputRecord {
  double conversionFactor;
  double maximum;
  double minimum;
  uint8_t voltageFlag;
};

struct tAIBridgeRecord {
  uint8_t firstByte;
  uint8_t flag;  // the second byte
  double maximum;
  double minimum;
};

struct tAIExcitationOption {
  uint32_t kind;  // 0 default, 1 internal, 2 external, 3 none
  tPhysicalValue value;
};

struct tAIExcitationMaximum {
  uint32_t hasMaximum;
  tPhysicalValue maximum;
};

struct tAIExcitationRule {
  int32_t keyKind;  // 0 positive input, 1 negative input, 2 measurement-type index
  const tAIExcitationOption* option;
  int32_t key;
};

struct tAIExcitationOptionTable {
  const tAIExcitationMaximum* currentMaximum;
  const tAIExcitationOption* currentRoundUpThreshold;
  const tAIExcitationMaximum* voltageMaximum;
  const tAIExcitationOption* const* options;  // null-terminated
  const tAIExcitationRule* const* rules;      // null-terminated
};

struct tAIExcitationRecord {
  const tAIExcitationOptionTable* optionTable;
  uint8_t independentChannels;
};

// An entry of the input-source list; a null name ends the list.
struct tAIInputSource {
  const char16_t* name;
  uint32_t positiveInput;
  uint32_t negativeInput;
};

struct tFrontEndCaps {
  uint8_t multiplexed;  // 1 multiplexed (scanning), 0 simultaneous sampling
  tAIPairRecord pairRecord;
  tAIMultiplexerRecord multiplexerRecord;
  uint32_t cutOffCount;
  const double* cutOffTable;  // null: none
  double maximumInput;
  double minimumInput;
  const tAICurrentInputRecord* currentInput;  // null: none
  const tAIResistanceCaps* resistance;        // null: none
  const tFrontEndIntervalCaps* constraintTable;
  int32_t autoZeroConversion;
  const tAIBridgeRecord* bridge;          // null: none
  const tAIExcitationRecord* excitation;  // null: none
  tGiven<const tAIInputSource*> inputSources;
  uint8_t scanListSort;
};

}  // namespace nQVTARNRLP100
