/*
 * Implements the tolerant comparisons, which all rest on one closeness test, and a device property
 * read that reports through a plain status code.
 */
#include "module/expertbase/timing/timingFunctions.h"

#include <cmath>

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;

using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusPropertyMissing;

// The equality test comes first for infinities: their difference is NaN, which is below no
// tolerance. The limit itself is excluded.
bool close(double a, double b, double tolerance) noexcept { return a == b || std::fabs(a - b) < tolerance; }

}  // namespace

namespace nTolerantValue {

bool equals(double x, const tTolerantValue& t) noexcept { return close(x, t.value, t.tolerance); }

bool differs(const tTolerantValue& t, double x) noexcept { return !equals(x, t); }

// With a tolerance of 1e-7, a value of 100.00000005 still counts as less than or equal to 100.
bool isLessOrEqual(const tTolerantValue& t, double x) noexcept {
  return close(t.value, x, t.tolerance) || t.value <= x;
}

bool isGreaterOrEqual(double x, const tTolerantValue& t) noexcept {
  return close(x, t.value, t.tolerance) || x <= t.value;
}

}  // namespace nTolerantValue

uint64_t readDeviceProperty(nQVVTS000::IvtsObjectEZPtr device, uint32_t propertyID, int32_t& status) {
  if (status < 0) return 0;
  if (!device) {
    setStatus(status, kStatusNullObject);
    return 0;
  }
  uint64_t value = 0;
  const nQVWIN000::HRESULT result = device->GetPropertyU64(propertyID, &value);
  if (result < 0) {
    // Only a missing property gets a code of its own; other failures pass through unchanged.
    setStatus(status, result == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : result);
    return 0;
  }
  return value;
}

}  // namespace nQVTARNX100
