#include "module/ao/tAORefactorDeviceExpert.h"

#include <cmath>
#include <cstring>

#include "module/ai/aiDeviceExpertFunctions.h"
#include "module/ao/aoDeviceFunctions.h"
#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/routing/tNullRoutingFactory.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/expertbase/suppliers/tPhysicalChannelSupplier.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/joltu/controlParameterBlocks.h"
#include "platform/korau/pllSettings.h"
#include "platform/vtxfu/dovr/storageSessions.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::mergeCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;
using tNames = nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>;

constexpr int32_t kStatusDeviceStore = -50401;
constexpr int32_t kStatusWrongType = -89000;
constexpr int32_t kStatusTooLarge = -50175;
constexpr int32_t kStatusChannelTwice = -200371;
constexpr int32_t kStatusChannelOrder = -200219;
constexpr int32_t kStatusNoSuchChannel = -200170;
constexpr int32_t kStatusListNotReady = -201194;
constexpr int32_t kStatusChannelsDiffer = -200106;
constexpr int32_t kStatusNoRegeneration = -200656;
constexpr int32_t kStatusFitsOnboardWithMode = -200819;
constexpr int32_t kStatusGroundNotAllowed = -200669;
constexpr int32_t kStatusModeWithUSB = -201026;
constexpr int32_t kStatusBufferAboveOnboard = -200341;
constexpr int32_t kStatusConditionWarning = 209803;
constexpr int32_t kStatusBufferWithoutTiming = -200217;
constexpr int32_t kStatusWaitModeBuffered = -200691;
constexpr int32_t kStatusWaitModeUnbuffered = -200923;
constexpr int32_t kStatusBufferedProgrammedIO = -200767;
constexpr int32_t kStatusMemoryMappedBus = -200169;
constexpr int32_t kStatusUSBWordWithoutBuffer = -200454;
constexpr int32_t kStatusUSBWordOffUSB = -201262;
constexpr int32_t kStatusModeInterrupts = -50256;
constexpr int32_t kStatusBufferNotMultiple = -200877;
constexpr int32_t kStatusUnbufferedMode = -200768;
constexpr int32_t kStatusUnbufferedModeSinglePoint = -200769;
constexpr int32_t kStatusSinglePointBuffer = -200690;
constexpr int32_t kStatusAudioSoftwareTimed = -201087;
constexpr int32_t kStatusAudioMixed = -200713;
constexpr int32_t kStatusMemoryMappedAutoUpdate = -200830;
constexpr int32_t kStatusMemoryMappedSinglePoint = -200995;

// Report lines of this expert's source.
constexpr uint32_t kLineDeviceKind = 422;
constexpr uint32_t kLineChannelTwice = 668;
constexpr uint32_t kLineChannelOrder = 684;
constexpr uint32_t kLineChannelList = 742;
constexpr uint32_t kLineChannelsDiffer = 915;
constexpr uint32_t kLineNoRegeneration = 927;
constexpr uint32_t kLineFitsOnboardWithMode = 933;
constexpr uint32_t kLineGroundNotAllowed = 1002;
constexpr uint32_t kLineAudioSoftwareTimed = 1014;
constexpr uint32_t kLineModeWithUSB = 1078;
constexpr uint32_t kLineBufferAboveOnboard = 1123;
constexpr uint32_t kLineTotalSamples = 1140;
constexpr uint32_t kLineConditionWarning = 1158;
constexpr uint32_t kLineBufferWithoutTiming = 1175;
constexpr uint32_t kLineBufferedProgrammedIO = 1297;
constexpr uint32_t kLineMemoryMappedBus = 1313;
constexpr uint32_t kLineConditionProduct = 1420;
constexpr uint32_t kLine2A8FOffUSB = 1449;
constexpr uint32_t kLine2A8FWithoutBuffer = 1456;
constexpr uint32_t kLine3001OffUSB = 1469;
constexpr uint32_t kLine3001WithoutBuffer = 1476;
constexpr uint32_t kLineChannelNumbers = 1524;
constexpr uint32_t kLineAudioMixed = 1860;
constexpr uint32_t kLineBufferNotMultiple = 1590;
constexpr uint32_t kLineModeInterrupts = 1912;
constexpr uint32_t kLineUnbufferedModeSinglePoint = 1935;
constexpr uint32_t kLineUnbufferedMode = 1943;
constexpr uint32_t kLineSinglePointBuffer = 1953;
constexpr uint32_t kLineMemoryMappedAutoUpdate = 1995;
constexpr uint32_t kLineMemoryMappedSinglePoint = 2009;
constexpr uint32_t kLineWaitModeBuffered = 2350;
constexpr uint32_t kLineWaitModeUnbuffered = 2401;
constexpr uint32_t kLineNoSuchChannel = 3029;
constexpr uint32_t kLineList259 = 3165;
constexpr uint32_t kLineList260 = 3200;
constexpr uint32_t kLineUnknownAttribute = 3205;

constexpr uint32_t kSimulatedProperty = 0x58C00025;
constexpr uint32_t kProductIDProperty = 0x58C00010;
constexpr uint32_t kStorageFlagAttribute = 0x2ECF;
constexpr nQVWIN000::HRESULT kNoSuchProperty = static_cast<nQVWIN000::HRESULT>(0x80040309u);
constexpr uint32_t kBusUSB = 4;
constexpr uint32_t kBusUSBOther = 9;
constexpr uint32_t kDeviceKindOther = 2;
constexpr uint32_t kDeviceKindFamily = 1;
constexpr char kSinglePointPrimitiveName[] = "OutputHWTSPControllerPrimitive";
constexpr char kAOMappedIOName[] = "AOMappedIO";
constexpr double kWaitExpertTimeout = -10.0;

constexpr int32_t kModeDMA = 10054;
constexpr int32_t kModeInterrupts = 10204;
constexpr int32_t kModeProgrammedIO = 10264;
constexpr int32_t kModeUSBBulk = 12590;
constexpr int32_t kConditionEmpty = 10235;
constexpr int32_t kConditionHalfEmpty = 10239;
constexpr int32_t kConditionNotFull = 10242;
constexpr int32_t kSampleClock = 10388;
constexpr int32_t kSoftwareTimed = 10390;
constexpr int32_t kSinglePointMode = 12522;
constexpr int32_t kContinuous = 10123;
constexpr int32_t kRegenerationAllowed = 10097;
constexpr int32_t kRegenerationForbidden = 10158;
constexpr int32_t kWaitPoll = 12523;
constexpr int32_t kWaitYield = 12524;
constexpr int32_t kWaitSleep = 12525;
constexpr int32_t kWaitInterval = 12547;

constexpr uint32_t kCodeCommit = 1;
constexpr uint32_t kCodeStart = 2;
constexpr uint32_t kCodeStop = 3;
constexpr uint32_t kCodeUncommit = 4;
constexpr uint32_t kCodeAuxiliary = 4100;
constexpr uint32_t kCodeAuxiliaryUncommit = 4101;
constexpr uint32_t kQuery259 = 259;
constexpr uint32_t kQuery260 = 260;

constexpr int32_t kItemDevice = 1;
constexpr int32_t kItemProperty = 43;
constexpr int32_t kItemPhysicalChannel = 30;
constexpr int32_t kItemChannel = 69;
constexpr int32_t kItemBufferSize = 84;
constexpr int32_t kItemFIFOSamples = 263;
constexpr int32_t kItemAttribute = 166;
constexpr int32_t kItemValue = 36;

bool isSet(const nQVQATA200::tAttributeBase& attribute) {
  return attribute.getValueState() == nQVQATA200::kValueStateApplication;
}

bool handleAnswered(nQVWIN000::HRESULT result, tStatus2& status) {
  if (result >= 0) return true;
  setStatus(status, result == kNoSuchProperty ? kStatusDeviceStore : result, kAORefactorDeviceExpertPath, __LINE__);
  return false;
}

// The physical name holds "audio", in any case.
bool namesAudio(const nQVSTL100::tWString& name) {
  static constexpr char16_t kWord[] = u"audio";
  constexpr size_t kLength = sizeof(kWord) / sizeof(kWord[0]) - 1;
  for (size_t i = 0; i + kLength <= name.size(); ++i) {
    size_t k = 0;
    for (; k < kLength; ++k) {
      char16_t c = name[i + k];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c != kWord[k]) break;
    }
    if (k == kLength) return true;
  }
  return false;
}

nQVSTL100::tString narrow(const char* text) { return nQVSTL100::tString(text != nullptr ? text : ""); }

template <class T>
nQVQATA200::tAttribute<T>* channelAttribute(tAORefactorChannelExpert& channel, uint32_t id, tStatus2& status) {
  tStatus2 local;
  nQVQATA200::tAttributeBase* base = channel.map().getAttribute(id, local);
  if (base == nullptr) return nullptr;
  auto* typed = tokenCast<nQVQATA200::tAttribute<T>>(base);
  if (typed == nullptr) setStatus(status, kStatusWrongType, kAORefactorDeviceExpertPath, __LINE__);
  return typed;
}

template <class T>
T channelValue(tAORefactorChannelExpert& channel, uint32_t id, tStatus2& status) {
  nQVQATA200::tAttribute<T>* a = channelAttribute<T>(channel, id, status);
  return a != nullptr && status.isNotFatal() ? a->getValue(status) : T{};
}

uint32_t channelSet(tAORefactorChannelExpert& channel, uint32_t id) {
  tStatus2 local;
  nQVQATA200::tAttributeBase* base = channel.map().getAttribute(id, local);
  return base != nullptr && isSet(*base) ? 1 : 0;
}

template <class T>
void addControl(nQVQATA200::tControlOperationAdder& adder, const tSettingsManager<T>& manager, uint32_t code,
                tStatus2& status) {
  if (status.isNotFatal() && manager.isDeployed()) adder.add({manager.runtimePrimitiveID, code}, status);
}

}  // namespace

QV_REGISTER_CLASS(tAORefactorDeviceExpert, "nQVTARNX100::tAORefactorDeviceExpert", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVQATA200::iDeviceExpert, nQVQUIB200::iTerminalProviderExpert,
                                     nQVQATA200::iControlProviderExpert)));

void tDestroyOutputDMAExpert::operator()(nQVFENNDX100::iOutputDMADataTransferExpert* expert) const noexcept {
  tStatus2 discarded;
  nQVFENNDX100::tDMAExpertFactory::destroyOutputExpert(expert, discarded);
}
void tDestroyOutputSubExpert::operator()(nQVKORAX100::iOutputDataTransferSubExpert* subExpert) const noexcept {
  nQVKORAX100::tDataTransferSubExpertCustomDeleter()(subExpert);
}
void tDestroyOutputStreamFlavor::operator()(nQVQUIB200::iStreamFlavor* flavor) const noexcept {
  tStatus2 discarded;
  nQVQUIB200::tStreamFlavorFactory::destroyStreamFlavor(flavor, discarded);
}

