#include "module/ai/tAIDeviceExpert.h"

#include <optional>

#include "module/ai/aiConversions.h"
#include "module/ai/aiDeviceExpertFunctions.h"
#include "module/ai/aiSourcePaths.h"
#include "module/ai/deviceExpertUtilities.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/device/controlOperations.h"
#include "module/expertbase/device/deviceStore.h"
#include "module/expertbase/device/waitMode.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/routing/tNullRoutingFactory.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/korau/pllSettings.h"
#include "platform/vtxfu/dovr/storageSessions.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusBadArgument;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusPropertyMissing;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::mergeCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;

constexpr int32_t kStatusBufferedWithInterrupts = -50256;
constexpr int32_t kStatusNoUserModeTransfer = -201351;
constexpr int32_t kStatusWaitModeNotAllowed = -200924;
constexpr int32_t kStatusWaitModeBuffered = -200691;
constexpr int32_t kStatusPretriggerWithProgrammedIO = -200077;
constexpr int32_t kStatusTimedUserMode = -201331;
constexpr int32_t kStatusPretriggerWithoutSamples = -200864;
constexpr int32_t kStatusAcquisitionExceedsFIFO = -200865;
constexpr int32_t kStatusBufferNotMultiple = -200877;
constexpr int32_t kStatusTooLarge = -50175;
constexpr int32_t kStatusNoRate = -213706;

constexpr uint32_t kSimulatedProperty = 0x58C00025;
constexpr uint32_t kProductIDProperty = 0x58C00010;
constexpr uint32_t kStoredDeviceFlagAttribute = 0x2ECF;
constexpr uint32_t kChannelDeviceFlagID = 0x2EC8;

constexpr uint32_t kBufferSizeID = 0x186C;
constexpr uint32_t kFIFOThresholdID = 0x230A;
constexpr uint32_t kOverwriteID = 0x1211;
constexpr uint32_t kWaitModeID = 0x2232;
constexpr uint32_t kWaitIntervalID = 0x22B0;
constexpr uint32_t k22C7ID = 0x22C7;
constexpr uint32_t kSinglePointValueID = 0x2319;
constexpr uint32_t kTimingTypeID = 0x1347;
constexpr uint32_t kMechanismID = 0x1821;
constexpr uint32_t kUserModeID = 0x188C;
constexpr uint32_t kPretriggerID = 0x1419;
constexpr uint32_t kSamplesPerChannelID = 0x1310;
constexpr uint32_t kConditionID = 0x188B;
constexpr uint32_t kTransferCountID = 0x2314;
constexpr uint32_t kTimingWaitModeID = 0x22EF;
constexpr uint32_t kTimingSinglePoint22EDID = 0x22ED;
constexpr uint32_t kTimingSinglePoint22EEID = 0x22EE;

constexpr int32_t kTimingSoftware = 10390;
constexpr int32_t kSampleModeFinite = 10178;
constexpr int32_t kWaitPoll = 12523;
constexpr int32_t kWaitYield = 12524;
constexpr int32_t kWaitSleep = 12525;
constexpr int32_t kWaitInterval = 12547;
constexpr int32_t kOverwriteNever = 10159;
constexpr int32_t kOverwriteAlways = 10252;
constexpr int32_t kConditionDefault = 10241;
constexpr int32_t kConditionOnBlock = 12577;
constexpr int32_t kConditionPretrigger = 12546;
constexpr int32_t kReferenceTriggerNone = 10230;
constexpr uint32_t kReferenceKindPretrigger = 12579;

constexpr uint32_t kCodeCommit = 1;
constexpr uint32_t kCodeStart = 2;
constexpr uint32_t kCodeStop = 3;
constexpr uint32_t kCodeUncommit = 4;
constexpr uint32_t kCodeAuxiliary = 4100;
constexpr uint32_t kCodeAuxiliaryUncommit = 4101;

constexpr int32_t kReportItemValue = 36;
constexpr int32_t kReportItemProperty = 43;
constexpr int32_t kReportItemChannelCount = 51;
constexpr int32_t kReportItemBufferSize = 84;
constexpr int32_t kReportItemAttribute = 166;
constexpr int32_t kReportItemAllowedValues = 197;
constexpr int32_t kReportItemFIFOSamples = 263;
constexpr int32_t kReportItemAttributeValue = 83;

// An attribute named by its property identifier (item 43).
void addPropertyItem(tGenericStatusDescription& description, uint32_t attributeID) {
  nQVTRAX100::tPropertyIDReportable property(attributeID, description.itemStatus);
  description.addReportItem(kReportItemProperty, property, description.itemStatus);
}

nQVSTL100::tString narrow(const char* text) { return nQVSTL100::tString(text != nullptr ? text : ""); }

uint32_t checkedMilliseconds(double seconds, tStatus2& status) {
  return nQVPUNT100::convertToUInt32(seconds * 1000.0, status);
}

// The AI task's wait mode: any set value counts, an unbuffered task takes
// the default too, and only waiting for the interval is refused without a
// buffer.
const tWaitModeRule kAIWaitModeRule{kWaitModeID,
                                    kMechanismID,
                                    kBufferSizeID,
                                    checkedMilliseconds,
                                    true,
                                    true,
                                    tUnbufferedWaitRefusal::kIntervalOnly,
                                    kStatusWaitModeBuffered,
                                    kStatusWaitModeNotAllowed,
                                    kAIDeviceExpertPath,
                                    __LINE__,
                                    __LINE__};

// The timing values the wait-mode refusals name.
class tAIWaitModeTiming final : public iWaitModeTiming {
 public:
  explicit tAIWaitModeTiming(tAITimingExpert& timing) noexcept : mTiming(timing) {}
  int32_t sampleTimingType(tStatus2& status) override { return mTiming.getSampleTimingType(status); }
  int32_t acquisitionType(tStatus2& status) override { return mTiming.getSampleMode(status); }

 private:
  tAITimingExpert& mTiming;
};

}  // namespace

tAIDeviceExpert::tAIDeviceExpert() noexcept
    : mBufferSize(kBufferSizeID),
      mFIFOThreshold(kFIFOThresholdID),
      mOverwrite(kOverwriteID),
      mWaitMode(kWaitModeID),
      mWaitInterval(kWaitIntervalID),
      mReserved22C7(k22C7ID),
      mSinglePointValue(kSinglePointValueID) {}

tAIDeviceExpert::~tAIDeviceExpert() = default;

bool tAIDeviceExpert::_usbLike() const noexcept { return mProduct != nullptr && isUSBLikeBus(*mProduct); }

bool tAIDeviceExpert::_singlePointAllowed() const noexcept {
  return mProduct != nullptr && mProduct->aiCaps != nullptr && mProduct->aiCaps->singlePointAllowed.isGiven() &&
         mProduct->aiCaps->singlePointAllowed.value != 0;
}

