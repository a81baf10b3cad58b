#include "module/calibration/tZCalCalibrationManager.h"

#include <cmath>
#include <cstring>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/calibration/calibrationUtilities.h"
#include "module/calibration/iVTSCalBlobUpdater.h"
#include "module/expertbase/caps/productFamilies.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "module/runtime/strings/nString.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/dovr/storageSessions.h"
#include "platform/vtxfu/dovrai/tokenManager.h"

QV_REGISTER_CLASS(nQVTARNR100::tZCalCalibrationManager, "nQVTARNR100::tZCalCalibrationManager",
                  QV_MODULE_BASES(nQVTARNR100::tBaseMFXCalibrationManager), QV_PLATFORM_BASES());

namespace nQVTARNR100 {
namespace {

using nQVKOALA_1_0::mergeStatus;
using nQVKOALA_1_0::setStatus;
using nSourcePaths::kZCalCalibrationManager;

constexpr int32_t kStatusBadKind = nQVTARNR100::kStatusBadArgument;
constexpr int32_t kStatusWrongPassword = -200110;
constexpr int32_t kStatusReferenceOutOfRange = -200153;
constexpr int32_t kStatusAdjustmentIncomplete = -200546;
constexpr int32_t kWarningLabelCut = 200013;
constexpr int32_t kStatusNoSelfTime = -200541;
constexpr int32_t kStatusNoSelfTemperature = -200542;
constexpr int32_t kStatusNoExternalTime = -200543;
constexpr int32_t kStatusNoExternalTemperature = -200544;

// Driver controls around the calibration work and the EEPROM writes.
constexpr uint32_t kControlEnterCalibration = 5;
constexpr uint32_t kControlLeaveCalibration = 6;
constexpr uint32_t kControlBeginEEPROMWrite = 12;
constexpr uint32_t kControlEndEEPROMWrite = 13;

// EEPROM storage modes and item commands (the items are named in
// tMFXEEPROMRuntimeManager.h).
constexpr uint32_t kModeRead = 1;
constexpr uint32_t kModeWrite = 2;
constexpr uint32_t kCommandWriteItem = 278;
constexpr uint32_t kCommandReadItem = 280;

constexpr size_t kPasswordLimit = 4;
constexpr size_t kLabelLimit = 5;

// The AO constants: the offset (kind 18) copied as a rounded integer into
// kind 10, under +/-10 V.
constexpr uint32_t kConstantAOOffset = 18;
constexpr uint32_t kConstantAOOffsetCode = 10;
constexpr nQVTARNRLP100::tInterval kTenVolts{{-10, 0, 1}, {10, 0, 1}};

// The device's stored status code in the hardware configuration: the flags
// it is read with and the warnings a calibration leaves there.
constexpr uint32_t kConfigurationFlags = 0x800;
constexpr int32_t kWarningExternalCalibration = 200046;
constexpr int32_t kWarningSelfCalibration = 200047;

void configurationResult(nQVWIN000::HRESULT hr, nQVTRAX100::tStatus2& status, uint32_t line) {
  if (hr == 0) return;
  setStatus(status, hr == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : static_cast<int32_t>(hr),
            kZCalCalibrationManager, line);
}

// Clears the device's stored status code when it is the warning a
// calibration of this kind answers.
void clearStoredCalibrationWarning(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                   const nQVTRAX100::tStatus2& warning, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tWString wideHost;
  nQVKOALA_1_0::nString::toWideString(host, wideHost, status);
  if (status.isFatal()) return;
  const nQVDOVR100::tURL url(wideHost);
  nQVDOVR100::tStorageSession* session = nQVDOVR100::tStorageSessionBuilderAndBroker::getSession(url, status);
  {
    nQVDOVR100::tStorageSessionWriterWithLock writer(session);
    nQVKELP100::tMHWConfiguration configuration;
    configuration.initialize(host.empty() ? nullptr : wideHost.c_str(), kConfigurationFlags, status);
    if (status.isNotFatal() && configuration.getStorage() == nullptr) {
      setStatus(status, kStatusNullObject, kZCalCalibrationManager, __LINE__);
    }
    nQVVTS000::IvtsObjectEZPtr object;
    if (status.isNotFatal()) object = configuration.getDeviceConfiguration().getDeviceObject(device, status);
    if (status.isNotFatal() && !object) setStatus(status, kStatusNullObject, kZCalCalibrationManager, __LINE__);
    uint32_t stored = 0;
    if (status.isNotFatal())
      configurationResult(object->GetPropertyU32(nProperties::kStoredStatusCode, &stored), status, __LINE__);
    if (status.isNotFatal() && static_cast<int32_t>(stored) == warning.getCode()) {
      configurationResult(object->SetPropertyU32(nProperties::kStoredStatusCode, 0), status, __LINE__);
      configuration.save(status);
    }
    object.reset();
    // Whatever was not saved is undone.
    nQVTRAX100::tStatus2 reverted;
    configuration.revert(reverted);
    configuration.finalize(reverted);
  }
  nQVTRAX100::tStatus2 released;
  nQVDOVR100::tStorageSessionBuilderAndBroker::releaseSession(session, released);
}

bool sameText(const nQVSTL100::tWString& a, const nQVSTL100::tWString& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

int32_t roundHalfAway(float value) {
  const double r = std::round(static_cast<double>(value));
  if (!(r >= -2147483648.0)) return r != r ? 0 : -2147483647 - 1;
  if (r > 2147483647.0) return 2147483647;
  return static_cast<int32_t>(r);
}

}  // namespace

tZCalCalibrationManager::~tZCalCalibrationManager() {
  if (mSessionToken != 0) {
    nQVTRAX100::tStatus2 dropped;
    nQVDOVRAI100::tTokenManager::deleteToken(mSessionToken, dropped);
    mSessionToken = 0;
  }
  // The parts go in the order the manager keeps: proxy, AI task, storage,
  // AO runtime, board calibrator, library, PWM.
  mProxy.reset();
  mAITask.reset();
  mStorage.reset();
  mAORuntime.reset();
  mBoardCalibrator.reset();
  mLibrary.reset();
  mPWM.reset();
}

void tZCalCalibrationManager::_initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                          const nQVTARNRLP100::tProductDescriptorRecord* record,
                                          nQVOBLA120::tDriverProxy* proxy, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mDeviceGUID = device;
  if (!mHostName.assign(host.data(), host.size())) {
    setStatus(status, kStatusMemoryFull, kZCalCalibrationManager, __LINE__);
    return;
  }
  mProductRecord = record;
  mProxy.reset(proxy != nullptr ? proxy->copy(status) : nullptr);
  createStorage(status);
}

void tZCalCalibrationManager::createStorage(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mStorage) return;
  int32_t code = 0;
  mStorage.reset(nQVKEVA100::newObject<tMFXEEPROMRuntimeManager>(&code));
  if (!mStorage) {
    setStatus(status, kStatusMemoryFull, kZCalCalibrationManager, __LINE__);
    return;
  }
  mStorage->_initialize(mDeviceGUID, mHostName, mProductRecord, status);
}