tAORefactorDeviceExpert::tAORefactorDeviceExpert() noexcept = default;

tAORefactorDeviceExpert::~tAORefactorDeviceExpert() {
  // The channels go before the retriever and the utilities they use.
  for (size_t i = 0; i < mChannels.size(); ++i) delete mChannels[i];
  mChannels.clear();
  for (nQVQATA200::tAttributeBase* a : {static_cast<nQVQATA200::tAttributeBase*>(&mQuery259),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mQuery259Names),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mQuery260),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mQuery260Names)}) {
    a->setRetrievalStrategy(nullptr);
  }
}

bool tAORefactorDeviceExpert::_usbTransfer() const noexcept {
  if (mProduct == nullptr || mProduct->generationCode == kDeviceKindOther || mProduct->busDescriptor == nullptr) {
    return false;
  }
  const uint32_t bus = mProduct->busDescriptor->busType;
  return bus == kBusUSB || bus == kBusUSBOther;
}

// ---- initialize ----------------------------------------------------------------------

void tAORefactorDeviceExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                         tStatus2& status) {
  _initialize(taskFacade, device, nullptr, status);
}

void tAORefactorDeviceExpert::_initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                          const nQVTARNRLP100::tProductDescriptorRecord* product, tStatus2& status) {
  // 1 and 23: the reference passed in goes on every way out.
  const nQVVTS000::IvtsObjectEZPtr handed(device.get());
  device = nQVVTS000::IvtsObjectEZPtr();
  if (status.isFatal()) return;
  // 2.
  mTask = taskFacade;
  mDevice = handed;
  mForwardTerminals = 0;
  // 3.
  int32_t code = 0;
  const auto productID = static_cast<uint32_t>(readDeviceProperty(mDevice, kProductIDProperty, code));
  if (code < 0) mergeCode(status, code);  // fatal: no record is looked up
  mProduct = product != nullptr ? product
                                : nQVTARNRLP100::findCapsByProductID(productID,
                                                                     nQVBRISK000::tStatusRef::forStatus2(status));
  if (status.isFatal() || mProduct == nullptr) return;
  if (mProduct->aoCaps == nullptr) {
    setStatus(status, kStatusInternalError, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  // 4 and 5.
  if (!mDevice) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  if (!handleAnswered(mDevice->QueryGUID(&mDeviceGUID), status)) return;
  nQVVTS000::IvtsConfiguration* store = nullptr;
  if (!handleAnswered(mDevice->QueryStorage(&store), status)) return;
  {
    int32_t allocation = 0;
    mHardwareConfiguration.reset(nQVKEVA100::newObject<nQVKELP100::tMHWConfiguration>(&allocation));
    if (!mHardwareConfiguration) setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    if (mHardwareConfiguration) mHardwareConfiguration->initialize2(store, status);
    if (store != nullptr) store->Release();
  }
  if (status.isFatal()) return;
  // 6.
  mHardwareConfiguration->getDeviceConfiguration().getDeviceIdentifier(mDeviceGUID, mDeviceName, status);
  mSimulated = readDeviceProperty(mDevice, kSimulatedProperty, code) != 0 ? 1 : 0;
  if (status.isFatal()) return;
  // 7.
  const bool other = mProduct->generationCode == kDeviceKindOther;
  mE1 = nQVOBLA100::tEnvironmentID(other ? 1 : 2, 0);
  mE2 = nQVOBLA100::tEnvironmentID(1, 0);
  // 8 and 9.
  int32_t allocation = 0;
  if (mProduct->generationCode == 1) {
    mRoutingFactory.reset(nQVKEVA100::newObject<nQVSWERVE000::tROVARoutingFactory>(&allocation, mTask, status));
  } else {
    mRoutingFactory.reset(nQVKEVA100::newObject<nQVSWERVE000::tNullRoutingFactory>(&allocation));
  }
  if (!mRoutingFactory) setStatus(status, allocation < 0 ? allocation : kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
  if (status.isFatal()) return;
  mRoutingFactory->createTerminalUtilities(mTerminalUtilities, status);
  if (status.isFatal()) return;
  // 10.
  mBytesPerSample = mProduct->aoCaps->bytesPerSample;
  mFIFOSize = mProduct->aoCaps->fifoSize;
  mBanked = mProduct->aoCaps->channelsPerBank > 1 ? 1 : 0;
  // 11.
  mMap.initialize(mTask, &kAORefactorDeviceExpertAttributeHash, status);
  for (nQVQATA200::tAttributeBase* a : std::initializer_list<nQVQATA200::tAttributeBase*>{
           &mBufferSize, &mOnboardBuffer, &mRegeneration, &mWriteWaitMode, &mSleepTime}) {
    if (status.isFatal()) return;
    mMap.registerAttribute(a, status);
  }
  for (auto* pair : {&mQuery259Names, &mQuery260Names}) {
    if (pair->getDefaultValue().allocationFailed() || pair->getRequestedValue().allocationFailed() ||
        pair->getEffectiveValue().allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
      return;
    }
  }
  mMap.registerAttribute(&mQuery259Names, status);
  mMap.registerAttribute(&mQuery259, status);
  mMap.registerAttribute(&mQuery260Names, status);
  mMap.registerAttribute(&mQuery260, status);
  if (status.isFatal()) return;
  // 12.
  _readStorageFlag(status);
  if (status.isFatal()) return;
  // 13.
  for (auto* list : {&mQuery259Names, &mQuery260Names}) {
    initializeAllCopies(*list, [](nQVQATA200::tWideStringList& v) { v.clear(); });
    list->setValueState(0);
    list->setVerificationWord(0);
  }
  for (auto* value : {&mQuery259, &mQuery260}) {
    initializeAllCopies(*value, [](uint32_t& v) { v = 0; });
    value->setValueState(0);
    value->setVerificationWord(0);
  }
  // 14.
  const tAttributeInitializerFunction initializer = getAODeviceInitializerFor(*mProduct, status);
  if (initializer != nullptr && status.isNotFatal()) initializer(&mMap, status);
  if (status.isFatal()) return;
  // 15.
  mQuery259.setRetrievalStrategy(this);
  mQuery259Names.setRetrievalStrategy(this);
  mQuery260.setRetrievalStrategy(this);
  mQuery260Names.setRetrievalStrategy(this);
  // 16.
  {
    const char* name = mProduct->aoCaps->classNames[nQVTARNRLP100::kAOTimingExpert];
    int32_t found = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name != nullptr ? name : "", found);
    if (found < 0) {
      mergeCode(status, found);
      return;
    }
    mTimingExpert.reset(nQVTARNR100::createInstanceAs<tAORefactorTimingExpert>(cls, status));
    if (status.isFatal()) return;
    if (!mTimingExpert) {
      setStatus(status, kStatusWrongType, kAORefactorDeviceExpertPath, __LINE__);
      return;
    }
    mTimingExpert->initializeAOTiming(mTask, mDevice, mRoutingFactory.get(), mTerminalUtilities.get(), mDeviceGUID,
                                      mProduct, 0xFFFFFFFF, status);
    if (status.isFatal()) return;
  }
  // 17 to 21.
  _initializeSettings(status);
  if (status.isFatal()) return;
  // 22.
  mStreamFlavor.reset(nQVQUIB200::tStreamFlavorFactory::createOutputStreamFlavor(status));
}

void tAORefactorDeviceExpert::_readStorageFlag(tStatus2& status) {
  nQVQATA200::iPrimitiveSettingsManager* manager = castToInterface<nQVQATA200::iPrimitiveSettingsManager>(mTask, status);
  if (status.isFatal()) return;
  const nQVSTL100::tWString location = manager->getStorageLocation(status);
  if (status.isFatal()) return;
  if (location.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  const nQVDOVR100::tURL url(location);
  // The read's error stays local: without a stored flag the default holds.
  tStatus2 local;
  nQVDOVR100::tStorageSession* session = nQVDOVR100::tStorageSessionBuilderAndBroker::getSession(url, local);
  if (local.isNotFatal()) {
    nQVDOVR100::tStorageSessionReaderWithLock reader(session);
    const bool flag = reader.getAttributeBool(mDeviceGUID, kStorageFlagAttribute, local);
    if (local.isNotFatal()) mStorageFlag = flag ? 1 : 0;
  }
  tStatus2 discarded;
  nQVDOVR100::tStorageSessionBuilderAndBroker::releaseSession(session, discarded);
}

void tAORefactorDeviceExpert::_initializeSettings(tStatus2& status) {
  nQVQATA200::iPrimitiveSettingsManager* manager = castToInterface<nQVQATA200::iPrimitiveSettingsManager>(mTask, status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  const uint32_t timingID = mTimingExpert->getTimingSettingsPrimitiveID();
  // 17.
  mDAC.initialize(*manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAODACSupervisor]), status);
  mDAC.settings.trailing1 = 0xFFFFFFFF;
  if (mBanked != 0) mBank.initialize(*manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAOBankSupervisor]), status);
  if (status.isFatal()) return;
  mGroundReference.primitiveID = mDAC.runtimePrimitiveID;
  mGroundReference.connectCode = tGroundDACReferenceCommittalStrategy::kConnectCode;
  mGroundReference.disconnectCode = tGroundDACReferenceCommittalStrategy::kDisconnectCode;
  mGroundReference.taskFacade = mTask;
  mGroundReference.lastCommittedValue = 0;
  mGroundReference.pending = 1;
  // 18.
  mImmediate.initialize(*manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAOImmedTransferSupervisor]), status);
  if (status.isFatal()) return;
  mImmediate.settings.target.field6 = 0xFFFFFFFF;
  mImmediate.settings.target.field5 = mDAC.runtimePrimitiveID;
  if (mBanked != 0) mImmediate.settings.target.field10 = mBank.runtimePrimitiveID;
  // 19.
  if (_usbTransfer()) {
    mDMAExpert.reset(nQVFENNDX100::tDMAExpertFactory::createOutputExpert(status, 0));
    if (status.isFatal()) return;
    mDMAExpert->initialize(mTask, status);
    mDMA.initialize(*manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAOBulkTransferSupervisor]), status);
    if (status.isFatal()) return;
    if (mProduct->busDescriptor->busType == kBusUSB) {
      mDMA.settings.resourceID = nQVOBLA100::tGeneralIdentifier(mDeviceGUID, nQVSTL100::tString("MeldEndpointManager"),
                                                                0, status);
      if (mDMA.settings.resourceID.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
        return;
      }
    }
    mDMA.settings.field6 = timingID;
  } else if (mProduct->generationCode == kDeviceKindOther) {
    setStatus(status, kStatusInternalError, kAORefactorDeviceExpertPath, kLineDeviceKind);
    return;
  } else {
    const uint32_t kind = mProduct->timingASICCaps != nullptr ? mProduct->timingASICCaps->dataTransferKind : 0;
    mSubExpert.reset(nQVKORAX100::tDataTransferSubExpertFactory::createOutputDataTransferSubExpert(kind, status));
    if (status.isFatal()) return;
    mSubExpert->initialize(mTask, mDeviceGUID, mSimulated, 6, timingID, status);
    if (status.isFatal()) return;
    if (mSimulated == 0) {
      const uint32_t v2552 = mSubExpert->queryCapacity(25, status);
      const uint32_t v2553 = mSubExpert->queryCapacity(24, status);
      setEffectiveValue(mTimingExpert->value2552, v2552, status);
      setEffectiveValue(mTimingExpert->value2553, v2553, status);
    }
  }
  if (status.isFatal()) return;
  // 20.
  if (ao.fifoTransfer != 0) {
    mFIFO.initialize(*manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAOFIFOTransferSupervisor]), status);
    if (status.isFatal()) return;
    mFIFO.settings.field5 = timingID;
  }
  // 21: the board paths.
  const uint32_t bus = mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : 0;
  if (bus == kBusUSB || bus == kBusUSBOther) return;
  mFirstSinglePoint.initialize(*manager, mE1, narrow(ao.classNames[nQVTARNRLP100::kAOHWTSPControllerSupervisor]),
                               status);
  if (status.isFatal()) return;
  mFirstSinglePoint.settings.resourceID =
      nQVOBLA100::tGeneralIdentifier(mDeviceGUID, nQVSTL100::tString(kSinglePointPrimitiveName), 0, status);
  if (mFirstSinglePoint.settings.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  if (status.isFatal()) return;
  mFirstSinglePoint.settings.trailing4 = mSimulated;
  mMemoryMappedOutput.initialize(*manager, mE2, narrow(ao.classNames[nQVTARNRLP100::kAOMemoryMappedSupervisor]),
                                 status);
  if (status.isFatal()) return;
  {
    const nQVOBLA100::tGeneralIdentifier mappedIO(mDeviceGUID, nQVSTL100::tString(kAOMappedIOName), 0, status);
    if (mappedIO.allocationFailed()) setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    mFirstMappedIO.initialize(mTask, mE1, mE2, mappedIO, mSimulated, status);
  }
  {
    const nQVOBLA100::tGeneralIdentifier mappedIO(
        mDeviceGUID, nQVSTL100::tString(nQVKORAR100::nResourceNames::kSubsystemWithStreamCircuitMappedIO), 6, status);
    if (mappedIO.allocationFailed()) setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    mSecondMappedIO.initialize(mTask, mE1, mE2, mappedIO, mSimulated, status);
  }
  mSecondSinglePoint.initialize(*manager, mE2,
                                narrow(ao.classNames[nQVTARNRLP100::kAOUserHWTSPControllerSupervisor]), status);
  if (status.isFatal()) return;
  mSecondSinglePoint.settings.trailing4 = mSimulated;
  if (mMemoryMappedOutput.settings.record.channels.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  mMemoryMappedOutput.settings.record.field1 = mFirstMappedIO.getRuntimePrimitiveID();
  mSecondSinglePoint.settings.trailing1 = mFirstMappedIO.getRuntimePrimitiveID();
  mSecondSinglePoint.settings.trailing2 = mSecondMappedIO.getRuntimePrimitiveID();
  mSecondSinglePoint.settings.trailing3 = mFirstSinglePoint.runtimePrimitiveID;
}

// ---- interfaces ------------------------------------------------------------------------

nQVHUXO100::tObject* tAORefactorDeviceExpert::queryExpertInterface(const nQVHUXO100::tClass& interfaceClass,
                                                                   tStatus2& status) {
  if (status.isFatal() || interfaceClass.record == nullptr || interfaceClass.getName() == nullptr) return nullptr;
  const nQVSTL100::tString name(interfaceClass.getName());
  if (name == "nQVQUIB200::iTerminalProviderExpert" || name == "nQVQATA200::iControlProviderExpert") {
    return static_cast<nQVHUXO100::tObject*>(this);
  }
  nQVHUXO100::tObject* timing = mTimingExpert ? static_cast<nQVHUXO100::tObject*>(mTimingExpert.get()) : nullptr;
  if (name == "nQVQATA200::iTimingExpert") return timing;
  if (name == "nQVQATA200::iWaitForNextSampleClockExpert") {
    return mWaitExpert ? static_cast<nQVHUXO100::tObject*>(mWaitExpert.get()) : nullptr;
  }
  if (name == "nQVQATA200::iSupportedSyncStrategies" && timing != nullptr &&
      tokenCast<nQVQATA200::iSupportedSyncStrategies>(timing) != nullptr) {
    return timing;
  }
  return nullptr;
}

nQVHUXO100::tObject* tAORefactorDeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID,
                                                                      const nQVSTL100::tWString&, tStatus2&) {
  return nullptr;
}

