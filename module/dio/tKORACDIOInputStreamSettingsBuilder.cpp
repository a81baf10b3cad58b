/*
 * Configures the input stream of a clocked digital task and carries it by one of four paths:
 * hardware-timed single point, USB DMA, a board transfer sub-expert or unbuffered immediate
 * transfers. build resolves the device node and capabilities and prepares the managers the
 * product's bus needs; commit then reads timing and buffer values from the node, picks a path and
 * hands the resulting stream ID to the channel group. Change detection is committed beside the
 * stream, not instead of it. The control-operation methods list what is deployed for each task
 * transition, and remove takes the deployments back.
 */
#include "module/dio/tKORACDIOInputStreamSettingsBuilder.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/dio/changeDetectionMasks.h"
#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/streamBuilderSupport.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/tCDIOLineNode.h"
#include "module/dio/timingFunctions.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/device/deviceExpertUtilities.h"
#include "module/expertbase/device/fixedPoint64x64.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/tokenCast.h"
#include "platform/joltu/identifiers.h"
#include "platform/wirou/digStreamSettings.h"

namespace nQVTARNX100 {

using nQVTARNR100::tKORACDIOImmedDigSettings;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::mergeStatus;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;

namespace {

namespace nAttributes = nQVTARNR100::nAttributes;
namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;
namespace nControlOperations = nQVTARNR100::nControlOperations;
using nQVTARNR100::kStatusTimedUnbufferedUSB;
using nQVTARNR100::kStatusTooLarge;
using nQVTARNR100::kStatusTransferSizeNotMultiple;
using nQVTARNR100::kStatusUserMappingUnavailable;
using nQVTARNR100::kStatusWaitModeBuffered;

// The lines of this builder's reports.
constexpr uint32_t kLineTransferSizeNotMultiple = 602;

constexpr char kChangeDetectionSupervisor[] = "nQVTARNR100::tKORAChangeDetectionSupervisor";
constexpr char kImmediateSupervisor[] = "nQVTARNR100::tInputImmediateTransferSupervisor";
constexpr char kImmediatePrimitiveFactory[] = "nQVTARNR100::tInputImmediateTransferPrimitiveFactory";
constexpr char kFamilyPrimitiveName[] = "KORAImmedDigPrim";
constexpr char kChangeDetectionPrimitiveName[] = "ChangeDetectionPrim";
constexpr uint32_t kChangeDetectionStream = 2;
// A value the product data does not hold (a supervisor name, the boards'
// 16-bit list).
constexpr int32_t kStatusProductValueMissing = nQVTARNR100::kStatusInternalError;

constexpr char kDMAPrimitiveName[] = "MeldEndpointManager";
constexpr uint32_t kSubExpertReserved = 5;

// The keys of the USB DMA configuration block.
constexpr uint32_t kConfigRawWidth = 2;
constexpr uint32_t kConfigLanes = 3;
constexpr uint32_t kConfigSampleWidth = 0;

const char* const kPath = kKORACDIOInputStreamBuilderPath;

// Going through the base type reaches the platform's own fields, even if the family class declares
// a member with the same name.
nQVWIRO110::tImmedDigSettings& immediatePart(tKORACDIOImmedDigSettings& settings) { return settings; }

// A port past the end of the vector reads as mask 0, so a device with a single port yields zero
// masks for port 1 instead of an out-of-range access.
uint32_t maskOf(const nQVSTL100::tVector<uint32_t>& masks, size_t port) noexcept {
  return port < masks.size() ? masks[port] : 0u;
}

}  // namespace

QV_REGISTER_CLASS(tKORACDIOInputStreamSettingsBuilder, "nQVTARNX100::tKORACDIOInputStreamSettingsBuilder",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVWIXO100::iDigStreamBuilder));

tKORACDIOInputStreamSettingsBuilder::tKORACDIOInputStreamSettingsBuilder() noexcept = default;

// The holders and the per-port settings go first; the members follow in
// the reverse of their declaration: the change-detection and immediate
// managers, the sub-expert, the DMA expert, the DMA manager, the flavor.
tKORACDIOInputStreamSettingsBuilder::~tKORACDIOInputStreamSettingsBuilder() {
  for (tImmedDigSettingsHolder* h : mHolders) nQVKEVA100::deleteObject(h);
  // The holders were initialized with pointers to these settings, so the settings may go only
  // after the holders are deleted.
  for (tKORACDIOImmedDigSettings* s : mPortSettings) nQVWIXO100::destroyByClass(s);
}

bool tKORACDIOInputStreamSettingsBuilder::_isUSB() const noexcept { return nStreamBuilder::isUSB(mCapabilities); }

uint32_t tKORACDIOInputStreamSettingsBuilder::getRawDataWidth(nQVTRAX100::tStatus2& status) {
  return nStreamBuilder::rawDataWidth(mCapabilities, status);
}

