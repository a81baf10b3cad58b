// The compile checks of a clocked digital task up to its streams: the parts,
// the filter switch, the transfer defaults, the branches, the stream checks
// and buffer sizes, and unbuffered transfer.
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
constexpr uint32_t kLineParts = 402;
constexpr uint32_t kLineFilterSwitch = 460;
constexpr uint32_t kLineChangeDetectionSignal = 541;
constexpr uint32_t kLineSignal = 736;
constexpr uint32_t kLineChangeDetectionConflict = 791;
constexpr uint32_t kLineSinglePointPort = 812;
constexpr uint32_t kLineChangeDetectionBuffer = 866;
constexpr uint32_t kLineChangeDetectionMechanism = 874;
constexpr uint32_t kLineUnbufferedSinglePoint = 979;
constexpr uint32_t kLineUnbufferedCounts = 996;
constexpr uint32_t kLineUnbufferedMechanism = 1023;
constexpr uint32_t kLineClockedPort = 1280;
constexpr uint32_t kLineChannelValue = 1312;
constexpr uint32_t kLineChannelValueZero = 1321;
constexpr uint32_t kLineInputSinglePointBuffer = 1402;
constexpr uint32_t kLineInputBufferConflict = 1413;
constexpr uint32_t kLineOutputSinglePointMechanism = 1611;
constexpr uint32_t kLineOutputSinglePointBuffer = 1624;
constexpr uint32_t kLineRegeneration = 1660;
constexpr uint32_t kLineOutputLimit = 1668;
constexpr uint32_t kLineOutputBufferZero = 1702;
constexpr uint32_t kLineOutputBufferMechanism = 1716;

// Gives the timing expert of the task's direction, so that shared code can read a timing attribute
// without branching. The result is non-null once checkParts has passed, because that check
// requires both experts.
tTimingExpert* directionTiming(const tCompileParts& parts) noexcept {
  return isInput(parts) ? static_cast<tTimingExpert*>(parts.input) : static_cast<tTimingExpert*>(parts.output);
}

// Whether the product lets the port run a clocked stream: the clocked flag
// of the port's entry in the product's digital capabilities (clear where
// the product data does not give it).
bool portIsClocked(const tCompileParts& parts, const nQVWIXO100::tSubdeviceNode& port) noexcept {
  const nQVTARNRLP100::tDigitalCaps* digital = parts.product->digitalCaps;
  if (digital == nullptr || !digital->ports.isGiven() || digital->ports.value == nullptr) return false;
  const uint32_t number = port.getSubdeviceNumber();
  // The port list ends with a null entry and carries no count, so it is walked up to the wanted
  // number instead of being indexed directly. With two entries and port number 5 the loop stops at
  // i = 2 and the port counts as not clocked.
  for (uint32_t i = 0; digital->ports.value[i] != nullptr; ++i) {
    if (i != number) continue;
    const nQVTARNRLP100::tDigitalPortEntry& entry = *digital->ports.value[i];
    return entry.clockedCapable.isGiven() && entry.clockedCapable.value != 0;
  }
  return false;
}

// Items 1 (device) and 108 (the port's first line).
bool addPortItems(tGenericStatusDescription& description, const tCompileParts& parts,
                  const nQVWIXO100::tSubdeviceNode& port) {
  // Returns false when an item could not be added; the caller then hands itemStatus to itemsFailed
  // instead of reporting the port. A port without lines simply gets no channel name item.
  addGUID(description, parts.deviceGUID);
  const auto& lines = port.getLines();
  if (lines.size() != 0) description.addWStringItem(nReportItems::kDeviceChannelName, lines[0]->getName());
  return description.itemStatus.isNotFatal();
}

// 0x224F, when an application set it, must be the allowed signal; then the
// device node copies 0x2250.
void acceptSignal(tCompileParts& parts, int32_t allowed, uint32_t line, tStatus2& status) {
  nQVQATA200::tAttribute<int32_t>* signal =
      timingAttribute<int32_t>(parts.input, nQVTARNR100::nAttributes::kSignal, status);
  // A value that no application set is accepted unchecked, and lineValueCopy then keeps what it
  // held. A failed lookup also leaves here, with the outcome in status, which is why the callers
  // test status right after this call.
  if (signal == nullptr || signal->getValueState() != nQVQATA200::kValueStateApplication) return;
  const int32_t value = signal->getValue(status);
  if (status.isFatal()) return;
  if (value != allowed) {
    // The range description takes a list of allowed values, so the single allowed signal is
    // wrapped in a vector. push_back returns false when it cannot grow, and that is reported as a
    // memory error in place of the refused signal.
    nQVSTL100::tVector<int32_t> values;
    if (!values.push_back(allowed)) {
      report(status, kStatusMemoryFull, line);
      return;
    }
    tStatus2 items;
    nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription<int32_t> description(
        value, nQVTARNR100::nAttributes::kSignal, values, items);
    // If the description could not be built, the refusal itself is not reported, since its items
    // would be incomplete.
    if (itemsFailed(items, status) || itemsFailed(description.itemStatus, status)) return;
    report(status, kStatusSignalRefused, line, &description);
    return;
  }
  const uint32_t copy = timingValue<uint32_t>(parts.input, nQVTARNR100::nAttributes::kLineValue, status);
  if (status.isNotFatal()) parts.node->lineValueCopy = copy;
}

// Reports two attribute values that contradict each other. enumFirst only decides which of the two
// is added to the description first; the code and the values are the same either way. The caller
// must return or test status afterwards, because this function only records the error.
void conflict(tStatus2& status, int32_t code, uint32_t line, uint32_t enumID, int32_t enumValue, uint32_t u64ID,
              uint64_t u64Value, bool enumFirst) {
  tConflictingAttributesStatusDescription description;
  if (enumFirst) description.addConflictingEnumAttribute(enumID, enumValue);
  description.addConflictingU64Attribute(u64ID, u64Value);
  if (!enumFirst) description.addConflictingEnumAttribute(enumID, enumValue);
  if (itemsFailed(description.itemStatus, status)) return;
  report(status, code, line, &description);
}