nQVHUXO100::tObject* tAORefactorDeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID id,
                                                                      tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQVQATA200::tAttributeBase* a = mMap.getAttribute(id, status);
  return a != nullptr ? static_cast<nQVHUXO100::tObject*>(a) : nullptr;
}

void tAORefactorDeviceExpert::setParentExpert(nQVQATA200::iDeviceExpert* parent, tStatus2& status) {
  if (status.isNotFatal()) mParent = parent;
}

void tAORefactorDeviceExpert::addChildExpert(nQVQATA200::iDeviceExpert* child, tStatus2& status) {
  if (status.isFatal()) return;
  if (!mChildren.push_back(child)) setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
}

void tAORefactorDeviceExpert::exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer, tStatus2& status) const {
  const iAttributeHash* hash = mMap.getHash();
  if (hash == nullptr) return;
  auto& map = const_cast<tMFXAttributeMap&>(mMap);
  for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
    nQVQATA200::tAttributeBase* attribute = map.getAttribute(*id, status);
    if (attribute != nullptr) attribute->exportUserDesiredValue(writer, status);
  }
}

void tAORefactorDeviceExpert::analyzeTiming(tStatus2&) {}

// ---- channels ----------------------------------------------------------------------------

uint32_t tAORefactorDeviceExpert::_getChannelNumber(const nQVSTL100::tWString& physicalName, tStatus2& status) {
  if (status.isFatal()) return 0;
  const nQVTARNRLP100::tAOChannelRecord* record =
      mProduct->physicalChannelDescriptor != nullptr
          ? nQVTARNRLP100::findAOPhysicalChannel(*mProduct->physicalChannelDescriptor, physicalName.data(),
                                                 nQVBRISK000::tStatusRef::forStatus2(status))
          : nullptr;
  if (status.isFatal()) return 0;
  if (record == nullptr) {
    tGenericStatusDescription description;
    description.addDeviceGUIDReportItem(mDeviceGUID);
    description.addWStringItem(kItemPhysicalChannel, physicalName);
    setStatus(status, kStatusNoSuchChannel, kAORefactorDeviceExpertPath, kLineNoSuchChannel, &description);
    return 0;
  }
  return record->channelNumber;
}

nQVQATA200::iChannelExpert* tAORefactorDeviceExpert::createChannel(
    const nQVSTL100::tWString& name, const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (mProduct == nullptr || !mTimingExpert || name.allocationFailed()) {
    setStatus(status, name.allocationFailed() ? kStatusMemoryFull : kStatusNullObject, kAORefactorDeviceExpertPath,
              __LINE__);
    return nullptr;
  }
  // 1: a configuration without a physical channel name is an error, never
  // an index.
  if (configuration.atEnd() || (*configuration).getPhysicalChannelNameVtrRef().size() == 0) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return nullptr;
  }
  const nQVSTL100::tWString& physical = (*configuration).getPhysicalChannelNameVtrRef()[0];
  const uint32_t number = _getChannelNumber(physical, status);
  if (status.isFatal()) return nullptr;
  // 2 and 3.
  for (size_t i = 0; i < mChannels.size(); ++i) {
    if (mChannels[i]->getChannelIndex() == number) {
      tGenericStatusDescription description;
      description.addWStringItem(kItemPhysicalChannel, physical);
      description.addWStringItem(kItemChannel, name);
      description.addDeviceGUIDReportItem(mDeviceGUID);
      setStatus(status, kStatusChannelTwice, kAORefactorDeviceExpertPath, kLineChannelTwice, &description);
      return nullptr;
    }
  }
  if (mProduct->aoCaps->orderedCreation == 1 && mChannels.size() != 0 &&
      number != mChannels[mChannels.size() - 1]->getChannelIndex() + 1) {
    tGenericStatusDescription description;
    description.addWStringItem(kItemPhysicalChannel, physical);
    description.addDeviceGUIDReportItem(mDeviceGUID);
    setStatus(status, kStatusChannelOrder, kAORefactorDeviceExpertPath, kLineChannelOrder, &description);
    return nullptr;
  }
  // 4.
  nQVQATA200::iChannelExpert* parentChannel = nullptr;
  if (mParent != nullptr) {
    parentChannel = mParent->createChannel(name, configuration.getParentPhysicalChannelConfigurationItr(), status);
    if (status.isFatal()) return nullptr;
  }
  // 5.
  if (!mRetriever) {
    const char* className = mProduct->calibrationDescriptor != nullptr
                                ? mProduct->calibrationDescriptor->aoRetrieverClassName
                                : "nQVTARNX100::tDummyAOCalibrationDataRetriever";
    int32_t found = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className != nullptr ? className : "", found);
    if (found < 0) {
      mergeCode(status, found);
      return nullptr;
    }
    mRetriever.reset(nQVTARNR100::createInstanceAs<iAOCalibrationDataRetriever>(cls, status));
    if (status.isFatal()) return nullptr;
    if (!mRetriever) {
      setStatus(status, kStatusWrongType, kAORefactorDeviceExpertPath, __LINE__);
      return nullptr;
    }
    mRetriever->initialize(mDevice, mProduct, status);
    mRetriever->loadCalibrationData(status);
    if (status.isFatal()) {
      mRetriever.reset();
      return nullptr;
    }
  }
  // 6.
  if (!mChannels.reserve(mChannels.size() + 1)) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelList);
    return nullptr;
  }
  tAORefactorChannelExpert* first = mChannels.size() != 0 ? mChannels[0] : nullptr;
  void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(tAORefactorChannelExpert), 0, nullptr);
  if (memory == nullptr) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    return nullptr;
  }
  auto* channel = ::new (memory) tAORefactorChannelExpert(mTask, mProduct, mDeviceGUID, parentChannel, first, name,
                                                          physical, number, mRetriever.get(),
                                                          mTerminalUtilities.get(), mDeviceName, status);
  if (status.isFatal()) {
    delete channel;
    return nullptr;
  }
  mChannels.push_back(channel);  // the room was reserved above
  // 7.
  if (parentChannel != nullptr) channel->setPeer(parentChannel);
  // 8.
  if (auto* flag = channelAttribute<uint32_t>(*channel, 0x2EC8, status); flag != nullptr && flag->getValueState() == 0) {
    flag->setValue(nQVQATA200::kValueStateDriver, mStorageFlag, status);
  }
  // 9.
  mChannelsChanged = 1;
  return channel;
}

