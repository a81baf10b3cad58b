// A product row's data as the AI timing experts read it, copied so that a
// test or a benchmark can complete it or change a flag: the record with its
// AI capability, front-end ADC, timing-ASIC and bus records.  The real rows
// leave out words that the timing verification reads (it refuses such a row
// with -50150): most rows converter, divisor and timing-record words, every
// row the even-spacing flag and every row but the simulated device the FIFO
// divisor; completed() fills only those.  withTestConverter() gives a row the
// converter of the completion whatever the row holds, for a test that
// depends on those figures.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/korau/tKORACaps.h"

namespace nQVTEST000 {

// Gives every word the timing verification reads that the row leaves out,
// with values of a 100 MHz multiplexed converter: a minimum ADC divisor of
// 100 (1 MS/s), convert periods of 100 ticks, 20 extra ticks per scan,
// delay divisors 2 to 16777215 and convert divisors 2 to 65535.
inline void completeAITimingWords(nQVTARNRLP100::tAICaps& ai, nQVTARNRLP100::tFrontEndADCRecord& adc) {
  using nQVTARNRLP100::known;
  if (!adc.minimumDivisor.isGiven()) adc.minimumDivisor = known<uint32_t>(100);
  if (!adc.maximumDivisor.isGiven()) adc.maximumDivisor = known<uint32_t>(0xFFFFFFFF);
  if (!adc.extraTicksPerScan.isGiven()) adc.extraTicksPerScan = known<uint32_t>(20);
  if (!ai.converter.singleChannelConvertTicks.isGiven()) ai.converter.singleChannelConvertTicks = known<uint32_t>(100);
  if (!ai.converter.multiChannelConvertTicks.isGiven()) ai.converter.multiChannelConvertTicks = known<uint32_t>(100);
  if (!ai.fifo.divisor.isGiven()) ai.fifo.divisor = known<uint32_t>(2);
  if (!ai.singlePoint.words[4].isGiven()) ai.singlePoint.words[4] = known<uint32_t>(4);
  if (!ai.timing.delayDivisorMinimum.isGiven()) ai.timing.delayDivisorMinimum = known<uint32_t>(2);
  if (!ai.timing.delayDivisorMaximum.isGiven()) ai.timing.delayDivisorMaximum = known<uint32_t>(0xFFFFFF);
  if (!ai.timing.convertDivisorMinimum.isGiven()) ai.timing.convertDivisorMinimum = known<uint32_t>(2);
  if (!ai.timing.convertDivisorMaximum.isGiven()) ai.timing.convertDivisorMaximum = known<uint32_t>(0xFFFF);
  if (!ai.timing.evenSpacing.isGiven()) ai.timing.evenSpacing = known<uint8_t>(0);
  if (!ai.updateRateCommittal.isGiven()) ai.updateRateCommittal = known<uint8_t>(0);
}

// Takes back the converter and divisor words completeAITimingWords gives, so
// that it gives them again whatever the row holds.
inline void clearAIConverterWords(nQVTARNRLP100::tAICaps& ai, nQVTARNRLP100::tFrontEndADCRecord& adc) {
  adc.minimumDivisor = nQVTARNRLP100::kNotGiven;
  adc.maximumDivisor = nQVTARNRLP100::kNotGiven;
  adc.extraTicksPerScan = nQVTARNRLP100::kNotGiven;
  ai.converter.singleChannelConvertTicks = nQVTARNRLP100::kNotGiven;
  ai.converter.multiChannelConvertTicks = nQVTARNRLP100::kNotGiven;
  ai.timing.delayDivisorMinimum = nQVTARNRLP100::kNotGiven;
  ai.timing.delayDivisorMaximum = nQVTARNRLP100::kNotGiven;
  ai.timing.convertDivisorMinimum = nQVTARNRLP100::kNotGiven;
  ai.timing.convertDivisorMaximum = nQVTARNRLP100::kNotGiven;
}

// A row's product data, copied so that a test may complete or change it.
struct tAITimingProduct {
  explicit tAITimingProduct(uint32_t row) {
    const nQVTARNRLP100::tProductDescriptorRecord* base = nQVTARNRLP100::kProductTable[row];
    record = *base;
    ai = *base->aiCaps;
    adc = *base->aiCaps->converter.frontEndADC;
    ai.converter.frontEndADC = &adc;
    record.aiCaps = &ai;
    if (base->timingASICCaps != nullptr) {
      kora = *base->timingASICCaps;
      record.timingASICCaps = &kora;
    }
    if (base->busDescriptor != nullptr) {
      bus = *base->busDescriptor;
      record.busDescriptor = &bus;
    }
  }
  tAITimingProduct(const tAITimingProduct&) = delete;
  tAITimingProduct& operator=(const tAITimingProduct&) = delete;

  // Gives every word the timing verification reads that the row leaves
  // out (completeAITimingWords).
  tAITimingProduct& completed() {
    completeAITimingWords(ai, adc);
    return *this;
  }
  // The converter of the completion in place of the row's own: a minimum
  // ADC divisor of 100, convert periods of 100 ticks, 20 extra ticks per
  // scan, delay divisors 2 to 16777215 and convert divisors 2 to 65535;
  // then completed().
  tAITimingProduct& withTestConverter() {
    clearAIConverterWords(ai, adc);
    return completed();
  }
  // The timing ASIC without trigger filtering: no filter-line manager.
  tAITimingProduct& withoutFilterLines() {
    kora.triggerFiltering = nullptr;
    return *this;
  }

  nQVTARNRLP100::tProductDescriptorRecord record{};
  nQVTARNRLP100::tAICaps ai{};
  nQVTARNRLP100::tFrontEndADCRecord adc{};
  nQVKORARLP100::tKORACaps kora{};
  nQVTARNRLP100::tBusDescriptor bus{};
};

}  // namespace nQVTEST000
