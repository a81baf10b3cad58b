// The compile phase of the AI device expert: the scan list, the timing,
// the transfer decision, the wait mode, the channels and the FIFO threshold.
#include "module/ai/tAIDeviceExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include <optional>

#include "module/ai/aiDeviceExpertFunctions.h"
#include "module/ai/aiSourcePaths.h"
#include "module/ai/tAIDeviceExpertParts.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/device/deviceExpertUtilities.h"
#include "module/expertbase/device/waitMode.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/expertbase/toolbox/saturatingConversions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {

namespace {

namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTRAX100::tStatus2;
using namespace nAIDeviceExpertValues;

// Scales to milliseconds before the integer conversion, so fractions of a second survive: 0.25 s
// reaches convertToUInt32 as 250.0. The conversion gets the status, so it can report a value it
// does not accept.
uint32_t checkedMilliseconds(double seconds, tStatus2& status) {
  return nQVPUNT100::convertToUInt32(seconds * 1000.0, status);
}

// The AI task's wait mode: any set value counts, an unbuffered task takes
// the default too, and only waiting for the interval is refused without a
// buffer.
const tWaitModeRule kAIWaitModeRule{.waitModeID = nQVTARNR100::nAttributes::kReadWaitMode,
                                    .mechanismID = nQVTARNR100::nAttributes::kDataTransferMechanism,
                                    .bufferSizeID = nQVTARNR100::nAttributes::kBufferSize,
                                    .milliseconds = checkedMilliseconds,
                                    .driverValueIsSet = true,
                                    .defaultWhenUnbuffered = true,
                                    .unbufferedRefusal = tUnbufferedWaitRefusal::kIntervalOnly,
                                    .bufferedCode = kStatusWaitModeBuffered,
                                    .unbufferedCode = kStatusWaitModeNotAllowed,
                                    .path = kAIDeviceExpertPath,
                                    .bufferedLine = __LINE__,
                                    .unbufferedLine = __LINE__};

// The timing values the wait-mode refusals name.
class tAIWaitModeTiming final : public iWaitModeTiming {
 public:
  // Keeps only a reference, so the timing expert has to outlive this object. _commitWaitMode
  // builds it on the stack for a single commitWaitMode call.
  explicit tAIWaitModeTiming(tAITimingExpert& timing) noexcept : mTiming(timing) {}
  int32_t sampleTimingType(tStatus2& status) override { return mTiming.getSampleTimingType(status); }
  int32_t acquisitionType(tStatus2& status) override { return mTiming.getSampleMode(status); }

 private:
  tAITimingExpert& mTiming;
};

}  // namespace

// A mapping of 0 answers false without asking the task facade. Otherwise user mode holds unless
// the facade offers a primitive settings manager whose check succeeds; a facade without that
// interface counts as user mode.
bool tAIDeviceExpert::_userMode(uint32_t userModeMapping, tStatus2& status) {
  if (userModeMapping == 0) return false;
  auto* manager = tokenCast<nQVQATA200::iPrimitiveSettingsManager>(static_cast<nQVHUXO100::tObject*>(mTaskFacade));
  return manager == nullptr || !manager->check(status);
}

// The single mMappedIO manager serves two paths, and mMappedIOState tells which one holds it: 0
// the immediate settings, 1 the single-point settings, 2 neither. Only the holder may remove it,
// so withdrawing this path leaves mapped I/O deployed for single point untouched.
void tAIDeviceExpert::_withdrawImmediateTransferSettings(tStatus2& status) {
  mImmediate.remove(status);
  if (mMappedIOState == 0) {
    mMappedIO.remove(status);
    // Back to "neither", so that a repeated withdrawal does not remove the mapped-I/O settings a
    // second time.
    mMappedIOState = 2;
  }
  mUserImmediate.remove(status);
}

// Releasing the DMA expert is tied to mDMA being deployed: with nothing deployed the call touches
// neither. When both go, the settings are removed before the expert is released.
void tAIDeviceExpert::_withdrawDMATransfer(tStatus2& status) {
  if (!mDMA.isDeployed()) return;
  mDMA.remove(status);
  if (mDMAExpert) mDMAExpert->release(status);
}

// Mirror of the immediate withdrawal, acting on the mapped-I/O settings only in state 1.
void tAIDeviceExpert::_withdrawSinglePointSettings(tStatus2& status) {
  mSinglePoint.remove(status);
  if (mMappedIOState == 1) {
    mMappedIO.remove(status);
    mMappedIOState = 2;
  }
  mUserSinglePoint.remove(status);
}

