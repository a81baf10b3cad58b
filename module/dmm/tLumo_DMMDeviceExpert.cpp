#include "module/dmm/tLumo_DMMDeviceExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/dmm/dmmSourcePaths.h"
#include "module/dmm/tLumo_DMMChannelExpert.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/kevau/memory.h"
#include "platform/vtxfu/qata/rangeDescriptions.h"
#include "platform/vtxfu/qata/tRange.h"

namespace nQVTARNR100::nQVKOALA_1_0 {
namespace {

// The base keeps what it could build; its status is not the caller's.
nQVTRAX100::tStatus2& droppedStatus() {
  static thread_local nQVTRAX100::tStatus2 dropped;
  dropped = nQVTRAX100::tStatus2();
  return dropped;
}

}  // namespace

tDeviceGUIDStatusDescriptionISRSafe::tDeviceGUIDStatusDescriptionISRSafe(const nQVHUXO100::tGUID& deviceGUID)
    : nQVOBLA110::tStatus2DescriptionDeviceGUID(deviceGUID, droppedStatus()) {}

}  // namespace nQVTARNR100::nQVKOALA_1_0

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
namespace nValues = nQVTARNR100::nValues;
namespace nControlOperations = nQVTARNR100::nControlOperations;

constexpr const char* kPath = nQVTARNR100::kLumoDMMDeviceExpertPath;

// Report lines.
constexpr uint32_t kLineNoCalibration = 94;
constexpr uint32_t kLineRetriever = 103;
constexpr uint32_t kLineClassName = 121;
constexpr uint32_t kLineChannelName = 204;
constexpr uint32_t kLineSecondChannel = 223;
constexpr uint32_t kLineChannelAllocation = 241;
constexpr uint32_t kLineNoChannel = 287;
constexpr uint32_t kLineNotLumoChannel = 292;
constexpr uint32_t kLineUsageType = 311;

// The device takes one channel only.
constexpr int32_t kStatusOneChannelOnly = nQVTARNR100::kStatusChannelTwice;

constexpr int32_t kOnDemand[] = {nValues::kSampleTimingOnDemand};
constexpr nQVQATA200::tDiscreteRangeFlyweight<int32_t> kOnDemandRange{kOnDemand, 1, 0, 0};

// A class name into a string the manager copies; -50352 when it cannot be held.
bool holdName(nQVSTL100::tString& name, const char* text, tStatus2& status) {
  name = nQVSTL100::tString(text);
  if (!name.allocationFailed()) return true;
  setStatus(status, kStatusMemoryFull, kPath, kLineClassName);
  return false;
}

}  // namespace

QV_REGISTER_CLASS(tLumo_DMMDeviceExpert, "nQVTARNX100::tLumo_DMMDeviceExpert", QV_MODULE_BASES(tDMMDeviceExpert),
                  QV_PLATFORM_BASES());

tLumo_DMMDeviceExpert::~tLumo_DMMDeviceExpert() {
  if (mRetriever != nullptr) {
    tStatus2 fresh;
    nQVTARNR100::destroyThroughClass(mRetriever->___HUXOGetTObject(), fresh);
    mRetriever = nullptr;
  }
}

bool tLumo_DMMDeviceExpert::_usesAtomicSupervisor() const noexcept {
  return mProduct != nullptr && mProduct->generationCode == nQVTARNRLP100::kGenerationCodeOther;
}