void tZCalCalibrationManager::createWorkingObjects(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  if (d == nullptr) {
    setStatus(status, kStatusNullObject, kZCalCalibrationManager, __LINE__);
    return;
  }
  createStorage(status);
  if (status.isNotFatal() && !mAITask) {
    int32_t code = 0;
    mAITask.reset(
        nQVKEVA100::newObject<tAICalibrationTaskManager>(&code, mDeviceGUID, mHostName, mProductRecord, status));
    if (!mAITask && status.isNotFatal()) setStatus(status, kStatusMemoryFull, kZCalCalibrationManager, __LINE__);
    const auto* ai = mProductRecord->aiCaps;
    const bool wide =
        ai != nullptr && ai->converter.frontEndADC != nullptr && ai->converter.frontEndADC->resolutionBits >= 17;
    if (mAITask) mAITask->setSampleSize(wide ? 4 : 2, status);
    if (status.isFatal()) mAITask.reset();
  }
  if (status.isNotFatal() && !mAORuntime) {
    const char* name = d->aoRuntimeManagerClassName != nullptr ? d->aoRuntimeManagerClassName : "";
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, code);
    nQVKOALA_1_0::setBareCode(status, code);
    if (status.isNotFatal()) mAORuntime.reset(createInstanceAs<iAORuntimeManager>(cls, status));
    if (mAORuntime) mAORuntime->initialize(mDeviceGUID, mHostName, mProductRecord, status);
  }
  if (status.isNotFatal() && !mPWM) {
    int32_t code = 0;
    mPWM.reset(nQVKEVA100::newObject<tCalPWMRuntimeManager>(&code, mDeviceGUID, mHostName, mProductRecord, status));
    if (!mPWM && status.isNotFatal()) setStatus(status, kStatusMemoryFull, kZCalCalibrationManager, __LINE__);
    if (status.isFatal()) mPWM.reset();
  }
  if (status.isNotFatal() && !mLibrary) {
    int32_t code = 0;
    mLibrary.reset(nQVKEVA100::newObject<tZCalSWCalibrationLib>(&code));
    if (!mLibrary) setStatus(status, kStatusMemoryFull, kZCalCalibrationManager, __LINE__);
  }
  if (status.isNotFatal() && !mBoardCalibrator) {
    // A product whose data does not state its calibrator has none to make
    // (an empty name is the student device's, which the broker refuses).
    if (d->boardCalibratorClassName == nullptr) {
      setStatus(status, kStatusInternalError, kZCalCalibrationManager, __LINE__);
      return;
    }
    const char* name = d->boardCalibratorClassName;
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, code);
    nQVKOALA_1_0::setBareCode(status, code);
    if (status.isNotFatal()) mBoardCalibrator.reset(createInstanceAs<iZCalBoardCalibrator>(cls, status));
    tZCalBoardCalibrator* calibrator = tokenCast<tZCalBoardCalibrator>(mBoardCalibrator.get(), status);
    if (calibrator != nullptr) {
      calibrator->initialize(mStorage.get(), mAITask.get(), mAORuntime.get(), mPWM.get(), mLibrary.get(),
                             mProductRecord, status);
    }
    // A calibrator that could not be made ready is made again next time.
    if (status.isFatal()) mBoardCalibrator.reset();
  }
}

