// The compile phase of the AO device expert: the channel consistency check,
// the compile sequence that chooses the transfer path, the wait mode, and the
// DAC and bank settings each path rebuilds.
#include <optional>

#include "module/ao/aoDeviceExpertValues.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/device/waitMode.h"
#include "module/runtime/constants/attributeIDs.h"

namespace nQVTARNX100 {

using namespace nAODeviceExpert;
namespace nAttributes = nQVTARNR100::nAttributes;

namespace {

// The physical name holds "audio", in any case.
bool namesAudio(const nQVSTL100::tWString& name) {
  static constexpr char16_t kWord[] = u"audio";
  constexpr size_t kLength = sizeof(kWord) / sizeof(kWord[0]) - 1;
  for (size_t i = 0; i + kLength <= name.size(); ++i) {
    size_t k = 0;
    for (; k < kLength; ++k) {
      char16_t c = name[i + k];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c != kWord[k]) break;
    }
    if (k == kLength) return true;
  }
  return false;
}

// A buffered task may not poll on USB; a task without a buffer may not set
// any wait mode.
constexpr tWaitModeRule kAOWaitModeRule{.waitModeID = nQVTARNR100::nAttributes::kWriteWaitMode,
                                        .mechanismID = 0x134,
                                        .bufferSizeID = nQVTARNR100::nAttributes::kOutputBufferSize,
                                        .milliseconds = saturatingMilliseconds,
                                        .driverValueIsSet = false,
                                        .defaultWhenUnbuffered = false,
                                        .unbufferedRefusal = tUnbufferedWaitRefusal::kAnySetMode,
                                        .bufferedCode = kStatusWaitModeBuffered,
                                        .unbufferedCode = kStatusWaitModeUnbuffered,
                                        .path = kAORefactorDeviceExpertPath,
                                        .bufferedLine = kLineWaitModeBuffered,
                                        .unbufferedLine = kLineWaitModeUnbuffered};

// The timing values the wait-mode refusals name.
class tAOWaitModeTiming final : public iWaitModeTiming {
 public:
  explicit tAOWaitModeTiming(tAORefactorTimingExpert& timing) noexcept : mTiming(timing) {}
  int32_t sampleTimingType(tStatus2& status) override {
    return static_cast<int32_t>(mTiming.sampleTimingType.getValue(status));
  }
  int32_t acquisitionType(tStatus2& status) override {
    return static_cast<int32_t>(mTiming.acquisitionType.getValue(status));
  }

 private:
  tAORefactorTimingExpert& mTiming;
};

}  // namespace

// ---- verification -------------------------------------------------------------------------

void tAORefactorDeviceExpert::analyzeChannels(tStatus2& status) {
  if (status.isFatal()) return;
  _startFresh(status);
  // A task without channels is an error, never a read of a first channel.
  if (mChannels.size() == 0) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  // Step 1: whether the task may regenerate its samples.
  const int32_t regeneration = mRegeneration.getValue(status);
  if (regeneration == nValues::kAllowRegeneration) mRun.regenerationAllowed = 1;
  if (regeneration == nValues::kDoNotAllowRegeneration) mRun.regenerationAllowed = 0;
  // Step 2: each channel verifies its own attributes.
  for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) mChannels[i]->verifyAttributes(status);
  if (status.isFatal()) return;
  // Step 3: the device-wide words, copied from the first channel.
  tAORefactorChannelExpert& first = *mChannels[0];
  _copyFirstChannelWords(first, status);
  // The student device's channels share their reference value too.
  const bool audio = mProduct->studentDeviceBlock != nullptr;
  const double firstReference = audio ? channelValue<double>(first, nAttributes::kDACReferenceValue, status) : 0.0;
  if (status.isFatal()) return;
  // Step 4: every channel agrees with the first on the device-wide words.
  _compareChannels(audio, firstReference, status);
}

