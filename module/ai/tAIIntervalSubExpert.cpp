/*
 * Picks the input interval of a product's front end that best covers the range requested for a
 * channel, then writes the resulting range, limits and code width back to the attributes.
 * selectRange drives this: it undoes the linear correction on the request, gets the limits for the
 * measurement class, lets _chooseInterval search the candidates and scales the outcome again. The
 * outcome is kept with the inputs it was made for and reused until one of them changes. Later
 * commits of a range end go through commit and _reselectForCommit, which search again and pass a
 * changed interval to the change handler. Both paths share mSelected, and initialize has to come
 * before either.
 */
#include "module/ai/tAIIntervalSubExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include <algorithm>
#include <cmath>

#include "module/ai/aiAttributeValues.h"
#include "module/ai/aiSourcePaths.h"
#include "module/ai/tAITerminalSubExpert.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/tAIFrontEndIntervalConstraintAlgorithm.h"
#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVTARNX100 {
namespace {

namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusAttributesLocked;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusInvalidRange;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::nQVKOALA_1_0::kComponent;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTARNRLP100::tInterval;
using nQVTARNRLP100::tPhysicalValue;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

// Report lines of this sub-expert.
constexpr uint32_t kLineRangeNotAscending = 184;
// Used when the search ended without an interval and without an error of its own.
constexpr uint32_t kLineNothingSelected = 263;
constexpr uint32_t kLineCommitLocked = 390;
constexpr uint32_t kLineNoCandidate = 528;
// This number and the next tell which end of the request lay outside the candidates.
constexpr uint32_t kLineHighAboveCandidates = 652;
constexpr uint32_t kLineLowBelowCandidates = 671;
// Shared by the memory failures in _chooseInterval: copying the input source, listing the interval
// ends and building the description.
constexpr uint32_t kLineAllowedList = 680;
// Reported with kAIRangePath, unlike the others, which go with this sub-expert's own path.
constexpr uint32_t kLineNullInterval = 160;

// Serves both as the tolerance when sorting candidates and as the threshold below which a span
// fraction counts as zero.
constexpr double kEpsilon = 2.220446049250313e-16;
// Largest slack granted at either limit when the scaling is verified.
constexpr double kLimitTolerance = 1e-7;
// The largest finite double, used as a limit that does not bind.
constexpr double kLargest = 1.7976931348623157e308;

constexpr nQVVTXA100::tAttributeID kMinimumID = 0x17DE;
constexpr nQVVTXA100::tAttributeID kMaximumID = 0x17DD;
constexpr nQVVTXA100::tAttributeID kUnitsID = 0x1094;
constexpr nQVVTXA100::tAttributeID kScaledLowID = 0x22C5;
constexpr nQVVTXA100::tAttributeID kScaledHighID = 0x22C6;
constexpr nQVVTXA100::tAttributeID kResolutionTypeID = 0x1764;
constexpr nQVVTXA100::tAttributeID kResolutionID = 0x1765;
constexpr nQVVTXA100::tAttributeID kBridgeConfigurationID = 0x87;

constexpr uint32_t kUnitAmperes = 2;
constexpr uint32_t kUnitOhms = 5;
// Converted to unsigned this is 4294967294, so comparisons have to use the same unsigned type.
constexpr uint32_t kUnitBridge = static_cast<uint32_t>(-2);

double lowOf(const tInterval& i) { return tPhysicalValue::toDouble(i.low); }
double highOf(const tInterval& i) { return tPhysicalValue::toDouble(i.high); }

// Needed after each multiplication or division by a gain, because a negative gain swaps the ends:
// 1 and 3 times -2 give -2 and -6, which become -6 and -2.
void order(double& a, double& b) {
  if (a > b) std::swap(a, b);
}

}  // namespace

// Marks "nothing selected". Both ends are equal, so it spans nothing; it is recognised by value as
// well as by address.
const tInterval tAIIntervalSubExpert::kNoInterval = {{0, 0, 1}, {0, 0, 1}};

