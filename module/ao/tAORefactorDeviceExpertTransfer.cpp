// The transfer phase of the AO device expert: the buffered transfer with its
// transfer condition, the DMA and data-transfer sub-expert configuration, and
// the unbuffered paths (single point, the FIFO, software-timed and
// memory-mapped writes).
#include "module/ao/aoDeviceExpertValues.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/runtime/constants/attributeIDs.h"
#include "platform/fennu/outputDMAExpert.h"

namespace nQVTARNX100 {

using namespace nAODeviceExpert;
namespace nAttributes = nQVTARNR100::nAttributes;

// The settings objects of the transfer paths, each with the paths that
// deploy it; the DAC and bank settings, which every path rebuilds, are not
// among them.  Those that name another's primitive come before it, so that
// nothing is withdrawn while a deployed object still names it.
template <class F>
void tAORefactorDeviceExpert::_forEachPathSettings(F&& visit) {
  visit(mImmediate, kPathImmediate);
  visit(mDMA, kPathBuffered);
  visit(mFIFO, kPathFIFO);
  visit(mMemoryMappedOutput, kPathMemoryMapped);
  visit(mSecondSinglePoint, kPathUserSinglePoint);
  visit(mFirstSinglePoint, kPathSinglePoint | kPathUserSinglePoint);
  visit(mFirstMappedIO, kPathMemoryMapped | kPathUserSinglePoint);
  visit(mSecondMappedIO, kPathUserSinglePoint);
}

void tAORefactorDeviceExpert::_withdrawOtherPaths(uint32_t path, tStatus2& status) {
  _forEachPathSettings([&](auto& settings, uint32_t paths) {
    if ((paths & path) == 0) settings.remove(status);
  });
  // The wait for the next sample clock addresses a single-point controller:
  // no other path answers for one.
  if ((path & (kPathSinglePoint | kPathUserSinglePoint)) == 0) mWaitExpert.reset();
}

uint32_t tAORefactorDeviceExpert::_unbufferedPath() const noexcept {
  if (mRun.singlePoint != 0) return mRun.memoryMapped == 0 ? kPathSinglePoint : kPathUserSinglePoint;
  if (mRun.clockedUnbuffered != 0 && mProduct->aoCaps->fifoTransfer != 0) return kPathFIFO;
  return mRun.memoryMapped == 0 ? kPathImmediate : kPathMemoryMapped;
}

void tAORefactorDeviceExpert::_commitBufferedTransfer(tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t bus =
      mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : nQVTARNRLP100::kBusTypeNone;
  const bool mappable = mProduct->busDescriptor != nullptr && mProduct->busDescriptor->memoryMappedCapable != 0;
  // Step 1: a buffered task is not written by programmed I/O, nor through
  // mapped registers on a bus that cannot map them.
  if (!_checkBufferedMode(mappable, status)) return;
  // Step 2: the mapped writes chosen for the task, when no channel chose.
  _chooseMemoryMapped(mRun.memoryMappedSet == 0 && mappable, 1, status);
  if (status.isFatal()) return;
  // Step 3: the settings of every unbuffered path go, whichever an earlier
  // commit took.
  _withdrawOtherPaths(kPathBuffered, status);
  // Step 4: the DAC settings, and the bank settings of a banked product.
  const uint16_t mask = _rebuildDACSettings(1, status);
  if (mBanked != 0 && status.isNotFatal()) {
    _updateAOBankSettings(1, mask, mBankChanged, status);
    mBank.commit(status);
  }
  if (status.isFatal()) return;
  // Step 5: the transfer condition, from the onboard buffer and its half (one
  // more sample each for DMA when the FIFO does not divide evenly).
  const bool dmaMode =
      mRun.transferMode == nValues::kTransferMechanismDMA || mRun.transferMode == nValues::kTransferMechanismUSBBulk;
  const uint64_t onboard = mOnboardBuffer.getValue(status);
  uint64_t b = onboard;
  uint64_t h = onboard / 2;
  if (b > 0xFFFFFFFFu || h > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  if (h == 0) h = 1;
  if (dmaMode) {
    if (mRun.fifoDivides == 0) b += 1;
    if (mRun.halfFIFODivides == 0) h += 1;
  }
  _selectTransferCondition(b, h, status);
  if (status.isFatal()) return;
  // Step 6: the condition's code in the timing settings.
  uint32_t conditionCode = 0xFFFFFFFF;
  if (mRun.transferCondition == nValues::kOutputConditionEmpty) conditionCode = 0;
  if (mRun.transferCondition == nValues::kOutputConditionHalfEmpty) conditionCode = 1;
  if (mRun.transferCondition == nValues::kOutputConditionNotFull) {
    conditionCode = 2;
    checkedChannelProduct(onboard, mChannels.size(), kLineConditionProduct, status);
    if (status.isFatal()) return;
  }
  // Step 7: the USB words, when set, need a USB bus and a buffer.
  if (!_checkUSBWords(bus, status)) return;
  // Step 8: the DMA expert (USB) or the data-transfer sub-expert configured
  // for a DMA or USB-bulk transfer.
  const auto count = static_cast<uint32_t>(mChannels.size());
  uint32_t primitiveID = 0xFFFFFFFF;
  if (dmaMode) {
    primitiveID =
        _usbTransfer() ? _configureDMATransfer(count, status) : _configureDataTransferSubExpert(count, status);
  }
  if (status.isFatal()) return;
  // Step 9: the buffered transfer's words and the channel numbers in the
  // timing settings.
  if (!_commitBufferedTimingRecord(dmaMode, conditionCode, status)) return;
  // Step 10: each channel's output scaling, for the transfer's primitive.
  _commitOutputScaling(primitiveID, status);
}

bool tAORefactorDeviceExpert::_checkBufferedMode(bool mappable, tStatus2& status) {
  if (mRun.transferMode == nValues::kTransferMechanismProgrammedIO) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kOutputBufferSize, mBufferSize.getValue(status));
    description.addConflictingEnumAttribute(0x134, mRun.transferMode);
    setStatus(status, kStatusBufferedProgrammedIO, kAORefactorDeviceExpertPath, kLineBufferedProgrammedIO,
              &description);
    return false;
  }
  return _checkMappableBus(mappable, status);
}

