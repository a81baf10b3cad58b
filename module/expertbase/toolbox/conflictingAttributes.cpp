/*
 * Keeps two linked attributes on one of two accepted value pairs. Both public overloads forward to
 * the template check, which branches on the attributes whose value state is nonzero: two set
 * values are compared, a single one determines its partner, and with none set the caller's default
 * picks the pair. Corrections go to the effective copies only.
 */
#include "module/expertbase/toolbox/conflictingAttributes.h"

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/toolbox/toolboxSourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;

using nQVTARNR100::kStatusLinkedAttributesConflict;

// The lines the reports of this file carry.
constexpr uint32_t kLinePairMismatch = 39;
constexpr uint32_t kLineFirstOutsidePairs = 54;
constexpr uint32_t kLineSecondOutsidePairs = 69;

// The two pairs of linked values.
// The two accepted pairs: each first value goes with its second.
constexpr uint32_t kFirstA = static_cast<uint32_t>(nValues::kUnderflowDoNotPause);
constexpr uint32_t kSecondA = static_cast<uint32_t>(nValues::kOverflowPairedWithDoNotPause);
constexpr uint32_t kFirstB = static_cast<uint32_t>(nValues::kUnderflowPauseUntilData);
constexpr uint32_t kSecondB = static_cast<uint32_t>(nValues::kOverflowPairedWithPause);

// The retrieval strategy runs before the read, so the value returned is the one it leaves behind.
// The cast to uint32_t lets signed and unsigned attributes be compared with the same constants.
template <class T>
uint32_t effective(nQVQATA200::tAttribute<T>& attribute, nQVTRAX100::tStatus2& status) {
  attribute._invokeRetrievalStrategy(status);
  return static_cast<uint32_t>(attribute.getEffectiveValue());
}

// Writes the effective copy when the value differs; the requested copy stays.
template <class T>
void writeEffective(nQVQATA200::tAttribute<T>& attribute, uint32_t value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t current = effective(attribute, status);
  // An attribute that already holds the value is not written again.
  if (current == value) return;
  setEffectiveValue(attribute, static_cast<T>(value), status);
}

// The order of the arguments matters: first is compared with the kFirst constants and second with
// the kSecond ones. Each branch returns, so exactly one of the four cases is handled.
template <class T>
void check(bool defaultChoice, nQVQATA200::tAttribute<T>& first, nQVQATA200::tAttribute<T>& second,
           nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const bool firstSet = first.getValueState() != 0;
  const bool secondSet = second.getValueState() != 0;
  if (firstSet && secondSet) {
    const uint32_t a = effective(first, status);
    const uint32_t b = effective(second, status);
    if (status.isFatal()) return;
    // Judged from the first value: kFirstA with kSecondB is a conflict, kFirstA with kSecondA is
    // not. A first value outside both pairs is not reported in this branch.
    const bool mismatch = (a == kFirstA && b != kSecondA) || (a == kFirstB && b != kSecondB);
    if (!mismatch) return;
    tConflictingAttributesStatusDescription description;
    // Both attributes go into the report with the values compared, the second one ahead of the
    // first. Neither is changed, since both were set.
    description.addConflictingEnumAttribute(second.id(), static_cast<int32_t>(b));
    description.addConflictingEnumAttribute(first.id(), static_cast<int32_t>(a));
    setStatus(status, kStatusLinkedAttributesConflict, kExpertToolboxPath, kLinePairMismatch, &description);
    return;
  }
  // Only the first is set, so the second follows it: kFirstB gives the second attribute kSecondB.
  // A value outside the pairs has no partner to derive, so it ends in an internal error and the
  // second stays as it was.
  if (firstSet) {
    const uint32_t a = effective(first, status);
    if (status.isFatal()) return;
    if (a == kFirstA) {
      writeEffective(second, kSecondA, status);
    } else if (a == kFirstB) {
      writeEffective(second, kSecondB, status);
    } else {
      setStatus(status, nQVTARNR100::kStatusInternalError, kExpertToolboxPath, kLineFirstOutsidePairs);
    }
    return;
  }
  // The same derivation in the other direction: kSecondA gives the first attribute kFirstA.
  if (secondSet) {
    const uint32_t b = effective(second, status);
    if (status.isFatal()) return;
    if (b == kSecondA) {
      writeEffective(first, kFirstA, status);
    } else if (b == kSecondB) {
      writeEffective(first, kFirstB, status);
    } else {
      setStatus(status, nQVTARNR100::kStatusInternalError, kExpertToolboxPath, kLineSecondOutsidePairs);
    }
    return;
  }
  // Neither is set. Both writes test the same flag, so the defaults always form an accepted pair:
  // true gives the A values, false the B values. If the first write fails, the second does
  // nothing.
  writeEffective(first, defaultChoice ? kFirstA : kFirstB, status);
  writeEffective(second, defaultChoice ? kSecondA : kSecondB, status);
}

}  // namespace

// The template is local to this file, so these two overloads fix the types it serves; both
// attributes must share one type.
void checkConflictingAttributes(bool defaultChoice, nQVQATA200::tAttribute<uint32_t>& first,
                                nQVQATA200::tAttribute<uint32_t>& second, nQVTRAX100::tStatus2& status) {
  check(defaultChoice, first, second, status);
}

// The signed variant; its values are cast to unsigned for the comparison and back to int32_t when
// written.
void checkConflictingAttributes(bool defaultChoice, nQVQATA200::tAttribute<int32_t>& first,
                                nQVQATA200::tAttribute<int32_t>& second, nQVTRAX100::tStatus2& status) {
  check(defaultChoice, first, second, status);
}

}  // namespace nQVTARNX100