// Sets the attribute's verification word to 1. The stream checks call it after their conflict
// tests for that attribute, so a refused value is not marked.
void markVerified(nQVQATA200::tAttributeBase& attribute) noexcept { attribute.setVerificationWord(1); }

// The rebuild decision of a branch that chose a stream kind.
void chooseKind(tCompileParts& parts, uint32_t kind, bool honourRequest) {
  // Rebuild becomes 1 when the node's present kind differs from the new one, or when a request is
  // pending and may be honoured. With node kind 1, new kind 1 and a request of 1, rebuild is 1 and
  // the request is cleared; the next call with the same kinds gives 0. The request must be read
  // before it is cleared. The node's own streamKind is not updated here, only parts.streamKind.
  parts.streamKind = kind;
  parts.rebuild = parts.node->streamKind != kind || (honourRequest && *parts.rebuildRequest != 0) ? 1 : 0;
  if (honourRequest) *parts.rebuildRequest = 0;
}

// The change-detection part of the input branch.
void verifyChangeDetection(tCompileParts& parts, tStatus2& status) {
  // Works on the node's mechanism and on the input buffer attribute in place, so later steps see
  // what earlier ones decided. The order matters: buffer and mechanism are reconciled first, then
  // single point may fall back to continuous, and only then does the mechanism select the stream
  // kind.
  tCDIODeviceNode& node = *parts.node;
  tGroupValue& mechanism = node.inputTransferMechanism;
  nQVQATA200::tAttribute<uint64_t>& buffer = *parts.attributes.inputBufferSize;
  // Step 1: clear the lines' change flags and read the change-detection settings and lines.
  prepareChangeDetection(parts, status);
  if (status.isFatal()) return;
  // Step 2: on USB an unset transfer mechanism defaults to USB bulk.
  if (mechanism.setByUser == 0 && onUSB(parts)) mechanism.value = nValues::kTransferMechanismUSBBulk;
  // Step 3: the node takes the acquisition type.
  node.acquisitionType =
      static_cast<uint32_t>(timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kAcquisitionType, status));
  if (status.isFatal()) return;
  const auto acquisition = static_cast<int32_t>(node.acquisitionType);
  // Step 4: a buffered task's buffer size and programmed I/O must agree.
  if (acquisition != nValues::kAcquisitionHardwareTimedSinglePoint) {
    // An initialized state means nobody has set the size, so the value read below is only a
    // default and may be replaced. Any other state makes it a real setting that can conflict.
    const bool bufferSet = buffer.getValueState() != nQVQATA200::kValueStateInitialized;
    const uint64_t size = buffer.getValue(status);
    if (status.isFatal()) return;
    bool conflicting = false;
    // Programmed I/O chosen by the user rules out a buffer. A size that was set, say 1000, is a
    // conflict, while the same 1000 as an untouched default is replaced by 0. The local size keeps
    // the old value in that case, but the next test needs bufferSet and so does not use it.
    if (mechanism.setByUser != 0 && mechanism.value == nValues::kTransferMechanismProgrammedIO && size != 0) {
      if (bufferSet) {
        conflicting = true;
      } else {
        setEffectiveValue(buffer, uint64_t{0}, status);
      }
    }
    // This is the reverse case: a size set to 0 asks for an unbuffered task. An unset mechanism
    // follows it to programmed I/O, even if step 2 had just chosen USB bulk, whereas a mechanism
    // the user set to something else is a conflict.
    if (!conflicting && bufferSet && size == 0) {
      if (mechanism.setByUser == 0) {
        mechanism.value = nValues::kTransferMechanismProgrammedIO;
      } else if (mechanism.value != nValues::kTransferMechanismProgrammedIO) {
        conflicting = true;
      }
    }
    if (conflicting) {
      conflict(status, kStatusBufferConflict, kLineChangeDetectionConflict, nAttributes::kDigitalInputTransferMechanism,
               static_cast<int32_t>(mechanism.value), nQVTARNR100::nAttributes::kBufferSize, size, false);
      return;
    }
  }
  // Step 5: single point needs clocked ports, or the filter switch turns the task continuous on programmed I/O.
  if (acquisition == nValues::kAcquisitionHardwareTimedSinglePoint) {
    // Ports are tested one by one, and with the filter switch at 0 the first unclocked port ends
    // the compile with an error that names it. With the switch on, a single unclocked port is
    // enough to change the whole task.
    for (nQVWIXO100::tSubdeviceIterator port = parts.lineTree->subdevices(); !port.atEnd(); ++port) {
      if (portIsClocked(parts, **port)) continue;
      if (parts.taskFilterSwitch == 0) {
        tGenericStatusDescription description;
        addPropertyIDReportItem(description, nReportItems::kAttribute, nQVTARNR100::nAttributes::kAcquisitionType);
        nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(nReportItems::kAttributeValue,
                                                          nQVTARNR100::nAttributes::kAcquisitionType, acquisition,
                                                          description, description.itemStatus);
        // The port items may fail to build; itemsFailed is then called for its effect on status,
        // and its result is not needed because the function returns in either case.
        if (!addPortItems(description, parts, **port)) {
          itemsFailed(description.itemStatus, status);
          return;
        }
        report(status, kStatusPortNotClockedSinglePoint, kLineSinglePointPort, &description);
        return;
      }
      // The fallback is written to the node while the local acquisition still says single point.
      // Step 6 therefore reads the node again; testing the local value there would put the
      // mechanism back to DMA. Step 4 was skipped for this task, so it is step 7 that refuses a
      // non-zero buffer size after the fallback.
      mechanism.value = nValues::kTransferMechanismProgrammedIO;
      node.acquisitionType = static_cast<uint32_t>(nValues::kAcquisitionContinuous);
    }
  }
  // Step 6: a single-point task that stays so transfers by DMA.
  if (static_cast<int32_t>(node.acquisitionType) == nValues::kAcquisitionHardwareTimedSinglePoint)
    mechanism.value = nValues::kTransferMechanismDMA;
  // Step 7: the transfer mechanism chooses the stream kind; programmed I/O takes no buffer.
  uint32_t kind = 0;
  // Change detection uses kinds 2 and 3, where the other branches use 0 for on-demand and 1 for
  // clocked streams. Because the kinds are distinct, chooseKind asks for a rebuild when a task
  // moves between these timings.
  if (mechanism.value == nValues::kTransferMechanismDMA || mechanism.value == nValues::kTransferMechanismUSBBulk) {
    verifyInputStream(parts, status);
    kind = 2;
  } else if (mechanism.value == nValues::kTransferMechanismProgrammedIO) {
    const uint64_t size = buffer.getValue(status);
    if (status.isFatal()) return;
    // The value is read again because step 4 may have replaced a default size by 0. What is passed
    // on to verifyUnbufferedTransfer below is therefore 0.
    if (size != 0) {
      conflict(status, kStatusBufferConflict, kLineChangeDetectionBuffer, nAttributes::kDigitalInputTransferMechanism,
               static_cast<int32_t>(mechanism.value), nQVTARNR100::nAttributes::kBufferSize, size, true);
      return;
    }
    const int32_t timing = timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kSampleTimingType, status);
    // The acquisition type comes from the node and not from the timing expert. After the fallback
    // of step 5 the node says continuous, while a single-point value would be refused by the first
    // test of verifyUnbufferedTransfer.
    verifyUnbufferedTransfer(parts, static_cast<int32_t>(node.acquisitionType), timing, size, status);
    kind = 3;
  } else {
    // A mechanism that is none of DMA, USB bulk and programmed I/O ends here, with the refused
    // value and a list of allowed ones in the report.
    nQVSTL100::tVector<int32_t> values;
    if (!values.push_back(nValues::kTransferMechanismDMA) ||
        !values.push_back(nValues::kTransferMechanismProgrammedIO)) {
      report(status, kStatusMemoryFull, kLineChangeDetectionMechanism);
      return;
    }
    tStatus2 items;
    nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription<int32_t> description(
        static_cast<int32_t>(mechanism.value), nAttributes::kDigitalInputTransferMechanism, values, items);
    if (itemsFailed(items, status) || itemsFailed(description.itemStatus, status)) return;
    report(status, kStatusValueOutOfRange, kLineChangeDetectionMechanism, &description);
    return;
  }
  // Both verification calls above leave their failure in status. Stopping here keeps the pending
  // rebuild request for the next compile, since chooseKind would clear it.
  if (status.isFatal()) return;
  // Step 8: rebuild when the stream kind changed or was asked for, and specify the filter lines.
  chooseKind(parts, kind, true);
  parts.steps->specifyFilterLines(status);
}

}  // namespace

