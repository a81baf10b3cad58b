// Windows critical sections: re-entrant locks owned by the caller's storage.
#pragma once

#include "platform/win32/winTypes.h"

namespace nQVWIN000 {

struct CRITICAL_SECTION {
  void* impl = nullptr;  // the backend's lock
};

QV_PLATFORM_API void InitializeCriticalSection(CRITICAL_SECTION* cs);
QV_PLATFORM_API void EnterCriticalSection(CRITICAL_SECTION* cs);
QV_PLATFORM_API void LeaveCriticalSection(CRITICAL_SECTION* cs);
QV_PLATFORM_API void DeleteCriticalSection(CRITICAL_SECTION* cs);

// Critical sections initialized and not yet deleted, process-wide (tests).
QV_PLATFORM_API int64_t liveCriticalSections();

}  // namespace nQVWIN000
