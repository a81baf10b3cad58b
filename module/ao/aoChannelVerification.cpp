// Verification of an AO channel: the DAC reference and the output range,
// then the offset and the signal limits, with the automatic choice of
// reference and offset when the application set none of reference, high
// and low.
#include <cmath>

#include "module/ao/aoSourcePaths.h"
#include "module/ao/tAORefactorChannelExpert.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusInvalidRange;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusMemoryMappedNotSupported;
using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tContinuousRangeErrorDescription;
using nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription;
using nQVTRAX100::tStatus2;
namespace nAttributes = nQVTARNR100::nAttributes;
namespace nValues = nQVTARNR100::nValues;

// Which of these codes a conflict gets depends on what the application set and what the product
// offers. _verifyOutputLimits uses the offset variants when an offset was set. It uses the source
// variants when the product lists offset sources or when only an unrequested offset would fit, and
// the plain ones otherwise.
constexpr int32_t kStatusReferenceWithOffsetConflict = -200866;
constexpr int32_t kStatusReferenceConflictWithSources = -200867;
constexpr int32_t kStatusReferenceConflict = -200868;
constexpr int32_t kStatusOffsetRangeWithExternalReference = -200869;
constexpr int32_t kStatusOffsetRange = -200870;
constexpr int32_t kStatusRangeWithOffsetConflict = -200871;
constexpr int32_t kStatusRangeConflictWithSources = -200872;
constexpr int32_t kStatusRangeConflict = -200873;

// Report lines.
constexpr uint32_t kLineMemoryMapped = 399;
// The line handed to setStatus tells apart reports that share one status code, such as the several
// that use kStatusValueOutOfRange.
constexpr uint32_t kLineReferenceCode = 648;
constexpr uint32_t kLineOffsetCode = 675;
constexpr uint32_t kLineFixedHigh = 1264;
constexpr uint32_t kLineHighAboveReference = 1283;
constexpr uint32_t kLineLowBelowReference = 1327;
constexpr uint32_t kLineFixedUnipolar = 1376;
constexpr uint32_t kLineNoUnipolarReference = 1412;
constexpr uint32_t kLineFixedBipolar = 1428;
constexpr uint32_t kLineNoBipolarReference = 1469;
constexpr uint32_t kLineFixedHighOnly = 1496;
constexpr uint32_t kLineNoReferenceForHigh = 1532;
constexpr uint32_t kLineNoReferenceForLow = 1584;
constexpr uint32_t kLineOffsetRangeExternal = 1739;
constexpr uint32_t kLineOffsetRange = 1753;
constexpr uint32_t kLineUnaskedOffsetReference = 1995;
constexpr uint32_t kLineUnaskedOffsetRange = 2020;
constexpr uint32_t kLineReferenceWithOffset = 2268;
constexpr uint32_t kLineReferenceWithSources = 2295;
constexpr uint32_t kLineReference = 2309;
constexpr uint32_t kLineRangeWithOffset = 2340;
constexpr uint32_t kLineRangeWithSources = 2374;
constexpr uint32_t kLineRange = 2397;
constexpr uint32_t kLineMinimumAboveMaximum = 2412;
constexpr uint32_t kLineExternalReferenceValue = 2472;
constexpr uint32_t kLineInternalReferenceValue = 2499;
constexpr uint32_t kLineExternalOffsetValue = 2577;
constexpr uint32_t kLineInternalOffsetValue = 2604;
// Product data that the verification needs and the product does not give.
constexpr uint32_t kLineProductData = 2450;

// An absolute tolerance, not one scaled to the values: 4.99999999 and 5.0 differ by 1e-8 and count
// as equal, 4.999999 and 5.0 differ by 1e-6 and do not.
constexpr double kTolerance = 1e-7;

// The equality test comes first because equal infinities would give NaN in the subtraction and
// then fail the tolerance test. A NaN operand fails both tests, so it is near nothing.
bool near(double a, double b) { return a == b || std::fabs(a - b) < kTolerance; }
// x lies above v by at least the tolerance.
bool isLess(double v, double x) { return !near(v, x) && x > v; }
// v lies above x by at least the tolerance. Both this and isLess are false for values that are
// near each other, so a caller that tests one and then the other leaves near-equal values alone.
bool isGreater(double v, double x) { return !near(v, x) && v > x; }
bool isLessOrEqual(double v, double x) { return near(v, x) || x > v; }

// The inner range lies within the outer one, each end also when within the
// tolerance of it; NaN ends never lie within.
bool containsWithinTolerance(double outerLow, double outerHigh, double innerLow, double innerHigh) {
  return (innerLow >= outerLow || near(innerLow, outerLow)) && (innerHigh <= outerHigh || near(innerHigh, outerHigh));
}
// The strict counterpart of containsWithinTolerance, used for the fixed-range products: an end
// that passes the limit by even 1e-9 is outside.
bool contains(double outerLow, double outerHigh, double innerLow, double innerHigh) {
  return innerLow >= outerLow && innerHigh <= outerHigh;
}

// Only a value in the application state counts as set; a value in any other state leaves the
// choice to the verification. The whole case selection below rests on this test.
bool isSet(const nQVQATA200::tAttributeBase& attribute) {
  return attribute.getValueState() == nQVQATA200::kValueStateApplication;
}

// The physical name begins with "audioOut", in any case.
bool beginsWithAudioOut(const nQVSTL100::tWString& name) {
  static constexpr char16_t kPrefix[] = u"audioout";
  // The array includes the terminating zero, so one is taken off to give the 8 characters to
  // compare.
  constexpr size_t kLength = sizeof(kPrefix) / sizeof(kPrefix[0]) - 1;
  if (name.size() < kLength) return false;
  for (size_t i = 0; i < kLength; ++i) {
    char16_t c = name[i];
    // Only the letters A to Z are folded, without any locale; kPrefix therefore has to stay in
    // lower case or nothing would match it.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kPrefix[i]) return false;
  }
  return true;
}

