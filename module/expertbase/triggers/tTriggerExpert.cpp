/*
 * Builds, verifies and describes what the triggers of a task share: a type attribute, a source
 * route and an export route. Construction registers the type and sets up both routes; verification
 * compiles them, and the commit and uncommit calls gather their control operations. These later
 * steps reach the routes through virtual getters, so a derived trigger can supply its own. Errors
 * travel in the caller's status.
 */
#include "module/expertbase/triggers/tTriggerExpert.h"

#include "module/expertbase/triggers/triggerFilterGroup.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace nValues = nQVTARNR100::nValues;
namespace {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusTriggerWithoutHardwareTiming;

// The lines the reports of this file carry.
constexpr uint32_t kLineTriggerOnDemand = 83;

}  // namespace

tTriggerExpert::tTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                               nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device_,
                               uint32_t triggerTypeID, uint32_t outputTerminalsID, tMFXAttributeMap& map,
                               tStatus2& status)
    : terminalUtilities(utilities), device(*device_), triggerType(triggerTypeID) {
  // The device has already been copied through its pointer here, so that pointer must not be null
  // even when the status arrives fatal. In that case the type stays unregistered and neither route
  // is initialized.
  if (status.isFatal()) return;
  map.registerAttribute(&triggerType, status);
  outputRoute.initialize(unused, factory, utilities, device_, outputTerminalsID, map, status);
  sourceRoute.initialize(unused, factory, utilities, device_, status);
}

tTriggerExpert::~tTriggerExpert() = default;

bool tTriggerExpert::_checkArguments(const tTriggerName& noTriggerSource, const tTriggerName& triggerTerminal,
                                     const tTriggerName& exportSource, tStatus2& status) {
  // A name that lost its text would point a route at the wrong terminal, so a failure has to stop
  // verification before either route is compiled.
  for (const tTriggerName* argument : {&noTriggerSource, &triggerTerminal, &exportSource}) {
    if (argument->allocationFailed()) setBareCode(status, kStatusMemoryFull);
  }
  return status.isNotFatal();
}

int32_t tTriggerExpert::_triggerType(tStatus2& status) {
  triggerType._invokeRetrievalStrategy(status);
  return triggerType.getEffectiveValue();
}

void tTriggerExpert::verify(tSampleTimingTypeAttribute& sampleTimingType, const tTriggerName& noTriggerSource,
                            const tTriggerName& triggerTerminal, const tTriggerName& exportSource, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_checkArguments(noTriggerSource, triggerTerminal, exportSource, status)) return;
  // Without a trigger, the source route is still compiled so that the terminal gets its source.
  // For any other type this method checks only the sample timing and leaves the source route
  // uncompiled.
  if (_triggerType(status) == nValues::kNone) {
    getSourceRouteExpert()->compileRouteNoGroup(noTriggerSource, triggerTerminal, 0, status);
  } else {
    sampleTimingType._invokeRetrievalStrategy(status);
    if (sampleTimingType.getEffectiveValue() == nValues::kSampleTimingOnDemand) {
      tGenericStatusDescription description;
      // The identifiers are fetched with a separate status, so trouble while building the
      // description cannot replace the error about to be reported.
      tStatus2 scratch;
      description.addEnumAttribute(triggerType.getID(scratch), triggerType.getEffectiveValue());
      description.addEnumAttribute(sampleTimingType.getID(scratch), sampleTimingType.getEffectiveValue());
      setStatus(status, kStatusTriggerWithoutHardwareTiming, kTriggerExpertPath, kLineTriggerOnDemand, &description);
    }
  }
  // This is reached after the on-demand error too, with that error already in the status passed
  // on.
  getOutputRouteExpert()->compileExport(exportSource, 0, status, nullptr);
}

void tTriggerExpert::_publishTerminalName(tTerminalAttribute& attribute, const tTriggerName& terminal,
                                          tMFXAttributeMap& map, tStatus2& status) {
  constexpr uint32_t kLineTerminalNameCheck = 445;
  if (status.isFatal()) return;
  // The copies are checked before registration because registration needs a status without errors:
  // a copy that lost its text keeps the attribute out of the map.
  checkStringCopies(attribute, kLineTerminalNameCheck, status);
  registerWhileClean(map, attribute, status);
  // With no terminal utilities the attribute stays registered but keeps the value it had.
  if (status.isFatal() || terminalUtilities == nullptr) return;
  tTriggerName qualified;
  terminalUtilities->qualifyTerminalName(terminal, device, qualified, status);
  attribute.initializeValue(qualified, status);
}

void tTriggerExpert::describeTriggerType(tGenericStatusDescription& description) {
  tStatus2 scratch;
  triggerType._invokeRetrievalStrategy(scratch);
  description.addEnumAttribute(triggerType.getID(scratch), triggerType.getEffectiveValue());
}

void tTriggerExpert::addCommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  getSourceRouteExpert()->addCommitControlOperations(collector, status);
  getOutputRouteExpert()->addCommitControlOperations(collector, status);
}

void tTriggerExpert::addUncommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  getOutputRouteExpert()->addUncommitControlOperations(collector, status);
  getSourceRouteExpert()->addUncommitControlOperations(collector, status);
}

}  // namespace nQVTARNX100
