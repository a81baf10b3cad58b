/*
 * Builds and runs the output side of a digital I/O task, choosing one of four transfer paths:
 * mapped or kernel single point, FIFO, data-transfer sub-expert, or DMA on USB. The build method
 * must come first, because it stores the task, line tree, device node and capabilities and creates
 * the transfer objects that everything later uses. After that, commit picks a path from the
 * acquisition type, buffer size and bus, withdraws objects of other paths, and configures the
 * chosen one. Each successful path also sets up a read-back stream on the line tree's first port.
 * The terminal and control-operation methods then look at what is deployed or active, not at the
 * path choice, to decide what to report.
 */
#include "module/dio/tKORACDIOOutputStreamSettingsBuilder.h"

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/streamBuilderSupport.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/timingFunctions.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/device/deviceExpertUtilities.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/joltu/identifiers.h"
#include "platform/korau/pllSettings.h"

namespace nQVTARNX100 {

using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::mergeStatus;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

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

constexpr uint32_t kSubExpertReservedWord = 7;
// Equal to the word above but used independently: this one numbers the mapped-I/O resource
// identifier, the other goes to the sub-expert's initialize, so one can change without the other.
constexpr uint32_t kMappedIOResourceNumber = 7;
constexpr uint32_t kSecondBoardValue = 512;
// Combined with the device GUID and number 0 to form the resource ID in the DMA settings.
constexpr char kEndpointManager[] = "MeldEndpointManager";

// Passed with __LINE__ to setStatus and tokenCast here, so that an error can be traced to its
// place in this source.
const char* const kPath = kKORACDIOOutputStreamBuilderPath;

// The local status of one withdrawal step, merged into the caller's.
template <class F>
void mergedStep(nQVTRAX100::tStatus2& status, F&& step) {
  // Starting from a fresh status lets a step run even when an earlier step has already put a fatal
  // error in the caller's status.
  nQVTRAX100::tStatus2 local;
  step(local);
  mergeStatus(status, local);
}

// Keeps the lower half only: 0x100000010 becomes 0x10. Callers that must not lose bits compare the
// value with 0xFFFFFFFF first and set kStatusTooLarge.
uint32_t low32(uint64_t value) noexcept { return static_cast<uint32_t>(value & 0xFFFFFFFFu); }

}  // namespace

QV_REGISTER_CLASS(tKORACDIOOutputStreamSettingsBuilder, "nQVTARNX100::tKORACDIOOutputStreamSettingsBuilder",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVWIXO100::iDigStreamBuilder));

tKORACDIOOutputStreamSettingsBuilder::tKORACDIOOutputStreamSettingsBuilder() noexcept = default;

tKORACDIOOutputStreamSettingsBuilder::~tKORACDIOOutputStreamSettingsBuilder() = default;

bool tKORACDIOOutputStreamSettingsBuilder::_isUSB() const noexcept { return nStreamBuilder::isUSB(mCapabilities); }

// Has no status parameter, so an error from getCaps stays in a local status. Missing capabilities,
// product record or bus descriptor all read as "mapping not allowed".
bool tKORACDIOOutputStreamSettingsBuilder::_allowsUserModeMapping() const noexcept {
  if (mCapabilities == nullptr) return false;
  nQVTRAX100::tStatus2 local;
  const nQVTARNRLP100::tProductDescriptorRecord* product = mCapabilities->getCaps(local);
  return product != nullptr && product->busDescriptor != nullptr && product->busDescriptor->memoryMappedCapable != 0;
}

uint32_t tKORACDIOOutputStreamSettingsBuilder::getRawDataWidth(nQVTRAX100::tStatus2& status) {
  return nStreamBuilder::rawDataWidth(mCapabilities, status);
}

// A return of 0 means either a fatal status, no capabilities or no limits block; none of these
// adds an error of its own, so a caller cannot tell them from a depth of 0.
uint32_t tKORACDIOOutputStreamSettingsBuilder::getSampleCapacity(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mCapabilities == nullptr) return 0;
  const nQVTARNRLP100::tLimitsBlock* parameters = mCapabilities->getClockedDigitalParameters();
  return parameters != nullptr ? parameters->outputDepth : 0;
}

// Bytes per sample times samples: a raw width of 4 and an output depth of 2048 give 8192. It is 0
// whenever the sample capacity is 0.
uint32_t tKORACDIOOutputStreamSettingsBuilder::getByteCapacity(nQVTRAX100::tStatus2& status) {
  return getRawDataWidth(status) * getSampleCapacity(status);
}