bool tAORefactorDeviceExpert::_checkMappableBus(bool mappable, tStatus2& status) {
  if (mRun.memoryMapped == 1 && !mappable) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingU32Attribute(nAttributes::kOutputMemoryMapping, mRun.memoryMapped);
    description.addConflictingEnumAttribute(0x134, mRun.transferMode);
    setStatus(status, kStatusMemoryMappedNotSupported, kAORefactorDeviceExpertPath, kLineMemoryMappedBus, &description);
    return false;
  }
  return true;
}

bool tAORefactorDeviceExpert::_checkUSBWords(uint32_t bus, tStatus2& status) {
  const uint64_t bufferSize = mBufferSize.getValue(status);
  const struct {
    uint32_t set;
    uint32_t id;
    uint32_t lineOffUSB;
    uint32_t lineWithoutBuffer;
  } usbWords[] = {{mRun.usbTransferSizeSet, nAttributes::kOutputUSBTransferSize, kLineUSBTransferSizeOffUSB,
                   kLineUSBTransferSizeWithoutBuffer},
                  {mRun.usbTransferCountSet, nAttributes::kOutputUSBTransferCount, kLineUSBTransferCountOffUSB,
                   kLineUSBTransferCountWithoutBuffer}};
  for (const auto& w : usbWords) {
    if (w.set == 0) continue;
    if (bus != nQVTARNRLP100::kBusTypeUSB || bufferSize == 0) {
      tGenericStatusDescription description;
      addPropertyIDReportItem(description, nReportItems::kProperty, w.id);
      setStatus(status, bus == nQVTARNRLP100::kBusTypeUSB ? kStatusOutputNeedsBuffer : kStatusNotOnThisBus,
                kAORefactorDeviceExpertPath, bus == nQVTARNRLP100::kBusTypeUSB ? w.lineWithoutBuffer : w.lineOffUSB,
                &description);
      return false;
    }
  }
  return true;
}

