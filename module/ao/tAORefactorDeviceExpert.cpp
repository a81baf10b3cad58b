// The framework surface of the AO device expert: initialize, the interface
// and attribute queries, the channels, the computed attributes, the
// terminals and the control operations.
#include "module/ao/tAORefactorDeviceExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cstring>

#include "module/ao/aoDeviceExpertValues.h"
#include "module/ao/aoDeviceFunctions.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/device/controlOperations.h"
#include "module/expertbase/device/deviceStore.h"
#include "module/expertbase/device/interfaceQuery.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/routing/tNullRoutingFactory.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/expertbase/suppliers/tPhysicalChannelSupplier.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/joltu/controlParameterBlocks.h"
#include "platform/korau/pllSettings.h"

namespace nQVTARNX100 {

using namespace nAODeviceExpert;
namespace nAttributes = nQVTARNR100::nAttributes;
namespace nControlOperations = nQVTARNR100::nControlOperations;

// Sets up and runs the AO part of one device. initialize builds, in a fixed order, the product
// record, routing, attribute map, timing expert and the settings of the transfer paths; the other
// methods work on that state. createChannel and disableChannel maintain mChannels, whose order
// also gives the order of the per-channel words read by the query attributes. The four methods
// that add control operations append to a caller's adder and choose between the USB and the board
// transfer with the same test that initialization used. Errors travel in tStatus2, and a fatal
// status on entry makes most calls return without acting.
QV_REGISTER_CLASS(tAORefactorDeviceExpert, "nQVTARNX100::tAORefactorDeviceExpert", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVQATA200::iDeviceExpert, nQVQUIB200::iTerminalProviderExpert,
                                     nQVQATA200::iControlProviderExpert)));

tAORefactorDeviceExpert::tAORefactorDeviceExpert() noexcept = default;

tAORefactorDeviceExpert::~tAORefactorDeviceExpert() {
  // The channels go before the retriever and the utilities they use.
  for (size_t i = 0; i < mChannels.size(); ++i) delete mChannels[i];
  mChannels.clear();
  // initialize gave these four attributes this object as their retrieval strategy, so the pointers
  // are cleared before the members are torn down. The casts to the common base are needed because
  // the list mixes attributes of two value types.
  for (nQVQATA200::tAttributeBase* a : {static_cast<nQVQATA200::tAttributeBase*>(&mFirstQueryAny),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mFirstQueryChannels),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mSecondQueryAny),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mSecondQueryChannels)}) {
    a->setRetrievalStrategy(nullptr);
  }
}

// Decides which transfer expert is in use: mDMAExpert when true, mSubExpert when false.
// Initialization, provideTerminals and the control operations all rely on it, so a change here
// moves them together. A missing product or bus descriptor counts as not USB.
bool tAORefactorDeviceExpert::_usbTransfer() const noexcept {
  if (mProduct == nullptr || mProduct->generationCode == nQVTARNRLP100::kGenerationCodeOther ||
      mProduct->busDescriptor == nullptr) {
    return false;
  }
  const uint32_t bus = mProduct->busDescriptor->busType;
  // Both USB bus types use the DMA expert; only kBusTypeUSB also gets an endpoint resource
  // identifier in _initializeTransferExpert.
  return bus == nQVTARNRLP100::kBusTypeUSB || bus == nQVTARNRLP100::kBusTypeOtherUSB;
}

// ---- initialize ----------------------------------------------------------------------

void tAORefactorDeviceExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                         tStatus2& status) {
  // The null product makes _initialize look the record up from the device's product identifier.
  _initialize(taskFacade, device, nullptr, status);
}

