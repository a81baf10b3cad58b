#include "module/runtime/configdb/configDatabaseLoader.h"

#include <cstring>

#include "module/runtime/configdb/configDatabaseLock.h"

namespace nQVTARNR100 {
namespace {

constexpr char16_t kInstallKey[] = u"Software\\Quellwerk\\Meridex";
constexpr nQVWIN000::DWORD kLoadWithAlteredSearchPath = 8;

constinit tConfigurationDatabaseLoader gLoader;

class tLockGuard {
 public:
  tLockGuard() { nQVWIN000::EnterCriticalSection(&configDatabaseLock()); }
  ~tLockGuard() { nQVWIN000::LeaveCriticalSection(&configDatabaseLock()); }
  tLockGuard(const tLockGuard&) = delete;
  tLockGuard& operator=(const tLockGuard&) = delete;
};

constexpr size_t kTextCapacity = tConfigurationDatabaseLoader::kInstallDirectoryCapacity;

size_t unitsOf(const char16_t* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

void copyText(char16_t (&to)[kTextCapacity], const char16_t* from) {
  const size_t n = unitsOf(from);
  std::memcpy(to, from, n * sizeof(char16_t));
  to[n] = 0;
}

// Reads a text value into out (at most 259 units and the terminator).  A
// value that is missing, not text (REG_SZ or REG_EXPAND_SZ) or too long
// counts as absent: false, out empty.  The terminator is found only within
// the bytes read and is always written.
bool readText(nQVWIN000::HKEY key, const char16_t* name, char16_t (&out)[kTextCapacity]) {
  out[0] = 0;
  if (key == nullptr) return false;
  char16_t buffer[kTextCapacity + 1];
  nQVWIN000::DWORD type = 0;
  nQVWIN000::DWORD size = kTextCapacity * sizeof(char16_t);
  if (nQVWIN000::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<uint8_t*>(buffer), &size) != 0 ||
      (type != nQVWIN000::REG_SZ && type != nQVWIN000::REG_EXPAND_SZ)) {
    return false;
  }
  const size_t units = size / sizeof(char16_t);
  size_t n = 0;
  while (n < units && buffer[n] != 0) ++n;
  if (n >= kTextCapacity) return false;
  std::memcpy(out, buffer, n * sizeof(char16_t));
  out[n] = 0;
  return true;
}

// directory + file into a path buffer; false when it would not fit.
bool composePath(char16_t (&path)[tConfigurationDatabaseLoader::kLibraryPathCapacity], const char16_t* directory,
                 const char16_t* file) {
  const size_t d = unitsOf(directory);
  const size_t f = unitsOf(file);
  if (d + f >= tConfigurationDatabaseLoader::kLibraryPathCapacity) return false;
  std::memcpy(path, directory, d * sizeof(char16_t));
  std::memcpy(path + d, file, f * sizeof(char16_t));
  path[d + f] = 0;
  return true;
}

template <class tFn>
tFn entryPoint(nQVWIN000::HMODULE module, const char* name) {
  const nQVWIN000::FARPROC p = nQVWIN000::GetProcAddress(module, name);
  tFn fn = nullptr;
  static_assert(sizeof fn == sizeof p);
  std::memcpy(&fn, &p, sizeof fn);
  return fn;
}

}  // namespace

void tConfigurationDatabaseLoader::readConfigurationInstallPaths() {
  tLockGuard guard;
  if (mPathsRead) return;
  mPathsRead = true;
  nQVWIN000::HKEY primary = nullptr;
  if (nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE, kInstallKey, 0, nQVWIN000::KEY_QUERY_VALUE, &primary) !=
      0) {
    return;
  }
  char16_t currentVts[kTextCapacity];
  char16_t vtsDirectory[kTextCapacity];
  readText(primary, u"CurrentVtsPath", currentVts);
  if (!readText(primary, u"SelfRegisteredVtsPath", vtsDirectory)) copyText(vtsDirectory, currentVts);

