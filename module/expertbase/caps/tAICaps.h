// The analog-input capabilities of a product.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"
#include "module/expertbase/caps/tAIConverterRecord.h"
#include "module/expertbase/caps/tAnalogTriggerCaps.h"

namespace nQVTARNRLP100 {

// Divisor ranges and sample counts of AI timing (u32 words 0 to 13).
struct tAITimingRecord {
  tGiven<uint32_t> delayDivisorMinimum;    // word 0
  tGiven<uint32_t> delayDivisorMaximum;    // word 1
  tGiven<uint32_t> convertDivisorMinimum;  // word 3
  tGiven<uint32_t> convertDivisorMaximum;  // word 4
  uint32_t startDelayDivisorMinimum;       // word 5
  uint32_t startDelayDivisorMaximum;       // word 6
  uint32_t sampleClockDivisorMinimum;      // word 8
  uint32_t sampleClockDivisorMaximum;      // word 9: the largest sample-clock divisor
  uint32_t maximumPretriggerSamples;       // word 11
  uint32_t minimumPostTriggerSamples;      // word 12
  uint32_t maximumPostTriggerSamples;      // word 13
  tGiven<uint8_t> evenSpacing;
  uint8_t externalTimebase;
  double externalTimebaseRateLimit;  // used only with externalTimebase
};

struct tAIFIFORecord {
  // The sample memory in bytes; divided by bytesPerSample it is the sample
  // capacity.
  tGiven<uint32_t> fifoDepth;
  tGiven<uint32_t> divisor;
  tGiven<uint32_t> multiplier;
  uint32_t bytesPerSample;  // 2, or 4 on the 18-bit products
  uint8_t leftJustification;
};

struct tAITransferRecord {
  tGiven<uint32_t> words[5];  // word 1: 4 or 2; word 4: the per-channel transfer size
};

struct tAISinglePointRecord {
  tGiven<uint32_t> words[5];  // word 4: the single-point FIFO word
};

struct tAIFlagsBlock {
  tGiven<uint32_t> firstWord;
  tGiven<uint32_t> dataWord;         // the data word of the DMA settings
  tGiven<uint32_t> singlePointWord;  // 4 where single point exists
  tGiven<uint8_t> userModeTransfer;
  tGiven<uint8_t> unbufferedDMA;
  tGiven<uint8_t> dma;
  tGiven<uint8_t> dmaUserMode;
  uint8_t requestCount;  // 0
};

// Class names of the AI side; null where the product data does not state one.
struct tAINamesBlock {
  const char* bulkTransferSupervisor;
  const char* immediateTransferSupervisor;
  const char* immediateTransferPrimitiveFactory;
  const char* userImmediateTransferSupervisor;
  const char* singlePointControllerSupervisor;
  const char* userSinglePointControllerSupervisor;
  const char* timingControllerSupervisor;
  const char* timingExpert;
  const char* sampleOutputRouteExpert;
  const char* scanningFrontEndSupervisor;
};

struct tAICaps {
  // The number of AI calibration records (one per converter).
  tGiven<uint32_t> calibrationRecordCount;
  tAIConverterRecord converter;
  tAITimingRecord timing;
  tAIFIFORecord fifo;
  tAITransferRecord transfer;
  tAISinglePointRecord singlePoint;
  tGiven<uint8_t> singlePointAllowed;
  tAIFlagsBlock flags;
  tGiven<uint8_t> updateRateCommittal;
  // Admits acquisition type 12522 and the attributes 0x22ED to 0x22EF.
  tGiven<uint8_t> singlePointTiming;
  uint8_t rangeCommittal;          // 0
  uint8_t allowsRequestFIFOLevel;  // 0
  tGiven<uint8_t> unsignedOnly;
  uint8_t allows0x18F5Change;  // 0
  tGiven<const char* const*> analogTriggerTerminalNames;
  // Null: no analog trigger.
  tGiven<const tAnalogTriggerCaps*> analogTrigger;
  tAINamesBlock names;
  // Fields of the device attribute reflection.
  tGiven<const void*> extensionBlock;
  tGiven<uint8_t> triggerUsageFlags[3];
  tGiven<const uint8_t*> transferFlags;
  tGiven<uint8_t> extraUsage;
};

}  // namespace nQVTARNRLP100
