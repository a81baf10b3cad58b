// The compile sequence of the clocked digital device expert.  The checks
// themselves are the functions of cdioCompileRules.h; this file hands them
// the expert's parts and runs them in order.
#include "module/dio/cdioCompileRules.h"
#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/streamBuilderSupport.h"
#include "module/dio/tKORACDIODeviceExpert.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

namespace {

constexpr uint32_t kLineUnusedPorts = 118;
constexpr uint32_t kLinePrimitiveName = 246;

// A timing expert's attribute of the given value type, or null.
template <class T>
nQVQATA200::tAttribute<T>* timingAttribute(tTimingExpert& timing, uint32_t id) {
  tStatus2 lookup;
  nQVQATA200::tAttributeBase* found = timing.getAttributeMap().getAttribute(id, lookup);
  return found != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(found) : nullptr;
}

}  // namespace

// One compile: the parts the checks work on, and the expert's building
// steps they call.
struct tKORACDIODeviceExpert::tCompileRun final : nCDIOCompile::iCompileSteps {
  explicit tCompileRun(tKORACDIODeviceExpert& e) noexcept : expert(e) {
    nCDIOCompile::tCompileParts& p = parts;
    p.node = e.mDeviceNode;
    p.lineTree = e.getLineTree();
    p.group = e.getChannelGroup();
    p.caps = e.mClockedCapabilities;
    p.product = e.mProduct;
    p.task = e.getTaskFacade();
    p.device = e.getDevice().get();
    p.input = e.mInputTimingExpert;
    p.output = e.mOutputTimingExpert;
    p.immediate = e.mImmedBuilder;
    p.steps = this;
    p.attributes = {&e.mInputBufferSize, &e.mInputOnboardBuffer, &e.mOverwriteMode,       &e.mInputWaitMode,
                    &e.mInputWaitTime,   &e.mOutputBufferSize,   &e.mOutputOnboardBuffer, &e.mRegenerationMode,
                    &e.mOutputWaitMode,  &e.mOutputWaitTime};
    p.deviceGUID = e.mDeviceGUID;
    p.configurationDefault = e.mConfigurationDefault;
    p.rebuildRequest = &e.mRebuildRequest;
    p.userModeSinglePoint = &e.mUserModeHWTSP;
    p.taskFilterSwitch = e.mFilterSwitch;
    p.layout = {e.mSampleWidth, e.mLaneWidth, e.mLaneIndex, e.mOutputBufferLimit};
  }

  // The run in progress, or a run of its own for a check called alone.
  template <class F>
  static void with(tKORACDIODeviceExpert& e, F&& f) {
    if (e.mCompileRun != nullptr) {
      f(*e.mCompileRun);
      return;
    }
    tCompileRun run(e);
    f(run);
    run.keepResults();
  }

  // What the checks leave for the building steps and later compiles.
  void keepResults() noexcept {
    expert.mFilterSwitch = parts.taskFilterSwitch;
    expert.mSampleWidth = parts.layout.sampleWidth;
    expert.mLaneWidth = parts.layout.laneWidth;
    expert.mLaneIndex = parts.layout.laneIndex;
    expert.mOutputBufferLimit = static_cast<uint32_t>(parts.layout.outputLimit);
  }

  void specifyFilterLines(tStatus2& status) override { expert._specifyFilterLines(status); }
  void setUpInputSinglePoint(tStatus2& status) override { expert._setUpInputHWTSP(status); }
  void setUpOutputSinglePoint(tStatus2& status) override { expert._setUpOutputHWTSP(status); }
  void removeKernelInputSinglePoint(tStatus2& status) override {
    if (expert.mKernelInputHWTSP.isDeployed()) expert.mKernelInputHWTSP.remove(status);
  }
  void removeKernelOutputSinglePoint(tStatus2& status) override {
    if (expert.mKernelOutputHWTSP.isDeployed()) expert.mKernelOutputHWTSP.remove(status);
  }

  tKORACDIODeviceExpert& expert;
  nCDIOCompile::tCompileParts parts;
};

