// The framework surface of the AI device expert: initialization, the
// queries, the channels, the terminals and the control operations.
#include "module/ai/tAIDeviceExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/ai/aiSourcePaths.h"
#include "module/ai/tAIDeviceExpertParts.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/device/controlOperations.h"
#include "module/expertbase/device/deviceExpertUtilities.h"
#include "module/expertbase/device/deviceStore.h"
#include "module/expertbase/device/interfaceQuery.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/routing/tNullRoutingFactory.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/korau/pllSettings.h"

namespace nQVTARNX100 {

namespace {

namespace nProperties = nQVTARNR100::nProperties;
namespace nControlOperations = nQVTARNR100::nControlOperations;

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::mergeCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
using namespace nAIDeviceExpertValues;

// Product records may leave a class name null; this turns null into an empty string so that no
// tString is built from a null pointer.
nQVSTL100::tString narrow(const char* text) { return nQVSTL100::tString(text != nullptr ? text : ""); }

}  // namespace

// Ties each attribute to its ID and nothing more. Registration in the map, product defaults and
// ranges follow in _initialize, so the attributes are not ready for use before that has succeeded.
tAIDeviceExpert::tAIDeviceExpert() noexcept
    : mBufferSize(nQVTARNR100::nAttributes::kBufferSize),
      mFIFOThreshold(nQVTARNR100::nAttributes::kInputOnboardBuffer),
      mOverwrite(nQVTARNR100::nAttributes::kOverwriteMode),
      mWaitMode(nQVTARNR100::nAttributes::kReadWaitMode),
      mWaitInterval(nQVTARNR100::nAttributes::kReadWaitInterval),
      mHeldDeviceWord(kHeldDeviceWordID),
      mSinglePointValue(nQVTARNR100::nAttributes::kSinglePointValue) {}

tAIDeviceExpert::~tAIDeviceExpert() = default;

// Answers false as long as no product record is set. The callers that take the other bus branch on
// false therefore test mSubExpert before they use it.
bool tAIDeviceExpert::_usbLike() const noexcept { return mProduct != nullptr && isUSBLikeBus(*mProduct); }

// Each missing level counts as not allowed: no record, no analog input section, a capability that
// is not given, or one given as 0. A value of 1 that is given yields true.
bool tAIDeviceExpert::_singlePointAllowed() const noexcept {
  return mProduct != nullptr && mProduct->aiCaps != nullptr && mProduct->aiCaps->singlePointAllowed.isGiven() &&
         mProduct->aiCaps->singlePointAllowed.value != 0;
}

// ---- initialize ----------------------------------------------------------------------

void tAIDeviceExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                 tStatus2& status) {
  // The null product makes _initialize find the record itself from the product ID that the device
  // reports.
  _initialize(taskFacade, device, nullptr, status);
}

