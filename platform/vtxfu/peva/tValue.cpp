/*
 * Moves numbers between the two 32-bit integer types and double through the virtual asInteger and
 * asDouble, so neither side needs the other's concrete type. Construction and assign share
 * convert, but only assign first turns away lists. The member templates are defined here and
 * instantiated at the end for the three types the header declares extern.
 */
#include "platform/vtxfu/peva/tValue.h"

#include <cmath>
#include <limits>

namespace nQVPEVA100 {
namespace {

template <class T>
T convert(const iValue& v) {
  if constexpr (std::is_same_v<T, double>) {
    return v.asDouble();
  } else {
    // Integers pass through 64 bits and keep the low 32, so an i32 of -1 read as uint32_t gives
    // 4294967295.
    if (v.kind() != tValueKind::f64) return static_cast<T>(v.asInteger());
    const double d = v.asDouble();
    if (!(d == d)) return 0;
    // The bounds come before the cast because converting an out-of-range double to an integer is
    // undefined. For -3.7 a uint32_t gets 0 here, while an int32_t passes both tests and gets -3.
    if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(d);
  }
}

}  // namespace

iValue::~iValue() = default;

template <class T>
tValue<T>::tValue(const iValue& other, nQVTRAX100::tStatus2& status) noexcept {
  if (status.isNotFatal()) mValue = convert<T>(other);
}

template <class T>
tValueKind tValue<T>::kind() const noexcept {
  if constexpr (std::is_same_v<T, double>) return tValueKind::f64;
  if constexpr (std::is_same_v<T, uint32_t>) return tValueKind::u32;
  return tValueKind::i32;
}

template <class T>
int64_t tValue<T>::asInteger() const noexcept {
  if constexpr (std::is_same_v<T, double>) {
    // NaN is tested first because fmin would drop it and return 9.2e18. That limit lies below
    // 2^63, which keeps the cast defined.
    return mValue == mValue ? static_cast<int64_t>(std::trunc(std::fmax(std::fmin(mValue, 9.2e18), -9.2e18))) : 0;
  } else {
    return static_cast<int64_t>(mValue);
  }
}

template <class T>
double tValue<T>::asDouble() const noexcept {
  return static_cast<double>(mValue);
}

template <class T>
iValue* tValue<T>::clone(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  iValue* copy = nQVKEVA100::newObject<tValue<T>>(&code, mValue);
  if (copy == nullptr) nQVTRAX100::recordPlatformStatus(status, -50352, "qvvtxfu", "qvpeva\\tValue", __LINE__);
  return copy;
}

template <class T>
void tValue<T>::assign(const iValue& other, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const tValueKind k = other.kind();
  // The kind is checked before mValue is touched, so a refused list leaves the old number in
  // place.
  if (k != tValueKind::i32 && k != tValueKind::u32 && k != tValueKind::f64) {
    nQVTRAX100::recordPlatformStatus(status, kStatusValueKindMismatch, "qvvtxfu", "qvpeva\\tValue", __LINE__);
    return;
  }
  mValue = convert<T>(other);
}

template class tValue<int32_t>;
template class tValue<uint32_t>;
template class tValue<double>;

}  // namespace nQVPEVA100