void tKORACDIODeviceExpert::compile(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_requireComplete(status)) return;
  tCompileRun run(*this);
  nCDIOCompile::tCompileParts& parts = run.parts;
  nCDIOCompile::checkParts(parts, status);
  if (status.isFatal()) return;
  mCompileRun = &run;
  nQVWIXO100::tLineTree& tree = *parts.lineTree;
  nQVWIXO100::tChannelGroup& group = *parts.group;
  const auto finish = [&] {
    run.keepResults();
    mCompileRun = nullptr;
  };
  // Step 1: mark the compile, compile the channels and let the group take them.
  mCompileFlag = 1;
  // An attribute the application left unset holds what this compile
  // derives for it, not what an earlier compile of another task did.
  _startFresh(status);
  // The channels compile, and the group takes them, before any check reads
  // them through the group.
  for (nQVWIXO100::tDigChannelExpert* channel : getChannelExperts()) {
    channel->compile(status);
    if (status.isFatal()) break;
  }
  // The group takes the channels afresh, which resets a memory-map type
  // the application did not choose: the stream builder chooses it again at
  // step 10, for the task as it now is.
  group.initialize(getCapabilities(), getChannelExperts(), &tree, status);
  // Step 2: unused ports leave the immediate settings, the stream and the line tree.
  if (status.isNotFatal()) {
    nQVSTL100::tVector<nQVWIXO100::tSubdeviceNode*> unused;
    for (nQVWIXO100::tSubdeviceIterator port = tree.subdevices(); !port.atEnd(); ++port) {
      if (port->getLines().size() == 0 && !unused.push_back(*port)) {
        setStatus(status, kStatusMemoryFull, kKORACDIODeviceExpertPath, kLineUnusedPorts);
        break;
      }
    }
    // Each unused port leaves the immediate settings and the stream, then
    // the line tree.
    for (nQVWIXO100::tSubdeviceNode* port : unused) {
      if (status.isFatal()) break;
      if (mImmedBuilder != nullptr) mImmedBuilder->removeSubdevice(port, status);
      if (mStreamBuilder != nullptr) mStreamBuilder->removeUnusedSubdevice(port, status);
    }
    if (unused.size() != 0) tree.removeSubdevices(unused, status);
  }
  // Step 3: the library's control provider starts afresh with this expert.
  if (nQVWIXO100::iDigControlProviderExpert* provider = getControlProviderExpert();
      provider != nullptr && status.isNotFatal()) {
    provider->clearControlProviderExperts(status);
    provider->addControlProviderExpert(static_cast<nQVQATA200::iControlProviderExpert*>(this), 1, 1, status);
  }
  // Step 4: the device node takes the configuration default.
  if (status.isNotFatal()) mDeviceNode->configurationDefault = mConfigurationDefault;
  // Steps 5 to 7: the filter switch, the group's compile and the transfer defaults.
  nCDIOCompile::applyFilterSwitch(parts, status);
  group.compile(status);
  nCDIOCompile::applyTransferDefaults(parts, status);
  // Step 8: verify the input or the output branch.
  if (status.isNotFatal()) {
    if (group.getDirection() == 0) {
      nCDIOCompile::verifyInputBranch(parts, status);
    } else if (group.getDirection() == 1) {
      nCDIOCompile::verifyOutputBranch(parts, status);
    }
  }
  // Step 9: the data layout of the first port.
  nCDIOCompile::computeDataLayout(parts, status);
  run.keepResults();
  if (status.isFatal()) {
    finish();
    return;
  }
  // Step 10: rebuild the stream builder when the branch asked for it.  A
  // new input or output builder chooses the memory-map type the
  // application left open as it is built; one that stays chooses it again
  // as it did then, so that it follows the task (a second compile of an
  // unchanged task deploys what the first did, a buffer set to 0 is
  // kernel-mapped as on a new builder).
  // The user-mode single-point settings follow this compile whether or not
  // the builder is made again: a buffered task of the kind a user-mapped
  // single-point task had withdraws them.
  if (parts.rebuild != 0) {
    _rebuildStreamBuilder(parts.streamKind, status);
  } else {
    if (mInputStreamBuilder != nullptr || mOutputStreamBuilder != nullptr) {
      nStreamBuilder::chooseMemMapType(getTaskFacade(), &group, *mDeviceNode, *mClockedCapabilities, status);
    }
    _commitUserModeHWTSP(mDeviceNode->streamKind, status);
  }
  // Step 11: the group marks the coerced values verified; the immediate and stream builders commit.
  group.setCoercedAndMarkVerified(status);
  _afterCompile(status);
  if (mImmedBuilder != nullptr && status.isNotFatal()) {
    if (!mImmedBuilder->isInitialized()) {
      nQVSTL100::tString primitiveName;
      if (!primitiveName.assign(_primitiveName())) {
        setStatus(status, kStatusMemoryFull, kKORACDIODeviceExpertPath, kLinePrimitiveName);
      } else {
        mImmedBuilder->initialize(getTaskFacade(), getControlProviderExpert(), getCapabilities(), &tree, &group,
                                  primitiveName, status);
      }
    }
    mImmedBuilder->compile(status);
  }
  if (mStreamBuilder != nullptr && status.isNotFatal()) mStreamBuilder->commit(status);
  finish();
}