void tAORefactorDeviceExpert::disableChannel(const nQVSTL100::tWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  for (size_t i = 0; i < mChannels.size(); ++i) {
    if (nQVVTXS100::tCaseInsensitiveBasicString(mChannels[i]->getName()) ==
        nQVVTXS100::tCaseInsensitiveBasicString(name)) {
      delete mChannels[i];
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
  if (status.isFatal()) return;
  const nQVVTXA100::tAttributeID id = attribute.getID(status);
  if (status.isFatal()) return;
  if (id == 0x29EA) {
    _retrieveQuery(mQuery259, mQuery259List, mQuery259Ready, kQuery259, status);
  } else if (id == 0x29EC) {
    _retrieveQuery(mQuery260, mQuery260List, mQuery260Ready, kQuery260, status);
  } else if (id == 0x29EB) {
    _retrieveList(mQuery259Names, mQuery259List, mQuery259Ready, kLineList259, status);
  } else if (id == 0x29ED) {
    _retrieveList(mQuery260Names, mQuery260List, mQuery260Ready, kLineList260, status);
  } else {
    setStatus(status, kStatusInternalError, kAORefactorDeviceExpertPath, kLineUnknownAttribute);
  }
}

void tAORefactorDeviceExpert::_retrieveQuery(nQVQATA200::tAttribute<uint32_t>& value, tNames& names, uint32_t& ready,
                                             uint32_t code, tStatus2& status) {
  const size_t count = mChannels.size();
  nQVOBLA100::tFixedSizeControlParameterBlock out(4 * count, status);
  names.clear();
  if (status.isNotFatal() && mTask != nullptr) {
    mTask->control(nQVOBLA100::tControlOperation{mDAC.runtimePrimitiveID, code}, nullptr, &out, status);
  }
  uint32_t combined = 0;
  for (size_t i = 0; i < count && status.isNotFatal(); ++i) {
    uint32_t v = 0;
    std::memcpy(&v, out.getBufferPtr() + 4 * i, 4);
    combined |= v;
    if (v != 0 && !names.push_back(nQVVTXS100::tCaseInsensitiveBasicString(mChannels[i]->getName()))) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    }
  }
  if (status.isNotFatal()) setEffectiveValue(value, combined, status);
  ready = 1;
}

void tAORefactorDeviceExpert::_retrieveList(nQVQATA200::tAttribute<nQVQATA200::tWideStringList>& list, tNames& names,
                                            uint32_t& ready, uint32_t line, tStatus2& status) {
  if (ready != 0) {
    nQVQATA200::tWideStringList copy(names);
    if (copy.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
      return;
    }
    swapEffectiveValue(list, copy);
    ready = 0;
    return;
  }
  if (list.getEffectiveValue().size() != 0) {
    nQVQATA200::tWideStringList empty;
    swapEffectiveValue(list, empty);
  }
  setStatus(status, kStatusListNotReady, kAORefactorDeviceExpertPath, line);
}

// ---- verification -------------------------------------------------------------------------

void tAORefactorDeviceExpert::analyzeChannels(tStatus2& status) {
  if (status.isFatal()) return;
  // A task without channels is an error, never a read of a first channel.
  if (mChannels.size() == 0) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  // 1.
  const int32_t regeneration = mRegeneration.getValue(status);
  if (regeneration == kRegenerationAllowed) mRegenerationAllowed = 1;
  if (regeneration == kRegenerationForbidden) mRegenerationAllowed = 0;
  // 2.
  for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) mChannels[i]->verifyAttributes(status);
  if (status.isFatal()) return;
  // 3.
  tAORefactorChannelExpert& first = *mChannels[0];
  m183A = channelValue<uint32_t>(first, 0x183A, status);
  mMemoryMapped = channelValue<uint32_t>(first, 0x188F, status);
  mTransferMode = static_cast<uint32_t>(channelValue<int32_t>(first, 0x134, status));
  mTransferCondition = static_cast<uint32_t>(channelValue<int32_t>(first, 0x183C, status));
  mUSB2A8F = channelValue<uint32_t>(first, 0x2A8F, status);
  mUSB3001 = channelValue<uint32_t>(first, 0x3001, status);
  mGroundPermission = channelValue<uint32_t>(first, 0x1830, status);
  mFilterLineWord = channelValue<uint32_t>(first, 0x2EC8, status);
  mMemoryMappedSet = channelSet(first, 0x188F);
  mConditionSet = channelSet(first, 0x183C);
  m2A8FSet = channelSet(first, 0x2A8F);
  m3001Set = channelSet(first, 0x3001);
  mModeSet = channelSet(first, 0x134);
  // The student device's channels share their reference value too.
  const bool audio = mProduct->studentDeviceBlock != nullptr;
  const double firstReference = audio ? channelValue<double>(first, 0x1832, status) : 0.0;
  if (status.isFatal()) return;
  const auto reportDiffer = [&](uint32_t id) {
    tGenericStatusDescription description;
    description.addDeviceGUIDReportItem(mDeviceGUID);
    description.addNewline(description.itemStatus);
    addPropertyIDReportItem(description, kItemProperty, id);
    setStatus(status, kStatusChannelsDiffer, kAORefactorDeviceExpertPath, kLineChannelsDiffer, &description);
  };
  // 4.
  for (size_t i = 0; i < mChannels.size(); ++i) {
    tAORefactorChannelExpert& c = *mChannels[i];
    const struct {
      uint32_t id;
      uint32_t value;
      uint32_t firstValue;
    } compared[] = {{0x134, static_cast<uint32_t>(channelValue<int32_t>(c, 0x134, status)), mTransferMode},
                    {0x183C, static_cast<uint32_t>(channelValue<int32_t>(c, 0x183C, status)), mTransferCondition},
                    {0x2A8F, channelValue<uint32_t>(c, 0x2A8F, status), mUSB2A8F},
                    {0x3001, channelValue<uint32_t>(c, 0x3001, status), mUSB3001},
                    {0x188F, channelValue<uint32_t>(c, 0x188F, status), mMemoryMapped},
                    {0x1830, channelValue<uint32_t>(c, 0x1830, status), mGroundPermission},
                    {0x183A, channelValue<uint32_t>(c, 0x183A, status), m183A},
                    {0x2EC8, channelValue<uint32_t>(c, 0x2EC8, status), mFilterLineWord}};
    if (status.isFatal()) return;
    for (const auto& entry : compared) {
      if (entry.value != entry.firstValue) {
        reportDiffer(entry.id);
        return;
      }
    }
    if (audio) {
      const double reference = channelValue<double>(c, 0x1832, status);
      if (status.isFatal()) return;
      if (reference != firstReference) {
        reportDiffer(0x1832);
        return;
      }
    }
    mMemoryMappedSet |= channelSet(c, 0x188F);
    mConditionSet |= channelSet(c, 0x183C);
    m2A8FSet |= channelSet(c, 0x2A8F);
    m3001Set |= channelSet(c, 0x3001);
    mModeSet |= channelSet(c, 0x134);
    if (m183A != 0) {
      if (mRegenerationAllowed == 0) {
        setStatus(status, kStatusNoRegeneration, kAORefactorDeviceExpertPath, kLineNoRegeneration);
        return;
      }
      if (mTransferMode == static_cast<uint32_t>(kModeProgrammedIO) && mModeSet != 0) {
        setStatus(status, kStatusFitsOnboardWithMode, kAORefactorDeviceExpertPath, kLineFitsOnboardWithMode);
        return;
      }
    }
    c.addChannelNameToStatus(status);
  }
}

bool tAORefactorDeviceExpert::_channelNumbers(nQVSTL100::tVector<uint32_t>& out, tStatus2& status) {
  out.clear();
  if (!out.reserve(mChannels.size())) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelNumbers);
    return false;
  }
  for (size_t i = 0; i < mChannels.size(); ++i) out.push_back(mChannels[i]->getChannelIndex());
  return true;
}

void tAORefactorDeviceExpert::_computeOnboardBufferSize(tStatus2& status) {
  if (status.isFatal()) return;
  const uint64_t requested = mOnboardBuffer.getValue(status);
  const bool set = isSet(mOnboardBuffer);
  const tOnboardBuffer out = computeOnboardBufferSize(*mProduct->aoCaps, mChannels.size(), set ? &requested : nullptr,
                                                      nQVTARNRLP100::hasTimingASIC(*mProduct), mDeviceGUID, status);
  if (status.isFatal()) return;
  mFIFODivides = out.fifoDivides;
  mHalfFIFODivides = out.halfFIFODivides;
  if (!set) setEffectiveValue(mOnboardBuffer, out.perChannel, status);
}

