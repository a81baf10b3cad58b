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

// Runs in the thread the system starts for the event.  Every event a
// console program receives (Ctrl-C, Ctrl-Break, close, log-off, shut-down)
// ends it by default: the handler does its work and answers FALSE, so the
// system's default handler, next in the list, ends the process as it would
// have without it.
BOOL WINAPI onConsoleEvent(DWORD) {
  if (void (*const beforeEnding)() = gBeforeEnding.load()) beforeEnding();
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