// Runs the numbered steps in a fixed order, since later steps use what earlier ones stored: the
// digitizer needs the product record and the device name, the timing expert needs the routing
// factory, and the settings need the timing expert. A failure returns at once and leaves the
// members of the later steps unset.
void tAIDeviceExpert::_initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                  const nQVTARNRLP100::tProductDescriptorRecord* product, tStatus2& status) {
  if (status.isFatal()) return;
  // 2: the attribute map and the seven attributes.
  mMap.initialize(taskFacade, &kAIDeviceExpertAttributeHash, status);
  // All seven attributes have to be in the map before step 12, because the product's initializer
  // is handed only the map. Registration ends at the first fatal status.
  for (nQVQATA200::tAttributeBase* attribute :
       std::initializer_list<nQVQATA200::tAttributeBase*>{&mBufferSize, &mFIFOThreshold, &mOverwrite, &mWaitMode,
                                                          &mWaitInterval, &mHeldDeviceWord, &mSinglePointValue}) {
    if (status.isFatal()) return;
    mMap.registerAttribute(attribute, status);
  }
  if (status.isFatal()) return;
  // 3: the task and the device.
  mTaskFacade = taskFacade;
  mDevice = device;
  // 4: simulation and the product record.
  int32_t code = 0;
  // Any nonzero answer becomes 1, so mSimulated is strictly 0 or 1 and can be copied into the
  // settings as a flag. This read and the next share one code, which is tested once after both.
  mSimulated = readDeviceProperty(mDevice, nProperties::kSimulatedDevice, code) != 0 ? 1 : 0;
  const auto productID = static_cast<uint32_t>(readDeviceProperty(mDevice, nProperties::kProductID, code));
  if (code < 0) mergeCode(status, code);  // fatal: no record is looked up
  // A record passed in by the caller takes precedence over the lookup by product ID.
  mProduct = product != nullptr
                 ? product
                 : nQVTARNRLP100::findCapsByProductID(productID, nQVBRISK000::tStatusRef::forStatus2(status));
  // A null record ends initialization here even if the status is not fatal. The objects made
  // further down then stay empty, which is why the later methods test mProduct, mDigitizer and
  // mTimingExpert before use.
  if (status.isFatal() || mProduct == nullptr) return;
  // 5: the device identity and its hardware configuration.
  if (!mDevice) {
    setStatus(status, kStatusNullObject, kAIDeviceExpertPath, __LINE__);
    return;
  }
  // The GUID has to be known from here on: it selects the device name, the stored flag and the
  // timing expert's device, and it is part of the resource identifiers built in
  // _initializeSettings.
  if (!storeAnswer(mDevice->QueryGUID(&mDeviceGUID), kAIDeviceExpertPath, __LINE__, status)) return;
  // QueryStorage hands over a reference that this method must release. No return may be placed
  // between the successful query and the Release below.
  nQVVTS000::IvtsConfiguration* store = nullptr;
  if (!storeAnswer(mDevice->QueryStorage(&store), kAIDeviceExpertPath, __LINE__, status)) return;
  {
    int32_t allocation = 0;
    mHardwareConfiguration.reset(nQVKEVA100::newObject<nQVKELP100::tMHWConfiguration>(&allocation));
    // A failed allocation is only recorded here, not returned on, so that control still reaches
    // the Release of the store. The fatal status is acted on after the block.
    if (!mHardwareConfiguration) setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
    if (mHardwareConfiguration) mHardwareConfiguration->initialize2(store, status);
    if (store != nullptr) store->Release();
  }
  if (status.isFatal()) return;
  // 6: the device's name.
  mHardwareConfiguration->getDeviceConfiguration().getDeviceIdentifier(mDeviceGUID, mDeviceName, status);
  if (status.isFatal()) return;
  // 7: the two environments.
  const nQVOBLA100::tEnvironmentID environmentA(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  const nQVOBLA100::tEnvironmentID environmentB(nQVOBLA100::tEnvironmentID::kUserMode, 0);
  // 8: the routing factory and the terminal utilities.
  int32_t allocation = 0;
  // Three outcomes: the normal generation gets the real routing factory, kGenerationCodeOther is
  // refused with an internal error, and every remaining code gets the null factory.
  if (mProduct->generationCode == nQVTARNRLP100::kGenerationCodeNormal) {
    auto* factory = nQVKEVA100::newObject<nQVSWERVE000::tROVARoutingFactory>(&allocation, mTaskFacade, status);
    mRoutingFactory.reset(factory);
  } else if (mProduct->generationCode == nQVTARNRLP100::kGenerationCodeOther) {
    setStatus(status, kStatusInternalError, kAIDeviceExpertPath, __LINE__);
    return;
  } else {
    // The null factory keeps mRoutingFactory filled, so the call to createTerminalUtilities and
    // the timing expert need no separate case for products without routing.
    mRoutingFactory.reset(nQVKEVA100::newObject<nQVSWERVE000::tNullRoutingFactory>(&allocation));
  }
  // Covers the allocations of both branches. The fatal check after it guards the dereference of
  // mRoutingFactory.
  if (allocation < 0) mergeCode(status, allocation);
  if (status.isFatal()) return;
  mRoutingFactory->createTerminalUtilities(mTerminalUtilities, status);
  if (status.isFatal()) return;
  // 9: the calibration-data retriever.
  const char* retrieverName = mProduct->calibrationDescriptor != nullptr
                                  ? mProduct->calibrationDescriptor->aiRetrieverClassName
                                  : "nQVTARNX100::tDummyAICalibrationDataRetriever";
  {
    int32_t found = 0;
    // The retriever is chosen by class name at run time, so the named class must be registered. A
    // name that is not found gives a negative code, which is merged into the status and ends
    // initialization.
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(retrieverName != nullptr ? retrieverName : "", found);
    if (found < 0) {
      mergeCode(status, found);
      return;
    }
    mRetriever.reset(nQVTARNR100::createInstanceAs<iAICalibrationDataRetriever>(cls, status));
    if (status.isFatal()) return;
    // Without a calibration descriptor the dummy retriever is created but neither initialized nor
    // loaded. It exists so that createChannel can pass a retriever to the digitizer in either
    // case.
    if (mProduct->calibrationDescriptor != nullptr) {
      mRetriever->initialize(mDevice, mProduct, status);
      mRetriever->loadCalibrationData(status);
      if (status.isFatal()) return;
    }
  }
  // 10, 11: the FIFO depth and the digitizer.
  const nQVTARNRLP100::tAICaps* ai = mProduct->aiCaps;
  // From here on the analog input section is required. _initializeSettings dereferences
  // mProduct->aiCaps without a test of its own and relies on this one.
  if (ai == nullptr) {
    setStatus(status, kStatusInternalError, kAIDeviceExpertPath, __LINE__);
    return;
  }
  // A depth that the record does not give is kept as 0.
  mFIFODepth = ai->fifo.fifoDepth.isGiven() ? ai->fifo.fifoDepth.value : 0;
  mDigitizer.reset(
      nQVKEVA100::newObject<tAIDigitizerSubExpert>(&allocation, mTaskFacade, mDevice, mProduct, &mDeviceName, status));
  // The allocator's own code is preferred when it reports one. With a null digitizer and
  // allocation at 0, the status becomes kStatusMemoryFull; with a negative allocation, that code
  // is used instead.
  if (!mDigitizer) setStatus(status, allocation < 0 ? allocation : kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
  if (status.isFatal()) return;
  // 12: the product's defaults and ranges of the seven attributes.
  tAttributeInitializerFunction initializer = getAIDeviceInitializerFor(*mProduct, status);
  if (status.isFatal()) return;
  // A product may have no initializer, which is not an error; the attributes then stay as
  // registered. The initializer reaches them through the map, not through the members.
  if (initializer != nullptr) initializer(&mMap, status);
  if (status.isFatal()) return;
  // 13: the stored device flag.
  {
    const nQVTARNRLP100::tGiven<bool> stored =
        readStoredDeviceFlag(mTaskFacade, mDeviceGUID, nQVTARNR100::nAttributes::kStoredDeviceFlag,
                             tStoreSessionError::kReported, kAIDeviceExpertPath, __LINE__, status);
    // If no flag is stored, mStoredDeviceFlag keeps its earlier value. createChannel later uses it
    // as the driver's value for the filter switch of new channels.
    if (stored.isGiven()) mStoredDeviceFlag = stored.value ? 1 : 0;
    if (status.isFatal()) return;
  }
  // 14: the timing expert the product names.
  {
    int32_t found = 0;
    // The product record names the timing expert's class, so supporting another timing expert
    // takes a registered class and a record that names it, with no change here.
    const nQVHUXO100::tClass cls =
        nQVHUXO100::tClass::forName(ai->names.timingExpert != nullptr ? ai->names.timingExpert : "", found);
    if (found < 0) {
      mergeCode(status, found);
      return;
    }
    mTimingExpert.reset(nQVTARNR100::createInstanceAs<tAITimingExpert>(cls, status));
    if (status.isFatal()) return;
    // The timing expert gets plain pointers to the routing factory and the terminal utilities.
    // This object keeps ownership of both, so they must not be replaced while the timing expert
    // may use them.
    mTimingExpert->initializeAITiming(mTaskFacade, mDevice, mRoutingFactory.get(), mTerminalUtilities.get(),
                                      mDeviceGUID, mProduct, 0xFFFFFFFF, status);
    if (status.isFatal()) return;
  }
  // 15 to 17: the settings managers and the data-transfer objects.
  _initializeSettings(environmentA, environmentB, status);
  if (status.isFatal()) return;
  // 18: the stream flavor.
  mStreamFlavor.reset(nQVQUIB200::tStreamFlavorFactory::createInputStreamFlavor(status));
}

// Sets up the settings managers and transfer objects that the control operations address later. It
// expects mProduct with its aiCaps, mTimingExpert, mDeviceGUID and mSimulated to be set already.
// Which members get initialized depends on three things: user-mode transfer, the kind of bus, and
// whether single point is allowed.
void tAIDeviceExpert::_initializeSettings(const nQVOBLA100::tEnvironmentID& environmentA,
                                          const nQVOBLA100::tEnvironmentID& environmentB, tStatus2& status) {
  // The settings manager is another interface of the task facade. The cast reports its failure in
  // the status, so the check below must come before manager is dereferenced.
  auto* manager = tokenCast<nQVQATA200::iPrimitiveSettingsManager>(static_cast<nQVHUXO100::tObject*>(mTaskFacade),
                                                                   status, kAIDeviceExpertPath, __LINE__);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tAICaps& ai = *mProduct->aiCaps;
  // This one ID links the transfers to the timing settings. It goes into the immediate settings,
  // the user-side settings, the data-transfer sub-expert and the bulk transfer settings.
  const uint32_t timingSettingsID = mTimingExpert->getTimingSettingsPrimitiveID();

  // The on-demand transfer through the kernel-side supervisor.
  mImmediate.initialize(*manager, environmentA, narrow(ai.names.immediateTransferSupervisor), status);
  if (status.isFatal()) return;
  {
    // The device GUID is part of the identifier, so the same resource name on two devices gives
    // two different resources.
    nQVOBLA100::tGeneralIdentifier identifier(mDeviceGUID, nQVSTL100::tString("AIImmediateTransfer"), 0, status);
    nQVTARNR100::tPrimitiveReference* reference = getPrimitiveReference(mImmediate.settings, status);
    if (status.isFatal()) return;
    reference->resourceID = std::move(identifier);
    // Tested on the stored identifier after the move, which covers a failure while it was built as
    // well as one while it was stored.
    if (reference->resourceID.allocationFailed()) setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
    setPrimitiveFactoryName(*reference, narrow(ai.names.immediateTransferPrimitiveFactory), status);
    reference->timingPrimitiveID = timingSettingsID;
    // On a simulated device the flag is 1 and software actions are disabled; on a real one it is
    // 0. The user-side settings get the same value, whether or not user-mode transfer is on.
    reference->softwareActionDisabled = mSimulated;
    mUserImmediate.settings.reference.softwareActionDisabled = mSimulated;
  }
  if (status.isFatal()) return;
  // A capability that is not given counts as off. In that case neither mUserImmediate nor
  // mMappedIO is initialized here.
  const bool userModeTransfer = ai.flags.userModeTransfer.isGiven() && ai.flags.userModeTransfer.value != 0;
  if (userModeTransfer) {
    mUserImmediate.initialize(*manager, environmentB, narrow(ai.names.userImmediateTransferSupervisor), status);
    nQVOBLA100::tGeneralIdentifier mappedIO(
        mDeviceGUID, nQVSTL100::tString(nQVKORAR100::nResourceNames::kSubsystemWithStreamCircuitMappedIO), 0, status);
    if (mappedIO.allocationFailed()) setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
    // Must precede the next line, which copies the runtime ID of the mapped I/O primitive into the
    // user-side settings.
    mMappedIO.initialize(mTaskFacade, environmentA, environmentB, mappedIO, mSimulated, status);
    mUserImmediate.settings.reference.mappedIOPrimitiveID = mMappedIO.getRuntimePrimitiveID();
    mUserImmediate.settings.reference.timingPrimitiveID = timingSettingsID;
    if (status.isFatal()) return;
  }

  // The data-transfer objects of the bus.
  if (!_usbLike()) {
    // A product without timing ASIC capabilities asks the factory for kind 0.
    const uint32_t kind = mProduct->timingASICCaps != nullptr ? mProduct->timingASICCaps->dataTransferKind : 0;
    mSubExpert.reset(nQVKORAX100::tDataTransferSubExpertFactory::createInputDataTransferSubExpert(kind, status));
    if (status.isFatal()) return;
    mSubExpert->initialize(mTaskFacade, mDeviceGUID, mSimulated, 0, timingSettingsID, status);
    if (status.isFatal()) return;
    // A simulated device has its capacities neither queried nor written, and mCapacitiesWritten is
    // left untouched.
    if (mSimulated == 0) {
      tMFXAttributeMap& timing = mTimingExpert->getAttributeMap();
      // The two arrays run in parallel: index 0 is the onboard capacity and index 1 the transfer
      // capacity. mCapacities keeps the same order, so a change to one array must be made to the
      // other. If a query fails, the loop below does not run at all.
      const uint32_t capacities[2] = {mSubExpert->getOnboardBufferCapacity(status),
                                      mSubExpert->getTransferCapacity(status)};
      const uint32_t ids[2] = {nQVTARNR100::nAttributes::kOnboardCapacity, nQVTARNR100::nAttributes::kTransferCapacity};
      for (int i = 0; i < 2 && status.isNotFatal(); ++i) {
        // The attributes belong to the timing expert's map, not to mMap. One that is absent or
        // does not hold a uint32_t casts to null and is reported as a wrong interface.
        auto* attribute = tokenCast<nQVQATA200::tAttribute<uint32_t>>(timing.getAttribute(ids[i], status));
        if (attribute == nullptr) {
          setStatus(status, kStatusWrongInterface, kAIDeviceExpertPath, __LINE__);
          return;
        }
        setEffectiveValue(*attribute, capacities[i], status);
        mCapacities[i] = capacities[i];
      }
      // Becomes 1 only after both capacities are written. If the second write fails,
      // mCapacities[1] has already been assigned, so this flag, not the array, tells whether the
      // pair is valid.
      mCapacitiesWritten = status.isNotFatal() ? 1 : 0;
    }
  } else {
    // On a USB-like bus mDMAExpert and mDMA take the place of mSubExpert. Only one of the two sets
    // is created, and the control operations choose between them with the same _usbLike() test.
    mDMAExpert.reset(nQVFENNDX100::tDMAExpertFactory::createInputExpert(status, 0));
    if (status.isFatal()) return;
    mDMAExpert->initialize(mTaskFacade, status);
    mDMA.initialize(*manager, environmentA, narrow(ai.names.bulkTransferSupervisor), status);
    mDMA.settings.timingPrimitiveID = timingSettingsID;
    if (status.isFatal()) return;
  }

  // Hardware-timed single point.
  if (_singlePointAllowed()) {
    mSinglePoint.initialize(*manager, environmentA, narrow(ai.names.singlePointControllerSupervisor), status);
    mSinglePoint.settings.resourceID =
        nQVOBLA100::tGeneralIdentifier(mDeviceGUID, nQVSTL100::tString("InputHWTSPControllerPrimitive"), 0, status);
    if (mSinglePoint.settings.resourceID.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
    }
    mSinglePoint.settings.trailing3 = mSimulated;
    mUserSinglePoint.initialize(*manager, environmentB, narrow(ai.names.userSinglePointControllerSupervisor), status);
    mUserSinglePoint.settings.trailing3 = mSimulated;
    mUserSinglePoint.settings.trailing1 = mMappedIO.getRuntimePrimitiveID();
    // The user-side controller refers to the kernel-side one by its runtime ID, so mSinglePoint
    // has to be initialized first. After a failure 0xFFFFFFFF is stored in place of an ID.
    mUserSinglePoint.settings.trailing2 = status.isNotFatal() ? mSinglePoint.runtimePrimitiveID : 0xFFFFFFFF;
  }
}

// ---- the framework's other device-expert operations ------------------------------

void tAIDeviceExpert::setParentExpert(nQVQATA200::iDeviceExpert* parent, tStatus2& status) {
  // A fatal status leaves the earlier parent in place. The pointer is used by createChannel and
  // disableChannel, so the parent must stay alive as long as channels are created or disabled.
  if (status.isNotFatal()) mParent = parent;
}

void tAIDeviceExpert::addChildExpert(nQVQATA200::iDeviceExpert* child, tStatus2& status) {
  if (status.isFatal()) return;
  // push_back answers false if the list cannot grow; the child is then not taken in and the status
  // says so.
  if (!mChildren.push_back(child)) setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
}

// Passes the call on to the children in the order they were added and stops at the first fatal
// status. This expert's own timing expert is not called here.
void tAIDeviceExpert::analyzeTiming(tStatus2& status) {
  for (nQVQATA200::iDeviceExpert* child : mChildren) {
    if (status.isFatal()) return;
    child->analyzeTiming(status);
  }
}

void tAIDeviceExpert::analyzeChannels(tStatus2& status) {
  if (status.isNotFatal() && mDigitizer) mDigitizer->configureSynchronousScanning(status);
}

// Builds the channel in the parent first, if there is one, and then in the digitizer, which
// receives the parent's channel as its peer. If the second half fails the first is undone, so
// parent and child do not end up with different channels.
nQVQATA200::iChannelExpert* tAIDeviceExpert::createChannel(
    const nQVSTL100::tWString& name, const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
    return nullptr;
  }
  // The configuration iterator is dereferenced further down, so one that is already at its end is
  // rejected here, before the parent has created anything.
  if (!mDigitizer || configuration.atEnd()) {
    setStatus(status, kStatusNullObject, kAIDeviceExpertPath, __LINE__);
    return nullptr;
  }
  nQVQATA200::iChannelExpert* peer = nullptr;
  if (mParent != nullptr) {
    peer = mParent->createChannel(name, configuration.getParentPhysicalChannelConfigurationItr(), status);
    if (status.isFatal()) return nullptr;
  }
  tAIChannelExpert* channel = mDigitizer->createChannelExpert(name, *configuration, mRetriever.get(), peer, status);
  if (channel == nullptr || status.isFatal()) {
    if (mParent != nullptr) {
      // The clean-up runs with its own status. The incoming one may already be fatal, which would
      // make a parent of this class return without removing anything, and its original error must
      // reach the caller.
      tStatus2 local;
      mParent->disableChannel(name, local);
    }
    return nullptr;
  }
  nQVHUXO100::tObject* object = channel->getAttribute(nQVTARNR100::nAttributes::kFilterSwitch, status);
  auto* flag = tokenCast<nQVQATA200::tAttribute<uint32_t>>(object);
  // The stored flag is only a default. With mStoredDeviceFlag at 1, a filter switch in state 0
  // receives 1 as a driver value, while one in another state keeps what it has. A channel without
  // this attribute, or with one of another type, is left alone.
  if (flag != nullptr && flag->getValueState() == 0) {
    flag->setValue(nQVQATA200::kValueStateDriver, mStoredDeviceFlag, status);
  }
  return channel;
}

// Undoes createChannel in reverse: the digitizer's channel, which was given the parent's channel
// as peer, goes first and the parent's follows.
void tAIDeviceExpert::disableChannel(const nQVSTL100::tWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
    return;
  }
  if (mDigitizer) mDigitizer->removeChannelExpert(name, status);
  if (mParent != nullptr) mParent->disableChannel(name, status);
}