// The steps depend on each other: the product record selects the routing factory, the attribute
// map must exist before the timing expert receives it, and the timing expert supplies the
// primitive ID that the settings need. A failure returns at once and leaves the members built so
// far in place, so only status tells whether the expert can be used.
void tAORefactorDeviceExpert::_initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                          const nQVTARNRLP100::tProductDescriptorRecord* product, tStatus2& status) {
  // Step 1: the device reference passed in is given up on every way out; the
  // expert keeps its own.
  const nQVVTS000::IvtsObjectEZPtr handed(device.get());
  device = nQVVTS000::IvtsObjectEZPtr();
  // Only the parameter has been cleared so far; with a status that is already fatal, the members
  // stay as they were.
  if (status.isFatal()) return;
  // Step 2: the task and the device.
  mTask = taskFacade;
  mDevice = handed;
  // Step 3: the product record, given or looked up by the device's product
  // identifier; a product without AO capabilities is refused.
  int32_t code = 0;
  // The identifier is read even when the caller supplied a product, so a failed read is merged
  // into status in that case too.
  const auto productID = static_cast<uint32_t>(readDeviceProperty(mDevice, nProperties::kProductID, code));
  if (code < 0) mergeCode(status, code);  // fatal: no record is looked up
  mProduct = product != nullptr
                 ? product
                 : nQVTARNRLP100::findCapsByProductID(productID, nQVBRISK000::tStatusRef::forStatus2(status));
  // A lookup that finds no record without a fatal status also ends here, with mProduct null.
  // createChannel then answers with an error, and the control operation methods add nothing.
  if (status.isFatal() || mProduct == nullptr) return;
  // This is the one check of aoCaps. The later steps, the settings methods and createChannel
  // dereference it without asking again.
  if (mProduct->aoCaps == nullptr) {
    setStatus(status, kStatusInternalError, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  // Step 4: the device's GUID and its hardware configuration.
  if (!_openHardwareConfiguration(status)) return;
  // Step 5: the device name and whether the device is simulated.
  mHardwareConfiguration->getDeviceConfiguration().getDeviceIdentifier(mDeviceGUID, mDeviceName, status);
  // Reduced to 0 or 1 because the word is handed on to the sub-expert, the mapped I/O objects and
  // the single-point settings. A value of 0 also allows the capacity queries in
  // _initializeTransferExpert.
  mSimulated = readDeviceProperty(mDevice, nProperties::kSimulatedDevice, code) != 0 ? 1 : 0;
  if (status.isFatal()) return;
  // Step 6: the kernel-side and user-mode environments.
  const bool other = mProduct->generationCode == nQVTARNRLP100::kGenerationCodeOther;
  // For kGenerationCodeOther both environments are user mode; for any other code mE1 is kernel
  // mode and mE2 user mode. Memory-mapped output and the second single-point settings take mE2,
  // while the DAC, bank, immediate, FIFO and DMA settings take mE1.
  mE1 = nQVOBLA100::tEnvironmentID(
      other ? nQVOBLA100::tEnvironmentID::kUserMode : nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  mE2 = nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0);
  // Step 7: the routing factory of the device kind and its terminal utilities.
  int32_t allocation = 0;
  // Only the normal generation code gets the full routing factory. Any other code gets the null
  // factory, so mRoutingFactory is non-null in both cases and the next call needs no special case.
  if (mProduct->generationCode == nQVTARNRLP100::kGenerationCodeNormal) {
    mRoutingFactory.reset(nQVKEVA100::newObject<nQVSWERVE000::tROVARoutingFactory>(&allocation, mTask, status));
  } else {
    mRoutingFactory.reset(nQVKEVA100::newObject<nQVSWERVE000::tNullRoutingFactory>(&allocation));
  }
  // A null result has two possible sources: a negative allocation code is reported as it is, and a
  // null pointer without such a code becomes kStatusMemoryFull.
  if (!mRoutingFactory)
    setStatus(status, allocation < 0 ? allocation : kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
  if (status.isFatal()) return;
  // The utilities filled in here are later passed as a bare pointer to the timing expert and to
  // each channel, which is why they must exist before step 14.
  mRoutingFactory->createTerminalUtilities(mTerminalUtilities, status);
  if (status.isFatal()) return;
  // Step 8: the sample size, the FIFO size and whether the DACs are banked.
  mBytesPerSample = mProduct->aoCaps->bytesPerSample;
  mFIFOSize = mProduct->aoCaps->fifoSize;
  // A product counts as banked only with more than one channel per bank: a value of 1 gives 0, a
  // value of 4 gives 1. The flag decides whether mBank is initialized and whether the bank takes
  // part in commit and uncommit.
  mBanked = mProduct->aoCaps->channelsPerBank > 1 ? 1 : 0;
  // Step 9: the device attributes, registered in the map.
  if (!_registerAttributes(status)) return;
  // Step 10: the stored device flag the new channels start with.
  // A failed storage session stays local: without a stored flag the default
  // holds.
  const nQVTARNRLP100::tGiven<bool> stored =
      readStoredDeviceFlag(mTask, mDeviceGUID, nQVTARNR100::nAttributes::kStoredDeviceFlag,
                           tStoreSessionError::kKeptLocal, kAORefactorDeviceExpertPath, __LINE__, status);
  if (status.isFatal()) return;
  // The flag is not applied to anything yet. createChannel copies it into the filter switch
  // attribute of a new channel whose own value is still unset.
  if (stored.isGiven()) mStorageFlag = stored.value ? 1 : 0;
  // Step 11: the query attributes start empty and unset.
  _resetQueryAttributes();
  // Step 12: the product's initial attribute values.
  const tAttributeInitializerFunction initializer = getAODeviceInitializerFor(*mProduct, status);
  // Runs after the registration, since it reaches the attributes through mMap, and after the
  // reset, which would otherwise wipe any value it gives a query attribute. A product without an
  // initializer simply keeps the values already there.
  if (initializer != nullptr && status.isNotFatal()) initializer(&mMap, status);
  if (status.isFatal()) return;
  // Step 13: this expert computes the query attributes when they are read.
  mFirstQueryAny.setRetrievalStrategy(this);
  mFirstQueryChannels.setRetrievalStrategy(this);
  mSecondQueryAny.setRetrievalStrategy(this);
  mSecondQueryChannels.setRetrievalStrategy(this);
  // Step 14: the product's AO timing expert, by class name.
  if (!_createTimingExpert(status)) return;
  // Step 15: the settings of every transfer path.
  _initializeSettings(status);
  if (status.isFatal()) return;
  // Step 16: the output stream flavor of the terminal.
  mStreamFlavor.reset(nQVQUIB200::tStreamFlavorFactory::createOutputStreamFlavor(status));
}

// Fills mDeviceGUID first, because the device name, the stored flag, the resource identifiers and
// the channels are all based on it, then opens the hardware configuration on the device's storage.
// False means that status is fatal and initialization must stop.
bool tAORefactorDeviceExpert::_openHardwareConfiguration(tStatus2& status) {
  if (!mDevice) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return false;
  }
  if (!storeAnswer(mDevice->QueryGUID(&mDeviceGUID), kAORefactorDeviceExpertPath, __LINE__, status)) return false;
  // QueryStorage hands out a reference that this method has to give back.
  nQVVTS000::IvtsConfiguration* store = nullptr;
  if (!storeAnswer(mDevice->QueryStorage(&store), kAORefactorDeviceExpertPath, __LINE__, status)) return false;
  {
    int32_t allocation = 0;
    mHardwareConfiguration.reset(nQVKEVA100::newObject<nQVKELP100::tMHWConfiguration>(&allocation));
    // The failure is only recorded, not returned, so that control still reaches the Release below.
    // An early return here would leak the storage reference.
    if (!mHardwareConfiguration) setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    if (mHardwareConfiguration) mHardwareConfiguration->initialize2(store, status);
    if (store != nullptr) store->Release();
  }
  return status.isNotFatal();
}

// Sets up the map with the attribute hash, which exportDeviceAttributes later walks, and then
// enters the member attributes one by one. The map must be initialized before the first
// registration.
bool tAORefactorDeviceExpert::_registerAttributes(tStatus2& status) {
  mMap.initialize(mTask, &kAORefactorDeviceExpertAttributeHash, status);
  for (nQVQATA200::tAttributeBase* a : std::initializer_list<nQVQATA200::tAttributeBase*>{
           &mBufferSize, &mOnboardBuffer, &mRegeneration, &mWriteWaitMode, &mSleepTime}) {
    if (status.isFatal()) return false;
    mMap.registerAttribute(a, status);
  }
  // A string list can fail to allocate while it is constructed, when no status is at hand to
  // report it. The default, requested and effective copies are therefore checked here, before
  // either list is entered in the map.
  for (auto* pair : {&mFirstQueryChannels, &mSecondQueryChannels}) {
    if (pair->getDefaultValue().allocationFailed() || pair->getRequestedValue().allocationFailed() ||
        pair->getEffectiveValue().allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
      return false;
    }
  }
  mMap.registerAttribute(&mFirstQueryChannels, status);
  mMap.registerAttribute(&mFirstQueryAny, status);
  mMap.registerAttribute(&mSecondQueryChannels, status);
  mMap.registerAttribute(&mSecondQueryAny, status);
  return status.isNotFatal();
}

// Empties both name lists, zeroes both combined words and sets the value state to 0, the state
// that createChannel also reads as unset. The ready words and the collected names are not touched
// here.
void tAORefactorDeviceExpert::_resetQueryAttributes() {
  for (auto* list : {&mFirstQueryChannels, &mSecondQueryChannels}) {
    initializeAllCopies(*list, [](nQVQATA200::tWideStringList& v) { v.clear(); });
    list->setValueState(0);
    list->setVerificationWord(0);
  }
  for (auto* value : {&mFirstQueryAny, &mSecondQueryAny}) {
    initializeAllCopies(*value, [](uint32_t& v) { v = 0; });
    value->setValueState(0);
    value->setVerificationWord(0);
  }
}

// Creates the timing expert from a class name in the product record, so each product can bring its
// own. Three failures are told apart: no such class, a failed creation, and an object without the
// tAORefactorTimingExpert interface, which is reported as kStatusWrongInterface.
bool tAORefactorDeviceExpert::_createTimingExpert(tStatus2& status) {
  const char* name = mProduct->aoCaps->classNames[nQVTARNRLP100::kAOTimingExpert];
  int32_t found = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name != nullptr ? name : "", found);
  if (found < 0) {
    mergeCode(status, found);
    return false;
  }
  mTimingExpert.reset(nQVTARNR100::createInstanceAs<tAORefactorTimingExpert>(cls, status));
  if (status.isFatal()) return false;
  if (!mTimingExpert) {
    setStatus(status, kStatusWrongInterface, kAORefactorDeviceExpertPath, __LINE__);
    return false;
  }
  // The context passes addresses of this expert's own members and bare pointers to objects it
  // owns. Device, GUID, routing factory, terminal utilities and attribute map must therefore all
  // be set up before this point.
  tExpertContext context;
  context.taskFacade = mTask;
  context.routingFactory = mRoutingFactory.get();
  context.terminalUtilities = mTerminalUtilities.get();
  context.device = &mDevice;
  context.deviceGUID = &mDeviceGUID;
  context.product = mProduct;
  context.attributeMap = &mMap;
  mTimingExpert->initializeAOTiming(context, nQVTARNX100::kNoArgument, status);
  return status.isNotFatal();
}

// Initializes the settings in the order in which they refer to each other. Links between them are
// primitive IDs copied by value, so the target of a link has to be initialized before the settings
// that name it.
void tAORefactorDeviceExpert::_initializeSettings(tStatus2& status) {
  // The task facade doubles as the settings manager, reached through a checked cast. The status
  // test right after it protects the dereferences of manager below.
  auto* manager = tokenCast<nQVQATA200::iPrimitiveSettingsManager>(static_cast<nQVHUXO100::tObject*>(mTask), status,
                                                                   kAORefactorDeviceExpertPath, __LINE__);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  // Shared by the FIFO settings and either the DMA settings or the sub-expert, which ties each of
  // them to the same timing primitive.
  const uint32_t timingID = mTimingExpert->getTimingSettingsPrimitiveID();
  // Step 1: the DAC settings, the bank settings of a banked product, and the
  // committal strategy that grounds the DAC reference.
  mDAC.initialize(*manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAODACSupervisor]), status);
  mDAC.settings.trailing1 = 0xFFFFFFFF;
  // On a product without banks mBank stays uninitialized, so each later use of it is guarded by
  // mBanked.
  if (mBanked != 0) mBank.initialize(*manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAOBankSupervisor]), status);
  if (status.isFatal()) return;
  // The strategy addresses the DAC through its runtime ID, which is why it is filled in only after
  // mDAC.initialize has succeeded.
  mGroundReference.primitiveID = mDAC.runtimePrimitiveID;
  mGroundReference.connectCode = tGroundDACReferenceCommittalStrategy::kConnectCode;
  mGroundReference.disconnectCode = tGroundDACReferenceCommittalStrategy::kDisconnectCode;
  mGroundReference.taskFacade = mTask;
  mGroundReference.lastCommittedValue = 0;
  mGroundReference.pending = 1;
  // Step 2: the software-timed transfer, writing to the DAC (and bank) settings.
  mImmediate.initialize(*manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAOImmedTransferSupervisor]), status);
  if (status.isFatal()) return;
  mImmediate.settings.target.reserved6 = 0xFFFFFFFF;
  // The immediate transfer finds its DAC by ID instead of by pointer. Without banks
  // bankPrimitiveID keeps the value that the settings object started with.
  mImmediate.settings.target.dacPrimitiveID = mDAC.runtimePrimitiveID;
  if (mBanked != 0) mImmediate.settings.target.bankPrimitiveID = mBank.runtimePrimitiveID;
  // Step 3: the buffered transfer's expert: the DMA expert and its settings
  // on USB, the data-transfer sub-expert elsewhere.
  if (!_initializeTransferExpert(*manager, timingID, status)) return;
  // Step 4: the FIFO transfer of a product that has one.
  if (ao.fifoTransfer != 0) {
    // Runs only for products whose capabilities announce a FIFO transfer; elsewhere mFIFO is left
    // without timing ID or supervisor.
    mFIFO.initialize(*manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAOFIFOTransferSupervisor]), status);
    if (status.isFatal()) return;
    mFIFO.settings.timingPrimitiveID = timingID;
  }
  // Step 5: the board paths (single point and memory-mapped writes), which a
  // USB product has not.
  _initializeBoardPaths(*manager, status);
}

