#include "module/supervisors/hwtsp/tDunmarAO_HWTSPControllerPrimitive.h"

#include <cstring>

#include "module/supervisors/sourcePaths.h"

namespace nQVTARNP100 {

using namespace nQVTARNR100;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

QV_REGISTER_CLASS(nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive, "nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVPLOV100::iOutputStream));

namespace {

// A write of more than one sample.
constexpr int32_t kStatusOneSamplePerWrite = -209815;
nQVTRAX100::tStatus2& discardedStatus() {
  thread_local nQVTRAX100::tStatus2 status;
  status.clear();
  return status;
}
}  // namespace

tDunmarAO_HWTSPControllerPrimitive::tDunmarAO_HWTSPControllerPrimitive(nQVTRAX100::tStatus2& status) noexcept
    : tKORAOutputHWTSPControllerPrimitive(status) {
  mLateBitMask = 4;
  mMissedBitMask = 8;
}

tDunmarAO_HWTSPControllerPrimitive::tDunmarAO_HWTSPControllerPrimitive() noexcept
    : tDunmarAO_HWTSPControllerPrimitive(discardedStatus()) {}

tDunmarAO_HWTSPControllerPrimitive::~tDunmarAO_HWTSPControllerPrimitive() {
  freeObject(mHelper);
  deleteMap(mFpga);
}

void tDunmarAO_HWTSPControllerPrimitive::attachFamilyFpga(nQVKORAR100::iRegisterBus* fpgaBus,
                                                          uint64_t toggleWordAddress, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (fpgaBus == nullptr || toggleWordAddress == 0 || (toggleWordAddress & 3) != 0) {
    setStatus(status, kStatusInternalError, kDunmarHWTSPPrimitivePath, __LINE__);
    return;
  }
  deleteMap(mFpga);
  freeObject(mHelper);
  mFpga = allocateObject<nQVTARNRLP100::tDunmar>(status, kDunmarHWTSPPrimitivePath, __LINE__, fpgaBus, &status);
  if (status.isFatal()) {
    deleteMap(mFpga);
    return;
  }
  mHelper = allocateObject<tDunmarStatusPushHelper>(status, kDunmarHWTSPPrimitivePath, __LINE__, toggleWordAddress);
}

void tDunmarAO_HWTSPControllerPrimitive::start(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mRecord.channels.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kDunmarHWTSPPrimitivePath, __LINE__);
    return;
  }
  const size_t count = mRecord.channels.size();
  if (count > kMaxChannels) {
    setStatus(status, kStatusInternalError, kDunmarHWTSPPrimitivePath, __LINE__);
    return;
  }
  auto* map = static_cast<nQVKORA100::tAO*>(mBlockMap);
  if (map == nullptr || mFpga == nullptr || mHelper == nullptr) {
    setStatus(status, kStatusNullObject, kDunmarHWTSPPrimitivePath, __LINE__);
    return;
  }
  mChannelCount = static_cast<uint32_t>(count);
  mUpdateRegister = map->getDirectData(0, &status);
  tKORAOutputHWTSPControllerPrimitive::start(status);
  if (status.isFatal()) {
    nQVTRAX100::tStatus2 local;
    stop(local);
    return;
  }
  mHelper->toggleMask = 1;
  mHelper->expectedToggle = mHelper->now();
}

void tDunmarAO_HWTSPControllerPrimitive::stop(nQVTRAX100::tStatus2& /*status*/) { mChannelCount = 0; }

uint32_t tDunmarAO_HWTSPControllerPrimitive::write(uint32_t samples, uint32_t timeoutMs, const void* data,
                                                   uint32_t /*unused*/, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || samples == 0) return 0;
  if (samples > 1) {
    setStatus(status, kStatusOneSamplePerWrite, kDunmarHWTSPPrimitivePath, __LINE__);
    return 0;
  }
  if (!_ready(status)) return 0;
  if (mUpdateRegister == nullptr || mHelper == nullptr || mFpga == nullptr) {
    setStatus(status, kStatusNullObject, kDunmarHWTSPPrimitivePath, __LINE__);
    return 0;
  }
  tTimerRecord* deadline = nullptr;
  if (timeoutMs != kNoTimeout) {
    startDeadline(mDeadline, timeoutMs);
    deadline = &mDeadline;
  }
  nQVKORAR100::iRegisterBus* aoBus = mBlockMap->getBus();
  nQVKORAR100::iRegisterBus* fpgaBus = mFpga->directData.getBus();
  const uint32_t fifoOffset = mFpga->directData.getBase() + kFifoDataOffset;
  const uint32_t updateOffset = mUpdateRegister->getBusOffset();
  const auto* values = static_cast<const uint8_t*>(data);
  bool timedOut = false;
  auto writeValues = [&]() {
    for (uint32_t c = 0; c < mChannelCount; ++c) {
      if (status.isFatal() || _aborted()) return false;
      if (expired(deadline)) {
        timedOut = true;
        return false;
      }
      uint16_t value = 0;
      std::memcpy(&value, values + 2 * static_cast<size_t>(c), 2);
      fpgaBus->write16(fifoOffset, value, &status);
    }
    return !status.isFatal();
  };

  bool strobed = false;
  bool valuesWritten = false;
  if (mHelper->ready()) {
    aoBus->write32(updateOffset, 0, &status);
    strobed = !status.isFatal();
    valuesWritten = writeValues();
  } else {
    if (!status.isFatal() && mEngine->pastLateCheck()) {
      reportLateness(status, mEngine->lateAsWarning != 0, kStatusLateWrite, kStatusLateWriteWarning,
                     kDunmarHWTSPPrimitivePath, __LINE__);
    }
    valuesWritten = writeValues();
    // The update is strobed only once the device has taken the previous one;
    // a strobe before that would leave the handshake a phase behind.
    bool taken = mHelper->ready();
    while (!taken && !status.isFatal() && !_aborted()) {
      if (expired(deadline)) {
        timedOut = true;
        break;
      }
      taken = mHelper->ready();
    }
    if (taken && !status.isFatal() && !_aborted()) {
      aoBus->write32(updateOffset, 0, &status);
      strobed = !status.isFatal();
    }
  }
  // The expected toggle follows the updates actually strobed.
  if (strobed) mHelper->flip();
  const bool delivered = strobed && valuesWritten;

  uint32_t word = 0;
  if (!status.isFatal()) {
    word = loadPushed(mEngine->pushedStatus);
    mEngine->countWrite();
  }
  checkUpdateStatus(word, status);
  if (_aborted()) {
    setStatus(status, kStatusAborted, kDunmarHWTSPPrimitivePath, __LINE__);
  } else if (timedOut) {
    setStatus(status, kStatusTimeout, kDunmarHWTSPPrimitivePath, __LINE__);
  }
  return delivered ? 1 : 0;
}

}  // namespace nQVTARNP100
