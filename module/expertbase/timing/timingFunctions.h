// Functions the timing experts share: the typed casts of attribute objects,
// the tolerant comparisons of rates and the read of a 64-bit device property
// from the configuration store.
#pragma once

#include "module/expertbase/toolbox/f64k.h"
#include "module/expertbase/toolbox/saturatingConversions.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/status/setStatus.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

// The absolute tolerance of the timing experts' rate comparisons.
inline constexpr double kRateTolerance = 1e-7;

// The object as a tAttribute<T>; null when the status already holds an
// error, and -89000 (a bare code) with null when the object is null or of
// another type.
template <class T>
nQVQATA200::tAttribute<T>* castToAttribute(nQVHUXO100::tObject* object, nQVTRAX100::tStatus2& status) {
  return nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(object, status);
}

// Comparisons of a double with a tolerant value: each holds when the two are
// equal or closer than the tolerance, and otherwise compares plainly.
namespace nTolerantValue {
// x equals t.value.
bool equals(double x, const tTolerantValue& t) noexcept;
// The negation of equals.
bool differs(const tTolerantValue& t, double x) noexcept;
// t.value <= x.
bool isLessOrEqual(const tTolerantValue& t, double x) noexcept;
// x <= t.value.
bool isGreaterOrEqual(double x, const tTolerantValue& t) noexcept;
}  // namespace nTolerantValue

// The 64-bit value the store object gives for the property.  A null object
// sets -50004; a failing read sets the store's result, except a missing
// property (0x80040309), which becomes -50401.  Nothing is read, and the
// result is 0, when the code already holds an error.
uint64_t readDeviceProperty(nQVVTS000::IvtsObjectEZPtr device, uint32_t propertyID, int32_t& status);

}  // namespace nQVTARNX100
