/*
 * Verifies a trigger that may be digital, analog or an analog window, and describes its attributes
 * for error reports. Verification first restores the sources an earlier run rewrote, then lets the
 * sub-expert check the selected source, sets up the comparator and routes its event to the trigger
 * terminal, and ends with the digital base's own verification. The source check has to precede the
 * comparator setup, because it may replace the source context that the setup uses. The description
 * setters and the channel lookup share one record of the two analog forms.
 */
#include "module/expertbase/triggers/analogFormsTrigger.h"

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/triggers/tAnalogEdgeTriggerExpert.h"
#include "module/expertbase/triggers/tAnalogLevelTriggerExpert.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace nValues = nQVTARNR100::nValues;
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

// Whether the group's flags ask for a filter line; the second flag is read
// only when the first does not decide.
bool asksForFilterLine(tTriggerFilterGroup& filter, tFilterRule rule, tStatus2& status) {
  switch (rule) {
    case tFilterRule::eitherFlagIsOne:
      return filter.filterEnable1.getValue(status) == 1 || filter.filterEnable2.getValue(status) == 1;
    case tFilterRule::eitherFlagIsSet:
      return filter.filterEnable1.getValue(status) != 0 || filter.filterEnable2.getValue(status) != 0;
    case tFilterRule::firstFlagIsOne:
      return filter.filterEnable1.getValue(status) == 1;
  }
  return false;
}

// The attribute header's line of a failed copy of a terminal name.
constexpr uint32_t kLineSourceCopy = 445;

// A group's source holds the source the application set, as on a fresh
// trigger: an earlier analog verification left it qualified.
void takeBackSource(tSourceAttribute& source, tStatus2& status) {
  // The comparison avoids a write when the effective value already equals the requested one. With
  // a fatal status the source stays as it is.
  if (status.isNotFatal() && !(source.getEffectiveValue() == source.getRequestedValue())) {
    setEffectiveString(source, source.getRequestedValue(), kLineSourceCopy, status);
  }
}

}  // namespace

template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::verify(tSampleTimingTypeAttribute& sampleTimingType,
                                          tAnalogTriggerSubExpert& subExpert, tAnalogTriggerSourceContext* context,
                                          const tTriggerName& noTriggerSource, const tTriggerName& triggerTerminal,
                                          const tTriggerName& exportSource, tStatus2& status) {
  // Rejected arguments end the verification before any attribute is changed.
  if (!D::_checkArguments(noTriggerSource, triggerTerminal, exportSource, status)) return;
  // This must run before verifySource, or a repeated verification would start from the name the
  // previous one qualified instead of the one the application set.
  _startFresh(status);
  const tAnalogTriggerKind& kind = *mKind;

  // Analog settings on a device without analog triggering.
  if (analogTriggerSupported == 0 && (analogGroupWasSet(analogGroup.view()) || analogGroupWasSet(windowGroup.view()))) {
    // Both groups add to one description, so a single report covers the settings of either form.
    // There is no return afterwards: the later steps are still called and receive the failed
    // status.
    tGenericStatusDescription description;
    describeSetAnalogGroup(analogGroup.view(), description);
    describeSetAnalogGroup(windowGroup.view(), description);
    setStatus(status, nQVTARNR100::kStatusAnalogTriggerUnsupported, kind.path, kind.unsupportedLine, &description);
  }

  // The sub-expert checks the source (it may replace the context).
  const int32_t sourceType = this->_triggerType(status);
  // The context is this method's own copy of the caller's pointer. A replacement made by
  // verifySource is seen by verifyLevel and verifyWindow below, but not by the caller.
  if (sourceType == kind.analogType) {
    subExpert.verifySource(analogGroup.source, analogGroup.coupling, *this, context, status);
  } else if (sourceType == nValues::kTriggerAnalogWindow) {
    subExpert.verifySource(windowGroup.source, windowGroup.coupling, *this, context, status);
  } else if (sourceType == kind.digitalType) {
    tTerminalAttribute& source = this->getInputRouteExpert()->getSourceTerminal();
    // The effective value is read only after the retrieval has succeeded. The chip's sub-expert is
    // optional, and without one a digital source gets no check here.
    source._invokeRetrievalStrategy(status);
    if (status.isNotFatal() && subExpert.chipSubExpert != nullptr) {
      subExpert.chipSubExpert->verifyDigitalSource(source.getEffectiveValue(), *this, status);
    }
  }

  // The comparator's output to the trigger terminal.
  const int32_t routeType = this->_triggerType(status);
  // The digital type matches neither branch, so it gets no comparator setup and no comparison
  // event route, and goes straight on to the base verification.
  if (routeType == kind.analogType) {
    const int32_t value = analogGroup.condition.getValue(status);
    uint32_t condition = static_cast<uint32_t>(value);
    // The value was cast unchanged above, so under the activeLevel rule it reaches the comparator
    // as its condition. Only the slope rule translates it.
    if (kind.levelCondition == tLevelConditionRule::slope) {
      condition = value == nValues::kSlopeRising ? nValues::kLevelAbove : nValues::kLevelBelow;
    }
    subExpert.verifyLevel(condition, analogGroup.level, analogGroup.hysteresis, context, *this, status);
    // The polarity is already contained in the comparator's condition, so the route carries no
    // modifiers. The window form below expresses it through inversion instead.
    _routeComparisonEvent(analogGroup.filter, kind.analogFilter, 0, triggerTerminal, kind.analogNameLine,
                          kind.analogTerminalLine, status);
  } else if (routeType == nValues::kTriggerAnalogWindow) {
    const int32_t value = windowGroup.condition.getValue(status);
    uint32_t condition = nValues::kWindowInside;
    uint32_t modifiers = 0;
    // For kWindowLeaving both rules keep kWindowInside and set kInvertSignal, so the comparator
    // watches for the inside of the window and the route turns the signal round. The rules part on
    // other values: the edge rule inverts everything except kWindowEntering, while the level rule
    // passes the value on as the condition without inversion.
    if (kind.windowCondition == tWindowConditionRule::edge) {
      if (value != nValues::kWindowEntering) modifiers = kInvertSignal;
    } else if (value == nValues::kWindowLeaving) {
      modifiers = kInvertSignal;
    } else {
      condition = static_cast<uint32_t>(value);
    }
    subExpert.verifyWindow(condition, windowGroup.top, windowGroup.bottom, context, *this, status);
    _routeComparisonEvent(windowGroup.filter, kind.windowFilter, modifiers, triggerTerminal, kind.windowNameLine,
                          kind.windowTerminalLine, status);
  }

  // The base verification runs for the analog types as well, after their comparison event has been
  // routed, and reports into the same status.
  D::verify(sampleTimingType, noTriggerSource, triggerTerminal, exportSource, status);
}