// Creates exactly one of the two transfer experts: mDMAExpert on USB, mSubExpert otherwise. Later
// calls repeat the _usbTransfer test to find the one that exists.
bool tAORefactorDeviceExpert::_initializeTransferExpert(nQVQATA200::iPrimitiveSettingsManager& manager,
                                                        uint32_t timingID, tStatus2& status) {
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  if (_usbTransfer()) {
    mDMAExpert.reset(nQVFENNDX100::tDMAExpertFactory::createOutputExpert(status, 0));
    if (status.isFatal()) return false;
    mDMAExpert->initialize(mTask, status);
    mDMA.initialize(manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAOBulkTransferSupervisor]), status);
    if (status.isFatal()) return false;
    // Only this bus type names an endpoint manager of the device. With kBusTypeOtherUSB the
    // resource ID stays as mDMA.initialize left it, while the timing ID below is set for both.
    if (mProduct->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB) {
      mDMA.settings.resourceID =
          nQVOBLA100::tGeneralIdentifier(mDeviceGUID, nQVSTL100::tString("MeldEndpointManager"), 0, status);
      // The identifier holds a string whose failed allocation is kept in the object itself, so it
      // is asked for separately from status.
      if (mDMA.settings.resourceID.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
        return false;
      }
    }
    mDMA.settings.timingPrimitiveID = timingID;
  } else if (mProduct->generationCode == nQVTARNRLP100::kGenerationCodeOther) {
    // _usbTransfer answers false for kGenerationCodeOther whatever the bus is, so even such a
    // product on USB arrives here and is refused.
    setStatus(status, kStatusInternalError, kAORefactorDeviceExpertPath, kLineDeviceKind);
    return false;
  } else {
    // The record selects the kind of sub-expert; a product without timing ASIC capabilities falls
    // back to kind 0.
    const uint32_t kind = mProduct->timingASICCaps != nullptr ? mProduct->timingASICCaps->dataTransferKind : 0;
    mSubExpert.reset(nQVKORAX100::tDataTransferSubExpertFactory::createOutputDataTransferSubExpert(kind, status));
    if (status.isFatal()) return false;
    mSubExpert->initialize(mTask, mDeviceGUID, mSimulated, 6, timingID, status);
    if (status.isFatal()) return false;
    // Capacities are asked for only on a real device. A simulated one leaves mCapacities,
    // mCapacitiesWritten and the two timing attributes as they were.
    if (mSimulated == 0) {
      const uint32_t onboardCapacityValue = mSubExpert->queryCapacity(25, status);
      const uint32_t transferCapacityValue = mSubExpert->queryCapacity(24, status);
      // The values go to two places: the timing expert's attributes, and mCapacities with the
      // onboard value at index 0 and the transfer value at index 1. mCapacitiesWritten marks the
      // pair as filled, so both entries must be set before it.
      setEffectiveValue(mTimingExpert->onboardCapacity, onboardCapacityValue, status);
      setEffectiveValue(mTimingExpert->transferCapacity, transferCapacityValue, status);
      mCapacities[0] = onboardCapacityValue;
      mCapacities[1] = transferCapacityValue;
      mCapacitiesWritten = 1;
    }
  }
  return status.isNotFatal();
}

