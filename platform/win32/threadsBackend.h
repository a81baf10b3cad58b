// What the thread front needs of the system's threads: std::thread with a
// stored priority on Linux, the C run-time's _beginthreadex with the
// system's waits, priorities, events and thread names on Windows.  Free of
// the stand-in's Windows types (see loaderBackend.h).
#pragma once

#include <cstdint>
#include <string>

namespace nQVWIN000Backend {

// A thread the backend started; released once, by threadRelease.
struct tThreadRef;

// The new thread calls body(context, its identifier).  Null on failure,
// with the system's reason in error.  A priority other than 0 is set
// before the handle is returned.
tThreadRef* threadStart(void (*body)(void* context, uint32_t threadId), void* context, int32_t priority,
                        uint32_t* threadId, uint32_t* error);
void threadRelease(tThreadRef* thread);
enum class tWaitResult { ended, timedOut, failed };
// milliseconds 0xFFFFFFFF waits without end.
tWaitResult threadWait(tThreadRef* thread, uint32_t milliseconds);
int32_t threadPriority(tThreadRef* thread);
bool threadSetPriority(tThreadRef* thread, int32_t priority);
int32_t currentThreadPriority();
bool setCurrentThreadPriority(int32_t priority);
// Names the running thread with that identifier; nothing when none runs.
void threadSetName(uint32_t threadId, const std::string& name);
// While held, threadWaitWhileHeld() waits; releasing lets every waiter go.
void threadHold(bool hold);
void threadWaitWhileHeld();

}  // namespace nQVWIN000Backend
