/*
 * Verifies a level trigger that may be an analog level, an analog window or a plain digital level,
 * and routes the comparator's output to the trigger terminal. The constructor registers two
 * attribute groups in the attribute map, one for each analog form. In verify the source is settled
 * first, then the levels and the route, and last the checks of the digital base class. The analog
 * sub-expert does the comparator work and this class picks which group to hand it from the current
 * trigger type. The describe methods use the same choice of group to name the right attribute in
 * an error report.
 */
#include "module/expertbase/triggers/tAnalogLevelTriggerExpert.h"

#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

using nQVTARNR100::kStatusAnalogTriggerUnsupported;
constexpr uint32_t kSetDescriptionLine = 331;
constexpr uint32_t kLevelNameLine = 379;
constexpr uint32_t kLevelTerminalLine = 386;
constexpr uint32_t kWindowNameLine = 428;
constexpr uint32_t kWindowTerminalLine = 435;

// Runs the attribute's retrieval strategy before reading, so the value reflects what that strategy
// determines now. The value is returned even when the retrieval leaves an error in status, so
// callers pass that status on to the next step.
template <class A>
auto currentValue(A& attribute, tStatus2& status) -> decltype(attribute.getEffectiveValue()) {
  attribute._invokeRetrievalStrategy(status);
  return attribute.getEffectiveValue();
}

}  // namespace

tAnalogLevelTriggerExpert::tAnalogLevelTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                                     nQVSWERVE000::iTerminalUtilities* utilities,
                                                     const nQVHUXO100::tGUID* device_, uint32_t analogTriggerSupported_,
                                                     tMFXAttributeMap& map, tStatus2& status)
    : tLevelTriggerExpert(unused, factory, utilities, device_, map, status),
      analogLevelGroup(kPauseAnalogLevelIDs),
      windowGroup(kPauseWindowIDs),
      analogTriggerSupported(analogTriggerSupported_) {
  // A base class that failed to construct leaves both analog groups unregistered in the map.
  if (status.isFatal()) return;
  registerAnalogGroup(analogLevelGroup.view(), map, status);
  registerAnalogGroup(windowGroup.view(), map, status);
}

tAnalogLevelTriggerExpert::~tAnalogLevelTriggerExpert() = default;

// The order matters: verifySource takes the context pointer by reference and replaces a null one
// with the sub-expert's own context, which verifyLevel and verifyWindow then read. The replacement
// stays inside this call, because context is a by-value parameter here.
void tAnalogLevelTriggerExpert::verify(tSampleTimingTypeAttribute& sampleTimingType, tAnalogTriggerSubExpert& subExpert,
                                       tAnalogTriggerSourceContext* context, const tTriggerName& noTriggerSource,
                                       const tTriggerName& triggerTerminal, const tTriggerName& exportSource,
                                       tStatus2& status) {
  if (!_checkArguments(noTriggerSource, triggerTerminal, exportSource, status)) return;

  // Attributes of either group count here, whatever the trigger type is, so a digital trigger with
  // a leftover analog setting is reported too. Both groups go into one description. There is no
  // return after the report; the later steps receive the status and decide for themselves.
  if (analogTriggerSupported == 0 &&
      (analogGroupWasSet(analogLevelGroup.view()) || analogGroupWasSet(windowGroup.view()))) {
    tGenericStatusDescription description;
    describeSetAnalogGroup(analogLevelGroup.view(), description);
    describeSetAnalogGroup(windowGroup.view(), description);
    setStatus(status, kStatusAnalogTriggerUnsupported, kAnalogLevelTriggerExpertPath, kSetDescriptionLine,
              &description);
  }

  // First pass: settle the source and coupling of the selected form. Types other than these three
  // have no source step here.
  switch (_triggerType(status)) {
    case kTriggerAnalogLevel:
      subExpert.verifySource(analogLevelGroup.source, analogLevelGroup.coupling, *this, context, status);
      break;
    case kTriggerAnalogWindow:
      subExpert.verifySource(windowGroup.source, windowGroup.coupling, *this, context, status);
      break;
    case kTriggerDigitalLevel: {
      tTerminalAttribute& source = getInputRouteExpert()->getSourceTerminal();
      source._invokeRetrievalStrategy(status);
      // A digital level uses no comparator, but the chip sub-expert still checks its source. That
      // object is null when the sub-expert was constructed without analog trigger capabilities,
      // hence the test.
      if (status.isNotFatal() && subExpert.chipSubExpert != nullptr) {
        subExpert.chipSubExpert->verifyDigitalSource(source.getEffectiveValue(), *this, status);
      }
      break;
    }
    default:
      break;
  }

  // The comparator's output to the trigger terminal; the level route
  // expert flips the modifiers asked for.
  switch (_triggerType(status)) {
    case kTriggerAnalogLevel: {
      // The active level itself is the comparator's condition, so the route below needs no
      // inversion and passes 0 as modifiers.
      const uint32_t condition = static_cast<uint32_t>(currentValue(analogLevelGroup.condition, status));
      subExpert.verifyLevel(condition, analogLevelGroup.level, analogLevelGroup.hysteresis, context, *this, status);
      tTriggerFilterGroup& group = analogLevelGroup.filter;
      const tTriggerName comparisonEvent(kwAnalogComparisonEvent);
      // Only the value 1 selects the filtered route. Any other value connects the comparison event
      // directly, without a route group.
      if (currentValue(group.filterEnable1, status) != 1) {
        getSourceRouteExpert()->compileRouteNoGroup(comparisonEvent, triggerTerminal, 0, status);
      } else {
        // The filter line is specified before the route through the filterable internal trigger
        // group is compiled. The two line constants are those of the level form; the window form
        // passes its own pair.
        specifyComparisonEventFilterLine(group, device, terminalUtilities, triggerTerminal,
                                         kAnalogLevelTriggerExpertPath, kLevelNameLine, kLevelTerminalLine, status);
        getSourceRouteExpert()->compileRoute(comparisonEvent, triggerTerminal, 0, knFilterableInternalTrigger, status);
      }
      break;
    }
    case kTriggerAnalogWindow: {
      const int32_t windowCondition = currentValue(windowGroup.condition, status);
      // The comparator is given no leaving condition. Leaving is expressed as entering plus an
      // inverted route: kLeavingWindowLevel becomes kConditionEnteringWindow with kInvertSignal,
      // while another condition passes through unchanged with modifiers 0. The two values must
      // change together, or the trigger would act on the wrong side of the window.
      const bool leaving = windowCondition == kLeavingWindowLevel;
      const uint32_t condition = leaving ? kConditionEnteringWindow : static_cast<uint32_t>(windowCondition);
      const uint32_t modifiers = leaving ? kInvertSignal : 0;
      subExpert.verifyWindow(condition, windowGroup.top, windowGroup.bottom, context, *this, status);
      tTriggerFilterGroup& group = windowGroup.filter;
      const tTriggerName comparisonEvent(kwAnalogComparisonEvent);
      if (currentValue(group.filterEnable1, status) != 1) {
        // The modifiers go into both kinds of route, so filtering does not change the sense of the
        // window condition.
        getSourceRouteExpert()->compileRouteNoGroup(comparisonEvent, triggerTerminal, modifiers, status);
      } else {
        specifyComparisonEventFilterLine(group, device, terminalUtilities, triggerTerminal,
                                         kAnalogLevelTriggerExpertPath, kWindowNameLine, kWindowTerminalLine, status);
        getSourceRouteExpert()->compileRoute(comparisonEvent, triggerTerminal, modifiers, knFilterableInternalTrigger,
                                             status);
      }
      break;
    }
    default:
      break;
  }

  // The base runs for the analog types as well, after their source and comparator route have been
  // handled.
  tLevelTriggerExpert::verify(sampleTimingType, noTriggerSource, triggerTerminal, exportSource, status);
}

