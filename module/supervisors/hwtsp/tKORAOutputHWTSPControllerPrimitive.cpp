#include "module/supervisors/hwtsp/tKORAOutputHWTSPControllerPrimitive.h"

#include <cstring>

#include "module/supervisors/sourcePaths.h"

namespace nQVTARNP100 {

using namespace nQVTARNR100;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {
// The status word's missed bit: an update the device did not take in time
// (error and warning).
constexpr int32_t kStatusUpdateMissed = -209801;
constexpr int32_t kStatusUpdateMissedWarning = 209801;
}  // namespace

QV_REGISTER_CLASS(nQVTARNP100::tKORAAO_HWTSPControllerPrimitive, "nQVTARNP100::tKORAAO_HWTSPControllerPrimitive",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVPLOV100::iOutputStream));
QV_REGISTER_CLASS(nQVTARNP100::tKORADO_HWTSPControllerPrimitive, "nQVTARNP100::tKORADO_HWTSPControllerPrimitive",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVPLOV100::iOutputStream));

// ---- base -----------------------------------------------------------------

tKORAOutputHWTSPControllerPrimitive::tKORAOutputHWTSPControllerPrimitive(nQVTRAX100::tStatus2& status) noexcept {
  mEngine = allocateObject<nQVKORA100::tGrumbelOutputHWTSPController>(status, kOutputPrimitivePath, __LINE__);
}

tKORAOutputHWTSPControllerPrimitive::~tKORAOutputHWTSPControllerPrimitive() {
  freeObject(mEngine);
  deleteMap(mTimerMap);
  deleteMap(mBlockMap);
}

void tKORAOutputHWTSPControllerPrimitive::unsupportedOperation1(nQVTRAX100::tStatus2& status) {
  setStatus(status, kStatusOutputNeedsBuffer, kOutputPrimitivePath, __LINE__);
}

void tKORAOutputHWTSPControllerPrimitive::configureFromSettings(const tOutputHWTSPControllerRecord& record,
                                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (&record != &mRecord) {
    mRecord.assign(record, status);
    if (status.isFatal()) return;
  }
  uint32_t mode = 0;
  switch (mRecord.waitMode) {
    case 1:
      mode = 0;
      break;
    case 2:
      mode = 1;
      break;
    case 3:
      mode = 3;
      break;
    default:
      setStatus(status, kStatusNotSupported, kOutputPrimitivePath, __LINE__);
      return;
  }
  if (mEngine == nullptr) {
    setStatus(status, kStatusNullObject, kOutputPrimitivePath, __LINE__);
    return;
  }
  mEngine->waitMode = mode;
  mEngine->lateCheckAfterWrites = mRecord.lateCheckAfterWrites;
  mEngine->lateAsWarning = mRecord.lateAsWarning;
}

void tKORAOutputHWTSPControllerPrimitive::createStreamMap(nQVKORAR100::iRegisterBus* blockBus,
                                                          nQVKORAR100::iRegisterBus* timerBus, uint64_t statusAreaBase,
                                                          uint32_t statusOffset, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint64_t statusAddress = statusAreaBase + statusOffset + 4;
  if (mEngine == nullptr || blockBus == nullptr || timerBus == nullptr) {
    setStatus(status, kStatusNullObject, kOutputPrimitivePath, __LINE__);
    return;
  }
  if (statusAreaBase == 0 || statusAddress < statusAreaBase || (statusAddress & 3) != 0) {
    setStatus(status, kStatusInternalError, kOutputPrimitivePath, __LINE__);
    return;
  }
  deleteMap(mBlockMap);
  deleteMap(mTimerMap);
  if (mUsesDOBlock) {
    mBlockMap = allocateObject<nQVKORA100::tDO>(status, kOutputPrimitivePath, __LINE__, blockBus, &status);
  } else {
    mBlockMap = allocateObject<nQVKORA100::tAO>(status, kOutputPrimitivePath, __LINE__, blockBus, &status);
  }
  if (status.isFatal()) return;
  mTimerMap = allocateObject<nQVKORA100::tOutTimer>(status, kOutputPrimitivePath, __LINE__, timerBus, &status);
  if (status.isFatal()) return;
  mEngine->pushedStatus = pushedAt<const uint32_t>(statusAddress);
  mEngine->updateCounter = pushedAt<const uint32_t>(statusAddress + 4);
}