void tLumo_DMMDeviceExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  tDMMDeviceExpert::initialize(taskFacade, device, status);

  auto* timing = tokenCast<nQVQATA200::tAttributeEnum<nQVVTXA100::tSampleTimingType>>(
      getAttribute(nQVTARNR100::nAttributes::kSampleTimingType, status));
  if (timing != nullptr && status.isNotFatal()) {
    initializeAllCopies<int32_t>(*timing, [](int32_t& copy) { copy = nValues::kSampleTimingOnDemand; });
    timing->setRange(nQVQATA200::tRangeFactory::getRangeInstancePtr(kOnDemandRange, status));
  }
  if (status.isFatal()) return;

  mStreamFlavor = nQVQUIB200::tStreamFlavorFactory::createInputStreamFlavor(status);
  if (status.isFatal()) return;
  if (mProduct == nullptr || mProduct->calibrationDescriptor == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineNoCalibration);
    return;
  }

  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNX100::tLumo_DMMCalibrationDataRetriever", code);
  nQVTARNR100::nQVKOALA_1_0::setBareCode(status, code);
  if (status.isFatal()) return;
  mRetriever = nQVTARNR100::createInstanceAs<tLumo_DMMCalibrationDataRetriever>(cls, status);
  if (mRetriever == nullptr) {
    setStatus(status, kStatusWrongInterface, kPath, kLineRetriever);
    return;
  }
  mRetriever->initialize(mDevice, mProduct, status);
  mRetriever->loadCalibrationData(status);
  if (status.isFatal()) return;

  if (mTaskFacade == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineClassName);
    return;
  }
  nQVSTL100::tString name;
  if (!holdName(name, "nQVTARNR100::tMX981DMMUserSupervisor", status)) return;
  mUserSettings.initialize(*mTaskFacade, nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0), name,
                           status);
  if (status.isFatal()) return;
  const bool atomic = _usesAtomicSupervisor();
  if (!holdName(name, atomic ? "nQVTARNR100::tMX981DMMAtomicSupervisor" : "nQVTARNR100::tMX981DMMKernelSupervisor",
                status)) {
    return;
  }
  mDMMSettings.initialize(*mTaskFacade,
                          atomic ? nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0)
                                 : nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kKernelMode, 0),
                          name, status);
  if (status.isFatal()) return;
  const nQVSTL100::tString resource("tDMM");
  nQVOBLA100::tGeneralIdentifier identifier(mDeviceGUID, resource, 0, status);
  if (status.isNotFatal()) mDMMSettings.settings.resourceID = std::move(identifier);
}

nQVQATA200::iChannelExpert* tLumo_DMMDeviceExpert::createChannelExpert(
    const nQVSTL100::tWString& name, const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kPath, kLineChannelName);
    return nullptr;
  }
  if (mChannel != nullptr) {
    // The multimeter has one channel.
    nQVHUXO100::tGUID guid{};
    _queryDeviceGUID(guid, status);
    if (status.isFatal()) return nullptr;
    const nQVTARNR100::nQVKOALA_1_0::tDeviceGUIDStatusDescriptionISRSafe description(guid);
    setStatus(status, kStatusOneChannelOnly, kPath, kLineSecondChannel, &description);
    return nullptr;
  }
  // The name is kept first, so that a failure to keep it leaves no channel.
  if (&name != &mChannelName && !mChannelName.assign(name.data(), name.size())) {
    setStatus(status, kStatusMemoryFull, kPath, kLineChannelName);
    return nullptr;
  }
  nQVQATA200::iChannelExpert* parent = nullptr;
  if (mPeer != nullptr) {
    parent = mPeer->createChannel(name, configuration.getParentPhysicalChannelConfigurationItr(), status);
    if (status.isFatal()) return nullptr;
  }
  if (configuration.get() == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineChannelAllocation);
  }

  tLumo_DMMChannelExpert* channel = nullptr;
  if (status.isNotFatal()) {
    int32_t code = 0;
    void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(tLumo_DMMChannelExpert), 0, &code);
    if (memory == nullptr) {
      setStatus(status, kStatusMemoryFull, kPath, kLineChannelAllocation);
    } else {
      int32_t propertyCode = 0;
      // The device's simulated flag selects the channel's data format.
      const uint64_t selector = readDeviceProperty(mDevice, nQVTARNR100::nProperties::kSimulatedDevice, propertyCode);
      nQVTARNR100::nQVKOALA_1_0::setBareCode(status, propertyCode);
      channel = ::new (memory) tLumo_DMMChannelExpert(mTaskFacade, parent, name, *configuration, mProduct, mRetriever,
                                                      static_cast<uint32_t>(selector), status);
    }
  }
  if (status.isFatal()) {
    // A channel that could not be built completely is not kept: the device
    // would otherwise refuse every later channel and a caller that frees
    // the returned object would free it a second time.
    delete channel;
    channel = nullptr;
    if (mPeer != nullptr) {
      tStatus2 fresh;
      mPeer->disableChannel(name, fresh);
    }
    return nullptr;
  }
  mChannel = channel;
  return channel;
}