// ---- parts, filter switch, transfer defaults -----------------------------------------

void checkParts(const tCompileParts& parts, tStatus2& status) {
  // Has to pass before the other checks run, because they dereference these parts and attributes
  // without testing them. An error that is already present is left as it is and nothing is
  // examined.
  if (status.isFatal()) return;
  const tDeviceAttributes& a = parts.attributes;
  const bool attributes = a.inputBufferSize != nullptr && a.inputLimit != nullptr && a.overwrite != nullptr &&
                          a.inputWaitMode != nullptr && a.inputWaitTime != nullptr && a.outputBufferSize != nullptr &&
                          a.outputLimit != nullptr && a.regeneration != nullptr && a.outputWaitMode != nullptr &&
                          a.outputWaitTime != nullptr;
  // The product data must give a limits block with a non-zero port width. digitalCaps is not
  // demanded here, since portIsClocked copes with its absence by treating the ports as not
  // clocked.
  const bool product = parts.product != nullptr && parts.product->limitsBlock != nullptr &&
                       parts.product->limitsBlock->portWidthBytes != 0;
  if (parts.node == nullptr || parts.lineTree == nullptr || parts.group == nullptr || parts.caps == nullptr ||
      !product || parts.input == nullptr || parts.output == nullptr || parts.steps == nullptr ||
      parts.rebuildRequest == nullptr || parts.userModeSinglePoint == nullptr || !attributes) {
    report(status, kStatusNullObject, kLineParts);
  }
}