bool fill(nQVSTL100::tVector<double>& list, const double* values, uint32_t count) { return list.assign(values, count); }

// Reports a value that is not among the allowed ones. The allowed values are copied into a list
// for the description; if that copy fails, the memory error is reported in place of the range
// error.
void reportDiscrete(tStatus2& status, double value, uint32_t attributeID, const double* allowed, uint32_t count,
                    uint32_t line) {
  // A status that is already fatal keeps its first error, and the work of building a description
  // is skipped.
  if (status.isFatal()) return;
  nQVSTL100::tVector<double> list;
  if (!fill(list, allowed, count)) {
    setStatus(status, kStatusMemoryFull, kAORefactorChannelExpertPath, line);
    return;
  }
  // The description gets a status of its own, so that an error while building it does not take the
  // place of the range error in the caller's status.
  tStatus2 local;
  tDiscreteRangeErrorDescription<double> description(value, attributeID, list, local);
  setStatus(status, kStatusValueOutOfRange, kAORefactorChannelExpertPath, line, &description);
}

// The counterpart of reportDiscrete for values that may lie anywhere between two limits; it needs
// no list and so has no memory error of its own to report.
void reportContinuous(tStatus2& status, double value, uint32_t attributeID, double minimum, double maximum,
                      uint32_t line) {
  if (status.isFatal()) return;
  tStatus2 local;
  tContinuousRangeErrorDescription<double> description(value, attributeID, minimum, maximum, local);
  setStatus(status, kStatusValueOutOfRange, kAORefactorChannelExpertPath, line, &description);
}

struct tConflict {
  uint32_t id;
  double value;
};
// N is deduced from the braced list at the call, so a caller can name any number of attributes
// without passing a count. They are added to the description in the order written.
template <size_t N>
void reportConflict(tStatus2& status, int32_t code, const tConflict (&items)[N], uint32_t line) {
  if (status.isFatal()) return;
  tConflictingAttributesStatusDescription description;
  for (const tConflict& item : items) description.addConflictingF64Attribute(item.id, item.value);
  setStatus(status, code, kAORefactorChannelExpertPath, line, &description);
}

}  // namespace

// ---- the entry point --------------------------------------------------------

void tAORefactorChannelExpert::verifyAttributes(tStatus2& status) {
  if (status.isFatal()) return;
  // This has to come before _startFresh, which reads the resolution through mProduct->aoCaps
  // without a check of its own.
  if (mProduct == nullptr || mProduct->aoCaps == nullptr) {
    setStatus(status, kStatusInternalError, kAORefactorChannelExpertPath, kLineProductData);
    return;
  }
  // Runs on every call, even when all attributes are already verified, so the effective transfer
  // values fall back to the requested ones each time.
  _startFresh(status);

  // These attributes depend on each other: the reference decides the range, and the range and
  // offset decide the limits. One of them with a verification word of 0 therefore causes all of
  // them to be verified again.
  nQVQATA200::tAttributeBase* const groupA[] = {
      &mReferenceSourceName, &mReferenceSource, &mReferenceValue, &mOffsetSourceName, &mOffsetSource, &mOffsetValue,
      &mRangeHigh,           &mRangeLow,        &mMaximumValue,   &mMinimumValue,     &mVoltageUnits};
  bool unverified = false;
  for (const nQVQATA200::tAttributeBase* a : groupA) unverified = unverified || a->getVerificationWord() == 0;
  // When the product data is incomplete, the status is set and the group is skipped with its words
  // unchanged, so a later call tries again.
  if (unverified && _checkProductData(status)) {
    // Both flags must be settled before the limits are verified, because _verifyReferenceValue,
    // _verifyOffsetValue and _verifyOutputLimits choose between the internal lists and the
    // external limits by them.
    mReferenceExternal = mReferenceSource.getValue(status) == nValues::kSourceExternal ? 1 : 0;
    mOffsetExternal = mOffsetSource.getValue(status) == nValues::kSourceExternal ? 1 : 0;
    if (mReferenceExternal != 0) _verifyExternalSource(0, status);
    if (mOffsetExternal != 0) _verifyExternalSource(1, status);
    _verifyOutputLimits(status);
    for (nQVQATA200::tAttributeBase* a : groupA) {
      // After a fatal error the words stay as they were, so the group still counts as unverified
      // at the next call.
      if (status.isFatal()) break;
      a->setVerificationWord(1);
    }
  }

  // The mapping and the mechanism form a second group, verified apart from the first: a change of
  // a voltage attribute does not cause this check, nor the other way round.
  if (mMemoryMapping.getVerificationWord() == 0 || mTransferMode.getVerificationWord() == 0) {
    const int32_t mechanism = mTransferMode.getEffectiveValue();
    // On a bus that cannot map the device, memory-mapped writes conflict with
    // every mechanism but programmed I/O.
    const bool buffered = mechanism == nValues::kTransferMechanismInterrupts ||
                          mechanism == nValues::kTransferMechanismDMA ||
                          mechanism == nValues::kTransferMechanismUSBBulk;
    // A product without a bus descriptor counts as one that cannot be mapped.
    const bool mappable = mProduct->busDescriptor != nullptr && mProduct->busDescriptor->memoryMappedCapable != 0;
    if (mMemoryMapping.getEffectiveValue() != 0 && buffered && !mappable && status.isNotFatal()) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingU32Attribute(nAttributes::kOutputMemoryMapping, mMemoryMapping.getEffectiveValue());
      description.addConflictingEnumAttribute(0x134, mechanism);
      setStatus(status, kStatusMemoryMappedNotSupported, kAORefactorChannelExpertPath, kLineMemoryMapped, &description);
    }
    // Both words are set together and only without a fatal error, so a conflict is found again at
    // the next call until one of the two values changes.
    if (status.isNotFatal()) {
      mMemoryMapping.setVerificationWord(1);
      mTransferMode.setVerificationWord(1);
    }
  }
}