void tAORefactorDeviceExpert::compile(tStatus2& status) {
  if (status.isFatal()) return;
  if (mProduct == nullptr || !mTimingExpert) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  // A task without channels is an error before any division.
  if (mChannels.size() == 0) {
    setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  tAORefactorTimingExpert& timing = *mTimingExpert;
  const uint32_t bus = mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : 0;
  const int32_t timingType = timing.sampleTimingType.getValue(status);
  const int32_t acquisition = timing.acquisitionType.getValue(status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tStudentDeviceBlock* audioBlock = mProduct->studentDeviceBlock;
  const bool audioRules = audioBlock != nullptr && audioBlock->firstByte != 0;
  // 2.
  mGroundReference.groundAllowed = mGroundPermission;
  // 3.
  for (size_t i = 0; i < mChannels.size(); ++i) {
    nQVQATA200::tAttribute<uint32_t>& ground = mChannels[i]->groundReference();
    if (mGroundPermission == 0 && ground.getRequestedValue() != 0) {
      tGenericStatusDescription description;
      description.addEnumAttribute(0x130, 1);
      description.addEnumAttribute(0x1830, 0);
      setStatus(status, kStatusGroundNotAllowed, kAORefactorDeviceExpertPath, kLineGroundNotAllowed, &description);
      return;
    }
    ground.setCommittalStrategy(&mGroundReference);
    if (audioRules && timingType == kSoftwareTimed && namesAudio(mChannels[i]->getPhysicalName())) {
      setStatus(status, kStatusAudioSoftwareTimed, kAORefactorDeviceExpertPath, kLineAudioSoftwareTimed);
      return;
    }
  }
  // 4: audio channels are not mixed with other channels.
  if (audioRules) {
    size_t audioChannels = 0;
    for (size_t i = 0; i < mChannels.size(); ++i) audioChannels += namesAudio(mChannels[i]->getPhysicalName()) ? 1 : 0;
    if (audioChannels != 0 && audioChannels != mChannels.size()) {
      setStatus(status, kStatusAudioMixed, kAORefactorDeviceExpertPath, kLineAudioMixed);
      return;
    }
  }
  // 5.
  if (mModeSet != 0 && mTransferMode == static_cast<uint32_t>(kModeInterrupts)) mTransferMode = kModeDMA;
  // 6.
  if (mMemoryMappedSet == 0) {
    mMemoryMapped = 0;
    for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) {
      if (auto* a = channelAttribute<uint32_t>(*mChannels[i], 0x188F, status)) {
        setEffectiveValue(*a, 0u, status);
        a->setVerificationWord(1);
      }
    }
  }
  // 7.
  if ((timingType == kSoftwareTimed || acquisition == kSinglePointMode) && mBufferSize.getValue(status) != 0 &&
      !isSet(mBufferSize) && mModeSet == 0) {
    initializeAllCopies(mBufferSize, [&](uint64_t& v) { v = mBufferSize.getDefaultValue(); });
    mBufferSize.setValueState(0);
    mBufferSize.setVerificationWord(0);
    mTransferMode = kModeProgrammedIO;
  }
  // 8.
  const uint64_t bufferSize = mBufferSize.getValue(status);
  mSinglePoint = acquisition == kSinglePointMode ? 1 : 0;
  mClockedUnbuffered = timingType == kSampleClock && bufferSize == 0 ? 1 : 0;
  // 9.
  if (mModeSet != 0 && timingType != kSoftwareTimed && mTransferMode == static_cast<uint32_t>(kModeProgrammedIO) &&
      bus == kBusUSB) {
    setStatus(status, kStatusModeWithUSB, kAORefactorDeviceExpertPath, kLineModeWithUSB);
    return;
  }
  // 10.
  if (bus == kBusUSB) {
    if (m2A8FSet == 0) mUSB2A8F = 32768;
    if (m3001Set == 0) mUSB3001 = 4;
  }
  // 11.
  _computeOnboardBufferSize(status);
  if (status.isFatal()) return;
  const uint64_t onboard = mOnboardBuffer.getValue(status);
  const uint64_t channels = mChannels.size();
  // 12.
  if (mSinglePoint == 0 && mClockedUnbuffered == 0 && m183A != 0 && bufferSize > onboard) {
    tGenericStatusDescription description;
    description.addU32ReportItem(kItemFIFOSamples, checkedChannelProduct(onboard, channels, kLineBufferAboveOnboard, status));
    description.addU32ReportItem(kItemBufferSize, checkedChannelProduct(bufferSize, channels, kLineBufferAboveOnboard, status));
    if (status.isFatal()) return;
    setStatus(status, kStatusBufferAboveOnboard, kAORefactorDeviceExpertPath, kLineBufferAboveOnboard, &description);
    return;
  }
  // 13.
  if (bufferSize == 0 && !isSet(mBufferSize) && mTransferMode != static_cast<uint32_t>(kModeProgrammedIO) &&
      mModeSet != 0) {
    setEffectiveValue(mBufferSize, uint64_t{1000}, status);
  }
  // 14 and 15.
  timing.setFilterOnlyWhenEnabled(mFilterLineWord);
  const uint32_t total = checkedChannelProduct(mBufferSize.getValue(status), channels, kLineTotalSamples, status);
  if (status.isFatal()) return;
  nQVSTL100::tVector<uint32_t> numbers;
  if (!_channelNumbers(numbers, status)) return;
  uint32_t hardwareTimed = 0;
  uint32_t autoUpdate = 0;
  timing.verifyAOTiming(std::span<const uint32_t>(&numbers[0], numbers.size()), total, &hardwareTimed, &autoUpdate,
                        nullptr, status);
  if (status.isFatal()) return;
  // 16.
  if (mConditionSet != 0 && mTransferCondition == static_cast<uint32_t>(kConditionEmpty) && status.getCode() == 0) {
    setStatus(status, kStatusConditionWarning, kAORefactorDeviceExpertPath, kLineConditionWarning);
  }
  // 17.
  if (mSinglePoint == 0 && mBufferSize.getValue(status) != 0) {
    if (hardwareTimed == 0) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingU64Attribute(0x186D, mBufferSize.getValue(status));
      description.addConflictingEnumAttribute(0x1347, kSoftwareTimed);
      setStatus(status, kStatusBufferWithoutTiming, kAORefactorDeviceExpertPath, kLineBufferWithoutTiming,
                &description);
      return;
    }
    if (mModeSet == 0) {
      const uint32_t selector = mProduct->aoCaps->defaultTransferSelector;
      mTransferMode = selector == 1 ? kModeInterrupts : (selector == 2 ? kModeUSBBulk : kModeDMA);
    }
    _commitWaitMode(hardwareTimed, status);
    _commitBufferedTransfer(status);
  } else {
    _commitWaitMode(hardwareTimed, status);
    _commitUnbufferedTransfer(hardwareTimed, autoUpdate, status);
  }
  if (status.isFatal()) return;
  // 18.
  for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) {
    tAORefactorChannelExpert& c = *mChannels[i];
    if (auto* a = channelAttribute<int32_t>(c, 0x134, status)) setEffectiveValue(*a, static_cast<int32_t>(mTransferMode), status);
    if (auto* a = channelAttribute<int32_t>(c, 0x183C, status)) {
      setEffectiveValue(*a, static_cast<int32_t>(mTransferCondition), status);
    }
    if (bus == kBusUSB) {
      if (auto* a = channelAttribute<uint32_t>(c, 0x2A8F, status)) setEffectiveValue(*a, mUSB2A8F, status);
      if (auto* a = channelAttribute<uint32_t>(c, 0x3001, status)) setEffectiveValue(*a, mUSB3001, status);
    }
  }
  if (status.isFatal()) return;
  // 19.
  if (timing.isHardwareTimed() != 0) {
    const uint32_t changed =
        timing.lineValue.getVerificationWord() == 0 || timing.signal.getVerificationWord() == 0 ? 1 : 0;
    timing.timingSettings().commit(status, changed);
    timing.lineValue.setVerificationWord(1);
    timing.signal.setVerificationWord(1);
  }
  // 20.
  mChannelsChanged = 0;
}

void tAORefactorDeviceExpert::_commitWaitMode(uint32_t hardwareTimed, tStatus2& status) {
  if (status.isFatal()) return;
  const double milliseconds = std::trunc(mSleepTime.getRequestedValue() * 1000.0);
  const uint32_t sleep = milliseconds <= 0.0 || std::isnan(milliseconds) ? 0
                         : milliseconds >= 4294967295.0 ? 0xFFFFFFFFu
                                                        : static_cast<uint32_t>(milliseconds);
  const uint64_t bufferSize = mBufferSize.getValue(status);
  const bool dmaMode = mTransferMode == static_cast<uint32_t>(kModeDMA) ||
                       mTransferMode == static_cast<uint32_t>(kModeUSBBulk);
  const bool buffered = hardwareTimed != 0 && bufferSize != 0 && mSinglePoint == 0;
  if (!isSet(mWriteWaitMode)) {
    if (!buffered) return;
    if (_usbTransfer() && dmaMode && mDMAExpert) {
      mDMAExpert->setValue(55, 3, status);
      mDMAExpert->setValue(19, sleep, status);
    }
    setEffectiveValue(mWriteWaitMode, kWaitInterval, status);
    return;
  }
  const int32_t mode = mWriteWaitMode.getValue(status);
  if (buffered) {
    if (!_usbTransfer()) return;
    if (mode == kWaitPoll) {
      tConflictingAttributesStatusDescription description;
      description.addConflictingEnumAttribute(0x22B1, mode);
      description.addConflictingEnumAttribute(0x1347, mTimingExpert->sampleTimingType.getValue(status));
      description.addConflictingEnumAttribute(0x134, static_cast<int32_t>(mTransferMode));
      description.addConflictingU64Attribute(0x186D, bufferSize);
      setStatus(status, kStatusWaitModeBuffered, kAORefactorDeviceExpertPath, kLineWaitModeBuffered, &description);
      return;
    }
    if (!dmaMode || !mDMAExpert) return;
    const uint32_t kind = mode == kWaitYield ? 4 : (mode == kWaitSleep ? 2 : (mode == kWaitInterval ? 3 : 0));
    if (kind != 0) mDMAExpert->setValue(55, kind, status);
    if (mode == kWaitInterval) mDMAExpert->setValue(19, sleep, status);
    return;
  }
  // The transfer mode is named by 0x134, the attribute an AO task has.
  tConflictingAttributesStatusDescription description;
  description.addConflictingEnumAttribute(0x22B1, mode);
  description.addConflictingEnumAttribute(0x1347, mTimingExpert->sampleTimingType.getValue(status));
  description.addConflictingEnumAttribute(0x1300, mTimingExpert->acquisitionType.getValue(status));
  description.addConflictingU64Attribute(0x186D, bufferSize);
  description.addConflictingEnumAttribute(0x134, static_cast<int32_t>(mTransferMode));
  setStatus(status, kStatusWaitModeUnbuffered, kAORefactorDeviceExpertPath, kLineWaitModeUnbuffered, &description);
}

template <class T>
void tAORefactorDeviceExpert::_remove(tSettingsManager<T>& manager, tStatus2& status) {
  manager.remove(status);
}

uint16_t tAORefactorDeviceExpert::_rebuildDACSettings(uint32_t code, tStatus2& status) {
  if (status.isFatal()) return 0;
  nQVTARNR100::tAORefactorDACSettings& dac = mDAC.settings;
  dac.checkState(status);
  if (status.isFatal()) return 0;
  dac.entries.clear();
  dac.modified = 1;
  // The mask of this rebuild; the one kept is the bank settings' previous.
  uint32_t mask = 0;
  const uint32_t perBank = mProduct->aoCaps->channelsPerBank != 0 ? mProduct->aoCaps->channelsPerBank : 1;
  for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) {
    const nQVTARNR100::tDACSettingsEntry& entry = mChannels[i]->getDACSettingsEntry(code, status);
    dac.checkState(status);
    if (status.isFatal()) return 0;
    dac.addEntry(entry, status);
    dac.modified = 1;
    dac.checkState(status);
    mask |= 1u << ((mChannels[i]->getChannelIndex() / perBank) % 16);
  }
  if (status.isFatal()) return 0;
  mDAC.commit(status, mProduct->generationCode == kDeviceKindOther ? mChannelsChanged : 1);
  return static_cast<uint16_t>(mask);
}

