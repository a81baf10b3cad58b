#include "module/devices/bringup/driverClients.h"

#include <cstring>

#include "module/calibration/tRemotingCalibrationManager.h"
#include "module/calibration/tSimulatedCalibrationManager.h"
#include "module/calibration/tZCalCalibrationManager.h"
#include "module/devices/bringup/driverInitializers.h"
#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/devices/sourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "module/runtime/strings/nString.h"
#include "platform/kevau/memory.h"
#include "platform/vtxfu/peva/tListValue.h"

namespace nQVTARNR100 {

namespace {

using nQVKOALA_1_0::mergeCode;
using nQVKOALA_1_0::setStatus;

constexpr uint32_t kLineNotServed = 301;
constexpr uint32_t kLineMissingManager = 288;

constexpr uint32_t kNotify1Control = 16;
constexpr uint32_t kNotify2Control = 1;
constexpr uint32_t kCompatibility0Control = 2;
constexpr uint32_t kCompatibility1Control = 3;

constexpr uint32_t kPowerupKind1 = 1u << 1;
constexpr uint32_t kPowerupKind2 = 1u << 2;

constexpr tDriverClientKind kKeswin{tDriverClientFamily::keswin, tBoardTemperatureKind::tsd814, true, kPowerupKind2,
                                    false};
constexpr tDriverClientKind kMarlot{tDriverClientFamily::marlot, tBoardTemperatureKind::tsh75, true, kPowerupKind2,
                                    false};
constexpr tDriverClientKind kBren{tDriverClientFamily::bren, tBoardTemperatureKind::tsa50, true, kPowerupKind2, false};
constexpr tDriverClientKind kDunmar{tDriverClientFamily::dunmar, tBoardTemperatureKind::tsa50, true,
                                    kPowerupKind1 | kPowerupKind2, true};
constexpr tDriverClientKind kTovan{tDriverClientFamily::tovan, tBoardTemperatureKind::tsd814, false, kPowerupKind2,
                                   true};

// Constructs an object whose constructor reports into a status; a failed
// construction is deleted again.
template <class T, class... tArgs>
T* construct(nQVTRAX100::tStatus2& status, tArgs&&... args) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &code);
  if (p == nullptr) {
    mergeCode(status, code < 0 ? code : kStatusMemoryFull);
    return nullptr;
  }
  T* object = ::new (p) T(std::forward<tArgs>(args)..., status);
  if (status.isFatal()) {
    delete object;
    return nullptr;
  }
  return object;
}

// Hands the firmware manager's answers to the framework's value.
// On the stack only; its deleting destructor frees through the platform
// allocator all the same.
class tValueHolder final : public iFirmwareValueHolder, public nQVKEVA100::tHeapObject {
 public:
  explicit tValueHolder(nQVPEVA100::iValue& value) : mValue(value) {}
  void setString(const nQVVTXS100::tCaseInsensitiveBasicString& text, nQVTRAX100::tStatus2& status) override {
    nQVPEVA100::tNameListValue list;
    if (!list.append(text)) {
      mergeCode(status, kStatusMemoryFull);
      return;
    }
    mValue.assign(list, status);
  }
  void setU32(const nQVPEVA100::tValue<uint32_t>& value, nQVTRAX100::tStatus2& status) override {
    mValue.assign(value, status);
  }
  void setStringList(const nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& items,
                     nQVTRAX100::tStatus2& status) override {
    nQVPEVA100::tNameListValue list;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!list.append(items[i])) {
        mergeCode(status, kStatusMemoryFull);
        return;
      }
    }
    mValue.assign(list, status);
  }

 private:
  nQVPEVA100::iValue& mValue;
};

bool isFirmwareAttribute(uint32_t id) {
  return id == kCurrentFirmwareVersionAttribute || id == kAutoUpdateEnabledAttribute ||
         id == kAvailableFirmwareVersionsAttribute;
}

}  // namespace