tAIIntervalSubExpert::tAIIntervalSubExpert() noexcept
    : mMinimum(kMinimumID),
      mMaximum(kMaximumID),
      mUnits(kUnitsID),
      mScaledLow(kScaledLowID),
      mScaledHigh(kScaledHighID),
      mRangeLow(nQVTARNR100::nAttributes::kRangeLow),
      mRangeHigh(nQVTARNR100::nAttributes::kRangeHigh),
      mResolutionType(kResolutionTypeID),
      mResolution(kResolutionID) {
  // Placeholder keys until selectRange copies a real channel record over them.
  mRecord.channelNumber = 4294967295u;
  mRecord.negativeInput = 4294967295u;
  mRecord.senseInput = 4294967295u;
}

const nQVTARNRLP100::tFrontEndCaps* tAIIntervalSubExpert::_frontEnd() const noexcept {
  if (mProduct == nullptr || mProduct->aiCaps == nullptr) return nullptr;
  return mProduct->aiCaps->converter.frontEnd;
}

// Keeps raw pointers to the map, facade, product, handler and channel name without owning them, so
// all of them have to outlive this object.
void tAIIntervalSubExpert::initialize(tMFXAttributeMap& attributeMap, nQVQATA200::iTaskFacade* taskFacade,
                                      const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                      iCommittedAttributeChangeHandler* changeHandler,
                                      const nQVSTL100::tWString* channelName, uint32_t deviceFlag, tStatus2& status) {
  if (status.isFatal()) return;
  mMap = &attributeMap;
  mTaskFacade = taskFacade;
  mProduct = productRecord;
  mChangeHandler = changeHandler;
  mChannelName = channelName;
  mDeviceFlag = deviceFlag;
  // Has to follow the assignment of mProduct, which _frontEnd reads.
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  mBridge = frontEnd != nullptr ? frontEnd->bridge : nullptr;
  nQVQATA200::tAttributeBase* const attributes[] = {&mMinimum,   &mMaximum,        &mUnits,
                                                    &mScaledLow, &mScaledHigh,     &mRangeLow,
                                                    &mRangeHigh, &mResolutionType, &mResolution};
  for (nQVQATA200::tAttributeBase* attribute : attributes) {
    attributeMap.registerAttribute(attribute, status);
    if (status.isFatal()) return;
  }
}

// Tells whether the attributes behind the last selection are all still verified. Besides its own
// nine it looks at two that belong to others, the input source and the bridge configuration, since
// both feed the search.
bool tAIIntervalSubExpert::isCurrent(tStatus2& status) {
  if (status.isFatal()) return false;
  const nQVQATA200::tAttributeBase* const attributes[] = {&mMinimum,   &mMaximum,        &mUnits,
                                                          &mScaledLow, &mScaledHigh,     &mRangeLow,
                                                          &mRangeHigh, &mResolutionType, &mResolution};
  for (const nQVQATA200::tAttributeBase* attribute : attributes) {
    if (!nAIValues::isVerified(*attribute)) return false;
  }
  if (mMap != nullptr) {
    for (nQVVTXA100::tAttributeID id : {nQVTARNR100::nAttributes::kInputSource, kBridgeConfigurationID}) {
      // The lookup gets its own status because a channel may lack either attribute; a missing one
      // does not count as changed.
      tStatus2 local;
      const nQVQATA200::tAttributeBase* attribute = mMap->getAttribute(id, local);
      if (attribute != nullptr && !nAIValues::isVerified(*attribute)) return false;
    }
  }
  return true;
}

// Compares values as read, after any verification the reads trigger through the status. A fatal
// status gives false, so "not same" can also mean "could not tell".
bool tAIIntervalSubExpert::sameRange(tAIIntervalSubExpert& other, tStatus2& status) {
  const bool same = mMinimum.getValue(status) == other.mMinimum.getValue(status) &&
                    mMaximum.getValue(status) == other.mMaximum.getValue(status) &&
                    mUnits.getValue(status) == other.mUnits.getValue(status) &&
                    mRangeLow.getValue(status) == other.mRangeLow.getValue(status) &&
                    mRangeHigh.getValue(status) == other.mRangeHigh.getValue(status);
  return same && status.isNotFatal();
}

