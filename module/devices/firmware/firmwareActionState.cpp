// The firmware manager's actions and state: the action the framework asks
// for, the state and last error getStatus reports, and the end of an
// action's upload.
#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/devices/firmware/tFirmwareAction.h"
#include "module/devices/sourcePaths.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100 {
namespace {

constexpr uint32_t kLineAllocation = 43;
constexpr uint32_t kLineActionRefused = 49;
constexpr uint32_t kLineWrongAction = 50;

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kDeviceFirmwareManager, line);
}

}  // namespace

nQVHOBB100::iFirmwareAction* tDeviceFirmwareManager::createFirmwareAction(const void* /*reserved*/,
                                                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tFirmwareAction* previous = nullptr;
  tFirmwareAction* created = nullptr;
  {
    tLockScope stateScope(mStateLock);
    if (mState != kFirmwareStateReady && mState != kFirmwareStateReadyToo) {
      fail(status, kStatusFirmwareUpdateInProgress, kLineActionRefused);
      return nullptr;
    }
    // A refusal that no getStatus has reported yet outlives the last error
    // the new action clears.
    tUnreportedRefusal* kept = nullptr;
    if (mReportLastErrorOnce && mLastError.isFatal()) {
      int32_t code = 0;
      kept = nQVKEVA100::newObject<tUnreportedRefusal>(&code);
      if (kept != nullptr) kept->error = mLastError;
      const bool whole =
          kept != nullptr && (mLastError.getImplementation() == nullptr ||
                              (kept->error.getImplementation() != nullptr &&
                               (mLastError.getDescription() == nullptr) == (kept->error.getDescription() == nullptr)));
      if (!whole) {
        nQVKEVA100::deleteObject(kept);
        fail(status, kStatusMemoryFull, kLineAllocation);
        return nullptr;
      }
    }
    created = tFirmwareAction::create(this, status);
    if (created != nullptr) {
      previous = mAction;
      mAction = created;
      if (status.isNotFatal()) {
        if (kept != nullptr) {
          (mNewestRefusal != nullptr ? mNewestRefusal->next : mOldestRefusal) = kept;
          mNewestRefusal = kept;
          kept = nullptr;
        }
        _startFresh();
        mState = kFirmwareStateBusy;
      }
    }
    nQVKEVA100::deleteObject(kept);
  }
  // Destroying the previous action joins its upload thread, which takes
  // the state lock before it ends.
  if (previous != nullptr) {
    int32_t code = 0;
    destroyBrokerObject(previous->___HUXOGetTObject(), code);
  }
  return created;
}

void tDeviceFirmwareManager::_startFresh() {
  mLastError.clear();
  mReportLastErrorOnce = false;
  mStateBeforeAction = mState;
}

void tDeviceFirmwareManager::getStatus(uint32_t& state, uint32_t& progress, nQVTRAX100::tStatus2& lastError,
                                       nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tFirmwareAction* finished = nullptr;
  {
    tLockScope stateScope(mStateLock);
    if (mAction != nullptr) {
      if (tokenCast<tFirmwareAction>(mAction->___HUXOGetTObject()) == nullptr) {
        fail(status, kStatusWrongInterface, kLineWrongAction);
        return;
      }
      if (mAction->hasFinished()) {
        finished = mAction;
        mAction = nullptr;
      }
    }
  }
  if (finished != nullptr) {
    finished->joinUploadThread();
    int32_t code = 0;
    destroyBrokerObject(finished->___HUXOGetTObject(), code);
  }
  progress = static_cast<uint32_t>(mProgress.load());
  tUnreportedRefusal* reported = nullptr;
  {
    tLockScope stateScope(mStateLock);
    if (mOldestRefusal != nullptr) {
      reported = mOldestRefusal;
      mOldestRefusal = reported->next;
      if (mOldestRefusal == nullptr) mNewestRefusal = nullptr;
      nQVKOALA_1_0::mergeStatus(lastError, reported->error);
    } else {
      nQVKOALA_1_0::mergeStatus(lastError, mLastError);
      if (mReportLastErrorOnce) {
        mLastError.clear();
        mReportLastErrorOnce = false;
      }
    }
    state = static_cast<uint32_t>(mState);
  }
  nQVKEVA100::deleteObject(reported);
}

void tDeviceFirmwareManager::setState(int32_t state) {
  tLockScope stateScope(mStateLock);
  mState = state;
}

void tDeviceFirmwareManager::endSuccessfulUpload() {
  tLockScope stateScope(mStateLock);
  mState = kFirmwareStateReady;
  // A refused action's error that no getStatus has reported yet is kept
  // for getStatus to report once; any other last error no longer describes
  // the device.
  if (mReportLastErrorOnce && mLastError.isFatal()) return;
  mLastError.clear();
  mReportLastErrorOnce = false;
}

int32_t tDeviceFirmwareManager::state() {
  tLockScope stateScope(mStateLock);
  return mState;
}

void tDeviceFirmwareManager::endActionUpload(const nQVTRAX100::tStatus2& outcome, bool reachedDevice) {
  tLockScope stateScope(mStateLock);
  nQVKOALA_1_0::mergeStatus(mLastError, outcome);
  if (!reachedDevice && mState == kFirmwareStateBusy) {
    mState = mStateBeforeAction;
    mReportLastErrorOnce = true;
  }
}

}  // namespace nQVTARNR100