void tAIDeviceExpert::exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer, tStatus2& status) const {
  const iAttributeHash* hash = mMap.getHash();
  // Without a hash there is no list of IDs to walk, so nothing is exported and the status stays as
  // it was.
  if (hash == nullptr) return;
  // The lookup is made on a non-const map although this method is const; the loop only reads the
  // attributes and exports them.
  auto& map = const_cast<tMFXAttributeMap&>(mMap);
  for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
    nQVQATA200::tAttributeBase* attribute = map.getAttribute(*id, status);
    if (attribute != nullptr) attribute->exportUserDesiredValue(writer, status);
  }
}

// Answers by interface class with this object, one of its helpers, or null. Null without an error
// in the status means that the interface is not offered, so callers have to test the pointer as
// well as the status.
nQVHUXO100::tObject* tAIDeviceExpert::queryExpertInterface(const nQVHUXO100::tClass& interfaceClass, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (asksFor<nQVQUIB200::iTerminalProviderExpert>(interfaceClass, "nQVQUIB200::iTerminalProviderExpert") ||
      asksFor<nQVQATA200::iControlProviderExpert>(interfaceClass, "nQVQATA200::iControlProviderExpert")) {
    return static_cast<nQVHUXO100::tObject*>(this);
  }
  nQVHUXO100::tObject* timing = mTimingExpert ? static_cast<nQVHUXO100::tObject*>(mTimingExpert.get()) : nullptr;
  if (asksFor<nQVQATA200::iTimingExpert>(interfaceClass, "nQVQATA200::iTimingExpert")) return timing;
  // The strategies are offered only if the product's timing expert implements them. Otherwise the
  // request passes the remaining tests and ends in null.
  if (asksFor<nQVQATA200::iSupportedSyncStrategies>(interfaceClass, "nQVQATA200::iSupportedSyncStrategies") &&
      timing != nullptr && tokenCast<nQVQATA200::iSupportedSyncStrategies>(timing) != nullptr) {
    return timing;
  }
  if (asksFor<nQVQATA200::iWaitForNextSampleClockExpert>(interfaceClass, "nQVQATA200::iWaitForNextSampleClockExpert")) {
    return mWaitExpert ? static_cast<nQVHUXO100::tObject*>(mWaitExpert.get()) : nullptr;
  }
  if (asksFor<nQVYARR100::iAccessoryControlOperationSequence>(interfaceClass,
                                                              "nQVYARR100::iAccessoryControlOperationSequence")) {
    // Made on the first request; the accessories of the task fill it.
    if (!mAccessorySequence) {
      int32_t allocation = 0;
      mAccessorySequence.reset(
          nQVKEVA100::newObject<nQVYARR100::tAccessoryControlOperationSequence>(&allocation, status));
      if (!mAccessorySequence) {
        setStatus(status, allocation < 0 ? allocation : kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
        return nullptr;
      }
    }
    return static_cast<nQVHUXO100::tObject*>(mAccessorySequence.get());
  }
  if (asksFor<iCapsProvider>(interfaceClass, "nQVTARNX100::iCapsProvider")) {
    return static_cast<nQVHUXO100::tObject*>(static_cast<iCapsProvider*>(this));
  }
  if (asksFor<nQVYARR100::iSynchronousScanningMaster>(interfaceClass, "nQVYARR100::iSynchronousScanningMaster")) {
    // The scanning master belongs to the digitizer and may be absent, in which case the answer is
    // null without an error.
    nQVYARR100::tSynchronousScanningMaster* master = mDigitizer ? mDigitizer->getScanningMaster() : nullptr;
    return master != nullptr ? static_cast<nQVHUXO100::tObject*>(master) : nullptr;
  }
  return nullptr;
}

// The variant with a name answers null for every ID and leaves the status unchanged; device
// attributes are found through the overload without a name.
nQVHUXO100::tObject* tAIDeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID, const nQVSTL100::tWString&,
                                                              tStatus2&) {
  return nullptr;
}

