/*
 * Verifies, routes and describes an edge trigger that can also run from the analog comparator, as
 * an edge or as a window. The current trigger type picks the attribute group at each step.
 * Verification first checks the source, then the level or window, then compiles the route from the
 * comparison event to the trigger terminal, and ends in the digital base. The sub-expert receives
 * this object as its description setter, so the describe methods must answer for the form in
 * force.
 */
#include "module/expertbase/triggers/tAnalogEdgeTriggerExpert.h"

#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

using nQVTARNR100::kStatusAnalogTriggerUnsupported;
// The reports carry these fixed numbers instead of __LINE__, so moving code does not change them;
// the kind record in the header holds the same five.
constexpr uint32_t kSetDescriptionLine = 328;
constexpr uint32_t kEdgeNameLine = 387;
constexpr uint32_t kEdgeTerminalLine = 394;
constexpr uint32_t kWindowNameLine = 441;
constexpr uint32_t kWindowTerminalLine = 448;

// The current value of an attribute, after its retrieval strategy.
template <class A>
auto currentValue(A& attribute, tStatus2& status) -> decltype(attribute.getEffectiveValue()) {
  // The strategy has to run before the read, which takes place even if the strategy reported an
  // error.
  attribute._invokeRetrievalStrategy(status);
  return attribute.getEffectiveValue();
}

}  // namespace

tAnalogEdgeTriggerExpert::tAnalogEdgeTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                                   nQVSWERVE000::iTerminalUtilities* utilities,
                                                   const nQVHUXO100::tGUID* device_, uint32_t analogTriggerSupported_,
                                                   const tAnalogEdgeTriggerIDs& ids, tMFXAttributeMap& map,
                                                   tStatus2& status)
    : tEdgeTriggerExpert(unused, factory, utilities, device_, ids.triggerType, ids.outputTerminals, ids.digitalSource,
                         ids.digitalEdge, ids.digitalFilter, map, status),
      analogEdgeGroup(ids.analogEdge),
      windowGroup(ids.window),
      analogTriggerSupported(analogTriggerSupported_) {
  // If the digital base failed, the analog groups exist but stay out of the attribute map.
  if (status.isFatal()) return;
  registerAnalogGroup(analogEdgeGroup.view(), map, status);
  registerAnalogGroup(windowGroup.view(), map, status);
}

tAnalogEdgeTriggerExpert::~tAnalogEdgeTriggerExpert() = default;

// The context pointer is a local copy: a replacement made by verifySource reaches verifyLevel and
// verifyWindow below, but not the caller.
void tAnalogEdgeTriggerExpert::verify(tSampleTimingTypeAttribute& sampleTimingType, tAnalogTriggerSubExpert& subExpert,
                                      tAnalogTriggerSourceContext* context, const tTriggerName& noTriggerSource,
                                      const tTriggerName& triggerTerminal, const tTriggerName& exportSource,
                                      tStatus2& status) {
  // On false nothing is checked or routed, not even by the base at the end.
  if (!_checkArguments(noTriggerSource, triggerTerminal, exportSource, status)) return;

  // Analog settings on a device without analog triggering.
  if (analogTriggerSupported == 0 &&
      (analogGroupWasSet(analogEdgeGroup.view()) || analogGroupWasSet(windowGroup.view()))) {
    // The trigger type plays no part here: an analog level set while the type is digital edge is
    // reported too. There is no return afterwards, so the steps below run with the status as it
    // then stands.
    tGenericStatusDescription description;
    describeSetAnalogGroup(analogEdgeGroup.view(), description);
    describeSetAnalogGroup(windowGroup.view(), description);
    setStatus(status, kStatusAnalogTriggerUnsupported, kAnalogEdgeTriggerExpertPath, kSetDescriptionLine, &description);
  }

  // The sub-expert checks the source (it may replace the context).
  switch (_triggerType(status)) {
    case kTriggerAnalogEdge:
      subExpert.verifySource(analogEdgeGroup.source, analogEdgeGroup.coupling, *this, context, status);
      break;
    case kTriggerAnalogWindow:
      subExpert.verifySource(windowGroup.source, windowGroup.coupling, *this, context, status);
      break;
    case kTriggerDigitalEdge: {
      tTerminalAttribute& source = getInputRouteExpert()->getSourceTerminal();
      source._invokeRetrievalStrategy(status);
      // A source whose retrieval failed is not passed on, and without a chip sub-expert the check
      // is skipped.
      if (status.isNotFatal() && subExpert.chipSubExpert != nullptr) {
        subExpert.chipSubExpert->verifyDigitalSource(source.getEffectiveValue(), *this, status);
      }
      break;
    }
    default:
      break;
  }

  // The comparator's output to the trigger terminal.
  switch (_triggerType(status)) {
    case kTriggerAnalogEdge: {
      // The slope becomes the comparator's condition: rising gives above, and every other value
      // gives below. The route therefore needs no inversion and gets modifiers 0.
      const uint32_t condition =
          currentValue(analogEdgeGroup.condition, status) == kRisingSlope ? kConditionAbove : kConditionBelow;
      subExpert.verifyLevel(condition, analogEdgeGroup.level, analogEdgeGroup.hysteresis, context, *this, status);
      tTriggerFilterGroup& group = analogEdgeGroup.filter;
      // Here a flag must equal 1, while the window form accepts anything but 0, so the two rules
      // differ only for values other than 0 and 1. The second flag is not retrieved when the first
      // one decides.
      const bool filtered =
          currentValue(group.filterEnable1, status) == 1 || currentValue(group.filterEnable2, status) == 1;
      const tTriggerName comparisonEvent(kwAnalogComparisonEvent);
      if (!filtered) {
        getSourceRouteExpert()->compileRouteNoGroup(comparisonEvent, triggerTerminal, 0, status);
      } else {
        // The filter line is specified before the route that is to run through it is compiled.
        specifyComparisonEventFilterLine(group, device, terminalUtilities, triggerTerminal,
                                         kAnalogEdgeTriggerExpertPath, kEdgeNameLine, kEdgeTerminalLine, status);
        getSourceRouteExpert()->compileRoute(comparisonEvent, triggerTerminal, 0, knFilterableInternalTrigger, status);
      }
      break;
    }
    case kTriggerAnalogWindow: {
      // The comparator is set to the entering condition in both cases; any other window condition
      // is made by inverting the signal on the route. Entering gives modifiers 0, leaving gives
      // kInvertSignal, and both the filtered and the direct route must pass them on.
      const uint32_t modifiers = currentValue(windowGroup.condition, status) == kEnteringWindowEdge ? 0 : kInvertSignal;
      subExpert.verifyWindow(kConditionEnteringWindow, windowGroup.top, windowGroup.bottom, context, *this, status);
      tTriggerFilterGroup& group = windowGroup.filter;
      const bool filtered =
          currentValue(group.filterEnable1, status) != 0 || currentValue(group.filterEnable2, status) != 0;
      const tTriggerName comparisonEvent(kwAnalogComparisonEvent);
      if (!filtered) {
        getSourceRouteExpert()->compileRouteNoGroup(comparisonEvent, triggerTerminal, modifiers, status);
      } else {
        specifyComparisonEventFilterLine(group, device, terminalUtilities, triggerTerminal,
                                         kAnalogEdgeTriggerExpertPath, kWindowNameLine, kWindowTerminalLine, status);
        getSourceRouteExpert()->compileRoute(comparisonEvent, triggerTerminal, modifiers, knFilterableInternalTrigger,
                                             status);
      }
      break;
    }
    default:
      break;
  }

  // Runs for every trigger type and comes last; a digital edge has had no route compiled up to
  // here.
  tEdgeTriggerExpert::verify(sampleTimingType, noTriggerSource, triggerTerminal, exportSource, status);
}