void tKORACDIOInputStreamSettingsBuilder::getTerminals(nQVQUIB200::tTerminalAdder& collector, uint32_t& count,
                                                       nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // While a transfer expert carries the stream, its terminal is the one.
  if (mSubExpertActive != 0 && mSubExpert) {
    mSubExpert->getTerminalProvider()->provideTerminals(collector, count, status);
    return;
  }
  // Only _commitDMA commits mDMA, so its deployed state tells that the DMA expert carries the
  // stream.
  if (mDMA.isDeployed() && mDMAExpert) {
    mDMAExpert->getTerminalProvider()->provideTerminals(collector, count, status);
    return;
  }
  count = 1;
  // The change mark is cleared only when the builder's own terminal is handed out. The two expert
  // branches return earlier and leave it as it was.
  mTerminalChanged = 0;
  collector.add(mTerminal, status);
}

void tKORACDIOInputStreamSettingsBuilder::build(nQVQATA200::iTaskFacade* task, nQVWIXO100::iDigControlProviderExpert*,
                                                nQVWIXO100::tDigDeviceCapabilities* capabilities,
                                                nQVWIXO100::tLineTree* lineTree,
                                                nQVWIXO100::tChannelGroup* channelGroup, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (task == nullptr || lineTree == nullptr) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  mTask = task;
  mLineTree = lineTree;
  mDeviceNode = tokenCast<tCDIODeviceNode>(lineTree->getDeviceNodeRef(), status, kPath, __LINE__);
  if (mDeviceNode == nullptr) return;
  mCapabilities = tokenCast<tCDIODeviceCapabilities>(capabilities, status, kPath, __LINE__);
  if (mCapabilities == nullptr) return;
  // A null group is not refused at this point: the two buffered commits report it, while the
  // immediate and single-point commits merely skip handing over the stream ID.
  mChannelGroup = channelGroup;
  const size_t n = mCapabilities->getPortList().size();
  // Room for all n entries is secured before any object is created, so the push_back calls that
  // take over the new objects need not allocate.
  if (!mPortSettings.reserve(n) || !mHolders.reserve(n)) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  int32_t code = 0;
  // Counting from the current size makes a repeated build add only the missing ports: with 2
  // settings present and n = 4, only ports 2 and 3 are created.
  for (size_t i = mPortSettings.size(); i < n; ++i) {
    tKORACDIOImmedDigSettings* settings = nQVTARNR100::createInstanceAs<tKORACDIOImmedDigSettings>(
        nQVTARNR100::classOf<tKORACDIOImmedDigSettings>(), status);
    if (settings == nullptr) return;
    mPortSettings.push_back(settings);
    tImmedDigSettingsHolder* holder = nQVKEVA100::newObject<tImmedDigSettingsHolder>(&code);
    if (holder == nullptr) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    mHolders.push_back(holder);
  }
  // The flavor is created once and kept across builds. If the factory already reported a fatal
  // error, that error stays; memory full is set only when the factory returned nothing without a
  // fatal status.
  if (!mStreamFlavor) {
    mStreamFlavor.reset(nQVQUIB200::tStreamFlavorFactory::createInputStreamFlavor(status));
    if (!mStreamFlavor) {
      if (status.isNotFatal()) setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
  }
  _initializeDataTransfer(status);
  if (status.isFatal()) return;
  // Change detection is prepared for both bus kinds and whatever the stream kind is, since commit
  // decides later from the node whether to use it.
  mChangeDetection.initialize(*mTask, mKernelEnvironment, nQVSTL100::tString(kChangeDetectionSupervisor), status);
  if (status.isFatal()) return;
  mChangeDetection.settings.record.reserved1 = 0;
  const nQVHUXO100::tGUID& device = mCapabilities->getDeviceGUID();
  // The index doubles as the port number in the identifier and in the supervisor lookup. With
  // three ports, port 0 becomes the family primitive with number 0, and ports 1 and 2 become plain
  // platform primitives with numbers 1 and 2.
  for (size_t i = 0; i < mPortSettings.size(); ++i) {
    const nQVOBLA100::tGeneralIdentifier identifier(
        device, nQVSTL100::tString(i == 0 ? kFamilyPrimitiveName : nQVWIRO100::kImmedDigPrimName),
        static_cast<int32_t>(i), status);
    if (status.isFatal()) return;
    const nQVSTL100::tString supervisor = mCapabilities->getSupervisorName(static_cast<uint32_t>(i), status);
    mHolders[i]->initialize(mPortSettings[i], *mTask, mKernelEnvironment, supervisor, status);
    if (status.isFatal()) return;
    mPortSettings[i]->resourceID = identifier;
    // The assignment takes no status argument, so a failed allocation has to be read back from the
    // copied identifier.
    if (mPortSettings[i]->resourceID.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
  }
  _chooseMemMapType(status);
}

void tKORACDIOInputStreamSettingsBuilder::_chooseMemMapType(nQVTRAX100::tStatus2& status) {
  if (mDeviceNode != nullptr && mCapabilities != nullptr)
    nStreamBuilder::chooseMemMapType(mTask, mChannelGroup, *mDeviceNode, *mCapabilities, status);
}

void tKORACDIOInputStreamSettingsBuilder::commit(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mDeviceNode == nullptr || mCapabilities == nullptr) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  // The masks are committed before a path is chosen, so a failure here ends the commit without
  // touching the stream's earlier deployment. On success the path selection still runs as for
  // other stream kinds.
  if (mDeviceNode->streamKind == kChangeDetectionStream) {
    _buildChangeDetectionMasks(status);
    if (status.isFatal()) return;
  }
  const tPath path = _choosePath();
  // A fatal error while withdrawing stops the commit as well, because each path's commit method
  // returns at once on a fatal status.
  _startFresh(path, status);
  switch (path) {
    case tPath::singlePoint:
      _commitSinglePoint(status);
      break;
    case tPath::dma:
      _commitDMA(status);
      break;
    case tPath::subExpert:
      _commitSubExpert(status);
      break;
    case tPath::immediate:
      _commitImmediate(status);
      break;
    case tPath::refused:
      setStatus(status, kStatusTimedUnbufferedUSB, kPath, __LINE__);
      break;
  }
}

// Single point wins whatever the buffer size is. Otherwise the buffer and the bus decide: a buffer
// size of 1000 gives dma on USB and subExpert on a board, while 0 gives refused on USB and
// immediate on a board. It reads mDeviceNode without a test, so commit checks the pointer first.
tKORACDIOInputStreamSettingsBuilder::tPath tKORACDIOInputStreamSettingsBuilder::_choosePath() const noexcept {
  if (mDeviceNode->acquisitionType == nValues::kAcquisitionHardwareTimedSinglePoint) return tPath::singlePoint;
  const bool usb = _isUSB();
  if (mDeviceNode->bufferSize != 0) return usb ? tPath::dma : tPath::subExpert;
  return usb ? tPath::refused : tPath::immediate;
}

// Withdraws the immediate settings and the sub-expert of an earlier commit unless the new path
// uses them; otherwise the control operations would still list them and getTerminals would still
// prefer the sub-expert's terminal. A refused path withdraws nothing.
void tKORACDIOInputStreamSettingsBuilder::_startFresh(tPath path, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || path == tPath::refused) return;
  if (path != tPath::immediate) mImmediate.remove(status);
  if (path != tPath::subExpert) _withdrawSubExpert(status);
}

