// The thread front's backend on Windows: threads of the C run-time's
// _beginthreadex, the system's waits and priorities on their handles, a
// manual-reset event for holding new threads and the system's thread
// descriptions for names.
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <process.h>
#include <windows.h>

#include <new>
#include <string>

#include "platform/win32/threadsBackend.h"

namespace nQVWIN000Backend {

struct tThreadRef {
  HANDLE handle = nullptr;
};

namespace {

struct tStart {
  void (*body)(void*, uint32_t);
  void* context;
};

unsigned __stdcall trampoline(void* start) {
  const tStart s = *static_cast<tStart*>(start);
  delete static_cast<tStart*>(start);
  s.body(s.context, GetCurrentThreadId());
  return 0;
}

// Signalled while new threads may run.
HANDLE holdEvent() {
  static const HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  return event;
}

std::wstring widen(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

using tSetThreadDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);

// Not every version of the system has thread descriptions.
tSetThreadDescription setThreadDescription() {
  static const auto f = reinterpret_cast<tSetThreadDescription>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
  return f;
}

}  // namespace

tThreadRef* threadStart(void (*body)(void*, uint32_t), void* context, int32_t priority, uint32_t* threadId,
                        uint32_t* error) {
  auto* start = new tStart{body, context};
  unsigned id = 0;
  const uintptr_t handle = _beginthreadex(nullptr, 0, &trampoline, start, 0, &id);
  if (handle == 0) {
    *error = GetLastError();
    delete start;
    return nullptr;
  }
  if (priority != 0) SetThreadPriority(reinterpret_cast<HANDLE>(handle), priority);
  *threadId = id;
  return new tThreadRef{reinterpret_cast<HANDLE>(handle)};
}

void threadRelease(tThreadRef* thread) {
  CloseHandle(thread->handle);
  delete thread;
}

tWaitResult threadWait(tThreadRef* thread, uint32_t milliseconds) {
  switch (WaitForSingleObject(thread->handle, milliseconds)) {
    case WAIT_OBJECT_0:
      return tWaitResult::ended;
    case WAIT_TIMEOUT:
      return tWaitResult::timedOut;
    default:
      return tWaitResult::failed;
  }
}

int32_t threadPriority(tThreadRef* thread) { return GetThreadPriority(thread->handle); }

bool threadSetPriority(tThreadRef* thread, int32_t priority) {
  return SetThreadPriority(thread->handle, priority) != FALSE;
}

int32_t currentThreadPriority() { return GetThreadPriority(GetCurrentThread()); }

bool setCurrentThreadPriority(int32_t priority) { return SetThreadPriority(GetCurrentThread(), priority) != FALSE; }

void threadSetName(uint32_t threadId, const std::string& name) {
  const tSetThreadDescription describe = setThreadDescription();
  if (describe == nullptr) return;
  HANDLE thread = OpenThread(THREAD_SET_LIMITED_INFORMATION, FALSE, threadId);
  if (thread == nullptr) return;
  describe(thread, widen(name).c_str());
  CloseHandle(thread);
}

void threadHold(bool hold) {
  if (hold) {
    ResetEvent(holdEvent());
  } else {
    SetEvent(holdEvent());
  }
}

void threadWaitWhileHeld() { WaitForSingleObject(holdEvent(), INFINITE); }

}  // namespace nQVWIN000Backend

#endif
