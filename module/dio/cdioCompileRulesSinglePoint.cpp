// The single-point checks of a clocked digital compile, the wait mode, the
// memory mapping and the data layout of a sample.
#include "module/dio/cdioCompileRules.h"

#include <cmath>

#include "module/dio/dioStatus.h"
#include "module/dio/tCDIOChannelExpert.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIOLineNode.h"
#include "module/dio/tKORACDIOImmedDigSettingsBuilder.h"
#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "module/dio/timingFunctions.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/attributes/tHWConfigurationScope.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/wixou/tDigDeviceCapabilities.h"

namespace nQVTARNX100::nCDIOCompile {

namespace {

namespace nAttributes = nQVTARNR100::nAttributes;
namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;
using namespace nDetail;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;

// The lines the reports of the compile sequence carry.
constexpr uint32_t kLineWaitMode = 2110;
constexpr uint32_t kLineOutputLimitRange = 2270;
constexpr uint32_t kLineInputSinglePointInterval = 2425;
constexpr uint32_t kLineInputSinglePointTimingPoll = 2451;
constexpr uint32_t kLineInputSinglePointPoll = 2463;
constexpr uint32_t kLineOutputSinglePointPoll = 2520;
constexpr uint32_t kLineUserModeMapping = 2611;

// Saturating truncation toward zero of a wait time in milliseconds.
uint32_t toMilliseconds(double seconds) noexcept {
  const double ms = seconds * 1000.0;
  // Written as a negated comparison so that NaN gives 0 too, along with zero and negative times. A
  // time of 0.0025 s is 2.5 ms and becomes 2.
  if (!(ms > 0.0)) return 0;
  // Converting a double that does not fit into uint32_t is undefined in C++, so large values and
  // infinity are clamped before the cast.
  if (ms >= 4294967295.0) return 0xFFFFFFFF;
  return static_cast<uint32_t>(ms);
}

}  // namespace

// ---- single point -----------------------------------------------------------------------------

uint32_t checkInputSinglePoint(tCompileParts& parts, tStatus2& status) {
  if (status.isFatal()) return 0;
  // An input task withdraws the kernel settings of the opposite direction, output;
  // checkOutputSinglePoint does the reverse.
  parts.steps->removeKernelOutputSinglePoint(status);
  *parts.rebuildRequest = 1;
  const uint32_t userMode = chooseMemoryMapping(parts, status);
  // chooseMemoryMapping answers 0 both for kernel mode and for a failure, so only status tells
  // them apart.
  if (status.isFatal()) return userMode;
  nQVQATA200::tAttribute<int32_t>& waitMode = *parts.attributes.inputWaitMode;
  // Only a Sleep that the application set itself is refused. The report lists the three modes that
  // are allowed instead.
  if (waitMode.getValueState() == nQVQATA200::kValueStateApplication &&
      waitMode.getValue(status) == nValues::kWaitModeSleep) {
    tGenericStatusDescription description;
    nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(nReportItems::kValue, nQVTARNR100::nAttributes::kReadWaitMode,
                                                      nValues::kWaitModeSleep, description, description.itemStatus);
    for (const int32_t allowed : {nValues::kWaitModeBlock, nValues::kWaitModePoll, nValues::kWaitModeYield}) {
      nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(nReportItems::kAllowedEnumValues,
                                                        nQVTARNR100::nAttributes::kReadWaitMode, allowed, description,
                                                        description.itemStatus);
    }
    if (itemsFailed(description.itemStatus, status)) return userMode;
    report(status, kStatusSinglePointWaitMode, kLineInputSinglePointInterval, &description);
    return userMode;
  }
  if (status.isFatal()) return userMode;
  // An untouched wait mode gets a default that suits the mapping: Poll in user mode, Block in
  // kernel mode. The node is written only in this case; a mode set by the application reaches it
  // through resolveWaitMode.
  if (waitMode.getValueState() == nQVQATA200::kValueStateInitialized) {
    const int32_t chosen = userMode != 0 ? nValues::kWaitModePoll : nValues::kWaitModeBlock;
    setEffectiveValue(waitMode, chosen, status);
    parts.node->waitMode = static_cast<uint32_t>(chosen);
  }
  // Read after the default has been applied, so that the timing wait mode below can follow either
  // the application's choice or the default.
  const int32_t mode = waitMode.getValue(status);
  nQVQATA200::tAttribute<int32_t>* timingWait =
      timingAttribute<int32_t>(parts.input, nQVTARNR100::nAttributes::kTimingWaitMode, status);
  if (timingWait == nullptr) return userMode;
  // The timing wait mode copies the read wait mode unless the application set it separately.
  if (timingWait->getValueState() != nQVQATA200::kValueStateApplication) setEffectiveValue(*timingWait, mode, status);
  const int32_t timingMode = timingWait->getValue(status);
  // Kernel mode accepts Block, so the conflicts below concern user mode only.
  if (status.isFatal() || userMode == 0) return userMode;
  // Names the user-mode mapping (1) and the attribute that holds Block as the conflicting pair,
  // each refusal with its own report line.
  const auto refuse = [&](uint32_t id, uint32_t line) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingU32Attribute(nAttributes::kDigitalInputMemoryMapping, 1);
    description.addConflictingEnumAttribute(id, nValues::kWaitModeBlock);
    if (itemsFailed(description.itemStatus, status)) return;
    report(status, kStatusSinglePointWaitMode, line, &description);
  };
  // If only the read wait mode was set to Block, the timing mode has copied it and this branch
  // reports the conflict. The second branch is reached when the application gave the timing mode
  // another value, such as Poll, while the read mode is Block.
  if (timingMode == nValues::kWaitModeBlock) {
    refuse(nQVTARNR100::nAttributes::kTimingWaitMode, kLineInputSinglePointTimingPoll);
  } else if (mode == nValues::kWaitModeBlock) {
    refuse(nQVTARNR100::nAttributes::kReadWaitMode, kLineInputSinglePointPoll);
  }
  return userMode;
}

