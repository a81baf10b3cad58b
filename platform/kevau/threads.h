// Threads of the platform abstraction library: a thread controller runs an
// iThread on a thread of its own and joins it; the thread utility yields.
// Yield hooks let a simulation make progress while code waits in yield mode.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVKEVA100 {

// Recorded by the stand-in (its own codes).
inline constexpr int32_t kStatusThreadCreateFailed = -50481;
inline constexpr int32_t kStatusThreadWaitTimedOut = -50482;

// The body of a thread: slot 0 destructor, slot 1 run.
class QV_PLATFORM_API iThread {
 public:
  virtual ~iThread();
  virtual int32_t run() = 0;
};

// {1, the thread to run, 0, 0}.
struct tThreadControllerParam {
  uint64_t kind = 1;
  iThread* thread = nullptr;
  uint64_t reserved1 = 0;
  uint64_t reserved2 = 0;
};

class QV_PLATFORM_API iThreadController {
 public:
  virtual ~iThreadController();
  // Slot 1: waits at most timeoutMs (kWaitForever: no limit) for the thread
  // to end.  Returns whether it has ended; a time-out records
  // kStatusThreadWaitTimedOut.  Waits even when the status holds an error.
  virtual bool wait(uint32_t timeoutMs, int32_t* status) = 0;
  virtual bool hasEnded() const = 0;
};

class QV_PLATFORM_API tThreadControllerFactory {
 public:
  // Starts a thread that calls param.thread->run().  Null (with
  // kStatusThreadCreateFailed, or the injected code) when it cannot.
  // Nothing happens when the status already holds an error.
  static iThreadController* create(const tThreadControllerParam& param, int32_t* status);
  // Waits for a thread still running before it frees the controller, so no
  // thread outlives its controller.
  static void destroy(iThreadController* controller, int32_t* status);
};

struct QV_PLATFORM_API tThreadUtility {
  // Runs the yield hooks, then gives up the time slice.
  static void yield();
};

using tYieldHook = void (*)(void* context);
QV_PLATFORM_API void addYieldHook(tYieldHook hook, void* context);
QV_PLATFORM_API void removeYieldHook(tYieldHook hook, void* context);

// ---- fault injection and counters (tests) -------------------------------
// The next `count` controller creations fail with `code`.
QV_PLATFORM_API void failNextThreadControllerCreations(int32_t code, uint32_t count);
// Controllers created and not yet destroyed, process-wide.
QV_PLATFORM_API int64_t liveThreadControllers();

}  // namespace nQVKEVA100