QV_REGISTER_CLASS(nQVTARNR100::tKeswinDriverClient, "nQVTARNR100::tKeswinDriverClient", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVOBLA120::iDriverClient, nQVOBLA100::iDriverClientCompatibilityAdapter,
                                     nQVVERN100::iCalibrationManagerBroker,
                                     nQVQATA200::iDigitalPowerupStatesAccessor)));
tKeswinDriverClient::tKeswinDriverClient() noexcept : tDriverClient(kKeswin) {}

QV_REGISTER_CLASS(nQVTARNR100::tMarlotDriverClient, "nQVTARNR100::tMarlotDriverClient", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVOBLA120::iDriverClient, nQVOBLA100::iDriverClientCompatibilityAdapter,
                                     nQVVERN100::iCalibrationManagerBroker,
                                     nQVQATA200::iDigitalPowerupStatesAccessor)));
tMarlotDriverClient::tMarlotDriverClient() noexcept : tDriverClient(kMarlot) {}

QV_REGISTER_CLASS(nQVTARNR100::tBrenDriverClient, "nQVTARNR100::tBrenDriverClient", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVOBLA120::iDriverClient, nQVOBLA100::iDriverClientCompatibilityAdapter,
                                     nQVVERN100::iCalibrationManagerBroker,
                                     nQVQATA200::iDigitalPowerupStatesAccessor)));
tBrenDriverClient::tBrenDriverClient() noexcept : tDriverClient(kBren) {}

QV_REGISTER_CLASS(nQVTARNR100::tDunmarDriverClient, "nQVTARNR100::tDunmarDriverClient", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVOBLA120::iDriverClient, nQVOBLA100::iDriverClientCompatibilityAdapter,
                                     nQVVERN100::iCalibrationManagerBroker, nQVQATA200::iDigitalPowerupStatesAccessor,
                                     nQVHOBB100::iReadableDeviceAttributes, nQVHOBB100::iWriteableDeviceAttributes)));
tDunmarDriverClient::tDunmarDriverClient() noexcept : tFirmwareDriverClient(kDunmar) {}

QV_REGISTER_CLASS(nQVTARNR100::tTovanDriverClient, "nQVTARNR100::tTovanDriverClient", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVOBLA120::iDriverClient, nQVOBLA100::iDriverClientCompatibilityAdapter,
                                     nQVVERN100::iCalibrationManagerBroker, nQVQATA200::iDigitalPowerupStatesAccessor,
                                     nQVHOBB100::iReadableDeviceAttributes, nQVHOBB100::iWriteableDeviceAttributes)));
tTovanDriverClient::tTovanDriverClient() noexcept : tFirmwareDriverClient(kTovan) {}

// ---- the common client ----------------------------------------------------

tDriverClient::~tDriverClient() {
  delete mProxy;
  if (mCalibrationManager != nullptr) delete mCalibrationManager->___HUXOGetTObject();
  delete mBoardTemperature;
  delete mDataScaler;
}

void tDriverClient::_control(uint32_t code, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mProxy == nullptr) {
    mergeCode(status, kStatusNullObject);
    return;
  }
  mProxy->control(code, nullptr, nullptr, status);
}

