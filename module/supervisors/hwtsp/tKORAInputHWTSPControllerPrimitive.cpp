#include "module/supervisors/hwtsp/tKORAInputHWTSPControllerPrimitive.h"

#include <cstring>

#include "module/supervisors/sourcePaths.h"

namespace nQVTARNP100 {

using namespace nQVTARNR100;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

QV_REGISTER_CLASS(nQVTARNP100::tKORAInputHWTSPControllerPrimitive, "nQVTARNP100::tKORAInputHWTSPControllerPrimitive",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVPLOV100::iInputStream));

namespace {
// Record wait mode 1, 2, 3 to the engine's 0 (busy), 1 (yield), 3 (refused at start).
bool engineWaitMode(int32_t recordMode, uint32_t& out) {
  switch (recordMode) {
    case 1:
      out = 0;
      return true;
    case 2:
      out = 1;
      return true;
    case 3:
      out = 3;
      return true;
    default:
      return false;
  }
}
}  // namespace

tKORAInputHWTSPControllerPrimitive::~tKORAInputHWTSPControllerPrimitive() {
  freeObject(mEngine);
  deleteMap(mMap);
}

void tKORAInputHWTSPControllerPrimitive::createController(nQVKORA100::iInputHWTSPErrorResolver* resolver,
                                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  freeObject(mEngine);
  mEngine = allocateObject<nQVKORA100::tGrumbelInputHWTSPController>(status, kInputPrimitivePath, __LINE__, resolver);
}

void tKORAInputHWTSPControllerPrimitive::configureFromSettings(const tHWTSPControllerRecord& record,
                                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (&record != &mRecord) mRecord = record;
  uint32_t countMode = 0;
  uint32_t entryMode = 0;
  if (!engineWaitMode(mRecord.countWaitMode, countMode) || !engineWaitMode(mRecord.entryWaitMode, entryMode)) {
    setStatus(status, kStatusNotSupported, kInputPrimitivePath, __LINE__);
    return;
  }
  // The copy reads one 32-bit word per value from each ring word, so a ring
  // word holds at least that word; the entry size must not overflow.
  const uint32_t wordSize = mRecord.ringWordSize;
  const uint32_t width = mRecord.valueWidth;
  const uint32_t perSample = mRecord.valuesPerSample;
  if ((wordSize != 4 && wordSize != 8) || (width != 2 && width != 4) || perSample == 0 ||
      perSample > nQVKORA100::tGrumbelInputHWTSPController::kMaxValuesPerSample) {
    setStatus(status, kStatusInternalError, kInputPrimitivePath, __LINE__);
    return;
  }
  if (mEngine == nullptr) {
    setStatus(status, kStatusNullObject, kInputPrimitivePath, __LINE__);
    return;
  }
  mEngine->countWaitMode = countMode;
  mEngine->entryWaitMode = entryMode;
  mEngine->valuesPerSample = perSample;
  mEngine->valueWidth = width;
  mEngine->ringWordSize = wordSize;
  mEngine->entryPayloadBytes = perSample * wordSize;
  mEngine->lateCheckAfterReads = mRecord.lateCheckAfterReads;
  mEngine->lateCheckEnabled = mRecord.lateCheckEnabled;
  mEngine->lateAsWarning = mRecord.lateAsWarning;
  mEngine->latestSampleMode = mRecord.latestSampleMode;
  mEngine->errorMask = 0xFF000000;
}

void tKORAInputHWTSPControllerPrimitive::createStreamMap(nQVKORAR100::iRegisterBus* bus, uint64_t statusAreaBase,
                                                         uint32_t statusOffset, uint64_t ringAddress,
                                                         uint32_t ringBytes, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mEngine == nullptr || bus == nullptr) {
    setStatus(status, kStatusNullObject, kInputPrimitivePath, __LINE__);
    return;
  }
  // The addresses and the size come from the device resource: the ring must
  // hold at least one entry and both places must be real, aligned words.
  const uint64_t entryBytes = static_cast<uint64_t>(mEngine->entryPayloadBytes) + 4;
  const uint64_t statusAddress = statusAreaBase + statusOffset + 4;
  if (ringAddress == 0 || statusAreaBase == 0 || statusAddress < statusAreaBase || (ringAddress & 3) != 0 ||
      (statusAddress & 3) != 0 || ringBytes / entryBytes == 0) {
    setStatus(status, kStatusInternalError, kInputPrimitivePath, __LINE__);
    return;
  }
  auto* map = allocateObject<nQVKORA100::tStreamCircuitRegMap>(status, kInputPrimitivePath, __LINE__, bus, &status);
  if (map == nullptr) return;
  if (status.isFatal()) {
    deleteMap(map);
    return;
  }
  deleteMap(mMap);
  mMap = map;
  mEngine->ring = pushedAt<uint8_t>(ringAddress);
  mEngine->pushedStatus = pushedAt<const uint32_t>(statusAddress);
  mEngine->ringBytes = ringBytes;
  mEngine->streamMap = map;
  mEngine->entryCount = static_cast<uint32_t>(ringBytes / entryBytes);
}