void tZCalCalibrationManager::driverControl(uint32_t code, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || !mProxy) return;
  mProxy->control(code, nullptr, nullptr, status);
}

void tZCalCalibrationManager::driverControlMerged(uint32_t code, nQVTRAX100::tStatus2& status) {
  nQVTRAX100::tStatus2 local;
  driverControl(code, local);
  mergeStatus(status, local);
}

void tZCalCalibrationManager::enterCalibrationMode(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mCalibrationModeEntered != 0) return;
  driverControl(kControlEnterCalibration, status);
  if (status.isNotFatal()) mCalibrationModeEntered = 1;
}

bool tZCalCalibrationManager::refusedDuringSession(nQVTRAX100::tStatus2& status) {
  if (mSessionToken == 0) return false;
  setStatus(status, kStatusSessionOpen, kZCalCalibrationManager, __LINE__);
  return true;
}

bool tZCalCalibrationManager::needStorage(nQVTRAX100::tStatus2& status) {
  if (mStorage) return true;
  setStatus(status, kStatusNullObject, kZCalCalibrationManager, __LINE__);
  return false;
}

void tZCalCalibrationManager::openStorage(uint32_t mode, const nQVSTL100::tWString& password,
                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mStorage->_createRuntime(mode, password, status);
}

void tZCalCalibrationManager::shutdownStorageMerged(nQVTRAX100::tStatus2& status) {
  if (!mStorage) return;
  nQVTRAX100::tStatus2 local;
  mStorage->shutdown(local);
  mergeStatus(status, local);
}

void tZCalCalibrationManager::endStorageSession(nQVTRAX100::tStatus2& status) {
  if (!mStorage || !mStorage->hasRuntime()) return;
  nQVTRAX100::tStatus2 local;
  mStorage->endSession(local);
  mergeStatus(status, local);
}

void tZCalCalibrationManager::writeItem(uint32_t item, const void* data, uint32_t size, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  uint8_t in[16] = {};
  std::memcpy(in, &item, 4);
  std::memcpy(in + 4, &size, 4);
  std::memcpy(in + 8, data, size);
  mStorage->sendCommand(kCommandWriteItem, in, 8 + size, nullptr, 0, status);
}