bool tAORefactorDeviceExpert::_commitBufferedTimingRecord(bool dmaMode, uint32_t conditionCode, tStatus2& status) {
  nQVTARNR100::tOutputTimingRecord& r = mTimingExpert->timingSettings().settings.record;
  r.bufferedSource = 1;
  r.fifoSource = 0;
  if (dmaMode) {
    r.transferCondition = 2;
    mRun.transferCondition = nValues::kOutputConditionNotFull;
  } else {
    r.transferCondition = static_cast<int32_t>(conditionCode);
  }
  r.onboardOnly = mRun.onboardOnly;
  r.channels.clear();
  for (size_t i = 0; i < mChannels.size(); ++i) {
    if (!r.channels.push_back(mChannels[i]->getChannelIndex())) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelNumbers);
      return false;
    }
  }
  r.bufferedTransfer = 1;
  r.reserved21 = 0;
  return true;
}

void tAORefactorDeviceExpert::_selectTransferCondition(uint64_t bufferSamples, uint64_t halfBufferSamples,
                                                       tStatus2& status) {
  const bool dmaMode =
      mRun.transferMode == nValues::kTransferMechanismDMA || mRun.transferMode == nValues::kTransferMechanismUSBBulk;
  if (mRun.conditionSet == 0) {
    mRun.transferCondition = dmaMode ? nValues::kOutputConditionNotFull : nValues::kOutputConditionHalfEmpty;
    const uint64_t bufferSize = mBufferSize.getValue(status);
    if (bufferSize < bufferSamples && mRun.regenerationAllowed == 0) {
      mRun.transferCondition =
          halfBufferSamples < bufferSize ? nValues::kOutputConditionHalfEmpty : nValues::kOutputConditionEmpty;
    }
  }
  if (mRun.transferMode == nValues::kTransferMechanismInterrupts) {
    setStatus(status, kStatusNotSupported, kAORefactorDeviceExpertPath, kLineModeInterrupts);
  }
}

