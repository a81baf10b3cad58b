// Attributes: one value of an expert, identified by a 32-bit identifier,
// with three copies of its value (default, requested, effective), two
// state words, optional committal and retrieval strategies and an optional
// shared range.
//
// Fields, in this order: identifier, task facade, committal strategy,
// retrieval strategy, verification word, value-state word (in
// tAttributeBase); default, requested and effective copies, range, range
// description (in tAttribute<T>); observer (in tAttributeObservable<T>).
//
// Value states: 3 after construction, 0 once a generated initializer wrote
// the default, 1 after an application's set, 2 after the driver's own set.
//
// Every instantiation has an identity token of its own, defined once in
// this library (so the module, the simulated devices and the fixtures
// agree on it): casts by token tell a tAttribute<uint32_t> from a
// tAttribute<int32_t>.  An enumeration attribute is a tAttribute<int32_t>
// with a token of its own per enumeration type.
//
// Who defines what: the accessors, casts, the export and the raw-write
// hooks are defined here.  The set, commit and roll-back operations, the
// storage checks and the constructors of the wide-string and double-vector
// attributes are declared here and defined by the module that uses the
// attributes.
#pragma once

#include <bit>
#include <type_traits>

#include "platform/huxou/objectStream.h"
#include "platform/huxou/tObject.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"
#include "platform/vtxfu/qata/tRange.h"
#include "platform/vtxfu/vtxa/enumerations.h"
#include "platform/vtxfu/vtxa/tAttributeID.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVQATA200 {

using tWideStringList = nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>;
using tDoubleVector = nQVSTL100::tVector<double>;

inline constexpr uint32_t kValueStateInitialized = 0;
inline constexpr uint32_t kValueStateApplication = 1;
inline constexpr uint32_t kValueStateDriver = 2;
inline constexpr uint32_t kValueStateConstructed = 3;

enum class tAttributeValueKind : uint8_t { i32, u32, u64, f64, wideString, wideStringList, doubleVector };

template <class T>
struct tAttributeValueTraits;
template <>
struct tAttributeValueTraits<int32_t> {
  static constexpr tAttributeValueKind kind = tAttributeValueKind::i32;
};
template <>
struct tAttributeValueTraits<uint32_t> {
  static constexpr tAttributeValueKind kind = tAttributeValueKind::u32;
};
template <>
struct tAttributeValueTraits<uint64_t> {
  static constexpr tAttributeValueKind kind = tAttributeValueKind::u64;
};
template <>
struct tAttributeValueTraits<double> {
  static constexpr tAttributeValueKind kind = tAttributeValueKind::f64;
};
template <>
struct tAttributeValueTraits<nQVVTXS100::tCaseInsensitiveBasicString> {
  static constexpr tAttributeValueKind kind = tAttributeValueKind::wideString;
};
template <>
struct tAttributeValueTraits<tWideStringList> {
  static constexpr tAttributeValueKind kind = tAttributeValueKind::wideStringList;
};
template <>
struct tAttributeValueTraits<tDoubleVector> {
  static constexpr tAttributeValueKind kind = tAttributeValueKind::doubleVector;
};

// How an attribute writes its value into an object stream: integers as
// I32/U32/U64, doubles as the U64 of their bits, strings as wide strings,
// lists as a U32 count followed by the elements.
struct tAttributeSerializationStrategy {
  static void write(nQVHUXO100::iObjectWriter& w, int32_t v, nQVTRAX100::tStatus2& s) { w.writeI32(v, s); }
  static void write(nQVHUXO100::iObjectWriter& w, uint32_t v, nQVTRAX100::tStatus2& s) { w.writeU32(v, s); }
  static void write(nQVHUXO100::iObjectWriter& w, uint64_t v, nQVTRAX100::tStatus2& s) { w.writeU64(v, s); }
  static void write(nQVHUXO100::iObjectWriter& w, double v, nQVTRAX100::tStatus2& s) {
    w.writeU64(std::bit_cast<uint64_t>(v), s);
  }
  static void write(nQVHUXO100::iObjectWriter& w, const nQVSTL100::tWString& v, nQVTRAX100::tStatus2& s) {
    w.writeWideString(v, s);
  }
  static void write(nQVHUXO100::iObjectWriter& w, const tWideStringList& v, nQVTRAX100::tStatus2& s) {
    w.writeU32(static_cast<uint32_t>(v.size()), s);
    for (const auto& e : v) w.writeWideString(e, s);
  }
  static void write(nQVHUXO100::iObjectWriter& w, const tDoubleVector& v, nQVTRAX100::tStatus2& s) {
    w.writeU32(static_cast<uint32_t>(v.size()), s);
    for (double e : v) w.writeU64(std::bit_cast<uint64_t>(e), s);
  }
};
// Channel names are written as the wide strings they are.
struct tChannelNameAttributeSerializationStrategy : tAttributeSerializationStrategy {};