// Settles one filter switch value for the whole task and makes sure the channels agree with it.
// The first channel decides if its value was set; otherwise the configuration default does. The
// result in taskFilterSwitch is later handed to the timing experts and governs the single-point
// fallback of change detection, so this has to run before the branches.
void applyFilterSwitch(tCompileParts& parts, tStatus2& status) {
  if (status.isFatal()) return;
  const auto& channels = parts.group->getChannels();
  // A null result has two meanings that status tells apart: with a fatal status the lookup failed,
  // otherwise the channel has no such attribute of this type. Callers must test status before they
  // treat null as absent.
  const auto filterSwitchOf = [&](nQVWIXO100::tDigChannelExpert* base) -> nQVQATA200::tAttribute<uint32_t>* {
    tCDIOChannelExpert* channel = tokenCast<tCDIOChannelExpert>(base, status, kDeviceExpertPath, kLineFilterSwitch);
    if (channel == nullptr) return nullptr;
    nQVQATA200::tAttributeBase* found =
        channel->queryChannelAttributePtr(nQVTARNR100::nAttributes::kFilterSwitch, status);
    return found != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(found) : nullptr;
  };
  uint32_t task = parts.configurationDefault;
  // A group without channels keeps the configuration default, and the loop below then has nothing
  // to compare.
  if (channels.size() != 0) {
    nQVQATA200::tAttribute<uint32_t>* first = filterSwitchOf(channels[0]);
    if (status.isFatal()) return;
    if (first != nullptr && first->getValueState() != nQVQATA200::kValueStateInitialized)
      task = first->getValue(status);
  }
  if (status.isFatal()) return;
  parts.taskFilterSwitch = task;
  for (nQVWIXO100::tDigChannelExpert* base : channels) {
    nQVQATA200::tAttribute<uint32_t>* filterSwitch = filterSwitchOf(base);
    if (status.isFatal()) return;
    if (filterSwitch == nullptr) continue;
    // An unset channel takes the configuration default, not the first channel's value. With a
    // default of 0, a first channel set to 1 and a second one unset, task is 1, the second channel
    // becomes 0, and the comparison below reports kStatusChannelsDiffer. The driver state tells
    // this value apart from one that an application set.
    if (filterSwitch->getValueState() == nQVQATA200::kValueStateInitialized) {
      filterSwitch->setValue(nQVQATA200::kValueStateDriver, parts.configurationDefault, status);
      if (status.isFatal()) return;
    }
    const uint32_t value = filterSwitch->getValue(status);
    if (status.isFatal()) return;
    if (value != task) {
      tGenericStatusDescription description;
      addGUID(description, parts.deviceGUID);
      description.addNewline(description.itemStatus);
      addPropertyIDReportItem(description, nReportItems::kProperty, nQVTARNR100::nAttributes::kFilterSwitch);
      if (itemsFailed(description.itemStatus, status)) return;
      report(status, kStatusChannelsDiffer, kLineFilterSwitch, &description);
      return;
    }
  }
}

// Fills in mechanisms before the branches run. These are provisional: the stream and unbuffered
// checks still replace a value whose setByUser is 0, for instance with programmed I/O when the
// buffer size was set to 0.
void applyTransferDefaults(tCompileParts& parts, tStatus2& status) {
  if (status.isFatal()) return;
  tGroupValue& input = parts.node->inputTransferMechanism;
  tGroupValue& output = parts.node->outputTransferMechanism;
  const int32_t timing = timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kSampleTimingType, status);
  if (status.isFatal()) return;
  // On-demand tasks and USB devices get no default here. The unbuffered check picks programmed I/O
  // for the former, and the stream checks pick between USB bulk and programmed I/O for the latter.
  if (timing != nValues::kSampleTimingOnDemand && !onUSB(parts)) {
    if (input.setByUser == 0) input.value = nValues::kTransferMechanismDMA;
    if (output.setByUser == 0) output.value = nValues::kTransferMechanismDMA;
  }
  // Interrupts requested by the user are carried out as DMA. setByUser stays set, so later
  // defaulting does not touch the value and the conflict tests treat DMA as the user's own choice.
  if (input.setByUser != 0 && input.value == nValues::kTransferMechanismInterrupts) {
    input.value = nValues::kTransferMechanismDMA;
  } else if (output.setByUser != 0 && output.value == nValues::kTransferMechanismInterrupts) {
    output.value = nValues::kTransferMechanismDMA;
  }
}

// ---- the branches --------------------------------------------------------------------------

void verifyInputBranch(tCompileParts& parts, tStatus2& status) {
  // Sends the input task down one of three paths by its sample timing type: change detection,
  // on-demand without a buffer, or a clocked stream. Each path verifies first and chooses the
  // stream kind last, so a refused task leaves the rebuild request alone. Errors are returned in
  // status, and a fatal one on entry makes the call do nothing.
  if (status.isFatal()) return;
  // The input timing expert compiles its exported clocks while it verifies.
  const int32_t timing = timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kSampleTimingType, status);
  if (status.isFatal()) return;
  if (timing == nValues::kSampleTimingChangeDetection) {
    acceptSignal(parts, nValues::kSignalChangeDetection, kLineChangeDetectionSignal, status);
    if (status.isFatal()) return;
    verifyChangeDetection(parts, status);
    return;
  }
  // The buffer size is read only so that a conflict report can show it; the unbuffered check does
  // not judge it. No signal is checked on this path.
  if (timing == nValues::kSampleTimingOnDemand) {
    const int32_t acquisition = timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kAcquisitionType, status);
    const uint64_t size = parts.attributes.inputBufferSize->getValue(status);
    if (status.isFatal()) return;
    verifyUnbufferedTransfer(parts, acquisition, nValues::kSampleTimingOnDemand, size, status);
    if (status.isFatal()) return;
    // On-demand passes false, so a pending rebuild request neither forces a rebuild nor gets
    // cleared; it waits for a compile that builds a clocked or change-detection stream. A change
    // of kind still causes a rebuild.
    chooseKind(parts, 0, false);
    parts.steps->specifyFilterLines(status);
    return;
  }
  // Timing types other than change detection and on-demand reach this point, and an application
  // may pair them only with the line enable signal.
  acceptSignal(parts, nValues::kSignalLineEnable, kLineSignal, status);
  if (status.isFatal()) return;
  verifyInputStream(parts, status);
  if (status.isFatal()) return;
  chooseKind(parts, 1, true);
  parts.steps->specifyFilterLines(status);
}

