// The data-transfer phase of the AI device expert: the on-demand,
// hardware-timed single-point, sub-expert buffered and USB buffered commits.
#include "module/ai/tAIDeviceExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/ai/aiSourcePaths.h"
#include "module/ai/tAIDeviceExpertParts.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/device/deviceExpertUtilities.h"
#include "module/expertbase/device/fixedPoint64x64.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/expertbase/toolbox/saturatingConversions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {

namespace {

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusBadArgument;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;
using namespace nAIDeviceExpertValues;

// Reported lines.
constexpr uint32_t kLineSinglePointTimingWaitMode = 3059;
constexpr uint32_t kLineSinglePointDeviceWaitMode = 3071;
constexpr uint32_t kLineTransferSizeNotMultiple = 1966;

// User mode as a description names it.
constexpr uint32_t kUserModeOn = 1;

// An attribute named by its property identifier (item 43).
void addPropertyItem(tGenericStatusDescription& description, uint32_t attributeID) {
  nQVTRAX100::tPropertyIDReportable property(attributeID, description.itemStatus);
  description.addReportItem(nReportItems::kProperty, property, description.itemStatus);
}

}  // namespace

// ---- the four data-transfer commits -----------------------------------------------------

void tAIDeviceExpert::_commitOnDemandTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out, tStatus2& status) {
  if (status.isFatal()) return;
  // 1: the other paths' settings.
  _withdrawDMATransfer(status);
  if (!_usbLike() && mSubExpert) mSubExpert->release(status);
  _withdrawSinglePointSettings(status);
  if (status.isFatal()) return;
  // 2: user mode.
  const nQVTARNRLP100::tAICaps& ai = *mProduct->aiCaps;
  const bool userModeTransfer = ai.flags.userModeTransfer.isGiven() && ai.flags.userModeTransfer.value != 0;
  const bool userMode = _userMode(pass.transfer.userModeMapping, status);
  if (userMode && !userModeTransfer) {
    setStatus(status, kStatusNoUserModeTransfer, kAIDeviceExpertPath, __LINE__);
    return;
  }
  // 3, 4: the wait mode and its code.
  if (mWaitMode.getValueState() == 0 && mWaitMode.getEffectiveValue() != nValues::kWaitModePoll) {
    setEffectiveValue<int32_t>(mWaitMode, nValues::kWaitModePoll, status);
  }
  const int32_t mode = mWaitMode.getValue(status);
  int32_t waitCode = 0;
  if (mode == nValues::kWaitModePoll) {
    waitCode = 1;
  } else if (mode == nValues::kWaitModeYield) {
    waitCode = 2;
  } else if (mode == nValues::kWaitModeBlock) {
    const bool allowed = mProduct->timingASICCaps != nullptr && mProduct->timingASICCaps->waitModeByte == 1;
    if (userMode) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingU32Attribute(nQVTARNR100::nAttributes::kUserModeMapping, 1);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kReadWaitMode, mode);
      setStatus(status, kStatusWaitModeNotAllowed, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (!allowed) {
      tGenericStatusDescription description;
      addPropertyIDReportItem(description, nReportItems::kAttribute, nQVTARNR100::nAttributes::kReadWaitMode);
      addEnumReportItem(description, nReportItems::kValue, nQVTARNR100::nAttributes::kReadWaitMode, mode);
      addEnumReportItem(description, nReportItems::kAllowedEnumValues, nQVTARNR100::nAttributes::kReadWaitMode,
                        nValues::kWaitModePoll);
      addEnumReportItem(description, nReportItems::kAllowedEnumValues, nQVTARNR100::nAttributes::kReadWaitMode,
                        nValues::kWaitModeYield);
      setStatus(status, kStatusWaitModeNotAllowed, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    waitCode = 0;
  } else {
    setStatus(status, kStatusBadArgument, kAIDeviceExpertPath, __LINE__);
    return;
  }
  // 5: the transfer record.
  nQVTARNR100::tInputImmediateTransferRecord& record = mImmediate.settings.record;
  record.pollMode = waitCode;
  record.channelCount = mDigitizer->getResolvedInputCount();
  record.valueWidth = ai.fifo.bytesPerSample;
  record.finite = pass.timed && mContinuous == 0 ? 1 : 0;
  record.totalSamples = mTimingExpert->getSamplesPerChannel(status);
  record.hardwareTimed = pass.timed ? 1 : 0;
  if (!pass.timing.outputs.rate.known) {
    setStatus(status, kStatusNoRate, kAIDeviceExpertPath, __LINE__);
    return;
  }
  toFixedPoint64x64(1.0 / pass.timing.outputs.rate.value, record.samplePeriod);
  // 6, 7: the environment and the source.
  nQVOBLA100::tEnvironmentID environment(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  tImmediateManager* sourceManager = &mImmediate;
  if (!userMode) {
    if (userModeTransfer) mMappedIO.remove(status);
    mMappedIOState = 2;
    mUserImmediate.remove(status);
    out = mImmediate.runtimePrimitiveID;
  } else {
    mImmediate.remove(status);
    mUserImmediate.settings.record = record;
    mUserImmediate.settings.record.strobeSelect = mTimingExpert->hasConvertClock() ? 1 : 0;
    environment = nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0);
    out = mUserImmediate.runtimePrimitiveID;
    // The mapped-I/O settings hold only what initialize gave them, so their
    // update is not compared with the last commit as the module's own
    // settings are: the on-demand path deploys them with changed 0.
    mMappedIO.deploy(status, 0);
    mMappedIOState = 0;
    sourceManager = &mUserImmediate;
  }
  // 8, 9: deploy and the stream terminal.
  sourceManager->commit(status);
  _updateStreamTerminal(environment, bytesPerScan, out, status);
}

void tAIDeviceExpert::_commitSinglePointTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out, tStatus2& status) {
  if (status.isFatal()) return;
  _withdrawDMATransfer(status);
  if (!_usbLike() && mSubExpert) mSubExpert->release(status);
  _withdrawImmediateTransferSettings(status);
  const bool userMode = _userMode(pass.transfer.userModeMapping, status);
  if (status.isFatal()) return;
  if (mWaitMode.getValueState() != nQVQATA200::kValueStateApplication) {
    setEffectiveValue<int32_t>(mWaitMode, userMode ? nValues::kWaitModePoll : nValues::kWaitModeBlock, status);
  }
  tMFXAttributeMap& timing = mTimingExpert->getAttributeMap();
  auto* timingWait = tokenCast<nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode>>(
      timing.getAttribute(nQVTARNR100::nAttributes::kTimingWaitMode, status));
  auto* lateCheckAfterReads = tokenCast<nQVQATA200::tAttribute<uint32_t>>(
      timing.getAttribute(nQVTARNR100::nAttributes::kLateCheckAfterReads, status));
  auto* lateAsWarning = tokenCast<nQVQATA200::tAttribute<uint32_t>>(
      timing.getAttribute(nQVTARNR100::nAttributes::kLateAsWarning, status));
  if (timingWait == nullptr || lateCheckAfterReads == nullptr || lateAsWarning == nullptr) {
    setStatus(status, kStatusWrongInterface, kAIDeviceExpertPath, __LINE__);
    return;
  }
  if (timingWait->getValueState() != nQVQATA200::kValueStateApplication) {
    setEffectiveValue<int32_t>(*timingWait, mWaitMode.getEffectiveValue(), status);
  }
  nQVTARNR100::tHWTSPControllerRecord record = mSinglePoint.settings.record;
  record.latestSampleMode = 0;
  // Waiting by blocking needs kernel mode: the timing expert's wait mode is
  // checked first, then the device's, each reported at its own line.
  const auto refuseBlockingInUserMode = [&](uint32_t waitModeID, int32_t mode, uint32_t line) {
    if (!userMode || mode != nValues::kWaitModeBlock) return false;
    tConflictingAttributesStatusDescription description;
    description.addConflictingU32Attribute(nQVTARNR100::nAttributes::kUserModeMapping, kUserModeOn);
    description.addConflictingEnumAttribute(waitModeID, mode);
    setStatus(status, kStatusWaitModeNotAllowed, kAIDeviceExpertPath, line, &description);
    return true;
  };
  const int32_t timingMode = timingWait->getValue(status);
  if (refuseBlockingInUserMode(nQVTARNR100::nAttributes::kTimingWaitMode, timingMode, kLineSinglePointTimingWaitMode))
    return;
  record.countWaitMode = enumToIndex(static_cast<uint32_t>(timingMode), status);
  const int32_t deviceMode = mWaitMode.getValue(status);
  if (refuseBlockingInUserMode(nQVTARNR100::nAttributes::kReadWaitMode, deviceMode, kLineSinglePointDeviceWaitMode))
    return;
  record.entryWaitMode = enumToIndex(static_cast<uint32_t>(deviceMode), status);
  const nQVTARNRLP100::tAICaps& ai = *mProduct->aiCaps;
  record.lateCheckEnabled = mSinglePointValue.getValue(status);
  record.ringWordSize = ai.flags.singlePointWord.isGiven() ? ai.flags.singlePointWord.value : 0;
  record.valueWidth = ai.fifo.bytesPerSample;
  const uint32_t channels = mDigitizer->getResolvedInputCount();
  record.valuesPerSample = channels;
  uint32_t value = lateCheckAfterReads->getValue(status);
  if (value < 10) {
    value = 10;
    setEffectiveValue<uint32_t>(*lateCheckAfterReads, value, status);
  }
  record.lateCheckAfterReads = value;
  record.lateAsWarning = lateAsWarning->getValue(status);
  if (!pass.timing.outputs.rate.known) {
    setStatus(status, kStatusNoRate, kAIDeviceExpertPath, __LINE__);
    return;
  }
  toFixedPoint64x64(1.0 / pass.timing.outputs.rate.value, record.samplePeriod);
  if (status.isFatal()) return;
  mSinglePoint.settings.record = record;
  mSinglePoint.commit(status);
  nQVOBLA100::tEnvironmentID environment(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  if (!userMode) {
    mMappedIO.remove(status);
    mMappedIOState = 2;
    mUserSinglePoint.remove(status);
    out = mSinglePoint.runtimePrimitiveID;
  } else {
    mUserSinglePoint.settings.record = record;
    environment = nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0);
    out = mUserSinglePoint.runtimePrimitiveID;
    // The mapped-I/O settings hold only what initialize gave them, so their
    // own content is never compared: they are told of a change with the
    // single-point settings they serve.
    mMappedIO.deploy(status, mUserSinglePoint.changedSinceCommit());
    mMappedIOState = 1;
    mUserSinglePoint.commit(status);
  }
  if (status.isFatal()) return;
  if (!mWaitExpert) {
    int32_t allocation = 0;
    auto* expert = nQVKEVA100::newObject<tWaitForNextSampleClockExpert>(&allocation, mTaskFacade, status);
    if (expert == nullptr) {
      setStatus(status, allocation < 0 ? allocation : kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
      return;
    }
    mWaitExpert.reset(expert);
  }
  mWaitExpert->setControlTarget(out, -10.0);
  _updateStreamTerminal(environment, bytesPerScan, out, status);
}

void tAIDeviceExpert::_commitSubExpertBufferedTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  _withdrawSinglePointSettings(status);
  _withdrawImmediateTransferSettings(status);
  pass.transfer.transferCondition = kConditionDefault;
  const bool userMode = _userMode(pass.transfer.userModeMapping, status);
  if (status.isFatal() || !mSubExpert) return;
  nQVKORAX100::iInputDataTransferSubExpert& sub = *mSubExpert;
  tAITimingExpert& timing = *mTimingExpert;
  sub.setBytesPerScan(bytesPerScan, status);
  sub.setSampleMode(timing.getSampleMode(status), status);
  sub.setSamplesPerChannel(timing.getSamplesPerChannel(status), status);
  sub.setStartCount(pass.timing.outputs.startCount, status);
  sub.setBufferSize(mBufferSize.getValue(status), status);
  sub.setWaitMode(mWaitMode.getValue(status), status);
  sub.setTransferRequestCondition(nQVPUNT100::convertToUInt32(mWaitInterval.getValue(status), status), status);
  sub.setTransferCount(pass.timing.outputs.transferRequestSize, status);
  sub.setOverwriteMode(mOverwrite.getValue(status), status);
  sub.setReferenceTriggerType(timing.getReferenceTriggerType(status), status);
  sub.setPretriggerSamples(timing.getPretriggerSamples(status), status);
  if (!pass.timing.outputs.rate.known) {
    setStatus(status, kStatusNoRate, kAIDeviceExpertPath, __LINE__);
  }
  sub.setRate(pass.timing.outputs.rate.known ? pass.timing.outputs.rate.value : 0.0, status);
  sub.setReferenceTriggerMode(static_cast<uint32_t>(pass.transfer.transferCondition), status);
  sub.setTransferAlignment(pass.transfer.requestFIFOLevel, status);
  sub.setUserMode(userMode ? 1 : 0, status);
  sub.setFIFOThreshold(512, status);
  sub.setTransferBlockSize(512, status);
  sub.configure(status);
  out = sub.getRuntimePrimitiveID();
}

void tAIDeviceExpert::_commitUSBBufferedTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out, tStatus2& status) {
  if (status.isFatal() || !mDMAExpert) return;
  _withdrawSinglePointSettings(status);
  _withdrawImmediateTransferSettings(status);
  tAITimingExpert& timing = *mTimingExpert;
  nQVFENNDX100::iInputDMADataTransferExpert& dma = *mDMAExpert;
  const uint32_t pretrigger = timing.getPretriggerSamples(status);
  const uint64_t samples = timing.getSamplesPerChannel(status);
  if (status.isFatal()) return;
  uint32_t referenceKind = pass.timing.outputs.referenceTriggerKind;
  if (pass.transfer.transferCondition == nValues::kInputConditionPretrigger) {
    tGenericStatusDescription description;
    description.addDeviceGUIDReportItem(mDeviceGUID);
    if (pretrigger == 0) {
      addPropertyItem(description, nQVTARNR100::nAttributes::kDataTransferCondition);
      addEnumReportItem(description, nReportItems::kValue, nQVTARNR100::nAttributes::kDataTransferCondition,
                        nValues::kInputConditionPretrigger);
      addPropertyItem(description, kPretriggerID);
      addEnumReportItem(description, nReportItems::kValue, kPretriggerID, nValues::kNone);
      setStatus(status, kStatusPretriggerWithoutSamples, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    // samples × bytes per scan in 128 bits: a product beyond 64 bits counts
    // as exceeding the FIFO.
    __extension__ typedef unsigned __int128 tU128;
    const tU128 needed = static_cast<tU128>(samples) * bytesPerScan;
    if (needed > mFIFODepth) {
      addPropertyItem(description, nQVTARNR100::nAttributes::kSamplesPerChannel);
      nQVTRAX100::tIntrinsicTypeReportable<uint64_t> samplesItem(samples, description.itemStatus);
      description.addReportItem(nReportItems::kValue, samplesItem, description.itemStatus);
      description.addU32ReportItem(nReportItems::kChannelCount, pass.timing.inputs.channelCount);
      description.addU32ReportItem(nReportItems::kFIFOSamples, bytesPerScan != 0 ? mFIFODepth / bytesPerScan : 0);
      addPropertyItem(description, nQVTARNR100::nAttributes::kDataTransferCondition);
      addEnumReportItem(description, nReportItems::kValue, nQVTARNR100::nAttributes::kDataTransferCondition,
                        nValues::kInputConditionPretrigger);
      setStatus(status, kStatusAcquisitionExceedsFIFO, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    dma.setConditionFlag(0, status);
    referenceKind = nValues::kReferenceTriggerKindPretrigger;
  } else {
    dma.setConditionFlag(1, status);
  }
  const bool busUSB = mProduct->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB;
  dma.setDeviceIdentity(mDeviceGUID, status);
  dma.setBytesPerScan(bytesPerScan, status);
  dma.setContinuousOrCounted(mContinuous != 0 || pass.timing.outputs.startCount != 0 ? 1 : 0, status);
  if (pass.timing.outputs.rate.known) dma.setRate(pass.timing.outputs.rate.value, status);
  dma.setPretriggerSamples(pretrigger, status);
  dma.setSamplesPerChannel(samples, status);
  dma.setReferenceTriggerMode(static_cast<uint32_t>(pass.transfer.transferCondition), status);
  dma.setTransferRequestCondition(pass.transfer.usbTransferSize, status);
  dma.setReferenceTriggerKind(referenceKind, status);
  if (busUSB) {
    if (pretrigger != 0) pass.transfer.usbTransferCount = 16;
    dma.setUSBPacketSize(pass.transfer.usbTransferCount, status);
    dma.setPretriggerFlag(pretrigger != 0 ? 1 : 0, status);
  }
  mDMA.settings.acquisitionCode = mContinuous != 0 ? 1 : 2;
  mDMA.settings.startCount = pass.timing.outputs.startCount;
  if (pass.timing.outputs.transferRequestSize == 0) {
    dma.setTransferCount(0, status);
    dma.setTransferCountFlag(0, status);
  } else {
    // Both sizes are reported in full: a buffer beyond 32 bits is not cut.
    const uint64_t buffer = mBufferSize.getEffectiveValue();
    if (buffer % pass.timing.outputs.transferRequestSize != 0) {
      tGenericStatusDescription description;
      addPropertyIDReportItem(description, nReportItems::kAttribute, nQVTARNR100::nAttributes::kTransferRequestSize);
      addU64ReportItem(description, nReportItems::kValue, pass.timing.outputs.transferRequestSize,
                       description.itemStatus);
      addU64ReportItem(description, nReportItems::kBufferSize, buffer, description.itemStatus);
      setStatus(status, kStatusBufferNotMultiple, kAIDeviceExpertPath, kLineTransferSizeNotMultiple, &description);
      return;
    }
    if (pass.timing.outputs.transferRequestSize > 0xFFFFFFFFu) {
      setStatus(status, kStatusTooLarge, kAIDeviceExpertPath, __LINE__);
      return;
    }
    dma.setTransferCount(static_cast<uint32_t>(pass.timing.outputs.transferRequestSize), status);
    dma.setTransferCountFlag(1, status);
  }
  const bool bufferSet = mBufferSize.getValueState() != 0;
  if (bufferSet) {
    if (mBufferSize.getEffectiveValue() > 0xFFFFFFFFu) {
      setStatus(status, kStatusTooLarge, kAIDeviceExpertPath, __LINE__);
      return;
    }
    dma.setBufferSize(mBufferSize.getEffectiveValue(), status);
  } else {
    // The default size chosen for a task without a buffer size of its own
    // is the smallest the DMA expert may choose (USB: at least 34).
    dma.requestBufferSize(mBufferSize.getEffectiveValue(), status);
  }
  dma.setOverwriteFlag(mOverwrite.getValue(status) == nValues::kOverwriteUnreadSamples ? 1 : 0, status);
  dma.setTransferMode(3, status);
  if (busUSB) dma.setBusTransferMode(7, status);
  const nQVTARNRLP100::tAICaps& ai = *mProduct->aiCaps;
  const uint32_t dataWord = ai.flags.dataWord.isGiven() ? ai.flags.dataWord.value : 0;
  nQVFENNDR100::tDMAConfigParamBlock block;
  block.set(2, dataWord, status);
  block.set(3, 4, status);
  block.set(0, bytesPerScan, status);
  const nQVTARNRLP100::tBusDescriptor& bus = *mProduct->busDescriptor;
  if (busUSB) {
    dma.setEndpointMask(255, status);
    dma.setBytesPerSample(ai.fifo.bytesPerSample, status);
    if (bus.usbModeWord.isGiven() && bus.usbModeWord.value <= 2) dma.setUSBMode(bus.usbModeWord.value, status);
  }
  dma.setConfigParamBlock(block, status);
  if (busUSB && bus.usbTransferRecord != nullptr && bus.usbTransferRecord->flag.isGiven()) {
    dma.setUSBTransferFlag(bus.usbTransferRecord->flag.value, status);
  }
  dma.configure(status);
  if (status.isFatal()) return;
  if (!bufferSet) setEffectiveValue<uint64_t>(mBufferSize, dma.getChosenBufferSize(), status);
  mDMA.settings.dataWord = dataWord;
  mDMA.settings.transferID = dma.getTransferID();
  if (busUSB) {
    mDMA.settings.resourceID =
        nQVOBLA100::tGeneralIdentifier(mDeviceGUID, nQVSTL100::tString("MeldEndpointManager"), 0, status);
    if (mDMA.settings.resourceID.allocationFailed())
      setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
  }
  mDMA.commit(status);
  // The conditions the DMA expert was given stay; any other is handed on as
  // the default. 10237 and 10238 stay only on a product with request counts.
  const int32_t condition = pass.transfer.transferCondition;
  const bool requestCounts = ai.flags.requestCount != 0;
  const bool kept = condition == nValues::kInputConditionPretrigger || condition == nValues::kInputConditionOnBlock ||
                    (requestCounts && (condition == nValues::kInputConditionOnChange ||
                                       condition == nValues::kInputConditionOnHalfFull));
  if (!kept) pass.transfer.transferCondition = kConditionDefault;
  const uint32_t bytesPerSample = ai.fifo.bytesPerSample;
  if (bytesPerSample != 0) {
    const uint64_t rounded =
        ((static_cast<uint64_t>(pass.transfer.requestFIFOLevel) + 1) * bytesPerSample) & ~uint64_t{3};
    pass.transfer.requestFIFOLevel = static_cast<uint32_t>(rounded / bytesPerSample);
  }
  out = dma.getRuntimePrimitiveID();
}

}  // namespace nQVTARNX100
