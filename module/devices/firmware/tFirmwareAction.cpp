#include "module/devices/firmware/tFirmwareAction.h"

#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/devices/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100 {

QV_REGISTER_CLASS(nQVTARNR100::tFirmwareAction, "nQVTARNR100::tFirmwareAction", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVHOBB100::iFirmwareAction));

namespace {

constexpr uint32_t kLineNoOwner = 30;
constexpr uint32_t kLineNotSupported = 31;
constexpr uint32_t kLineStarted = 32;
constexpr uint32_t kLineAutoUpdateEnabled = 33;
constexpr uint32_t kLineInstalled = 34;
constexpr uint32_t kLineCopy = 35;

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kFirmwareAction, line);
}

}  // namespace

tFirmwareAction::tFirmwareAction() noexcept = default;

tFirmwareAction::tFirmwareAction(tDeviceFirmwareManager* owner, nQVTRAX100::tStatus2& status) : mOwner(owner) {
  if (status.isNotFatal() && owner == nullptr) fail(status, kStatusInternalError, kLineNoOwner);
}

tFirmwareAction::~tFirmwareAction() {
  // The thread reads this action's members: it is joined before they go.
  mController.join();
}

tFirmwareAction* tFirmwareAction::create(tDeviceFirmwareManager* owner, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* block = nQVKEVA100::_memNewUsingCRT(sizeof(tFirmwareAction), 0, &code);
  if (block == nullptr) {
    nQVKOALA_1_0::mergeCode(status, code);
    return nullptr;
  }
  return ::new (block) tFirmwareAction(owner, status);
}

void tFirmwareAction::joinUploadThread() {
  if (mController.isStarted() && hasFinished() && mController.isHandleOpen()) mController.join();
}

void tFirmwareAction::_refuse(nQVTRAX100::tStatus2& status, uint32_t line) {
  if (status.isFatal()) return;
  if (mOwner == nullptr) {
    fail(status, kStatusInternalError, kLineNoOwner);
    return;
  }
  mOwner->setState(kFirmwareStateReady);
  fail(status, kStatusNotSupported, line);
}

void tFirmwareAction::control(const void*, const void*, const void*, const void*, nQVTRAX100::tStatus2& status) {
  _refuse(status, kLineNotSupported);
}

void tFirmwareAction::cancel(nQVTRAX100::tStatus2& status) { _refuse(status, kLineNotSupported); }

void tFirmwareAction::start(const uint32_t& force, const nQVSTL100::tWString& version, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mController.isStarted()) {
    fail(status, kStatusFirmwareUpdateInProgress, kLineStarted);
    return;
  }
  if (mOwner == nullptr) {
    fail(status, kStatusInternalError, kLineNoOwner);
    return;
  }
  // A start that a refusal before it left the manager ready makes it busy
  // again before its thread runs (which sets the upload's own states).
  if (mRefused) mOwner->setState(kFirmwareStateBusy);
  _start(force, version, status);
  // Whatever refused it, an action whose upload thread never started sent
  // the device nothing: the manager is ready for a new action at once.
  if (status.isFatal() && !mController.isStarted()) {
    mOwner->setState(kFirmwareStateReady);
    mRefused = true;
  }
}

void tFirmwareAction::_start(uint32_t force, const nQVSTL100::tWString& version, nQVTRAX100::tStatus2& status) {
  // A user-requested update needs the automatic update disabled.
  const bool disabled = mOwner->isAutoUpdateDisabled(status);
  if (status.isFatal()) return;
  if (!disabled) {
    fail(status, kStatusAutoUpdateEnabled, kLineAutoUpdateEnabled);
    return;
  }
  const bool installed = mOwner->isVersionInstalled(version, status);
  if (status.isFatal()) return;
  if (installed && force == 0) {
    fail(status, kStatusVersionAlreadyInstalled, kLineInstalled);
    return;
  }
  mUploadThread.action = this;
  mUploadThread.owner = mOwner;
  if (!mUploadThread.version.assign(version.data(), version.size())) {
    fail(status, kStatusMemoryFull, kLineCopy);
    return;
  }
  ::nQVBRISK000::tStatus local;
  mController.start(mUploadThread, local);
  ::nQVBRISK000::mergeStatusRecord(status, local);
}

void tFirmwareAction::tFirmwareUploadThread::run() {
  if (owner == nullptr) {
    nQVTRAX100::tStatus2 local;
    fail(local, kStatusInternalError, kLineNoOwner);
    return;
  }
  nQVTRAX100::tStatus2 local;
  bool reachedDevice = false;
  owner->uploadFirmware(version, local, &reachedDevice);
  owner->endActionUpload(local, reachedDevice);
  finished.store(1);
}

}  // namespace nQVTARNR100
