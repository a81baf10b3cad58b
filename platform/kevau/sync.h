// Platform sync objects.  Kind 1 is a re-entrant mutex that can be acquired
// with or without a time-out.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVKEVA100 {

// Recorded when an acquire with a time-out does not get the lock in time.
// The code is the stand-in's own.
inline constexpr int32_t kStatusSyncTimeout = -50480;
inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

class QV_PLATFORM_API iSync {
 public:
  struct tParam {
    uint64_t kind;
    uint32_t reserved1;
    uint64_t reserved2;
    uint64_t reserved3;
  };
  // Waits at most timeoutMs (kWaitForever: no limit).  Returns whether the
  // lock is held; a time-out records kStatusSyncTimeout.
  virtual bool acquire(uint32_t timeoutMs, int32_t* status) = 0;
  virtual void release(int32_t* status) = 0;

 protected:
  ~iSync() = default;
};

// The parameter block every user of a re-entrant lock passes.
inline constexpr iSync::tParam kReentrantLockParam{1, 0, 0, 0};

QV_PLATFORM_API iSync* syncOpen(const iSync::tParam& param, int32_t* status);
QV_PLATFORM_API void syncClose(iSync* sync, int32_t* status);

// ---- fault injection (tests) --------------------------------------------
// The next `count` opens on this thread fail with `code`.
QV_PLATFORM_API void failNextSyncOpens(int32_t code, uint32_t count);
// Acquires with a time-out on this thread time out while set.
QV_PLATFORM_API void setSyncAcquireTimesOut(bool on);
// Sync objects open now, process-wide.
QV_PLATFORM_API int64_t openSyncObjects();

}  // namespace nQVKEVA100