// Board products: the sub-expert (0x2552 and 0x2553 take its values on a
// real device) and the immediate transfer settings.  USB products: the DMA
// settings with the bulk-transfer supervisor and the DMA expert bound to
// the task.
void tKORACDIOInputStreamSettingsBuilder::_initializeDataTransfer(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVHUXO100::tGUID& device = mCapabilities->getDeviceGUID();
  if (!_isUSB()) {
    const uint32_t kind = mCapabilities->getDataTransferKind(status);
    mSubExpert.reset(nQVKORAX100::tDataTransferSubExpertFactory::createInputDataTransferSubExpert(kind, status));
    if (status.isFatal()) return;
    // timingControllerPrimitiveID is read during build, here and for the immediate and DMA
    // settings below, so it must hold its value before build is called. Setting it later does not
    // reach the DMA or immediate settings.
    mSubExpert->initialize(mTask, device, mDeviceNode->propertyFlag, kSubExpertReserved, timingControllerPrimitiveID,
                           status);
    if (status.isFatal()) return;
    if (mDeviceNode->propertyFlag == 0) {
      const uint32_t onboardCapacityValue = mSubExpert->getValueFor2552(status);
      const uint32_t transferCapacityValue = mSubExpert->getValueFor2553(status);
      // Either attribute pointer may be null, which skips just that update. A nonzero propertyFlag
      // skips both the queries and the updates.
      if (onboardCapacity != nullptr) setEffectiveValue(*onboardCapacity, onboardCapacityValue, status);
      if (transferCapacity != nullptr) setEffectiveValue(*transferCapacity, transferCapacityValue, status);
      if (status.isFatal()) return;
    }
    mImmediate.initialize(*mTask, mKernelEnvironment, nQVSTL100::tString(kImmediateSupervisor), status);
    if (status.isFatal()) return;
    setPrimitiveFactoryName(mImmediate.settings.reference, nQVSTL100::tString(kImmediatePrimitiveFactory), status);
    if (status.isFatal()) return;
    mImmediate.settings.reference.timingPrimitiveID = timingControllerPrimitiveID;
    return;
  }
  const nQVTARNRLP100::tLimitsBlock* parameters = mCapabilities->getClockedDigitalParameters();
  // The checks go from the outside in: parameter block, name list, first name. That first name
  // becomes the DMA supervisor, so a USB product lacking any of the three ends build with the
  // missing-product-value status.
  if (parameters == nullptr || parameters->supervisorNames == nullptr || parameters->supervisorNames[0] == nullptr) {
    setStatus(status, kStatusProductValueMissing, kPath, __LINE__);
    return;
  }
  mDMA.initialize(*mTask, mKernelEnvironment, nQVSTL100::tString(parameters->supervisorNames[0]), status);
  if (status.isFatal()) return;
  mDMA.settings.timingPrimitiveID = timingControllerPrimitiveID;
  const nQVOBLA100::tGeneralIdentifier identifier(device, nQVSTL100::tString(kDMAPrimitiveName), 0, status);
  if (status.isFatal()) return;
  mDMA.settings.resourceID = identifier;
  if (mDMA.settings.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  // Only this USB branch creates mDMAExpert and only the board branch creates mSubExpert, which is
  // why the other methods test these pointers before use.
  mDMAExpert.reset(nQVFENNDX100::tDMAExpertFactory::createInputExpert(status, 0));
  if (status.isFatal()) return;
  mDMAExpert->bind(mTask, status);
}

// The flag is cleared even if the withdrawal fails, so the terminal and the control operations
// stop using the sub-expert in either case. On a USB product there is no sub-expert and only the
// flag is reset.
void tKORACDIOInputStreamSettingsBuilder::_withdrawSubExpert(nQVTRAX100::tStatus2& status) {
  if (mSubExpert) mSubExpert->withdraw(status);
  mSubExpertActive = 0;
}

// A buffered board stream: the values go to the sub-expert, which then
// carries the stream and its terminal.
void tKORACDIOInputStreamSettingsBuilder::_commitSubExpert(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!mSubExpert || mChannelGroup == nullptr) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  const nQVTARNRLP100::tProductDescriptorRecord* product = mCapabilities->getCaps(status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tBusDescriptor* bus = product->busDescriptor;
  const bool userMapping = mChannelGroup->getMemMapType() == 0;
  // Memory-map type 0 asks for user mapping, which needs a bus descriptor that declares itself
  // memory-map capable; a missing descriptor counts as not capable. The report names the
  // memory-mapping and transfer-mechanism attributes as the conflicting pair. Without user mapping
  // this check is passed over and only the next one applies.
  if (userMapping && (bus == nullptr || bus->memoryMappedCapable == 0)) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingU32Attribute(nAttributes::kDigitalInputMemoryMapping, 1);
    description.addConflictingEnumAttribute(nAttributes::kDigitalInputTransferMechanism,
                                            nValues::kTransferMechanismDMA);
    setStatus(status, kStatusUserMappingUnavailable, kPath, __LINE__, &description);
    return;
  }
  // The second entry of the boards' list of 16-bit values goes to the
  // sub-expert as both of its bus values.
  if (bus == nullptr || bus->sixteenBitValues == nullptr) {
    setStatus(status, kStatusProductValueMissing, kPath, __LINE__);
    return;
  }
  const uint32_t busValue = bus->sixteenBitValues[1];
  const tCDIODeviceNode& node = *mDeviceNode;
  nQVKORAX100::iInputDataTransferSubExpert& sub = *mSubExpert;
  sub.setSampleWidth(sampleWidth, status);
  sub.setAcquisitionType(static_cast<int32_t>(node.acquisitionType), status);
  sub.setSamplesPerChannel(node.samplesPerChannel, status);
  sub.setAttribute190FValue(node.startCount, status);
  sub.setBufferSize(node.bufferSize, status);
  sub.setWaitMode(static_cast<int32_t>(node.waitMode), status);
  // The node holds milliseconds and the sub-expert gets them divided by 1000, so 250 becomes 0.25.
  // _commitDMA hands the same field to its expert undivided.
  sub.setWaitTime(node.waitTimeMilliseconds / 1000.0, status);
  sub.setUserModeMapping(userMapping ? 1u : 0u, status);
  sub.setBusValue1(busValue, status);
  sub.setBusValue2(busValue, status);
  sub.setTransferSize(node.inputTransferRequestSize, status);
  sub.setOverwriteMode(
      node.overwriteFlag != 0 ? nValues::kOverwriteUnreadSamples : nValues::kDoNotOverwriteUnreadSamples, status);
  // The trigger type is derived from the pretrigger count alone: 0 means no reference trigger, and
  // any other count means a digital edge.
  sub.setReferenceTriggerType(node.pretriggerSamples != 0 ? nValues::kTriggerDigitalEdge : nValues::kNone, status);
  sub.setPretriggerSamples(node.pretriggerSamples, status);
  sub.setSampleClockRate(node.sampleClockRate, status);
  sub.setTransferCondition(node.inputTransferCondition.value, status);
  sub.setInputParameter(0, status);
  // The setters above share one status and are not checked singly; the single check after apply
  // covers them all.
  sub.apply(status);
  if (status.isFatal()) return;
  // Set only once apply has succeeded. From here on getTerminals and the control-operation methods
  // turn to the sub-expert, and the stream ID is asked of it rather than of a settings manager.
  mSubExpertActive = 1;
  const uint32_t streamID = sub.getStreamID(status);
  if (status.isNotFatal()) mChannelGroup->setInputStreamID(streamID);
}

