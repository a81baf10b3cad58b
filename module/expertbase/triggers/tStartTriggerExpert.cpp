/*
 * Verifies the start trigger and turns its delay into whole ticks of the timing engine. verify
 * first restores the delay the user requested, then checks the type, lets tAnalogEdgeTriggerExpert
 * handle source and routing, refuses a user-set delay where the caller rules one out, and finally
 * calls _verifyDelay. That last step converts the delay from seconds, ticks or sample periods,
 * checks it against the caller's limits and writes the achievable delay back as the effective
 * value. getDelayAsRate reads this effective value, so after a verification it reflects the
 * rounded delay.
 */
#include "module/expertbase/triggers/tStartTriggerExpert.h"

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::addDoubleValueReportItem;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

constexpr int32_t kStatusBadTriggerType = nQVTARNR100::kStatusInternalError;
constexpr int32_t kStatusBadDelayUnits = nQVTARNR100::kStatusBadArgument;
constexpr int32_t kStatusDelayRuledOut = -200436;
using nQVTARNR100::kStatusTickRateUnknown;
constexpr int32_t kStatusDelayTooShort = -200333;
constexpr int32_t kStatusDelayTooLong = -200334;

// The lines the reports of this file carry.
constexpr uint32_t kLineBadTriggerType = 156;
constexpr uint32_t kLineDelayRuledOut = 183;
// Sample periods and seconds report a missing tick rate with different numbers, so the report
// shows which unit was in use.
constexpr uint32_t kLineNoTickRateInSamplePeriods = 194;
constexpr uint32_t kLineNoTickRateInSeconds = 209;
constexpr uint32_t kLineBadDelayUnits = 225;
constexpr uint32_t kLineDelayTooShort = 243;
constexpr uint32_t kLineDelayTooLong = 254;

// Tick counts within this much above a whole number are that number.
constexpr double kTickTolerance = 1e-9;
// Tick counts are rounded down with this tolerance.
constexpr double kCountTolerance = 1e-7;

bool isStartTriggerType(int32_t type) noexcept {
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

uint32_t delayTicksFor(double t) noexcept { return ceilToUInt32(t - kTickTolerance); }

tStartTriggerExpert::tStartTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                         nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device_,
                                         uint32_t analogTriggerSupported_, const tTriggerName& triggerTerminal,
                                         tMFXAttributeMap& map, tStatus2& status)
    : tAnalogEdgeTriggerExpert(unused, factory, utilities, device_, analogTriggerSupported_, kStartTriggerIDs, map,
                               status),
      delay(kDelayID),
      delayUnits(kDelayUnitsID),
      triggerTerminalName(kTriggerTerminalNameID) {
  if (status.isFatal()) return;
  registerWhileClean(map, delay, status);
  registerWhileClean(map, delayUnits, status);
  _publishTerminalName(triggerTerminalName, triggerTerminal, map, status);
}

tStartTriggerExpert::~tStartTriggerExpert() = default;