// Output has a single wait mode to settle, the timing one, so there is no counterpart to the
// read-mode checks of checkInputSinglePoint.
uint32_t checkOutputSinglePoint(tCompileParts& parts, tStatus2& status) {
  if (status.isFatal()) return 0;
  parts.steps->removeKernelInputSinglePoint(status);
  *parts.rebuildRequest = 1;
  const uint32_t userMode = chooseMemoryMapping(parts, status);
  nQVQATA200::tAttribute<int32_t>* timingWait =
      timingAttribute<int32_t>(parts.output, nQVTARNR100::nAttributes::kTimingWaitMode, status);
  // This also covers a failed mapping choice: timingAttribute answers null at once when status is
  // already fatal.
  if (timingWait == nullptr) return userMode;
  if (timingWait->getValueState() != nQVQATA200::kValueStateApplication) {
    setEffectiveValue(*timingWait, userMode != 0 ? nValues::kWaitModePoll : nValues::kWaitModeBlock, status);
  }
  // The default for user mode is Poll, so Block together with user mode comes from a value the
  // application set.
  if (timingWait->getValue(status) == nValues::kWaitModeBlock && userMode != 0 && status.isNotFatal()) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingU32Attribute(nAttributes::kDigitalOutputMemoryMapping, 1);
    description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kTimingWaitMode, nValues::kWaitModeBlock);
    if (itemsFailed(description.itemStatus, status)) return userMode;
    report(status, kStatusSinglePointWaitMode, kLineOutputSinglePointPoll, &description);
  }
  return userMode;
}

// ---- wait mode ----------------------------------------------------------------------------------

bool isUnbufferedChangeDetection(tCompileParts& parts, int32_t timingType, tStatus2& status) {
  // The size must have been set to 0, not merely be 0: an attribute still in its initialized state
  // does not count. USB devices never qualify, nor does a node without a line value copy.
  const nQVQATA200::tAttribute<uint64_t>& buffer = *parts.attributes.inputBufferSize;
  return timingType == nValues::kSampleTimingChangeDetection && !onUSB(parts) &&
         parts.node->lineValueCopy != kNoLineValue && status.isNotFatal() &&
         buffer.getValueState() != nQVQATA200::kValueStateInitialized && buffer.getEffectiveValue() == 0;
}

