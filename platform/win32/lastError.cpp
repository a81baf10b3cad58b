#include "platform/win32/lastError.h"

namespace nQVWIN000 {
namespace {
thread_local DWORD tLastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return tLastError; }
void SetLastError(DWORD error) { tLastError = error; }

}  // namespace nQVWIN000