// ---- initialize ----------------------------------------------------------------------

void tAIDeviceExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                 tStatus2& status) {
  if (status.isFatal()) return;
  // 2: the attribute map and the seven attributes.
  mMap.initialize(taskFacade, &kAIDeviceExpertAttributeHash, status);
  for (nQVQATA200::tAttributeBase* attribute :
       std::initializer_list<nQVQATA200::tAttributeBase*>{&mBufferSize, &mFIFOThreshold, &mOverwrite, &mWaitMode,
                                                          &mWaitInterval, &mReserved22C7, &mSinglePointValue}) {
    if (status.isFatal()) return;
    mMap.registerAttribute(attribute, status);
  }
  if (status.isFatal()) return;
  // 3: the task and the device.
  mTaskFacade = taskFacade;
  mDevice = device;
  // 4: simulation and the product record.
  int32_t code = 0;
  mSimulated = readDeviceProperty(mDevice, kSimulatedProperty, code) != 0 ? 1 : 0;
  const auto productID = static_cast<uint32_t>(readDeviceProperty(mDevice, kProductIDProperty, code));
  if (code < 0) {
    mergeCode(status, code);
    return;
  }
  mProduct = nQVTARNRLP100::findCapsByProductID(productID, nQVBRISK000::tStatusRef::forStatus2(status));
  if (status.isFatal() || mProduct == nullptr) return;
  // 5: the device identity and its hardware configuration.
  if (!mDevice) {
    setStatus(status, kStatusNullObject, kAIDeviceExpertPath, __LINE__);
    return;
  }
  if (!storeAnswer(mDevice->QueryGUID(&mDeviceGUID), kAIDeviceExpertPath, __LINE__, status)) return;
  nQVVTS000::IvtsConfiguration* store = nullptr;
  if (!storeAnswer(mDevice->QueryStorage(&store), kAIDeviceExpertPath, __LINE__, status)) return;
  {
    int32_t allocation = 0;
    mHardwareConfiguration.reset(nQVKEVA100::newObject<nQVKELP100::tMHWConfiguration>(&allocation));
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
  if (mProduct->generationCode == 1) {
    auto* factory = nQVKEVA100::newObject<nQVSWERVE000::tROVARoutingFactory>(&allocation, mTaskFacade, status);
    mRoutingFactory.reset(factory);
  } else if (mProduct->generationCode == 2) {
    setStatus(status, kStatusInternalError, kAIDeviceExpertPath, __LINE__);
    return;
  } else {
    mRoutingFactory.reset(nQVKEVA100::newObject<nQVSWERVE000::tNullRoutingFactory>(&allocation));
  }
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
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(retrieverName != nullptr ? retrieverName : "", found);
    if (found < 0) {
      mergeCode(status, found);
      return;
    }
    mRetriever.reset(nQVTARNR100::createInstanceAs<iAICalibrationDataRetriever>(cls, status));
    if (status.isFatal()) return;
    if (mProduct->calibrationDescriptor != nullptr) {
      mRetriever->initialize(mDevice, mProduct, status);
      mRetriever->loadCalibrationData(status);
      if (status.isFatal()) return;
    }
  }
  // 10, 11: the FIFO depth and the digitizer.
  const nQVTARNRLP100::tAICaps* ai = mProduct->aiCaps;
  if (ai == nullptr) {
    setStatus(status, kStatusInternalError, kAIDeviceExpertPath, __LINE__);
    return;
  }
  mFIFODepth = ai->fifo.fifoDepth.isGiven() ? ai->fifo.fifoDepth.value : 0;
  mDigitizer.reset(
      nQVKEVA100::newObject<tAIDigitizerSubExpert>(&allocation, mTaskFacade, mDevice, mProduct, &mDeviceName, status));
  if (!mDigitizer) setStatus(status, allocation < 0 ? allocation : kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
  if (status.isFatal()) return;
  // 12: the product's defaults and ranges of the seven attributes.
  tAttributeInitializerFunction initializer = getAIDeviceInitializerFor(*mProduct, status);
  if (status.isFatal()) return;
  if (initializer != nullptr) initializer(&mMap, status);
  if (status.isFatal()) return;
  // 13: the stored device flag.
  {
    const nQVTARNRLP100::tGiven<bool> stored =
        readStoredDeviceFlag(mTaskFacade, mDeviceGUID, kStoredDeviceFlagAttribute, tStoreSessionError::kReported,
                             kAIDeviceExpertPath, __LINE__, status);
    if (stored.isGiven()) mStoredDeviceFlag = stored.value ? 1 : 0;
    if (status.isFatal()) return;
  }
  // 14: the timing expert the product names.
  {
    int32_t found = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(
        ai->names.timingExpert != nullptr ? ai->names.timingExpert : "", found);
    if (found < 0) {
      mergeCode(status, found);
      return;
    }
    mTimingExpert.reset(nQVTARNR100::createInstanceAs<tAITimingExpert>(cls, status));
    if (status.isFatal()) return;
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

void tAIDeviceExpert::_initializeSettings(const nQVOBLA100::tEnvironmentID& environmentA,
                                          const nQVOBLA100::tEnvironmentID& environmentB, tStatus2& status) {
  auto* manager = tokenCast<nQVQATA200::iPrimitiveSettingsManager>(static_cast<nQVHUXO100::tObject*>(mTaskFacade),
                                                                   status, kAIDeviceExpertPath, __LINE__);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tAICaps& ai = *mProduct->aiCaps;
  const uint32_t timingSettingsID = mTimingExpert->getTimingSettingsPrimitiveID();

  // The on-demand transfer through the kernel-side supervisor.
  mImmediate.initialize(*manager, environmentA, narrow(ai.names.immediateTransferSupervisor), status);
  if (status.isFatal()) return;
  {
    nQVOBLA100::tGeneralIdentifier identifier(mDeviceGUID, nQVSTL100::tString("AIImmediateTransfer"), 0, status);
    nQVTARNR100::tPrimitiveReference* reference = getPrimitiveReference(mImmediate.settings, status);
    if (status.isFatal()) return;
    reference->resourceID = std::move(identifier);
    if (reference->resourceID.allocationFailed()) setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
    setPrimitiveFactoryName(*reference, narrow(ai.names.immediateTransferPrimitiveFactory), status);
    reference->field2 = timingSettingsID;
    reference->field5 = mSimulated;
    mUserImmediate.settings.reference.field5 = mSimulated;
  }
  if (status.isFatal()) return;
  const bool userModeTransfer = ai.flags.userModeTransfer.isGiven() && ai.flags.userModeTransfer.value != 0;
  if (userModeTransfer) {
    mUserImmediate.initialize(*manager, environmentB, narrow(ai.names.userImmediateTransferSupervisor), status);
    nQVOBLA100::tGeneralIdentifier mappedIO(
        mDeviceGUID, nQVSTL100::tString(nQVKORAR100::nResourceNames::kSubsystemWithStreamCircuitMappedIO), 0, status);
    if (mappedIO.allocationFailed()) setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
    mMappedIO.initialize(mTaskFacade, environmentA, environmentB, mappedIO, mSimulated, status);
    mUserImmediate.settings.reference.field4 = mMappedIO.getRuntimePrimitiveID();
    mUserImmediate.settings.reference.field2 = timingSettingsID;
    if (status.isFatal()) return;
  }

  // The data-transfer objects of the bus.
  if (!_usbLike()) {
    const uint32_t kind = mProduct->timingASICCaps != nullptr ? mProduct->timingASICCaps->dataTransferKind : 0;
    mSubExpert.reset(nQVKORAX100::tDataTransferSubExpertFactory::createInputDataTransferSubExpert(kind, status));
    if (status.isFatal()) return;
    mSubExpert->initialize(mTaskFacade, mDeviceGUID, mSimulated, 0, timingSettingsID, status);
    if (status.isFatal()) return;
    if (mSimulated == 0) {
      tMFXAttributeMap& timing = mTimingExpert->getAttributeMap();
      const uint32_t capacities[2] = {mSubExpert->getOnboardBufferCapacity(status),
                                      mSubExpert->getTransferCapacity(status)};
      const uint32_t ids[2] = {0x2552, 0x2553};
      for (int i = 0; i < 2 && status.isNotFatal(); ++i) {
        auto* attribute = tokenCast<nQVQATA200::tAttribute<uint32_t>>(timing.getAttribute(ids[i], status));
        if (attribute == nullptr) {
          setStatus(status, kStatusWrongInterface, kAIDeviceExpertPath, __LINE__);
          return;
        }
        setEffectiveValue(*attribute, capacities[i], status);
      }
    }
  } else {
    mDMAExpert.reset(nQVFENNDX100::tDMAExpertFactory::createInputExpert(status, 0));
    if (status.isFatal()) return;
    mDMAExpert->initialize(mTaskFacade, status);
    mDMA.initialize(*manager, environmentA, narrow(ai.names.bulkTransferSupervisor), status);
    mDMA.settings.field4 = timingSettingsID;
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
    mUserSinglePoint.initialize(*manager, environmentB, narrow(ai.names.userSinglePointControllerSupervisor),
                                status);
    mUserSinglePoint.settings.trailing3 = mSimulated;
    mUserSinglePoint.settings.trailing1 = mMappedIO.getRuntimePrimitiveID();
    mUserSinglePoint.settings.trailing2 = status.isNotFatal() ? mSinglePoint.runtimePrimitiveID : 0xFFFFFFFF;
  }
}

// ---- the framework's other device-expert operations ------------------------------

void tAIDeviceExpert::setParentExpert(nQVQATA200::iDeviceExpert* parent, tStatus2& status) {
  if (status.isNotFatal()) mParent = parent;
}

void tAIDeviceExpert::addChildExpert(nQVQATA200::iDeviceExpert* child, tStatus2& status) {
  if (status.isFatal()) return;
  if (!mChildren.push_back(child)) setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
}

void tAIDeviceExpert::analyzeTiming(tStatus2& status) {
  for (nQVQATA200::iDeviceExpert* child : mChildren) {
    if (status.isFatal()) return;
    child->analyzeTiming(status);
  }
}

void tAIDeviceExpert::analyzeChannels(tStatus2& status) {
  if (status.isNotFatal() && mDigitizer) mDigitizer->configureSynchronousScanning(status);
}

nQVQATA200::iChannelExpert* tAIDeviceExpert::createChannel(const nQVSTL100::tWString& name,
                                                           const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
                                                           tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
    return nullptr;
  }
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
      tStatus2 local;
      mParent->disableChannel(name, local);
    }
    return nullptr;
  }
  nQVHUXO100::tObject* object = channel->getAttribute(kChannelDeviceFlagID, status);
  auto* flag = tokenCast<nQVQATA200::tAttribute<uint32_t>>(object);
  if (flag != nullptr && flag->getValueState() == 0) {
    flag->setValue(nQVQATA200::kValueStateDriver, mStoredDeviceFlag, status);
  }
  return channel;
}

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
  if (hash == nullptr) return;
  auto& map = const_cast<tMFXAttributeMap&>(mMap);
  for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
    nQVQATA200::tAttributeBase* attribute = map.getAttribute(*id, status);
    if (attribute != nullptr) attribute->exportUserDesiredValue(writer, status);
  }
}

