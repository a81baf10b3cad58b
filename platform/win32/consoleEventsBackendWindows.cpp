// The console control events' backend on Windows: the system's handler
// list (SetConsoleCtrlHandler).
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "platform/win32/consoleEventsBackend.h"

namespace nQVWIN000Backend {
namespace {

std::atomic<void (*)()> gBeforeEnding{nullptr};
// The events come so far, and whether the first one's work is done.
std::atomic<int> gEvents{0};
std::atomic<bool> gFirstDone{false};
// How long a later event waits for the first one's work (milliseconds):
// longer than the work takes (a removal retries a file another thread of
// the process still holds open for up to two seconds).
constexpr DWORD kLaterEventWait = 10000;

// Runs in the thread the system starts for the event.  Every event a
// console program receives (Ctrl-C, Ctrl-Break, close, log-off, shut-down)
// ends it by default: the handler does its work and answers FALSE, so the
// system's default handler, next in the list, ends the process as it would
// have without it.  Each event has a thread of its own and the first
// default handler to run ends the process, killing the other threads where
// they are: the work runs once, in the first event's thread, and a later
// event's thread only waits for it, within a bound and holding nothing (no
// lock of the C run-time, of the heap or of the host's own), so the first
// one's end never meets a lock that a thread it killed still holds.
BOOL WINAPI onConsoleEvent(DWORD) {
  if (gEvents.fetch_add(1) != 0) {
    const ULONGLONG until = GetTickCount64() + kLaterEventWait;
    while (!gFirstDone.load() && GetTickCount64() < until) Sleep(1);
    return FALSE;
  }
  if (void (*const beforeEnding)() = gBeforeEnding.load()) beforeEnding();
  gFirstDone.store(true);
  return FALSE;
}

}  // namespace

bool installConsoleEndingHandler(void (*beforeEnding)()) {
  // Added to the system's list once; a later call replaces what it runs.
  gBeforeEnding.store(beforeEnding);
  static const bool installed = SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
  return installed;
}

}  // namespace nQVWIN000Backend

#endif