// Returns null when status already holds an error; otherwise the selected form decides which
// source attribute is examined.
tChannelNameAttribute* tAnalogLevelTriggerExpert::getChannelTriggerSource(tAnalogTriggerSubExpert& subExpert,
                                                                         tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return channelSourceOfSelectedForm(forms(), _triggerType(status), subExpert, status);
}

// Builds the pairing of trigger type and groups afresh on each call. The level group is the first
// form and the window group the second, which is what tFormsDescribed::first and
// tFormsDescribed::window refer to below.
tAnalogTriggerForms tAnalogLevelTriggerExpert::forms() {
  return {kTriggerAnalogLevel, analogLevelGroup.view(), windowGroup.view()};
}

// Returns whether the current type's form supplied the description; describeSource and
// describeCondition fall back to the base when it did not. The trigger type is read with a scratch
// status, since a failure while composing an error report has no status of its own to go to.
bool tAnalogLevelTriggerExpert::describeForm(tFormsDescribed described, tGroupAspect aspect, tGenericStatusDescription& d) {
  tStatus2 scratch;
  return describeSelectedForm(forms(), _triggerType(scratch), described, aspect, d);
}

// ---- description setters ------------------------------------------------------------
// Each describes the attribute of the current trigger type's form; the
// digital setters of the base serve the other types.

void tAnalogLevelTriggerExpert::describeSource(tGenericStatusDescription& d) {
  if (!describeForm(tFormsDescribed::both, tGroupAspect::source, d)) tLevelTriggerExpert::describeSource(d);
}

void tAnalogLevelTriggerExpert::describeCondition(tGenericStatusDescription& d) {
  if (!describeForm(tFormsDescribed::first, tGroupAspect::condition, d)) tLevelTriggerExpert::describeCondition(d);
}

// The result is dropped in this and the following setters: they have no fallback to the base. The
// aspects first and second mean level and hysteresis for the level form, but top and bottom for
// the window form.
void tAnalogLevelTriggerExpert::describeLevel(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::first, tGroupAspect::first, d);
}

void tAnalogLevelTriggerExpert::describeHysteresis(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::first, tGroupAspect::second, d);
}

void tAnalogLevelTriggerExpert::describeWindowCondition(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::window, tGroupAspect::condition, d);
}

void tAnalogLevelTriggerExpert::describeWindowTop(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::window, tGroupAspect::first, d);
}

void tAnalogLevelTriggerExpert::describeWindowBottom(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::window, tGroupAspect::second, d);
}

// Both analog forms have a coupling, so either one may answer.
void tAnalogLevelTriggerExpert::describeCoupling(tGenericStatusDescription& d) {
  describeForm(tFormsDescribed::both, tGroupAspect::coupling, d);
}

}  // namespace nQVTARNX100