// Without a channel group the ID is dropped silently, since the group is optional throughout this
// class.
void tKORACDIOOutputStreamSettingsBuilder::_setOutputStreamID(uint32_t id) noexcept {
  if (mChannelGroup != nullptr) mChannelGroup->setOutputStreamID(id);
}

// Hands out one output source, tried in a fixed order: an active sub-expert, then a deployed DMA
// transfer, then the builder's own terminal, which serves the single-point and FIFO paths.
void tKORACDIOOutputStreamSettingsBuilder::getTerminals(nQVQUIB200::tTerminalAdder& collector, uint32_t& count,
                                                        nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The object exists from build onwards on boards, so its presence alone proves nothing. The
  // active flag is set only after a successful apply in _commitSubExpert.
  if (mSubExpert && mSubExpertActive != 0) {
    mSubExpert->getTerminalProvider()->provideTerminals(collector, count, status);
  } else if (mDMAExpert && mDMA.isDeployed()) {
    mDMAExpert->getTerminalProvider()->provideTerminals(collector, count, status);
  } else {
    count = 1;
    // The change mark is cleared once the terminal is handed out; updateTerminal receives the same
    // flag on the next single-point or FIFO commit.
    mTerminalChanged = 0;
    collector.add(mTerminal, status);
  }
  // The read-back stream's terminal always follows; the count stays that
  // of the output terminal.
  collector.add(mReadBackTerminal, status);
}