// A buffered USB stream: the values go to the DMA expert, the DMA settings
// are deployed, and the DMA expert carries the terminal.
void tKORACDIOInputStreamSettingsBuilder::_commitDMA(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!mDMAExpert || mChannelGroup == nullptr) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  const nQVTARNRLP100::tProductDescriptorRecord* product = mCapabilities->getCaps(status);
  if (status.isFatal()) return;
  const tCDIODeviceNode& node = *mDeviceNode;
  nQVFENNDX100::iInputDMADataTransferExpert& dma = *mDMAExpert;
  const uint64_t buffer = node.bufferSize;
  const uint64_t transfer = node.inputTransferRequestSize;
  uint32_t transferFlag = 0;
  // The buffer must hold a whole number of transfers: 4096 with a transfer size of 1024 leaves no
  // remainder, while 1000 leaves 96 and is reported with both values. A transfer size of 0 skips
  // the test, which also avoids a division by zero, and leaves the flag at 0.
  if (transfer != 0) {
    if (buffer % transfer != 0) {
      tGenericStatusDescription description;
      addPropertyIDReportItem(description, nReportItems::kAttribute, nQVTARNR100::nAttributes::kTransferRequestSize);
      addU64ReportItem(description, nReportItems::kValue, transfer, description.itemStatus);
      addU64ReportItem(description, nReportItems::kBufferSize, buffer, description.itemStatus);
      setStatus(status, kStatusTransferSizeNotMultiple, kPath, kLineTransferSizeNotMultiple, &description);
      return;
    }
    if (transfer > 0xFFFFFFFFu && status.isNotFatal()) setStatus(status, kStatusTooLarge, kPath, __LINE__);
    transferFlag = 1;
  }
  // The low 32 bits are handed over even when they do not hold the value;
  // the expert then sees the error in the status.
  dma.setTransferSize(static_cast<uint32_t>(transfer), status);
  dma.setTransferSizeFlag(transferFlag, status);
  const uint32_t rawDataWidth = getRawDataWidth(status);
  dma.setDeviceGUID(mCapabilities->getDeviceGUID(), status);
  dma.setRawDataWidth(rawDataWidth, status);
  // A nonzero start count sets the flag even for a finite acquisition; only a non-continuous
  // acquisition with start count 0 passes 0.
  dma.setAcquisitionFlag(node.acquisitionType == nValues::kAcquisitionContinuous || node.startCount != 0 ? 1u : 0u,
                         status);
  dma.setSampleClockRate(node.sampleClockRate, status);
  dma.setPretriggerSamples(node.pretriggerSamples, status);
  dma.setSamplesPerChannel(node.samplesPerChannel, status);
  dma.setReferenceTriggerKind(node.referenceTriggerKind, status);
  // The buffer size has the same 32-bit limit as the transfer size: 0x100000000 would arrive as 0,
  // so the too-large error is put into the status before the call. The isNotFatal test keeps an
  // earlier fatal error from being replaced.
  if (buffer > 0xFFFFFFFFu && status.isNotFatal()) setStatus(status, kStatusTooLarge, kPath, __LINE__);
  dma.setBufferSize(static_cast<uint32_t>(buffer), status);
  dma.setOverwriteFlag(node.overwriteFlag, status);
  nQVFENNDR100::tDMAConfigParamBlock block;
  // The raw data width fills both width keys, and the lane entry is a constant 4 that does not
  // follow the builder's laneWidth member.
  block.set(kConfigRawWidth, rawDataWidth, status);
  block.set(kConfigLanes, 4, status);
  block.set(kConfigSampleWidth, rawDataWidth, status);
  dma.setConfigurationBlock(block, status);
  // The node's wait modes are translated into the expert's own codes: poll gives 4, yield 2, and
  // sleep 3 together with a wait time. A mode not listed sets no code. The blocking mode returns
  // before apply and mDMA.commit, so this call deploys nothing for it.
  switch (node.waitMode) {
    case nValues::kWaitModeBlock: {
      // The bulk transfer cannot block for samples.
      tConflictingAttributesStatusDescription description;
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kReadWaitMode,
                                              static_cast<int32_t>(node.waitMode));
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kAcquisitionType,
                                              static_cast<int32_t>(node.acquisitionType));
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kBufferSize, buffer);
      setStatus(status, kStatusWaitModeBuffered, kPath, __LINE__, &description);
      return;
    }
    case nValues::kWaitModePoll:
      dma.setWaitModeCode(4, status);
      break;
    case nValues::kWaitModeYield:
      dma.setWaitModeCode(2, status);
      break;
    case nValues::kWaitModeSleep:
      dma.setWaitModeCode(3, status);
      dma.setWaitTime(node.waitTimeMilliseconds, status);
      break;
    default:
      break;
  }
  const nQVTARNRLP100::tBusDescriptor* bus = product->busDescriptor;
  // The path was chosen through _isUSB, but the bulk parameters also require the descriptor itself
  // to name the USB bus; with no descriptor they are left unset.
  if (bus != nullptr && bus->busType == nQVTARNRLP100::kBusTypeUSB) {
    dma.setBulkParameter1(255, status);
    dma.setBulkParameter2(2, status);
    dma.setBulkParameter3(node.inputUSBTransferSize.value, status);
    dma.setBulkParameter4(node.inputUSBTransferCount.value, status);
    // Only the words 0, 1 and 2 are passed on; with 3 or more the expert's transfer mode is not
    // touched here.
    if (bus->transferModeWord <= 2) dma.setTransferMode(bus->transferModeWord, status);
    dma.setBulkParameter5(7, status);
    dma.setPretriggerFlag(node.pretriggerSamples != 0 ? 1u : 0u, status);
  }
  dma.setRawDataWidth2(rawDataWidth, status);
  dma.apply(status);
  if (status.isFatal()) return;
  // The acquisition code has two values: 2 for finite, and 1 for every other type.
  mDMA.settings.acquisitionCode = node.acquisitionType == nValues::kAcquisitionFinite ? 2 : 1;
  mDMA.settings.startCount = node.startCount;
  mDMA.settings.dataWord = rawDataWidth;
  // The order matters: the reported value is read after apply has succeeded, stored as transferID,
  // and only then are the settings committed, so what is deployed already refers to the applied
  // transfer.
  const uint32_t reported = dma.getReportedValue(status);
  if (status.isFatal()) return;
  mDMA.settings.transferID = reported;
  mDMA.commit(status);
  if (status.isFatal()) return;
  const uint32_t streamID = dma.getStreamID(status);
  if (status.isNotFatal()) mChannelGroup->setInputStreamID(streamID);
}