// Sets up the two single-point settings, the memory-mapped output and the two mapped I/O objects,
// and links them by runtime ID at the end. On either USB bus type it returns without touching
// them.
void tAORefactorDeviceExpert::_initializeBoardPaths(nQVQATA200::iPrimitiveSettingsManager& manager, tStatus2& status) {
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  // A missing bus descriptor becomes kBusTypeNone and so gets the board paths, in line with
  // _usbTransfer, which treats it as not USB.
  const uint32_t bus =
      mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : nQVTARNRLP100::kBusTypeNone;
  if (bus == nQVTARNRLP100::kBusTypeUSB || bus == nQVTARNRLP100::kBusTypeOtherUSB) return;
  mFirstSinglePoint.initialize(manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAOHWTSPControllerSupervisor]),
                               status);
  if (status.isFatal()) return;
  // The identifier combines the device GUID with a fixed name, so two devices of the same product
  // get different resources.
  mFirstSinglePoint.settings.resourceID =
      nQVOBLA100::tGeneralIdentifier(mDeviceGUID, nQVSTL100::tString(kSinglePointPrimitiveName), 0, status);
  if (mFirstSinglePoint.settings.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  if (status.isFatal()) return;
  mFirstSinglePoint.settings.trailing4 = mSimulated;
  mMemoryMappedOutput.initialize(manager, mE2, narrow(ao.classNames[nQVTARNRLP100::kAOMemoryMappedSupervisor]), status);
  if (status.isFatal()) return;
  {
    const nQVOBLA100::tGeneralIdentifier mappedIO(mDeviceGUID, nQVSTL100::tString(kAOMappedIOName), 0, status);
    // Here and for the second mapped I/O object the error is only recorded; the status check after
    // mSecondSinglePoint.initialize ends the method for both.
    if (mappedIO.allocationFailed()) setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    mFirstMappedIO.initialize(mTask, mE1, mE2, mappedIO, mSimulated, status);
  }
  {
    const nQVOBLA100::tGeneralIdentifier mappedIO(
        mDeviceGUID, nQVSTL100::tString(nQVKORAR100::nResourceNames::kSubsystemWithStreamCircuitMappedIO), 6, status);
    if (mappedIO.allocationFailed()) setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    mSecondMappedIO.initialize(mTask, mE1, mE2, mappedIO, mSimulated, status);
  }
  mSecondSinglePoint.initialize(manager, mE2, narrow(ao.classNames[nQVTARNRLP100::kAOUserHWTSPControllerSupervisor]),
                                status);
  if (status.isFatal()) return;
  mSecondSinglePoint.settings.trailing4 = mSimulated;
  if (mMemoryMappedOutput.settings.record.channels.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  // The links come last because they copy runtime IDs from both mapped I/O objects and from the
  // first single-point settings, all of which have to be initialized by now. The second single
  // point thus refers to both mapped I/O objects and to its kernel-side partner.
  mMemoryMappedOutput.settings.record.mappedIOPrimitiveID = mFirstMappedIO.getRuntimePrimitiveID();
  mSecondSinglePoint.settings.trailing1 = mFirstMappedIO.getRuntimePrimitiveID();
  mSecondSinglePoint.settings.trailing2 = mSecondMappedIO.getRuntimePrimitiveID();
  mSecondSinglePoint.settings.trailing3 = mFirstSinglePoint.runtimePrimitiveID;
}

// ---- interfaces ------------------------------------------------------------------------

nQVHUXO100::tObject* tAORefactorDeviceExpert::queryExpertInterface(const nQVHUXO100::tClass& interfaceClass,
                                                                   tStatus2& status) {
  // Answers with this object, the timing expert or the wait expert, depending on the interface
  // asked for. Null with an unchanged status means that the interface is not offered, so callers
  // have to test the pointer and not only the status.
  if (status.isFatal()) return nullptr;
  if (asksFor<nQVQUIB200::iTerminalProviderExpert>(interfaceClass, "nQVQUIB200::iTerminalProviderExpert") ||
      asksFor<nQVQATA200::iControlProviderExpert>(interfaceClass, "nQVQATA200::iControlProviderExpert")) {
    return static_cast<nQVHUXO100::tObject*>(this);
  }
  nQVHUXO100::tObject* timing = mTimingExpert ? static_cast<nQVHUXO100::tObject*>(mTimingExpert.get()) : nullptr;
  if (asksFor<nQVQATA200::iTimingExpert>(interfaceClass, "nQVQATA200::iTimingExpert")) return timing;
  if (asksFor<nQVQATA200::iWaitForNextSampleClockExpert>(interfaceClass, "nQVQATA200::iWaitForNextSampleClockExpert")) {
    return mWaitExpert ? static_cast<nQVHUXO100::tObject*>(mWaitExpert.get()) : nullptr;
  }
  // Offered only if the product's timing expert really implements it. The cast is made without a
  // status so that a miss leads to the plain null answer below instead of an error.
  if (asksFor<nQVQATA200::iSupportedSyncStrategies>(interfaceClass, "nQVQATA200::iSupportedSyncStrategies") &&
      timing != nullptr && tokenCast<nQVQATA200::iSupportedSyncStrategies>(timing) != nullptr) {
    return timing;
  }
  return nullptr;
}

// The variant that also takes a string finds nothing in this expert: it answers null and leaves
// status alone.
nQVHUXO100::tObject* tAORefactorDeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID,
                                                                      const nQVSTL100::tWString&, tStatus2&) {
  return nullptr;
}

