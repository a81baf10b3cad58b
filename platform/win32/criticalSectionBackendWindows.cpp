// The critical-section front's backend on Windows: the system's critical
// section (kernel32), held in storage of its own because the caller's
// CRITICAL_SECTION is the stand-in's smaller record.
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32/criticalSectionBackend.h"

namespace nQVWIN000Backend {

void* criticalSectionCreate() {
  auto* section = new CRITICAL_SECTION;
  InitializeCriticalSection(section);
  return section;
}
void criticalSectionEnter(void* lock) { EnterCriticalSection(static_cast<CRITICAL_SECTION*>(lock)); }
void criticalSectionLeave(void* lock) { LeaveCriticalSection(static_cast<CRITICAL_SECTION*>(lock)); }
void criticalSectionDestroy(void* lock) {
  auto* section = static_cast<CRITICAL_SECTION*>(lock);
  DeleteCriticalSection(section);
  delete section;
}

}  // namespace nQVWIN000Backend

#endif