class QV_PLATFORM_API tAttributeBase : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tAttributeBase* object, const void* token);

  tAttributeBase(const tAttributeBase&) = delete;
  tAttributeBase& operator=(const tAttributeBase&) = delete;
  ~tAttributeBase() override;

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  // The identifier; answers whatever the status holds.
  virtual nQVVTXA100::tAttributeID getID(nQVTRAX100::tStatus2& status) const;
  virtual tAttributeValueKind valueKind() const noexcept = 0;
  // Writes the identifier and the requested value when an application set
  // the value (value state 1); writes nothing otherwise.
  virtual void exportUserDesiredValue(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const = 0;

  // Raw-write hooks for generated initializers: clear both state words and
  // write the bits into the three copies.  Each answers false, changing
  // nothing, when the attribute's value is not of that width (32 bits:
  // signed and unsigned integers and enumerations; 64 bits: u64 and double).
  virtual bool _initializeRaw32(uint32_t bits) noexcept;
  virtual bool _initializeRaw64(uint64_t bits) noexcept;

  // Runs the committal strategy and returns its result (0 without one).
  uint32_t _invokeCommittalStrategy(nQVTRAX100::tStatus2& status);
  // Runs the retrieval strategy, when there is one.
  void _invokeRetrievalStrategy(nQVTRAX100::tStatus2& status);
  // Records code with the location given and a description naming this
  // attribute (item 43), by the usual precedence: an error only over no
  // error, a warning only over success.  Returns whether it was recorded.
  bool setStatusAndDescription(nQVTRAX100::tStatus2& status, int32_t code, const char* component, const char* file,
                               uint32_t line) const;

  nQVVTXA100::tAttributeID id() const noexcept { return mID; }
  void setID(nQVVTXA100::tAttributeID id) noexcept { mID = id; }
  iTaskFacade* getTaskFacade() const noexcept { return mTaskFacade; }
  void setTaskFacade(iTaskFacade* taskFacade) noexcept { mTaskFacade = taskFacade; }
  iAttributeCommittalStrategy* getCommittalStrategy() const noexcept { return mCommittal; }
  void setCommittalStrategy(iAttributeCommittalStrategy* strategy) noexcept { mCommittal = strategy; }
  iAttributeRetrievalStrategy* getRetrievalStrategy() const noexcept { return mRetrieval; }
  void setRetrievalStrategy(iAttributeRetrievalStrategy* strategy) noexcept { mRetrieval = strategy; }
  uint32_t getVerificationWord() const noexcept { return mVerification; }
  void setVerificationWord(uint32_t word) noexcept { mVerification = word; }
  uint32_t getValueState() const noexcept { return mValueState; }
  void setValueState(uint32_t state) noexcept { mValueState = state; }

 protected:
  tAttributeBase() noexcept = default;
  explicit tAttributeBase(nQVVTXA100::tAttributeID id) noexcept : mID(id) {}

 private:
  nQVVTXA100::tAttributeID mID = 0;
  iTaskFacade* mTaskFacade = nullptr;
  iAttributeCommittalStrategy* mCommittal = nullptr;
  iAttributeRetrievalStrategy* mRetrieval = nullptr;
  uint32_t mVerification = 0;
  uint32_t mValueState = kValueStateConstructed;
};

template <class T>
class QV_PLATFORM_API tAttribute : public tAttributeBase {
 public:
  using tValue = T;
  // updateValue answers a bool for double vectors and a 32-bit flag otherwise.
  using tUpdateResult = std::conditional_t<std::is_same_v<T, tDoubleVector>, bool, uint32_t>;

  static const void* const ___classID;
  static void* ___CPPKRLCast(tAttribute* object, const void* token) {
    return object != nullptr ? object->___CPPKRLDynamicCast(token) : nullptr;
  }

