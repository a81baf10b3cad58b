// The analog-output capabilities of a product.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"

namespace nQVTARNRLP100 {

// {present, minimum, maximum}: the fixed-range and audio-range records.
struct tAORangeRecord {
  uint8_t present;
  double minimum;
  double maximum;
};

// Indexes of the class-name table.
enum tAOClassNameIndex : uint32_t {
  kAODACSupervisor = 0,
  kAOBankSupervisor = 1,
  kAOMemoryMappedSupervisor = 4,
  kAOTimingControllerSupervisor = 5,
  kAOHWTSPControllerSupervisor = 6,
  kAOUserHWTSPControllerSupervisor = 7,
  kAOImmedTransferSupervisor = 8,
  kAOImmedTransferPrimitiveFactory = 9,
  kAOFIFOTransferSupervisor = 10,
  kAOBulkTransferSupervisor = 12,
  kAOTimingExpert = 13,
  kAOClassNameCount = 16,
};

struct tAOCaps {
  // The seven leading words.
  uint32_t bytesPerSample;   // field 0: 2
  uint32_t resolutionBits;   // field 1: 16
  uint32_t fifoSize;         // field 2: samples; 8191 or 65535
  uint32_t transferBlock;    // field 3: 256 on boards, 1 on USB devices
  uint32_t channelCount;     // field 4
  uint32_t channelsPerBank;  // field 5: banked when above 1
  uint32_t sixthWord;        // field 6

  uint32_t orderedCreation;  // 1: channels must be created in ascending consecutive order
  uint8_t autoMemoryMapped;
  uint8_t memoryMappedWithSinglePoint;
  uint8_t fifoTransfer;
  uint32_t defaultTransferSelector;  // 0 gives mode 10054, 1 gives 10204, 2 gives 12590

  // References, outputs and offsets.
  tGiven<const double*> internalReferences;  // internalReferenceCount values
  tGiven<uint32_t> internalReferenceCount;
  tGiven<uint8_t> externalReference;
  tGiven<double> externalReferenceMinimum;
  tGiven<double> externalReferenceMaximum;
  tGiven<const char* const*> referenceSources;  // null-terminated narrow names
  uint8_t unipolarCapable;
  double unipolarLow;
  tGiven<double> unipolarHigh;
  const tAORangeRecord* fixedRange;  // null: none
  double defaultOutputMinimum;
  double defaultOutputMaximum;
  double fullScaleMinimum;
  double fullScaleMaximum;
  const tAORangeRecord* audioRange;  // null: none
  uint32_t internalOffsetCount;
  const double* internalOffsets;
  tGiven<double> externalOffsetMinimum;
  tGiven<double> externalOffsetMaximum;
  const char* const* offsetSources;  // null: none
  uint32_t rangeSelector;
  uint8_t unsignedCode;  // DAC codes 0 .. 2^bits - 1 when set
  uint8_t lowEndCheck;
  const tAORangeRecord* externalRange;  // {present, full scale}; null: none

  // Timing words and flags that no product data states.
  tGiven<uint32_t> maximumBlockCount;
  tGiven<uint32_t> minimumFiniteSamples;
  tGiven<uint32_t> maximumBlockSize;
  tGiven<uint32_t> startDelayDivisorMinimum;
  tGiven<uint32_t> startDelayDivisorMaximum;
  tGiven<uint32_t> minimumUpdateDivisor;
  tGiven<uint32_t> maximumRateDivisor;
  tGiven<uint32_t> maximumUpdateDivisor;
  tGiven<uint32_t> sharedBankDivisor;
  tGiven<uint8_t> bufferlessSampleClock;
  tGiven<uint8_t> updateRateCommittal;
  tGiven<uint8_t> singlePointTiming;

  // Supervisor and class names; "" where a product has none, null where
  // the product data does not state the name.
  const char* classNames[kAOClassNameCount];
};

}  // namespace nQVTARNRLP100
