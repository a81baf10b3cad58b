#include "module/devices/firmware/autoUpdate.h"

#include <cstring>

#include "module/calibration/calibrationUtilities.h"
#include "module/calibration/iVTSCalBlobUpdater.h"
#include "module/calibration/tMFXEEPROMRuntimeManager.h"
#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/devices/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/joltu/driverProxy.h"

namespace nQVTARNR100 {
namespace {

constexpr uint32_t kSimulatedFlagControl = 19;

constexpr uint32_t kLineAlreadyListed = 60;
constexpr uint32_t kLineGrow = 61;
constexpr uint32_t kLineNoLock = 62;
constexpr uint32_t kLineStarted = 70;
constexpr uint32_t kLineNotStarted = 71;

void failList(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kAutoUpdateFirmwareManager, line);
}
void failThread(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kAutoUpdateFirmwareThread, line);
}

// A merge of a plain code by the local-status rule.
void mergePlain(nQVTRAX100::tStatus2& status, int32_t code) { nQVKOALA_1_0::mergeCode(status, code); }

tAutoUpdateFirmwareGlobals gGlobals;
const bool gGlobalsBuilt = (initializeAutoUpdateFirmwareGlobals(gGlobals), true);

// The list lock for one list change; a lock that failed to open refuses
// with the stored open error instead of being called through.
class tListScope {
 public:
  tListScope(tAutoUpdateFirmwareGlobals& g, nQVTRAX100::tStatus2& status) : mGlobals(g) {
    if (g.lock == nullptr) {
      if (g.status < 0) {
        mergePlain(status, g.status);
      } else {
        failList(status, kStatusNullObject, kLineNoLock);
      }
      mRefused = true;
      return;
    }
    int32_t code = 0;
    mHeld = g.lock->acquire(nQVKEVA100::kWaitForever, &code);
  }
  ~tListScope() {
    int32_t code = 0;
    if (mHeld) mGlobals.lock->release(&code);
  }
  tListScope(const tListScope&) = delete;
  tListScope& operator=(const tListScope&) = delete;
  bool refused() const noexcept { return mRefused; }

 private:
  tAutoUpdateFirmwareGlobals& mGlobals;
  bool mHeld = false;
  bool mRefused = false;
};

}  // namespace

tAutoUpdateFirmwareGlobals::~tAutoUpdateFirmwareGlobals() {
  // The driver finalizer stops the threads; the clean-up only releases.
  if (lock != nullptr) nQVKEVA100::syncClose(lock, nullptr);
  lock = nullptr;
}

tAutoUpdateFirmwareGlobals& initializeAutoUpdateFirmwareGlobals(tAutoUpdateFirmwareGlobals& globals) {
  globals.threads.clear();
  globals.lock = nullptr;
  if (globals.status >= 0) globals.lock = nQVKEVA100::syncOpen(nQVKEVA100::kReentrantLockParam, &globals.status);
  return globals;
}

tAutoUpdateFirmwareGlobals& autoUpdateFirmwareGlobals() {
  (void)gGlobalsBuilt;
  return gGlobals;
}

void startAutoUpdate(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) {
  startAutoUpdate(autoUpdateFirmwareGlobals(), device, status);
}

void stopAutoUpdate(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) {
  stopAutoUpdate(autoUpdateFirmwareGlobals(), device, status);
}

void startAutoUpdate(tAutoUpdateFirmwareGlobals& g, const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tListScope scope(g, status);
  if (scope.refused()) return;
  for (tAutoUpdateFirmwareThread* t : g.threads) {
    if (std::memcmp(t->device().bytes(), device.bytes(), 16) == 0) {
      failList(status, kStatusInternalError, kLineAlreadyListed);
      return;
    }
  }
  int32_t code = 0;
  auto* thread = nQVKEVA100::newObject<tAutoUpdateFirmwareThread>(&code, device);
  if (thread == nullptr) {
    mergePlain(status, code);
    return;
  }
  if (g.threads.size() == g.threads.capacity() && !g.threads.reserve(g.threads.empty() ? 1 : 2 * g.threads.size())) {
    failList(status, kStatusMemoryFull, kLineGrow);
    nQVKEVA100::deleteObject(thread);
    return;
  }
  g.threads.push_back(thread);
  // A thread whose start failed stays listed until it is stopped.
  thread->start(status);
}