  tAttribute() noexcept {}
  explicit tAttribute(nQVVTXA100::tAttributeID id) noexcept : tAttributeBase(id) {}
  // The double-vector attribute's constructor with its storage check.
  tAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status);
  ~tAttribute() override = default;

  const void* ___CPPKRLDynamicCast(const void* token) const override {
    return const_cast<tAttribute*>(this)->___CPPKRLDynamicCast(token);
  }
  void* ___CPPKRLDynamicCast(const void* token) override {
    if (token == &___classID) return this;
    return tAttributeBase::___CPPKRLDynamicCast(token);
  }

  tAttributeValueKind valueKind() const noexcept override { return tAttributeValueTraits<T>::kind; }
  void exportUserDesiredValue(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override {
    if (status.isFatal() || getValueState() != kValueStateApplication) return;
    writer.writeU32(id(), status);
    tAttributeSerializationStrategy::write(writer, mRequested, status);
  }

  bool _initializeRaw32(uint32_t bits) noexcept override {
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>) {
      _writeAllCopies(std::bit_cast<T>(bits));
      return true;
    } else {
      return tAttributeBase::_initializeRaw32(bits);
    }
  }
  bool _initializeRaw64(uint64_t bits) noexcept override {
    if constexpr (std::is_same_v<T, uint64_t> || std::is_same_v<T, double>) {
      _writeAllCopies(std::bit_cast<T>(bits));
      return true;
    } else {
      return tAttributeBase::_initializeRaw64(bits);
    }
  }

  // ---- the copies ----
  const T& getDefaultValue() const noexcept { return mDefault; }
  const T& getRequestedValue() const noexcept { return mRequested; }
  const T& getEffectiveValue() const noexcept { return mEffective; }
  // Runs the retrieval strategy, then answers the effective copy.
  const T& getValue(nQVTRAX100::tStatus2& status) {
    _invokeRetrievalStrategy(status);
    return mEffective;
  }
  // Direct access to the copies, for the operations that write them.
  T& _defaultCopy() noexcept { return mDefault; }
  T& _requestedCopy() noexcept { return mRequested; }
  T& _effectiveCopy() noexcept { return mEffective; }

  iRange<T>* getRange() const noexcept { return mRange; }
  void setRange(iRange<T>* range) noexcept { mRange = range; }
  const void* getRangeDescription() const noexcept { return mRangeDescription; }
  void setRangeDescription(const void* description) noexcept { mRangeDescription = description; }

  // The framework's write of an application's value: the requested and
  // effective copies take it, the value state becomes 1 (set through the
  // attribute interface) and the verified mark is cleared.
  void setApplicationValue(const T& value) {
    mRequested = value;
    mEffective = value;
    setValueState(kValueStateApplication);
    setVerificationWord(0);
  }

  // ---- defined by the module ----
  // Sets the value with immediate commitment; rolls back when it fails.
  uint32_t setValue(uint32_t state, const T& value, nQVTRAX100::tStatus2& status);
  // Stores a value (coerced by the range); 1 when something changed.
  uint32_t _setValue(uint32_t state, const T& value, nQVTRAX100::tStatus2& status);
  // Wide strings: one value into the three copies, both words cleared.
  void initializeValue(const T& value, nQVTRAX100::tStatus2& status);
  // Wide strings and double vectors: a differing value becomes the
  // effective copy; answers whether it changed.
  tUpdateResult updateValue(const T& value, nQVTRAX100::tStatus2& status);
  // Double vectors: one value into the three copies, both words cleared.
  void setDefaultValue(const T& value, nQVTRAX100::tStatus2& status);
  // Double vectors: -50352 when a copy's storage failed.
  void _checkAllocation(nQVTRAX100::tStatus2& status) const;

 protected:
  void _writeAllCopies(const T& value) noexcept {
    setVerificationWord(0);
    setValueState(kValueStateInitialized);
    mDefault = value;
    mRequested = value;
    mEffective = value;
  }

  T mDefault{};
  T mRequested{};
  T mEffective{};
  iRange<T>* mRange = nullptr;
  const void* mRangeDescription = nullptr;
};

// The constructors of the wide-string attribute (8-unit initial buffers)
// and of the double-vector attribute (identifier 6448 by default), defined
// by the module.
template <>
tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>::tAttribute() noexcept;
template <>
tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>::tAttribute(nQVVTXA100::tAttributeID id) noexcept;
template <>
tAttribute<tDoubleVector>::tAttribute() noexcept;
template <>
tAttribute<tDoubleVector>::tAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status);