void tZCalCalibrationManager::readItem(uint32_t item, void* data, uint32_t size, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  uint8_t in[8];
  std::memcpy(in, &item, 4);
  std::memcpy(in + 4, &size, 4);
  mStorage->sendCommand(kCommandReadItem, in, 8, static_cast<uint8_t*>(data), size, status);
}

bool tZCalCalibrationManager::externalAreaSelected(nQVTRAX100::tStatus2& status) {
  return mStorage->getSelectedArea(status) == nQVTARNR100::nValues::kEEPROMExternalCalibrationArea;
}

uint32_t tZCalCalibrationManager::areaOfKind(uint32_t kind, nQVTRAX100::tStatus2& status) const {
  if (kind == 0) return nQVTARNR100::nValues::kEEPROMSelfCalibrationArea;
  if (kind == 1) return nQVTARNR100::nValues::kEEPROMExternalCalibrationArea;
  setStatus(status, kStatusBadKind, kZCalCalibrationManager, __LINE__);
  return 0;
}

// ---- sessions ------------------------------------------------------------------

void tZCalCalibrationManager::openSession(const nQVSTL100::tWString& password, uint32_t& token,
                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mCalibrationSucceeded = 0;
  mAdjustmentAttempted = 0;
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  if (d == nullptr || d->externalCalibrationSupported == 0) {
    setStatus(status, kStatusCalibrationNotSupported, kZCalCalibrationManager, __LINE__);
    return;
  }
  // Checked before the password, whose check would open the storage and
  // so end the open session's runtime.
  if (refusedDuringSession(status)) return;
  if (!verifyPassword(password, status)) {
    if (status.isNotFatal()) setStatus(status, kStatusWrongPassword, kZCalCalibrationManager, __LINE__);
    return;
  }
  if (!needStorage(status)) return;
  mSessionToken = nQVDOVRAI100::tTokenManager::addPointer(static_cast<nQVVERN100::iCalibrationManager*>(this), status);
  if (status.isFatal()) return;
  token = mSessionToken;
  openStorage(kModeWrite, password, status);
  mStorage->selectArea(nQVTARNR100::nValues::kEEPROMExternalCalibrationArea, status);
}

void tZCalCalibrationManager::closeSession(uint32_t action, uint32_t& token, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // With no session open there is nothing to close: a token of 0 would
  // otherwise match the empty session token.
  if (mSessionToken == 0 || token != mSessionToken) {
    setStatus(status, kStatusNotTheSession, kZCalCalibrationManager, __LINE__);
    return;
  }
  nQVDOVRAI100::tTokenManager::deleteToken(mSessionToken, status);
  mSessionToken = 0;
  token = 0;
  finishSession(action, status);
  shutdownStorageMerged(status);
  if (mCalibrationModeEntered != 0) {
    nQVTRAX100::tStatus2 local;
    driverControl(kControlLeaveCalibration, local);
    if (local.isNotFatal()) mCalibrationModeEntered = 0;
    mergeStatus(status, local);
  }
}

void tZCalCalibrationManager::adjust(double referenceValue, nQVTRAX100::tStatus2& status) {
  mCalibrationSucceeded = 0;
  mAdjustmentAttempted = 1;
  if (status.isFatal()) return;
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  const nQVTARNRLP100::tExternalReferenceRange* range = d != nullptr ? d->externalReferenceRange : nullptr;
  if (range != nullptr && !(referenceValue >= range->minimum && referenceValue <= range->maximum)) {
    nQVKOALA_1_0::tGenericStatusDescription description;
    nQVKOALA_1_0::addDoubleValueReportItem(nReportItems::kReferenceMinimum, range->minimum, description,
                                           description.itemStatus);
    nQVKOALA_1_0::addDoubleValueReportItem(nReportItems::kReferenceMaximum, range->maximum, description,
                                           description.itemStatus);
    setStatus(status, kStatusReferenceOutOfRange, kZCalCalibrationManager, __LINE__, &description);
    return;
  }
  createWorkingObjects(status);
  enterCalibrationMode(status);
  if (status.isFatal()) return;
  mBoardCalibrator->externalCalibrate(referenceValue, status);
  if (status.getCode() == kStatusInvalidData) {
    status.clear();
    setStatus(status, kStatusAdjustmentIncomplete, kZCalCalibrationManager, __LINE__);
  }
  mCalibrationSucceeded = status.isFatal() ? 0 : 1;
}