// Mirrors the input branch with two paths: on-demand gives kind 0 and the remaining timing types
// give a clocked stream of kind 1. There is no signal check, and the filter lines are specified by
// the output timing expert instead of the compile steps.
void verifyOutputBranch(tCompileParts& parts, tStatus2& status) {
  if (status.isFatal()) return;
  // The output timing expert compiles its exported clock while it verifies.
  const int32_t timing = timingValue<int32_t>(parts.output, nQVTARNR100::nAttributes::kSampleTimingType, status);
  if (status.isFatal()) return;
  if (timing == nValues::kSampleTimingOnDemand) {
    const int32_t acquisition = timingValue<int32_t>(parts.output, nQVTARNR100::nAttributes::kAcquisitionType, status);
    const uint64_t size = parts.attributes.outputBufferSize->getValue(status);
    if (status.isFatal()) return;
    verifyUnbufferedTransfer(parts, acquisition, nValues::kSampleTimingOnDemand, size, status);
    if (status.isFatal()) return;
    chooseKind(parts, 0, false);
  } else {
    verifyOutputStream(parts, status);
    if (status.isFatal()) return;
    chooseKind(parts, 1, true);
  }
  if (status.isNotFatal()) parts.output->specifyTriggerFilterLines(status);
}

// ---- the stream checks -------------------------------------------------------------------

void verifyClockedPorts(tCompileParts& parts, tStatus2& status) {
  // Stops at the first port that is not clocked, so a report names one port even if several are
  // unsuitable. Without digital capabilities in the product data the first port already fails, and
  // so does the task.
  if (status.isFatal()) return;
  for (nQVWIXO100::tSubdeviceIterator port = parts.lineTree->subdevices(); !port.atEnd(); ++port) {
    if (portIsClocked(parts, **port)) continue;
    tGenericStatusDescription description;
    if (!addPortItems(description, parts, **port)) {
      itemsFailed(description.itemStatus, status);
      return;
    }
    report(status, kStatusPortNotClocked, kLineClockedPort, &description);
    return;
  }
}

// Serves both the clocked input branch and change detection with DMA or USB bulk. It resolves
// mechanism, buffer size, timing, overwrite mode and wait mode in that order, because each of the
// first four is an input to a later step. Results go into the node and the attributes; the caller
// chooses the stream kind.
void verifyInputStream(tCompileParts& parts, tStatus2& status) {
  if (status.isFatal()) return;
  tCDIODeviceNode& node = *parts.node;
  tGroupValue& mechanism = node.inputTransferMechanism;
  nQVQATA200::tAttribute<uint64_t>& buffer = *parts.attributes.inputBufferSize;
  // Step 1: every port of the task must be clocked.
  verifyClockedPorts(parts, status);
  if (status.isFatal()) return;
  // Step 2: under the task's sample timing every channel's 0x1890 must be non-zero.
  const int32_t timing = timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kSampleTimingType, status);
  if (status.isFatal()) return;
  for (nQVWIXO100::tDigChannelExpert* channel : parts.group->getChannels()) {
    nQVQATA200::tAttributeBase* found = channel->queryChannelAttributePtr(0x1890, status);
    if (status.isFatal()) return;
    // A missing attribute and one of another type both give null here and are reported alike, as
    // the channel does not offer the value this check needs.
    auto* value = found != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(found) : nullptr;
    if (value == nullptr) {
      report(status, kStatusWrongInterface, kLineChannelValue);
      return;
    }
    // The status is tested together with the value, so a failed read that happens to return 0 is
    // not reported as a zero value; it falls through to the fatal test at the end of the loop
    // body.
    if (value->getValue(status) == 0 && status.isNotFatal()) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, timing);
      description.addConflictingU32Attribute(0x1890, 0);
      if (itemsFailed(description.itemStatus, status)) return;
      report(status, kStatusChannelValueZero, kLineChannelValueZero, &description);
      return;
    }
    if (status.isFatal()) return;
  }
  // Step 3: single point transfers by DMA; otherwise an unset mechanism follows the buffer and the bus.
  const int32_t acquisition = timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kAcquisitionType, status);
  if (status.isFatal()) return;
  // Single point takes DMA even where the user chose another mechanism. The other path first takes
  // back the kernel settings that an earlier single-point compile may have left and clears the
  // user-mode flag, so that a buffered task does not start with them.
  if (acquisition == nValues::kAcquisitionHardwareTimedSinglePoint) {
    mechanism.value = nValues::kTransferMechanismDMA;
    parts.steps->setUpInputSinglePoint(status);
  } else {
    parts.steps->removeKernelInputSinglePoint(status);
    *parts.userModeSinglePoint = 0;
    if (mechanism.setByUser == 0) {
      // Only a size that was explicitly set to 0 leads to programmed I/O. An unset size that
      // happens to read 0 still gets USB bulk or DMA, because verifyInputBufferSize will give it a
      // default afterwards.
      const bool zeroSet = buffer.getValueState() != nQVQATA200::kValueStateInitialized && buffer.getValue(status) == 0;
      mechanism.value = zeroSet ? nValues::kTransferMechanismProgrammedIO
                                : (onUSB(parts) ? nValues::kTransferMechanismUSBBulk : nValues::kTransferMechanismDMA);
    }
  }
  if (status.isFatal()) return;
  // Step 4: the input buffer size is verified.
  verifyInputBufferSize(parts, status);
  // The buffer size may have been replaced by a default during that check, so the node must read
  // it after this point and not earlier.
  if (status.isFatal()) return;
  // Step 5: the node takes the buffer size and the default transfer condition.
  node.bufferSize = buffer.getValue(status);
  node.inputTransferCondition.value = nValues::kInputConditionNotEmpty;
  // The filter choice is handed over before verifyAndCommit, so that it is in place when the
  // timing expert commits.
  parts.input->setFilterOnlyWhenEnabled(parts.taskFilterSwitch);
  // Step 6: the input timing verifies and commits with that buffer.
  parts.input->verifyAndCommit(node.bufferSize, status);
  if (status.isFatal()) return;
  // Step 7: an unset overwrite mode follows the acquisition type and the pretrigger samples.
  nQVQATA200::tAttribute<int32_t>& overwrite = *parts.attributes.overwrite;
  if (overwrite.getValueState() == nQVQATA200::kValueStateInitialized) {
    // Overwriting is the default for continuous tasks and for tasks with pretrigger samples. A
    // finite task with 0 pretrigger samples gets kDoNotOverwriteUnreadSamples, and the same task
    // with 100 gets kOverwriteUnreadSamples. A mode that was already set is kept.
    const bool allowed = acquisition == nValues::kAcquisitionContinuous || parts.input->getPretriggerSampleCount() != 0;
    setEffectiveValue(overwrite, allowed ? nValues::kOverwriteUnreadSamples : nValues::kDoNotOverwriteUnreadSamples,
                      status);
  }
  if (status.isFatal()) return;
  markVerified(overwrite);
  // The node keeps the mode as a plain 0 or 1, read back from the attribute so that a set mode and
  // a defaulted one take the same path.
  node.overwriteFlag = overwrite.getValue(status) == nValues::kOverwriteUnreadSamples ? 1 : 0;
  // Step 8: the wait mode.
  resolveWaitMode(parts, timing, status);
}