void tAORefactorChannelExpert::_startFresh(tStatus2& status) {
  // The resolution comes from the product alone; a requested value plays no part here.
  setEffectiveValue(mResolution, static_cast<double>(mProduct->aoCaps->resolutionBits), status);
  setEffectiveValue(mMemoryMapping, mMemoryMapping.getRequestedValue(), status);
  // The transfer words the device expert chose and published into every
  // channel at an earlier compile are read afresh from what the
  // application set.
  setEffectiveValue(mTransferMode, mTransferMode.getRequestedValue(), status);
  // Requested values are copied over the effective ones without any check; of the transfer
  // attributes, only the mechanism is compared with another attribute later, in verifyAttributes.
  setEffectiveValue(mTransferCondition, mTransferCondition.getRequestedValue(), status);
  setEffectiveValue(mUSBTransferSize, mUSBTransferSize.getRequestedValue(), status);
  setEffectiveValue(mUSBTransferCount, mUSBTransferCount.getRequestedValue(), status);
}

// The AO data every verification reads: the internal reference list above
// all, which the product data holds only for the products that state it.
bool tAORefactorChannelExpert::_checkProductData(tStatus2& status) const {
  const nQVTARNRLP100::tAOCaps* ao = mProduct != nullptr ? mProduct->aoCaps : nullptr;
  // The pointers and counts are tested together because the verification reads references[0],
  // references[count - 1] and offsets[0] without further checks. A count of 0 would make the
  // second of these read before the list.
  const bool complete = ao != nullptr && ao->internalReferences.isGiven() && ao->internalReferences.value != nullptr &&
                        ao->internalReferenceCount.isGiven() && ao->internalReferenceCount.value > 0 &&
                        ao->internalOffsetCount > 0 && ao->internalOffsets != nullptr;
  if (!complete) setStatus(status, kStatusInternalError, kAORefactorChannelExpertPath, kLineProductData);
  return complete;
}

// ---- reference and output range ---------------------------------------------

uint32_t tAORefactorChannelExpert::_getReferenceRangeCode(double value, tStatus2& status) const {
  if (status.isFatal()) return kCodeGround;
  static constexpr struct {
    double volts;
    uint32_t code;
  } kCodes[] = {{10.0, 0}, {5.0, 1}, {2.0, 5}, {1.0, 6}};
  // Maps a full-scale voltage to its range code within the tolerance: 10 V gives 0, 5 V gives 1, 2
  // V gives 5 and 1 V gives 6. The codes are neither consecutive nor in order of voltage, so they
  // cannot be computed from the value or compared by size.
  for (const auto& c : kCodes) {
    if (near(c.volts, value)) return c.code;
  }
  // A product whose reference list holds another voltage, such as 4 V, ends here with an internal
  // error, as this table has no code for it. A new voltage needs an entry in kCodes.
  setStatus(status, kStatusInternalError, kAORefactorChannelExpertPath, kLineReferenceCode);
  return kCodeGround;
}

// Knows just two offsets: 5 V gives code 1 and 0 V gives kCodeGround. Since kCodeGround is also
// returned on failure, a caller has to look at the status to tell 0 V from an error.
uint32_t tAORefactorChannelExpert::_getOffsetRangeCode(double value, tStatus2& status) const {
  if (status.isFatal()) return kCodeGround;
  if (near(5.0, value)) return 1;
  if (near(0.0, value)) return kCodeGround;
  setStatus(status, kStatusInternalError, kAORefactorChannelExpertPath, kLineOffsetCode);
  return kCodeGround;
}

// Hands back the reference to work with through value. An external reference may be any voltage
// within the product's limits, while an internal one must match an entry of the product's list.
// When no entry matches, value is left as the caller set it.
void tAORefactorChannelExpert::_verifyReferenceValue(double& value, tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  if (mReferenceExternal != 0) {
    value = mReferenceValue.getRequestedValue();
    if (!ao.externalReferenceMinimum.isGiven() || !ao.externalReferenceMaximum.isGiven()) {
      setStatus(status, kStatusInternalError, kAORefactorChannelExpertPath, kLineProductData);
      return;
    }
    const double minimum = ao.externalReferenceMinimum.value;
    const double maximum = ao.externalReferenceMaximum.value;
    // Written as a negated test so that NaN, for which both comparisons are false, is reported as
    // out of range too.
    if (!(value >= minimum && value <= maximum)) {
      reportContinuous(status, value, nAttributes::kDACReferenceValue, minimum, maximum, kLineExternalReferenceValue);
    }
    return;
  }
  const double requested = mReferenceValue.getRequestedValue();
  const double* references = ao.internalReferences.value;
  for (uint32_t i = 0; i < ao.internalReferenceCount.value; ++i) {
    if (near(references[i], requested)) {
      // Takes the list's own number rather than the requested one: a request of 4.99999999 becomes
      // exactly 5.0, both for the caller and as the effective value.
      value = references[i];
      setEffectiveValue(mReferenceValue, value, status);
      return;
    }
  }
  reportDiscrete(status, requested, nAttributes::kDACReferenceValue, references, ao.internalReferenceCount.value,
                 kLineInternalReferenceValue);
}

// Works as _verifyReferenceValue does, with the offset lists and limits. Only the internal path
// writes the effective value; the external one just hands the requested value back.
void tAORefactorChannelExpert::_verifyOffsetValue(double& value, tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  if (mOffsetExternal != 0) {
    value = mOffsetValue.getRequestedValue();
    if (!ao.externalOffsetMinimum.isGiven() || !ao.externalOffsetMaximum.isGiven()) {
      setStatus(status, kStatusInternalError, kAORefactorChannelExpertPath, kLineProductData);
      return;
    }
    const double minimum = ao.externalOffsetMinimum.value;
    const double maximum = ao.externalOffsetMaximum.value;
    if (!(value >= minimum && value <= maximum)) {
      reportContinuous(status, value, nAttributes::kDACOffsetValue, minimum, maximum, kLineExternalOffsetValue);
    }
    return;
  }
  // The requested offset must match a list entry within the tolerance; with offsets of 0 and 5, a
  // request of 2.5 is reported together with the list.
  const double requested = mOffsetValue.getRequestedValue();
  for (uint32_t i = 0; i < ao.internalOffsetCount; ++i) {
    if (near(ao.internalOffsets[i], requested)) {
      value = ao.internalOffsets[i];
      setEffectiveValue(mOffsetValue, value, status);
      return;
    }
  }
  reportDiscrete(status, requested, nAttributes::kDACOffsetValue, ao.internalOffsets, ao.internalOffsetCount,
                 kLineInternalOffsetValue);
}