// Stores the pointers first, because _initializeDataTransfer reads the task, node and capabilities
// without checking them. The control provider argument is ignored. A null channel group is
// accepted here, and the commit methods test for it.
void tKORACDIOOutputStreamSettingsBuilder::build(nQVQATA200::iTaskFacade* task, nQVWIXO100::iDigControlProviderExpert*,
                                                 nQVWIXO100::tDigDeviceCapabilities* capabilities,
                                                 nQVWIXO100::tLineTree* lineTree,
                                                 nQVWIXO100::tChannelGroup* channelGroup,
                                                 nQVTRAX100::tStatus2& status) {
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
  mChannelGroup = channelGroup;

  mOutputFlavor.reset(nQVQUIB200::tStreamFlavorFactory::createOutputStreamFlavor(status));
  if (!mOutputFlavor) {
    // The memory error is set only if the factory reported nothing fatal itself, so that its own
    // error stands.
    if (status.isNotFatal()) setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  mInputFlavor.reset(nQVQUIB200::tStreamFlavorFactory::createInputStreamFlavor(status));
  if (!mInputFlavor) {
    if (status.isNotFatal()) setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  _initializeDataTransfer(status);
  nStreamBuilder::chooseMemMapType(mTask, mChannelGroup, *mDeviceNode, *mCapabilities, status);
}

// Prepares every object that some later path may need, since the path itself is chosen only at
// commit. Boards get the sub-expert, FIFO and mapped I/O; USB devices get the DMA transfer with
// its expert, and mapped I/O where the bus allows it; both get the read-back objects. Each fatal
// error ends the setup at that step.
void tKORACDIOOutputStreamSettingsBuilder::_initializeDataTransfer(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tLimitsBlock* parameters = mCapabilities->getClockedDigitalParameters();
  // The name table is indexed below for the FIFO or the bulk transfer supervisor, so it has to
  // exist on either kind of bus.
  if (parameters == nullptr || parameters->supervisorNames == nullptr) {
    setStatus(status, kStatusInvalidIndex, kPath, __LINE__);
    return;
  }
  const nQVHUXO100::tGUID& device = mCapabilities->getDeviceGUID();
  if (!_isUSB()) {
    // Step 1: the sub-expert, made for the data-transfer kind of the product's
    // timing-ASIC capabilities.
    const uint32_t kind = mCapabilities->getDataTransferKind(status);
    mSubExpert.reset(nQVKORAX100::tDataTransferSubExpertFactory::createOutputDataTransferSubExpert(kind, status));
    if (status.isFatal()) return;
    if (!mSubExpert) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    // Initialized is not the same as in use: the flag stays 0 until a commit applies the
    // sub-expert, which keeps it out of terminals and control operations.
    mSubExpertActive = 0;
    mSubExpert->initialize(mTask, device, mDeviceNode->propertyFlag, kSubExpertReservedWord,
                           timingControllerPrimitiveID, status);
    if (status.isFatal()) return;
    // Only with a property flag of 0 are the two capacities asked of the sub-expert and published
    // as effective values. Either attribute may be absent; its value is then read but not stored.
    if (mDeviceNode->propertyFlag == 0) {
      const uint32_t onboardCapacityValue = mSubExpert->getValueFor2552(status);
      if (onboardCapacity != nullptr) setEffectiveValue(*onboardCapacity, onboardCapacityValue, status);
      const uint32_t transferCapacityValue = mSubExpert->getValueFor2553(status);
      if (transferCapacity != nullptr) setEffectiveValue(*transferCapacity, transferCapacityValue, status);
      if (status.isFatal()) return;
    }
    // Step 2: the FIFO transfer.
    mFIFO.initialize(*mTask, mKernelEnvironment,
                     nQVSTL100::tString(parameters->supervisorNames[nQVTARNRLP100::kCDIOOutputFIFOTransferSupervisor]),
                     status);
    if (status.isFatal()) return;
    // The timing controller ID is copied during build, here and into the DMA settings below, so it
    // must already have its value when build is called.
    mFIFO.settings.timingPrimitiveID = timingControllerPrimitiveID;
  }
  // Step 3: the mapped-I/O settings of the single-point path, which deploys
  // them whenever its memory-map type is 0.  The compile gives a
  // single-point task that type only where the bus descriptor allows
  // user-mode mapping, so they exist there too: on every board, and on a USB
  // device whose bus allows it.
  if (!_isUSB() || _allowsUserModeMapping()) {
    const nQVOBLA100::tGeneralIdentifier mappedIO(
        device, nQVSTL100::tString(nQVKORAR100::nResourceNames::kSubsystemWithStreamCircuitMappedIO),
        static_cast<int32_t>(kMappedIOResourceNumber), status);
    if (status.isFatal()) return;
    // The identifier reports a failed allocation through its own query, so it is checked in
    // addition to the status before the identifier is used.
    if (mappedIO.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    mMappedIO.initialize(mTask, mKernelEnvironment, mUserEnvironment, mappedIO, mDeviceNode->propertyFlag, status);
    if (status.isFatal()) return;
  }
  if (_isUSB()) {
    // Step 4: the DMA transfer and its expert.
    mDMA.initialize(*mTask, mKernelEnvironment,
                    nQVSTL100::tString(parameters->supervisorNames[nQVTARNRLP100::kCDIOOutputBulkTransferSupervisor]),
                    status);
    if (status.isFatal()) return;
    mDMA.settings.timingPrimitiveID = timingControllerPrimitiveID;
    mDMA.settings.resourceID = nQVOBLA100::tGeneralIdentifier(device, nQVSTL100::tString(kEndpointManager), 0, status);
    if (status.isFatal()) return;
    if (mDMA.settings.resourceID.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    mDMAExpert.reset(nQVFENNDX100::tDMAExpertFactory::createOutputExpert(status, 0));
    if (status.isFatal()) return;
    if (!mDMAExpert) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    mDMAExpert->bind(mTask, status);
    if (status.isFatal()) return;
  }
  // Step 5: the read-back stream.
  mReadBackReader.initialize(*mTask, mKernelEnvironment, nQVSTL100::tString(nQVWIRO100::kImmedDigReaderSupName),
                             status);
  if (status.isFatal()) return;
  mReadBackStream.initialize(*mTask, mKernelEnvironment, nQVSTL100::tString(nQVWIRO100::kDigInputStreamSupName),
                             status);
}

// Reads the device node without a null check; commit tests it beforehand.
tKORACDIOOutputStreamSettingsBuilder::tPath tKORACDIOOutputStreamSettingsBuilder::_choosePath() const noexcept {
  // Tested first, so a single-point task takes this path whatever its buffer size and on either
  // kind of bus.
  if (mDeviceNode->acquisitionType == nValues::kAcquisitionHardwareTimedSinglePoint) return tPath::singlePoint;
  const bool usb = _isUSB();
  if (mDeviceNode->bufferSize != 0) return usb ? tPath::dma : tPath::subExpert;
  // Here the buffer size is 0 and the task is not single point. A board can still feed its FIFO
  // directly, while a USB device has no path for this. With a buffer size of 1000 the line above
  // would have chosen DMA on USB and the sub-expert on a board.
  return usb ? tPath::refused : tPath::fifo;
}

// Withdraws what an earlier commit may have left on another path, but leaves the chosen path's
// object in place for its own commit to update. A refused path changes nothing, so the previous
// deployment stays as it was.
void tKORACDIOOutputStreamSettingsBuilder::_startFresh(tPath path, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || path == tPath::refused) return;
  if (path != tPath::subExpert) _withdrawSubExpert(status);
  if (path != tPath::fifo) mFIFO.remove(status);
  if (path != tPath::singlePoint) mMappedIO.remove(status);
}

void tKORACDIOOutputStreamSettingsBuilder::commit(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mDeviceNode == nullptr) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  // The choice is made anew at each commit, so a changed buffer size or acquisition type in the
  // device node can move the task to another path.
  const tPath path = _choosePath();
  // Must run before the new path is committed. If a withdrawal fails fatally, the commit method
  // called below returns at once and nothing new is configured.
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
    case tPath::fifo:
      _commitFIFO(status);
      break;
    case tPath::refused:
      setStatus(status, kStatusTimedUnbufferedUSB, kPath, __LINE__);
      break;
  }
}

// Clears the active flag even when withdraw fails, so the sub-expert is no longer asked for
// terminals or control operations.
void tKORACDIOOutputStreamSettingsBuilder::_withdrawSubExpert(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || !mSubExpert) return;
  mSubExpert->withdraw(status);
  mSubExpertActive = 0;
}

