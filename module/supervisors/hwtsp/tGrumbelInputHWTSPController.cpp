#include "module/supervisors/hwtsp/tGrumbelInputHWTSPController.h"

#include <cstring>

#include "module/supervisors/sourcePaths.h"
#include "platform/kevau/threads.h"

namespace nQVKORA100 {

using nQVTARNR100::expired;
using nQVTARNR100::kInputControllerPath;
using nQVTARNR100::loadPushed;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {
// A read that came more than one sample clock late (error and warning).
constexpr int32_t kStatusLateRead = -209800;
constexpr int32_t kStatusLateReadWarning = 209800;
// A read in latest-sample mode before the next clock gives the last sample
// again (a warning).
constexpr int32_t kStatusSampleRepeated = 200060;
}  // namespace

void tGrumbelInputHWTSPController::selectWaitStrategies(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (countWaitMode > 1) {
    setStatus(status, nQVTARNR100::kStatusBadArgument, kInputControllerPath, __LINE__);
    return;
  }
  countWaitYields = countWaitMode == 1;
  if (entryWaitMode > 1) {
    setStatus(status, nQVTARNR100::kStatusBadArgument, kInputControllerPath, __LINE__);
    return;
  }
  entryWaitYields = entryWaitMode == 1;
}

bool tGrumbelInputHWTSPController::_waitForCount(uint32_t waitWhile, uint32_t compareWith, uint32_t& word,
                                                 nQVTRAX100::tStatus2& status) {
  bool timedOut = expired(activeDeadline);
  word = _statusWord();
  while ((word & kCountMask) == waitWhile && !timedOut && abortRequested.load(std::memory_order_relaxed) == 0) {
    timedOut = expired(activeDeadline);
    if (countWaitYields) nQVKEVA100::tThreadUtility::yield();
    word = _statusWord();
  }
  observedCount = word & kCountMask;
  if (timedOut) {
    setStatus(status, nQVTARNR100::kStatusTimeout, kInputControllerPath, __LINE__);
  } else {
    _resolve(word, status);
  }
  return observedCount != compareWith;
}

void tGrumbelInputHWTSPController::_waitForEntryTag(const uint8_t* tag, nQVTRAX100::tStatus2& status) {
  const auto* tagWord = reinterpret_cast<const uint32_t*>(tag);
  bool timedOut = expired(activeDeadline);
  while ((loadPushed(tagWord) & kCountMask) != observedCount) {
    if (timedOut) {
      setStatus(status, nQVTARNR100::kStatusTimeout, kInputControllerPath, __LINE__);
      return;
    }
    if (abortRequested.load(std::memory_order_relaxed) != 0) return;
    timedOut = expired(activeDeadline);
    if (entryWaitYields) nQVKEVA100::tThreadUtility::yield();
  }
  if (timedOut) setStatus(status, nQVTARNR100::kStatusTimeout, kInputControllerPath, __LINE__);
}

uint32_t tGrumbelInputHWTSPController::readSample(void* target, uint32_t timeoutMs, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || pushedStatus == nullptr || ring == nullptr) return 0;
  _resolve(_statusWord(), status);
  if (status.isFatal()) return 0;
  if (timeoutMs == nQVTARNR100::kNoTimeout) {
    activeDeadline = nullptr;
  } else {
    nQVTARNR100::startDeadline(readDeadline, timeoutMs);
    activeDeadline = &readDeadline;
  }
  uint32_t word = 0;
  const uint32_t waitWhile = latestSampleMode != 0 ? (consumedCount + 1) & kCountMask : consumedCount;
  (void)_waitForCount(waitWhile, waitWhile, word, status);
  if (status.isFatal() || abortRequested.load(std::memory_order_relaxed) != 0) return 0;

  const uint32_t delta = (consumedCount - observedCount) & kCountMask;
  const uint32_t index = static_cast<uint32_t>((static_cast<uint64_t>(ringIndex) + delta) % entryCount);
  const uint32_t entryBytes = entryPayloadBytes + 4;
  uint8_t* entry = ring + static_cast<size_t>(index) * entryBytes;
  const uint8_t* tag = entry + entryPayloadBytes;
  if ((loadPushed(reinterpret_cast<const uint32_t*>(tag)) & kCountMask) != observedCount) {
    _waitForEntryTag(tag, status);
    if (status.isFatal() || abortRequested.load(std::memory_order_relaxed) != 0) {
      nQVTRAX100::tStatus2 local;
      _resolve(_statusWord(), local);
      if (local.isFatal()) {
        status.clear();
        nQVTARNR100::takeOver(status, local);
      }
      return 0;
    }
  }

  const auto* words = reinterpret_cast<const uint32_t*>(entry);
  const size_t stride = ringWordSize / 4;
  if (valueWidth == 2) {
    auto* out = static_cast<uint8_t*>(target);
    for (uint32_t v = 0; v < valuesPerSample; ++v) {
      const auto value = static_cast<uint16_t>(loadPushed(words + v * stride));
      std::memcpy(out + 2 * v, &value, 2);
    }
  } else if (valueWidth == 4) {
    auto* out = static_cast<uint8_t*>(target);
    for (uint32_t v = 0; v < valuesPerSample; ++v) {
      const uint32_t value = loadPushed(words + v * stride);
      std::memcpy(out + 4 * v, &value, 4);
    }
  } else {
    setStatus(status, nQVTARNR100::kStatusBadArgument, kInputControllerPath, __LINE__);
  }

  streamMap->getBus()->write32(kCreditRegisterOffset, entryBytes * delta, &status);

  bool late = ((consumedCount - 1) & kCountMask) != observedCount;
  if (latestSampleMode != 0) late = late && consumedCount != observedCount;
  if (late && lateCheckEnabled != 0 && !status.isFatal() && readsDone >= lateCheckAfterReads) {
    nQVTARNR100::reportLateness(status, lateAsWarning != 0, kStatusLateRead, kStatusLateReadWarning,
                                kInputControllerPath, __LINE__);
  }
  if (latestSampleMode != 0 && consumedCount == observedCount && status.isSuccess()) {
    setStatus(status, kStatusSampleRepeated, kInputControllerPath, __LINE__);
  }
  consumedCount = observedCount;
  ringIndex = index;
  if (readsDone < lateCheckAfterReads) ++readsDone;
  return 1;
}

void tGrumbelInputHWTSPController::waitForNextSampleClock(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || pushedStatus == nullptr) return;
  if (waitTimeout == nQVTARNR100::kNoTimeout) {
    activeDeadline = nullptr;
  } else {
    nQVTARNR100::startDeadline(waitDeadline, waitTimeout);
    activeDeadline = &waitDeadline;
  }
  const uint32_t word = _statusWord();
  _resolve(word, status);
  if (status.isFatal()) return;
  const uint32_t expectedNext = (observedCount - 1) & kCountMask;
  uint32_t now = 0;
  const bool skipped = _waitForCount(word & kCountMask, expectedNext, now, status);
  if (skipped && !status.isFatal() && readsDone >= lateCheckAfterReads) {
    nQVTARNR100::reportLateness(status, lateAsWarning != 0, nQVTARNR100::kStatusSampleClockMissed,
                                nQVTARNR100::kStatusSampleClockMissedWarning, kInputControllerPath, __LINE__);
  }
}

void tGrumbelInputHWTSPController::reset() {
  abortRequested.store(0);
  observedCount = consumedCount = latestSampleMode != 0 ? kCountMask : 0;
  readsDone = 0;
  ringIndex = entryCount - 1;
}

}  // namespace nQVKORA100
