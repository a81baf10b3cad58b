// The last error's backend on Linux: a thread-local value.
#ifndef _WIN32

#include "platform/win32/lastErrorBackend.h"

namespace nQVWIN000Backend {
namespace {
thread_local uint32_t tLastError = 0;
}

uint32_t lastError() { return tLastError; }
void setLastError(uint32_t error) { tLastError = error; }

}  // namespace nQVWIN000Backend

#endif