void tAORefactorDeviceExpert::_startFresh(tStatus2& status) {
  mRun = {};
  // The buffer a commit gave a task without one, and each channel's share
  // of the onboard buffer.
  for (nQVQATA200::tAttribute<uint64_t>* a : {&mBufferSize, &mOnboardBuffer}) {
    setEffectiveValue(*a, a->getRequestedValue(), status);
  }
  // The transfer words and the memory mapping a commit shows on the
  // channels.
  for (tAORefactorChannelExpert* channel : mChannels) {
    for (uint32_t id : {uint32_t{0x134}, uint32_t{nAttributes::kOutputTransferCondition}}) {
      if (auto* a = channelAttribute<int32_t>(*channel, id, status))
        setEffectiveValue(*a, a->getRequestedValue(), status);
    }
    for (uint32_t id : {uint32_t{nAttributes::kOutputUSBTransferSize}, uint32_t{nAttributes::kOutputUSBTransferCount},
                        uint32_t{nAttributes::kOutputMemoryMapping}}) {
      if (auto* a = channelAttribute<uint32_t>(*channel, id, status)) {
        setEffectiveValue(*a, a->getRequestedValue(), status);
        if (id == nAttributes::kOutputMemoryMapping) a->setVerificationWord(0);
      }
    }
  }
  // The DAC and bank lists validate afresh: the outcome an earlier commit
  // stored (a warning its status held then) is not replayed into this one.
  mDAC.settings.state.clear();
  mDAC.settings.modified = 1;
  mBank.settings.state.clear();
  mBank.settings.modified = 1;
  // The timing attributes a hardware-timed commit marks verified, and the
  // capacities an application took back, which read the device's again.
  if (mTimingExpert) {
    mTimingExpert->lineValue.setVerificationWord(0);
    mTimingExpert->signal.setVerificationWord(0);
    nQVQATA200::tAttribute<uint32_t>* capacities[2] = {&mTimingExpert->onboardCapacity,
                                                       &mTimingExpert->transferCapacity};
    for (int i = 0; i < 2 && mCapacitiesWritten != 0; ++i) {
      if (capacities[i]->getValueState() == 0) setEffectiveValue(*capacities[i], mCapacities[i], status);
    }
  }
}

void tAORefactorDeviceExpert::_copyFirstChannelWords(tAORefactorChannelExpert& first, tStatus2& status) {
  mRun.onboardOnly = channelValue<uint32_t>(first, nAttributes::kOutputOnboardOnly, status);
  mRun.memoryMapped = channelValue<uint32_t>(first, nAttributes::kOutputMemoryMapping, status);
  mRun.transferMode = channelValue<int32_t>(first, 0x134, status);
  mRun.transferCondition = channelValue<int32_t>(first, nAttributes::kOutputTransferCondition, status);
  mRun.usbTransferSize = channelValue<uint32_t>(first, nAttributes::kOutputUSBTransferSize, status);
  mRun.usbTransferCount = channelValue<uint32_t>(first, nAttributes::kOutputUSBTransferCount, status);
  mRun.groundPermission = channelValue<uint32_t>(first, nAttributes::kGroundDACReferencePermission, status);
  mRun.filterSwitch = channelValue<uint32_t>(first, nQVTARNR100::nAttributes::kFilterSwitch, status);
  mRun.memoryMappedSet = channelSet(first, nAttributes::kOutputMemoryMapping);
  mRun.conditionSet = channelSet(first, nAttributes::kOutputTransferCondition);
  mRun.usbTransferSizeSet = channelSet(first, nAttributes::kOutputUSBTransferSize);
  mRun.usbTransferCountSet = channelSet(first, nAttributes::kOutputUSBTransferCount);
  mRun.modeSet = channelSet(first, 0x134);
}

