/*
 * Verifies the digital level form of the pause trigger and routes its source to the trigger
 * terminal, either directly or through a filter line. For kTriggerDigitalLevel, verify checks the
 * source and compiles the inverted route first; other types skip that part and go straight to
 * tTriggerExpert::verify. The describe methods supply the source and the level for error
 * descriptions and add nothing when the type is not a digital level.
 */
#include "module/expertbase/triggers/tLevelTriggerExpert.h"

#include "module/expertbase/triggers/tEdgeTriggerExpert.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

using nQVTARNR100::kStatusNoTriggerSource;

}  // namespace

// sourceAttribute points at the terminal that inputRoute hands out, so inputRoute has to be
// constructed before it and has to live as long as it is used.
tLevelTriggerExpert::tLevelTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                         nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device_,
                                         tMFXAttributeMap& map, tStatus2& status)
    : tTriggerExpert(unused, factory, utilities, device_, kPauseTriggerTypeID, kPauseTriggerTerminalsID, map, status),
      inputRoute(unused, factory, utilities, device_, kPauseTriggerSourceID, kPauseTriggerLevelID, map, status),
      sourceAttribute(&inputRoute.getSourceTerminal()),
      filter(kPauseDigitalFilterIDs) {
  filter.registerIn(map, status);
}

tLevelTriggerExpert::~tLevelTriggerExpert() = default;

void tLevelTriggerExpert::verify(tSampleTimingTypeAttribute& sampleTimingType, const tTriggerName& noTriggerSource,
                                 const tTriggerName& triggerTerminal, const tTriggerName& exportSource,
                                 tStatus2& status) {
  if (status.isFatal()) return;
  if (!_checkArguments(noTriggerSource, triggerTerminal, exportSource, status)) return;
  if (_triggerType(status) == kTriggerDigitalLevel) {
    sourceAttribute->_invokeRetrievalStrategy(status);
    // A digital level trigger without a source is refused before a route is compiled, and the base
    // verification is not reached.
    if (sourceAttribute->getEffectiveValue().compare(kwEmpty) == 0) {
      tGenericStatusDescription description;
      describeSource(description);
      setStatus(status, kStatusNoTriggerSource, kLevelTriggerExpertPath, 109, &description);
      return;
    }
    if (!digitalTriggerNeedsFilterLine(filter, *sourceAttribute, terminalUtilities, device, status)) {
      // The unfiltered route takes its source from inputRoute's own terminal; the filtered one
      // below passes knFilterableInternalTrigger in the place of knEmpty.
      inputRoute.compileInvertedInputRoute(triggerTerminal, knEmpty, status);
    } else {
      sourceAttribute->_invokeRetrievalStrategy(status);
      const tTriggerName source(sourceAttribute->getEffectiveValue());
      // The filter line has to be specified before the route is compiled: it carries the user's
      // source, while the route then names only the internal trigger. 122 and 127 are the
      // afterSplitLine and terminalLine of the reports.
      specifyDigitalFilterLine(filter, source, device, terminalUtilities, triggerTerminal,
                               {kLevelTriggerExpertPath, 122, 127}, status);
      inputRoute.compileInvertedInputRoute(triggerTerminal, knFilterableInternalTrigger, status);
    }
  }
  tTriggerExpert::verify(sampleTimingType, noTriggerSource, triggerTerminal, exportSource, status);
}

// Runs while an error is being described, so failures go to a scratch status and cannot change the
// one being reported.
void tLevelTriggerExpert::describeSource(tGenericStatusDescription& description) {
  tStatus2 scratch;
  if (_triggerType(scratch) != kTriggerDigitalLevel) return;
  describeDigitalSource(inputRoute, device, terminalUtilities, description);
}

void tLevelTriggerExpert::describeCondition(tGenericStatusDescription& description) {
  tStatus2 scratch;
  if (_triggerType(scratch) != kTriggerDigitalLevel) return;
  auto& level = inputRoute.getLevel();
  level._invokeRetrievalStrategy(scratch);
  description.addEnumAttribute(level.getID(scratch), level.getEffectiveValue());
}

}  // namespace nQVTARNX100