// Starts from the kernel environment and primitive, and switches both to the user-mode pair only
// for memory-map type 0. The two must change together, because the terminal is given both.
void tKORACDIOOutputStreamSettingsBuilder::_commitSinglePoint(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVOBLA100::tEnvironmentID* environment = &mKernelEnvironment;
  uint32_t primitiveID = kernelHWTSPPrimitiveID;
  if (mChannelGroup != nullptr && mChannelGroup->getMemMapType() == 0) {
    // The mapped-I/O settings hold only what initialize gave them, so their
    // update is not compared with the last commit as the module's own
    // settings are: the single-point path deploys them with changed 0.
    mMappedIO.deploy(status, 0);
    environment = &mUserEnvironment;
    primitiveID = userHWTSPPrimitiveID;
  } else {
    // _startFresh spares the mapped-I/O settings on this path, so a task that has moved from
    // mapped to kernel access has to drop them here.
    mMappedIO.remove(status);
  }
  const uint32_t width = getRawDataWidth(status);
  nStreamBuilder::updateTerminal(mTerminal, mTerminalChanged, *environment, width, primitiveID, mOutputFlavor.get(),
                                 status);
  _setUpReadBackStream(width, status);
  // The output stream ID is given to the channel group only when the read-back stream was set up
  // too, so a failed commit does not announce a new one.
  if (status.isNotFatal()) _setOutputStreamID(primitiveID);
}

void tKORACDIOOutputStreamSettingsBuilder::_commitFIFO(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t width = getRawDataWidth(status);
  nQVTARNR100::tOutputFIFOTransferSettings& fifo = mFIFO.settings;
  fifo.mode = width;
  fifo.bytesPerScan = width;
  // Only a finite acquisition gives 1; any other type that reaches this path gives 0.
  fifo.notContinuous = mDeviceNode->acquisitionType == nValues::kAcquisitionFinite ? 1u : 0u;
  fifo.samplesPerChannel = mDeviceNode->outputSamplesPerChannel;
  // Committed before the terminal is updated: if it fails, the terminal keeps its earlier
  // primitive ID and flavor.
  mFIFO.commit(status);
  if (status.isFatal()) return;
  nStreamBuilder::updateTerminal(mTerminal, mTerminalChanged, mKernelEnvironment, width, mFIFO.runtimePrimitiveID,
                                 mOutputFlavor.get(), status);
  _setUpReadBackStream(width, status);
  if (status.isNotFatal()) _setOutputStreamID(mFIFO.runtimePrimitiveID);
}