void tAORefactorDeviceExpert::_compareChannels(bool audio, double firstReference, tStatus2& status) {
  const auto reportDiffer = [&](uint32_t id) {
    tGenericStatusDescription description;
    description.addDeviceGUIDReportItem(mDeviceGUID);
    description.addNewline(description.itemStatus);
    addPropertyIDReportItem(description, nReportItems::kProperty, id);
    setStatus(status, kStatusChannelsDiffer, kAORefactorDeviceExpertPath, kLineChannelsDiffer, &description);
  };
  for (size_t i = 0; i < mChannels.size(); ++i) {
    tAORefactorChannelExpert& c = *mChannels[i];
    const struct {
      uint32_t id;
      uint32_t value;
      uint32_t firstValue;
    } compared[] = {
        {0x134, static_cast<uint32_t>(channelValue<int32_t>(c, 0x134, status)),
         static_cast<uint32_t>(mRun.transferMode)},
        {nAttributes::kOutputTransferCondition,
         static_cast<uint32_t>(channelValue<int32_t>(c, nAttributes::kOutputTransferCondition, status)),
         static_cast<uint32_t>(mRun.transferCondition)},
        {nAttributes::kOutputUSBTransferSize, channelValue<uint32_t>(c, nAttributes::kOutputUSBTransferSize, status),
         mRun.usbTransferSize},
        {nAttributes::kOutputUSBTransferCount, channelValue<uint32_t>(c, nAttributes::kOutputUSBTransferCount, status),
         mRun.usbTransferCount},
        {nAttributes::kOutputMemoryMapping, channelValue<uint32_t>(c, nAttributes::kOutputMemoryMapping, status),
         mRun.memoryMapped},
        {nAttributes::kGroundDACReferencePermission,
         channelValue<uint32_t>(c, nAttributes::kGroundDACReferencePermission, status), mRun.groundPermission},
        {nAttributes::kOutputOnboardOnly, channelValue<uint32_t>(c, nAttributes::kOutputOnboardOnly, status),
         mRun.onboardOnly},
        {nQVTARNR100::nAttributes::kFilterSwitch,
         channelValue<uint32_t>(c, nQVTARNR100::nAttributes::kFilterSwitch, status), mRun.filterSwitch}};
    if (status.isFatal()) return;
    for (const auto& entry : compared) {
      if (entry.value != entry.firstValue) {
        reportDiffer(entry.id);
        return;
      }
    }
    if (audio) {
      const double reference = channelValue<double>(c, nAttributes::kDACReferenceValue, status);
      if (status.isFatal()) return;
      if (reference != firstReference) {
        reportDiffer(nAttributes::kDACReferenceValue);
        return;
      }
    }
    mRun.memoryMappedSet |= channelSet(c, nAttributes::kOutputMemoryMapping);
    mRun.conditionSet |= channelSet(c, nAttributes::kOutputTransferCondition);
    mRun.usbTransferSizeSet |= channelSet(c, nAttributes::kOutputUSBTransferSize);
    mRun.usbTransferCountSet |= channelSet(c, nAttributes::kOutputUSBTransferCount);
    mRun.modeSet |= channelSet(c, 0x134);
    if (mRun.onboardOnly != 0) {
      if (mRun.regenerationAllowed == 0) {
        setStatus(status, kStatusRegenerationNotAllowed, kAORefactorDeviceExpertPath, kLineNoRegeneration);
        return;
      }
      if (mRun.transferMode == nValues::kTransferMechanismProgrammedIO && mRun.modeSet != 0) {
        setStatus(status, kStatusFitsOnboardWithMode, kAORefactorDeviceExpertPath, kLineFitsOnboardWithMode);
        return;
      }
    }
    c.addChannelNameToStatus(status);
  }
}

bool tAORefactorDeviceExpert::_channelNumbers(nQVSTL100::tVector<uint32_t>& out, tStatus2& status) {
  out.clear();
  if (!out.reserve(mChannels.size())) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelNumbers);
    return false;
  }
  for (size_t i = 0; i < mChannels.size(); ++i) out.push_back(mChannels[i]->getChannelIndex());
  return true;
}

