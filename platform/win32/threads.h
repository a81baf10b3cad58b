// Threads of the run-time library and the Windows thread calls around them:
// a front (handles, injected faults, recorded names, counters) over the
// system's threads on Windows and std::thread on Linux, where the priority
// is stored, not applied.  A thread handle lives until it is closed;
// closing it does not stop the thread, and its value is handed out again by
// the next thread started.  The priorities taken are those the system takes
// for a thread of a normal process (-15, -2 to 2, 15); any other is refused
// with ERROR_INVALID_PARAMETER.  Raising the debugger thread-name exception
// (0x406D1388) names the thread and returns, as if the handler had taken it.
#pragma once

#include <string>

#include "platform/win32/winTypes.h"

namespace nQVWIN000 {

using tThreadStart = uint32_t (*)(void* argument);

inline constexpr DWORD INFINITE = 0xFFFFFFFFu;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 0x102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

inline constexpr int32_t THREAD_PRIORITY_IDLE = -15;
inline constexpr int32_t THREAD_PRIORITY_NORMAL = 0;
inline constexpr int32_t THREAD_PRIORITY_TIME_CRITICAL = 15;
inline constexpr int32_t THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

inline constexpr DWORD kThreadNameException = 0x406D1388;
inline constexpr DWORD CONTEXT_INTEGER = 0x100002;

// The saved registers of a thread; the stand-in keeps none.
struct CONTEXT {
  DWORD ContextFlags = 0;
  uint64_t Registers[16] = {};
};

// Returns the thread handle (0 on failure, with errno and the last error
// set) and stores the thread identifier.  Creation flags other than 0 are
// not supported.
QV_PLATFORM_API uintptr_t _beginthreadex(void* security, uint32_t stackSize, tThreadStart start, void* argument,
                                         uint32_t creationFlags, uint32_t* threadId);
// WAIT_OBJECT_0 when the thread has ended, WAIT_TIMEOUT after the time-out,
// WAIT_FAILED for a handle that is not a thread's.
QV_PLATFORM_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
QV_PLATFORM_API BOOL CloseHandle(HANDLE handle);
// The pseudo-handle of the calling thread.
QV_PLATFORM_API HANDLE GetCurrentThread();
QV_PLATFORM_API int32_t GetThreadPriority(HANDLE thread);
QV_PLATFORM_API BOOL SetThreadPriority(HANDLE thread, int32_t priority);
QV_PLATFORM_API BOOL GetThreadContext(HANDLE thread, CONTEXT* context);
QV_PLATFORM_API BOOL SetThreadContext(HANDLE thread, const CONTEXT* context);
// The thread-name exception takes 3 pointer-sized arguments holding
// {u32 type 0x1000, narrow name pointer, u32 thread id, u32 flags}.  Any
// other exception ends in the fatal halt.
QV_PLATFORM_API void RaiseException(DWORD code, DWORD flags, DWORD argumentCount, const uintptr_t* arguments);

// ---- fault injection and introspection (tests) ------------------------
// The next `count` thread creations fail.
QV_PLATFORM_API void failNextThreadCreations(uint32_t count);
// While set, every thread created (before or during the hold) waits before
// it calls its start routine; clearing it lets them run.
QV_PLATFORM_API void holdNewThreads(bool hold);
// New threads start with this priority (normally THREAD_PRIORITY_NORMAL).
QV_PLATFORM_API void setInitialThreadPriority(int32_t priority);
// SetThreadPriority fails while set.
QV_PLATFORM_API void setThreadPriorityFails(bool fail);
// The name a thread was given through the thread-name exception ("" if none).
QV_PLATFORM_API std::string threadNameOf(uint32_t threadId);
// Thread handles created and not yet closed, process-wide.
QV_PLATFORM_API int64_t openThreadHandles();
// Calls of SetThreadPriority since the process started (successful or not).
QV_PLATFORM_API uint64_t setThreadPriorityCalls();

}  // namespace nQVWIN000
