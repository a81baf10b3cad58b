// The critical-section front's backend on Linux: a std::recursive_mutex.
#ifndef _WIN32

#include <mutex>

#include "platform/win32/criticalSectionBackend.h"

namespace nQVWIN000Backend {

// The caller owns the lock until it passes it to criticalSectionDestroy.
void* criticalSectionCreate() { return new std::recursive_mutex(); }
void criticalSectionEnter(void* lock) { static_cast<std::recursive_mutex*>(lock)->lock(); }
// Each lock needs its own unlock, from the thread that holds it.
void criticalSectionLeave(void* lock) { static_cast<std::recursive_mutex*>(lock)->unlock(); }
// No thread may still hold it.
void criticalSectionDestroy(void* lock) { delete static_cast<std::recursive_mutex*>(lock); }

}  // namespace nQVWIN000Backend

#endif