void tKORACDIODeviceExpert::_startFresh(tStatus2& status) {
  const auto reset = [&status](auto& attribute) {
    if (attribute.getValueState() != nQVQATA200::kValueStateApplication)
      setEffectiveValue(attribute, attribute.getDefaultValue(), status);
  };
  // The timing experts' attributes this compile reads or writes before
  // their own verification starts afresh take the application's values.
  const auto takeRequested = [&status](auto* attribute) {
    if (attribute != nullptr) setEffectiveValue(*attribute, attribute->getRequestedValue(), status);
  };
  for (tTimingExpert* timing :
       {static_cast<tTimingExpert*>(mInputTimingExpert), static_cast<tTimingExpert*>(mOutputTimingExpert)}) {
    if (auto* waitMode = timingAttribute<int32_t>(*timing, nQVTARNR100::nAttributes::kTimingWaitMode)) reset(*waitMode);
    takeRequested(timingAttribute<uint32_t>(*timing, nQVTARNR100::nAttributes::kLateCheckAfterReads));
    takeRequested(timingAttribute<double>(*timing, nQVTARNR100::nAttributes::kSampleClockRate));
    takeRequested(timingAttribute<uint32_t>(*timing, nQVTARNR100::nAttributes::kSampleClockDivisor));
  }
  mDeviceNode->resetTaskValues();
  mUserModeHWTSP = 0;
  reset(mInputBufferSize);
  reset(mInputOnboardBuffer);
  reset(mOverwriteMode);
  reset(mInputWaitMode);
  reset(mInputWaitTime);
  reset(mOutputBufferSize);
  reset(mOutputOnboardBuffer);
  reset(mRegenerationMode);
  reset(mOutputWaitMode);
  reset(mOutputWaitTime);
}

// ---- the checks, each reachable alone --------------------------------------------------------