uint32_t tAORefactorDeviceExpert::_configureDMATransfer(uint32_t channelCount, tStatus2& status) {
  if (status.isFatal() || !mDMAExpert) {
    if (status.isNotFatal()) setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return 0xFFFFFFFF;
  }
  nQVFENNDX100::iOutputDMADataTransferExpert& dma = *mDMAExpert;
  tAORefactorTimingExpert& timing = *mTimingExpert;
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  const uint64_t bufferSize = mBufferSize.getValue(status);
  const int32_t acquisition = timing.acquisitionType.getValue(status);
  // Step 1: the chunk size, which must divide the buffer.
  const uint64_t chunk = timing.transferRequestSize.getValue(status);
  uint32_t chunked = 0;
  if (chunk == 0) {
    dma.setValue(22, 0, status);
  } else if (bufferSize % chunk != 0) {
    tGenericStatusDescription description;
    description.addU32ReportItem(nReportItems::kAttribute, nQVTARNR100::nAttributes::kOutputTransferRequestSize);
    description.addU32ReportItem(nReportItems::kValue,
                                 chunk > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(chunk));
    description.addU32ReportItem(nReportItems::kBufferSize,
                                 bufferSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(bufferSize));
    setStatus(status, kStatusTransferSizeNotMultiple, kAORefactorDeviceExpertPath, kLineBufferNotMultiple,
              &description);
    return 0xFFFFFFFF;
  } else {
    if (chunk > 0xFFFFFFFFu) {
      setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, __LINE__);
      return 0xFFFFFFFF;
    }
    dma.setValue(22, chunk, status);
    chunked = 1;
  }
  dma.setValue(28, chunked, status);
  // Step 2: the configuration block and the device.
  nQVFENNDR100::tDMAConfigParamBlock block;
  block.set(0x10003, mRun.transferCondition == nValues::kOutputConditionEmpty ? 0x1000D : 0x1000C, status);
  block.set(3, 4, status);
  block.set(2, 2 * (acquisition == nValues::kAcquisitionContinuous ? ao.transferBlock : channelCount), status);
  block.set(0, 2 * channelCount, status);
  dma.setDeviceIdentity(mDeviceGUID, status);
  dma.setConfigParamBlock(block, status);
  dma.setValue(10, uint64_t{2} * channelCount, status);
  // Step 3: regeneration and the onboard-only word.
  dma.setValue(48, mRun.regenerationAllowed, status);
  dma.setValue(53, mRun.onboardOnly, status);
  // Step 4: the sample count: the task's, or the buffer wrapped onboard.
  uint32_t wrap = 0;
  if (mRun.onboardOnly == 0) {
    const uint32_t continuous =
        acquisition == nValues::kAcquisitionContinuous || timing.startCount.getValue(status) != 0 ? 1 : 0;
    dma.setValue(12, continuous, status);
    dma.setValue(14, timing.samplesPerChannel.getValue(status), status);
  } else {
    dma.setValue(12, 0, status);
    dma.setValue(14, bufferSize, status);
    wrap = 1;
  }
  dma.setValue(60, wrap, status);
  // Step 5: the rate and the buffer size.
  if (bufferSize > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, __LINE__);
    return 0xFFFFFFFF;
  }
  dma.setRate(timing.rate().getValue(status), status);
  dma.setValue(17, bufferSize, status);
  dma.setValue(19, 0, status);
  // Step 6: a task streamed from the host follows the timing settings.
  if (mRun.onboardOnly == 0) {
    dma.setValue(50, timing.getTimingSettingsPrimitiveID(), status);
    dma.setValue(52, 258, status);
  }
  // Step 7: the wait mode reset and wrapping on.
  dma.setValue(55, 0, status);
  dma.setValue(60, 1, status);
  // Step 8: the onboard buffer and the transfer block in bytes.
  const uint64_t onboardBytes = mOnboardBuffer.getValue(status) * channelCount * mBytesPerSample;
  if (onboardBytes > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, __LINE__);
    return 0xFFFFFFFF;
  }
  dma.setValue(61, onboardBytes, status);
  dma.setValue(62, uint64_t{2} * ao.transferBlock, status);
  // Step 9: the USB transfer words.
  const uint32_t bus = mProduct->busDescriptor->busType;
  if (bus == nQVTARNRLP100::kBusTypeUSB) {
    dma.setValue(63, 255, status);
    dma.setValue(64, 2, status);
    dma.setValue(67, mBytesPerSample, status);
    const nQVTARNRLP100::tGiven<uint32_t>& usbKind = mProduct->busDescriptor->usbModeWord;
    if (usbKind.isGiven() && usbKind.value <= 2) dma.setValue(68, usbKind.value, status);
    dma.setValue(65, mRun.usbTransferSize, status);
    dma.setValue(66, mRun.usbTransferCount, status);
    dma.setValue(69, 8, status);
  }
  // Step 10: the expert configures the transfer.
  dma.configure(status);
  if (status.isFatal()) return 0xFFFFFFFF;
  // Step 11: the DMA transfer settings.
  nQVTARNR100::tOutputDMATransferSettings& s = mDMA.settings;
  s.continuous = acquisition == nValues::kAcquisitionContinuous ? 1 : 0;
  s.onboardOnly = mRun.onboardOnly;
  s.noStartCount = timing.startCount.getValue(status) == 0 ? 1 : 0;
  s.regeneration = mRun.regenerationAllowed;
  s.dmaWord = dma.getDMAWord(status);
  s.bytesPerSample = mBytesPerSample;
  mDMA.commit(status);
  // Step 12: the expert provides the terminals.
  mRun.forwardTerminals = 1;
  return dma.getRuntimePrimitiveID(status);
}

