// Range descriptions that every timing family (AI, AO, DI, DO) uses with the
// same contents (or that two of them share): trigger types and their edges,
// levels and conditions, wait and sample modes, sample timing, delay units,
// coupling, the off-only switch and the reference-clock rates.
// Held once here; of internal linkage, as the pools' address comparisons
// need, so each translation unit that stores a family's lists has its own.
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

constexpr int32_t kActiveLevelValues[] = {10093, 10107};
constexpr auto kActiveLevels = discreteOf(kActiveLevelValues);
constexpr double kAllReferenceRateValues[] = {1e7, 2e7, 1e8};
constexpr auto kAllReferenceRates = discreteOf(kAllReferenceRateValues);
constexpr int32_t kBufferedSampleModeValues[] = {10178, 10123};
inline constexpr const auto& kBufferedSampleModes = nSharedRanges::kI32Set<10178, 10123>;
constexpr int32_t kCouplingValues[] = {10050};
inline constexpr const auto& kCouplings = nSharedRanges::kI32Set<10050>;
constexpr int32_t kDelayUnitValues[] = {10286, 10364, 10304};
constexpr auto kDelayUnits = discreteOf(kDelayUnitValues);
constexpr int32_t kEdgeTriggerValues[] = {10099, 10103, 10150, 10230};
constexpr auto kEdgeTriggers = discreteOf(kEdgeTriggerValues);
constexpr int32_t kEdgeValues[] = {10280, 10171};
inline constexpr const auto& kEdges = nSharedRanges::kI32Set<10280, 10171>;
constexpr double kHighReferenceRateValues[] = {1e8};
constexpr auto kHighReferenceRates = discreteOf(kHighReferenceRateValues);
constexpr int32_t kLevelTriggerValues[] = {10101, 10103, 10152, 10230};
constexpr auto kLevelTriggers = discreteOf(kLevelTriggerValues);
constexpr int32_t kLevelValues[] = {10192, 10214};
constexpr auto kLevels = discreteOf(kLevelValues);
constexpr double kLowReferenceRateValues[] = {1e7, 2e7};
constexpr auto kLowReferenceRates = discreteOf(kLowReferenceRateValues);
constexpr int32_t kPauseWindowConditionValues[] = {10199, 10251};
constexpr auto kPauseWindowConditions = discreteOf(kPauseWindowConditionValues);
constexpr int32_t kSampleModeValues[] = {10178, 10123, 12522};
constexpr auto kSampleModes = discreteOf(kSampleModeValues);
constexpr int32_t kWaitModeValues[] = {12523, 12524, 12525};
inline constexpr const auto& kWaitModes = nSharedRanges::kI32Set<12523, 12524, 12525>;
constexpr int32_t kWindowConditionValues[] = {10163, 10208};
constexpr auto kWindowConditions = discreteOf(kWindowConditionValues);
constexpr int32_t kDigitalEdgeValues[] = {10150, 10230};
constexpr auto kDigitalEdgeTriggers = discreteOf(kDigitalEdgeValues);
constexpr int32_t kDigitalLevelValues[] = {10152, 10230};
constexpr auto kDigitalLevelTriggers = discreteOf(kDigitalLevelValues);
constexpr int32_t kNoTriggerValues[] = {10230};
inline constexpr const auto& kNoTrigger = nSharedRanges::kI32Set<10230>;
constexpr uint32_t kOffOnlyValues[] = {0};
inline constexpr const auto& kOffOnly = nSharedRanges::kU32Set<0>;
constexpr int32_t kSampleTimingValues[] = {10388, 10390};
constexpr auto kSampleTimings = discreteOf(kSampleTimingValues);

}  // namespace nQVTARNX100::nTimingRanges
