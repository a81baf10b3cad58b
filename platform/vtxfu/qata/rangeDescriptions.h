// Static range descriptions: constant records in the byte layouts the
// generated initializers and the range factory agree on (little-endian,
// natural alignment, 8-byte aligned).  The range factory turns each into a
// shared range object.
//
//   discrete    24 bytes  0: values pointer   8: u64 count   16: u32 A   20: u32 B
//   continuous  16 bytes (u32)      0: min  4: max  8: u32 A  12: u32 B
//               24 bytes (u64, f64) 0: min  8: max 16: u32 A  20: u32 B
//   interval    24 bytes (u32)      0: min  4: max  8: step  12: 0  16: 2  20: 0
//
// A and B are the coercion words; tRange.h says what they select.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/base/qvbase.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVQATA200 {

// The discrete list's element type: the value itself, or for wide strings a
// pointer to a zero-terminated UTF-16 string.
template <class T>
struct tRangeElement {
  using type = T;
};
template <>
struct tRangeElement<nQVVTXS100::tCaseInsensitiveBasicString> {
  using type = const char16_t*;
};
template <class T>
using tRangeElementT = typename tRangeElement<T>::type;

// T = int32_t, uint32_t, uint64_t, double or the case-insensitive string.
template <class T>
struct alignas(8) tDiscreteRangeFlyweight {
  const tRangeElementT<T>* values;
  uint64_t count;
  uint32_t coercionA;
  uint32_t coercionB;
};

template <class T>
struct tContinuousRangeFlyweight;

template <>
struct alignas(8) tContinuousRangeFlyweight<uint32_t> {
  uint32_t minimum;
  uint32_t maximum;
  uint32_t coercionA;
  uint32_t coercionB;
};
template <>
struct alignas(8) tContinuousRangeFlyweight<uint64_t> {
  uint64_t minimum;
  uint64_t maximum;
  uint32_t coercionA;
  uint32_t coercionB;
};
template <>
struct alignas(8) tContinuousRangeFlyweight<double> {
  double minimum;
  double maximum;
  uint32_t coercionA;
  uint32_t coercionB;
};

template <class T>
struct tIntervalRangeFlyweight;

template <>
struct alignas(8) tIntervalRangeFlyweight<uint32_t> {
  uint32_t minimum;
  uint32_t maximum;
  uint32_t step;
  uint32_t reserved0;  // 0
  uint32_t form;       // 2
  uint32_t reserved1;  // 0
};

// The trailing words every interval description carries.
inline constexpr uint32_t kIntervalForm = 2;

// Builds an interval description with its fixed trailing words.
constexpr tIntervalRangeFlyweight<uint32_t> makeIntervalRange(uint32_t minimum, uint32_t maximum,
                                                              uint32_t step) noexcept {
  return {minimum, maximum, step, 0, kIntervalForm, 0};
}

namespace nLayout {

template <class D>
constexpr bool isPlainRecord = std::is_standard_layout_v<D>&& std::is_trivially_copyable_v<D>;

#define QV_CHECK_DISCRETE_LAYOUT(T)                                     \
  static_assert(sizeof(tDiscreteRangeFlyweight<T>) == 24);              \
  static_assert(alignof(tDiscreteRangeFlyweight<T>) == 8);              \
  static_assert(offsetof(tDiscreteRangeFlyweight<T>, values) == 0);     \
  static_assert(offsetof(tDiscreteRangeFlyweight<T>, count) == 8);      \
  static_assert(offsetof(tDiscreteRangeFlyweight<T>, coercionA) == 16); \
  static_assert(offsetof(tDiscreteRangeFlyweight<T>, coercionB) == 20); \
  static_assert(isPlainRecord<tDiscreteRangeFlyweight<T>>);
QV_CHECK_DISCRETE_LAYOUT(int32_t)
QV_CHECK_DISCRETE_LAYOUT(uint32_t)
QV_CHECK_DISCRETE_LAYOUT(uint64_t)
QV_CHECK_DISCRETE_LAYOUT(double)
QV_CHECK_DISCRETE_LAYOUT(nQVVTXS100::tCaseInsensitiveBasicString)
#undef QV_CHECK_DISCRETE_LAYOUT

static_assert(sizeof(tContinuousRangeFlyweight<uint32_t>) == 16);
static_assert(alignof(tContinuousRangeFlyweight<uint32_t>) == 8);
static_assert(offsetof(tContinuousRangeFlyweight<uint32_t>, minimum) == 0);
static_assert(offsetof(tContinuousRangeFlyweight<uint32_t>, maximum) == 4);
static_assert(offsetof(tContinuousRangeFlyweight<uint32_t>, coercionA) == 8);
static_assert(offsetof(tContinuousRangeFlyweight<uint32_t>, coercionB) == 12);
static_assert(isPlainRecord<tContinuousRangeFlyweight<uint32_t>>);

#define QV_CHECK_CONTINUOUS64_LAYOUT(T)                                   \
  static_assert(sizeof(tContinuousRangeFlyweight<T>) == 24);              \
  static_assert(alignof(tContinuousRangeFlyweight<T>) == 8);              \
  static_assert(offsetof(tContinuousRangeFlyweight<T>, minimum) == 0);    \
  static_assert(offsetof(tContinuousRangeFlyweight<T>, maximum) == 8);    \
  static_assert(offsetof(tContinuousRangeFlyweight<T>, coercionA) == 16); \
  static_assert(offsetof(tContinuousRangeFlyweight<T>, coercionB) == 20); \
  static_assert(isPlainRecord<tContinuousRangeFlyweight<T>>);
QV_CHECK_CONTINUOUS64_LAYOUT(uint64_t)
QV_CHECK_CONTINUOUS64_LAYOUT(double)
#undef QV_CHECK_CONTINUOUS64_LAYOUT

static_assert(sizeof(tIntervalRangeFlyweight<uint32_t>) == 24);
static_assert(alignof(tIntervalRangeFlyweight<uint32_t>) == 8);
static_assert(offsetof(tIntervalRangeFlyweight<uint32_t>, minimum) == 0);
static_assert(offsetof(tIntervalRangeFlyweight<uint32_t>, maximum) == 4);
static_assert(offsetof(tIntervalRangeFlyweight<uint32_t>, step) == 8);
static_assert(offsetof(tIntervalRangeFlyweight<uint32_t>, reserved0) == 12);
static_assert(offsetof(tIntervalRangeFlyweight<uint32_t>, form) == 16);
static_assert(offsetof(tIntervalRangeFlyweight<uint32_t>, reserved1) == 20);
static_assert(isPlainRecord<tIntervalRangeFlyweight<uint32_t>>);

}  // namespace nLayout

}  // namespace nQVQATA200