void tZCalCalibrationManager::selfCalibrate(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!isSelfCalibrationSupported()) {
    setStatus(status, kStatusCalibrationNotSupported, kZCalCalibrationManager, __LINE__);
    return;
  }
  if (!nQVKOALA_1_0::nString::isDeviceHostLocal(mHostName, status)) {
    if (status.isNotFatal()) setStatus(status, kStatusInternalError, kZCalCalibrationManager, __LINE__);
    return;
  }
  if (refusedDuringSession(status)) return;
  createWorkingObjects(status);
  if (status.isFatal() || !needStorage(status)) return;
  enterCalibrationMode(status);
  openStorage(kModeWrite, nQVSTL100::tWString(), status);
  mStorage->selectArea(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea, status);
  if (status.isNotFatal()) {
    mBoardCalibrator->selfCalibrate(status);
    mCalibrationSucceeded = status.isFatal() ? 0 : 1;
  }
  finishSession(0, status);
  nQVTRAX100::tStatus2 dropped;
  mStorage->shutdown(dropped);
  if (status.getCode() == kStatusInvalidData) {
    status.clear();
    setStatus(status, kStatusSelfCalibrationIncomplete, kZCalCalibrationManager, __LINE__);
  }
  if (mCalibrationModeEntered != 0) {
    nQVTRAX100::tStatus2 local;
    driverControl(kControlLeaveCalibration, local);
    if (local.isNotFatal()) mCalibrationModeEntered = 0;
  }
}

void tZCalCalibrationManager::cleanUp(nQVTRAX100::tStatus2& status) {
  if (mPWM) {
    nQVTRAX100::tStatus2 local;
    mPWM->shutdown(local);
    mergeStatus(status, local);
  }
  if (mAITask) {
    nQVTRAX100::tStatus2 local;
    mAITask->destroyTask(local);
    mergeStatus(status, local);
  }
  if (mAORuntime) {
    nQVTRAX100::tStatus2 local;
    mAORuntime->release(local);
    mergeStatus(status, local);
    // A released AO runtime has no runtime left to configure or release
    // again, so the next calibration makes a fresh one.
    mAORuntime.reset();
    if (mBoardCalibrator) mBoardCalibrator.reset();
  }
}

void tZCalCalibrationManager::finishSession(uint32_t action, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!mStorage) {
    setStatus(status, kStatusInvalidData, kZCalCalibrationManager, __LINE__);
    return;
  }
  // Now, in whole seconds.
  const nQVPLOV100::tFixed128 time = nQVKEVA100::tKEVASysInfo::getTime();
  int32_t roundCode = 0;
  const tInt128 seconds128 =
      roundFixed64ToInt64(nullptr, tInt128{0, 0x7FFFFFFFFFFFFFFFull}, tInt128{0, 0x8000000000000000ull},
                          tInt128{time.low, time.high}, roundCode);
  nQVKOALA_1_0::setBareCode(status, roundCode);
  const int64_t now = static_cast<int64_t>(seconds128.high);
  if (action != 0) {
    cleanUp(status);
    return;
  }
  const bool external = externalAreaSelected(status);
  if (status.isFatal()) return;
  if (external && mAdjustmentAttempted == 0) {
    // A verification without new constants: only the time is kept.
    writeItem(nQVTARNR100::nValues::kEEPROMCalibrationTimeItem, &now, 8, status);
    driverControl(kControlBeginEEPROMWrite, status);
    mStorage->beginWriteSession(status);
    mStorage->commitWrites(status);
    endStorageSession(status);
    driverControlMerged(kControlEndEEPROMWrite, status);
    cleanUp(status);
    return;
  }
  if (mCalibrationSucceeded == 0) {
    cleanUp(status);
    return;
  }
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  if (external) {
    const float reference = mBoardCalibrator ? mBoardCalibrator->getReferenceValue() : 0.0f;
    writeItem(nQVTARNR100::nValues::kEEPROMReferenceValueItem, &reference, 4, status);
  }
  if (d != nullptr && d->temperatureSensorKind != 0 && mBoardCalibrator) {
    const float temperature = mBoardCalibrator->measureTemperature(status);
    writeItem(nQVTARNR100::nValues::kEEPROMCalibrationTemperatureItem, &temperature, 4, status);
  }
  writeItem(nQVTARNR100::nValues::kEEPROMCalibrationTimeItem, &now, 8, status);
  const uint32_t aoChannels = mProductRecord->aoCaps != nullptr ? mProductRecord->aoCaps->channelCount : 0;
  tConstantInterval tenVolts;
  tenVolts.lowMantissa = -10;
  tenVolts.highMantissa = 10;
  for (uint32_t i = 0; i < aoChannels && status.isNotFatal(); ++i) {
    uint8_t stored[4] = {};
    mStorage->readCalibrationConstant(stored, kConstantAOOffset, kFunctionAO, i, tenVolts, 0, status);
    if (status.isFatal()) break;
    float offset = 0.0f;
    std::memcpy(&offset, stored, 4);
    const int32_t code = roundHalfAway(offset);
    uint8_t bytes[4];
    std::memcpy(bytes, &code, 4);
    mLibrary->writeCalibrationConstant(mStorage.get(), kConstantAOOffsetCode, kFunctionAO, i, kTenVolts, 0, bytes,
                                       status);
  }
  cleanUp(status);
  if (status.isFatal()) return;
  driverControl(kControlBeginEEPROMWrite, status);
  mStorage->beginWriteSession(status);
  mStorage->commitWrites(status);
  if (external) mStorage->sendCommand271(status);
  endStorageSession(status);
  driverControlMerged(kControlEndEEPROMWrite, status);
  if (nQVTARNRLP100::calibrationClearsStoredWarning(*mProductRecord)) {
    nQVTRAX100::tStatus2 warning;
    setStatus(warning, external ? kWarningExternalCalibration : kWarningSelfCalibration, kZCalCalibrationManager,
              __LINE__);
    clearStoredCalibrationWarning(mDeviceGUID, mHostName, warning, status);
  }
  if (status.isNotFatal()) updateCalibrationBlob(mDeviceGUID, mHostName, *mStorage, *mProductRecord, status);
}