nQVHUXO100::tObject* tAIDeviceExpert::queryExpertInterface(const nQVHUXO100::tClass& interfaceClass,
                                                           tStatus2& status) {
  if (status.isFatal() || interfaceClass.record == nullptr || interfaceClass.getName() == nullptr) return nullptr;
  const nQVSTL100::tString name(interfaceClass.getName());
  if (name == "nQVQUIB200::iTerminalProviderExpert" || name == "nQVQATA200::iControlProviderExpert") {
    return static_cast<nQVHUXO100::tObject*>(this);
  }
  if (name == "nQVQATA200::iTimingExpert") {
    return mTimingExpert ? static_cast<nQVHUXO100::tObject*>(mTimingExpert.get()) : nullptr;
  }
  if (name == "nQVQATA200::iSupportedSyncStrategies" && mTimingExpert &&
      tokenCast<nQVQATA200::iSupportedSyncStrategies>(static_cast<nQVHUXO100::tObject*>(mTimingExpert.get())) !=
          nullptr) {
    return static_cast<nQVHUXO100::tObject*>(mTimingExpert.get());
  }
  if (name == "nQVQATA200::iWaitForNextSampleClockExpert") {
    return mWaitExpert ? static_cast<nQVHUXO100::tObject*>(mWaitExpert.get()) : nullptr;
  }
  if (name == "nQVYARR100::iAccessoryControlOperationSequence") {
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
  if (interfaceClass.record == &iCapsProvider::___myClassImplementation) {
    return static_cast<nQVHUXO100::tObject*>(static_cast<iCapsProvider*>(this));
  }
  if (name == "nQVYARR100::iSynchronousScanningMaster") {
    nQVYARR100::tSynchronousScanningMaster* master = mDigitizer ? mDigitizer->getScanningMaster() : nullptr;
    return master != nullptr ? static_cast<nQVHUXO100::tObject*>(master) : nullptr;
  }
  return nullptr;
}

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
  addControl(adder, mImmediate, kCodeCommit, status);
  addControl(adder, mUserImmediate, kCodeCommit, status);
  if (mDigitizer) addControl(adder, mDigitizer->getFrontEndSettingsManager(), kCodeCommit, status);
  if (_singlePointAllowed()) {
    addControl(adder, mSinglePoint, kCodeCommit, status);
    addControl(adder, mUserSinglePoint, kCodeCommit, status);
  }
  if (_usbLike() && mDMA.isDeployed() && status.isNotFatal()) {
    adder.add({mDMA.runtimePrimitiveID, kCodeCommit}, status);
    if (mDMAExpert) mDMAExpert->addCommitControlOperations(adder, status);
  }
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addCommitControlOperations(adder, status);
  if (mAccessorySequence && status.isNotFatal()) mAccessorySequence->addScanningCommitOperations(adder, status);
}

