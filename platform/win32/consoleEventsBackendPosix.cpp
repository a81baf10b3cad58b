// The console control events' backend on Linux: there are none.
#ifndef _WIN32

#include "platform/win32/consoleEventsBackend.h"

namespace nQVWIN000Backend {

bool installConsoleEndingHandler(void (*)()) { return false; }

}  // namespace nQVWIN000Backend

#endif