void tAIDeviceExpert::_updateStreamTerminal(const nQVOBLA100::tEnvironmentID& environment, uint32_t rawDataWidth,
                                            uint32_t primitiveID, tStatus2& status) {
  if (status.isFatal()) return;
  // Rewrites nothing when all four properties already match and no change is pending. The mark
  // starts at 1, so the first call writes the terminal even if the values happen to agree. A mark
  // still at 1 from an earlier call also leads to a rewrite.
  if (mTerminalChanged == 0 && !(mStreamTerminal.getEnvironment() != environment) &&
      mStreamTerminal.getRawDataWidth() == rawDataWidth && mStreamTerminal.getPrimitiveID() == primitiveID &&
      mStreamTerminal.getStreamFlavor() == mStreamFlavor.get()) {
    return;
  }
  mTerminalChanged = 1;
  mStreamTerminal.setEnvironment(environment, status);
  mStreamTerminal.setRawDataWidth(rawDataWidth);
  mStreamTerminal.setPrimitiveID(primitiveID);
  // The terminal receives a raw pointer while mStreamFlavor keeps the object. mStreamFlavor is
  // declared before mStreamTerminal, so the terminal is destroyed first; keep that order when
  // moving members.
  mStreamTerminal.setStreamFlavor(mStreamFlavor.get());
}

// Gathers what the shared wait-mode rule needs into one task record. It must run after the
// transfer decision, because the kind, the mechanism and the effective buffer size all come from
// there.
void tAIDeviceExpert::_commitWaitMode(uint32_t kind, bool timed, int32_t mechanism, bool singlePoint,
                                      tStatus2& status) {
  if (status.isFatal()) return;
  tAIWaitModeTiming timing(*mTimingExpert);
  tWaitModeTask task{};
  task.waitMode = &mWaitMode;
  task.requestedInterval = mWaitInterval.getRequestedValue();
  // An on-demand task never counts as buffered, whatever its buffer size. A timed task whose kind
  // is still undecided counts as buffered unless it is single-point.
  task.buffered = timed && (kind == kTransferBuffered || (kind == kTransferUndecided && !singlePoint));
  task.usbTransfer = _usbLike();
  task.dmaWait = mechanism == nValues::kTransferMechanismDMA || mechanism == nValues::kTransferMechanismUSBBulk;
  // Declared outside the if because task.strategy points into it: the strategy has to live until
  // commitWaitMode returns. Without a DMA expert the optional stays empty and the task keeps its
  // initial strategy value.
  std::optional<tInputDMAWaitStrategy> strategy;
  if (mDMAExpert) task.strategy = &strategy.emplace(*mDMAExpert);
  task.timing = &timing;
  task.mechanism = mechanism;
  task.bufferSize = mBufferSize.getEffectiveValue();
  commitWaitMode(kAIWaitModeRule, task, status);
}

// Makes compile repeatable. Values that an earlier compile derived are put back to the requested
// ones, so a buffer size chosen last time is not mistaken for this time's input.
void tAIDeviceExpert::_startFresh(tStatus2& status) {
  if (status.isFatal()) return;
  // Reset first, so that a compile failing before the decision does not leave the previous
  // transfer kind readable through getTransferKind.
  mTransferKind = kTransferUndecided;
  // The device's values a compile settles hold what the application set (or their defaults).
  setEffectiveValue(mBufferSize, mBufferSize.getRequestedValue(), status);
  setEffectiveValue<int32_t>(mOverwrite, mOverwrite.getRequestedValue(), status);
  setEffectiveValue<int32_t>(mWaitMode, mWaitMode.getRequestedValue(), status);
  setEffectiveValue(mFIFOThreshold, mFIFOThreshold.getRequestedValue(), status);
  // So do the timing expert's two values the single-point commit settles.
  tMFXAttributeMap& timing = mTimingExpert->getAttributeMap();
  // An attribute that is absent or of another type gives a null cast and is skipped without an
  // error of its own.
  if (auto* wait = tokenCast<nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode>>(
          timing.getAttribute(nQVTARNR100::nAttributes::kTimingWaitMode, status))) {
    setEffectiveValue<int32_t>(*wait, wait->getRequestedValue(), status);
  }
  if (auto* reads = tokenCast<nQVQATA200::tAttribute<uint32_t>>(
          timing.getAttribute(nQVTARNR100::nAttributes::kLateCheckAfterReads, status))) {
    setEffectiveValue(*reads, reads->getRequestedValue(), status);
  }
  // The capacities an application took back read the device's again.
  const uint32_t ids[2] = {nQVTARNR100::nAttributes::kOnboardCapacity, nQVTARNR100::nAttributes::kTransferCapacity};
  // Runs only if initialization wrote capacities; otherwise the zeros mCapacities starts with
  // would be put into the attributes.
  for (int i = 0; i < 2 && mCapacitiesWritten != 0 && status.isNotFatal(); ++i) {
    auto* capacity = tokenCast<nQVQATA200::tAttribute<uint32_t>>(timing.getAttribute(ids[i], status));
    // Value state 0 means the application has set nothing, so the device's capacity goes back in.
    // A capacity the application did set is kept.
    if (capacity != nullptr && capacity->getValueState() == 0) setEffectiveValue(*capacity, mCapacities[i], status);
  }
}