void tStartTriggerExpert::verify(tSampleTimingTypeAttribute& sampleTimingType, tAnalogTriggerSubExpert& subExpert,
                                 const f64k& sampleRate, const f64k& tickRate, tTerminalAttribute* delayConflict,
                                 uint32_t minimumDelayTicks, uint32_t maximumDelayTicks, uint32_t& delayTicks,
                                 const void* /*unused*/, const tTriggerName& triggerTerminal,
                                 const tTriggerName& exportSource, tStatus2& status,
                                 tAnalogTriggerSourceContext* context) {
  if (status.isFatal()) return;
  // Comes before the type check, so the requested delay is restored even when the type is then
  // refused.
  _startFresh(status);
  if (!isStartTriggerType(_triggerType(status))) {
    setStatus(status, kStatusBadTriggerType, kStartTriggerExpertPath, kLineBadTriggerType);
    return;
  }
  {
    const tTriggerName terminal(triggerTerminal);
    const tTriggerName exported(exportSource);
    const tTriggerName software(kwSoftware);
    if (status.isNotFatal()) {
      tAnalogEdgeTriggerExpert::verify(sampleTimingType, subExpert, context, software, terminal, exported, status);
    }
  }

  // A delay the user set, where the caller rules it out.
  if (delayConflict != nullptr && status.isNotFatal() &&
      (delayUnits.getValueState() == nQVQATA200::kValueStateApplication ||
       delay.getValueState() == nQVQATA200::kValueStateApplication)) {
    // Filling the description must not touch the caller's status, which receives only the final
    // -200436. Of delay and delayUnits, only those the user set are named, so a default value is
    // not presented as the cause.
    tStatus2 scratch;
    tGenericStatusDescription description;
    delayConflict->_invokeRetrievalStrategy(scratch);
    description.addWStringAttribute(delayConflict->getID(scratch), delayConflict->getEffectiveValue());
    if (delay.getValueState() == nQVQATA200::kValueStateApplication) {
      delay._invokeRetrievalStrategy(scratch);
      description.addDoubleAttribute(delay.getID(scratch), delay.getEffectiveValue());
    }
    if (scratch.isNotFatal() && delayUnits.getValueState() == nQVQATA200::kValueStateApplication) {
      delayUnits._invokeRetrievalStrategy(scratch);
      description.addEnumAttribute(delayUnits.getID(scratch), delayUnits.getEffectiveValue());
    }
    setStatus(status, kStatusDelayRuledOut, kStartTriggerExpertPath, kLineDelayRuledOut, &description);
    // delayTicks keeps the caller's value on this path, and the delay is not rounded.
    return;
  }
  _verifyDelay(sampleRate, tickRate, minimumDelayTicks, maximumDelayTicks, delayTicks, status);
}

void tStartTriggerExpert::setBackUnverified(tStatus2& status) {
  _startFresh(status);
  tAnalogEdgeTriggerExpert::setBackUnverified(status);
}

// Undoes the rounding of an earlier verification, which would otherwise build up. Take 2.5 us
// requested: at 1 MHz it becomes 3 ticks, or 3 us. If the tick rate then changes to 2 MHz, the
// request gives exactly 5 ticks, whereas starting from the rounded 3 us would give 6.
void tStartTriggerExpert::_startFresh(tStatus2& status) {
  if (!(delay.getEffectiveValue() == delay.getRequestedValue()))
    setEffectiveValue(delay, delay.getRequestedValue(), status);
}

