// What a trigger tells about its current settings when an error concerns
// them: each operation adds the report items (attribute identifier, then
// value) of one aspect of the trigger to a description.  A setter never
// takes or changes a caller's status; the reads it needs run on a private
// scratch status.
#pragma once

#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;

class iTriggerAttributeDescriptionSetter {
 public:
  virtual void describeTriggerType(tGenericStatusDescription& description) = 0;
  virtual void describeSource(tGenericStatusDescription& description) = 0;
  // The digital edge or level, the analog slope or active level.
  virtual void describeCondition(tGenericStatusDescription& description) = 0;
  virtual void describeLevel(tGenericStatusDescription& description) = 0;
  virtual void describeHysteresis(tGenericStatusDescription& description) = 0;
  virtual void describeWindowCondition(tGenericStatusDescription& description) = 0;
  virtual void describeWindowTop(tGenericStatusDescription& description) = 0;
  virtual void describeWindowBottom(tGenericStatusDescription& description) = 0;
  // Adds nothing, in every trigger.
  virtual void describeReserved(tGenericStatusDescription& description) = 0;
  virtual void describeCoupling(tGenericStatusDescription& description) = 0;

 protected:
  ~iTriggerAttributeDescriptionSetter() = default;
};

}  // namespace nQVTARNX100