// Reads the requested configuration from the map, since that attribute belongs to another member.
// Without a bridge record, its flag, a map or the attribute, the answer is false.
bool tAIIntervalSubExpert::_bridgeInOhms() const {
  if (mBridge == nullptr || mBridge->flag == 0 || mMap == nullptr) return false;
  tStatus2 local;
  auto* configuration =
      nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(mMap->getAttribute(kBridgeConfigurationID, local));
  return configuration != nullptr && configuration->getRequestedValue() == nValues::kBridgeUnitsOhms;
}

// Limits of the request before any gain, by measurement class. The units have to match those of
// _rangeUnitCode, so a new class needs a branch in both methods.
tAIIntervalSubExpert::tLimits tAIIntervalSubExpert::_computeLimits() const {
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  if (mBridge != nullptr && mMeasurementClass == kMeasurementBridge) {
    // Limits this wide leave the bound to the intervals: _chooseInterval narrows them to the ends
    // of the first candidate.
    if (_bridgeInOhms()) return {-kLargest, kLargest};
    return {mBridge->minimum, mBridge->maximum};
  }
  // A current input whose voltageFlag is set falls through to the general input limits, just as
  // _rangeUnitCode then answers volts.
  if (frontEnd != nullptr && frontEnd->currentInput != nullptr && mMeasurementClass == kMeasurementCurrent &&
      frontEnd->currentInput->voltageFlag == 0) {
    return {frontEnd->currentInput->minimum, frontEnd->currentInput->maximum};
  }
  if (frontEnd != nullptr && frontEnd->resistance != nullptr && mMeasurementClass == kMeasurementResistive) {
    return {frontEnd->resistance->minimum, frontEnd->resistance->maximum};
  }
  if (frontEnd == nullptr) return {0.0, 0.0};
  return {frontEnd->minimumInput, frontEnd->maximumInput};
}

// The unit in which candidates are compared with the request. The tests mirror _computeLimits;
// without a special class or a matching record the answer is volts.
uint32_t tAIIntervalSubExpert::_rangeUnitCode(tStatus2& status) const {
  if (status.isFatal()) return nQVTARNRLP100::kUnitVolts;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  if (frontEnd != nullptr && frontEnd->currentInput != nullptr && mMeasurementClass == kMeasurementCurrent) {
    return frontEnd->currentInput->voltageFlag != 0 ? nQVTARNRLP100::kUnitVolts : kUnitAmperes;
  }
  if (frontEnd != nullptr && frontEnd->resistance != nullptr && mMeasurementClass == kMeasurementResistive) {
    return kUnitOhms;
  }
  if (mBridge == nullptr || mMeasurementClass != kMeasurementBridge) return nQVTARNRLP100::kUnitVolts;
  if (_bridgeInOhms()) return kUnitOhms;
  return kUnitBridge;
}

// Shows the requested values, not the coerced ones, and takes the attributes as parameters because
// each end may come from either the range or the minimum and maximum.
void tAIIntervalSubExpert::_reportRequestedRange(uint32_t line, nQVQATA200::tAttribute<double>& first,
                                                 nQVQATA200::tAttribute<double>& second, tStatus2& status) {
  tGenericStatusDescription description;
  description.addDoubleAttribute(first.id(), first.getRequestedValue());
  description.addDoubleAttribute(second.id(), second.getRequestedValue());
  setStatus(status, kStatusInvalidRange, kAIIntervalSubExpertPath, line, &description);
}