void tAIDeviceExpert::addStartControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  if (mDigitizer) addControl(adder, mDigitizer->getFrontEndSettingsManager(), kCodeAuxiliary, status);
  if (_singlePointAllowed()) {
    addControl(adder, mSinglePoint, kCodeStart, status);
    addControl(adder, mUserSinglePoint, kCodeStart, status);
  }
  if (_usbLike() && mDMA.isDeployed() && status.isNotFatal()) {
    adder.add({mDMA.runtimePrimitiveID, kCodeAuxiliary}, status);
    if (mDMAExpert) mDMAExpert->addStartControlOperations(adder, status);
  }
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addAuxiliaryControlOperations(adder, status);
  if (mAccessorySequence && status.isNotFatal()) {
    mAccessorySequence->addPreScanningStartOperations(adder, status);
    mAccessorySequence->addScanningStartOperations(adder, status);
  }
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addStartControlOperations(adder, status);
  if (mProduct != nullptr && mProduct->busDescriptor != nullptr &&
      mProduct->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB) {
    addControl(adder, mImmediate, kCodeAuxiliary, status);
  }
  addControl(adder, mImmediate, kCodeStart, status);
  addControl(adder, mUserImmediate, kCodeStart, status);
  if (!_usbLike() && mSubExpert && status.isNotFatal()) mSubExpert->addStartControlOperations(adder, status);
}

void tAIDeviceExpert::addStopControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  if (_usbLike()) {
    if (mDMA.isDeployed()) {
      adder.add({mDMA.runtimePrimitiveID, kCodeAuxiliaryUncommit}, status);
      if (mDMAExpert && status.isNotFatal()) mDMAExpert->addStopControlOperations(adder, status);
    }
  } else if (mSubExpert) {
    mSubExpert->addStopControlOperations(adder, status);
  }
  addControl(adder, mImmediate, kCodeStop, status);
  addControl(adder, mUserImmediate, kCodeStop, status);
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addStopControlOperations(adder, status);
  if (mAccessorySequence && status.isNotFatal()) {
    mAccessorySequence->addScanningStopOperations(adder, status);
    mAccessorySequence->addPostScanningStopOperations(adder, status);
  }
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addAuxiliaryUncommitControlOperations(adder, status);
  if (_singlePointAllowed()) {
    addControl(adder, mUserSinglePoint, kCodeStop, status);
    addControl(adder, mSinglePoint, kCodeStop, status);
  }
  if (mDigitizer) addControl(adder, mDigitizer->getFrontEndSettingsManager(), kCodeAuxiliaryUncommit, status);
}

void tAIDeviceExpert::addUncommitControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  if (mAccessorySequence) mAccessorySequence->addScanningUncommitOperations(adder, status);
  if (mTimingExpert && status.isNotFatal()) mTimingExpert->addUncommitControlOperations(adder, status);
  if (_usbLike() && mDMA.isDeployed() && status.isNotFatal()) {
    if (mDMAExpert) mDMAExpert->addUncommitControlOperations(adder, status);
    if (status.isNotFatal()) adder.add({mDMA.runtimePrimitiveID, kCodeUncommit}, status);
  }
  if (_singlePointAllowed()) {
    addControl(adder, mUserSinglePoint, kCodeUncommit, status);
    addControl(adder, mSinglePoint, kCodeUncommit, status);
  }
  if (mDigitizer) addControl(adder, mDigitizer->getFrontEndSettingsManager(), kCodeUncommit, status);
  addControl(adder, mUserImmediate, kCodeUncommit, status);
  addControl(adder, mImmediate, kCodeUncommit, status);
  if (!_usbLike() && mSubExpert && status.isNotFatal()) mSubExpert->addUncommitControlOperations(adder, status);
  if (mAccessorySequence && status.isNotFatal()) mAccessorySequence->addTriggerRoutingUncommitOperations(adder, status);
}

// ---- compile -----------------------------------------------------------------------------

// The figures of one verification pass.
struct tAIDeviceExpert::tPass {
  uint32_t channelCount = 0;
  uint32_t syncMode = 0;
  double syncPeriod = 0.0;
  double holdA = 0.0;
  double holdB = 0.0;
  tAITaskWideRecord taskWide;
  uint32_t repeatCount = 0;
  tAIAnalogTriggerRecord analogTrigger;
  tAIAnalogTriggerRecord* analogTriggerPointer = nullptr;
  f64k convertDelay;
  f64k convertRate;
  f64k rate;
  double maximumRate = 0.0;
  uint32_t value190F = 0;
  uint32_t singlePoint = 0;
  uint32_t referenceKind = 10425;
  uint32_t value2250 = 0xFFFFFFFF;
  uint32_t mapping224F = 0;
  uint64_t value2314 = 0;
  uint32_t value2EC8 = 0;
  bool timed = false;
  int32_t timingType = 0;
  int32_t mechanism = kMechanismProgrammedIO;
  uint32_t value188C = 0;
  int32_t value188B = kConditionDefault;
};

bool tAIDeviceExpert::_userMode(uint32_t value188C, tStatus2& status) {
  if (value188C == 0) return false;
  auto* manager = tokenCast<nQVQATA200::iPrimitiveSettingsManager>(static_cast<nQVHUXO100::tObject*>(mTaskFacade));
  return manager == nullptr || !manager->check(status);
}

void tAIDeviceExpert::_withdrawImmediateTransferSettings(tStatus2& status) {
  mImmediate.remove(status);
  if (mMappedIOState == 0) {
    mMappedIO.remove(status);
    mMappedIOState = 2;
  }
  mUserImmediate.remove(status);
}

void tAIDeviceExpert::_withdrawSinglePointSettings(tStatus2& status) {
  mSinglePoint.remove(status);
  if (mMappedIOState == 1) {
    mMappedIO.remove(status);
    mMappedIOState = 2;
  }
  mUserSinglePoint.remove(status);
}