void resolveWaitMode(tCompileParts& parts, int32_t timingType, tStatus2& status) {
  if (status.isFatal()) return;
  tCDIODeviceNode& node = *parts.node;
  const bool input = isInput(parts);
  nQVQATA200::tAttribute<int32_t>& waitMode =
      input ? *parts.attributes.inputWaitMode : *parts.attributes.outputWaitMode;
  nQVQATA200::tAttribute<double>& waitTime = input ? *parts.attributes.inputWaitTime : *parts.attributes.outputWaitTime;
  // The node receives mode and wait time together, the time converted from seconds to whole
  // milliseconds. Changing the attribute itself is left to the paths that pick a default.
  const auto deliver = [&](int32_t mode) {
    node.waitMode = static_cast<uint32_t>(mode);
    node.waitTimeMilliseconds = toMilliseconds(waitTime.getValue(status));
  };
  const auto acquisition = static_cast<int32_t>(node.acquisitionType);
  // Worked out up front because it both narrows what the application may ask for and selects the
  // default further down.
  const bool unbufferedChangeDetection = isUnbufferedChangeDetection(parts, timingType, status);
  // A mode set by the application is either delivered as it stands or refused; it is never
  // replaced by a default.
  if (waitMode.getValueState() == nQVQATA200::kValueStateApplication) {
    const int32_t mode = waitMode.getValue(status);
    if (status.isFatal()) return;
    bool accepted = false;
    if (input) {
      // Input accepts a mode in three cases: a clocked task with a buffer, hardware-timed single
      // point, or change detection over programmed I/O. In the last case, an unbuffered task as
      // defined by isUnbufferedChangeDetection may only use Block; for example, Sleep with a
      // buffer size set to 0 is refused there.
      accepted = (timingType != nValues::kSampleTimingOnDemand && node.bufferSize != 0) ||
                 acquisition == nValues::kAcquisitionHardwareTimedSinglePoint ||
                 (timingType == nValues::kSampleTimingChangeDetection &&
                  node.inputTransferMechanism.value == nValues::kTransferMechanismProgrammedIO &&
                  (!unbufferedChangeDetection || mode == nValues::kWaitModeBlock));
    } else {
      // Output accepts a mode only for a clocked, buffered task that is not single point;
      // checkOutputSinglePoint settles the single-point wait through the timing wait mode.
      accepted = timingType != nValues::kSampleTimingOnDemand && node.bufferSize != 0 &&
                 acquisition != nValues::kAcquisitionHardwareTimedSinglePoint;
    }
    if (accepted) {
      deliver(mode);
      return;
    }
    // The refusal comes from a combination, so the report shows all four values that decided it:
    // wait mode, timing type, acquisition type and buffer size.
    tConflictingAttributesStatusDescription description;
    description.addConflictingEnumAttribute(
        input ? nQVTARNR100::nAttributes::kReadWaitMode : nQVTARNR100::nAttributes::kWriteWaitMode, mode);
    description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, timingType);
    description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kAcquisitionType, acquisition);
    description.addConflictingU64Attribute(
        input ? nQVTARNR100::nAttributes::kBufferSize : nQVTARNR100::nAttributes::kOutputBufferSize, node.bufferSize);
    if (itemsFailed(description.itemStatus, status)) return;
    report(status, kStatusWaitModeRefused, kLineWaitMode, &description);
    return;
  }
  // Without a buffer, change detection defaults to Block, the one mode the acceptance test above
  // would also allow it.
  if (unbufferedChangeDetection) {
    deliver(nValues::kWaitModeBlock);
    setEffectiveValue(*parts.attributes.inputWaitMode, nValues::kWaitModeBlock, status);
    return;
  }
  // These tasks get no default here, and the node's wait mode stays as it was. For single-point
  // input, checkInputSinglePoint supplies it.
  if (timingType == nValues::kSampleTimingOnDemand || node.bufferSize == 0 ||
      acquisition == nValues::kAcquisitionHardwareTimedSinglePoint)
    return;
  // What remains is a clocked task with a buffer, which defaults to Sleep. Node and attribute are
  // both set so that they agree.
  deliver(nValues::kWaitModeSleep);
  setEffectiveValue(waitMode, nValues::kWaitModeSleep, status);
}

