/*
 * Passes the callback straight to the platform's backend and returns its answer unchanged.
 */
#include "platform/win32/consoleEvents.h"

#include "platform/win32/consoleEventsBackend.h"

namespace nQVWIN000 {

bool runBeforeConsoleEnding(void (*beforeEnding)()) {
  return nQVWIN000Backend::installConsoleEndingHandler(beforeEnding);
}

}  // namespace nQVWIN000