  nQVWIN000::HKEY view32 = nullptr;
  if (nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE, kInstallKey, 0,
                               nQVWIN000::KEY_QUERY_VALUE | nQVWIN000::KEY_WOW64_32KEY, &view32) != 0) {
    view32 = nullptr;
  }
  char16_t current[kTextCapacity];
  char16_t selfRegistered[kTextCapacity];
  if (!readText(primary, u"CurrentPath", current)) readText(view32, u"CurrentPath", current);
  if (!readText(primary, u"SelfRegisteredPath", selfRegistered) &&
      !readText(view32, u"SelfRegisteredPath", selfRegistered)) {
    copyText(selfRegistered, current);
  }
  copyText(mInstallDirectory, vtsDirectory[0] != 0 ? vtsDirectory : selfRegistered);
  nQVWIN000::RegCloseKey(primary);
  if (view32 != nullptr) nQVWIN000::RegCloseKey(view32);
}

void tConfigurationDatabaseLoader::loadConfigurationLibraries() {
  tLockGuard guard;
  if (mInitialized || mLoadAttempted) return;
  mLoadAttempted = true;
  readConfigurationInstallPaths();
  if (mInstallDirectory[0] == 0) return;
  // The directory ends with its separator; a path that would not fit its
  // buffer counts as a missing library.
  char16_t path[kLibraryPathCapacity];
  if (composePath(path, mInstallDirectory, u"vts.dll")) {
    mVts = nQVWIN000::LoadLibraryExW(path, nullptr, kLoadWithAlteredSearchPath);
  }
  if (composePath(path, mInstallDirectory, u"vtsutils.dll")) {
    mVtsUtils = nQVWIN000::LoadLibraryExW(path, nullptr, kLoadWithAlteredSearchPath);
  }
  if (mVts == nullptr || mVtsUtils == nullptr) return;
  mInitialize = entryPoint<tVtsInitialize>(mVts, "vtsInitialize");
  mGetConfiguration = entryPoint<tVtsGetConfiguration>(mVts, "vtsGetConfiguration");
}

nQVWIN000::HRESULT tConfigurationDatabaseLoader::initializeConfigurationDatabase() {
  tLockGuard guard;
  if (mInitialized) return 0;
  loadConfigurationLibraries();
  const nQVWIN000::HRESULT result = mInitialize != nullptr ? mInitialize(0) : 0;
  mInitialized = true;
  return result;
}

nQVVTS000::IvtsConfiguration* tConfigurationDatabaseLoader::getConfigurationDatabase(uint32_t flags,
                                                                                     const char16_t* machine,
                                                                                     nQVWIN000::HRESULT* result) {
  loadConfigurationLibraries();
  tVtsGetConfiguration getConfiguration;
  {
    tLockGuard guard;
    getConfiguration = mGetConfiguration;
  }
  if (getConfiguration == nullptr) {
    if (result != nullptr) *result = nQVWIN000::E_FAIL;
    return nullptr;
  }
  nQVVTS000::IvtsConfiguration* configuration = nullptr;
  nQVWIN000::HRESULT hr = getConfiguration(machine, flags, &configuration);
  if (hr >= 0 && configuration == nullptr) hr = nQVWIN000::E_FAIL;
  if (result != nullptr) *result = hr;
  return configuration;
}

bool tConfigurationDatabaseLoader::claimAuxiliaryRequest() {
  tLockGuard guard;
  if (mAuxiliaryRequested) return false;
  mAuxiliaryRequested = true;
  return true;
}

tConfigurationDatabaseLoader& configurationDatabaseLoader() { return gLoader; }

nQVWIN000::HRESULT initializeConfigurationDatabase() { return gLoader.initializeConfigurationDatabase(); }

nQVVTS000::IvtsConfiguration* getConfigurationDatabase(uint32_t flags, const char16_t* machine,
                                                       nQVWIN000::HRESULT* result) {
  return gLoader.getConfigurationDatabase(flags, machine, result);
}

}  // namespace nQVTARNR100