nQVHUXO100::tObject* tAIDeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return mMap.getAttribute(id, status);
}

void tAIDeviceExpert::enumerateAttributeIDs(nQVQATA200::tAttributeIDAdder& adder, tStatus2& status) {
  if (status.isNotFatal()) mMap.enumerateRegisteredIDs(adder, status);
}

// For buffered transfers the terminals come from the bus's transfer object, which also decides
// about terminalsChanged. For other kinds this expert adds its own stream terminal, reports a
// change on every call and clears mTerminalChanged.
void tAIDeviceExpert::provideTerminals(nQVQUIB200::tTerminalAdder& adder, uint32_t& terminalsChanged,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  if (mTransferKind == kTransferBuffered) {
    nQVQUIB200::iTerminalProviderExpert* provider = nullptr;
    if (_usbLike()) {
      provider = mDMAExpert ? mDMAExpert->getTerminalProvider() : nullptr;
    } else if (mSubExpert) {
      provider = mSubExpert->getTerminalProvider();
    }
    // Reached with null if initialization did not get as far as the transfer object, or if that
    // object has no provider.
    if (provider == nullptr) {
      setStatus(status, kStatusNullObject, kAIDeviceExpertPath, __LINE__);
      return;
    }
    provider->provideTerminals(adder, terminalsChanged, status);
    return;
  }
  terminalsChanged = 1;
  mTerminalChanged = 0;
  adder.add(mStreamTerminal, status);
}

