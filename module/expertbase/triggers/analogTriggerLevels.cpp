// The analog trigger sub-expert's conversion of levels, hysteresis and
// window bounds into codes of the comparator's trigger DAC, the coercion of
// the trigger's attributes to the values the DAC can produce, and the range
// reports.
#include <cmath>
#include <utility>

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/channels/tScalingChannelExpert.h"
#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "platform/vtxfu/qata/channelInterfaces.h"

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tContinuousRangeErrorDescription;
using nQVTRAX100::tStatus2;

using nQVTARNR100::kStatusInvalidRange;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusValueOutOfRange;

// The lines the reports of this file carry.
constexpr uint32_t kLineLevelOutOfRange = 355;
constexpr uint32_t kLineHysteresisOutOfRange = 431;
constexpr uint32_t kLineWindowReversed = 665;

constexpr double kLevelTolerance = 1e-6;

// Scale selectors, directions and options of the channel scaler.
constexpr uint32_t kSelectorLow = 0;
constexpr uint32_t kSelectorValue = 1;
constexpr uint32_t kSelectorHigh = 2;
constexpr uint32_t kDirectionForward = 0;
constexpr uint32_t kDirectionReverseFromPeer = 3;
constexpr uint32_t kOptionNone = 0;
constexpr uint32_t kOptionLimits = 1;
// The range reporter compares with the scale's own limits.
constexpr uint32_t kRangeCheckFlag = 1;

// Below (above) the end by more than the tolerance; a NaN is below every
// end, so it never passes a range check.
bool isBelow(double v, double end) noexcept { return std::isnan(v) || tTolerantValue{v, kLevelTolerance}.isLess(end); }
bool isAbove(double v, double end) noexcept {
  return std::isnan(v) || tTolerantValue{v, kLevelTolerance}.isGreater(end);
}
bool isOutsidePlain(double v, double lo, double hi) noexcept { return !(v >= lo && v <= hi); }

// r truncated toward zero within [lo, hi]; r beyond an end gives that end,
// NaN gives 0.
int32_t saturate(double r, double lo, double hi) noexcept {
  if (std::isnan(r)) return 0;
  if (r > hi) return static_cast<int32_t>(hi);
  if (r < lo) return static_cast<int32_t>(lo);
  return static_cast<int32_t>(r);
}

}  // namespace

double tAnalogTriggerSubExpert::_scaleToInput(const tAnalogTriggerSourceContext* context, double v, uint32_t* inverted,
                                              tStatus2& status) {
  if (context->scaler == nullptr) return v;
  return context->scaler->scale(v, kSelectorValue, kDirectionReverseFromPeer, kOptionNone, inverted, status);
}

double tAnalogTriggerSubExpert::_scaleBack(const tAnalogTriggerSourceContext* context, double v, tStatus2& status) {
  if (context->scaler == nullptr) return v;
  uint32_t scratchFlag = 0;
  return context->scaler->scale(v, kSelectorValue, kDirectionForward, kOptionNone, &scratchFlag, status);
}

tF64kRange tAnalogTriggerSubExpert::getLevelRange(const tF64kRange& sourceRange, tStatus2& status) {
  const double codeMinimum = codeRange.minimum.getValue(status);
  const double codeMaximum = codeRange.maximum.getValue(status);
  const double rmin = mapRange(codeMinimum, codeRange, sourceRange, status);
  const double rmax = mapRange(codeMaximum - 1.0, codeRange, sourceRange, status);
  return {f64k::of(rmin), f64k::of(rmax)};
}

int32_t tAnalogTriggerSubExpert::toTriggerLevelCode(double x, tStatus2& status) {
  const double r = x >= 0.0 ? x + 0.5 : x - 0.5;
  if (resolutionBits > 16) return saturate(r, -2147483648.0, 2147483647.0);
  if (codeRange.minimum.known && codeRange.minimum.value < 0.0) return saturate(r, -32768.0, 32767.0);
  // A unipolar DAC; an unset lower end is reported and counts as unipolar.
  static_cast<void>(codeRange.minimum.getValue(status));
  return saturate(x + 0.5, 0.0, 65535.0);
}

double tAnalogTriggerSubExpert::toLevelCode(double x, const tF64kRange& from, const tF64kRange& codes,
                                            const tAnalogTriggerSourceContext* context, double& quantized,
                                            tStatus2& status) {
  if (strategy != nullptr && strategy != &defaultStrategy) {
    double code = 0.0;
    if (strategy->convertLevel(context, x, &quantized, &code, status) == 1) return code;
  }
  const double code = static_cast<double>(toTriggerLevelCode(mapRange(x, from, codes, status), status));
  quantized = mapRange(code, codes, from, status);
  return code;
}