void stopAutoUpdate(tAutoUpdateFirmwareGlobals& g, const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tListScope scope(g, status);
  if (scope.refused()) return;
  for (size_t i = 0; i < g.threads.size(); ++i) {
    tAutoUpdateFirmwareThread* t = g.threads[i];
    if (std::memcmp(t->device().bytes(), device.bytes(), 16) != 0) continue;
    nQVKEVA100::deleteObject(t);  // joins the pass
    for (size_t j = i + 1; j < g.threads.size(); ++j) g.threads[j - 1] = g.threads[j];
    g.threads.pop_back();
    return;
  }
}

tAutoUpdateFirmwareThread::tAutoUpdateFirmwareThread(const nQVHUXO100::tGUID& device, tDeviceFirmwareManager* owner)
    : mDevice(device), mOwner(owner) {}

tAutoUpdateFirmwareThread::~tAutoUpdateFirmwareThread() {
  if (mController != nullptr) {
    nQVTRAX100::tStatus2 dropped;
    stop(dropped);
  }
}

void tAutoUpdateFirmwareThread::start(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mController != nullptr) {
    failThread(status, kStatusInternalError, kLineStarted);
    return;
  }
  nQVKEVA100::tThreadControllerParam param;
  param.kind = 1;
  param.thread = this;
  int32_t code = 0;
  mController = nQVKEVA100::tThreadControllerFactory::create(param, &code);
  mergePlain(status, code);
}

void tAutoUpdateFirmwareThread::stop(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mController == nullptr) {
    failThread(status, kStatusInternalError, kLineNotStarted);
    return;
  }
  int32_t waited = 0;
  mController->wait(nQVKEVA100::kWaitForever, &waited);
  mergePlain(status, waited);
  int32_t destroyed = 0;
  nQVKEVA100::tThreadControllerFactory::destroy(mController, &destroyed);
  mergePlain(status, destroyed);
  mController = nullptr;
  nQVKOALA_1_0::mergeStatus(status, mThreadStatus);
}

int32_t tAutoUpdateFirmwareThread::run() {
  if (mThreadStatus.isFatal()) return 0;
  if (mOwner != nullptr) {
    mOwner->autoUpdate(mThreadStatus);
    return 0;
  }
  nQVOBLA120::tDriverProxy proxy(mDevice);
  nQVOBLA100::tFixedSizeControlParameterBlock product(4, mThreadStatus);
  proxy.control(kProductNumberControl, nullptr, &product, mThreadStatus);
  nQVOBLA100::tDelegatingControlParameterBlock productCursor(&product);
  const uint32_t productNumber = productCursor.readU32(mThreadStatus);
  const nQVTARNRLP100::tProductDescriptorRecord* record = nullptr;
  if (mThreadStatus.isNotFatal()) {
    record = nQVTARNRLP100::findCapsByProductID(productNumber, nQVBRISK000::tStatusRef::forStatus2(mThreadStatus));
  }
  nQVOBLA100::tFixedSizeControlParameterBlock simulated(4, mThreadStatus);
  proxy.control(kSimulatedFlagControl, nullptr, &simulated, mThreadStatus);
  nQVOBLA100::tDelegatingControlParameterBlock simulatedCursor(&simulated);
  const uint32_t simulatedFlag = simulatedCursor.readU32(mThreadStatus);
  tDeviceFirmwareManager manager;
  manager.initialize(record, simulatedFlag, proxy, mThreadStatus);
  if (mThreadStatus.isNotFatal()) manager.autoUpdate(mThreadStatus);
  return 0;
}

void copyCalibrationData(const nQVTARNRLP100::tProductDescriptorRecord* record, const nQVHUXO100::tGUID& device,
                         const nQVSTL100::tString& hostName, uint32_t skip, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || skip != 0) return;
  nQVOBLA100::tDriverProxy proxy(device, std::string_view(hostName.data(), hostName.size()));
  if (record == nullptr || record->eepromDescriptor == nullptr || record->calibrationDescriptor == nullptr ||
      record->calibrationDescriptor->blobUpdaterClassName == nullptr ||
      record->calibrationDescriptor->blobUpdaterClassName[0] == 0) {
    return;
  }
  tMFXEEPROMRuntimeManager storage;
  storage.initialize(&proxy, status);
  storage.open(status);
  updateCalibrationBlob(device, nQVSTL100::tString(), storage, *record, status);
  nQVTRAX100::tStatus2 local;
  storage.shutdown(local);
  nQVKOALA_1_0::mergeStatus(status, local);
}

}  // namespace nQVTARNR100
