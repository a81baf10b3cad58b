#include "module/expertbase/triggers/digitalTrigger.h"

#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/routes/tLevelInvertibleInputRouteExpert.h"
#include "module/expertbase/toolbox/lookupTerminalNumber.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/strings/nString.h"

namespace nReportItems = nQVTARNR100::nReportItems;

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNoTriggerSource;

// The edge or the level of the route.
template <class tInputRoute>
auto& conditionOf(tInputRoute& route) {
  if constexpr (requires { route.getEdge(); }) {
    return route.getEdge();
  } else {
    return route.getLevel();
  }
}

}  // namespace

// ---- what both digital triggers share -------------------------------------------

void describeDigitalSource(tInputRouteExpert& route, const nQVHUXO100::tGUID& device,
                           nQVSWERVE000::iTerminalUtilities* utilities, tGenericStatusDescription& description) {
  tStatus2 scratch;
  tTerminalAttribute& source = route.getSourceTerminal();
  // Describing qualifies the source, as routing it does.
  source._invokeRetrievalStrategy(scratch);
  if (utilities != nullptr && scratch.isNotFatal()) {
    tTerminalName qualified;
    utilities->qualifyTerminalName(source.getEffectiveValue(), device, qualified, scratch);
    if (scratch.isNotFatal() && qualified.compare(source.getEffectiveValue()) != 0) {
      setEffectiveTerminal(source, qualified, scratch);
    }
  }
  scratch.clear();
  source._invokeRetrievalStrategy(scratch);
  if (source.getEffectiveValue().compare(kwEmpty) == 0) {
    addPropertyIDReportItem(description, nReportItems::kProperty, source.getID(scratch));
  } else {
    description.addWStringAttribute(source.getID(scratch), source.getEffectiveValue());
  }
}

bool digitalTriggerNeedsFilterLine(tTriggerFilterGroup& filter, tTerminalAttribute& source,
                                   nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID& device,
                                   tStatus2& status) {
  filter.filterEnable1._invokeRetrievalStrategy(status);
  if (filter.filterEnable1.getEffectiveValue() == 0) {
    filter.filterEnable2._invokeRetrievalStrategy(status);
    if (filter.filterEnable2.getEffectiveValue() == 0) return false;
  }
  source._invokeRetrievalStrategy(status);
  // A filterable user terminal keeps the route direct.
  if (status.isNotFatal() && lookupTerminalNumber(source.getEffectiveValue(), utilities, device, status) != 0) {
    return false;
  }
  return true;
}

void specifyDigitalFilterLine(tTriggerFilterGroup& filter, const tTriggerName& source, const nQVHUXO100::tGUID& device,
                              nQVSWERVE000::iTerminalUtilities* utilities, const tTriggerName& triggerTerminal,
                              const tDigitalFilterLineReport& report, tStatus2& status) {
  if (utilities == nullptr) {
    setStatus(status, nQVTARNR100::kStatusNullObject, report.path, __LINE__);
    return;
  }
  nQVSTL100::tString name;
  utilities->decomposeTerminalName(source, device, filter.filterSourceLine.device, name, status);
  if (report.afterSplitLine != 0 && name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, report.path, report.afterSplitLine);
  }
  filter.filterSourceLine.line =
      utilities->getTerminalIdentifier(filter.filterSourceLine.device, name, status).terminal;
  name.clear();
  name.clearAllocationFailed();
  nQVTARNR100::nQVKOALA_1_0::nString::toNarrowString(triggerTerminal, name, status);
  if (name.allocationFailed()) setStatus(status, kStatusMemoryFull, report.path, report.terminalLine);
  filter.filterTargetLine.line = utilities->getTerminalIdentifier(device, name, status).terminal;
  filter.filterTargetLine.device = device;
}

// ---- the trigger ---------------------------------------------------------------------

template <class R>
void tDigitalTrigger<R>::verify(tSampleTimingTypeAttribute& sampleTimingType, const tTriggerName& noTriggerSource,
                                const tTriggerName& triggerTerminal, const tTriggerName& exportSource,
                                tStatus2& status) {
  if (status.isFatal()) return;
  if (!_checkArguments(noTriggerSource, triggerTerminal, exportSource, status)) return;
  _startFresh(status);
  if (_triggerType(status) == mKind->triggerType) {
    sourceAttribute->_invokeRetrievalStrategy(status);
    if (sourceAttribute->getEffectiveValue().compare(kwEmpty) == 0) {
      tGenericStatusDescription description;
      describeSource(description);
      setStatus(status, kStatusNoTriggerSource, mKind->path, mKind->noSourceLine, &description);
      return;
    }
    if (!digitalTriggerNeedsFilterLine(filter, *sourceAttribute, terminalUtilities, device, status)) {
      inputRoute.compileInvertedInputRoute(triggerTerminal, knEmpty, status);
    } else {
      sourceAttribute->_invokeRetrievalStrategy(status);
      specifyDigitalFilterLine(filter, sourceAttribute->getEffectiveValue(), device, terminalUtilities, triggerTerminal,
                               mKind->filterLine, status);
      inputRoute.compileInvertedInputRoute(triggerTerminal, knFilterableInternalTrigger, status);
    }
  }
  tTriggerExpert::verify(sampleTimingType, noTriggerSource, triggerTerminal, exportSource, status);
}

template <class R>
void tDigitalTrigger<R>::_startFresh(tStatus2& status) {
  if (status.isFatal()) return;
  inputRoute.markSourceDirty();
  if (!(sourceAttribute->getEffectiveValue() == sourceAttribute->getRequestedValue())) {
    setEffectiveTerminal(*sourceAttribute, sourceAttribute->getRequestedValue(), status);
  }
}

template <class R>
void tDigitalTrigger<R>::describeSource(tGenericStatusDescription& description) {
  tStatus2 scratch;
  if (_triggerType(scratch) != mKind->triggerType) return;
  describeDigitalSource(inputRoute, device, terminalUtilities, description);
}

template <class R>
void tDigitalTrigger<R>::describeCondition(tGenericStatusDescription& description) {
  tStatus2 scratch;
  if (_triggerType(scratch) != mKind->triggerType) return;
  auto& condition = conditionOf(inputRoute);
  condition._invokeRetrievalStrategy(scratch);
  description.addEnumAttribute(condition.getID(scratch), condition.getEffectiveValue());
}

template class tDigitalTrigger<tEdgeInvertibleInputRouteExpert>;
template class tDigitalTrigger<tLevelInvertibleInputRouteExpert>;

}  // namespace nQVTARNX100
