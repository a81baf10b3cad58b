/*
 * Turns a commit of the ground attribute into at most one connect or disconnect control on the
 * task facade. The checks run in a fixed order (status, facade, readiness, attribute, permission)
 * before the value is compared with the last committed one. lastCommittedValue and pending carry
 * over between commits, so repeating a value sends no further control.
 */
#include "module/ao/tGroundDACReferenceCommittalStrategy.h"

#include "module/ao/aoSourcePaths.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusGroundNotAllowed;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;
namespace nAttributes = nQVTARNR100::nAttributes;

constexpr int32_t kStatusTaskNotReady = -200971;

// Report lines.
constexpr uint32_t kLineNotReady = 75;
constexpr uint32_t kLineNotAllowed = 105;

constexpr nQVVTXA100::tAttributeID kGroundAttributeID = 0x130;

}  // namespace

uint32_t tGroundDACReferenceCommittalStrategy::commit(nQVQATA200::iAttribute& attribute, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (taskFacade == nullptr) {
    setStatus(status, nQVTARNR100::kStatusNullObject, kGroundDACReferenceCommittalStrategyPath, kLineNotReady);
    return 0;
  }
  const bool ready = taskFacade->isReady(status);
  if (!ready) {
    // isReady may already have put an error in the status; that one is kept, and the not-ready
    // code is set only when there is none.
    if (status.isNotFatal())
      setStatus(status, kStatusTaskNotReady, kGroundDACReferenceCommittalStrategyPath, kLineNotReady);
    return 0;
  }
  if (status.isFatal() || attribute.id() != kGroundAttributeID) return 0;
  int32_t castCode = 0;
  nQVQATA200::tAttribute<uint32_t>* ground = castToAttribute<uint32_t>(&attribute, castCode);
  if (ground == nullptr) return 0;

  currentValue = ground->getValue(status);
  if (status.isFatal()) return 0;
  if (groundAllowed == 0 && currentValue != 0) {
    tGenericStatusDescription description;
    description.addEnumAttribute(kGroundAttributeID, 1);
    description.addEnumAttribute(nAttributes::kGroundDACReferencePermission, 0);
    setStatus(status, kStatusGroundNotAllowed, kGroundDACReferenceCommittalStrategyPath, kLineNotAllowed, &description);
    return 0;
  }
  // With permission 0 and value 0 nothing is sent and pending stays as it was, yet the result is
  // 1. A fresh strategy with permission 1 and value 0 has pending 1, so it sends disconnectCode
  // once; the next commit of 0 sends nothing.
  const bool unchanged = currentValue == lastCommittedValue && pending == 0;
  if (!unchanged && groundAllowed != 0) {
    controlIdentifier.runtimePrimitiveID = primitiveID;
    controlIdentifier.code = currentValue != 0 ? connectCode : disconnectCode;
    taskFacade->control(controlIdentifier, nullptr, nullptr, status);
    // The value counts as committed even when the control failed.
    lastCommittedValue = currentValue;
    pending = 0;
  }
  return status.isNotFatal() ? 1 : 0;
}

}  // namespace nQVTARNX100
