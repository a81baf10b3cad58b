// The runtime of the generated initializers: the operations that carry out
// one attribute entry (identifier, value type, default, optional static
// range description) on an attribute provider, and the value operations
// they use.
//
// One entry, whatever its kind:
//   1. with an error in the status, nothing happens (so an initializer
//      stops at its first error; a warning stops nothing);
//   2. the attribute is looked up through the provider;
//   3. a missing attribute is skipped silently (the expert does not have it);
//   4. with an error in the status after the lookup, nothing more happens;
//   5. both state words are cleared and
//   6. the default is written into the default, requested and effective
//      copies;
//   7. with a range and no error: the description pointer is stored, then
//      the range factory's object for it (null when the factory failed).
//
// An attribute whose value type does not match the entry's (the provider
// answers by identifier only) is refused with -50150 and not touched.
//
// The entry operations take a fourth argument that they never read.
#pragma once

#include <bit>

#include "module/runtime/registration/tokenCast.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/rangeDescriptions.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

// The type of every generated initializer.
using tAttributeInitializerFunction = void (*)(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100

namespace nRVIGen {

using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

// ---- entry operations: look the attribute up and return it (or null) ----

// The 32 bits go in unchanged, so this serves signed and enumeration
// attributes as well.
nQVQATA200::tAttributeBase* initU32Attribute(nQVQATA200::iAttributeProvider* provider, nQVVTXA100::tAttributeID id,
                                             uint32_t value, const void* reserved, nQVTRAX100::tStatus2& status);
// Also serves doubles, written as their 64-bit pattern.
nQVQATA200::tAttributeBase* initU64Attribute(nQVQATA200::iAttributeProvider* provider, nQVVTXA100::tAttributeID id,
                                             uint64_t value, const void* reserved, nQVTRAX100::tStatus2& status);
nQVQATA200::tAttribute<tCIString>* initStringAttribute(nQVQATA200::iAttributeProvider* provider,
                                                       nQVVTXA100::tAttributeID id, const char16_t* value,
                                                       const void* reserved, nQVTRAX100::tStatus2& status);
nQVQATA200::tAttribute<nQVQATA200::tWideStringList>* initStringListAttribute(nQVQATA200::iAttributeProvider* provider,
                                                                             nQVVTXA100::tAttributeID id,
                                                                             const void* reserved,
                                                                             const void* reserved2,
                                                                             nQVTRAX100::tStatus2& status);
nQVQATA200::tAttribute<tCIString>* initApfi0Attribute(nQVQATA200::iAttributeProvider* provider,
                                                      nQVVTXA100::tAttributeID id, const void* reserved,
                                                      const void* reserved2, nQVTRAX100::tStatus2& status);
nQVQATA200::tAttribute<uint32_t>* initU32ContinuousRangeAttribute(
    nQVQATA200::iAttributeProvider* provider, nQVVTXA100::tAttributeID id, uint32_t value, const void* reserved,
    const nQVQATA200::tContinuousRangeFlyweight<uint32_t>* range, nQVTRAX100::tStatus2& status);
nQVQATA200::tAttribute<double>* initF64ContinuousRangeAttribute(
    nQVQATA200::iAttributeProvider* provider, nQVVTXA100::tAttributeID id, double value, const void* reserved,
    const nQVQATA200::tContinuousRangeFlyweight<double>* range, nQVTRAX100::tStatus2& status);
nQVQATA200::tAttribute<int32_t>* initI32DiscreteRangeAttribute(
    nQVQATA200::iAttributeProvider* provider, nQVVTXA100::tAttributeID id, int32_t value, const void* reserved,
    const nQVQATA200::tDiscreteRangeFlyweight<int32_t>* range, nQVTRAX100::tStatus2& status);
nQVQATA200::tAttribute<uint32_t>* initU32DiscreteRangeAttribute(
    nQVQATA200::iAttributeProvider* provider, nQVVTXA100::tAttributeID id, uint32_t value, const void* reserved,
    const nQVQATA200::tDiscreteRangeFlyweight<uint32_t>* range, nQVTRAX100::tStatus2& status);

// ---- value operations on an attribute the caller holds ----

// Copies the literal into a new string (-50352 at line 59 when it cannot),
// then, without an error, clears both words and copies the string into the
// three copies (-50352, "qvqata\tAttribute" line 445, for a copy that fails).
void assignStringLiteral(nQVQATA200::tAttribute<tCIString>& attribute, const char16_t* literal,
                         nQVTRAX100::tStatus2& status);
// A list holding one empty string into the three copies (-50352 at line 35
// when the list cannot be built; lines 513 and 515 for a copy that fails).
void assignEmptyStringList(nQVQATA200::tAttribute<nQVQATA200::tWideStringList>& attribute, const void* reserved,
                           nQVTRAX100::tStatus2& status);
// "APFI0" through assignStringValue.
void assignApfi0(nQVQATA200::tAttribute<tCIString>& attribute, const void* reserved, nQVTRAX100::tStatus2& status);
// Clears both words and copies the string into the default, requested and
// effective copies in that order (-50352, line 454, after each that fails).
void assignStringValue(nQVQATA200::tAttribute<tCIString>& attribute, const tCIString& value,
                       nQVTRAX100::tStatus2& status);
// Writes the value into an observable attribute and tells its observer;
// when the status then holds an error the attribute is put back exactly as
// it was.  The snapshot handed to the observer is a plain copy that owns
// nothing.
void setObservableI32(nQVQATA200::tAttributeObservable<int32_t>& attribute, const int32_t* value,
                      nQVTRAX100::tStatus2& status);

// ---- the steps, for entries without an operation of their own ----

// Steps 1 to 4: the attribute, or null (missing, or an error in the status).
nQVQATA200::tAttributeBase* lookUpAttribute(nQVQATA200::iAttributeProvider* provider, nQVVTXA100::tAttributeID id,
                                            nQVTRAX100::tStatus2& status);
// Records -50150: the attribute's value type is not the entry's.
void refuseWrongKind(nQVTRAX100::tStatus2& status);

// The attribute as a tAttribute<T>, or null with -50150 recorded.
template <class T>
nQVQATA200::tAttribute<T>* attributeOfType(nQVQATA200::tAttributeBase& attribute, nQVTRAX100::tStatus2& status) {
  auto* typed = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(&attribute);
  if (typed == nullptr) refuseWrongKind(status);
  return typed;
}

// Steps 5 and 6 for a numeric default.
template <class T>
void writeDefault(nQVQATA200::tAttribute<T>& attribute, T value) noexcept {
  if constexpr (sizeof(T) == 4) {
    attribute._initializeRaw32(std::bit_cast<uint32_t>(value));
  } else {
    attribute._initializeRaw64(std::bit_cast<uint64_t>(value));
  }
}

// Step 7: the description pointer, then whatever the factory answers.
template <class T, class D>
void attachRange(nQVQATA200::tAttribute<T>& attribute, const D* description, nQVTRAX100::tStatus2& status) {
  if (description == nullptr || status.isFatal()) return;
  attribute.setRangeDescription(description);
  attribute.setRange(nQVQATA200::tRangeFactory::getRangeInstancePtr(*description, status));
}

}  // namespace nRVIGen