void tDriverClient::attach(nQVOBLA120::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mDevice = proxy.getDeviceGUID(status);
  if (status.isFatal()) return;
  nQVOBLA120::tDriverProxy* copy = proxy.copy(status);
  if (status.isFatal()) {
    delete copy;
    return;
  }
  // A proxy already held is replaced.
  delete mProxy;
  mProxy = copy;

  nQVOBLA100::tFixedSizeControlParameterBlock out(4, status);
  mProxy->control(kSimulatedControl, nullptr, &out, status);
  if (status.isFatal()) return;
  int32_t simulated = 0;
  std::memcpy(&simulated, out.getBufferPtr(), 4);
  mSimulated = static_cast<uint32_t>(simulated);

  nQVOBLA100::tFixedSizeControlParameterBlock product(4, status);
  mProxy->control(kProductNumberControl, nullptr, &product, status);
  if (status.isFatal()) return;
  uint32_t productNumber = 0;
  std::memcpy(&productNumber, product.getBufferPtr(), 4);
  mRecord = nQVTARNRLP100::findCapsByProductID(productNumber, nQVBRISK000::tStatusRef::forStatus2(status));
  if (status.isFatal()) return;

  if (mKind.makesDataScaler && mRecord->calibrationDescriptor != nullptr) {
    const nQVSTL100::tString host = mProxy->getHostname(status);
    if (status.isFatal()) return;
    delete mDataScaler;
    mDataScaler = construct<tZCalCalibrationTemperatureDataScaler>(status, mDevice, host, mRecord);
    if (status.isFatal()) return;
  }

  if (mRecord->timingASICCaps != nullptr) {
    if (mTimingASICReflector.bind(mRecord->timingASICCaps)) {
      mReflector.bind(mRecord, &mTimingASICReflector);
    }
  } else {
    mReflector.bind(mRecord, nullptr);
  }
}

void tDriverClient::notify1(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mSimulated != 0) return;
  _control(kNotify1Control, status);
}

void tDriverClient::notify2(nQVTRAX100::tStatus2& status) { _control(kNotify2Control, status); }
void tDriverClient::compatibilityRequest0(nQVTRAX100::tStatus2& status) { _control(kCompatibility0Control, status); }
void tDriverClient::compatibilityRequest1(nQVTRAX100::tStatus2& status) { _control(kCompatibility1Control, status); }

bool tDriverClient::_acceptsPowerupKind() const noexcept {
  if (mRecord == nullptr || mRecord->digitalCaps == nullptr || !mRecord->digitalCaps->powerupStatesKind.given) {
    return false;
  }
  const uint32_t kind = mRecord->digitalCaps->powerupStatesKind.value;
  return kind < 32 && (mKind.powerupKinds & (1u << kind)) != 0;
}

void tDriverClient::getPowerupStatesExpertClassName(nQVSTL100::tString& className, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || !_acceptsPowerupKind()) return;
  if (!className.assign(kProgPowerupDeviceExpertClassName)) mergeCode(status, kStatusMemoryFull);
}

nQVHUXO100::tObject* tDriverClient::_boardTemperature(nQVTRAX100::tStatus2& status) {
  if (mBoardTemperature != nullptr) return mBoardTemperature;
  if (mRecord == nullptr || mRecord->calibrationDescriptor == nullptr || mProxy == nullptr) return nullptr;
  const nQVSTL100::tString host = mProxy->getHostname(status);
  if (status.isFatal()) return nullptr;
  switch (mKind.temperature) {
    case tBoardTemperatureKind::tsd814:
      mBoardTemperature = construct<tTSD814CalibrationTemperature>(status, host, mDevice, mRecord, mSimulated);
      break;
    case tBoardTemperatureKind::tsh75:
      mBoardTemperature = construct<tTSH75CalibrationTemperature>(status, host, mDevice, mRecord, mSimulated);
      break;
    case tBoardTemperatureKind::tsa50:
      mBoardTemperature = construct<tTSA50CalibrationTemperature>(
          status, mDevice, host, mRecord, static_cast<iCalibrationTemperatureDataScaler*>(mDataScaler), mSimulated);
      break;
  }
  return mBoardTemperature;
}

nQVHUXO100::tObject* tDriverClient::_deviceAttributesFor(const nQVHUXO100::tClass& interfaceClass) {
  if (interfaceClass == nQVHOBB100::iDeviceAttributes::staticGetClass()) return &mReflector;
  return nullptr;
}

nQVHUXO100::tObject* tDriverClient::_firmwareInterfaceFor(const nQVHUXO100::tClass&, nQVTRAX100::tStatus2&) {
  return nullptr;
}

