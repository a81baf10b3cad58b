/*
 * Turns a requested sample-clock rate into a whole divisor of the timebase, sends that divisor
 * through the task facade's control call and writes back the rate it really gives. initialize has
 * to come first, because setRateParameters reads the timebase rate through the attribute bound
 * there. setRateParameters then fixes the allowed range, and commit checks each new rate against
 * it. The rate last programmed is kept between calls, so a commit that would change nothing sends
 * nothing.
 */
#include "module/expertbase/timing/tUpdateRateCommittalStrategy.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/sourcePaths.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/joltu/controlParameterBlocks.h"

namespace nReportItems = nQVTARNR100::nReportItems;

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;

using nQVTARNR100::kStatusNullObject;
constexpr int32_t kStatusRateTooHigh = -200490;
using nQVTARNR100::kStatusRateRaisedToMinimum;
// Bytes in each parameter block: one 32-bit word, the divisor on the way in and the primitive's
// answer on the way out.
constexpr size_t kBlockSize = 4;

}  // namespace

// mRounding has no initializer in the class, so the constructor has to supply one; commit calls it
// without a null check.
tUpdateRateCommittalStrategy::tUpdateRateCommittalStrategy() noexcept : mRounding(&roundToUInt32) {}

void tUpdateRateCommittalStrategy::initialize(uint32_t runtimePrimitiveID, uint32_t controlCode,
                                              nQVQATA200::iTaskFacade* controlTarget,
                                              nQVHUXO100::tObject* timebaseRateAttribute,
                                              nQVHUXO100::tObject* divisorAttribute, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mControlOperation.runtimePrimitiveID = runtimePrimitiveID;
  mControlOperation.code = controlCode;
  mControlTarget = controlTarget;
  // A failed cast leaves its member null, which commit tests before it uses either attribute. The
  // control target is stored unchecked here and tested there too.
  mTimebaseRate = castToAttribute<double>(timebaseRateAttribute, status);
  mDivisor = castToAttribute<uint32_t>(divisorAttribute, status);
}

void tUpdateRateCommittalStrategy::setRateParameters(double rate, uint32_t smallestDivisor, uint32_t largestDivisor,
                                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mCurrentRate = rate;
  if (mTimebaseRate == nullptr) {
    setStatus(status, kStatusNullObject, kUpdateRateCommittalStrategyPath, __LINE__);
    return;
  }
  // When this read fails, neither limit is written and the earlier range stays.
  const double timebaseRate = mTimebaseRate->getValue(status);
  // The limits cross over: the largest divisor gives the lowest rate. A 20 MHz timebase with
  // divisors 4 to 1000 allows 20 kHz to 5 MHz.
  if (status.isNotFatal()) mRateRange.minimum = f64k::of(timebaseRate / largestDivisor);
  if (status.isNotFatal()) mRateRange.maximum = f64k::of(timebaseRate / smallestDivisor);
}

uint32_t tUpdateRateCommittalStrategy::commit(nQVQATA200::iAttribute& attribute, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || attribute.getID(status) != nQVTARNR100::nAttributes::kSampleClockRate) return 0;
  nQVOBLA100::tFixedSizeControlParameterBlock in(kBlockSize, status);
  nQVOBLA100::tFixedSizeControlParameterBlock out(kBlockSize, status);
  nQVQATA200::tAttribute<double>* rateAttribute = castToAttribute<double>(&attribute, status);
  if (status.isFatal()) return 0;
  if (mTimebaseRate == nullptr || mDivisor == nullptr || mControlTarget == nullptr) {
    setStatus(status, kStatusNullObject, kUpdateRateCommittalStrategyPath, __LINE__);
    return 1;
  }

  double rate = rateAttribute->getValue(status);
  const double maximum = mRateRange.getMaximum(status);
  if (status.isFatal()) return 1;
  // Written so that a NaN rate is refused as well.
  if (!(rate <= maximum)) {
    // The report carries the timebase rate, the refused rate and both limits. Nothing has been
    // sent yet, so the rate programmed before stays in force.
    tGenericStatusDescription description;
    description.addDoubleAttribute(mTimebaseRate->id(), mTimebaseRate->getEffectiveValue());
    addDoubleReportItem(description, nReportItems::kRate, rate);
    addDoubleReportItem(description, nReportItems::kReferenceMinimum, mRateRange.minimum.value);
    addDoubleReportItem(description, nReportItems::kReferenceMaximum, maximum);
    setStatus(status, kStatusRateTooHigh, kUpdateRateCommittalStrategyPath, __LINE__, &description);
    return 1;
  }
  const double minimum = mRateRange.minimum.getValue(status);
  if (status.isFatal()) return 1;
  // A rate that is too low is raised to the minimum instead of being refused. The code for this is
  // set only on a status that is still plain success, so it does not replace an earlier warning.
  if (minimum > rate) {
    rate = minimum;
    if (status.isSuccess()) setStatus(status, kStatusRateRaisedToMinimum, kUpdateRateCommittalStrategyPath, __LINE__);
  }

  // The divisor in force already gives this rate, so no control is sent. The effective value is
  // still written, because the rate may just have been raised to the minimum and then differ from
  // what the attribute holds.
  if (rate == mCurrentRate) {
    setEffectiveValue(*rateAttribute, mCurrentRate, status);
    return status.isFatal() ? 1 : 0;
  }

  const double timebaseRate = mTimebaseRate->getValue(status);
  // Only whole divisors exist, so the rate programmed can differ from the one asked for. With 20
  // MHz and 3 MHz the quotient is 6.67; if the rounding gives 7, the programmed rate is about
  // 2.857 MHz.
  const uint32_t divisor = mRounding(timebaseRate / rate);
  const double programmedRate = timebaseRate / divisor;
  nQVOBLA100::tDelegatingControlParameterBlock inCursor(&in);
  inCursor.writeU32(divisor, status);
  mControlTarget->control(mControlOperation, &in, &out, status);
  if (status.isFatal()) return 1;
  nQVOBLA100::tDelegatingControlParameterBlock outCursor(&out);
  const uint32_t accepted = outCursor.readU32(status);
  // An answer of 0 means the primitive refused the divisor; the caller learns this from the result
  // 1, as no error is set here.
  if (status.isFatal() || accepted == 0) return 1;

  // Only a divisor the primitive applied reaches the attributes, so a
  // refusal leaves rate, divisor and hardware in agreement.
  setEffectiveValue(*rateAttribute, programmedRate, status);
  setEffectiveValue(*mDivisor, divisor, status);
  // Keeps the rate the divisor gives, not the one requested, so that the comparison above works on
  // what is really programmed.
  mCurrentRate = programmedRate;
  return 0;
}

}  // namespace nQVTARNX100