// Passes the node's settings to the sub-expert through its setters and lets apply put them into
// effect. The setters share the caller's status, which is tested once after apply.
void tKORACDIOOutputStreamSettingsBuilder::_commitSubExpert(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!mSubExpert) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  nQVTRAX100::tStatus2 local;
  // A failed lookup is kept out of the caller's status and simply leaves no bus descriptor. That
  // refuses a mapped task below, but lets an unmapped one go on with a bus value of 0.
  const nQVTARNRLP100::tProductDescriptorRecord* product = mCapabilities->getCaps(local);
  const nQVTARNRLP100::tBusDescriptor* bus = product != nullptr ? product->busDescriptor : nullptr;
  // Without a channel group the type counts as 1, which means no user-mode mapping.
  const uint32_t memMapType = mChannelGroup != nullptr ? mChannelGroup->getMemMapType() : 1;
  // Type 0 asks for mapping the bus must support. The error description names the two attributes
  // that conflict, so the user can see which settings to change.
  if (memMapType == 0 && (bus == nullptr || bus->memoryMappedCapable == 0)) {
    nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription description;
    description.addConflictingU32Attribute(nAttributes::kDigitalOutputMemoryMapping, 1);
    description.addConflictingEnumAttribute(nAttributes::kDigitalOutputTransferMechanism,
                                            nValues::kTransferMechanismDMA);
    setStatus(status, kStatusUserMappingUnavailable, kPath, __LINE__, &description);
    return;
  }
  const tCDIODeviceNode& node = *mDeviceNode;
  nQVKORAX100::iOutputDataTransferSubExpert& sub = *mSubExpert;
  // The second entry of the board's 16-bit list; the list is absent on USB.
  const uint32_t busValue1 = bus != nullptr && bus->sixteenBitValues != nullptr ? bus->sixteenBitValues[1] : 0u;
  sub.setSampleWidth(sampleWidth, status);
  sub.setAcquisitionType(node.acquisitionType, status);
  sub.setSamplesPerChannel(node.outputSamplesPerChannel, status);
  sub.setAttribute190FValue(node.startCount, status);
  sub.setBufferSize(node.bufferSize, status);
  sub.setWaitMode(node.waitMode, status);
  // The node holds milliseconds and the sub-expert takes seconds: 250 becomes 0.25. The cast keeps
  // the division in floating point, as an integer division would turn it into 0.
  sub.setWaitTime(static_cast<double>(node.waitTimeMilliseconds) / 1000.0, status);
  sub.setUserModeMapping(memMapType == 0 ? 1u : 0u, status);
  sub.setBusValue1(busValue1, status);
  sub.setBusValue2(kSecondBoardValue, status);
  sub.setTransferSize(node.outputTransferRequestSize, status);
  sub.setRegenerationMode(node.regenerationFlag != 0 ? nValues::kAllowRegeneration : nValues::kDoNotAllowRegeneration,
                          status);
  sub.setAttribute2265Value(node.outputOnboardOnly.value, status);
  sub.setByteCapacity(getByteCapacity(status), status);
  // Uses the sample width, not the raw data width used for the byte capacity above: a width of 2
  // and a limit of 1000 give 2000 bytes.
  sub.setBufferBytes(sampleWidth * outputBufferLimit, status);
  sub.setOutputParameter(1, status);
  sub.setTransferCondition(node.outputTransferCondition.value, status);
  sub.apply(status);
  if (status.isFatal()) return;
  // Set only after a successful apply. From here on getTerminals and the control-operation methods
  // use the sub-expert.
  mSubExpertActive = 1;
  _setOutputStreamID(sub.getStreamID(status));
  _setUpReadBackStream(getRawDataWidth(status), status);
}

