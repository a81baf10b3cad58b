#include "module/expertbase/triggers/tTriggerAttribute.h"

#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

void reportClaimConflict(tTriggerDescriber describe, iTriggerAttributeDescriptionSetter* claimant,
                         iTriggerAttributeDescriptionSetter* owner, nQVTRAX100::tStatus2& status) {
  using nQVTARNR100::kStatusConflictingTriggerSettings;
  tGenericStatusDescription description;
  if (claimant != nullptr) (claimant->*describe)(description);
  (owner->*describe)(description);
  nQVTARNR100::nQVKOALA_1_0::setStatus(status, kStatusConflictingTriggerSettings, kTriggerAttributePath, 50,
                                       &description);
}

}  // namespace nQVTARNX100
