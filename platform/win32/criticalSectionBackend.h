// What the critical-section front needs of a re-entrant lock: a
// std::recursive_mutex on Linux, the system's own critical section on
// Windows.  Free of the stand-in's Windows types (see loaderBackend.h).
#pragma once

namespace nQVWIN000Backend {

void* criticalSectionCreate();
void criticalSectionEnter(void* lock);
void criticalSectionLeave(void* lock);
void criticalSectionDestroy(void* lock);

}  // namespace nQVWIN000Backend