// An attribute of an enumeration type: a 32-bit signed attribute with a
// token of its own.
template <class E>
class QV_PLATFORM_API tAttributeEnum : public tAttribute<int32_t> {
 public:
  static_assert(std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, int32_t>);
  static const void* const ___classID;
  static void* ___CPPKRLCast(tAttributeEnum* object, const void* token) {
    return object != nullptr ? object->___CPPKRLDynamicCast(token) : nullptr;
  }

  tAttributeEnum() noexcept = default;
  explicit tAttributeEnum(nQVVTXA100::tAttributeID id) noexcept : tAttribute<int32_t>(id) {}

  const void* ___CPPKRLDynamicCast(const void* token) const override {
    return const_cast<tAttributeEnum*>(this)->___CPPKRLDynamicCast(token);
  }
  void* ___CPPKRLDynamicCast(const void* token) override {
    if (token == &___classID) return this;
    return tAttribute<int32_t>::___CPPKRLDynamicCast(token);
  }

  E getEffectiveEnum() const noexcept { return static_cast<E>(getEffectiveValue()); }
  E getRequestedEnum() const noexcept { return static_cast<E>(getRequestedValue()); }
};

// An attribute whose changes by a generated initializer are told to an
// observer, which may refuse them.
template <class T>
class QV_PLATFORM_API tAttributeObservable : public tAttribute<T> {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tAttributeObservable* object, const void* token) {
    return object != nullptr ? object->___CPPKRLDynamicCast(token) : nullptr;
  }

  tAttributeObservable() noexcept = default;
  explicit tAttributeObservable(nQVVTXA100::tAttributeID id) noexcept : tAttribute<T>(id) {}

  const void* ___CPPKRLDynamicCast(const void* token) const override {
    return const_cast<tAttributeObservable*>(this)->___CPPKRLDynamicCast(token);
  }
  void* ___CPPKRLDynamicCast(const void* token) override {
    if (token == &___classID) return this;
    return tAttribute<T>::___CPPKRLDynamicCast(token);
  }

  iAttributeObserver* getObserver() const noexcept { return mObserver; }
  void setObserver(iAttributeObserver* observer) noexcept { mObserver = observer; }

 private:
  iAttributeObserver* mObserver = nullptr;
};

// The operations the module defines, for the six value types it sets.
#define QV_ATTRIBUTE_MODULE_OPERATIONS_(T)                                                     \
  extern template uint32_t tAttribute<T>::setValue(uint32_t, const T&, nQVTRAX100::tStatus2&); \
  extern template uint32_t tAttribute<T>::_setValue(uint32_t, const T&, nQVTRAX100::tStatus2&);
QV_ATTRIBUTE_MODULE_OPERATIONS_(double)
QV_ATTRIBUTE_MODULE_OPERATIONS_(int32_t)
QV_ATTRIBUTE_MODULE_OPERATIONS_(uint32_t)
QV_ATTRIBUTE_MODULE_OPERATIONS_(uint64_t)
QV_ATTRIBUTE_MODULE_OPERATIONS_(nQVVTXS100::tCaseInsensitiveBasicString)
QV_ATTRIBUTE_MODULE_OPERATIONS_(tDoubleVector)
#undef QV_ATTRIBUTE_MODULE_OPERATIONS_
extern template void tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>::initializeValue(
    const nQVVTXS100::tCaseInsensitiveBasicString&, nQVTRAX100::tStatus2&);
extern template uint32_t tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>::updateValue(
    const nQVVTXS100::tCaseInsensitiveBasicString&, nQVTRAX100::tStatus2&);
extern template bool tAttribute<tDoubleVector>::updateValue(const tDoubleVector&, nQVTRAX100::tStatus2&);
extern template void tAttribute<tDoubleVector>::setDefaultValue(const tDoubleVector&, nQVTRAX100::tStatus2&);
extern template void tAttribute<tDoubleVector>::_checkAllocation(nQVTRAX100::tStatus2&) const;

// Whether two double vectors differ: in length, or in any element pair that
// is not equal (a NaN element always differs).  Defined by the module.
bool doubleVectorsDiffer(const tDoubleVector& a, const tDoubleVector& b) noexcept;

}  // namespace nQVQATA200
