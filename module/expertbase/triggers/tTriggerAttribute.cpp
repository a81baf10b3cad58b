/*
 * Turns a failed claim on a shared trigger setting into a status: a conflict carries a description
 * that both triggers add to, a failed name copy carries none.
 */
#include "module/expertbase/triggers/tTriggerAttribute.h"

#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

// The lines the reports of this file carry.
constexpr uint32_t kLineClaimConflict = 50;

}  // namespace

void reportClaimConflict(tTriggerDescriber describe, iTriggerAttributeDescriptionSetter* claimant,
                         iTriggerAttributeDescriptionSetter* owner, nQVTRAX100::tStatus2& status) {
  using nQVTARNR100::kStatusConflictingTriggerSettings;
  tGenericStatusDescription description;
  // A null claimant is skipped, leaving only the owner's part in the description. The owner is
  // dereferenced without a test, so callers must pass a real one.
  if (claimant != nullptr) (claimant->*describe)(description);
  (owner->*describe)(description);
  nQVTARNR100::nQVKOALA_1_0::setStatus(status, kStatusConflictingTriggerSettings, kTriggerAttributePath,
                                       kLineClaimConflict, &description);
}

void reportClaimCopyFailure(nQVTRAX100::tStatus2& status) {
  nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusMemoryFull, kTriggerAttributePath, __LINE__);
}

}  // namespace nQVTARNX100