void tKORACDIOInputStreamSettingsBuilder::_commitImmediate(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tInputImmediateTransferRecord& r = mImmediate.settings.record;
  r.pollMode = 2;
  r.channelCount = 1;
  r.valueWidth = 4;
  r.finite = mDeviceNode->acquisitionType == nValues::kAcquisitionFinite ? 1u : 0u;
  r.totalSamples = mDeviceNode->samplesPerChannel;
  r.hardwareTimed = 1;
  // The record holds a period, not a rate: a sample clock rate of 1000 is stored as 0.001 in
  // fixed-point form.
  toFixedPoint64x64(1.0 / mDeviceNode->sampleClockRate, r.samplePeriod);
  // The terminal gets the primitive ID before the commit and the channel group gets it afterwards,
  // so both agree only as long as the commit leaves the ID unchanged.
  _updateTerminal(mKernelEnvironment, getRawDataWidth(status), mImmediate.runtimePrimitiveID, mStreamFlavor.get(),
                  status);
  mImmediate.commit(status);
  if (status.isNotFatal() && mChannelGroup != nullptr) mChannelGroup->setInputStreamID(mImmediate.runtimePrimitiveID);
}

// Commits no settings of its own; it points the terminal and the channel group at an existing
// primitive. Environment and ID are picked by the same test and must stay paired: the user ones
// for memory-map type 0, the kernel ones otherwise, also when there is no channel group.
void tKORACDIOInputStreamSettingsBuilder::_commitSinglePoint(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const bool userMode = mChannelGroup != nullptr && mChannelGroup->getMemMapType() == 0;
  const uint32_t primitiveID = userMode ? userHWTSPPrimitiveID : kernelHWTSPPrimitiveID;
  _updateTerminal(userMode ? mUserEnvironment : mKernelEnvironment, getRawDataWidth(status), primitiveID,
                  mStreamFlavor.get(), status);
  if (status.isNotFatal() && mChannelGroup != nullptr) mChannelGroup->setInputStreamID(primitiveID);
}