void tAORefactorDeviceExpert::_updateAOBankSettings(uint32_t value, uint16_t mask, uint32_t& changedOut,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  const uint16_t previous = mBankMask;
  mBankMask = mask;
  const uint32_t perBank = mProduct->aoCaps->channelsPerBank != 0 ? mProduct->aoCaps->channelsPerBank : 1;
  const uint32_t banks = mProduct->aoCaps->channelCount / perBank;
  nQVTARNR100::tAOBankSettings& bank = mBank.settings;
  bank.checkState(status);
  if (status.isFatal()) return;
  bank.banks.clear();
  bank.modified = 1;
  const nQVOBLA100::tGeneralIdentifier identifier(mDeviceGUID, nQVSTL100::tString("AOBank"), 0, status);
  if (identifier.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  for (uint32_t b = 0; b < banks && status.isNotFatal(); ++b) {
    if ((mask & (1u << (b % 16))) == 0) continue;
    bank.checkState(status);
    nQVTARNR100::tAOBankEntry entry;
    entry.bankIndex = b;
    entry.value = static_cast<int32_t>(value);
    entry.resourceID = identifier;
    bank.banks.push_back(std::move(entry));
    bank.modified = 1;
    bank.checkState(status);
  }
  changedOut = previous != mask ? 1 : 0;
}

void tAORefactorDeviceExpert::_commitOutputScaling(uint32_t primitiveID, tStatus2& status) {
  for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) {
    mChannels[i]->commitOutputScaling(primitiveID, static_cast<uint32_t>(2 * i), status);
  }
}

void tAORefactorDeviceExpert::_commitBufferedTransfer(tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t bus = mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : 0;
  const bool mappable = mProduct->busDescriptor != nullptr && mProduct->busDescriptor->memoryMappedCapable != 0;
  // 1 and 2.
  if (mTransferMode == static_cast<uint32_t>(kModeProgrammedIO)) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingU64Attribute(0x186D, mBufferSize.getValue(status));
    description.addConflictingEnumAttribute(0x134, static_cast<int32_t>(mTransferMode));
    setStatus(status, kStatusBufferedProgrammedIO, kAORefactorDeviceExpertPath, kLineBufferedProgrammedIO,
              &description);
    return;
  }
  if (mMemoryMapped == 1 && !mappable) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingU32Attribute(0x188F, mMemoryMapped);
    description.addConflictingEnumAttribute(0x134, static_cast<int32_t>(mTransferMode));
    setStatus(status, kStatusMemoryMappedBus, kAORefactorDeviceExpertPath, kLineMemoryMappedBus, &description);
    return;
  }
  // 3.
  _chooseMemoryMapped(mMemoryMappedSet == 0 && mappable, 1, status);
  if (status.isFatal()) return;
  // 4.
  _remove(mImmediate, status);
  if (bus != kBusUSB) mFirstMappedIO.remove(status);
  _remove(mMemoryMappedOutput, status);
  _remove(mFirstSinglePoint, status);
  // 5.
  const uint16_t mask = _rebuildDACSettings(1, status);
  if (mBanked != 0 && status.isNotFatal()) {
    _updateAOBankSettings(1, mask, mBankChanged, status);
    mBank.commit(status, mBankChanged);
  }
  if (status.isFatal()) return;
  // 6.
  const bool dmaMode = mTransferMode == static_cast<uint32_t>(kModeDMA) ||
                       mTransferMode == static_cast<uint32_t>(kModeUSBBulk);
  const uint64_t onboard = mOnboardBuffer.getValue(status);
  uint64_t b = onboard;
  uint64_t h = onboard / 2;
  if (b > 0xFFFFFFFFu || h > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, __LINE__);
    return;
  }
  if (h == 0) h = 1;
  if (dmaMode) {
    if (mFIFODivides == 0) b += 1;
    if (mHalfFIFODivides == 0) h += 1;
  }
  _selectTransferCondition(b, h, status);
  if (status.isFatal()) return;
  // 7.
  uint32_t conditionCode = 0xFFFFFFFF;
  if (mTransferCondition == static_cast<uint32_t>(kConditionEmpty)) conditionCode = 0;
  if (mTransferCondition == static_cast<uint32_t>(kConditionHalfEmpty)) conditionCode = 1;
  if (mTransferCondition == static_cast<uint32_t>(kConditionNotFull)) {
    conditionCode = 2;
    checkedChannelProduct(onboard, mChannels.size(), kLineConditionProduct, status);
    if (status.isFatal()) return;
  }
  // 8.
  const uint64_t bufferSize = mBufferSize.getValue(status);
  const struct {
    uint32_t set;
    uint32_t id;
    uint32_t lineOffUSB;
    uint32_t lineWithoutBuffer;
  } usbWords[] = {{m2A8FSet, 0x2A8F, kLine2A8FOffUSB, kLine2A8FWithoutBuffer},
                  {m3001Set, 0x3001, kLine3001OffUSB, kLine3001WithoutBuffer}};
  for (const auto& w : usbWords) {
    if (w.set == 0) continue;
    if (bus != kBusUSB || bufferSize == 0) {
      tGenericStatusDescription description;
      addPropertyIDReportItem(description, kItemProperty, w.id);
      setStatus(status, bus == kBusUSB ? kStatusUSBWordWithoutBuffer : kStatusUSBWordOffUSB,
                kAORefactorDeviceExpertPath, bus == kBusUSB ? w.lineWithoutBuffer : w.lineOffUSB, &description);
      return;
    }
  }
  // 9.
  const auto count = static_cast<uint32_t>(mChannels.size());
  uint32_t primitiveID = 0xFFFFFFFF;
  if (dmaMode) {
    primitiveID = _usbTransfer() ? _configureDMATransfer(count, status) : _configureDataTransferSubExpert(count, status);
  }
  if (status.isFatal()) return;
  // 10.
  nQVTARNR100::tOutputTimingRecord& r = mTimingExpert->timingSettings().settings.record;
  r.field15 = 1;
  r.field16 = 0;
  if (dmaMode) {
    r.field17 = 2;
    mTransferCondition = kConditionNotFull;
  } else {
    r.field17 = static_cast<int32_t>(conditionCode);
  }
  r.field18 = m183A;
  r.channels.clear();
  for (size_t i = 0; i < mChannels.size(); ++i) {
    if (!r.channels.push_back(mChannels[i]->getChannelIndex())) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelNumbers);
      return;
    }
  }
  r.field20 = 1;
  r.field21 = 0;
  // 11.
  _commitOutputScaling(primitiveID, status);
}

void tAORefactorDeviceExpert::_selectTransferCondition(uint64_t bufferSamples, uint64_t halfBufferSamples,
                                                       tStatus2& status) {
  const bool dmaMode = mTransferMode == static_cast<uint32_t>(kModeDMA) ||
                       mTransferMode == static_cast<uint32_t>(kModeUSBBulk);
  if (mConditionSet == 0) {
    mTransferCondition = dmaMode ? kConditionNotFull : kConditionHalfEmpty;
    const uint64_t bufferSize = mBufferSize.getValue(status);
    if (bufferSize < bufferSamples && mRegenerationAllowed == 0) {
      mTransferCondition = halfBufferSamples < bufferSize ? kConditionHalfEmpty : kConditionEmpty;
    }
  }
  if (mTransferMode == static_cast<uint32_t>(kModeInterrupts)) {
    setStatus(status, kStatusModeInterrupts, kAORefactorDeviceExpertPath, kLineModeInterrupts);
  }
}

uint32_t tAORefactorDeviceExpert::_configureDMATransfer(uint32_t channelCount, tStatus2& status) {
  if (status.isFatal() || !mDMAExpert) {
    if (status.isNotFatal()) setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return 0xFFFFFFFF;
  }
  nQVFENNDX100::iOutputDMADataTransferExpert& dma = *mDMAExpert;
  tAORefactorTimingExpert& timing = *mTimingExpert;
  const nQVTARNRLP100::tAOCaps& ao = *mProduct->aoCaps;
  const uint64_t bufferSize = mBufferSize.getValue(status);
  const int32_t acquisition = timing.acquisitionType.getValue(status);
  // 1 and 2.
  const uint64_t chunk = timing.value2315.getValue(status);
  uint32_t chunked = 0;
  if (chunk == 0) {
    dma.setValue(22, 0, status);
  } else if (bufferSize % chunk != 0) {
    tGenericStatusDescription description;
    description.addU32ReportItem(kItemAttribute, 0x2315);
    description.addU32ReportItem(kItemValue, chunk > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(chunk));
    description.addU32ReportItem(kItemBufferSize, bufferSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(bufferSize));
    setStatus(status, kStatusBufferNotMultiple, kAORefactorDeviceExpertPath, kLineBufferNotMultiple, &description);
    return 0xFFFFFFFF;
  } else {
    if (chunk > 0xFFFFFFFFu) {
      setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, __LINE__);
      return 0xFFFFFFFF;
    }
    dma.setValue(22, chunk, status);
    chunked = 1;
  }
  dma.setValue(28, chunked, status);
  // 3 and 4.
  nQVFENNDR100::tDMAConfigParamBlock block;
  block.set(0x10003, mTransferCondition == static_cast<uint32_t>(kConditionEmpty) ? 0x1000D : 0x1000C, status);
  block.set(3, 4, status);
  block.set(2, 2 * (acquisition == kContinuous ? ao.transferBlock : channelCount), status);
  block.set(0, 2 * channelCount, status);
  dma.setDeviceIdentity(mDeviceGUID, status);
  dma.setConfigParamBlock(block, status);
  dma.setValue(10, uint64_t{2} * channelCount, status);
  // 5.
  dma.setValue(48, mRegenerationAllowed, status);
  dma.setValue(53, m183A, status);
  // 6 and 7.
  uint32_t wrap = 0;
  if (m183A == 0) {
    const uint32_t continuous = acquisition == kContinuous || timing.startCount.getValue(status) != 0 ? 1 : 0;
    dma.setValue(12, continuous, status);
    dma.setValue(14, timing.samplesPerChannel.getValue(status), status);
  } else {
    dma.setValue(12, 0, status);
    dma.setValue(14, bufferSize, status);
    wrap = 1;
  }
  dma.setValue(60, wrap, status);
  // 8.
  if (bufferSize > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, __LINE__);
    return 0xFFFFFFFF;
  }
  dma.setRate(timing.rate().getValue(status), status);
  dma.setValue(17, bufferSize, status);
  dma.setValue(19, 0, status);
  // 9.
  if (m183A == 0) {
    dma.setValue(50, timing.getTimingSettingsPrimitiveID(), status);
    dma.setValue(52, 258, status);
  }
  // 10.
  dma.setValue(55, 0, status);
  dma.setValue(60, 1, status);
  // 11.
  const uint64_t onboardBytes = mOnboardBuffer.getValue(status) * channelCount * mBytesPerSample;
  if (onboardBytes > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, __LINE__);
    return 0xFFFFFFFF;
  }
  dma.setValue(61, onboardBytes, status);
  dma.setValue(62, uint64_t{2} * ao.transferBlock, status);
  // 12 and 13.
  const uint32_t bus = mProduct->busDescriptor->busType;
  if (bus == kBusUSB) {
    dma.setValue(63, 255, status);
    dma.setValue(64, 2, status);
    dma.setValue(67, mBytesPerSample, status);
    const nQVTARNRLP100::tGiven<uint32_t>& usbKind = mProduct->busDescriptor->usbModeWord;
    if (usbKind.isGiven() && usbKind.value <= 2) dma.setValue(68, usbKind.value, status);
    dma.setValue(65, mUSB2A8F, status);
    dma.setValue(66, mUSB3001, status);
    dma.setValue(69, 8, status);
  }
  // 14.
  dma.configure(status);
  if (status.isFatal()) return 0xFFFFFFFF;
  // 15.
  nQVTARNR100::tOutputDMATransferSettings& s = mDMA.settings;
  s.field1 = acquisition == kContinuous ? 1 : 0;
  s.field2 = m183A;
  s.field3 = timing.startCount.getValue(status) == 0 ? 1 : 0;
  s.field4 = mRegenerationAllowed;
  s.field5 = dma.getDMAWord(status);
  s.field7 = mBytesPerSample;
  mDMA.commit(status, 1);
  // 16.
  mForwardTerminals = 1;
  return dma.getRuntimePrimitiveID(status);
}