// Settles the reference and the range ends from what the application set, in this order: a
// reference, both ends, the high end alone, the low end alone. It leaves mRangeFromApplication at
// 1 when this settled the range, and at 0 when _verifyOutputLimits still has to choose it from the
// signal.
void tAORefactorChannelExpert::_verifyReferenceAndOutputRange(tStatus2& status) {
  mRangeFromApplication = 1;
  if (status.isFatal()) {
    mRangeFromApplication = 0;
    return;
  }
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  const double* references = ao.internalReferences.value;
  const uint32_t count = ao.internalReferenceCount.value;
  const bool fixed = ao.fixedRange != nullptr && ao.fixedRange->present != 0;
  const double fixedLow = fixed ? ao.fixedRange->minimum : 0.0;
  const double fixedHigh = fixed ? ao.fixedRange->maximum : 0.0;
  const double unipolarLow = ao.unipolarLow;
  const double highRequested = mRangeHigh.getRequestedValue();
  const double lowRequested = mRangeLow.getRequestedValue();
  const double referenceRequested = mReferenceValue.getRequestedValue();
  // Looks at the requested low end even if the application did not set it, so the result means
  // something only together with lowSet; each use below sits in a branch where the low end is set.
  const bool unipolarRequest = ao.unipolarCapable != 0 && near(unipolarLow, lowRequested);
  const bool highSet = isSet(mRangeHigh);
  const bool lowSet = isSet(mRangeLow);

  if (isSet(mReferenceValue)) {
    double reference = 0.0;
    _verifyReferenceValue(reference, status);
    if (status.isFatal()) return;
    // A given reference means a bipolar output unless the low end below asks for the unipolar one.
    mBipolar = 1;
    if (highSet) {
      if (fixed) {
        // With a fixed range the high end cannot be chosen: a request at or below the fixed value
        // is accepted and raised to it, a request above it is reported.
        if (highRequested > fixedHigh) {
          reportDiscrete(status, highRequested, nAttributes::kOutputRangeHigh, &fixedHigh, 1, kLineFixedHigh);
        } else {
          setEffectiveValue(mRangeHigh, fixedHigh, status);
        }
      } else if (isLess(reference, highRequested)) {
        reportConflict(
            status, kStatusValueOutOfRange,
            {{nAttributes::kOutputRangeHigh, highRequested}, {nAttributes::kDACReferenceValue, referenceRequested}},
            kLineHighAboveReference);
      } else if (isGreater(reference, highRequested)) {
        setEffectiveValue(mRangeHigh, reference, status);
      }
    } else {
      setEffectiveValue(mRangeHigh, fixed ? fixedHigh : reference, status);
    }
    if (lowSet) {
      // A low end counts as in range from -reference upwards, or from the fixed minimum upwards.
      // With a reference of 5, a low end of -3 passes and one of -7 is a conflict.
      const bool inRange = fixed ? lowRequested >= fixedLow : isLessOrEqual(-reference, lowRequested);
      if (unipolarRequest) mBipolar = 0;
      if (!inRange && !unipolarRequest) {
        reportConflict(
            status, kStatusValueOutOfRange,
            {{nAttributes::kOutputRangeLow, lowRequested}, {nAttributes::kDACReferenceValue, referenceRequested}},
            kLineLowBelowReference);
      }
      if (isLess(-reference, lowRequested)) setEffectiveValue(mRangeLow, fixed ? fixedLow : -reference, status);
    }
    return;
  }

  // The first internal reference r whose range {-r, r} holds {low, high}.
  auto firstHolding = [&](double low, double high, double& found) {
    // The search goes by list order and not by size, so it yields the narrowest range only when
    // the list ascends. With 5 before 10, a request of {-4, 4} gets 5 and one of {-7, 7} gets 10.
    // found is written only on success.
    for (uint32_t i = 0; i < count; ++i) {
      if (containsWithinTolerance(-references[i], references[i], low, high)) {
        found = references[i];
        return true;
      }
    }
    return false;
  };
  double r = 0.0;
  if (highSet && lowSet) {
    if (unipolarRequest) {
      if (fixed) {
        // With a fixed range no reference has to be searched for: the first one in the list is
        // taken, and the requested ends only have to lie within the fixed range, here without
        // tolerance.
        if (contains(fixedLow, fixedHigh, lowRequested, highRequested)) {
          setEffectiveValue(mReferenceValue, references[0], status);
          setEffectiveValue(mRangeHigh, fixedHigh, status);
          if (status.isNotFatal()) mBipolar = 0;
        } else {
          reportDiscrete(status, highRequested, nAttributes::kOutputRangeHigh, &fixedHigh, 1, kLineFixedUnipolar);
        }
      } else if (firstHolding(lowRequested, highRequested, r)) {
        setEffectiveValue(mReferenceValue, r, status);
        setEffectiveValue(mRangeHigh, r, status);
        // The polarity is changed only after the effective values were stored without a fatal
        // error.
        if (status.isNotFatal()) mBipolar = 0;
      } else {
        reportDiscrete(status, referenceRequested, nAttributes::kDACReferenceValue, references, count,
                       kLineNoUnipolarReference);
      }
    } else if (fixed) {
      // With both ends set, a fixed-range product accepts only the unipolar low end, which is why
      // that single value is reported as the allowed one.
      reportDiscrete(status, lowRequested, nAttributes::kOutputRangeLow, &unipolarLow, 1, kLineFixedBipolar);
    } else if (firstHolding(lowRequested, highRequested, r)) {
      setEffectiveValue(mReferenceValue, r, status);
      setEffectiveValue(mRangeHigh, r, status);
      // The effective range becomes the full symmetric span of the reference found: a request of
      // {-3, 4} with references 5 and 10 ends as {-5, 5}.
      setEffectiveValue(mRangeLow, -r, status);
      if (status.isNotFatal()) mBipolar = 1;
    } else {
      reportDiscrete(status, referenceRequested, nAttributes::kDACReferenceValue, references, count,
                     kLineNoBipolarReference);
    }
    return;
  }
  if (highSet) {
    if (fixed) {
      // A product that gives no unipolar high end of its own is held to the fixed one.
      const double unipolarHigh = ao.unipolarHigh.isGiven() ? ao.unipolarHigh.value : fixedHigh;
      // The unipolar low end stands on both sides of this test, so what it really decides is
      // whether the requested high end is at most unipolarHigh.
      if (contains(unipolarLow, unipolarHigh, unipolarLow, highRequested)) {
        setEffectiveValue(mReferenceValue, references[0], status);
        setEffectiveValue(mRangeHigh, fixedHigh, status);
        if (status.isNotFatal()) mBipolar = 0;
      } else {
        reportDiscrete(status, highRequested, nAttributes::kOutputRangeHigh, &fixedHigh, 1, kLineFixedHighOnly);
      }
    } else if (firstHolding(unipolarLow, highRequested, r)) {
      setEffectiveValue(mReferenceValue, r, status);
      setEffectiveValue(mRangeHigh, r, status);
    } else {
      reportDiscrete(status, referenceRequested, nAttributes::kDACReferenceValue, references, count,
                     kLineNoReferenceForHigh);
    }
    return;
  }
  // With neither end set there is nothing to derive a reference from. Clearing the flag sends
  // _verifyOutputLimits to the search by offset or to the automatic choice.
  if (!lowSet) {
    mRangeFromApplication = 0;
  } else if (unipolarRequest) {
    mBipolar = 0;
    // A low end alone is mirrored to get a range to search with: -3 is looked up as {-3, 3} and,
    // with references 5 and 10, gives the range {-5, 5}.
    mRangeFromApplication = 0;
  } else if (firstHolding(lowRequested, -lowRequested, r)) {
    setEffectiveValue(mReferenceValue, r, status);
    setEffectiveValue(mRangeHigh, r, status);
    setEffectiveValue(mRangeLow, -r, status);
    if (status.isNotFatal()) mBipolar = 1;
  } else {
    reportDiscrete(status, referenceRequested, nAttributes::kDACReferenceValue, references, count,
                   kLineNoReferenceForLow);
  }
}