// Fills in the DMA expert first and applies it, then copies the matching fields into the DMA
// transfer settings and commits those. A bad transfer size or the blocking wait mode returns
// before apply, so nothing of the new configuration takes effect.
void tKORACDIOOutputStreamSettingsBuilder::_commitDMA(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!mDMAExpert) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  const tCDIODeviceNode& node = *mDeviceNode;
  nQVFENNDX100::iOutputDMADataTransferExpert& dma = *mDMAExpert;
  const uint64_t bufferSize = node.bufferSize;
  const uint32_t width = getRawDataWidth(status);
  const uint32_t onboardOnly = node.outputOnboardOnly.value;
  // Step 1: the transfer size divides the buffer.
  const uint64_t transferSize = node.outputTransferRequestSize;
  uint32_t transferSizeFlag = 0;
  // Zero means that no size was requested. It is passed on with a flag of 0, and it must be caught
  // here because the test below divides by it.
  if (transferSize == 0) {
    dma.setTransferSize(0, status);
  } else {
    // A buffer of 4096 accepts a transfer size of 512, but with 1000 there is a remainder of 96
    // and the commit is refused. The description carries both numbers.
    if (bufferSize % transferSize != 0) {
      nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
      addPropertyIDReportItem(description, nReportItems::kAttribute,
                              nQVTARNR100::nAttributes::kOutputTransferRequestSize);
      addU64ReportItem(description, nReportItems::kValue, transferSize, description.itemStatus);
      addU64ReportItem(description, nReportItems::kBufferSize, bufferSize, description.itemStatus);
      setStatus(status, kStatusTransferSizeNotMultiple, kPath, __LINE__, &description);
      return;
    }
    // The low 32 bits are handed over even when they do not hold the size;
    // the expert then sees the error in the status.
    if (transferSize > 0xFFFFFFFFu && status.isNotFatal()) setStatus(status, kStatusTooLarge, kPath, __LINE__);
    dma.setTransferSize(low32(transferSize), status);
    transferSizeFlag = 1;
  }
  // Step 2: the DMA expert takes the transfer flag, device, width and regeneration.
  dma.setTransferSizeFlag(transferSizeFlag, status);
  dma.setDeviceGUID(mCapabilities->getDeviceGUID(), status);
  dma.setRawDataWidth(width, status);
  dma.setRegenerationFlag(node.regenerationFlag, status);
  dma.setAttribute2265Value(onboardOnly, status);
  // Step 3: without onboard-only regeneration it takes the acquisition, sample count and timing controller.
  if (onboardOnly == 0) {
    // The whole "or" is the condition: a continuous task or any nonzero start count gives 1, and a
    // finite task with start count 0 gives 0.
    dma.setAcquisitionFlag(node.acquisitionType == nValues::kAcquisitionContinuous || node.startCount != 0 ? 1u : 0u,
                           status);
    dma.setSampleCount(node.outputSamplesPerChannel, status);
    dma.setTimingControllerID(timingControllerPrimitiveID, status);
    dma.setOutputParameter2(258, status);
  } else {
    dma.setAcquisitionFlag(0, status);
    // For onboard-only output the count is the buffer size, not the samples per channel, and no
    // timing controller ID is passed on this branch.
    dma.setSampleCount(bufferSize, status);
  }
  // Step 4: the width, sample clock rate and buffer size.
  dma.setRawDataWidth2(width, status);
  dma.setSampleClockRate(node.sampleClockRate, status);
  // As with the transfer size, there is no return here: 5000000000 is reported as too large and
  // its low half, 705032704, is still handed over. The check after apply then ends the commit if
  // the status is fatal.
  if (bufferSize > 0xFFFFFFFFu && status.isNotFatal()) setStatus(status, kStatusTooLarge, kPath, __LINE__);
  dma.setBufferSize(low32(bufferSize), status);
  dma.setOutputParameter1(0, status);
  dma.setOutputParameter3(0, status);
  // Step 5: the configuration block.
  nQVFENNDR100::tDMAConfigParamBlock block;
  block.set(2, width, status);
  block.set(3, 4, status);
  block.set(0, width, status);
  block.set(0x10004, 0x1000F, status);
  // Step 6: the wait mode.
  switch (node.waitMode) {
    case nValues::kWaitModeBlock: {
      nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription description;
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kWriteWaitMode,
                                              static_cast<int32_t>(node.waitMode));
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kAcquisitionType,
                                              static_cast<int32_t>(node.acquisitionType));
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kOutputBufferSize, bufferSize);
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
      // Only the sleep mode passes a wait time, and in milliseconds, whereas the sub-expert path
      // converts it to seconds.
      dma.setWaitTime(node.waitTimeMilliseconds, status);
      break;
    default:
      break;
  }
  // Step 7: the bus's bulk parameters.
  nQVTRAX100::tStatus2 local;
  const nQVTARNRLP100::tProductDescriptorRecord* product = mCapabilities->getCaps(local);
  const nQVTARNRLP100::tBusDescriptor* bus = product != nullptr ? product->busDescriptor : nullptr;
  dma.setBulkParameter1(255, status);
  dma.setBulkParameter2(2, status);
  if (bus != nullptr && bus->busType == nQVTARNRLP100::kBusTypeUSB) {
    dma.setBulkParameter3(node.outputUSBTransferSize.value, status);
    dma.setBulkParameter4(node.outputUSBTransferCount.value, status);
  }
  dma.setRawDataWidth3(width, status);
  // Only words up to 2 are passed on; with 3, for instance, the expert's transfer mode is left
  // untouched.
  if (bus != nullptr && bus->transferModeWord <= 2) dma.setTransferMode(bus->transferModeWord, status);
  dma.setOutputParameter4(1, status);
  dma.setByteCapacity(getByteCapacity(status), status);
  dma.setBulkParameter5(8, status);
  dma.setConfigurationBlock(block, status);
  dma.apply(status);
  if (status.isFatal()) return;
  // Step 8: the DMA transfer settings' fields.
  nQVTARNR100::tOutputDMATransferSettings& s = mDMA.settings;
  // Everything but a finite acquisition counts as continuous here, which is wider than the
  // acquisition flag above, where the type must be continuous or the start count nonzero.
  s.continuous = node.acquisitionType == nValues::kAcquisitionFinite ? 0 : 1;
  // Needs both conditions: onboard-only set while regeneration is off gives 0.
  s.onboardOnly = onboardOnly != 0 && node.regenerationFlag != 0 ? 1u : 0u;
  s.noStartCount = node.startCount == 0 ? 1 : 0;
  s.regeneration = node.regenerationFlag;
  // Read after apply has succeeded, so the transfer settings get the value the expert reports for
  // this configuration.
  s.dmaWord = dma.getReportedValue(status);
  s.bytesPerSample = width;
  mDMA.commit(status);
  if (status.isFatal()) return;
  _setOutputStreamID(dma.getStreamID(status));
  _setUpReadBackStream(width, status);
}