// Searches the allowed intervals for the one with the largest span fraction of the request. If
// none qualifies, selectedOut is kNoInterval; an error is reported here only if the application
// set a range end that lies beyond the first candidate, so callers have to check for kNoInterval
// themselves. It also narrows limits to the first candidate. If the status is fatal on entry, only
// result is reset.
void tAIIntervalSubExpert::_chooseInterval(tF64kRange& result, double requestedLow, double requestedHigh,
                                           const tInterval*& selectedOut, tLimits& limits, tStatus2& status) {
  result = tF64kRange{};
  if (status.isFatal()) return;
  selectedOut = &kNoInterval;

  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  nQVTARNRLP100::tAIFrontEndIntervalConstraintAlgorithm algorithm(frontEnd != nullptr ? frontEnd->constraintTable
                                                                                      : nullptr);
  // Declared outside the block below because algorithm.name points into its buffer, which has to
  // stay alive until computeAllowedIntervals has run.
  tCIString inputSource;
  const nQVTARNRLP100::tFrontEndIntervalCaps* table = algorithm.capabilities;
  // The selection criteria are filled in only if the table has at least one rule to apply them to.
  if (table != nullptr && table->rules != nullptr && table->rules[0] != nullptr) {
    algorithm.s0 = mBridgeIndex;
    algorithm.s1 = mRecord.channelNumber;
    algorithm.s2 = mRecord.negativeInput;
    algorithm.s3 = mTerminalConfigurationIndex;
    algorithm.s4 = mMeasurementTypeIndex;
    auto* source = mMap != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<tCIString>>(
                                         mMap->getAttribute(nQVTARNR100::nAttributes::kInputSource, status))
                                   : nullptr;
    if (source != nullptr) {
      inputSource = source->getValue(status);
      if (inputSource.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kAIIntervalSubExpertPath, kLineAllowedList);
        return;
      }
      algorithm.name = inputSource.c_str();
    }
  }
  if (table != nullptr) algorithm.computeAllowedIntervals(nQVBRISK000::tStatusRef::forStatus2(status));
  const uint32_t unit = _rangeUnitCode(status);
  if (status.isFatal()) return;

  auto& candidates = algorithm.allowed;
  const nQVTARNRLP100::tSpanCriterion zeroSpan{0.0, kEpsilon, unit};
  // The order matters twice: the first candidate supplies the outer limits below, and it wins ties
  // in the search.
  std::sort(candidates.begin(), candidates.end(),
            [&](const tInterval* a, const tInterval* b) { return nQVTARNRLP100::lessBipolarFirst(zeroSpan, a, b); });
  // Also reached if there is no table to compute from and the list is empty.
  if (candidates.empty()) {
    setStatus(status, kStatusInternalError, kAIIntervalSubExpertPath, kLineNoCandidate);
    return;
  }
  // The candidates are pointers and the chosen one is kept in mSelected after algorithm is gone,
  // so the intervals themselves have to live longer than this call.
  const tInterval* first = candidates[0];
  const tInterval* best = first;
  for (size_t i = 1; i < candidates.size(); ++i) {
    // A failure on a single candidate stays in this local status and does not end the search.
    nQVBRISK000::tStatus local;
    const double candidate =
        tInterval::getSpanFractionWithLocalStatus(requestedLow, requestedHigh, unit, *candidates[i], local);
    const double current = tInterval::getSpanFractionWithLocalStatus(requestedLow, requestedHigh, unit, *best, local);
    // A strict comparison, so of two equal fractions the candidate sorted earlier is kept.
    if (candidate > current) best = candidates[i];
  }
  limits = {std::max(limits.low, lowOf(*first)), std::min(limits.high, highOf(*first))};

  // Computed once more for the winner, this time with the caller's status, so that a failure on
  // the chosen interval is reported.
  const double fraction = tInterval::getSpanFraction(requestedLow, requestedHigh, unit, *best, status);
  if (status.isNotFatal() && std::fabs(fraction) > kEpsilon) {
    selectedOut = best;
    result = {f64k::of(lowOf(*best)), f64k::of(highOf(*best))};
  }
  // Compares by value too, so a table entry equal to kNoInterval counts as no selection.
  if (status.isFatal() || (selectedOut != &kNoInterval && !(*selectedOut == kNoInterval))) return;

  // Only an end that the application set itself is blamed here. The high end is tested first and
  // just one end is reported: with a first candidate of -10 to 10 and a request of -20 to 20, the
  // error names the high end.
  const bool highTooHigh = nAIValues::isSetByApplication(mRangeHigh) && requestedHigh > highOf(*first);
  const bool lowTooLow = !highTooHigh && nAIValues::isSetByApplication(mRangeLow) && lowOf(*first) > requestedLow;
  if (!highTooHigh && !lowTooLow) return;
  nQVSTL100::tVector<double> ends;
  for (const tInterval* c : candidates) ends.push_back(highTooHigh ? highOf(*c) : lowOf(*c));
  if (ends.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAIIntervalSubExpertPath, kLineAllowedList);
    return;
  }
  tStatus2 built;
  nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription<double> description(
      highTooHigh ? requestedHigh : requestedLow,
      highTooHigh ? nQVTARNR100::nAttributes::kRangeHigh : nQVTARNR100::nAttributes::kRangeLow, ends, built);
  if (built.isFatal()) {
    setStatus(status, kStatusMemoryFull, kAIIntervalSubExpertPath, kLineAllowedList);
    return;
  }
  setStatus(status, kStatusValueOutOfRange, kAIIntervalSubExpertPath,
            highTooHigh ? kLineHighAboveCandidates : kLineLowBelowCandidates, &description);
}

