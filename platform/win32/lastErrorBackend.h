// The calling thread's last error as the system keeps it: a thread-local
// value on Linux, the system's own on Windows, where the system's calls
// the other backends make set it.  Free of the stand-in's Windows types
// (see loaderBackend.h).
#pragma once

#include <cstdint>

namespace nQVWIN000Backend {

uint32_t lastError();
void setLastError(uint32_t error);

}  // namespace nQVWIN000Backend