nQVHUXO100::tObject* tAORefactorDeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQVQATA200::tAttributeBase* a = mMap.getAttribute(id, status);
  return a != nullptr ? static_cast<nQVHUXO100::tObject*>(a) : nullptr;
}

void tAORefactorDeviceExpert::enumerateAttributeIDs(nQVQATA200::tAttributeIDAdder& adder, tStatus2& status) {
  if (status.isNotFatal()) mMap.enumerateRegisteredIDs(adder, status);
}

void tAORefactorDeviceExpert::setParentExpert(nQVQATA200::iDeviceExpert* parent, tStatus2& status) {
  // createChannel and disableChannel forward to the parent, so it has to be set before the first
  // channel is created. A channel made earlier has no parent channel as its peer.
  if (status.isNotFatal()) mParent = parent;
}

void tAORefactorDeviceExpert::addChildExpert(nQVQATA200::iDeviceExpert* child, tStatus2& status) {
  if (status.isFatal()) return;
  // Only the pointer is recorded. The destructor deletes channels but not children, so the child
  // stays the property of whoever added it.
  if (!mChildren.push_back(child)) setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
}

void tAORefactorDeviceExpert::exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer, tStatus2& status) const {
  // Walks the IDs of the hash rather than a list of registered attributes, so the output follows
  // hash order. An ID for which the map has no attribute is skipped, and the first fatal status
  // ends the loop.
  const iAttributeHash* hash = mMap.getHash();
  if (hash == nullptr) return;
  // getAttribute is called on a non-const map; the cast allows that from this const method, which
  // itself only reads from the attributes.
  auto& map = const_cast<tMFXAttributeMap&>(mMap);
  for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
    nQVQATA200::tAttributeBase* attribute = map.getAttribute(*id, status);
    if (attribute != nullptr) attribute->exportUserDesiredValue(writer, status);
  }
}

void tAORefactorDeviceExpert::analyzeTiming(tStatus2&) {}

// ---- channels ----------------------------------------------------------------------------

uint32_t tAORefactorDeviceExpert::_getChannelNumber(const nQVSTL100::tWString& physicalName, tStatus2& status) {
  // Returns 0 on failure, which cannot be told from a channel numbered 0, so callers must test
  // status before using the result.
  if (status.isFatal()) return 0;
  const nQVTARNRLP100::tAOChannelRecord* record =
      mProduct->physicalChannelDescriptor != nullptr
          ? nQVTARNRLP100::findAOPhysicalChannel(*mProduct->physicalChannelDescriptor, physicalName.data(),
                                                 nQVBRISK000::tStatusRef::forStatus2(status))
          : nullptr;
  if (status.isFatal()) return 0;
  // A product without a channel descriptor and a name that the descriptor does not contain both
  // end here, with the device and the name attached to the error.
  if (record == nullptr) {
    tGenericStatusDescription description;
    description.addDeviceGUIDReportItem(mDeviceGUID);
    description.addWStringItem(nReportItems::kPhysicalChannel, physicalName);
    setStatus(status, kStatusPhysicalChannelNotFound, kAORefactorDeviceExpertPath, kLineNoSuchChannel, &description);
    return 0;
  }
  return record->channelNumber;
}

