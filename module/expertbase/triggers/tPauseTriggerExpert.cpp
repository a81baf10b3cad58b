/*
 * Admits the trigger types a pause trigger may have and passes the verification on to
 * tAnalogLevelTriggerExpert. It supplies the constant kwHigh as the source to use when there is no
 * trigger, and the constructor publishes the trigger terminal's name as an attribute.
 */
#include "module/expertbase/triggers/tPauseTriggerExpert.h"

#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace nValues = nQVTARNR100::nValues;
namespace {

constexpr int32_t kStatusBadTriggerType = nQVTARNR100::kStatusInternalError;

// The lines the reports of this file carry.
constexpr uint32_t kLineBadTriggerType = 118;

// The set differs from that of the start and reference triggers in one entry: it admits the
// digital level and refuses the digital edge. kNone has to pass, because a task without a pause
// trigger still needs its terminal routed to the constant source.
bool isPauseTriggerType(int32_t type) noexcept {
  switch (type) {
    case nValues::kTriggerAnalogEdge:
    case nValues::kTriggerAnalogLevel:
    case nValues::kTriggerAnalogWindow:
    case nValues::kTriggerDigitalLevel:
    case nValues::kNone:
      return true;
    default:
      return false;
  }
}

}  // namespace

tPauseTriggerExpert::tPauseTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                         nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device_,
                                         uint32_t analogTriggerSupported_, const tTriggerName& triggerTerminal,
                                         tMFXAttributeMap& map, nQVTRAX100::tStatus2& status)
    : tAnalogLevelTriggerExpert(unused, factory, utilities, device_, analogTriggerSupported_, map, status),
      triggerTerminalName(kTriggerTerminalNameID) {
  _publishTerminalName(triggerTerminalName, triggerTerminal, map, status);
}

tPauseTriggerExpert::~tPauseTriggerExpert() = default;

void tPauseTriggerExpert::verify(tSampleTimingTypeAttribute& sampleTimingType, tAnalogTriggerSubExpert& subExpert,
                                 const void* /*unused*/, const tTriggerName& triggerTerminal,
                                 const tTriggerName& exportSource, nQVTRAX100::tStatus2& status,
                                 tAnalogTriggerSourceContext* context) {
  if (status.isFatal()) return;
  // A type outside the set is reported as an internal error, and nothing is routed.
  if (!isPauseTriggerType(_triggerType(status))) {
    nQVTARNR100::nQVKOALA_1_0::setStatus(status, kStatusBadTriggerType, kPauseTriggerExpertPath, kLineBadTriggerType);
    return;
  }
  const tTriggerName exported(exportSource);
  const tTriggerName terminal(triggerTerminal);
  const tTriggerName high(kwHigh);
  // Reading the trigger type above may have made the status fatal, so it is tested again before
  // the base class does any work.
  if (status.isNotFatal()) {
    // The base takes the no-trigger source first, then the terminal, then the export source. All
    // three have the same type, so a swapped pair would compile without complaint.
    tAnalogLevelTriggerExpert::verify(sampleTimingType, subExpert, context, high, terminal, exported, status);
  }
}

}  // namespace nQVTARNX100