void tAORefactorDeviceExpert::_computeOnboardBufferSize(tStatus2& status) {
  if (status.isFatal()) return;
  const uint64_t requested = mOnboardBuffer.getValue(status);
  const bool set = isSet(mOnboardBuffer);
  const tOnboardBuffer out = computeOnboardBufferSize(*mProduct->aoCaps, mChannels.size(), set ? &requested : nullptr,
                                                      nQVTARNRLP100::hasTimingASIC(*mProduct), mDeviceGUID, status);
  if (status.isFatal()) return;
  mRun.fifoDivides = out.fifoDivides;
  mRun.halfFIFODivides = out.halfFIFODivides;
  if (!set) setEffectiveValue(mOnboardBuffer, out.perChannel, status);
}

void tAORefactorDeviceExpert::compile(tStatus2& status) {
  if (status.isFatal()) return;
  if (mProduct == nullptr || !mTimingExpert) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  // A task without channels is an error before any division.
  if (mChannels.size() == 0) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  tAORefactorTimingExpert& timing = *mTimingExpert;
  const uint32_t bus =
      mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : nQVTARNRLP100::kBusTypeNone;
  const int32_t timingType = timing.sampleTimingType.getValue(status);
  const int32_t acquisition = timing.acquisitionType.getValue(status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tStudentDeviceBlock* audioBlock = mProduct->studentDeviceBlock;
  const bool audioRules = audioBlock != nullptr && audioBlock->firstByte != 0;
  // Step 1: the grounding strategy learns whether the device may ground the
  // DAC reference.
  mGroundReference.groundAllowed = mRun.groundPermission;
  // Step 2: each channel's grounding goes through that strategy; a channel
  // that asks to ground without the permission, and a software-timed audio
  // channel, are refused.
  if (!_checkGroundReference(timingType, audioRules, status)) return;
  // Step 3: audio channels are not mixed with other channels.
  if (audioRules) {
    size_t audioChannels = 0;
    for (size_t i = 0; i < mChannels.size(); ++i) audioChannels += namesAudio(mChannels[i]->getPhysicalName()) ? 1 : 0;
    if (audioChannels != 0 && audioChannels != mChannels.size()) {
      setStatus(status, kStatusAudioMixed, kAORefactorDeviceExpertPath, kLineAudioMixed);
      return;
    }
  }
  // Step 4: an application that asked for interrupts gets DMA.
  if (mRun.modeSet != 0 && mRun.transferMode == nValues::kTransferMechanismInterrupts)
    mRun.transferMode = nValues::kTransferMechanismDMA;
  // Step 5: without an application's choice the writes are not memory-mapped.
  _defaultMemoryMapping(status);
  // Step 6: a software-timed or single-point task whose buffer the
  // application left unset falls back to programmed I/O.
  _fallBackToProgrammedIO(timingType, acquisition, status);
  // Step 7: the buffer size, and whether the task is single point or clocked
  // without a buffer.
  const uint64_t bufferSize = mBufferSize.getValue(status);
  mRun.singlePoint = acquisition == nValues::kAcquisitionHardwareTimedSinglePoint ? 1 : 0;
  mRun.clockedUnbuffered = timingType == nValues::kSampleTimingSampleClock && bufferSize == 0 ? 1 : 0;
  // Step 8: a clocked USB task cannot ask for programmed I/O.
  if (mRun.modeSet != 0 && timingType != nValues::kSampleTimingOnDemand &&
      mRun.transferMode == nValues::kTransferMechanismProgrammedIO && bus == nQVTARNRLP100::kBusTypeUSB) {
    setStatus(status, kStatusBufferedProgrammedIOUSB, kAORefactorDeviceExpertPath, kLineModeWithUSB);
    return;
  }
  // Step 9: the USB words the application left unset take their defaults.
  if (bus == nQVTARNRLP100::kBusTypeUSB) {
    if (mRun.usbTransferSizeSet == 0) mRun.usbTransferSize = 32768;
    if (mRun.usbTransferCountSet == 0) mRun.usbTransferCount = 4;
  }
  // Step 10: each channel's share of the onboard buffer.
  _computeOnboardBufferSize(status);
  if (status.isFatal()) return;
  const uint64_t onboard = mOnboardBuffer.getValue(status);
  const uint64_t channels = mChannels.size();
  // Step 11: a task regenerated from the onboard buffer must fit in it.
  if (mRun.singlePoint == 0 && mRun.clockedUnbuffered == 0 && mRun.onboardOnly != 0 && bufferSize > onboard) {
    tGenericStatusDescription description;
    description.addU32ReportItem(nReportItems::kFIFOSamples,
                                 checkedChannelProduct(onboard, channels, kLineBufferAboveOnboard, status));
    description.addU32ReportItem(nReportItems::kBufferSize,
                                 checkedChannelProduct(bufferSize, channels, kLineBufferAboveOnboard, status));
    if (status.isFatal()) return;
    setStatus(status, kStatusBufferAboveOutputLimit, kAORefactorDeviceExpertPath, kLineBufferAboveOnboard,
              &description);
    return;
  }
  // Step 12: an application that chose a transfer mode other than programmed
  // I/O, and no buffer, gets a buffer of 1000 samples.
  if (bufferSize == 0 && !isSet(mBufferSize) && mRun.transferMode != nValues::kTransferMechanismProgrammedIO &&
      mRun.modeSet != 0) {
    setEffectiveValue(mBufferSize, uint64_t{1000}, status);
  }
  // Step 13: the timing expert verifies the timing for these channels and
  // this many samples, and says whether the task is hardware-timed and
  // auto-updating.
  timing.setFilterOnlyWhenEnabled(mRun.filterSwitch);
  const uint32_t total = checkedChannelProduct(mBufferSize.getValue(status), channels, kLineTotalSamples, status);
  if (status.isFatal()) return;
  nQVSTL100::tVector<uint32_t> numbers;
  if (!_channelNumbers(numbers, status)) return;
  uint32_t hardwareTimed = 0;
  uint32_t autoUpdate = 0;
  timing.verifyAOTiming(std::span<const uint32_t>(&numbers[0], numbers.size()), total, &hardwareTimed, &autoUpdate,
                        nullptr, status);
  if (status.isFatal()) return;
  // Step 14: a task that asked for the "empty" transfer condition is warned,
  // unless something else was reported.
  if (mRun.conditionSet != 0 && mRun.transferCondition == nValues::kOutputConditionEmpty && status.getCode() == 0) {
    setStatus(status, kStatusConditionWarning, kAORefactorDeviceExpertPath, kLineConditionWarning);
  }
  // Step 15: the wait mode, then the buffered or the unbuffered transfer path.
  if (!_commitTransferPath(hardwareTimed, autoUpdate, status)) return;
  // Step 16: every channel shows the transfer mode, condition and USB words
  // the task compiled with.
  _publishTransferWords(bus, status);
  if (status.isFatal()) return;
  // Step 17: a hardware-timed task commits its timing settings.
  if (timing.isHardwareTimed() != 0) {
    timing.timingSettings().commit(status);
    timing.lineValue.setVerificationWord(1);
    timing.signal.setVerificationWord(1);
  }
  // Step 18: the channel list is compiled.
  mChannelsChanged = 0;
}

bool tAORefactorDeviceExpert::_checkGroundReference(int32_t timingType, bool audioRules, tStatus2& status) {
  for (size_t i = 0; i < mChannels.size(); ++i) {
    nQVQATA200::tAttribute<uint32_t>& ground = mChannels[i]->groundReference();
    if (mRun.groundPermission == 0 && ground.getRequestedValue() != 0) {
      tGenericStatusDescription description;
      description.addEnumAttribute(0x130, 1);
      description.addEnumAttribute(nAttributes::kGroundDACReferencePermission, 0);
      setStatus(status, kStatusGroundNotAllowed, kAORefactorDeviceExpertPath, kLineGroundNotAllowed, &description);
      return false;
    }
    ground.setCommittalStrategy(&mGroundReference);
    if (audioRules && timingType == nValues::kSampleTimingOnDemand && namesAudio(mChannels[i]->getPhysicalName())) {
      setStatus(status, kStatusAudioSoftwareTimed, kAORefactorDeviceExpertPath, kLineAudioSoftwareTimed);
      return false;
    }
  }
  return true;
}

void tAORefactorDeviceExpert::_defaultMemoryMapping(tStatus2& status) {
  if (mRun.memoryMappedSet == 0) {
    mRun.memoryMapped = 0;
    for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) {
      if (auto* a = channelAttribute<uint32_t>(*mChannels[i], nAttributes::kOutputMemoryMapping, status)) {
        setEffectiveValue(*a, 0u, status);
        a->setVerificationWord(1);
      }
    }
  }
}