// Checks the request, creates the parent's channel if there is a parent, then builds and appends
// the new channel expert. The returned pointer belongs to mChannels: disableChannel or the
// destructor deletes it, never the caller. A failure before the append leaves the list unchanged.
nQVQATA200::iChannelExpert* tAORefactorDeviceExpert::createChannel(
    const nQVSTL100::tWString& name, const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // A name whose allocation failed is reported as a memory error; a missing product or timing
  // expert, as after an unfinished initialize, is reported as a null object.
  if (mProduct == nullptr || !mTimingExpert || name.allocationFailed()) {
    setStatus(status, name.allocationFailed() ? kStatusMemoryFull : kStatusNullObject, kAORefactorDeviceExpertPath,
              __LINE__);
    return nullptr;
  }
  // Step 1: the channel number of the physical channel; a configuration
  // without a physical channel name is an error, never an index.
  if (configuration.atEnd() || (*configuration).getPhysicalChannelNameVtrRef().size() == 0) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return nullptr;
  }
  // Only the first name of the current configuration entry is used, since one channel expert
  // stands for one physical channel.
  const nQVSTL100::tWString& physical = (*configuration).getPhysicalChannelNameVtrRef()[0];
  const uint32_t number = _getChannelNumber(physical, status);
  if (status.isFatal()) return nullptr;
  // Step 2: a physical channel is taken once, and on a product that creates
  // them in order, only the next one.
  for (size_t i = 0; i < mChannels.size(); ++i) {
    // The comparison uses the channel number and not the text, so any two names that resolve to
    // the same number collide.
    if (mChannels[i]->getChannelIndex() == number) {
      tGenericStatusDescription description;
      description.addWStringItem(nReportItems::kPhysicalChannel, physical);
      description.addWStringItem(nReportItems::kChannel, name);
      description.addDeviceGUIDReportItem(mDeviceGUID);
      setStatus(status, kStatusChannelTwice, kAORefactorDeviceExpertPath, kLineChannelTwice, &description);
      return nullptr;
    }
  }
  // The first channel may have any number; after it, each must follow the last one in the list.
  // With channels 0 and 1 present, 2 is accepted and 3 is refused. If 0, 1 and 2 exist and 1 is
  // disabled, the next must be 3, because only the last entry counts.
  if (mProduct->aoCaps->orderedCreation == 1 && mChannels.size() != 0 &&
      number != mChannels[mChannels.size() - 1]->getChannelIndex() + 1) {
    tGenericStatusDescription description;
    description.addWStringItem(nReportItems::kPhysicalChannel, physical);
    description.addDeviceGUIDReportItem(mDeviceGUID);
    setStatus(status, kStatusChannelOrder, kAORefactorDeviceExpertPath, kLineChannelOrder, &description);
    return nullptr;
  }
  // Step 3: the parent expert's channel, when there is a parent.
  nQVQATA200::iChannelExpert* parentChannel = nullptr;
  if (mParent != nullptr) {
    // The parent's channel is created before this one because the constructor below takes it as an
    // argument. The parent gets its own level of the configuration, not the one used here.
    parentChannel = mParent->createChannel(name, configuration.getParentPhysicalChannelConfigurationItr(), status);
    if (status.isFatal()) return nullptr;
  }
  // Step 4: the first channel loads the product's calibration data.
  if (!mRetriever && !_loadCalibrationRetriever(status)) return nullptr;
  // Step 5: the channel expert, appended to the channel list.
  if (!mChannels.reserve(mChannels.size() + 1)) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelList);
    return nullptr;
  }
  // Null when the new channel is the first; otherwise every new channel is given the channel at
  // index 0.
  tAORefactorChannelExpert* first = mChannels.size() != 0 ? mChannels[0] : nullptr;
  // Allocation and construction are separate steps so that a lack of memory can be reported
  // through status before any constructor runs.
  void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(tAORefactorChannelExpert), 0, nullptr);
  if (memory == nullptr) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    return nullptr;
  }
  auto* channel =
      ::new (memory) tAORefactorChannelExpert(mTask, mProduct, mDeviceGUID, parentChannel, first, name, physical,
                                              number, mRetriever.get(), mTerminalUtilities.get(), mDeviceName, status);
  // The constructor reports its errors through status. The object is not in the list yet, so it
  // has to be deleted here.
  if (status.isFatal()) {
    delete channel;
    return nullptr;
  }
  mChannels.push_back(channel);  // the room was reserved above
  // Step 6: the parent's channel is the new channel's peer.
  if (parentChannel != nullptr) channel->setPeer(parentChannel);
  // Step 7: a filter-line word the product left unset starts as the stored
  // device flag.
  if (auto* flag = channelAttribute<uint32_t>(*channel, nQVTARNR100::nAttributes::kFilterSwitch, status);
      flag != nullptr && flag->getValueState() == 0) {
    flag->setValue(nQVQATA200::kValueStateDriver, mStorageFlag, status);
  }
  // Step 8: the channel list changed since the last compile.
  mChannelsChanged = 1;
  return channel;
}

// Creates the retriever named by the product and loads the calibration data once; all channels of
// this expert then share it through a bare pointer.
bool tAORefactorDeviceExpert::_loadCalibrationRetriever(tStatus2& status) {
  // A product without a calibration descriptor gets the dummy retriever class, so channels receive
  // a retriever in either case.
  const char* className = mProduct->calibrationDescriptor != nullptr
                              ? mProduct->calibrationDescriptor->aoRetrieverClassName
                              : "nQVTARNX100::tDummyAOCalibrationDataRetriever";
  int32_t found = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className != nullptr ? className : "", found);
  if (found < 0) {
    mergeCode(status, found);
    return false;
  }
  mRetriever.reset(nQVTARNR100::createInstanceAs<iAOCalibrationDataRetriever>(cls, status));
  if (status.isFatal()) return false;
  if (!mRetriever) {
    setStatus(status, kStatusWrongInterface, kAORefactorDeviceExpertPath, __LINE__);
    return false;
  }
  mRetriever->initialize(mDevice, mProduct, status);
  mRetriever->loadCalibrationData(status);
  if (status.isFatal()) {
    // createChannel loads only while mRetriever is null. Dropping the retriever after a failed
    // load makes the next createChannel try again instead of using one without data.
    mRetriever.reset();
    return false;
  }
  return true;
}

// Finds the channel by name without regard to case and removes it here and in the parent. A name
// that matches no channel is ignored without an error.
void tAORefactorDeviceExpert::disableChannel(const nQVSTL100::tWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  for (size_t i = 0; i < mChannels.size(); ++i) {
    if (nQVVTXS100::tCaseInsensitiveBasicString(mChannels[i]->getName()) ==
        nQVVTXS100::tCaseInsensitiveBasicString(name)) {
      // This channel goes before the parent's, because it was given the parent's channel as its
      // peer.
      delete mChannels[i];
      // Closes the gap while keeping the order: with A, B, C and B removed, C moves to index 1 and
      // pop_back drops its old slot. The order matters because _retrieveQuery pairs word i of its
      // buffer with mChannels[i], and ordered creation looks at the last entry.
      for (size_t j = i + 1; j < mChannels.size(); ++j) mChannels[j - 1] = mChannels[j];
      mChannels.pop_back();
      if (mParent != nullptr) mParent->disableChannel(name, status);
      mChannelsChanged = 1;
      return;
    }
  }
}

