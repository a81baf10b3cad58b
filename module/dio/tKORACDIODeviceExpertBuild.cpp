// The building steps of the clocked digital device expert: the stream
// builder of the task's stream kind, the single-point controller settings,
// the filter lines and the control operations.
#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tKORACDIODeviceExpert.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/device/controlOperations.h"
#include "module/expertbase/device/fixedPoint64x64.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::mergeStatus;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
namespace nControlOperations = nQVTARNR100::nControlOperations;

namespace {

constexpr uint32_t kInputDirection = 0;
constexpr uint32_t kOutputDirection = 1;
constexpr uint32_t kMinimumControllerValue = 10;
constexpr double kWaitExpertTimeout = -10.0;

enum tOperation : uint32_t { kCommit, kStart, kStop, kUncommit };

void addOperation(nQVQATA200::tControlOperationAdder& adder, uint32_t id, uint32_t code, tStatus2& status) {
  nQVOBLA100::tControlOperation operation;
  operation.runtimePrimitiveID = id;
  operation.code = code;
  adder.add(operation, status);
}

// The operation's own control operations of a stream builder, a timing
// expert or the filter-line manager.
template <class T, class tAdder>
void addOwn(T* object, tOperation operation, tAdder& adder, tStatus2& status) {
  if (object == nullptr) return;
  switch (operation) {
    case kCommit:
      object->addCommitControlOperations(adder, status);
      break;
    case kStart:
      object->addStartControlOperations(adder, status);
      break;
    case kStop:
      object->addStopControlOperations(adder, status);
      break;
    case kUncommit:
      object->addUncommitControlOperations(adder, status);
      break;
  }
}

// The timing expert's controller value, raised to the minimum first (the
// attribute itself is raised); -89000 when the attribute is missing.
uint32_t controllerValue(tTimingExpert& expert, uint32_t id, bool raise, tStatus2& status) {
  nQVQATA200::tAttribute<uint32_t>* a = castToAttribute<uint32_t>(expert.getAttribute(id, status), status);
  if (a == nullptr) return 0;
  if (raise && a->getEffectiveValue() < kMinimumControllerValue) setEffectiveValue(*a, kMinimumControllerValue, status);
  return a->getEffectiveValue();
}

int32_t waitModeIndex(tTimingExpert& expert, tStatus2& status) {
  // Enumeration attributes are 32-bit signed attributes.
  nQVQATA200::tAttribute<int32_t>* a =
      castToAttribute<int32_t>(expert.getAttribute(nQVTARNR100::nAttributes::kTimingWaitMode, status), status);
  if (a == nullptr) return 0;
  return enumToIndex(static_cast<uint32_t>(a->getEffectiveValue()), status);
}

}  // namespace

// ---- the stream builder -------------------------------------------------------