void tZCalCalibrationManager::restoreCalibration(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (refusedDuringSession(status) || !needStorage(status)) return;
  openStorage(kModeWrite, nQVSTL100::tWString(), status);
  driverControl(kControlEnterCalibration, status);
  driverControl(kControlBeginEEPROMWrite, status);
  mStorage->beginWriteSession(status);
  mStorage->sendCommand271(status);
  endStorageSession(status);
  driverControlMerged(kControlEndEEPROMWrite, status);
  driverControlMerged(kControlLeaveCalibration, status);
  if (status.isNotFatal()) updateCalibrationBlob(mDeviceGUID, mHostName, *mStorage, *mProductRecord, status);
  shutdownStorageMerged(status);
}

// ---- passwords, label and stored records ------------------------------------------

bool tZCalCalibrationManager::verifyPassword(const nQVSTL100::tWString& password, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  if (refusedDuringSession(status) || !needStorage(status)) return false;
  openStorage(kModeRead, password, status);
  mStorage->selectArea(nQVTARNR100::nValues::kEEPROMExternalCalibrationArea, status);
  bool matches = false;
  for (uint32_t item :
       {nQVTARNR100::nValues::kEEPROMExternalPasswordItem, nQVTARNR100::nValues::kEEPROMFactoryPasswordItem}) {
    const nQVSTL100::tWString stored = mStorage->readStringItem(item, status);
    if (status.isFatal()) break;
    if (sameText(stored, password)) {
      matches = true;
      break;
    }
  }
  shutdownStorageMerged(status);
  return matches && status.isNotFatal();
}

void tZCalCalibrationManager::changePassword(const nQVSTL100::tWString& oldPassword,
                                             const nQVSTL100::tWString& newPassword, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (newPassword.size() > kPasswordLimit) {
    setStatus(status, kStatusPasswordTooLong, kZCalCalibrationManager, __LINE__);
    return;
  }
  if (!verifyPassword(oldPassword, status)) {
    if (status.isNotFatal()) setStatus(status, kStatusWrongPassword, kZCalCalibrationManager, __LINE__);
    return;
  }
  if (!needStorage(status)) return;
  openStorage(kModeWrite, oldPassword, status);
  mStorage->selectArea(nQVTARNR100::nValues::kEEPROMExternalCalibrationArea, status);
  driverControl(kControlEnterCalibration, status);
  driverControl(kControlBeginEEPROMWrite, status);
  mStorage->beginWriteSession(status);
  mStorage->writeStringItem(nQVTARNR100::nValues::kEEPROMExternalPasswordItem, newPassword, status);
  endStorageSession(status);
  driverControlMerged(kControlEndEEPROMWrite, status);
  driverControlMerged(kControlLeaveCalibration, status);
  shutdownStorageMerged(status);
}