// Works in ticks throughout; dmin and dmax are the same limits in the user's unit and serve only
// the error descriptions. delayTicks is written only at the end, so the early returns leave it
// unchanged.
void tStartTriggerExpert::_verifyDelay(const f64k& sampleRate, const f64k& tickRate, uint32_t minimumDelayTicks,
                                       uint32_t maximumDelayTicks, uint32_t& delayTicks, tStatus2& status) {
  delayUnits._invokeRetrievalStrategy(status);
  const int32_t units = delayUnits.getEffectiveValue();
  delay._invokeRetrievalStrategy(status);
  const double d = delay.getEffectiveValue();
  const double minimumTicks = static_cast<double>(minimumDelayTicks);
  const double maximumTicks = static_cast<double>(maximumDelayTicks);

  // The requested count of ticks and the admissible delays in the delay's unit.
  double t = 0.0;
  double dmin = 0.0;
  double dmax = 0.0;
  switch (units) {
    case nValues::kDelayInSeconds: {
      if (!tickRate.known) {
        setStatus(status, kStatusTickRateUnknown, kStartTriggerExpertPath, kLineNoTickRateInSeconds);
        return;
      }
      const double rate = tickRate.getValue(status);
      // At 1 MHz a delay of 2.5 us is 2.5 ticks, and a minimum of 2 ticks is reported as 2 us.
      t = rate * d;
      dmin = minimumTicks / rate;
      dmax = maximumTicks / rate;
      break;
    }
    case nValues::kDelayInTicks:
      t = d;
      dmin = minimumTicks;
      dmax = maximumTicks;
      break;
    case nValues::kDelayInSamplePeriods: {
      if (!tickRate.known) {
        setStatus(status, kStatusTickRateUnknown, kStartTriggerExpertPath, kLineNoTickRateInSamplePeriods);
        return;
      }
      const double rate = tickRate.getValue(status);
      const double samples = sampleRate.getValue(status);
      // One sample period lasts rate / samples ticks. At 1 MHz and 10 kHz that is 100 ticks, so a
      // delay of 0.255 periods is 25.5 ticks, and a minimum of 2 ticks is reported as 0.02
      // periods.
      t = rate * d / samples;
      dmin = samples * minimumTicks / rate;
      dmax = samples * maximumTicks / rate;
      break;
    }
    default:
      setStatus(status, kStatusBadDelayUnits, kStartTriggerExpertPath, kLineBadDelayUnits);
      return;
  }

  // The range of the delay counter, with the tolerance of the rounding to
  // whole ticks below: a count that rounds to a bound is that bound, so
  // 7.000000000000001 passes a maximum of 7.  A delay that is not a number
  // is below the range.
  const double tolerance = units == nValues::kDelayInSeconds ? kTickTolerance : kCountTolerance;
  if (!(t >= minimumTicks - tolerance)) {
    tGenericStatusDescription description;
    description.addDoubleAttribute(delay.id(), d);
    addDoubleValueReportItem(nReportItems::kMinimum, dmin, description, description.itemStatus);
    setStatus(status, kStatusDelayTooShort, kStartTriggerExpertPath, kLineDelayTooShort, &description);
    // After the report the count continues as the nearest limit, so the conversion to an integer
    // below does not see a value outside the range or one that is not a number.
    t = minimumTicks;
  } else if (!(t <= maximumTicks + tolerance)) {
    tGenericStatusDescription description;
    description.addDoubleAttribute(delay.id(), d);
    addDoubleValueReportItem(nReportItems::kMaximum, dmax, description, description.itemStatus);
    setStatus(status, kStatusDelayTooLong, kStartTriggerExpertPath, kLineDelayTooLong, &description);
    t = maximumTicks;
  }

  // Whole ticks, and the delay they make in the delay's unit.
  delayUnits._invokeRetrievalStrategy(status);
  uint32_t n = 0;
  double coerced = 0.0;
  switch (delayUnits.getEffectiveValue()) {
    case nValues::kDelayInSeconds:
      // Seconds round up while the other two units round down: 2.5 ticks become 3 here, and the
      // delay written back is 3 us at 1 MHz.
      n = delayTicksFor(t);
      coerced = static_cast<double>(n) / tickRate.value;
      break;
    case nValues::kDelayInTicks:
      // A fraction of a tick is dropped, so 2.7 gives 2, but 6.99999995 lies within the tolerance
      // of 7 and gives 7.
      n = floorToUInt32Tolerant(t, kCountTolerance);
      coerced = static_cast<double>(n);
      break;
    case nValues::kDelayInSamplePeriods:
      n = floorToUInt32Tolerant(t, kCountTolerance);
      // The inverse of the conversion above: 25.5 ticks become 25, which at 1 MHz and 10 kHz is
      // 0.25 sample periods.
      coerced = sampleRate.value * static_cast<double>(n) / tickRate.value;
      break;
    default:
      return;
  }
  delayTicks = n;
  // Only the effective value changes. The requested one stays as the user set it, which is what
  // _startFresh relies on.
  setEffectiveValue(delay, coerced, status);
}

// Gives the reciprocal of the delay as a rate: 4 sample periods at 10 kHz give 2500, and 0.002 s
// gives 500. A delay in ticks leaves out at its default, since no tick rate is passed in. out is
// reset first, so it must not be the same object as sampleRate.
f64k& tStartTriggerExpert::getDelayAsRate(f64k& out, const f64k& sampleRate, tStatus2& status) {
  out = f64k{};
  delayUnits._invokeRetrievalStrategy(status);
  switch (delayUnits.getEffectiveValue()) {
    case nValues::kDelayInSamplePeriods:
      if (!sampleRate.known) return out;
      delay._invokeRetrievalStrategy(status);
      if (status.isNotFatal()) out = f64k::of(sampleRate.value / delay.getEffectiveValue());
      break;
    case nValues::kDelayInSeconds:
      delay._invokeRetrievalStrategy(status);
      if (status.isNotFatal()) out = f64k::of(1.0 / delay.getEffectiveValue());
      break;
    default:
      break;
  }
  return out;
}

}  // namespace nQVTARNX100