void tKORACDIODeviceExpert::_rebuildStreamBuilder(uint32_t streamKind, tStatus2& status) {
  if (!_requireComplete(status)) return;
  mInputStreamBuilder = nullptr;
  mChangeDetectionStreamBuilder = nullptr;
  mOutputStreamBuilder = nullptr;
  const uint32_t direction = getChannelGroup() != nullptr ? getChannelGroup()->getDirection() : 0xFFFFFFFF;

  nQVWIXO100::iDigStreamBuilder* fresh = nullptr;
  switch (streamKind) {
    case kStreamKindUnbuffered:
      fresh = _createStreamBuilder(status);
      break;
    case kStreamKindBuffered:
      if (direction == kOutputDirection) {
        mOutputStreamBuilder = _createOutputStreamSettingsBuilder(status);
        fresh = mOutputStreamBuilder;
      } else {
        mInputStreamBuilder = _createInputStreamSettingsBuilder(status);
        fresh = mInputStreamBuilder;
      }
      break;
    case kStreamKindChangeDetection:
      mInputStreamBuilder = _createInputStreamSettingsBuilder(status);
      fresh = mInputStreamBuilder;
      break;
    case kStreamKindProgIO:
      mChangeDetectionStreamBuilder = _createChangeDetectionStreamSettingsBuilder(status);
      fresh = mChangeDetectionStreamBuilder;
      break;
    default:
      setStatus(status, nQVTARNR100::kStatusBadArgument, kKORACDIODeviceExpertPath, __LINE__);
      break;
  }
  if (status.isNotFatal()) {
    if (mInputStreamBuilder != nullptr) {
      mInputStreamBuilder->laneWidth = mLaneWidth;
      mInputStreamBuilder->laneIndex = mLaneIndex;
    }
    if (mChangeDetectionStreamBuilder != nullptr) {
      mChangeDetectionStreamBuilder->laneWidth = mLaneWidth;
      mChangeDetectionStreamBuilder->laneIndex = mLaneIndex;
    }
  }

  // The old builder withdraws what it deployed whatever the creation of the
  // new one left in the status, so its settings never stay deployed under
  // identifiers it gives back; its own outcome is merged afterwards.
  if (mStreamBuilder != nullptr) {
    nQVWIXO100::iDigStreamBuilder* old = mStreamBuilder;
    mStreamBuilder = nullptr;
    tStatus2 local;
    old->remove(local);
    deleteByClass(old->___HUXOGetTObject(), local);
    if (local.isFatal()) mergeStatus(status, local);
  }
  mStreamBuilder = fresh;
  if (status.isFatal()) return;
  mDeviceNode->streamKind = streamKind;

  // The values a builder's data-transfer sub-expert gives 0x2552 and 0x2553
  // are the new builder's to give: until it does, they hold their defaults.
  for (tTimingExpert* timing :
       {static_cast<tTimingExpert*>(mInputTimingExpert), static_cast<tTimingExpert*>(mOutputTimingExpert)}) {
    for (const uint32_t id :
         {nQVTARNR100::nAttributes::kOnboardCapacity, nQVTARNR100::nAttributes::kTransferCapacity}) {
      tStatus2 local;
      nQVQATA200::tAttributeBase* found = timing->getAttributeMap().getAttribute(id, local);
      auto* capacity = found != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(found) : nullptr;
      if (capacity != nullptr) setEffectiveValue(*capacity, capacity->getDefaultValue(), status);
    }
  }
  _wireStreamBuilder(status);
  if (mStreamBuilder != nullptr && status.isNotFatal()) {
    mStreamBuilder->build(getTaskFacade(), getControlProviderExpert(), getCapabilities(), getLineTree(),
                          getChannelGroup(), status);
  }
  _commitUserModeHWTSP(streamKind, status);
}

void tKORACDIODeviceExpert::_wireStreamBuilder(tStatus2& status) {
  if (status.isFatal()) return;
  const bool referencesWanted = !_isUSB() && mDeviceNode->propertyFlag == 0;
  if (mInputStreamBuilder != nullptr) {
    tKORACDIOInputStreamSettingsBuilder& b = *mInputStreamBuilder;
    b.timingControllerPrimitiveID = mInputTimingExpert->getTimingPrimitiveID();
    if (referencesWanted) {
      b.onboardCapacity = castToAttribute<uint32_t>(
          mInputTimingExpert->getAttribute(nQVTARNR100::nAttributes::kOnboardCapacity, status), status);
      b.transferCapacity = castToAttribute<uint32_t>(
          mInputTimingExpert->getAttribute(nQVTARNR100::nAttributes::kTransferCapacity, status), status);
      if (status.isFatal()) return;
    }
    b.sampleWidth = mSampleWidth;
    b.laneWidth = mLaneWidth;
    b.laneIndex = mLaneIndex;
    b.userHWTSPPrimitiveID = mUserInputHWTSP.runtimePrimitiveID;
    b.kernelHWTSPPrimitiveID = mKernelInputHWTSP.runtimePrimitiveID;
  } else if (mOutputStreamBuilder != nullptr) {
    tKORACDIOOutputStreamSettingsBuilder& b = *mOutputStreamBuilder;
    b.timingControllerPrimitiveID = mOutputTimingExpert->getTimingPrimitiveID();
    if (referencesWanted) {
      b.onboardCapacity = castToAttribute<uint32_t>(
          mOutputTimingExpert->getAttribute(nQVTARNR100::nAttributes::kOnboardCapacity, status), status);
      b.transferCapacity = castToAttribute<uint32_t>(
          mOutputTimingExpert->getAttribute(nQVTARNR100::nAttributes::kTransferCapacity, status), status);
      if (status.isFatal()) return;
    }
    b.sampleWidth = mSampleWidth;
    b.outputBufferLimit = mOutputBufferLimit;
    b.userHWTSPPrimitiveID = mUserOutputHWTSP.runtimePrimitiveID;
    b.kernelHWTSPPrimitiveID = mKernelOutputHWTSP.runtimePrimitiveID;
  }
}