void verifyInputBufferSize(tCompileParts& parts, tStatus2& status) {
  // Expects the transfer mechanism to be settled already, since a size of 0 is judged against it.
  // An unset size gets a default, a set non-zero size is refused for single point, and a size set
  // to 0 is refused when a task that is not single point uses DMA.
  if (status.isFatal()) return;
  nQVQATA200::tAttribute<uint64_t>& buffer = *parts.attributes.inputBufferSize;
  const int32_t acquisition = timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kAcquisitionType, status);
  const uint64_t size = buffer.getValue(status);
  if (status.isFatal()) return;
  if (buffer.getValueState() == nQVQATA200::kValueStateInitialized) {
    defaultInputBufferSize(parts, status);
  } else if (size != 0) {
    if (acquisition == nValues::kAcquisitionHardwareTimedSinglePoint) {
      conflict(status, kStatusSinglePointBuffered, kLineInputSinglePointBuffer,
               nQVTARNR100::nAttributes::kAcquisitionType, acquisition, nQVTARNR100::nAttributes::kBufferSize, size,
               true);
    }
  } else if (acquisition != nValues::kAcquisitionHardwareTimedSinglePoint &&
             parts.node->inputTransferMechanism.value == nValues::kTransferMechanismDMA) {
    conflict(status, kStatusBufferConflict, kLineInputBufferConflict, nAttributes::kDigitalInputTransferMechanism,
             static_cast<int32_t>(parts.node->inputTransferMechanism.value), nQVTARNR100::nAttributes::kBufferSize,
             size, true);
  }
  // The conflicts above only record their error, so this test is what keeps a refused buffer from
  // being marked as verified.
  if (status.isFatal()) return;
  markVerified(buffer);
  markVerified(*parts.attributes.inputLimit);
}

void defaultInputBufferSize(tCompileParts& parts, tStatus2& status) {
  // The default depends on the acquisition type: 0 for single point, exactly the samples per
  // channel for finite, and at least a base size for the rest. The single-point 0 is what lets an
  // unset buffer pass without a conflict.
  if (status.isFatal()) return;
  const int32_t acquisition = timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kAcquisitionType, status);
  const uint64_t samples = timingValue<uint64_t>(parts.input, nQVTARNR100::nAttributes::kSamplesPerChannel, status);
  if (status.isFatal()) return;
  uint64_t size = 0;
  if (acquisition == nValues::kAcquisitionHardwareTimedSinglePoint) {
    size = 0;
  } else if (acquisition == nValues::kAcquisitionFinite) {
    size = samples;
  } else {
    // The base of 10000 stands while no sample rate was set; a set rate replaces it with the
    // library's default for that rate.
    uint64_t base = 10000;
    nQVQATA200::tAttribute<double>& rate = parts.input->rate();
    if (rate.getValueState() != nQVQATA200::kValueStateInitialized) {
      const double value = rate.getValue(status);
      if (status.isFatal()) return;
      base = nQVQUIB200::getDefaultContinuousBufferSize(value, status);
      if (status.isFatal()) return;
    }
    // The larger of the two wins, so the requested samples act as a minimum. With no rate set,
    // 50000 samples give 50000, while 1000 samples give 10000.
    size = samples > base ? samples : base;
  }
  setEffectiveValue(*parts.attributes.inputBufferSize, size, status);
}