void tKORACDIODeviceExpert::_verifyClockedPorts(tStatus2& status) {
  tCompileRun::with(*this, [&](tCompileRun& r) { nCDIOCompile::verifyClockedPorts(r.parts, status); });
}
void tKORACDIODeviceExpert::_verifyInputStream(tStatus2& status) {
  tCompileRun::with(*this, [&](tCompileRun& r) { nCDIOCompile::verifyInputStream(r.parts, status); });
}
void tKORACDIODeviceExpert::_verifyInputBufferSize(tStatus2& status) {
  tCompileRun::with(*this, [&](tCompileRun& r) { nCDIOCompile::verifyInputBufferSize(r.parts, status); });
}
void tKORACDIODeviceExpert::_defaultInputBufferSize(tStatus2& status) {
  tCompileRun::with(*this, [&](tCompileRun& r) { nCDIOCompile::defaultInputBufferSize(r.parts, status); });
}
void tKORACDIODeviceExpert::_verifyOutputStream(tStatus2& status) {
  tCompileRun::with(*this, [&](tCompileRun& r) { nCDIOCompile::verifyOutputStream(r.parts, status); });
}
void tKORACDIODeviceExpert::_verifyOutputBufferSize(tStatus2& status) {
  tCompileRun::with(*this, [&](tCompileRun& r) { nCDIOCompile::verifyOutputBufferSize(r.parts, status); });
}
void tKORACDIODeviceExpert::_verifyUnbufferedTransfer(uint32_t acquisitionType, uint32_t timingType,
                                                      uint64_t bufferSize, tStatus2& status) {
  tCompileRun::with(*this, [&](tCompileRun& r) {
    nCDIOCompile::verifyUnbufferedTransfer(r.parts, static_cast<int32_t>(acquisitionType),
                                           static_cast<int32_t>(timingType), bufferSize, status);
  });
}
void tKORACDIODeviceExpert::_prepareChangeDetection(tStatus2& status) {
  tCompileRun::with(*this, [&](tCompileRun& r) { nCDIOCompile::prepareChangeDetection(r.parts, status); });
}
void tKORACDIODeviceExpert::_resolveChangeDetectionLines(const tTerminalList& entries, uint32_t flag,
                                                         nQVSTL100::tVector<uint32_t>& masks, tStatus2& status) {
  tCompileRun::with(
      *this, [&](tCompileRun& r) { nCDIOCompile::resolveChangeDetectionLines(r.parts, entries, flag, masks, status); });
}
void tKORACDIODeviceExpert::_resolveWaitMode(uint32_t timingType, tStatus2& status) {
  tCompileRun::with(
      *this, [&](tCompileRun& r) { nCDIOCompile::resolveWaitMode(r.parts, static_cast<int32_t>(timingType), status); });
}
bool tKORACDIODeviceExpert::_isUnbufferedChangeDetection(uint32_t timingType, tStatus2& status) {
  bool answer = false;
  tCompileRun::with(*this, [&](tCompileRun& r) {
    answer = nCDIOCompile::isUnbufferedChangeDetection(r.parts, static_cast<int32_t>(timingType), status);
  });
  return answer;
}
uint32_t tKORACDIODeviceExpert::_chooseMemoryMapping(tStatus2& status) {
  uint32_t mapping = kKernelModeMapping;
  tCompileRun::with(*this, [&](tCompileRun& r) { mapping = nCDIOCompile::chooseMemoryMapping(r.parts, status); });
  return mapping;
}
bool tKORACDIODeviceExpert::_needsInputLayout(tStatus2& status) {
  bool answer = false;
  tCompileRun::with(*this, [&](tCompileRun& r) { answer = nCDIOCompile::needsInputLayout(r.parts, status); });
  return answer;
}
bool tKORACDIODeviceExpert::_needsOutputLayout(tStatus2& status) {
  bool answer = false;
  tCompileRun::with(*this, [&](tCompileRun& r) { answer = nCDIOCompile::needsOutputLayout(r.parts, status); });
  return answer;
}
void tKORACDIODeviceExpert::_computeDataLayout(tStatus2& status) {
  tCompileRun::with(*this, [&](tCompileRun& r) { nCDIOCompile::computeDataLayout(r.parts, status); });
}
uint32_t tKORACDIODeviceExpert::_checkInputHWTSP(tStatus2& status) {
  uint32_t mapping = kKernelModeMapping;
  tCompileRun::with(*this, [&](tCompileRun& r) { mapping = nCDIOCompile::checkInputSinglePoint(r.parts, status); });
  return mapping;
}
uint32_t tKORACDIODeviceExpert::_checkOutputHWTSP(tStatus2& status) {
  uint32_t mapping = kKernelModeMapping;
  tCompileRun::with(*this, [&](tCompileRun& r) { mapping = nCDIOCompile::checkOutputSinglePoint(r.parts, status); });
  return mapping;
}

}  // namespace nQVTARNX100