// ---- control operations ----------------------------------------------------------------

void tAIDeviceExpert::addCommitControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  if (mAccessorySequence) mAccessorySequence->addTriggerRoutingCommitOperations(adder, status);
  if (!_usbLike() && mSubExpert && status.isNotFatal()) mSubExpert->addCommitControlOperations(adder, status);
  addControl(adder, mImmediate, nControlOperations::kCommit, status);
  addControl(adder, mUserImmediate, nControlOperations::kCommit, status);
  if (mDigitizer) addControl(adder, mDigitizer->getFrontEndSettingsManager(), nControlOperations::kCommit, status);
  if (_singlePointAllowed()) {
    addControl(adder, mSinglePoint, nControlOperations::kCommit, status);
    addControl(adder, mUserSinglePoint, nControlOperations::kCommit, status);
  }
  // The bulk transfer takes part only once its settings are deployed. The same condition guards it
  // in start, stop and uncommit.
  if (_usbLike() && mDMA.isDeployed() && status.isNotFatal()) {
    adder.add({mDMA.runtimePrimitiveID, nControlOperations::kCommit}, status);
    if (mDMAExpert) mDMAExpert->addCommitControlOperations(adder, status);
  }
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addCommitControlOperations(adder, status);
  if (mAccessorySequence && status.isNotFatal()) mAccessorySequence->addScanningCommitOperations(adder, status);
}

