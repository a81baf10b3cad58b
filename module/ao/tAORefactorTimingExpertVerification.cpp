// The verification phase of the AO timing expert: the rate, timebase,
// trigger and underflow checks that the device expert's compile runs, the
// timing settings they fill, and the wait settings.
#include <cmath>
#include "module/runtime/constants/attributeIDs.h"

#include "module/ao/aoSourcePaths.h"
#include "module/ao/tAORefactorTimingExpert.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/settings/unsetWords.h"
#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "module/expertbase/timing/tTimebaseSubExpert.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusBadArgument;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusLinkedAttributesConflict;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusRateAboveLimit;
using nQVTARNR100::kStatusRateRaisedToMinimum;
using nQVTARNR100::kStatusSinglePointNotHardwareTimed;
using nQVTARNR100::kStatusStartCountConflict;
using nQVTARNR100::kStatusTooLarge;
using nQVTARNR100::kStatusTriggerWithoutHardwareTiming;
using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tContinuousRangeErrorDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;
namespace nAttributes = nQVTARNR100::nAttributes;
namespace nValues = nQVTARNR100::nValues;
namespace nReportItems = nQVTARNR100::nReportItems;

// Positive, unlike the negative error code below it. _verifyMaximumUpdateRate sets it just while
// the status is still a success, so it does not replace an earlier warning.
constexpr int32_t kStatusAboveMaximumRateWarning = 200040;
constexpr int32_t kStatusAutoUpdateWithoutSoftwareTiming = -200831;
// A software-timed task with 0x2315 set by the application.
constexpr int32_t kStatusSoftwareTimedWithTransferRequestSize = nQVTARNR100::kStatusCountsWithoutBuffer;
// The blocking wait mode together with a memory count.
constexpr int32_t kStatusWaitModeConflict = nQVTARNR100::kStatusSinglePointWaitMode;
// The timing expert base has no timebase sub-expert.
constexpr int32_t kStatusNoTimebaseSubExpert = nQVTARNR100::kStatusNotSupported;

// The wait modes in the order of their index in the wait record.
constexpr int32_t kWaitModes[] = {nValues::kWaitModeBlock, nValues::kWaitModePoll, nValues::kWaitModeYield,
                                  nValues::kWaitModeSleep};
// Lower bound that commitWaitSettings puts on lateCheckAfterReads: 3 becomes 10, while 10 and 25
// stay as they are.
constexpr uint32_t kMinimumWaitParameter = 10;

// Tells a value the application gave from one in another state. The branches between rate and
// divisor, the pairing of underflow with overflow and the choice of a default wait mode rest on
// this answer.
bool isSet(const nQVQATA200::tAttributeBase& attribute) {
  return attribute.getValueState() == nQVQATA200::kValueStateApplication;
}

// The output timing controller settings' fields by their role.
nQVTARNR100::tOutputTimingRecord& recordOf(tSettingsManager<nQVTARNR100::tOutputTimingControllerSettings>& m) {
  // Returns a reference into the manager's own settings, so a write through it changes what the
  // manager holds.
  return m.settings.record;
}

}  // namespace

// ---- verification ---------------------------------------------------------------------------