void tAIDeviceExpert::_updateStreamTerminal(const nQVOBLA100::tEnvironmentID& environment, uint32_t rawDataWidth,
                                            uint32_t primitiveID, tStatus2& status) {
  if (status.isFatal()) return;
  if (mTerminalChanged == 0 && !(mStreamTerminal.getEnvironment() != environment) &&
      mStreamTerminal.getRawDataWidth() == rawDataWidth && mStreamTerminal.getPrimitiveID() == primitiveID &&
      mStreamTerminal.getStreamFlavor() == mStreamFlavor.get()) {
    return;
  }
  mTerminalChanged = 1;
  mStreamTerminal.setEnvironment(environment, status);
  mStreamTerminal.setRawDataWidth(rawDataWidth);
  mStreamTerminal.setPrimitiveID(primitiveID);
  mStreamTerminal.setStreamFlavor(mStreamFlavor.get());
}

void tAIDeviceExpert::_commitWaitMode(uint32_t kind, bool timed, int32_t mechanism, bool singlePoint,
                                      tStatus2& status) {
  if (status.isFatal()) return;
  tAIWaitModeTiming timing(*mTimingExpert);
  tWaitModeTask task{};
  task.waitMode = &mWaitMode;
  task.requestedInterval = mWaitInterval.getRequestedValue();
  task.buffered = timed && (kind == kTransferBuffered || (kind == kTransferUndecided && !singlePoint));
  task.usbTransfer = _usbLike();
  task.dmaWait = mechanism == kMechanismDMA || mechanism == kMechanismUSBBulk;
  std::optional<tInputDMAWaitStrategy> strategy;
  if (mDMAExpert) task.strategy = &strategy.emplace(*mDMAExpert);
  task.timing = &timing;
  task.mechanism = mechanism;
  task.bufferSize = mBufferSize.getEffectiveValue();
  commitWaitMode(kAIWaitModeRule, task, status);
}