void verifyOutputStream(tCompileParts& parts, tStatus2& status) {
  // Buffered and single-point output are settled separately and then share the final part, which
  // checks onboard-only limits and commits the timing. Both paths must leave the buffer attribute
  // in its final state, because the shared part reads the size from there.
  if (status.isFatal()) return;
  tCDIODeviceNode& node = *parts.node;
  tGroupValue& mechanism = node.outputTransferMechanism;
  nQVQATA200::tAttribute<uint64_t>& buffer = *parts.attributes.outputBufferSize;
  nQVQATA200::tAttribute<uint64_t>& limit = *parts.attributes.outputLimit;
  nQVQATA200::tAttribute<int32_t>& regeneration = *parts.attributes.regeneration;
  // Step 1: every port of the task must be clocked; read the acquisition, timing and sample count.
  verifyClockedPorts(parts, status);
  const int32_t acquisition = timingValue<int32_t>(parts.output, nQVTARNR100::nAttributes::kAcquisitionType, status);
  const int32_t timing = timingValue<int32_t>(parts.output, nQVTARNR100::nAttributes::kSampleTimingType, status);
  const uint64_t samples = timingValue<uint64_t>(parts.output, nQVTARNR100::nAttributes::kSamplesPerChannel, status);
  if (status.isFatal()) return;
  if (acquisition != nValues::kAcquisitionHardwareTimedSinglePoint) {
    // Step 2: buffered output: no kernel single point, programmed I/O for a buffer set to 0, the size checked.
    parts.steps->removeKernelOutputSinglePoint(status);
    *parts.userModeSinglePoint = 0;
    if (status.isFatal()) return;
    // This has to come before verifyOutputBufferSize. The mechanism may still be the DMA that
    // applyTransferDefaults put in, and a buffer set to 0 would be refused with it although the
    // user never asked for DMA.
    if (mechanism.setByUser == 0 && buffer.getValueState() != nQVQATA200::kValueStateInitialized &&
        buffer.getValue(status) == 0) {
      mechanism.value = nValues::kTransferMechanismProgrammedIO;
    }
    verifyOutputBufferSize(parts, status);
    if (status.isFatal()) return;
    // Both values describe the task to the node and are stored only after the buffer size has been
    // accepted.
    node.outputIsFinite = acquisition == nValues::kAcquisitionFinite ? 1 : 0;
    node.outputSamplesPerChannel = samples;
  } else {
    // Step 3: single-point output needs programmed I/O and no buffer.
    if (mechanism.setByUser == 0) {
      mechanism.value = nValues::kTransferMechanismProgrammedIO;
    } else if (mechanism.value != nValues::kTransferMechanismProgrammedIO) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, timing);
      description.addConflictingEnumAttribute(nAttributes::kDigitalOutputTransferMechanism,
                                              static_cast<int32_t>(mechanism.value));
      if (itemsFailed(description.itemStatus, status)) return;
      report(status, kStatusUntimedNeedsProgrammedIO, kLineOutputSinglePointMechanism, &description);
      return;
    }
    const uint64_t size = buffer.getValue(status);
    if (status.isFatal()) return;
    // An unset size is forced to 0 whatever value it holds, since single point has no buffer. Only
    // a non-zero size that was set counts as a conflict.
    if (buffer.getValueState() == nQVQATA200::kValueStateInitialized) {
      setEffectiveValue(buffer, uint64_t{0}, status);
    } else if (size != 0) {
      conflict(status, kStatusSinglePointBuffered, kLineOutputSinglePointBuffer,
               nQVTARNR100::nAttributes::kAcquisitionType, acquisition, nQVTARNR100::nAttributes::kOutputBufferSize,
               size, true);
      return;
    }
    node.outputIsFinite = 0;
    node.outputSamplesPerChannel = samples;
    // The setup comes last in this path, so a task refused for its mechanism or its buffer does
    // not get single-point settings.
    parts.steps->setUpOutputSinglePoint(status);
  }
  if (status.isFatal()) return;
  // Step 4: regeneration and the output limit against the buffer, then the output timing commits.
  const uint64_t size = buffer.getValue(status);
  node.bufferSize = size;
  // With onboard-only output, regeneration must be allowed and the whole buffer must fit within
  // the output limit. A limit of 2000 refuses a set buffer of 4096 but accepts one of exactly
  // 2000. In a buffered task a defaulted size passes, because verifyOutputBufferSize has already
  // capped it at the limit.
  if (node.outputOnboardOnly.value != 0) {
    const int32_t mode = regeneration.getValue(status);
    if (status.isFatal()) return;
    if (mode == nValues::kDoNotAllowRegeneration) {
      report(status, kStatusRegenerationNotAllowed, kLineRegeneration);
      return;
    }
    const uint64_t limitValue = limit.getValue(status);
    if (status.isFatal()) return;
    if (limitValue < size) {
      tGenericStatusDescription description;
      nCDIOTiming::addU64Item(description, nReportItems::kOutputLimit, limitValue);
      nCDIOTiming::addU64Item(description, nReportItems::kBufferSizeInSamples, size);
      if (itemsFailed(description.itemStatus, status)) return;
      report(status, kStatusBufferAboveOutputLimit, kLineOutputLimit, &description);
      return;
    }
  }
  markVerified(buffer);
  markVerified(limit);
  // The attribute is reduced to 0 or 1 for the node; a mode other than kAllowRegeneration gives 0.
  node.regenerationFlag = regeneration.getValue(status) == nValues::kAllowRegeneration ? 1 : 0;
  markVerified(regeneration);
  node.outputTransferCondition.value = nValues::kOutputConditionNotFull;
  // As on the input side, the filter choice must reach the timing expert before it commits.
  parts.output->setFilterOnlyWhenEnabled(parts.taskFilterSwitch);
  parts.output->verifyAndCommit(size, status);
  resolveWaitMode(parts, timing, status);
}