void tKORAOutputHWTSPControllerPrimitive::start(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mEngine == nullptr) {
    setStatus(status, kStatusNullObject, kOutputPrimitivePath, __LINE__);
    return;
  }
  if (mEngine->waitMode > 1) {
    setStatus(status, kStatusBadArgument, kOutputPrimitivePath, __LINE__);
    return;
  }
  mEngine->waitYields = mEngine->waitMode == 1;
}

void tKORAOutputHWTSPControllerPrimitive::checkUpdateStatus(uint32_t statusWord, nQVTRAX100::tStatus2& status) {
  if (mTimerMap == nullptr || mEngine == nullptr) return;
  nQVKORAR100::iRegisterBus* bus = mTimerMap->getBus();
  const uint32_t ackOffset = mTimerMap->getBase() + kAcknowledgeOffset;
  if ((statusWord & mLateBitMask) != 0) {
    if (!status.isFatal()) bus->write32(ackOffset, kLateAcknowledge, &status);
    if (!status.isFatal() && mEngine->pastLateCheck()) {
      reportLateness(status, mEngine->lateAsWarning != 0, kStatusLateWrite, kStatusLateWriteWarning,
                     kOutputPrimitivePath, __LINE__);
    }
  }
  if ((statusWord & mMissedBitMask) != 0) {
    if (!status.isFatal()) bus->write32(ackOffset, kMissedAcknowledge, &status);
    if (!status.isFatal() && mEngine->pastLateCheck()) {
      reportLateness(status, mEngine->lateAsWarning != 0, kStatusUpdateMissed, kStatusUpdateMissedWarning,
                     kOutputPrimitivePath, __LINE__);
    }
  }
}

void tKORAOutputHWTSPControllerPrimitive::waitAndCheck(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mEngine == nullptr) return;
  const uint32_t word = mEngine->waitForNextUpdate(status);
  checkUpdateStatus(word, status);
}

void tKORAOutputHWTSPControllerPrimitive::resetFlags() {
  mAbortRequested.store(0);
  if (mEngine == nullptr) return;
  mEngine->writesDone = 0;
  mEngine->abortRequested.store(0);
  mEngine->lastUpdateCount = 0;
}

void tKORAOutputHWTSPControllerPrimitive::requestAbort() {
  mAbortRequested.store(1);
  if (mEngine != nullptr) mEngine->abortRequested.store(1);
}

bool tKORAOutputHWTSPControllerPrimitive::_ready(nQVTRAX100::tStatus2& status) {
  if (mEngine != nullptr && mBlockMap != nullptr && mTimerMap != nullptr && mEngine->pushedStatus != nullptr) {
    return true;
  }
  setStatus(status, kStatusNullObject, kOutputPrimitivePath, __LINE__);
  return false;
}

void tKORAOutputHWTSPControllerPrimitive::_afterWrite(nQVTRAX100::tStatus2& status) {
  const uint32_t word = loadPushed(mEngine->pushedStatus);
  mEngine->countWrite();
  checkUpdateStatus(word, status);
}

// ---- AO -------------------------------------------------------------------

tKORAAO_HWTSPControllerPrimitive::tKORAAO_HWTSPControllerPrimitive(nQVTRAX100::tStatus2& status) noexcept
    : tKORAOutputHWTSPControllerPrimitive(status) {
  mLateBitMask = 4;
  mMissedBitMask = 8;
}

namespace {
nQVTRAX100::tStatus2& discardedStatus() {
  thread_local nQVTRAX100::tStatus2 status;
  status.clear();
  return status;
}
}  // namespace

tKORAAO_HWTSPControllerPrimitive::tKORAAO_HWTSPControllerPrimitive() noexcept
    : tKORAAO_HWTSPControllerPrimitive(discardedStatus()) {}