nQVHUXO100::tObject* tDriverClient::getInterface(const nQVHUXO100::tClass& interfaceClass,
                                                 nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQVHUXO100::tObject* self = static_cast<nQVOBLA120::iDriverClient*>(this);
  if (interfaceClass == nQVOBLA100::iDriverClientCompatibilityAdapter::staticGetClass()) return self;
  if (interfaceClass == nQVVERN100::iCalibrationManagerBroker::staticGetClass()) return self;
  if (interfaceClass == nQVVERN100::iCalibrationTemperature::staticGetClass()) return _boardTemperature(status);
  if (interfaceClass == nQVVTRPCServer100::iNetworkVersion::staticGetClass()) {
    return static_cast<nQVHUXO100::tObject*>(&staticNetworkVersion(mKind.family));
  }
  if (nQVHUXO100::tObject* attributes = _deviceAttributesFor(interfaceClass)) return attributes;
  if (interfaceClass == nQVQATA200::iDigitalPowerupStatesAccessor::staticGetClass()) {
    return _acceptsPowerupKind() ? self : nullptr;
  }
  return _firmwareInterfaceFor(interfaceClass, status);
}

nQVVERN100::iCalibrationManager* tDriverClient::getCalibrationManager(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (mCalibrationManager != nullptr) return mCalibrationManager;
  if (mRecord == nullptr || mRecord->calibrationDescriptor == nullptr || mProxy == nullptr) return nullptr;
  const nQVSTL100::tString host = mProxy->getHostname(status);
  if (status.isFatal()) return nullptr;
  const bool local = nQVKOALA_1_0::nString::isDeviceHostLocal(host, status);
  if (status.isFatal()) return nullptr;

  int32_t code = 0;
  tRemotingCalibrationManager* remoting = nullptr;
  nQVHUXO100::tObject* made = nullptr;
  if (!local) {
    made = createBrokerInstance<tRemotingCalibrationManager>(code);
    if (made != nullptr) remoting = tokenCast<tRemotingCalibrationManager>(made);
  } else if (mSimulated != 0) {
    made = createBrokerInstance<tSimulatedCalibrationManager>(code);
  } else {
    made = createBrokerInstance<tZCalCalibrationManager>(code);
  }
  if (code < 0) mergeCode(status, code);
  nQVVERN110::iCalibrationManager* manager =
      made != nullptr ? tokenCast<nQVVERN110::iCalibrationManager>(made) : nullptr;
  if (manager == nullptr) {
    delete made;
    return nullptr;
  }
  mCalibrationManager = manager;
  manager->initializeFromProxy(mProxy, status);
  if (remoting != nullptr) {
    const nQVSTL100::tString className(kRemoteCalibrationManagerClassName);
    if (className.allocationFailed()) {
      mergeCode(status, kStatusMemoryFull);
    } else {
      remoting->setCalibrationManagerClassName(className, status);
    }
  }
  return mCalibrationManager;
}

void tDriverClient::releaseCalibrationManager(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mCalibrationManager != nullptr) delete mCalibrationManager->___HUXOGetTObject();
  mCalibrationManager = nullptr;
}

// ---- the firmware-carrying families --------------------------------------

tFirmwareDriverClient::~tFirmwareDriverClient() { delete mFirmwareManager; }

bool tFirmwareDriverClient::_firmwareUpdatable() const noexcept {
  return mRecord != nullptr && mRecord->imageDescriptor != nullptr && mRecord->imageDescriptor->firmwareUpdatable == 1;
}

void tFirmwareDriverClient::_reportNotServed(uint32_t attributeId, nQVTRAX100::tStatus2& status) {
  nQVKOALA_1_0::tGenericStatusDescription description;
  description.addDeviceGUIDReportItem(mDevice);
  description.addU32ReportItem(nReportItems::kProperty, attributeId);
  setStatus(status, kStatusAttributeNotSupported, nSourcePaths::kDunmarDriverClient, kLineNotServed, &description);
}