// Adds the front end first and the timing expert's start after the scanning operations. The
// immediate transfers come after that, and on a bus that is not USB-like the sub-expert is last.
void tAIDeviceExpert::addStartControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  if (mDigitizer)
    addControl(adder, mDigitizer->getFrontEndSettingsManager(), nControlOperations::kAuxiliaryStart, status);
  if (_singlePointAllowed()) {
    addControl(adder, mSinglePoint, nControlOperations::kStart, status);
    addControl(adder, mUserSinglePoint, nControlOperations::kStart, status);
  }
  if (_usbLike() && mDMA.isDeployed() && status.isNotFatal()) {
    adder.add({mDMA.runtimePrimitiveID, nControlOperations::kAuxiliaryStart}, status);
    if (mDMAExpert) mDMAExpert->addStartControlOperations(adder, status);
  }
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addAuxiliaryControlOperations(adder, status);
  if (mAccessorySequence && status.isNotFatal()) {
    mAccessorySequence->addPreScanningStartOperations(adder, status);
    mAccessorySequence->addScanningStartOperations(adder, status);
  }
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addStartControlOperations(adder, status);
  // Compares the bus type itself instead of calling _usbLike(). The auxiliary start of mImmediate
  // has to stand before its normal start below.
  if (mProduct != nullptr && mProduct->busDescriptor != nullptr &&
      mProduct->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB) {
    addControl(adder, mImmediate, nControlOperations::kAuxiliaryStart, status);
  }
  addControl(adder, mImmediate, nControlOperations::kStart, status);
  addControl(adder, mUserImmediate, nControlOperations::kStart, status);
  if (!_usbLike() && mSubExpert && status.isNotFatal()) mSubExpert->addStartControlOperations(adder, status);
}