// Works in three scales: the request is divided by the requested gain, the search runs in the
// units of the input, and the effective values are multiplied by the gain again. The out pointers
// may be null, and they are filled from the stored selection even if nothing had to be recomputed.
void tAIIntervalSubExpert::selectRange(const tInterval** intervalOut, double* codeWidthOut, double* offsetOut,
                                       uint32_t measurementClass, tScalingChannelExpert* channelExpert,
                                       uint32_t bridgeIndex,
                                       const nQVTARNRLP100::tAIChannelRecord& physicalChannelRecord,
                                       uint32_t measurementTypeIndex, uint32_t terminalConfigurationIndex,
                                       uint32_t adcBits, tF64kRange* rangeOut, tStatus2& status) {
  if (status.isFatal()) return;
  const tSelectionInputs inputs{
      measurementClass, bridgeIndex, &physicalChannelRecord, measurementTypeIndex,           terminalConfigurationIndex,
      adcBits,          mDeviceFlag, mLinearCorrectionFlag,  mRequestedLinearCorrectionGain, mLinearCorrectionGain};
  // Reuse needs all three: a completed selection, equal inputs and attributes that are still
  // verified. An input that affects the result but is missing from tSelectionInputs and from
  // isCurrent would leave a stale interval in place.
  if (!mSelectionStands || !(inputs == mSelectedFor) || !isCurrent(status)) {
    // Cleared first, so that an early return below cannot leave a half-made selection to be
    // reused.
    mSelectionStands = false;
    mMeasurementClass = measurementClass;
    mBridgeIndex = bridgeIndex;
    mRecord = physicalChannelRecord;
    mMeasurementTypeIndex = measurementTypeIndex;
    mTerminalConfigurationIndex = terminalConfigurationIndex;

    // Each end is chosen separately: a range end that is set takes precedence over the minimum or
    // maximum.
    const bool lowFromRange = nAIValues::isSet(mRangeLow);
    const bool highFromRange = nAIValues::isSet(mRangeHigh);
    nQVQATA200::tAttribute<double>& lowSource = lowFromRange ? mRangeLow : mMinimum;
    nQVQATA200::tAttribute<double>& highSource = highFromRange ? mRangeHigh : mMaximum;
    double low = lowSource.getRequestedValue();
    double high = highSource.getRequestedValue();
    // Equal ends fail as well, so a request of 0 to 0 is reported.
    if (!(high > low)) {  // also a NaN end
      _reportRequestedRange(kLineRangeNotAscending, lowSource, highSource, status);
      return;
    }
    const bool corrected = isLinearCorrectionActive();
    // Only the minimum and maximum are in corrected units; range ends are already in those of the
    // input. With a requested gain of 2, a maximum of 10 asks for 5 at the input.
    if (corrected && !lowFromRange) low /= mRequestedLinearCorrectionGain;
    if (corrected && !highFromRange) high /= mRequestedLinearCorrectionGain;
    order(low, high);

    tLimits limits = _computeLimits();
    tF64kRange result;
    // Writes mSelected directly, so a failed search also replaces the previous selection.
    _chooseInterval(result, low, high, mSelected, limits, status);
    if (status.isFatal()) return;

    const double scale = corrected ? mLinearCorrectionGain : 1.0;
    double scaledLow = limits.low * scale;
    double scaledHigh = limits.high * scale;
    // Has to be taken before the ends are ordered. Limits of 1 and 10 with a gain of -2 give -2
    // and -20, so mInverted is 1 and the stored ends are -20 and -2.
    mInverted = scaledLow > scaledHigh ? 1 : 0;
    order(scaledLow, scaledHigh);
    setEffectiveValue(mScaledLow, scaledLow, status);
    setEffectiveValue(mScaledHigh, scaledHigh, status);

    const double g = corrected ? mRequestedLinearCorrectionGain : 1.0;
    double tLow = limits.low * g;
    double tHigh = limits.high * g;
    order(tLow, tHigh);
    // Moves each limit inward by the tolerance and scales it, so the difference shows what the
    // slack amounts to after the gain. Apart from rounding, a gain of 0.01 gives 1e-9, while a
    // gain of 100 would give 1e-5 and is capped at 1e-7.
    double tPrimeLow = (limits.low + kLimitTolerance) * g;
    double tPrimeHigh = (limits.high - kLimitTolerance) * g;
    order(tPrimeLow, tPrimeHigh);
    const double toleranceLow = std::min(std::fabs(tPrimeLow - tLow), kLimitTolerance);
    const double toleranceHigh = std::min(std::fabs(tPrimeHigh - tHigh), kLimitTolerance);
    // Checked before the range, minimum and maximum get their effective values, so a fatal result
    // leaves those as they were.
    if (channelExpert != nullptr) {
      const tF64kRange allowed{f64k::of(tLow), f64k::of(tHigh)};
      channelExpert->verifyScaling(mMinimum, allowed, toleranceLow, status, kMaximumID, 1);
      channelExpert->verifyScaling(mMaximum, allowed, toleranceHigh, status, kMinimumID, 1);
      if (status.isFatal()) return;
    }
    // Catches the case that _chooseInterval passes over in silence: nothing fits, but no range end
    // set by the application is to blame.
    if (mSelected == nullptr || *mSelected == kNoInterval) {
      _reportRequestedRange(kLineNothingSelected, mMinimum, mMaximum, status);
      return;
    }
    const double resultLow = readF64k(result.minimum, status);
    const double resultHigh = readF64k(result.maximum, status);
    if (status.isFatal()) return;
    setEffectiveValue(mRangeLow, resultLow, status);
    setEffectiveValue(mRangeHigh, resultHigh, status);

    const double gain = corrected ? mLinearCorrectionGain : 1.0;
    // The effective minimum and maximum are the overlap of limits and interval, scaled. Limits of
    // -10 to 10, an interval of -5 to 5 and a gain of 2 give -10 to 10.
    double effectiveLow = std::max(limits.low, resultLow) * gain;
    double effectiveHigh = std::min(limits.high, resultHigh) * gain;
    order(effectiveLow, effectiveHigh);
    setEffectiveValue(mMinimum, effectiveLow, status);
    setEffectiveValue(mMaximum, effectiveHigh, status);

    // The interval is divided by the number of codes, 2 to the power of adcBits, less two if
    // mDeviceFlag is set. For 16 bits and -10 to 10 that is 20 / 65536, about 0.000305. One bit
    // with the flag set leaves no codes, and the width becomes 0 instead of a division by zero.
    double codes = std::ldexp(1.0, static_cast<int>(std::min(adcBits, 64u)));
    if (mDeviceFlag != 0) codes -= 2.0;
    mCodeWidth = codes > 0.0 ? (resultHigh - resultLow) / codes : 0.0;
    mOffset = 0.0;

    // Done after the effective values are written. The two resolution attributes are not marked
    // here although isCurrent tests them, so reuse also depends on their own state.
    for (nQVQATA200::tAttributeBase* attribute : std::initializer_list<nQVQATA200::tAttributeBase*>{
             &mRangeLow, &mRangeHigh, &mMinimum, &mMaximum, &mUnits, &mScaledLow, &mScaledHigh}) {
      nAIValues::markVerified(*attribute);
    }
    mSelectedFor = inputs;
    // A failure in one of the writes above keeps the selection from being reused.
    mSelectionStands = status.isNotFatal();
    // Makes this object the committal strategy of both range ends, but only for products with
    // rangeCommittal and if there is a handler to tell.
    if (mProduct != nullptr && mProduct->aiCaps != nullptr && mProduct->aiCaps->rangeCommittal != 0 &&
        mChangeHandler != nullptr) {
      mRangeHigh.setCommittalStrategy(this);
      mRangeLow.setCommittalStrategy(this);
    }
  }

  if (rangeOut != nullptr) {
    const double high = mRangeHigh.getValue(status);
    const double low = mRangeLow.getValue(status);
    *rangeOut = {f64k::of(low), f64k::of(high)};
  }
  if (intervalOut != nullptr) *intervalOut = mSelected;
  if (codeWidthOut != nullptr) *codeWidthOut = mCodeWidth;
  if (offsetOut != nullptr) *offsetOut = mOffset;
}