void tAnalogTriggerSubExpert::convertLevelAndHysteresis(uint32_t& condition, tLevelAttribute& level,
                                                        tLevelAttribute& hysteresisAttribute,
                                                        const tAnalogTriggerSourceContext* context, double& levelCode,
                                                        double& hysteresisCode, tStatus2& status) {
  if (context == nullptr) {
    setStatus(status, kStatusNullObject, kAnalogTriggerSubExpertPath, __LINE__);
    return;
  }
  const uint32_t c0 = condition;
  const tF64kRange source = context->range();
  const tF64kRange admissible = getLevelRange(source, status);
  const double rmin = admissible.minimum.getValue(status);
  const double rmax = admissible.maximum.getValue(status);

  // The level maps through a range symmetric about 0 unless the product
  // maps through the source range itself.
  tF64kRange mapping = source;
  if (mCaps == nullptr || mCaps->useSourceRange == 0) {
    const double m = source.getMaximum(status);
    mapping = {f64k::of(-m), f64k::of(m)};
  }
  if (status.isFatal()) return;

  uint32_t inverted = 0;
  const double levelRequested = level.getRequestedValue();
  const double inputLevel = _scaleToInput(context, levelRequested, &inverted, status);
  if (inverted != 0) condition = condition == nValues::kLevelAbove ? nValues::kLevelBelow : nValues::kLevelAbove;
  if (status.isFatal() || isBelow(inputLevel, rmin) || isAbove(inputLevel, rmax)) {
    reportLevelOutOfRange(level, rmin, rmax, context, status);
    return;
  }

  double quantizedLevel = 0.0;
  levelCode = toLevelCode(inputLevel, mapping, codeRange, context, quantizedLevel, status);
  const double coercedLevel = _scaleBack(context, quantizedLevel, status);
  setEffectiveValue(level, coercedLevel, status);
  if (status.isFatal()) return;

  // The second comparator threshold, in the trigger's units.
  const double hysteresisRequested = hysteresisAttribute.getRequestedValue();
  const double threshold =
      c0 == nValues::kLevelAbove ? levelRequested - hysteresisRequested : hysteresisRequested + levelRequested;
  uint32_t unusedFlag = 0;
  const double inputThreshold = _scaleToInput(context, threshold, &unusedFlag, status);
  if (status.isFatal() || std::isnan(inputThreshold) ||
      (condition == nValues::kLevelAbove && isBelow(inputThreshold, rmin)) ||
      (condition == nValues::kLevelBelow && isAbove(inputThreshold, rmax))) {
    reportHysteresisOutOfRange(c0, level, hysteresisAttribute, rmin, rmax, context, status);
    return;
  }

  double quantizedThreshold = 0.0;
  hysteresisCode = toLevelCode(inputThreshold, mapping, codeRange, context, quantizedThreshold, status);
  const double mappingMinimum = mapping.minimum.getValue(status);
  const double mappingMaximum = mapping.maximum.getValue(status);
  codeStep = (mappingMaximum - mappingMinimum) / std::ldexp(1.0, static_cast<int>(resolutionBits));

  double effectiveHysteresis =
      std::fabs(_scaleBack(context, quantizedLevel, status) - _scaleBack(context, quantizedThreshold, status));
  hysteresis =
      condition == nValues::kLevelAbove ? quantizedLevel - quantizedThreshold : quantizedThreshold - quantizedLevel;
  if (codeStep > hysteresis) {
    hysteresis = 0.0;
    effectiveHysteresis = 0.0;
  }
  setEffectiveValue(hysteresisAttribute, effectiveHysteresis, status);
}

void tAnalogTriggerSubExpert::convertWindow(uint32_t& condition, tLevelAttribute& top, tLevelAttribute& bottom,
                                            const tAnalogTriggerSourceContext* context, double& topCode,
                                            double& bottomCode, tStatus2& status) {
  const double topRequested = top.getRequestedValue();
  const double bottomRequested = bottom.getRequestedValue();
  if (bottomRequested >= topRequested) {
    // A NaN does not get here: it meets the range checks below.
    tGenericStatusDescription description;
    description.addDoubleAttribute(top.id(), topRequested);
    description.addDoubleAttribute(bottom.id(), bottomRequested);
    setStatus(status, kStatusInvalidRange, kAnalogTriggerSubExpertPath, kLineWindowReversed, &description);
    return;
  }
  if (context == nullptr) {
    setStatus(status, kStatusNullObject, kAnalogTriggerSubExpertPath, __LINE__);
    return;
  }
  const tF64kRange source = context->range();
  const tF64kRange admissible = getLevelRange(source, status);
  const double rmin = admissible.minimum.getValue(status);
  const double rmax = admissible.maximum.getValue(status);
  if (status.isFatal()) return;

  uint32_t inverted = 0;
  double inputTop = _scaleToInput(context, topRequested, &inverted, status);
  if (status.isFatal() || isBelow(inputTop, rmin) || isAbove(inputTop, rmax)) {
    reportLevelOutOfRange(top, rmin, rmax, context, status);
    return;
  }
  uint32_t unusedFlag = 0;
  double inputBottom = _scaleToInput(context, bottomRequested, &unusedFlag, status);
  if (status.isFatal() || isOutsidePlain(inputBottom, rmin, rmax)) {
    reportLevelOutOfRange(bottom, rmin, rmax, context, status);
    return;
  }

  // An order-reversing scale: the larger input value stays the upper bound.
  if (inverted != 0) {
    std::swap(inputTop, inputBottom);
    condition = condition == nValues::kWindowInside ? nValues::kWindowLeaving : nValues::kWindowInside;
  }
  // The window maps through the source range itself.
  double upperQuantized = 0.0;
  double lowerQuantized = 0.0;
  topCode = toLevelCode(inputTop, source, codeRange, context, upperQuantized, status);
  if (status.isNotFatal()) bottomCode = toLevelCode(inputBottom, source, codeRange, context, lowerQuantized, status);

  // Each attribute receives its own bound quantized: after an exchange the
  // upper input bound came from the bottom attribute.
  const double topQuantized = inverted != 0 ? lowerQuantized : upperQuantized;
  const double bottomQuantized = inverted != 0 ? upperQuantized : lowerQuantized;
  if (status.isNotFatal()) {
    const double coerced = _scaleBack(context, topQuantized, status);
    setEffectiveValue(top, coerced, status);
  }
  if (status.isNotFatal()) {
    const double coerced = _scaleBack(context, bottomQuantized, status);
    setEffectiveValue(bottom, coerced, status);
  }
}