void tAIDeviceExpert::compile(tStatus2& status) {
  if (status.isFatal()) return;
  if (!mTimingExpert || !mDigitizer || mProduct == nullptr || mProduct->aiCaps == nullptr ||
      mProduct->busDescriptor == nullptr) {
    setStatus(status, kStatusNullObject, kAIDeviceExpertPath, __LINE__);
    return;
  }
  tAITimingExpert& timing = *mTimingExpert;
  tPass pass;
  pass.taskWide.transferMode = kMechanismProgrammedIO;
  pass.taskWide.transferCondition = kConditionDefault;
  pass.analogTriggerPointer = &pass.analogTrigger;
  // 1 to 3: the scan list.
  mContinuous = timing.getSampleMode(status) != kSampleModeFinite ? 1 : 0;
  tChannelNameAttribute* start = nullptr;
  tChannelNameAttribute* reference = nullptr;
  tChannelNameAttribute* pause = nullptr;
  timing.getTriggerExperts(&start, &reference, &pause, status);
  mDigitizer->compileScanList(pass.channelCount, pass.syncMode, pass.syncPeriod, pass.holdA, pass.holdB, pass.taskWide,
                              &timing, start, reference, pause, &pass.analogTriggerPointer, pass.repeatCount,
                              pass.value2EC8, status);
  if (status.isFatal()) return;
  // 4: the buffer request.
  const uint64_t bufferSize = mBufferSize.getValue(status);
  const uint32_t bufferRequest =
      mBufferSize.getValueState() == 0 ? kTransferUndecided : (bufferSize != 0 ? kTransferBuffered : kTransferUnbuffered);
  bool bufferedFlag = bufferRequest != kTransferUnbuffered;
  if (pass.taskWide.transferModeSet != 0 && pass.taskWide.transferMode == kMechanismProgrammedIO) bufferedFlag = false;
  // 5, 6: the timing.
  timing.setFilterOnlyWhenEnabled(pass.value2EC8);
  timing.verifyTiming(bufferedFlag, pass.channelCount, pass.syncMode, pass.syncPeriod, pass.holdA, pass.holdB,
                      pass.analogTriggerPointer, pass.repeatCount, static_cast<uint32_t>(pass.taskWide.transferCondition),
                      mDigitizer.get(), &pass.convertDelay, &pass.convertRate, &pass.rate, &pass.maximumRate,
                      &pass.value190F, &pass.singlePoint, &pass.referenceKind, &pass.value2250, &pass.mapping224F,
                      &pass.value2314, static_cast<uint32_t>(pass.taskWide.transferMode), status);
  if (status.isFatal()) return;

  // 7: the transfer decision.
  pass.timingType = timing.getSampleTimingType(status);
  pass.timed = pass.timingType != kTimingSoftware;
  tAITransferPass decisionPass;
  decisionPass.timed = pass.timed;
  decisionPass.continuous = mContinuous != 0;
  decisionPass.singlePoint = pass.singlePoint != 0;
  decisionPass.timingType = pass.timingType;
  decisionPass.bufferRequest = bufferRequest;
  decisionPass.bufferSize = bufferSize;
  decisionPass.mechanismSet = pass.taskWide.transferModeSet != 0;
  decisionPass.mechanism = pass.taskWide.transferMode;
  decisionPass.set188C = pass.taskWide.value188CSet != 0;
  decisionPass.value188C = pass.taskWide.value188C;
  decisionPass.set188B = pass.taskWide.transferConditionSet != 0;
  decisionPass.value188B = pass.taskWide.transferCondition;
  decisionPass.set230C = pass.taskWide.value230CSet != 0;
  decisionPass.set2A8E = pass.taskWide.value2A8ESet != 0;
  decisionPass.set3000 = pass.taskWide.value3000Set != 0;
  decisionPass.samplesPerChannel = timing.getSamplesPerChannel(status);
  decisionPass.requestedRate = pass.rate;
  decisionPass.deviceGUID = &mDeviceGUID;
  tAITransferDecision decision;
  decideAITransfer(*mProduct, decisionPass, decision, status);
  if (status.isFatal()) return;
  if (decision.bufferSizeChosen) setEffectiveValue<uint64_t>(mBufferSize, decision.bufferSize, status);
  mTransferKind = decision.kind;
  pass.mechanism = decision.mechanism;
  pass.value188C = decision.value188C;
  pass.value188B = pass.taskWide.transferCondition;
  const bool singlePoint = pass.singlePoint != 0;
  // 12: the wait mode.
  _commitWaitMode(decision.kind, pass.timed, pass.mechanism, singlePoint, status);
  // 13: bytes per scan.
  const uint32_t bytesPerScan = mDigitizer->computeBytesPerScan(&timing, status);
  mDigitizer->computeTransferBytesPerScan(decision.kind == kTransferBuffered ? 1 : 0, pass.mechanism, &timing, status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tBusDescriptor& bus = *mProduct->busDescriptor;
  const nQVTARNRLP100::tAICaps& ai = *mProduct->aiCaps;
  uint32_t source = 0xFFFFFFFF;
  if (decision.kind == kTransferBuffered) {
    // 14: buffered.
    if (mOverwrite.getValueState() == 0) {
      const bool never = mContinuous == 0 &&
                         (timing.getPretriggerSamples(status) == 0 || pass.value188B == kConditionPretrigger);
      setEffectiveValue<int32_t>(mOverwrite, never ? kOverwriteNever : kOverwriteAlways, status);
    }
    if (!pass.rate.known) pass.rate = f64k::of(pass.maximumRate);
    if (pass.taskWide.value188CSet == 0 && bus.bufferedUserMode.isGiven() && bus.bufferedUserMode.value != 0) {
      pass.value188C = 1;
    }
    if (pass.mechanism == kMechanismInterrupts) {
      setStatus(status, kStatusBufferedWithInterrupts, kAIDeviceExpertPath, __LINE__);
      return;
    }
    if (bus.busType == nQVTARNRLP100::kBusTypeUSB) {
      _commitUSBBufferedTransfer(pass, bytesPerScan, source, status);
    } else if (bus.busType == nQVTARNRLP100::kBusTypePCIExpress || bus.busType == nQVTARNRLP100::kBusTypePXIExpress) {
      _commitSubExpertBufferedTransfer(pass, bytesPerScan, source, status);
    } else {
      // A bus without a buffered path: refused rather than committed with
      // no transfer source.
      setStatus(status, kStatusBufferedWithInterrupts, kAIDeviceExpertPath, __LINE__);
    }
  } else {
    // 15: unbuffered.
    if (pass.taskWide.value188CSet == 0 && !singlePoint &&
        ((bus.timedUserMode.isGiven() && bus.timedUserMode.value != 0) || !pass.timed)) {
      const bool userModeTransfer = ai.flags.userModeTransfer.isGiven() && ai.flags.userModeTransfer.value != 0;
      const bool dmaUserMode = ai.flags.dmaUserMode.isGiven() && ai.flags.dmaUserMode.value != 0;
      if ((userModeTransfer && pass.mechanism == kMechanismProgrammedIO) ||
          (dmaUserMode && pass.mechanism == kMechanismDMA)) {
        pass.value188C = 1;
      }
    }
    const bool timedUserMode = bus.timedUserMode.isGiven() && bus.timedUserMode.value != 0;
    if (!timedUserMode && pass.timed && pass.value188C != 0) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingU32Attribute(kUserModeID, pass.value188C);
      description.addConflictingEnumAttribute(kMechanismID, pass.mechanism);
      description.addConflictingEnumAttribute(kTimingTypeID, pass.timingType);
      description.addConflictingU64Attribute(kBufferSizeID, mBufferSize.getEffectiveValue());
      setStatus(status, kStatusTimedUserMode, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (pass.mechanism == kMechanismProgrammedIO && timing.getPretriggerSamples(status) != 0) {
      auto* pretrigger = tokenCast<nQVQATA200::tAttributeObservable<int32_t>>(
          timing.getAttributeMap().getAttribute(kPretriggerID, status));
      if (pretrigger == nullptr) {
        setStatus(status, kStatusWrongInterface, kAIDeviceExpertPath, __LINE__);
        return;
      }
      tConflictingAttributesStatusDescription description;
      description.addConflictingU32Attribute(kPretriggerID, static_cast<uint32_t>(pretrigger->getValue(status)));
      description.addConflictingEnumAttribute(kMechanismID, pass.mechanism);
      setStatus(status, kStatusPretriggerWithProgrammedIO, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (status.isFatal()) return;
    if (singlePoint) {
      _commitSinglePointTransfer(pass, bytesPerScan, source, status);
    } else {
      _commitOnDemandTransfer(pass, bytesPerScan, source, status);
    }
  }
  if (status.isFatal()) return;
  // 16, 17: the channels.
  mDigitizer->setTransferAttributes(pass.mechanism, pass.value188C, pass.value188B, pass.taskWide.value2A8E,
                                    pass.taskWide.value3000, pass.taskWide.value230C, status);
  uint32_t byteOffset = 0;
  for (tAIScanList::tNode* node = mDigitizer->getScanList().first();
       node != nullptr && node != mDigitizer->getScanList().end() && status.isNotFatal(); node = node->next) {
    node->channel->commitScaling(&source, &byteOffset, status);
  }
  if (status.isFatal()) return;
  // 8 to 12 of the commit: the timing controller settings, the channels'
  // timing values, the FIFO threshold.
  timing.commitTimingControllerSettings(pass.value188C, 0, pass.taskWide.value3000Set, pass.taskWide.value3000,
                                        status);
  const f64k convertPeriod = pass.convertRate.known && pass.convertRate.value != 0.0
                                 ? f64k::of(1.0 / pass.convertRate.value)
                                 : f64k{};
  mDigitizer->assignChannelTimingValues(pass.convertDelay, convertPeriod, status);
  if (mAccessorySequence) mAccessorySequence->clear(status);
  uint32_t n = pass.channelCount;
  if (mDigitizer->needsPaddingSample(&timing, status) != 0) ++n;
  if (status.isFatal()) return;
  _fifoThreshold(n, status);
}

void tAIDeviceExpert::_fifoThreshold(uint32_t n, tStatus2& status) {
  const uint32_t threshold = computeFIFOThreshold(*mProduct, n, status);
  if (status.isNotFatal()) setEffectiveValue<uint64_t>(mFIFOThreshold, threshold, status);
}

// ---- the four data-transfer commits -----------------------------------------------------

void tAIDeviceExpert::_commitOnDemandTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out, tStatus2& status) {
  if (status.isFatal()) return;
  // 1: the other paths' settings.
  if (mDMA.isDeployed()) {
    mDMA.remove(status);
    if (mDMAExpert) mDMAExpert->release(status);
  }
  if (!_usbLike() && mSubExpert) mSubExpert->release(status);
  _withdrawSinglePointSettings(status);
  if (status.isFatal()) return;
  // 2: user mode.
  const nQVTARNRLP100::tAICaps& ai = *mProduct->aiCaps;
  const bool userModeTransfer = ai.flags.userModeTransfer.isGiven() && ai.flags.userModeTransfer.value != 0;
  const bool userMode = _userMode(pass.value188C, status);
  if (userMode && !userModeTransfer) {
    setStatus(status, kStatusNoUserModeTransfer, kAIDeviceExpertPath, __LINE__);
    return;
  }
  // 3, 4: the wait mode and its code.
  if (mWaitMode.getValueState() == 0 && mWaitMode.getEffectiveValue() != kWaitYield) {
    setEffectiveValue<int32_t>(mWaitMode, kWaitYield, status);
  }
  const int32_t mode = mWaitMode.getValue(status);
  int32_t waitCode = 0;
  if (mode == kWaitYield) {
    waitCode = 1;
  } else if (mode == kWaitSleep) {
    waitCode = 2;
  } else if (mode == kWaitPoll) {
    const bool allowed = mProduct->timingASICCaps != nullptr && mProduct->timingASICCaps->waitModeByte == 1;
    if (userMode) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingU32Attribute(kUserModeID, 1);
      description.addConflictingEnumAttribute(kWaitModeID, mode);
      setStatus(status, kStatusWaitModeNotAllowed, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (!allowed) {
      tGenericStatusDescription description;
      description.addU32ReportItem(kReportItemAttribute, kWaitModeID);
      addEnumReportItem(description, kReportItemValue, kWaitModeID, mode);
      description.addU32ReportItem(kReportItemAllowedValues, kWaitYield);
      description.addU32ReportItem(kReportItemAllowedValues, kWaitSleep);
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
  record.field1 = waitCode;
  record.field2 = mDigitizer->getResolvedInputCount();
  record.field3 = ai.fifo.bytesPerSample;
  record.field4 = pass.timed && mContinuous == 0 ? 1 : 0;
  record.field5 = mTimingExpert->getSamplesPerChannel(status);
  record.field6 = pass.timed ? 1 : 0;
  if (!pass.rate.known) {
    setStatus(status, kStatusNoRate, kAIDeviceExpertPath, __LINE__);
    return;
  }
  toFixedPoint64x64(1.0 / pass.rate.value, record.field7);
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
    mUserImmediate.settings.record.field8 = mTimingExpert->hasConvertClock() ? 1 : 0;
    environment = nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0);
    out = mUserImmediate.runtimePrimitiveID;
    mMappedIO.deploy(status, 0);
    mMappedIOState = 0;
    sourceManager = &mUserImmediate;
  }
  // 8, 9: deploy and the stream terminal.
  sourceManager->commit(status, 1);
  _updateStreamTerminal(environment, bytesPerScan, out, status);
}

void tAIDeviceExpert::_commitSinglePointTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out,
                                                 tStatus2& status) {
  if (status.isFatal()) return;
  if (!_usbLike() && mSubExpert) mSubExpert->release(status);
  _withdrawImmediateTransferSettings(status);
  const bool userMode = _userMode(pass.value188C, status);
  if (status.isFatal()) return;
  if (mWaitMode.getValueState() != nQVQATA200::kValueStateApplication) {
    setEffectiveValue<int32_t>(mWaitMode, userMode ? kWaitYield : kWaitPoll, status);
  }
  tMFXAttributeMap& timing = mTimingExpert->getAttributeMap();
  auto* timingWait = tokenCast<nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode>>(
      timing.getAttribute(kTimingWaitModeID, status));
  auto* value22ED = tokenCast<nQVQATA200::tAttribute<uint32_t>>(timing.getAttribute(kTimingSinglePoint22EDID, status));
  auto* value22EE = tokenCast<nQVQATA200::tAttribute<uint32_t>>(timing.getAttribute(kTimingSinglePoint22EEID, status));
  if (timingWait == nullptr || value22ED == nullptr || value22EE == nullptr) {
    setStatus(status, kStatusWrongInterface, kAIDeviceExpertPath, __LINE__);
    return;
  }
  if (timingWait->getValueState() != nQVQATA200::kValueStateApplication) {
    setEffectiveValue<int32_t>(*timingWait, mWaitMode.getEffectiveValue(), status);
  }
  nQVTARNR100::tHWTSPControllerRecord record = mSinglePoint.settings.record;
  record.field10 = 0;
  const int32_t timingMode = timingWait->getValue(status);
  const int32_t deviceMode = mWaitMode.getValue(status);
  if (userMode && (timingMode == kWaitPoll || deviceMode == kWaitPoll)) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingU32Attribute(kUserModeID, pass.value188C);
    description.addConflictingEnumAttribute(timingMode == kWaitPoll ? kTimingWaitModeID : kWaitModeID, kWaitPoll);
    setStatus(status, kStatusWaitModeNotAllowed, kAIDeviceExpertPath, __LINE__, &description);
    return;
  }
  record.field8 = enumToIndex(static_cast<uint32_t>(timingMode), status);
  record.field7 = enumToIndex(static_cast<uint32_t>(deviceMode), status);
  const nQVTARNRLP100::tAICaps& ai = *mProduct->aiCaps;
  record.field5 = mSinglePointValue.getValue(status);
  record.field1 = ai.flags.singlePointWord.isGiven() ? ai.flags.singlePointWord.value : 0;
  record.field2 = ai.fifo.bytesPerSample;
  const uint32_t channels = mDigitizer->getResolvedInputCount();
  record.field3 = channels;
  uint32_t value = value22ED->getValue(status);
  if (value < 10) {
    value = 10;
    setEffectiveValue<uint32_t>(*value22ED, value, status);
  }
  record.field4 = value;
  record.field6 = value22EE->getValue(status);
  if (!pass.rate.known) {
    setStatus(status, kStatusNoRate, kAIDeviceExpertPath, __LINE__);
    return;
  }
  toFixedPoint64x64(1.0 / pass.rate.value, record.field9);
  if (status.isFatal()) return;
  // Any field that differs counts as a change, so the supervisor never keeps
  // stale values of a changed rate, wait index or 0x22ED/0x22EE.
  const nQVTARNR100::tHWTSPControllerRecord& held = mSinglePoint.settings.record;
  const uint32_t changed =
      (held.field1 != record.field1 || held.field2 != record.field2 || held.field3 != record.field3 ||
       held.field4 != record.field4 || held.field5 != record.field5 || held.field6 != record.field6 ||
       held.field7 != record.field7 || held.field8 != record.field8 || !(held.field9 == record.field9) ||
       held.field10 != record.field10)
          ? 1
          : 0;
  mSinglePoint.settings.record = record;
  mSinglePoint.commit(status, changed);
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
    mMappedIO.deploy(status, changed);
    mMappedIOState = 1;
    mUserSinglePoint.commit(status, changed);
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
  pass.value188B = kConditionDefault;
  const bool userMode = _userMode(pass.value188C, status);
  if (status.isFatal() || !mSubExpert) return;
  nQVKORAX100::iInputDataTransferSubExpert& sub = *mSubExpert;
  tAITimingExpert& timing = *mTimingExpert;
  sub.setBytesPerScan(bytesPerScan, status);
  sub.setSampleMode(timing.getSampleMode(status), status);
  sub.setSamplesPerChannel(timing.getSamplesPerChannel(status), status);
  sub.setStartCount(pass.value190F, status);
  sub.setBufferSize(mBufferSize.getValue(status), status);
  sub.setWaitMode(mWaitMode.getValue(status), status);
  sub.setTransferRequestCondition(nQVPUNT100::convertToUInt32(mWaitInterval.getValue(status), status), status);
  sub.setTransferCount(pass.value2314, status);
  sub.setOverwriteMode(mOverwrite.getValue(status), status);
  sub.setReferenceTriggerType(timing.getReferenceTriggerType(status), status);
  sub.setPretriggerSamples(timing.getPretriggerSamples(status), status);
  if (!pass.rate.known) {
    setStatus(status, kStatusNoRate, kAIDeviceExpertPath, __LINE__);
  }
  sub.setRate(pass.rate.known ? pass.rate.value : 0.0, status);
  sub.setReferenceTriggerMode(static_cast<uint32_t>(pass.value188B), status);
  sub.setTransferAlignment(pass.taskWide.value230C, status);
  sub.setUserMode(userMode ? 1 : 0, status);
  sub.setFIFOThreshold(512, status);
  sub.setTransferBlockSize(512, status);
  sub.configure(status);
  out = sub.getRuntimePrimitiveID();
}

void tAIDeviceExpert::_commitUSBBufferedTransfer(tPass& pass, uint32_t bytesPerScan, uint32_t& out,
                                                 tStatus2& status) {
  if (status.isFatal() || !mDMAExpert) return;
  _withdrawSinglePointSettings(status);
  _withdrawImmediateTransferSettings(status);
  tAITimingExpert& timing = *mTimingExpert;
  nQVFENNDX100::iInputDMADataTransferExpert& dma = *mDMAExpert;
  const uint32_t pretrigger = timing.getPretriggerSamples(status);
  const uint64_t samples = timing.getSamplesPerChannel(status);
  if (status.isFatal()) return;
  uint32_t referenceKind = pass.referenceKind;
  if (pass.value188B == kConditionPretrigger) {
    tGenericStatusDescription description;
    description.addDeviceGUIDReportItem(mDeviceGUID);
    if (pretrigger == 0) {
      addPropertyItem(description, kConditionID);
      addEnumReportItem(description, kReportItemValue, kConditionID, kConditionPretrigger);
      addPropertyItem(description, kPretriggerID);
      addEnumReportItem(description, kReportItemValue, kPretriggerID, kReferenceTriggerNone);
      setStatus(status, kStatusPretriggerWithoutSamples, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    // samples × bytes per scan in 128 bits: a product beyond 64 bits counts
    // as exceeding the FIFO.
    __extension__ typedef unsigned __int128 tU128;
    const tU128 needed = static_cast<tU128>(samples) * bytesPerScan;
    if (needed > mFIFODepth) {
      addPropertyItem(description, kSamplesPerChannelID);
      nQVTRAX100::tIntrinsicTypeReportable<uint64_t> samplesItem(samples, description.itemStatus);
      description.addReportItem(kReportItemValue, samplesItem, description.itemStatus);
      description.addU32ReportItem(kReportItemChannelCount, pass.channelCount);
      description.addU32ReportItem(kReportItemFIFOSamples, bytesPerScan != 0 ? mFIFODepth / bytesPerScan : 0);
      addPropertyItem(description, kConditionID);
      addEnumReportItem(description, kReportItemValue, kConditionID, kConditionPretrigger);
      setStatus(status, kStatusAcquisitionExceedsFIFO, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    dma.setConditionFlag(0, status);
    referenceKind = kReferenceKindPretrigger;
  } else {
    dma.setConditionFlag(1, status);
  }
  const bool busUSB = mProduct->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB;
  dma.setDeviceIdentity(mDeviceGUID, status);
  dma.setBytesPerScan(bytesPerScan, status);
  dma.setContinuousOrCounted(mContinuous != 0 || pass.value190F != 0 ? 1 : 0, status);
  if (pass.rate.known) dma.setRate(pass.rate.value, status);
  dma.setPretriggerSamples(pretrigger, status);
  dma.setSamplesPerChannel(samples, status);
  dma.setReferenceTriggerMode(static_cast<uint32_t>(pass.value188B), status);
  dma.setTransferRequestCondition(pass.taskWide.value2A8E, status);
  dma.setReferenceTriggerKind(referenceKind, status);
  if (busUSB) {
    if (pretrigger != 0) pass.taskWide.value3000 = 16;
    dma.setUSBPacketSize(pass.taskWide.value3000, status);
    dma.setPretriggerFlag(pretrigger != 0 ? 1 : 0, status);
  }
  mDMA.settings.field1 = mContinuous != 0 ? 1 : 2;
  mDMA.settings.field2 = pass.value190F;
  if (pass.value2314 == 0) {
    dma.setTransferCount(0, status);
    dma.setTransferCountFlag(0, status);
  } else {
    const uint64_t buffer = mBufferSize.getEffectiveValue();
    if (buffer % pass.value2314 != 0) {
      tGenericStatusDescription description;
      description.addU32ReportItem(kReportItemAttribute, kTransferCountID);
      description.addU32ReportItem(kReportItemValue, static_cast<uint32_t>(pass.value2314));
      description.addU32ReportItem(kReportItemBufferSize, static_cast<uint32_t>(buffer));
      setStatus(status, kStatusBufferNotMultiple, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (pass.value2314 > 0xFFFFFFFFu) {
      setStatus(status, kStatusTooLarge, kAIDeviceExpertPath, __LINE__);
      return;
    }
    dma.setTransferCount(static_cast<uint32_t>(pass.value2314), status);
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
  dma.setOverwriteFlag(mOverwrite.getValue(status) == kOverwriteAlways ? 1 : 0, status);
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
  mDMA.settings.field6 = dataWord;
  mDMA.settings.field3 = dma.getTransferID();
  if (busUSB) {
    mDMA.settings.resourceID =
        nQVOBLA100::tGeneralIdentifier(mDeviceGUID, nQVSTL100::tString("MeldEndpointManager"), 0, status);
    if (mDMA.settings.resourceID.allocationFailed()) setStatus(status, kStatusMemoryFull, kAIDeviceExpertPath, __LINE__);
  }
  mDMA.commit(status, 1);
  if (pass.value188B != kConditionPretrigger && pass.value188B != kConditionOnBlock) pass.value188B = kConditionDefault;
  const uint32_t bytesPerSample = ai.fifo.bytesPerSample;
  if (bytesPerSample != 0) {
    const uint64_t rounded = ((static_cast<uint64_t>(pass.taskWide.value230C) + 1) * bytesPerSample) & ~uint64_t{3};
    pass.taskWide.value230C = static_cast<uint32_t>(rounded / bytesPerSample);
  }
  out = dma.getRuntimePrimitiveID();
}

using tAIDeviceExpertPlatformBases = nQVTARNR100::tPlatformBases<nQVQATA200::iDeviceExpert, nQVQUIB200::iTerminalProviderExpert,
                                                                 nQVQATA200::iControlProviderExpert>;
QV_REGISTER_CLASS(tAIDeviceExpert, "nQVTARNX100::tAIDeviceExpert", QV_MODULE_BASES(iCapsProvider),
                  tAIDeviceExpertPlatformBases{});

}  // namespace nQVTARNX100