void verifyOutputBufferSize(tCompileParts& parts, tStatus2& status) {
  // Handles three cases: an unset size gets a default, a size set to 0 is checked and left alone,
  // and a set non-zero size is kept. The first and the last go on to the mechanism test at the
  // end, because they need a streaming transfer.
  if (status.isFatal()) return;
  tGroupValue& mechanism = parts.node->outputTransferMechanism;
  nQVQATA200::tAttribute<uint64_t>& buffer = *parts.attributes.outputBufferSize;
  const uint64_t size = buffer.getValue(status);
  if (status.isFatal()) return;
  if (buffer.getValueState() == nQVQATA200::kValueStateInitialized) {
    const uint64_t samples = timingValue<uint64_t>(parts.output, nQVTARNR100::nAttributes::kSamplesPerChannel, status);
    const uint64_t limit = parts.attributes.outputLimit->getValue(status);
    if (status.isFatal()) return;
    // The condition covers both tests before the choice is made: without onboard-only the sample
    // count is taken as it is, otherwise the smaller of the two. For 5000 samples and a limit of
    // 2000, onboard-only gives 2000 and the normal case gives 5000.
    const uint64_t chosen = parts.node->outputOnboardOnly.value == 0 || samples < limit ? samples : limit;
    setEffectiveValue(buffer, chosen, status);
  } else if (size == 0) {
    // A buffer set to 0 contradicts DMA. The return below also matters for the other mechanisms:
    // the code after it would replace or refuse the programmed I/O that verifyOutputStream chose
    // for this case.
    if (mechanism.value == nValues::kTransferMechanismDMA) {
      conflict(status, kStatusBufferConflict, kLineOutputBufferZero, nAttributes::kDigitalOutputTransferMechanism,
               static_cast<int32_t>(mechanism.value), nQVTARNR100::nAttributes::kOutputBufferSize, size, true);
    }
    return;
  }
  // A mechanism the user did not set is chosen by the bus, replacing an earlier default. One that
  // was set must be DMA or USB bulk, so programmed I/O together with a buffer is refused.
  if (mechanism.setByUser == 0) {
    mechanism.value = onUSB(parts) ? nValues::kTransferMechanismUSBBulk : nValues::kTransferMechanismDMA;
  } else if (mechanism.value != nValues::kTransferMechanismDMA &&
             mechanism.value != nValues::kTransferMechanismUSBBulk) {
    // The size is read from the attribute again, because the local one predates a default that may
    // have been written above.
    conflict(status, kStatusBufferConflict, kLineOutputBufferMechanism, nAttributes::kDigitalOutputTransferMechanism,
             static_cast<int32_t>(mechanism.value), nQVTARNR100::nAttributes::kOutputBufferSize,
             buffer.getValue(status), true);
  }
}

// ---- unbuffered transfer --------------------------------------------------------------------

void verifyUnbufferedTransfer(tCompileParts& parts, int32_t acquisitionType, int32_t timingType, uint64_t bufferSize,
                              tStatus2& status) {
  // Shared by on-demand tasks of both directions and by change detection on programmed I/O.
  // bufferSize and timingType do not steer the early checks; they supply values for reports, and
  // timingType is also passed to resolveWaitMode. It is up to the caller to choose the stream kind
  // afterwards.
  if (status.isFatal()) return;
  const bool input = isInput(parts);
  // Step 1: an unbuffered task cannot be single point.
  if (acquisitionType == nValues::kAcquisitionHardwareTimedSinglePoint) {
    // The report pairs the timing type with the buffer size attribute of the task's own direction.
    conflict(status, kStatusSinglePointNotHardwareTimed, kLineUnbufferedSinglePoint,
             nQVTARNR100::nAttributes::kSampleTimingType, timingType,
             input ? nQVTARNR100::nAttributes::kBufferSize : nQVTARNR100::nAttributes::kOutputBufferSize, bufferSize,
             true);
    return;
  }
  // A task without a buffer is not single point: the direction's
  // single-point settings an earlier compile deployed go, as the buffered
  // stream checks take them back.
  if (input) {
    parts.steps->removeKernelInputSinglePoint(status);
  } else {
    parts.steps->removeKernelOutputSinglePoint(status);
  }
  *parts.userModeSinglePoint = 0;
  // A failure to take back the single-point settings stops the compile before the timing is
  // committed.
  if (status.isFatal()) return;
  // Step 2: the direction's timing verifies and commits without a buffer.
  if (input) {
    parts.input->verifyAndCommit(0, status);
  } else {
    parts.output->verifyAndCommit(0, status);
  }
  // Step 3: an unbuffered task counts no samples.
  const uint64_t counts = timingValue<uint64_t>(
      directionTiming(parts),
      input ? nQVTARNR100::nAttributes::kTransferRequestSize : nQVTARNR100::nAttributes::kOutputTransferRequestSize,
      status);
  if (status.isFatal()) return;
  // The count is read after the timing has committed with size 0, so the test sees the value as it
  // stands after that commit.
  if (counts != 0) {
    report(status, kStatusCountsWithoutBuffer, kLineUnbufferedCounts);
    return;
  }
  // Step 4: unset transfer mechanisms default to programmed I/O.
  tGroupValue& in = parts.node->inputTransferMechanism;
  tGroupValue& out = parts.node->outputTransferMechanism;
  // Both directions are defaulted whichever way the task runs, because the next test looks at
  // both. This replaces a DMA default from applyTransferDefaults, whose setByUser is 0, but not a
  // mechanism the user set.
  if (out.setByUser == 0) out.value = nValues::kTransferMechanismProgrammedIO;
  if (in.setByUser == 0) in.value = nValues::kTransferMechanismProgrammedIO;
  // Step 5: both directions on programmed I/O resolve the wait mode; any other mechanism is refused.
  if (in.value == nValues::kTransferMechanismProgrammedIO && out.value == nValues::kTransferMechanismProgrammedIO) {
    resolveWaitMode(parts, timingType, status);
    return;
  }
  // The report shows the timing type next to the mechanism of the task's own direction.
  tConflictingAttributesStatusDescription description;
  description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, timingType);
  description.addConflictingEnumAttribute(
      input ? nAttributes::kDigitalInputTransferMechanism : nAttributes::kDigitalOutputTransferMechanism,
      static_cast<int32_t>(input ? in.value : out.value));
  if (itemsFailed(description.itemStatus, status)) return;
  report(status, kStatusUntimedNeedsProgrammedIO, kLineUnbufferedMechanism, &description);
}

}  // namespace nQVTARNX100::nCDIOCompile