void tKORAAO_HWTSPControllerPrimitive::start(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mRecord.channels.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kOutputPrimitivePath, __LINE__);
    return;
  }
  auto* map = static_cast<nQVKORA100::tAO*>(mBlockMap);
  if (map == nullptr) {
    setStatus(status, kStatusNullObject, kOutputPrimitivePath, __LINE__);
    return;
  }
  const size_t count = mRecord.channels.size();
  mChannelCount = 0;
  if (count > kMaxChannels) {
    setStatus(status, kStatusInternalError, kOutputPrimitivePath, __LINE__);
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    mChannels[i] = map->getDirectData(mRecord.channels.begin()[i], &status);
    if (mChannels[i] == nullptr) {
      nQVKOALA_1_0::setStatus(status, kStatusInternalError, kOutputPrimitivePath, __LINE__);
      return;
    }
  }
  mChannelCount = static_cast<uint32_t>(count);
  tKORAOutputHWTSPControllerPrimitive::start(status);
}

void tKORAAO_HWTSPControllerPrimitive::stop(nQVTRAX100::tStatus2& /*status*/) { mChannelCount = 0; }

uint32_t tKORAAO_HWTSPControllerPrimitive::write(uint32_t samples, uint32_t /*timeoutMs*/, const void* data,
                                                 uint32_t /*unused*/, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || samples == 0) return 0;
  if (!_ready(status)) return 0;
  nQVKORAR100::iRegisterBus* bus = mBlockMap->getBus();
  const auto* values = static_cast<const uint8_t*>(data);
  uint32_t written = 0;
  for (uint32_t s = 0; s < samples && !status.isFatal() && !_aborted(); ++s) {
    uint32_t c = 0;
    for (; c < mChannelCount && !_aborted(); ++c) {
      int16_t value = 0;
      std::memcpy(&value, values, 2);
      values += 2;
      bus->write32(mChannels[c]->getBusOffset(), static_cast<uint32_t>(static_cast<int32_t>(value)), &status);
      // A failed register write ends the write: the sample's later channels
      // are not written.
      if (status.isFatal()) break;
    }
    // A sample counts only when every register write of it succeeded; an
    // abort inside the sample leaves it uncounted too.
    if (status.isFatal() || c < mChannelCount) break;
    _afterWrite(status);
    ++written;
  }
  if (written < samples && _aborted()) setStatus(status, kStatusAborted, kOutputPrimitivePath, __LINE__);
  return written;
}

// ---- DO -------------------------------------------------------------------

tKORADO_HWTSPControllerPrimitive::tKORADO_HWTSPControllerPrimitive(nQVTRAX100::tStatus2& status) noexcept
    : tKORAOutputHWTSPControllerPrimitive(status) {
  mLateBitMask = 4;
  mMissedBitMask = 8;
  mUsesDOBlock = true;
}

tKORADO_HWTSPControllerPrimitive::tKORADO_HWTSPControllerPrimitive() noexcept
    : tKORADO_HWTSPControllerPrimitive(discardedStatus()) {}

uint32_t tKORADO_HWTSPControllerPrimitive::write(uint32_t samples, uint32_t /*timeoutMs*/, const void* data,
                                                 uint32_t /*unused*/, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || samples == 0) return 0;
  if (!_ready(status)) return 0;
  auto* map = static_cast<nQVKORA100::tDO*>(mBlockMap);
  nQVKORAR100::iRegisterBus* bus = map->getBus();
  const uint32_t offset = map->tDO_DirectDataRegister.getBusOffset();
  const auto* values = static_cast<const uint8_t*>(data);
  uint32_t written = 0;
  for (uint32_t s = 0; s < samples && !status.isFatal() && !_aborted(); ++s) {
    uint32_t value = 0;
    std::memcpy(&value, values + 4 * static_cast<size_t>(s), 4);
    bus->write32(offset, value, &status);
    // A sample whose register write failed is not counted.
    if (status.isFatal()) break;
    _afterWrite(status);
    ++written;
  }
  if (written < samples && _aborted()) setStatus(status, kStatusAborted, kOutputPrimitivePath, __LINE__);
  return written;
}

}  // namespace nQVTARNP100