void tKORACDIODeviceExpert::_commitUserModeHWTSP(uint32_t streamKind, tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t direction = getChannelGroup() != nullptr ? getChannelGroup()->getDirection() : 0xFFFFFFFF;
  if (mUserModeHWTSP == 0) {
    mUserInputHWTSP.remove(status);
    mUserOutputHWTSP.remove(status);
    return;
  }
  const bool input =
      (direction == kInputDirection && streamKind == kStreamKindBuffered) || streamKind == kStreamKindChangeDetection;
  if (input) {
    mUserOutputHWTSP.remove(status);
    mUserInputHWTSP.settings.trailing1 = mImmedBuilder->streamCircuitMappedIO().getRuntimePrimitiveID();
    mUserInputHWTSP.commit(status);
  } else if (direction == kOutputDirection && streamKind == kStreamKindBuffered) {
    mUserInputHWTSP.remove(status);
    mUserOutputHWTSP.settings.trailing1 = mImmedBuilder->digitalOutputMappedIO().getRuntimePrimitiveID();
    if (mOutputStreamBuilder != nullptr) {
      mUserOutputHWTSP.settings.trailing2 = mOutputStreamBuilder->mappedIO().getRuntimePrimitiveID();
    }
    mUserOutputHWTSP.commit(status);
  }
}

// ---- single-point set-up ------------------------------------------------------

void tKORACDIODeviceExpert::_fillInputHWTSPRecord(nQVTARNR100::tInputHWTSPControllerSettings& settings,
                                                  tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tLimitsBlock* block = mClockedCapabilities->getClockedDigitalParameters();
  if (block == nullptr) {
    setStatus(status, kStatusInvalidIndex, kKORACDIODeviceExpertPath, __LINE__);
    return;
  }
  nQVTARNR100::tHWTSPControllerRecord& r = settings.record;
  tKORACDIOInputTimingExpert& timing = *mInputTimingExpert;
  r.ringWordSize = block->portWidthBytes;
  r.valueWidth = block->portWidthBytes;
  r.valuesPerSample = 1;
  r.lateCheckAfterReads = controllerValue(timing, nQVTARNR100::nAttributes::kLateCheckAfterReads, true, status);
  r.lateCheckEnabled = mSinglePointValue.getEffectiveValue();
  r.lateAsWarning = controllerValue(timing, nQVTARNR100::nAttributes::kLateAsWarning, false, status);
  r.entryWaitMode = enumToIndex(static_cast<uint32_t>(mInputWaitMode.getEffectiveValue()), status);
  r.countWaitMode = waitModeIndex(timing, status);
  nQVQATA200::tAttribute<double>* rate =
      castToAttribute<double>(timing.getAttribute(nQVTARNR100::nAttributes::kSampleClockRate, status), status);
  if (rate != nullptr) toFixedPoint64x64(1.0 / rate->getEffectiveValue(), r.samplePeriod);
  r.latestSampleMode = 0;
}

void tKORACDIODeviceExpert::_fillOutputHWTSPRecord(nQVTARNR100::tOutputHWTSPControllerSettings& settings,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tLimitsBlock* block = mClockedCapabilities->getClockedDigitalParameters();
  if (block == nullptr) {
    setStatus(status, kStatusInvalidIndex, kKORACDIODeviceExpertPath, __LINE__);
    return;
  }
  nQVTARNR100::tOutputHWTSPControllerRecord& r = settings.record;
  tKORACDIOOutputTimingExpert& timing = *mOutputTimingExpert;
  r.bytesPerSample = block->portWidthBytes;
  r.lateCheckAfterWrites = controllerValue(timing, nQVTARNR100::nAttributes::kLateCheckAfterReads, true, status);
  r.lateAsWarning = controllerValue(timing, nQVTARNR100::nAttributes::kLateAsWarning, false, status);
  r.waitMode = waitModeIndex(timing, status);
  if (r.channels.allocationFailed()) setStatus(status, kStatusMemoryFull, kKORACDIODeviceExpertPath, __LINE__);
}

void tKORACDIODeviceExpert::_setUpInputHWTSP(tStatus2& status) {
  if (!_requireComplete(status)) return;
  const uint32_t mapping = _checkInputHWTSP(status);
  if (status.isFatal()) return;
  _fillInputHWTSPRecord(mKernelInputHWTSP.settings, status);
  mKernelInputHWTSP.commit(status);
  if (status.isFatal()) return;
  uint32_t controlID = mKernelInputHWTSP.runtimePrimitiveID;
  if (mapping == kKernelModeMapping) {
    mUserInputHWTSP.remove(status);
    mUserModeHWTSP = 0;
  } else {
    mUserInputHWTSP.settings.record = mKernelInputHWTSP.settings.record;
    controlID = mUserInputHWTSP.runtimePrimitiveID;
    mUserModeHWTSP = 1;
  }
  _targetWaitExpert(controlID, status);
}