// ---- the computed attributes ---------------------------------------------------------------

void tAORefactorDeviceExpert::retrieve(nQVQATA200::iAttribute& attribute, tStatus2& status) {
  // Called when one of the four query attributes is read. Reading a combined word asks the device
  // and collects the channel names; reading the matching list only hands out those names. The word
  // therefore has to be read before its list.
  if (status.isFatal()) return;
  const nQVVTXA100::tAttributeID id = attribute.getID(status);
  if (status.isFatal()) return;
  if (id == nAttributes::kDACFirstQueryAny) {
    _retrieveQuery(mFirstQueryAny, mFirstQueryNames, mFirstQueryReady, kCodeFirstQuery, status);
  } else if (id == nAttributes::kDACSecondQueryAny) {
    _retrieveQuery(mSecondQueryAny, mSecondQueryNames, mSecondQueryReady, kCodeSecondQuery, status);
  } else if (id == nAttributes::kDACFirstQueryChannels) {
    _retrieveList(mFirstQueryChannels, mFirstQueryNames, mFirstQueryReady, kLineFirstQueryChannels, status);
  } else if (id == nAttributes::kDACSecondQueryChannels) {
    _retrieveList(mSecondQueryChannels, mSecondQueryNames, mSecondQueryReady, kLineSecondQueryChannels, status);
  } else {
    setStatus(status, kStatusInternalError, kAORefactorDeviceExpertPath, kLineUnknownAttribute);
  }
}

// Asks the DAC primitive for one 32-bit word per channel, stores the OR of all words as the
// attribute's value and collects the names of the channels whose word is not zero.
void tAORefactorDeviceExpert::_retrieveQuery(nQVQATA200::tAttribute<uint32_t>& value, tNames& names, uint32_t& ready,
                                             uint32_t code, tStatus2& status) {
  const size_t count = mChannels.size();
  // The buffer has 4 bytes per channel, so three channels need 12 bytes and the word of channel i
  // starts at byte 4 * i.
  nQVOBLA100::tFixedSizeControlParameterBlock out(4 * count, status);
  // Cleared before the device is asked, so a failed query cannot leave names from an earlier one
  // behind.
  names.clear();
  if (status.isNotFatal() && mTask != nullptr) {
    mTask->control(nQVOBLA100::tControlOperation{mDAC.runtimePrimitiveID, code}, nullptr, &out, status);
  }
  uint32_t combined = 0;
  for (size_t i = 0; i < count && status.isNotFatal(); ++i) {
    uint32_t v = 0;
    // Copied byte by byte because the buffer is addressed as bytes, which promises no alignment
    // for a 32-bit read.
    std::memcpy(&v, out.getBufferPtr() + 4 * i, 4);
    // For the words 0, 5 and 2 the combined value is 7, and the names of the second and third
    // channels are collected.
    combined |= v;
    if (v != 0 && !names.push_back(nQVVTXS100::tCaseInsensitiveBasicString(mChannels[i]->getName()))) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    }
  }
  if (status.isNotFatal()) setEffectiveValue(value, combined, status);
  // Set after a failed query as well; the next read of the list then returns the names collected
  // up to the failure, possibly none.
  ready = 1;
}

// Hands out the names of the last query once. A second read without a new query in between ends in
// kStatusListNotReady.
void tAORefactorDeviceExpert::_retrieveList(nQVQATA200::tAttribute<nQVQATA200::tWideStringList>& list, tNames& names,
                                            uint32_t& ready, uint32_t line, tStatus2& status) {
  if (ready != 0) {
    // The copy is built and checked before the swap. If memory runs out, the attribute keeps its
    // old list and ready stays set, so the read can be repeated.
    nQVQATA200::tWideStringList copy(names);
    if (copy.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
      return;
    }
    swapEffectiveValue(list, copy);
    ready = 0;
    return;
  }
  // Empties a list left by an earlier read, so that the error is not accompanied by outdated
  // names.
  if (list.getEffectiveValue().size() != 0) {
    nQVQATA200::tWideStringList empty;
    swapEffectiveValue(list, empty);
  }
  setStatus(status, kStatusListNotReady, kAORefactorDeviceExpertPath, line);
}

// ---- terminals and control operations -----------------------------------------------------

void tAORefactorDeviceExpert::provideTerminals(nQVQUIB200::tTerminalAdder& adder, uint32_t& terminalsChanged,
                                               tStatus2& status) {
  if (status.isFatal()) return;
  // Without forwarding, the expert offers its own single terminal and reports a change on every
  // call. With forwarding, the active transfer expert provides the terminals and is handed
  // terminalsChanged.
  if (mRun.forwardTerminals == 0) {
    terminalsChanged = 1;
    adder.add(mTerminal, status);
    return;
  }
  // Null stands for two cases, a transfer expert that was never created and one that has no
  // terminal provider; both give the same error below.
  nQVQUIB200::iTerminalProviderExpert* provider = _usbTransfer()
                                                      ? (mDMAExpert ? mDMAExpert->getTerminalProvider() : nullptr)
                                                      : (mSubExpert ? mSubExpert->getTerminalProvider() : nullptr);
  if (provider == nullptr) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  provider->provideTerminals(adder, terminalsChanged, status);
}

bool tAORefactorDeviceExpert::_familyControls(tStatus2& status) const {
  // Shared guard of the four methods that add control operations. Once it returns true, they use
  // mTimingExpert without a check of their own. A missing timing expert or product yields false
  // without an error, so nothing is added.
  if (status.isFatal() || !mTimingExpert || mProduct == nullptr) return false;
  // Only the family's own device kind gets this far (initialize refuses
  // the other one); any other word is refused here too.
  if (mProduct->generationCode != nQVTARNRLP100::kGenerationCodeNormal) {
    setStatus(status, kStatusInternalError, kAORefactorDeviceExpertPath, __LINE__);
    return false;
  }
  return true;
}