void tAORefactorDeviceExpert::_fallBackToProgrammedIO(int32_t timingType, int32_t acquisition, tStatus2& status) {
  if ((timingType == nValues::kSampleTimingOnDemand || acquisition == nValues::kAcquisitionHardwareTimedSinglePoint) &&
      mBufferSize.getValue(status) != 0 && !isSet(mBufferSize) && mRun.modeSet == 0) {
    initializeAllCopies(mBufferSize, [&](uint64_t& v) { v = mBufferSize.getDefaultValue(); });
    mBufferSize.setValueState(0);
    mBufferSize.setVerificationWord(0);
    mRun.transferMode = nValues::kTransferMechanismProgrammedIO;
  }
}

bool tAORefactorDeviceExpert::_commitTransferPath(uint32_t hardwareTimed, uint32_t autoUpdate, tStatus2& status) {
  // The wait mode, on the transfer mode the path has chosen.
  const auto commitTaskWaitMode = [&] {
    if (status.isFatal()) return;
    const uint64_t bufferSize = mBufferSize.getValue(status);
    tAOWaitModeTiming timing(*mTimingExpert);
    std::optional<tOutputDMAWaitStrategy> strategy;
    if (mDMAExpert) strategy.emplace(*mDMAExpert);
    tWaitModeTask task{};
    task.waitMode = &mWriteWaitMode;
    task.requestedInterval = mSleepTime.getRequestedValue();
    task.buffered = hardwareTimed != 0 && bufferSize != 0 && mRun.singlePoint == 0;
    task.usbTransfer = _usbTransfer();
    task.dmaWait =
        mRun.transferMode == nValues::kTransferMechanismDMA || mRun.transferMode == nValues::kTransferMechanismUSBBulk;
    task.strategy = strategy ? &*strategy : nullptr;
    task.timing = &timing;
    task.mechanism = mRun.transferMode;
    task.bufferSize = bufferSize;
    commitWaitMode(kAOWaitModeRule, task, status);
  };
  if (mRun.singlePoint == 0 && mBufferSize.getValue(status) != 0) {
    if (hardwareTimed == 0) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kOutputBufferSize, mBufferSize.getValue(status));
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType,
                                              nValues::kSampleTimingOnDemand);
      setStatus(status, kStatusBufferedWithoutTiming, kAORefactorDeviceExpertPath, kLineBufferWithoutTiming,
                &description);
      return false;
    }
    if (mRun.modeSet == 0) {
      const uint32_t selector = mProduct->aoCaps->defaultTransferSelector;
      mRun.transferMode = selector == 1
                              ? nValues::kTransferMechanismInterrupts
                              : (selector == 2 ? nValues::kTransferMechanismUSBBulk : nValues::kTransferMechanismDMA);
    }
    commitTaskWaitMode();
    _commitBufferedTransfer(status);
  } else {
    commitTaskWaitMode();
    _commitUnbufferedTransfer(hardwareTimed, autoUpdate, status);
  }
  return status.isNotFatal();
}