uint32_t tAORefactorDeviceExpert::_configureDataTransferSubExpert(uint32_t channelCount, tStatus2& status) {
  if (status.isFatal() || !mSubExpert) {
    if (status.isNotFatal()) setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return 0xFFFFFFFF;
  }
  nQVKORAX100::iOutputDataTransferSubExpert& sub = *mSubExpert;
  tAORefactorTimingExpert& timing = *mTimingExpert;
  const uint64_t bytesPerScan = uint64_t{mBytesPerSample} * channelCount;
  sub.setValue(7, bytesPerScan, status);
  sub.setValue(8, static_cast<uint32_t>(timing.acquisitionType.getValue(status)), status);
  sub.setValue(9, timing.samplesPerChannel.getValue(status), status);
  sub.setValue(10, timing.startCount.getValue(status), status);
  sub.setValue(11, mBufferSize.getValue(status), status);
  sub.setValue(12, static_cast<uint32_t>(mWriteWaitMode.getValue(status)), status);
  sub.setReal(mSleepTime.getValue(status), status);
  sub.setValue(17, timing.transferRequestSize.getValue(status), status);
  sub.setValue(30, static_cast<uint32_t>(mRegeneration.getValue(status)), status);
  sub.setValue(31, mRun.onboardOnly, status);
  sub.setValue(32, uint64_t{mFIFOSize / channelCount} * bytesPerScan, status);
  sub.setValue(33, mOnboardBuffer.getValue(status) * bytesPerScan, status);
  sub.setValue(34, 1, status);
  sub.setValue(35, static_cast<uint32_t>(mRun.transferCondition), status);
  const uint32_t bus =
      mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : nQVTARNRLP100::kBusTypeNone;
  if (bus == nQVTARNRLP100::kBusTypeUSB) {
    sub.setValue(19, mRun.usbTransferCount, status);
    sub.setValue(20, mRun.usbTransferSize, status);
  } else {
    sub.setValue(14, mRun.memoryMapped, status);
    sub.setValue(15,
                 mProduct->busDescriptor != nullptr && mProduct->busDescriptor->sixteenBitValues != nullptr
                     ? *mProduct->busDescriptor->sixteenBitValues
                     : 0u,
                 status);
    sub.setValue(16, 512, status);
  }
  sub.configure(status);
  if (status.isFatal()) return 0xFFFFFFFF;
  mRun.forwardTerminals = 1;
  return sub.getRuntimePrimitiveID(status);
}

void tAORefactorDeviceExpert::_chooseMemoryMapped(bool choose, uint32_t whenNotKernel, tStatus2& status) {
  if (!choose || status.isFatal()) return;
  // The task's yes/no query of its primitive settings manager: a task that
  // answers yes keeps its writes off the mapped registers.
  auto* manager = tokenCast<nQVQATA200::iPrimitiveSettingsManager>(static_cast<nQVHUXO100::tObject*>(mTask));
  mRun.memoryMapped = manager != nullptr && manager->check(status) ? 0 : whenNotKernel;
}

void tAORefactorDeviceExpert::_commitUnbufferedTransfer(uint32_t hardwareTimed, uint32_t autoUpdate, tStatus2& status) {
  if (status.isFatal()) return;
  // Step 1: an unbuffered task is written by programmed I/O, and single point
  // has no buffer.
  if (!_checkUnbufferedMode(status)) return;
  // Step 2: the mapped writes chosen for the task, when no channel chose and
  // the product maps by itself.
  _chooseMemoryMapped(mRun.memoryMappedSet == 0 && mProduct->aoCaps->autoMemoryMapped != 0,
                      mRun.singlePoint == 0 ? 1 : 0, status);
  if (status.isFatal()) return;
  // Step 3: an auto-updating task, and single point on a product whose mapped
  // writes cannot follow the sample clock, write through the transfer; an
  // application that asked for mapped writes is told why not.
  if (!_settleMemoryMapping(autoUpdate, status)) return;
  // Mapped writes still chosen need the mapped-writes settings, which only a
  // board builds (a bus of type 4 or 9 has none, whatever its
  // memory-mapped-capable byte says) on a bus that maps the device's
  // registers; without them they are refused before any channel, settings or
  // transfer expert changes.
  const uint32_t bus =
      mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : nQVTARNRLP100::kBusTypeNone;
  const bool mappable = mProduct->busDescriptor != nullptr && mProduct->busDescriptor->memoryMappedCapable != 0 &&
                        bus != nQVTARNRLP100::kBusTypeUSB && bus != nQVTARNRLP100::kBusTypeOtherUSB;
  if (!_checkMappableBus(mappable, status)) return;
  // Step 4: every channel shows the choice.
  for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) {
    if (auto* a = channelAttribute<uint32_t>(*mChannels[i], nAttributes::kOutputMemoryMapping, status)) {
      setEffectiveValue(*a, mRun.memoryMapped, status);
      a->setVerificationWord(1);
    }
  }
  // Step 5: the settings of every other path go, the buffered transfer's
  // among them, and its experts are released.
  _withdrawOtherPaths(_unbufferedPath(), status);
  if (mDMAExpert) mDMAExpert->release(status);
  if (mSubExpert) mSubExpert->release(status);
  // Step 6: the settings of the unbuffered path.
  _commitUnbufferedSettings(hardwareTimed, autoUpdate, status);
}

