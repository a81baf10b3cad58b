/*
 * Provides timing arithmetic and status-report helpers as mostly free functions that keep no state
 * between calls. The rate functions compute limits, and maximumRateReport turns a comparison with
 * such limits into a status code, a source line and a limit. The item helpers append properties
 * and values to a status description, in the order they are called. narrowDivisorsForDelay tries a
 * divisor selection on copies before it lets the caller's range change.
 */
#include "module/dio/timingFunctions.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cmath>

#include "platform/traxu/reportables.h"

namespace nQVTARNX100::nCDIOTiming {

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;

// A missing product and a missing bus descriptor give the same answer, so callers need no null
// checks.
uint32_t busTypeOf(const nQVTARNRLP100::tProductDescriptorRecord* product) noexcept {
  return product != nullptr && product->busDescriptor != nullptr ? product->busDescriptor->busType
                                                                 : nQVTARNRLP100::kBusTypeNone;
}

double minimumRate(const uint32_t* divisorsBegin, const uint32_t* divisorsEnd, double timebase) noexcept {
  if (divisorsBegin == nullptr || divisorsEnd == divisorsBegin) return 0.0;
  // The last divisor is taken as the largest, so the list must be in ascending order. With a
  // largest divisor of 1 and a timebase of 100000000, the quotient is about 0.023 and the result
  // 0.
  const double largest = static_cast<double>(*(divisorsEnd - 1));
  return std::floor(timebase / (largest * 4294967295.0));
}

double maximumSampleClockRate(double t, double m) noexcept {
  // Subtracting 1e-7 keeps rounding noise from costing a whole step: 10.00000001 gives 10 and not
  // 11. For t = 100000000 and m = 30000000, 3.33 rounds up to 4 and the rate is 25000000.
  const double quotient = std::ceil(t / m - 1e-7);
  uint32_t n = 0;
  // Clamped before the cast, because converting a double too large for uint32_t is undefined.
  if (quotient > 4294967295.0) {
    n = 0xFFFFFFFF;
  } else if (quotient >= 0.0) {
    n = static_cast<uint32_t>(quotient);
  }
  // The cap of half the timebase takes over when n is 1. It also does so when n is 0, where a
  // positive t divided by zero is infinite.
  return std::fmin(t / n, t * 0.5);
}

// A rate equal to a limit passes. With an external limit of 10, an onboard limit of 5 and a rate
// of 7, an external clock gives the onboard-limit status if clean is set and an empty report if
// not, while the onboard clock gives the above-limit status.
tRateLimitReport maximumRateReport(double rate, bool externalClock, double external, double onboard, bool clean,
                                   const tRateLimitLines& lines) noexcept {
  if (externalClock) {
    if (rate > external) return {nQVTARNR100::kStatusRateAboveLimit, lines.externalAboveExternal, external};
    if (rate > onboard && clean) {
      return {nQVTARNR100::kStatusRateAboveOnboardLimit, lines.externalAboveOnboard, external};
    }
    return {};
  }
  if (rate > onboard) return {nQVTARNR100::kStatusRateAboveLimit, lines.onboardAboveOnboard, onboard};
  return {};
}

tMaximumRateRetrieval::~tMaximumRateRetrieval() = default;

void tMaximumRateRetrieval::retrieve(nQVQATA200::iAttribute&, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tLimitsBlock* block = mProduct != nullptr ? mProduct->limitsBlock : nullptr;
  // mLimit is a pointer to member, so one class can check different limits of the block. A missing
  // product, block or value ends in the same error, reported with the path and line this object
  // holds.
  if (block == nullptr || !(block->*mLimit).isGiven()) {
    nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusInternalError, mPath, mLine);
  }
}

bool timingEngineField(int32_t value, uint32_t& field) noexcept {
  switch (value) {
    case nValues::kNone:
      field = 0;
      return true;
    case nValues::kTimingEngineOne:
      field = 1;
      return true;
    case nValues::kTimingEngineTwo:
      field = 2;
      return true;
    default:
      // An unknown value leaves field untouched, so the caller must look at the result before
      // using it.
      return false;
  }
}