void tAORefactorDeviceExpert::_publishTransferWords(uint32_t bus, tStatus2& status) {
  for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) {
    tAORefactorChannelExpert& c = *mChannels[i];
    if (auto* a = channelAttribute<int32_t>(c, 0x134, status)) setEffectiveValue(*a, mRun.transferMode, status);
    if (auto* a = channelAttribute<int32_t>(c, nAttributes::kOutputTransferCondition, status)) {
      setEffectiveValue(*a, mRun.transferCondition, status);
    }
    if (bus == nQVTARNRLP100::kBusTypeUSB) {
      if (auto* a = channelAttribute<uint32_t>(c, nAttributes::kOutputUSBTransferSize, status))
        setEffectiveValue(*a, mRun.usbTransferSize, status);
      if (auto* a = channelAttribute<uint32_t>(c, nAttributes::kOutputUSBTransferCount, status))
        setEffectiveValue(*a, mRun.usbTransferCount, status);
    }
  }
}

uint16_t tAORefactorDeviceExpert::_rebuildDACSettings(uint32_t code, tStatus2& status) {
  if (status.isFatal()) return 0;
  nQVTARNR100::tAORefactorDACSettings& dac = mDAC.settings;
  dac.checkState(status);
  if (status.isFatal()) return 0;
  dac.entries.clear();
  dac.modified = 1;
  // The mask of this rebuild; the one kept is the bank settings' previous.
  uint32_t mask = 0;
  const uint32_t perBank = mProduct->aoCaps->channelsPerBank != 0 ? mProduct->aoCaps->channelsPerBank : 1;
  for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) {
    const nQVTARNR100::tDACSettingsEntry& entry = mChannels[i]->getDACSettingsEntry(code, status);
    dac.checkState(status);
    if (status.isFatal()) return 0;
    dac.addEntry(entry, status);
    dac.modified = 1;
    dac.checkState(status);
    mask |= 1u << ((mChannels[i]->getChannelIndex() / perBank) % 16);
  }
  if (status.isFatal()) return 0;
  mDAC.commit(status);
  return static_cast<uint16_t>(mask);
}

