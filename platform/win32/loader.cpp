#include "platform/win32/loader.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/win32/lastError.h"
#include "platform/win32/loaderBackend.h"
#include "platform/win32/unicode.h"

namespace nQVWIN000 {

struct tModuleRecord {
  std::string path;       // as given, UTF-8
  std::string foldedKey;  // case-folded path, the table key
  bool fake = false;
  void* dl = nullptr;
  tDllMain dllMain = nullptr;
  uint32_t references = 0;
  uint32_t loads = 0;
  std::map<std::string, FARPROC> exports;
};

namespace {

std::recursive_mutex& loaderMutex() {
  static std::recursive_mutex m;
  return m;
}
// Records are never freed while the process runs: a handle handed out stays
// a valid key even after the module was unloaded.
std::map<std::string, tModuleRecord*>& modules() {
  static auto* m = new std::map<std::string, tModuleRecord*>();
  return *m;
}
std::atomic<bool> gFileNameFails{false};

std::string foldAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '\\') c = '/';
  }
  return s;
}

tModuleRecord* recordFor(const std::string& utf8) {
  const std::string key = foldAscii(utf8);
  auto& table = modules();
  auto it = table.find(key);
  if (it != table.end()) return it->second;
  auto* r = new tModuleRecord();
  r->path = utf8;
  r->foldedKey = key;
  table.emplace(key, r);
  return r;
}

}  // namespace

namespace {

// The record of a path as UTF-8; null when the path is not valid UTF-16.
tModuleRecord* recordOf(const char16_t* path) {
  std::string utf8;
  if (path == nullptr || !utf16ToUtf8(path, utf8)) return nullptr;
  return recordFor(utf8);
}

}  // namespace

void registerFakeModule(const char16_t* path, const std::vector<tFakeExport>& exports) {
  std::lock_guard<std::recursive_mutex> g(loaderMutex());
  tModuleRecord* r = recordOf(path);
  if (r == nullptr) return;
  r->fake = true;
  r->exports.clear();
  for (const tFakeExport& e : exports) r->exports[e.name] = e.address;
}

void unregisterFakeModule(const char16_t* path) {
  std::lock_guard<std::recursive_mutex> g(loaderMutex());
  tModuleRecord* r = recordOf(path);
  if (r == nullptr) return;
  r->fake = false;
  r->exports.clear();
  r->references = 0;
  r->loads = 0;
}

uint32_t fakeModuleLoadCount(const char16_t* path) {
  std::lock_guard<std::recursive_mutex> g(loaderMutex());
  const tModuleRecord* r = recordOf(path);
  return r != nullptr ? r->loads : 0;
}

HMODULE LoadLibraryExW(LPCWSTR path, HANDLE /*file*/, DWORD /*flags*/) {
  if (path == nullptr || path[0] == 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> g(loaderMutex());
  tModuleRecord* r = recordOf(path);
  if (r == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (r->fake) {
    ++r->references;
    ++r->loads;
    return r;
  }
  if (r->references > 0) {
    ++r->references;
    return r;
  }
  void* dl = nQVWIN000Backend::openLibrary(r->path);
  if (dl == nullptr) {
    SetLastError(nQVWIN000Backend::lastOpenRefusedByEntry() ? ERROR_DLL_INIT_FAILED : ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  r->dl = dl;
  // Where the system loader runs DllMain itself (after the static
  // constructors, as the C run-time does), calling it here would run it twice.
  r->dllMain = nQVWIN000Backend::kSystemRunsDllMain
                   ? nullptr
                   : reinterpret_cast<tDllMain>(nQVWIN000Backend::findSymbol(dl, "DllMain"));
  r->references = 1;
  ++r->loads;
  if (r->dllMain != nullptr && r->dllMain(r, DLL_PROCESS_ATTACH, nullptr) == FALSE) {
    // A refused attach is followed by the detach, as on Windows.
    r->dllMain(r, DLL_PROCESS_DETACH, nullptr);
    nQVWIN000Backend::closeLibrary(dl);
    r->dl = nullptr;
    r->dllMain = nullptr;
    r->references = 0;
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  return r;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  if (module == nullptr || name == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> g(loaderMutex());
  if (module->fake) {
    auto it = module->exports.find(name);
    if (it == module->exports.end() || module->references == 0) {
      SetLastError(ERROR_PROC_NOT_FOUND);
      return nullptr;
    }
    return it->second;
  }
  void* p = module->dl != nullptr ? nQVWIN000Backend::findSymbol(module->dl, name) : nullptr;
  if (p == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
  return p;
}

BOOL FreeLibrary(HMODULE module) {
  if (module == nullptr) return FALSE;
  std::lock_guard<std::recursive_mutex> g(loaderMutex());
  if (module->references == 0) return FALSE;
  if (--module->references > 0 || module->fake) return TRUE;
  if (module->dllMain != nullptr) module->dllMain(module, DLL_PROCESS_DETACH, nullptr);
  nQVWIN000Backend::closeLibrary(module->dl);
  module->dl = nullptr;
  module->dllMain = nullptr;
  return TRUE;
}

std::string lastSystemLoadError() { return nQVWIN000Backend::lastOpenError(); }

void setGetModuleFileNameFails(bool fail) { gFileNameFails.store(fail); }

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
  if (gFileNameFails.load() || buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::string path;
  bool known = false;
  if (module != nullptr) {
    std::lock_guard<std::recursive_mutex> g(loaderMutex());
    for (const auto& entry : modules()) {
      if (entry.second == module) {
        known = true;
        break;
      }
    }
  }
  if (known) {
    path = module->path;
  } else if (!nQVWIN000Backend::systemModulePath(module, path)) {
    // The process image (a null handle), or a handle the system loader gave
    // to the module's DllMain, which is not one of this loader's records.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  DWORD n = static_cast<DWORD>(path.size());
  if (n >= size) {
    n = size - 1;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(buffer, path.data(), n);
  buffer[n] = 0;
  return n;
}

}  // namespace nQVWIN000