uint32_t tAORefactorDeviceExpert::_configureDataTransferSubExpert(uint32_t channelCount, tStatus2& status) {
  if (status.isFatal() || !mSubExpert) {
    if (status.isNotFatal()) setStatus(status, kStatusNullObject, kAORefactorDeviceExpertPath, __LINE__);
    return 0xFFFFFFFF;
  }
  nQVKORAX100::iOutputDataTransferSubExpert& sub = *mSubExpert;
  tAORefactorTimingExpert& timing = *mTimingExpert;
  const uint64_t bytesPerScan = uint64_t{mBytesPerSample} * channelCount;
  sub.setValue(7, bytesPerScan, status);
  sub.setValue(8, static_cast<uint32_t>(timing.acquisitionType.getValue(status)), status);
  sub.setValue(9, timing.samplesPerChannel.getValue(status), status);
  sub.setValue(10, timing.startCount.getValue(status), status);
  sub.setValue(11, mBufferSize.getValue(status), status);
  sub.setValue(12, static_cast<uint32_t>(mWriteWaitMode.getValue(status)), status);
  sub.setReal(mSleepTime.getValue(status), status);
  sub.setValue(17, timing.value2315.getValue(status), status);
  sub.setValue(30, static_cast<uint32_t>(mRegeneration.getValue(status)), status);
  sub.setValue(31, m183A, status);
  sub.setValue(32, uint64_t{mFIFOSize / channelCount} * bytesPerScan, status);
  sub.setValue(33, mOnboardBuffer.getValue(status) * bytesPerScan, status);
  sub.setValue(34, 1, status);
  sub.setValue(35, mTransferCondition, status);
  const uint32_t bus = mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : 0;
  if (bus == kBusUSB) {
    sub.setValue(19, mUSB3001, status);
    sub.setValue(20, mUSB2A8F, status);
  } else {
    sub.setValue(14, mMemoryMapped, status);
    sub.setValue(15, mProduct->busDescriptor != nullptr && mProduct->busDescriptor->sixteenBitValues != nullptr
                         ? *mProduct->busDescriptor->sixteenBitValues
                         : 0u,
                 status);
    sub.setValue(16, 512, status);
  }
  sub.configure(status);
  if (status.isFatal()) return 0xFFFFFFFF;
  mForwardTerminals = 1;
  return sub.getRuntimePrimitiveID(status);
}

void tAORefactorDeviceExpert::_chooseMemoryMapped(bool choose, uint32_t whenNotKernel, tStatus2& status) {
  if (!choose || status.isFatal()) return;
  // The task's yes/no query of its primitive settings manager: a task that
  // answers yes keeps its writes off the mapped registers.
  auto* manager = tokenCast<nQVQATA200::iPrimitiveSettingsManager>(static_cast<nQVHUXO100::tObject*>(mTask));
  mMemoryMapped = manager != nullptr && manager->check(status) ? 0 : whenNotKernel;
}

void tAORefactorDeviceExpert::_commitUnbufferedTransfer(uint32_t hardwareTimed, uint32_t autoUpdate,
                                                        tStatus2& status) {
  if (status.isFatal()) return;
  // 1 and 2.
  if (mTransferMode != static_cast<uint32_t>(kModeProgrammedIO)) {
    tConflictingAttributesStatusDescription description;
    if (mSinglePoint == 0 || mClockedUnbuffered != 0) {
      description.addConflictingU64Attribute(0x186D, mBufferSize.getValue(status));
      description.addConflictingEnumAttribute(0x134, static_cast<int32_t>(mTransferMode));
      setStatus(status, kStatusUnbufferedMode, kAORefactorDeviceExpertPath, kLineUnbufferedMode, &description);
    } else {
      description.addConflictingEnumAttribute(0x134, static_cast<int32_t>(mTransferMode));
      setStatus(status, kStatusUnbufferedModeSinglePoint, kAORefactorDeviceExpertPath, kLineUnbufferedModeSinglePoint,
                &description);
    }
    return;
  }
  if (mSinglePoint != 0 && mBufferSize.getValue(status) != 0) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingU64Attribute(0x186D, mBufferSize.getValue(status));
    description.addConflictingEnumAttribute(0x1300, kSinglePointMode);
    setStatus(status, kStatusSinglePointBuffer, kAORefactorDeviceExpertPath, kLineSinglePointBuffer, &description);
    return;
  }
  // 3.
  _chooseMemoryMapped(mMemoryMappedSet == 0 && mProduct->aoCaps->autoMemoryMapped != 0, mSinglePoint == 0 ? 1 : 0,
                      status);
  if (status.isFatal()) return;
  // 4: an auto-updating task, and single point on a product whose mapped
  // writes cannot follow the sample clock, write through the transfer; an
  // application that asked for mapped writes is told why not.
  if (mMemoryMapped == 1 && autoUpdate != 0) {
    if (mMemoryMappedSet != 0) {
      setStatus(status, kStatusMemoryMappedAutoUpdate, kAORefactorDeviceExpertPath, kLineMemoryMappedAutoUpdate);
      return;
    }
    mMemoryMapped = 0;
  }
  if (mMemoryMapped == 1 && mSinglePoint != 0 && mProduct->aoCaps->memoryMappedWithSinglePoint == 0) {
    if (mMemoryMappedSet != 0) {
      setStatus(status, kStatusMemoryMappedSinglePoint, kAORefactorDeviceExpertPath, kLineMemoryMappedSinglePoint);
      return;
    }
    mMemoryMapped = 0;
  }
  // 5.
  for (size_t i = 0; i < mChannels.size() && status.isNotFatal(); ++i) {
    if (auto* a = channelAttribute<uint32_t>(*mChannels[i], 0x188F, status)) {
      setEffectiveValue(*a, mMemoryMapped, status);
      a->setVerificationWord(1);
    }
  }
  // 6.
  _remove(mDMA, status);
  if (mDMAExpert) mDMAExpert->release(status);
  if (mSubExpert) mSubExpert->release(status);
  mForwardTerminals = 0;
  // 7.
  _commitUnbufferedSettings(hardwareTimed, autoUpdate, status);
}

uint32_t tAORefactorDeviceExpert::_commitSinglePoint(const nQVSTL100::tVector<uint32_t>& numbers,
                                                     nQVOBLA100::tEnvironmentID& environment, tStatus2& status) {
  const uint32_t bus = mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : 0;
  _remove(mImmediate, status);
  _remove(mMemoryMappedOutput, status);
  _remove(mFIFO, status);
  if (status.isFatal()) return 0xFFFFFFFF;
  nQVTARNR100::tOutputHWTSPControllerRecord& wait = mFirstSinglePoint.settings.record;
  mTimingExpert->commitWaitSettings(mMemoryMapped, wait, status);
  if (status.isFatal()) return 0xFFFFFFFF;
  wait.field1 = mBytesPerSample;
  wait.channels.clear();
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (!wait.channels.push_back(numbers[i])) {
      setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelNumbers);
      return 0xFFFFFFFF;
    }
  }
  mFirstSinglePoint.commit(status, 1);
  uint32_t primitiveID = mFirstSinglePoint.runtimePrimitiveID;
  if (mMemoryMapped == 0) {
    if (bus != kBusUSB) {
      mFirstMappedIO.remove(status);
      mSecondMappedIO.remove(status);
    }
    _remove(mSecondSinglePoint, status);
    environment = mE1;
  } else {
    // The user-mode controller writes the DACs itself through both mapped
    // resources; the kernel-side settings name its control resource.
    mSecondSinglePoint.settings.record.assign(wait, status);
    mFirstMappedIO.deploy(status, 0);
    mSecondMappedIO.deploy(status, 0);
    mSecondSinglePoint.commit(status, 1);
    primitiveID = mSecondSinglePoint.runtimePrimitiveID;
    environment = mE2;
  }
  if (status.isFatal()) return 0xFFFFFFFF;
  if (!mWaitExpert) {
    int32_t allocation = 0;
    mWaitExpert.reset(nQVKEVA100::newObject<tWaitForNextSampleClockExpert>(&allocation, mTask, status));
    if (!mWaitExpert) setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
    if (status.isFatal()) {
      mWaitExpert.reset();
      return 0xFFFFFFFF;
    }
  }
  mWaitExpert->setControlTarget(primitiveID, kWaitExpertTimeout);
  return primitiveID;
}

uint32_t tAORefactorDeviceExpert::_commitFIFOTransfer(tStatus2& status) {
  const uint32_t bus = mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : 0;
  _remove(mImmediate, status);
  if (bus != kBusUSB) {
    mFirstMappedIO.remove(status);
    mSecondMappedIO.remove(status);
  }
  _remove(mMemoryMappedOutput, status);
  _remove(mSecondSinglePoint, status);
  _remove(mFirstSinglePoint, status);
  if (status.isFatal()) return 0xFFFFFFFF;
  nQVTARNR100::tOutputTimingRecord& r = mTimingExpert->timingSettings().settings.record;
  r.field15 = 1;
  r.field16 = 1;
  r.field20 = 0;
  tAORefactorTimingExpert& timing = *mTimingExpert;
  nQVTARNR100::tOutputFIFOTransferSettings& fifo = mFIFO.settings;
  const uint64_t bytesPerScan = uint64_t{mBytesPerSample} * mChannels.size();
  if (bytesPerScan > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, __LINE__);
    return 0xFFFFFFFF;
  }
  fifo.field1 = 2;
  fifo.field2 = static_cast<uint32_t>(bytesPerScan);
  fifo.field3 = timing.acquisitionType.getValue(status) == kContinuous ? 0 : 1;
  fifo.field4 = timing.samplesPerChannel.getValue(status);
  if (status.isFatal()) return 0xFFFFFFFF;
  mFIFO.commit(status, 1);
  return mFIFO.runtimePrimitiveID;
}