nQVSTL100::tWString tZCalCalibrationManager::getCalibrationLabel(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || refusedDuringSession(status) || !needStorage(status)) return {};
  openStorage(kModeRead, nQVSTL100::tWString(), status);
  nQVSTL100::tWString label = mStorage->readStringItem(nQVTARNR100::nValues::kEEPROMCalibrationLabelItem, status);
  shutdownStorageMerged(status);
  if (status.isFatal()) return {};
  return label;
}

void tZCalCalibrationManager::setCalibrationLabel(const nQVSTL100::tWString& label, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || refusedDuringSession(status) || !needStorage(status)) return;
  openStorage(kModeWrite, nQVSTL100::tWString(), status);
  driverControl(kControlEnterCalibration, status);
  driverControl(kControlBeginEEPROMWrite, status);
  mStorage->beginWriteSession(status);
  mStorage->writeStringItem(nQVTARNR100::nValues::kEEPROMCalibrationLabelItem, label, status);
  endStorageSession(status);
  driverControlMerged(kControlEndEEPROMWrite, status);
  driverControlMerged(kControlLeaveCalibration, status);
  shutdownStorageMerged(status);
  if (label.size() > kLabelLimit && status.getCode() == 0) {
    setStatus(status, kWarningLabelCut, kZCalCalibrationManager, __LINE__);
  }
}

nQVPLOV100::tFixed128 tZCalCalibrationManager::getLastCalibrationTime(uint32_t kind, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return {};
  const uint32_t area = areaOfKind(kind, status);
  if (status.isFatal() || refusedDuringSession(status) || !needStorage(status)) return {};
  openStorage(kModeRead, nQVSTL100::tWString(), status);
  mStorage->selectArea(area, status);
  int64_t seconds = 0;
  readItem(nQVTARNR100::nValues::kEEPROMCalibrationTimeItem, &seconds, 8, status);
  if (status.isNotFatal() && seconds == 0) {
    setStatus(status, kind == 0 ? kStatusNoSelfTime : kStatusNoExternalTime, kZCalCalibrationManager, __LINE__);
  }
  shutdownStorageMerged(status);
  if (status.isFatal()) return {};
  return nQVPLOV100::tFixed128{0, static_cast<uint64_t>(seconds)};
}

double tZCalCalibrationManager::getLastCalibrationTemperature(uint32_t kind, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  if (d == nullptr || d->temperatureSensorKind == 0) {
    setStatus(status, kStatusNoTemperatureSensor, kZCalCalibrationManager, __LINE__);
    return 0.0;
  }
  const uint32_t area = areaOfKind(kind, status);
  if (status.isFatal() || refusedDuringSession(status) || !needStorage(status)) return 0.0;
  openStorage(kModeRead, nQVSTL100::tWString(), status);
  mStorage->selectArea(area, status);
  float temperature = 0.0f;
  readItem(nQVTARNR100::nValues::kEEPROMCalibrationTemperatureItem, &temperature, 4, status);
  if (status.isNotFatal() && temperature == 0.0f) {
    setStatus(status, kind == 0 ? kStatusNoSelfTemperature : kStatusNoExternalTemperature, kZCalCalibrationManager,
              __LINE__);
  }
  shutdownStorageMerged(status);
  return status.isFatal() ? 0.0 : static_cast<double>(temperature);
}

uint32_t tZCalCalibrationManager::queryConstantCode(nQVTRAX100::tStatus2& status) {
  return status.isFatal() ? 0 : kConstantCode;
}

uint32_t tZCalCalibrationManager::queryDescriptorWord(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  const nQVTARNRLP100::tCalibrationDescriptor* d = calibrationDescriptor();
  return d != nullptr ? d->descriptorWord : 0;
}

}  // namespace nQVTARNR100
