// Range descriptions that every timing family (AI, AO, DI, DO) uses with the
// same contents (or that two of them share): trigger types and their edges,
// levels and conditions, wait and sample modes, sample timing, delay units,
// coupling, the off-only switch and the reference-clock rates.
// Held once here, with the linkage of the shared descriptions
// (sharedRanges.h): one object for every translation unit that stores a
// family's lists, a copy per unit only under the sanitizers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "generated/initializers/ranges/sharedRanges.h"
#include "platform/vtxfu/qata/rangeDescriptions.h"

namespace nQVTARNX100::nTimingRanges {

using nQVQATA200::tDiscreteRangeFlyweight;

template <class T, size_t N>
constexpr tDiscreteRangeFlyweight<T> discreteOf(const T (&values)[N]) {
  return {values, N, 0, 0};
}

QV_SHARED_RANGE int32_t kActiveLevelValues[] = {10093, 10107};
QV_SHARED_RANGE auto kActiveLevels = discreteOf(kActiveLevelValues);
QV_SHARED_RANGE double kAllReferenceRateValues[] = {1e7, 2e7, 1e8};
QV_SHARED_RANGE auto kAllReferenceRates = discreteOf(kAllReferenceRateValues);
QV_SHARED_RANGE int32_t kBufferedSampleModeValues[] = {10178, 10123};
QV_SHARED_RANGE const auto& kBufferedSampleModes = nSharedRanges::kI32_10178_10123;
QV_SHARED_RANGE int32_t kCouplingValues[] = {10050};
QV_SHARED_RANGE const auto& kCouplings = nSharedRanges::kI32_10050;
QV_SHARED_RANGE int32_t kDelayUnitValues[] = {10286, 10364, 10304};
QV_SHARED_RANGE auto kDelayUnits = discreteOf(kDelayUnitValues);
QV_SHARED_RANGE int32_t kEdgeTriggerValues[] = {10099, 10103, 10150, 10230};
QV_SHARED_RANGE auto kEdgeTriggers = discreteOf(kEdgeTriggerValues);
QV_SHARED_RANGE int32_t kEdgeValues[] = {10280, 10171};
QV_SHARED_RANGE const auto& kEdges = nSharedRanges::kI32_10280_10171;
QV_SHARED_RANGE double kHighReferenceRateValues[] = {1e8};
QV_SHARED_RANGE auto kHighReferenceRates = discreteOf(kHighReferenceRateValues);
QV_SHARED_RANGE int32_t kLevelTriggerValues[] = {10101, 10103, 10152, 10230};
QV_SHARED_RANGE auto kLevelTriggers = discreteOf(kLevelTriggerValues);
QV_SHARED_RANGE int32_t kLevelValues[] = {10192, 10214};
QV_SHARED_RANGE auto kLevels = discreteOf(kLevelValues);
QV_SHARED_RANGE double kLowReferenceRateValues[] = {1e7, 2e7};
QV_SHARED_RANGE auto kLowReferenceRates = discreteOf(kLowReferenceRateValues);
QV_SHARED_RANGE int32_t kPauseWindowConditionValues[] = {10199, 10251};
QV_SHARED_RANGE auto kPauseWindowConditions = discreteOf(kPauseWindowConditionValues);
QV_SHARED_RANGE int32_t kSampleModeValues[] = {10178, 10123, 12522};
QV_SHARED_RANGE auto kSampleModes = discreteOf(kSampleModeValues);
QV_SHARED_RANGE int32_t kWaitModeValues[] = {12523, 12524, 12525};
QV_SHARED_RANGE const auto& kWaitModes = nSharedRanges::kI32_12523_12524_12525;
QV_SHARED_RANGE int32_t kWindowConditionValues[] = {10163, 10208};
QV_SHARED_RANGE auto kWindowConditions = discreteOf(kWindowConditionValues);
QV_SHARED_RANGE int32_t kDigitalEdgeValues[] = {10150, 10230};
QV_SHARED_RANGE auto kDigitalEdgeTriggers = discreteOf(kDigitalEdgeValues);
QV_SHARED_RANGE int32_t kDigitalLevelValues[] = {10152, 10230};
QV_SHARED_RANGE auto kDigitalLevelTriggers = discreteOf(kDigitalLevelValues);
QV_SHARED_RANGE int32_t kNoTriggerValues[] = {10230};
QV_SHARED_RANGE const auto& kNoTrigger = nSharedRanges::kI32_10230;
QV_SHARED_RANGE uint32_t kOffOnlyValues[] = {0};
QV_SHARED_RANGE const auto& kOffOnly = nSharedRanges::kU32_0;
QV_SHARED_RANGE int32_t kSampleTimingValues[] = {10388, 10390};
QV_SHARED_RANGE auto kSampleTimings = discreteOf(kSampleTimingValues);

}  // namespace nQVTARNX100::nTimingRanges