// Largely the reverse of the start order: transfers stop before timing, timing before scanning,
// and the front end comes last. The bulk transfer is the exception, as it is added early in both.
// Of the single-point pair, the user side stops before the kernel side it refers to.
void tAIDeviceExpert::addStopControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  if (_usbLike()) {
    if (mDMA.isDeployed()) {
      adder.add({mDMA.runtimePrimitiveID, nControlOperations::kAuxiliaryStop}, status);
      if (mDMAExpert && status.isNotFatal()) mDMAExpert->addStopControlOperations(adder, status);
    }
  } else if (mSubExpert) {
    mSubExpert->addStopControlOperations(adder, status);
  }
  addControl(adder, mImmediate, nControlOperations::kStop, status);
  addControl(adder, mUserImmediate, nControlOperations::kStop, status);
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addStopControlOperations(adder, status);
  if (mAccessorySequence && status.isNotFatal()) {
    mAccessorySequence->addScanningStopOperations(adder, status);
    mAccessorySequence->addPostScanningStopOperations(adder, status);
  }
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addAuxiliaryUncommitControlOperations(adder, status);
  if (_singlePointAllowed()) {
    addControl(adder, mUserSinglePoint, nControlOperations::kStop, status);
    addControl(adder, mSinglePoint, nControlOperations::kStop, status);
  }
  if (mDigitizer)
    addControl(adder, mDigitizer->getFrontEndSettingsManager(), nControlOperations::kAuxiliaryStop, status);
}