// ---- memory mapping -----------------------------------------------------------------------------

uint32_t chooseMemoryMapping(tCompileParts& parts, tStatus2& status) {
  // The 0 returned on a fatal status looks the same as kernel mode, so callers have to check
  // status before relying on it.
  if (status.isFatal()) return 0;
  nQVWIXO100::tChannelGroup& group = *parts.group;
  auto* manager =
      parts.task != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::iPrimitiveSettingsManager>(parts.task) : nullptr;
  // A kernel-mode task forces the group to kernel mode even if the user picked the mapping.
  // Otherwise the user's choice stands, and only a group without one is set to type 1, kernel
  // mode.
  if (manager != nullptr && manager->isKernelMode(status)) {
    group.coerceMemMapTypeToKernelMode();
  } else if (group.checkMemMapAuthorTypeIsUser() == 0) {
    group.setMemMapType(1);
  }
  // The group's numbering is the reverse of this function's answer: type 0 is user mode in the
  // group, while 1 is user mode here. Kernel mode leaves at this point because it needs nothing
  // from the bus.
  if (status.isFatal() || group.getMemMapType() != 0) return 0;
  const nQVTARNRLP100::tBusDescriptor* bus = parts.product->busDescriptor;
  // A product without a bus descriptor is refused user mode just like a bus that cannot map
  // memory.
  if (bus != nullptr && bus->memoryMappedCapable != 0) return 1;
  report(status, kStatusUserModeMappingRefused, kLineUserModeMapping);
  return 0;
}

// ---- data layout --------------------------------------------------------------------------------

bool needsInputLayout(tCompileParts& parts, tStatus2& status) {
  const auto& channels = parts.group->getChannels();
  // The first channel stands for the whole group: type 0 is input. A group without channels needs
  // no layout.
  if (status.isFatal() || channels.size() == 0 || channels[0]->getChannelType() != 0) return false;
  const uint64_t size = parts.attributes.inputBufferSize->getValue(status);
  const int32_t timing = timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kSampleTimingType, status);
  return status.isNotFatal() && size > 0 &&
         (timing == nValues::kSampleTimingSampleClock || timing == nValues::kSampleTimingChangeDetection);
}

// Mirrors needsInputLayout for channel type 1, but only the sample clock counts; change detection
// is an input timing.
bool needsOutputLayout(tCompileParts& parts, tStatus2& status) {
  const auto& channels = parts.group->getChannels();
  if (status.isFatal() || channels.size() == 0 || channels[0]->getChannelType() != 1) return false;
  const uint64_t size = parts.attributes.outputBufferSize->getValue(status);
  const int32_t timing = timingValue<int32_t>(parts.output, nQVTARNR100::nAttributes::kSampleTimingType, status);
  return status.isNotFatal() && size > 0 && timing == nValues::kSampleTimingSampleClock;
}

tLaneChoice chooseLanes(bool usb, uint32_t lineMask, uint32_t portWidthBytes) noexcept {
  const tLaneChoice wide{4, portWidthBytes, 0, 0};
  // Full width is used for USB, for an empty mask, and for lines in both 16-bit halves. The mask
  // 0x00010001 is such a case although it has only two lines.
  if (usb || lineMask == 0 || ((lineMask & 0xFFFFu) != 0 && (lineMask & 0xFFFF0000u) != 0)) return wide;
  // Looks for a single byte that holds all the lines. The mask 0x0F00 fits byte 1, which gives
  // one-byte lanes and samples with lane index 1 and offset 1.
  for (uint32_t k = 0; k < 4; ++k) {
    if ((lineMask & ~(0xFFu << (8 * k))) == 0) return {1, 1, k, k};
  }
  if ((lineMask & 0xFFFF0000u) == 0) return {2, 2, 0, 0};
  // Only lines of the upper half, spread over both of its bytes, get here. The lane index counts
  // 16-bit lanes and is 1, while the offset counts bytes and is 2.
  return {2, 2, 1, 2};
}