void tKORACDIODeviceExpert::_setUpOutputHWTSP(tStatus2& status) {
  if (!_requireComplete(status)) return;
  const uint32_t mapping = _checkOutputHWTSP(status);
  if (status.isFatal()) return;
  _fillOutputHWTSPRecord(mKernelOutputHWTSP.settings, status);
  mKernelOutputHWTSP.commit(status);
  if (status.isFatal()) return;
  uint32_t controlID = mKernelOutputHWTSP.runtimePrimitiveID;
  if (mapping == kKernelModeMapping) {
    mUserOutputHWTSP.remove(status);
    mUserModeHWTSP = 0;
  } else {
    mUserOutputHWTSP.settings.record.assign(mKernelOutputHWTSP.settings.record, status);
    if (status.isFatal()) return;
    controlID = mUserOutputHWTSP.runtimePrimitiveID;
    mUserModeHWTSP = 1;
  }
  _targetWaitExpert(controlID, status);
}

void tKORACDIODeviceExpert::_targetWaitExpert(uint32_t controlID, tStatus2& status) {
  if (status.isFatal()) return;
  if (mWaitExpert == nullptr) {
    int32_t allocation = 0;
    tWaitForNextSampleClockExpert* expert =
        nQVKEVA100::newObject<tWaitForNextSampleClockExpert>(&allocation, getTaskFacade(), status);
    if (allocation < 0) setStatus(status, kStatusMemoryFull, kKORACDIODeviceExpertPath, __LINE__);
    if (status.isFatal()) {
      delete expert;
      return;
    }
    mWaitExpert = expert;
  }
  mWaitExpert->setControlTarget(controlID, kWaitExpertTimeout);
}

// ---- filter lines -----------------------------------------------------------

void tKORACDIODeviceExpert::_specifyFilterLines(tStatus2& status) {
  if (!_requireComplete(status)) return;
  for (const nQVKORAX100::tDigitalInputFilterLineSpecification& s : mDeviceNode->inputFilterLines) {
    mFilterLineManager->addSpecification(s, status);
  }
  mFilterLineManager->finish(status);
  if (status.isFatal()) return;
  nQVKORAX100::iFilterLineManager* trigger = mInputTimingExpert->getFilterLineManager();
  if (trigger != nullptr) {
    for (const nQVKORAX100::tDigitalTriggerFilterLineSpecification& s : mDeviceNode->triggerFilterLines) {
      trigger->addSpecification(s, status);
    }
  }
  mInputTimingExpert->specifyTriggerFilterLines(status);
}

// ---- control operations -------------------------------------------------------

void tKORACDIODeviceExpert::addCommitControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (!_requireComplete(status)) return;
  const uint32_t direction = getChannelGroup() != nullptr ? getChannelGroup()->getDirection() : 0xFFFFFFFF;
  if (direction == kInputDirection) _addInputControlOperations(kCommit, adder, status);
  if (direction == kOutputDirection) _addOutputControlOperations(kCommit, adder, status);
}

void tKORACDIODeviceExpert::addStartControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (!_requireComplete(status)) return;
  const uint32_t direction = getChannelGroup() != nullptr ? getChannelGroup()->getDirection() : 0xFFFFFFFF;
  if (direction == kInputDirection) _addInputControlOperations(kStart, adder, status);
  if (direction == kOutputDirection) _addOutputControlOperations(kStart, adder, status);
}

void tKORACDIODeviceExpert::addStopControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (!_requireComplete(status)) return;
  const uint32_t direction = getChannelGroup() != nullptr ? getChannelGroup()->getDirection() : 0xFFFFFFFF;
  if (direction == kInputDirection) _addInputControlOperations(kStop, adder, status);
  if (direction == kOutputDirection) _addOutputControlOperations(kStop, adder, status);
}

void tKORACDIODeviceExpert::addUncommitControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (!_requireComplete(status)) return;
  const uint32_t direction = getChannelGroup() != nullptr ? getChannelGroup()->getDirection() : 0xFFFFFFFF;
  if (direction == kInputDirection) _addInputControlOperations(kUncommit, adder, status);
  if (direction == kOutputDirection) _addOutputControlOperations(kUncommit, adder, status);
}