void tLumo_DMMDeviceExpert::verifyAndCommit(tStatus2& status) {
  if (status.isFatal()) return;
  if (mChannel == nullptr) {
    setStatus(status, kStatusWrongInterface, kPath, kLineNoChannel);
    return;
  }
  uint32_t rangeIndex = 0;
  mChannel->verifyAndGetRangeIndex(rangeIndex, status);
  auto* channel = tokenCast<tLumo_DMMChannelExpert>(static_cast<nQVHUXO100::tObject*>(mChannel), status, kPath,
                                                    kLineNotLumoChannel);
  if (channel == nullptr) return;
  const uint32_t readerCalibrates = channel->calibrationSwitch().getValue(status);

  updateStreamDescription(nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0),
                          mUserSettings.runtimePrimitiveID, status);

  auto* usage = tokenCast<nQVQATA200::tAttributeEnum<nQVVTXA100::tUsageTypeAI>>(
      channel->getAttribute(tDMMChannelExpert::kUsageTypeID, status), status, kPath, kLineUsageType);
  if (status.isNotFatal()) {
    nQVTARNR100::tLumo_DMMReadingSpec& reading = mUserSettings.settings.reading;
    reading.usageType = usage->getRequestedValue();
    reading.dmmPrimitiveID = mDMMSettings.runtimePrimitiveID;
    reading.applyCalibration = readerCalibrates;
    if (mRetriever != nullptr) reading.calibration = mRetriever->calibrationData();
  }
  mUserSettings.commit(status);
  if (status.isFatal()) return;
  mDMMSettings.settings.rangeIndex = rangeIndex;
  mDMMSettings.settings.calibrationSwitch = readerCalibrates;
  mDMMSettings.commit(status);
}

void tLumo_DMMDeviceExpert::updateStreamDescription(const nQVOBLA100::tEnvironmentID& environment, uint32_t primitiveID,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  _updateTerminal(environment, primitiveID, mStreamFlavor, status);
  if (mChannel != nullptr) {
    uint32_t byteOffset = 0;
    mChannel->configureInputExpression(primitiveID, byteOffset, status);
  }
}

// ---- control operations -----------------------------------------------------------

template <class T>
void tLumo_DMMDeviceExpert::_addOperation(const tSettingsManager<T>& manager, uint32_t code,
                                          nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (status.isFatal() || !manager.isDeployed()) return;
  adder.add(nQVOBLA100::tControlOperation{manager.runtimePrimitiveID, code}, status);
}

void tLumo_DMMDeviceExpert::addCommitControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  _addOperation(mUserSettings, nControlOperations::kCommit, adder, status);
  _addOperation(mDMMSettings, nControlOperations::kCommit, adder, status);
}

void tLumo_DMMDeviceExpert::addStartControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  _addOperation(mUserSettings, nControlOperations::kStart, adder, status);
  if (_usesAtomicSupervisor()) _addOperation(mDMMSettings, nControlOperations::kStart, adder, status);
}

void tLumo_DMMDeviceExpert::addStopControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  if (_usesAtomicSupervisor()) _addOperation(mDMMSettings, nControlOperations::kStop, adder, status);
  _addOperation(mUserSettings, nControlOperations::kStop, adder, status);
}

void tLumo_DMMDeviceExpert::addUncommitControlOperations(nQVQATA200::tControlOperationAdder& adder, tStatus2& status) {
  _addOperation(mDMMSettings, nControlOperations::kUncommit, adder, status);
  _addOperation(mUserSettings, nControlOperations::kUncommit, adder, status);
}

}  // namespace nQVTARNX100