uint32_t tKORAInputHWTSPControllerPrimitive::read(uint32_t samples, uint32_t timeoutMs, void* buffer,
                                                  uint32_t /*unused*/, nQVPLOV100::iTimingSink* sink,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || samples == 0) return 0;
  if (mEngine == nullptr || mEngine->streamMap == nullptr) {
    setStatus(status, kStatusNullObject, kInputPrimitivePath, __LINE__);
    return 0;
  }
  if (mFirstRead != 0) {
    mNextTimestamp = toInt128(nQVKEVA100::currentAbsoluteTime());
    mFirstRead = 0;
  }
  const uint32_t sampleBytes = mEngine->valuesPerSample * mEngine->valueWidth;
  auto* target = static_cast<uint8_t*>(buffer);
  uint32_t samplesRead = 0;
  bool timedOut = false;
  if (timeoutMs == kNoTimeout) {
    for (uint32_t i = 0; i < samples; ++i) {
      if (status.isFatal() || mAbortRequested.load(std::memory_order_relaxed) != 0) break;
      const uint32_t got = mEngine->readSample(target, kNoTimeout, status);
      target += static_cast<size_t>(got) * sampleBytes;
      samplesRead += got;
    }
  } else {
    tTimerRecord deadline;
    startDeadline(deadline, timeoutMs);
    for (uint32_t i = 0; i < samples; ++i) {
      const uint32_t left = remainingTime(deadline);
      if (left == 0) {
        timedOut = true;
        break;
      }
      if (status.isFatal() || mAbortRequested.load(std::memory_order_relaxed) != 0) break;
      const uint32_t got = mEngine->readSample(target, left, status);
      target += static_cast<size_t>(got) * sampleBytes;
      samplesRead += got;
    }
  }
  if (samplesRead < samples && !status.isFatal()) {
    if (mAbortRequested.load(std::memory_order_relaxed) != 0) {
      setStatus(status, kStatusAborted, kInputPrimitivePath, __LINE__);
    } else if (timedOut) {
      setStatus(status, kStatusTimeout, kInputPrimitivePath, __LINE__);
    } else {
      setStatus(status, kStatusInternalError, kInputPrimitivePath, __LINE__);
    }
  }
  if (!status.isFatal() && sink != nullptr && samplesRead > 0) {
    nQVTRAX100::tStatus2 local;
    sink->setFirstSampleTime(toFixed128(mNextTimestamp), local);
    sink->setSamplePeriod(toFixed128(mRecord.samplePeriod), local);
    takeOver(status, local);
  }
  mNextTimestamp = addInt128(mNextTimestamp, periodTimes(mRecord.samplePeriod, samplesRead));
  return samplesRead;
}

void tKORAInputHWTSPControllerPrimitive::unsupportedOperation1(nQVTRAX100::tStatus2& status) {
  setStatus(status, kStatusInputNeedsBuffer, kInputPrimitivePath, __LINE__);
}

void tKORAInputHWTSPControllerPrimitive::start(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mEngine == nullptr) {
    setStatus(status, kStatusNullObject, kInputPrimitivePath, __LINE__);
    return;
  }
  mEngine->selectWaitStrategies(status);
}

void tKORAInputHWTSPControllerPrimitive::unsupportedOperation3(nQVTRAX100::tStatus2& status) {
  setStatus(status, kStatusNotSupported, kInputPrimitivePath, __LINE__);
}

void tKORAInputHWTSPControllerPrimitive::unsupportedOperation6(nQVTRAX100::tStatus2& status) {
  setStatus(status, kStatusNotSupported, kInputPrimitivePath, __LINE__);
}

void tKORAInputHWTSPControllerPrimitive::reset(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mFirstRead = 1;
  mAbortRequested.store(0);
  if (mEngine == nullptr) return;
  if (mEngine->ring != nullptr) {
    auto* words = reinterpret_cast<uint32_t*>(mEngine->ring);
    const size_t count = static_cast<size_t>(mEngine->entryCount) * (mEngine->entryPayloadBytes + 4) / 4;
    for (size_t i = 0; i < count; ++i) storePushed(words + i, 0);
  }
  mEngine->reset();
}

void tKORAInputHWTSPControllerPrimitive::abort(nQVTRAX100::tStatus2& /*status*/) {
  mAbortRequested.store(1);
  if (mEngine != nullptr) mEngine->abortRequested.store(1);
}

}  // namespace nQVTARNP100