void tKORACDIODeviceExpert::_addInputControlOperations(uint32_t operation, nQVQATA200::tControlOperationAdder& adder,
                                                       tStatus2& status) {
  const tOperation op = static_cast<tOperation>(operation);
  tKORACDIOInputTimingExpert* timing = mInputTimingExpert;
  const bool clocked = timing->isClocked() != 0;
  const uint32_t controllerID = timing->getTimingPrimitiveID();
  const bool usb = _isUSB();
  switch (op) {
    case kCommit:
      addOwn(mFilterLineManager, op, adder, status);
      addOwn(mInputStreamBuilder, op, adder, status);
      addOwn(mChangeDetectionStreamBuilder, op, adder, status);
      addControl(adder, mKernelInputHWTSP, nControlOperations::kCommit, status);
      addControl(adder, mUserInputHWTSP, nControlOperations::kCommit, status);
      addOwn(timing, op, adder, status);
      break;
    case kStart:
      addOwn(mFilterLineManager, op, adder, status);
      if (!usb && clocked) addOperation(adder, controllerID, nControlOperations::kAuxiliaryStart, status);
      addOwn(mInputStreamBuilder, op, adder, status);
      if (usb && clocked) addOperation(adder, controllerID, nControlOperations::kAuxiliaryStart, status);
      addOwn(mChangeDetectionStreamBuilder, op, adder, status);
      addControl(adder, mKernelInputHWTSP, nControlOperations::kStart, status);
      addControl(adder, mUserInputHWTSP, nControlOperations::kStart, status);
      addOwn(timing, op, adder, status);
      break;
    case kStop:
      addOwn(timing, op, adder, status);
      addControl(adder, mUserInputHWTSP, nControlOperations::kStop, status);
      addControl(adder, mKernelInputHWTSP, nControlOperations::kStop, status);
      addOwn(mInputStreamBuilder, op, adder, status);
      if (clocked) addOperation(adder, controllerID, nControlOperations::kAuxiliaryStop, status);
      addOwn(mChangeDetectionStreamBuilder, op, adder, status);
      addOwn(mFilterLineManager, op, adder, status);
      break;
    case kUncommit:
      addOwn(timing, op, adder, status);
      addControl(adder, mUserInputHWTSP, nControlOperations::kUncommit, status);
      addControl(adder, mKernelInputHWTSP, nControlOperations::kUncommit, status);
      addOwn(mInputStreamBuilder, op, adder, status);
      addOwn(mChangeDetectionStreamBuilder, op, adder, status);
      addOwn(mFilterLineManager, op, adder, status);
      break;
  }
}

void tKORACDIODeviceExpert::_addOutputControlOperations(uint32_t operation, nQVQATA200::tControlOperationAdder& adder,
                                                        tStatus2& status) {
  const tOperation op = static_cast<tOperation>(operation);
  tKORACDIOOutputTimingExpert* timing = mOutputTimingExpert;
  const bool clocked = timing->isClocked() != 0;
  const uint32_t controllerID = timing->getTimingPrimitiveID();
  switch (op) {
    case kCommit:
      addOwn(mOutputStreamBuilder, op, adder, status);
      addControl(adder, mKernelOutputHWTSP, nControlOperations::kCommit, status);
      addControl(adder, mUserOutputHWTSP, nControlOperations::kCommit, status);
      addOwn(timing, op, adder, status);
      break;
    case kStart:
      if (clocked) addOperation(adder, controllerID, nControlOperations::kAuxiliaryStart, status);
      addOwn(mOutputStreamBuilder, op, adder, status);
      addControl(adder, mKernelOutputHWTSP, nControlOperations::kStart, status);
      addControl(adder, mUserOutputHWTSP, nControlOperations::kStart, status);
      addOwn(timing, op, adder, status);
      break;
    case kStop:
      addOwn(timing, op, adder, status);
      addControl(adder, mUserOutputHWTSP, nControlOperations::kStop, status);
      addControl(adder, mKernelOutputHWTSP, nControlOperations::kStop, status);
      addOwn(mOutputStreamBuilder, op, adder, status);
      if (clocked) addOperation(adder, controllerID, nControlOperations::kAuxiliaryStop, status);
      break;
    case kUncommit:
      addOwn(timing, op, adder, status);
      addControl(adder, mUserOutputHWTSP, nControlOperations::kUncommit, status);
      addControl(adder, mKernelOutputHWTSP, nControlOperations::kUncommit, status);
      addOwn(mOutputStreamBuilder, op, adder, status);
      break;
  }
}

}  // namespace nQVTARNX100