// Exact mirror of the commit order. For the bulk transfer, for example, commit adds the primitive
// and then the expert's operations, while here the expert's come first and the primitive follows.
void tAIDeviceExpert::addUncommitControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  if (mAccessorySequence) mAccessorySequence->addScanningUncommitOperations(adder, status);
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addUncommitControlOperations(adder, status);
  if (_usbLike() && mDMA.isDeployed() && status.isNotFatal()) {
    if (mDMAExpert) mDMAExpert->addUncommitControlOperations(adder, status);
    if (status.isNotFatal()) adder.add({mDMA.runtimePrimitiveID, nControlOperations::kUncommit}, status);
  }
  if (_singlePointAllowed()) {
    addControl(adder, mUserSinglePoint, nControlOperations::kUncommit, status);
    addControl(adder, mSinglePoint, nControlOperations::kUncommit, status);
  }
  if (mDigitizer) addControl(adder, mDigitizer->getFrontEndSettingsManager(), nControlOperations::kUncommit, status);
  addControl(adder, mUserImmediate, nControlOperations::kUncommit, status);
  addControl(adder, mImmediate, nControlOperations::kUncommit, status);
  if (!_usbLike() && mSubExpert && status.isNotFatal()) mSubExpert->addUncommitControlOperations(adder, status);
  if (mAccessorySequence && status.isNotFatal()) mAccessorySequence->addTriggerRoutingUncommitOperations(adder, status);
}

using tAIDeviceExpertPlatformBases =
    nQVTARNR100::tPlatformBases<nQVQATA200::iDeviceExpert, nQVQUIB200::iTerminalProviderExpert,
                                nQVQATA200::iControlProviderExpert>;
// Registers the class under its name together with its bases, given as two lists: iCapsProvider
// from this module and the three platform interfaces in the alias above. queryExpertInterface
// returns this object for iCapsProvider and two of those three, so keep the lists and its answers
// in step.
QV_REGISTER_CLASS(tAIDeviceExpert, "nQVTARNX100::tAIDeviceExpert", QV_MODULE_BASES(iCapsProvider),
                  tAIDeviceExpertPlatformBases{});

}  // namespace nQVTARNX100
