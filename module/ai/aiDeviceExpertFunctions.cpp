#include "module/ai/aiDeviceExpertFunctions.h"

#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

constexpr char kConvertSpanPath[] = "source/qvmfxx/ai/aiConversions";

// The lines the reports of this file carry.
constexpr uint32_t kLineFIFOThresholdUnavailable = 53;
constexpr uint32_t kLineFIFOThresholdNoFamilyForm = 60;
constexpr uint32_t kLineFIFOThresholdNoDepth = 67;
constexpr uint32_t kLineConvertSpanDataMissing = 40;

}  // namespace

uint32_t computeFIFOThreshold(const nQVTARNRLP100::tProductDescriptorRecord& product, uint32_t n,
                              nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  const nQVTARNRLP100::tAICaps* ai = product.aiCaps;
  if (n == 0 || ai == nullptr || !ai->fifo.multiplier.isGiven()) {
    setStatus(status, kStatusInternalError, kAIDeviceExpertPath, kLineFIFOThresholdUnavailable);
    return 0;
  }
  uint32_t base = 0;
  if (const nQVTARNRLP100::tFIFOThresholdNumerator* row = nQVTARNRLP100::fixedFIFOThresholdNumerators(product)) {
    while (row->productID != 0 && row->productID != product.productID) ++row;
    if (row->productID == 0) {
      setStatus(status, kStatusInternalError, kAIDeviceExpertPath, kLineFIFOThresholdNoFamilyForm);
      return 0;
    }
    base = row->numerator / n + 4096;
  } else {
    const auto& fifo = ai->fifo;
    if (!fifo.fifoDepth.isGiven() || !fifo.divisor.isGiven() || fifo.divisor.value == 0) {
      setStatus(status, kStatusInternalError, kAIDeviceExpertPath, kLineFIFOThresholdNoDepth);
      return 0;
    }
    base = fifo.fifoDepth.value / fifo.divisor.value / n;
  }
  return base * ai->fifo.multiplier.value;
}

double computeConvertSpan(const nQVTARNRLP100::tProductDescriptorRecord* productRecord, uint32_t count, double extra,
                          const f64k& interval, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return -1.0;
  const nQVTARNRLP100::tAICaps* ai = productRecord != nullptr ? productRecord->aiCaps : nullptr;
  const nQVTARNRLP100::tFrontEndADCRecord* adc = ai != nullptr ? ai->converter.frontEndADC : nullptr;
  const nQVTARNRLP100::tTimebaseCaps* timebase = productRecord != nullptr ? productRecord->timebaseCaps : nullptr;
  if (adc == nullptr || !adc->extraTicksPerScan.isGiven() || timebase == nullptr ||
      !(timebase->masterTimebaseRate > 0.0)) {
    setStatus(status, kStatusInternalError, kConvertSpanPath, kLineConvertSpanDataMissing);
    return -1.0;
  }
  const double d = static_cast<double>(adc->extraTicksPerScan.value) / timebase->masterTimebaseRate;
  const double step = interval.known ? interval.value : d;
  return (static_cast<double>(count) - 1.0) * step + d + extra;
}

}  // namespace nQVTARNX100