void tFirmwareDriverClient::ensureFirmwareManager(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mFirmwareManager != nullptr) return;
  int32_t code = 0;
  nQVHUXO100::tObject* made = createBrokerInstance<tDeviceFirmwareManager>(code);
  if (code < 0 || made == nullptr) {
    mergeCode(status, code < 0 ? code : kStatusMemoryFull);
    delete made;
    return;
  }
  mFirmwareManager = tokenCast<tDeviceFirmwareManager>(made);
  if (mProxy == nullptr) {
    mergeCode(status, kStatusNullObject);
    return;
  }
  // A manager whose initialization failed stays: it reports that itself.
  mFirmwareManager->initialize(mRecord, mSimulated, *mProxy, status);
}

nQVHUXO100::tObject* tFirmwareDriverClient::_deviceAttributesFor(const nQVHUXO100::tClass& interfaceClass) {
  if (interfaceClass == nQVHOBB100::iDeviceAttributes::staticGetClass() ||
      interfaceClass == nQVHOBB100::iReadableDeviceAttributes::staticGetClass() ||
      interfaceClass == nQVHOBB100::iWriteableDeviceAttributes::staticGetClass()) {
    return static_cast<nQVOBLA120::iDriverClient*>(this);
  }
  return nullptr;
}

nQVHUXO100::tObject* tFirmwareDriverClient::_firmwareInterfaceFor(const nQVHUXO100::tClass& interfaceClass,
                                                                  nQVTRAX100::tStatus2& status) {
  if (!(interfaceClass == nQVHOBB100::iDeviceFirmwareManager2::staticGetClass()) &&
      !(interfaceClass == nQVHOBB100::iDeviceFirmwareVersionProvider::staticGetClass())) {
    return nullptr;
  }
  ensureFirmwareManager(status);
  if (status.isFatal() || mFirmwareManager == nullptr) return nullptr;
  return mFirmwareManager->___HUXOGetTObject();
}

void tFirmwareDriverClient::getDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                               const nQVVTXS100::tCaseInsensitiveBasicString& name,
                                               nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) {
  readDeviceAttribute(id, name, value, status);
}

void tFirmwareDriverClient::readDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                                const nQVVTXS100::tCaseInsensitiveBasicString& name,
                                                nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!isFirmwareAttribute(id)) {
    mReflector.getDeviceAttribute(id, name, value, status);
    return;
  }
  if (!_firmwareUpdatable()) {
    _reportNotServed(id, status);
    return;
  }
  ensureFirmwareManager(status);
  if (status.isFatal()) return;
  if (mFirmwareManager == nullptr) {
    setStatus(status, kStatusInternalError, nSourcePaths::kDunmarDriverClient, kLineMissingManager);
    return;
  }
  tValueHolder holder(value);
  mFirmwareManager->readAttribute(id, holder, status);
}

void tFirmwareDriverClient::writeDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                                 const nQVVTXS100::tCaseInsensitiveBasicString&,
                                                 const nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (id != kAutoUpdateEnabledAttribute) {
    _reportNotServed(id, status);
    return;
  }
  if (!_firmwareUpdatable()) return;
  ensureFirmwareManager(status);
  if (status.isFatal()) return;
  if (mFirmwareManager == nullptr) {
    setStatus(status, kStatusInternalError, nSourcePaths::kDunmarDriverClient, kLineMissingManager);
    return;
  }
  mFirmwareManager->writeAttribute(id, value, status);
}

void tFirmwareDriverClient::resetDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                                 const nQVVTXS100::tCaseInsensitiveBasicString&,
                                                 nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (id != kAutoUpdateEnabledAttribute) {
    _reportNotServed(id, status);
    return;
  }
  if (!_firmwareUpdatable()) return;
  ensureFirmwareManager(status);
  if (status.isFatal()) return;
  if (mFirmwareManager == nullptr) {
    setStatus(status, kStatusInternalError, nSourcePaths::kDunmarDriverClient, kLineMissingManager);
    return;
  }
  mFirmwareManager->resetAttribute(id, status);
}

}  // namespace nQVTARNR100
