/*
 * Forwards both calls to the backend the build selects, holding no state itself.
 */
#include "platform/win32/lastError.h"

#include "platform/win32/lastErrorBackend.h"

namespace nQVWIN000 {

DWORD GetLastError() { return nQVWIN000Backend::lastError(); }
void SetLastError(DWORD error) { nQVWIN000Backend::setLastError(error); }

}  // namespace nQVWIN000
