// The last error's backend on Windows: the system's own.
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32/lastErrorBackend.h"

namespace nQVWIN000Backend {

uint32_t lastError() { return GetLastError(); }
void setLastError(uint32_t error) { SetLastError(error); }

}  // namespace nQVWIN000Backend

#endif