bool tAORefactorDeviceExpert::_checkUnbufferedMode(tStatus2& status) {
  if (mRun.transferMode != nValues::kTransferMechanismProgrammedIO) {
    tConflictingAttributesStatusDescription description;
    if (mRun.singlePoint == 0 || mRun.clockedUnbuffered != 0) {
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kOutputBufferSize, mBufferSize.getValue(status));
      description.addConflictingEnumAttribute(0x134, mRun.transferMode);
      setStatus(status, kStatusUnbufferedMode, kAORefactorDeviceExpertPath, kLineUnbufferedMode, &description);
    } else {
      description.addConflictingEnumAttribute(0x134, mRun.transferMode);
      setStatus(status, kStatusUnbufferedModeSinglePoint, kAORefactorDeviceExpertPath, kLineUnbufferedModeSinglePoint,
                &description);
    }
    return false;
  }
  if (mRun.singlePoint != 0 && mBufferSize.getValue(status) != 0) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kOutputBufferSize, mBufferSize.getValue(status));
    description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kAcquisitionType,
                                            nValues::kAcquisitionHardwareTimedSinglePoint);
    setStatus(status, kStatusSinglePointBuffered, kAORefactorDeviceExpertPath, kLineSinglePointBuffer, &description);
    return false;
  }
  return true;
}

bool tAORefactorDeviceExpert::_settleMemoryMapping(uint32_t autoUpdate, tStatus2& status) {
  if (mRun.memoryMapped == 1 && autoUpdate != 0) {
    if (mRun.memoryMappedSet != 0) {
      setStatus(status, kStatusMemoryMappedAutoUpdate, kAORefactorDeviceExpertPath, kLineMemoryMappedAutoUpdate);
      return false;
    }
    mRun.memoryMapped = 0;
  }
  if (mRun.memoryMapped == 1 && mRun.singlePoint != 0 && mProduct->aoCaps->memoryMappedWithSinglePoint == 0) {
    if (mRun.memoryMappedSet != 0) {
      setStatus(status, kStatusMemoryMappedSinglePoint, kAORefactorDeviceExpertPath, kLineMemoryMappedSinglePoint);
      return false;
    }
    mRun.memoryMapped = 0;
  }
  return true;
}

uint32_t tAORefactorDeviceExpert::_commitSinglePoint(const nQVSTL100::tVector<uint32_t>& numbers,
                                                     nQVOBLA100::tEnvironmentID& environment, tStatus2& status) {
  if (status.isFatal()) return 0xFFFFFFFF;
  nQVTARNR100::tOutputHWTSPControllerRecord& wait = mFirstSinglePoint.settings.record;
  mTimingExpert->commitWaitSettings(mRun.memoryMapped, wait, status);
  if (status.isFatal()) return 0xFFFFFFFF;
  wait.bytesPerSample = mBytesPerSample;
  wait.channels.clear();
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (!wait.channels.push_back(numbers[i])) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelNumbers);
      return 0xFFFFFFFF;
    }
  }
  mFirstSinglePoint.commit(status);
  uint32_t primitiveID = mFirstSinglePoint.runtimePrimitiveID;
  if (mRun.memoryMapped == 0) {
    environment = mE1;
  } else {
    // The user-mode controller writes the DACs itself through both mapped
    // resources; the kernel-side settings name its control resource.
    mSecondSinglePoint.settings.record.assign(wait, status);
    // The mapped-I/O settings hold only what initialize gave them, so their
    // updates are not compared with the last commit as the module's own
    // settings are: the single-point path deploys both with changed 0.
    mFirstMappedIO.deploy(status, 0);
    mSecondMappedIO.deploy(status, 0);
    mSecondSinglePoint.commit(status);
    primitiveID = mSecondSinglePoint.runtimePrimitiveID;
    environment = mE2;
  }
  if (status.isFatal()) return 0xFFFFFFFF;
  if (!mWaitExpert) {
    int32_t allocation = 0;
    mWaitExpert.reset(nQVKEVA100::newObject<tWaitForNextSampleClockExpert>(&allocation, mTask, status));
    if (!mWaitExpert) setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    if (status.isFatal()) {
      mWaitExpert.reset();
      return 0xFFFFFFFF;
    }
  }
  mWaitExpert->setControlTarget(primitiveID, kWaitExpertTimeout);
  return primitiveID;
}