// Restores both groups whatever the current trigger type is, since the type may have changed since
// the verification that qualified a source. Both verify and setBackUnverified rely on it.
template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::_startFresh(tStatus2& status) {
  takeBackSource(analogGroup.source, status);
  takeBackSource(windowGroup.source, status);
}

template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::_routeComparisonEvent(tTriggerFilterGroup& group, tFilterRule rule,
                                                         uint32_t modifiers, const tTriggerName& triggerTerminal,
                                                         uint32_t nameLine, uint32_t terminalLine, tStatus2& status) {
  const bool filtered = asksForFilterLine(group, rule, status);
  const tTriggerName comparisonEvent(kwAnalogComparisonEvent);
  if (!filtered) {
    // Without a filter the event is routed directly, and no filter line is specified.
    this->getSourceRouteExpert()->compileRouteNoGroup(comparisonEvent, triggerTerminal, modifiers, status);
    return;
  }
  // The filter line is specified for the same trigger terminal before the route that names the
  // filterable internal trigger is compiled.
  specifyComparisonEventFilterLine(group, this->device, this->terminalUtilities, triggerTerminal, mKind->path, nameLine,
                                   terminalLine, status);
  this->getSourceRouteExpert()->compileRoute(comparisonEvent, triggerTerminal, modifiers, knFilterableInternalTrigger,
                                             status);
}

template <class D, class L, class W>
tChannelNameAttribute* tAnalogFormsTrigger<D, L, W>::getChannelTriggerSource(tAnalogTriggerSubExpert& subExpert,
                                                                             tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return channelSourceOfSelectedForm(_forms(), this->_triggerType(status), subExpert, status);
}

// Pairs the kind's analog trigger type with the two groups, so the channel lookup and the
// description setters select from the same forms.
template <class D, class L, class W>
tAnalogTriggerForms tAnalogFormsTrigger<D, L, W>::_forms() {
  return {mKind->analogType, analogGroup.view(), windowGroup.view()};
}

// Reads the trigger type into a scratch status, so a failure while describing does not reach any
// caller. The result tells whether a form was described: describeSource and describeCondition fall
// back to the digital base when it is false, while the other setters ignore it and leave the
// description to this call alone.
template <class D, class L, class W>
bool tAnalogFormsTrigger<D, L, W>::_describeForm(tFormsDescribed described, tGroupAspect aspect,
                                                 tGenericStatusDescription& d) {
  tStatus2 scratch;
  return describeSelectedForm(_forms(), this->_triggerType(scratch), described, aspect, d);
}

// ---- description setters ------------------------------------------------------------

template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::describeSource(tGenericStatusDescription& d) {
  if (!_describeForm(tFormsDescribed::both, tGroupAspect::source, d)) D::describeSource(d);
}

template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::describeCondition(tGenericStatusDescription& d) {
  if (!_describeForm(tFormsDescribed::first, tGroupAspect::condition, d)) D::describeCondition(d);
}

// The aspects first and second are positions within a group: level and hysteresis for the analog
// form, top and bottom for the window. Swapping them would describe the wrong attribute.
template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::describeLevel(tGenericStatusDescription& d) {
  _describeForm(tFormsDescribed::first, tGroupAspect::first, d);
}

template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::describeHysteresis(tGenericStatusDescription& d) {
  _describeForm(tFormsDescribed::first, tGroupAspect::second, d);
}

template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::describeWindowCondition(tGenericStatusDescription& d) {
  _describeForm(tFormsDescribed::window, tGroupAspect::condition, d);
}

template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::describeWindowTop(tGenericStatusDescription& d) {
  _describeForm(tFormsDescribed::window, tGroupAspect::first, d);
}

template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::describeWindowBottom(tGenericStatusDescription& d) {
  _describeForm(tFormsDescribed::window, tGroupAspect::second, d);
}

template <class D, class L, class W>
void tAnalogFormsTrigger<D, L, W>::describeCoupling(tGenericStatusDescription& d) {
  _describeForm(tFormsDescribed::both, tGroupAspect::coupling, d);
}

// The member definitions are visible only here, so these explicit instantiations provide them to
// the rest of the program. Another combination of base and condition types needs its own line
// here, or its uses will not link.
template class tAnalogFormsTrigger<tEdgeTriggerExpert, nQVVTXA100::tSlope, nQVVTXA100::tWindowTriggerCondition1>;
template class tAnalogFormsTrigger<tLevelTriggerExpert, nQVVTXA100::tActiveLevel, nQVVTXA100::tWindowTriggerCondition2>;

}  // namespace nQVTARNX100
