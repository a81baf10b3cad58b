// The calling thread's last error: the system's own on Windows, a
// thread-local value on Linux.
#pragma once

#include "platform/win32/winTypes.h"

namespace nQVWIN000 {

QV_PLATFORM_API DWORD GetLastError();
QV_PLATFORM_API void SetLastError(DWORD error);

}  // namespace nQVWIN000
