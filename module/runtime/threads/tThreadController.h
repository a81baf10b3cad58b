// A controller that runs one runnable on a thread of its own: it starts the
// thread at normal priority, names it "qvtarnru" for a debugger, lets the
// owner wait for its end and releases the thread handle.  The owner
// serializes start, join and destruction, and keeps the runnable alive
// until the thread has been joined.  The thread never touches the
// controller, which may be destroyed before the thread has run.
#pragma once

#include "module/runtime/status/tStatus.h"
#include "platform/kevau/memory.h"
#include "platform/win32/winTypes.h"

namespace nQVTARNR100::nQVBRISK000 {

class iThread : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iThread() = default;
  virtual void run() = 0;
};

class tThreadController : public nQVKEVA100::tHeapObject {
 public:
  tThreadController() noexcept = default;
  // Closes the thread handle; never waits for the thread.
  virtual ~tThreadController();
  tThreadController(const tThreadController&) = delete;
  tThreadController& operator=(const tThreadController&) = delete;

  // Starts a thread running runnable.run().  Refused (-52016) while a
  // started thread has not been joined; -50352 when the thread's own record
  // cannot be allocated (no thread is created).
  void start(iThread& runnable, ::nQVBRISK000::tStatus& status);
  // Waits without a time-out for a started, unjoined thread to end.
  void join();
  void setThreadPriorityNormal(::nQVBRISK000::tStatus& status);

  uint32_t threadId() const noexcept { return mThreadId; }
  bool isStarted() const noexcept { return mStarted; }
  bool isHandleOpen() const noexcept { return mHandleOpen; }

  // The thread's start routine (record: a block holding the entry and the
  // runnable, which the thread frees) and the entry it calls.
  static uint32_t threadTrampoline(void* record);
  static void runThreadRunnable(iThread* runnable);

 private:
  void _closeHandle();
  void _nameThreadForDebugger();

  uint32_t mThreadId = 0;
  iThread* mRunnable = nullptr;
  void (*mEntry)(iThread*) = nullptr;
  nQVWIN000::HANDLE mThreadHandle = nullptr;
  bool mStarted = false;
  bool mHandleOpen = false;
};

}  // namespace nQVTARNR100::nQVBRISK000
