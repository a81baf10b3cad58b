// The loader stand-in's backend on Linux: dlopen, dlsym, dlclose and the
// process image's path from /proc.
#ifndef _WIN32

#include <dlfcn.h>
#include <unistd.h>

#include "platform/win32/loaderBackend.h"

namespace nQVWIN000Backend {

namespace {
thread_local std::string tLastOpenError;
}

void* openLibrary(const std::string& utf8Path) {
  void* library = dlopen(utf8Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    tLastOpenError = reason != nullptr ? reason : "";
  }
  return library;
}

std::string lastOpenError() { return tLastOpenError; }

// The stand-in itself calls DllMain on Linux, after a successful open.
bool lastOpenRefusedByEntry() { return false; }

void* findSymbol(void* library, const char* name) { return dlsym(library, name); }

void closeLibrary(void* library) { dlclose(library); }

bool systemModulePath(const void* module, std::string& utf8Path) {
  if (module != nullptr) return false;
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return false;
  utf8Path.assign(self, static_cast<size_t>(n));
  return true;
}

}  // namespace nQVWIN000Backend

#endif
