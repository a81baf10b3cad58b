// The module's own instances of the attribute operations: setting a value
// with immediate commitment and roll-back, the storage checks of string and
// vector copies, and the constructors of the wide-string and double-vector
// attributes.
#include <type_traits>
#include <utility>
#include "module/runtime/constants/attributeIDs.h"

#include "module/expertbase/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVQATA200 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::kComponent;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNX100::kAttributePath;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

using nQVTARNR100::kStatusAttributesLocked;
using nQVTARNR100::kStatusMemoryFull;
constexpr uint32_t kLineStringStorage = 445;
constexpr uint32_t kLineVectorStorage = 503;
constexpr uint32_t kInitialStringUnits = 8;

template <class T>
constexpr bool isString = std::is_same_v<T, tCIString>;
template <class T>
constexpr bool isVector = std::is_same_v<T, tDoubleVector>;
template <class T>
constexpr bool hasStorage = isString<T> || isVector<T>;
// Types without storage would get the vector line too, but the callers use this only for strings
// and vectors.
template <class T>
constexpr uint32_t storageLine = isString<T> ? kLineStringStorage : kLineVectorStorage;

// Copies src into dst; false when dst could not get the storage for it.
bool assignCopy(tCIString& dst, const tCIString& src) {
  if (&dst == &src) return true;
  // The flag is cleared first, so the result speaks of this copy alone and not of an earlier
  // failure.
  dst.clearAllocationFailed();
  dst.assign(src.data(), src.size());
  return !dst.allocationFailed();
}
bool assignCopy(tDoubleVector& dst, const tDoubleVector& src) {
  if (&dst == &src) return true;
  dst.clearAllocationFailed();
  dst.assign(src.data(), src.size());
  return !dst.allocationFailed();
}

// The storage check of one copy.
template <class C>
void checkStorage(const C& copy, tStatus2& status, uint32_t line) {
  if (copy.allocationFailed()) setStatus(status, kStatusMemoryFull, kAttributePath, line);
}

template <class T>
bool sameValue(const T& a, const T& b) {
  // Scalars compare with ==, so a double NaN differs even from itself and setting it again is not
  // taken as unchanged.
  if constexpr (isString<T>) {
    return a.compare(b) == 0;
  } else if constexpr (isVector<T>) {
    return !doubleVectorsDiffer(a, b);
  } else {
    return a == b;
  }
}

// The value state a set stores: 1 for signed 32-bit and 64-bit values, 2
// for double vectors, the caller's state otherwise.
template <class T>
uint32_t storedState(uint32_t state) {
  if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint64_t>) {
    return kValueStateApplication;
  } else if constexpr (isVector<T>) {
    return kValueStateDriver;
  } else {
    return state;
  }
}

}  // namespace

// ---- constructors -----------------------------------------------------------

template <>
tAttribute<tCIString>::tAttribute() noexcept {
  mDefault.reserve(kInitialStringUnits);
  mRequested.reserve(kInitialStringUnits);
  mEffective.reserve(kInitialStringUnits);
}

template <>
tAttribute<tCIString>::tAttribute(nQVVTXA100::tAttributeID id) noexcept : tAttributeBase(id) {
  mDefault.reserve(kInitialStringUnits);
  mRequested.reserve(kInitialStringUnits);
  mEffective.reserve(kInitialStringUnits);
}

template <>
tAttribute<tDoubleVector>::tAttribute() noexcept : tAttributeBase(nQVTARNR100::nAttributes::kScalingCoefficients) {}

template <>
tAttribute<tDoubleVector>::tAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) : tAttributeBase(id) {
  // The three copies are constructed before the body runs, so the check sees a failure in any of
  // them.
  _checkAllocation(status);
}

// ---- set, commit and roll back ----------------------------------------------

template <class T>
uint32_t tAttribute<T>::_setValue(uint32_t state, const T& value, tStatus2& status) {
  // Returns 1 once the members are written and 0 when the value is unchanged or refused. The value
  // is copied and coerced into a local first, so a refusal by the lock, the storage or the range
  // leaves the attribute as it was.
  if (status.isFatal()) return 0;
  iTaskFacade* facade = getTaskFacade();
  const bool locked = facade != nullptr && facade->areAttributesLocked(status);
  // Asking for the lock can itself fail, and then its answer must not be used.
  if (status.isFatal()) return 0;
  // A locked task still accepts the value when a committal strategy is set, because setValue then
  // invokes the strategy right after the store.
  if (locked && getCommittalStrategy() == nullptr) {
    setStatusAndDescription(status, kStatusAttributesLocked, kComponent, kAttributePath, __LINE__);
    return 0;
  }
  const uint32_t newState = storedState<T>(state);
  // The comparison is with the requested copy, not the effective one. If the range coerced 12 to
  // 10, setting 12 again in the same state returns 0, while setting 10 is a new request.
  if (sameValue(value, mRequested) && getValueState() == newState) return 0;

  T coerced{};
  if constexpr (hasStorage<T>) {
    if (!assignCopy(coerced, value)) {
      setStatus(status, kStatusMemoryFull, kAttributePath, storageLine<T>);
      return 0;
    }
  } else {
    coerced = value;
  }
  // Double vectors are stored as given; no range is applied to them.
  if constexpr (!isVector<T>) {
    if (mRange != nullptr) mRange->coerce(coerced, id(), mRangeDescription, status);
  }
  if (status.isFatal()) return 0;

  // The checks that can refuse the value stand above this line, since the members change from here
  // on. With a committal strategy set, setValue undoes these writes if the status turns fatal.
  setValueState(newState);
  setVerificationWord(0);
  if constexpr (hasStorage<T>) {
    // The requested copy keeps the caller's own value and the effective copy takes the coerced
    // one, so 12 coerced to 10 leaves 12 requested and 10 effective.
    assignCopy(mRequested, value);
    checkStorage(mRequested, status, storageLine<T>);
    mEffective = std::move(coerced);
    checkStorage(mEffective, status, storageLine<T>);
  } else {
    mRequested = value;
    mEffective = coerced;
  }
  return 1;
}