bool tAORefactorDeviceExpert::_dmaMode() const noexcept {
  // Two transfer mechanisms involve the DMA expert or the sub-expert. With any other mode the
  // control operations leave both out.
  return mRun.transferMode == nValues::kTransferMechanismDMA || mRun.transferMode == nValues::kTransferMechanismUSBBulk;
}

// Queues the commits from the output settings through timing to the data transfer.
// addUncommitControlOperations goes through the same parts in exactly the opposite order, so a
// part added here needs its counterpart at the mirrored place there.
void tAORefactorDeviceExpert::addCommitControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (!_familyControls(status)) return;
  // The immediate transfer is committed together with the bank, and only on banked products;
  // uncommit uses the same condition.
  if (mBanked != 0) {
    addControl(adder, mBank, nControlOperations::kCommit, status);
    addControl(adder, mImmediate, nControlOperations::kCommit, status);
  }
  addControl(adder, mMemoryMappedOutput, nControlOperations::kCommit, status);
  addControl(adder, mDAC, nControlOperations::kCommit, status);
  addControl(adder, mFirstSinglePoint, nControlOperations::kCommit, status);
  addControl(adder, mSecondSinglePoint, nControlOperations::kCommit, status);
  addControl(adder, mFIFO, nControlOperations::kCommit, status);
  if (status.isNotFatal()) mTimingExpert->addCommitControlOperations(adder, status);
  if (_dmaMode() && status.isNotFatal()) {
    if (_usbTransfer()) {
      // The DMA settings and their expert are treated as a pair: if the settings are not deployed,
      // the expert adds nothing either. The start, stop and uncommit methods repeat this test.
      if (mDMA.isDeployed() && mDMAExpert) {
        addControl(adder, mDMA, nControlOperations::kCommit, status);
        if (status.isNotFatal()) mDMAExpert->addCommitControlOperations(adder, status);
      }
    } else if (mSubExpert) {
      mSubExpert->addCommitControlOperations(adder, status);
    }
  }
}

void tAORefactorDeviceExpert::addStartControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (!_familyControls(status)) return;
  // Auxiliary timing operations come first and the timing start comes last, so the transfer and
  // output paths are queued to start before the timing that drives them.
  mTimingExpert->addAuxiliaryControlOperations(adder, status);
  addControl(adder, mMemoryMappedOutput, nControlOperations::kStart, status);
  if (_dmaMode() && status.isNotFatal()) {
    if (_usbTransfer()) {
      if (mDMA.isDeployed() && mDMAExpert) {
        // The expert's start operations sit between the auxiliary start and the start of the DMA
        // settings; the stop sequence brackets them in the reverse order.
        addControl(adder, mDMA, nControlOperations::kAuxiliaryStart, status);
        if (status.isNotFatal()) mDMAExpert->addStartControlOperations(adder, status);
        addControl(adder, mDMA, nControlOperations::kStart, status);
      }
    } else if (mSubExpert) {
      mSubExpert->addStartControlOperations(adder, status);
    }
  }
  addControl(adder, mFirstSinglePoint, nControlOperations::kStart, status);
  addControl(adder, mSecondSinglePoint, nControlOperations::kStart, status);
  addControl(adder, mFIFO, nControlOperations::kStart, status);
  if (status.isNotFatal()) mTimingExpert->addStartControlOperations(adder, status);
}

void tAORefactorDeviceExpert::addStopControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (!_familyControls(status)) return;
  // Timing stops before the paths it drives, and its auxiliary operations are undone at the very
  // end, mirroring their place at the front of the start sequence.
  mTimingExpert->addStopControlOperations(adder, status);
  addControl(adder, mSecondSinglePoint, nControlOperations::kStop, status);
  addControl(adder, mFirstSinglePoint, nControlOperations::kStop, status);
  addControl(adder, mImmediate, nControlOperations::kStop, status);
  if (_dmaMode() && status.isNotFatal()) {
    if (_usbTransfer()) {
      if (mDMA.isDeployed() && mDMAExpert) {
        addControl(adder, mDMA, nControlOperations::kStop, status);
        if (status.isNotFatal()) mDMAExpert->addStopControlOperations(adder, status);
        // Follows the expert's own stop operations, as the auxiliary start came before its start
        // operations.
        addControl(adder, mDMA, nControlOperations::kAuxiliaryStop, status);
      }
    } else if (mSubExpert) {
      mSubExpert->addStopControlOperations(adder, status);
    }
  }
  addControl(adder, mMemoryMappedOutput, nControlOperations::kStop, status);
  if (status.isNotFatal()) mTimingExpert->addAuxiliaryUncommitControlOperations(adder, status);
}

void tAORefactorDeviceExpert::addUncommitControlOperations(nQVQATA200::tControlOperationAdder& adder,
                                                           tStatus2& status) {
  if (!_familyControls(status)) return;
  if (_dmaMode()) {
    if (_usbTransfer()) {
      if (mDMA.isDeployed() && mDMAExpert) {
        // No status test is needed before this call: _familyControls has just ruled out a fatal
        // status and nothing has been added since. The expert comes before the DMA settings, the
        // reverse of commit.
        mDMAExpert->addUncommitControlOperations(adder, status, mProduct);
        addControl(adder, mDMA, nControlOperations::kUncommit, status);
      }
    } else if (mSubExpert) {
      mSubExpert->addUncommitControlOperations(adder, status, mProduct);
    }
  }
  if (status.isNotFatal()) mTimingExpert->addUncommitControlOperations(adder, status);
  addControl(adder, mFIFO, nControlOperations::kUncommit, status);
  addControl(adder, mSecondSinglePoint, nControlOperations::kUncommit, status);
  addControl(adder, mFirstSinglePoint, nControlOperations::kUncommit, status);
  addControl(adder, mDAC, nControlOperations::kUncommit, status);
  addControl(adder, mMemoryMappedOutput, nControlOperations::kUncommit, status);
  // Bank and immediate settings were the first to be committed and are the last to be released,
  // the bank after the immediate transfer, whose settings refer to it by ID.
  if (mBanked != 0) {
    addControl(adder, mImmediate, nControlOperations::kUncommit, status);
    addControl(adder, mBank, nControlOperations::kUncommit, status);
  }
}

}  // namespace nQVTARNX100