// Last step of each path's commit. It relies on the line tree stored by build and uses the raw
// data width the path worked with.
void tKORACDIOOutputStreamSettingsBuilder::_setUpReadBackStream(uint32_t rawDataWidth, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The stream reads the line tree's first port; a tree without ports has
  // nothing to read back.
  nQVWIXO100::tSubdeviceIterator port = mLineTree->subdevices();
  if (port.atEnd()) {
    // This makes the whole commit fail, although the output side has already been configured by
    // the calling method.
    setStatus(status, kStatusInvalidIndex, kPath, __LINE__);
    return;
  }
  const uint32_t lineMask = port->getLineMask();
  const uint32_t immediatePrimitiveID = port->getImmediatePrimitiveID();
  nQVWIRO100::tImmedDigStreamSettings& reader = mReadBackReader.settings;
  reader.latchedPrimitiveID = immediatePrimitiveID;
  reader.portWidthBytes = rawDataWidth;
  reader.mode = 4;
  reader.lineMask = lineMask;
  nQVWIRO100::tDigStreamSettings& stream = mReadBackStream.settings;
  // Receives the reader's primitive ID and not the port's line mask, which goes into the reader's
  // settings above. The stream thus refers to the reader and not to the port.
  stream.lineMask = mReadBackReader.runtimePrimitiveID;
  stream.rawDataWidth = rawDataWidth;
  stream.direction = 4;
  stream.mode = 1;
  mReadBackReader.commit(status);
  if (status.isNotFatal()) mReadBackStream.commit(status);
  // The terminal is written whatever the commits left, without the
  // changed test of the output terminal.
  mReadBackTerminal.setEnvironment(mKernelEnvironment, status);
  mReadBackTerminal.setRawDataWidth(rawDataWidth);
  mReadBackTerminal.setPrimitiveID(mReadBackStream.runtimePrimitiveID);
  // The terminal gets a plain pointer while the builder keeps ownership, so the flavor has to live
  // as long as the terminal is in use.
  mReadBackTerminal.setStreamFlavor(mInputFlavor.get());
  mReadBackTerminal.setMaskingEnabled(0);
  if (mChannelGroup != nullptr) mChannelGroup->setInputStreamID(mReadBackStream.runtimePrimitiveID);
}

