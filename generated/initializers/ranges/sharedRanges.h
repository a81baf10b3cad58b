// The range descriptions that more than one initializer family uses, each
// written once.  A description is named by what it holds: every family that
// needs the range 1024 to 524288 in steps of 512 names kU32Steps<1024, 524288,
// 512>, and so refers to the one object of that content in the whole module.
// The range factory keeps one range object per description, so a range used
// by several families, lists and products is made once.
//
// Each object is an inline variable template: one definition across every
// translation unit that names it, so the families' pools, built in units of
// their own, all hold the same address.
#pragma once

#include <cstdint>
#include <limits>

#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nSharedRanges {

using nQVQATA200::tContinuousRangeFlyweight;
using nQVQATA200::tDiscreteRangeFlyweight;
using nQVQATA200::tIntervalRangeFlyweight;

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kLargest = std::numeric_limits<double>::max();
inline constexpr double kSmallestNormal = std::numeric_limits<double>::min();

template <int32_t... kV>
inline constexpr int32_t kI32Values[] = {kV...};
template <uint32_t... kV>
inline constexpr uint32_t kU32Values[] = {kV...};
template <double... kV>
inline constexpr double kF64Values[] = {kV...};

// Discrete lists of the values given, in their order.
template <int32_t... kV>
inline constexpr tDiscreteRangeFlyweight<int32_t> kI32Set = {kI32Values<kV...>, sizeof...(kV), 0, 0};
template <uint32_t... kV>
inline constexpr tDiscreteRangeFlyweight<uint32_t> kU32Set = {kU32Values<kV...>, sizeof...(kV), 0, 0};
template <double... kV>
inline constexpr tDiscreteRangeFlyweight<double> kF64Set = {kF64Values<kV...>, sizeof...(kV), 0, 0};

// The list that holds only the empty text.
inline constexpr const char16_t* kEmptyTextValues[] = {u""};
inline constexpr tDiscreteRangeFlyweight<nRVIGen::tCIString> kEmptyTextOnly = {kEmptyTextValues, 1, 0, 0};

// Continuous ranges [minimum, maximum].
template <uint32_t kMinimum, uint32_t kMaximum>
inline constexpr tContinuousRangeFlyweight<uint32_t> kU32Span = {kMinimum, kMaximum, 0, 0};
template <double kMinimum, double kMaximum>
inline constexpr tContinuousRangeFlyweight<double> kF64Span = {kMinimum, kMaximum, 0, 0};

// Intervals: minimum + k * step up to maximum.
template <uint32_t kMinimum, uint32_t kMaximum, uint32_t kStep>
inline constexpr tIntervalRangeFlyweight<uint32_t> kU32Steps = nQVQATA200::makeIntervalRange(kMinimum, kMaximum, kStep);

}  // namespace nQVTARNX100::nSharedRanges