uint32_t tAORefactorDeviceExpert::_commitFIFOTransfer(tStatus2& status) {
  if (status.isFatal()) return 0xFFFFFFFF;
  nQVTARNR100::tOutputTimingRecord& r = mTimingExpert->timingSettings().settings.record;
  r.bufferedSource = 1;
  r.fifoSource = 1;
  r.bufferedTransfer = 0;
  tAORefactorTimingExpert& timing = *mTimingExpert;
  nQVTARNR100::tOutputFIFOTransferSettings& fifo = mFIFO.settings;
  const uint64_t bytesPerScan = uint64_t{mBytesPerSample} * mChannels.size();
  if (bytesPerScan > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, __LINE__);
    return 0xFFFFFFFF;
  }
  fifo.mode = 2;
  fifo.bytesPerScan = static_cast<uint32_t>(bytesPerScan);
  fifo.notContinuous = timing.acquisitionType.getValue(status) == nValues::kAcquisitionContinuous ? 0 : 1;
  fifo.samplesPerChannel = timing.samplesPerChannel.getValue(status);
  if (status.isFatal()) return 0xFFFFFFFF;
  mFIFO.commit(status);
  return mFIFO.runtimePrimitiveID;
}

void tAORefactorDeviceExpert::_commitUnbufferedSettings(uint32_t hardwareTimed, uint32_t autoUpdate, tStatus2& status) {
  if (status.isFatal()) return;
  // Step 1: the channel numbers, also in the timing settings of a
  // hardware-timed task.
  nQVSTL100::tVector<uint32_t> numbers;
  if (!_channelNumbers(numbers, status)) return;
  // Every path writes all seven of the device expert's words of the timing
  // settings: those it does not name keep the record's defaults, never a
  // previous commit's.
  nQVTARNR100::tOutputTimingRecord& r = mTimingExpert->timingSettings().settings.record;
  r.resetTransferWords();
  uint32_t entryCode = 0;
  if (hardwareTimed != 0) {
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (!r.channels.push_back(numbers[i])) {
        setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelNumbers);
        return;
      }
    }
    r.bufferedSource = 0;
    entryCode = 2;
  }
  uint32_t primitiveID = 0xFFFFFFFF;
  nQVOBLA100::tEnvironmentID environment = mE1;
  const uint32_t path = _unbufferedPath();
  if ((path & (kPathSinglePoint | kPathUserSinglePoint)) != 0) {
    // Step 2: hardware-timed single point.
    primitiveID = _commitSinglePoint(numbers, environment, status);
  } else if (path == kPathFIFO) {
    // Step 3: clocked output through the device's FIFO, without a buffer.
    entryCode = 1;
    primitiveID = _commitFIFOTransfer(status);
  } else {
    // Step 4: software-timed writes, through the transfer or the mapped
    // registers.
    if (!_commitSoftwareTimedWrites(numbers, autoUpdate, primitiveID, environment, status)) return;
  }
  if (status.isFatal()) return;
  // Step 5: the DAC settings, the output scaling and the banks.
  const uint16_t mask = _rebuildDACSettings(entryCode, status);
  _commitOutputScaling(primitiveID, status);
  if (mBanked != 0) _commitUnbufferedBanks(mask, entryCode, status);
  if (status.isFatal()) return;
  // Step 6: the terminal the task writes through.
  const uint32_t width = checkedChannelProduct(2, mChannels.size(), __LINE__, status);
  if (status.isFatal()) return;
  mTerminal.setStreamFlavor(mStreamFlavor.get());
  mTerminal.setEnvironment(environment, status);
  mTerminal.setRawDataWidth(width);
  mTerminal.setMaskingEnabled(1);
  mTerminal.setPrimitiveID(primitiveID);
}