void tAORefactorTimingExpert::verifyAOTiming(std::span<const uint32_t> channels, uint32_t totalSamples,
                                             uint32_t* hardwareTimedOut, uint32_t* autoUpdateOut, const void*,
                                             tStatus2& status) {
  // With a fatal status on entry nothing is reset: the results of the previous verification stay
  // and neither output is written.
  if (status.isFatal()) return;
  // The product, its AO capabilities, the timebase capabilities, both triggers and the analog
  // sub-expert are dereferenced later without another test. The reference clock, timebase and
  // export parts are left out here because they are tested where they are used.
  if (mProduct == nullptr || mProduct->aoCaps == nullptr || mTimebaseCaps == nullptr || !getSourceRoute() ||
      !mStartTrigger || !mPauseTrigger || !mAnalogTrigger) {
    setStatus(status, kStatusNullObject, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  // Has to follow the null test, since it dereferences mAnalogTrigger, and to precede the first
  // read of the rate, which may still hold what an earlier verification derived.
  _startFresh(status);
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  // Step 1: a product without an update divisor verifies nothing more.
  if (ao.minimumUpdateDivisor.isGiven() && ao.minimumUpdateDivisor.value == 0) {
    // On this return the task stays software timed and unbuffered as _startFresh left it, the
    // status is not touched, and hardwareTimedOut and autoUpdateOut are not written.
    sampleTimingType.setVerificationWord(1);
    return;
  }
  // A divisor that is given as zero has returned above as a valid product; one that is not given
  // at all is an internal error.
  if (!ao.minimumUpdateDivisor.isGiven() || !ao.maximumUpdateDivisor.isGiven()) {
    // The product data does not give the update divisors.
    setStatus(status, kStatusInternalError, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  // A task needs at least one channel before any rate is worked out.
  if (channels.empty()) {
    setStatus(status, kStatusNullObject, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  // Step 2: the minimum update rate; the divisor product is taken in 64 bits.
  const double master = mTimebaseCaps->masterTimebaseRate;
  // Stays 1 when the divisor list is null or empty, so the master timebase is then taken
  // undivided.
  uint64_t lastDivisor = 1;
  // The list ends with a zero, and the last entry before it is kept whatever its size: 1, 20, 200,
  // 0 gives 200. The list therefore has to end with its largest divisor for the rate below to be
  // the slowest.
  for (const uint32_t* d = mTimebaseCaps->timebaseDivisors; d != nullptr && *d != 0; ++d) lastDivisor = *d;
  // Rounds down to whole hertz. With a master of 100 MHz, a last divisor of 1 and a maximum update
  // divisor of 65535, the quotient 1525.9 becomes 1525; a quotient below 1 becomes 0 and then
  // raises no positive rate.
  const double slowest =
      std::floor(master / static_cast<double>(lastDivisor * uint64_t{ao.maximumUpdateDivisor.value}));
  // The rate is raised whether or not the warning is given. The warning needs a non-zero
  // maximumBlockCount and a status that is still a success, so otherwise the change is silent.
  if (slowest > mRate.getValue(status)) {
    if (ao.maximumBlockCount.isGiven() && ao.maximumBlockCount.value != 0 && status.isSuccess()) {
      setStatus(status, kStatusRateRaisedToMinimum, kAORefactorTimingExpertPath, __LINE__);
    }
    // Changes the effective rate that the later steps read; the requested rate stays available and
    // is compared with the limit in _verifyMaximumUpdateRate.
    setEffectiveValue(mRate, slowest, status);
  }
  // Step 3: the sample timing decides whether the task is hardware-timed.
  const int32_t timingType = sampleTimingType.getValue(status);
  // A timing type that matches neither branch keeps the 0 that _startFresh put into
  // mHardwareTimed.
  if (timingType == nValues::kSampleTimingSampleClock) {
    mHardwareTimed = 1;
  } else if (timingType == nValues::kSampleTimingOnDemand) {
    // Tested before automatic update is considered, so automatic update does not make on-demand
    // timing acceptable for hardware-timed single point. The description names both attributes
    // with their values, one pair to a line.
    if (acquisitionType.getValue(status) == nValues::kAcquisitionHardwareTimedSinglePoint && status.isNotFatal()) {
      tGenericStatusDescription description;
      tStatus2& items = description.itemStatus;
      addPropertyIDReportItem(description, nReportItems::kAttribute, nQVTARNR100::nAttributes::kSampleTimingType);
      nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(nReportItems::kAttributeValue,
                                                        nQVTARNR100::nAttributes::kSampleTimingType,
                                                        nValues::kSampleTimingOnDemand, description, items);
      description.addNewline(items);
      addPropertyIDReportItem(description, nReportItems::kAttribute, nQVTARNR100::nAttributes::kAcquisitionType);
      nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(
          nReportItems::kAttributeValue, nQVTARNR100::nAttributes::kAcquisitionType,
          nValues::kAcquisitionHardwareTimedSinglePoint, description, items);
      setStatus(status, kStatusSinglePointNotHardwareTimed, kAORefactorTimingExpertPath, __LINE__, &description);
      return;
    }
    // An on-demand task still counts as hardware timed when automatic update is active, so it goes
    // on to have its triggers verified and its timing settings filled.
    mHardwareTimed = _autoUpdateActive(status) ? 1 : 0;
  }
  if (status.isFatal()) return;
  const bool autoUpdate = _autoUpdateActive(status);
  // Written before the remaining checks, so the caller has both answers even if a later step
  // fails. A return before this point leaves the caller's variables as they were.
  if (hardwareTimedOut != nullptr) *hardwareTimedOut = mHardwareTimed;
  if (autoUpdateOut != nullptr) *autoUpdateOut = autoUpdate ? 1 : 0;
  // Step 4: verify the reference clock, prepare the timebase and compile the signal export.
  if (getRefClkSubExpert() != nullptr) getRefClkSubExpert()->verify(status);
  // A missing timebase sub-expert is passed over here, but _verifyUpdateClockTimebase in the next
  // step reports it as an error.
  if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->prepare(status);
  if (getExportRoute() != nullptr && getExportSignal() != nullptr) {
    getExportRoute()->compileExport(tTerminalName(*getExportSignal()), 0, status, nullptr);
  }
  // Step 5: the update clock timebase.
  _verifyUpdateClockTimebase(autoUpdate, status);
  if (status.isFatal()) return;
  // Step 6: automatic update needs software timing.
  if (isSet(autoUpdateEnable) && autoUpdateEnable.getValue(status) != 0 &&
      timingType != nValues::kSampleTimingOnDemand) {
    // The condition reads the attribute itself and not _autoUpdateActive, so an explicit non-zero
    // setting is refused with other timing types even on a board family without automatic update.
    setStatus(status, kStatusAutoUpdateWithoutSoftwareTiming, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  // Step 7: the clock routes of automatic update or of the sample clock.
  tTerminalAttribute* source = nullptr;
  // On this path source stays null, and the start trigger's verification receives that null. A
  // plain on-demand task without automatic update takes the other branch.
  if (timingType == nValues::kSampleTimingOnDemand && autoUpdate) {
    compileClockRoutes(kwAutoUpdate, kwAOSampleClock, status, 0);
  } else {
    // The divisor bounds were checked as given above, and the minimum is not zero here. source is
    // passed by address and handed on to _verifyTriggers, which is why the clock comes before the
    // triggers.
    verifyTimebase(ao.minimumUpdateDivisor.value, ao.maximumUpdateDivisor.value, kwAOSampleClock, status, &source,
                   nullptr, &roundToUInt32, mHardwareTimed == 0 ? 1 : 0);
  }
  if (status.isFatal()) return;
  // Step 8: the maximum update rate.
  _verifyMaximumUpdateRate(channels, autoUpdate, status);
  if (status.isFatal()) return;
  // Step 9: the triggers.
  _verifyTriggers(source, status);
  if (status.isFatal()) return;
  // Step 10: compile the sample clock export and commit the analog trigger.
  if (mSampleClockExport) mSampleClockExport->compileExport(tTerminalName(kwAOSampleClock), 0, status, nullptr);
  // Has to follow _verifyTriggers, where both triggers work on this sub-expert. A verification
  // that returns before this commit leaves claims pending, and the next _startFresh clears them.
  mAnalogTrigger->commit(status);
  // Step 11: underflow and overflow behaviour.
  _verifyUnderflowAndOverflow(totalSamples, status);
  if (status.isFatal()) return;
  // Step 12: the trigger filter lines.
  specifyTriggerFilterLines(status);
  if (status.isFatal()) return;
  // Step 13: a hardware-timed task fills the settings; otherwise they go.
  if (mHardwareTimed != 0) {
    // Reads the divisor, the underflow behaviour and the timing type, so the clock, rate and
    // underflow steps have to be done by now.
    _fillSettings(totalSamples, autoUpdate, status);
  } else {
    mSettings.remove(status);
  }
  if (status.isFatal()) return;
  // Step 14: a buffered task that is neither software-timed nor single point starts buffered off USB.
  const bool usbOrNone =
      mProduct->busDescriptor == nullptr || mProduct->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB;
  // A product without a bus descriptor is treated like USB and gets 0. A sample-clocked continuous
  // task with 1000 buffered samples gives 1 on another bus; the same task on demand gives 0, even
  // with automatic update.
  mBufferedStart = totalSamples != 0 && timingType != nValues::kSampleTimingOnDemand &&
                           acquisitionType.getValue(status) != nValues::kAcquisitionHardwareTimedSinglePoint &&
                           !usbOrNone
                       ? 1
                       : 0;
  // Step 15: the record notes an external reference clock.
  if (mTimebaseCaps->hasReferenceClock != 0 && getRefClkSubExpert() != nullptr) {
    // Done for software-timed tasks too, whose settings were removed just above: the word then
    // goes only into the record held here. _fillSettings does not write this field, so its order
    // against that call does not matter.
    recordOf(mSettings).externalReference = getRefClkSubExpert()->isExternalReference(status);
  }
  // Step 16: a software-timed task takes no 0x2315.
  if (timingType == nValues::kSampleTimingOnDemand && isSet(transferRequestSize) && status.isNotFatal()) {
    // Only a value set by the application counts. Being the last check, it leaves the results of
    // the earlier steps in place, and it also applies to on-demand tasks with automatic update.
    setStatus(status, kStatusSoftwareTimedWithTransferRequestSize, kAORefactorTimingExpertPath, __LINE__);
  }
}

void tAORefactorTimingExpert::_startFresh(tStatus2& status) {
  // Takes the rate and divisor back to the application's values, so a rate raised to the minimum
  // in one verification is not mistaken for the request in the next.
  _takeApplicationClockValues(status);
  // The values a verification or a single-point commit derives start again
  // from what the application set.
  setEffectiveValue(waitMode, waitMode.getRequestedValue(), status);
  // commitWaitSettings may have raised this count. A requested 3 that became 10 is 3 again here,
  // and the next commit derives the 10 anew.
  setEffectiveValue(lateCheckAfterReads, lateCheckAfterReads.getRequestedValue(), status);
  // _verifyUnderflowAndOverflow may have derived one of this pair from the other or both from the
  // buffer size. Kept values would outlive a change of the setting they came from.
  setEffectiveValue(underflowBehavior, underflowBehavior.getRequestedValue(), status);
  setEffectiveValue(overflowBehavior, overflowBehavior.getRequestedValue(), status);
  setEffectiveValue(timingEngine, timingEngine.getRequestedValue(), status);
  // Goes to zero, not to a requested value: _verifyMaximumUpdateRate computes it, and a
  // verification that stops before that leaves 0.
  setEffectiveValue(maximumUpdateRate, 0.0, status);
  // What the analog comparator's triggers claimed in an earlier
  // verification that did not reach its commit is no claim of this one.
  mAnalogTrigger->resetPendingValues(status);
  mHardwareTimed = 0;
  mBufferedStart = 0;
  // Detaches mUpdateRate until _verifyMaximumUpdateRate finds that this task qualifies for it, so
  // a verification that ends early leaves no strategy with old parameters attached.
  mRate.setCommittalStrategy(nullptr);
  // The record's words come from this verification alone; a fresh record
  // holds what the paths that do not write a word leave in it.
  mSettings.settings.record = {};
  // Lies outside the record, so clearing the record does not reach it; _fillSettings writes it for
  // hardware-timed tasks.
  mSettings.settings.trailing3 = 0;
}

void tAORefactorTimingExpert::_verifyUpdateClockTimebase(bool autoUpdate, tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  // The zero test also protects the divisions by this value in _verifyMaximumUpdateRate, which
  // does not repeat it.
  if (!ao.maximumRateDivisor.isGiven() || ao.maximumRateDivisor.value == 0) {
    // The product data does not give the maximum-rate divisor.
    setStatus(status, kStatusInternalError, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  // Stays unknown when the application set the divisor, because the rate then does not steer the
  // choice of timebase.
  f64k toMeet;
  if (!isSet(mDivisor)) toMeet = f64k::of(mRate.getValue(status));
  f64k delayRate;
  // The start delay is expressed as a rate, so the timebase can be chosen for the delay in the
  // same way as for the update clock.
  mStartTrigger->getDelayAsRate(delayRate, toMeet, status);
  const uint32_t* low = nullptr;
  const uint32_t* high = nullptr;
  // Both selections work on the same two cursors, so the second starts from what the first left.
  // They differ in the lower divisor bound: the update clock uses minimumUpdateDivisor, the delay
  // uses maximumRateDivisor.
  selectDivisorForRate(toMeet, ao.minimumUpdateDivisor.value, ao.maximumUpdateDivisor.value, status, &low, &high);
  selectDivisorForRate(delayRate, ao.maximumRateDivisor.value, ao.maximumUpdateDivisor.value, status, &low, &high);
  if (status.isFatal()) return;
  if (getTimebaseSubExpert() == nullptr) {
    setStatus(status, kStatusNoTimebaseSubExpert, kAOTimingExpertBasePath, __LINE__);
    return;
  }
  // A cursor that is still null after both selections stands for a divisor of 1.
  const uint32_t divisorAtCursor = low != nullptr ? *low : 1;
  // Is 0 just for a hardware-timed task without automatic update; software-timed and automatically
  // updated tasks pass 1.
  const uint32_t last = mHardwareTimed != 0 && !autoUpdate ? 0 : 1;
  f64k timebaseRate;
  verifySampleTimebase(divisorAtCursor, kwAOSampleClockTimebase, status, &timebaseRate, 0, last);
}

void tAORefactorTimingExpert::_verifyMaximumUpdateRate(std::span<const uint32_t> channels, bool autoUpdate,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  // The count is narrowed to 32 bits below; a larger span would be cut off and give too high a
  // limit.
  if (channels.size() > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  const uint32_t count = static_cast<uint32_t>(channels.size());
  // The attribute is looked up by its identifier and then cast to the double type, so a missing
  // attribute and one of another type both end as null below.
  nQVQATA200::tAttributeBase* base = mAttributeMap.getAttribute(nQVTARNR100::nAttributes::kTimebaseRate, status);
  auto* timebaseRate = base != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<double>>(base) : nullptr;
  if (timebaseRate == nullptr) {
    // Keeps an error that the lookup already reported and sets its own only when there is none.
    if (status.isNotFatal()) setStatus(status, kStatusWrongInterface, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  const double master = mTimebaseCaps->masterTimebaseRate;
  const double fastest = master / ao.maximumRateDivisor.value;
  const double t = timebaseRate->getValue(status);
  // Smallest whole divisor that keeps the timebase at or below fastest. With a 100 MHz master and
  // a maximumRateDivisor of 3, a timebase of 100 MHz gives 3 and one of 20 MHz gives 1. Without
  // the small subtraction, rounding noise just above 3 would give 4.
  double d = std::ceil(t / fastest - 1e-7);
  // Keeps the divisor in the 32-bit range. It is 0 when the timebase rate is zero or negligible,
  // and the next line then takes the rate undivided.
  d = d < 0.0 ? 0.0 : (d > 4294967295.0 ? 4294967295.0 : d);
  // The smaller of two bounds wins: at 100 MHz, a divisor of 3 allows 33.3 MHz, but a
  // minimumUpdateDivisor of 5 lowers the maximum to 20 MHz.
  double maximum = std::fmin(d != 0.0 ? t / d : t, t / ao.minimumUpdateDivisor.value);
  const double current = mRate.getValue(status);
  // Only a warning, and verification goes on; the limit worked out below can still refuse the
  // rate.
  if (fastest < current && status.isSuccess()) {
    setStatus(status, kStatusAboveMaximumRateWarning, kAORefactorTimingExpertPath, __LINE__);
  }
  // The bank or channel-count limit of the timing ASIC's update clock.
  f64k fixed;
  // The rate may stay unknown, with or without a sub-expert; the master rate then takes its place.
  if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->getRate(fixed, status);
  const double tb = fixed.known ? fixed.value : master;
  double limit = 0.0;
  if (nQVTARNRLP100::aoTimingFamilyOf(*mProduct).bankSharedRateLimit) {
    bool shared = false;
    // A missing bank size counts as 1, which avoids a division by zero and puts each channel
    // number into a bank of its own.
    const uint32_t perBank = ao.channelsPerBank != 0 ? ao.channelsPerBank : 1;
    // Looks for two channels in one bank. With 4 channels per bank, channels 1 and 3 both fall
    // into bank 0 and share it, while 3 and 4 fall into banks 0 and 1 and do not. One shared bank
    // is enough to end the search.
    for (size_t i = 0; i < channels.size() && !shared; ++i) {
      for (size_t j = i + 1; j < channels.size(); ++j) {
        if (channels[i] / perBank == channels[j] / perBank) {
          shared = true;
          break;
        }
      }
    }
    // The shared-bank divisor is demanded only when a bank is shared, so a product may lack it as
    // long as the channels lie in separate banks.
    if (shared && (!ao.sharedBankDivisor.isGiven() || ao.sharedBankDivisor.value == 0)) {
      setStatus(status, kStatusInternalError, kAORefactorTimingExpertPath, __LINE__);
      return;
    }
    limit = shared ? tb / ao.sharedBankDivisor.value : tb / ao.maximumRateDivisor.value;
  } else {
    // The limit falls with the number of channels: at 100 MHz, one channel gives 100 / 5 = 20 MHz
    // and four give 100 / 14, about 7.14 MHz.
    limit = tb / (3.0 * count + 2.0);
  }
  maximum = std::fmin(maximum, limit);
  // Set before the check below, so the attribute shows the attainable maximum even when the
  // requested rate is refused.
  setEffectiveValue(maximumUpdateRate, maximum, status);
  // The rate the application asked for is held against the limit, not the
  // one the divisor's rounding brought it to: a request above the limit is
  // refused, never quietly lowered onto it.
  const double asked = isSet(mRate) && !isSet(mDivisor) ? std::fmax(current, mRate.getRequestedValue()) : current;
  // With a limit of 7.14 MHz, a requested 8 MHz fails even if the divisor brought the effective
  // rate down to 7 MHz. When the application set the divisor, the effective rate alone is
  // compared.
  if (limit < asked && status.isNotFatal()) {
    tGenericStatusDescription description;
    if (!isSet(mDivisor)) {
      description.addDoubleAttribute(nQVTARNR100::nAttributes::kSampleClockRate, mRate.getRequestedValue());
      addDoubleReportItem(description, nReportItems::kLimit, limit);
      addDoubleReportItem(description, nReportItems::kCount, count);
    } else {
      f64k t2;
      if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->getRate(t2, status);
      description.addEnumOrNumberAttribute(nAttributes::kSampleClockDivisor,
                                           static_cast<int32_t>(mDivisor.getRequestedValue()));
      // Reports the smallest divisor that would meet the limit: 100 MHz over a limit of 100 / 14
      // MHz gives 14. The small subtraction stops rounding noise from turning that into 15.
      if (t2.known) addDoubleReportItem(description, nReportItems::kMinimum, std::ceil(t2.value / limit - 1e-12));
      addDoubleReportItem(description, nReportItems::kLimit, limit);
      addDoubleReportItem(description, nReportItems::kCount, count);
    }
    setStatus(status, kStatusRateAboveLimit, kAORefactorTimingExpertPath, __LINE__, &description);
    return;
  }
  // Update-rate committal while the task runs.
  const bool committal = ao.updateRateCommittal.isGiven() && ao.updateRateCommittal.value != 0;
  // The strategy needs a clock that is not external, a hardware-timed task without automatic
  // update and a product that states the capability.
  if (isClockExternal() == 0 && mHardwareTimed != 0 && !autoUpdate && committal) {
    mRate.setCommittalStrategy(&mUpdateRate);
    // The parameters come from this verification's effective rate, so attaching the strategy
    // without setting them again would leave it with those of an earlier task setup.
    mUpdateRate.setRateParameters(mRate.getValue(status), ao.minimumUpdateDivisor.value, ao.maximumUpdateDivisor.value,
                                  status);
  } else {
    mRate.setCommittalStrategy(nullptr);
  }
}

void tAORefactorTimingExpert::_verifyTriggers(tTerminalAttribute* source, tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tOutputTimingRecord& r = recordOf(mSettings);
  const int32_t startType = mStartTrigger->triggerType.getValue(status);
  const int32_t timingType = sampleTimingType.getValue(status);
  if (status.isFatal()) return;
  // Written before the test for hardware timing, so it applies to software-timed tasks too. With a
  // start trigger, these words keep what _startFresh left in the cleared record.
  if (startType == nValues::kNone) {
    r.startWord1 = 1;
    r.startWord2 = 1;
    r.startWord3 = 0;
    r.startWord4 = 0;
  }
  if (mHardwareTimed == 0) {
    // Read before the triggers are set back, so the choice of the offending trigger below rests on
    // the type found on entry.
    const int32_t pauseType = mPauseTrigger->triggerType.getValue(status);
    if (status.isFatal()) return;
    // No trigger is verified: neither is exported nor keeps what an
    // earlier verification made of its source, as on a fresh expert.
    mStartTrigger->setBackUnverified(status);
    mPauseTrigger->setBackUnverified(status);
    mStartTrigger->getOutputRouteExpert()->releaseExport(status);
    mPauseTrigger->getOutputRouteExpert()->releaseExport(status);
    // The start trigger comes first: when both triggers are configured, the error names the start
    // trigger alone.
    nQVTARNX100::tTriggerExpert* offending =
        startType != nValues::kNone   ? static_cast<tTriggerExpert*>(mStartTrigger.get())
        : pauseType != nValues::kNone ? static_cast<tTriggerExpert*>(mPauseTrigger.get())
                                      : nullptr;
    if (offending != nullptr) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingEnumAttribute(offending->triggerType.id(), offending->triggerType.getValue(status));
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, timingType);
      setStatus(status, kStatusTriggerWithoutHardwareTiming, kAORefactorTimingExpertPath, __LINE__, &description);
    }
    return;
  }
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  if (!ao.startDelayDivisorMinimum.isGiven() || !ao.startDelayDivisorMaximum.isGiven()) {
    setStatus(status, kStatusInternalError, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  // Start and pause trigger claim from the same analog sub-expert. It is cleared once before both
  // and not between them, so the pause trigger meets what the start trigger claimed.
  mAnalogTrigger->resetPendingValues(status);
  f64k timebaseRate;
  if (getTimebaseSubExpert() != nullptr) getTimebaseSubExpert()->getRate(timebaseRate, status);
  uint32_t startDelay = 0;
  mStartTrigger->verify(sampleTimingType, *mAnalogTrigger, f64k::of(mRate.getValue(status)), timebaseRate, source,
                        ao.startDelayDivisorMinimum.value, ao.startDelayDivisorMaximum.value, startDelay, nullptr,
                        tTriggerName(kwAOStartTrigger), tTriggerName(kwAOStartTrigger), status, nullptr);
  if (status.isFatal()) return;
  const uint32_t count = startCount.getValue(status);
  const int32_t mode = acquisitionType.getValue(status);
  // A start count needs a start trigger and a finite acquisition. A count of 5 without a trigger
  // reports the trigger type; with a trigger on a continuous task it reports the acquisition type.
  if (count != 0 && (startType == nValues::kNone || mode != nValues::kAcquisitionFinite) && status.isNotFatal()) {
    tConflictingAttributesStatusDescription description;
    if (startType == nValues::kNone) {
      description.addConflictingEnumAttribute(0x1393, startType);
    } else {
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kAcquisitionType, mode);
    }
    description.addConflictingU32Attribute(nQVTARNR100::nAttributes::kStartCount, count);
    setStatus(status, kStatusStartCountConflict, kAORefactorTimingExpertPath, __LINE__, &description);
    return;
  }
  // Stored once the start-count check has passed; after a conflict the word keeps its cleared
  // value.
  r.startDelayWord = startDelay;
  mPauseTrigger->verify(sampleTimingType, *mAnalogTrigger, nullptr, tTriggerName(kwAOPauseTrigger),
                        tTriggerName(kwAOPauseTrigger), status, nullptr);
}

void tAORefactorTimingExpert::_verifyUnderflowAndOverflow(uint32_t totalSamples, tStatus2& status) {
  if (status.isFatal()) return;
  const bool underSet = isSet(underflowBehavior);
  const bool overSet = isSet(overflowBehavior);
  const int32_t under = underflowBehavior.getValue(status);
  const int32_t over = overflowBehavior.getValue(status);
  if (status.isFatal()) return;
  // When the application set both, nothing is derived: one of the two matching pairs is accepted
  // and a mixed pair is refused.
  if (underSet && overSet) {
    const bool accepted = (under == nValues::kUnderflowDoNotPause && over == nValues::kOverflowPairedWithDoNotPause) ||
                          (under == nValues::kUnderflowPauseUntilData && over == nValues::kOverflowPairedWithPause);
    if (!accepted) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kUnderflowBehavior, under);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kOverflowBehavior, over);
      setStatus(status, kStatusLinkedAttributesConflict, kAORefactorTimingExpertPath, __LINE__, &description);
    }
    return;
  }
  if (underSet) {
    // The value is checked before the choice below, which would otherwise treat an unknown value
    // as pausing.
    if (under != nValues::kUnderflowDoNotPause && under != nValues::kUnderflowPauseUntilData) {
      setStatus(status, kStatusInternalError, kAOExpertToolboxPath, __LINE__);
      return;
    }
    setEffectiveValue(overflowBehavior,
                      under == nValues::kUnderflowDoNotPause ? nValues::kOverflowPairedWithDoNotPause
                                                             : nValues::kOverflowPairedWithPause,
                      status);
    return;
  }
  // Mirror of the case above: the overflow behaviour is given and the underflow behaviour follows
  // from it, after the same check of the value.
  if (overSet) {
    if (over != nValues::kOverflowPairedWithDoNotPause && over != nValues::kOverflowPairedWithPause) {
      setStatus(status, kStatusInternalError, kAOExpertToolboxPath, __LINE__);
      return;
    }
    setEffectiveValue(underflowBehavior,
                      over == nValues::kOverflowPairedWithDoNotPause ? nValues::kUnderflowDoNotPause
                                                                     : nValues::kUnderflowPauseUntilData,
                      status);
    return;
  }
  // With neither set, the buffer decides: 1000 samples in total give the pair that does not pause,
  // and 0 gives the pair that pauses until data arrives.
  setEffectiveValue(underflowBehavior,
                    totalSamples != 0 ? nValues::kUnderflowDoNotPause : nValues::kUnderflowPauseUntilData, status);
  setEffectiveValue(overflowBehavior,
                    totalSamples != 0 ? nValues::kOverflowPairedWithDoNotPause : nValues::kOverflowPairedWithPause,
                    status);
}

void tAORefactorTimingExpert::_fillSettings(uint32_t totalSamples, bool autoUpdate, tStatus2& status) {
  if (status.isFatal()) return;
  // A failed allocation of the identifier is reported before any field of the record is written.
  if (mSettings.settings.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  if (!ao.maximumBlockCount.isGiven() || !ao.maximumBlockSize.isGiven() || !ao.minimumFiniteSamples.isGiven()) {
    setStatus(status, kStatusInternalError, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  nQVTARNR100::tOutputTimingRecord& r = recordOf(mSettings);
  // Steps 1 to 3: the block arithmetic, in 64 bits.
  const uint64_t samples = samplesPerChannel.getValue(status);
  const int32_t mode = acquisitionType.getValue(status);
  const int32_t timingType = sampleTimingType.getValue(status);
  if (status.isFatal()) return;
  // Automatic update is handled like a continuous task whatever the acquisition type says, so its
  // sample count is neither checked nor split into blocks.
  const bool continuousLike = mode == nValues::kAcquisitionContinuous || autoUpdate;
  const bool singleBuffer = mode == nValues::kAcquisitionHardwareTimedSinglePoint || totalSamples == 0;
  const uint64_t blockSize = ao.maximumBlockSize.value;
  const uint64_t blockCount = ao.maximumBlockCount.value;
  if (continuousLike || singleBuffer) {
    // This branch stores the product's block limits less one, so a block size of 65536 gives
    // 65535; the finite branch below stores plain counts.
    r.lastBlockSamples = static_cast<uint32_t>(blockSize - 1);
    r.blockSize = static_cast<uint32_t>(blockSize - 1);
    r.blockCount = static_cast<uint32_t>(blockCount - 1);
  } else {
    const uint64_t bytes = ao.bytesPerSample != 0 ? ao.bytesPerSample : 1;
    // Largest sample count whose size in bytes still fits in 64 bits; a missing sample size counts
    // as 1 and avoids a division by zero.
    const uint64_t byBytes = UINT64_MAX / bytes;
    const uint64_t byBlocks = blockSize * blockCount - 1;
    const uint64_t largest = byBytes < byBlocks ? byBytes : byBlocks;
    const uint64_t smallest = ao.minimumFiniteSamples.value;
    if (samples < smallest || samples > largest) {
      // The items of a description still being made go to a status of their own.
      nQVTRAX100::tStatus2 rangeItems;
      tContinuousRangeErrorDescription<uint64_t> description(samples, nQVTARNR100::nAttributes::kSamplesPerChannel,
                                                             smallest, largest, rangeItems);
      setStatus(status, kStatusValueOutOfRange, kAORefactorTimingExpertPath, __LINE__, &description);
      return;
    }
    if (blockSize < samples) {
      // With blocks of 1000, 2500 samples give 3 blocks and 500 in the last. For 3000 the
      // remainder is 0, which stands for a full last block, so 1000 is stored and the count stays
      // 3.
      const uint64_t remainder = samples % blockSize;
      r.blockCount = static_cast<uint32_t>((samples + blockSize - 1) / blockSize);
      r.lastBlockSamples = static_cast<uint32_t>(remainder == 0 ? blockSize : remainder);
      r.blockSize = static_cast<uint32_t>(blockSize);
    } else {
      // Everything fits in one block: the last block carries all the samples and the size of full
      // blocks is 0. A count equal to the block size also comes here.
      r.blockCount = 1;
      r.blockSize = 0;
      r.lastBlockSamples = static_cast<uint32_t>(samples);
    }
  }
  // Step 4: whether the sample clock runs without a buffer.
  const bool bufferlessFlag = ao.bufferlessSampleClock.isGiven() && ao.bufferlessSampleClock.value != 0;
  // A non-zero bufferlessSampleClock capability turns this word off. It is 1 for a sample-clocked
  // task without a buffer that is not single point, on a product without that capability.
  const uint32_t bufferless = timingType == nValues::kSampleTimingSampleClock && totalSamples == 0 && !bufferlessFlag &&
                                      mode != nValues::kAcquisitionHardwareTimedSinglePoint
                                  ? 1
                                  : 0;
  // Step 5: the record's divisor, acquisition, start-count, line and timing-engine fields.
  // An external clock runs on no divisor of ours: the word holds none.
  r.divisor = isClockExternal() == 0 ? mDivisor.getValue(status) : 0;
  // Follows the acquisition type alone, so a finite task with automatic update has 0 here although
  // its block fields were filled as for a continuous one.
  r.notFinite = mode != nValues::kAcquisitionFinite ? 1 : 0;
  r.noStartCount = startCount.getValue(status) == 0 ? 1 : 0;
  r.reserved12 = 0;
  r.reserved13 = 0;
  const uint32_t line = lineValue.getValue(status);
  const int32_t signalValue = signal.getValue(status);
  // Needs both a real line and the enabling signal value; the line word below is stored in either
  // case, even when it says that there is no line.
  r.signalFlag = line != kNoLineValue && signalValue == nValues::kSignalLineEnable ? 1 : 0;
  r.lineValue = line;
  // An external clock runs on no timing engine of ours (the reset point
  // gave the engine the application's value).
  if (isClockExternal() != 0) setEffectiveValue(timingEngine, nValues::kNone, status);
  // Read after the external-clock override above, so such a task ends with engine 0 in the record.
  const int32_t engine = timingEngine.getValue(status);
  if (status.isFatal()) return;
  // The mapping below gives 1 to whatever is neither none nor two, so other values have to be
  // stopped here.
  if (engine != nValues::kNone && engine != nValues::kTimingEngineTwo && engine != nValues::kTimingEngineOne) {
    setStatus(status, kStatusInternalError, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  r.timingEngine = engine == nValues::kNone ? 0 : (engine == nValues::kTimingEngineTwo ? 2 : 1);
  // Depends on _verifyUnderflowAndOverflow having settled the effective behaviour: pausing until
  // data gives 0, not pausing gives 1.
  r.underflowNotPause = underflowBehavior.getValue(status) != nValues::kUnderflowPauseUntilData ? 1 : 0;
  mSettings.settings.trailing3 = bufferless;
}

// Changes the effective wait mode and late-check count, which the next verification sets back
// through _startFresh. On an error return the wait record is left untouched.
void tAORefactorTimingExpert::commitWaitSettings(uint32_t count, nQVTARNR100::tOutputHWTSPControllerRecord& waitRecord,
                                                 tStatus2& status) {
  if (status.isFatal()) return;
  // Step 1: an unset wait mode follows the memory count.
  if (!isSet(waitMode))
    setEffectiveValue(waitMode, count != 0 ? nValues::kWaitModePoll : nValues::kWaitModeBlock, status);
  const int32_t mode = waitMode.getValue(status);
  if (status.isFatal()) return;
  // Step 2: the blocking wait mode takes no memory count.
  if (mode == nValues::kWaitModeBlock && count != 0) {
    // Reached only with a blocking mode that the application set, because the default for a
    // non-zero count is polling.
    tConflictingAttributesStatusDescription description;
    description.addConflictingU32Attribute(nAttributes::kOutputMemoryMapping, count);
    description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kTimingWaitMode, mode);
    setStatus(status, kStatusWaitModeConflict, kAORefactorTimingExpertPath, __LINE__, &description);
    return;
  }
  // Step 3: the record takes the wait mode's index and the wait parameters.
  int32_t index = -1;
  // The position in kWaitModes is the value stored, so polling gives 1 and sleeping gives 3;
  // reordering that table would change what the record says. A mode not found there leaves -1 and
  // is refused.
  for (int32_t i = 0; i < 4; ++i) {
    if (kWaitModes[i] == mode) index = i;
  }
  if (index < 0) {
    setStatus(status, kStatusBadArgument, kAORefactorTimingExpertPath, __LINE__);
    return;
  }
  waitRecord.waitMode = index;
  uint32_t first = lateCheckAfterReads.getValue(status);
  // The raised value is also written back to the attribute, so a reader sees the count that is in
  // the record and not the smaller one requested.
  if (first < kMinimumWaitParameter) {
    first = kMinimumWaitParameter;
    setEffectiveValue(lateCheckAfterReads, first, status);
  }
  waitRecord.lateCheckAfterWrites = first;
  waitRecord.lateAsWarning = lateAsWarning.getValue(status);
}

}  // namespace nQVTARNX100