void tAORefactorDeviceExpert::_updateAOBankSettings(uint32_t value, uint16_t mask, uint32_t& changedOut,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  const uint16_t previous = mBankMask;
  mBankMask = mask;
  const uint32_t perBank = mProduct->aoCaps->channelsPerBank != 0 ? mProduct->aoCaps->channelsPerBank : 1;
  const uint32_t banks = mProduct->aoCaps->channelCount / perBank;
  nQVTARNR100::tAOBankSettings& bank = mBank.settings;
  bank.checkState(status);
  if (status.isFatal()) return;
  bank.banks.clear();
  bank.modified = 1;
  const nQVOBLA100::tGeneralIdentifier identifier(mDeviceGUID, nQVSTL100::tString("AOBank"), 0, status);
  if (identifier.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  for (uint32_t b = 0; b < banks && status.isNotFatal(); ++b) {
    if ((mask & (1u << (b % 16))) == 0) continue;
    bank.checkState(status);
    nQVTARNR100::tAOBankEntry entry;
    entry.bankIndex = b;
    entry.value = static_cast<int32_t>(value);
    entry.resourceID = identifier;
    bank.banks.push_back(std::move(entry));
    bank.modified = 1;
    bank.checkState(status);
  }
  changedOut = previous != mask ? 1 : 0;
}

void tAORefactorDeviceExpert::_commitOutputScaling(uint32_t primitiveID, tStatus2& status) {
  for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) {
    mChannels[i]->commitOutputScaling(primitiveID, static_cast<uint32_t>(2 * i), status);
  }
}

}  // namespace nQVTARNX100