// Handles the commit of a single attribute. For the two range ends it searches again; for any
// other id it changes nothing. If the task's attributes are locked, the error is set on the
// attribute and no search takes place.
uint32_t tAIIntervalSubExpert::commit(nQVQATA200::tAttributeBase& attribute, tStatus2& status) {
  if (status.isFatal()) return 1;
  if (mTaskFacade != nullptr && mTaskFacade->areAttributesLocked(status)) {
    attribute.setStatusAndDescription(status, kStatusAttributesLocked, kComponent, kAIIntervalSubExpertPath,
                                      kLineCommitLocked);
    return 0;
  }
  const nQVVTXA100::tAttributeID id = attribute.id();
  if (id == nQVTARNR100::nAttributes::kRangeHigh || id == nQVTARNR100::nAttributes::kRangeLow) {
    double low = 0.0;
    double high = 0.0;
    if (id == nQVTARNR100::nAttributes::kRangeHigh) {
      high = mRangeHigh.getValue(status);
      // The end being committed supplies its current value; the other end comes from its range
      // attribute if that is set, else from the requested minimum or maximum.
      low = nAIValues::isSet(mRangeLow) ? mRangeLow.getRequestedValue() : mMinimum.getRequestedValue();
    } else {
      low = mRangeLow.getValue(status);
      high = nAIValues::isSet(mRangeHigh) ? mRangeHigh.getRequestedValue() : mMaximum.getRequestedValue();
    }
    _reselectForCommit(low, high, status);
  }
  return status.isFatal() ? 1 : 0;
}