// Each stage feeds the next: the scan list fills the timing inputs, verified timing feeds the
// transfer decision, the decision picks the wait mode and commit path, and that path yields the
// source the channel scaling takes. A fatal status ends the compile at the next check, leaving
// what earlier stages wrote; the next compile's _startFresh resets the values it covers.
void tAIDeviceExpert::compile(tStatus2& status) {
  if (status.isFatal()) return;
  // Checked once here because the steps below dereference the capabilities and the bus descriptor
  // without testing them again.
  if (!mTimingExpert || !mDigitizer || mProduct == nullptr || mProduct->aiCaps == nullptr ||
      mProduct->busDescriptor == nullptr) {
    setStatus(status, kStatusNullObject, kAIDeviceExpertPath, __LINE__);
    return;
  }
  _startFresh(status);
  tAITimingExpert& timing = *mTimingExpert;
  tPass pass;
  // Points into pass itself. compileScanList gets the address of this pointer and can replace it,
  // so the timing inputs take it only after that call.
  pass.analogTriggerPointer = &pass.analogTrigger;
  // 1 to 3: the scan list.
  mContinuous = timing.getSampleMode(status) != nValues::kAcquisitionFinite ? 1 : 0;
  tChannelNameAttribute* start = nullptr;
  tChannelNameAttribute* reference = nullptr;
  tChannelNameAttribute* pause = nullptr;
  timing.getTriggerExperts(&start, &reference, &pause, status);
  // A reference, not a copy: what compileScanList writes here is what verifyTiming later reads
  // through pass.timing.
  tAITimingVerification::tInputs& scan = pass.timing.inputs;
  mDigitizer->compileScanList(scan.channelCount, scan.syncScanMode, scan.syncConvertPeriod, scan.holdTimeA,
                              scan.holdTimeB, pass.taskWide, &timing, start, reference, pause,
                              &pass.analogTriggerPointer, scan.repeatCount, pass.filterSwitch, status);
  if (status.isFatal()) return;
  // 4: the buffer request (what the application set, as _startFresh left it).
  const uint64_t bufferSize = mBufferSize.getValue(status);
  // Three outcomes: size not set gives undecided, a set size of 0 gives unbuffered, and a set size
  // of 1000 gives buffered. Keeping "not set" apart from 0 leaves the choice to the transfer
  // decision.
  const uint32_t bufferRequest = mBufferSize.getValueState() == 0
                                     ? kTransferUndecided
                                     : (bufferSize != 0 ? kTransferBuffered : kTransferUnbuffered);
  // Provisional, since timing is verified before the decision is made: an undecided request is
  // treated as buffered.
  bool bufferedFlag = bufferRequest != kTransferUnbuffered;
  const tAITransferValues& recorded = pass.taskWide.transfer;
  // Recorded programmed I/O overrules even a set size of 1000 for the timing check. bufferRequest
  // itself stays unchanged and still reaches the decision as buffered.
  if (recorded.mechanismSet != 0 && recorded.mechanism == nValues::kTransferMechanismProgrammedIO) bufferedFlag = false;
  // 5, 6: the timing.
  timing.setFilterOnlyWhenEnabled(pass.filterSwitch);
  scan.buffered = bufferedFlag;
  scan.analogTrigger = pass.analogTriggerPointer;
  scan.transferCondition = static_cast<uint32_t>(recorded.transferCondition);
  scan.transferMechanism = static_cast<uint32_t>(recorded.mechanism);
  scan.digitizer = mDigitizer.get();
  timing.verifyTiming(pass.timing, status);
  if (status.isFatal()) return;

  // 7: the transfer decision.
  pass.timingType = timing.getSampleTimingType(status);
  pass.timed = pass.timingType != nValues::kSampleTimingOnDemand;
  // Can be filled only after verifyTiming, whose outputs supply the rate and the single-point
  // flag.
  tAITransferPass decisionPass;
  decisionPass.timed = pass.timed;
  decisionPass.continuous = mContinuous != 0;
  decisionPass.singlePoint = pass.timing.outputs.singlePoint != 0;
  decisionPass.timingType = pass.timingType;
  decisionPass.bufferRequest = bufferRequest;
  decisionPass.bufferSize = bufferSize;
  decisionPass.transfer = recorded;
  decisionPass.samplesPerChannel = timing.getSamplesPerChannel(status);
  decisionPass.requestedRate = pass.timing.outputs.rate;
  decisionPass.deviceGUID = &mDeviceGUID;
  tAITransferDecision decision;
  decideAITransfer(*mProduct, decisionPass, decision, status);
  if (status.isFatal()) return;
  // Must precede _commitWaitMode, which reads the effective buffer size.
  if (decision.bufferSizeChosen) setEffectiveValue<uint64_t>(mBufferSize, decision.bufferSize, status);
  mTransferKind = decision.kind;
  pass.transfer = decision.transfer;
  // A reference into pass, so a user-mode mapping chosen below is also seen by the commit
  // functions, which receive pass.
  tAITransferValues& transfer = pass.transfer;
  const bool singlePoint = pass.timing.outputs.singlePoint != 0;
  // 12: the wait mode.
  _commitWaitMode(decision.kind, pass.timed, transfer.mechanism, singlePoint, status);
  // 13: bytes per scan.
  const uint32_t bytesPerScan = mDigitizer->computeBytesPerScan(&timing, status);
  mDigitizer->computeTransferBytesPerScan(decision.kind == kTransferBuffered ? 1 : 0, transfer.mechanism, &timing,
                                          status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tBusDescriptor& bus = *mProduct->busDescriptor;
  const nQVTARNRLP100::tAICaps& ai = *mProduct->aiCaps;
  uint32_t source = 0xFFFFFFFF;
  if (decision.kind == kTransferBuffered) {
    // 14: buffered.
    if (mOverwrite.getValueState() == 0) {
      // Applies only when the application left the overwrite mode unset. A finite task without
      // pretrigger samples keeps unread samples; a continuous one overwrites them. A finite task
      // with 100 pretrigger samples overwrites too, unless the transfer condition is the
      // pretrigger one.
      const bool never = mContinuous == 0 && (timing.getPretriggerSamples(status) == 0 ||
                                              transfer.transferCondition == nValues::kInputConditionPretrigger);
      setEffectiveValue<int32_t>(
          mOverwrite, never ? nValues::kDoNotOverwriteUnreadSamples : nValues::kOverwriteUnreadSamples, status);
    }
    // Gives the buffered commit a rate to work with by falling back to the maximum. The decision
    // has already been made with the unknown rate, so this does not influence it.
    if (!pass.timing.outputs.rate.known) pass.timing.outputs.rate = f64k::of(pass.timing.outputs.maximumRate);
    if (transfer.userModeMappingSet == 0 && bus.bufferedUserMode.isGiven() && bus.bufferedUserMode.value != 0) {
      transfer.userModeMapping = 1;
    }
    // Refused before the bus is looked at, so it holds for every bus type.
    if (transfer.mechanism == nValues::kTransferMechanismInterrupts) {
      setStatus(status, kStatusBufferedWithInterrupts, kAIDeviceExpertPath, __LINE__);
      return;
    }
    if (bus.busType == nQVTARNRLP100::kBusTypeUSB) {
      _commitUSBBufferedTransfer(pass, bytesPerScan, source, status);
    } else if (bus.busType == nQVTARNRLP100::kBusTypePCIExpress || bus.busType == nQVTARNRLP100::kBusTypePXIExpress) {
      _commitSubExpertBufferedTransfer(pass, bytesPerScan, source, status);
    } else {
      // A bus without a buffered path: refused rather than committed with
      // no transfer source.
      setStatus(status, kStatusBufferedWithInterrupts, kAIDeviceExpertPath, __LINE__);
    }
  } else {
    // 15: unbuffered.
    if (transfer.userModeMappingSet == 0 && !singlePoint &&
        ((bus.timedUserMode.isGiven() && bus.timedUserMode.value != 0) || !pass.timed)) {
      // Reached only when the mapping is unset, the task is not single-point, and it is either on
      // demand or on a bus with timed user mode. The product flag must also match the mechanism:
      // with userModeTransfer alone, programmed I/O gets mapped but DMA does not.
      const bool userModeTransfer = ai.flags.userModeTransfer.isGiven() && ai.flags.userModeTransfer.value != 0;
      const bool dmaUserMode = ai.flags.dmaUserMode.isGiven() && ai.flags.dmaUserMode.value != 0;
      if ((userModeTransfer && transfer.mechanism == nValues::kTransferMechanismProgrammedIO) ||
          (dmaUserMode && transfer.mechanism == nValues::kTransferMechanismDMA)) {
        transfer.userModeMapping = 1;
      }
    }
    const bool timedUserMode = bus.timedUserMode.isGiven() && bus.timedUserMode.value != 0;
    // The default chosen above cannot cause this conflict, as it maps timed tasks only where the
    // bus has timed user mode. A mapping already present in the decision's transfer values can.
    if (!timedUserMode && pass.timed && transfer.userModeMapping != 0) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingU32Attribute(nQVTARNR100::nAttributes::kUserModeMapping, transfer.userModeMapping);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kDataTransferMechanism, transfer.mechanism);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, pass.timingType);
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kBufferSize, mBufferSize.getEffectiveValue());
      setStatus(status, kStatusTimedUserMode, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (transfer.mechanism == nValues::kTransferMechanismProgrammedIO && timing.getPretriggerSamples(status) != 0) {
      // The attribute is looked up only to name its value in the refusal; a failed cast is
      // reported as a wrong interface instead of being dereferenced.
      auto* pretrigger = tokenCast<nQVQATA200::tAttributeObservable<int32_t>>(
          timing.getAttributeMap().getAttribute(kPretriggerID, status));
      if (pretrigger == nullptr) {
        setStatus(status, kStatusWrongInterface, kAIDeviceExpertPath, __LINE__);
        return;
      }
      tConflictingAttributesStatusDescription description;
      description.addConflictingU32Attribute(kPretriggerID, static_cast<uint32_t>(pretrigger->getValue(status)));
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kDataTransferMechanism, transfer.mechanism);
      setStatus(status, kStatusPretriggerWithProgrammedIO, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    // Catches a failed pretrigger query before either commit function is entered.
    if (status.isFatal()) return;
    if (singlePoint) {
      _commitSinglePointTransfer(pass, bytesPerScan, source, status);
    } else {
      // Also takes timed tasks that are unbuffered but not single-point, not just on-demand ones.
      _commitOnDemandTransfer(pass, bytesPerScan, source, status);
    }
  }
  if (status.isFatal()) return;
  // 16, 17: the channels.
  mDigitizer->setTransferAttributes(transfer.mechanism, transfer.userModeMapping, transfer.transferCondition,
                                    transfer.usbTransferSize, transfer.usbTransferCount, transfer.requestFIFOLevel,
                                    status);
  // Handed by pointer from channel to channel, so the offset one channel leaves is where the next
  // one starts; the scan-list order therefore matters.
  uint32_t byteOffset = 0;
  for (tAIScanList::tNode* node = mDigitizer->getScanList().first();
       node != nullptr && node != mDigitizer->getScanList().end() && status.isNotFatal(); node = node->next) {
    node->channel->commitScaling(&source, &byteOffset, status);
  }
  if (status.isFatal()) return;
  // 8 to 12 of the commit: the timing controller settings, the channels'
  // timing values, the FIFO threshold.
  timing.commitTimingControllerSettings(transfer.userModeMapping, 0, transfer.usbTransferCountSet,
                                        transfer.usbTransferCount, status);
  // The period is the reciprocal of the convert rate: 250000 conversions per second give 4
  // microseconds. An unknown or zero rate yields an empty value instead of a division by zero.
  const f64k convertPeriod = pass.timing.outputs.convertRate.known && pass.timing.outputs.convertRate.value != 0.0
                                 ? f64k::of(1.0 / pass.timing.outputs.convertRate.value)
                                 : f64k{};
  mDigitizer->assignChannelTimingValues(pass.timing.outputs.convertDelay, convertPeriod, status);
  if (mAccessorySequence) mAccessorySequence->clear(status);
  // Counts samples per scan, not just channels: 3 channels plus a padding sample make n = 4, and
  // the FIFO threshold is computed from that.
  uint32_t n = pass.timing.inputs.channelCount;
  if (mDigitizer->needsPaddingSample(&timing, status) != 0) ++n;
  if (status.isFatal()) return;
  _fifoThreshold(n, status);
}

// The effective threshold is replaced only if the computation succeeds; after a failure it keeps
// the requested value that _startFresh restored.
void tAIDeviceExpert::_fifoThreshold(uint32_t n, tStatus2& status) {
  const uint32_t threshold = computeFIFOThreshold(*mProduct, n, status);
  if (status.isNotFatal()) setEffectiveValue<uint64_t>(mFIFOThreshold, threshold, status);
}

}  // namespace nQVTARNX100