void tKORACDIOInputStreamSettingsBuilder::_buildChangeDetectionMasks(nQVTRAX100::tStatus2& status) {
  tChangeDetectionMasks masks;
  // A false result skips the change-detection commit; the caller then goes by the status to decide
  // whether the stream itself is still committed.
  if (!collectChangeDetectionMasks(mCapabilities->getPortList().size(), *mCapabilities, *mLineTree, *mDeviceNode, masks,
                                   kPath, status))
    return;
  commitChangeDetection(masks.first, masks.second, masks.all, status);
}

void tKORACDIOInputStreamSettingsBuilder::commitChangeDetection(const nQVSTL100::tVector<uint32_t>& firstMasks,
                                                                const nQVSTL100::tVector<uint32_t>& secondMasks,
                                                                const nQVSTL100::tVector<uint32_t>& unionMasks,
                                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tKORAChangeDetectionSettings& cd = mChangeDetection.settings;
  const nQVOBLA100::tGeneralIdentifier identifier(mCapabilities->getDeviceGUID(),
                                                  nQVSTL100::tString(kChangeDetectionPrimitiveName), 0, status);
  if (status.isFatal()) return;
  cd.trailing1 = mDeviceNode->lineValueCopy;  // the device node's copy of attribute 0x2250
  cd.resourceID = identifier;
  if (cd.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  // Port 0 keeps its full 32-bit masks, while port 1 is cut to its low 16 bits, so 0x00012345
  // becomes 0x2345. The first and second masks of higher ports are not used; such ports appear
  // only through the union masks below.
  cd.record.port0FirstMask = maskOf(firstMasks, 0);
  cd.record.port0SecondMask = maskOf(secondMasks, 0);
  cd.record.port1FirstMask = static_cast<uint16_t>(maskOf(firstMasks, 1) & 0xFFFFu);
  cd.record.port1SecondMask = static_cast<uint16_t>(maskOf(secondMasks, 1) & 0xFFFFu);
  mChangeDetection.commit(status);
  if (status.isFatal()) return;
  // The node is updated only after the commit succeeded, so its deployed mark and primitive ID
  // belong together. remove resets both.
  mDeviceNode->changeDetectionPrimitiveID = mChangeDetection.runtimePrimitiveID;
  mDeviceNode->changeDetectionDeployed = 1;
  // With the per-port settings switched off, the holders are withdrawn so that settings from an
  // earlier commit do not stay deployed beside the new masks.
  if (mDeviceNode->changeDetectionPortSettingsEnable == 0) {
    for (tImmedDigSettingsHolder* holder : mHolders) holder->withdraw(status);
    return;
  }
  for (size_t port = 0; port < mPortSettings.size() && port < mHolders.size(); ++port) {
    tKORACDIOImmedDigSettings& settings = *mPortSettings[port];
    nQVWIRO110::tImmedDigSettings& immediate = immediatePart(settings);
    // A port without a union entry gets mask 0 and is still committed. If a later port fails, the
    // earlier ones stay committed until remove withdraws every holder.
    immediate.lineMask = maskOf(unionMasks, port);
    immediate.directionMode = 0;
    immediate.field2 = 0;
    immediate.field3 = 0;
    settings.laneWidth = laneWidth;
    settings.laneIndex = laneIndex;
    mHolders[port]->commit(status);
    if (status.isFatal()) return;
  }
}

// Used by the immediate and single-point commits only. On the two buffered paths the terminal
// comes from the expert that carries the stream, so mTerminal is not refreshed there.
void tKORACDIOInputStreamSettingsBuilder::_updateTerminal(const nQVOBLA100::tEnvironmentID& environment,
                                                          uint32_t rawDataWidth, uint32_t primitiveID,
                                                          const nQVQUIB200::iStreamFlavor* flavor,
                                                          nQVTRAX100::tStatus2& status) {
  nStreamBuilder::updateTerminal(mTerminal, mTerminalChanged, environment, rawDataWidth, primitiveID, flavor, status);
}

void tKORACDIOInputStreamSettingsBuilder::remove(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Each step works on a fresh local status, so a failed withdrawal does not make the following
  // ones return early; its result is then merged into the caller's status. With one shared status,
  // the first fatal error could leave the rest deployed.
  const auto step = [&status](auto&& withdraw) {
    nQVTRAX100::tStatus2 local;
    withdraw(local);
    mergeStatus(status, local);
  };
  // The settings are withdrawn before the expert is released, the reverse of _commitDMA, which
  // applies the expert first. If the settings were not deployed, the expert is not released here.
  step([&](nQVTRAX100::tStatus2& s) {
    if (!mDMA.isDeployed()) return;
    mDMA.remove(s);
    if (mDMAExpert) mDMAExpert->release(s);
  });
  step([&](nQVTRAX100::tStatus2& s) { mImmediate.remove(s); });
  step([&](nQVTRAX100::tStatus2& s) { mChangeDetection.remove(s); });
  // Testing before decrementing lets the unsigned index run down to 0 without wrapping: three
  // holders are visited as 2, 1, 0, and an empty vector is not entered.
  for (size_t i = mHolders.size(); i-- > 0;) {
    step([&](nQVTRAX100::tStatus2& s) { mHolders[i]->withdraw(s); });
  }
  if (mDeviceNode != nullptr) {
    mDeviceNode->changeDetectionPrimitiveID = kNoRuntimePrimitiveID;
    mDeviceNode->changeDetectionDeployed = 0;
  }
  step([&](nQVTRAX100::tStatus2& s) { _withdrawSubExpert(s); });
}

// Lists only what is deployed, beginning with the stream's carrier and followed by the port
// settings and change detection. A single-point stream has no carrier managed here, so it adds no
// operation for the stream itself.
void tKORACDIOInputStreamSettingsBuilder::addCommitControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mImmediate.isDeployed()) collector.add({mImmediate.runtimePrimitiveID, nControlOperations::kCommit}, status);
  if (status.isNotFatal() && mDMA.isDeployed()) {
    collector.add({mDMA.runtimePrimitiveID, nControlOperations::kCommit}, status);
    if (mDMAExpert) mDMAExpert->addCommitControlOperations(collector, status);
  }
  if (status.isNotFatal() && mSubExpertActive != 0 && mSubExpert)
    mSubExpert->addCommitControlOperations(collector, status);
  for (const tImmedDigSettingsHolder* h : mHolders) {
    if (status.isNotFatal() && h->isDeployed())
      collector.add({h->getRuntimePrimitiveID(), nControlOperations::kCommit}, status);
  }
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, nControlOperations::kCommit}, status);
}

