#include "module/ai/aiConversions.h"

#include <cmath>

#include "module/runtime/status/setStatus.h"
#include "platform/traxu/reportables.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

constexpr char kConvertSpanPath[] = "source/qvmfxx/ai/aiConversions";
constexpr uint32_t kLineConvertSpanDataMissing = 40;

constexpr double kCountTolerance = 1e-7;

// A double already rounded to a whole number, saturated into u32 (NaN 0).
uint32_t saturate(double c) noexcept {
  if (!(c > 0.0)) return 0;
  if (c > 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(c);
}

}  // namespace

uint32_t ceilToUInt32Tolerant(double x) noexcept { return saturate(std::ceil(x - kCountTolerance)); }

uint32_t floorToUInt32Tolerant(double x) noexcept { return saturate(std::floor(x + kCountTolerance)); }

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

void addU64ReportItem(nQVTRAX100::tStatus2Description& description, int32_t key, uint64_t value,
                      nQVTRAX100::tStatus2& status) {
  nQVTRAX100::tIntrinsicTypeReportable<uint64_t> item(value, status);
  description.addReportItem(key, item, status);
}

}  // namespace nQVTARNX100

namespace nQVPUNT100 {
namespace {

constexpr char kTypeConversionPath[] = "dep_mirror/deps/qvpunt/includes/qvpunt/typeConversion";
constexpr uint32_t kLineOutOfRange = 87;

}  // namespace

uint32_t convertToUInt32(double x, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!(x >= -2147483648.0 && x <= 4294967295.0)) {
    nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusInternalError, kTypeConversionPath,
                                         kLineOutOfRange);
    return 0;
  }
  if (x < 0.0) return static_cast<uint32_t>(static_cast<int32_t>(x));
  return static_cast<uint32_t>(x);
}

}  // namespace nQVPUNT100
