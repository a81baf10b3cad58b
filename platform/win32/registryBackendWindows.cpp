// The registry front's backend on Windows: the system's registry through
// advapi32.  The root is HKEY_LOCAL_MACHINE itself, with the system's
// redirection of the 32-bit view, unless QV_REGISTRY_TEST_ROOT names a key
// under HKEY_CURRENT_USER: then the process works under a volatile key of
// its own below that one, named by its process id, which stands in for
// HKEY_LOCAL_MACHINE (the 32-bit view redirected by path, as the system does
// for HKLM\SOFTWARE) and is removed when the process ends.  Volatile keys
// are never saved, so even a process that is killed leaves nothing once
// the registry's server has ended.
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/registryBackend.h"

namespace nQVWIN000Backend {

struct tRegistryKeyRef {
  HKEY key = nullptr;
  std::vector<std::u16string> path;  // under a private root: from the root, as resolved
};

namespace {

const wchar_t* wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

class tRoot {
 public:
  tRoot() {
    wchar_t base[1024];
    const DWORD n = GetEnvironmentVariableW(reinterpret_cast<const wchar_t*>(kRegistryTestRootVariable), base,
                                            sizeof base / sizeof base[0]);
    if (n == 0 || n >= sizeof base / sizeof base[0]) {
      key = HKEY_LOCAL_MACHINE;
      return;
    }
    isPrivate = true;
    mBase.assign(base, n);
    mPath = mBase + L"\\" + std::to_wstring(GetCurrentProcessId());
    RegDeleteTreeW(HKEY_CURRENT_USER, mPath.c_str());  // of an earlier process with the same id
    if (RegCreateKeyExW(HKEY_CURRENT_USER, mPath.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
      key = nullptr;
    }
  }
  ~tRoot() {
    if (!isPrivate) return;
    if (key != nullptr) RegCloseKey(key);
    RegDeleteTreeW(HKEY_CURRENT_USER, mPath.c_str());
    // The common parent goes with the last process's key.
    RegDeleteKeyW(HKEY_CURRENT_USER, mBase.c_str());
  }
  tRoot(const tRoot&) = delete;
  tRoot& operator=(const tRoot&) = delete;

  HKEY key = nullptr;
  bool isPrivate = false;

 private:
  std::wstring mBase;
  std::wstring mPath;
};

tRoot& root() {
  static tRoot r;
  return r;
}

DWORD createOptions() { return root().isPrivate ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE; }

// Keys written as given: never through the view's redirection.
REGSAM asWritten() { return root().isPrivate ? 0 : KEY_WOW64_64KEY; }

}  // namespace

int32_t registryOpenKey(tRegistryKeyRef* parent, const std::vector<std::u16string>& path, bool view32, uint32_t access,
                        tRegistryKeyRef** key) {
  tRoot& r = root();
  if (r.key == nullptr) return ERROR_FILE_NOT_FOUND;
  HKEY base = parent != nullptr ? parent->key : r.key;
  std::u16string sub = joinRegistryPath(path);
  std::vector<std::u16string> resolved;
  REGSAM sam = access;
  if (r.isPrivate) {
    resolved = parent != nullptr ? parent->path : std::vector<std::u16string>();
    resolved.insert(resolved.end(), path.begin(), path.end());
    if (view32) {
      std::vector<std::u16string> redirected = resolved;
      redirectRegistryPath32(redirected);
      if (redirected.size() != resolved.size()) {
        base = r.key;
        sub = joinRegistryPath(redirected);
        resolved = std::move(redirected);
      }
    }
  } else {
    sam |= view32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
  }
  HKEY opened = nullptr;
  const LONG e = RegOpenKeyExW(base, sub.empty() ? nullptr : wide(sub), 0, sam, &opened);
  if (e != ERROR_SUCCESS) return e;
  *key = new tRegistryKeyRef{opened, std::move(resolved)};
  return 0;
}

void registryCloseKey(tRegistryKeyRef* key) {
  if (key == nullptr) return;
  RegCloseKey(key->key);
  delete key;
}

int32_t registryQueryValue(tRegistryKeyRef* key, const std::u16string& name, uint32_t* type, uint8_t* data,
                           uint32_t* size) {
  HKEY k = key != nullptr ? key->key : root().key;
  if (k == nullptr) return ERROR_FILE_NOT_FOUND;
  DWORD t = 0;
  DWORD n = size != nullptr ? *size : 0;
  const LONG e = RegQueryValueExW(k, wide(name), nullptr, &t, data, size != nullptr ? &n : nullptr);
  if (e == ERROR_SUCCESS || e == ERROR_MORE_DATA) {
    if (type != nullptr) *type = t;
    if (size != nullptr) *size = n;
  }
  return e;
}

int32_t registryEnumKey(tRegistryKeyRef* key, uint32_t index, char16_t* name, uint32_t* length) {
  HKEY k = key != nullptr ? key->key : root().key;
  if (k == nullptr) return ERROR_FILE_NOT_FOUND;
  DWORD n = *length;
  const LONG e = RegEnumKeyExW(k, index, reinterpret_cast<wchar_t*>(name), &n, nullptr, nullptr, nullptr, nullptr);
  if (e == ERROR_SUCCESS) *length = n;
  return e;
}

int32_t registrySetValue(const std::vector<std::u16string>& keyPath, const std::u16string& name, uint32_t type,
                         const uint8_t* data, size_t size) {
  tRoot& r = root();
  if (r.key == nullptr) return ERROR_FILE_NOT_FOUND;
  if (size > 0xFFFF0000u) return ERROR_INVALID_PARAMETER;
  HKEY k = nullptr;
  const std::u16string path = joinRegistryPath(keyPath);
  LONG e = RegCreateKeyExW(r.key, wide(path), 0, nullptr, createOptions(), KEY_SET_VALUE | asWritten(), nullptr, &k,
                           nullptr);
  if (e != ERROR_SUCCESS) return e;
  // The system counts a terminator that follows a string's bytes in memory
  // as part of the value; the bytes are stored exactly as given, so they are
  // copied between units that are not zero.
  std::vector<uint8_t> padded(size + 4, 0xFF);
  if (size > 0) std::memcpy(padded.data() + 2, data, size);
  e = RegSetValueExW(k, wide(name), 0, type, size > 0 ? padded.data() + 2 : nullptr, static_cast<DWORD>(size));
  RegCloseKey(k);
  return e;
}

int32_t registryCreateKey(const std::vector<std::u16string>& keyPath) {
  tRoot& r = root();
  if (r.key == nullptr) return ERROR_FILE_NOT_FOUND;
  HKEY k = nullptr;
  const std::u16string path = joinRegistryPath(keyPath);
  const LONG e =
      RegCreateKeyExW(r.key, wide(path), 0, nullptr, createOptions(), KEY_READ | asWritten(), nullptr, &k, nullptr);
  if (e == ERROR_SUCCESS) RegCloseKey(k);
  return e;
}

void registryDeleteKey(const std::vector<std::u16string>& keyPath) {
  tRoot& r = root();
  if (r.key == nullptr || keyPath.empty()) return;
  RegDeleteTreeW(r.key, wide(joinRegistryPath(keyPath)));
}

void registryDeleteValue(const std::vector<std::u16string>& keyPath, const std::u16string& name) {
  tRoot& r = root();
  if (r.key == nullptr) return;
  HKEY k = nullptr;
  const std::u16string path = joinRegistryPath(keyPath);
  if (RegOpenKeyExW(r.key, path.empty() ? nullptr : wide(path), 0, KEY_SET_VALUE | asWritten(), &k) != ERROR_SUCCESS) {
    return;
  }
  RegDeleteValueW(k, wide(name));
  RegCloseKey(k);
}

bool registryClear() {
  tRoot& r = root();
  if (!r.isPrivate || r.key == nullptr) return false;
  RegDeleteTreeW(r.key, nullptr);
  return true;
}

}  // namespace nQVWIN000Backend

#endif