// The DMA and sub-expert operations are listed ahead of change detection, so the buffered transfer
// comes first in the start list. For DMA the expert's own operations sit between the auxiliary
// start and the start of the settings primitive.
void tKORACDIOInputStreamSettingsBuilder::addStartControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                                                    nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mDMA.isDeployed()) {
    collector.add({mDMA.runtimePrimitiveID, nControlOperations::kAuxiliaryStart}, status);
    if (status.isNotFatal() && mDMAExpert) mDMAExpert->addStartControlOperations(collector, status);
    if (status.isNotFatal()) collector.add({mDMA.runtimePrimitiveID, nControlOperations::kStart}, status);
  }
  if (status.isNotFatal() && mSubExpertActive != 0 && mSubExpert)
    mSubExpert->addStartControlOperations(collector, status);
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, nControlOperations::kStart}, status);
  if (status.isNotFatal() && mImmediate.isDeployed())
    collector.add({mImmediate.runtimePrimitiveID, nControlOperations::kStart}, status);
}

// Lists change detection, sub-expert and DMA in the reverse of their start order. The DMA bracket
// is reversed too: stop, then the expert's operations, then the auxiliary stop.
void tKORACDIOInputStreamSettingsBuilder::addStopControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                                                   nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, nControlOperations::kStop}, status);
  if (status.isNotFatal() && mSubExpertActive != 0 && mSubExpert)
    mSubExpert->addStopControlOperations(collector, status);
  if (status.isNotFatal() && mDMA.isDeployed()) {
    collector.add({mDMA.runtimePrimitiveID, nControlOperations::kStop}, status);
    if (status.isNotFatal() && mDMAExpert) mDMAExpert->addStopControlOperations(collector, status);
    if (status.isNotFatal()) collector.add({mDMA.runtimePrimitiveID, nControlOperations::kAuxiliaryStop}, status);
  }
}

// Goes backwards through the commit order of change detection, sub-expert, DMA and immediate
// settings. Within DMA the expert's operations now precede the settings primitive, where commit
// lists the primitive first.
void tKORACDIOInputStreamSettingsBuilder::addUncommitControlOperations(
    nQVWIXO100::tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, nControlOperations::kUncommit}, status);
  if (status.isNotFatal() && mSubExpertActive != 0 && mSubExpert)
    mSubExpert->addUncommitControlOperations(collector, status);
  if (status.isNotFatal() && mDMA.isDeployed()) {
    if (mDMAExpert) mDMAExpert->addUncommitControlOperations(collector, status);
    if (status.isNotFatal()) collector.add({mDMA.runtimePrimitiveID, nControlOperations::kUncommit}, status);
  }
  if (status.isNotFatal() && mImmediate.isDeployed())
    collector.add({mImmediate.runtimePrimitiveID, nControlOperations::kUncommit}, status);
}

}  // namespace nQVTARNX100
