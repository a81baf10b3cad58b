// The engine of hardware-timed single-point input.  The device pushes a
// status word whose low 24 bits count sample clocks down, and a ring of
// entries each closed by a tag word holding the count at which the entry
// was written.  The engine waits for the count to move, finds the newest
// entry, waits for its tag, copies it out, gives the consumed ring space
// back through the stream circuit's additive transfer count register and
// checks lateness.  Nothing on the read path allocates or locks; abort,
// from any thread, only sets a flag that every wait loop reads.
#pragma once

#include <atomic>

#include "module/regmaps/kora/tStreamCircuitRegMap.h"
#include "module/supervisors/common.h"
#include "module/supervisors/hwtsp/tInputHWTSPErrorResolvers.h"

namespace nQVTARNR100 {
struct tHWTSPControllerRecord;
}

namespace nQVKORA100 {

class tGrumbelInputHWTSPController : public nQVKEVA100::tHeapObject {
 public:
  static constexpr uint32_t kCountMask = 0xFFFFFF;
  static constexpr uint32_t kCreditRegisterOffset = 0x810;
  // Bounds of a ring entry, so its size never overflows.
  static constexpr uint32_t kMaxValuesPerSample = 4096;

  explicit tGrumbelInputHWTSPController(iInputHWTSPErrorResolver* errorResolver) noexcept : resolver(errorResolver) {}

  // Takes the wait strategies chosen at configuration: -50003 for a mode
  // that has none.
  void selectWaitStrategies(nQVTRAX100::tStatus2& status);
  // Copies the newest sample into the target; 1 when a sample was copied.
  uint32_t readSample(void* target, uint32_t timeoutMs, nQVTRAX100::tStatus2& status);
  // Waits until the next sample clock.
  void waitForNextSampleClock(nQVTRAX100::tStatus2& status);
  // Back to the state after configuration: no sample consumed yet.
  void reset();

  iInputHWTSPErrorResolver* resolver;
  const uint32_t* pushedStatus = nullptr;
  tStreamCircuitRegMap* streamMap = nullptr;  // owned by the primitive
  nQVTARNR100::tTimerRecord waitDeadline;
  uint32_t waitTimeout = nQVTARNR100::kNoTimeout;
  nQVTARNR100::tTimerRecord readDeadline;
  nQVTARNR100::tTimerRecord* activeDeadline = nullptr;
  std::atomic<uint32_t> abortRequested{0};
  uint32_t observedCount = 0;
  uint32_t consumedCount = 0;
  uint32_t ringIndex = 0;
  uint32_t valuesPerSample = 1;
  uint32_t valueWidth = 2;
  uint32_t ringWordSize = 4;
  uint32_t entryPayloadBytes = 4;
  uint32_t entryCount = 1;
  uint32_t ringBytes = 0;
  uint8_t* ring = nullptr;
  uint32_t countWaitMode = 0;
  uint32_t entryWaitMode = 0;
  bool countWaitYields = false;
  bool entryWaitYields = false;
  uint32_t lateCheckEnabled = 0;
  uint32_t lateAsWarning = 0;
  uint32_t lateCheckAfterReads = 0xFFFFFFFF;
  uint32_t readsDone = 0;
  uint32_t latestSampleMode = 0;
  uint32_t errorMask = 0xFF000000;

 private:
  bool _waitForCount(uint32_t waitWhile, uint32_t compareWith, uint32_t& word, nQVTRAX100::tStatus2& status);
  void _waitForEntryTag(const uint8_t* tag, nQVTRAX100::tStatus2& status);
  uint32_t _statusWord() const { return nQVTARNR100::loadPushed(pushedStatus); }
  void _resolve(uint32_t word, nQVTRAX100::tStatus2& status) {
    if ((word & errorMask) != 0 && resolver != nullptr) resolver->resolve(word, consumedCount, entryCount, status);
  }
};

}  // namespace nQVKORA100