// ---- range reports ------------------------------------------------------------------

void tAnalogTriggerSubExpert::_reportThroughChannel(tLevelAttribute& attribute, double value, double lo, double hi,
                                                    double rmin, double rmax, uint32_t flag,
                                                    const tAnalogTriggerSourceContext* context, tStatus2& status) {
  if (context->channel == nullptr || settingsManager == nullptr) return;
  // The task answers for its channels through its channel facade; without
  // one the plain range report below stands.
  auto* facade = nQVTARNR100::tokenCast<nQVQATA200::iChannelTaskFacade>(settingsManager);
  if (facade == nullptr) return;
  tStatus2 scratch;
  nQVQATA200::iAttributeProvider* provider = facade->getChannelAttributeProvider(*context->channel, scratch);
  reportScalingRangeError(nullptr, attribute, value, lo, hi, provider, rmin, rmax, flag, status, kRangeCheckFlag);
}

void tAnalogTriggerSubExpert::reportLevelOutOfRange(tLevelAttribute& attribute, double rmin, double rmax,
                                                    const tAnalogTriggerSourceContext* context, tStatus2& status) {
  double lo = rmin;
  double hi = rmax;
  uint32_t lowFlag = 0;
  if (context->scaler != nullptr) {
    tStatus2 scratch;
    uint32_t highFlag = 0;
    lo = context->scaler->scale(rmin, kSelectorLow, kDirectionForward, kOptionLimits, &lowFlag, scratch);
    hi = context->scaler->scale(rmax, kSelectorHigh, kDirectionForward, kOptionLimits, &highFlag, scratch);
    if (lo > hi) std::swap(lo, hi);
  }
  // The range error replaces whatever the status held.
  status.clear();
  const double value = attribute.getRequestedValue();
  _reportThroughChannel(attribute, value, lo, hi, rmin, rmax, lowFlag, context, status);

  tStatus2 itemStatus;
  tContinuousRangeErrorDescription<double> description(value, attribute.id(), lo, hi, itemStatus);
  description.addWStringItem(nReportItems::kChannelName, sourceClaim.value);
  setStatus(status, kStatusValueOutOfRange, kAnalogTriggerSubExpertPath, kLineLevelOutOfRange, &description);
}

void tAnalogTriggerSubExpert::reportHysteresisOutOfRange(uint32_t c0, tLevelAttribute& level,
                                                         tLevelAttribute& hysteresisAttribute, double rmin, double rmax,
                                                         const tAnalogTriggerSourceContext* context, tStatus2& status) {
  double lo = rmin;
  double hi = rmax;
  uint32_t lowFlag = 0;
  if (context->scaler != nullptr) {
    tStatus2 scratch;
    uint32_t highFlag = 0;
    lo = context->scaler->scale(rmin, kSelectorLow, kDirectionForward, kOptionLimits, &lowFlag, scratch);
    hi = context->scaler->scale(rmax, kSelectorHigh, kDirectionForward, kOptionLimits, &highFlag, scratch);
    if (lo > hi) std::swap(lo, hi);
  }
  status.clear();
  const double levelRequested = level.getRequestedValue();
  const double maximum = c0 == nValues::kLevelAbove ? levelRequested - lo : hi - levelRequested;
  const double value = hysteresisAttribute.getRequestedValue();
  _reportThroughChannel(hysteresisAttribute, value, 0.0, maximum, rmin, rmax, lowFlag, context, status);

  tStatus2 itemStatus;
  tContinuousRangeErrorDescription<double> description(value, hysteresisAttribute.id(), 0.0, maximum, itemStatus);
  description.addWStringItem(nReportItems::kChannelName, sourceClaim.value);
  setStatus(status, kStatusValueOutOfRange, kAnalogTriggerSubExpertPath, kLineHysteresisOutOfRange, &description);
}

}  // namespace nQVTARNX100