void addU64Attribute(tGenericStatusDescription& description, uint32_t attributeID, uint64_t value) {
  addPropertyIDReportItem(description, nReportItems::kProperty, attributeID);
  addU64Item(description, nReportItems::kAttributeValue, value);
}

void addU64Item(tGenericStatusDescription& description, int32_t key, uint64_t value) {
  // The item is built and added under the description's own status, so a failure here does not
  // land in the status being reported.
  nQVTRAX100::tIntrinsicTypeReportable<uint64_t> item(value, description.itemStatus);
  description.addReportItem(key, item, description.itemStatus);
}

tSampleCountDescription::tSampleCountDescription(uint32_t attributeID, uint64_t samples, nQVTRAX100::tStatus2&) {
  addPropertyIDReportItem(*this, nReportItems::kProperty, attributeID);
  addU64Item(*this, nReportItems::kValue, samples);
  // The sample count is added as 64 bits and this maximum as 32, so a count of 4294967296 appears
  // in full beside 4294967295.
  nQVTRAX100::tIntrinsicTypeReportable<uint32_t> largest(0xFFFFFFFF, itemStatus);
  addReportItem(nReportItems::kMaximum, largest, itemStatus);
}

void addUnclockedSinglePointItems(nQVTRAX100::tStatus2Description& description, nQVTRAX100::tStatus2& status) {
  const auto property = [&](uint32_t id) {
    nQVTRAX100::tPropertyIDReportable value(id, status);
    description.addReportItem(nReportItems::kAttribute, value, status);
  };
  property(nQVTARNR100::nAttributes::kSampleTimingType);
  nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(nReportItems::kAttributeValue,
                                                    nQVTARNR100::nAttributes::kSampleTimingType,
                                                    nValues::kSampleTimingOnDemand, description, status);
  // Separates the two pairs of attribute and value, so the order of the calls is the layout of the
  // text.
  description.addNewline(status);
  property(nQVTARNR100::nAttributes::kAcquisitionType);
  nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(nReportItems::kAttributeValue,
                                                    nQVTARNR100::nAttributes::kAcquisitionType,
                                                    nValues::kAcquisitionHardwareTimedSinglePoint, description, status);
}

void addOperation(tControlOperationList& collector, uint32_t id, uint32_t code, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  collector.add(nQVOBLA100::tControlOperation{id, code}, status);
}

void narrowDivisorsForDelay(tTimingExpert& expert, const tOnboardRateLimit& limit, const f64k& delayRate,
                            double masterTimebaseRate, const uint32_t*& low, const uint32_t*& high, const char* path,
                            uint32_t line, nQVTRAX100::tStatus2& status) {
  // A trial run: it works on copies of the range and a status of its own, so neither its choice
  // nor its failure reaches the caller.
  const auto chosenUnder = [&](double onboard) {
    const uint32_t* first = low;
    const uint32_t* last = high;
    nQVTRAX100::tStatus2 own;
    // A limit of 0 skips the selection, which avoids a division by zero and leaves the range
    // whole.
    if (onboard != 0.0)
      expert.selectDivisorForRate(delayRate, masterTimebaseRate / onboard, 4294967295.0, own, &first, &last);
    return first;
  };
  const uint32_t* chosen = nullptr;
  // When decide answers false, low and high stay as the caller passed them.
  if (!limit.decide(chosenUnder, chosen, path, line, status)) return;
  const double onboard = limit.value();
  // The same selection as in the trial, now on the caller's range and status. A master timebase of
  // 100000000 and a limit of 20000000 pass a ratio of 5.
  if (onboard != 0.0)
    expert.selectDivisorForRate(delayRate, masterTimebaseRate / onboard, 4294967295.0, status, &low, &high);
}

}  // namespace nQVTARNX100::nCDIOTiming