bool tAORefactorDeviceExpert::_commitSoftwareTimedWrites(const nQVSTL100::tVector<uint32_t>& numbers,
                                                         uint32_t autoUpdate, uint32_t& primitiveID,
                                                         nQVOBLA100::tEnvironmentID& environment, tStatus2& status) {
  if (status.isFatal()) return false;
  if (mRun.memoryMapped == 0) {
    nQVTARNR100::tAOImmedTransferSettings& immediate = mImmediate.settings;
    immediate.mode = 2;
    immediate.autoUpdate = autoUpdate;
    immediate.enable = 1;
    immediate.target.reserved6 = 0xFFFFFFFF;
    immediate.target.factoryClassName =
        narrow(mProduct->aoCaps->classNames[nQVTARNRLP100::kAOImmedTransferPrimitiveFactory]);
    if (immediate.target.factoryClassName.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
      return false;
    }
    immediate.target.simulated = mSimulated;
    mImmediate.commit(status);
    primitiveID = mImmediate.runtimePrimitiveID;
    environment = mE1;
  } else {
    // Every word but the mapped-I/O identifier initialize gave is written
    // at each commit: the bank words keep their defaults unless the banks
    // are written below, never an earlier commit's.
    nQVTARNR100::tMemoryMappedOutputRecord& r = mMemoryMappedOutput.settings.record;
    const nQVTARNR100::tMemoryMappedOutputRecord defaults;
    r.bankPrimitiveID = defaults.bankPrimitiveID;
    r.bankMask = defaults.bankMask;
    r.bankCount = defaults.bankCount;
    // The supervisor acts on the device only when it is not simulated.
    r.softwareActionDisabled = mSimulated;
    nQVSTL100::tVector<uint32_t>& channels = r.channels;
    channels.clear();
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (!channels.push_back(numbers[i])) {
        setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelNumbers);
        return false;
      }
    }
    // The mapped-I/O settings hold only what initialize gave them, so their
    // update is not compared with the last commit as the module's own
    // settings are: the software-timed path deploys them with changed 1.
    mFirstMappedIO.deploy(status, 1);
    mMemoryMappedOutput.commit(status);
    primitiveID = mMemoryMappedOutput.runtimePrimitiveID;
    environment = mE2;
  }
  return true;
}

void tAORefactorDeviceExpert::_commitUnbufferedBanks(uint16_t mask, uint32_t entryCode, tStatus2& status) {
  if (status.isFatal()) return;
  // The transfer that writes the banks learns which of them the task uses:
  // the software-timed path's own settings, never those of a path this
  // commit withdrew (the FIFO and single-point paths write through their
  // own).
  const uint32_t path = _unbufferedPath();
  if (path == kPathImmediate) {
    mImmediate.settings.bankMask = mask;
    mImmediate.commit(status);
  } else if (path == kPathMemoryMapped && mRun.memoryMapped == 1) {
    nQVTARNR100::tMemoryMappedOutputRecord& r = mMemoryMappedOutput.settings.record;
    const uint32_t perBank = mProduct->aoCaps->channelsPerBank != 0 ? mProduct->aoCaps->channelsPerBank : 1;
    r.bankPrimitiveID = mBank.runtimePrimitiveID;
    r.bankMask = mask;
    r.bankCount = mProduct->aoCaps->channelCount / perBank;
    mMemoryMappedOutput.commit(status);
  }
  _updateAOBankSettings(entryCode, mask, mBankChanged, status);
  mBank.commit(status);
}

}  // namespace nQVTARNX100
