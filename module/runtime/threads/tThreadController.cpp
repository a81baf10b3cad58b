#include "module/runtime/threads/tThreadController.h"

#include "module/runtime/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/win32/threads.h"

namespace nQVTARNR100::nQVBRISK000 {

namespace {

constexpr int32_t kStartedNotJoined = -52016;
constexpr int32_t kThreadCallFailed = -52008;
constexpr int32_t kNoThreadHandle = -52010;

// The lines the reports of this file carry.
constexpr uint32_t kLineStartedNotJoined = 56;
constexpr uint32_t kLineThreadStart = 469;
constexpr uint32_t kLineNoThreadHandle = 857;
constexpr uint32_t kLineSetPriority = 864;

// What the new thread needs, in a block of its own: the controller may be
// destroyed (and its memory reused) before the thread has run.  The thread
// frees the block.
struct tThreadStartRecord {
  void (*entry)(iThread*);
  iThread* runnable;
};

void report(::nQVBRISK000::tStatus& status, int32_t code, const char* file, uint32_t line) {
  ::nQVBRISK000::setStatusWithLocation(status, code, nQVKOALA_1_0::kComponent, file, line);
}

// The record a debugger reads from the thread-name exception, and the type
// word that marks it as a thread name.
struct tThreadNameRecord {
  uint32_t type;
  const char* name;
  uint32_t threadId;
  uint32_t flags;
};
static_assert(sizeof(tThreadNameRecord) == 3 * sizeof(uintptr_t));
constexpr uint32_t kThreadNameRecordType = 0x1000;

}  // namespace

tThreadController::~tThreadController() { _closeHandle(); }

void tThreadController::_closeHandle() {
  if (!mHandleOpen) return;
  nQVWIN000::CloseHandle(mThreadHandle);
  mThreadHandle = nullptr;
  mThreadId = 0;
  mHandleOpen = false;
}

uint32_t tThreadController::threadTrampoline(void* record) {
  auto* own = static_cast<tThreadStartRecord*>(record);
  void (*const entry)(iThread*) = own->entry;
  iThread* const runnable = own->runnable;
  nQVKEVA100::deleteObject(own);
  entry(runnable);
  return 0;
}

void tThreadController::runThreadRunnable(iThread* runnable) { runnable->run(); }

void tThreadController::start(iThread& runnable, ::nQVBRISK000::tStatus& status) {
  if (mStarted) {
    report(status, kStartedNotJoined, nSourcePaths::kThreadController, kLineStartedNotJoined);
    return;
  }
  _closeHandle();  // of a thread started earlier and joined
  mStarted = false;
  mHandleOpen = false;
  if (status.code < 0) return;
  mRunnable = &runnable;
  mEntry = &runThreadRunnable;
  auto* record = nQVKEVA100::newObject<tThreadStartRecord>(nullptr, tThreadStartRecord{mEntry, mRunnable});
  if (record == nullptr) {
    report(status, nQVTARNR100::kStatusMemoryFull, nSourcePaths::kThread, kLineThreadStart);
    return;
  }
  const uintptr_t handle = nQVWIN000::_beginthreadex(nullptr, 0, &threadTrampoline, record, 0, &mThreadId);
  if (handle == 0) {
    nQVKEVA100::deleteObject(record);
    report(status, kThreadCallFailed, nSourcePaths::kThread, kLineThreadStart);
    return;
  }
  mThreadHandle = reinterpret_cast<nQVWIN000::HANDLE>(handle);
  mHandleOpen = true;
  // From here the thread exists: it counts as started whatever the priority
  // change gives, so join waits for it and a second start is refused.
  mStarted = true;
  if (nQVWIN000::GetThreadPriority(mThreadHandle) != nQVWIN000::THREAD_PRIORITY_NORMAL) {
    setThreadPriorityNormal(status);
  }
  _nameThreadForDebugger();
}

void tThreadController::_nameThreadForDebugger() {
  // The registers of the calling thread are saved around the exception; the
  // platform takes the exception when no debugger does.
  nQVWIN000::CONTEXT saved;
  saved.ContextFlags = nQVWIN000::CONTEXT_INTEGER;
  nQVWIN000::GetThreadContext(nQVWIN000::GetCurrentThread(), &saved);
  const tThreadNameRecord record{kThreadNameRecordType, nQVKOALA_1_0::kComponent, mThreadId, 0};
  nQVWIN000::RaiseException(nQVWIN000::kThreadNameException, 0, sizeof record / sizeof(uintptr_t),
                            reinterpret_cast<const uintptr_t*>(&record));
  nQVWIN000::SetThreadContext(nQVWIN000::GetCurrentThread(), &saved);
}

void tThreadController::join() {
  if (!mStarted || !mHandleOpen) return;
  nQVWIN000::WaitForSingleObject(mThreadHandle, nQVWIN000::INFINITE);
  mStarted = false;
}

void tThreadController::setThreadPriorityNormal(::nQVBRISK000::tStatus& status) {
  if (status.code < 0) return;
  if (!mHandleOpen) {
    report(status, kNoThreadHandle, nSourcePaths::kThread, kLineNoThreadHandle);
    return;
  }
  if (nQVWIN000::SetThreadPriority(mThreadHandle, nQVWIN000::THREAD_PRIORITY_NORMAL) == nQVWIN000::FALSE) {
    report(status, kThreadCallFailed, nSourcePaths::kThread, kLineSetPriority);
  }
}

}  // namespace nQVTARNR100::nQVBRISK000