void computeDataLayout(tCompileParts& parts, tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tLimitsBlock& limits = *parts.product->limitsBlock;
  const uint32_t w3 = limits.portWidthBytes;
  // Unless a layout is computed below, a sample is as wide as the port and starts at lane 0.
  tDataLayout layout{w3, w3, 0, 0};
  const bool computed = needsInputLayout(parts, status) || needsOutputLayout(parts, status);
  if (status.isFatal()) return;
  nQVWIXO100::tSubdeviceIterator first = parts.lineTree->subdevices();
  // Only the first port of the line tree is laid out.
  if (computed && !first.atEnd()) {
    nQVWIXO100::tSubdeviceNode& port = **first;
    // Step 1: clear the port's byte offsets.
    for (uint32_t i = 0; i < w3; ++i) port.setStreamByteOffset(i, 0);
    // Step 2: choose the lanes for the bus and the port's lines.
    const tLaneChoice lanes = chooseLanes(onUSB(parts), port.getLineMask(), w3);
    // Step 3: each byte of the sample maps its lines to their offsets.
    for (uint32_t i = 0; i < lanes.sampleWidth; ++i) {
      port.setStreamByteOffset(i, i);
      for (nQVWIXO100::tLineNode* line : port.getLines()) {
        const uint32_t number = line->getLineNumber();
        if (number / 8 - lanes.laneIndex * lanes.laneWidth == i) line->setLineOffset(number % 8 + 8 * i);
      }
    }
    // Step 4: the port takes the raw data width and lane offset.
    port.setRawDataWidthInBytes(lanes.sampleWidth);
    port.setRawDataLaneOffsetInBytes(lanes.laneOffset);
    layout = {lanes.sampleWidth, lanes.laneWidth, lanes.laneIndex, 0};
  }
  // The builder is optional. When present it gets the lanes even if no layout was computed, in
  // which case they are the full port width and index 0.
  if (parts.immediate != nullptr) {
    parts.immediate->laneWidth = layout.laneWidth;
    parts.immediate->laneIndex = layout.laneIndex;
  }
  // Guards the divisions below against a sample width of 0.
  const uint64_t width = layout.sampleWidth != 0 ? layout.sampleWidth : 1;
  // The depth counts port-wide entries, so narrower samples raise the limit. With a 4-byte port
  // and a depth of 1024, one-byte samples give 4 * 1024 / 1 = 4096, and four-byte samples give
  // 1024. The product is formed in 64 bits.
  setEffectiveValue(*parts.attributes.inputLimit, uint64_t{w3} * limits.inputDepth / width, status);
  layout.outputLimit = uint64_t{w3} * limits.outputDepth / width;
  nQVQATA200::tAttribute<uint64_t>& requested = *parts.attributes.outputLimit;
  if (requested.getValueState() == nQVQATA200::kValueStateApplication) {
    const uint64_t value = requested.getRequestedValue();
    // The application may lower the limit but not raise it: values from 2 up to the computed limit
    // pass, both ends included.
    if (value < 2 || value > layout.outputLimit) {
      tStatus2 items;
      nQVTARNR100::nQVKOALA_1_0::tContinuousRangeErrorDescription<uint64_t> description(
          value, nQVTARNR100::nAttributes::kOutputOnboardBuffer, 2, layout.outputLimit, items);
      parts.layout = layout;
      // Building the range description can fail in two places, its constructor's status and its
      // own item status, and either one replaces the range error.
      if (itemsFailed(items, status) || itemsFailed(description.itemStatus, status)) return;
      report(status, kStatusValueOutOfRange, kLineOutputLimitRange, &description);
      return;
    }
    layout.outputLimit = value;
    // The stored stream kind goes back to 0, so the builder is made again
    // for the new limit; the branch chose this compile's kind before the
    // layout, so the rebuild is decided again here, in this compile, as for
    // a node that never held a kind.  Otherwise the node would hold 0 while
    // the builder of the chosen kind stays, until the next compile.
    parts.node->streamKind = 0;
    if (parts.streamKind != 0) parts.rebuild = 1;
  } else {
    // With no request from the application, the attribute shows the limit that the layout allows.
    setEffectiveValue(requested, layout.outputLimit, status);
  }
  parts.layout = layout;
}

}  // namespace nQVTARNX100::nCDIOCompile