// Tries to withdraw everything, whichever path was committed last. Each step has its own status,
// so a failed DMA removal, for example, does not keep the FIFO or mapped I/O from being removed. A
// status that is already fatal on entry skips it all.
void tKORACDIOOutputStreamSettingsBuilder::remove(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mergedStep(status, [&](nQVTRAX100::tStatus2& s) {
    // The expert is released only along with a deployed transfer, and after the transfer itself
    // has been removed.
    if (!mDMA.isDeployed()) return;
    mDMA.remove(s);
    if (mDMAExpert) mDMAExpert->release(s);
  });
  mergedStep(status, [&](nQVTRAX100::tStatus2& s) {
    mReadBackReader.remove(s);
    mReadBackStream.remove(s);  // nothing once the reader's removal failed
  });
  mergedStep(status, [&](nQVTRAX100::tStatus2& s) {
    if (!mSubExpert) return;
    mSubExpert->withdraw(s);
    mSubExpertActive = 0;
  });
  mergedStep(status, [&](nQVTRAX100::tStatus2& s) { mFIFO.remove(s); });
  mergedStep(status, [&](nQVTRAX100::tStatus2& s) { mMappedIO.remove(s); });
}

// Adds operations only for objects that are deployed or active, and stops at the first fatal
// status. The DMA primitive is committed ahead of what its expert adds.
void tKORACDIOOutputStreamSettingsBuilder::addCommitControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                                                      nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mDMA.isDeployed()) {
    collector.add({mDMA.runtimePrimitiveID, nControlOperations::kCommit}, status);
    if (status.isNotFatal() && mDMAExpert) mDMAExpert->addCommitControlOperations(collector, status);
  }
  if (status.isNotFatal() && mSubExpert && mSubExpertActive != 0)
    mSubExpert->addCommitControlOperations(collector, status);
  if (status.isNotFatal() && mFIFO.isDeployed())
    collector.add({mFIFO.runtimePrimitiveID, nControlOperations::kCommit}, status);
}

// For DMA the expert's start operations sit between the auxiliary start and the actual start of
// the transfer primitive, so this order must be kept.
void tKORACDIOOutputStreamSettingsBuilder::addStartControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                                                     nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mDMA.isDeployed()) {
    collector.add({mDMA.runtimePrimitiveID, nControlOperations::kAuxiliaryStart}, status);
    if (status.isNotFatal() && mDMAExpert) mDMAExpert->addStartControlOperations(collector, status);
    if (status.isNotFatal()) collector.add({mDMA.runtimePrimitiveID, nControlOperations::kStart}, status);
  }
  if (status.isNotFatal() && mSubExpert && mSubExpertActive != 0)
    mSubExpert->addStartControlOperations(collector, status);
  if (status.isNotFatal() && mFIFO.isDeployed())
    collector.add({mFIFO.runtimePrimitiveID, nControlOperations::kStart}, status);
}

// Mirrors the start order for DMA: the primitive stops first, then the expert's operations follow,
// and the auxiliary stop comes last.
void tKORACDIOOutputStreamSettingsBuilder::addStopControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                                                    nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mDMA.isDeployed()) {
    collector.add({mDMA.runtimePrimitiveID, nControlOperations::kStop}, status);
    if (status.isNotFatal() && mDMAExpert) mDMAExpert->addStopControlOperations(collector, status);
    if (status.isNotFatal()) collector.add({mDMA.runtimePrimitiveID, nControlOperations::kAuxiliaryStop}, status);
  }
  if (status.isNotFatal() && mSubExpert && mSubExpertActive != 0)
    mSubExpert->addStopControlOperations(collector, status);
}

// Unwinds in the reverse of the commit order for DMA: the expert's operations come first and the
// transfer primitive's own uncommit follows.
void tKORACDIOOutputStreamSettingsBuilder::addUncommitControlOperations(
    nQVWIXO100::tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) {
  nQVTRAX100::tStatus2 local;
  // The product record is passed to the experts and may be null. A lookup error stays local, so it
  // cannot block the uncommit operations.
  const void* product = mCapabilities != nullptr ? mCapabilities->getCaps(local) : nullptr;
  if (status.isNotFatal() && mDMA.isDeployed()) {
    if (mDMAExpert) mDMAExpert->addUncommitControlOperations(collector, status, product);
    if (status.isNotFatal()) collector.add({mDMA.runtimePrimitiveID, nControlOperations::kUncommit}, status);
  }
  if (status.isNotFatal() && mFIFO.isDeployed())
    collector.add({mFIFO.runtimePrimitiveID, nControlOperations::kUncommit}, status);
  if (status.isNotFatal() && mSubExpert && mSubExpertActive != 0)
    mSubExpert->addUncommitControlOperations(collector, status, product);
}

}  // namespace nQVTARNX100
