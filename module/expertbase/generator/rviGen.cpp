#include "module/expertbase/generator/rviGen.h"

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nRVIGen {

using nQVQATA200::iAttributeProvider;
using nQVQATA200::tAttribute;
using nQVQATA200::tAttributeBase;
using nQVQATA200::tWideStringList;
using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNX100::kAttributePath;
using nQVTARNX100::kGeneratorRuntimePath;
using nQVTRAX100::tStatus2;
using nQVVTXA100::tAttributeID;

namespace {

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
constexpr int32_t kStatusWrongKind = nQVTARNR100::kStatusInternalError;

constexpr uint32_t kLineList = 35;
constexpr uint32_t kLineLiteral = 59;
constexpr uint32_t kLineStringCopy = 445;
constexpr uint32_t kLineValueCopy = 454;
constexpr uint32_t kLineListElement = 513;
constexpr uint32_t kLineListStorage = 515;

constexpr char16_t kApfi0[] = u"APFI0";

// Copies a string into one of the attribute's copies; false when the copy
// could not get its storage (its flag then says so).
bool copyInto(tCIString& copy, const nQVSTL100::tWString& value) {
  copy.clearAllocationFailed();
  copy.assign(value.data(), value.size());
  return !copy.allocationFailed();
}

template <class T, class D>
tAttribute<T>* initRanged(iAttributeProvider* provider, tAttributeID id, T value, const D* range, tStatus2& status) {
  tAttributeBase* found = lookUpAttribute(provider, id, status);
  if (found == nullptr) return nullptr;
  tAttribute<T>* attribute = attributeOfType<T>(*found, status);
  if (attribute == nullptr) return nullptr;
  writeDefault(*attribute, value);
  attachRange(*attribute, range, status);
  return attribute;
}

}  // namespace

tAttributeBase* lookUpAttribute(iAttributeProvider* provider, tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (provider == nullptr) {
    setStatus(status, kStatusNullObject, kGeneratorRuntimePath, __LINE__);
    return nullptr;
  }
  tAttributeBase* attribute = provider->getAttribute(id, status);
  return attribute != nullptr && status.isNotFatal() ? attribute : nullptr;
}

void refuseWrongKind(tStatus2& status) { setStatus(status, kStatusWrongKind, kGeneratorRuntimePath, __LINE__); }

// ---- entry operations ---------------------------------------------------------

tAttributeBase* initU32Attribute(iAttributeProvider* provider, tAttributeID id, uint32_t value, const void*,
                                 tStatus2& status) {
  tAttributeBase* attribute = lookUpAttribute(provider, id, status);
  if (attribute == nullptr) return nullptr;
  if (!attribute->_initializeRaw32(value)) refuseWrongKind(status);
  return attribute;
}

tAttributeBase* initU64Attribute(iAttributeProvider* provider, tAttributeID id, uint64_t value, const void*,
                                 tStatus2& status) {
  tAttributeBase* attribute = lookUpAttribute(provider, id, status);
  if (attribute == nullptr) return nullptr;
  if (!attribute->_initializeRaw64(value)) refuseWrongKind(status);
  return attribute;
}

tAttribute<tCIString>* initStringAttribute(iAttributeProvider* provider, tAttributeID id, const char16_t* value,
                                           const void*, tStatus2& status) {
  tAttributeBase* found = lookUpAttribute(provider, id, status);
  if (found == nullptr) return nullptr;
  tAttribute<tCIString>* attribute = attributeOfType<tCIString>(*found, status);
  if (attribute != nullptr) assignStringLiteral(*attribute, value, status);
  return attribute;
}

tAttribute<tWideStringList>* initStringListAttribute(iAttributeProvider* provider, tAttributeID id, const void*,
                                                     const void*, tStatus2& status) {
  tAttributeBase* found = lookUpAttribute(provider, id, status);
  if (found == nullptr) return nullptr;
  tAttribute<tWideStringList>* attribute = attributeOfType<tWideStringList>(*found, status);
  if (attribute != nullptr) assignEmptyStringList(*attribute, nullptr, status);
  return attribute;
}

tAttribute<tCIString>* initApfi0Attribute(iAttributeProvider* provider, tAttributeID id, const void*, const void*,
                                          tStatus2& status) {
  tAttributeBase* found = lookUpAttribute(provider, id, status);
  if (found == nullptr) return nullptr;
  tAttribute<tCIString>* attribute = attributeOfType<tCIString>(*found, status);
  if (attribute != nullptr) assignApfi0(*attribute, nullptr, status);
  return attribute;
}

tAttribute<uint32_t>* initU32ContinuousRangeAttribute(iAttributeProvider* provider, tAttributeID id, uint32_t value,
                                                      const void*,
                                                      const nQVQATA200::tContinuousRangeFlyweight<uint32_t>* range,
                                                      tStatus2& status) {
  return initRanged(provider, id, value, range, status);
}

tAttribute<double>* initF64ContinuousRangeAttribute(iAttributeProvider* provider, tAttributeID id, double value,
                                                    const void*,
                                                    const nQVQATA200::tContinuousRangeFlyweight<double>* range,
                                                    tStatus2& status) {
  return initRanged(provider, id, value, range, status);
}

tAttribute<int32_t>* initI32DiscreteRangeAttribute(iAttributeProvider* provider, tAttributeID id, int32_t value,
                                                   const void*,
                                                   const nQVQATA200::tDiscreteRangeFlyweight<int32_t>* range,
                                                   tStatus2& status) {
  return initRanged(provider, id, value, range, status);
}

tAttribute<uint32_t>* initU32DiscreteRangeAttribute(iAttributeProvider* provider, tAttributeID id, uint32_t value,
                                                    const void*,
                                                    const nQVQATA200::tDiscreteRangeFlyweight<uint32_t>* range,
                                                    tStatus2& status) {
  return initRanged(provider, id, value, range, status);
}

// ---- value operations -----------------------------------------------------------

void assignStringLiteral(tAttribute<tCIString>& attribute, const char16_t* literal, tStatus2& status) {
  if (status.isFatal()) return;
  tCIString value;
  if (!value.assign(literal)) setStatus(status, kStatusMemoryFull, kGeneratorRuntimePath, kLineLiteral);
  attribute.initializeValue(value, status);
}

void assignStringValue(tAttribute<tCIString>& attribute, const tCIString& value, tStatus2& status) {
  nQVTARNX100::initializeAllCopies(attribute, [&](tCIString& copy) {
    if (!copyInto(copy, value)) setStatus(status, kStatusMemoryFull, kAttributePath, kLineValueCopy);
  });
}

void assignApfi0(tAttribute<tCIString>& attribute, const void*, tStatus2& status) {
  if (status.isFatal()) return;
  tCIString value;
  if (!value.assign(kApfi0)) {
    setStatus(status, kStatusMemoryFull, kGeneratorRuntimePath, kLineLiteral);
    return;
  }
  assignStringValue(attribute, value, status);
}

void assignEmptyStringList(tAttribute<tWideStringList>& attribute, const void*, tStatus2& status) {
  if (status.isFatal()) return;
  tWideStringList list;
  tCIString* element = list.emplace_back();
  if (element == nullptr) {
    setStatus(status, kStatusMemoryFull, kGeneratorRuntimePath, kLineList);
    return;
  }
  if (element->allocationFailed()) {
    setBareCode(status, kStatusMemoryFull);
    return;
  }
  nQVTARNX100::initializeAllCopies(attribute, [&](tWideStringList& copy) {
    copy.clearAllocationFailed();
    copy = list;
    if (copy.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAttributePath, kLineListStorage);
      return;
    }
    for (const tCIString& s : copy) {
      if (s.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kAttributePath, kLineListElement);
        break;
      }
    }
  });
}

void setObservableI32(nQVQATA200::tAttributeObservable<int32_t>& attribute, const int32_t* value, tStatus2& status) {
  const tAttributeID id = attribute.getID(status);  // asked whatever the status holds
  // The snapshot is a plain attribute object: it owns neither strategies
  // nor the observer, so destroying it touches neither.
  nQVQATA200::tAttributeObservable<int32_t> snapshot;
  bool saved = false;
  if (status.isNotFatal()) {
    if (value == nullptr) {
      setStatus(status, kStatusNullObject, kGeneratorRuntimePath, __LINE__);
      return;
    }
    nQVTARNX100::copyAttributeState(attribute, snapshot);
    snapshot.setID(id);  // the identifier the attribute answers
    saved = true;
    attribute._initializeRaw32(static_cast<uint32_t>(*value));
  }
  nQVQATA200::iAttributeObserver* observer = attribute.getObserver();
  if (observer != nullptr && status.isNotFatal()) observer->notify(snapshot, attribute, status);
  // Only a filled snapshot is put back: with an error on entry nothing was
  // changed, and the empty snapshot must not overwrite the attribute.
  if (saved && status.isFatal()) {
    nQVTARNX100::copyAttributeState(snapshot, attribute);
  }
}

}  // namespace nRVIGen