// Repeats the search for a committed range and swaps the interval only if it differs. It starts
// from the general front-end limits, and the narrowed limits that come back are not used.
void tAIIntervalSubExpert::_reselectForCommit(double low, double high, tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  tLimits limits = frontEnd != nullptr ? tLimits{frontEnd->minimumInput, frontEnd->maximumInput} : tLimits{0.0, 0.0};
  tF64kRange result;
  const tInterval* selection = nullptr;
  _chooseInterval(result, low, high, selection, limits, status);
  const double resultLow = readF64k(result.minimum, status);
  const double resultHigh = readF64k(result.maximum, status);
  setEffectiveValue(mRangeLow, resultLow, status);
  setEffectiveValue(mRangeHigh, resultHigh, status);
  // The range attributes are updated even if the interval stays the same; the handler is called
  // only for a different one.
  if (status.isFatal() || selection == mSelected) return;
  if (selection == nullptr) {
    setStatus(status, kStatusNullObject, kAIRangePath, kLineNullInterval);
    return;
  }
  if (mDeviceFlag == 0 && mChangeHandler != nullptr && mChannelName != nullptr) {
    mChangeHandler->changeChannelRange(*mChannelName, selection, status);
  }
  // Updated only after the handler succeeded, so a refused change keeps the old interval and a
  // later commit tries again.
  if (status.isNotFatal()) mSelected = selection;
}

}  // namespace nQVTARNX100