void tAORefactorDeviceExpert::_commitUnbufferedSettings(uint32_t hardwareTimed, uint32_t autoUpdate,
                                                        tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t bus = mProduct->busDescriptor != nullptr ? mProduct->busDescriptor->busType : 0;
  // 1.
  nQVSTL100::tVector<uint32_t> numbers;
  if (!_channelNumbers(numbers, status)) return;
  nQVTARNR100::tOutputTimingRecord& r = mTimingExpert->timingSettings().settings.record;
  r.field16 = 0;
  uint32_t entryCode = 0;
  if (hardwareTimed != 0) {
    r.channels.clear();
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (!r.channels.push_back(numbers[i])) {
        setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelNumbers);
        return;
      }
    }
    r.field15 = 0;
    entryCode = 2;
  }
  uint32_t primitiveID = 0xFFFFFFFF;
  nQVOBLA100::tEnvironmentID environment = mE1;
  if (mSinglePoint != 0) {
    // 2: hardware-timed single point.
    primitiveID = _commitSinglePoint(numbers, environment, status);
  } else if (mClockedUnbuffered != 0 && mProduct->aoCaps->fifoTransfer != 0) {
    // 3: clocked output through the device's FIFO, without a buffer.
    entryCode = 1;
    primitiveID = _commitFIFOTransfer(status);
  } else {
    // 4: software-timed writes.
    _remove(mFirstSinglePoint, status);
    _remove(mSecondSinglePoint, status);
    if (bus != kBusUSB) mSecondMappedIO.remove(status);
    _remove(mFIFO, status);
    if (mMemoryMapped == 0) {
      if (bus != kBusUSB) {
        mFirstMappedIO.remove(status);
        _remove(mMemoryMappedOutput, status);
      }
      nQVTARNR100::tAOImmedTransferSettings& immediate = mImmediate.settings;
      immediate.field1 = 2;
      immediate.field2 = autoUpdate;
      immediate.field3 = 1;
      immediate.target.field6 = 0xFFFFFFFF;
      immediate.target.field7 =
          narrow(mProduct->aoCaps->classNames[nQVTARNRLP100::kAOImmedTransferPrimitiveFactory]);
      if (immediate.target.field7.allocationFailed()) {
        setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, __LINE__);
        return;
      }
      immediate.target.field8 = mSimulated;
      mMemoryMappedOutput.settings.record.field6 = mSimulated;
      mImmediate.commit(status, 1);
      primitiveID = mImmediate.runtimePrimitiveID;
      environment = mE1;
    } else {
      _remove(mImmediate, status);
      nQVSTL100::tVector<uint32_t>& channels = mMemoryMappedOutput.settings.record.channels;
      channels.clear();
      for (size_t i = 0; i < numbers.size(); ++i) {
        if (!channels.push_back(numbers[i])) {
          setStatus(status, kStatusMemoryFull, kAORefactorDeviceExpertPath, kLineChannelNumbers);
          return;
        }
      }
      mFirstMappedIO.deploy(status, 1);
      mMemoryMappedOutput.commit(status, 1);
      primitiveID = mMemoryMappedOutput.runtimePrimitiveID;
      environment = mE2;
    }
  }
  if (status.isFatal()) return;
  // 5.
  const uint16_t mask = _rebuildDACSettings(entryCode, status);
  _commitOutputScaling(primitiveID, status);
  if (mBanked != 0) _commitUnbufferedBanks(mask, entryCode, status);
  if (status.isFatal()) return;
  // 6.
  const uint32_t width = checkedChannelProduct(2, mChannels.size(), __LINE__, status);
  if (status.isFatal()) return;
  mTerminal.setStreamFlavor(mStreamFlavor.get());
  mTerminal.setEnvironment(environment, status);
  mTerminal.setRawDataWidth(width);
  mTerminal.setMaskingEnabled(1);
  mTerminal.setPrimitiveID(primitiveID);
}

void tAORefactorDeviceExpert::_commitUnbufferedBanks(uint16_t mask, uint32_t entryCode, tStatus2& status) {
  if (status.isFatal()) return;
  // The transfer that writes the banks learns which of them the task uses.
  if (mMemoryMapped == 0 && mSinglePoint == 0) {
    mImmediate.settings.field4 = mask;
    mImmediate.commit(status, 1);
  } else if (mMemoryMapped == 1) {
    nQVTARNR100::tMemoryMappedOutputRecord& r = mMemoryMappedOutput.settings.record;
    const uint32_t perBank = mProduct->aoCaps->channelsPerBank != 0 ? mProduct->aoCaps->channelsPerBank : 1;
    r.field2 = mBank.runtimePrimitiveID;
    r.field3 = mask;
    r.field4 = mProduct->aoCaps->channelCount / perBank;
    mMemoryMappedOutput.commit(status, 1);
  }
  _updateAOBankSettings(entryCode, mask, mBankChanged, status);
  mBank.commit(status, mBankChanged);
}

// ---- terminals and control operations -----------------------------------------------------

void tAORefactorDeviceExpert::provideTerminals(nQVQUIB200::tTerminalAdder& adder, uint32_t& terminalsChanged,
                                               tStatus2& status) {
  if (status.isFatal()) return;
  if (mForwardTerminals == 0) {
    terminalsChanged = 1;
    adder.add(mTerminal, status);
    return;
  }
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
  if (status.isFatal() || !mTimingExpert || mProduct == nullptr) return false;
  // Only the family's own device kind gets this far (initialize refuses
  // the other one); any other word is refused here too.
  if (mProduct->generationCode != kDeviceKindFamily) {
    setStatus(status, kStatusInternalError, kAORefactorDeviceExpertPath, __LINE__);
    return false;
  }
  return true;
}

bool tAORefactorDeviceExpert::_dmaMode() const noexcept {
  return mTransferMode == static_cast<uint32_t>(kModeDMA) || mTransferMode == static_cast<uint32_t>(kModeUSBBulk);
}

void tAORefactorDeviceExpert::addCommitControlOperations(nQVQATA200::tControlOperationAdder& adder,
                                                         tStatus2& status) {
  if (!_familyControls(status)) return;
  if (mBanked != 0) {
    addControl(adder, mBank, kCodeCommit, status);
    addControl(adder, mImmediate, kCodeCommit, status);
  }
  addControl(adder, mMemoryMappedOutput, kCodeCommit, status);
  addControl(adder, mDAC, kCodeCommit, status);
  addControl(adder, mFirstSinglePoint, kCodeCommit, status);
  addControl(adder, mSecondSinglePoint, kCodeCommit, status);
  addControl(adder, mFIFO, kCodeCommit, status);
  if (status.isNotFatal()) mTimingExpert->addCommitControlOperations(adder, status);
  if (_dmaMode() && status.isNotFatal()) {
    if (_usbTransfer()) {
      if (mDMA.isDeployed() && mDMAExpert) {
        addControl(adder, mDMA, kCodeCommit, status);
        if (status.isNotFatal()) mDMAExpert->addCommitControlOperations(adder, status);
      }
    } else if (mSubExpert) {
      mSubExpert->addCommitControlOperations(adder, status);
    }
  }
}

void tAORefactorDeviceExpert::addStartControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (!_familyControls(status)) return;
  mTimingExpert->addAuxiliaryControlOperations(adder, status);
  addControl(adder, mMemoryMappedOutput, kCodeStart, status);
  if (_dmaMode() && status.isNotFatal()) {
    if (_usbTransfer()) {
      if (mDMA.isDeployed() && mDMAExpert) {
        addControl(adder, mDMA, kCodeAuxiliary, status);
        if (status.isNotFatal()) mDMAExpert->addStartControlOperations(adder, status);
        addControl(adder, mDMA, kCodeStart, status);
      }
    } else if (mSubExpert) {
      mSubExpert->addStartControlOperations(adder, status);
    }
  }
  addControl(adder, mFirstSinglePoint, kCodeStart, status);
  addControl(adder, mSecondSinglePoint, kCodeStart, status);
  addControl(adder, mFIFO, kCodeStart, status);
  if (status.isNotFatal()) mTimingExpert->addStartControlOperations(adder, status);
}

void tAORefactorDeviceExpert::addStopControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (!_familyControls(status)) return;
  mTimingExpert->addStopControlOperations(adder, status);
  addControl(adder, mSecondSinglePoint, kCodeStop, status);
  addControl(adder, mFirstSinglePoint, kCodeStop, status);
  addControl(adder, mImmediate, kCodeStop, status);
  if (_dmaMode() && status.isNotFatal()) {
    if (_usbTransfer()) {
      if (mDMA.isDeployed() && mDMAExpert) {
        addControl(adder, mDMA, kCodeStop, status);
        if (status.isNotFatal()) mDMAExpert->addStopControlOperations(adder, status);
        addControl(adder, mDMA, kCodeAuxiliaryUncommit, status);
      }
    } else if (mSubExpert) {
      mSubExpert->addStopControlOperations(adder, status);
    }
  }
  addControl(adder, mMemoryMappedOutput, kCodeStop, status);
  if (status.isNotFatal()) mTimingExpert->addAuxiliaryUncommitControlOperations(adder, status);
}

void tAORefactorDeviceExpert::addUncommitControlOperations(nQVQATA200::tControlOperationAdder& adder,
                                                           tStatus2& status) {
  if (!_familyControls(status)) return;
  if (_dmaMode()) {
    if (_usbTransfer()) {
      if (mDMA.isDeployed() && mDMAExpert) {
        mDMAExpert->addUncommitControlOperations(adder, status, mProduct);
        addControl(adder, mDMA, kCodeUncommit, status);
      }
    } else if (mSubExpert) {
      mSubExpert->addUncommitControlOperations(adder, status, mProduct);
    }
  }
  if (status.isNotFatal()) mTimingExpert->addUncommitControlOperations(adder, status);
  addControl(adder, mFIFO, kCodeUncommit, status);
  addControl(adder, mSecondSinglePoint, kCodeUncommit, status);
  addControl(adder, mFirstSinglePoint, kCodeUncommit, status);
  addControl(adder, mDAC, kCodeUncommit, status);
  addControl(adder, mMemoryMappedOutput, kCodeUncommit, status);
  if (mBanked != 0) {
    addControl(adder, mImmediate, kCodeUncommit, status);
    addControl(adder, mBank, kCodeUncommit, status);
  }
}

}  // namespace nQVTARNX100