template <class T>
uint32_t tAttribute<T>::setValue(uint32_t state, const T& value, tStatus2& status) {
  // Without a strategy this is a plain store. With one, the old state is saved, the value stored
  // and committed, and the old state put back if either step leaves the status fatal.
  if (getCommittalStrategy() == nullptr) return _setValue(state, value, status);
  if (status.isFatal()) return 0;

  const uint32_t savedState = getValueState();
  const uint32_t savedVerification = getVerificationWord();
  T savedRequested{};
  T savedEffective{};
  if constexpr (hasStorage<T>) {
    // Both copies are made before the first write. If one cannot be made, the call ends with the
    // attribute unchanged, so a roll-back has complete copies to restore.
    if (!assignCopy(savedRequested, mRequested) || !assignCopy(savedEffective, mEffective)) {
      setStatus(status, kStatusMemoryFull, kAttributePath, storageLine<T>);
      return 0;
    }
  } else {
    savedRequested = mRequested;
    savedEffective = mEffective;
  }

  // The return value is dropped on purpose of the next call: the strategy is invoked even when the
  // value did not change, and its result is what the caller receives.
  _setValue(state, value, status);
  const uint32_t result = _invokeCommittalStrategy(status);
  if (status.isFatal()) {
    // The saved copies go back by exchange, which needs no storage.
    setValueState(savedState);
    setVerificationWord(savedVerification);
    if constexpr (hasStorage<T>) {
      mRequested.swap(savedRequested);
      mEffective.swap(savedEffective);
    } else {
      mRequested = savedRequested;
      mEffective = savedEffective;
    }
    return 0;
  }
  return result;
}

// ---- wide strings and double vectors ------------------------------------------

template <class T>
void tAttribute<T>::initializeValue(const T& value, tStatus2& status) {
  if (status.isFatal()) return;
  setVerificationWord(0);
  setValueState(kValueStateInitialized);
  for (T* copy : {&mDefault, &mRequested, &mEffective}) {
    // The loop goes on after a failed copy, so the remaining copies are still attempted.
    if (!assignCopy(*copy, value)) setStatus(status, kStatusMemoryFull, kAttributePath, storageLine<T>);
  }
}

// Changes the effective copy alone; the requested copy, the value state and the verification word
// stay. An equal value gives the zero result. The result type differs by instance: uint32_t for
// strings, bool for double vectors.
template <class T>
typename tAttribute<T>::tUpdateResult tAttribute<T>::updateValue(const T& value, tStatus2& status) {
  if (status.isFatal() || sameValue(value, mEffective)) return tUpdateResult{};
  assignCopy(mEffective, value);
  checkStorage(mEffective, status, storageLine<T>);
  return static_cast<tUpdateResult>(1);
}

template <class T>
void tAttribute<T>::setDefaultValue(const T& value, tStatus2& status) {
  if (status.isFatal()) return;
  setVerificationWord(0);
  setValueState(kValueStateInitialized);
  // The requested and effective copies are overwritten along with the default, so a value set
  // earlier does not survive a new default.
  for (T* copy : {&mDefault, &mRequested, &mEffective}) {
    assignCopy(*copy, value);
    checkStorage(*copy, status, storageLine<T>);
  }
}

template <class T>
void tAttribute<T>::_checkAllocation(tStatus2& status) const {
  if (mDefault.allocationFailed() || mRequested.allocationFailed() || mEffective.allocationFailed()) {
    // The vector line is fixed here because only the double-vector instance of this method is
    // made.
    setStatus(status, kStatusMemoryFull, kAttributePath, kLineVectorStorage);
  }
}

bool doubleVectorsDiffer(const tDoubleVector& a, const tDoubleVector& b) noexcept {
  // The sizes are compared first, which keeps b[i] in range below. An element that is NaN counts
  // as different, so {1, NaN} differs from itself and sameValue does not treat it as unchanged.
  if (a.size() != b.size()) return true;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) return true;
  }
  return false;
}

// ---- the instances --------------------------------------------------------------

#define QV_ATTRIBUTE_SET_INSTANCES_(T)                                      \
  template uint32_t tAttribute<T>::setValue(uint32_t, const T&, tStatus2&); \
  template uint32_t tAttribute<T>::_setValue(uint32_t, const T&, tStatus2&);
// The member definitions live in this source file, so other files can link only to the instances
// listed here; a further value type needs its own line.
QV_ATTRIBUTE_SET_INSTANCES_(double)
QV_ATTRIBUTE_SET_INSTANCES_(int32_t)
QV_ATTRIBUTE_SET_INSTANCES_(uint32_t)
QV_ATTRIBUTE_SET_INSTANCES_(uint64_t)
QV_ATTRIBUTE_SET_INSTANCES_(tCIString)
QV_ATTRIBUTE_SET_INSTANCES_(tDoubleVector)
#undef QV_ATTRIBUTE_SET_INSTANCES_

template void tAttribute<tCIString>::initializeValue(const tCIString&, tStatus2&);
template uint32_t tAttribute<tCIString>::updateValue(const tCIString&, tStatus2&);
template bool tAttribute<tDoubleVector>::updateValue(const tDoubleVector&, tStatus2&);
template void tAttribute<tDoubleVector>::setDefaultValue(const tDoubleVector&, tStatus2&);
template void tAttribute<tDoubleVector>::_checkAllocation(tStatus2&) const;

}  // namespace nQVQATA200