tChannelNameAttribute* tAnalogEdgeTriggerExpert::getChannelTriggerSource(tAnalogTriggerSubExpert& subExpert,
                                                                        tStatus2& status) {
  // Callers must expect null: an earlier error ends the call before the trigger type is read.
  if (status.isFatal()) return nullptr;
  return channelSourceOfSelectedForm(forms(), _triggerType(status), subExpert, status);
}

tAnalogTriggerForms tAnalogEdgeTriggerExpert::forms() {
  return {kTriggerAnalogEdge, analogEdgeGroup.view(), windowGroup.view()};
}

// The type is read on a scratch status, so describing neither depends on nor changes the error
// being reported. The result tells the source and condition setters whether to fall back on the
// digital base.
bool tAnalogEdgeTriggerExpert::describeForm(tFormsDescribed described, tGroupAspect aspect, tGenericStatusDescription& d) {
  tStatus2 scratch;
  return describeSelectedForm(forms(), _triggerType(scratch), described, aspect, d);
}

// ---- description setters ------------------------------------------------------------
// Each describes the attribute of the current trigger type's form; the
// digital setters of the base serve the other types.

void tAnalogEdgeTriggerExpert::describeSource(tGenericStatusDescription& d) {
  if (!describeForm(tFormsDescribed::both, tGroupAspect::source, d)) tEdgeTriggerExpert::describeSource(d);
}

void tAnalogEdgeTriggerExpert::describeCondition(tGenericStatusDescription& d) {
  // Asks for the analog edge only, since the window's condition has its own setter.
  if (!describeForm(tFormsDescribed::first, tGroupAspect::condition, d)) tEdgeTriggerExpert::describeCondition(d);
}

void tAnalogEdgeTriggerExpert::describeLevel(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::first, tGroupAspect::first, d);
}

void tAnalogEdgeTriggerExpert::describeHysteresis(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::first, tGroupAspect::second, d);
}

void tAnalogEdgeTriggerExpert::describeWindowCondition(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::window, tGroupAspect::condition, d);
}

void tAnalogEdgeTriggerExpert::describeWindowTop(tGenericStatusDescription& d) {
  // The same slot that holds the level in the analog edge group holds the top in the window group;
  // likewise the second slot is hysteresis there and bottom here.
  describeForm(tFormsDescribed::window, tGroupAspect::first, d);
}

void tAnalogEdgeTriggerExpert::describeWindowBottom(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::window, tGroupAspect::second, d);
}

void tAnalogEdgeTriggerExpert::describeCoupling(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::both, tGroupAspect::coupling, d);
}

}  // namespace nQVTARNX100
