// Dynamic loading.  A path registered as a fake module (case-insensitive)
// answers from its export table.  Any other path is loaded for real with
// dlopen; if it exports DllMain, the loader calls it with reason 1 after the
// static initializers have run and with reason 0 before dlclose, as the
// Windows loader does.  Thread attach and detach are not emulated.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win32/winTypes.h"

namespace nQVWIN000 {

using tDllMain = BOOL (*)(HMODULE module, DWORD reason, void* reserved);

QV_PLATFORM_API HMODULE LoadLibraryExW(LPCWSTR path, HANDLE file, DWORD flags);
QV_PLATFORM_API FARPROC GetProcAddress(HMODULE module, const char* name);
QV_PLATFORM_API BOOL FreeLibrary(HMODULE module);
// Copies the module's path (at most size - 1 characters and a terminator);
// returns the length copied, or 0 with the last error set on failure.
QV_PLATFORM_API DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// ---- fake modules and fault injection (tests, other stand-ins) ----------
struct tFakeExport {
  const char* name;
  FARPROC address;
};
// Registers (or replaces) a fake module under a full path.
QV_PLATFORM_API void registerFakeModule(const char16_t* path, const std::vector<tFakeExport>& exports);
QV_PLATFORM_API void unregisterFakeModule(const char16_t* path);
// How many times a fake module has been loaded (tests of "load once").
QV_PLATFORM_API uint32_t fakeModuleLoadCount(const char16_t* path);
// While set, GetModuleFileNameA fails with ERROR_INSUFFICIENT_BUFFER.
QV_PLATFORM_API void setGetModuleFileNameFails(bool fail);

// The system loader's reason for this thread's last LoadLibraryExW that
// failed to open a real library (a wrong format, a missing dependency).
QV_PLATFORM_API std::string lastSystemLoadError();

}  // namespace nQVWIN000
