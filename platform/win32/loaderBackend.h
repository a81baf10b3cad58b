// What the loader stand-in needs of the system's dynamic loader: dlopen and
// friends on Linux, the real LoadLibraryExW and friends on Windows.  Kept
// free of the stand-in's Windows types, so the Windows backend can include
// the real system headers without meeting them.
#pragma once

#include <string>

namespace nQVWIN000Backend {

#ifdef _WIN32
// The system loader calls a DLL's DllMain after the C run-time has run its
// static constructors.
inline constexpr bool kSystemRunsDllMain = true;
#else
inline constexpr bool kSystemRunsDllMain = false;
#endif

// A handle of the loaded library, or null; then lastOpenError() tells why.
void* openLibrary(const std::string& utf8Path);
// The system loader's reason for this thread's last failed openLibrary.
std::string lastOpenError();
// Whether that failure was the library's DllMain refusing the attach.
bool lastOpenRefusedByEntry();
void* findSymbol(void* library, const char* name);
void closeLibrary(void* library);
// The file of a module the system loaded (a null module: the process image);
// false when the system does not know it.
bool systemModulePath(const void* module, std::string& utf8Path);

}  // namespace nQVWIN000Backend
