/*
 * Verifies the reference trigger: first its type, then its source and routing through
 * tAnalogEdgeTriggerExpert, and last that the task's sample mode is finite. The last check applies
 * only when there is a trigger, so a task of type kNone may use another sample mode. The number of
 * pretrigger samples is registered as an attribute here but not checked by verify; callers read it
 * through getPretriggerSamples.
 */
#include "module/expertbase/triggers/tReferenceTriggerExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace nValues = nQVTARNR100::nValues;
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

constexpr int32_t kStatusBadTriggerType = nQVTARNR100::kStatusInternalError;
// Reported with both the trigger type and the sample mode in the description, since changing
// either one resolves the conflict.
constexpr int32_t kStatusReferenceTriggerNeedsFiniteSamples = -200358;

// The lines the reports of this file carry.
constexpr uint32_t kLineBadTriggerType = 121;
constexpr uint32_t kLineReferenceTriggerNeedsFiniteSamples = 134;

// The digital level is refused here, as it belongs to the pause trigger. kNone is admitted so that
// the base class can still route the no-trigger source.
bool isReferenceTriggerType(int32_t type) noexcept {
  switch (type) {
    case nValues::kTriggerAnalogEdge:
    case nValues::kTriggerAnalogLevel:
    case nValues::kTriggerAnalogWindow:
    case nValues::kTriggerDigitalEdge:
    case nValues::kNone:
      return true;
    default:
      return false;
  }
}

}  // namespace

tReferenceTriggerExpert::tReferenceTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                                 nQVSWERVE000::iTerminalUtilities* utilities,
                                                 const nQVHUXO100::tGUID* device_, uint32_t analogTriggerSupported_,
                                                 const tTriggerName& triggerTerminal, tMFXAttributeMap& map,
                                                 tStatus2& status)
    : tAnalogEdgeTriggerExpert(unused, factory, utilities, device_, analogTriggerSupported_, kReferenceTriggerIDs, map,
                               status),
      pretriggerSamples(nQVTARNR100::nAttributes::kPretriggerSamples),
      triggerTerminalName(kTriggerTerminalNameID) {
  // With a fatal status the attributes exist but are not entered in the map, and no terminal name
  // is published.
  if (status.isFatal()) return;
  registerWhileClean(map, pretriggerSamples, status);
  _publishTerminalName(triggerTerminalName, triggerTerminal, map, status);
}

tReferenceTriggerExpert::~tReferenceTriggerExpert() = default;

void tReferenceTriggerExpert::verify(tSampleTimingTypeAttribute& sampleTimingType,
                                     nQVQATA200::tAttribute<int32_t>& sampleMode, tAnalogTriggerSubExpert& subExpert,
                                     const void* /*unused*/, const tTriggerName& triggerTerminal,
                                     const tTriggerName& exportSource, tStatus2& status,
                                     tAnalogTriggerSourceContext* context) {
  if (status.isFatal()) return;
  if (!isReferenceTriggerType(_triggerType(status))) {
    setStatus(status, kStatusBadTriggerType, kReferenceTriggerExpertPath, kLineBadTriggerType);
    return;
  }
  {
    const tTriggerName terminal(triggerTerminal);
    const tTriggerName exported(exportSource);
    const tTriggerName software(kwSoftware);
    if (status.isNotFatal()) {
      // kwSoftware stands where the pause trigger passes kwHigh: it is the source used when the
      // task has no reference trigger.
      tAnalogEdgeTriggerExpert::verify(sampleTimingType, subExpert, context, software, terminal, exported, status);
    }
  }
  // A reference trigger marks a point in a finite acquisition.
  if (_triggerType(status) != nValues::kNone) {
    // The retrieval strategy has to run before getEffectiveValue, which by itself would give
    // whatever value was last stored.
    sampleMode._invokeRetrievalStrategy(status);
    if (sampleMode.getEffectiveValue() != nValues::kAcquisitionFinite) {
      // The attribute IDs are looked up with a scratch status, so a failed lookup cannot displace
      // the error reported below.
      tStatus2 scratch;
      tGenericStatusDescription description;
      description.addEnumAttribute(triggerType.getID(scratch), triggerType.getEffectiveValue());
      description.addEnumAttribute(sampleMode.getID(scratch), sampleMode.getEffectiveValue());
      setStatus(status, kStatusReferenceTriggerNeedsFiniteSamples, kReferenceTriggerExpertPath,
                kLineReferenceTriggerNeedsFiniteSamples, &description);
    }
  }
}

uint32_t tReferenceTriggerExpert::getPretriggerSamples(tStatus2& status) {
  if (status.isFatal()) return 0;
  // The type decides before the attribute is read: with 100 pretrigger samples set but the type
  // kNone, the result is 0.
  if (_triggerType(status) == nValues::kNone) return 0;
  pretriggerSamples._invokeRetrievalStrategy(status);
  return pretriggerSamples.getEffectiveValue();
}

}  // namespace nQVTARNX100