// ---- offset and limits ------------------------------------------------------

void tAORefactorChannelExpert::_verifyOutputLimits(tStatus2& status) {
  // Has to come first: the cases below read the mBipolar, mRangeFromApplication and effective
  // range values it leaves behind.
  _verifyReferenceAndOutputRange(status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  const double* references = ao.internalReferences.value;
  const uint32_t count = ao.internalReferenceCount.value;
  // The fallback when no reference holds the signal. It is the last in list order, which is the
  // largest one only if the list ascends.
  const double lastReference = references[count - 1];
  const double* offsets = ao.internalOffsets;
  const uint32_t offsetCount = ao.internalOffsetCount;
  const bool fixed = ao.fixedRange != nullptr && ao.fixedRange->present != 0;
  // The audio range applies per channel: a product may state one, but only channels whose physical
  // name has the audio prefix use it.
  const bool audio = ao.audioRange != nullptr && ao.audioRange->present != 0 && beginsWithAudioOut(mPhysicalName);
  const double uniLow = ao.unipolarLow;
  const bool unipolarCapable = ao.unipolarCapable != 0;
  // The low and high ends of the range the hardware fixes, else of the
  // audio range, else the given value.
  auto lowEnd = [&](double otherwise) {
    return fixed ? ao.fixedRange->minimum : (audio ? ao.audioRange->minimum : otherwise);
  };
  auto highEnd = [&](double otherwise) {
    return fixed ? ao.fixedRange->maximum : (audio ? ao.audioRange->maximum : otherwise);
  };

  const bool offsetSet = isSet(mOffsetValue);
  const bool referenceSet = isSet(mReferenceValue);
  const bool highSet = isSet(mRangeHigh);
  const bool lowSet = isSet(mRangeLow);
  double v = 0.0;
  // Without an offset from the application, v stays 0 and is used only in the cases where
  // offsetSet holds.
  if (offsetSet) {
    _verifyOffsetValue(v, status);
    if (mOffsetExternal == 0) mOffsetCode = _getOffsetRangeCode(v, status);
  }

  // The hardware range the signal limits must lie in.
  double hardwareLow = fixed ? ao.fixedRange->minimum : (audio ? ao.audioRange->minimum : ao.defaultOutputMinimum);
  double hardwareHigh = fixed ? ao.fixedRange->maximum : (audio ? ao.audioRange->maximum : ao.defaultOutputMaximum);
  // An external source on either the reference or the offset replaces the product's own output
  // range by the external reference limits. These then have to be given, or the verification stops
  // with an internal error.
  if (mReferenceExternal != 0 || mOffsetExternal != 0) {
    if (!ao.externalReferenceMinimum.isGiven() || !ao.externalReferenceMaximum.isGiven()) {
      setStatus(status, kStatusInternalError, kAORefactorChannelExpertPath, kLineProductData);
      return;
    }
    hardwareLow = ao.externalReferenceMinimum.value;
    hardwareHigh = ao.externalReferenceMaximum.value;
  }
  const tF64kRange hardware{f64k::of(hardwareLow), f64k::of(hardwareHigh)};
  verifyScaling(mMaximumValue, hardware, kTolerance, status, nAttributes::kOutputMinimumValue, 0);
  verifyScaling(mMinimumValue, hardware, kTolerance, status, nAttributes::kOutputMaximumValue, 0);
  if (status.isFatal()) return;

  const double minimumRequested = mMinimumValue.getRequestedValue();
  const double maximumRequested = mMaximumValue.getRequestedValue();
  // Tests whether a candidate span holds the requested signal limits, not the effective ones,
  // which are derived only at the end. The tolerance lets a signal of exactly full scale pass
  // despite rounding.
  auto holds = [&](double low, double high) {
    return containsWithinTolerance(low, high, minimumRequested, maximumRequested);
  };
  double outputLow = 0.0;
  double outputHigh = 0.0;
  // Range ends are kept relative to the offset, so the span at the terminal is their sum: an
  // offset of 5 with a range of {-5, 5} gives {0, 10}. The effective offset and both range ends
  // must be stored before this is called.
  auto outputsFromEffective = [&] {
    outputLow = mOffsetValue.getEffectiveValue() + mRangeLow.getEffectiveValue();
    outputHigh = mOffsetValue.getEffectiveValue() + mRangeHigh.getEffectiveValue();
  };
  // The range fits only with the offset found; any offset other than 0 is
  // one the application did not ask for.
  auto offsetCheck = [&](double o) {
    if (near(o, 0.0)) {
      outputsFromEffective();
      return true;
    }
    // The conflict names what the application did set: the reference if there is one, otherwise
    // whichever range ends were given.
    if (referenceSet) {
      reportConflict(status, kStatusReferenceConflictWithSources,
                     {{nAttributes::kOutputMinimumValue, minimumRequested},
                      {nAttributes::kOutputMaximumValue, maximumRequested},
                      {nAttributes::kDACReferenceValue, mReferenceValue.getRequestedValue()}},
                     kLineUnaskedOffsetReference);
    } else if (status.isNotFatal()) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingF64Attribute(nAttributes::kOutputMinimumValue, minimumRequested);
      description.addConflictingF64Attribute(nAttributes::kOutputMaximumValue, maximumRequested);
      if (highSet)
        description.addConflictingF64Attribute(nAttributes::kOutputRangeHigh, mRangeHigh.getRequestedValue());
      if (lowSet) description.addConflictingF64Attribute(nAttributes::kOutputRangeLow, mRangeLow.getRequestedValue());
      setStatus(status, kStatusRangeConflictWithSources, kAORefactorChannelExpertPath, kLineUnaskedOffsetRange,
                &description);
    }
    return false;
  };

  // First case, range and offset both from the application: nothing is searched, and at most the
  // low end is still open.
  if (mRangeFromApplication != 0 && offsetSet) {
    const double reference = mReferenceValue.getEffectiveValue();
    if (!lowSet) {
      // The unipolar span is preferred when it holds the signal. With an offset of 0, a unipolar
      // low end of 0 and a reference of 10, a signal of {0, 5} becomes unipolar, while {-5, 5}
      // gets a low end of -10.
      if (unipolarCapable && holds(v + uniLow, v + reference)) {
        setEffectiveValue(mRangeLow, uniLow, status);
        mBipolar = 0;
      } else {
        setEffectiveValue(mRangeLow, -reference, status);
        mBipolar = 1;
      }
    }
    // The span is built from the offset and the reference: an offset of 5 and a reference of 5
    // give {0, 10} when bipolar and, with a unipolar low end of 0, {5, 10} when unipolar.
    outputLow = mBipolar == 0 ? v + uniLow : v - reference;
    outputHigh = v + reference;
  } else if (mRangeFromApplication != 0) {
    bool candidate = false;
    if (!lowSet) {
      if (unipolarCapable) {
        // An open low end on a unipolar-capable product is undecided: the unipolar span is tried
        // first and the bipolar one only if no offset makes it fit.
        candidate = true;
      } else {
        setEffectiveValue(mRangeLow, lowEnd(-mReferenceValue.getEffectiveValue()), status);
        mBipolar = 1;
      }
    }
    bool bipolarSearch = !(mBipolar == 0 || candidate);
    if (!bipolarSearch) {
      bool found = false;
      for (uint32_t i = 0; i < offsetCount && !found; ++i) {
        const double o = offsets[i];
        if (holds(o + uniLow, o + mRangeHigh.getEffectiveValue())) {
          found = true;
          setEffectiveValue(mOffsetValue, o, status);
          mBipolar = 0;
          // The low end must be stored before offsetCheck, which adds the effective range ends to
          // the effective offset.
          setEffectiveValue(mRangeLow, lowEnd(uniLow), status);
          if (!offsetCheck(o)) return;
        }
      }
      if (!found) {
        if (mBipolar == 0) {
          setEffectiveValue(mOffsetValue, offsets[0], status);
          mOffsetCode = _getOffsetRangeCode(offsets[0], status);
          // The argument 0.0 makes offsetCheck compute the output span without a conflict,
          // whatever offsets[0] is. A signal that reaches beyond that span is dealt with at the
          // end.
          if (!offsetCheck(0.0)) return;
        } else {
          if (candidate) {
            mBipolar = 1;
            // The bipolar retry mirrors the high end: a high end of 10 gives a low end of -10,
            // unless a fixed or audio range sets the low end.
            setEffectiveValue(mRangeLow, lowEnd(-mRangeHigh.getEffectiveValue()), status);
          }
          bipolarSearch = true;
        }
      }
    }
    if (bipolarSearch) {
      bool found = false;
      for (uint32_t i = 0; i < offsetCount && !found; ++i) {
        const double o = offsets[i];
        // Uses the effective range ends, so a range that was widened to its reference earlier is
        // tested at its full width.
        if (holds(o + mRangeLow.getEffectiveValue(), o + mRangeHigh.getEffectiveValue())) {
          found = true;
          setEffectiveValue(mOffsetValue, o, status);
          if (!offsetCheck(o)) return;
        }
      }
      // No offset fits: the first one is taken, and the signal is clipped to the resulting span
      // further down instead of being refused here.
      if (!found) {
        setEffectiveValue(mOffsetValue, offsets[0], status);
        mOffsetCode = _getOffsetRangeCode(offsets[0], status);
        outputsFromEffective();
      }
    }
  } else if (offsetSet) {
    const double offsetRequested = mOffsetValue.getRequestedValue();
    const double lowBound = mBipolar != 0 ? ao.fullScaleMinimum : v + uniLow;
    const double highBound = fixed ? ao.fixedRange->maximum : ao.fullScaleMaximum;
    // Taking the offset off the signal limits gives the part the DAC itself must produce: a signal
    // of {0, 10} at an offset of 5 needs {-5, 5}.
    const double a = minimumRequested - offsetRequested;
    const double b = maximumRequested - offsetRequested;
    // Both ends are tested against both bounds, and the negated form also refuses NaN. This keeps
    // the search below from running on a signal the DAC cannot reach from this offset.
    if (!(a >= lowBound && a <= highBound) || !(b >= lowBound && b <= highBound)) {
      const bool externalReference = ao.externalReference.isGiven() && ao.externalReference.value != 0;
      reportConflict(status, externalReference ? kStatusOffsetRangeWithExternalReference : kStatusOffsetRange,
                     {{nAttributes::kOutputMinimumValue, minimumRequested},
                      {nAttributes::kOutputMaximumValue, maximumRequested},
                      {nAttributes::kDACOffsetValue, offsetRequested}},
                     externalReference ? kLineOffsetRangeExternal : kLineOffsetRange);
      return;
    }
    bool found = false;
    // Unipolar spans are tried before bipolar ones. With a unipolar low end of 0, an offset of 5
    // and references 5 and 10, a signal of {0, 10} fits no unipolar span, as those start at 5.
    if (unipolarCapable || mBipolar == 0) {
      for (uint32_t i = 0; i < count && !found; ++i) {
        const double r = references[i];
        if (holds(v + uniLow, v + r)) {
          found = true;
          setEffectiveValue(mReferenceValue, r, status);
          setEffectiveValue(mRangeHigh, r, status);
          setEffectiveValue(mRangeLow, uniLow, status);
          mBipolar = 0;
          mReferenceCode = _getReferenceRangeCode(r, status);
        }
      }
      if (!found && mBipolar == 0) {
        setEffectiveValue(mReferenceValue, lastReference, status);
        setEffectiveValue(mRangeLow, uniLow, status);
        setEffectiveValue(mRangeHigh, lastReference, status);
        return;
      }
    }
    // The bipolar spans lie symmetrically around the offset: the signal {0, 10} at an offset of 5
    // fits the reference 5, since {5 - 5, 5 + 5} is {0, 10}. The stored range is then {-5, 5},
    // without the offset.
    if (!found) {
      for (uint32_t i = 0; i < count && !found; ++i) {
        const double r = references[i];
        if (holds(v - r, v + r)) {
          found = true;
          setEffectiveValue(mReferenceValue, r, status);
          setEffectiveValue(mRangeHigh, r, status);
          setEffectiveValue(mRangeLow, -r, status);
          mBipolar = 1;
          mReferenceCode = _getReferenceRangeCode(r, status);
        }
      }
      // No reference holds the signal: the last one is taken, and a fixed or audio range goes
      // before its span.
      if (!found) {
        setEffectiveValue(mReferenceValue, lastReference, status);
        setEffectiveValue(mRangeLow, lowEnd(-lastReference), status);
        setEffectiveValue(mRangeHigh, highEnd(lastReference), status);
      }
    }
    outputsFromEffective();
  } else {
    // The automatic choice: the narrowest range that holds the signal.
    const double o0 = offsets[0];
    double bestWidth = 4294967295.0;
    bool chosen = false;
    bool unipolarChosen = false;
    double reference = 0.0;
    double offset = 0.0;
    // Unipolar spans come first, and the first that holds the signal ends the search. With a
    // unipolar low end of 0, an offset of 0 and references 5 and 10, a signal of {0, 4} gets
    // reference 5.
    if (unipolarCapable) {
      for (uint32_t i = 0; i < count && !chosen; ++i) {
        const tF64kRange candidate{f64k::of(o0 + uniLow), f64k::of(o0 + references[i])};
        if (holds(candidate.minimum.value, candidate.maximum.value) &&
            bestWidth > tF64kRange::getWidth(candidate, status)) {
          chosen = true;
          unipolarChosen = true;
          reference = references[i];
          offset = o0;
        }
      }
      // A low end that is set in this case is the unipolar one, so the output stays unipolar with
      // the last reference even if no span holds the signal, and the bipolar search is skipped.
      if (!chosen && lowSet) {
        chosen = true;
        unipolarChosen = true;
        reference = lastReference;
        offset = o0;
      }
    }
    // Unlike the unipolar search, this one goes through the whole list and keeps the narrowest
    // fit, so list order matters less. For a signal of {-4, 4} at an offset of 0 with 10 listed
    // before 5, the width 20 is taken first and then replaced by the width 10 of reference 5.
    if (!chosen && !lowSet) {
      for (uint32_t i = 0; i < count; ++i) {
        const tF64kRange candidate{f64k::of(o0 - references[i]), f64k::of(o0 + references[i])};
        const double width = tF64kRange::getWidth(candidate, status);
        if (holds(candidate.minimum.value, candidate.maximum.value) && bestWidth > width) {
          reference = references[i];
          offset = o0;
          bestWidth = std::trunc(width);
        }
      }
    }
    // lowEnd and highEnd let a fixed or audio range replace the span of the chosen reference; the
    // reference itself is stored as chosen.
    if (unipolarChosen) {
      mBipolar = 0;
      setEffectiveValue(mRangeLow, lowEnd(uniLow), status);
    } else {
      mBipolar = 1;
      setEffectiveValue(mRangeLow, lowEnd(-reference), status);
    }
    setEffectiveValue(mReferenceValue, reference, status);
    setEffectiveValue(mRangeHigh, highEnd(reference), status);
    setEffectiveValue(mOffsetValue, offset, status);
    // Reads the range ends back from the attributes, so a fixed or audio range stored just above
    // also counts in the output span.
    outputLow = offset + mRangeLow.getEffectiveValue();
    outputHigh = offset + mRangeHigh.getEffectiveValue();
  }
  if (status.isFatal()) return;

  // The codes are derived once more from the final effective values, whichever case ran, and
  // replace those stored on the way. For an external source no code is looked up, as its voltage
  // need not be in the tables.
  if (mOffsetExternal == 0) mOffsetCode = _getOffsetRangeCode(mOffsetValue.getEffectiveValue(), status);
  if (mReferenceExternal == 0) mReferenceCode = _getReferenceRangeCode(mReferenceValue.getEffectiveValue(), status);

  // The requested minimum stands while the output low end is not above it and not below the
  // hardware's; otherwise the higher of the two low ends is taken. With hardware {-10, 10} and
  // output {-5, 5}, a requested minimum of -7 becomes -5.
  const double minimumEffective = outputLow > minimumRequested || hardwareLow > outputLow
                                      ? (hardwareLow > outputLow ? hardwareLow : outputLow)
                                      : minimumRequested;
  // The same at the high end, with the lower of the two: with hardware {-10, 10} and output {-5,
  // 5}, a requested maximum of 3 stays 3 and one of 7 becomes 5.
  const double maximumEffective = maximumRequested > outputHigh || outputHigh > hardwareHigh
                                      ? (hardwareHigh < outputHigh ? hardwareHigh : outputHigh)
                                      : maximumRequested;
  setEffectiveValue(mMinimumValue, minimumEffective, status);
  setEffectiveValue(mMaximumValue, maximumEffective, status);

  const double reference = mReferenceValue.getEffectiveValue();
  const double offset = mOffsetValue.getEffectiveValue();
  // Decides only which code and report line a conflict gets, not whether there is one.
  const bool sourceList = ao.offsetSources != nullptr;
  if (referenceSet) {
    if (offsetSet) {
      if (minimumRequested >= reference + offset) {
        reportConflict(status, kStatusReferenceWithOffsetConflict,
                       {{nAttributes::kOutputMinimumValue, minimumRequested},
                        {nAttributes::kOutputMaximumValue, maximumRequested},
                        {nAttributes::kDACReferenceValue, reference},
                        {nAttributes::kDACOffsetValue, offset}},
                       kLineReferenceWithOffset);
      }
    } else if (minimumRequested >= reference || -reference >= maximumRequested) {
      if (sourceList) {
        reportConflict(status, kStatusReferenceConflictWithSources,
                       {{nAttributes::kOutputMinimumValue, minimumRequested},
                        {nAttributes::kOutputMaximumValue, maximumRequested},
                        {nAttributes::kDACReferenceValue, mReferenceValue.getRequestedValue()}},
                       kLineReferenceWithSources);
      } else {
        reportConflict(status, kStatusReferenceConflict,
                       {{nAttributes::kOutputMinimumValue, minimumRequested},
                        {nAttributes::kOutputMaximumValue, maximumRequested},
                        {nAttributes::kDACReferenceValue, reference}},
                       kLineReference);
      }
    }
  }
  // Comes after the reference check, so a signal that fails both is reported against the
  // reference: a fatal status blocks the second report.
  if (highSet || lowSet) {
    if (offsetSet) {
      if (minimumRequested >= reference + offset || -(reference + offset) >= maximumRequested) {
        reportConflict(status, kStatusRangeWithOffsetConflict,
                       {{nAttributes::kOutputMinimumValue, minimumRequested},
                        {nAttributes::kOutputMaximumValue, maximumRequested},
                        {nAttributes::kOutputRangeLow, mRangeLow.getEffectiveValue()},
                        {nAttributes::kOutputRangeHigh, mRangeHigh.getEffectiveValue()},
                        {nAttributes::kDACOffsetValue, offset}},
                       kLineRangeWithOffset);
      }
    } else if ((minimumRequested >= reference || -reference >= maximumRequested) && status.isNotFatal()) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingF64Attribute(nAttributes::kOutputMinimumValue, minimumRequested);
      description.addConflictingF64Attribute(nAttributes::kOutputMaximumValue, maximumRequested);
      if (highSet)
        description.addConflictingF64Attribute(nAttributes::kOutputRangeHigh, mRangeHigh.getRequestedValue());
      if (lowSet) description.addConflictingF64Attribute(nAttributes::kOutputRangeLow, mRangeLow.getRequestedValue());
      setStatus(status, sourceList ? kStatusRangeConflictWithSources : kStatusRangeConflict,
                kAORefactorChannelExpertPath, sourceList ? kLineRangeWithSources : kLineRange, &description);
    }
  }

  // Catches limits given in the wrong order, such as a minimum of 5 with a maximum of 2, and
  // limits that crossed through clipping. The requested values are reported, since those are the
  // ones the application knows.
  if (minimumEffective > maximumEffective) {
    reportConflict(status, kStatusInvalidRange,
                   {{nAttributes::kOutputMaximumValue, maximumRequested},
                    {nAttributes::kOutputMinimumValue, minimumRequested},
                    {nAttributes::kDACOffsetValue, mOffsetValue.getRequestedValue()}},
                   kLineMinimumAboveMaximum);
    return;
  }
  if (status.isFatal()) return;
  // The results are stored only after the checks above have passed, so an error leaves these
  // members at their earlier values. A fixed or audio range is stored as it is, without the offset
  // added.
  mOutputLow = f64k::of(lowEnd(offset + mRangeLow.getEffectiveValue()));
  mOutputHigh = f64k::of(highEnd(offset + mRangeHigh.getEffectiveValue()));
  // These keep the clipped signal limits, which can be narrower than the output span stored just
  // above.
  mMaximumLimit = f64k::of(maximumEffective);
  mMinimumLimit = f64k::of(minimumEffective);
}

}  // namespace nQVTARNX100
